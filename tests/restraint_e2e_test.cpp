// The purlin restraint bodies end to end: hostsim runs the requests of testdata/models/restraint.json (and, at the
// end, of restraint_strut_to_bottom_flange.json, described there) in the joints harness (entry 178) and the model
// after each run is compared with values worked out by hand.
//
// The sample (tables in testdata/restraint_profdb): purlin 1011 TRN-C20016 (h 200, b 65, t 1.6, web on its -z face)
// along global x at y 1500, z 3000; purlin 1012 TRN-Z20016 (web centred, t 1.6) at y 3000; purlin 1015 TRN-C20016
// at y -82.5, z 3400, above the eaves member 1021 and outboard of it (its web face, global y -50, on the eaves
// member's side face); the eaves member 1021 QELM-RON-E23018 (h 230, box 100 wide: its web set in by 20, faces at
// z -30 and -28.2) at y 0, z 3000; sleeve 1041 PLY-Z20016 on 1012 from x 4500 to 5500, sleeve 1042
// on 1021 from x 500 to 1500, its web against the eaves member's (axis at global y 27.4: web 26.6 to 28.2) (group
// 2006 through both at x 1000, y 45 and -45); rafter 1001 IPE300 along global y at x
// 3000 (under the restraints' pick), z 2750, from y 750 to 3500: under the purlins 1011 and 1012 it carries, not
// under the eaves member and the purlins beside it, whose restraints hang below their bottom flanges there.
// A second bay from x 7000 to 13000 holds what would otherwise stand in the way of another restraint: the eaves
// member 1022 (as 1021, at y 0, z 3000), the Z purlin 1016 next to it (as 1012, at y 1500, so nothing stands between
// them), purlin 1017 (TRN-C20016 at y 0, z 3400, right above 1022) and rafter 1002 (as 1001, at x 10000). The
// pick x 3000 in these members' systems is global x 10000; their systems differ from 1021's and 1012's only by
// the origin, so every value in them is as in the first bay. A third bay from x 14000 to 20000 holds the eaves
// member 1023 (as 1021, but drawn from x 20000 to 14000: its system's x is global -x and its z global +y, so its
// web lies at global y -30 and its open side, the lip at y 48.2..50, faces the purlins), purlin 1014 (TRN-C20016
// at y 0, z 3400, over 1023's open side: its web face at global y 32.5, over the top flange) and
// rafter 1003 (as 1001, at x 17000), and purlin 1018 (as 1011, drawn from x 20000 to 14000 at y -1500). The pick x 3000 is global x 17000 in both.
// A fourth bay from x 21000 to 27000 holds the eaves member 1024 (as 1021) and, outboard of its open side, purlin
// 1019 (TRN-C20016 at y -135, z 3400, drawn as 1011: its web's outer face at global y -102.5 toward the member).
// Each member's system: x = global x, y = global z, z = -global y, origin at its start. Back marks: the C
// and Z purlins' lines at -45 and 45, the eaves member's at -55 and 55 (flange 60). Hole groups of kind 100000: 2001 in
// 1011's web at (3000, 45), 2002 in 1021's web at (3000, -55), 2003 in 1012's web at (3000, 45), and in the second
// bay 2007 in 1022's web and 2008 in 1016's web at the same points of their systems, in the third 2009 in 1023's web
// at (3000, -55) of its system (global (17000, -39.1, 2945)). Attribute objects:
// 3001 ("boltgrade" 8.8XOX), 3002 (also "eavesboltgrade" 4.6XOX, "stiffener" 1), 3003 (Mordax: both standards
// 4.6XOX, "Factory" 1); part 1013 serves as one too ("boltgrade" 4.6CSK; Mordax standards 4.6XOX, "stiffener" 1). The
// pick is (3000, 10) in the purlin's system (the upper line), the reference x 2000. Block 200 of
// "TERNIK_Restraint.dat", type t (t < 10): TRN-REST-STAY (angle 40 x 40 x 2) TRN-STAY-CLT TRN-KIJ (angles 60 and 100 x
// 60, t 6), Double 1 for type 2 only, EndDist 20, BackMark 30, StrutOffset 40 + t, DeltaX 10 15 25 (type 9: 75
// 15 25, its third cleat and the strut's end 75 off the second member's web, past a Z's 68 lower flange); type 3 is
// "INVALID"; type 4's foot is TRN-CIJ (100 x 60 x 6) with EndDist 25, as in block 235. Mordax block 200: MDX-XKW MDX-WS MDX-JC, Double as Ternik's, 18 30 40 + t 10 15 25. hostsim numbers what a
// run makes from 3004 on: the joint, then the parts in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/model_check_clash.h"
#include "hostsim/solid.h"
#include "tests/e2e_joint_runs.h"
#include "tests/e2e_sample_run.h"
#include "tests/harness/joints_harness_path.h"
#include "tests/support/expect_bolt_group.h"

namespace restraint_e2e_test {

using qz_test::expect_bolt_group;
using V = hostsim::Vec;

enum : int {
  kRafter = 1001,
  kSecondBayRafter = 1002,  // the second bay's, under its eaves member 1022 and purlin 1016 as 1001 in the first
  kPurlinC = 1011,
  kPurlinZ = 1012,
  kEaves = 1021,
  kPurlinZBay2 = 1016,
  kEavesBay2 = 1022,
  kEavesBay3 = 1023,
  kThirdBayRafter = 1003,  // the third bay's, under its eaves member 1023, drawn as 1001
  kPurlinBay4 = 1019,  // the fourth bay's, outboard of its eaves member 1024's open side
  kEavesBay4 = 1024,
  kStrut = 3007,  // the third part a body makes
};

struct Made {
  e2e::SampleRun run;
  std::vector<const hostsim::Part*> parts;  // made by the run, in id order
};

class Restraint : public ::testing::Test {
 protected:
  TempDirForTests tmp;
  hostsim::ProfileCatalogue cat;
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(cat.load(e2e::source_dir() + "/testdata/hostsim/profiles.txt", &err)) << err;
  }
  Made Run(int request, const char* result, const char* model = "restraint.json") {
    Made m;
    m.run = e2e::run_sample(cat, tmp.path(), model, harness_program(),
                            "--request " + std::to_string(request) + " --picture '" + tmp.path() + "/p.svg'");
    EXPECT_EQ(m.run.status, 0) << m.run.out << m.run.err;
    EXPECT_EQ(m.run.err.find("not modelled"), std::string::npos) << m.run.err;
    EXPECT_NE(m.run.out.find(std::string("restraint=") + result + "\n"), std::string::npos) << m.run.out;
    // A body built is done; a body's refusal ends as a joint's does: its message shown and the run failed.
    const bool refused = std::string(result) != "0";
    EXPECT_NE(m.run.out.find(refused ? "\n  status: failed (2)\n" : "\n  status: done (0)\n"), std::string::npos)
        << m.run.out;
    if (refused) {
      EXPECT_NE(m.run.out.find(std::string("message ") + result + ": "), std::string::npos) << m.run.out;
    }
    // Every return gives the caller's plane back.
    EXPECT_NE(m.run.out.find("plane_kept=1\n"), std::string::npos) << m.run.out;
    for (const auto& kv : m.run.after->parts())
      if (kv.first > 3000) m.parts.push_back(&kv.second);  // the samples' parts are numbered below 3000
    return m;
  }
  // The sample's request 1, then its request `second` (counted from 1), as a model of their own written to `name`,
  // run with --check: the run succeeds and every rule passes for the two.
  void RunAfterTheFirst(size_t second, const char* name, e2e::SampleRun* r) {
    auto model = std::make_unique<hostsim::Model>(&cat);
    std::string err;
    ASSERT_TRUE(hostsim::load_model_file(e2e::source_dir() + "/testdata/models/restraint.json", model.get(), &err))
        << err;
    const hostsim::Request first = model->requests().at(0), then = model->requests().at(second - 1);
    model->requests() = {first, then};
    const std::string path = tmp.path() + "/" + name;
    ASSERT_TRUE(hostsim::write_model_file(*model, path, &err)) << err;
    *r = e2e::run_model(cat, tmp.path(), path, harness_program(), "--check");
    EXPECT_EQ(r->status, 0) << r->out;
    EXPECT_NE(r->out.find("check: every rule passed for 2 requests"), std::string::npos) << r->out;
  }
  static const hostsim::BoltGroup& Group(const Made& m, int id) { return m.run.after->bolt_groups().at(id); }
  static size_t GroupCount(const Made& m) { return m.run.after->bolt_groups().size(); }
};

void ExpectPart(const hostsim::Part* p, const char* profile, V a, V b, double dx1, double dx2, int inPlane, double dly,
                int rotation, int depth, double dlz) {
  ASSERT_NE(p, nullptr);
  SCOPED_TRACE("part " + std::to_string(p->id));
  EXPECT_EQ(p->profile, profile);
  ASSERT_EQ(p->points.size(), 2u);
  EXPECT_LT(hostsim::norm(p->points[0] - a), 1e-6) << p->points[0].x << " " << p->points[0].y << " " << p->points[0].z;
  EXPECT_LT(hostsim::norm(p->points[1] - b), 1e-6) << p->points[1].x << " " << p->points[1].y << " " << p->points[1].z;
  EXPECT_NEAR(p->pos.dx1, dx1, 1e-9);
  EXPECT_NEAR(p->pos.dx2, dx2, 1e-9);
  EXPECT_EQ(p->pos.in_plane, inPlane);
  EXPECT_NEAR(p->pos.dly, dly, 1e-9);
  EXPECT_EQ(p->pos.rotation, rotation);
  EXPECT_EQ(p->pos.depth, depth);
  EXPECT_NEAR(p->pos.dlz, dlz, 1e-9);
}

const int kGivenGroups = 9;

TEST_F(Restraint, TernikType0FromTheCPurlinToTheEavesMember) {
  const Made m = Run(1, "0");
  ASSERT_EQ(m.parts.size(), 3u);
  // Purlin: the hole of 2001 at (3000, 45, -31.7) on the upper line: side -1. The eaves member's origin lies at z
  // +1500 of 1011's system: face side +1, the web's inner face z -30.9. The purlin cleat TRN-KIJ from (3000, 45)
  // down by the gauge spacing 90 (layout 0); face side +1 is not the side and the reference 2000 lies before x 3000:
  // from the hole, both ends extended by 20; in plane 1 x (30 - 60 / 2) = 0, "OB" and "VO".
  ExpectPart(m.parts[1 - 1], "TRN-KIJ", V{3000, 1530.9, 3045}, V{3000, 1530.9, 2955}, -20, 20, 0, 0, 1, 1, 0);
  // Eaves member: setting (3000, -55) finds 2002's hole; the purlin's origin lies at z -1500: face side -1, the web's
  // outer face z -30 (type 27's web stands in by 20 from the box's face). The cleat TRN-STAY-CLT from (3000, -55,
  // -30) up by 110 (side +1): "UN" and "HI".
  ExpectPart(m.parts[1], "TRN-STAY-CLT", V{3000, 30, 2945}, V{3000, 30, 3055}, -20, 20, 0, 0, 3, 2, 0);
  // The strut from the purlin cleat's start moved by -40 in y, (3000, 5, -30.9) of 1011's system, to (3000, 5, -30)
  // of the eaves member's; side -1 with no turn: "LI", "VO", depth offset -(30 - 40 / 2 - 6) = -4; the purlin-end
  // offset 15 at its start, the eaves-end offset 10 at its end.
  ExpectPart(m.parts[2], "TRN-REST-STAY", V{3000, 1530.9, 3005}, V{3000, 30, 3005}, 15, -10, 1, 0, 0, 0, -4);
  EXPECT_EQ(m.parts[2]->name, "STRUT");
  // Both cleats joined to the strut: hostsim answers each union with its own object (3008, 3009).
  ASSERT_EQ(m.parts[2]->unions.size(), 2u);
  EXPECT_EQ(m.parts[2]->unions[0].first, 3006);
  EXPECT_EQ(m.parts[2]->unions[1].first, 3005);
  // Purlin bolts: 2001 takes the strut (and the bolt kind and standard); a new group on the lower line from
  // (3000, -45, -30.9), 120 long. Eaves bolts: a new group on the upper line from (3000, 55, -30); 2002 takes the
  // strut.
  expect_bolt_group(Group(m, 2001), {110, 16, 18, 50, {kPurlinC, kStrut}, {V{3000, 1531.7, 3045}}});
  EXPECT_EQ(Group(m, 2001).standard, "8.8XOX");
  expect_bolt_group(Group(m, 3010), {110, 16, 18, 120, {kPurlinC, kStrut}, {V{3000, 1530.9, 2955}}});
  expect_bolt_group(Group(m, 3011), {110, 16, 18, 120, {kEaves, kStrut}, {V{3000, 30, 3055}}});
  expect_bolt_group(Group(m, 2002), {110, 16, 18, 50, {kEaves, kStrut}, {V{3000, 39.1, 2945}}});
  EXPECT_EQ(GroupCount(m), kGivenGroups + 2u);
}

TEST_F(Restraint, FailuresKeepWhatWasMadeAndGiveThePlaneBack) {
  // An "INVALID" row, and a purlin without back marks: nothing made.
  for (auto [request, result] : {std::pair<int, const char*>{2, "101162"}, {4, "101161"}}) {
    const Made m = Run(request, result);
    EXPECT_TRUE(m.parts.empty());
    EXPECT_EQ(GroupCount(m), static_cast<size_t>(kGivenGroups));
  }
  // The second member (the sleeve, x 4500 to 5500) has no face at x 3000: the purlin cleat stays; its plane was
  // current when the body gave up.
  Made m = Run(3, "101163");
  ASSERT_EQ(m.parts.size(), 1u);
  EXPECT_EQ(m.parts[0]->profile, "TRN-KIJ");
  // Onto the Z purlin (depth 200) with the stiffener option and "stiffener" 1: "TRN-AKL-200" has no back marks, so
  // the stiffener fails after the cleats and the strut; no bolts.
  m = Run(5, "101164");
  ASSERT_EQ(m.parts.size(), 3u);
  EXPECT_EQ(m.parts[2]->name, "STRUT");
  EXPECT_EQ(GroupCount(m), static_cast<size_t>(kGivenGroups));
}

TEST_F(Restraint, TernikType2DoubleWithBothFlags) {
  const Made m = Run(6, "0");
  ASSERT_EQ(m.parts.size(), 3u);
  // Double 1: the purlin cleat spans the strut offset 42 (layout 1, no far extension for a TRN profile); flag 1
  // turns it: from (3000, 3) to (3000, 45), the 20 at its far end; in plane +1 x (60 / 2 + 30 - 6) = +54: drawn up,
  // its offset counts toward global +x, so its leg on the web spans x 3024 to 3084 (the bolts' 3054 in its middle)
  // and its standing leg stays at x 3024 to 3030, against the strut's leg at 3024.
  ExpectPart(m.parts[0], "TRN-KIJ", V{3000, 1530.9, 3003}, V{3000, 1530.9, 3045}, 0, 20, 0, 54, 1, 1, 0);
  // Flag 0 turns the eaves cleat: face side -1, in plane -54; drawn down and turned "UN", toward global +x too.
  ExpectPart(m.parts[1], "TRN-STAY-CLT", V{3000, 30, 3055}, V{3000, 30, 2945}, -20, 20, 0, -54, 3, 2, 0);
  ExpectPart(m.parts[2], "TRN-REST-STAY", V{3000, 1530.9, 3003}, V{3000, 30, 3003}, 15, -10, 1, 0, 0, 0, -4);
  // Both holes move by 2 x 30 - 6 = 54 along x (the reference lies before them), where there are no holes: new
  // groups; the purlin's lower line is marked (Double, hole above): a hole group through the purlin alone.
  expect_bolt_group(Group(m, 3010), {110, 16, 18, 120, {kPurlinC, kStrut}, {V{3054, 1530.9, 3045}}});
  expect_bolt_group(Group(m, 3011), {100000, 16, 18, 120, {kPurlinC}, {V{3054, 1530.9, 2955}}});
  expect_bolt_group(Group(m, 3012), {110, 16, 18, 120, {kEaves, kStrut}, {V{3054, 30, 3055}}});
  expect_bolt_group(Group(m, 3013), {110, 16, 18, 120, {kEaves, kStrut}, {V{3054, 30, 2945}}});
  // The given holes are left as they were.
  expect_bolt_group(Group(m, 2001), {100000, 16, 18, 50, {kPurlinC}, {V{3000, 1531.7, 3045}}});
}

// Type 4 (block 200: foot TRN-CIJ, EndDist 25, StrutOffset 44) from purlin 1015 above the eaves member and outboard
// of it: no holes, the gauge point (3000, 45): side -1. The eaves member's origin lies at z -82.5 of the purlin's
// system: face side -1 on the web's outer face z -32.5 (global y -82.5 + 32.5 = -50, over the eaves member's side
// face). The strut stands on the purlin's side of its line, the foot under the bottom flange holds the flange bolts.
TEST_F(Restraint, TernikType4FromThePurlinAboveTheEavesMember) {
  const Made m = Run(7, "0");
  ASSERT_EQ(m.parts.size(), 3u);
  // The purlin cleat from (3000, 45) down by 90; face side = side and x 3000 past the reference: drawn from its
  // end, both ends extended by 25; in plane -1 x (30 - 60 / 2) = 0, "UN", "HI".
  ExpectPart(m.parts[0], "TRN-KIJ", V{3000, -50, 3355}, V{3000, -50, 3445}, -25, 25, 0, 0, 3, 2, 0);
  // The connect line from the cleat's start moved by -44 in y, (3000, 1, -32.5): global (3000, -50, 3401), straight
  // down to the eaves member's underside (its y -115, global z 2885) at the same z. The foot TRN-CIJ along x from
  // that end + 68 to - 68 (43 + EndDist 25): "LI" (the box below the line drawn toward -x), "UN", "HI", depth
  // offset -CleatThick -6.
  ExpectPart(m.parts[1], "TRN-CIJ", V{3068, -50, 2885}, V{2932, -50, 2885}, 0, 0, 1, 0, 3, 2, -6);
  // Strut side -(-1) = 1, not the face side, the reference before x 3000: not reversed; "RE", "HI", depth offset
  // 30 - 40 / 2 - 6 = 4; 15 at the purlin end, 10 at the foot.
  ExpectPart(m.parts[2], "TRN-REST-STAY", V{3000, -50, 3401}, V{3000, -50, 2885}, 15, -10, 2, 0, 2, 0, 4);
  // Purlin bolts: new groups on both lines through the purlin and the strut. Flange bolts: type 27 takes M12 rows
  // 75 apart about x 3000 + 23 (the eaves cleat line's x, from 2002's hole), at the bottom flange's back mark 60 from
  // its back edge (z -50 + 60 = 10: global y -10), on the underside, through the eaves member and the strut (its
  // foot reaches from z 50 - 6 = 44 to -56 across and 2932 to 3068 along: the 14 holes at 3..17 lie on it).
  expect_bolt_group(Group(m, 3010), {110, 16, 18, 120, {1015, kStrut}, {V{3000, -50, 3445}}});
  expect_bolt_group(Group(m, 3011), {110, 16, 18, 120, {1015, kStrut}, {V{3000, -50, 3355}}});
  expect_bolt_group(Group(m, 3012), {110, 12, 14, 40, {kEaves, kStrut}, {V{2985.5, -10, 2885}}});
  expect_bolt_group(Group(m, 3013), {110, 12, 14, 40, {kEaves, kStrut}, {V{3060.5, -10, 2885}}});
  EXPECT_EQ(GroupCount(m), kGivenGroups + 4u);
}

// The eaves restraints hang cleats, stiffeners and struts below the eaves member's and the purlins' bottom flanges
// at x 3000 (global z 2879 and lower for the stay cleat under the 2885 underside). The rafter carries only the
// purlins 1011 and 1012 (it starts at y 750), so nothing these make shares material with it; drawn from y -500,
// under the eaves member, the stay cleat and the strut of request 7 ran 6.0 into its web, request 8's stiffener 6.0
// into its flange and request 17's cleat and strut 5.0 into it (request 17 now runs in the third bay, over its
// rafter 1003, drawn as 1001).
TEST_F(Restraint, TheEavesRestraintsHangClearOfTheRafter) {
  for (int request : {7, 8}) {
    SCOPED_TRACE("request " + std::to_string(request));
    const Made m = Run(request, "0");
    ASSERT_FALSE(m.parts.empty());
    for (int rafterId : {kRafter, kSecondBayRafter, kThirdBayRafter}) {
      const hostsim::Solid rafter = m.run.after->part_solid(rafterId);
      for (const hostsim::Part* p : m.parts)
        EXPECT_EQ(hostsim::clash_depth(m.run.after->part_solid(p->id), rafter), 0.0)
            << "part " << p->id << ", rafter " << rafterId;
    }
  }
}

TEST_F(Restraint, TernikType5WithTheStiffener) {
  const Made m = Run(8, "0");
  ASSERT_EQ(m.parts.size(), 4u);
  // Type 5 turns the purlin's plane toward the eaves member: its y reversed, so the eaves setting takes the upper
  // line (3000, 55) and the eaves side is -1. "stiffener" 1 gives an allowance of 6: the eaves cleat's face moves
  // from the web's outer face z -30 to -36 (global y 36); "4.6XOX" has no "CSK": no packer.
  EXPECT_EQ(m.parts[1]->profile, "TRN-STAY-CLT");
  EXPECT_NEAR(m.parts[1]->points.at(0).y, 36, 1e-9);
  // The stiffener TRN-AKL-230 (a channel 242 deep, 60 wide, back marks 20, 66 and 110) from the cleat line's upper
  // end (3000, 55, -36), raised by 242 - 66 - 110 to 6 above the eaves member's top (y 121) and hanging 242 to 6
  // below its bottom: its flanges lie over the top flange and under the bottom one. On this -z face it starts at
  // the cleat's face and its web, toward +z, fills the allowance's gap to the web (global y 36 to 30).
  const int stiffener = 3010;
  ExpectPart(m.parts[3], "TRN-AKL-230", V{2927, 36, 3121}, V{3073, 36, 3121}, 0, 0, 2, 0, 0, 1, 0);
  // The stiffener is whole: its web runs from 3121 down to its lower flange under the eaves member's bottom flange
  // (3121 - 242 = 2879), across the 20 of bottom flange that reaches behind the set-in web (global y 30 to 50, z
  // 2885 to 2886.8): the check allows that 1.8 by its rule for the eaves beam's flanges.
  EXPECT_TRUE(m.run.after->parts().at(stiffener).plane_cuts.empty());
  const std::vector<std::pair<double, double>> web =
      hostsim::line_intervals(m.run.after->part_solid(stiffener), V{3000, 33, 0}, V{0, 0, 1});
  ASSERT_EQ(web.size(), 1u);
  EXPECT_NEAR(web[0].first, 2879, 1e-6);
  EXPECT_NEAR(web[0].second, 3121, 1e-6);
  EXPECT_NEAR(hostsim::clash_depth(m.run.after->part_solid(stiffener), m.run.after->part_solid(kEaves)), 1.8, 1e-6);
  // 2002 takes the strut and the stiffener with the eaves standard; the upper line's new group 3012 as well.
  EXPECT_EQ(Group(m, 2002).parts, (std::vector<int>{kEaves, kStrut, stiffener}));
  EXPECT_EQ(Group(m, 2002).standard, "4.6XOX");
  EXPECT_EQ(Group(m, 3012).parts, (std::vector<int>{kEaves, kStrut, stiffener}));
  // The stiffener's lower flange (from z -36 over 60 toward +z, to 24) is drilled where the eaves member's flange
  // bolts pass through it (hole groups through it alone, kind 100000, M12 with a 6 slot): rows 75 apart about x
  // 3000 + 23, at the member's flange back mark from the bottom flange's back edge, z -50 + 60 = 10 (global y -10),
  // on its underside 242 / 2 below the search level: global z 3000 - 121 = 2879. Then the eaves member's own rows
  // (no strut for type 5) on the same axes, on its underside 2885. (Drilled at the stiffener's back mark from its
  // face, -36 + 20 = -16, the holes lay 26 off the bolts.)
  expect_bolt_group(Group(m, 3013), {100000, 12, 14, 40, {stiffener}, {V{2985.5, -10, 2879}}});
  expect_bolt_group(Group(m, 3014), {100000, 12, 14, 40, {stiffener}, {V{3060.5, -10, 2879}}});
  expect_bolt_group(Group(m, 3015), {110, 12, 14, 40, {kEaves}, {V{2985.5, -10, 2885}}});
  expect_bolt_group(Group(m, 3016), {110, 12, 14, 40, {kEaves}, {V{3060.5, -10, 2885}}});
  EXPECT_EQ(GroupCount(m), kGivenGroups + 6u);
}

// Request 20 is request 8 on the eaves member drawn from the other end (1023: its x global -x, its z global +y)
// from purlin 1018, drawn the same way at global y -1500 (1023's z -1500, as 1011 is 1021's): every value of 1023's
// system is request 8's. The stiffener's web lies on the web's outer face, z -36..-30 (global y -36..-30), centred
// on x 3000 (global 17000), whole from global z 2879 to 3121. 2009 (1023's web at (3000, -55), as 2002) takes the
// strut and the stiffener; the purlin has no given hole, so both its lines get new groups (3011, 3012); the upper
// eaves line 3013; the stiffener's holes 3014 and 3015 (x 2985.5 and 3060.5 of 1023's system: global 17014.5 and
// 16939.5, z 10: global y 10), on the flange rows 3016 and 3017 through 1023 alone.
TEST_F(Restraint, TernikType5StiffenerOnAnEavesMemberDrawnFromTheOtherEnd) {
  const Made m = Run(20, "0");
  ASSERT_EQ(m.parts.size(), 4u);
  const int stiffener = 3010;
  EXPECT_EQ(m.parts[3]->profile, "TRN-AKL-230");
  EXPECT_TRUE(m.run.after->parts().at(stiffener).plane_cuts.empty());
  const std::vector<std::pair<double, double>> web =
      hostsim::line_intervals(m.run.after->part_solid(stiffener), V{17000, -33, 0}, V{0, 0, 1});
  ASSERT_EQ(web.size(), 1u);
  EXPECT_NEAR(web[0].first, 2879, 1e-6);
  EXPECT_NEAR(web[0].second, 3121, 1e-6);
  EXPECT_EQ(Group(m, 2009).parts, (std::vector<int>{kEavesBay3, kStrut, stiffener}));
  EXPECT_EQ(Group(m, 3013).parts, (std::vector<int>{kEavesBay3, kStrut, stiffener}));
  expect_bolt_group(Group(m, 3014), {100000, 12, 14, 40, {stiffener}, {V{17014.5, 10, 2879}}});
  expect_bolt_group(Group(m, 3015), {100000, 12, 14, 40, {stiffener}, {V{16939.5, 10, 2879}}});
  expect_bolt_group(Group(m, 3016), {110, 12, 14, 40, {kEavesBay3}, {V{17014.5, 10, 2885}}});
  expect_bolt_group(Group(m, 3017), {110, 12, 14, 40, {kEavesBay3}, {V{16939.5, 10, 2885}}});
  EXPECT_EQ(GroupCount(m), kGivenGroups + 7u);
}

// restraint_type5_sides.json (eaves members QELM-RON-E23018 and C or Z purlins as in restraint.json, one pair a bay
// 7000 apart, the eaves member drawn toward +x or from its far end, the purlin at global y 1500 or -1500): Ternik
// type 5 with the stiffener (attribute object 3002, option 1) in requests 3, 6, 13 and 16, one for each face of the
// eaves web the purlin lies on, the member drawn either way. The stiffener TRN-AKL-230 (60 wide) stands with its web
// in the allowance's gap and its lower flange under the member's bottom flange, from its face 60 toward +z of the
// member's system: from z -36 (6 behind the web's outer face -30) where the purlin lies behind the web, from the
// inner face -28.2 where it lies in front. The member's flange bolts (M12, rows 75 apart about x 3000 + 23, at z
// -50 + 60 = 10) pass through that flange, 14 or more in from its edge, and it is drilled there (slotted hole
// groups through it alone on the same axes, on its underside, global z 2879; the bolts on the member's, 2885).
// Drilled at its own back mark from its face (20), the holes lay at z -16 or -8.2, 26 and 18.2 off the bolts.
// - request 3: 1021 drawn toward +x (z global -y), the purlin behind: the flange from global y 36 to -24, the rows at
//   x 2985.5 and 3060.5, y -10;
// - request 6: 1022 from x 7000 toward +x, the purlin in front: from y 28.2 to -31.8, x 9985.5 and 10060.5, y -10;
// - request 13: 1025 drawn from x 34000 toward -x (z global +y), the purlin in front: from y -28.2 to 31.8, x
//   31014.5 and 30939.5, y 10;
// - request 16: 1026 drawn from x 41000 toward -x, the purlin behind: from y -36 to 24, x 38014.5 and 37939.5, y 10.
// Each run numbers the stiffener 3010, its holes 3015 and 3016, the member's rows 3017 and 3018.
TEST_F(Restraint, TheStiffenerIsDrilledWhereTheFlangeBoltsPassOnEitherFaceOfTheWeb) {
  const struct Case {
    int request, eaves;
    double x[2], y;
    double flangeFrom, flangeTo;  // the lower flange across, global y
  } cases[] = {
      {3, 1021, {2985.5, 3060.5}, -10, -24, 36},
      {6, 1022, {9985.5, 10060.5}, -10, -31.8, 28.2},
      {13, 1025, {31014.5, 30939.5}, 10, -28.2, 31.8},
      {16, 1026, {38014.5, 37939.5}, 10, -36, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("request " + std::to_string(c.request));
    const Made m = Run(c.request, "0", "restraint_type5_sides.json");
    ASSERT_EQ(m.parts.size(), 4u);
    const int stiffener = 3010;
    EXPECT_EQ(m.parts[3]->profile, "TRN-AKL-230");
    const hostsim::Solid solid = m.run.after->part_solid(stiffener);
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE("row " + std::to_string(k));
      const hostsim::BoltGroup& holes = Group(m, 3015 + k);
      expect_bolt_group(holes, {100000, 12, 14, 40, {stiffener}, {V{c.x[k], c.y, 2879}}});
      EXPECT_EQ(holes.slot2, 6.0);
      expect_bolt_group(Group(m, 3017 + k), {110, 12, 14, 40, {c.eaves}, {V{c.x[k], c.y, 2885}}});
      // The lower flange under the bolt, and across it at the flange's mid-thickness.
      const std::vector<std::pair<double, double>> down = hostsim::line_intervals(solid, V{c.x[k], c.y, 0}, V{0, 0, 1});
      ASSERT_EQ(down.size(), 2u);  // the lower flange and the upper one, over the member's top flange
      EXPECT_NEAR(down[0].first, 2879, 1e-6);
      EXPECT_NEAR(down[0].second, 2885, 1e-6);
      const std::vector<std::pair<double, double>> across =
          hostsim::line_intervals(solid, V{c.x[k], 0, 2882}, V{0, 1, 0});
      ASSERT_EQ(across.size(), 1u);
      EXPECT_NEAR(across[0].first, std::min(c.flangeFrom, c.flangeTo), 1e-6);
      EXPECT_NEAR(across[0].second, std::max(c.flangeFrom, c.flangeTo), 1e-6);
    }
  }
}

TEST_F(Restraint, MordaxType7NeverMarksALineAndFitsTheStrutAtTheFactory) {
  const Made m = Run(9, "0");
  ASSERT_EQ(m.parts.size(), 3u);
  // The Z purlin: face side +1 at its web's z 0.8; not its far face, so the second cleat profile MDX-JC; EndDist 18.
  ExpectPart(m.parts[0], "MDX-JC", V{10000, 1499.2, 3045}, V{10000, 1499.2, 2955}, -18, 18, 0, 0, 1, 1, 0);
  ExpectPart(m.parts[1], "MDX-WS", V{10000, 30, 2945}, V{10000, 30, 3055}, -18, 18, 0, 0, 3, 2, 0);
  // The strut at 45 - 47 = -2; side -1: depth offset -(30 - 60 / 2 - 5) = 5 (MDX-XKW 60 wide, the eaves cleat
  // MDX-WS 5 thick).
  EXPECT_EQ(m.parts[2]->profile, "MDX-XKW");
  EXPECT_NEAR(m.parts[2]->points.at(0).z, 2998, 1e-9);
  EXPECT_NEAR(m.parts[2]->pos.dlz, 5, 1e-9);
  // "Factory" 1: "Factory Assembled", and hole groups (kind 100000) through the strut alone on its two gauge lines
  // at each cleat. The cleats are read through the part unions' answers, the union objects that hold each cleat as
  // it was: x = the cleat system's x (the centre of its section) -+ (its profile height / 2 - third back mark),
  // which vanishes for both (no Backmarks rows: the marks come from the sections, 60 / 2 for MDX-WS, 100 / 2 for
  // MDX-JC). The eaves cleat MDX-WS (60 wide, "HI" behind its line at y 30) centres at y 60; the purlin cleat
  // MDX-JC (100 deep, "VO" in front of its line at y 1499.2) at 1449.2. The strut's gauges (Backmarks MDX-XKW
  // 30, 0, 30, 40): 30 - 100 / 2 = -20 and +20 about its middle, 100 above its line z 2998 ("LI") at 3048: z 3028
  // and 3068; the holes run across its 60 from x 10030, the middle of its width.
  const hostsim::AttrValue* fit = m.run.after->attribute(kStrut, "FACTORY_FIT");
  ASSERT_NE(fit, nullptr);
  EXPECT_EQ(fit->s, "Factory Assembled");
  const V factory[] = {{10030, 60, 3068}, {10030, 60, 3028}, {10030, 1449.2, 3068}, {10030, 1449.2, 3028}};
  for (int k = 0; k < 4; ++k)
    expect_bolt_group(Group(m, 3010 + k), {100000, 12, 14, 120, {kStrut}, {factory[k]}});
  // Selector 1 ignored: both purlin lines bolt the strut (2008 takes it), M12 of 4.6XOX.
  expect_bolt_group(Group(m, 2008), {110, 16, 18, 50, {kPurlinZBay2, kStrut}, {V{10000, 1500, 3045}}});
  expect_bolt_group(Group(m, 3014), {110, 12, 14, 120, {kPurlinZBay2, kStrut}, {V{10000, 1499.2, 2955}}});
  EXPECT_EQ(Group(m, 3014).standard, "4.6XOX");
  expect_bolt_group(Group(m, 3015), {110, 12, 14, 120, {kEavesBay2, kStrut}, {V{10000, 30, 3055}}});
  EXPECT_EQ(GroupCount(m), kGivenGroups + 6u);
}

TEST_F(Restraint, MordaxType10AsType3WithAMarkedPurlinLine) {
  const Made m = Run(10, "0");
  ASSERT_EQ(m.parts.size(), 3u);
  // Type 10's own row (strut offset 50): the strut at 45 - 50 = -5.
  EXPECT_NEAR(m.parts[2]->points.at(0).z, 2995, 1e-9);
  EXPECT_NEAR(m.parts[2]->points.at(1).z, 2995, 1e-9);
  // Selector 0 marks the lower purlin line: a hole group through the purlin, then one through the strut (50 long).
  expect_bolt_group(Group(m, 3010), {100000, 12, 14, 120, {kPurlinZBay2}, {V{10000, 1499.2, 2955}}});
  expect_bolt_group(Group(m, 3011), {100000, 12, 14, 50, {kStrut}, {V{10000, 1499.2, 2955}}});
  expect_bolt_group(Group(m, 3012), {110, 12, 14, 120, {kEavesBay2, kStrut}, {V{10000, 30, 3055}}});
  EXPECT_EQ(GroupCount(m), kGivenGroups + 3u);
}

TEST_F(Restraint, MordaxType2IgnoresDoubleAndBoltsTheStrutOnBothLines) {
  const Made m = Run(16, "0");
  ASSERT_EQ(m.parts.size(), 3u);
  // The row's Double 1 shapes no Mordax cleat: the purlin cleat MDX-JC (not the far face: the second profile) runs
  // from the hole (3000, 45) by side -1 x the gauge spacing 90 to (3000, -45), at face z 0.8, so it reaches the
  // lower line's bolts; both ends extended by EndDist 18; face side +1 ("OB", "VO"), in plane 30 - 60 / 2 = 0.
  ExpectPart(m.parts[0], "MDX-JC", V{10000, 1499.2, 3045}, V{10000, 1499.2, 2955}, -18, 18, 0, 0, 1, 1, 0);
  // Double marks no line of the Mordax range (selector 2 marks none): 2008 takes the strut, and the lower line a
  // new group through the purlin and the strut.
  expect_bolt_group(Group(m, 2008), {110, 16, 18, 50, {kPurlinZBay2, kStrut}, {V{10000, 1500, 3045}}});
  expect_bolt_group(Group(m, 3010), {110, 12, 14, 120, {kPurlinZBay2, kStrut}, {V{10000, 1499.2, 2955}}});
  EXPECT_EQ(GroupCount(m), kGivenGroups + 2u);
}

// Mordax type 8 (block 200: foot MDX-WS, 60 x 60 x 5, EndDist 18, StrutOffset 48) bolts the strut to the eaves
// member's bottom flange through its foot, which lies under the flange from the strut's line toward +z of the
// eaves member's system, set off by the strut's thickness 6, over its second dimension 60, and along x 43 + 18 = 61
// either way. The flange bolts (type 27: M12, holes 14, rows 75 apart about x 3000 + 23, at z -50 + 60 = 10) must
// lie on it; where the purlin stands off them nothing is made, 101166, and the reason is printed. The line lies on
// the purlin's web face (the gauge point (3000, 45) moved by -48, on the near face: no shift):
// - request 17: purlin 1014 over 1023's open side, the face at 1023's z 32.5: the foot from 38.5 to 98.5, the
//   holes (3 to 17) 35.5 short of it;
// - request 18: purlin 1015 outboard of 1021, the face at z 50: the foot from 56 to 116, 53 short;
// - request 19: purlin 1017 right over 1022, the face at z -32.5: the foot from -26.5 to 33.5 holds them across,
//   but along x it reaches 3061 and the far row's hole 3060.5 + 7: 6.5 past its end;
// - request 22: purlin 1019 outboard of 1024, the face at z 102.5: from 108.5 to 168.5, 105.5 short.
TEST_F(Restraint, MordaxType8RefusesAPurlinStandingOffTheFlangeBolts) {
  const struct {
    int request;
    const char* foot;
    const char* x;
    const char* miss;
  } cases[] = {{17, "z 38.5 to 98.5", "x 2939.0 to 3061.0", "35.5"},
               {18, "z 56.0 to 116.0", "x 2939.0 to 3061.0", "53.0"},
               {19, "z -26.5 to 33.5", "x 2939.0 to 3061.0", "6.5"},
               {22, "z 108.5 to 168.5", "x 2939.0 to 3061.0", "105.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("request " + std::to_string(c.request));
    const Made m = Run(c.request, "101166");
    EXPECT_TRUE(m.parts.empty());
    EXPECT_EQ(GroupCount(m), kGivenGroups);
    EXPECT_NE((m.run.out + m.run.err).find(std::string("Restraint type 8: the strut's foot MDX-WS under the eaves member would lie "
                                         "from ") +
                             c.foot + " and " + c.x +
                             " of its system, and its flange bolts (holes 14) at z 10.0 and x 2985.5, 3060.5 would "
                             "miss it by " +
                             c.miss + " mm: the purlin stands off the bolts; nothing is made"),
              std::string::npos)
        << m.run.out << m.run.err;
  }
}

TEST_F(Restraint, RafterType9ThirdCleatOnTheRafter) {
  const Made m = Run(12, "0");
  ASSERT_EQ(m.parts.size(), 3u);
  // The second member is the Z purlin 1012: no eaves cleat. Its eaves hole: the setting (3000, -45) finds none
  // (2003 is at +45): (3000, -45); its face toward 1011 is the web's +z face z 0.8 (face side +1), where the cleat
  // line starts; type 9's shift is +1 x the eaves-end offset 75 (row 9's first DeltaX). The third cleat's line at x
  // 3000 - 30, from z 0.8 + 75 + 120 = 195.8 back by 120 to 75.8: global y 2804.2 to 2924.2, clear of the Z's lower
  // flange, which reaches from the web toward the strut to z 67.2 (global y 2932.8). The rafter's face: its origin y
  // -250 + 300 / 2 = -100; the strut level (the connect line's start, 45 - 49 = -4 of 1011's system, global z 2996)
  // lies 96 above it, not 200 + 8: an angle. Its upright leg reaches from the cleat's top 65 (the hole level -45 +
  // 90, plus EndDist 20) down to the face, 96 - (-4 - 45 - 20) = 165: "L165*66*3" (measured from the cleat's own
  // top, 96 - (65 - 45 - 20) = 96, the leg stopped 69 above the rafter and the rafter bolts missed it by 44). It is
  // drawn along its foot, 165 below the top (y -100, global z 2900), its box above that line ("LI"), so the foot
  // lies on the rafter.
  ExpectPart(m.parts[1], "L165*66*3", V{2970, 2804.2, 2900}, V{2970, 2924.2, 2900}, 0, 0, 1, 0, 0, 1, 0);
  EXPECT_EQ(m.parts[1]->name, "CLEAT");
  // The strut to the web's face, stopping the eaves-end offset 75 short of it, where the cleat begins.
  ExpectPart(m.parts[2], "TRN-REST-STAY", V{3000, 2999.2, 2996}, V{3000, 1532.5, 2996}, 75, -15, 1, 0, 0, 0, -4);
  // Two rafter groups through the rafter and the strut at 30 and 90 along the foot's line, 38 across it (x 3008,
  // on the rafter's flange, x 2925 to 3075): global y 2834.2 and 2894.2.
  expect_bolt_group(Group(m, 3010), {110, 16, 18, 50, {kRafter, kStrut}, {V{3008, 2834.2, 2900}}});
  expect_bolt_group(Group(m, 3011), {110, 16, 18, 50, {kRafter, kStrut}, {V{3008, 2894.2, 2900}}});
  // The purlin bolts; no bolts at the second member.
  expect_bolt_group(Group(m, 3012), {110, 16, 18, 120, {kPurlinC, kStrut}, {V{3000, 1532.5, 2955}}});
  EXPECT_EQ(GroupCount(m), kGivenGroups + 3u);
  // The purlin's upper line holds the model's hole group 2001: the strut joins it, and the report shows it.
  EXPECT_EQ(Group(m, 2001).parts, (std::vector<int>{kPurlinC, kStrut}));
  EXPECT_NE(m.run.out.find("  joined:\n    bolt group 2001: 1 x M16 8.8XOX, 50 mm, hole 18, through 1011, 3007; added 3007\n"),
            std::string::npos)
      << m.run.out;
  // The foot lies on the rafter 8.6 before the Z's lower flange (with the row's first DeltaX 10 it lay on the
  // rafter under that flange from global y 2932.8 to 2989.2, and the rafter bolt at 2959.2 ran through the flange
  // undrilled).
  EXPECT_EQ(hostsim::clash_depth(m.run.after->part_solid(m.parts[1]->id), m.run.after->part_solid(kPurlinZ)), 0.0);
}

// restraint_type9_sides.json: four bays 7000 apart (from x 0, 7000, 14000, 21000), each a rafter 10k1 (IPE300 along
// global y at the bay's x + 3000, z 2750, from y 750 to 3500), the C purlin 101k (TRN-C20016 drawn toward +x at
// global y 1500, z 3000, as restraint.json's 1011) and the second member 102k at global y 3000, z 3000, both
// resting on the rafter (their underside at its top, z 2900). Type 9, attribute object 3001, pick (3000, 10) in the
// purlin's system (the upper line), reference x 2000; no holes anywhere. Everything at the purlin is request 12's:
// its gauge point (3000, 45), side -1, its web's outer face z -32.5 (global y 1532.5), the connect line's start at
// y 45 - 49 = -4 (global z 2996), new groups on both its lines. The second member's setting (3000, -45) in its own
// system (the pick's global x), its face toward the purlin, row 9's DeltaX 75 15 25:
// - 1021, a Z drawn toward +x (z global -y): the face z 0.8 (side +1, near: its lower flange toward the strut):
//   shift +75, the eaves-end offset 75; the cleat from z 195.8 to 75.8 (global y 2804.2 to 2924.2); the strut's end
//   at the face (y 2999.2), stopping 75 short;
// - 1022, a Z drawn toward -x (z global +y): the face z -0.8 (side -1, its far face: the lower flange away from the
//   strut): shift -75, the eaves-end offset 0; the cleat's x 3000 + 30 of its system (global 9970), from z -195.8 to
//   -75.8 (global y 2804.2 to 2924.2); the strut's end at the face moved by the shift (y 2924.2);
// - 1023, a C drawn toward +x (its web on its -z face, global y 3030.9 to 3032.5, its flanges toward the strut):
//   the web's inner face z -30.9 (side +1, its far face): shift +75, offset 0; the cleat from z 164.1 to 44.1
//   (global y 2835.9 to 2955.9), the flanges' toes at 2967.5; the strut's end at y 2955.9;
// - 1024, a C drawn toward -x (its web at global y 2967.5 to 2969.1, its back toward the strut): the outer face z
//   -32.5 (side -1, near): shift -75, offset 75; the cleat from z -227.5 to -107.5 (global y 2772.5 to 2892.5); the
//   strut's end at the face (y 2967.5), stopping 75 short.
// The angle is request 12's L165*66*3 on the rafter (its foot's line at z 2900, "LI" "VO" "VO", x the bay's 2970),
// the rafter bolts 30 and 90 along the line from its start, at the bay's x 3008. The strut (side -1 = face side,
// its start x 3000 past the reference: reversed) runs from the second member's end, "LI" "VO", depth offset -4.
TEST_F(Restraint, RafterType9ThirdCleatStandsClearOfTheSecondMembersFlangesOnEitherFace) {
  const struct Case {
    int request;
    double x0;
    double cleatFrom, cleatTo;  // global y of the foot's line
    double strutStart, strutOffset;
  } cases[] = {
      {1, 0, 2804.2, 2924.2, 2999.2, 75},
      {2, 7000, 2804.2, 2924.2, 2924.2, 0},
      {3, 14000, 2835.9, 2955.9, 2955.9, 0},
      {4, 21000, 2772.5, 2892.5, 2967.5, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("request " + std::to_string(c.request));
    const Made m = Run(c.request, "0", "restraint_type9_sides.json");
    ASSERT_EQ(m.parts.size(), 3u);
    const int rafter = 1000 + c.request, purlin = 1010 + c.request, member = 1020 + c.request;
    ExpectPart(m.parts[1], "L165*66*3", V{c.x0 + 2970, c.cleatFrom, 2900}, V{c.x0 + 2970, c.cleatTo, 2900}, 0, 0, 1,
               0, 0, 1, 0);
    ExpectPart(m.parts[2], "TRN-REST-STAY", V{c.x0 + 3000, c.strutStart, 2996}, V{c.x0 + 3000, 1532.5, 2996},
               c.strutOffset, -15, 1, 0, 0, 0, -4);
    expect_bolt_group(Group(m, 3010), {110, 16, 18, 50, {rafter, kStrut}, {V{c.x0 + 3008, c.cleatFrom + 30, 2900}}});
    expect_bolt_group(Group(m, 3011), {110, 16, 18, 50, {rafter, kStrut}, {V{c.x0 + 3008, c.cleatFrom + 90, 2900}}});
    expect_bolt_group(Group(m, 3012), {110, 16, 18, 120, {purlin, kStrut}, {V{c.x0 + 3000, 1532.5, 3045}}});
    expect_bolt_group(Group(m, 3013), {110, 16, 18, 120, {purlin, kStrut}, {V{c.x0 + 3000, 1532.5, 2955}}});
    EXPECT_EQ(GroupCount(m), 4u);
    // The angle stands on the rafter and nowhere in the second member.
    const hostsim::Solid cleat = m.run.after->part_solid(m.parts[1]->id);
    EXPECT_EQ(hostsim::clash_depth(cleat, m.run.after->part_solid(member)), 0.0);
    EXPECT_NEAR(hostsim::solid_distance(cleat, m.run.after->part_solid(rafter)), 0.0, 1e-9);
  }
}

// Request 24: the rafter body's type 2 (row: Double 1, StrutOffset 42, DeltaX 10 15 25) between the two purlins
// of request 11. Purlin 1011: 2001's hole at (3000, 45), side -1; its face toward 1012's origin (z -1500 of its
// system): -1, the web's outer face z -32.5 (global y 1532.5). The body bolts the strut on both of the purlin's
// lines and marks neither (Double plays no part in its bolts), so the cleat TRN-KIJ spans the gauge spacing: from
// the hole by -1 x 90 to (3000, -45), face side = side and x 3000 past the reference: drawn from its end, both ends
// extended by 20; in plane -1 x (30 - 60 / 2) = 0, "UN", "HI". (Shortened to the strut offset, from 45 to 3, the
// lower line's bolt missed the strut and its cleat by 48.) The strut from (3000, 45 - 42, -32.5): global (3000,
// 1532.5, 3003), to the second member's face: 1012's web, +1 at z 0.8 (global y 2999.2), where its cleat
// TRN-STAY-CLT stands (its setting (3000, -45) finds no hole: 2003 is at +45). 2001 and 2003 take the strut; the
// lower lines get new groups through each member and the strut.
TEST_F(Restraint, RafterType2SpansThePurlinCleatOverBothLinesItBolts) {
  const Made m = Run(24, "0");
  ASSERT_EQ(m.parts.size(), 3u);
  ExpectPart(m.parts[0], "TRN-KIJ", V{3000, 1532.5, 2955}, V{3000, 1532.5, 3045}, -20, 20, 0, 0, 3, 2, 0);
  ExpectPart(m.parts[2], "TRN-REST-STAY", V{3000, 2999.2, 3003}, V{3000, 1532.5, 3003}, 10, -15, 1, 0, 0, 0, -4);
  expect_bolt_group(Group(m, 2001), {110, 16, 18, 50, {kPurlinC, kStrut}, {V{3000, 1531.7, 3045}}});
  expect_bolt_group(Group(m, 3010), {110, 16, 18, 120, {kPurlinC, kStrut}, {V{3000, 1532.5, 2955}}});
  expect_bolt_group(Group(m, 2003), {110, 16, 18, 50, {kPurlinZ, kStrut}, {V{3000, 3000, 3045}}});
  expect_bolt_group(Group(m, 3011), {110, 16, 18, 120, {kPurlinZ, kStrut}, {V{3000, 2999.2, 2955}}});
  EXPECT_EQ(GroupCount(m), kGivenGroups + 2u);
  // The lower purlin bolt's shaft (120 long along global y, centred on the bolt) runs through the strut's cleat.
  double inside = 0.0;
  for (const auto& in : hostsim::line_intervals(m.run.after->part_solid(kStrut), V{3000, 1532.5, 2955}, V{0, 1, 0}))
    inside += std::max(0.0, std::min(in.second, 60.0) - std::max(in.first, -60.0));
  EXPECT_GT(inside, 0.1);
}

TEST_F(Restraint, RafterRestraintThroughTheSleeveOfANeitherZNorCMember) {
  // The eaves member (type 27) taken as the purlin: at x 3000 it has one web hole, no pair: nothing made.
  Made m = Run(13, "101165");
  EXPECT_TRUE(m.parts.empty());
  // At x 1000 group 2006 bolts it and the sleeve 1042 (PLY-Z20016, row spacing 90) at y 45 and -45: the sleeve's
  // depth 200 picks the table block, its type 15 the far-face shift -1 x (25 - 15) = -10 of the strut's start
  // (the outer face of the eaves member's web, z -30, looks away from 1011: face side -1).
  m = Run(14, "0");
  ASSERT_EQ(m.parts.size(), 3u);
  ExpectPart(m.parts[0], "TRN-KIJ", V{1000, 30, 3045}, V{1000, 30, 2955}, -20, 20, 0, 0, 3, 2, 0);
  EXPECT_LT(hostsim::norm(m.parts[2]->points.at(0) - V{1000, 40, 3005}), 1e-6);
  // Both of the purlin's lines meet group 2006: it takes the strut once.
  EXPECT_EQ(Group(m, 2006).parts, (std::vector<int>{1021, 1042, kStrut}));
  // The second member 1011 gets new groups on both lines.
  expect_bolt_group(Group(m, 3010), {110, 16, 18, 120, {kPurlinC, kStrut}, {V{1000, 1530.9, 3045}}});
  expect_bolt_group(Group(m, 3011), {110, 16, 18, 120, {kPurlinC, kStrut}, {V{1000, 1530.9, 2955}}});
}

TEST_F(Restraint, TernikCountersunkBoltsPackTheCPurlin) {
  // "boltgrade" 4.6CSK on a C purlin: its face moves 6 further along face side +1 (z -30.9 + 6), and a packer
  // TRN-GG-90 (named after the gauge spacing; 150 wide) goes at the purlin cleat line's upper end (the hole,
  // (3000, 45)) moved by (0, 30, -6): (3000, 75, -30.9), 70 long, hanging 150 to y -75, 30 past each bolt line.
  const Made m = Run(15, "0");
  ASSERT_EQ(m.parts.size(), 4u);
  ExpectPart(m.parts[0], "TRN-KIJ", V{3000, 1524.9, 3045}, V{3000, 1524.9, 2955}, -20, 20, 0, 0, 1, 1, 0);
  ExpectPart(m.parts[1], "TRN-GG-90", V{2965, 1530.9, 3075}, V{3035, 1530.9, 3075}, 0, 0, 2, 0, 0, 1, 0);
  EXPECT_EQ(m.parts[1]->name, "PLATE");
  const int strut = 3008, packer = 3006;
  // The purlin bolts take the strut and the packer; the new lower group is followed by the packer's own hole group.
  expect_bolt_group(Group(m, 2001), {110, 16, 18, 50, {kPurlinC, strut, packer}, {V{3000, 1531.7, 3045}}});
  EXPECT_EQ(Group(m, 2001).standard, "4.6CSK");
  expect_bolt_group(Group(m, 3011), {110, 16, 18, 120, {kPurlinC, strut, packer}, {V{3000, 1524.9, 2955}}});
  expect_bolt_group(Group(m, 3012), {100000, 16, 36, 50, {packer}, {V{3000, 1524.9, 2955}}});
  EXPECT_EQ(Group(m, 3012).standard, "4.6XOX");
  // No eaves allowances without the stiffener option on a member of type 27.
  expect_bolt_group(Group(m, 3013), {110, 16, 18, 120, {kEaves, strut}, {V{3000, 30, 3055}}});
}

// Type 9 after request 1, which left its groups on both of the C purlin's lines (the model's 2001 on the upper,
// 3010 on the lower): the body finds a hole on each line and adds its strut to those groups, so it makes only the
// two rafter groups; every part each group lists is in the model, and the check passes alone and so.
TEST_F(Restraint, RafterType9AfterARestraintOnTheSameLinesJoinsItsGroups) {
  e2e::SampleRun r;
  ASSERT_NO_FATAL_FAILURE(RunAfterTheFirst(12, "first_then_type9.json", &r));
  // Request 1: its strut 3007, groups 3010 (purlin) and 3011 (eaves); request 12 (joint 3012): the purlin cleat,
  // the third cleat, the strut 3015, two unions and the rafter groups 3018 and 3019.
  const int firstStrut = 3007, strut = 3015;
  const auto& groups = r.after->bolt_groups();
  EXPECT_EQ(groups.size(), kGivenGroups + 4u);
  EXPECT_EQ(groups.at(2001).parts, (std::vector<int>{kPurlinC, firstStrut, strut}));
  EXPECT_EQ(groups.at(3010).parts, (std::vector<int>{kPurlinC, firstStrut, strut}));
  EXPECT_EQ(groups.at(3018).parts, (std::vector<int>{kRafter, strut}));
  EXPECT_EQ(groups.at(3019).parts, (std::vector<int>{kRafter, strut}));
  for (const auto& kv : groups)
    for (int part : kv.second.parts) EXPECT_NE(r.after->part(part), nullptr) << "group " << kv.first << " lists " << part;
  EXPECT_NE(r.out.find("; added 3015\n"), std::string::npos) << r.out;
}

// The countersunk purlin packer fills the 6 the cleat and strut are set off the C's web (its profile TRN-GG is 6
// thick, as the packer allowance the eaves member reads off it): run alone, every bolt's plies bear on each other
// (at 3 thick the strut stood 3.0 off the packer along both purlin bolts). After request 1, which left a group on
// each of the four lines (3010 and 3011 on the lower purlin and upper eaves line, beside the model's 2001 and
// 2002), the body finds a hole on every line and adds its strut (and at the purlin its packer) to those groups:
// it makes no group of its own, and its strut is bolted all the same.
TEST_F(Restraint, TernikCountersunkPackerFillsTheGapAloneAndJoinsTheHolesItFinds) {
  Made m;
  m.run = e2e::run_sample(cat, tmp.path(), "restraint.json", harness_program(), "--request 15 --check");
  EXPECT_EQ(m.run.status, 0) << m.run.out;
  EXPECT_NE(m.run.out.find("check: every rule passed for 1 request"), std::string::npos) << m.run.out;

  e2e::SampleRun r;
  ASSERT_NO_FATAL_FAILURE(RunAfterTheFirst(15, "first_then_packed.json", &r));
  // Request 1: the strut 3007 and groups 3010 (purlin) and 3011 (eaves); request 15 (joint 3012): cleat, packer
  // 3014, cleat, strut 3016 and the unions, no group.
  const int firstStrut = 3007, packer = 3014, strut = 3016;
  const auto& groups = r.after->bolt_groups();
  EXPECT_EQ(groups.size(), kGivenGroups + 2u);
  EXPECT_EQ(groups.at(2001).parts, (std::vector<int>{kPurlinC, firstStrut, strut, packer}));
  EXPECT_EQ(groups.at(3010).parts, (std::vector<int>{kPurlinC, firstStrut, strut, packer}));
  EXPECT_EQ(groups.at(2002).parts, (std::vector<int>{kEaves, firstStrut, strut}));
  EXPECT_EQ(groups.at(3011).parts, (std::vector<int>{kEaves, firstStrut, strut}));
  EXPECT_EQ(r.after->part(packer)->profile, "TRN-GG-90");
  EXPECT_EQ(r.after->part(strut)->profile, "TRN-REST-STAY");
}

// Type 4 built: testdata/models/restraint_strut_to_bottom_flange.json (tables in testdata/restraint_flange_profdb).
// The eaves member 1021 TRN-E20075 there is a plain channel (type 22: h 200, flanges 75, walls 2, web on its -z
// face) from (0, 0, 3000) to (6000, 0, 3000): its system x = global x, y = global z, z = -global y, so its web lies
// at global y 35.5..37.5, its flange tips at y -37.5 (its open side toward the purlin), its bottom flange at z
// 2900..2902. The C purlin 1011 TRN-C20016 from (0, -122.5, 3400) to (6000, -122.5, 3400): z = -(global y + 122.5),
// its web's outer face at z -32.5 (global y -90) toward the eaves member. Back marks: the purlin's lines at -45 and
// 45, the eaves member's at -45 and 45, its flange back mark 40 (from the web face -37.5: z 2.5, global y -2.5). No
// holes. Block 200, type 4: strut TRN-REST-STAY (angle 40 x 40 x 2), foot TRN-CIJ (angle 100 x 60 x 6), purlin
// cleat TRN-KIJ (100 x 60 x 6), Double 0, EndDist 20, BackMark 30, StrutOffset 44, DeltaX 10 15 25. Attribute
// object 3001 ("boltgrade" 8.8XOX); the pick (3000, 10) in the purlin's system (the upper line), the reference x
// 2000. Requests 2 and 3 are request 1 drawn toward -x and at a plan angle of 33 degrees far from the origin;
// request 4 a purlin drawn from the other end, its flanges toward the eaves member. Requests 5 to 7 build Mordax
// type 8 in a fifth bay (described before its test), attribute object 3001 giving both Mordax standards 4.6XOX. A
// run numbers what it makes from 3003 on.
const char* const kFlangeSample = "restraint_strut_to_bottom_flange.json";

// Every corner of the solid's pieces within the box.
void ExpectWithin(const hostsim::Solid& s, V lo, V hi) {
  for (const hostsim::ConvexPiece& piece : s.pieces)
    for (const V& c : hostsim::piece_vertices(piece))
      EXPECT_TRUE(c.x > lo.x - 1e-6 && c.x < hi.x + 1e-6 && c.y > lo.y - 1e-6 && c.y < hi.y + 1e-6 &&
                  c.z > lo.z - 1e-6 && c.z < hi.z + 1e-6)
          << c.x << " " << c.y << " " << c.z;
}

// The strut's own material (its joined cleats left aside): how far it stands from its foot, and how deep it runs
// into the purlin and into the eaves member.
struct StrutOwn {
  double fromFoot, intoPurlin, intoEaves;
};
StrutOwn StrutOwnMaterial(Made& m, int foot, int strut, int eaves, int purlin) {
  const hostsim::Solid footSolid = m.run.after->part_solid(foot);
  m.run.after->part(strut)->unions.clear();
  const hostsim::Solid own = m.run.after->part_solid(strut);
  return {hostsim::solid_distance(own, footSolid), hostsim::clash_depth(own, m.run.after->part_solid(purlin)),
          hostsim::clash_depth(own, m.run.after->part_solid(eaves))};
}

TEST_F(Restraint, TernikType4StrutComesDownFromThePurlinOntoTheFootUnderTheBottomFlange) {
  Made m = Run(1, "0", kFlangeSample);
  ASSERT_EQ(m.parts.size(), 3u);
  const int purlin = 1011, eaves = 1021, cleat = 3003, foot = 3004, strut = 3005;
  // The purlin: no holes, the gauge point (3000, 45): side -1. The eaves member's origin at z -122.5 of its system:
  // face side -1, the web's outer face z -32.5. The cleat TRN-KIJ from (3000, 45) down by 90; face side = side and
  // x 3000 past the reference: drawn from its end, both ends extended by 20; in plane -1 x (30 - 60 / 2) = 0, "UN",
  // "HI": global (3000, -90) from z 3355 to 3445, its flat leg on the web (y -90..-84), its standing leg at x
  // 3024..3030 out toward the eaves member.
  ExpectPart(m.parts[0], "TRN-KIJ", V{3000, -90, 3355}, V{3000, -90, 3445}, -20, 20, 0, 0, 3, 2, 0);
  // The connect line from the cleat's start moved by -44 in y, (3000, 1, -32.5): global (3000, -90, 3401), straight
  // down to the eaves member's underside (its y -100, global z 2900). The foot along x from that end + 63 to - 63
  // (43 + 20): "LI", "UN", "HI", depth offset -6 (the purlin cleat's thickness): under the flange.
  ExpectPart(m.parts[1], "TRN-CIJ", V{3063, -90, 2900}, V{2937, -90, 2900}, 0, 0, 1, 0, 3, 2, -6);
  // The strut: side -(-1) = 1, not the face side, the reference before x 3000: not reversed; "RE", "HI", depth
  // offset 30 - 40 / 2 - 6 = 4; 15 at the purlin, 10 at the foot.
  ExpectPart(m.parts[2], "TRN-REST-STAY", V{3000, -90, 3401}, V{3000, -90, 2900}, 15, -10, 2, 0, 2, 0, 4);
  ASSERT_EQ(m.parts[2]->unions.size(), 2u);
  EXPECT_EQ(m.parts[2]->unions[0].first, foot);
  EXPECT_EQ(m.parts[2]->unions[1].first, cleat);
  // Purlin bolts on both lines (new groups, 120 long) through the purlin and the strut; the flange bolts: type 22
  // takes M16 rows 86 apart about x 3000 (no shift along the member), at the flange back mark 40 from the web face
  // (global y -2.5), on the underside z 2900, 40 long, through the eaves member and the strut (its foot).
  expect_bolt_group(Group(m, 3008), {110, 16, 18, 120, {purlin, strut}, {V{3000, -90, 3445}}});
  expect_bolt_group(Group(m, 3009), {110, 16, 18, 120, {purlin, strut}, {V{3000, -90, 3355}}});
  expect_bolt_group(Group(m, 3010), {110, 16, 18, 40, {eaves, strut}, {V{2957, -2.5, 2900}}});
  expect_bolt_group(Group(m, 3011), {110, 16, 18, 40, {eaves, strut}, {V{3043, -2.5, 2900}}});
  EXPECT_EQ(GroupCount(m), 4u);
  // The foot lies under the flange, touching it: its upright leg at y -84..-78 (6 off the line) hanging 60 from the
  // underside, its flat leg from there 100 across (to y 16), 6 thick under the underside.
  const hostsim::Solid footSolid = m.run.after->part_solid(foot);
  ExpectWithin(footSolid, V{2937, -84, 2840}, V{3063, 16, 2900});
  EXPECT_EQ(hostsim::clash_depth(footSolid, m.run.after->part_solid(eaves)), 0.0);
  EXPECT_NEAR(hostsim::solid_distance(footSolid, m.run.after->part_solid(eaves)), 0.0, 1e-9);
  EXPECT_EQ(hostsim::clash_depth(m.run.after->part_solid(cleat), m.run.after->part_solid(purlin)), 0.0);
  // The strut's own material: x 2984..3024 (centred on 3000, moved 4 toward +x, against the cleat's standing leg),
  // y -130..-90 (its 40 from the line on the purlin's side), z 2910..3386 (10 above the underside to 15 below the
  // line's start). Its top runs into the purlin's web and bottom flange by their 1.6 (the check allows it: a part
  // across the purlin ending inside it); 6 across and 10 up from the foot, clear of the eaves member.
  const StrutOwn own = StrutOwnMaterial(m, foot, strut, eaves, purlin);
  ExpectWithin(m.run.after->part_solid(strut), V{2984, -130, 2910}, V{3024, -90, 3386});
  EXPECT_NEAR(own.fromFoot, std::hypot(6.0, 10.0), 1e-6);
  EXPECT_NEAR(own.intoPurlin, 1.6, 1e-6);
  EXPECT_EQ(own.intoEaves, 0.0);
}

TEST_F(Restraint, TernikType4IsTheSameWhereverTheMembersAreDrawn) {
  // Drawn toward -x (request 2: 1022, 1012) or at 33 degrees in plan far from the origin (request 3: 1023, 1013):
  // the same three parts and four groups, the strut's own material where it stands in the first bay.
  for (int request : {2, 3}) {
    SCOPED_TRACE("request " + std::to_string(request));
    Made m = Run(request, "0", kFlangeSample);
    ASSERT_EQ(m.parts.size(), 3u);
    EXPECT_EQ(m.parts[0]->profile, "TRN-KIJ");
    EXPECT_EQ(m.parts[1]->profile, "TRN-CIJ");
    EXPECT_EQ(m.parts[2]->profile, "TRN-REST-STAY");
    EXPECT_EQ(GroupCount(m), 4u);
    const StrutOwn own = StrutOwnMaterial(m, m.parts[1]->id, m.parts[2]->id, 1020 + request, 1010 + request);
    EXPECT_NEAR(own.fromFoot, std::hypot(6.0, 10.0), 1e-6);
    EXPECT_NEAR(own.intoPurlin, 1.6, 1e-6);
    EXPECT_EQ(own.intoEaves, 0.0);
  }
}

TEST_F(Restraint, TernikType4FromAPurlinWhoseFlangesFaceTheEavesMember) {
  // Purlin 1014 drawn from x 6000 to 0 at global y 9940.9 beside 1024 (at y 10000): its z is global +y - 9940.9, its
  // web at y 9908.4..9910 and its flanges reaching from there toward the eaves member to y 9973.4. 1024's origin at
  // z 59.1: face side +1, the web's inner face z -30.9 (global y 9910). The gauge point (3000, 45), side -1; the
  // cleat from (3000, 45) down by 90 (face side +1, not the side, the reference 2000 before x 3000: drawn from the
  // hole, "OB" "VO"). The line from (3000, 1, -30.9): global (3000, 9910, 3401) down to the underside; the foot
  // from z 90 - 6 = 84 (global y 9916) over 100 toward the member's -z (to y 10016) holds the flange bolts at y
  // 9997.5. The strut (side 1 = face side, its start x 3000 past the reference: reversed, 10 at its foot end, 15 at
  // the purlin) stands 40 toward the member from the inner face (y 9910..9950) and runs across the purlin's lower
  // flange by its 1.6 (allowed, its end inside the purlin).
  Made m = Run(4, "0", kFlangeSample);
  ASSERT_EQ(m.parts.size(), 3u);
  ExpectPart(m.parts[0], "TRN-KIJ", V{3000, 9910, 3445}, V{3000, 9910, 3355}, -20, 20, 0, 0, 1, 1, 0);
  ExpectPart(m.parts[1], "TRN-CIJ", V{3063, 9910, 2900}, V{2937, 9910, 2900}, 0, 0, 1, 0, 3, 2, -6);
  ExpectPart(m.parts[2], "TRN-REST-STAY", V{3000, 9910, 2900}, V{3000, 9910, 3401}, 10, -15, 2, 0, 2, 0, 4);
  expect_bolt_group(Group(m, 3010), {110, 16, 18, 40, {1024, 3005}, {V{2957, 9997.5, 2900}}});
  expect_bolt_group(Group(m, 3011), {110, 16, 18, 40, {1024, 3005}, {V{3043, 9997.5, 2900}}});
  ExpectWithin(m.run.after->part_solid(3004), V{2937, 9916, 2840}, V{3063, 10016, 2900});
  const StrutOwn own = StrutOwnMaterial(m, 3004, 3005, 1024, 1014);
  ExpectWithin(m.run.after->part_solid(3005), V{2984, 9910, 2910}, V{3024, 9950, 3386});
  EXPECT_NEAR(own.intoPurlin, 1.6, 1e-6);
  EXPECT_EQ(own.intoEaves, 0.0);
}

// Type 8 built: the fifth bay of the flange sample, eaves member 1025 (as 1021, at global y 20000: its z = 20000 -
// global y, its web at z -35.5..-37.5, global y 20035.5..20037.5) and, behind its web, the C purlin 1015
// (TRN-C20016 drawn from x 6000 to 0 at global y 20177.5, z 3400: its z is global y - 20177.5, its web's outer face
// toward the member at global y 20145, 1025's z -145). Mordax block 200 of that sample's tables, type 8: strut
// MDX-XKW (angle 100 x 60 x 6), foot MDX-WS160 (angle 60 x 160 x 5: 160 across when drawn "VO"), purlin cleat
// MDX-JC (100 x 60 x 6), Double 0, EndDist 25, BackMark 30, StrutOffset 48, DeltaX 10 15 25. The pick (3000, 10)
// of the purlin's system (global x 3000): the upper line's gauge point (3000, 45), side -1; 1025's origin lies at z
// -177.5 of the purlin's system: face side -1 on the web's outer face z -32.5, the purlin's near face, so the second
// cleat profile MDX-JC, no shift. The line runs from the cleat's start moved by -48 in y, (3000, -3, -32.5):
// global (3000, 20145, 3397), down to the underside z 2900. The foot lies under the bottom flange from z -145 + 6
// (the strut's thickness) over 160 toward +z: -139 to 21 (global y 20139 to 19979), along x 3000 +- 68, so it holds
// the flange bolts (type 22: M16 rows 86 apart about x 3000, at the flange back mark 40 from the web face: z 2.5,
// global y 19997.5, holes 18). Request 6 is request 5 drawn toward -x (1026 from x 26000 to 20000 at y 20000, 1016
// drawn from x 20000 to 26000 at y 19822.5): every value in their systems is request 5's, the pick x 3000 global x
// 23000. Request 7 takes purlin 1017 (drawn as 1011 at y 19817.5, outboard of 1025's open side): its foot would
// lie from z 150 + 6 to 316, off the bolts.
TEST_F(Restraint, MordaxType8StrutComesDownBehindTheWebOntoTheFootUnderTheBottomFlange) {
  Made m = Run(5, "0", kFlangeSample);
  ASSERT_EQ(m.parts.size(), 3u);
  const int purlin = 1015, eaves = 1025, foot = 3004, strut = 3005;
  // The purlin cleat from (3000, 45) down by 90, drawn from its end (face side = side, x 3000 past the reference),
  // both ends extended by 25, "UN", "HI": its flat leg on the web (global y 20139..20145).
  ExpectPart(m.parts[0], "MDX-JC", V{3000, 20145, 3355}, V{3000, 20145, 3445}, -25, 25, 0, 0, 3, 2, 0);
  // The foot along x from the line's end + 68 to - 68: "LI", "VO", "VO", depth offset +6 (the strut's thickness).
  ExpectPart(m.parts[1], "MDX-WS160", V{3068, 20145, 2900}, V{2932, 20145, 2900}, 0, 0, 1, 0, 0, 1, 6);
  // The strut: side 1, a brace type ("LI", "VO", depth offset -(30 - 60 / 2 - 6) = 6); side 1 not the face side
  // and the reference before x 3000: kept, then turned as a brace type: from the underside up, 10 at the foot, 15
  // at the purlin.
  ExpectPart(m.parts[2], "MDX-XKW", V{3000, 20145, 2900}, V{3000, 20145, 3397}, 10, -15, 1, 0, 0, 0, 6);
  // Purlin bolts on both lines through the purlin and the strut (M12); the flange rows at global y 19997.5 on the
  // underside z 2900, 40 long, through the eaves member and the strut (its foot).
  expect_bolt_group(Group(m, 3009), {110, 12, 14, 120, {purlin, strut}, {V{3000, 20145, 3445}}});
  expect_bolt_group(Group(m, 3010), {110, 12, 14, 120, {purlin, strut}, {V{3000, 20145, 3355}}});
  expect_bolt_group(Group(m, 3011), {110, 16, 18, 40, {eaves, strut}, {V{2957, 19997.5, 2900}}});
  expect_bolt_group(Group(m, 3012), {110, 16, 18, 40, {eaves, strut}, {V{3043, 19997.5, 2900}}});
  // The factory fitting ("Factory" unset: ordinary bolts through the strut alone) drills it at the purlin cleat
  // only: the foot lies across the strut, and its length measured along the strut would put the hole beyond the
  // strut's end.
  expect_bolt_group(Group(m, 3008), {110, 12, 14, 120, {strut}, {V{2932, 20095, 3350}}});
  EXPECT_EQ(GroupCount(m), 5u);
  // The foot under the flange, touching it: its flat leg y 19979..20139, z 2895..2900, its upright leg at the
  // line's end (y 20134..20139) hanging to 2840.
  const hostsim::Solid footSolid = m.run.after->part_solid(foot);
  ExpectWithin(footSolid, V{2932, 19979, 2840}, V{3068, 20139, 2900});
  EXPECT_EQ(hostsim::clash_depth(footSolid, m.run.after->part_solid(eaves)), 0.0);
  EXPECT_NEAR(hostsim::solid_distance(footSolid, m.run.after->part_solid(eaves)), 0.0, 1e-9);
  // The strut's own material: x 2976..3036, y 20045..20145 (its 100 from the line toward the member, 7.5 short of
  // the web's outer face), z 2910..3382; it runs into neither member.
  const StrutOwn own = StrutOwnMaterial(m, foot, strut, eaves, purlin);
  ExpectWithin(m.run.after->part_solid(strut), V{2976, 20045, 2910}, V{3036, 20145, 3382});
  EXPECT_EQ(own.intoPurlin, 0.0);
  EXPECT_EQ(own.intoEaves, 0.0);
  EXPECT_NEAR(hostsim::solid_distance(m.run.after->part_solid(strut), m.run.after->part_solid(eaves)), 7.5, 1e-6);
  // Drawn toward -x: the same parts, the strut's own material mirrored about global x 23000 - 20000 + 3000.
  Made turned = Run(6, "0", kFlangeSample);
  ASSERT_EQ(turned.parts.size(), 3u);
  EXPECT_EQ(turned.parts[1]->profile, "MDX-WS160");
  const StrutOwn turnedOwn = StrutOwnMaterial(turned, 3004, 3005, 1026, 1016);
  ExpectWithin(turned.run.after->part_solid(3005), V{22964, 19855, 2910}, V{23024, 19955, 3382});
  EXPECT_EQ(turnedOwn.intoPurlin, 0.0);
  EXPECT_EQ(turnedOwn.intoEaves, 0.0);
  // From the open side nothing is made: the foot would lie from z 156 to 316 of 1025's system, the bolts' holes at
  // 2.5 +- 9: 162.5 short.
  const Made open = Run(7, "101166", kFlangeSample);
  EXPECT_TRUE(open.parts.empty());
  EXPECT_EQ(GroupCount(open), 0u);
  EXPECT_NE((open.run.out + open.run.err).find("would miss it by 162.5 mm"), std::string::npos) << open.run.out;
}

// Type 4 on the firm's eaves member: restraint.json request 21, the fourth bay. The purlin 1019 has no holes: the
// gauge point (3000, 45), side -1; 1024's origin lies at z -135 of its system: face side -1, the web's outer face z
// -32.5 (global y -102.5, 1024's z 102.5). The line from (3000, 1, -32.5): global (24000, -102.5, 3401) down to
// 1024's underside (global z 2885). The foot TRN-CIJ under the bottom flange from z 102.5 - 6 = 96.5 over 100
// toward -z (to -3.5), which holds the flange bolts at the firm's gauge, 60 from the bottom flange's back edge:
// 60 - 100 / 2 = 10 (global y -10). Type 27 takes M12 rows 75 apart about x 3000 + 23: 2985.5 and 3060.5 (global
// 23985.5 and 24060.5), whose 14 holes, out to 3067.5, lie on the foot's 3000 +- (43 + 25). The run numbers what it
// makes from 3004 on: the joint, the cleat, the foot, the strut, two unions, then the groups.
TEST_F(Restraint, TernikType4BuildsOnTheFirmsEavesMemberFromItsOpenSide) {
  Made m = Run(21, "0");
  ASSERT_EQ(m.parts.size(), 3u);
  const int foot = 3006;
  // The purlin cleat as in the flange sample, its ends extended by 25: global (24000, -102.5) from z 3355 to 3445.
  ExpectPart(m.parts[0], "TRN-KIJ", V{24000, -102.5, 3355}, V{24000, -102.5, 3445}, -25, 25, 0, 0, 3, 2, 0);
  ExpectPart(m.parts[1], "TRN-CIJ", V{24068, -102.5, 2885}, V{23932, -102.5, 2885}, 0, 0, 1, 0, 3, 2, -6);
  ExpectPart(m.parts[2], "TRN-REST-STAY", V{24000, -102.5, 3401}, V{24000, -102.5, 2885}, 15, -10, 2, 0, 2, 0, 4);
  // Purlin bolts on both lines through the purlin and the strut; the flange rows through 1024 and the strut (its
  // foot), 40 long, on the underside. Nothing goes through 1024's web.
  expect_bolt_group(Group(m, 3010), {110, 16, 18, 120, {kPurlinBay4, kStrut}, {V{24000, -102.5, 3445}}});
  expect_bolt_group(Group(m, 3011), {110, 16, 18, 120, {kPurlinBay4, kStrut}, {V{24000, -102.5, 3355}}});
  expect_bolt_group(Group(m, 3012), {110, 12, 14, 40, {kEavesBay4, kStrut}, {V{23985.5, -10, 2885}}});
  expect_bolt_group(Group(m, 3013), {110, 12, 14, 40, {kEavesBay4, kStrut}, {V{24060.5, -10, 2885}}});
  EXPECT_EQ(GroupCount(m), kGivenGroups + 4u);
  // The foot lies under the flange, touching it: from global y -96.5 to 3.5, its upright leg hanging 60.
  const hostsim::Solid footSolid = m.run.after->part_solid(foot);
  ExpectWithin(footSolid, V{23932, -96.5, 2825}, V{24068, 3.5, 2885});
  EXPECT_EQ(hostsim::clash_depth(footSolid, m.run.after->part_solid(kEavesBay4)), 0.0);
  EXPECT_NEAR(hostsim::solid_distance(footSolid, m.run.after->part_solid(kEavesBay4)), 0.0, 1e-9);
  // The strut's own material: x 23984..24024, y -142.5..-102.5 (on the purlin's side of the line), z 2895..3386.
  const StrutOwn own = StrutOwnMaterial(m, foot, kStrut, kEavesBay4, kPurlinBay4);
  ExpectWithin(m.run.after->part_solid(kStrut), V{23984, -142.5, 2895}, V{24024, -102.5, 3386});
  EXPECT_NEAR(own.intoPurlin, 1.6, 1e-6);
  EXPECT_EQ(own.intoEaves, 0.0);
}

// Request 23 is request 21 with the stiffener (attribute object 3002: "stiffener" 1, "eavesboltgrade" 4.6XOX; option
// 1). 1024 has no holes: the setting (3000, -55); the purlin's origin lies at z 135 of 1024's system: face side
// +1, the web's inner face z -28.2, moved by the allowance 6 to -22.2. The stiffener from the cleat line's upper end
// (3000, 55) at the inner face (its web fills the gap, toward +z), raised by 242 - 66 - 110: (2927..3073, 121,
// -28.2), global y 28.2, z 3121; its lower flange from z -28.2 over 60 to 31.8 (global y 28.2 to -31.8), 2879 to
// 2885 under the bottom flange. The foot's line comes down from (3000, 401, 102.5) to the stiffener's underside,
// -115 - 6 = -121 (global z 2879), so the foot TRN-CIJ hangs under the stiffener's flange (global y -96.5 to 3.5,
// z 2819 to 2879) and the strut comes down to it. The web bolts take the stiffener alone (no eaves cleat on type
// 4), at the hole's face z -28.2 (global y 28.2); the stiffener's holes and the flange rows (through 1024 and the
// strut) at x 2985.5 and 3060.5 (global 23985.5 and 24060.5), z 10 (global y -10): each flange bolt runs through the
// bottom flange, the stiffener's drilled flange and the foot. The run numbers the joint 3004, the cleat 3005, the foot
// 3006, the strut 3007, the unions, the stiffener 3010, the purlin bolts 3011 and 3012, the web bolts 3013 and 3014,
// the stiffener's holes 3015 and 3016, the flange rows 3017 and 3018.
TEST_F(Restraint, TernikType4WithTheStiffenerHangsItsFootUnderTheStiffenersFlange) {
  Made m = Run(23, "0");
  ASSERT_EQ(m.parts.size(), 4u);
  const int foot = 3006, stiffener = 3010;
  ExpectPart(m.parts[1], "TRN-CIJ", V{24068, -102.5, 2879}, V{23932, -102.5, 2879}, 0, 0, 1, 0, 3, 2, -6);
  ExpectPart(m.parts[2], "TRN-REST-STAY", V{24000, -102.5, 3401}, V{24000, -102.5, 2879}, 15, -10, 2, 0, 2, 0, 4);
  ExpectPart(m.parts[3], "TRN-AKL-230", V{23927, 28.2, 3121}, V{24073, 28.2, 3121}, 0, 0, 2, 0, 0, 1, 0);
  expect_bolt_group(Group(m, 3013), {110, 16, 18, 120, {kEavesBay4, stiffener}, {V{24000, 28.2, 3055}}});
  expect_bolt_group(Group(m, 3014), {110, 16, 18, 120, {kEavesBay4, stiffener}, {V{24000, 28.2, 2945}}});
  EXPECT_EQ(Group(m, 3013).standard, "4.6XOX");
  const double rows[2] = {23985.5, 24060.5};
  for (int k = 0; k < 2; ++k) {
    expect_bolt_group(Group(m, 3015 + k), {100000, 12, 14, 40, {stiffener}, {V{rows[k], -10, 2879}}});
    expect_bolt_group(Group(m, 3017 + k), {110, 12, 14, 40, {kEavesBay4, kStrut}, {V{rows[k], -10, 2885}}});
  }
  EXPECT_EQ(GroupCount(m), kGivenGroups + 8u);
  // The foot under the stiffener's flange, touching it, in neither it nor the member.
  const hostsim::Solid footSolid = m.run.after->part_solid(foot);
  ExpectWithin(footSolid, V{23932, -96.5, 2819}, V{24068, 3.5, 2879});
  EXPECT_EQ(hostsim::clash_depth(footSolid, m.run.after->part_solid(stiffener)), 0.0);
  EXPECT_NEAR(hostsim::solid_distance(footSolid, m.run.after->part_solid(stiffener)), 0.0, 1e-9);
  EXPECT_EQ(hostsim::clash_depth(footSolid, m.run.after->part_solid(kEavesBay4)), 0.0);
}

// restraint_members_drawn_apart.json: four bays of purlin 101k (TRN-C20016 at y 1500) and eaves member 102k
// (QELM-RON-E23018 at y 0), each pair at z 3000, one of the two drawn from the other end: bays 1 and 3 (x 0 to 6000,
// 14000 to 20000) the purlin (its x global -x, its z global +y: its web, on its -z face, toward the eaves member,
// the outer face at global y 1500 - 32.5 = 1467.5), bays 2 and 4 (x 7000 to 13000, 21000 to 27000) the eaves member
// (its z global +y: the face toward the purlin at its z -28.2, global y -28.2). The others lie as in restraint.json:
// the purlin's face at 1530.9, the eaves member's at 30. Type 2 with both flags, pick (3000, 10), reference x 2000, in
// each member's own system x 3000 is the bay's middle. Both cleats are turned, their legs on the members moving
// away from the reference along each member's own x, by 2 x 30 - the last cleat's thickness (Ternik TRN-STAY-CLT 6:
// 54; Mordax MDX-WS 5: 55): a member drawn toward -x takes its bolts to the bay's middle less the shift. The purlin's
// upper line bolts the strut; its lower line is a hole group through the purlin alone where Double marks it
// (Ternik), a bolt through the strut too where it does not (Mordax). Every bolt runs through the strut.
TEST_F(Restraint, Type2BoltsFollowEachMembersTurnedCleatWhicheverEndItIsDrawnFrom) {
  const struct Case {
    int request, purlin, eaves;
    int lowerPurlinKind;
    double diameter, hole;
    double purlinX, purlinFace, eavesX, eavesFace;
  } cases[] = {
      {1, 1011, 1021, 100000, 16, 18, 3000 - 54, 1467.5, 3000 + 54, 30},
      {2, 1012, 1022, 100000, 16, 18, 10000 + 54, 1530.9, 10000 - 54, -28.2},
      {3, 1013, 1023, 110, 12, 14, 17000 - 55, 1467.5, 17000 + 55, 30},
      {4, 1014, 1024, 110, 12, 14, 24000 + 55, 1530.9, 24000 - 55, -28.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("request " + std::to_string(c.request));
    const Made m = Run(c.request, "0", "restraint_members_drawn_apart.json");
    ASSERT_EQ(m.parts.size(), 3u);
    const std::vector<int> purlinLower = c.lowerPurlinKind == 100000 ? std::vector<int>{c.purlin}
                                                                     : std::vector<int>{c.purlin, kStrut};
    expect_bolt_group(Group(m, 3010), {110, c.diameter, c.hole, 120, {c.purlin, kStrut},
                                       {V{c.purlinX, c.purlinFace, 3045}}});
    expect_bolt_group(Group(m, 3011), {c.lowerPurlinKind, c.diameter, c.hole, 120, purlinLower,
                                       {V{c.purlinX, c.purlinFace, 2955}}});
    expect_bolt_group(Group(m, 3012), {110, c.diameter, c.hole, 120, {c.eaves, kStrut},
                                       {V{c.eavesX, c.eavesFace, 3055}}});
    expect_bolt_group(Group(m, 3013), {110, c.diameter, c.hole, 120, {c.eaves, kStrut},
                                       {V{c.eavesX, c.eavesFace, 2945}}});
    EXPECT_EQ(GroupCount(m), 4u);
    // The bolts' shafts (120 long along global y, centred on the bolt) run through the strut.
    for (int id = 3010; id <= 3013; ++id) {
      const hostsim::BoltGroup& g = Group(m, id);
      if (g.kind == 100000) continue;
      double inside = 0.0;
      for (const auto& in : hostsim::line_intervals(m.run.after->part_solid(kStrut), g.positions.at(0), V{0, 1, 0}))
        inside += std::max(0.0, std::min(in.second, 60.0) - std::max(in.first, -60.0));
      EXPECT_GT(inside, 0.1) << "group " << id << " misses the strut";
    }
  }
}

// Request 9 (Mordax type 7, "Factory" 1) alone, the model turned 112.3 degrees in plan and moved -17 km, 36 km, run
// with the check (which runs it again turned further). The factory holes are placed from the cleats the part unions
// answer, so they follow the cleats wherever the bay stands and lie whole in the strut (when the unions were answered
// with a status, they came out at the strut's own origin, on its end face: half holes).
class RestraintTurned : public e2e::JointRunTest {
 protected:
  RestraintTurned() : JointRunTest(230000178) { program = harness_program(); }
};

TEST_F(RestraintTurned, MordaxType7FactoryHolesFollowTheCleatsWhereverTheBayStands) {
  auto m = load(sample("restraint.json"));
  const hostsim::Request q = m->requests().at(8);
  m->requests() = {q};
  const e2e::JointRun r = run_turned(m.get(), 112.3, {-17000, 36000, 0});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("check: every rule passed for 1 request"), std::string::npos) << r.out;
  ASSERT_EQ(r.parts.size(), 3u);
  const int strut = r.parts[2]->id;
  EXPECT_EQ(r.parts[2]->profile, "MDX-XKW");
  EXPECT_NEAR(r.parts[2]->pos.dx1, 15, 1e-9);
  // Six groups: the four factory hole groups through the strut alone (as in the untouched bay: at the eaves cleat
  // (10030, 60, 3068) and (10030, 60, 3028), at the purlin cleat (10030, 1449.2, 3068) and (10030, 1449.2, 3028)),
  // then the purlin's lower line and the eaves line, each through its member and the strut. Turned: x = X cos 112.3
  // - Y sin 112.3 - 17000, y = X sin 112.3 + Y cos 112.3 + 36000: (10030, 60) to (-20861.5, 45257.1), (10030,
  // 1449.2) to (-22146.8, 44729.9), the eaves bolt (10000, 30) to (-20822.3, 45240.7).
  ASSERT_EQ(r.groups.size(), 6u);
  const struct {
    double x, y, z;
  } factory[] = {{-20861.5, 45257.1, 3068}, {-20861.5, 45257.1, 3028}, {-22146.8, 44729.9, 3068},
                 {-22146.8, 44729.9, 3028}};
  for (int k = 0; k < 4; ++k) {
    const hostsim::BoltGroup& g = *r.groups[k];
    EXPECT_EQ(g.kind, 100000);
    EXPECT_EQ(g.parts, std::vector<int>{strut});
    ASSERT_EQ(g.positions.size(), 1u);
    EXPECT_NEAR(g.positions[0].x, factory[k].x, 0.05) << k;
    EXPECT_NEAR(g.positions[0].y, factory[k].y, 0.05) << k;
    EXPECT_NEAR(g.positions[0].z, factory[k].z, 1e-6) << k;
  }
  for (int k = 4; k < 6; ++k) {
    ASSERT_EQ(r.groups[k]->parts.size(), 2u);
    EXPECT_EQ(r.groups[k]->parts[1], strut);
  }
  EXPECT_EQ(r.groups[4]->parts[0], kPurlinZBay2);
  EXPECT_EQ(r.groups[5]->parts[0], kEavesBay2);
  ASSERT_EQ(r.groups[5]->positions.size(), 1u);
  EXPECT_NEAR(r.groups[5]->positions[0].x, -20822.3, 0.05);
  EXPECT_NEAR(r.groups[5]->positions[0].y, 45240.7, 0.05);
  EXPECT_NEAR(r.groups[5]->positions[0].z, 3055, 1e-6);
}

// Mordax types 5 and 6 from the Z purlin 1017 to the eaves member 1027 (drawn from x 66000 to 60000, the purlin
// at global y -1500 on its -y side) with the reference x at the pick, alone, as drawn and turned 203.5 degrees and
// moved some 500 m. A hole on the reference counts as past it for the cleats and the strut alike. Worked by hand:
// the purlin's upper hole (pick y 10 > 0) gives purlin side -1, its face toward the eaves member is toward -z of
// its system (purlin face side -1), so face side = side and a hole past the reference draws the purlin cleat from
// its far line, z 2955 (its gauges 3000 +- 45), to the hole at 3045, on the web's face at y -1500 + 1.6 / 2. The
// eaves member's lower hole (not turned: side +1) on its face toward -z (face side -1): they differ, so the eaves
// cleat runs from the hole at 2945 to 3055 (gauges 3000 +- 55), at y -30, 6 further out (-36) with the stiffener.
// The strut's line starts at the purlin hole moved by -1 x the offset (the table's 45 for type 5; 46 less half the
// strut's 100 depth for type 6) and ends at the eaves hole moved by +1 x it: type 5 3000 to 2990, type 6 3049 to
// 2941; the purlin-end offset 15 and eaves-end 10 follow its ends. The hole at the reference took the purlin cleat
// as past it and the strut as before it, whose line then ran 6 mm through the purlin cleat's standing leg; and where
// rounding put the turned copy's hole a hair before the reference, the eaves cleat and the strut came out 38 to 66
// mm from the drawn ones.
TEST_F(RestraintTurned, MordaxTypes5And6WithTheReferenceAtThePickAreTheSameWhereverTheBayStands) {
  struct Piece {
    const char* profile;
    V a, b;
  };
  const struct Case {
    size_t request;
    double pick;  // along the purlin from x 60000; the eaves hole lies 6000 - pick along the eaves member
    std::vector<Piece> parts;
    double strutDx1, strutDx2;
  } cases[] = {
      {10, 1500,
       {{"MDX-JC", {61500, -1499.2, 2955}, {61500, -1499.2, 3045}},
        {"MDX-WS", {61500, -30, 2945}, {61500, -30, 3055}},
        {"MDX-XKW", {61500, -1499.2, 3000}, {61500, -30, 2990}}},
       15, -10},
      // Both holes on the reference: the purlin's at 3000 along the purlin, the eaves member's at 6000 - 3000.
      {11, 3000,
       {{"MDX-JC", {63000, -1499.2, 2955}, {63000, -1499.2, 3045}},
        {"MDX-WS", {63000, -36, 2945}, {63000, -36, 3055}},
        {"MDX-XKW", {63000, -36, 2941}, {63000, -1499.2, 3049}},
        {"TRN-AKL-230", {63073, -36, 3121}, {62927, -36, 3121}}},
       10, -15},
  };
  for (const Case& c : cases) {
    for (const double degrees : {0.0, 203.5}) {
      SCOPED_TRACE("request " + std::to_string(c.request) + " turned " + std::to_string(degrees));
      auto m = load(sample("restraint_lipped_sections_and_packers.json"));
      const hostsim::Request q = m->requests().at(c.request - 1);
      m->requests() = {q};
      set_request_param(m.get(), 168, c.pick);
      set_request_param(m.get(), 184, c.pick);
      hostsim::Motion motion;
      motion.degrees = degrees;
      motion.shift = degrees == 0.0 ? V{0, 0, 0} : V{-250000, 480000, 0};
      const e2e::JointRun r = run_turned(m.get(), motion.degrees, motion.shift);
      EXPECT_EQ(r.status, 0) << r.out << r.err;
      EXPECT_TRUE(r.saw("check: every rule passed for 1 request")) << r.out;
      ASSERT_EQ(r.parts.size(), c.parts.size());
      for (size_t i = 0; i < c.parts.size(); ++i) {
        const hostsim::Part& p = *r.parts[i];
        EXPECT_EQ(p.profile, c.parts[i].profile);
        ASSERT_EQ(p.points.size(), 2u);
        EXPECT_LT(hostsim::norm(p.points[0] - motion.point(c.parts[i].a)), 1e-6) << p.profile << " start";
        EXPECT_LT(hostsim::norm(p.points[1] - motion.point(c.parts[i].b)), 1e-6) << p.profile << " end";
      }
      EXPECT_NEAR(r.parts[2]->pos.dx1, c.strutDx1, 1e-9);
      EXPECT_NEAR(r.parts[2]->pos.dx2, c.strutDx2, 1e-9);
      // Every bolt on the members' gauge lines goes through the strut.
      int boltedToStrut = 0;
      for (const hostsim::BoltGroup* g : r.groups)
        if (g->kind == 110 && std::count(g->parts.begin(), g->parts.end(), r.parts[2]->id)) ++boltedToStrut;
      EXPECT_EQ(boltedToStrut, 4);
    }
  }
}

// Mordax types 5 and 6 of restraint_lipped_sections_and_packers.json (requests 10 and 11: the Z purlin 1017 to the
// eaves member 1027, the pick on the reference x; MDX-XKW strut 100 x 60, back mark 30, eaves cleat MDX-WS 5 thick),
// as drawn and with the inversion forced the other way by the attribute object's "inverted" (the inversion plus 1).
// The strut's depth value follows the inversion: without it the back mark less half the strut's width less the
// cleat's thickness, 30 - 30 - 5 = -5; with it -(half the width + the back mark) = -60; both types turn the line
// once more and change its sign, and side -1 gives the offset as minus that: -5 or -60 ("RE", "HI"). The line is
// turned by the reference (the hole on it counts as past it), by the type and, when inverted, once more: an odd
// count draws it from the eaves end with the end offsets changed places (10, -15), an even one from the purlin
// end (15, -10). The plane is turned about the purlin's x (global x) so that its z runs along the strut, and a line
// along that z takes global -x as its y drawn from the eaves end (up the plane's z), +x drawn from the purlin end;
// "MI" centres the strut's 60 width on the line and the depth offset moves it along that y. Inverted: the strut
// stands 60 off the cleats' line x along +x, 30 to 90 past it, flush with the faces of the cleats (60 wide, centred
// on the line by their in-plane offset 30 - 60 / 2 = 0); not inverted: 5 off along -x, from -35 to 25.
TEST_F(RestraintTurned, TheInvertedStrutTakesItsOwnDepthOffset) {
  const struct Case {
    const char* name;
    size_t request;
    int attributeObject, inverted;  // "inverted" written on the object; 0: none, as drawn
    bool invertedAsDrawn;
    V from, to;  // the strut's line
    double dx1, dx2, dlz;
    double acrossFrom, acrossTo;  // the strut's own solid along global x, from the cleats' line
  } cases[] = {
      // Type 6 at x 64500: inverted by where its line meets the eaves cleat's (within 25 of one of its ends).
      {"type 6 as drawn", 11, 1013, 0, true, {64500, -36, 2941}, {64500, -1499.2, 3049}, 10, -15, -60, 30, 90},
      {"type 6 not inverted", 11, 1013, 1, false, {64500, -1499.2, 3049}, {64500, -36, 2941}, 15, -10, -5, -35, 25},
      {"type 5 as drawn", 10, 3003, 0, false, {61500, -1499.2, 3000}, {61500, -30, 2990}, 15, -10, -5, -35, 25},
      {"type 5 inverted", 10, 3003, 2, true, {61500, -30, 2990}, {61500, -1499.2, 3000}, 10, -15, -60, 30, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const e2e::JointRun r = run_sample_request(
        "restraint_lipped_sections_and_packers.json", c.request,
        [&](hostsim::Model* m) {
          if (c.inverted) m->set_attribute(c.attributeObject, "inverted", hostsim::AttrValue::of_int(c.inverted));
        },
        "--check");
    expect_built(r);
    ASSERT_GE(r.parts.size(), 3u);
    const hostsim::Part& strut = *r.parts[2];
    EXPECT_EQ(strut.name, "STRUT");
    ASSERT_EQ(strut.points.size(), 2u);
    EXPECT_LT(hostsim::norm(strut.points[0] - c.from), 1e-6);
    EXPECT_LT(hostsim::norm(strut.points[1] - c.to), 1e-6);
    EXPECT_NEAR(strut.pos.dx1, c.dx1, 1e-9);
    EXPECT_NEAR(strut.pos.dx2, c.dx2, 1e-9);
    EXPECT_EQ(strut.pos.in_plane, 2);
    EXPECT_EQ(strut.pos.rotation, 2);
    EXPECT_EQ(strut.pos.depth, 0);
    EXPECT_NEAR(strut.pos.dlz, c.dlz, 1e-9);
    const hostsim::Solid own = r.after->part_own_solid(strut.id);
    const auto across = hostsim::extent_along(own, V{1, 0, 0});
    EXPECT_NEAR(across.first, c.from.x + c.acrossFrom, 1e-6);
    EXPECT_NEAR(across.second, c.from.x + c.acrossTo, 1e-6);
    if (c.inverted) continue;
    // The samples' own requests (no inversion forced) pass the check; the inverted type 6 strut lies on both
    // cleats' faces.
    EXPECT_TRUE(r.saw("check: every rule passed for 1 request")) << r.out;
    if (!c.invertedAsDrawn) continue;
    for (int k : {0, 1}) {
      const hostsim::Solid cleat = r.after->part_own_solid(r.parts[k]->id);
      EXPECT_NEAR(hostsim::extent_along(cleat, V{1, 0, 0}).second, c.from.x + 30, 1e-6) << r.parts[k]->profile;
      EXPECT_LT(hostsim::solid_distance(own, cleat), 1e-6) << r.parts[k]->profile;
    }
  }
}

}  // namespace
