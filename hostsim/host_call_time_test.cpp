// The host calls that look for other objects (the twin of a part, the assembly of an object) take as long on a
// model of 50,000 parts as on one of 2,000: each is answered from what the model keeps, not by a walk over it.
// Timed, so it runs alone (SERIAL_TESTS).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "hostsim/host_call_for_tests.h"
#include "hostsim/model_responder.h"
#include "hostsim/model_twins.h"
#include "hostsim/selection_host.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {
namespace host_call_time_test {

// n purlins in back-to-back pairs (the second of each turned over, 65 mm along), a bolt group through each
// first one, and each pair in an assembly that lists its parts and its bolt group.
struct BigModel {
  Model model{&test_catalogue()};
  SelectionHost selection{&model};
  Responder responder = selection.responder(model_responder(&model));
  std::vector<int> firsts, groups;

  explicit BigModel(int n) {
    for (int k = 0; k < n / 2; ++k) {
      const double y = 1000.0 * k;
      Part a, b;
      a.profile = b.profile = "QELM-RON-B20016";
      a.points = {{-400, y, 3300}, {6400, y, 3300}};
      b.points = {{-400, y + 65, 3300}, {6400, y + 65, 3300}};
      b.pos.rotation = 3;  // UN
      const int ia = model.add_part(a), ib = model.add_part(b);
      BoltGroup g;
      g.standard = "8.8XOX";
      g.diameter = 12;
      g.positions = {{0, y, 3300}};
      g.axis = {0, 1, 0};
      g.parts = {ia};
      const int ig = model.add_bolt_group(g);
      Assembly as;
      as.parts = {ia, ib, ig};
      model.add_assembly(as);
      firsts.push_back(ia);
      groups.push_back(ig);
    }
  }

  // The shortest of five rounds of calls over objects spread along the model, in microseconds a call.
  template <class F>
  double time_calls(const std::vector<int>& ids, F&& call) {
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
      const auto start = std::chrono::steady_clock::now();
      const int calls = 400;
      for (int i = 0; i < calls; ++i) call(ids[ids.size() * static_cast<size_t>(i) / calls]);
      const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
      best = std::min(best, took.count() / calls);
    }
    return best;
  }
  double twin_call() {
    return time_calls(firsts, [this](int id) {
      Call c("ruz_find_diagon");
      c[0].set<int32_t>(id);
      c.run(responder);
      EXPECT_EQ(c[1].get<int32_t>(), id + 1);
    });
  }
  double assembly_call() {
    return time_calls(groups, [this](int id) {
      Call c("ucmd_select_object");
      c[0].set<int32_t>(id);
      c.run(responder);
      EXPECT_EQ(c[1].get<int32_t>(32), id + 1);
    });
  }
};

TEST(HostCallTime, TwinAndAssemblyAnswersTakeNoLongerOnAModelTwentyFiveTimesTheSize) {
  auto small = std::make_unique<BigModel>(2000);
  const double twin_small = small->twin_call(), assembly_small = small->assembly_call();
  small.reset();
  auto big = std::make_unique<BigModel>(50000);
  const double twin_big = big->twin_call(), assembly_big = big->assembly_call();
  // A walk over the model would take 25 times as long (more, once the model leaves the caches); a lookup grows with
  // the logarithm at most. The bound leaves room for a machine busy with other work, which stretches the big
  // model's calls more than the small one's (measured: 5.6 times under load 40).
  EXPECT_LT(twin_big, 8 * twin_small + 10) << twin_small << " us a call at 2,000 parts, " << twin_big << " at 50,000";
  EXPECT_LT(assembly_big, 8 * assembly_small + 10)
      << assembly_small << " us a call at 2,000 parts, " << assembly_big << " at 50,000";
}

}  // namespace host_call_time_test
}  // namespace hostsim
