// Macro 15 (diagonal roof bracing) end to end: hostsim runs the shipped process
// on testdata/models/diagonal_bracing.json, and the model after the run is
// compared with values worked out by hand.
//
// The model: two QELM-RON-Z17516 purlins along +x at global y 0 (1011) and
// 1500 (1012), axis at z 0, web 1.6 thick centred on the axis (faces at
// y +-0.8). One-bolt groups of kind 110 with their axis along +y, each in one
// purlin's web at z 30: 2001 at x 0 in 1011; 2002 (x 1500), 2003 (x 2398) and
// 2004 (x 2606) in 1012; 2005 (x 3000) and 2007 (x 3003) in 1011; 2006 (x 1200,
// "4.6CSK") in 1012; 2008 in 1011 at x 0, z -30, kind 100000 (a tie macro's hole);
// 2009 in 1012 at x 1500, z -30, kind 100000, made by the tie-end sub-joint 3001
// (230000023 on 1012, ties 1031 toward 1011 and 1032 beyond); 2010 (x 1800,
// cleat 1041 listed first) and 2011 (x 2000, cleat 1042 listed last) through a
// 3 mm plate against the near face of 1012's web (y 1496.2 to 1499.2).
//
// The rope starts on the web face that looks toward the other group: (0, 0.8,
// 30) at 2001 and (x, 1499.2, 30) at the other. In 1011's system (x along the
// purlin, z across its web) the plan length is sqrt(dx^2 + dy^2) (dy 1498.4
// between bare webs), the modelled length floor(L / 10) * 10 - 130, trimmed
// equally at both ends. Finished lengths (no owning joint, kind 110, Z of type
// 15: the wire-rope row of other types): A = dx + 50, B = dy + 5, Y =
// sqrt((A - 173)^2 + (B - 125)^2) + 25.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e_joint_runs.h"
#include "tests/e2e_programs.h"
#include "tests/e2e_macro_sample.h"

namespace diagonal_bracing_e2e_test {

constexpr int kMacro = 230000015;

class DiagonalBracing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_ = e2e::run_macro_sample("diagonal_bracing.json", e2e::bin_dir() + "/joints", kMacro);
  }
  static void TearDownTestSuite() { s_.reset(); }
  static const e2e::MacroSample& S() { return *s_; }
  static std::unique_ptr<e2e::MacroSample> s_;
};
std::unique_ptr<e2e::MacroSample> DiagonalBracing::s_;

struct RopeCase {
  size_t request;
  const char* profile;
  e2e::Point p1, p2;  // the rope's ends after the end offsets
  double modelled;    // floor(L / 10) * 10 - 130
  std::vector<std::string> messages;
};

TEST_F(DiagonalBracing, TheSampleRunsClean) {
  const e2e::SampleRun& run = S().run();
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find("not modelled"), std::string::npos) << run.err;
  ASSERT_EQ(S().runs.size(), 15u);
  EXPECT_NE(S().kept->pictures().find("QELM-RON-MKJS"), std::string::npos);
}

TEST_F(DiagonalBracing, WireRopesBetweenTheFacingWebFaces) {
  ASSERT_EQ(S().runs.size(), 15u);
  const hostsim::Model& m = S().model();
  // 45 degrees: L = sqrt(1500^2 + 1498.4^2) = 2120.19, M = 1990; 32.0 degrees: L = 2827.65, M = 2690, warning;
  // countersunk second group at 51.3 degrees: L = 1919.69, M = 1780; ends moved 20 toward each other: L =
  // sqrt(1460^2 + 1498.4^2) = 2092.08, M = 1960; from the tie hole at z -30: the plan length drops the 60 mm
  // rise (M = 1990), the trim does not; its own finished lengths are skipped (100754), the far end's written.
  const RopeCase cases[] = {
      {0, "QELM-RON-MK", {0, 0.8, 30}, {1500, 1499.2, 30}, 1990, {}},
      {1, "QELM-RON-MK", {0, 0.8, 30}, {2398, 1499.2, 30}, 2690, {"message joint joint_msg_101368 1"}},
      {6, "QELM-RON-MKJS", {0, 0.8, 30}, {1200, 1499.2, 30}, 1780, {}},
      {7, "QELM-RON-MK", {20, 0.8, 30}, {1480, 1499.2, 30}, 1960, {}},
      {10, "QELM-RON-MK", {0, 0.8, -30}, {1500, 1499.2, 30}, 1990, {"message joint joint_msg_100754 1"}},
      // Through a 3 mm cleat against the near side of 1012's web, listed before or after the purlin: the rope
      // ends on the cleat's outer face (y 1496.2): L = sqrt(1800^2 + 1495.4^2) = 2340.13, M = 2210; with x 2000
      // L = 2497.24, M = 2360.
      {12, "QELM-RON-MK", {0, 0.8, 30}, {1800, 1496.2, 30}, 2210, {}},
      {13, "QELM-RON-MK", {0, 0.8, 30}, {2000, 1496.2, 30}, 2360, {}},
  };
  for (const RopeCase& c : cases) {
    SCOPED_TRACE("request " + std::to_string(c.request + 1));
    EXPECT_EQ(S().messages_of(c.request), c.messages);
    const hostsim::Joint& run = *S().runs[c.request];
    ASSERT_EQ(run.created.size(), 1u);
    const hostsim::Part* rope = m.part(run.created[0]);
    ASSERT_NE(rope, nullptr);
    e2e::expect_member(*rope, c.profile, "WIREROPE", c.p1, c.p2, 0, 1, 0);
    EXPECT_EQ(rope->material, "43A");
    EXPECT_EQ(rope->assembly_prefix, "CR");
    EXPECT_EQ(rope->part_prefix, "WK");
    // Centred between the ends: both trimmed by (D - M) / 2, D the ends' distance (all at z 30).
    const double dx = c.p2.x - c.p1.x, dy = c.p2.y - c.p1.y, dz = c.p2.z - c.p1.z;
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double trim = (d - c.modelled) / 2;
    EXPECT_NEAR(rope->pos.dx1, trim, 1e-6);
    EXPECT_NEAR(rope->pos.dx2, -trim, 1e-6);
    const double a = dx + 50, b = dy + 5;
    const struct {
      const char* name;
      double value;
    } dims[] = {{"Dim_A", a}, {"Dim_B", b}, {"Dim_Y", std::hypot(a - 173, b - 125) + 25}};
    for (const auto& dim : dims) {
      const hostsim::AttrValue* v = m.attribute(rope->id, dim.name);
      ASSERT_NE(v, nullptr) << dim.name;
      EXPECT_NEAR(v->d, dim.value, 1e-6) << dim.name;
    }
  }
}

TEST_F(DiagonalBracing, RefusalsMakeNothing) {
  ASSERT_EQ(S().runs.size(), 15u);
  // 29.9 degrees (atan(1498.4 / 2606)): no rope; one pick: counted and refused; a purlin picked: not a bolt;
  // spacings 1500 and 1503 along x: not even; three picks with a tie rod; the first group in a rafter (no
  // profile of the sleeve table): no purlin to measure in.
  const struct {
    size_t request;
    const char* message;
  } refusals[] = {{2, "message joint joint_msg_101367 1"}, {3, "message joint joint_msg_100751 1"},
                  {4, "message joint joint_msg_100752 1"}, {8, "message joint joint_msg_100755 1"},
                  {9, "message joint joint_msg_100751 1"}, {14, "message joint joint_msg_100752 1"}};
  for (const auto& r : refusals) {
    SCOPED_TRACE("request " + std::to_string(r.request + 1));
    EXPECT_EQ(S().messages_of(r.request), std::vector<std::string>{r.message});
    EXPECT_TRUE(S().runs[r.request]->created.empty());
  }
  EXPECT_NE(S().run().out.find("Wrong Number of bolts.( 1 )\n"), std::string::npos);
  EXPECT_NE(S().run().out.find("Unable to Id the parts for modification finished lengths\nWill be WRONG\n"),
            std::string::npos);
  // The seven given parts and the ten ropes.
  EXPECT_EQ((&S().model())->parts().size(), 17u);
}

// Three picks with "Tie Type" 1 make wire rope: the first rope from 2001 to 2002, the second from 2005 (its face
// toward 2002, y 0.8) back to 2002, both "QELM-RON-ME" (1990 long) and the second joined to the first. The
// finished lengths go on the first rope, from the last rope's ends (dx 1500 again).
TEST_F(DiagonalBracing, ThreePicksMakeTwoJoinedRopes) {
  ASSERT_EQ(S().runs.size(), 15u);
  const hostsim::Model& m = S().model();
  EXPECT_EQ(S().messages_of(5), std::vector<std::string>{});
  const hostsim::Joint& run = *S().runs[5];
  ASSERT_EQ(run.created.size(), 3u);  // two ropes and the union
  const hostsim::Part* first = m.part(run.created[0]);
  const hostsim::Part* second = m.part(run.created[1]);
  ASSERT_TRUE(first && second);
  e2e::expect_member(*first, "QELM-RON-ME", "WIREROPE", {0, 0.8, 30}, {1500, 1499.2, 30}, 0, 1, 0);
  e2e::expect_member(*second, "QELM-RON-ME", "WIREROPE", {3000, 0.8, 30}, {1500, 1499.2, 30}, 0, 1, 0);
  const double trim = (std::hypot(1500, 1498.4) - 1990) / 2;
  EXPECT_NEAR(second->pos.dx1, trim, 1e-6);
  EXPECT_NEAR(second->pos.dx2, -trim, 1e-6);
  // The part position text "-2147483647": no prefix, that start number.
  EXPECT_EQ(second->part_start, -2147483647);
  const hostsim::PartSubObject* u = m.subobject(run.created[2]);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->part, first->id);
  EXPECT_EQ(u->other, second->id);
  EXPECT_EQ(u->shape.profile, "QELM-RON-ME");
  const hostsim::AttrValue* a = m.attribute(first->id, "Dim_A");
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(a->d, 1550, 1e-6);
  EXPECT_EQ(m.attribute(second->id, "Dim_A"), nullptr);
}

// The far hole belongs to the tie-end sub-joint 3001. The rope's first end (y 0.8) lies on 1031's side of 1012
// (z > 0 in 1012's system, where 1031's ends give z 1480 + 20 > 0): the sub-joint is made again with "tj1" 3.0,
// the rest carried over from 3001 and its macro object 3100, the wire flag left as the host sets up the record,
// the bolt standard of the second pick; 3001 is gone. The finished lengths come from the first pick's purlin.
TEST_F(DiagonalBracing, TheTieEndSubJointOnTheRopesSideIsRebuilt) {
  ASSERT_EQ(S().runs.size(), 15u);
  const hostsim::Model& m = S().model();
  const hostsim::Joint& run = *S().runs[11];
  ASSERT_FALSE(run.created.empty());
  const hostsim::Part* rope = m.part(run.created[0]);
  ASSERT_NE(rope, nullptr);
  e2e::expect_member(*rope, "QELM-RON-MK", "WIREROPE", {0, 0.8, 30}, {1500, 1499.2, -30}, 0, 1, 0);
  const hostsim::AttrValue* a = m.attribute(rope->id, "Dim_A");
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(a->d, 1550, 1e-6);

  EXPECT_EQ(m.joints().count(3001), 0u);
  std::vector<const hostsim::Joint*> rebuilt;
  for (const auto& kv : m.joints())
    if (kv.second.number == 230000023) rebuilt.push_back(&kv.second);
  ASSERT_EQ(rebuilt.size(), 1u);
  const hostsim::Joint& j = *rebuilt[0];
  EXPECT_EQ(j.primary, 1012);
  EXPECT_EQ(j.secondaries, (std::vector<int>{1031, 1032}));
  ASSERT_EQ(j.attributes.size(), 13320u);
  auto i32 = [&](size_t at) {
    int32_t v;
    std::memcpy(&v, j.attributes.data() + at, 4);
    return v;
  };
  auto f64 = [&](size_t at) {
    double v;
    std::memcpy(&v, j.attributes.data() + at, 8);
    return v;
  };
  auto text = [&](size_t at) { return std::string(reinterpret_cast<const char*>(j.attributes.data() + at)); };
  EXPECT_EQ(i32(0), 1);            // clamp flag
  EXPECT_EQ(i32(4), 0);            // bolt flag
  EXPECT_EQ(i32(16), 3100);        // the macro object
  EXPECT_EQ(i32(24), 7);           // "clamppartnum"
  EXPECT_EQ(i32(36), 3);           // "tieassemnum"
  EXPECT_EQ(i32(116), 0);          // strut cleat
  EXPECT_EQ(i32(120), INT32_MIN);  // the wire flag is not carried over
  EXPECT_EQ(f64(2888), 150.0);
  EXPECT_EQ(f64(2896), 35.0);
  EXPECT_EQ(f64(3328), 3.0);  // the tie on the rope's side
  EXPECT_EQ(f64(3336), 1.5);  // kept
  EXPECT_EQ(text(5876), "T");
  EXPECT_EQ(text(6796), "S275");
  EXPECT_EQ(text(7456), "CP");
  EXPECT_EQ(text(7516), "TA");
  EXPECT_EQ(text(10506), "8.8XOX");
}

// One bolt picked as both ends (before: a rope of no length, which the host refused, the run failed): refused
// before anything is made, with the message of picks that are not as the bracing needs them (100751), the cause on
// standard error.
class DiagonalBracingPicks : public e2e::JointRunTest {
 protected:
  DiagonalBracingPicks() : JointRunTest(kMacro) {}
};

TEST_F(DiagonalBracingPicks, OneBoltPickedAsBothEndsIsRefusedBeforeAnythingIsMade) {
  const e2e::JointRun r = run_sample_request("diagonal_bracing.json", 1, [](hostsim::Model* m) {
    hostsim::MacroInput& input = m->requests()[0].inputs.at(0);
    input.items = {input.items.at(0), input.items.at(0)};
    input.second = {0, 0};
  });
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  ASSERT_NE(r.joint, nullptr);
  EXPECT_TRUE(r.joint->created.empty());
  ASSERT_EQ(r.joint_messages().size(), 1u);
  EXPECT_NE(r.joint_messages()[0].find("joint_msg_100751"), std::string::npos) << r.joint_messages()[0];
  EXPECT_NE(r.out.find("--- process errors ---\nmacro 230000015: bolt 1 of bolt group 2001 is picked twice, as picks 1 "
                       "and 2: nothing is made\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
