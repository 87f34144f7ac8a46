// The rafter cleat joint's stay sizes; see rafter_cleat_stays.h.
#include "applications/qelm-ron/purlin/rafter_cleat_stays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "applications/qelm-ron/common/backmark_tables.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/flat_bars.h"
#include "applications/qelm-ron/common/haunches.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/part_line_cuts.h"
#include "applications/qelm-ron/common/rafter_depth.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/common/stay_tables.h"
#include "applications/qelm-ron/purlin/purlin_rafter_stays.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "applications/qelm-ron/purlin/rafter_cleat_part.h"
#include "applications/qelm-ron/purlin/rafter_cleat_stay_members.h"
#include "applications/qelm-ron/purlin/stay_bolt_record.h"
#include "applications/qelm-ron/purlin/stay_position.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_weld.h"
#include "libJointSub/qz_work_plane.h"
#include "tools/interface/tool_dstring.h"

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
constexpr double kDefaultPlateThickness = 10.0;
constexpr double kStayCleatClearance = 20.0;
constexpr double kPlateClearance = 15.0;
constexpr int kOwnHoleKind = 100000;
constexpr int kBoltKind = 10;

// For these types RafterStayLandingSize works out the landing twice, with half the flange outstand
// added to the run and taken from it.
bool HasTwoFaces(int rafterType) { return rafterType == 4 || rafterType == 9 || rafterType == 16 || rafterType == 18; }

}  // namespace

// A reach given by the user wins, and zeroing the bolt ids then leaves BoltRafterCleatStayToPurlin
// no lap group to delete. Otherwise the smaller lap distance is taken, so 600 and 450 give 450;
// failing that, the row keeps its table value.
void SetRafterStayReach(const qz_joint_parameters_s& parameters, Overlap* row, int boltIds[2]) {
  const double given = ParamDouble<368>(parameters);
  const double lap1 = ParamDouble<984>(parameters), lap2 = ParamDouble<992>(parameters);
  if (!qz_unset(given)) {
    boltIds[0] = boltIds[1] = 0;
    row->StayReach = given;
  } else if (!qz_unset(lap1) && lap1 > 1.0 && row->Type != 5) {
    row->StayReach = std::min(lap1, lap2);
  }
}

double SetRafterStayPlateThicknesses(qz_joint_parameters_s* sub, int stayCleat) {
  double& first = ParamDouble<392>(*sub);
  double& second = ParamDouble<400>(*sub);
  if (qz_unset(first)) first = kDefaultPlateThickness;
  // The copy must follow the default and come before either value is zeroed. An unset thickness
  // with sides 3.0 gives 10 and 0, and a returned lift of 10 for a welded plate.
  second = first;
  const double lift = stayCleat ? 0.0 : first;
  const double sides = ParamDouble<376>(*sub);
  if (sides == 2.0) first = 0.0;
  if (sides == 3.0) second = 0.0;
  return lift;
}

// For type 8 the run is shortened by half the flange outstand: a reach of 600 with flange 90 and
// web 10 gives 560.
double RafterStayRun(double reach, int rafterType, double rafterFlange, double rafterWeb) {
  return rafterType == 8 ? reach - (rafterFlange - rafterWeb) / 2.0 : reach;
}

// Adds the height of the stay's bolt inside the purlin to what lies below it. With depth 150, gap
// 10, purlin 200, value13 40 and no step, rule 0 gives 200, rule 1 gives 260 and any other rule
// 320.
double RafterStayRise(double depth, double gap, int rule, double purlinDepth, double value13, double step) {
  double inPurlin = purlinDepth - value13;
  if (rule == 0)
    inPurlin = value13;
  else if (rule == 1)
    inPurlin = purlinDepth / 2.0;
  return depth + gap + inPurlin + step;
}

double RafterStayAngle(double rise, double run) {
  // A zero run gives 0 degrees instead of a division by zero, so callers may take an angle above
  // 45 as proof that the run is not zero.
  return run == 0.0 ? 0.0 : std::atan(rise / run) * kDegreesPerRadian;
}

// Measures y from the purlin's mid-depth. For depth 200, value13 40 and value12 120 the rules give
// -60, 0 and 60. These are the heights RafterStayRise uses, 40, 100 and 160 from the bottom, as
// long as the rows are symmetric.
double RafterStayTopY(int rule, double purlinDepth, double value12, double value13, double lowerY) {
  const double base = -purlinDepth / 2.0 + value13;
  switch (rule) {
    case 0: return base;
    case 1: return base + value12 / 2.0;
    case 2: return base + value12;
    default: return lowerY;
  }
}

RafterStayLanding RafterStayLandingSize(const RafterStaySection& rafter, const RafterStayLegs& legs, double rise,
                                        double run, int stayCleat, double drop) {
  RafterStayLanding landing;
  const double clearance = stayCleat ? kStayCleatClearance : kPlateClearance;
  // Keeps the larger width and height of the two passes, so one landing size serves the stay on
  // either face. For other rafter types half is 0 and both passes agree.
  for (int k = -1; k <= 1; k += 2) {
    const double half = HasTwoFaces(rafter.type) ? k * (rafter.flange - rafter.web) / 2.0 : 0.0;
    double phi = 0.0;
    if (run != 0.0) {
      const double across = run + half;
      // When the outstand cancels the run exactly, the stay is vertical: acos(0) is a quarter
      // turn, given the sign of the rise.
      phi = across != 0.0 ? std::atan(rise / across) : std::copysign(std::acos(0.0), rise);
    }
    // Projects the stay's leg and end allowance onto the landing. At 45 degrees with legB 30, end
    // allowance 30 and clearance 15 the width is 21.2 + 21.2 + 15 = 57.4.
    landing.width = std::max(landing.width, std::sin(phi) * legs.legB + std::cos(phi) * legs.endAllowance + clearance);
    landing.height =
        std::max(landing.height, std::cos(phi) * legs.legA + std::sin(phi) * legs.endAllowance + clearance + drop);
  }
  return landing;
}

void RoundRafterStayLanding(int rowType, double theta, double rise, double run, const RafterStaySection& rafter,
                            RafterStayLanding* landing) {
  // Rounds one dimension and derives the other from the slope, so that the landing still follows
  // the stay's line. With a rounded height of 90, flange 10, web 10, run 600 and rise 300 the
  // width is 100 * 2 - 5 = 195. A zero rise goes to the last branch, since it would be the divisor
  // here.
  if (rowType == 0 && theta <= 45.0 && rise != 0.0) {
    landing->height = RoundUpToFive(landing->height);
    landing->width = (landing->height + rafter.flangeThickness) * run / rise - rafter.web / 2.0;
  } else if (rowType == 0 && theta > 45.0) {
    landing->width = RoundUpToFive(landing->width);
    landing->height = (rafter.web / 2.0 + landing->width) * rise / run - rafter.flangeThickness;
  } else {
    landing->height = RoundUpToFive(landing->height);
    landing->width = RoundUpToFive(landing->width);
  }
}

// Kind 'H' arrives as notH 0 and gets its own hole kind, whatever the parameter says.
int RafterStayHoleKind(int notH, int parameterInt144) {
  if (!notH) return kOwnHoleKind;
  return parameterInt144 == 1 ? kBoltKind : QZ_DEFAULT;
}

// ---- The stay stage: the host-facing steps.

namespace {

constexpr int kMsgNoStayEntry = 554;
constexpr int kMsgLandingFailed = 25201;
constexpr int kLandingPrefix = 23;
constexpr double kDefaultCleatLength = 50.0;
constexpr double kStayCleatLength = 60.0;
constexpr int kPartObjects = 2;

bool IsWideRafter(int type) { return type == 16 || type == 18; }

}  // namespace

// Works in a fixed order: the stay's data and sides, the angle and landing size, the landing
// itself through a nested detail, then a stay with its two bolt groups for each side. The row's
// stay name and reach, the bolt ids and unset weld fields are changed for the caller. It returns 1
// as well when a single purlin reaches neither side, and 0 when a side was refused or the landing
// failed.
int CreateRafterCleatStays(Overlap* rows, qz_joint_s* joint, const qz_joint_parameters_s& parameters,
                           qz_weld_parameters_s* weld, int boltIds[2], int upside) {
  const qz_joint_parameters_s& P = parameters;
  Overlap& row = rows[0];
  const int rafter = joint->primary, purlin = joint->secondary[0];
  char purlinProfile[QZ_PROFILE_NAME_SIZE] = {}, rafterProfile[QZ_PROFILE_NAME_SIZE] = {};
  qz_part_profile(purlin, purlinProfile);
  qz_part_profile(rafter, rafterProfile);
  char sleeveProfile[80] = {};
  Sleeve purlinSleeve{}, rafterSleeve{};
  ReadSleeveData(purlinProfile, &purlinSleeve, sleeveProfile);
  qz_profile_data_s rafterData{};
  qz_profile_data(rafter, &rafterData);
  if (ReadSleeveData(rafterProfile, &rafterSleeve, sleeveProfile) != 0) {
    rafterSleeve.SleeveType = 0;
    rafterSleeve.RowSpacing = row.SecondRowDistance;
    std::printf("rafter %s not in sleeve file,\n got pitch %.1f from overlap file\n", rafterProfile,
                rafterSleeve.RowSpacing);
  }

  // Changes go into this copy, while P keeps what was given. Later tests on P can thus tell a
  // given value from a default filled in here.
  qz_joint_parameters_s sub = P;
  int stayCleat = ParamText<1524>(P)[0] ? 1 : 0;
  if (!stayCleat && IsWideRafter(rafterData.type) && rafterSleeve.SleeveType == 2) {
    stayCleat = 1;
    // The name must be stored in the sub-record, because CreateRafterCleatStay reads this text to
    // tell a cleat from a welded plate.
    SetParamText<1524>(sub, "TRN-STAY-CLT");
    if (qz_unset(ParamDouble<592>(sub))) ParamDouble<592>(sub) = kDefaultCleatLength;
  }
  if (ParamText<1444>(P)[0]) tool_strlcpy(row.StayName, ParamText<1444>(P), sizeof row.StayName);
  // The reach must be settled before the sides are, as a single purlin's ends are compared with
  // it.
  SetRafterStayReach(P, &row, boltIds);
  // One purlin: only the sides where it reaches past the stays' top, so that no stay lands where no purlin is.
  const double asked = ParamDouble<376>(P);
  if (joint->secondary_count == 1 && (asked == 1.0 || asked == 2.0 || asked == 3.0)) {
    geo_extrema_s box{};
    qz_part_extrema(purlin, &box);
    ParamDouble<376>(sub) = StaySidesReached(static_cast<int>(asked), box.xmin, box.xmax, row.StayReach);
    // Nothing to stay counts as success, and nothing has been made yet.
    if (ParamDouble<376>(sub) == 0.0) return 1;
  }

  const double stayBolt = ParamDouble<800>(P);
  if (!qz_unset(stayBolt)) {
    char key[kTableTextSize + 16] = {};
    // Looks for a stay entry for this bolt size: a value of 16.0 asks for the name followed by
    // @16. If there is none, the row keeps its plain name and the general entry is read below.
    std::snprintf(key, sizeof key, "%s@%d", row.StayName, static_cast<int>(stayBolt));
    Stay probe{};
    if (ReadStayData(key, &probe) == 0) {
      // The reader cut the key at its at sign; the name keeps the number.
      const std::string named = std::string(key) + "@" + std::to_string(static_cast<int>(stayBolt));
      tool_strlcpy(row.StayName, named.c_str(), sizeof row.StayName);
    }
  }
  Stay stay{};
  char name[kTableTextSize + 16] = {};
  // The lookup changes the text it is given, so it works on a copy with room for the number.
  tool_strlcpy(name, row.StayName, sizeof name);
  if (ReadStayData(name, &stay) != 0) {
    qz_joint_message(kMsgNoStayEntry, 1);
    return 0;
  }
  // The lookup cut the name at its at sign: the stay is the bare profile, the row the line of that number.
  tool_strlcpy(row.StayName, name, sizeof row.StayName);
  tool_strlcpy(stay.Name, row.StayName, sizeof stay.Name);
  if (std::strcmp(stay.BoltText, "DEF") == 0) tool_strlcpy(stay.BoltText, joint->text80, sizeof stay.BoltText);
  stay.StayType = purlinSleeve.StayTypeLetter;

  qz_profile_data_s purlinData{};
  qz_profile_data(purlin, &purlinData);
  if (row.SubType != 1 && row.SubType != 2 && row.SubType != 3) purlinData.dims[1] = purlinData.dims[2];

  // The sides whose stay can stand (stay_position.h), before any landing is made: its top out from the rafter
  // centre, the bolt there through nothing the joint made. A side that cannot is not stayed, as for a stay row
  // that cannot be used. (A top at its landing's height, byte 24 other than 0 to 2, is known once the landing is
  // made: its bolt is looked at then.)
  const int topRule = ParamInt<24>(P);
  const bool topKnown = topRule >= 0 && topRule <= 2;
  const double stayZ = -purlinData.dims[1] / 2.0 - stay.DepthOffset;
  // Side 1 lies toward -x, so its reach is negated. True means that the bolt at the stay's top
  // crosses nothing the joint made.
  auto topStands = [&](int side, double topY) {
    const int crossed = StayPurlinBoltCrossing(joint->field1, 0, side == 1 ? -row.StayReach : row.StayReach, topY,
                                               stayZ);
    if (crossed) ReportStayBoltThrough(side, row.StayReach, crossed);
    return crossed == 0;
  };
  bool refused = false;
  double sides = ParamDouble<376>(sub);
  if (sides == 1.0 || sides == 2.0 || sides == 3.0) {
    // Unpacks the sides value into one flag per side, so that each can be refused alone.
    bool stayed[2] = {sides != 3.0, sides != 2.0};
    for (int side = 1; side <= 2; ++side) {
      if (!stayed[side - 1]) continue;
      // The landing does not exist yet, so the reach is tested against the rafter centre, 0.0; the
      // same test is repeated with the real lower end once it does.
      if (!StayBoltsFindTheirEnds(row.StayReach, 0.0)) {
        ReportStayPurlinEndNotOut(side, row.StayReach);
        stayed[side - 1] = false;
      } else if (topKnown) {
        stayed[side - 1] = topStands(
            side, RafterStayTopY(topRule, purlinData.dims[0], row.SecondRowDistance, row.FirstRowOffset, 0.0));
      }
      refused = refused || !stayed[side - 1];
    }
    if (refused) qz_joint_message(kMsgNoStayEntry, 1);
    // Packs the flags again: both sides asked for and side 1 refused gives 3.0. The result goes
    // back into the sub-record, because the plate thicknesses and the choice of landing are read
    // from there.
    sides = stayed[0] && stayed[1] ? 1.0 : stayed[0] ? 2.0 : stayed[1] ? 3.0 : 0.0;
    if (sides == 0.0) return 0;
    ParamDouble<376>(sub) = sides;
  }

  qz_joint_s subJoint = *joint;
  tool_strlcpy(subJoint.texts20[1], joint->texts20[2], sizeof subJoint.texts20[1]);
  // Must come after the sides are final, since it zeroes the thickness of a side that is not
  // stayed.
  const double t = SetRafterStayPlateThicknesses(&sub, stayCleat);
  // The stay's face, and the plane the landing is made in: the landing's face on the stay's (stay_bolt_record.h).
  const double face = -purlinData.dims[1] / 2.0 - stay.DepthOffset;
  // This first z, from the rafter's own type, is used to look for a haunch. If one is found, z is
  // worked out again from the haunch's type.
  double z = face + StayLandingLift(stayCleat, rafterData.type, t);

  double step = 0.0;
  const int haunch = FindStayHaunch(rafter, z, ParamDouble<728>(P), &step);
  const int notH = stay.StayKind == 'H' ? 0 : 1;

  qz_plane_s purlinSystem{};
  qz_part_coord_system(purlin, &purlinSystem);
  const double gap = GetRafterSeatGap(rafter, purlinSystem, purlinData);
  const double depth = GetRafterDepthAtOrigin(rafter);
  std::printf("Actual Offset = %lf\n", gap);
  std::fflush(stdout);

  // CreateRafterCleatStay takes the x of the stay's top from this field.
  stay.PurlinOffset = row.StayReach;
  const double run = RafterStayRun(stay.PurlinOffset, rafterData.type, rafterData.dims[1], rafterData.dims[2]);
  const double rise =
      RafterStayRise(depth, gap, ParamInt<24>(P), purlinData.dims[0], row.FirstRowOffset, step);
  const double theta = RafterStayAngle(rise, run);
  std::printf("theta = %lf\n", theta);
  std::fflush(stdout);

  qz_profile_data_s stayData{};
  qz_section_data(stay.Name, &stayData);
  RafterStayLegs legs{stayData.dims[0] - stay.EdgeDistance, stay.EdgeDistance, stay.EndOffset};
  // A stay cleat takes the legs the other way round: a 70 leg with edge distance 30 gives 40 and
  // 30 for a plate, 30 and 40 for a cleat.
  if (stayCleat) std::swap(legs.legA, legs.legB);
  std::printf("sb1 = %lf\n", legs.legA);
  std::fflush(stdout);
  std::printf("sb2 = %lf\n", legs.legB);
  std::fflush(stdout);

  const double drop = haunch ? MeasureHaunchStep(haunch, z, stayData.dims[1]) : 0.0;
  const RafterStaySection section{rafterData.type, rafterData.dims[1], rafterData.dims[2], rafterData.dims[3]};
  RafterStayLanding landing = RafterStayLandingSize(section, legs, rise, run, stayCleat, drop);
  RoundRafterStayLanding(row.Type, theta, rise, run, section, &landing);

  if (haunch) {
    qz_profile_data_s haunchData{};
    qz_profile_data(haunch, &haunchData);
    z = face + StayLandingLift(stayCleat, haunchData.type, t);  // the landing is made on the haunch
  }
  // The nested detail works in a turned system: its x direction is the joint's z axis and its up
  // direction points down the joint's y axis.
  geo_point_s *ref = nullptr, *xdir = nullptr, *up = nullptr;
  qz_point(&ref, 0.0, 0.0, z);
  qz_point(&xdir, 0.0, 0.0, 1000.0);
  qz_point(&up, 0.0, -1000.0, 0.0);
  subJoint.refer_point = ref;
  subJoint.xdir = xdir;
  subJoint.up = up;
  if (haunch) subJoint.primary = haunch;

  qz_screw_parameters_s bolt{};
  qz_weld_parameters_s subWeld{};
  int made = 0;
  if (stayCleat) {
    MemberBackMark marks{};
    // A missing back mark entry sets the joint's status but does not stop the work.
    if (ReadBackmarks(ParamText<1524>(sub), &marks) == kMsgNoBackmarks) {
      qz_joint_message(kMsgNoBackmarks, 1);
      qz_set_joint_status(1);
    }
    if (qz_unset(ParamDouble<504>(sub))) ParamDouble<504>(sub) = marks.BackMarks[2];
    if (qz_unset(ParamDouble<592>(sub))) ParamDouble<592>(sub) = kStayCleatLength;
    // Turns the sides value 1.0, 2.0 or 3.0 into 0, 1 or 2 for the nested detail.
    ParamInt<0>(sub) = static_cast<int>(ParamDouble<376>(sub)) - 1;
    double& drop600 = ParamDouble<600>(sub);
    double& offset224 = ParamDouble<224>(sub);
    if (IsWideRafter(rafterData.type)) {
      if (qz_unset(ParamDouble<600>(P))) {
        drop600 = 0.0;
        offset224 = rafterSleeve.RowSpacing / 2.0;
      } else {
        offset224 = depth / 2.0 - rafterData.dims[2] - drop600;
      }
    } else {
      // Reads the computed landing height, so this has to run before the height is replaced by
      // half the cleat's length below.
      if (qz_unset(ParamDouble<600>(P))) drop600 = landing.height;
      // With depth 300, dims[3] 10 and a drop of 60 the offset is 150 - 10 - 60 = 80.
      offset224 = depth / 2.0 - rafterData.dims[3] - drop600;
    }
    ParamDouble<584>(sub) = ParamDouble<592>(sub);
    // From here the landing's size is that of the cleat: the back mark across and half the length
    // up, so a 60 cleat gives 30. The stays are set out from these two values.
    landing.width = ParamDouble<504>(sub);
    landing.height = ParamDouble<592>(sub) / 2.0;

    ClearBoltRecord(&bolt);
    qz_screw_diameter(&bolt) = qz_unset(stayBolt) ? row.BoltDiameter : stayBolt;
    BoltSlot1(&bolt) = row.SlotLength6;
    BoltSlot2(&bolt) = row.SlotLength7;
    BoltTolerance(&bolt) = row.BoltTolerance;
    if (ParamText<2984>(P)[0]) tool_strlcpy(subJoint.text80, ParamText<2984>(P), sizeof subJoint.text80);
    if (haunch) {
      const double psi = std::atan2(drop, stayData.dims[1]);
      // Stretches the sum of offset and drop along the haunch's slope and takes the unstretched
      // drop off again. With a cosine of 0.8, offset 80 and drop 60 this is 140 / 0.8 - 60 = 115;
      // on a level haunch nothing changes.
      offset224 = offset224 / std::cos(psi) - (drop600 - drop600 / std::cos(psi));
    }
    made = qz_detail(&subJoint, kLandingPrefix, kStayCleatDetail, sub, bolt, subWeld);
  } else {
    // When just one of width and height was given, the other takes the same value and the landing
    // becomes square.
    const bool widthSet = !qz_unset(ParamDouble<504>(P)), heightSet = !qz_unset(ParamDouble<600>(P));
    if (widthSet) {
      landing.width = ParamDouble<504>(P);
      if (!heightSet) landing.height = landing.width;
    }
    if (heightSet) {
      landing.height = ParamDouble<600>(P);
      if (!widthSet) landing.width = landing.height;
    }
    const double thickness = ParamDouble<392>(sub);
    double& along = ParamDouble<488>(sub);
    double& across = ParamDouble<584>(sub);
    // The plate is cut from a flat bar. A shallow stay takes the bar's standard width for the
    // height and rounds the length to five; a steep one does the reverse.
    if (theta <= 45.0) {
      if (qz_unset(along)) along = RoundUpToFive(landing.width + stay.EndOffset);
      if (qz_unset(across)) across = GetStandardFlatWidth(thickness, landing.height + stay.EndOffset);
    } else {
      if (qz_unset(along)) along = GetStandardFlatWidth(thickness, landing.width + stay.EndOffset);
      if (qz_unset(across)) across = RoundUpToFive(landing.height + stay.EndOffset);
    }
    ParamInt<0>(sub) = 1;
    ParamDouble<496>(sub) = along;
    ParamDouble<592>(sub) = across;
    constexpr int kSecond = 1;
    // Defaults fill unset fields alone, and in the caller's own weld record. The finished weld is
    // then copied to three slots of the nested detail's record.
    if (qz_unset(weld->type[kSecond])) weld->type[kSecond] = 10;
    if (qz_unset(weld->type2[kSecond])) weld->type2[kSecond] = 10;
    if (qz_unset(weld->size[kSecond])) weld->size[kSecond] = 6.0;
    if (qz_unset(weld->size2[kSecond])) weld->size2[kSecond] = 6.0;
    if (qz_unset(weld->angle[kSecond])) weld->angle[kSecond] = 0.0;
    if (qz_unset(weld->angle2[kSecond])) weld->angle2[kSecond] = 0.0;
    for (int slot = 0; slot < 3; ++slot) qz_copy_welding_attributes(weld, kSecond, &subWeld, slot);
    made = qz_detail(&subJoint, kLandingPrefix, kWeldedPlateDetail, sub, bolt, subWeld);
  }
  if (!made) {
    qz_joint_message(kMsgLandingFailed, 1);
    return 0;
  }

  // Finds the landings by walking back from the newest part the joint made. If that part is not of
  // a landing type, the one before it is taken as the first landing, and the second is looked for
  // before that.
  int plates[2] = {qz_last_joint_object_id(joint->field1, kPartObjects), 0};
  if (plates[0] > 0) {
    qz_profile_data_s plateData{};
    qz_profile_data(plates[0], &plateData);
    // A stay cleat (detail 5) or a lipped C's plate (detail 1) is an angle: it is a landing too.
    if (!IsStayLandingType(plateData.type))
      plates[0] = qz_previous_joint_object_id(joint->field1, kPartObjects, plates[0]);
    plates[1] = qz_previous_joint_object_id(joint->field1, kPartObjects, plates[0]);
  }
  for (int side = 1; side <= 2; ++side) {
    // Side 1 is stayed for 1.0 or 2.0, side 2 for 1.0 or 3.0.
    if (!(sides == 1.0 || sides == side + 1.0)) continue;
    // Its lower end is set out from the landing just made: a top no farther out gives the bolts each other's end.
    // That side is not stayed; its landing stays, as at the stay's other refusals.
    const double lowerX = RafterCleatStayLowerX(side, plates, sub, landing.width);
    bool stands = StayBoltsFindTheirEnds(row.StayReach, lowerX);
    if (!stands) {
      ReportStayEndsSwapped(side, row.StayReach, lowerX);
    } else if (!topKnown) {
      geo_extrema_s box{};
      qz_part_extrema(RafterCleatStayLanding(side, plates, sub), &box);
      stands = topStands(side, landing.height + box.ymin);
    }
    if (!stands) {
      // The message appears once for the whole joint, so it is skipped if a side was refused
      // earlier.
      if (!refused) qz_joint_message(kMsgNoStayEntry, 1);
      refused = true;
      continue;
    }
    qz_line_s line{};
    // A fresh copy for each side, because creating a stay may replace its profile name.
    Stay record = stay;
    const int id = CreateRafterCleatStay(&record, joint, sub, rows, landing.height, landing.width, side, plates, &line);
    // The stay's line must be filled before the bolts. Each bolt function then puts the end it
    // needs first, so neither relies on the order the other leaves.
    BoltRafterCleatStayToPlate(id, plates, line.p1, line.p2, record, joint, P, side, sides);
    BoltRafterCleatStayToPurlin(id, P, boltIds, line.p1, line.p2, record, joint, notH, rows, upside);
  }
  // One refused side gives 0 even when the other side's stay was made and remains.
  return refused ? 0 : 1;
}

double GetRafterDepthAtOrigin(int part) {
  return MeasureRafterDepth(part);
}

int FindHaunchUnderStay(const int* haunches, double z, double* step) {
  return FindHaunchAtStay(haunches, z, step);
}
