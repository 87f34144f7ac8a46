// The Ternik restraint type 4 built end to end: hostsim runs testdata/models/restraint_strut_to_bottom_flange.json
// in the joints harness (entry 178) and the model after each run is compared with values worked out by hand.
//
// The sample (tables in testdata/restraint_flange_profdb): the eaves member 1021 TRN-E20075, a plain channel (type
// 22: h 200, flanges 75, walls 2, web on its -z face) from (0, 0, 3000) to (6000, 0, 3000): its system x = global x,
// y = global z, z = -global y, so its web lies at global y 35.5..37.5, its flange tips at y -37.5 (its open side
// toward the purlin), its bottom flange at z 2900..2902. The C purlin 1011 TRN-C20016 (h 200, b 65, t 1.6, web on
// its -z face) from (0, -122.5, 3400) to (6000, -122.5, 3400): z = -(global y + 122.5), its web's outer face at
// z -32.5 (global y -90) toward the eaves member. Back marks: the purlin's lines at -45 and 45, the eaves member's
// at -45 and 45, its flange back mark 40 (from the web face -37.5: z 2.5, global y -2.5). No holes. Block 200,
// type 4: strut TRN-REST-STAY (angle 40 x 40 x 2), foot TRN-CIJ (angle 100 x 60 x 6), purlin cleat TRN-KIJ (100
// x 60 x 6), Double 0, EndDist 20, BackMark 30, StrutOffset 44, DeltaX 10 15 25. Attribute object 3001 ("boltgrade"
// 8.8XOX); the pick (3000, 10) in the purlin's system (the upper line), the reference x 2000. Requests 2 and 3 are
// request 1 drawn toward -x and at a plan angle of 33 degrees far from the origin; request 4 a purlin drawn from
// the other end, its flanges toward the eaves member. hostsim numbers what a run makes from 3003 on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/model_check_clash.h"
#include "tests/e2e_sample_run.h"
#include "tests/harness/joints_harness_path.h"
#include "tests/support/expect_bolt_group.h"

namespace restraint_flange_strut_e2e_test {

using qz_test::expect_bolt_group;
using V = hostsim::Vec;

enum : int { kPurlin = 1011, kEaves = 1021, kPurlinCleat = 3003, kFoot = 3004, kStrut = 3005 };

class RestraintFlangeStrut : public ::testing::Test {
 protected:
  TempDirForTests tmp;
  hostsim::ProfileCatalogue cat;
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(cat.load(e2e::source_dir() + "/testdata/hostsim/profiles.txt", &err)) << err;
  }
  e2e::SampleRun Run(int request, const char* result) {
    e2e::SampleRun run = e2e::run_sample(cat, tmp.path(), "restraint_strut_to_bottom_flange.json",
                                         harness_program(), "--request " + std::to_string(request));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find(std::string("restraint=") + result + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("plane_kept=1\n"), std::string::npos) << run.out;
    return run;
  }
};

void ExpectPart(const hostsim::Part& p, const char* profile, V a, V b, double dx1, double dx2, int inPlane,
                int rotation, int depth, double dlz) {
  SCOPED_TRACE("part " + std::to_string(p.id));
  EXPECT_EQ(p.profile, profile);
  ASSERT_EQ(p.points.size(), 2u);
  EXPECT_LT(hostsim::norm(p.points[0] - a), 1e-6) << p.points[0].x << " " << p.points[0].y << " " << p.points[0].z;
  EXPECT_LT(hostsim::norm(p.points[1] - b), 1e-6) << p.points[1].x << " " << p.points[1].y << " " << p.points[1].z;
  EXPECT_NEAR(p.pos.dx1, dx1, 1e-9);
  EXPECT_NEAR(p.pos.dx2, dx2, 1e-9);
  EXPECT_EQ(p.pos.in_plane, inPlane);
  EXPECT_NEAR(p.pos.dly, 0.0, 1e-9);
  EXPECT_EQ(p.pos.rotation, rotation);
  EXPECT_EQ(p.pos.depth, depth);
  EXPECT_NEAR(p.pos.dlz, dlz, 1e-9);
}

// Every corner of the solid's pieces within the box.
void ExpectWithin(const hostsim::Solid& s, V lo, V hi) {
  for (const hostsim::ConvexPiece& piece : s.pieces)
    for (const V& c : hostsim::piece_vertices(piece)) {
      EXPECT_TRUE(c.x > lo.x - 1e-6 && c.x < hi.x + 1e-6 && c.y > lo.y - 1e-6 && c.y < hi.y + 1e-6 &&
                  c.z > lo.z - 1e-6 && c.z < hi.z + 1e-6)
          << c.x << " " << c.y << " " << c.z;
    }
}

TEST_F(RestraintFlangeStrut, TheStrutComesDownPastTheFlangeTipsOntoTheFootUnderTheBottomFlange) {
  e2e::SampleRun run = Run(1, "0");
  const hostsim::Model& m = *run.after;
  ASSERT_EQ(m.parts().size(), 8u + 3u);  // the sample's eight and the three made
  // The purlin: no holes, the gauge point (3000, 45): side -1. The eaves member's origin at z -122.5 of its system:
  // face side -1, the web's outer face z -32.5. The cleat TRN-KIJ from (3000, 45) down by 90; face side = side and
  // x 3000 past the reference: drawn from its end, both ends extended by 20; in plane -1 x (30 - 60 / 2) = 0, "UN",
  // "HI": global (3000, -90) from z 3355 to 3445, its flat leg on the web (y -90..-84), its standing leg at x
  // 3024..3030 out toward the eaves member.
  ExpectPart(m.parts().at(kPurlinCleat), "TRN-KIJ", V{3000, -90, 3355}, V{3000, -90, 3445}, -20, 20, 0, 3, 2, 0);
  // The strut's line from the cleat's start moved by -44 in y and by the cleat's thickness 6 toward the eaves
  // member: (3000, 1, -38.5) of the purlin's system, global (3000, -84, 3401), down to the eaves member's underside
  // (its y -100, global z 2900). Side -1 = face side and x 3000 past the reference: drawn upward, the offsets
  // change places (10 at the foot, 15 at the purlin); "LI", "VO", depth offset -(30 - 40 / 2 - 6) = -4.
  ExpectPart(m.parts().at(kStrut), "TRN-REST-STAY", V{3000, -84, 2900}, V{3000, -84, 3401}, 10, -15, 1, 0, 0, -4);
  // The foot from the line's end less its flat leg's 6, +-(43 + 20) along x, drawn toward +x so that "LI" boxes it
  // upward; "UN", "HI" toward the member with offset +6 (its upright leg's thickness): its flat leg at z 2894..2900
  // from y -90 to 10 (100), its upright leg y -90..-84 up to 2954, against the strut's outer face.
  ExpectPart(m.parts().at(kFoot), "TRN-CIJ", V{2937, -84, 2894}, V{3063, -84, 2894}, 0, 0, 1, 3, 2, 6);
  const hostsim::Part& strut = m.parts().at(kStrut);
  ASSERT_EQ(strut.unions.size(), 2u);
  EXPECT_EQ(strut.unions[0].first, kFoot);
  EXPECT_EQ(strut.unions[1].first, kPurlinCleat);
  // Purlin bolts on both lines (new groups, 120 long) through the purlin and the strut; the flange bolts: type 22
  // takes M16 rows 86 apart about x 3000 (no shift along the member), at the flange back mark 40 from the web face
  // (global y -2.5), on the underside z 2900, 40 long, through the eaves member and the strut (its foot).
  expect_bolt_group(m.bolt_groups().at(3008), {110, 16, 18, 120, {kPurlin, kStrut}, {V{3000, -90, 3445}}});
  expect_bolt_group(m.bolt_groups().at(3009), {110, 16, 18, 120, {kPurlin, kStrut}, {V{3000, -90, 3355}}});
  expect_bolt_group(m.bolt_groups().at(3010), {110, 16, 18, 40, {kEaves, kStrut}, {V{2957, -2.5, 2900}}});
  expect_bolt_group(m.bolt_groups().at(3011), {110, 16, 18, 40, {kEaves, kStrut}, {V{3043, -2.5, 2900}}});
  EXPECT_EQ(m.bolt_groups().size(), 4u);

  const hostsim::Solid purlin = m.part_solid(kPurlin), eaves = m.part_solid(kEaves);
  const hostsim::Solid foot = m.part_solid(kFoot), cleat = m.part_solid(kPurlinCleat);
  ExpectWithin(foot, V{2937, -90, 2894}, V{3063, 10, 2954});
  // The foot lies under the flange (touching it), the purlin cleat on the web.
  EXPECT_EQ(hostsim::clash_depth(foot, eaves), 0.0);
  EXPECT_NEAR(hostsim::solid_distance(foot, eaves), 0.0, 1e-9);
  EXPECT_EQ(hostsim::clash_depth(cleat, purlin), 0.0);
  EXPECT_NEAR(hostsim::solid_distance(cleat, purlin), 0.0, 1e-9);
  // The strut's own material (its unions left aside): x 2984..3024 (centred on 3000, moved 4 toward +x), y
  // -84..-44 (its 40 from the line toward the member), z 2910..3386 (10 above the underside to 15 below the
  // line's start). It bears on both cleats it is joined to and runs into neither; it passes the flange tips (y
  // -37.5) 6.5 clear and stays off the purlin's web.
  run.after->part(kStrut)->unions.clear();
  const hostsim::Solid own = run.after->part_solid(kStrut);
  ExpectWithin(own, V{2984, -84, 2910}, V{3024, -44, 3386});
  for (const hostsim::Solid* joined : {&foot, &cleat}) {
    EXPECT_EQ(hostsim::clash_depth(own, *joined), 0.0);
    EXPECT_NEAR(hostsim::solid_distance(own, *joined), 0.0, 1e-9);
  }
  EXPECT_NEAR(hostsim::solid_distance(own, eaves), 6.5, 1e-9);
  EXPECT_NEAR(hostsim::solid_distance(own, purlin), 6.0, 1e-9);
}

TEST_F(RestraintFlangeStrut, TheSameRestraintWhereverTheMembersAreDrawn) {
  // Drawn toward -x (request 2) or at 33 degrees in plan far from the origin (request 3), the same three parts and
  // four groups, the strut's own material touching both cleats and clear of both members.
  for (int request : {2, 3}) {
    SCOPED_TRACE("request " + std::to_string(request));
    e2e::SampleRun run = Run(request, "0");
    std::vector<int> made;
    for (const auto& kv : run.after->parts())
      if (kv.first > 3000) made.push_back(kv.first);
    ASSERT_EQ(made.size(), 3u);
    const int cleat = made[0], foot = made[1], strut = made[2];
    EXPECT_EQ(run.after->parts().at(cleat).profile, "TRN-KIJ");
    EXPECT_EQ(run.after->parts().at(foot).profile, "TRN-CIJ");
    EXPECT_EQ(run.after->parts().at(strut).profile, "TRN-REST-STAY");
    EXPECT_EQ(run.after->bolt_groups().size(), 4u);
    const int eavesId = request == 2 ? 1022 : 1023, purlinId = request == 2 ? 1012 : 1013;
    const hostsim::Solid footSolid = run.after->part_solid(foot), cleatSolid = run.after->part_solid(cleat);
    run.after->part(strut)->unions.clear();
    const hostsim::Solid own = run.after->part_solid(strut);
    EXPECT_NEAR(hostsim::solid_distance(own, footSolid), 0.0, 1e-6);
    EXPECT_NEAR(hostsim::solid_distance(own, cleatSolid), 0.0, 1e-6);
    EXPECT_LT(hostsim::clash_depth(own, footSolid), 1e-6);
    EXPECT_LT(hostsim::clash_depth(own, cleatSolid), 1e-6);
    EXPECT_NEAR(hostsim::solid_distance(own, run.after->part_solid(eavesId)), 6.5, 1e-6);
    EXPECT_NEAR(hostsim::solid_distance(own, run.after->part_solid(purlinId)), 6.0, 1e-6);
  }
}

TEST_F(RestraintFlangeStrut, APurlinWhoseFlangesFaceTheEavesMemberIsRefused) {
  // Purlin 1014 drawn from x 6000 to 0 at global y 9940.9 beside 1024 (at y 10000): its z is global +y, its web at
  // y 9908.4..9910, the inner face (y 9910, 90 from 1024's axis, as 1011's outer face is from 1021's) toward the
  // eaves member and its flanges reaching from there to y 9973.4. The foot would take the flange bolts, but the
  // strut on the cleat's side, from y 9916 (the inner face + 6) to 9956, would come down through the purlin's own
  // lower flange: nothing is made, 101163.
  e2e::SampleRun run = Run(4, "101163");
  EXPECT_EQ(run.after->parts().size(), 8u);
  EXPECT_TRUE(run.after->bolt_groups().empty());
}

}  // namespace restraint_flange_strut_e2e_test
