// Macro 15 with "Tie Type" 1 (a rod with angled cleats) end to end: hostsim runs
// the shipped process on testdata/models/rod_bracing.json, and the model after
// the run is compared with values worked out by hand.
//
// Two QELM-RON-B14514 purlins along +x (web on their +y face, 1.4 thick, faces
// at y 29.6 and 31 about the axis): 1011 at y 0 and 1012 at y 1001.4, so the
// faces that look toward each other (1011's outer face y 31, 1012's inner face y
// 1031) lie 1000 apart. One-bolt groups of kind 110 through the webs at z 30; in
// request k (from 0) the first at x 2500k on 1011, the second dx further on
// 1012: dx 1000 (45 degrees), 1566.67 (32.55), 577.12 (60.01), 1664.28 (31).
// Request 5 (from 0: 4) picks 2041 (x 12000) and 2042 (x 13000) at z 0: 2042 is
// a hole (kind 100000) that the tie-end sub-joint 3001 on 1012 made for the tie
// 1051, which runs from 1012's web (fitted 1 past its middle, y 1032.7) away
// from 1011 along +y.
// The sleeve table of the fixture folder testdata/bracing_profdb lists the B.
//
// A rod end's angle is atan(1000 / dx). A cleat "QELM-RON-JDFME-<band>" stands
// 13 along the purlin beyond the rod end, away from the other end, 30 long down
// the web face from z + 15 to z - 15. Its section (d16 60, d24 50, d56 40 of its
// record) gives, at band a, P1 = (50, 0), P2 = P1 + 60 (cos a, sin a), P3 = P2 +
// 40 (-sin a, cos a); the attachment is (15, mid P2 P3) in its system (x down
// the cleat, y toward the other purlin, z along the purlin toward the rod): at
// 45 degrees u 78.284, v 56.569.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e_joint_runs.h"
#include "tests/e2e_programs.h"
#include "tests/e2e_macro_sample.h"

namespace rod_bracing_e2e_test {

constexpr int kMacro = 230000015;
constexpr double kPi = 3.141592653589793;

class RodBracing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_ = e2e::run_macro_sample("rod_bracing.json", e2e::bin_dir() + "/joints", kMacro); }
  static void TearDownTestSuite() { s_.reset(); }
  static const e2e::MacroSample& S() { return *s_; }
  static std::unique_ptr<e2e::MacroSample> s_;
};
std::unique_ptr<e2e::MacroSample> RodBracing::s_;

struct RodCase {
  size_t request;
  double x0, dx, z;
  int band;
};
const RodCase kRods[] = {{0, 0, 1000, 30, 45}, {3, 7500, 1664.28, 30, 30}, {4, 12000, 1000, 0, 45}};

TEST_F(RodBracing, TheSampleRunsClean) {
  const e2e::SampleRun& run = S().run();
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find("not modelled"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("search stops"), std::string::npos) << run.err;
  ASSERT_EQ(S().runs.size(), 5u);
  // No temporary cut beam is left.
  for (const auto& kv : S().model().parts()) EXPECT_NE(kv.second.name, "CutBeam");
}

// The cleats by band, square to the purlin webs beyond each rod end; the rod
// 50 past the two attachment points; each cleat cut by a "D12" beam and joined
// to the rod.
TEST_F(RodBracing, CleatsAndRodByTheBand) {
  ASSERT_EQ(S().runs.size(), 5u);
  for (const RodCase& c : kRods) {
    SCOPED_TRACE("request " + std::to_string(c.request + 1));
    EXPECT_TRUE(S().messages_of(c.request).empty());
    const std::vector<const hostsim::Part*> cleats = S().parts_named(c.request, "Cleat");
    ASSERT_EQ(cleats.size(), 2u);
    const std::string profile = "QELM-RON-JDFME-" + std::to_string(c.band);
    e2e::expect_member(*cleats[0], profile.c_str(), "Cleat", {c.x0 - 13, 31, c.z + 15}, {c.x0 - 13, 31, c.z - 15}, 0,
                       1, 0);
    e2e::expect_member(*cleats[1], profile.c_str(), "Cleat", {c.x0 + c.dx + 13, 1031, c.z + 15},
                       {c.x0 + c.dx + 13, 1031, c.z - 15}, 0, 1, 0);
    for (const hostsim::Part* cleat : cleats) {
      EXPECT_EQ(cleat->material, "S450");
      EXPECT_EQ(cleat->assembly_prefix, "CL");
      EXPECT_EQ(cleat->part_prefix, "JDFME");
      ASSERT_EQ(cleat->cuts.size(), 1u);
    }
    // Attachment points: the cleat's z runs along the purlin toward the rod, its y toward the other purlin.
    const double a = c.band * kPi / 180;
    const double u2 = 50 + 60 * std::cos(a), v2 = 60 * std::sin(a);
    const double u = u2 - 20 * std::sin(a), v = v2 + 20 * std::cos(a);
    const e2e::Point a1{c.x0 - 13 + u, 31 + v, c.z}, a2{c.x0 + c.dx + 13 - u, 1031 - v, c.z};
    const double ex = a2.x - a1.x, ey = a2.y - a1.y, len = std::hypot(ex, ey);
    const std::vector<const hostsim::Part*> rods = S().parts_named(c.request, "Rod");
    ASSERT_EQ(rods.size(), 1u);
    const hostsim::Part& rod = *rods[0];
    e2e::expect_member(rod, "QELM-RON-DXFM", "Rod", {a1.x - 50 * ex / len, a1.y - 50 * ey / len, c.z},
                       {a2.x + 50 * ex / len, a2.y + 50 * ey / len, c.z}, 0, 1, 0);
    EXPECT_EQ(rod.assembly_prefix, "CR");
    EXPECT_EQ(rod.part_prefix, "DXFM");
    ASSERT_EQ(rod.unions.size(), 2u);
    EXPECT_EQ(rod.unions[0].first, cleats[0]->id);
    EXPECT_EQ(rod.unions[1].first, cleats[1]->id);
    // The measured angle at the first end, and the finished lengths of a rod from the first purlin.
    const hostsim::AttrValue* angle = S().model().attribute(rod.id, "Cleat_Angle");
    ASSERT_NE(angle, nullptr);
    EXPECT_NEAR(angle->d, std::atan(1000 / c.dx) * 180 / kPi, 1e-9);
    const double dims[3] = {c.dx, 1000, std::hypot(c.dx, 1000) - 140};
    const char* names[3] = {"Dim_A", "Dim_B", "Dim_Y"};
    for (int i = 0; i < 3; ++i) {
      const hostsim::AttrValue* d = S().model().attribute(rod.id, names[i]);
      ASSERT_NE(d, nullptr) << names[i];
      EXPECT_NEAR(d->d, dims[i], 1e-6) << names[i];
    }
  }
}

// Each picked group is replaced by a one-bolt group of kind 110 at the rod end
// through the purlin and the rod: 1.4 of web and 6 of the cleat's leg on the
// purlin (joined to the rod) along the bolt, + 100. At request 5's far end the
// group replaced is the one the rebuilt sub-joint made in the picked hole.
TEST_F(RodBracing, PickedGroupsAreReplacedByRodBolts) {
  ASSERT_EQ(S().runs.size(), 5u);
  for (int gone : {2001, 2002, 2031, 2032, 2041, 2042}) EXPECT_EQ(S().model().bolt_groups().count(gone), 0u) << gone;
  for (const RodCase& c : kRods) {
    SCOPED_TRACE("request " + std::to_string(c.request + 1));
    const int rod = S().parts_named(c.request, "Rod").at(0)->id;
    std::vector<const hostsim::BoltGroup*> bolts;
    for (int id : S().runs[c.request]->created)
      if (auto g = S().model().bolt_groups().find(id); g != S().model().bolt_groups().end())
        bolts.push_back(&g->second);
    ASSERT_EQ(bolts.size(), 2u);
    const e2e::Point at[2] = {{c.x0, 31, c.z}, {c.x0 + c.dx, 1031, c.z}};
    const int purlin[2] = {1011, 1012};
    for (int i = 0; i < 2; ++i) {
      const hostsim::BoltGroup& g = *bolts[static_cast<size_t>(i)];
      EXPECT_EQ(g.kind, 110);
      EXPECT_EQ(g.standard, "8.8XOX");
      EXPECT_EQ(g.diameter, 12);
      EXPECT_NEAR(g.length, 107.4, 1e-6);
      EXPECT_EQ(g.parts, (std::vector<int>{purlin[i], rod}));
      ASSERT_EQ(g.positions.size(), 1u);
      EXPECT_NEAR(g.positions[0].x, at[i].x, 1e-6);
      EXPECT_NEAR(g.positions[0].y, at[i].y, 1e-6);
      EXPECT_NEAR(g.positions[0].z, at[i].z, 1e-6);
    }
  }
}

// 32.55 and 60.01 degrees lie in no band: 100756 at each end, the line printed,
// nothing made and the picked groups kept.
TEST_F(RodBracing, AnglesOutsideTheBandsMakeNoRod) {
  ASSERT_EQ(S().runs.size(), 5u);
  const std::string no = "message joint joint_msg_100756 1";
  for (size_t k : {1u, 2u}) {
    EXPECT_EQ(S().messages_of(k), (std::vector<std::string>{no, no})) << k;
    EXPECT_TRUE(S().runs[k]->created.empty()) << k;
  }
  for (int kept : {2011, 2012, 2021, 2022}) EXPECT_EQ(S().model().bolt_groups().count(kept), 1u) << kept;
  EXPECT_NE(S().run().out.find("Angle=32.549948 for Bolt=2011\n"
                               "Angles between line bolts and rails should be between 30-60 deg.\n"),
            std::string::npos);
}

// Request 5: the far pick 2042 belongs to the tie-end sub-joint 3001, whose tie
// lies on the side away from the rod (its ends at z above 0 in 1012's system
// against the rod end's below): the sub-joint is made again with "tj2" 3.0 and
// the rest carried over, and 3001 goes with what it made, 2042 among them. The
// new sub-joint makes its hole where the tie meets the web (x 13000, z 0, the
// picked hole's place); the rod bolt at (13000, 1031, 0) replaces that group,
// so the new sub-joint keeps no hole group, and the tie is fitted 1 + 3 past the
// web's middle on its own side: y 1031.7 + 4 = 1035.7.
TEST_F(RodBracing, ARodThroughATieEndHoleReplacesTheHoleTheRebuiltSubJointMade) {
  ASSERT_EQ(S().runs.size(), 5u);
  const hostsim::Model& m = S().model();
  EXPECT_EQ(m.joints().count(3001), 0u);
  const std::vector<const hostsim::Joint*> rebuilt = S().joints_made(4, 230000023);
  ASSERT_EQ(rebuilt.size(), 1u);
  const hostsim::Joint& j = *rebuilt[0];
  EXPECT_EQ(j.primary, 1012);
  EXPECT_EQ(j.secondaries, (std::vector<int>{1051}));
  double tj1 = 0, tj2 = 0;
  ASSERT_EQ(j.attributes.size(), 13320u);
  std::memcpy(&tj1, j.attributes.data() + 3328, 8);
  std::memcpy(&tj2, j.attributes.data() + 3336, 8);
  EXPECT_EQ(tj1, 0.0);
  EXPECT_EQ(tj2, 3.0);
  for (int id : j.created) EXPECT_EQ(m.bolt_groups().count(id), 0u) << id;
  const hostsim::Part* tie = m.part(1051);
  ASSERT_NE(tie, nullptr);
  // One fitting on the tie, the new sub-joint's: the old one's went with it.
  ASSERT_EQ(tie->plane_cuts.size(), 1u);
  EXPECT_NE(std::find(j.created.begin(), j.created.end(), tie->plane_cuts[0].id), j.created.end());
  for (const hostsim::Vec& p : tie->plane_cuts[0].p) EXPECT_NEAR(p.y, 1035.7, 1e-6);
}

}  // namespace
