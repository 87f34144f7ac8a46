// The restraint part creators, geometry finders and bolting on the sample
// model testdata/models/restraint.json in the linked test host, with its
// tables in testdata/restraint_profdb.
//
// The sample: purlin 1011 TRN-C20016 (h 200, b 65, t 1.6, web on its -z face)
// along global x at y 1500, z 3000; purlin 1012 TRN-Z20016 the same at y
// 3000; eaves member 1021 QELM-RON-E23018 (h 230, b 100, its bottom flange) at y 0, z 3000; sleeve
// 1041 PLY-Z20016 on 1012 from x 4500 to 5500. Each member's system: x along
// global x, y = global z, z = -global y, origin at its start; so a point
// (x, y, z) of 1011's system is global (x, 1500 - z, 3000 + y). Bolt groups:
// 2001 (kind 100000) in 1011's web at x 3000, y 45; 2002 in 1021's web at
// x 3000, y -55; 2003 in 1012's web at x 3000, y 45; 2004 three bolts in
// 1012's web at x 1000 (y -45, 0, 45); 2005 through 1012 and the sleeve at
// x 5000 (y 45 and -45). hostsim numbers what a run makes from 3004 on
// (after the attribute objects 3001 to 3003).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "applications/qelm-ron/eaves/restraint_bolts.h"
#include "applications/qelm-ron/eaves/restraint_data.h"
#include "applications/qelm-ron/eaves/restraint_geometry.h"
#include "applications/qelm-ron/eaves/restraint_parts.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_work_plane.h"

namespace {

using cr_test::print_point;

enum : int {
  kPurlinC = 1011,
  kPurlinZ = 1012,
  kEaves = 1021,
  kSleeve = 1041,
  kPlainObject = 3001,
  kHolePurlinC = 2001,
  kThreeHoles = 2004,
  kSleeveHoles = 2005,
  kFirstMade = 3004,
};

struct RestraintHost : cr_test::SampleHost {
  RestraintHost() : SampleHost("restraint.json") {
    model.set_variable("QZ_PROFDB", hostsim::source_dir() + "\\testdata\\restraint_profdb\\");
  }
  const hostsim::Part& Made(int k) const { return *model.part(kFirstMade + k); }
};

hostsim::Vec V(double x, double y, double z) { return hostsim::Vec{x, y, z}; }

void ExpectPoints(const hostsim::Part& p, hostsim::Vec a, hostsim::Vec b) {
  ASSERT_EQ(p.points.size(), 2u);
  EXPECT_LT(hostsim::norm(p.points[0] - a), 1e-6) << p.points[0].x << " " << p.points[0].y << " " << p.points[0].z;
  EXPECT_LT(hostsim::norm(p.points[1] - b), 1e-6) << p.points[1].x << " " << p.points[1].y << " " << p.points[1].z;
}

TEST(RestraintGeometry, FacesHolesAndSleeves) {
  RestraintHost host;
  qz_test::LinkRun run = host.run([] {
    SetPlaneToPart(kPurlinC);
    int side = 0;
    double z = 0.0;
    // The web at y 45: its faces at z -32.5 and -30.9 (t 1.6 on the -z face).
    int found = FindPartFaceAlongZ(kPurlinC, 3000, 45, 1500, &side, &z);
    std::printf("face_up=%d %d %.3f\n", found, side, z);
    found = FindPartFaceAlongZ(kPurlinC, 3000, 45, -1, &side, &z);
    std::printf("face_down=%d %d %.3f\n", found, side, z);
    // A direction within rounding of 0 (the other member level with this one, as turned or moved) is 0: not beyond.
    found = FindPartFaceAlongZ(kPurlinC, 3000, 45, 1e-9, &side, &z);
    std::printf("face_level=%d %d %.3f\n", found, side, z);
    found = FindPartFaceAlongZ(kPurlinC, 3000, 45, 1e-3, &side, &z);
    std::printf("face_just_up=%d %d %.3f\n", found, side, z);
    // At y 95 the line also crosses the lip (four points); at y 300 nothing.
    side = 7;
    found = FindPartFaceAlongZ(kPurlinC, 3000, 95, 1, &side, &z);
    std::printf("face_lip=%d %d\n", found, side);
    std::printf("face_miss=%d\n", FindPartFaceAlongZ(kPurlinC, 3000, 300, 1, &side, &z));

    geo_point_s *pick = nullptr, *hole = nullptr;
    int group = -1;
    qz_point(&pick, 3000, 10, 0);
    FindWebHole(kPurlinC, pick, 16.0, 45, -45, &hole, &group);
    print_point("web_hole", hole);
    std::printf("web_group=%d\n", group);
    qz_point(&pick, 3000, -10, 0);
    FindWebHole(kPurlinC, pick, 16.0, 45, -45, &hole, &group);
    print_point("no_hole", hole);
    std::printf("no_group=%d\n", group);

    double upper = 0, lower = 0, spacing = 0;
    int sleeve = -1;
    qz_point(&pick, 5000, 10, 0);
    const int pair = FindSleeveHolePair(kPurlinZ, pick, 0.5, &upper, &lower, &sleeve, &hole, &group);
    std::printf("pair=%d %.3f %.3f sleeve %d group %d\n", pair, upper, lower, sleeve, group);
    print_point("pair_hole", hole);
    qz_point(&pick, 1000, 10, 0);
    std::printf("three=%d\n", FindSleeveHolePair(kPurlinZ, pick, 0.5, &upper, &lower, &sleeve, &hole, &group));
    const int sleeveOf = FindSleeveOfBoltGroup(kSleeveHoles, &spacing);
    std::printf("sleeve_of=%d %d\n", sleeveOf, FindSleeveOfBoltGroup(kHolePurlinC, &spacing));
    std::printf("spacing=%.3f\n", spacing);
    std::printf("face_distance=%.3f\n", GetMemberFaceDistance(kPurlinC));
    std::printf("apex=%.3f\n", GetApexDistance(kPurlinC, kEaves, 20, 5));
    cr_test::print_plane("plane");
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  const std::string& o = run.output;
  EXPECT_EQ(qz_test::value_of(o, "face_up"), "0 1 -30.900");
  EXPECT_EQ(qz_test::value_of(o, "face_down"), "0 -1 -32.500");
  EXPECT_EQ(qz_test::value_of(o, "face_level"), "0 -1 -32.500");
  EXPECT_EQ(qz_test::value_of(o, "face_just_up"), "0 1 -30.900");
  EXPECT_EQ(qz_test::value_of(o, "face_lip"), "1 7");
  EXPECT_EQ(qz_test::value_of(o, "face_miss"), "1");
  // Group 2001's bolt at global (3000, 1531.7, 3045): (3000, 45, -31.7) in 1011's system.
  EXPECT_EQ(qz_test::value_of(o, "web_hole"), "3000.000 45.000 -31.700");
  EXPECT_EQ(qz_test::value_of(o, "web_group"), "2001");
  // No hole on the lower gauge: the gauge point with z 0 and group 0.
  EXPECT_EQ(qz_test::value_of(o, "no_hole"), "3000.000 -45.000 0.000");
  EXPECT_EQ(qz_test::value_of(o, "no_group"), "0");
  // Group 2005 bolts 1012 and the sleeve (row spacing 90 in Zsleeve.dat): the holes 90 apart.
  EXPECT_EQ(qz_test::value_of(o, "pair"), "1 45.000 -45.000 sleeve 1041 group 2005");
  // Found in 1012's system (z 0 there) and given back in 1011's, the caller's plane.
  EXPECT_EQ(qz_test::value_of(o, "pair_hole"), "5000.000 45.000 -1500.000");
  EXPECT_EQ(qz_test::value_of(o, "three"), "0");
  EXPECT_EQ(qz_test::value_of(o, "sleeve_of"), "1041 0");
  EXPECT_EQ(qz_test::value_of(o, "spacing"), "90.000");
  // The defining line at mid-depth: 100 to either face, not the box height 200: nothing added.
  EXPECT_EQ(qz_test::value_of(o, "face_distance"), "100.000");
  // Parallel members: their z axes never meet.
  EXPECT_EQ(qz_test::value_of(o, "apex"), "-999.000");
  // Every finder that sets its own plane gave 1011's back.
  EXPECT_EQ(qz_test::value_of(o, "plane"), "0.000 1500.000 3000.000 / 1000.000 1500.000 3000.000");
}

// Purlin 1011 and a second TRN-C20016 from global x 0 with its y along global
// y and its z up (so its z axis runs up, 1011's toward global -y). Both
// bottom points (1011's at global y 1500, z 2900; the other's at y Y - 100, z
// Z) lie farther apart than the top ones, so each point is 20 up from its
// bottom toward its top: (1500, 2920) and (Y - 80, Z). The lines along the z
// axes meet at (Y - 80, 2920): 1500 - (Y - 80) from the first point and Z -
// 2920 from the second. Y 580, Z 3920: 1000 from both, plus 5: 1005. Z 3900:
// 1000 and 980, not equidistant: -999.
TEST(RestraintGeometry, ApexWhereTheMembersZAxesMeet) {
  auto apex = [](double y, double z) {
    RestraintHost host;
    hostsim::Part other;
    other.profile = "TRN-C20016";
    other.points = {V(0, y, z), V(6000, y, z)};
    other.plane_z = V(0, 1, 0);
    std::string error;
    const int id = host.model.add_part(other, &error);
    EXPECT_GT(id, 0) << error;
    qz_test::LinkRun run = host.run([id] {
      SetPlaneToPart(kPurlinC);
      std::printf("apex=%.3f\n", GetApexDistance(kPurlinC, id, 20, 5));
      return 1;
    });
    EXPECT_TRUE(run.replied) << run.output;
    return qz_test::value_of(run.output, "apex");
  };
  EXPECT_EQ(apex(580, 3920), "1005.000");
  EXPECT_EQ(apex(580, 3900), "-999.000");
}

// The plane turned square to a strut's line: its y is x cross the line's direction, reversed when the former y
// point (0, 1000, 0) would then lie below the new x axis. A line along the former y (the flange types' struts, down
// a purlin's web) leaves that point on the axis, and a direction within rounding of it does too: (0, -500, 1e-9)
// puts it 2e-9 below, which is no reason to turn the plane over. Half a millimetre over 500 puts it 1 below: the
// plane is reversed and the point lies 1 above. A line of no length leaves the plane.
TEST(RestraintParts, APlaneTurnedSquareToALineAlongTheFormerYIsNotReversedByRounding) {
  RestraintHost host;
  qz_test::LinkRun run = host.run([] {
    const struct {
      const char* name;
      double dy, dz;
    } cases[] = {{"along", -500, 0}, {"rounding", -500, 1e-9}, {"tilted", -500, 0.5}, {"none", 0, 0}};
    for (const auto& c : cases) {
      SetPlaneToPart(kPurlinC);
      geo_point_s* formerY = nullptr;
      qz_point(&formerY, 0, 1000, 0);
      const bool reversed = TurnPlaneSquareTo(c.dy, c.dz);
      std::printf("%s=%d %.3f\n", c.name, reversed ? 1 : 0, formerY->y);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "along"), "0 0.000");
  EXPECT_EQ(qz_test::value_of(run.output, "rounding"), "0 -0.000");
  EXPECT_EQ(qz_test::value_of(run.output, "tilted"), "1 1.000");
  EXPECT_EQ(qz_test::value_of(run.output, "none"), "0 1000.000");
}

TEST(RestraintParts, CleatsStrutStiffenerPackerAndTie) {
  RestraintHost host;
  const size_t partsBefore = host.model.parts().size();
  qz_test::LinkRun run = host.run([] {
    SetPlaneToPart(kPurlinC);
    geo_point_s* hole = nullptr;
    qz_point(&hole, 3000, 45, -31.7);
    const double before = 2000.0, after = 4000.0;
    qz_line_s line{};
    double thickness = -1.0;
    // Create flag 0: no part, the thickness kept, the line filled: from (3000, 45, -30.9) over side -1 x the
    // gauge spacing 90.
    int id = CreateRestraintCleat(0, "TRN-KIJ", hole, 0, 20, 30, 40, -30.9, 1, -1, &before, 90, &line, &thickness, 0);
    std::printf("no_cleat=%d %.1f\n", id, thickness);
    print_point("no_cleat_start", line.p1);
    print_point("no_cleat_end", line.p2);
    // Layout 1: over side x the strut offset 40; a "TRN" profile has no far end offset.
    id = CreateRestraintCleat(1, "TRN-KIJ", hole, 1, 20, 30, 40, -30.9, 1, -1, &before, 90, &line, &thickness, 0);
    std::printf("cleat=%d %.1f\n", id, thickness);
    // A "PLY" profile has one; side +1 and reversed.
    id = CreateRestraintCleat(1, "PLY-Z20016", hole, 1, 20, 30, 40, -30.9, 1, 1, &after, 90, &line, &thickness, 1);
    std::printf("ply_cleat=%d %.1f\n", id, thickness);

    // The strut toward the eaves member: (3000, 0, 0) to (3000, -200, 1500).
    geo_point_s *a = nullptr, *b = nullptr;
    qz_point(&a, 3000, 0, 0);
    qz_point(&b, 3000, -200, 1500);
    id = CreateRestraintStrut(kPlainObject, "S350", "TRN-REST-STAY", "ST\\1", "S\\1", "STRUT", 7, 6.0, {a, b}, 1, 1,
                              &before, 1, 10, 15, 30, 0);
    std::printf("strut=%d\n", id);

    SetPlaneToPart(kEaves);
    geo_point_s* at = nullptr;
    qz_point(&at, 3000, -115, 40);
    MemberBackMark marks{};
    double depth = -1.0;
    id = CreateEavesStiffener(200, at, kPlainObject, "S275", 3, &marks, &depth);
    std::printf("no_stiffener=%d %.1f\n", id, depth);
    id = CreateEavesStiffener(230.7, at, kPlainObject, "S275", 3, &marks, &depth);
    std::printf("stiffener=%d %.1f %.1f %.1f\n", id, depth, marks.BackMarks[2], marks.BackMarks[3]);
    std::printf("packer=%d\n", CreatePackerPlate(90, at, kPlainObject, "S275", 3));

    Tie tie{};
    std::strcpy(tie.section2, "PLY-THREAD-ROD");
    std::strcpy(tie.purlinTiesText, "PURLIN-TIE");
    qz_plane_s first{}, second{};
    qz_part_coord_system(kPurlinC, &first);
    qz_part_coord_system(kPurlinZ, &second);
    const int purlin = kPurlinC;
    id = CreatePurlinTie(&purlin, 2, &tie, 0, &before, first.origin, first.x_point, first.y_point, second.origin,
                         second.x_point, second.y_point, "T\\1", "t\\1", "S275", 4, 0);
    std::printf("tie=%d\n", id);
    cr_test::print_plane("plane");
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  const std::string& o = run.output;
  EXPECT_EQ(qz_test::value_of(o, "no_cleat"), "0 -1.0");
  EXPECT_EQ(qz_test::value_of(o, "no_cleat_start"), "3000.000 45.000 -30.900");
  EXPECT_EQ(qz_test::value_of(o, "no_cleat_end"), "3000.000 -45.000 -30.900");
  EXPECT_EQ(qz_test::value_of(o, "cleat"), "3004 6.0");
  EXPECT_EQ(qz_test::value_of(o, "ply_cleat"), "3005 1.6");
  EXPECT_EQ(qz_test::value_of(o, "strut"), "3006");
  EXPECT_EQ(qz_test::value_of(o, "no_stiffener"), "0 -1.0");
  EXPECT_EQ(qz_test::value_of(o, "stiffener"), "3007 242.0 66.0 110.0");
  EXPECT_EQ(qz_test::value_of(o, "packer"), "3008");
  EXPECT_EQ(qz_test::value_of(o, "tie"), "3009");
  // The tie kept the eaves member's plane.
  EXPECT_EQ(qz_test::value_of(o, "plane"), "0.000 0.000 3000.000 / 1000.000 0.000 3000.000");
  ASSERT_EQ(host.model.parts().size(), partsBefore + 6);

  // Side -1 against face side +1 with the hole before the reference: from the hole, near end 20, far end 0;
  // in plane 1 x (30 - 60 / 2) = 0; the face side +1 turns it "OB" in front ("VO").
  const hostsim::Part& cleat = host.Made(0);
  EXPECT_EQ(cleat.profile, "TRN-KIJ");
  EXPECT_EQ(cleat.name, "CLEAT");
  EXPECT_EQ(cleat.material, "43A");
  ExpectPoints(cleat, V(3000, 1530.9, 3045), V(3000, 1530.9, 3005));
  EXPECT_EQ(cleat.pos.dx1, -20);
  EXPECT_EQ(cleat.pos.dx2, 0);
  EXPECT_EQ(cleat.pos.in_plane, 0);
  EXPECT_EQ(cleat.pos.dly, 0);
  EXPECT_EQ(cleat.pos.rotation, 1);
  EXPECT_EQ(cleat.pos.depth, 1);
  // Side +1 = face side with the hole before the reference: from the hole to (3000, 85); reversed: from the far
  // end, each end keeping its 20; in plane face side +1 x (62 / 2 + 30 - 1.6) = +59.4 (turned over about its
  // standing leg, with the face side's sign).
  const hostsim::Part& ply = host.Made(1);
  ExpectPoints(ply, V(3000, 1530.9, 3085), V(3000, 1530.9, 3045));
  EXPECT_EQ(ply.pos.dx1, -20);
  EXPECT_EQ(ply.pos.dx2, 20);
  EXPECT_NEAR(ply.pos.dly, 59.4, 1e-9);
  // The strut: side = face side with its start past the reference turns it, the invert flag turns it back; the
  // offsets stay (10, -15). Side +1, type 0: "RE" and "HI", depth offset -(40 / 2 + 30) = -50.
  const hostsim::Part& strut = host.Made(2);
  EXPECT_EQ(strut.name, "STRUT");
  EXPECT_EQ(strut.material, "S350");
  ExpectPoints(strut, V(3000, 1500, 3000), V(3000, 0, 2800));
  EXPECT_EQ(strut.pos.dx1, 10);
  EXPECT_EQ(strut.pos.dx2, -15);
  EXPECT_EQ(strut.pos.in_plane, 2);
  EXPECT_EQ(strut.pos.rotation, 2);
  EXPECT_EQ(strut.pos.depth, 0);
  EXPECT_EQ(strut.pos.dlz, -50);
  // Made in the plane turned about x square to the strut: its y (0, 1500, 200) / 1513.275 of 1011's system, so its
  // z is (0, -1500, -200) / 1513.275 globally.
  EXPECT_NEAR(strut.plane_z.x, 0, 1e-9);
  EXPECT_NEAR(strut.plane_z.y, -1500 / 1513.2746, 1e-6);
  EXPECT_NEAR(strut.plane_z.z, -200 / 1513.2746, 1e-6);
  // The stiffener "TRN-AKL-230" (the size truncated; a channel 242 deep, back marks 66 and 110): 146 long at
  // (3000, -115 + 242 - 66 - 110, 40) of the eaves member's system.
  const hostsim::Part& stiffener = host.Made(3);
  EXPECT_EQ(stiffener.profile, "TRN-AKL-230");
  EXPECT_EQ(stiffener.name, "CLEAT");
  ExpectPoints(stiffener, V(2927, -40, 2951), V(3073, -40, 2951));
  EXPECT_EQ(stiffener.pos.in_plane, 2);
  EXPECT_EQ(stiffener.pos.rotation, 0);
  EXPECT_EQ(stiffener.pos.depth, 1);
  const hostsim::Part& packer = host.Made(4);
  EXPECT_EQ(packer.profile, "TRN-GG-90");
  EXPECT_EQ(packer.name, "PLATE");
  ExpectPoints(packer, V(2965, -40, 2885), V(3035, -40, 2885));
  // The tie from 1011's axis to 1012's at x 2000; "OrderLen" 1500 + 100 for the threaded rod.
  const hostsim::Part& tie = host.Made(5);
  EXPECT_EQ(tie.profile, "PLY-THREAD-ROD");
  EXPECT_EQ(tie.name, "PURLIN-TIE");
  ExpectPoints(tie, V(2000, 1500, 3000), V(2000, 3000, 3000));
  EXPECT_EQ(tie.pos.dx1, 5);
  EXPECT_EQ(tie.pos.dx2, -5);
  EXPECT_EQ(tie.pos.rotation, 2);
  const hostsim::AttrValue* order = host.model.attribute(tie.id, "OrderLen");
  ASSERT_NE(order, nullptr);
  EXPECT_NEAR(order->d, 1600, 1e-9);
  EXPECT_NEAR(host.model.attribute(tie.id, "PurlinCentre")->d, 1500, 1e-9);
  EXPECT_EQ(host.model.attribute(tie.id, "PurlinDepth")->d, 200);
}

TEST(RestraintBolts, GaugeLinesFlangeRowsAndFactoryFit) {
  RestraintHost host;
  qz_test::LinkRun run = host.run([] {
    SetPlaneToPart(kPurlinC);
    geo_point_s* point = nullptr;
    qz_point(&point, 3000, 10, -30.9);
    // Both lines marked: the upper one meets group 2001's hole and leaves it; the lower one gets a hole group
    // through the purlin alone (3004).
    const int marked[2] = {kMarkedBoltKind, kMarkedBoltKind};
    BoltAtGaugeLines(kPurlinC, point, 45, -45, marked, 0, nullptr, "8.8XOX", 16.0);
    // A packer plate (3005) on the lines at x 4000, where there are no holes: two groups (3006, 3008) through
    // the purlin and the packer, each followed by the packer's own group (3007, 3009).
    geo_point_s* at = nullptr;
    qz_point(&at, 4000, -45, -30.9);
    const int packer = CreatePackerPlate(90, at, kPlainObject, "S275", 0);
    std::printf("packer=%d\n", packer);
    const int bolts[2] = {kOrdinaryBoltKind, kOrdinaryBoltKind};
    qz_point(&point, 4000, 10, -30.9);
    BoltAtGaugeLines(kPurlinC, point, 45, -45, bolts, 1, &packer, "8.8XOX", 16.0);
    // Two flange rows of the eaves member, 75 apart about x 3000 (3010, 3011).
    SetPlaneToPart(kEaves);
    qz_point(&at, 3000, 0, 0);
    qz_screw_parameters_s record;
    std::memset(&record, 0, sizeof record);
    SetRestraintBoltDefaults(&record);
    qz_screw_diameter(&record) = 12.0;
    BoltFlangePair(kEaves, at, 75.0, 230.0, record, 0, nullptr, "4.6XOX");
    // Factory 0 on a strut without the attribute; factory 1 on another (its groups are not checked here).
    qz_point(&at, 2000, 0, 0);
    qz_point(&point, 2000, 0, 1500);
    const int plain = qz_beam("TRN-REST-STAY", at, point);
    const int factory = qz_beam("TRN-REST-STAY", at, point);
    const int cleats[2] = {packer, packer};
    std::printf("fit=%d %d %d %d\n", plain, SetStrutFactoryFit(plain, cleats, "4.6XOX", 0), factory,
                SetStrutFactoryFit(factory, cleats, "4.6XOX", 1));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "packer"), "3005");
  const auto& groups = host.model.bolt_groups();
  using qz_test::expect_bolt_group;
  // 2001 unchanged.
  expect_bolt_group(groups.at(kHolePurlinC), {kMarkedBoltKind, 16, 18, 50, {kPurlinC}, {V(3000, 1531.7, 3045)}});
  // The lower line from (3000, -45, -30.9): global (3000, 1530.9, 2955); length 120, hole 16 + 2.
  expect_bolt_group(groups.at(3004), {kMarkedBoltKind, 16, 18, 120, {kPurlinC}, {V(3000, 1530.9, 2955)}});
  expect_bolt_group(groups.at(3006), {kOrdinaryBoltKind, 16, 18, 120, {kPurlinC, 3005}, {V(4000, 1530.9, 3045)}});
  EXPECT_EQ(groups.at(3006).standard, "8.8XOX");
  expect_bolt_group(groups.at(3007), {kMarkedBoltKind, 16, 36, 50, {3005}, {V(4000, 1530.9, 3045)}});
  EXPECT_EQ(groups.at(3007).standard, "4.6XOX");
  expect_bolt_group(groups.at(3008), {kOrdinaryBoltKind, 16, 18, 120, {kPurlinC, 3005}, {V(4000, 1530.9, 2955)}});
  expect_bolt_group(groups.at(3009), {kMarkedBoltKind, 16, 36, 50, {3005}, {V(4000, 1530.9, 2955)}});
  // The rows at x 3000 -/+ 37.5 from (x, -230 / 2, 0) of the eaves member's system: global z 2885.
  expect_bolt_group(groups.at(3010), {kOrdinaryBoltKind, 12, 14, 40, {kEaves}, {V(2962.5, 0, 2885)}});
  expect_bolt_group(groups.at(3011), {kOrdinaryBoltKind, 12, 14, 40, {kEaves}, {V(3037.5, 0, 2885)}});
  int plain = 0, plainResult = 0, factory = 0, factoryResult = 0;
  ASSERT_EQ(std::sscanf(qz_test::value_of(run.output, "fit").c_str(), "%d %d %d %d", &plain, &plainResult, &factory,
                        &factoryResult),
            4);
  EXPECT_EQ(plainResult, 1);
  EXPECT_EQ(factoryResult, 1);
  EXPECT_EQ(host.model.attribute(plain, "FACTORY_FIT"), nullptr);
  ASSERT_NE(host.model.attribute(factory, "FACTORY_FIT"), nullptr);
  EXPECT_EQ(host.model.attribute(factory, "FACTORY_FIT")->s, "Factory Assembled");
}

// Factory fitting after two part unions that failed (each answered 0): the strut is still marked "Factory
// Assembled", but no cleat names a place for its factory holes, so no group is made.
TEST(RestraintBolts, FactoryFitAfterFailedUnionsDrillsNothing) {
  RestraintHost host;
  const size_t before = host.model.bolt_groups().size();
  qz_test::LinkRun run = host.run([] {
    geo_point_s *a = nullptr, *b = nullptr;
    qz_point(&a, 2000, 0, 0);
    qz_point(&b, 2000, 0, 1500);
    const int strut = qz_beam("TRN-REST-STAY", a, b);
    const int failed[2] = {0, 0};
    std::printf("fit=%d %d\n", strut, SetStrutFactoryFit(strut, failed, "4.6XOX", 1));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  int strut = 0, result = 0;
  ASSERT_EQ(std::sscanf(qz_test::value_of(run.output, "fit").c_str(), "%d %d", &strut, &result), 2);
  EXPECT_EQ(result, 1);
  ASSERT_NE(host.model.attribute(strut, "FACTORY_FIT"), nullptr);
  EXPECT_EQ(host.model.attribute(strut, "FACTORY_FIT")->s, "Factory Assembled");
  EXPECT_EQ(host.model.bolt_groups().size(), before);
}

// The member's bolt lines: two gauges are two lines, each with its own value; gauges within 0.5 (a section with a
// single bolt line) are one line, bolted with an ordinary bolt when either value is one, a hole group only when both
// lines are marked.
TEST(RestraintBolts, GaugesOnOneLineAreBoltedOnce) {
  const int O = kOrdinaryBoltKind, M = kMarkedBoltKind;
  const struct {
    double upper, lower;
    int structure[2];
    int lines, first, second;
  } cases[] = {
      {45, -45, {O, M}, 2, O, M}, {45, -45, {M, O}, 2, M, O}, {45, 44.4, {O, O}, 2, O, O},
      {-45, -45, {O, O}, 1, O, O}, {-45, -45, {M, O}, 1, O, O}, {-45, -45, {O, M}, 1, O, M},
      {-45, -45.4, {M, M}, 1, M, M},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.upper) + " " + std::to_string(c.lower));
    int kinds[2] = {0, 0};
    ASSERT_EQ(GaugeLineKinds(c.upper, c.lower, c.structure, kinds), c.lines);
    EXPECT_EQ(OneBoltLine(c.upper, c.lower), c.lines == 1);
    EXPECT_EQ(kinds[0], c.first);
    if (c.lines == 2) {
      EXPECT_EQ(kinds[1], c.second);
    }
  }
}

// A packer is named for the span its cleat bolts: the gauge spacing of two lines, or on a single line (gauges within
// the hole tolerance of each other) the strut offset its cleat reaches instead, never 0.
TEST(RestraintPackers, APackerIsNamedForTheSpanItsCleatBolts) {
  const struct {
    double spacing, strutOffset;
    int size;
  } cases[] = {{90, 40, 90}, {110.7, 40, 110}, {0, 40, 40}, {0.4, 40, 40}, {-0.4, 60, 60}, {0, -40, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.spacing) + " " + std::to_string(c.strutOffset));
    EXPECT_EQ(PackerSize(c.spacing, c.strutOffset), c.size);
  }
}

// "purlin_ties.dat": TRN-C20016's line; TRN-Z20016's first line is cut by a '#' to two fields and skipped, its
// second line read; the eaves member's profile has none: the tie profile emptied, while the number and the part name
// hold the last line's, as each line is read into the record. Always 1.
TEST(RestraintTies, PurlinTiesByThePartsProfile) {
  RestraintHost host;
  qz_test::LinkRun run = host.run([] {
    for (int part : {kPurlinC, kPurlinZ, kEaves}) {
      Tie tie{};
      std::strcpy(tie.section2, "old");
      std::strcpy(tie.purlinTiesText, "old text");
      tie.purlinTiesValue = -1;
      const int r = ReadPurlinTiesData(99, part, &tie);
      std::printf("ties%d=%d [%s] %g %s\n", part, r, tie.section2, tie.purlinTiesValue, tie.purlinTiesText);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "ties1011"), "1 [PLY-THREAD-ROD] 12 PURLIN-TIE");
  EXPECT_EQ(qz_test::value_of(run.output, "ties1012"), "1 [MDX-PURLIN-TIE] 14 TIE");
  EXPECT_EQ(qz_test::value_of(run.output, "ties1021"), "1 [] 16 APEX-TIE");
}

// The connect line's end, in the eaves member's system: from the strut's start (3000, 5, -1530.9) there (global
// (3000, 1530.9, 3005)) to the eaves cleat line (3000, -55, -50) - (3000, 55, -50).
TEST(RestraintGeometry, ConnectLineEndAndInversion) {
  RestraintHost host;
  hostsim::AttrValue two, one;
  two.i = 2;
  one.i = 1;
  host.model.set_attribute(1013, "inverted", two);
  host.model.set_attribute(1014, "inverted", one);
  qz_test::LinkRun run = host.run([] {
    const RestraintSystem purlin = RestraintSystemOf(kPurlinC);
    const RestraintSystem eaves = RestraintSystemOf(kEaves);
    SetPlaneToPart(kEaves);
    geo_point_s *cleatStart = nullptr, *cleatEnd = nullptr;
    qz_point(&cleatStart, 3000, -55, -50);
    qz_point(&cleatEnd, 3000, 55, -50);
    qz_profile_data_s c{};
    c.type = 16;
    struct Case {
      const char* label;
      int type, flag, object, faceSide;
    };
    const Case cases[] = {{"plain", 3, 0, kPlainObject, 1},
                          {"far_face", 7, 0, kPlainObject, 1},
                          {"near_face", 7, 0, kPlainObject, -1},
                          {"inverted2", 0, 1, 1013, 1},
                          {"inverted1", 0, 1, 1014, 1}};
    for (const Case& k : cases) {
      SetPlaneToPart(kEaves);
      qz_line_s line{};
      qz_point(&line.p1, 3000, 5, -1530.9);
      int invert = -1;
      SetConnectLineEnd(k.type, k.flag, k.object, cleatStart, cleatEnd, purlin, eaves, c, k.faceSide, &line, &invert,
                        12.0);
      SetPlaneToPart(kEaves);
      std::printf("%s=%d %.3f %.3f %.3f\n", k.label, invert, line.p2->x, line.p2->y, line.p2->z);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  const std::string& o = run.output;
  // At the cleat end's x and z, the start's y.
  EXPECT_EQ(qz_test::value_of(o, "plain"), "0 3000.000 5.000 -50.000");
  // Types 7 to 10 on a C member's face side +1 add the shift 12 to z; face side -1 does not.
  EXPECT_EQ(qz_test::value_of(o, "far_face"), "0 3000.000 5.000 -38.000");
  EXPECT_EQ(qz_test::value_of(o, "near_face"), "0 3000.000 5.000 -50.000");
  // Type 0 with the flag: "inverted" 2 inverts, 1 does not, whatever the position.
  EXPECT_EQ(qz_test::value_of(o, "inverted2").substr(0, 2), "1 ");
  EXPECT_EQ(qz_test::value_of(o, "inverted1").substr(0, 2), "0 ");
}

}  // namespace
