// The purlin cleat joint's stay members and stay bolts; see purlin_stay_members.h.
#include "applications/qelm-ron/purlin/purlin_stay_members.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/purlin/purlin_cleat_state.h"
#include "applications/qelm-ron/purlin/purlin_rafter_stays.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "applications/qelm-ron/purlin/stay_bolt_record.h"
#include "applications/qelm-ron/purlin/stay_position.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_work_plane.h"
#include "tools/interface/tool_dstring.h"

namespace {

constexpr double kUnknownStayLeg = 40.0;
constexpr const char* kUnknownStayProfile = "FLT40*6";
constexpr const char* kPlateBoltError = "Error In Rafter Stay Plate Bolts.\n";

bool BentLetter(char letter) { return letter == 'K' || letter == 'L'; }
bool SleeveBoltLetter(char letter) { return letter == 'B' || letter == 'K'; }

double Distance(const geo_point_s& a, const geo_point_s& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

void SetStayBoltAttributes(qz_screw_parameters_s* bolt, const char* standard, const qz_joint_s* joint) {
  qz_screw_attributes(BoltSizeType(bolt), qz_screw_diameter(bolt), kStayBoltLength, standard, BoltTolerance(bolt),
                      BoltAssemblyType(bolt), BoltSlot1(bolt), BoltSlot2(bolt), JointBoltGroup(joint),
                      BoltKind(bolt), BoltOtherLength(bolt), BoltThreadIn(bolt));
  qz_set_bolt_options(BoltOption1(bolt), BoltOption2(bolt));
}

bool SleeveType9Marked(const Sleeve* sleeve, const qz_joint_parameters_s& P) {
  return sleeve->SleeveType == 9 && ParamInt<144>(P) == 1;
}

// The part attributes of a stay piece: the joint's numbering texts, or the
// joint defaults (empty texts).
void StayAttributes(const qz_joint_s* joint, bool numbered) {
  qz_part_attributes(numbered ? joint->texts20[4] : "", numbered ? joint->texts20[3] : "", "STAY",
                     joint->texts20[0], joint->group, joint->field6);
}

double StayLegA(const char* profile, double legOffset, int* type) {
  qz_profile_data_s data{};
  qz_profile_data_by_name(profile, &data);
  *type = data.type;
  return (data.type == 0 ? kUnknownStayLeg : data.dims[0]) - legOffset;
}

// Whether the landing run made a landing for each side: one purlin stayed on both sides. With two purlins
// each purlin's run makes the landing of its own side only, and a side asked alone has the only one.
bool EachSideLanded(double sides, bool twoPurlins) {
  return !twoPurlins && sides != 3.0;
}

// The box of the landing the stay of the side stands on.
geo_extrema_s StayLandingBox(int side, const int stayPlates[2], const qz_joint_parameters_s& P, int twoPurlins) {
  geo_extrema_s box{};
  qz_part_extrema(StayLandingOfSide(side, stayPlates, EachSideLanded(ParamDouble<376>(P), twoPurlins == 1)), &box);
  return box;
}

}  // namespace

double StayRafterEndOfSide(int side, const int stayPlates[2], const qz_joint_parameters_s& P, int twoPurlins,
                           double plateWidth) {
  return StayRafterEndX(side, StayLandingBox(side, stayPlates, P, twoPurlins), plateWidth);
}

StayLeg StayMemberEnds(const Stay* stay, const qz_joint_s* joint, const qz_joint_parameters_s& P, const Sleeve* sleeve,
                       double plateHeight, double plateWidth, int side, const int stayPlates[2], int purlinIndex,
                       int twoPurlins) {
  StayLeg ends;
  qz_profile_data_s purlin{};
  qz_profile_data(joint->secondary[purlinIndex], &purlin);

  // The landing: the rafter end set out from its box by the plate width, up from its foot by the plate height.
  const geo_extrema_s box = StayLandingBox(side, stayPlates, P, twoPurlins);
  ends.x1 = StayRafterEndX(side, box, plateWidth);
  ends.y1 = plateHeight + box.ymin;

  const int sub = sleeve->SubType;
  if (sub == 11 || sub == 13 || sub == 14)
    ends.z = -purlin.dims[1] / 2.0 - stay->DepthOffset;
  else if (sub == 2 || sub == 12)
    ends.z = -purlin.dims[2] / 2.0 + sleeve->SleeveEdge - stay->DepthOffset;
  else
    ends.z = -purlin.dims[2] / 2.0 - stay->DepthOffset;

  ends.x2 = (side == kStaySide1 ? -1.0 : 1.0) * stay->PurlinOffset;
  ends.y2 = SleeveBoltLetter(stay->StayType) ? -purlin.dims[0] / 2.0 + sleeve->StayHeight : 0.0;
  return ends;
}

int StayGroupTakenAtEnd(const Stay* stay, const int sleeveGroups[2], int side, int sign, bool twoPurlins,
                        int purlinIndex) {
  if (!SleeveBoltLetter(stay->StayType)) return 0;
  if (twoPurlins) return sleeveGroups[purlinIndex == 1 ? 1 : 0];
  return (side == kStaySide2 && sign == 1) || (side == kStaySide1 && sign == -1) ? sleeveGroups[0] : sleeveGroups[1];
}

int CreateStayMember(Stay* stay, qz_joint_s* joint, qz_joint_parameters_s P, const Sleeve* sleeve,
                     double plateHeight, double plateWidth, int side, const int stayPlates[2], qz_line_s* line,
                     int purlinIndex, int twoPurlins) {
  double dx1 = -stay->EndOffset, dx2 = stay->EndOffset;
  int stayType = 0;
  const double legA = StayLegA(stay->Name, stay->EdgeDistance, &stayType);
  const bool unknown = stayType == 0;
  char kept[kTableTextSize] = {};
  if (unknown) {
    tool_strlcpy(kept, stay->Name, sizeof kept);
    tool_strlcpy(stay->Name, kUnknownStayProfile, sizeof stay->Name);
  }
  const StayLeg ends = StayMemberEnds(stay, joint, P, sleeve, plateHeight, plateWidth, side, stayPlates, purlinIndex,
                                      twoPurlins);
  geo_point_s *P1 = nullptr, *P2 = nullptr;
  qz_point(&P1, ends.x1, ends.y1, ends.z);
  qz_point(&P2, ends.x2, ends.y2, ends.z);
  if (side == kStaySide2) std::swap(P1, P2);
  if (BentLetter(stay->StayType)) {
    if (side == kStaySide2)
      dx1 = -dx1;
    else
      dx2 = -dx2;
  }

  StayAttributes(joint, !unknown);
  const bool plainStay = stayType == 2 && !ParamText<1524>(P)[0];
  if (stayType == 2) {
    qz_position(dx1, dx2, kInPlaneRE, -stay->EdgeDistance, ParamDouble<296>(P) == 2.0 ? kRotationUN : kRotationHI,
                0.0, kDepthHI, 0.0);
    if (plainStay) {
      // The stay then runs from its purlin end: each end keeps its own allowance (a start offset shortens where
      // an end offset lengthens), so a bent stay's short end stays at the purlin, not at its landing's bolt.
      std::swap(P1, P2);
      qz_position(-dx2, -dx1, kInPlaneRE, -stay->EdgeDistance,
                  ParamDouble<296>(P) == 2.0 ? kRotationUN : kRotationHI, 0.0, kDepthHI, 0.0);
    }
  } else {
    qz_position(dx1, dx2, kInPlaneRE, -legA, kRotationHI, 0.0, kDepthHI, 0.0);
  }
  line->p1 = P1;
  line->p2 = P2;
  int id = qz_beam(stay->Name, P1, P2);
  if (plainStay) std::swap(P1, P2);
  const double length = Distance(*P1, *P2);

  if (unknown) {
    // The piece of the named profile stands at the flat bar's end, in the bar's own plane.
    tool_strlcpy(stay->Name, kept, sizeof stay->Name);
    if (side == kStaySide2) std::swap(P1, P2);
    qz_plane_s saved{}, own{};
    qz_get_current_plane_points(&saved);
    qz_part_coord_system(id, &own);
    if (own.origin && own.x_point) {
      const geo_point_s O = *own.origin, X = *own.x_point;
      geo_point_s* Y = nullptr;
      qz_point(&Y, O.x - (X.y - O.y), O.y + (X.x - O.x), O.z);
      qz_set_plane(own.origin, own.x_point, Y);
    }
    geo_extrema_s piece{};
    qz_part_extrema(id, &piece);
    geo_point_s *Q0 = nullptr, *Q1 = nullptr;
    if (side == kStaySide1) {
      qz_point(&Q0, piece.xmax, piece.ymin, piece.zmin);
      qz_point(&Q1, piece.xmax, piece.ymax, piece.zmin);
    } else {
      qz_point(&Q0, piece.xmin, piece.ymax, piece.zmin);
      qz_point(&Q1, piece.xmin, piece.ymin, piece.zmin);
    }
    qz_set_plane(saved.origin, saved.x_point, saved.y_point);
    StayAttributes(joint, true);
    qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationUN, 0.0, kDepthMI, 0.0);
    const int second = qz_beam(stay->Name, Q0, Q1);
    if (!qz_part_union(id, second)) std::printf(" Part Union Failed\n");
    id = second;
  } else if (BentLetter(stay->StayType)) {
    StayAttributes(joint, false);
    const double L = Distance(*P1, *P2);
    if (side == kStaySide2) {
      dx1 = -stay->EndOffset;
      dx2 = -(L + dx1);
    } else {
      dx2 = stay->EndOffset;
      dx1 = L - dx2;
    }
    qz_position(dx1, dx2, kInPlaneRE, -legA, kRotationHI, 0.0, kDepthHI, -stay->DepthOffset);
    const int second = qz_beam(stay->Name, P1, P2);
    if (!qz_part_union(second, id)) std::printf("Unable to Join Stay parts.\n");
  }
  SetPurlinProfAttribute(id, joint->secondary[0]);
  WriteDoubleAttribute(id, "StayLen", length);
  return id;
}

int BoltStayToStayPlate(int stayId, const int stayPlates[2], const geo_point_s* p1, const geo_point_s* p2,
                        const Stay* stay, const qz_joint_s* joint, const qz_joint_parameters_s& P, const Sleeve* sleeve,
                        int, int plateIndex) {
  // The landing the stay's end was set out from: a lipped-C rafter's stay plates and the detail's plates or
  // cleats alike, whichever side of the rafter centre they stand on.
  const int side = plateIndex == 1 ? kStaySide2 : kStaySide1;
  const int landing =
      StayLandingOfSide(side, stayPlates, EachSideLanded(ParamDouble<376>(P), joint->secondary_count > 1));
  if (landing <= 0) {
    std::printf("%s", kPlateBoltError);
    return 0;
  }
  qz_screw_parameters_s bolt = StayBoltRecord(stay->BoltDiameter, stay->BoltTolerance);
  qz_screw_positions_s positions{};
  qz_screw_placing(3, landing, 0, &bolt, nullptr, &positions, QZ_DEFAULT_DOUBLE);
  if (SleeveType9Marked(sleeve, P)) BoltKind(&bolt) = kSleeveType9BoltKind;
  SetStayBoltAttributes(&bolt, stay->BoltText, joint);
  qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthHI, 0.0);
  const int parts[2] = {stayId, landing};
  geo_point_s *from = nullptr, *to = nullptr;
  const bool firstNearer = std::fabs(p1->x) <= std::fabs(p2->x);
  qz_point_copy(&from, firstNearer ? p1 : p2);
  qz_point_copy(&to, firstNearer ? p2 : p1);
  return qz_screws(from, to, 2, parts, positions);
}

int BoltStayToPurlin(int stayId, int sleevePart, int sleeveGroups[2], const geo_point_s* p1, const geo_point_s* p2,
                     const Stay* stay, const qz_joint_s* joint, int notH, int side, const Sleeve* sleeve,
                     int keepSleeveBolts, int sign, const qz_joint_parameters_s& P) {
  const PurlinCleatProcessState& state = PurlinCleatState();
  geo_point_s *from = nullptr, *to = nullptr;
  const bool firstFarther = std::fabs(p1->x) >= std::fabs(p2->x);
  qz_point_copy(&from, firstFarther ? p1 : p2);
  qz_point_copy(&to, firstFarther ? p2 : p1);

  // The purlin the stay's purlin end (the bolt line's start) lies under: strictly inside its x range. (The
  // line's first point is the landing end for some stays, which would pick the purlin over the rafter.)
  auto inside = [&](int part) {
    geo_extrema_s box{};
    qz_part_extrema(part, &box);
    return from->x > box.xmin && from->x < box.xmax;
  };
  const bool two = joint->secondary_count > 1;
  int purlin = 0, purlinIndex = 0;
  if (!two) {
    purlin = joint->secondary[0];
  } else if (inside(joint->secondary[0])) {
    purlin = joint->secondary[0];
  } else if (inside(joint->secondary[1])) {
    purlin = joint->secondary[1];
    purlinIndex = 1;
  } else {
    std::printf("%s", kPlateBoltError);
    std::fflush(stdout);
  }

  double diameter = stay->BoltDiameter, tolerance = stay->BoltTolerance;
  // A stay end at a sleeve bolt replaces that sleeve bolt group (once the new one exists).
  const int replaced = StayGroupTakenAtEnd(stay, sleeveGroups, side, sign, two, purlinIndex);
  if (SleeveBoltLetter(stay->StayType)) {
    diameter = sleeve->StayBoltDiameter;
    tolerance = DefaultTwoOrThree(diameter, QZ_DEFAULT_DOUBLE);
  }
  if (purlin == 0) return 0;

  qz_screw_parameters_s bolt = StayBoltRecord(diameter, tolerance);
  BoltKind(&bolt) = notH == 0 ? kMarkedBoltKind : QZ_DEFAULT;
  qz_screw_positions_s positions{};
  qz_screw_placing(3, stayId, 0, &bolt, nullptr, &positions, QZ_DEFAULT_DOUBLE);
  if (state.FireRatedMode == 1) BoltOtherLength(&bolt) = state.FireBoltAllowance;
  if (SleeveType9Marked(sleeve, P)) BoltKind(&bolt) = kSleeveType9BoltKind;
  SetStayBoltAttributes(&bolt, JointBoltStandard(joint), joint);
  qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthHI,
              BentLetter(stay->StayType) ? -stay->DepthOffset : 0.0);

  // Fire-rated, the bolt leaves out a part the sleeve bolts slotted: the purlins in slot mode 1, the sleeve in the
  // others. Their slots lie only at the sleeve bolts, so it does so only where it takes the place of the sleeve
  // bolt group it replaces (a 'B' or 'K' stay at the sleeve's own stay position, the keep flag set); anywhere
  // else it drills them as a plain joint does: left out there, the part the bolt crosses would have no hole.
  const int slotMode = state.FirewallSettings.SlotMode;
  const bool fire = state.FireRatedMode != 0 && keepSleeveBolts != 0 && replaced > 0;
  const bool purlinListed = !(fire && slotMode == kSlotModePurlins);
  const bool sleeveListed = !(fire && slotMode != kSlotModePurlins);
  int parts[3] = {};
  int count = 0;
  if (sleevePart <= 0 || stay->PurlinOffset > sleeve->SleeveLength / 2.0) {
    if (purlinListed) parts[count++] = purlin;
    parts[count++] = stayId;
  } else {
    if (purlinListed && (purlin != joint->secondary[0] || inside(joint->secondary[0]))) parts[count++] = purlin;
    parts[count++] = stayId;
    if (sleeveListed) parts[count++] = sleevePart;
  }
  const int id = qz_screws(from, to, count, parts, positions);
  std::fflush(stdout);
  if (id > 0 && replaced > 0) qz_delete_object(replaced);
  return id;
}

int BoltStayPlatesToRafter(qz_joint_s* joint, const int stayPlates[2]) {
  const int rafter = joint->primary;
  const StayPlatePlane plane = EnterStayPlatePlane(rafter);
  const qz_profile_data_s& rafterData = plane.rafter;
  if (std::strstr(plane.rafterProfile, "QELM-RON-B"))
    qz_set_turned_plane(-plane.s * (rafterData.dims[1] / 2.0 - rafterData.dims[2] / 2.0), 0.0, 0.0, 0, 0, 0);
  geo_extrema_s box{};
  qz_part_extrema(stayPlates[0] ? stayPlates[0] : stayPlates[1], &box);
  qz_set_turned_plane(0.0, box.ymin, box.zmax, 0, 4, 0);

  qz_screw_attributes("Purlin Cleat Hole", 16.0, rafterData.dims[2] + 100.0, "4.6XOX", 2.0, 0, 0.0, 0.0, 0,
                      QZ_DEFAULT, 0.0, 1);
  qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthMI, 0.0);
  int parts[4] = {rafter};
  int count = 1;
  int twin = 0;
  FindTwinPart(rafter, &twin);
  if (twin > 0) parts[count++] = twin;
  for (int i = 0; i < 2; ++i)
    if (stayPlates[i] > 0) parts[count++] = stayPlates[i];
  qz_screw_positions_s positions{};
  positions.number = 1;
  positions.x[0] = 20.0;
  positions.y[0] = -22.0;
  geo_point_s *from = nullptr, *to = nullptr;
  qz_point(&from, 0.0, 0.0, 0.0);
  qz_point(&to, 0.0, 65.0, 0.0);
  const int id = qz_screws(from, to, count, parts, positions);
  qz_set_plane(plane.saved.origin, plane.saved.x_point, plane.saved.y_point);
  return id;
}
