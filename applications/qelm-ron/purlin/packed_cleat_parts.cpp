// The packed cleat joints' cleats and packer plates; see packed_cleat_parts.h.
#include "applications/qelm-ron/purlin/packed_cleat_parts.h"

#include <cmath>
#include <cstdio>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/purlin/packed_cleat_records.h"
#include "applications/qelm-ron/purlin/packed_cleat_state.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_part_record.h"

namespace {

// Places the cleats and packer plates of one secondary as short beams in a work plane laid along
// that secondary. The three Create functions share one path: a keeper holds the caller's work
// plane, SetCleatPlane moves it, attributes and position are set, and Beam makes the part. In that
// plane x runs towards the setting-out point, y up the depth and z across the web, with side 0 at
// negative z. The cleats also read the variant from the PackedCleat() state and, when welded,
// leave the weld part's id there.
constexpr double kTeeHalfLength = 40.0;
constexpr double kPackerOverhang = 35.0;


// The part attributes of every part made here.
void Attributes(const qz_joint_s* joint, const char* name) {
  // The record texts are copied as 20 bytes without relying on a terminator; the zeroed 21st byte
  // ends a text that fills them all.
  char assembly[21] = {}, part[21] = {}, material[21] = {};
  std::memcpy(assembly, joint->texts20[4], 20);
  std::memcpy(part, joint->texts20[1], 20);
  std::memcpy(material, joint->texts20[0], 20);
  qz_part_attributes(assembly, part, name, material, joint->group, joint->field6);
}

// The coordinates are read in the current work plane, so the plane, attributes and position must
// be set before the call.
int Beam(const char* profile, double x1, double y1, double z1, double x2, double y2, double z2) {
  geo_point_s *a = nullptr, *b = nullptr;
  qz_point(&a, x1, y1, z1);
  qz_point(&b, x2, y2, z2);
  return qz_beam(profile, a, b);
}

// The packer profile: the record's for one bolt column, else the plate of
// the sleeve's column 10 + 56.
void PackerProfile(const PackedCleatSite& site, qz_screw_parameters_s* r, char* out, int size) {
  // A row spacing of 70 gives PLT126*6 when the bolts across are not exactly one.
  if (BoltAcross(*r) == 1)
    std::snprintf(out, size, "%s", ParamText<1444>(*site.parameters));
  else
    std::snprintf(out, size, "PLT%.0f*6", site.sleeve->RowSpacing + kPackerWidthAllowance);
}

// The cleat plane C of the site; answers the point's x in it.
double SetCleatPlane(const PackedCleatSite& site) {
  qz_plane_s s{};
  qz_part_coord_system(site.secondary, &s);
  SetPlaneAlongSecondary(s, site.point, false, 0.0);
  return site.point->x;
}

}  // namespace

int SecondaryIndex(const qz_joint_s* joint, int secondary) { return joint->secondary[0] == secondary ? 0 : 1; }

// Row spacing 70, stay height 50 and depth 200 give 35 + 50 - 100 = -15, a height measured from
// mid-depth.
double CleatReferenceHeight(const Sleeve& sleeve, int secondary) {
  return sleeve.RowSpacing / 2.0 + sleeve.StayHeight - ProfileOfPart(secondary).dims[kProfileDepth] / 2.0;
}

void SetPlaneAlongSecondary(const qz_plane_s& s, const geo_point_s* point, bool towardFarEnd, double shift) {
  // The plane goes to the secondary's own system first, because the x comparison and the point's y
  // and z below are meant in that system.
  SetPlaneFromPoints(s.origin, s.x_point, s.y_point);
  // With the origin at 0, the x point at 2990 and the setting-out point at 3000, 3000 > 10 makes
  // the origin the far end; a tie takes the x point.
  const geo_point_s* far =
      std::fabs(point->x - s.origin->x) > std::fabs(point->x - s.x_point->x) ? s.origin : s.x_point;
  geo_point_s *o = nullptr, *x = nullptr, *y = nullptr;
  if (towardFarEnd) {
    qz_point(&o, point->x + shift, point->y, point->z);
    qz_point(&x, far->x, point->y, point->z);
  } else {
    // Taking y and z from the point puts it on the new x axis, so its x is its distance from the
    // far end and smaller x lies back along the member. The shift is not used here.
    qz_point(&o, far->x, point->y, point->z);
    qz_point(&x, point->x, point->y, point->z);
  }
  qz_point(&y, o->x, o->y + kPlanePoint, o->z);
  SetPlaneFromPoints(o, x, y);
}

namespace {

// Where a cleat stands up the secondary's depth: its reference height a (the
// cleat reference height, 0 for a tee cleat of joint 106) and how far it runs
// above (la) and below (lb) it, both negated when the cleat is reversed (the
// parameter int at byte 40 is 1): by the variant, from the cleat length
// (double at byte 584) or the secondary-side bolt rows.
struct CleatSpan {
  double a = 0, la = 0, lb = 0;
};

CleatSpan PackedCleatSpan(const qz_joint_parameters_s& p, const Sleeve& sleeve, int secondary,
                          qz_screw_parameters_s r2) {
  const PackedCleatState& state = PackedCleat();
  const double length = ParamDouble<584>(p);
  CleatSpan span;
  span.a = CleatReferenceHeight(sleeve, secondary);
  if (state.TeeCleat && state.Variant == kPackedWelded) {
    span.a = 0.0;
    span.la = span.lb = IsUnset(length) ? kTeeHalfLength : length / 2.0;
  } else if (state.Variant == kPackedWelded && !IsUnset(length)) {
    // The top edge stays one bolt offset above the upper row and the rest of the length hangs
    // below: row spacing 70, offset 35 and length 200 give la = 70 and lb = 130.
    span.la = sleeve.RowSpacing / 2.0 + BoltOffset96(r2);
    span.lb = length - span.la;
  } else if ((state.Variant == kPackedPly || state.Variant == kPackedHalvane) && !IsUnset(length)) {
    span.la = span.lb = length / 2.0;
  } else {
    // Three rows 60 apart with offset 35 give 120 / 2 + 35 = 95 each way.
    span.la = span.lb = SpacingsUp(r2, BoltUp(r2)) / 2.0 + BoltOffset96(r2);
  }
  if (ParamInt<40>(p) == 1) span.la = -span.la, span.lb = -span.lb;
  return span;
}

}  // namespace

void CreatePackedCleats(const PackedCleatSite& site, int ids[2], qz_screw_parameters_s* r2) {
  CrWorkPlaneKeeper keeper;
  PackedCleatState& state = PackedCleat();
  const qz_joint_parameters_s& p = *site.parameters;
  const int index = SecondaryIndex(site.joint, site.secondary);
  const bool tee = state.TeeCleat && state.Variant == kPackedWelded;
  const CleatSpan span = PackedCleatSpan(p, *site.sleeve, site.secondary, *r2);
  const double a = span.a, la = span.la, lb = span.lb;
  const double teeWeb = tee ? ProfileByName(ParamText<1524>(p)).dims[kProfileWeb] : 0.0;
  const bool reversed = ParamInt<40>(p) == 1;
  // Half the web plus the double at byte 232 leaves a gap at the web face, where
  // CreateSecondaryPackers sets its plates.
  const double e = site.webThickness / 2.0 + ParamDouble<232>(p);
  const double b = ParamDouble<208>(p);
  const double x = SetCleatPlane(site) - b;
  const int sides = ParamInt<36>(p);
  Attributes(site.joint, "CLEAT");
  const char* profile = ParamText<1524>(p);
  ids[0] = ids[1] = 0;
  if (WantsSide(sides, 0)) {
    const double e0 = SideOffsetForVariant(index, 0, e);
    double y1 = a + la, y2 = a - lb;
    // Reversing mirrors the cleat about a, and the swap keeps the beam running downwards: a = -15,
    // la = 70, lb = 130 runs 55 to -145, while the negated values give -85 and 115, swapped to 115
    // and -85. Side 1 does the same running upwards.
    if (reversed) std::swap(y1, y2);
    if (tee)
      qz_position(0, 0, kInPlaneRE, 0, kRotationVO, 0, kDepthMI, -teeWeb / 2.0);
    else
      qz_position(0, 0, kInPlaneRE, 0, kRotationHI, 0, kDepthHI, 0);
    ids[0] = Beam(profile, x, y1, -e0, x, y2, -e0);
  }
  if (WantsSide(sides, 1)) {
    const double e1 = SideOffsetForVariant(index, 1, e);
    double y1 = a - lb, y2 = a + la;
    if (reversed) std::swap(y1, y2);
    if (tee)
      qz_position(0, 0, kInPlaneLI, 0, kRotationHI, 0, kDepthMI, teeWeb / 2.0);
    else
      qz_position(0, 0, kInPlaneLI, 0, kRotationVO, 0, kDepthVO, 0);
    ids[1] = Beam(profile, x, y1, e1, x, y2, e1);
  }
  // With cleats on both sides, side 1's id is the one kept; other variants leave the state's id
  // untouched.
  if (state.Variant == kPackedWelded) state.WeldPartId = ids[1] ? ids[1] : ids[0];
}

void CreatePrimaryPackers(const PackedCleatSite& site, int ids[2], qz_screw_parameters_s* r1) {
  CrWorkPlaneKeeper keeper;
  const qz_joint_parameters_s& p = *site.parameters;
  const double a = CleatReferenceHeight(*site.sleeve, site.secondary);
  const double e = site.webThickness / 2.0 + ParamDouble<232>(p);
  const double x = SetCleatPlane(site) - ParamDouble<208>(p);
  // Middle of the bolt group out from the web: e = 5.75, offset 50 and spacing 60 give z = 85.75,
  // and with l = 65 the plate covers 20.75 to 150.75.
  const double z = e + BoltOffset88(*r1) + BoltSpacing136(*r1) / 2.0;
  const double l = BoltSpacing136(*r1) / 2.0 + kPackerOverhang;
  Attributes(site.joint, "PACKING PLATE");
  char profile[80];
  PackerProfile(site, r1, profile, sizeof profile);
  const int sides = ParamInt<36>(p);
  ids[0] = ids[1] = 0;
  qz_position(0, 0, kInPlaneMI, 0, kRotationHI, 0, kDepthVO, 0);
  // Both sides' beams run towards negative z, so the same position settings put both plates on the
  // same side of x.
  if (WantsSide(sides, 0)) ids[0] = Beam(profile, x, a, -z + l, x, a, -z - l);
  qz_position(0, 0, kInPlaneMI, 0, kRotationHI, 0, kDepthVO, 0);
  if (WantsSide(sides, 1)) ids[1] = Beam(profile, x, a, z + l, x, a, z - l);
}

void CreateSecondaryPackers(const PackedCleatSite& site, int ids[2], qz_screw_parameters_s* r2) {
  CrWorkPlaneKeeper keeper;
  const qz_joint_parameters_s& p = *site.parameters;
  const double a = CleatReferenceHeight(*site.sleeve, site.secondary);
  // Steps back from the point by the gap at the primary, then the bolt offset and half the
  // spacing, to the middle of the bolt group.
  const double x =
      SetCleatPlane(site) - ParamDouble<208>(p) - BoltOffset88(*r2) - BoltSpacing136(*r2) / 2.0;
  const double z = site.webThickness / 2.0;
  const double l = BoltSpacing136(*r2) / 2.0 + kPackerOverhang;
  Attributes(site.joint, "PACKING PLATE");
  char profile[80];
  PackerProfile(site, r2, profile, sizeof profile);
  const int sides = ParamInt<36>(p);
  ids[0] = ids[1] = 0;
  // The two sides run in opposite x directions and take opposite depth settings, so changing one
  // of these alone would move the plate to the other side of its line.
  if (WantsSide(sides, 0)) {
    qz_position(0, 0, kInPlaneMI, 0, kRotationHI, 0, kDepthHI, 0);
    ids[0] = Beam(profile, x + l, a, -z, x - l, a, -z);
  }
  if (WantsSide(sides, 1)) {
    qz_position(0, 0, kInPlaneMI, 0, kRotationHI, 0, kDepthVO, 0);
    ids[1] = Beam(profile, x - l, a, z, x + l, a, z);
  }
}
