// The turned-copy rule of hostsim's check: a copy turned and turned back agrees; a copy that made something
// elsewhere, more or other objects, or other messages does not.
#include "hostsim/model_check_turned.h"

#include <gtest/gtest.h>

#include <functional>

#include "hostsim/model_check_run.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {
namespace {

class TurnedCopy : public ::testing::Test {
 protected:
  Model original{&test_catalogue()};
  int fin = 0, cleat = 0, bolts = 0;
  std::vector<RunRecord> runs;

  int plate(Model& m, const std::string& profile, Vec a, Vec b, int depth = 0) {
    Part p;
    p.profile = profile;
    p.name = "PLATE";
    p.points = {a, b};
    p.pos.depth = depth;
    return m.add_part(p);
  }

  void SetUp() override {
    fin = plate(original, "PL120*10", {0, 0, 0}, {1000, 0, 0});
    cleat = plate(original, "PL100*10", {0, 10, 0}, {200, 10, 0});
    BoltGroup g;
    g.diameter = 12;
    g.length = 30;
    g.positions = {{100, 5, 0}};
    g.axis = {0, 1, 0};
    g.parts = {fin, cleat};
    bolts = original.add_bolt_group(g);
    original.log("message joint joint_msg_1 1");
    RunRecord r;
    r.made = {cleat, bolts};
    r.first_message = 0;
    r.end_message = 1;
    runs = {r};
  }

  // The original turned and moved as the check turns it, then turned back.
  Model there_and_back() const {
    Model t = original;
    t.apply_motion(kCheckMotion);
    t.apply_motion(kCheckMotion.inverse());
    return t;
  }

  std::vector<std::string> compare(const Model& turned, const std::vector<RunRecord>& turned_runs) const {
    std::vector<std::string> out;
    for (const CheckFinding& f : compare_turned(original, runs, turned, turned_runs)) {
      EXPECT_EQ(f.rule, "turned");
      out.push_back("request " + std::to_string(f.request) + ": " + f.text);
    }
    return out;
  }
};

TEST_F(TurnedCopy, TheSameConnectionTurnedBackAgrees) {
  EXPECT_TRUE(compare(there_and_back(), runs).empty());
}

// The cleat drawn from its other face, with the depth code that puts it where it was, is the same cleat.
TEST_F(TurnedCopy, APartDrawnFromItsOtherFaceIsTheSamePart) {
  Model t = there_and_back();
  t.part(cleat)->points = {{0, 5, 0}, {200, 5, 0}};
  t.part(cleat)->pos.in_plane = 1;  // left of its line: toward the upright frame's -z, the global +y here
  PartFrame f;
  ASSERT_TRUE(t.part_frame(cleat, &f));
  EXPECT_NEAR(norm(f.origin - Vec(0, 10, 0)), 0, 1e-9);
  EXPECT_TRUE(compare(t, runs).empty());
}

// Each way the copy may differ, one finding each.
TEST_F(TurnedCopy, EveryDifferenceIsFound) {
  const struct {
    const char* what;
    std::function<void(Model&, std::vector<RunRecord>&)> change;
    const char* expected;
  } cases[] = {
      {"cleat 12 up",
       [this](Model& t, std::vector<RunRecord>&) {
         for (Vec& p : t.part(cleat)->points) p.z += 12;
       },
       "request 1: part 1002 (PL100*10 PLATE): a corner of its solid in the turned copy, turned back, lies 12.0 mm "
       "from the original's"},
      {"other profile", [this](Model& t, std::vector<RunRecord>&) { t.part(cleat)->profile = "PL100*12"; },
       "request 1: part 1002 (PL100*10 PLATE): has profile PL100*12 in the turned copy"},
      {"bolt 3 along", [this](Model& t, std::vector<RunRecord>&) { t.bolt_group(bolts)->positions[0].x += 3; },
       "request 1: bolt group 1003 (M12 L30, 1 bolt): bolt 1 of the turned copy, turned back, lies 3.0 mm from the "
       "original's"},
      {"bolt reversed",
       [this](Model& t, std::vector<RunRecord>&) {
         t.bolt_group(bolts)->axis = {0, -1, 0};
       },
       "request 1: bolt group 1003 (M12 L30, 1 bolt): its bolt axis is turned by 180.0 degrees in the turned copy"},
      {"one more object",
       [this](Model& t, std::vector<RunRecord>& r) {
         r[0].made.push_back(plate(t, "PL100*10", {0, -10, 0}, {200, -10, 0}));
       },
       "request 1: the turned copy makes 3 objects, the original 2"},
      {"another message",
       [](Model& t, std::vector<RunRecord>& r) {
         t.log("message joint joint_msg_2 1");
         r[0].end_message = 2;
       },
       "request 1: message 2 of the request is \"message joint joint_msg_2 1\" in the turned copy, \"(none)\" in the "
       "original"},
      {"a part changed",
       [this](Model& t, std::vector<RunRecord>& r) {
         r[0].changed = {fin};
         (void)t;
       },
       "request 1: part 1001 (PL120*10 PLATE): is changed in the turned copy only"},
      {"stopped early", [](Model&, std::vector<RunRecord>& r) { r.clear(); },
       "request 1: the turned copy's run ended before this request"},
  };
  for (const auto& c : cases) {
    Model t = there_and_back();
    std::vector<RunRecord> turned_runs = runs;
    c.change(t, turned_runs);
    EXPECT_EQ(compare(t, turned_runs), std::vector<std::string>{c.expected}) << c.what;
  }
}

// A group through one part has no head side: reversed, it is the same group.
TEST_F(TurnedCopy, AGroupThroughOnePartMayBeReversed) {
  original.set_bolt_parts(bolts, {fin});
  Model t = there_and_back();
  t.bolt_group(bolts)->axis = {0, -1, 0};
  EXPECT_TRUE(compare(t, runs).empty());
}

// A run given one request of the model (--request 4) names its findings by that request's number, not by its place
// in the run: the turned copy runs the same request as its first.
TEST_F(TurnedCopy, FindingsAreNamedByTheRequestAsTheRunWasGivenIt) {
  runs[0].request = 4;
  Model t = there_and_back();
  t.bolt_group(bolts)->positions[0].x += 3;
  std::vector<RunRecord> turned_runs = runs;
  turned_runs[0].request = 1;
  EXPECT_EQ(compare(t, turned_runs),
            std::vector<std::string>{"request 4: bolt group 1003 (M12 L30, 1 bolt): bolt 1 of the turned copy, turned "
                                     "back, lies 3.0 mm from the original's"});
  // So do the rules of the run itself.
  RunCheck check(true, false);
  check.before_request(original);
  original.bolt_group(bolts)->positions[0].z += 100;
  Request q;
  q.primary = fin;
  check.after_request(original, q, 0, 4);
  ASSERT_FALSE(check.findings().empty());
  for (const CheckFinding& f : check.findings()) EXPECT_EQ(f.request, 4) << f.text;
}

}  // namespace
}  // namespace hostsim
