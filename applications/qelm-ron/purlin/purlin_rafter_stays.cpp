// The purlin cleat joint's rafter stays and their landings; see purlin_rafter_stays.h.
#include "applications/qelm-ron/purlin/purlin_rafter_stays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "applications/qelm-ron/common/backmark_tables.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/haunches.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/object_relations.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/part_line_cuts.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/common/stay_tables.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/purlin/purlin_cleat_messages.h"
#include "applications/qelm-ron/purlin/purlin_cleat_state.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "applications/qelm-ron/purlin/purlin_sleeve.h"
#include "applications/qelm-ron/purlin/purlin_stay_members.h"
#include "applications/qelm-ron/purlin/stay_bolt_record.h"
#include "applications/qelm-ron/purlin/stay_position.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_weld.h"
#include "libJointSub/qz_work_plane.h"
#include "tools/interface/tool_dstring.h"

namespace {

constexpr int kStayApplication = 23;
constexpr double kLippedCPlateHeight = 20.0;
constexpr const char* kStayCleatProfile = "TRN-STAY-CLT";
constexpr const char* kRestStayProfile = "TRN-REST-STAY";
constexpr const char* kDefaultStayProfile = "QELM-RON-XHK";
constexpr const char* kStayPlateProfile = "QELM-RON-HK3";

// The nested detail the stays run (prefix and number), kept by this stage alone.
int g_detailPrefix = 0;
int g_detailNumber = 0;

bool TypeWithHalfWidth(int type) { return type == 4 || type == 8 || type == 9 || type == kLippedCRafterType || type == 18; }
bool LippedOrBox(int type) { return type == kLippedCRafterType || type == 18; }

// Purlin offset across: where the stay's plane lies for the sleeve's sub-type.
double PurlinSideZ(const Sleeve& sleeve, const qz_profile_data_s& purlin) {
  const int sub = sleeve.SubType;
  if (sub == 11 || sub == 13 || sub == 14) return -purlin.dims[1] / 2.0;
  if (sub == 2 || sub == 12) return -purlin.dims[2] / 2.0 + sleeve.SleeveEdge;
  return -purlin.dims[2] / 2.0;
}

int RunDetail(qz_joint_s* sub, int number, const qz_joint_parameters_s& record, const qz_screw_parameters_s& bolt,
              const qz_weld_parameters_s& weld) {
  g_detailPrefix = kStayApplication;
  g_detailNumber = number;
  return qz_detail(sub, g_detailPrefix, g_detailNumber, record, bolt, weld);
}

// The landings a single purlin's detail made: its last part, or the one
// before when that is neither plate nor angle, and the part before that.
// (Detail 5's stay cleats are angles: passing over the last one would set
// side 1's stay out from side 2's cleat, across the rafter's web.)
void PickSinglePurlinLandings(const qz_joint_s* joint, int stayPlates[2]) {
  const int joint_id = joint->field1;
  stayPlates[0] = qz_last_joint_object_id(joint_id, kObjectTypePart);
  if (stayPlates[0] > 0) {
    qz_profile_data_s data{};
    qz_profile_data(stayPlates[0], &data);
    if (!IsStayLandingType(data.type))
      stayPlates[0] = qz_previous_joint_object_id(joint_id, kObjectTypePart, stayPlates[0]);
  }
  stayPlates[1] = qz_previous_joint_object_id(joint_id, kObjectTypePart, stayPlates[0]);
}

}  // namespace

StayPlatePlane EnterStayPlatePlane(int rafter) {
  StayPlatePlane plane;
  const qz_plane_s& saved = plane.saved;
  qz_get_current_plane_points(&plane.saved);
  qz_profile_data(rafter, &plane.rafter);
  qz_part_profile(rafter, plane.rafterProfile);
  qz_plane_s R{};
  qz_part_coord_system(rafter, &R);
  if (R.origin) qz_set_plane(R.origin, R.x_point, R.y_point);
  plane.s = saved.x_point && ClearlyBelow(saved.x_point->z, 0.0) ? -1.0 : 1.0;
  const double xo = saved.origin ? saved.origin->x : 0.0;
  const bool below = saved.origin && ClearlyBelow(saved.origin->y, 0.0);
  geo_point_s *W0 = nullptr, *W1 = nullptr, *W2 = nullptr;
  qz_point(&W0, xo, 0.0, 0.0);
  qz_point(&W1, xo, 0.0, 100.0 * plane.s);
  if (below)
    qz_point(&W2, xo, -10.0, 0.0);
  else
    qz_point(&W2, xo, 100.0, 10.0 * plane.s);
  qz_set_plane(W0, W1, W2);
  return plane;
}

double MeasureHaunchStep(int haunch, double z, double stayWidth) {
  const CrWorkPlaneKeeper saved;
  geo_point_s *o = nullptr, *x = nullptr, *y = nullptr;
  qz_point(&o, 0.0, 0.0, z);
  qz_point(&x, 0.0, 0.0, 1000.0);
  qz_point(&y, 0.0, -1000.0, 0.0);
  qz_set_plane(o, x, y);
  geo_extrema_s box{};
  qz_part_extrema(haunch, &box);
  const qz_polygon_s first = CutPartWithLine(haunch, 0.0, box.ymax + 50.0, 0.0, 0.0, box.ymin - 50.0, 0.0);
  const qz_polygon_s second =
      CutPartWithLine(haunch, stayWidth, box.ymax + 50.0, 0.0, stayWidth, box.ymin - 50.0, 0.0);
  if (first.count == 2 && second.count == 2) return second.points[0]->y - first.points[0]->y;
  return 0.0;
}

namespace {

struct Axis3 {
  double x, y, z;
};
Axis3 Normal(const qz_plane_s& p) {
  const Axis3 a{p.x_point->x - p.origin->x, p.x_point->y - p.origin->y, p.x_point->z - p.origin->z};
  const Axis3 b{p.y_point->x - p.origin->x, p.y_point->y - p.origin->y, p.y_point->z - p.origin->z};
  Axis3 n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  const double l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (l > 0.0) n = {n.x / l, n.y / l, n.z / l};
  return n;
}
double Along(const Axis3& n, const geo_point_s& p, const geo_point_s& from) {
  return n.x * (p.x - from.x) + n.y * (p.y - from.y) + n.z * (p.z - from.z);
}

// Which of the two cleats' rafter bolts stays as the one bolt through both: the one that goes in along the
// member's own z (as the member is drawn), else, both going in the same way, the one whose point lies further
// along it. The purlins' listing then changes neither the side the bolt goes in from nor where it stands.
bool KeepsSecondBolt(int member, int first, int second) {
  qz_plane_s m{}, a{}, b{};
  if (!qz_part_coord_system(member, &m) || !qz_part_coord_system(first, &a) || !qz_part_coord_system(second, &b))
    return false;
  const Axis3 z = Normal(m), za = Normal(a), zb = Normal(b);
  const double ka = z.x * za.x + z.y * za.y + z.z * za.z, kb = z.x * zb.x + z.y * zb.y + z.z * zb.z;
  constexpr double kSame = 1e-6;
  if (std::fabs(ka - kb) > kSame) return kb > ka;
  return Along(z, *b.origin, *m.origin) > Along(z, *a.origin, *m.origin) + kSame;
}

}  // namespace

int JoinStayCleatRafterBolts(int firstCleat, int secondCleat) {
  if (firstCleat <= 0 || secondCleat <= 0 || firstCleat == secondCleat) return 0;
  geo_extrema_s a{}, b{};
  if (!qz_part_extrema(firstCleat, &a) || !qz_part_extrema(secondCleat, &b)) return 0;
  constexpr double kSamePlace = 1.0;
  if (std::fabs(a.ymin - b.ymin) > kSamePlace || std::fabs(a.ymax - b.ymax) > kSamePlace ||
      std::fabs(a.zmin - b.zmin) > kSamePlace || std::fabs(a.zmax - b.zmax) > kSamePlace)
    return 0;
  for (int first : SubObjectsOfType(firstCleat, kObjectTypeBoltGroup)) {
    const std::vector<int> firstParts = MasterConnections(first);
    for (int second : SubObjectsOfType(secondCleat, kObjectTypeBoltGroup)) {
      if (second == first) return 0;  // already one bolt through both
      const std::vector<int> secondParts = MasterConnections(second);
      // The member both bolt the cleats to; a stay bolt lists its own stay.
      const auto member = std::find_if(firstParts.begin(), firstParts.end(), [&](int id) {
        return id != firstCleat && id != secondCleat &&
               std::find(secondParts.begin(), secondParts.end(), id) != secondParts.end();
      });
      if (member == firstParts.end()) continue;
      const bool secondKept = KeepsSecondBolt(*member, first, second);
      const int kept = secondKept ? second : first;
      const int added = secondKept ? firstCleat : secondCleat;
      const int own = secondKept ? secondCleat : firstCleat;
      std::vector<int> parts = secondKept ? secondParts : firstParts;
      if (!parts.empty() && parts.front() == own)
        parts.push_back(added);
      else
        parts.insert(parts.begin(), added);
      if (!qz_modify_bolt_parts(kept, static_cast<int>(parts.size()), parts.data())) return 0;
      qz_delete_object(secondKept ? first : second);
      return 1;
    }
  }
  return 0;
}

int FindStayHaunch(int rafter, double z, double setting, double* step) {
  *step = 0.0;
  const int rule = TruncatedInt(setting);
  if (rule == 1) return 0;
  const int haunch = FindHaunchAtStay(ListHaunches(rafter), z, step);
  if (*step < 100.0 && rule != 0) {
    *step = 0.0;
    return 0;
  }
  return haunch;
}

int FindHaunchAtStay(const int* haunches, double z, double* step) {
  *step = 0.0;
  int found = 0;
  for (int i = 0; haunches && i < kHaunchTableSize && haunches[i] != 0; ++i) {
    geo_extrema_s box{};
    qz_part_extrema(haunches[i], &box);
    geo_point_s *top = nullptr, *bottom = nullptr;
    qz_point(&top, 0.0, box.ymax + 1000.0, z);
    qz_point(&bottom, 0.0, box.ymin - 1000.0, z);
    qz_polygon_s hits{};
    double at = 0.0;
    qz_part_with_line_cut(haunches[i], top, bottom, &hits, &at);
    if (hits.count < 1) continue;
    found = haunches[i];
    *step = hits.count >= 2 ? std::fabs(hits.points[0]->y - hits.points[1]->y) : box.ymin - hits.points[0]->y;
  }
  return found;
}

int CreateStayPlate(qz_joint_s* joint, int sideCode, double stayFaceZ) {
  const int rafter = joint->primary;
  // The stay's face, in the purlin's plane the caller works in, and a point beside it on the side away from the
  // stay (the stay's standing leg lies on the face's -z side): the plate's outstanding leg lies on that face, on
  // that side, so the stay's bolt clamps stay and plate, and the plate's leg along the rafter's web, and the
  // rafter's bolt through it, keep clear of the stay's other leg.
  geo_point_s *face = nullptr, *away = nullptr;
  qz_point(&face, 0.0, 0.0, stayFaceZ);
  qz_point(&away, 0.0, 0.0, stayFaceZ + 1.0);
  const StayPlatePlane plane = EnterStayPlatePlane(rafter);
  const qz_profile_data_s& rafterData = plane.rafter;
  const double s = plane.s;
  int twin = 0;
  FindTwinPart(rafter, &twin);
  double e = rafterData.dims[2] / 2.0;
  if (twin > 0) {
    qz_set_turned_plane(-s * rafterData.dims[1] / 2.0, 0.0, 0.0, 0, 0, 0);
    e = rafterData.dims[2];
  } else if (std::strstr(plane.rafterProfile, "QELM-RON-B")) {
    qz_set_turned_plane(-s * (rafterData.dims[1] / 2.0 - rafterData.dims[2] / 2.0), 0.0, 0.0, 0, 0, 0);
  }
  const int depth = away->z > face->z ? kDepthVO : kDepthHI;
  qz_position(0.0, 0.0, kInPlaneRE, 0.0, kRotationOB, 0.0, depth, 0.0);
  qz_part_attributes("", "WK/1", "Stay Plate", joint->texts20[0], joint->group, joint->field6);
  const double H = rafterData.dims[0];
  geo_point_s *from = nullptr, *to = nullptr;
  if (sideCode == 1) {
    qz_point(&from, -e, -H / 2.0 + 60.0, face->z);
    qz_point(&to, -e, -H / 2.0 + 20.0, face->z);
  } else {
    qz_point(&from, e, -H / 2.0 + 20.0, face->z);
    qz_point(&to, e, -H / 2.0 + 60.0, face->z);
  }
  const int id = qz_beam(kStayPlateProfile, from, to);
  qz_set_plane(plane.saved.origin, plane.saved.x_point, plane.saved.y_point);
  return id;
}

int CreateRafterStays(Sleeve* sleeve, qz_joint_s* joint, qz_joint_parameters_s P, qz_weld_parameters_s weld,
                      int sleeveGroups[2], int sleevePart, int sign, int purlinIndex, int twoPurlins,
                      int stayPlates[2], int* haunchFlag) {
  PurlinCleatProcessState& state = PurlinCleatState();
  const int purlinPart = joint->secondary[purlinIndex];
  const int rafter = joint->primary;
  geo_extrema_s purlinBox{};
  qz_part_extrema(purlinPart, &purlinBox);
  qz_profile_data_s rafterData{};
  qz_profile_data(rafter, &rafterData);
  qz_joint_parameters_s copy = P;

  // The landing kind: a stay cleat when named, or when the rafter's own sleeve row asks for one.
  bool stayCleat = ParamText<1524>(P)[0] != 0;
  Sleeve rafterRow{};
  bool rafterRowRead = false;
  if (!stayCleat && LippedOrBox(rafterData.type)) {
    char rafterProfile[kTableTextSize] = {}, rafterSleeve[kTableTextSize] = {};
    qz_part_profile(rafter, rafterProfile);
    if (ReadSleeveData(rafterProfile, &rafterRow, rafterSleeve)) {
      qz_joint_message(kMsgNoSleeveRow, 1);
      return 0;
    }
    rafterRowRead = true;
    if (rafterRow.SleeveType == 2) {
      stayCleat = true;
      SetParamText<1524>(copy, kStayCleatProfile);
      if (qz_unset(ParamDouble<592>(copy))) ParamDouble<592>(copy) = 50.0;
    }
  }

  // The stay profile and position.
  if (ParamText<1444>(P)[0]) {
    tool_strlcpy(sleeve->StayName, ParamText<1444>(P), sizeof sleeve->StayName);
    if (sleeve->StayTypeLetter == 'L') sleeve->StayTypeLetter = 'M';
    if (sleeve->StayTypeLetter == 'K') sleeve->StayTypeLetter = 'B';
  } else if (ParamDouble<296>(P) == 2.0) {
    tool_strlcpy(sleeve->StayName, kDefaultStayProfile, sizeof sleeve->StayName);
  }
  const double sleeveStay = sleeve->SleeveLength / 2.0 - sleeve->EndDistance;
  const double position = ParamDouble<368>(P);
  int keepSleeveBolts = 1;
  if (!qz_unset(position) && position != sleeveStay) {
    keepSleeveBolts = 0;
    sleeveGroups[0] = sleeveGroups[1] = 0;
    sleeve->StayPositionValue = position;
  }
  if (state.FireRatedMode == 1) {
    state.FireRatedMode = 2;
    if (ParamDouble<736>(P) == 1.0 || ParamInt<0>(P) == 2) state.FireRatedMode = 1;
  }

  // The stay row: by profile and diameter when a diameter is given, then by profile.
  Stay stay{};
  const double diameter = ParamDouble<800>(P);
  if (!qz_unset(diameter)) {
    char key[kTableTextSize + 16];
    std::snprintf(key, sizeof key, "%s@%d", sleeve->StayName, TruncatedInt(diameter));
    char asked[sizeof key];
    std::memcpy(asked, key, sizeof key);
    if (ReadStayData(asked, &stay) == 0) tool_strlcpy(sleeve->StayName, key, sizeof sleeve->StayName);
  }
  if (ReadStayData(sleeve->StayName, &stay)) {
    qz_joint_message(kMsgNoStayRow, 1);
    return 0;
  }
  const char* cleatText = ParamText<1524>(copy);
  if (cleatText[0] && sleeve->SleeveType == 2) tool_strlcpy(sleeve->StayName, kRestStayProfile, sizeof sleeve->StayName);
  tool_strlcpy(stay.Name, sleeve->StayName, sizeof stay.Name);
  if (std::strcmp(stay.BoltText, "DEF") == 0) tool_strlcpy(stay.BoltText, joint->text80, sizeof stay.BoltText);

  // The nested details' context and record.
  qz_joint_s sub = *joint;
  std::memcpy(sub.texts20[1], sub.texts20[2], sizeof sub.texts20[1]);
  double& t1 = ParamDouble<392>(copy);
  double& t2 = ParamDouble<400>(copy);
  if (qz_unset(t1)) t1 = 10.0;
  t2 = t1;
  const double thickness = t1;  // before a side left alone clears its plate
  double sides = ParamDouble<376>(P);

  qz_profile_data_s purlin{};
  qz_profile_data(purlinPart, &purlin);
  // The stay's face, and the plane the landing is made in: the landing's face on the stay's (stay_bolt_record.h).
  const double zs = PurlinSideZ(*sleeve, purlin) - stay.DepthOffset;
  double z = zs + StayLandingLift(stayCleat, rafterData.type, thickness);

  double step = 0.0;
  const int haunch = FindStayHaunch(rafter, z, ParamDouble<728>(P), &step);
  const int notH = stay.StayKind == 'H' ? 0 : 1;

  qz_plane_s purlinSystem{};
  qz_part_coord_system(purlinPart, &purlinSystem);
  const double seat = GetGapBelowPurlin(rafter, purlinSystem, purlin);
  double depth = GetRafterDepthAtJoint(rafter);

  double reach = 0.0, rise = 0.0;
  if (sleeve->StayTypeLetter == 'B' || sleeve->StayTypeLetter == 'K') {
    reach = qz_unset(position) || position == sleeveStay ? sleeveStay : sleeve->StayPositionValue;
    rise = depth + seat + sleeve->StayHeight - rafterData.dims[3];
  } else {
    reach = sleeve->StayPositionValue;
    rise = depth + seat + purlin.dims[0] / 2.0;
  }
  const double run = reach - rafterData.dims[2] / 2.0;
  rise += step;
  stay.PurlinOffset = reach;
  // One purlin: only the sides where it reaches past the stays' purlin end, so that no stay lands where no purlin
  // is (two purlins keep each side to its own purlin below, by the same box).
  if (twoPurlins != 1 && (sides == 1.0 || sides == 2.0 || sides == 3.0)) {
    sides = StaySidesReached(static_cast<int>(sides), purlinBox.xmin, purlinBox.xmax, reach);
    if (sides == 0.0) return 1;
    ParamDouble<376>(copy) = sides;
  }
  stay.StayType = sleeve->StayTypeLetter;
  // The sides whose stay can stand (stay_position.h), before any landing is made: its purlin end out from the
  // rafter centre, its bolt there through nothing the joint made but the sleeve. A side that cannot is not
  // stayed, as for a stay row that cannot be used.
  const double y2 = sleeve->StayTypeLetter == 'B' || sleeve->StayTypeLetter == 'K'
                        ? -purlin.dims[0] / 2.0 + sleeve->StayHeight
                        : 0.0;
  bool refused = false;
  auto stands = [&](int side) {
    if (!StayBoltsFindTheirEnds(reach, 0.0)) {
      ReportStayPurlinEndNotOut(side, reach);
      return false;
    }
    const int crossed = StayPurlinBoltCrossing(joint->field1, sleevePart, side == 1 ? -reach : reach, y2, zs);
    if (crossed) ReportStayBoltThrough(side, reach, crossed);
    return crossed == 0;
  };
  if (twoPurlins == 1) {
    for (int side : {1, 2})
      if ((sides == 1.0 || sides == side + 1.0) && PurlinReachesStaySide(side, purlinBox.xmin, purlinBox.xmax) &&
          !stands(side)) {
        qz_joint_message(kMsgNoStayRow, 1);
        return 0;
      }
  } else if (sides == 1.0 || sides == 2.0 || sides == 3.0) {
    const bool side1 = sides != 3.0 && stands(1), side2 = sides != 2.0 && stands(2);
    refused = (sides != 3.0 && !side1) || (sides != 2.0 && !side2);
    if (refused) qz_joint_message(kMsgNoStayRow, 1);
    sides = side1 && side2 ? 1.0 : side1 ? 2.0 : side2 ? 3.0 : 0.0;
    if (sides == 0.0) return 0;
    ParamDouble<376>(copy) = sides;
  }
  if (sides == 2.0) t1 = 0.0;
  if (sides == 3.0) t2 = 0.0;

  qz_profile_data_s stayData{};
  qz_profile_data_by_name(sleeve->StayName, &stayData);
  double legA = (stayData.type == 0 ? 40.0 : stayData.dims[0]) - stay.EdgeDistance;
  double legB = stay.EdgeDistance;
  if (stayCleat) std::swap(legA, legB);

  double measured = 0.0;
  if (haunch) {
    measured = MeasureHaunchStep(haunch, z, stayData.dims[1]);
    if (measured != 0.0) *haunchFlag = 1;
  }

  double width = 0.0, height = 0.0;
  for (int k = -1; k <= 1; k += 2) {
    const double half = TypeWithHalfWidth(rafterData.type) ? k * rafterData.dims[1] / 2.0 : 0.0;
    const double clearance = stayCleat ? 20.0 : 5.0;
    const double theta = std::atan(rise / (run + half));
    width = std::max(width, std::sin(theta) * legB + std::cos(theta) * stay.EndOffset + clearance);
    height = std::max(height, std::cos(theta) * legA + std::sin(theta) * stay.EndOffset + clearance + measured);
  }
  width = RoundUpToFive(width);
  height = RoundUpToFive(height);
  if (rafterData.type == kLippedCRafterType) height = kLippedCPlateHeight;

  if (haunch) {
    sub.primary = haunch;
    qz_profile_data(haunch, &rafterData);
    depth = rafterData.dims[0];
    z = zs + StayLandingLift(stayCleat, rafterData.type, thickness);  // the landing is made on the haunch
  }
  geo_point_s *refer = nullptr, *xdir = nullptr, *up = nullptr;
  qz_point(&refer, 0.0, 0.0, z);
  qz_point(&xdir, 0.0, 0.0, 1000.0);
  qz_point(&up, 0.0, -1000.0, 0.0);
  sub.refer_point = refer;
  sub.xdir = xdir;
  sub.up = up;

  const bool twoP = twoPurlins == 1;
  bool side1 = false, side2 = false;
  qz_screw_parameters_s bolt;
  std::memset(&bolt, 0, sizeof bolt);
  qz_weld_parameters_s noWeld;
  std::memset(&noWeld, 0, sizeof noWeld);
  stayPlates[0] = stayPlates[1] = 0;
  auto choose_sides = [&](bool setRecord) {
    if (twoP) {
      side2 = (sides == 1.0 || sides == 3.0) && PurlinReachesStaySide(2, purlinBox.xmin, purlinBox.xmax);
      side1 = (sides == 1.0 || sides == 2.0) && PurlinReachesStaySide(1, purlinBox.xmin, purlinBox.xmax);
    } else {
      side2 = sides == 1.0 || sides == 3.0;
      side1 = sides == 1.0 || sides == 2.0;
    }
    if (!setRecord) return;
    if (side2) {
      t2 = 0.0;
      ParamDouble<376>(copy) = 3.0;
      ParamInt<0>(copy) = 2;
    }
    if (side1) {
      t1 = 0.0;
      ParamDouble<376>(copy) = 2.0;
      ParamInt<0>(copy) = 1;
    }
  };
  int plateSideCode = 0;
  auto side_code = [&] {
    if (side2) plateSideCode = 2;
    if (side1) plateSideCode = 1;
  };

  if (stayCleat) {
    MemberBackMark marks{};
    if (ReadBackmarks(ParamText<1524>(copy), &marks) == kBackmarksFromSection) {
      qz_joint_message(kBackmarksFromSection, 1);
      qz_set_joint_status(CR_STATUS_WARNING);
    }
    double& backMark = ParamDouble<504>(copy);
    if (qz_unset(backMark)) backMark = marks.BackMarks[2];
    if (qz_unset(ParamDouble<592>(copy))) ParamDouble<592>(copy) = 60.0;
    ParamInt<0>(copy) = TruncatedInt(sides) - 1;
    double& below = ParamDouble<600>(copy);
    double& drop = ParamDouble<224>(copy);
    if (LippedOrBox(rafterData.type)) {
      if (qz_unset(below)) {
        below = 0.0;
        drop = rafterRowRead ? rafterRow.RowSpacing / 2.0 : 0.0;
      } else {
        drop = depth / 2.0 - rafterData.dims[2] - below;
      }
    } else {
      if (qz_unset(below)) below = height;
      drop = depth / 2.0 - rafterData.dims[3] - below;
    }
    ParamDouble<584>(copy) = ParamDouble<592>(copy);
    width = backMark;
    height = ParamDouble<584>(copy) / 2.0;
    ClearBoltRecord(&bolt);
    qz_screw_diameter(&bolt) = qz_unset(diameter) ? 16.0 : diameter;
    if (ParamText<2984>(P)[0]) tool_strlcpy(sub.text80, ParamText<2984>(P), sizeof sub.text80);
    if (haunch) {
      const double phi = std::atan2(measured, stayData.dims[1]);
      drop = drop / std::cos(phi) - (below - below / std::cos(phi));
    }
    if (sleeve->SleeveType == 9 && ParamInt<144>(P) == 1) BoltKind(&bolt) = kSleeveType9BoltKind;
    choose_sides(twoP);
    side_code();
    if (!twoP || side1 || side2) {
      if (!RunDetail(&sub, kStayCleatDetail, copy, bolt, noWeld)) {
        qz_joint_message(kMsgNestedDetailFailed, 1);
        return 0;
      }
      if (twoP) {
        stayPlates[0] = qz_last_joint_object_id(joint->field1, kObjectTypePart);
        stayPlates[1] = 0;
      } else {
        PickSinglePurlinLandings(joint, stayPlates);
      }
    }
  } else {
    if (!qz_unset(ParamDouble<504>(P))) width = ParamDouble<504>(P);
    if (!qz_unset(ParamDouble<600>(P))) height = ParamDouble<600>(P);
    if (qz_unset(ParamDouble<488>(copy))) ParamDouble<488>(copy) = 2.0 * width;
    if (qz_unset(ParamDouble<584>(copy))) ParamDouble<584>(copy) = 2.0 * height;
    ParamInt<0>(copy) = 1;
    ParamDouble<496>(copy) = ParamDouble<488>(copy);
    ParamDouble<592>(copy) = ParamDouble<584>(copy);
    qz_weld_parameters_s plateWeld;
    std::memset(&plateWeld, 0, sizeof plateWeld);
    if (qz_unset(weld.type[1])) weld.type[1] = 10;
    if (qz_unset(weld.type2[1])) weld.type2[1] = 10;
    if (qz_unset(weld.size[1])) weld.size[1] = 6.0;
    if (qz_unset(weld.size2[1])) weld.size2[1] = 6.0;
    if (qz_unset(weld.angle[1])) weld.angle[1] = 0.0;
    if (qz_unset(weld.angle2[1])) weld.angle2[1] = 0.0;
    for (int slot = 0; slot < 3; ++slot) qz_copy_welding_attributes(&weld, 1, &plateWeld, slot);
    if (sleeve->SleeveType == 9 && ParamInt<144>(P) == 1) BoltKind(&bolt) = kSleeveType9BoltKind;
    const bool lipped = rafterData.type == kLippedCRafterType;
    if (twoP) {
      choose_sides(false);
      if (side2) t2 = 0.0;
      if (side1) t1 = 0.0;
      side_code();
      if (side1 || side2) {
        if (lipped) {
          stayPlates[0] = CreateStayPlate(joint, plateSideCode, zs);
        } else {
          if (!RunDetail(&sub, kWeldedPlateDetail, copy, bolt, plateWeld)) {
            qz_joint_message(kMsgNestedDetailFailed, 1);
            return 0;
          }
          stayPlates[0] = qz_last_joint_object_id(joint->field1, kObjectTypePart);
        }
        stayPlates[1] = 0;
      }
    } else {
      choose_sides(false);
      side_code();
      if (lipped) {
        if (sides == 1.0) {
          stayPlates[0] = CreateStayPlate(joint, 1, zs);
          stayPlates[1] = CreateStayPlate(joint, 2, zs);
        } else if (sides == 2.0 || sides == 3.0) {
          stayPlates[0] = CreateStayPlate(joint, plateSideCode, zs);
        }
      } else {
        if (!RunDetail(&sub, kWeldedPlateDetail, copy, bolt, plateWeld)) {
          qz_joint_message(kMsgNestedDetailFailed, 1);
          return 0;
        }
        PickSinglePurlinLandings(joint, stayPlates);
      }
    }
  }

  const struct {
    bool wanted;
    int side, plateIndex;
  } stays[2] = {{side1, kStaySide1, 0}, {side2, kStaySide2, 1}};
  for (const auto& s : stays) {
    if (!s.wanted) continue;
    // Its rafter end is set out from the landing just made: a purlin end no farther out gives the bolts each
    // other's end. That side is not stayed; its landing stays, as at the stay's other refusals.
    const double rafterEnd = StayRafterEndOfSide(s.side, stayPlates, copy, twoPurlins, width);
    if (!StayBoltsFindTheirEnds(reach, rafterEnd)) {
      ReportStayEndsSwapped(s.side, reach, rafterEnd);
      if (!refused) qz_joint_message(kMsgNoStayRow, 1);
      refused = true;
      continue;
    }
    // Its leg lies flat on the purlin's web up to its purlin end: a bolt the joint put across the web there, other
    // than the sleeve bolt its own bolt takes the place of, would run through the stay, which has no hole for it.
    // That side is not stayed either.
    StayLeg leg = StayMemberEnds(&stay, joint, copy, sleeve, height, width, s.side, stayPlates, purlinIndex,
                                 twoPurlins);
    leg.below = legA;
    leg.above = legB;
    leg.beyond = stay.StayType == 'K' || stay.StayType == 'L' ? -stay.EndOffset : stay.EndOffset;
    const int taken = StayGroupTakenAtEnd(&stay, sleeveGroups, s.side, sign, twoPurlins == 1, purlinIndex);
    double inside = 0.0, bx = 0.0, by = 0.0;
    if (const int under = StayLegOverBolt(joint->field1, taken, leg, &inside, &bx, &by)) {
      ReportStayLegOverBolt(s.side, reach, under, bx, by, inside);
      if (!refused) qz_joint_message(kMsgNoStayRow, 1);
      refused = true;
      continue;
    }
    qz_line_s line{};
    const int id = CreateStayMember(&stay, joint, copy, sleeve, height, width, s.side, stayPlates, &line,
                                    purlinIndex, twoPurlins);
    // The copy: its stay sides are those this purlin reaches, as the member took them.
    BoltStayToStayPlate(id, stayPlates, line.p1, line.p2, &stay, joint, copy, sleeve, rafterData.type, s.plateIndex);
    BoltStayToPurlin(id, sleevePart, sleeveGroups, line.p1, line.p2, &stay, joint, notH, s.side, sleeve,
                     keepSleeveBolts, sign, P);
  }
  return refused ? 0 : 1;
}
