// The packed cleat engine and its joint entries; see packed_cleat_joint.h.
#include "applications/qelm-ron/purlin/packed_cleat_joint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/profile_checks.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/purlin/packed_cleat_bolts.h"
#include "applications/qelm-ron/purlin/packed_cleat_checks.h"
#include "applications/qelm-ron/purlin/packed_cleat_data.h"
#include "applications/qelm-ron/purlin/packed_cleat_fit.h"
#include "applications/qelm-ron/purlin/packed_cleat_parts.h"
#include "applications/qelm-ron/purlin/packed_cleat_records.h"
#include "applications/qelm-ron/purlin/packed_cleat_state.h"
#include "applications/qelm-ron/purlin/packed_cleat_trim.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_weld.h"
#include "tools/interface/tool_dstring.h"

namespace {

constexpr double kMaxWeldedCleat = 450.0;
constexpr double kWeldedGap = 5.0;
constexpr double kMordaxGap = 3.0;
constexpr double kPresetGauge = 25.0;
constexpr double kPresetDiameter = 12.0;
constexpr int kWeldType = 10;
constexpr double kWeldSize = 8.0;
constexpr int kWeldPlusY = 3, kWeldMinusY = 4;
const char kWeldedBoltStandard[] = "8.8XOX";

// The profile name of the part compared on n characters, case ignored.
bool ProfileBegins(int part, const char* stem) {
  char name[64] = {};
  qz_part_profile(part, name);
  return tool_strnicmp(name, stem, static_cast<int>(std::strlen(stem))) == 0;
}

// Joints 114 and 115: one bolt across by default, two rows on both sides.
void PresetRows(qz_screw_parameters_s& r1, qz_screw_parameters_s& r2) {
  if (IsUnset(BoltAcross(r1))) BoltAcross(r1) = 1;
  if (IsUnset(BoltAcross(r2))) BoltAcross(r2) = 1;
  if (IsUnset(BoltUp(r1))) {
    BoltUp(r2) = 2;
    BoltUp(r1) = 2;
  }
}

void PackerBoltKind(const qz_joint_parameters_s& p, qz_screw_parameters_s& r1, qz_screw_parameters_s& r2) {
  if (ParamInt<144>(p) == 1) BoltKind(&r1) = BoltKind(&r2) = kPackerBoltKind;
}

int MordaxKind(int part, bool primary) {
  char name[64] = {};
  qz_part_profile(part, name);
  if (tool_strnicmp(name, "MDX-XKW", 7) == 0) return 1;
  if (tool_strnicmp(name, "MDX-SKW", 7) == 0) return 2;
  if (tool_strnicmp(name, "MDX-ZED", 7) == 0) return primary ? 3 : 1;
  return 0;
}

// A direction between two points of the current work plane.
struct Vec {
  double x, y, z;
};
Vec Between(const geo_point_s& a, const geo_point_s& b) { return {b.x - a.x, b.y - a.y, b.z - a.z}; }
Vec Cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Which way, for one secondary, the face on which its side-0 cleat stands points, and where its web stands off
// its axis: the cleat plane runs from the secondary's far end to its setting-out point, with the secondary's own
// depth direction as y, and side 0 lies at -z in it.
struct SideFacing {
  Vec sideZero;
  Vec webOff;
};
SideFacing FacingOf(int secondary, const geo_point_s& point) {
  qz_plane_s s{};
  qz_part_coord_system(secondary, &s);
  const Vec along = Between(*s.origin, *s.x_point);
  const Vec depth = Between(*s.origin, *s.y_point);
  const Vec toO = Between(point, *s.origin), toX = Between(point, *s.x_point);
  const bool originFar = std::fabs(Dot(toO, along)) > std::fabs(Dot(toX, along));
  const Vec toward = Between(originFar ? *s.origin : *s.x_point, point);
  const Vec z = Cross(toward, depth);
  SideFacing f{{-z.x, -z.y, -z.z}, {0, 0, 0}};
  // The setting-out point stands off the axis by the web's offset only.
  const Vec v = Between(*s.origin, point);
  const double a2 = Dot(along, along);
  const double t = a2 > 0 ? Dot(v, along) / a2 : 0.0;
  f.webOff = {v.x - t * along.x, v.y - t * along.y, v.z - t * along.z};
  return f;
}

// Two secondaries whose webs are equally thick are taken in an order of their own, not the order the user listed
// them in: the side the cleat sides are counted from (secondary 0's), the through-web bolts' plane and every
// per-secondary choice then follow the members, so the connection is the same listed either way. First is the
// one whose side-0 cleat stands on the back of its web (the face the web stands off the axis towards); where that
// does not tell them apart (twin pairs, webs on the axis or on opposite faces) the one whose side-0 face looks
// along the primary, the way the primary runs.
bool ListedOtherWayRound(int primary, const int secondaries[2], geo_point_s* const points[2]) {
  const qz_profile_data_s a = ProfileOfPart(secondaries[0]), b = ProfileOfPart(secondaries[1]);
  if (BeyondRounding(a.dims[kProfileWeb], b.dims[kProfileWeb]) || BeyondRounding(b.dims[kProfileWeb], a.dims[kProfileWeb]))
    return false;
  const SideFacing f0 = FacingOf(secondaries[0], *points[0]), f1 = FacingOf(secondaries[1], *points[1]);
  constexpr double kClear = 1e-6;
  int twin0 = 0, twin1 = 0;
  FindTwinPart(secondaries[0], &twin0);
  FindTwinPart(secondaries[1], &twin1);
  if (!twin0 && !twin1) {
    const double k0 = Dot(f0.sideZero, f0.webOff), k1 = Dot(f1.sideZero, f1.webOff);
    if (k0 > kClear && !(k1 > kClear)) return false;
    if (k1 > kClear && !(k0 > kClear)) return true;
  }
  qz_plane_s p{};
  qz_part_coord_system(primary, &p);
  const Vec along = Between(*p.origin, *p.x_point);
  const double k0 = Dot(f0.sideZero, along), k1 = Dot(f1.sideZero, along);
  return k1 > kClear && !(k0 > kClear);
}

}  // namespace

int PackedCleatJoint(qz_joint_s* joint, qz_joint_parameters_s p, qz_screw_parameters_s r1, qz_screw_parameters_s r2,
                     qz_weld_parameters_s) {
  PackedCleatState& state = PackedCleat();
  Sleeve sleeve{};
  geo_point_s* points[2] = {nullptr, nullptr};
  double webs[2] = {0, 0};
  int cleats[4] = {0, 0, 0, 0}, primaryPackers[4] = {0, 0, 0, 0}, secondaryPackers[4] = {0, 0, 0, 0};
  const int primary = joint->primary;
  int secondaries[2] = {joint->secondary[0], joint->secondary[1]};
  const int count = joint->secondary_count;
  // The engine's arrays hold two secondaries.
  if (count > 2) {
    ShowJointMessage(kPackedMsgSections);
    return 0;
  }

  if (ParamText<1604>(p)[0] == '\0') SetParamText<1604>(p, BoltStandardText(r1));
  if (ParamText<1364>(p)[0] == '\0') SetParamText<1364>(p, BoltStandardText(r2));

  int twin = 0;
  if (!CheckPackedCleatSections(primary, secondaries, count, &twin)) {
    ShowJointMessage(kPackedMsgSections);
    return 0;
  }
  int toWeb = 1;
  if (!CheckSecondaryPositions(primary, secondaries, count, kAngleTolerance, &toWeb)) {
    ShowJointMessage(kPackedMsgPositions);
    return 0;
  }

  state.TeeCleat = 0;
  if (state.Variant == kPackedWelded && std::strncmp(ParamText<1524>(p), "TEE", 3) == 0) {
    ParamDouble<208>(p) = 0.0;
    ParamDouble<232>(p) = 0.0;
    state.TeeCleat = 1;
  } else if (state.Variant != kPackedMordax && !ReadPackedCleatData(secondaries[0], &sleeve, &p, toWeb)) {
    ShowJointMessage(kPackedMsgData);
    return 0;
  }
  if (state.Variant == kPackedWelded && sleeve.SleeveType == 9 && sleeve.SubType == 4) {
    sleeve.StayHeight += sleeve.RowSpacing / 2.0;
    sleeve.RowSpacing = 0.0;
  }
  bool primaryPacking = false, secondaryPacking = false;
  if ((sleeve.SleeveType == 2 && state.Variant != kPackedWelded) || state.Variant == kPackedPacker ||
      state.Variant == kPackedFlm) {
    primaryPacking = Contains(ParamText<1604>(p), "CSK");
    secondaryPacking = Contains(ParamText<1364>(p), "CSK");
  }
  if (state.Variant != kPackedMordax) {
    const int marks = PreparePackedCleatBolts(sleeve, &r1, &r2, ParamText<1524>(p));
    if (marks == kPackedBackMarkOffTheCleat) {
      ShowJointMessage(kPackedMsgData);
      return 0;
    }
    if (marks == kPackedMsgNoBackMarks) SetJointWarning(kPackedMsgNoBackMarks);
  }
  if (state.Variant == kPackedWelded) {
    state.CleatAbove = BoltSpacingUp(r1, 1) / 2.0 + BoltOffset96(r2);
    state.CleatBelow = IsUnset(ParamDouble<584>(p)) ? state.CleatAbove : ParamDouble<584>(p) - state.CleatAbove;
    // The welded cleat (side 1's when it is made, as CreatePackedCleats picks it) reaches across from the web's
    // face over its packer and then its leg: an angle's leg across the purlin (byte 24) as the cleat stands.
    state.WeldedCleatSide = WantsSide(ParamInt<36>(p), 1) ? 1 : 0;
    const double packer = IsUnset(ParamDouble<232>(p)) ? 0.0 : ParamDouble<232>(p);
    const qz_profile_data_s cleat = ProfileByName(ParamText<1524>(p));
    const double leg = !state.TeeCleat && cleat.type == 2 ? cleat.dims[kProfileWidth] : 0.0;
    state.WeldedCleatAcross[0] = packer;
    state.WeldedCleatAcross[1] = packer + leg;
  }

  const int n = count < 2 ? count : 2;
  for (int i = 0; i < n; ++i) {
    FitSecondaryAtPrimary(primary, secondaries[i], ParamDouble<216>(p));
    if (twin) {
      int other = 0;
      FindTwinPart(secondaries[i], &other);
      if (other) FitSecondaryAtPrimary(primary, other, ParamDouble<216>(p));
    }
    state.ToWeb = toWeb;
    if (toWeb)
      SetOutCleatAtWeb(primary, secondaries[i], sleeve, &points[i], &webs[i]);
    else
      SetOutCleatAtFlange(primary, secondaries[i], sleeve, &points[i], &webs[i]);
  }

  // The listing names the second trim cleat's profile in the Mordax variant: there its order is the user's.
  qz_joint_s listed = *joint;
  if (n == 2 && state.Variant != kPackedMordax && points[0] && points[1] &&
      ListedOtherWayRound(primary, secondaries, points)) {
    std::swap(secondaries[0], secondaries[1]);
    std::swap(points[0], points[1]);
    std::swap(webs[0], webs[1]);
    std::swap(listed.secondary[0], listed.secondary[1]);
    std::swap(state.VariantTwoDirection[0], state.VariantTwoDirection[1]);
  }
  const double kept88[2] = {BoltOffset88(r1), BoltOffset88(r2)};
  if (n == 2 && webs[1] > webs[0]) webs[0] = webs[1];
  for (int i = 0; i < n; ++i) {
    if (!points[i]) {
      ShowJointMessage(kPackedMsgPositions);
      return 0;
    }
    const int kind = state.MordaxSecondaryKind[i];
    if (state.Variant == kPackedMordax && (kind == 1 || kind == 2)) {
      char name[64] = {};
      char sleeveProfile[80] = {};
      qz_part_profile(secondaries[i], name);
      // A section the sleeve table does not hold (or a table that cannot be
      // read) has no packing, cleat or bolt sizes: refused as the other
      // variants refuse it, before this secondary's cleats are made.
      if (ReadSleeveData(name, &sleeve, sleeveProfile) != 0) {
        ShowJointMessage(kPackedMsgData);
        return 0;
      }
      primaryPacking = sleeve.SleeveType == 2 && state.PrimaryCsk;
      secondaryPacking = sleeve.SleeveType == 2 && state.SecondaryCsk;
      if (i == 1) SetParamText<1524>(p, ParamText<1684>(p));
      double trimOffset = 0.0;
      const int trimmed = SelectTrimCleat(&p, primary, secondaries[i], i, &r2);
      if (trimmed) trimOffset = BoltOffset96(r2);
      if (i == 1) {
        BoltOffset88(r1) = kept88[0];
        BoltOffset88(r2) = kept88[1];
      }
      if (PreparePackedCleatBolts(sleeve, &r1, &r2, ParamText<1524>(p)) == kPackedBackMarkOffTheCleat) {
        ShowJointMessage(kPackedMsgData);
        return 0;
      }
      if (trimmed) BoltOffset96(r1) = BoltOffset96(r2) = trimOffset;
    }
    PackedCleatSite site;
    site.secondary = secondaries[i];
    site.point = points[i];
    site.sleeve = &sleeve;
    site.parameters = &p;
    site.joint = &listed;
    site.webThickness = webs[0];
    CreatePackedCleats(site, &cleats[2 * i], &r2);
    if (primaryPacking) CreatePrimaryPackers(site, &primaryPackers[2 * i], &r1);
    if (secondaryPacking) CreateSecondaryPackers(site, &secondaryPackers[2 * i], &r2);
    BoltCleatsToSecondary(site, &cleats[2 * i], &r2, &secondaryPackers[2 * i]);
    if (n == 2 && ParamInt<36>(p) < 2) ParamInt<36>(p) = ParamInt<36>(p) == 0 ? 1 : 0;
  }

  if (state.Variant != kPackedWelded && n > 0) {
    PackedCleatSite site;
    site.secondary = secondaries[0];
    site.point = points[0];
    site.sleeve = &sleeve;
    site.parameters = &p;
    site.joint = &listed;
    site.webThickness = webs[0];
    // A failed web cut was shown to the user: the joint did not succeed.
    if (toWeb && !BoltCleatsThroughWeb(primary, site, cleats, &r1, primaryPackers)) return 0;
    if (!toWeb)
      BoltCleatsToFlange(primary, site, cleats, &r1, primaryPackers);
  }
  return 1;
}

int PackedCleatJoint101TwoBolts(qz_joint_s* joint, qz_joint_parameters_s p, qz_screw_parameters_s r1,
                                qz_screw_parameters_s r2, qz_weld_parameters_s w) {
  PackedCleat().Variant = kPackedDefault;
  return PackedCleatJoint(joint, p, r1, r2, w);
}

int PackedCleatJoint114TwoBolts(qz_joint_s* joint, qz_joint_parameters_s p, qz_screw_parameters_s r1,
                                qz_screw_parameters_s r2, qz_weld_parameters_s w) {
  PackedCleat().Variant = kPackedPacker;
  PackedCleat().CleatGauge = kPresetGauge;
  PresetRows(r1, r2);
  if (IsUnset(BoltDiameter(r1))) BoltDiameter(r1) = kPresetDiameter;
  return PackedCleatJoint(joint, p, r1, r2, w);
}

int PackedCleatJoint115TwoBolts(qz_joint_s* joint, qz_joint_parameters_s p, qz_screw_parameters_s r1,
                                qz_screw_parameters_s r2, qz_weld_parameters_s w) {
  PackedCleat().Variant = kPackedFlm;
  PackedCleat().CleatGauge = kPresetGauge;
  PresetRows(r1, r2);
  PackerBoltKind(p, r1, r2);
  return PackedCleatJoint(joint, p, r1, r2, w);
}

int PackedCleatJoint110TwoBolts(qz_joint_s* joint, qz_joint_parameters_s p, qz_screw_parameters_s r1,
                                qz_screw_parameters_s r2, qz_weld_parameters_s w) {
  PackedCleatState& state = PackedCleat();
  state.Variant = kPackedDefault;
  ParamInt<24>(p) = 1;
  state.CleatGauge = QZ_DEFAULT_DOUBLE;
  const int secondaries[2] = {joint->secondary[0], joint->secondary[1]};
  int sides[2] = {0, 0};
  const int count = joint->secondary_count < 2 ? joint->secondary_count : 2;
  ClassifySecondarySides(joint->primary, secondaries, sides, state.VariantTwoDirection, count);
  for (int i = 0; i < count; ++i) {
    if (ProfileBegins(secondaries[i], "HALV-X") || ProfileBegins(secondaries[i], "HALV-G"))
      state.Variant = kPackedHalvane;
    else if (ProfileBegins(secondaries[i], "PLY-"))
      state.Variant = kPackedPly;
  }
  return PackedCleatJoint(joint, p, r1, r2, w);
}

int PackedCleatJoint108TwoBolts(qz_joint_s* joint, qz_joint_parameters_s p, qz_screw_parameters_s r1,
                                qz_screw_parameters_s r2, qz_weld_parameters_s w) {
  PackedCleatState& state = PackedCleat();
  state.Variant = kPackedMordax;
  ClearMordaxFields();
  state.SecondaryCount = joint->secondary_count;
  state.MordaxPrimaryKind = MordaxKind(joint->primary, true);
  state.MordaxPrimary = state.MordaxPrimaryKind != 0 ? 1 : 0;
  const int count = joint->secondary_count < 2 ? joint->secondary_count : 2;
  for (int i = 0; i < count; ++i) {
    const int one[1] = {joint->secondary[i]};
    if (!CheckSecondaryPositions(joint->primary, one, 1, kAngleTolerance, &state.SecondaryToWeb[i])) {
      ShowJointMessage(kPackedMsgPositions);
      return 0;
    }
    state.MordaxSecondaryKind[i] = MordaxKind(joint->secondary[i], false);
  }
  state.SecondaryCsk = Contains(ParamText<1364>(p), "CSK") ? 1 : 0;
  state.PrimaryCsk = Contains(ParamText<1604>(p), "CSK") ? 1 : 0;
  const int secondaries[2] = {joint->secondary[0], joint->secondary[1]};
  ClassifySecondarySides(joint->primary, secondaries, state.SecondarySide, state.SecondaryDirection, count);
  if (IsUnset(ParamDouble<216>(p))) ParamDouble<216>(p) = kMordaxGap;
  if (IsUnset(ParamDouble<208>(p))) ParamDouble<208>(p) = 0.0;
  return PackedCleatJoint(joint, p, r1, r2, w);
}

int PackedCleatJoint106(qz_joint_s* joint, qz_joint_parameters_s p, qz_screw_parameters_s r2,
                        qz_weld_parameters_s w) {
  PackedCleatState& state = PackedCleat();
  qz_screw_parameters_s r1 = r2;
  BoltAcross(r1) = 0;
  BoltUp(r1) = 0;
  tool_strlcpy(BoltStandardText(r1), kWeldedBoltStandard, sizeof r1.text86);
  joint->secondary[1] = 0;
  if (!CheckPartProfileAllowed(joint->secondary[0])) {
    ShowJointMessage(kPackedMsgSections);
    return 0;
  }
  if (IsUnset(ParamDouble<216>(p))) ParamDouble<216>(p) = kWeldedGap;
  state.Variant = kPackedWelded;
  if (ParamDouble<584>(p) > kMaxWeldedCleat) {
    ShowJointMessage(kPackedMsgCleatTooLong);
    return 0;
  }
  state.TurnSign = ParamInt<40>(p) == 0 ? 1 : -1;
  if (BoltStandardText(r2)[0] == '\0') {
    tool_strlcpy(BoltStandardText(r2), kWeldedBoltStandard, sizeof r2.text86);
    tool_strlcpy(joint->text80, kWeldedBoltStandard, sizeof joint->text80);
  }
  state.BoltSizeCode = TruncatedInt(ParamDouble<168>(p));
  state.WeldPartId = 0;
  state.CleatAbove = state.CleatBelow = QZ_DEFAULT_DOUBLE;
  state.BothFlangesFlag = 0;
  PackerBoltKind(p, r1, r2);
  {
    CrWorkPlaneKeeper keeper;
    qz_plane_s s{};
    qz_part_coord_system(joint->secondary[0], &s);
    // Only 0 and 1 swap: both sides (2) and unset stay as they are. A y axis
    // square to the joint's z (rounding either way) is not higher: the side
    // must not hang on where the building stands.
    if (BeyondRounding(s.y_point->z, s.origin->z) && (ParamInt<36>(p) == 0 || ParamInt<36>(p) == 1))
      ParamInt<36>(p) = 1 - ParamInt<36>(p);
  }
  const int result = PackedCleatJoint(joint, p, r1, r2, w);
  if (result != 1 || state.WeldPartId == 0) return result;

  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(joint->primary);
  const int k = (state.ToWeb == 0 || state.FlangeCutFlag == 0) ? 1 : 0;
  if (w.type[k] != 0 || w.type2[k] != 0) {
    if (IsUnset(w.type[k])) w.type[k] = kWeldType;
    if (IsUnset(w.type2[k])) w.type2[k] = kWeldType;
    if (IsUnset(w.size[k])) w.size[k] = kWeldSize;
    if (IsUnset(w.size2[k])) w.size2[k] = kWeldSize;
    if (IsUnset(w.angle[k])) w.angle[k] = 0.0;
    if (IsUnset(w.angle2[k])) w.angle2[k] = 0.0;
    char text[25] = {};
    std::memcpy(text, w.text[k], 24);
    qz_welding_attributes(w.type[k], w.size[k], 0.0, 0.0, w.angle[k], w.finish[k], w.type2[k], w.size2[k], 0.0, 0.0,
                          w.angle2[k], w.finish2[k], text, w.around[k], w.wtype[k], 0);
    const int cleat[1] = {state.WeldPartId};
    qz_weld_position_s direction{};
    qz_welding_direction(kWeldPlusY, &direction);
    qz_welding(joint->primary, 1, cleat, &direction);
    if (k == 0 && state.FlangeCutFlag && state.BothFlangesFlag) {
      qz_weld_position_s back{};
      qz_welding_direction(kWeldMinusY, &back);
      qz_welding(joint->primary, 1, cleat, &back);
    }
  }
  return result;
}
