// The rafter cleat joint's stay members; see rafter_cleat_stay_members.h.
#include "applications/qelm-ron/purlin/rafter_cleat_stay_members.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/purlin/purlin_cleat_state.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "applications/qelm-ron/purlin/rafter_cleat_stays.h"
#include "applications/qelm-ron/purlin/stay_bolt_record.h"
#include "applications/qelm-ron/purlin/stay_position.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "tools/interface/tool_dstring.h"

namespace {

constexpr char kFallbackStay[] = "FLT40*6";
// Leg width for the fallback profile. The section data are not read again after the name is
// replaced, so this must agree with the 40 in kFallbackStay.
constexpr double kFallbackLeg = 40.0;
constexpr double kBoltLength = kStayBoltLength;
// Sets the second point of the purlin bolt line straight above the stay's end, so the line runs
// along +y whatever the slope of the stay.
constexpr double kBoltLineRise = 50.0;
constexpr int kPlacingOnPart = 3;
constexpr int kLapSubType = 14;

bool TwoPieceStay(char letter) { return letter == 'K' || letter == 'L'; }

// Hands the bolt record to the host before GroupOn makes the group. Both callers change the record
// first, so a field altered after this call would not reach that group.
void BoltAttributes(qz_screw_parameters_s* bolt, const char* standard, const qz_joint_s* joint, int kind) {
  qz_screw_attributes(BoltSizeType(bolt), qz_screw_diameter(bolt), kBoltLength, standard, BoltTolerance(bolt),
                      BoltAssemblyType(bolt), BoltSlot1(bolt), BoltSlot2(bolt), JointBoltGroup(joint), kind,
                      BoltOtherLength(bolt), BoltThreadIn(bolt));
  qz_set_bolt_options(BoltOption1(bolt), BoltOption2(bolt));
}

// Turns a negative result into 0, so that callers can test the id as a plain yes or no.
int GroupOn(geo_point_s* p1, geo_point_s* p2, int count, const int* parts, const qz_screw_positions_s& positions) {
  const int made = qz_screws(p1, p2, count, parts, positions);
  return made > 0 ? made : 0;
}

}  // namespace

// The value at byte 376 is 1.0 for both sides, 2.0 for side 1 alone and 3.0 for side 2 alone. The
// flag passed on is therefore true whenever side 1 is stayed, and on 3.0 side 2 has the first
// plate.
int RafterCleatStayLanding(int side, const int plateIds[2], const qz_joint_parameters_s& sub) {
  return StayLandingOfSide(side, plateIds, ParamDouble<376>(sub) != 3.0);
}

double RafterCleatStayLowerX(int side, const int plateIds[2], const qz_joint_parameters_s& sub, double width) {
  geo_extrema_s box{};
  qz_part_extrema(RafterCleatStayLanding(side, plateIds, sub), &box);
  return StayRafterEndX(side, box, width);
}

// Sets both ends from the landing's box and the purlin's section, then creates the member between
// them. The sub-record must already hold the final stay sides and the text at byte 1524, since
// both steer the result. stay->Name may be rewritten, so the caller passes a copy for each side.
int CreateRafterCleatStay(Stay* stay, const qz_joint_s* joint, qz_joint_parameters_s sub, const Overlap* rows,
                          double height, double width, int side, const int plateIds[2], qz_line_s* line) {
  // The same allowance goes on both ends, negative at the start and positive at the end, because
  // offsets are measured along the line's direction.
  double startOffset = -stay->EndOffset, endOffset = stay->EndOffset;
  const double d = side == 1 ? -1.0 : 1.0;
  qz_profile_data_s stayData{};
  qz_section_data(stay->Name, &stayData);
  double leg = stayData.dims[0] - stay->EdgeDistance;
  if (stayData.type == 0) {
    tool_strlcpy(stay->Name, kFallbackStay, sizeof stay->Name);
    leg = kFallbackLeg - stay->EdgeDistance;
  }
  qz_profile_data_s purlin{};
  qz_profile_data(joint->secondary[0], &purlin);

  geo_extrema_s box{};
  qz_part_extrema(RafterCleatStayLanding(side, plateIds, sub), &box);
  // The stay's line meets the landing at its computed height above the bottom of the landing's
  // box.
  const double b = height + box.ymin;
  const Overlap& row = rows[0];
  // CreateRafterCleatStays makes the same replacement before its bolt crossing check. The two must
  // agree, or the check would look at another z than the one the stay is placed at.
  if (row.SubType != 1 && row.SubType != 2 && row.SubType != 3) purlin.dims[1] = purlin.dims[2];
  // With a width of 65 and a depth offset of 5 the stay lies at z = -32.5 - 5 = -37.5.
  const double z = -purlin.dims[1] / 2.0 - stay->DepthOffset;
  // For a rule outside 0 to 2 the height b comes back, so both ends share one y and the stay is
  // level.
  const double topY = RafterStayTopY(ParamInt<24>(sub), purlin.dims[0], row.SecondRowDistance, row.FirstRowOffset, b);
  geo_point_s *lower = nullptr, *upper = nullptr;
  qz_point(&lower, StayRafterEndX(side, box, width), b, z);
  qz_point(&upper, d * stay->PurlinOffset, topY, z);
  // With the top farther out than the lower end, this order makes the line run toward -x on both
  // sides.
  line->p1 = side == 2 ? upper : lower;
  line->p2 = side == 2 ? lower : upper;

  const double joinLength = stayData.dims[8];
  const bool twoPiece = TwoPieceStay(stay->StayType);
  // The main piece gives up the join length at one end, which the second piece then fills.
  if (twoPiece && side == 2) endOffset -= joinLength;
  if (twoPiece && side == 1) startOffset += joinLength;
  qz_part_attributes(joint->texts20[4], joint->texts20[3], "STAY", joint->texts20[0], joint->group, joint->field6);
  qz_position(startOffset, endOffset, kInPlaneRE, stayData.type == 2 ? -stay->EdgeDistance : -leg, kRotationHI, 0.0,
              kDepthHI, 0.0);
  // A stay landing on a welded plate is drawn from its top down.
  const bool fromTop = ParamText<1524>(sub)[0] == '\0';
  const int id = fromTop ? qz_beam(stay->Name, line->p2, line->p1) : qz_beam(stay->Name, line->p1, line->p2);
  const qz_line_s whole{line->p1, line->p2};
  const double length = qz_line_length(&whole);

  // The second piece is exactly joinLength long. With length 900, end offset 30 and join length
  // 200, side 2 gets offsets -30 and -730, which leaves -30 to 170 along the line; side 1 gets 730
  // and 30, which leaves 730 to 930.
  if (twoPiece) {
    qz_part_attributes("", PurlinCleatState().UnsetNumberText, "STAY", joint->texts20[0], joint->group,
                       joint->field6);
    double s = 0.0, e = 0.0;
    if (side == 2) {
      s = -stay->EndOffset;
      e = -(length + stay->EndOffset - joinLength);
    } else {
      e = stay->EndOffset;
      s = length + stay->EndOffset - joinLength;
    }
    qz_position(s, e, kInPlaneRE, -leg, kRotationHI, 0.0, kDepthHI, -stay->DepthOffset);
    const int second = qz_beam(stay->Name, line->p1, line->p2);
    // The first piece is the one kept, so its id stays valid for the attributes and bolts. A
    // failed union is printed and does not stop the joint.
    if (!qz_part_union(second, id)) std::fputs("Unable to Join Stay parts.\n", stdout);
  }
  SetPurlinProfAttribute(id, joint->secondary[0]);
  double held = 0.0, stayLength = length;
  // The old value is read just to learn whether the attribute exists, which decides between update
  // and insert. The stored length is that between the two line points, without the end offsets.
  if (qz_get_attribute_double("StayLen", id, &held) != 0)
    qz_update_attribute_double("StayLen", id, &stayLength);
  else
    qz_insert_attribute_double("StayLen", id, &stayLength);
  return id;
}

int BoltRafterCleatStayToPlate(int stay, const int plateIds[2], geo_point_s* p1, geo_point_s* p2, const Stay& record,
                               const qz_joint_s* joint, const qz_joint_parameters_s& parameters, int side,
                               double sides) {
  // The landing the stay's end was set out from, whichever side of the rafter centre it stands on.
  const int plate = StayLandingOfSide(side, plateIds, sides != 3.0);
  if (plate <= 0) {
    std::fputs("Error In Rafter Stay Plate Bolts.\n", stdout);
    return 0;
  }
  qz_screw_parameters_s bolt = StayBoltRecord(record.BoltDiameter, record.BoltTolerance);
  if (ParamInt<144>(parameters) == 1) BoltKind(&bolt) = kFireBoltKind;
  qz_screw_positions_s positions{};
  qz_screw_placing(kPlacingOnPart, plate, 0, &bolt, nullptr, &positions, QZ_DEFAULT_DOUBLE);
  BoltAttributes(&bolt, record.BoltText, joint, BoltKind(&bolt));
  // Clears the offsets that the stay's own creation set through the same call.
  qz_position(0.0, 0.0, 0, 0.0, 0, 0.0, kDepthHI, 0.0);
  // Puts the end nearer the rafter centre first, which is the lower end as long as the top lies
  // farther out; the caller checks that beforehand. The points themselves are exchanged, so the
  // caller's line is reordered too.
  if (std::fabs(p2->x) < std::fabs(p1->x)) std::swap(*p1, *p2);
  const int parts[2] = {stay, plate};
  return GroupOn(p1, p2, 2, parts, positions);
}

int BoltRafterCleatStayToPurlin(int stay, const qz_joint_parameters_s& parameters, int boltIds[2], geo_point_s* p1,
                                geo_point_s* p2, const Stay& record, const qz_joint_s* joint, int notH,
                                const Overlap* rows, int /*upside: the hole follows the bolt*/) {
  // The opposite order to the plate bolts: the outer end, under the purlin, comes first.
  if (std::fabs(p2->x) > std::fabs(p1->x)) std::swap(*p1, *p2);
  geo_point_s *from = nullptr, *to = nullptr;
  qz_point(&from, p1->x, p1->y, p1->z);
  qz_point_add(&to, p1, 0.0, kBoltLineRise, 0.0);

  const int count = joint->secondary_count > 1 ? 2 : 1;
  geo_extrema_s box[2]{};
  for (int i = 0; i < count; ++i) qz_part_extrema(joint->secondary[i], &box[i]);
  // Matches a purlin by the side of the centre its longer reach lies on. A box from -3000 to 50
  // and a stay end at -600 match through the second arm, since 3000 exceeds 50 and -600 is within
  // the box.
  auto over = [&](const geo_extrema_s& b) {
    return (std::fabs(b.xmax) > std::fabs(b.xmin) && BeyondRounding(p1->x, 0.0)) ||
           (std::fabs(b.xmin) > std::fabs(b.xmax) && ClearlyBelow(p1->x, 0.0) && p1->x >= b.xmin && p1->x <= b.xmax);
  };
  int bolted = -1;  // index of the bolted purlin
  if (count == 1) {
    bolted = 0;
  } else if (over(box[0])) {
    bolted = 0;
    std::fputs("1st Secondary", stdout);
  } else if (over(box[1])) {
    bolted = 1;
    std::fputs("2nd Secondary ", stdout);
  } else {
    std::fputs("Error In Rafter Stay Plate Bolts.\n", stdout);
  }
  std::fflush(stdout);
  // Leaves before the lap group is deleted, so an unmatched stay changes nothing in the joint.
  if (bolted < 0) return 0;
  const int other = count == 1 ? 0 : 1 - bolted;
  qz_profile_data_s boltedData{}, otherData{};
  qz_profile_data(joint->secondary[bolted], &boltedData);
  qz_profile_data(joint->secondary[other], &otherData);

  int deleted = 0;
  const int rule = ParamInt<24>(parameters);
  // Under these rules the stay's top lies on a purlin bolt row, so the lap group goes before the
  // new bolt is made. SetRafterStayReach zeroes the ids when the reach was given, and deleted then
  // stays 0.
  if (rule == 0 || rule == 2) {
    deleted = boltIds[bolted];
    qz_delete_object(deleted);
  }
  const Overlap& row = rows[0];
  qz_screw_parameters_s bolt = StayBoltRecord(row.BoltDiameter, row.BoltTolerance);
  BoltOtherLength(&bolt) = 0.0;
  BoltSlot1(&bolt) = row.SlotLength6;
  BoltSlot2(&bolt) = row.SlotLength7;
  qz_screw_positions_s positions{};
  qz_screw_placing(kPlacingOnPart, joint->secondary[bolted], 0, &bolt, nullptr, &positions, QZ_DEFAULT_DOUBLE);
  BoltAttributes(&bolt, JointBoltStandard(joint), joint, kMarkedBoltKind);

  // Each purlin's hole lies where the stay's bolt passes. Measured along the bolt
  // line from the stay's end, an upside-down purlin's own first row lies at
  // depth - second row distance - 2 x first row offset: the stay's bolt there
  // only for rows symmetric about the section's middle (the offset 0), through
  // undrilled web for any other row. The purlin is drilled at the bolt instead.
  const int part = deleted != 0 ? 0 : bolted;
  qz_position(0.0, 0.0, 0, 0.0, 0, 0.0, kDepthHI, 0.0);
  int last = GroupOn(from, to, 1, &joint->secondary[part], positions);

  const bool insideBoth = count == 2 && p1->x >= box[0].xmin && p1->x <= box[0].xmax && p1->x >= box[1].xmin &&
                          p1->x <= box[1].xmax;
  // Where the laps overlap at the stay and their group was kept, the second purlin needs its own
  // group on the same line.
  if (deleted == 0 && insideBoth) {
    qz_position(0.0, 0.0, 0, 0.0, 0, 0.0, kDepthHI, 0.0);
    const int made = GroupOn(from, to, 1, &joint->secondary[other], positions);
    if (made) last = made;
  }

  BoltTolerance(&bolt) = record.BoltTolerance;
  // The length passed covers the bolted purlin's dims[2], plus the other's for a lap row: 2.0 +
  // 2.0 = 4.0.
  BoltOtherLength(&bolt) = boltedData.dims[2] + (row.SubType == kLapSubType ? otherData.dims[2] : 0.0);
  // The row's slots were for the purlin groups; the stay's hole goes back to the host's defaults.
  BoltSlot1(&bolt) = BoltSlot2(&bolt) = QZ_DEFAULT_DOUBLE;
  const int kind = RafterStayHoleKind(notH, ParamInt<144>(parameters));
  qz_screw_placing(kPlacingOnPart, stay, 0, &bolt, nullptr, &positions, QZ_DEFAULT_DOUBLE);
  BoltAttributes(&bolt, JointBoltStandard(joint), joint, kind);
  qz_position(0.0, 0.0, 0, 0.0, 0, 0.0, kDepthHI, 0.0);
  const int hole = GroupOn(from, to, 1, &stay, positions);
  // A failed group leaves the id of the one before it in place.
  if (hole) last = hole;
  std::fflush(stdout);
  return last;
}
