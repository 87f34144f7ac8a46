// The tie clamp joint: holes or bolt, fitted tie ends, strut cleat bolts
// and clamp plates of the ties that meet one purlin.
#include "applications/qelm-ron/ties/tie_clamp_joint.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "applications/qelm-ron/ties/strut_cleats.h"
#include "applications/qelm-ron/ties/tie_clamp_geometry.h"
#include "applications/qelm-ron/ties/tie_purlin_profile.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_part_record.h"

namespace {

const char kHoleStandard[] = "4.6XOX";
constexpr int kClampRailType = 23;
constexpr int kZedType = 17;
constexpr double kInsideStartFace = 1.0;  // how far inside a part's start face a line across it is pierced

std::string ClampShortText(const char (&text)[20]) {
  return std::string(text, strnlen(text, sizeof text));
}

const char* ClampProfile(const qz_profile_data_s& purlin) {
  const double depth = SectionHeight(purlin);
  if (purlin.type == kZedType && std::fabs(depth - 130) <= 5) return "QELM-RON-JE130";
  if ((purlin.type == kZedType || purlin.type == kClampRailType) && std::fabs(depth - 145) <= 5)
    return "QELM-RON-JE145";
  return "QELM-RON-JE";
}

// The clamp plate across the purlin at z, from x + 25 to x - 25: depth code 1 on a purlin within 10 of 175 deep,
// else 2, whichever side of the web the tie comes from.
void ClampPlate(const qz_joint_s* joint, const qz_profile_data_s& purlin, const geo_point_s& hit, double z) {
  const std::string assembly = ClampShortText(joint->texts20[4]), position = ClampShortText(joint->texts20[1]),
                    material = ClampShortText(joint->texts20[0]);
  qz_part_attributes(assembly.c_str(), position.c_str(), "CLAMP PLATE", material.c_str(), joint->group, 0);
  const int depthCode = std::fabs(SectionHeight(purlin) - 175) < 10 ? 1 : 2;
  qz_position(0, 0, 0, 0, 0, 0, depthCode, 0);
  const int plate = qz_beam(ClampProfile(purlin), PointAt(hit.x + 25, hit.y, z), PointAt(hit.x - 25, hit.y, z));
  if (plate > 0) qz_insert_attribute_string("PurlinProf", plate, TiePurlinProfileText());
}

// The x of the hit point moved by dx along the tie's y (or z) axis.
double MovedX(int tie, const geo_point_s& hit, double dx, bool alongY) {
  geo_point_s* moved = nullptr;
  {
    geo_point_s* at = PointAt(hit.x, hit.y, hit.z);
    CrWorkPlaneKeeper keep;
    SetPlaneToPart(tie);
    moved = PointAt(at->x, at->y + (alongY ? dx : 0), at->z + (alongY ? 0 : dx));
  }
  return moved->x;
}

// The hit point of the tie; a tie whose axis misses the purlin gets nothing
// made for it (not at the plane's origin) and one console line.
bool HitOrSay(int purlin, int tie, geo_point_s* hit) {
  if (FindTieHitPoint(purlin, tie, hit) > 0) return true;
  std::printf("Tie %d does not meet purlin %d: no holes or fitting.\n", tie, purlin);
  return false;
}

void TwoTies(const qz_joint_s* joint, int purlin, const qz_profile_data_s& profile, int tie0, int tie1, int cleat,
             double dx, double gap0, double gap1) {
  geo_point_s hit{};
  const qz_plane_s s0 = PartSystem(tie0), s1 = PartSystem(tie1);
  if (cleat > 0 && profile.type == kClampRailType) {
    const bool firstBelow = ClearlyBelow(s0.origin->z, 0.0);
    CreateCleatStrutBolts(purlin, firstBelow ? tie0 : tie1, cleat);
    FindRailTieHitPoint(purlin, tie1, &hit);
    CreateTieHoles(purlin, hit, kRoundTieHoles, kHoleStandard);
    FitTieAtPurlinCentre(purlin, firstBelow ? tie1 : tie0, hit, gap1);
  } else if (std::fabs(s0.origin->x - s1.origin->x) < 0.1 && std::fabs(s0.x_point->y - s1.origin->y) < 0.1) {
    if (HitOrSay(purlin, tie0, &hit)) {
      CreateTieHoles(purlin, hit, kRoundTieHoles, joint->text80);
      FitTieAtPurlinCentre(purlin, tie0, hit, gap0);
      if (std::fabs(dx) > 0.5) {
        geo_point_s second = hit;
        second.x = MovedX(tie0, hit, dx, true);
        CreateTieHoles(purlin, second, kRoundTieHoles, joint->text80);
      }
    }
    if (HitOrSay(purlin, tie1, &hit)) FitTieAtPurlinCentre(purlin, tie1, hit, gap1);
  } else {
    const int ties[2] = {tie0, tie1};
    const double gaps[2] = {gap0, gap1};
    for (int i = 0; i < 2; ++i) {
      if (!HitOrSay(purlin, ties[i], &hit)) continue;
      CreateTieHoles(purlin, hit, kSlottedTieHoles, joint->text80);
      FitTieAtPurlinCentre(purlin, ties[i], hit, gaps[i]);
    }
  }
  if (cleat > 0) {
    // At the last hit point, on the face the line across the purlin at its origin meets farther from the axis. The
    // origin lies on the purlin's start face: the line runs kInsideStartFace inside it, not along that face, where
    // which faces it meets would hang on rounding (how the model is turned or moved).
    qz_polygon_s cut{};
    double along = 0.0;
    double z = 0.0;
    if (qz_part_with_line_cut(purlin, PointAt(kInsideStartFace, 0, -1000), PointAt(kInsideStartFace, 0, 1000), &cut,
                              &along) > 0)
      for (int i = 0; i < cut.count && i < 2; ++i)
        if (std::fabs(cut.points[i]->z) > std::fabs(z)) z = cut.points[i]->z;
    ClampPlate(joint, profile, {hit.x, 0, 0}, z);
  }
}

void OneTie(const qz_joint_s* joint, const qz_joint_parameters_s& parameters, int purlin,
            const qz_profile_data_s& profile, int tie, int cleat, const std::string& tieStandard) {
  const char tieKind = parameters.texts80[1][0];
  const int kind = tieKind == 'T' ? kRoundTieHoles : kSlottedTieHoles;
  const double depth = SectionHeight(profile);
  geo_point_s hit{};
  if (!HitOrSay(purlin, tie, &hit)) return;
  const qz_plane_s s = PartSystem(tie);
  // "z of 0 or more": a tie that starts at the purlin's centre is not below it, however the model stands.
  const bool below = ClearlyBelow(s.origin->z, 0.0);
  if (parameters.ints[1] == 0) {
    if (tieStandard == kHoleStandard) {
      if (!(cleat > 0 && below)) CreateTieHoles(purlin, hit, kind, tieStandard.c_str());
      if (tieKind == 'M' && depth == 145.0 && hit.y != 0) {
        geo_point_s second = hit;
        second.y = hit.y > 0 ? -(depth / 2 - 20) : depth / 2 - 20;
        CreateTieHoles(purlin, second, kind, tieStandard.c_str());
      }
    } else if (!(cleat > 0 && !below)) {
      CreateTieEndBolt(purlin, tie, hit, tieStandard.c_str());
    }
  }
  if (cleat > 0 && profile.type == kClampRailType)
    CreateCleatStrutBolts(purlin, tie, cleat);
  else
    FitTieAtPurlinCentre(purlin, tie, hit, parameters.doubles[71]);
  if (parameters.ints[0] == 1 && tieKind != 'M') {
    // Of the tie's two ends the one farther from the purlin's middle tells the side: the plate a wall across.
    const geo_point_s* end = std::fabs(s.x_point->z) > std::fabs(s.origin->z) ? s.x_point : s.origin;
    const double t = SectionWall(profile);
    ClampPlate(joint, profile, hit, hit.z + (BeyondRounding(end->z, 0.0) ? -t : t));
  }
  const double dx = parameters.doubles[6];
  if (std::fabs(dx) > 0.5) {
    geo_point_s second = hit;
    second.x = MovedX(tie, hit, dx, tieKind == 'T');
    if (parameters.ints[1] == 0 && depth != 145.0) CreateTieHoles(purlin, second, kind, joint->text80);
  }
}

}  // namespace

int TieClampJoint23(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s,
                    qz_weld_parameters_s) {
  if (!joint) return 1;
  const std::string tieStandard(joint->text80, strnlen(joint->text80, sizeof joint->text80));
  std::memset(joint->text80, 0, sizeof joint->text80);
  std::memcpy(joint->text80, kHoleStandard, sizeof kHoleStandard);
  const int cleat = parameters.ints[9];
  // A refusal: the joint stops before it makes anything, and ends failed.
  if (cleat > 0 && parameters.ints[10] == 0) {
    SetJointFailed(kMsgStrutCleatWithoutWire);
    return 0;
  }
  const int purlin = joint->primary;
  const int tie0 = joint->secondary_count >= 1 ? joint->secondary[0] : 0;
  const int tie1 = joint->secondary_count >= 2 ? joint->secondary[1] : 0;
  const qz_profile_data_s profile = PartProfile(purlin);
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(purlin);
  if (tie0 > 0 && tie1 > 0)
    TwoTies(joint, purlin, profile, tie0, tie1, cleat, parameters.doubles[6], parameters.doubles[70],
            parameters.doubles[71]);
  else if (tie0 > 0 || tie1 > 0)
    OneTie(joint, parameters, purlin, profile, tie0 > 0 ? tie0 : tie1, cleat, tieStandard);
  return 1;
}
