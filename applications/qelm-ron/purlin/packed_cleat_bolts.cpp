// The packed cleat joints' bolt groups; see packed_cleat_bolts.h.
#include "applications/qelm-ron/purlin/packed_cleat_bolts.h"

#include <cmath>

#include "applications/qelm-ron/common/bolt_groups.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/cr_points.h"
#include "applications/qelm-ron/common/number_lists.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/purlin/packed_cleat_checks.h"
#include "applications/qelm-ron/purlin/packed_cleat_fit.h"
#include "applications/qelm-ron/purlin/packed_cleat_records.h"
#include "applications/qelm-ron/purlin/packed_cleat_state.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_part_record.h"

namespace {

// Each public function lays a plane along the secondary at the joint point, works out the bolt
// length from the layers to be passed, and bolts the parts in a list ordered along the bolt. Parts
// that do not exist are 0 in the list and are squeezed out before use. The hole pattern is
// computed on the list's first part, and attributes and position codes are settings that the next
// group takes up, so they come before it. Keepers put the plane back on return.
constexpr int kPlacingType = 3;
constexpr double kPackedBoltAllowance = 100.0;
constexpr double kTeeBoltAllowance = 30.0;
constexpr double kTestLineReach = 50.0;
constexpr double kRowLine = 100.0;

// The bolt settings of the record with the length and standard.
void Attributes(qz_screw_parameters_s& r, const qz_joint_s* joint, double length, const char* standard) {
  qz_screw_attributes(BoltSizeType(&r), BoltDiameter(r), length, standard, BoltHoleTolerance(r),
                      BoltAssemblyType(&r), BoltSlot1(&r), BoltSlot2(&r), joint->group, BoltKind(&r),
                      BoltOtherLength(&r), BoltThreadIn(&r));
  qz_set_bolt_options(BoltOption1(&r), BoltOption2(&r));
}

qz_screw_positions_s Positions(int part, qz_screw_parameters_s& r) {
  qz_screw_positions_s grid{};
  qz_screw_placing(kPlacingType, part, 0, &r, nullptr, &grid, QZ_DEFAULT_DOUBLE);
  return grid;
}

// One group along (x1, y1, z1)-(x2, y2, z2) through the compacted list, then
// the packer plates' own bolts.
void Group(int count, int* list, qz_screw_parameters_s& r, const qz_screw_positions_s& grid, double x1, double y1,
           double z1, double x2, double y2, double z2, const char* standard, const qz_joint_s* joint,
           double length) {
  // The packer plates are bolted with the same line and pattern, so their holes match those of the
  // main group.
  geo_point_s *a = nullptr, *b = nullptr;
  qz_point(&a, x1, y1, z1);
  qz_point(&b, x2, y2, z2);
  qz_screws(a, b, count, list, grid);
  BoltPackerPlates(count, list, &r, a, b, grid, standard, joint->group, BoltKind(&r), length);
}

// The twin first when it lies on the positive side of the plane (z for the
// secondary plane, x for the web plane), else the member first.
void PairOrder(int member, int twin, bool alongX, int out[2]) {
  // Without a twin out[1] is 0, and the caller's RemoveZeroEntries drops it. A twin lying exactly
  // on the plane comes second.
  out[0] = member;
  out[1] = twin;
  if (!twin) return;
  qz_plane_s t{};
  qz_part_coord_system(twin, &t);
  if ((alongX ? t.origin->x : t.origin->z) > 0) {
    out[0] = twin;
    out[1] = member;
  }
}

// The pair system of the secondary of the site.
qz_plane_s SecondaryPair(int secondary) {
  int twin = 0;
  FindTwinPart(secondary, &twin);
  qz_plane_s s{};
  double separation = 0;
  TwinPairCoordSystem(secondary, twin, &separation, &s);
  return s;
}

// The leg is read from the profile named in the parameters, not from a cleat already made.
double CleatLegThickness(const qz_joint_parameters_s& p) {
  return ProfileByName(ParamText<1524>(p)).dims[kProfileWeb];
}

}  // namespace

// Bolts the cleats to the secondary and its twin in one group. It writes defaults, and for a tee
// also an offset, into the caller's r2.
void BoltCleatsToSecondary(const PackedCleatSite& site, const int cleats[2], qz_screw_parameters_s* r2,
                           const int packers[2]) {
  CrWorkPlaneKeeper keeper;
  const PackedCleatState& state = PackedCleat();
  const qz_joint_parameters_s& p = *site.parameters;
  SetPlaneAlongSecondary(SecondaryPair(site.secondary), site.point, true, 0.0);
  int twin = 0;
  FindTwinPart(site.secondary, &twin);
  int members[2];
  PairOrder(site.secondary, twin, false, members);
  // From one outer cleat to the other. A single secondary without packers leaves three parts:
  // cleat, member, cleat.
  int list[6] = {cleats[0], packers[0], members[0], members[1], packers[1], cleats[1]};
  const int n = RemoveZeroEntries(list, 6);
  const double b = ParamDouble<208>(p);
  const bool tee = state.Variant == kPackedWelded && state.TeeCleat;
  if (tee) {
    geo_point_s fit{};
    // The saved line is held in other coordinates, so its point is converted to the plane just set
    // before the x values are compared.
    PointToLocal(state.SavedFitLine[0].x, state.SavedFitLine[0].y, state.SavedFitLine[0].z, &fit);
    // With the joint point at x 0, the fit line at -80 and b = 25, the offset is 80 - 25 + 30 =
    // 85.
    BoltOffset88(*r2) = std::fabs(site.point->x - fit.x) - b + kTeeBoltAllowance;
  }
  // Half the height of all rows plus the start offset, which qz_position takes back at the first
  // bolt. For rows 100 apart, an offset of 10 and a = 20, the line starts at 80 and the bolts sit
  // at 70 and -30, evenly about a.
  const double h = SpacingsUp(*r2, BoltUp(*r2)) / 2.0 + BoltOffset96(*r2);
  const double a = tee ? 0.0 : CleatReferenceHeight(*site.sleeve, site.secondary);
  const double length = 2.0 * CleatLegThickness(p) + site.webThickness + kPackedBoltAllowance;
  Attributes(*r2, site.joint, length, ParamText<1364>(p));
  const int sides = ParamInt<36>(p);
  qz_position(BoltOffset96(*r2), 0, kInPlaneMI, 0, sides == 0 ? kRotationHI : kRotationVO, 0, kDepthMI, 0);
  // Settled before Positions is called, as the pattern is computed from these values.
  if (IsUnset(BoltAcross(*r2))) BoltAcross(*r2) = 2;
  if (BoltAcross(*r2) > 1 && IsUnset(BoltSpacing128(*r2))) BoltSpacing128(*r2) = 0.0;
  const qz_screw_positions_s grid = Positions(list[0], *r2);
  double y1 = a + h, y2 = a - h;
  // With both sides wanted the line runs upwards, and the rotation code above changes with it.
  if (sides == 0) std::swap(y1, y2);
  Group(n, list, *r2, grid, b, y1, 0, b, y2, 0, ParamText<1364>(p), site.joint, length);
}

// Bolts the cleats on both faces of the primary's web, one group for each wanted side of the
// secondary. When the web cannot be measured it returns false before any setting or plane is
// changed.
bool BoltCleatsThroughWeb(int primary, const PackedCleatSite& site, const int cleats[4], qz_screw_parameters_s* r1,
                          const int packers[4]) {
  double webOffset = 0, primaryWeb = 0;
  if (!MeasureWebOffset(primary, *site.sleeve, &webOffset, &primaryWeb)) return false;
  CrWorkPlaneKeeper keeper;
  const qz_joint_parameters_s& p = *site.parameters;
  SetPlaneAlongSecondary(SecondaryPair(site.secondary), site.point, true, -primaryWeb / 2.0);
  int twin = 0;
  FindTwinPart(primary, &twin);
  int members[2];
  PairOrder(primary, twin, true, members);
  const double b = ParamDouble<208>(p);
  const double a = CleatReferenceHeight(*site.sleeve, site.secondary);
  // Half the secondary's web plus the parameter's distance: how far a group stands from the middle
  // of the secondary.
  const double e = site.webThickness / 2.0 + ParamDouble<232>(p);
  const double h = BoltSpacingUp(*r1, 1) / 2.0 + BoltOffset96(*r1);
  const double length = 2.0 * (CleatLegThickness(p) + b) + primaryWeb + kPackedBoltAllowance;
  const char* standard = ParamText<1604>(p);
  Attributes(*r1, site.joint, length, standard);
  const int index = SecondaryIndex(site.joint, site.secondary);
  const int sides = ParamInt<36>(p);
  if (WantsSide(sides, 0)) {
    const double e0 = SideOffsetForVariant(index, 0, e);
    // Cleats 0 and 3 face each other across the web on this side, with their packers inside and
    // the primary pair between them.
    int list[6] = {cleats[0], packers[0], members[0], members[1], packers[3], cleats[3]};
    const int n = RemoveZeroEntries(list, 6);
    const qz_screw_positions_s grid = Positions(list[0], *r1);
    qz_position(BoltOffset96(*r1), 0, kInPlaneMI, 0, kRotationOB, 0, kDepthMI, 0);
    Group(n, list, *r1, grid, 0, a + h, e0, 0, a - h, e0, standard, site.joint, length);
  }
  if (WantsSide(sides, 1)) {
    const double e1 = SideOffsetForVariant(index, 1, e);
    // Cleats 1 and 2 make the other side. Its line runs upwards at negative z with the opposite
    // rotation, so the pattern is mirrored.
    int list[6] = {cleats[1], packers[1], members[0], members[1], packers[2], cleats[2]};
    const int n = RemoveZeroEntries(list, 6);
    const qz_screw_positions_s grid = Positions(list[0], *r1);
    qz_position(BoltOffset96(*r1), 0, kInPlaneMI, 0, kRotationUN, 0, kDepthMI, 0);
    Group(n, list, *r1, grid, 0, a - h, -e1, 0, a + h, -e1, standard, site.joint, length);
  }
  return true;
}

// Bolts one cleat on each wanted side to the primary's flange, a separate bolt group for each row,
// since the rows may meet different members.
void BoltCleatsToFlange(int primary, const PackedCleatSite& site, const int cleats[4], qz_screw_parameters_s* r1,
                        const int packers[4]) {
  CrWorkPlaneKeeper keeper;
  const qz_joint_parameters_s& p = *site.parameters;
  const double secondaryWeb = ProfileOfPart(site.secondary).dims[kProfileWeb];
  SetPlaneAlongSecondary(SecondaryPair(site.secondary), site.point, true, -secondaryWeb / 2.0);
  const double b = ParamDouble<208>(p);
  const double length = ProfileByName(ParamText<1524>(p)).dims[kProfileFlange] + b + kPackedBoltAllowance;
  const int rows = BoltUp(*r1);
  // The row count is kept in `rows` and the record set to one, so that a group does not lay out
  // the second row again. The caller's record keeps the 1.
  BoltUp(*r1) = 1;
  const char* standard = ParamText<1604>(p);
  Attributes(*r1, site.joint, length, standard);
  int twin = 0;
  FindTwinPart(primary, &twin);
  const double a = CleatReferenceHeight(*site.sleeve, site.secondary);
  const double e = site.webThickness / 2.0 + ParamDouble<232>(p);
  const double d88 = BoltOffset88(*r1);
  const double half = BoltSpacingUp(*r1, 1) / 2.0;
  const int index = SecondaryIndex(site.joint, site.secondary);
  const int sides = ParamInt<36>(p);
  // Whether the test line across at (y, z) pierces the part.
  auto pierced = [&](int part, double y, double z) {
    if (!part) return 0;
    geo_extrema_s box{};
    // The line is taken 50 past the primary's box at both ends, and the same line serves to test
    // the twin.
    qz_part_extrema(primary, &box);
    geo_point_s *u = nullptr, *v = nullptr;
    qz_point(&u, box.xmax + kTestLineReach, y, z);
    qz_point(&v, box.xmin - kTestLineReach, y, z);
    qz_polygon_s cut{};
    double first = 0;
    return qz_part_with_line_cut(part, u, v, &cut, &first) ? part : 0;
  };
  for (int side = 0; side < 2; ++side) {
    if (!WantsSide(sides, side)) continue;
    const double es = SideOffsetForVariant(index, side, e);
    for (int j = 0; j < rows; ++j) {
      // With a = 20 and a spacing of 100 the rows are at 70 and -30.
      const double y = j == 0 ? a + half : a - half;
      const double z = side == 0 ? es + d88 : -es - d88;
      // A member that the bolt would miss becomes 0 and drops out of the list, so the group holds
      // only parts the bolt really passes.
      const int prim = pierced(primary, y, z), tw = pierced(twin, y, z);
      int list[4];
      if (side == 0) {
        list[0] = cleats[0], list[1] = packers[0], list[2] = prim, list[3] = tw;
      } else {
        // The cleat comes last here and first on side 0, so the pattern is computed on a different
        // kind of part for each side.
        list[0] = prim, list[1] = tw, list[2] = packers[1], list[3] = cleats[1];
      }
      const int n = RemoveZeroEntries(list, 4);
      const qz_screw_positions_s grid = Positions(list[0], *r1);
      qz_position(0, 0, kInPlaneMI, 0, side == 0 ? kRotationOB : kRotationUN, 0, kDepthMI, 0);
      if (side == 0)
        Group(n, list, *r1, grid, 0, y, es, 0, y - kRowLine, es, standard, site.joint, length);
      else
        Group(n, list, *r1, grid, 0, y, -es, 0, y + kRowLine, -es, standard, site.joint, length);
    }
  }
}

// Puts bolts in the cleats alone, without the primary or any packers, so each group has one part.
// A side is made only when it is wanted and its cleat exists.
void BoltDetailCleats(const PackedCleatSite& site, const int cleats[2], qz_screw_parameters_s* rb) {
  CrWorkPlaneKeeper keeper;
  const qz_joint_parameters_s& p = *site.parameters;
  SetPlaneAlongSecondary(SecondaryPair(site.secondary), site.point, true, 0.0);
  const double a = CleatReferenceHeight(*site.sleeve, site.secondary);
  const double h = BoltSpacingUp(*rb, 1) / 2.0 + BoltOffset96(*rb);
  const double e = site.webThickness / 2.0 + ParamDouble<232>(p);
  const double length = 2.0 * (CleatLegThickness(p) + ParamDouble<208>(p)) + kPackedBoltAllowance;
  Attributes(*rb, site.joint, length, ParamText<1604>(p));
  // The positions are laid out on the first cleat made (side 1 alone: its own).
  const qz_screw_positions_s grid = Positions(cleats[0] ? cleats[0] : cleats[1], *rb);
  const int sides = ParamInt<36>(p);
  if (WantsSide(sides, 0) && cleats[0]) {
    int list[1] = {cleats[0]};
    qz_position(BoltOffset96(*rb), 0, kInPlaneMI, 0, kRotationOB, 0, kDepthMI, 0);
    geo_point_s *u = nullptr, *v = nullptr;
    qz_point(&u, 0, a + h, e);
    qz_point(&v, 0, a - h, e);
    qz_screws(u, v, 1, list, grid);
  }
  if (WantsSide(sides, 1) && cleats[1]) {
    int list[1] = {cleats[1]};
    qz_position(BoltOffset96(*rb), 0, kInPlaneMI, 0, kRotationUN, 0, kDepthMI, 0);
    geo_point_s *u = nullptr, *v = nullptr;
    // The reverse of side 0: upwards at negative z, so both cleats get their bolts at the same
    // heights.
    qz_point(&u, 0, a - h, -e);
    qz_point(&v, 0, a + h, -e);
    qz_screws(u, v, 1, list, grid);
  }
}
