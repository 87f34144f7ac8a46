// The rafter cleat joint's cleat; see rafter_cleat_part.h.
#include "applications/qelm-ron/purlin/rafter_cleat_part.h"

#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/cleat_tables.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/part_finish.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/rafter_depth.h"
#include "applications/qelm-ron/purlin/purlin_cleat_messages.h"
#include "applications/qelm-ron/purlin/purlin_cleat_state.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_sub_joints.h"

namespace {

constexpr int kUpright = 2;
constexpr int kLying = 1;
constexpr const char* kTwoPieceCleat = "FLM-QUAV-CLT";

}  // namespace

// Settles in one of two ways. With no profile given, the row supplies both profile and
// orientation, overriding a given code; a given profile keeps its own code where set. A given
// length is kept in both cases. Results are written back into the parameters, where
// CreateRafterCleat reads them.
bool SettleRafterCleat(qz_joint_parameters_s* parameters, const Overlap& row, int cleatType, double gap,
                       qz_profile_data_s* cleat, int* directionUp) {
  qz_joint_parameters_s& P = *parameters;
  const double A = row.CleatValues[cleatType], B = row.SecondCleatValues[cleatType], E = row.Value25;
  const int k = row.CleatInts[cleatType];
  int& code = ParamInt<4>(P);
  double& length = ParamDouble<968>(P);
  if (!ParamText<1364>(P)[0]) {
    SetParamText<1364>(P, row.CleatNames[cleatType]);
    if (ParamInt<12>(P) == 0) {
      Cleat unused{};
      ReadCleatData(ParamText<1364>(P), &unused);
    }
    qz_section_data(ParamText<1364>(P), cleat);
    code = k;
    // An upright cleat spans the gap as well: A 150, gap 12 and E 5 give 157; a lying one is
    // simply A.
    if (qz_unset(length)) length = code == kUpright ? A + gap - E : A;
    return true;
  }
  if (!qz_section_data(ParamText<1364>(P), cleat)) {
    qz_joint_message(kMsgCleatProfileUnknown, 1);
    return false;
  }
  // Only profile type 2 turns an unset code into lying. For other types it stays unset, which
  // matches neither orientation below, so an unset length stays unset too.
  if (qz_unset(code) && cleat->type == 2) code = kLying;
  if (code == 0) code = kUpright;
  if (qz_unset(length)) {
    // A is the length for the row's own orientation k, B for the other one. With A 150, B 120, gap
    // 12 and E 5, an upright cleat gets 157 for k 2 but 127 for k 1. Any other k leaves the length
    // unset.
    if (code == kUpright && k == 2) length = A + gap - E;
    if (code == kUpright && k == 1) length = B + gap - E;
    if (code == kLying && (k == 1 || k == 2)) {
      length = k == 2 ? B : A;
      // Set here but never cleared, so the caller must initialise it.
      if (cleat->type == 5) *directionUp = 1;
    }
  }
  return true;
}

int CreateRafterCleat(qz_joint_s* joint, qz_joint_parameters_s* parameters, const qz_profile_data_s& purlinData,
                      const Overlap& row, const qz_plane_s& purlinSystem, qz_profile_data_s* cleat, int connectType,
                      int cleatType, int* directionUp) {
  qz_joint_parameters_s& P = *parameters;
  const double D = purlinData.dims[0];
  // Needed before settling, because an upright cleat's length includes the gap.
  const double gap = GetRafterSeatGap(joint->primary, purlinSystem, purlinData);
  if (!SettleRafterCleat(parameters, row, cleatType, gap, cleat, directionUp)) return 0;
  const char* profile = ParamText<1364>(P);
  const double length = ParamDouble<968>(P);
  const bool welded = ParamInt<12>(P) == 1;
  const char* partText = welded ? joint->texts20[1] : "F\\1";
  const char* assemblyText = welded ? "" : joint->texts20[1];

  double o1 = 0.0, o2 = 0.0, half = 0.0;
  const bool twoPiece = std::strstr(profile, kTwoPieceCleat) != nullptr;
  if (connectType <= 3) {
    half = purlinData.dims[1] / 2.0;
  } else {
    half = 0.5 * purlinData.dims[2];
    if (twoPiece) {
      // The offsets lie A + gap - E apart, whatever dims[5] is: with A 150, gap 12, E 5 and
      // dims[5] 20 they are 27 and -130, 157 apart.
      o1 = gap - row.Value25 + cleat->dims[5];
      o2 = -(row.CleatValues[cleatType] - cleat->dims[5]);
    }
  }
  const int rotation = cleat->type == 10 ? kRotationOB : kRotationHI;
  const double originY = purlinSystem.origin ? purlinSystem.origin->y : 0.0;
  geo_point_s *P1 = nullptr, *P2 = nullptr;
  int id = 0;
  if (qz_unset(length)) {
    // A length that no rule settles makes no cleat.
  } else if (ParamInt<4>(P) == kUpright) {
    // Half the depth below the origin is the purlin's underside; the gap below that is the rafter
    // top, from which the cleat rises by its length.
    qz_point(&P1, 0.0, originY - D / 2.0 - gap, -half);
    qz_point_add(&P2, P1, 0.0, length, 0.0);
    qz_part_attributes(assemblyText, partText, "CLEAT", joint->texts20[0], joint->group, joint->field6);
    qz_position(o1, 0.0, kInPlaneMI, 0.0, rotation, 0.0, kDepthHI, 0.0);
    SetPartFinish(ParamInt<40>(P), ParamText<2368>(P), ParamInt<12>(P), row.Type);
    id = qz_beam(profile, P1, P2);
    if (twoPiece) {
      // The second piece is united into the first, whose id alone is returned and given the
      // attributes below. A failed union is only printed.
      qz_part_attributes("", PurlinCleatState().UnsetNumberText, "CLEAT", joint->texts20[0], joint->group,
                         joint->field6);
      qz_position(0.0, o2, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthHI, cleat->dims[6]);
      const int second = qz_beam(profile, P1, P2);
      if (!qz_part_union(second, id)) std::fputs("Unable to Joint Parts.\n", stdout);
    }
  } else {
    // Centred on the rafter: a length of 160 runs from x 80 to -80.
    qz_point(&P1, length / 2.0, originY - D / 2.0 - gap, -half);
    qz_point_add(&P2, P1, -length, 0.0, 0.0);
    qz_part_attributes(assemblyText, partText, "CLEAT", joint->texts20[0], joint->group, joint->field6);
    qz_position(0.0, 0.0, kInPlaneRE, 0.0, rotation, 0.0, kDepthHI, 0.0);
    SetPartFinish(ParamInt<40>(P), ParamText<2368>(P), ParamInt<12>(P), row.Type);
    id = qz_beam(profile, P1, P2);
  }
  if (id > 0) {
    // The gap plus the depth is the height of the purlin's top above the rafter top.
    if (row.Type == 9) WriteSheetLineAttribute(id, gap + D);
    SetPurlinProfAttribute(id, joint->secondary[0]);
  }
  qz_part_finish("");
  return id;
}

double GetRafterSeatGap(int rafter, qz_plane_s purlinSystem, qz_profile_data_s purlinData) {
  // The 1.0 is the rise a missed rafter's y axis must exceed to count as standing up.
  return GapBelowRafterTop(rafter, purlinSystem, purlinData.dims[0], 1.0);
}
