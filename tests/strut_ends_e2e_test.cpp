// The strut end joint (230000024) end to end: hostsim runs every request of
// testdata/models/strut_ends.json in the real process, and the model after the
// run is compared with values worked out by hand.
//
// The geometry the expectations come from. Purlins along -x (upright: their y is
// global z, their z global +y, the web on their -z side): 1012 QELM-RON-B17516
// at y 1000, z 237.5, web outer face y 967.5, inner face 969.1 (t 1.6); 1013
// QELM-RON-B20520 at y 2000, z 252.5, faces 1965 and 1967. Struts run toward -y
// (their own x global -y, y global +x, z global +z); a strut starts at the purlin
// where its origin lies. A strut between 1013 and 1012 is drawn from 1013's web
// outer face (y 1965), where 1013's own joint would leave it, not from its axis. Strut.dat: 175 -> DimB 120, DimC 70, no hole; 205 ->
// DimB 140, DimC 90, Hole "Y".
//
// The joint's frame: when the first strut starts at the purlin the walk from its
// far end enters the web at the outer face (origin there, x global -y); when it
// ends there the walk comes through the open side to the inner face (x global +y).
//  - A strut starting at the purlin ("LR", "XQ"): face fitting at the purlin's
//    outer face (its smallest z) plus D; angle "L60*80*2.7" across the strut from
//    z + DimB/2 to z - DimB/2, in plane MI -3, rotation VO, depth VO; two bolts
//    DimC apart, the first (DimB - DimC)/2 in.
//  - "LR" ending: pierced at the inner face; angle from x + 110 to x - 110 along
//    the purlin, in plane RE, rotation OB, depth MI -3; bolts at 30, 110, 190 of
//    it (x + 80, x, x - 80), or with Hole "Y" at 30 and 190.
//  - "LV" starting: pierced from its far end, at the outer face (or the extra
//    plate's); angle from x - 110 to x + 110, bolts x - 80, x, x + 80.
//  - "LV", "XQ" ending: pierced at the inner face; plate 60 x 2 from x + 30 to
//    x - 30, in plane RE, rotation OB, depth MI; one bolt at x.
// Each bolt also lists the partner strut or the extra plate where its shaft
// runs through it (the middle of a row along the purlin, or a plate's bolt,
// through a starting strut's angle across the web; the bolts of a strut fitted
// on a plate through the plate), in groups of one list each; where a bolt of
// one end stands on a bolt of the other, the one whose list held everything is
// made. The fittings and pieces of both ends come first, then the groups.
// M12 bolts, length 100, hole 14, the host's default standard "8.8XOX".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hostsim/profile_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_connection.h"
#include "tests/e2e_joint_runs.h"
#include "tests/e2e_programs.h"
#include "tests/e2e_sample_run.h"
#include "tests/support/expect_bolt_group.h"

namespace strut_ends_e2e_test {

constexpr int kJoint = 230000024;
constexpr double kTol = 1e-6;

using e2e::SampleRun;

struct P {
  double x, y, z;
};
hostsim::Vec V(P p) {
  return {p.x, p.y, p.z};
}

// The fitting part made for one strut end: profile, line, and the position codes
// (in plane 0 MI, 1 LI, 2 RE; rotation 0 VO, 1 OB; depth 0 MI, 1 VO).
struct Piece {
  const char* profile;
  P a, b;
  int in_plane;
  double dly;
  int rotation, depth;
  double dlz;
};
struct Bolts {
  std::vector<int> parts;
  std::vector<P> at;
};
struct End {
  int strut;
  double fitted_y;  // the fitting plane y = fitted_y, its points 60 above and below the purlin's axis
  Piece piece;
  std::vector<Bolts> groups;
};
struct JointCase {
  const char* label;
  int purlin;
  std::vector<int> struts;
  std::vector<End> ends;
};

constexpr double kZ175 = 237.5, kZ205 = 252.5;

Piece FaceAngle(double x, double y, double z, double dimB) {
  return {"L60*80*2.7", {x, y, z + dimB / 2}, {x, y, z - dimB / 2}, 0, -3, 0, 1, 0};
}
Piece EndAngle(double x, double y, double z) {
  return {"L60*80*2.7", {x + 110, y, z}, {x - 110, y, z}, 2, 0, 1, 0, -3};
}
Piece StartAngle(double x, double y, double z) {
  return {"L60*80*2.7", {x - 110, y, z}, {x + 110, y, z}, 2, 0, 1, 0, -3};
}
Piece EndPlate(double x, double y, double z) {
  return {"PL60*2", {x + 30, y, z}, {x - 30, y, z}, 2, 0, 1, 0, 0};
}

Bolts Three(std::vector<int> parts, double x, double y, double z, int dir) {
  return {parts, {{x + dir * 80, y, z}, {x, y, z}, {x - dir * 80, y, z}}};
}
Bolts Across(std::vector<int> parts, double x, double y, double z, double dimB, double dimC) {
  const double first = (dimB - dimC) / 2;
  return {parts, {{x, y, z + dimB / 2 - first}, {x, y, z + dimB / 2 - first - dimC}}};
}
Bolts One(std::vector<int> parts, double x, double y, double z) {
  return {parts, {{x, y, z}}};
}
// The two outer bolts of a row of three, x + 80 and x - 80 in the row's order.
Bolts Outer(std::vector<int> parts, double x, double y, double z, int dir) {
  return {parts, {{x + dir * 80, y, z}, {x - dir * 80, y, z}}};
}
// An ending "LR"'s row of three beside a starting strut's angle across its middle: the outer two bolting `parts`,
// then the middle one, which passes through the partner's angle, bolting it too (after the strut).
std::vector<Bolts> Split(std::vector<int> parts, int partner, double x, double y, double z) {
  std::vector<int> middle = parts;
  middle.insert(middle.begin() + 2, partner);
  return {Outer(parts, x, y, z, 1), One(middle, x, y, z)};
}

const hostsim::Joint* FindJoint(const hostsim::Model& m, int purlin, const std::vector<int>& struts) {
  for (const auto& kv : m.joints())
    if (kv.second.number == kJoint && kv.second.primary == purlin && kv.second.secondaries == struts) return &kv.second;
  return nullptr;
}

// What the joint of the case made, in order: per end a fitting, the piece and its union with the strut, then each
// end's groups, as worked out.
void ExpectEnds(const hostsim::Model& m, const JointCase& c) {
  const hostsim::Joint* joint = FindJoint(m, c.purlin, c.struts);
  ASSERT_NE(joint, nullptr);
  std::vector<const hostsim::Part*> pieces;
  std::vector<const hostsim::BoltGroup*> groups;
  for (int id : joint->created) {
    if (const hostsim::Part* p = m.part(id)) pieces.push_back(p);
    if (m.bolt_groups().count(id)) groups.push_back(&m.bolt_groups().at(id));
  }
  ASSERT_EQ(pieces.size(), c.ends.size());
  size_t g = 0, objects = 0;
  for (size_t e = 0; e < c.ends.size(); ++e) {
    const End& end = c.ends[e];
    SCOPED_TRACE("strut " + std::to_string(end.strut));
    objects += 3 + end.groups.size();
    const hostsim::Part* strut = m.part(end.strut);
    ASSERT_NE(strut, nullptr);
    ASSERT_EQ(strut->plane_cuts.size(), 1u);
    const double x = strut->points[0].x, z = c.purlin == 1012 ? kZ175 : kZ205;
    EXPECT_LT(hostsim::norm(strut->plane_cuts[0].p[0] - hostsim::Vec(x, end.fitted_y, z + 60)), kTol);
    EXPECT_LT(hostsim::norm(strut->plane_cuts[0].p[1] - hostsim::Vec(x, end.fitted_y, z - 60)), kTol);

    const hostsim::Part& piece = *pieces[e];
    EXPECT_EQ(piece.profile, end.piece.profile);
    EXPECT_EQ(piece.name, "PLATE");
    EXPECT_EQ(piece.part_start, -2147483647);
    ASSERT_EQ(piece.points.size(), 2u);
    EXPECT_LT(hostsim::norm(piece.points[0] - V(end.piece.a)), kTol);
    EXPECT_LT(hostsim::norm(piece.points[1] - V(end.piece.b)), kTol);
    EXPECT_EQ(piece.pos.in_plane, end.piece.in_plane);
    EXPECT_EQ(piece.pos.dly, end.piece.dly);
    EXPECT_EQ(piece.pos.rotation, end.piece.rotation);
    EXPECT_EQ(piece.pos.depth, end.piece.depth);
    EXPECT_EQ(piece.pos.dlz, end.piece.dlz);
    ASSERT_EQ(strut->unions.size(), 1u);
    EXPECT_EQ(strut->unions[0].first, piece.id);

    for (const Bolts& b : end.groups) {
      ASSERT_LT(g, groups.size());
      EXPECT_EQ(groups[g]->standard, "8.8XOX");
      std::vector<hostsim::Vec> at;
      for (const P& p : b.at) at.push_back(V(p));
      qz_test::expect_bolt_group(*groups[g++], {110, 12.0, 14.0, 100.0, b.parts, at});
    }
  }
  EXPECT_EQ(g, groups.size());
  EXPECT_EQ(joint->created.size(), objects);
}

class StrutEndJoint : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sample_ = e2e::run_and_keep_sample("strut_ends.json", e2e::bin_dir() + "/joints"); }
  static void TearDownTestSuite() { sample_.reset(); }
  static std::unique_ptr<e2e::KeptSample> sample_;
  const SampleRun* run_ = &sample_->run;
  const hostsim::ProfileCatalogue* cat_ = &sample_->cat;
};
std::unique_ptr<e2e::KeptSample> StrutEndJoint::sample_;

TEST_F(StrutEndJoint, EveryRequestOfTheSampleRunsClean) {
  EXPECT_EQ(run_->status, 0) << run_->out << run_->err;
  EXPECT_EQ(run_->err.find("not modelled"), std::string::npos) << run_->err;
  EXPECT_EQ(run_->out.find("not modelled"), std::string::npos);
  // Every request answers 1; Strut.dat found in the first data folder.
  size_t answered = 0;
  for (size_t at = run_->out.find("answered, result 1"); at != std::string::npos;
       at = run_->out.find("answered, result 1", at + 1))
    ++answered;
  EXPECT_EQ(answered, 18u) << run_->out;
  EXPECT_EQ(run_->out.find("answered, result 0"), std::string::npos);
  EXPECT_NE(run_->out.find("File Name = " + e2e::host_source_dir() + "\\testdata\\profdb\\\\cr\\Strut.dat\n"),
            std::string::npos)
      << run_->out;
  // The picture holds the fitting parts the runs made.
  const std::string svg = sample_->pictures();
  EXPECT_NE(svg.find("L60*80*2.7"), std::string::npos);
}

TEST_F(StrutEndJoint, EachPairOfStrutEndsAsWorkedOut) {
  const double f175 = 967.5, i175 = 969.1, f205 = 1965, i205 = 1967;
  const JointCase cases[] = {
      {"LR starting, LR ending",
       1012,
       {1101, 1201},
       {{1101, f175, FaceAngle(0, f175, kZ175, 120), {Across({1012, 1101}, 0, f175, kZ175, 120, 70)}},
        {1201, i175, EndAngle(0, i175, kZ175), Split({1012, 1201}, 1101, 0, i175, kZ175)}}},
      {"LR starting, LV ending",
       1012,
       {1102, 1202},
       {{1102, f175, FaceAngle(1000, f175, kZ175, 120), {Across({1012, 1102}, 1000, f175, kZ175, 120, 70)}},
        {1202, i175, EndPlate(1000, i175, kZ175), {One({1012, 1202, 1102}, 1000, i175, kZ175)}}}},
      {"LR starting, XQ ending",
       1012,
       {1103, 1203},
       {{1103, f175, FaceAngle(2000, f175, kZ175, 120), {Across({1012, 1103}, 2000, f175, kZ175, 120, 70)}},
        {1203, i175, EndPlate(2000, i175, kZ175), {One({1012, 1203, 1103}, 2000, i175, kZ175)}}}},
      // An ending strut whose partner is "LV" bolts it too, with the bolts the "LV" would make on the same spots:
      // the "LV" makes none of them.
      {"LV starting, LR ending",
       1012,
       {1104, 1204},
       {{1104, f175, StartAngle(3000, f175, kZ175), {}},
        {1204, i175, EndAngle(3000, i175, kZ175), {Three({1012, 1204, 1104}, 3000, i175, kZ175, 1)}}}},
      {"LV starting, LV ending",
       1012,
       {1105, 1205},
       {{1105, f175, StartAngle(4000, f175, kZ175), {Outer({1012, 1105}, 4000, f175, kZ175, -1)}},
        {1205, i175, EndPlate(4000, i175, kZ175), {One({1012, 1205, 1105}, 4000, i175, kZ175)}}}},
      {"LV starting, XQ ending",
       1012,
       {1106, 1206},
       {{1106, f175, StartAngle(5000, f175, kZ175), {Outer({1012, 1106}, 5000, f175, kZ175, -1)}},
        {1206, i175, EndPlate(5000, i175, kZ175), {One({1012, 1206, 1106}, 5000, i175, kZ175)}}}},
      // "LR" ending with an "XQ" partner leaves the partner out, but where its middle bolt passes through the
      // partner's angle.
      {"XQ starting, LR ending",
       1012,
       {1107, 1207},
       {{1107, f175, FaceAngle(6000, f175, kZ175, 120), {Across({1012, 1107}, 6000, f175, kZ175, 120, 70)}},
        {1207, i175, EndAngle(6000, i175, kZ175), Split({1012, 1207}, 1107, 6000, i175, kZ175)}}},
      {"XQ starting, LV ending",
       1012,
       {1108, 1208},
       {{1108, f175, FaceAngle(7000, f175, kZ175, 120), {Across({1012, 1108}, 7000, f175, kZ175, 120, 70)}},
        {1208, i175, EndPlate(7000, i175, kZ175), {One({1012, 1208, 1108}, 7000, i175, kZ175)}}}},
      {"XQ starting, XQ ending",
       1012,
       {1109, 1209},
       {{1109, f175, FaceAngle(8000, f175, kZ175, 120), {Across({1012, 1109}, 8000, f175, kZ175, 120, 70)}},
        {1209, i175, EndPlate(8000, i175, kZ175), {One({1012, 1209, 1109}, 8000, i175, kZ175)}}}},
      // The ending strut first: the frame's origin is the inner face, x global +y. The second strut (starting)
      // has D = 1.6, turned negative as its far end lies at joint x below 0; but it comes from the web's back, the
      // face it is fitted at, so it stays there (y 967.5): moved by D it stood at 965.9, 1.6 off the web, its
      // bolts clamping it across that gap.
      {"XQ ending first, LR starting second",
       1012,
       {1210, 1110},
       {{1210, i175, EndPlate(9000, i175, kZ175), {One({1012, 1210, 1110}, 9000, i175, kZ175)}},
        {1110, f175, FaceAngle(9000, f175, kZ175, 120), {Across({1012, 1110}, 9000, f175, kZ175, 120, 70)}}}},
      // A lone "LV" starting at its end purlin: fitted, its angle, no bolts.
      {"LV starting alone", 1012, {1111}, {{1111, f175, StartAngle(10000, f175, kZ175), {}}}},
      // Hole "Y": two bolts 160 apart on the angle and the extra bolt at the strut's end.
      {"205: LR ending alone",
       1013,
       {1301},
       {{1301,
         i205,
         EndAngle(500, i205, kZ205),
         {{{1013, 1301}, {{580, i205, kZ205}, {420, i205, kZ205}}}, One({1013, 1301}, 500, i205, kZ205)}}}},
      // Hole "Y" on a plate: no main group, only the extra bolt.
      {"205: LV ending alone",
       1013,
       {1302},
       {{1302, i205, EndPlate(1500, i205, kZ205), {One({1013, 1302}, 1500, i205, kZ205)}}}},
      {"205: XQ ending alone",
       1013,
       {1303},
       {{1303, i205, EndPlate(2500, i205, kZ205), {One({1013, 1303}, 2500, i205, kZ205)}}}},
      {"205: LR starting alone",
       1013,
       {1304},
       {{1304,
         f205,
         FaceAngle(3500, f205, kZ205, 140),
         {Across({1013, 1304}, 3500, f205, kZ205, 140, 90), One({1013, 1304}, 3500, f205, kZ205)}}}},
      // The extra plate 1501 lies outside the web, y 961.5 to 967.5: the starting "LV" is pierced through it; the
      // ending "LR" bolts purlin, strut, partner and the plate, on the spots of the "LV"'s own three bolts, which
      // it does not make.
      {"plate 1501: LV starting, LR ending",
       1012,
       {1112, 1212},
       {{1112, 961.5, StartAngle(8500, 961.5, kZ175), {}},
        {1212, i175, EndAngle(8500, i175, kZ175), {Three({1012, 1212, 1112, 1501}, 8500, i175, kZ175, 1)}}}},
      // One strut ending with an extra plate: the plate is the third part.
      {"plate 1502: LV ending alone",
       1012,
       {1213},
       {{1213, i175, EndPlate(9500, i175, kZ175), {One({1012, 1213, 1502}, 9500, i175, kZ175)}}}},
      // An "LR" starting beside an "LR" ending holds its own angle with its own two bolts, 70 apart across it,
      // through the plate 1503 it is fitted on; the ending angle's bolts 80 either side of its middle pass beside
      // that 120 wide angle, so they bolt purlin, strut and the plate (pierced by all three), as beside an "XQ",
      // and the middle one the partner too.
      {"plate 1503: LR starting, LR ending",
       1012,
       {1113, 1214},
       {{1113, 961.5, FaceAngle(7500, 961.5, kZ175, 120),
         {Across({1012, 1113, 1503}, 7500, 961.5, kZ175, 120, 70)}},
        {1214, i175, EndAngle(7500, i175, kZ175), Split({1012, 1214, 1503}, 1113, 7500, i175, kZ175)}}},
  };
  for (const JointCase& c : cases) {
    SCOPED_TRACE(c.label);
    ExpectEnds(*run_->after, c);
  }
}

// Joint 24 with two bolt records or the bolt list: result 0, nothing made, the struts as drawn.
TEST_F(StrutEndJoint, TheTwoRecordAndBoltListEntriesMakeNothing) {
  for (const char* mode : {"2", "9"}) {
    SCOPED_TRACE(mode);
    TempDirForTests tmp;
    const SampleRun r =
        e2e::run_sample(*cat_, tmp.path(), "strut_ends.json", e2e::bin_dir() + "/joints",
                        std::string("--joint 230000024 --primary 1012 --secondary 1101 --secondary 1201 "
                                    "--mode ") +
                            mode);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("answered, result 0, made 0 objects"), std::string::npos) << r.out;
    EXPECT_TRUE(r.after->part(1101)->plane_cuts.empty());
    EXPECT_TRUE(r.after->bolt_groups().empty());
  }
}

// Joint 24 given an extra part standing off the purlin's web. Each bolt's shaft reaches 50 either side of its line.
// The plate 1501 of request 16 ("LV" 1112 starting, "LR" 1212 ending on 1012, web faces y 967.5 and 969.1) is 6
// thick, y 961.5 to 967.5, and 200 wide along the purlin, x 8400 to 8600 about the struts at x 8500. Moved g off the
// web's outer face, it lies from 961.5 - g to 967.5 - g: the starting "LV" is pierced at its outer face and fitted
// there (y 961.5 - g), its angle there and its three bolts reaching the web's outer face while
// 961.5 - g + 50 > 967.5 + 0.1, below g = 43.9; the ending "LR" stays at the inner face, its bolts reaching
// 969.1 - 50 = 919.1, into the partner fitted at 961.5 - g below g = 42.3 and into the plate below g = 48.3. So at
// g = 0.5, 2 and 40 every bolt holds what it lists and the joint is built as it is against the web, the "LV" and its
// angle g further out (the "LR"'s bolts on the spots of the "LV"'s, which it does not make); the check allows the
// gap between plate and web, which the model draws.
class StrutEndExtraPart : public e2e::JointRunTest {
 protected:
  StrutEndExtraPart() : JointRunTest(kJoint) {}
  static std::function<void(hostsim::Model*)> move_plate(hostsim::Vec by) {
    return [by](hostsim::Model* m) {
      for (hostsim::Vec& p : m->part(1501)->points) p = p + by;
    };
  }
  // The lines the joint names its refusal with, in order.
  static std::vector<std::string> refusal_lines(const e2e::JointRun& r) {
    std::vector<std::string> lines;
    for (size_t at = r.out.find("\nstrut end joint: the bolts"); at != std::string::npos;
         at = r.out.find("\nstrut end joint: the bolts", at + 1))
      lines.push_back(r.out.substr(at + 18, r.out.find('\n', at + 1) - at - 18));
    return lines;
  }
};

TEST_F(StrutEndExtraPart, APlateOffTheWebWithinTheBoltsReachIsBuiltAsAgainstIt) {
  for (const double g : {0.5, 2.0, 40.0}) {
    SCOPED_TRACE(g);
    const e2e::JointRun r = run_sample_request("strut_ends.json", 16, move_plate({0, -g, 0}), "--check");
    expect_built(r);
    EXPECT_EQ(r.joint->status, 0);
    EXPECT_TRUE(r.saw("check: every rule passed for 1 request")) << r.out;
    const double y = 961.5 - g;
    ExpectEnds(*r.after, {"plate 1501 off the web",
                          1012,
                          {1112, 1212},
                          {{1112, y, StartAngle(8500, y, kZ175), {}},
                           {1212, 969.1, EndAngle(8500, 969.1, kZ175),
                            {Three({1012, 1212, 1112, 1501}, 8500, 969.1, kZ175, 1)}}}});
  }
}

// Where a bolt would not reach a part it lists the joint is refused before it fits or makes anything, each strut
// end named with the part and by how much its bolts would miss it, and fails. The plate 43 off: the ending bolts'
// reach 919.1 misses the partner's fitted end 918.5 by 0.6. 50 off: the starting bolts reach 1011.5, 6.0 short of
// the web's outer face; the ending ones miss the partner (911.5) by 7.6 and the plate's near face (917.5) by 1.6.
// 70 across, inside the purlin (y 1031.5 to 1037.5): the "LV" is pierced at the plate and its bolts reach 981.5,
// 12.4 past the web's inner face; the ending bolts reach 1019.1, 12.4 short of the plate. 400 along (x 8800 to
// 9000): the ending bolts at x 8580, 8500, 8420 stand 220 to 380 beside it. The purlin drawn from its other end,
// its section mirrored (web y 1030.9 to 1032.5) while the plate stays: the "LV" at the plate's face reaches 1011.5,
// 19.4 short of the web; the "LR" pierced at the web's face 1032.5 reaches 982.5, 21.0 beyond the partner (961.5)
// and 15.0 beyond the plate (967.5). (Before, every such plate more than 0.5 mm off the web was refused, whatever the
// bolts' reach.)
TEST_F(StrutEndExtraPart, ABoltThatWouldMissWhatItListsRefusesTheJoint) {
  const std::string starting = "the bolts at the end of strut 1112 would miss part 1012 (the purlin) by ";
  const std::string partner = "the bolts at the end of strut 1212 would miss part 1112 (the other strut) by ";
  const std::string plate = "the bolts at the end of strut 1212 would miss part 1501 (the extra part) by ";
  const struct {
    const char* what;
    std::function<void(hostsim::Model*)> edit;
    std::vector<std::string> lines;
  } cases[] = {
      {"43 off the web's outer face", move_plate({0, -43, 0}), {partner + "0.6 mm"}},
      {"50 off the web's outer face",
       move_plate({0, -50, 0}),
       {starting + "6.0 mm", partner + "7.6 mm", plate + "1.6 mm"}},
      {"70 across the purlin", move_plate({0, 70, 0}), {starting + "12.4 mm", plate + "12.4 mm"}},
      {"400 along the purlin", move_plate({400, 0, 0}), {plate + "220.0 to 380.0 mm"}},
      {"the purlin drawn from its other end",
       [](hostsim::Model* m) {
         std::vector<hostsim::Vec>& p = m->part(1012)->points;
         std::swap(p[0], p[1]);
       },
       {starting + "19.4 mm", partner + "21.0 mm", plate + "15.0 mm"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const e2e::JointRun r = run_sample_request("strut_ends.json", 16, c.edit, "--check");
    expect_clean(r);
    expect_result(r, 1);
    EXPECT_EQ(refusal_lines(r), c.lines) << r.out;
    EXPECT_TRUE(r.saw("its bolts would not hold what they join: the joint makes nothing\n")) << r.out;
    EXPECT_EQ(r.joint->status, 2);
    EXPECT_TRUE(r.joint->created.empty()) << r.out;
    EXPECT_TRUE(r.after->part(1112)->plane_cuts.empty());
    EXPECT_TRUE(r.after->part(1212)->plane_cuts.empty());
    EXPECT_TRUE(r.after->bolt_groups().empty()) << r.out;
  }
}

// The leaning samples (a V of struts 4.4 degrees off level, with and without backing plates; struts in a 9 degree
// roof's plane against upright webs) name every pair of struts twice: listed start-first (requests 1 to 9), and 500
// along x the same pair listed end-first (requests 10 to 18: the struts' ids 200 on, the backing plate's 100 on).
// Each end-first joint makes what its start-first twin makes, 500 along: the same parts (profile, name, line,
// position codes), the struts fitted on the same planes and joined to the same parts, the same bolts (where, along
// which axis, through which parts, in the same groups), the same welds and the same status.
using e2e::Connection;

class StrutEndListing : public e2e::JointRunTest {
 protected:
  StrutEndListing() : JointRunTest(kJoint) {}
};

TEST_F(StrutEndListing, EachPairMakesTheSameEndsListedEitherWay) {
  const auto twin = [](int id) { return id >= 1300 && id < 1500 ? id - 200 : id >= 1600 && id < 1700 ? id - 100 : id; };
  for (const char* sample_name :
       {"strut_ends_leaning_between_deep_purlins.json", "strut_ends_leaning_on_backing_plates.json",
        "strut_ends_upright_webs_on_a_pitched_roof.json"}) {
    SCOPED_TRACE(sample_name);
    const e2e::JointRun r = run(sample(sample_name));
    expect_clean(r);
    std::map<std::set<int>, const hostsim::Joint*> joints;
    for (const auto& kv : r.after->joints())
      joints[std::set<int>(kv.second.secondaries.begin(), kv.second.secondaries.end())] = &kv.second;
    ASSERT_EQ(joints.size(), 18u);
    size_t compared = 0;
    for (const auto& [struts, joint] : joints) {
      if (*struts.begin() >= 1300) continue;
      std::set<int> other;
      for (const int s : struts) other.insert(s + 200);
      ASSERT_EQ(joints.count(other), 1u);
      const hostsim::Joint& end_first = *joints.at(other);
      SCOPED_TRACE("struts " + std::to_string(joint->secondaries[0]) + " and " + std::to_string(joint->secondaries[1]));
      EXPECT_EQ(joint->secondaries[0], end_first.secondaries[1] - 200);
      const auto listed = Connection(*r.after, *joint, {0, 0, 0}, twin);
      EXPECT_EQ(listed, Connection(*r.after, end_first, {-500, 0, 0}, twin));
      EXPECT_GE(listed.size(), 8u);
      ++compared;
    }
    EXPECT_EQ(compared, 9u);
  }
}

}  // namespace strut_ends_e2e_test
