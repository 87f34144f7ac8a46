// Rods, rod cleats and single holes of the strut runs.
#include "applications/qelm-ron/ties/strut_run_rods.h"

#include <cmath>
#include <string>
#include <utility>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/ties/macro_part_numbering.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "applications/qelm-ron/ties/strut_bolts.h"
#include "applications/qelm-ron/ties/strut_run_state.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"

namespace {

const char kRunLR[] = "QELM-RON-LR", kRunLV[] = "QELM-RON-LV";
const char kRunRodProfile[] = "QELM-RON-DXLG", kRunCleatProfile[] = "L60*80*2.7";
constexpr double kRodBoltDiameter = 16.0;
constexpr double kFromStrutEnd = 55.0, kAcross = 80.0, kAcrossAtRafter = 40.0, kBeyondPurlin = 130.0;
constexpr double kHalfCleat = 20.0, kRodAbove = 30.0, kRodEndOffset = 25.0, kHoleLine = 30.0;
constexpr int kRunHoleOnly = 100000;

void SetBoltSettings(int kind) {
  qz_screw_attributes("M", kRodBoltDiameter, 100, "4.6XOX", 2, 0, 0, 0, 99, kind, 0, QZ_DEFAULT);
}

// +1 when the other member's origin lies at positive y of the current plane.
double SideOf(int other) {
  return PartOrigin(other)->y > 0 ? 1.0 : -1.0;
}

// One hole through the strut alone at (x, y, 0) of the current plane.
void SingleHole(int strut, double x, double y) {
  SetBoltSettings(kRunHoleOnly);
  qz_position(0, 0, 0, 0, 0, 0, 0, 0);
  const qz_screw_positions_s grid = StrutBoltRow(strut, kRodBoltDiameter, 1, 0);
  qz_screws(PointAt(x, y, 0), PointAt(x + kHoleLine, y, 0), 1, &strut, grid);
}

// One hole in the strut near its start ("QELM-RON-LV") or its end
// ("QELM-RON-LR"), in its own system, on the side of the other member.
void HoleNearEnd(int strut, int other) {
  SetPlaneToPart(strut);
  const double t = SideOf(other);
  const geo_extrema_s box = PartBox(strut);
  SingleHole(strut, PartProfileName(strut) == kRunLV ? box.xmin + kFromStrutEnd : box.xmax - kFromStrutEnd,
             kAcross * t);
}

// A rod with its two cleats from A (on the strut, whose system is the work
// plane) to B on bEnd, the other strut (at the strut offset) or the rafter
// (at its top face rafterTop, B's z), and its end bolts.
void RodWithCleats(int strut, int bEnd, bool atRafter, double t, geo_point_s* A, geo_point_s* B, double rafterTop,
                   const MacroPartNumbering& n) {
  const double a = std::atan2(std::fabs(A->y - B->y), std::fabs(A->x - B->x));
  const double u = kHalfCleat * std::sin(a), v = kHalfCleat * std::cos(a);
  const double h = -SectionWidth(PartProfile(strut)) / 2 - 0.3;
  const double zB = atRafter ? rafterTop : h;

  qz_part_attributes(n.assembly, UnsetStartNumberText(), "PLATE", n.material, n.group, 0);
  qz_position(0, 0, 1, -25, 1, 0, 1, 0);
  const int cleat1 = qz_beam(kRunCleatProfile, PointAt(A->x - t * u, A->y - v, h), PointAt(A->x + t * u, A->y + v, h));
  const int cleat2 =
      qz_beam(kRunCleatProfile, PointAt(B->x + t * u, B->y + v, zB), PointAt(B->x - t * u, B->y - v, zB));

  qz_part_attributes(n.assembly, n.part, "PLATE", n.material, n.group, 0);
  qz_position(kRodEndOffset, -kRodEndOffset, 0, 0, 0, 0, 0, 0);
  geo_point_s* start = PointAt(A->x, A->y, h + kRodAbove);
  geo_point_s* end = PointAt(B->x, B->y, B->z + (atRafter ? 0 : h) + kRodAbove);
  const int rod = qz_beam(kRunRodProfile, start, end);
  if (rod > 0) qz_insert_attribute_string("PurlinProf", rod, StrutRunState().purlinProfile);
  if (cleat1 <= 0 || cleat2 <= 0 || rod <= 0) return;

  qz_part_union(cleat1, rod);
  qz_part_union(cleat2, rod);
  // The rod's position stays current: its end bolts sit where the rod ends.
  start->z = 0;
  end->z = 0;
  SetBoltSettings(QZ_DEFAULT);
  const int first[2] = {rod, strut};
  qz_screws(start, end, 2, first, StrutBoltRow(strut, kRodBoltDiameter, 1, 0));
  qz_line_s line{start, end};
  qz_line_reverse(&line, start, end);
  if (atRafter) {
    line.p1->z = rafterTop;
    line.p2->z = rafterTop;
  }
  const int second[2] = {rod, bEnd};
  qz_screws(line.p1, line.p2, 2, second, StrutBoltRow(bEnd, kRodBoltDiameter, 1, 0));
  const double length = qz_point_distance(line.p1, line.p2);
  qz_insert_attribute_double("Dim_L", rod, &length);
}

// The height of the rafter's top face under (x, y) of the current plane (a
// strut's system): where the line down its z first meets the rafter. The
// rafter's box top is the fallback only: a strut that leans along the rafter
// (purlins of different depths) sees the box rise with the rafter's length,
// and a rod ending there would stand clear of the rafter.
double RafterTopUnder(int rafter, double x, double y, const geo_extrema_s& box) {
  qz_polygon_s cut{};
  double along = 0.0;
  if (qz_part_with_line_cut(rafter, PointAt(x, y, box.zmax + 1), PointAt(x, y, box.zmin - 1), &cut, &along) > 0 &&
      cut.count >= 1)
    return cut.points[0]->z;
  return box.zmax;
}

}  // namespace

void CreateStrutRunRod(int purlin, int strut, int strut2, int rafter, int attributeSource) {
  const MacroPartNumbering n =
      ReadMacroPartNumbering(attributeSource, {"grade", "assem", "assemnum", "partstring", "partnum"});
  CrWorkPlaneKeeper keep;
  if (rafter != 0) {
    const std::string profile = PartProfileName(strut);
    SetPlaneToPart(strut);
    const double t = SideOf(rafter);
    if (profile == kRunLR) {
      const geo_extrema_s s = PartBox(strut), r = PartBox(rafter);
      const double x = PartOrigin(purlin)->x + SectionWidth(PartProfile(purlin)) / 2 + kBeyondPurlin;
      const double y = PartOrigin(rafter)->y - kAcrossAtRafter * t;
      const double top = RafterTopUnder(rafter, x, y, r);
      geo_point_s* A = PointAt(s.xmax - kFromStrutEnd, kAcross * t, 0);
      geo_point_s* B = PointAt(x, y, top);
      RodWithCleats(strut, rafter, true, t, A, B, top, n);
    } else if (profile == kRunLV) {
      SingleHole(strut, PartBox(strut).xmin + kFromStrutEnd, kAcross * t);
    }
    return;
  }
  if (PartProfileName(strut) == kRunLV) std::swap(strut, strut2);
  const std::string first = PartProfileName(strut), second = PartProfileName(strut2);
  if (first == kRunLR) {
    SetPlaneToPart(strut);
    const double t = SideOf(strut2);
    const geo_extrema_s s = PartBox(strut);
    geo_point_s* A = PointAt(s.xmax - kFromStrutEnd, kAcross * t, 0);
    if (second == kRunLV) {
      const geo_extrema_s s2 = PartBox(strut2);
      geo_point_s* B = PointAt(s2.xmin + kFromStrutEnd, PartOrigin(strut2)->y - kAcross * t, 0);
      RodWithCleats(strut, strut2, false, t, A, B, 0, n);
      return;
    }
    SingleHole(strut, A->x, A->y);
    if (second == kRunLR) HoleNearEnd(strut2, strut);
  } else if (second == kRunLV || second == kRunLR) {
    HoleNearEnd(strut2, strut);
  }
}
