// The host calls that look for other objects (the twin of a part, the assembly of an object) and the removal of
// an object take as long on a model of 50,000 parts as on one of 2,000: each is answered from what the model
// keeps, not by a walk over it. Timed, so it runs alone (SERIAL_TESTS).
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
// first one, and each pair in an assembly that lists its parts and its bolt group. made_by_joints: each pair made
// by a joint of its own, with a fitting on its first part, as runs leave them.
struct BigModel {
  Model model{&test_catalogue()};
  SelectionHost selection{&model};
  Responder responder = selection.responder(model_responder(&model));
  std::vector<int> firsts, groups, joints;

  explicit BigModel(int n, bool made_by_joints = false) {
    for (int k = 0; k < n / 2; ++k) {
      const double y = 1000.0 * k;
      if (made_by_joints) {
        Joint j;
        j.number = 230000004;
        joints.push_back(model.add_joint(j));
        model.push_running_joint(joints.back());
      }
      Part a, b;
      a.profile = b.profile = "QELM-RON-B20016";
      a.points = {{-400, y, 3300}, {6400, y, 3300}};
      b.points = {{-400, y + 65, 3300}, {6400, y + 65, 3300}};
      b.pos.rotation = 3;  // UN
      const int ia = model.add_part(a), ib = model.add_part(b);
      if (made_by_joints) {
        const Vec plane[3] = {{6000, y, 0}, {6000, y + 1000, 0}, {6000, y, 1000}};
        EXPECT_TRUE(model.add_fitting(ia, plane, false));
      }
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
      if (made_by_joints) model.pop_running_joint();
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
  // The shortest of five rounds of removals over pairs spread along the model (each round its own pairs), in
  // microseconds a removal: a pair's first part (its fitting with it), then the joint that made the pair (what
  // else it made with it).
  double removal() {
    double best = 1e30;
    const size_t calls = 100, rounds = 5;
    for (size_t round = 0; round < rounds; ++round) {
      const auto start = std::chrono::steady_clock::now();
      for (size_t i = 0; i < calls; ++i) {
        const size_t pair = joints.size() * i / calls + round;
        EXPECT_TRUE(model.remove_object(firsts[pair]));
        EXPECT_TRUE(model.remove_object(joints[pair]));
      }
      const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
      best = std::min(best, took.count() / (2 * calls));
    }
    return best;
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

TEST(HostCallTime, RemovalTakesNoLongerOnAModelTwentyFiveTimesTheSize) {
  auto small = std::make_unique<BigModel>(2000, true);
  const double removal_small = small->removal();
  EXPECT_EQ(small->model.parts().size(), 2000u - 5 * 100 * 2);
  small.reset();
  auto big = std::make_unique<BigModel>(50000, true);
  const double removal_big = big->removal();
  EXPECT_EQ(big->model.parts().size(), 50000u - 5 * 100 * 2);
  // Bound as above: a walk over every joint's made list or every sub-object grows 25 times.
  EXPECT_LT(removal_big, 8 * removal_small + 10)
      << removal_small << " us a removal at 2,000 parts, " << removal_big << " at 50,000";
}

}  // namespace host_call_time_test
}  // namespace hostsim
