// The restraint geometry finders; see restraint_geometry.h.
#include "applications/qelm-ron/eaves/restraint_geometry.h"

#include <cmath>
#include <cstring>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/object_relations.h"
#include "applications/qelm-ron/common/part_holes.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "geometry/geo_flat.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"

namespace {

constexpr double kFaceReach = 250.0;
constexpr double kGeometryHoleTolerance = 0.5;
constexpr double kTestLineRise = 50.0;
constexpr double kInversionBand = 25.0;
constexpr double kFaceTolerance = 1.0;
constexpr double kApexTolerance = 1.0;
// Returned in place of a distance, without the caller's addition, so a caller must test for it
// before calculating with the result.
constexpr double kNoApex = -999.0;
constexpr int kZProfileType = 15;
constexpr int kCProfileType = 16;

bool Near(double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; }

// The part's "Zsleeve.dat" row.
bool SleeveRow(int part, Sleeve* row) {
  char profile[QZ_PROFILE_NAME_SIZE] = {};
  qz_part_profile(part, profile);
  char sleeveProfile[kTableTextSize] = {};
  return ReadSleeveData(profile, row, sleeveProfile) == 0;
}

// The unit z axis of the part's system, in the current plane.
geo_point_s PartZAxis(int part) {
  qz_plane_s system{};
  qz_part_coord_system(part, &system);
  // The cross product of the x and y directions gives z; its length depends on how far the
  // system's points lie from the origin, so it is scaled to 1.
  const geo_point_s x = *system.x_point - *system.origin, y = *system.y_point - *system.origin;
  geo_point_s z = x.CrossProduct(y);
  z.SetLength(1.0, 0.0);
  return z;
}

}  // namespace

RestraintSystem RestraintSystemOf(int part) {
  qz_plane_s p{};
  qz_part_coord_system(part, &p);
  return {p.origin, p.x_point, p.y_point};
}

int FindPartFaceAlongZ(int part, double x, double y, double direction, int* side, double* z) {
  if (!side || !z) return 1;
  geo_point_s *a = nullptr, *b = nullptr;
  qz_point(&a, x, y, -kFaceReach);
  qz_point(&b, x, y, kFaceReach);
  qz_polygon_s cut{};
  double flag = 0.0;
  qz_part_with_line_cut(part, a, b, &cut, &flag);
  // A line that misses the part or crosses it more than twice has no clear pair of faces; *side
  // and *z then keep the caller's values.
  if (cut.count != 2) return 1;
  // A direction within rounding of 0 (the other member's origin level with this one's) is not beyond it, so the
  // same model turned or moved takes the same face.
  if (BeyondRounding(direction, 0.0)) {
    *side = 1;
    *z = cut.points[1]->z;
  } else {
    *side = -1;
    *z = cut.points[0]->z;
  }
  return 0;
}

void FindWebHole(int part, const geo_point_s* point, double xTolerance, double upperGauge, double lowerGauge,
                 geo_point_s** hole, int* group) {
  PointAtWebHole(part, point, xTolerance, upperGauge, lowerGauge, hole, group);
}

void FindFlangeHole(int part, const geo_point_s* point, double xTolerance, double upperValue, double lowerValue,
                    geo_point_s** hole, int* group) {
  if (!point || !hole || !group) return;
  // Built before the plane changes, so that it holds the caller's plane and can give it back on
  // each return below. The point's coordinates are read after the change, in the part's system.
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(part);
  HoleRecord holes[kHoleListSize];
  const int n = CollectPartHoles(part, point->x, xTolerance, 'F', holes);
  // A point with z exactly 0 takes the lower value.
  const double target = point->z > 0 ? upperValue : lowerValue;
  for (int i = 0; i < n; ++i) {
    // The first hole in list order wins, not the nearest. The comparison is strict: for a target
    // of 30 a hole at 30.4 matches and one at 30.5 does not.
    if (!Near(holes[i].z, target, kGeometryHoleTolerance)) continue;
    qz_point(hole, holes[i].x, holes[i].y, holes[i].z);
    *group = holes[i].group;
    return;
  }
  // No hole matched: the caller still gets a usable point, and group 0 is the sign that no bolt
  // group belongs to it.
  qz_point(hole, point->x, 0.0, target);
  *group = 0;
}

int FindSleeveHolePair(int part, const geo_point_s* point, double xTolerance, double* upperY, double* lowerY,
                       int* sleeve, geo_point_s** hole, int* group) {
  if (!point || !upperY || !lowerY || !sleeve || !hole || !group) return 0;
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(part);
  HoleRecord holes[kHoleListSize];
  // With any other number of holes the upper and lower one cannot be told apart, and no output is
  // written.
  if (CollectPartHoles(part, point->x, xTolerance, 'W', holes) != 2) return 0;
  // The index is 0 or 1, so 1 - upper is the other hole; at equal y the first counts as upper.
  const int upper = holes[0].y >= holes[1].y ? 0 : 1;
  *upperY = holes[upper].y;
  *lowerY = holes[1 - upper].y;
  const HoleRecord& chosen = holes[point->y > 0 ? upper : 1 - upper];
  qz_point(hole, chosen.x, chosen.y, chosen.z);
  *group = chosen.group;
  double spacing = 0.0;
  *sleeve = FindSleeveOfBoltGroup(chosen.group, &spacing);
  // The hole, its group and both y values are already set here, so a result of 0 does not mean
  // that they are unchanged.
  if (*sleeve == 0) return 0;
  // The check is one-sided. Holes at y 60 and -60 are 120 apart: a spacing of 120 gives 1, a
  // spacing of 100 leaves 20 over and gives 0, and holes closer than the spacing also give 1.
  return *upperY - *lowerY - spacing > kGeometryHoleTolerance ? 0 : 1;
}

int FindSleeveOfBoltGroup(int group, double* spacing) {
  if (!spacing) return 0;
  for (int part : MasterConnections(group)) {
    Sleeve row{};
    // Parts without a sleeve row are passed over, and *spacing is written only when a row is
    // found.
    if (!SleeveRow(part, &row)) continue;
    *spacing = row.RowSpacing;
    return part;
  }
  return 0;
}

void SetConnectLineEnd(int type, int flag, int attributeObject, const geo_point_s* cleatStart,
                       const geo_point_s* cleatEnd, RestraintSystem purlin, RestraintSystem member,
                       qz_profile_data_s memberProfile, int memberFaceSide, qz_line_s* connectLine, int* invert,
                       double shift) {
  // Only the start of the connect line must exist. Its end may be null, since type 0 with the flag
  // and the plain types create it here; types 5 and 6 use the end the caller set.
  if (!cleatStart || !cleatEnd || !connectLine || !connectLine->p1 || !invert) return;
  *invert = 0;
  if (type == 5 || type == 6 || (type == 0 && flag)) {
    SetPlaneFromPoints(purlin.origin, purlin.xPoint, purlin.yPoint);
    if (type == 0 && flag) qz_point(&connectLine->p2, cleatEnd->x, connectLine->p1->y, cleatEnd->z);
    // Across the purlin: x along its former z.
    geo_point_s* zPoint = nullptr;
    // Both helper points are given in the purlin's system, so they must be made before the next
    // plane is set. The 1000 only gives the direction of the new x axis.
    qz_point(&zPoint, 0.0, 0.0, 1000.0);
    geo_point_s* origin = nullptr;
    qz_point(&origin, 0.0, 0.0, 0.0);
    SetPlaneFromPoints(origin, zPoint, purlin.yPoint);
    // Lines that never meet leave the end where it was.
    geo_point_s* end = nullptr;
    if (connectLine->p2 && qz_line_line_intersection(&end, connectLine->p1, connectLine->p2, cleatStart, cleatEnd, nullptr))
      connectLine->p2 = end;
    if (!connectLine->p2) return;
    // From here to the return heights are compared in the member's system, where y runs across its
    // depth.
    SetPlaneFromPoints(member.origin, member.xPoint, member.yPoint);
    geo_point_s *testStart = nullptr, *testEnd = nullptr, *crossing = nullptr;
    // The test line is the cleat line raised by 50 in the member's y; where the connect line
    // crosses it shows how that line passes the cleat.
    qz_point_add(&testStart, cleatStart, 0.0, kTestLineRise, 0.0);
    qz_point_add(&testEnd, cleatEnd, 0.0, kTestLineRise, 0.0);
    if (!qz_line_line_intersection(&crossing, testStart, testEnd, connectLine->p1, connectLine->p2, nullptr))
      crossing = nullptr;
    int inverted = 0;
    // An attribute of 1 gives *invert 0 and 2 gives 1. A missing attribute or a value of 0 leaves
    // the decision to the geometry below.
    if (qz_get_attribute_int("inverted", attributeObject, &inverted) && inverted != 0) {
      *invert = inverted - 1;
      return;
    }
    const double endY = connectLine->p2->y;
    // Without a crossing the end's own y stands in, so the test below still has two values. With
    // cleat ends at y 0 and 200, a crossing at 100 and an end at 50 give 0; a crossing at 70 and
    // an end at 20 give 1, as 20 is within 25 of 0.
    const double yc = crossing ? crossing->y : endY;
    *invert = Near(yc, cleatStart->y, kInversionBand) || Near(endY, cleatStart->y, kInversionBand) ||
                      Near(yc, cleatEnd->y, kInversionBand) || Near(endY, cleatEnd->y, kInversionBand)
                  ? 1
                  : 0;
    return;
  }
  double z = cleatEnd->z;
  // The side that takes the shift depends on the profile: type 8 on side -1 with a Z profile moves
  // a z of 30 by a shift of 5 to 35, while a C profile there stays at 30.
  if (type >= 7 && type <= 10 &&
      ((memberFaceSide == -1 && memberProfile.type == kZProfileType) ||
       (memberFaceSide == 1 && memberProfile.type == kCProfileType)))
    z += shift;
  qz_point(&connectLine->p2, cleatEnd->x, connectLine->p1->y, z);
}

void GetExtremaYPoints(int part, double x, geo_point_s** top, geo_point_s** bottom) {
  if (!top || !bottom) return;
  geo_extrema_s box{};
  // The box is taken in the plane in force, so a caller wanting the part's own top and bottom must
  // set its plane first. The x is passed through and not checked against the part's length.
  qz_part_extrema(part, &box);
  qz_point(top, x, box.ymax, 0.0);
  qz_point(bottom, x, box.ymin, 0.0);
}

double GetMemberFaceDistance(int part) {
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(part);
  geo_point_s first{}, last{};
  qz_select_part_points(part, &first, &last);
  geo_point_s *top = nullptr, *bottom = nullptr;
  GetExtremaYPoints(part, 0.0, &top, &bottom);
  double distance = std::fmax(std::fabs(top->y - first.y), std::fabs(bottom->y - first.y));
  Sleeve row{};
  // A box from y -300 to 0 with the defining line at 0 gives 300, equal to the height, so the
  // deduction is added; with the line at -150 the distance is 150 and stays so. A part without a
  // sleeve row keeps the plain distance.
  if (Near(distance, top->y - bottom->y, kFaceTolerance) && SleeveRow(part, &row)) distance += row.CleatLengthDeduction;
  return distance;
}

double GetApexDistance(int firstPart, int secondPart, double inset, double addition) {
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(firstPart);
  geo_point_s *top1 = nullptr, *bottom1 = nullptr, *top2 = nullptr, *bottom2 = nullptr;
  GetExtremaYPoints(firstPart, 0.0, &top1, &bottom1);
  // Read while the first part's plane is still set; both pairs of points are thus made at the same
  // x number, each in its own part's system.
  const double atX = top1->x;
  SetPlaneToPart(secondPart);
  GetExtremaYPoints(secondPart, atX, &top2, &bottom2);
  geo_point_s *p1 = nullptr, *p2 = nullptr;
  // The wider gap decides the direction for both members together, so their points are set in from
  // matching faces. Equal gaps take the second branch.
  if (qz_point_distance(bottom1, bottom2) > qz_point_distance(top1, top2)) {
    qz_point_extension(&p1, top1, bottom1, -inset);
    qz_point_extension(&p2, top2, bottom2, -inset);
  } else {
    qz_point_extension(&p1, bottom1, top1, -inset);
    qz_point_extension(&p2, bottom2, top2, -inset);
  }
  // The two lines meet in the plane that holds both, across the two axes:
  // cut in the work plane's own xy plane they would run along its z (the
  // second member's), and no member pair would ever have an apex.
  const geo_point_s z1 = PartZAxis(firstPart), z2 = PartZAxis(secondPart);
  const geo_point_s across = z1.CrossProduct(z2);
  const geo_point_s a1 = *p1, a2 = a1 + z1 * 1000.0, b1 = *p2, b2 = b1 + z2 * 1000.0;
  geo_point_s apex{};
  if (!geo_line_line_intersection_in_plane(&apex, &a1, &a2, &b1, &b2, &across, nullptr, nullptr)) return kNoApex;
  const double d1 = (apex - a1).Length(), d2 = (apex - b1).Length();
  // The meeting point counts only for a symmetric pair: distances of 500 and 500.6 give 500 plus
  // the addition, 500 and 502 give -999.
  return Near(d1, d2, kApexTolerance) ? d1 + addition : kNoApex;
}
