// The tie clamp joint (230000023) end to end: hostsim runs the harness macro
// 99 for each request of testdata/models/tie_clamp_joints.json; it creates a
// tie-end sub-joint, which the host runs back at once in the real joint. The
// holes, bolt, fittings and clamp plate it made are compared with values
// worked out by hand.
//
// Purlins along -x (their x global -x, y global z, z global y), C sections
// with the web on their -z side: 1011 QELM-RON-C17516 at y 0 (web faces y
// -32.5 and -30.9, middle -31.7), 1012 QELM-RON-C14514 at y 1000, z 222.5
// (faces 969 and 970.4, middle 969.7), 1013 QELM-RON-C17516 at y 2000 (faces
// 1967.5 and 1969.1, middle 1968.3). Ties QELM-RON-DXFM along +y at z 230,
// their y axis global -x. In the purlin's system the tie at global x X sits at
// x = 6700 - X, y = 230 - 237.5 (or - 222.5). A tie that reaches the next purlin
// from its web side is drawn ending where that purlin's own joint fits it, 1 mm
// short of its web's middle (968.7, 1967.3), as in a bay the tie macros made.
//  - Hit point: the tie's axis first meets the web: the outer face for a tie
//    that starts away from the purlin, the inner face for one that starts in
//    it (searched both ways).
//  - Holes or bolt: one position at the hit point, across the web.
//  - Fitting: 1 mm short of the web's middle on the tie's side (gap 0);
//    "PurlinCentre" the fitted length plus 2.
//  - Clamp plate: 25 each side of the hit along the purlin, t off the hit
//    along the purlin's z: - t when the tie's far end has z above 0, else + t.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e_programs.h"
#include "tests/e2e_sample_run.h"
#include "tests/harness/joints_harness_path.h"
#include "tests/support/expect_bolt_group.h"

namespace tie_clamp_joint_e2e_test {

constexpr int kHoles = 100000, kBolt = 110;

struct Fit {
  int tie;
  double y;             // the fitting plane is global y = this
  double purlinCentre;  // the tie's "PurlinCentre" after the whole run
};
struct SubJointCase {
  const char* label;
  int purlin;
  std::vector<int> ties;
  std::vector<qz_test::ExpectedBoltGroup> groups;
  std::vector<const char*> standards;
  std::vector<Fit> fits;
  const char* clamp;  // its profile, null for none
  hostsim::Vec clampFrom, clampTo;
  int clampDepth;
};

class TieClampJoint : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sample_ = e2e::run_and_keep_sample("tie_clamp_joints.json", harness_program()); }
  static void TearDownTestSuite() { sample_.reset(); }
  static std::unique_ptr<e2e::KeptSample> sample_;
  const e2e::SampleRun* run_ = &sample_->run;

  // The sub-joints in the order of the requests.
  std::vector<const hostsim::Joint*> sub_joints() const {
    std::vector<const hostsim::Joint*> found;
    for (const auto& kv : run_->after->joints())
      if (kv.second.number == 230000023) found.push_back(&kv.second);
    return found;
  }
};
std::unique_ptr<e2e::KeptSample> TieClampJoint::sample_;

TEST_F(TieClampJoint, EveryRequestRunsItsSubJointClean) {
  EXPECT_EQ(run_->status, 0) << run_->out << run_->err;
  EXPECT_EQ(run_->err.find("not modelled"), std::string::npos) << run_->err;
  EXPECT_EQ(run_->out.find("not modelled"), std::string::npos);
  EXPECT_EQ(run_->out.find("Joint FAILED."), std::string::npos) << run_->out;
  EXPECT_EQ(sub_joints().size(), 9u);
  const std::string svg = sample_->pictures();
  EXPECT_NE(svg.find("QELM-RON-JE"), std::string::npos);
}

TEST_F(TieClampJoint, HolesBoltFittingsAndClampOfEachSubJoint) {
  using V = hostsim::Vec;
  const SubJointCase cases[] = {
      {"last purlin, one T tie, 4.6XOX: round holes, fitted, clamp",
       1013,
       {1022},
       {{kHoles, 12, 14, 100, {1013}, {V{1500, 1967.5, 230}}}},
       {"4.6XOX"},
       {{1022, 1967.3, 998.6}},
       "QELM-RON-JE",  // type 17, 175 deep
       {1475, 1969.1, 230},
       {1525, 1969.1, 230},
       1},  // within 10 of 175
      {"middle purlin, ties in line, offset 100: a round group at the hit and one 100 along the first tie's y",
       1012,
       {1021, 1022},
       {{kHoles, 12, 14, 100, {1012}, {V{1500, 969, 230}}}, {kHoles, 12, 14, 100, {1012}, {V{1400, 969, 230}}}},
       {"4.6XOX", "4.6XOX"},
       {{1021, 968.7, 970.7}, {1022, 970.7, 998.6}},
       nullptr, {}, {}, 0},
      {"middle purlin, ties side by side: slotted holes 14 x 28 (145 deep) at each",
       1012,
       {1031, 1032},
       {{kHoles, 0, 0, 100, {1012}, {V{3000, 969, 230}}}, {kHoles, 0, 0, 100, {1012}, {V{3100, 970.4, 230}}}},
       {"4.6XOX", "4.6XOX"},
       {{1031, 968.7, 970.7}, {1032, 970.7, 1967.3 - 970.7 + 2}},
       nullptr, {}, {}, 0},
      {"first purlin, 8.8XOX: one bolt at the inner face, no clamp",
       1011,
       {1041},
       {{kBolt, 12, 14, 100, {1011}, {V{4500, -30.9, 230}}}},
       {"8.8XOX"},
       {{1041, -30.7, 968.7 + 30.7 + 2}},
       nullptr, {}, {}, 0},
      {"M tie on the 145 purlin: slotted holes and a second group at y -(72.5 - 20), no clamp",
       1012,
       {1051},
       {{kHoles, 0, 0, 100, {1012}, {V{5000, 969, 230}}}, {kHoles, 0, 0, 100, {1012}, {V{5000, 969, 222.5 - 52.5}}}},
       {"4.6XOX", "4.6XOX"},
       {{1051, 968.7, 970.7}},
       nullptr, {}, {}, 0},
      {"first purlin 145 deep on a bay of kind 3: round holes at the inner face (the tie starts in the purlin), "
       "the clamp on the outer face",
       1012,
       {1081},
       {{kHoles, 12, 14, 100, {1012}, {V{6000, 970.4, 230}}}},
       {"4.6XOX"},
       {{1081, 970.7, 1967.3 - 970.7 + 2}},
       "QELM-RON-JE145",  // type 17 within 5 of 145
       {5975, 969, 230},
       {6025, 969, 230},
       2},
      {"first purlin, one T tie, offset 80: round holes at the hit and 80 along the tie's y (global -x)",
       1011,
       {1091},
       {{kHoles, 12, 14, 100, {1011}, {V{5800, -30.9, 230}}}, {kHoles, 12, 14, 100, {1011}, {V{5720, -30.9, 230}}}},
       {"4.6XOX", "4.6XOX"},
       {{1091, -30.7, 968.7 + 30.7 + 2}},
       nullptr, {}, {}, 0},
  };
  const hostsim::Model& m = *run_->after;
  const std::vector<const hostsim::Joint*> joints = sub_joints();
  ASSERT_EQ(joints.size(), 9u);
  const size_t order[] = {0, 1, 2, 3, 4, 7, 8};  // 5 and 6 make nothing
  for (size_t i = 0; i < std::size(cases); ++i) {
    const SubJointCase& c = cases[i];
    SCOPED_TRACE(c.label);
    const hostsim::Joint& j = *joints[order[i]];
    EXPECT_EQ(j.primary, c.purlin);
    EXPECT_EQ(j.secondaries, c.ties);
    std::vector<const hostsim::BoltGroup*> groups;
    std::vector<const hostsim::Part*> plates;
    size_t fittings = 0;
    for (int id : j.created) {
      if (m.bolt_groups().count(id)) groups.push_back(&m.bolt_groups().at(id));
      if (const hostsim::Part* p = m.part(id)) plates.push_back(p);
      for (int tie : c.ties)
        for (const hostsim::PlaneCut& cut : m.part(tie)->plane_cuts)
          if (cut.id == id) ++fittings;
    }
    ASSERT_EQ(groups.size(), c.groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
      qz_test::expect_bolt_group(*groups[g], c.groups[g]);
      EXPECT_EQ(groups[g]->standard, c.standards[g]);
      EXPECT_NEAR(hostsim::norm(groups[g]->axis - V{0, 1, 0}), 0, 1e-9) << "across the web";
      if (c.groups[g].hole == 0) {
        EXPECT_EQ(groups[g]->slot1, 14.0);
        EXPECT_EQ(groups[g]->slot2, 28.0);
      }
    }
    EXPECT_EQ(fittings, c.fits.size());
    for (const Fit& f : c.fits) {
      bool found = false;
      for (const hostsim::PlaneCut& cut : m.part(f.tie)->plane_cuts) {
        if (std::find(j.created.begin(), j.created.end(), cut.id) == j.created.end()) continue;
        found = true;
        for (const V& p : cut.p) EXPECT_NEAR(p.y, f.y, 1e-6) << f.tie;
        EXPECT_FALSE(cut.line_cut);
      }
      EXPECT_TRUE(found) << f.tie;
      const hostsim::AttrValue* centre = m.attribute(f.tie, "PurlinCentre");
      ASSERT_NE(centre, nullptr) << f.tie;
      EXPECT_NEAR(centre->d, f.purlinCentre, 1e-6) << f.tie;
    }
    ASSERT_EQ(plates.size(), c.clamp ? 1u : 0u);
    if (c.clamp) {
      const hostsim::Part& p = *plates[0];
      EXPECT_EQ(p.profile, c.clamp);
      EXPECT_EQ(p.name, "CLAMP PLATE");
      EXPECT_EQ(p.material, "S275");
      ASSERT_EQ(p.points.size(), 2u);
      EXPECT_LT(hostsim::norm(p.points[0] - c.clampFrom), 1e-6);
      EXPECT_LT(hostsim::norm(p.points[1] - c.clampTo), 1e-6);
      EXPECT_EQ(p.pos.in_plane, 0);
      EXPECT_EQ(p.pos.rotation, 0);
      EXPECT_EQ(p.pos.depth, c.clampDepth);
      const hostsim::AttrValue* prof = m.attribute(p.id, "PurlinProf");
      ASSERT_NE(prof, nullptr);
      EXPECT_EQ(prof->s, "");  // no tie macro ran in this process
    }
  }
}

TEST_F(TieClampJoint, AStrutCleatOnAPurlinWithoutWireStopsWithItsMessage) {
  const std::vector<const hostsim::Joint*> joints = sub_joints();
  ASSERT_EQ(joints.size(), 9u);
  EXPECT_TRUE(joints[5]->created.empty());
  bool shown = false;
  for (const std::string& line : run_->after->messages())
    if (line.find("joint_msg_100507") != std::string::npos) shown = true;
  EXPECT_TRUE(shown);
  EXPECT_TRUE(run_->after->part(1061)->plane_cuts.empty());
}

TEST_F(TieClampJoint, ATieThatMissesThePurlinGetsNothingAtThePlanesOrigin) {
  const std::vector<const hostsim::Joint*> joints = sub_joints();
  ASSERT_EQ(joints.size(), 9u);
  EXPECT_EQ(joints[6]->secondaries, std::vector<int>{1071});
  EXPECT_TRUE(joints[6]->created.empty());
  EXPECT_TRUE(run_->after->part(1071)->plane_cuts.empty());
  EXPECT_EQ(run_->after->attribute(1071, "PurlinCentre"), nullptr);
  EXPECT_NE(run_->out.find("Tie 1071 does not meet purlin 1011: no holes or fitting.\n"), std::string::npos) << run_->out;
}

}  // namespace
