// Where a strut position lies: which way the two members face and the z of
// their faces toward each other, the hole points at their gauge lines, the
// levels where vertical test lines leave the members, and the work plane of
// a strut position (between two columns, or at a picked point).
#include <cmath>

#include "applications/qelm-ron/cladding/horizontal_cladding.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Added beyond the two points of a vertical test line, and to either side of rail 1's axis in
// CutRailForPlane, so that the line begins and ends outside the section it cuts.
constexpr double kTestLineReach = 1000.0;

// The line from a moved down by 1000 to b moved up by 1000 (or reversed).
void TestLine(const geo_point_s* a, const geo_point_s* b, bool upward, geo_point_s** from, geo_point_s** to) {
  // Direction matters as well as position: the cut points are numbered along the line, so point 1
  // is where it leaves the first wall it meets. Upward through the test's lower rail that is
  // 1532.5, downward through the upper one 3030.9.
  geo_point_s *low = nullptr, *high = nullptr;
  qz_point(&low, a->x, a->y, a->z - kTestLineReach);
  qz_point(&high, b->x, b->y, b->z + kTestLineReach);
  *from = upward ? low : high;
  *to = upward ? high : low;
}

// The cut points of the part with the line; count 0 when the part is not hit.
qz_polygon_s Cut(int part, geo_point_s* from, geo_point_s* to) {
  qz_polygon_s cut{};
  double first = 0.0;
  qz_part_with_line_cut(part, from, to, &cut, &first);
  return cut;
}

// A missing point reads as 0, which is also a possible height, so only the cut's count tells the
// two apart.
double CutZ(const qz_polygon_s& cut, int n) {
  return cut.points[n] ? cut.points[n]->z : 0.0;
}
double CutY(const qz_polygon_s& cut, int n) {
  return cut.points[n] ? cut.points[n]->y : 0.0;
}

}  // namespace

// Members come as lower, its framed part, upper, its framed part; list and box are read from the
// first of each pair, the coordinate system from the second. A member in no list leaves its facing
// entry untouched, so the caller must set a starting value, as the tests do with -1.
bool cr_HorizontalCladding::DetermineRailFacing(const int members[4], int facing[2], int profileTypes[2]) {
  // These fields outlive the call and are read through getters, so they are cleared first;
  // otherwise an eaves beam found for an earlier pair would still count.
  EavesBeamAtTop = false;
  RailBottomZ[0] = RailBottomZ[1] = 0.0;
  ICrData* data = GetData();
  for (int k = 0; k < 2; ++k) {
    const int part = members[2 * k], framed = members[2 * k + 1];
    geo_extrema_s box{};
    qz_part_extrema(part, &box);
    qz_profile_data_s profile{};
    qz_profile_data(part, &profile);
    qz_plane_s system{};
    qz_part_coord_system(framed, &system);
    if (!system.origin || !system.x_point || !system.y_point) return false;
    geo_point_s* z = nullptr;
    qz_vector_product(&z, system.origin, system.x_point, system.origin, system.y_point);
    const double zz = z ? z->z : 0.0, oz = system.origin->z;
    profileTypes[k] = profile.type;
    double flange = profile.dims[6];     // byte 64
    const double web = profile.dims[1];  // byte 24
    const bool listB = data->IsProfileTypeInListB(part);
    if (k == 0) {
      // Despite the name, entry 0 starts at the lower member's highest z and entry 1 at the upper
      // member's lowest z: the two faces that look at each other.
      RailBottomZ[0] = box.zmax;
      if (data->IsProfileTypeInListC(part)) {
        facing[0] = 0;
        // For the test's list C rails zz is -6e6 and oz 1500, so the lower face drops by the
        // byte-24 value, 62, while the upper branch keeps the byte-64 value and rises by 68.
        if (!(zz > oz)) flange = web;
        RailBottomZ[0] -= flange;
      } else if (!listB) {
        // A list A member is accepted only as the upper one; as the lower one it ends the step.
        if (data->IsProfileTypeInListA(part)) return false;
      } else if (oz > zz) {
        facing[0] = 1;
      } else {
        facing[0] = 0;
        RailBottomZ[0] -= web;
      }
    } else {
      RailBottomZ[1] = box.zmin;
      if (data->IsProfileTypeInListC(part)) {
        facing[1] = 0;
        if (!(oz > zz)) flange = web;
        RailBottomZ[1] += flange;
      } else if (!listB) {
        if (data->IsProfileTypeInListA(part)) {
          facing[1] = 1;
          EavesBeamAtTop = true;
        }
      } else if (zz > oz) {
        facing[1] = 1;
      } else {
        facing[1] = 0;
        RailBottomZ[1] += web;
      }
    }
  }
  return true;
}

// Fills four points per member in the caller's plane: 0 and 1 at -w/2, 2 and 3 at +w/2, with the
// lower y first in each pair. The level searches below rely on this numbering.
void cr_HorizontalCladding::SetHolePointsAtGauges(int member0, int member1, double w, geo_point_s* points[2][4]) {
  const int members[2] = {member0, member1};
  for (int q = 0; q < 2; ++q) {
    CrWorkPlaneKeeper keep;
    const int member = members[q];
    qz_profile_data_s profile{};
    qz_profile_data(member, &profile);
    double top = 0.0, bottom = 0.0, topBack = 0.0, bottomBack = 0.0, depth = 0.0;
    ReadSideRailData(member, &top, &bottom, &topBack, &bottomBack, &depth);
    if (bottom > top) std::swap(top, bottom);
    SetPlaneToPart(member);
    geo_point_s *topPoint = nullptr, *bottomPoint = nullptr;
    if (GetData()->IsProfileTypeInListA(member)) {
      // A list A member has a single gauge line, so both points coincide and each low/high pair
      // falls on one place.
      const double z = bottomBack - profile.dims[1] / 2;
      qz_point(&topPoint, 0.0, 0.0, z);
      qz_point(&bottomPoint, 0.0, 0.0, z);
    } else {
      qz_point(&topPoint, 0.0, top, 0.0);
      qz_point(&bottomPoint, 0.0, bottom, 0.0);
    }
    // Point coordinates follow the current plane, so the caller's plane must be back before y and
    // z are compared and copied; low and high in the member's own plane may be swapped here.
    keep.restore();
    // Skipping leaves this member's entries as the caller set them; the level searches answer 0
    // when they find a null there.
    if (!topPoint || !bottomPoint) continue;
    const geo_point_s* L = bottomPoint->y > topPoint->y ? topPoint : bottomPoint;
    const geo_point_s* H = L == topPoint ? bottomPoint : topPoint;
    qz_point(&points[q][0], -w / 2, L->y, L->z);
    qz_point(&points[q][1], -w / 2, H->y, H->z);
    qz_point(&points[q][2], w / 2, L->y, L->z);
    qz_point(&points[q][3], w / 2, H->y, H->z);
  }
}

// Tests both sides of the strut, at points 1 and 3. Either side failing gives 0, and the levels of
// the second side replace those of the first.
int cr_HorizontalCladding::FindStrutEndLevels(const int A[2], const int B[4], geo_point_s* points[2][4],
                                              double levels[2], int flags[2]) {
  for (int j = 0; j < 2; ++j) {
    const geo_point_s* low = points[0][2 * j + 1];
    const geo_point_s* high = points[1][2 * j + 1];
    if (!low || !high) return 0;
    for (int i = 0; i < 2; ++i) {
      geo_point_s *from = nullptr, *to = nullptr;
      TestLine(low, high, i == 0, &from, &to);
      if (i == 1 && GetData()->IsProfileTypeInListA(B[2 + j])) {
        const qz_polygon_s cut = Cut(B[2 + j], from, to);
        // The last cut point is taken, the lowest one since this line runs downward. A[1] is not
        // consulted here, and the flag is 1.
        if (cut.count == 2) {
          levels[1] = CutZ(cut, 1);
        } else if (cut.count == 4) {
          levels[1] = CutZ(cut, 3);
        } else {
          return 0;
        }
        flags[1] = 1;
        continue;
      }
      const qz_polygon_s member = Cut(B[2 * i + j], from, to);
      if (member.count != 2) return 0;
      const double a = CutZ(member, 1);
      const qz_polygon_s other = Cut(A[i], from, to);
      if (other.count != 2) return 0;
      const double b = CutZ(other, 1);
      // Picks the face that reaches farther into the gap: the higher z at the lower end, the lower
      // z at the upper end. With a 1535 and b 1532.5 at the lower end, the level is 1535 and the
      // flag 1; a tie gives b and flag 0.
      const bool memberFirst = i == 0 ? b < a : a < b;
      levels[i] = memberFirst ? a : b;
      flags[i] = memberFirst ? 1 : 0;
    }
  }
  return 1;
}

int cr_HorizontalCladding::FindRailFaceLevels(int member0, int member1, geo_point_s* points[2][4], double levels[2],
                                              int flags[2]) {
  if (!points[0][1] || !points[1][1]) return 0;
  const int members[2] = {member0, member1};
  for (int k = 0; k < 2; ++k) {
    geo_point_s *from = nullptr, *to = nullptr;
    TestLine(points[0][1], points[1][1], k == 0, &from, &to);
    const qz_polygon_s cut = Cut(members[k], from, to);
    double z = CutZ(cut, 1);
    // From above, the test's eaves beam is cut at 6030, 6028.2, 5951.8 and 5950, so the level
    // falls from 6028.2 to 5950. Four cuts at the lower end are refused.
    if (cut.count == 4 && k == 1 && GetData()->IsProfileTypeInListA(members[k])) {
      z = std::min(z, CutZ(cut, 3));
    } else if (cut.count != 2) {
      return 0;
    }
    levels[k] = z;
    flags[k] = 0;
  }
  return 1;
}

// The cut of rail 1 across its depth, with the systems read in its own plane
// (which stays current). False when the rail's cut does not suit.
bool cr_HorizontalCladding::CutRailForPlane(int rail1, int rail2, qz_plane_s* system1, qz_plane_s* system2,
                                            qz_polygon_s* cut) {
  SetPlaneToPart(rail1);
  qz_part_coord_system(rail1, system1);
  qz_part_coord_system(rail2, system2);
  if (!system1->origin || !system1->x_point || !system2->origin) return false;
  // Cuts midway between the system's origin and its x point, along y, away from the rail's ends.
  const double half = (system1->x_point->x - system1->origin->x) / 2;
  geo_point_s *a = nullptr, *b = nullptr;
  qz_point(&a, system1->origin->x + half, system1->origin->y - kTestLineReach, system1->origin->z);
  qz_point(&b, system1->origin->x + half, system1->origin->y + kTestLineReach, system1->origin->z);
  *cut = Cut(rail1, a, b);
  qz_profile_data_s profile{};
  qz_profile_data(rail1, &profile);
  return NeedsRailCut(cut, profile.type);
}

// The plane at S with y toward S + (0, y, 0) and z toward the upper rail.
void cr_HorizontalCladding::SetPlaneAcross(double sx, double y, const qz_plane_s& system1, const qz_plane_s& system2) {
  // X is the product of the y and z directions, which keeps the axes right-handed: y 50 with z
  // 1500 gives x +75000, while y -50 turns x to the negative side.
  geo_point_s *S = nullptr, *Y = nullptr, *Z = nullptr, *X = nullptr;
  qz_point(&S, sx, 0.0, 0.0);
  qz_point(&Y, sx, y, 0.0);
  qz_point(&Z, sx, 0.0, system2.origin->z - system1.origin->z);
  qz_vector_product(&X, S, Y, S, Z);
  if (!X) return;
  geo_point_s* xPoint = nullptr;
  qz_point(&xPoint, S->x + X->x, S->y + X->y, S->z + X->z);
  qz_set_plane(S, xPoint, Y);
}

int cr_HorizontalCladding::SetPlaneAtPickedPoint(int a, const geo_point_s* picked, int rail1, int rail2) {
  if (!picked) return 0;
  qz_plane_s system1{}, system2{};
  qz_polygon_s cut{};
  if (!CutRailForPlane(rail1, rail2, &system1, &system2, &cut)) return 0;
  const double sx = picked->x;  // now in rail 1's system
  const double c1 = CutY(cut, 0);
  // The side flag a then chooses between the two edges, 0 taking the larger y and other values the
  // smaller.
  const double c2 = GetData()->IsProfileTypeInListC(rail1) ? CutY(cut, 1) : CutY(cut, 3);
  SetPlaneAcross(sx, a == 0 ? std::max(c1, c2) : std::min(c1, c2), system1, system2);
  return 1;
}

// On success the strut's plane stays current, so a caller needing its former plane must restore
// it. On failure rail 1's plane may be left current.
int cr_HorizontalCladding::SetStrutPlane(int column1, int column2, int rail1, int rail2, int n, int q,
                                         double* bayLength) {
  SetPlaneToPart(rail1);
  qz_plane_s c1{}, c2{};
  qz_part_coord_system(column1, &c1);
  qz_part_coord_system(column2, &c2);
  if (!c1.origin || !c2.origin) return 0;
  const double x1 = c1.origin->x, x2 = c2.origin->x, y1 = c1.origin->y;
  if (bayLength) *bayLength = std::fabs(x2 - x1);
  // Divides the bay into n + 1 equal parts, counted from column 1 toward column 2: q 2 of n 3 over
  // 6000 gives 3000. A q of 0 or n + 1 would fall on a column.
  const double sx = x1 + q * (x2 - x1) / (n + 1);
  qz_plane_s system1{}, system2{};
  qz_polygon_s cut{};
  if (!CutRailForPlane(rail1, rail2, &system1, &system2, &cut)) return 0;
  const int last = GetData()->IsProfileTypeInListC(rail1) ? cut.count - 1 : 3;
  const double first = CutY(cut, 0), far = CutY(cut, last);
  // Takes the edge farther from column 1's axis, so y points away from the column: with y1 -200
  // and edges at -100 and 100, the distances are 100 and 300 and y becomes 100.
  const double y = std::fabs(first - y1) > std::fabs(far - y1) ? first : far;
  SetPlaneAcross(sx, y, system1, system2);
  return 1;
}
