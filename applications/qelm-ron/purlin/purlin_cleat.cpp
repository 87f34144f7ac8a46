// The purlin cleat joint's cleat and stiffener; see purlin_cleat.h.
#include "applications/qelm-ron/purlin/purlin_cleat.h"

#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/part_finish.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/text_comparison.h"
#include "applications/qelm-ron/purlin/purlin_cleat_messages.h"
#include "applications/qelm-ron/purlin/purlin_cleat_state.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "applications/qelm-ron/purlin/purlin_sleeve.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_weld.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Makes the cleat that carries a purlin on the rafter, and the stiffener plate on that cleat. The
// cleat's profile is settled first, then its length, then its end points; its reach is compared
// with the top bolt row before a part is created, so a refusal leaves no part behind. Choices for
// unset values are written back into the joint's parameter record, where later stages read them.
// Part attributes, position, finish and work plane are current settings of the host, so each must
// be set before the part it applies to. The stiffener needs a finished cleat, from whose own
// coordinate system and profile it is placed.
constexpr double kPlateCleatCutBack = 30.0;
constexpr double kPlateCleatDepthLimit = 205.0;
constexpr double kLongCleatLength = 269.5;
constexpr int kWeldDirectionMinusX = 2;

bool LongCleatProfile(const char* text) { return BeginsWith(text, "QELM-RON-WL") || BeginsWith(text, "QELM-RON-WM"); }

// The text of the cleat that the cleat and its pieces take as assembly numbering.
const char* CleatAssemblyText(const qz_joint_s* joint) { return joint->texts20[5][0] ? joint->texts20[5] : "CR\\1"; }

// A failed union is only printed: the caller carries on with the cleat's id.
void UniteOrSay(int piece, int cleat, const char* failure) {
  if (!qz_part_union(piece, cleat)) std::fputs(failure, stdout);
}

// How high the cleat stands above the rafter top: an upright one its length; one lying along the purlin the
// height of its section as the joint places it ("HI"), a tee ("OB") its width.
double CleatReach(bool upright, double length, const qz_profile_data_s& cleat) {
  if (upright) return length;
  return cleat.type == 10 ? cleat.dims[1] : cleat.dims[0];
}

// The height of the highest purlin bolt that goes through the cleat above the rafter top: R below the purlin's
// underside, the rows from the sleeve line as the purlin bolt groups take them.
double TopCleatBolt(const Sleeve& col, double R) {
  // With R 10, StayHeight 50 and RowSpacing 100 the rows lie at 60 and 160, so the result is 160.
  // SubType 4 has one row, half a spacing up: 10 + 50 + 50 = 110. A spacing of 1.0 or less also
  // means one row.
  const int rows = col.RowSpacing > 1.0 && col.SubType != 4 ? 2 : 1;
  const double first = col.StayHeight + (col.SubType == 4 ? col.RowSpacing / 2.0 : 0.0);
  return R + first + (rows - 1) * col.RowSpacing;
}

}  // namespace

// The record is taken by reference, so the defaults filled in here stay in it for whoever reads it
// next. Values already set are kept, and each side of the weld is filled separately.
void SetCleatWeldAttributes(qz_weld_parameters_s& w, int slot, int type, int type2, double size) {
  if (qz_unset(w.type[slot])) w.type[slot] = type;
  if (qz_unset(w.type2[slot])) w.type2[slot] = type2;
  if (qz_unset(w.size[slot])) w.size[slot] = size;
  if (qz_unset(w.size2[slot])) w.size2[slot] = size;
  if (qz_unset(w.angle[slot])) w.angle[slot] = 0.0;
  if (qz_unset(w.angle2[slot])) w.angle2[slot] = 0.0;
  // The buffer starts zeroed and one byte fewer than its size is copied, so the text ends in a
  // zero even when the record's field is full.
  char text[QZ_WELD_TEXT_SIZE] = {};
  std::memcpy(text, w.text[slot], sizeof text - 1);
  qz_welding_attributes(w.type[slot], w.size[slot], 0.0, 0.0, w.angle[slot], w.finish[slot], w.type2[slot],
                        w.size2[slot], 0.0, 0.0, w.angle2[slot], w.finish2[slot], text, w.around[slot], w.wtype[slot],
                        0);
}

int CreatePurlinCleat(qz_joint_s* joint, qz_joint_parameters_s& P, const qz_profile_data_s& purlin, const Sleeve& col,
                      const qz_plane_s& purlinSystem, qz_profile_data_s* cleat, int connectionType, int sign,
                      bool* outOfReach) {
  const PurlinCleatProcessState& state = PurlinCleatState();
  const double h = purlin.dims[0], w1 = purlin.dims[1], w2 = purlin.dims[2];
  const int ct = connectionType, fixing = ParamInt<12>(P);
  const bool firstPieceAllowed = ParamInt<96>(P) <= 1;
  char* text = ParamText<1364>(P);

  const double R = GetGapBelowPurlin(joint->primary, purlinSystem, purlin);
  // With a single purlin and this option the profile text is replaced even if one was named, while
  // a cut-back already set is kept. A purlin 200 deep gets PL60*6, one of exactly 205 gets PL60*8.
  if (joint->secondary_count == 1 && ParamInt<64>(P) == 1) {
    if (qz_unset(ParamDouble<976>(P))) ParamDouble<976>(P) = kPlateCleatCutBack;
    SetParamText<1364>(P, h < kPlateCleatDepthLimit ? "PL60*6" : "PL60*8");
  }
  if (col.SleeveType == 3 && state.FireRatedMode != 0 && fixing == 1 && !text[0]) {
    qz_joint_message(kMsgWeldedFireCleatUnnamed, 1);
    return 0;
  }

  // The profile and length of the cleat: the sleeve line's, or the named one's.
  const bool quav = BeginsWith(text, "FLM-QUAV-CLT");
  // Must be decided before the sleeve line's name is written into the text, which is then no
  // longer empty. The offsets and the second piece further down still depend on where the profile
  // came from.
  const bool sleeveCleat = !text[0] || (quav && ct == 3);
  int& kind = ParamInt<4>(P);
  double& length = ParamDouble<968>(P);
  if (sleeveCleat) {
    if (!quav) SetParamText<1364>(P, col.CleatName);
    qz_section_data(text, cleat);
    if (qz_unset(kind)) kind = col.CleatKind;
    if (qz_unset(length)) {
      // A cleat of kind 2 starts at the rafter, so its length takes in the gap R: CleatLength 100,
      // R 10 and a deduction of 5 give 105. The other branch is a length along the purlin, which
      // the gap does not change.
      if (kind == 2 || cleat->type != 2) {
        length = col.CleatLength + R - col.CleatLengthDeduction;
      } else {
        length = col.CleatLength;
        if (col.SleeveType == 3 && (fixing == 0 || fixing == 2) && !BeginsWith(text, "MDX-WDJ") &&
            state.FireRatedMode == 0)
          length = col.SecondCleatLength;
      }
    }
  } else {
    if (!qz_section_data(text, cleat)) {
      qz_joint_message(kMsgCleatProfileUnknown, 1);
      return 0;
    }
    if (qz_unset(kind)) kind = cleat->type == 2 ? 1 : 2;
    if (qz_unset(length)) {
      // CleatLength belongs to the sleeve line's own CleatKind and SecondCleatLength to the other
      // kind, so a named cleat of the other kind takes the second length. Kind 2 adds the gap here
      // too.
      if (kind == 2 && col.CleatKind == 2) length = col.CleatLength + R - col.CleatLengthDeduction;
      if (kind == 2 && col.CleatKind == 1) length = col.SecondCleatLength + R - col.CleatLengthDeduction;
      if (kind == 1 && col.CleatKind == 2) length = col.SecondCleatLength;
      if (kind == 1 && col.CleatKind == 1) length = col.CleatLength;
    }
  }

  qz_set_turned_plane(sign * ParamDouble<984>(P), 0.0, 0.0, kNoTurn, kNoTurn, kNoTurn);
  const char* partText = joint->texts20[1];
  const char* assemblyText = CleatAssemblyText(joint);

  // Across: the cleat stands against the purlin's web (or its flange edge).
  double Z = w2 / 2.0, dx1 = 0.0, dx2 = 0.0;
  if (ct == 11 || ct == 13 || ct == 14) {
    Z = w1 / 2.0;
  } else if (ct == 2 || ct == 12) {
    Z = w2 / 2.0 - col.SleeveEdge;
  } else if (ct == 3 && sleeveCleat) {
    Z = w2 / 2.0 - col.SleeveEdge;
    // For CleatLength 100, R 10, deduction 5 and dims[5] 8, dx1 is 13 and dx2 is -92. With the
    // default length of 105, 105 - 92 is 13 as well, so the second piece ends at the height where
    // the first begins.
    dx1 = R - col.CleatLengthDeduction + cleat->dims[5];
    dx2 = -(col.CleatLength - cleat->dims[5]);
  }

  const geo_point_s* O = purlinSystem.origin;
  geo_point_s *Q = nullptr, *P1 = nullptr, *P2 = nullptr;
  // Half the purlin's depth down to its underside, then the gap down to the rafter: depth 200 and
  // R 10 put Q 110 below the purlin's origin.
  qz_point(&Q, 0.0, (O ? O->y : 0.0) - h / 2.0 - R, -Z);
  const bool sleeveType2Piece = col.SleeveType == 2 && firstPieceAllowed;
  const bool weldedType3 = col.SleeveType == 3 && firstPieceAllowed && fixing == 1 && cleat->type != 2;
  // Sleeve types 2 and 3 can stand the cleat up even when kind is 1, so the reach check and the
  // end points follow this flag and not kind.
  const bool upright = kind == 2 || sleeveType2Piece || weldedType3;
  // A cleat that stops below the purlin's bolt rows (a purlin lying well clear of the rafter) would connect
  // nothing: the message of a cleat the joint cannot make, and no cleat.
  if (!BeginsWith(text, "NONE") && CleatReach(upright, length, *cleat) < TopCleatBolt(col, R)) {
    ReportMessageCause(kMsgCleatTooHigh, "no cleat",
                       "the %s cleat stands %.1f mm up from the rafter, below the purlins' top bolt row at %.1f mm",
                       text, CleatReach(upright, length, *cleat), TopCleatBolt(col, R));
    qz_joint_message(kMsgCleatTooHigh, 1);
    // Tells the caller this 0 from that of a "NONE" profile. It is not cleared on other paths, so
    // the caller must start it at false.
    if (outOfReach) *outOfReach = true;
    return 0;
  }
  if (upright) {
    qz_point_copy(&P1, Q);
    qz_point_add(&P2, P1, 0.0, length, 0.0);
  } else {
    // Centred on Q: a length of 150 runs from 75 to -75.
    qz_point_add(&P1, Q, length / 2.0, 0.0, 0.0);
    qz_point_add(&P2, P1, -length, 0.0, 0.0);
  }
  qz_part_attributes(assemblyText, partText, "CLEAT", joint->texts20[0], joint->group, joint->field6);
  if (cleat->type == 10)
    qz_position(kind == 2 ? dx1 : 0.0, 0.0, kind == 2 ? kInPlaneMI : kInPlaneRE, 0.0, kRotationOB, 0.0, kDepthHI, 0.0);
  else if (sleeveType2Piece)
    qz_position(dx1, 0.0, kInPlaneMI, 0.0, kRotationUN, 0.0, kDepthHI, 0.0);
  else if (kind == 2 || weldedType3)
    qz_position(dx1, 0.0, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthHI, 0.0);
  else
    qz_position(0.0, 0.0, kInPlaneRE, 0.0, kRotationHI, 0.0, kDepthHI, 0.0);
  SetPartFinish(ParamInt<40>(P), ParamText<2368>(P), fixing, col.SleeveType);
  const int id = BeginsWith(text, "NONE") ? 0 : qz_beam(text, P1, P2);

  if (sleeveType2Piece && fixing != 1) {
    qz_point_add(&P2, P1, 0.0, ParamDouble<448>(P), 0.0);
    qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthMI, 0.0);
    const char* second = ParamText<1844>(P);
    const int piece = BeginsWith(second, "NONE") ? 0 : qz_beam(second, P1, P2);
    UniteOrSay(piece, id, "Unable to Joint Parts.\n");
  }
  if (kind == 2 && ct == 3 && sleeveCleat) {
    qz_part_attributes("", state.UnsetNumberText, "CLEAT", joint->texts20[0], joint->group, joint->field6);
    qz_position(0.0, dx2, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthHI, cleat->dims[6]);
    const int piece = BeginsWith(text, "NONE") ? 0 : qz_beam(text, P1, P2);
    UniteOrSay(piece, id, "Unable to Joint Parts.\n");
  }

  // Exactly 269.5 still keeps the 2. The change goes into the joint's record, not a local copy.
  if (LongCleatProfile(text) && (ct == 1 || ct == 11 || ct == 12 || ct == 14) && length > kLongCleatLength &&
      ParamInt<8>(P) == 2)
    ParamInt<8>(P) = 1;
  if ((ct == 11 || ct == 14) && LongCleatProfile(text)) {
    // The top of the cleat cut on the slant, in a plane whose x runs across the purlin.
    qz_plane_s kept{};
    qz_get_current_plane_points(&kept);
    geo_point_s *origin = nullptr, *x_point = nullptr, *y_point = nullptr;
    qz_point(&origin, 0.0, 0.0, 0.0);
    qz_point(&x_point, 0.0, 0.0, 1000.0);
    qz_point(&y_point, 0.0, 1000.0, 0.0);
    qz_set_plane(origin, x_point, y_point);
    const double cw1 = cleat->dims[1];
    geo_point_s *C1 = nullptr, *C2 = nullptr;
    // For cw1 60 the cut line runs from 30 across and 10 above P2 to 90 the other way and 30 below
    // it, a fall of 1 in 3.
    qz_point_add(&C1, P2, cw1 / 2.0, 10.0, 0.0);
    qz_point_add(&C2, C1, -2.0 * cw1, -40.0, 0.0);
    qz_line_cut(id, C1, C2);
    // The swapped plane must be put back, as the caller goes on in the one it had before the cut.
    qz_set_plane(kept.origin, kept.x_point, kept.y_point);
  }
  if (id > 0) {
    // CreateCleatStiffener later overwrites this with "1", so it has to run after the cleat is
    // made.
    WriteTextAttribute(id, "CleatStiffened", "0");
    // The height of the purlin's top above the rafter: gap 10 and depth 200 give 210.
    if (col.SleeveType == 9) WriteSheetLineAttribute(id, R + h);
    SetPurlinProfAttribute(id, joint->secondary[0]);
  }
  // Empties the current finish, so that parts made afterwards do not take the cleat's.
  qz_part_finish("");
  return id;
}

int CreateCleatStiffener(int cleat, const Stiffener& stiffener, qz_joint_s* joint, int yOffset,
                         qz_weld_parameters_s weld, int builtIn) {
  qz_plane_s C{};
  qz_part_coord_system(cleat, &C);
  qz_plane_s kept{};
  qz_get_current_plane_points(&kept);
  qz_part_info_s record{};
  qz_select_part(cleat, &record);
  qz_profile_data_s profile{};
  qz_profile_data(cleat, &profile);
  const double h = profile.dims[0], w1 = profile.dims[1], w2 = profile.dims[2], d40 = profile.dims[3];
  const bool angle = qz_part_info_int(&record, 344) == 2;
  char profileText[QZ_PART_INFO_FINISH - QZ_PART_INFO_PROFILE + 1] = {};
  std::memcpy(profileText, record.bytes + QZ_PART_INFO_PROFILE, sizeof profileText - 1);
  const geo_point_s origin = C.origin ? *C.origin : geo_point_s{};
  // An angle ignores yOffset: with h 100 and d40 8 the plate's base lies 42 below the cleat's
  // origin.
  const double y0 = angle ? origin.y - h / 2.0 + d40 : origin.y + yOffset;
  const double z0 = angle || BeginsWith(profileText, "QELM-RON-WL") ? w1 / 2.0 + origin.z - w2 : origin.z - w1 / 2.0;

  geo_point_s *o = nullptr, *x_point = nullptr, *y_point = nullptr;
  qz_point(&o, 0.0, y0, z0);
  // The plane's x runs across the purlin and its y upwards, so the outline is drawn in the plate's
  // own face. Both directions rely on y0 and z0 staying below 1000.
  qz_point(&x_point, 0.0, y0, 1000.0);
  qz_point(&y_point, 0.0, 1000.0, z0);
  qz_set_plane(o, x_point, y_point);

  // Limits the count to the size of the point arrays; a negative count is treated as no outline.
  const int n = stiffener.PointCount < 0 ? 0 : (stiffener.PointCount > kTablePairCount ? kTablePairCount : stiffener.PointCount);
  geo_point_s* points[kTablePairCount] = {};
  const double top = C.x_point ? C.x_point->y : 0.0;
  for (int i = 0; i < n; ++i)
    qz_point(&points[i], stiffener.PointX[i],
             stiffener.PointLetters[i] == 'B' ? stiffener.PointY[i] : top - stiffener.PointY[i], 0.0);

  // Without an outline these starting values are returned: 1 when uniting, 0 when built in.
  int plate = 0, result = 1;
  if (n != 0) {
    qz_part_attributes(CleatAssemblyText(joint), joint->texts20[6], "CLEAT", joint->texts20[0], joint->group,
                       joint->field6);
    qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthMI, 0.0);
    qz_polygon_s polygon{};
    qz_polygon(n, points, &polygon);
    plate = qz_polygon_plate(stiffener.Thickness, &polygon);
    if (!builtIn) {
      result = qz_part_union(plate, cleat);
      if (!result) std::fputs("qz_part_union FAILED\n", stdout);
    }
  }
  WriteTextAttribute(cleat, "CleatStiffened", "1");
  // Slot 2 is weld 3, skipped when both its types are 0. The weld record came by value, so the
  // defaults set here do not reach the caller's.
  if (plate && builtIn && (weld.type[2] != 0 || weld.type2[2] != 0)) {
    SetCleatWeldAttributes(weld, 2, 10, 10, 8.0);
    qz_weld_position_s direction{};
    qz_welding_direction(kWeldDirectionMinusX, &direction);
    qz_welding(cleat, 1, &plate, &direction);
  }
  qz_set_plane(kept.origin, kept.x_point, kept.y_point);
  return builtIn ? plate : result;
}
