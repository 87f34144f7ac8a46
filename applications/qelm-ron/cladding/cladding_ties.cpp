// Diagonal tie wires of a bay: from a column cleat's hole on the upper rail
// to the first and last strut's hole on the lower rail, and between the
// holes of neighbouring struts. A tie runs between the rope ends where the
// two end bolt groups leave their members; its angle is checked and its ends
// are bolted at the members' gauge lines or their groups re-graded.
#include <cmath>
#include <cstring>

#include "applications/qelm-ron/cladding/horizontal_cladding.h"
#include "applications/qelm-ron/common/bolt_group_changes.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/connected_parts.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/hole_bolts.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/member_back_marks.h"
#include "applications/qelm-ron/common/part_finish.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_point_ops.h"

namespace {

constexpr double kTieHoleReach = 0.5;
// Used when a cleat hole is matched to a rail hole, in x and in y.
constexpr double kTieSameHole = 1.01;
// Taken off the whole tie, so each end gives up about half of it.
constexpr double kTieCutAllowance = 130.0;
constexpr double kPi = 3.141592653589793;
constexpr double kTiePackerHole = 36.0;

// The numbering texts of a tie: assembly from "pos4", part from "pos1".
struct TieNumbering {
  char assembly[CR_POSITION_TEXT_SIZE] = {};
  char part[CR_POSITION_TEXT_SIZE] = {};
  explicit TieNumbering(int macro) {
    GetPrefixStartNumberCr(macro, "pos4", "CR", assembly);
    GetPrefixStartNumberCr(macro, "pos1", "QW", part);
  }
};

double Distance(const geo_point_s* a, const geo_point_s* b) {
  return std::sqrt((a->x - b->x) * (a->x - b->x) + (a->y - b->y) * (a->y - b->y) + (a->z - b->z) * (a->z - b->z));
}

}  // namespace

// Called once per strut, q running from 1 to n, with rails needing an entry after CurrentRail. The
// first index of the point arrays is 0 for the lower rail and 1 for the upper, and must agree with
// the member order in each call. With n of 4, strut 1 gets a column tie, strut 2 a tie to its
// predecessor, strut 3 none, and strut 4 one of each. previous is not read for the first strut.
void cr_HorizontalCladding::PlaceStrut(const int columns[2], const int rails[], geo_point_s* points[2][4],
                                       geo_point_s* previous[2][4], int n, int q, int flag) {
  const int lower = rails[CurrentRail], upper = rails[CurrentRail + 1];
  const double off = GetTieWireBoltOffset(GetStrutCladdingType(n));
  if (GetData()->IsProfileTypeInListA(upper) || GetWireFlag(CurrentRail) == 0) return;
  if (q == 1) CreateColumnTieWire(columns[0], lower, 1, upper, points[0][1], off, flag, 0);
  if (q == n) CreateColumnTieWire(columns[1], lower, 0, upper, points[0][3], off, flag, 0);
  // One or two struts get column ties alone.
  if (n <= 2) return;
  if (q == 2) CreateStrutTieWire(upper, lower, previous[1][3], points[0][3], off, flag, 0);
  if (q == n && q == 3) CreateStrutTieWire(upper, lower, points[1][3], previous[0][1], off, flag, 0);
  if (q == n && q > 3) CreateStrutTieWire(lower, upper, previous[0][3], points[1][3], off, flag, 0);
}

// Finds the bolt group at the column cleat on the upper rail and the one at the strut on the lower
// rail, then hands both to CreateDiagonalTie. A column without cleat holes fails the joint, but a
// hole that cannot be matched on either rail skips the tie without a message.
int cr_HorizontalCladding::CreateColumnTieWire(int column, int lower, int first, int upper, geo_point_s* point,
                                               double offset, int flag, int) {
  CrWorkPlaneKeeper keep;
  int ids[4] = {0, 0, 0, 0};
  geo_point_s* holes[4] = {nullptr, nullptr, nullptr, nullptr};
  if (FindColumnCleatHoles(column, upper, upper, ids, holes) == 0) {
    keep.restore();
    SetJointFailed(kMsgTieNoHole);
    return 0;
  }
  SortHolePoints(holes);
  const geo_point_s* C = first ? holes[0] : holes[2];
  if (!C) return 0;
  const int hl = FindHoleAtPoint(lower, point);
  HoleRecord found[kHoleListSize];
  int hu = 0;
  const int count = CollectMemberHoles(upper, C->x, kTieSameHole, 'W', found);
  // The search has already limited x, so y decides here. The first group that matches ends the
  // loop.
  for (int k = 0; k < count && hu == 0; ++k)
    if (std::fabs(found[k].y - C->y) < kTieSameHole) hu = found[k].group;
  if (hl == 0 || hu == 0) return 0;
  // G and O must be ordered alike. The default offset goes with the upper rail's group and marks
  // it for re-grading, while the lower rail's end gets new gauge bolts. first swaps which end
  // leads.
  int G[4] = {first ? hu : hl, first ? hl : hu, 0, 0};
  double O[2] = {first ? QZ_DEFAULT_DOUBLE : offset, first ? offset : QZ_DEFAULT_DOUBLE};
  const TieNumbering numbering(MacroId);
  return CreateDiagonalTie(0, G, O, 2, numbering.part, numbering.assembly, flag);
}

// Both ends carry a real offset, so both are bolted at their gauge lines. A missing hole at either
// point skips the tie quietly.
int cr_HorizontalCladding::CreateStrutTieWire(int member1, int member2, geo_point_s* point1, geo_point_s* point2,
                                              double offset, int flag, int) {
  CrWorkPlaneKeeper keep;
  const int h1 = FindHoleAtPoint(member1, point1), h2 = FindHoleAtPoint(member2, point2);
  if (h1 == 0 || h2 == 0) return 0;
  int G[4] = {h1, h2, 0, 0};
  double O[2] = {offset, offset};
  const TieNumbering numbering(MacroId);
  return CreateDiagonalTie(0, G, O, 2, numbering.part, numbering.assembly, flag);
}

// Returns 0 on success and 1 on failure, unlike the tie methods, where 0 stands for no tie. The
// new bolts take standard, diameter and clearance from the group already there: a hole of 18 on a
// bolt of 16 passes on 2.
int cr_HorizontalCladding::BoltTieEndAtGauges(int group, int member, geo_point_s* point) {
  int codes[2] = {kMarkedBoltKind, kMarkedBoltKind};
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(member);
  BoltGroupRecord record;
  if (!ReadBoltGroup(group, &record)) return 1;
  double upperGauge = 0.0, lowerGauge = 0.0, flange1 = 0.0, flange2 = 0.0, depth = 0.0;
  if (CalcMemberBackMarks(GetManufacturerCode(), member, &upperGauge, &lowerGauge, &flange1, &flange2, &depth) != 0)
    return 1;
  // codes runs parallel to gauges, upper first. The gauge on the point's side gets the ordinary
  // kind and the other stays marked; a point at y 60 gives ordinary, marked.
  codes[BeyondRounding(point->y, 0.0) ? 0 : 1] = kOrdinaryBoltKind;
  const double gauges[2] = {upperGauge, lowerGauge};
  AddGaugeLineBolts(member, point, gauges, codes, 0, nullptr, record.standard, record.diameter,
                    record.holeDiameter - record.diameter, GetData()->GetPackerPlateProfile());
  return 0;
}

// Turns two bolt groups into one tie. It checks the groups, picks the rope ends, checks the angle,
// bolts the ends and lastly creates the beam. O holds two values and l indexes it, so count must
// not exceed 2; with the 2 both callers pass, the loop runs once.
int cr_HorizontalCladding::CreateDiagonalTie(int, int G[4], double O[2], int count, const char* partPos,
                                             const char* assmPos, int flag) {
  CrWorkPlaneKeeper keep;
  int result = 0;
  for (int l = 1; l < count; ++l) {
    int M[2] = {0, 0};
    BoltGroupRecord record[2];
    for (int m = 0; m < 2; ++m) {
      if (!ReadBoltGroup(G[m], &record[m])) record[m] = BoltGroupRecord{};
      double unused = 0.0;
      // The 0.1 absorbs rounding: with a BoltDiameter of 12, a group of 12.05 passes and one of 16
      // fails the joint.
      if (record[m].diameter > BoltDiameter + 0.1) {
        SetJointFailed(kMsgTieBoltTooLarge);
        return 0;
      }
      if (record[m].kind == kMarkedBoltKind && O[l] == 0) {
        SetJointFailed(kMsgTieNoHole);
        return 0;
      }
      M[m] = FindSleevedPart(GetManufacturerCode(), G[m], &unused);
      if (M[m] == 0) {
        SetJointFailed(kMsgTieNoMember);
        return 0;
      }
    }
    geo_point_s *in[2] = {nullptr, nullptr}, *out[2] = {nullptr, nullptr};
    for (int m = 0; m < 2; ++m) {
      // The points are created first so that the crossing search has something to fill.
      qz_point(&in[m], 0.0, 0.0, 0.0);
      qz_point(&out[m], 0.0, 0.0, 0.0);
      FindNearestCrossingPoints(G[m], in[m], out[m], 1, 0);
    }
    geo_point_s* R[2] = {nullptr, nullptr};
    for (int m = 0; m < 2; ++m) {
      CrWorkPlaneKeeper inGroup;
      SetPlaneToPart(G[m]);
      // In the plane of this group, the z of the opposite end shows which way the tie leaves. The
      // crossing point further to that side is taken: with points at z -3 and 3 and the other end
      // at -800, the one at -3.
      const bool below = ClearlyBelow(in[1 - m]->z, 0.0);
      const bool inFirst = below ? in[m]->z < out[m]->z : in[m]->z > out[m]->z;
      R[m] = inFirst ? in[m] : out[m];
    }
    double dimA = 0.0, dimB = 0.0;
    const double length = MeasureDiagonal(M[0], R, O, &dimA, &dimB);
    // The length is rounded down to a full ten before the allowance comes off: 2347 becomes 2340,
    // then 2210. If the rope ends are also 2347 apart, trim is 68.5 at each end.
    const double cut = std::floor(length / 10) * 10 - kTieCutAllowance;
    const double trim = (Distance(R[0], R[1]) - cut) / 2;
    const double angle = std::atan(dimB / dimA) * 180 / kPi;
    result = CheckTieWireAngle(angle, flag != 0);
    // A result of 2 drops the tie before any bolt is changed, and the report after the loop still
    // receives it. Other results go on to build the tie.
    if (result == 2) continue;
    const char* profile = GetTieWireProfile();
    {
      CrWorkPlaneKeeper inMember;
      SetPlaneToPart(M[1]);
      HoleRecord holes[kHoleListSize];
      const int found = CollectPartHoles(M[1], R[1]->x, kTieHoleReach, 'W', holes);
      double upperGauge = 0.0, lowerGauge = 0.0, flange1 = 0.0, flange2 = 0.0, depth = 0.0;
      if (CalcMemberBackMarks(GetManufacturerCode(), M[1], &upperGauge, &lowerGauge, &flange1, &flange2, &depth) !=
          0)
        return 1;
      // Looks for another group on a gauge line of the second member at the same x. The break
      // leaves just the hole loop, so a match on the lower gauge replaces one on the upper.
      for (const double gauge : {upperGauge, lowerGauge})
        for (int k = 0; k < found; ++k)
          if (std::fabs(holes[k].y - gauge) < kTieHoleReach && holes[k].group != G[1]) {
            G[3] = holes[k].group;
            break;
          }
    }
    for (int m = 0; m < 2; ++m) {
      // An exact comparison works because the callers pass the marker value through without
      // arithmetic.
      if (O[m] == QZ_DEFAULT_DOUBLE) {
        ModifyBoltStandardM(G[m], GetTieWireClearance());
        continue;
      }
      if (BoltTieEndAtGauges(G[m], M[m], R[m]) != 0) {
        SetJointFailed(kMsgTieEndBolts);
        return 0;
      }
      // The standard comes from the record read before the end was bolted. The index m makes this
      // end's member the packed one and the opposite member the guide to its side.
      if (std::strstr(record[m].standard, "CSK")) CreateGaugePackerPlate(M, m, R[m]);
    }
    geo_point_s *a = nullptr, *b = nullptr;
    qz_point(&a, R[0]->x, R[0]->y, R[0]->z);
    qz_point(&b, R[1]->x, R[1]->y, R[1]->z);
    qz_part_attributes(assmPos, partPos, "DIAG TIE", "43A", 99, 0);
    // Opposite signs shorten the beam at both ends, which leaves it at the cut length and centred
    // between the rope ends.
    qz_position(trim, -trim, kInPlaneMI, 0.0, kRotationOB, 0.0, kDepthMI, 0.0);
    ApplyFinishCode(FinishCode, "", true, GetManufacturerCode());
    const int tie = qz_beam(profile, a, b);
    if (tie) SetCleatDimensions(tie, a, b, M[0], angle);
    G[0] = G[2];
    G[1] = G[3];
  }
  keep.restore();
  ReportTieWireResult(result);
  return 0;
}
