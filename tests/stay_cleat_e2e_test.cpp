// The stay cleat detail (230001005) end to end: hostsim runs the requests of
// testdata/models/stay_detail.json, and variants of them written here, in the real process; the model after
// the run is compared with values worked out by hand.
//
// The geometry every expectation below comes from. The members QELM-RON-B30025 (h 300, b 88, t 2.5) run along
// global x at z 3000, upright ("OB": part y = global z, part z = -global y, web on part -z: global y 41.5..44).
// Member 3001 lies on y 0; member 3002 on y 1000 with its twin 3003 back to back on y 1088 (drawn from +x to -x,
// so its web lies at y 1044..1046.5). The request's up is global z and the host's reference point the origin, so
// the detail's origin is the foot of (0, 0, 0) on the member's axis, its x the member's axis (+x), its y up
// (+z), its z -y. The detail's own plane has x = the detail's z (-y), y = the detail's y (+z), z = -x, at the
// middle of the pair (zc = (0 + -88) / 2 = -44 in the detail's z, global y 1044) or on the axis without a twin.
//
// The web: the line across the member's middle meets the web at part z -41.5 and -44: without a twin offset
// -42.75 (global y 42.75, the plane's x -42.75 after its two turns: the member's origin lies at z +1000 of the
// plane and its y point above it), thickness 2.5; with the twin, measured about the pair's middle, offset 0,
// thickness 2 x 2.5 = 5. Cleat f = 1 lies at the plane's x offset + t / 2 (global y 41.5 or 1041.5), from y -L/2
// to +L/2 (z 2970 to 3030); cleat f = -1 at offset - t / 2 (global y 44 or 1046.5), from z 3030 to 2970; "RE",
// "HI", "HI". Each angle's 50 leg lies against the web face, its 100 leg stands out across it, over x 0..50.
//
// The bolt: one bolt, along the last cleat's line from its start, 30 (L / 2) along it, then the row offset
// (the back mark 28 of "BLL100*50*10") across it toward +x; "UN" turns its axis across the web.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/host_records.h"
#include "hostsim/profile_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_joint_runs.h"
#include "tests/e2e_sample_run.h"
#include "tests/harness/joints_harness_path.h"
#include "tests/support/expect_bolt_group.h"

namespace stay_cleat_e2e_test {

constexpr int kDetail = 230001005;
constexpr int kMember = 3001, kPairMember = 3002, kTwin = 3003;
constexpr int kInPlaneRE = 2, kRotationHI = 2, kDepthHI = 2;

using e2e::JointRun;
using e2e::Point;
using e2e::put;

class StayCleat : public e2e::JointRunTest {
 protected:
  StayCleat() : JointRunTest(kDetail) {}

  JointRun run_request(size_t k, const std::function<void(hostsim::Model*)>& edit = nullptr) {
    return run_sample_request("stay_detail.json", k, edit);
  }
  template <typename T>
  static void set_param(hostsim::Model* m, size_t at, T value) {
    set_request_param(m, at, value);
  }
  // A value at a byte of the first of the ten bolt records.
  template <typename T>
  static void set_bolt(hostsim::Model* m, size_t at, T value) {
    std::vector<uint8_t>& bolts = m->requests()[0].records.bolts;
    if (bolts.empty())
      for (int k = 0; k < 10; ++k) {
        const std::vector<uint8_t> one = hostsim::unset_screw_parameters();
        bolts.insert(bolts.end(), one.begin(), one.end());
      }
    put<T>(&bolts, at, value);
  }

  static void expect_cleat(const hostsim::Part& p, Point a, Point b) {
    e2e::expect_member(p, "BLL100*50*10", "STAY CLEAT", a, b, kInPlaneRE, kRotationHI, kDepthHI);
    // The context's texts are empty: the host's joint material and numbering.
    EXPECT_EQ(p.material, "S235JR");
    EXPECT_EQ(p.part_prefix, "J");
    EXPECT_EQ(p.assembly_prefix, "J");
  }
  static void expect_bolt(const JointRun& r, double diameter, double hole, const std::vector<int>& parts, Point at) {
    ASSERT_EQ(r.groups.size(), 1u);
    EXPECT_EQ(r.groups[0]->standard, "8.8XOX");
    qz_test::expect_bolt_group(*r.groups[0], {110, diameter, hole, 100.0, parts, {hostsim::Vec(at.x, at.y, at.z)}});
  }
};

TEST_F(StayCleat, SingleMemberTwoCleatsOneBolt) {
  const JointRun r = run_request(1);
  expect_clean(r);
  expect_result(r, 1);
  ASSERT_EQ(r.parts.size(), 2u);
  expect_cleat(*r.parts[0], {0, 41.5, 2970}, {0, 41.5, 3030});
  expect_cleat(*r.parts[1], {0, 44, 3030}, {0, 44, 2970});
  // Along cleat 2's line (down) from z 3030: 30 down, 28 toward +x; through cleat 1, the member, cleat 2.
  expect_bolt(r, 16.0, 18.0, {r.parts[0]->id, kMember, r.parts[1]->id}, {28, 44, 3000});
  EXPECT_TRUE(r.joint_messages().empty());
}

TEST_F(StayCleat, TwinPairBoltedBetweenTheCleats) {
  const JointRun r = run_request(2);
  expect_clean(r);
  expect_result(r, 1);
  ASSERT_EQ(r.parts.size(), 2u);
  expect_cleat(*r.parts[0], {0, 1041.5, 2970}, {0, 1041.5, 3030});
  expect_cleat(*r.parts[1], {0, 1046.5, 3030}, {0, 1046.5, 2970});
  expect_bolt(r, 16.0, 18.0, {r.parts[0]->id, kPairMember, kTwin, r.parts[1]->id}, {28, 1046.5, 3000});
}

// The twin drawn from the other end. With the same codes its section stands mirrored: its web on its far side
// (global y 1129.5..1132), its open side on the member's back, so it is no twin and the detail bolts the member
// alone, its cleats on the member's own web faces (1041.5 and 1044) as on member 3001. Turned over as well
// ("UN"), its web is back at 1044..1046.5 and the pair is bolted as drawn the usual way.
TEST_F(StayCleat, TwinDrawnFromTheOtherEnd) {
  const struct {
    const char* what;
    bool turn_over;
    double inner;              // the second cleat's and the bolt's y
    std::vector<int> between;  // the members the bolt passes between the cleats
  } cases[] = {{"same codes: facing the same way", false, 1044, {kPairMember}},
               {"turned over: back to back", true, 1046.5, {kPairMember, kTwin}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const JointRun r = run_request(2, [&c](hostsim::Model* m) {
      hostsim::Part* twin = m->part(kTwin);
      std::swap(twin->points.front(), twin->points.back());
      if (c.turn_over) twin->pos.rotation = 3;
    });
    expect_clean(r);
    expect_result(r, 1);
    ASSERT_EQ(r.parts.size(), 2u);
    expect_cleat(*r.parts[0], {0, 1041.5, 2970}, {0, 1041.5, 3030});
    expect_cleat(*r.parts[1], {0, c.inner, 3030}, {0, c.inner, 2970});
    std::vector<int> parts{r.parts[0]->id};
    parts.insert(parts.end(), c.between.begin(), c.between.end());
    parts.push_back(r.parts[1]->id);
    expect_bolt(r, 16.0, 18.0, parts, {28, c.inner, 3000});
  }
}

// The int at byte 0: 2 keeps only the first cleat (the bolt then follows its line up from z 2970: 30 up, 28
// toward +x), 1 only the second; another value makes nothing and answers 0.
TEST_F(StayCleat, OneSideOnly) {
  {
    const JointRun r = run_request(1, [](hostsim::Model* m) { set_param<int>(m, 0, 2); });
    expect_clean(r);
    ASSERT_EQ(r.parts.size(), 1u);
    expect_cleat(*r.parts[0], {0, 41.5, 2970}, {0, 41.5, 3030});
    expect_bolt(r, 16.0, 18.0, {r.parts[0]->id, kMember}, {28, 41.5, 3000});
  }
  {
    const JointRun r = run_request(2, [](hostsim::Model* m) { set_param<int>(m, 0, 1); });
    expect_clean(r);
    ASSERT_EQ(r.parts.size(), 1u);
    expect_cleat(*r.parts[0], {0, 1046.5, 3030}, {0, 1046.5, 2970});
    expect_bolt(r, 16.0, 18.0, {kPairMember, kTwin, r.parts[0]->id}, {28, 1046.5, 3000});
  }
  {
    const JointRun r = run_request(1, [](hostsim::Model* m) { set_param<int>(m, 0, 3); });
    expect_clean(r);
    expect_result(r, 0);
    EXPECT_TRUE(r.parts.empty());
    EXPECT_TRUE(r.groups.empty());
  }
}

// Row offset (byte 216) 40, centre (224) 50 up, length (584) 80: the cleats span z 3010..3090, the bolt sits 40
// along its line (z 3050) and 40 across (x 40).
TEST_F(StayCleat, SetOffsetsAndLength) {
  const JointRun r = run_request(1, [](hostsim::Model* m) {
    set_param<double>(m, 216, 40.0);
    set_param<double>(m, 224, 50.0);
    set_param<double>(m, 584, 80.0);
  });
  expect_clean(r);
  ASSERT_EQ(r.parts.size(), 2u);
  expect_cleat(*r.parts[0], {0, 41.5, 3010}, {0, 41.5, 3090});
  expect_cleat(*r.parts[1], {0, 44, 3090}, {0, 44, 3010});
  expect_bolt(r, 16.0, 18.0, {r.parts[0]->id, kMember, r.parts[1]->id}, {40, 44, 3050});
}

// A received tolerance is never used: 2 below a diameter of 24.5, 3 from it.
TEST_F(StayCleat, ToleranceByDiameter) {
  const struct { double diameter, hole; } cases[] = {{24.0, 26.0}, {24.5, 27.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.diameter);
    const JointRun r = run_request(1, [&](hostsim::Model* m) {
      set_bolt<double>(m, 48, c.diameter);
      set_bolt<double>(m, 72, 7.0);
    });
    expect_clean(r);
    expect_bolt(r, c.diameter, c.hole, {r.parts.at(0)->id, kMember, r.parts.at(1)->id}, {28, 44, 3000});
  }
}

// A cleat profile the host does not know: no cleat, message 75251, result 0.
TEST_F(StayCleat, RefusedCleat) {
  const JointRun r = run_request(1, [](hostsim::Model* m) {
    std::vector<uint8_t>& params = m->requests()[0].records.params;
    params = hostsim::unset_joint_parameters();
    e2e::put_text(&params, 1524, "NO-SUCH-ANGLE");
  });
  EXPECT_EQ(r.status, 0) << r.err;
  expect_result(r, 0);
  EXPECT_TRUE(r.parts.empty());
  ASSERT_EQ(r.joint_messages().size(), 1u);
  EXPECT_NE(r.joint_messages()[0].find("joint_msg_75251"), std::string::npos);
}

}  // namespace

namespace stay_cleat_e2e_test {

// Run nested, as the stays land them (the harness joint 156 on member 3001: its plane has x along the member from
// its start at x -1000, y up): detail 5 at 1000 along the member, up along the outer y, gives the cleats of the
// direct run; detail 1 at 1500 along it (global x 500) stands "QELM-RON-HK3" plates at y 41.5 ("RE") and 44
// ("LI"), 88 - 2.5 = 85.5 down to 80 long under the flange (3150 - 2.5 = 3147.5); the C is 88 - 2 x 2.5 = 83
// wide inside, room for the angle's 80 leg. After each, the joint's last part and the one before are
// the detail's two, and a point made before the details still reads as it did: the outer plane is back.
TEST(StayLanding, NestedDetailsAndTheirLastParts) {
  TempDirForTests tmp;
  hostsim::ProfileCatalogue cat;
  std::string err;
  ASSERT_TRUE(cat.load(e2e::source_dir() + "/testdata/hostsim/profiles.txt", &err)) << err;
  const e2e::SampleRun r =
      e2e::run_sample(cat, tmp.path(), "stay_detail.json", harness_program(), "--joint 230000156 --primary 3001");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("not modelled"), std::string::npos) << r.err;
  std::vector<const hostsim::Part*> made;
  for (const auto& kv : r.after->parts())
    if (kv.first > kTwin) made.push_back(&kv.second);
  ASSERT_EQ(made.size(), 4u);
  e2e::expect_member(*made[0], "BLL100*50*10", "STAY CLEAT", {0, 41.5, 2970}, {0, 41.5, 3030}, 2, 2, 2);
  e2e::expect_member(*made[1], "BLL100*50*10", "STAY CLEAT", {0, 44, 3030}, {0, 44, 2970}, 2, 2, 2);
  e2e::expect_member(*made[2], "QELM-RON-HK3", "PLATE", {500, 41.5, 3067.5}, {500, 41.5, 3147.5}, 2, 3, 2);
  e2e::expect_member(*made[3], "QELM-RON-HK3", "PLATE", {500, 44, 3067.5}, {500, 44, 3147.5}, 1, 3, 2);
  const auto line = [&](int detail, const hostsim::Part* last, const hostsim::Part* previous) {
    return "landing detail=" + std::to_string(detail) + " result=1 last=" + std::to_string(last->id) +
           " previous=" + std::to_string(previous->id) + " point=100.000,200.000,300.000\n";
  };
  EXPECT_NE(r.out.find(line(5, made[1], made[0])), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(line(1, made[3], made[2])), std::string::npos) << r.out;
}

}  // namespace
