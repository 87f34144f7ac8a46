// The rafter cleat joint's laps and end fittings; see rafter_cleat_laps.h.
#include "applications/qelm-ron/purlin/rafter_cleat_laps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/end_bay_tables.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/purlin/rafter_cleat_messages.h"
#include "applications/qelm-ron/purlin/single_purlin_reach.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_imperial.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"

namespace {

// Settles where purlin ends stop at the rafter and fits them there, in the current work plane with
// x = 0 at the rafter's centre. Two purlins are lapped, with laps taken from the joint's fields or
// the span table and then adjusted for a heavy end bay, or butted with a gap. A single purlin is
// first checked against its cleat bolts and fitted only if that check passes. The laps are written
// back into the parameters, where later stages of the joint read them.
double Distance(const geo_point_s* a, const geo_point_s* b) {
  return std::sqrt((a->x - b->x) * (a->x - b->x) + (a->y - b->y) * (a->y - b->y) + (a->z - b->z) * (a->z - b->z));
}

// Fits the part's end at the plane x = at, from yLow up the depth and 40 more.
void FitEndAt(int part, double at, double yLow, double depth) {
  geo_point_s *low = nullptr, *high = nullptr;
  qz_point(&low, at, yLow, 0.0);
  qz_point(&high, at, yLow + depth + 40.0, 0.0);
  qz_fitting(part, low, high);
}

// The span table's index for a span: the first limit the span (less 1.0)
// does not pass, the last one beyond them all.
int SpanIndex(const Overlap& row, double length) {
  // The allowance of 1.0 keeps a span of 6001 under a limit of 6000, while 6001.5 moves on. At
  // most four limits are read, so the index runs from 0 to 4.
  int k = 0;
  while (k < 4 && length - 1.0 > row.SpanLimits[k]) ++k;
  return k;
}

}  // namespace

// Gives the lap on one side of the rafter. A table value of 1.0 or more is a full length shared by
// both sides, so 600 gives 300; a smaller one is a fraction of the span and is not halved. For row
// type 2 the span first goes up to whole thousands: 0.1 of 6200 is 700 before the rounding to
// steps of 50, against 620 for other types.
double RafterLapLength(const Overlap& row, double length) {
  const double v = row.LapValues[SpanIndex(row, length)];
  if (v >= 1.0) return v / 2.0;
  if (row.Type == 2) return qz_round_to_step(v * std::ceil((length - 1.0) / 1000.0) * 1000.0, 50.0);
  return v * length;
}

// A given first lap is the total over both sides: 600 becomes 300 in each field, whatever the
// second held. The fields are changed in place, so a second call would halve them again.
int SetRafterLapLengths(const qz_joint_s* joint, qz_joint_parameters_s* parameters, const qz_plane_s purlinSystems[2],
                        const Overlap& row, int sizesDiffer) {
  double& lap1 = ParamDouble<984>(*parameters);
  double& lap2 = ParamDouble<992>(*parameters);
  int given = 0;
  if (!qz_unset(lap1)) {
    lap1 /= 2.0;
    lap2 = lap1;
    given = 1;
  } else {
    // Each side's lap comes from the span of the purlin on the other side.
    double* laps[2] = {&lap1, &lap2};
    bool fixed = false;
    for (int j = 0; j < 2; ++j) {
      const qz_plane_s& other = purlinSystems[1 - j];
      const double length = Distance(other.origin, other.x_point);
      *laps[j] = RafterLapLength(row, length);
      fixed = fixed || row.LapValues[SpanIndex(row, length)] >= 1.0;
    }
    // As soon as one side uses a fixed length, both sides take the larger lap.
    if (fixed) lap1 = lap2 = std::max(lap1, lap2);
  }
  // Must follow the levelling above, which would otherwise spread the end bay's lap to both sides.
  ApplyHeavyEndBay(given, joint, parameters, sizesDiffer);
  return given;
}

// Changes just the lap of the purlin with the larger dims[2], and only when the laps came from the
// table. With no end bay row it shows a message and keeps the laps as they are.
int ApplyHeavyEndBay(int lapsGiven, const qz_joint_s* joint, qz_joint_parameters_s* parameters, int sizesDiffer) {
  if (lapsGiven || sizesDiffer != 1 || static_cast<int>(ParamDouble<744>(*parameters)) != 0) return 0;
  qz_profile_data_s data[2]{};
  qz_profile_data(joint->secondary[0], &data[0]);
  qz_profile_data(joint->secondary[1], &data[1]);
  char profile[kTableTextSize] = {};
  qz_part_profile(joint->secondary[0], profile);
  double& lap = data[0].dims[2] > data[1].dims[2] ? ParamDouble<984>(*parameters) : ParamDouble<992>(*parameters);
  EndBay bay{};
  if (ReadHeavyEndBayData(profile, &bay)) {
    qz_joint_message(kMsgRafterCleatNoHeavyEndBay, 1);
    return 0;
  }
  // Below 10.0 the value is a factor, otherwise a length: a lap of 300 becomes 450 with either 1.5
  // or 450.
  lap = bay.Value2 < 10.0 ? lap * bay.Value2 : bay.Value2;
  return 0;
}

// Works out the end without touching the model, so the caller can still refuse. A cantilever
// decides the fit by itself; without one, the pair's gap position is used only if the bolt misses
// the purlin as it stands and would be held after that fit.
SingleRafterPurlin SettleSingleRafterPurlin(const qz_plane_s& purlinSystem, const Overlap& row, int cleatType, int sign,
                                            double cantilever) {
  SingleRafterPurlin end;
  PurlinReach reach = ReachAlongX(purlinSystem);
  if (!reach.located) return end;
  const double d1 = row.BoltDistance1, bolts = row.BoltDistance1 + row.BoltDistance2, r = row.BoltDiameter / 2.0;
  end.boltX = cleatType == 1 ? sign * bolts : 0.0;
  if (!qz_unset(cantilever)) {
    reach = FittedAt(reach, -sign * cantilever);
  } else if (!HoldsBolt(reach, end.boltX, r) && HoldsBolt(FittedAt(reach, sign * d1), end.boltX, r)) {
    end.fitAtPairGap = true;
    reach = FittedAt(reach, sign * d1);
  }
  end.shortBy = BoltAxisOff(reach, end.boltX);
  const double far = -sign * bolts;
  // Judged on the reach after fitting. With sign 1 and bolts at 50, a purlin reaching down to -120
  // passes the far bolts at -50 and counts as middle.
  end.middle = (sign > 0 ? ClearlyBelow(reach.lo, far) : BeyondRounding(reach.hi, far)) ? 1 : 0;
  return end;
}

int FitPurlinEndsAtRafter(int connectType, int cleatType, const qz_joint_s* joint, qz_joint_parameters_s* parameters,
                          const qz_profile_data_s& purlinData, const qz_plane_s purlinSystems[2], const Overlap& row,
                          int sign, int sizesDiffer, int* isMiddle) {
  const double D = purlinData.dims[0];
  const double d1 = row.BoltDistance1, d2 = row.BoltDistance2;
  if (joint->secondary_count > 1) {
    if (connectType == 14) {
      SetRafterLapLengths(joint, parameters, purlinSystems, row, sizesDiffer);
      // With sign 1, a lap of 300 and d2 of 40, the ends lie at -340 and 340. For a depth of 200
      // the fitting line runs from -120 to 120, 20 past each flange.
      FitEndAt(joint->secondary[0], -sign * (ParamDouble<984>(*parameters) + d2), -D / 2.0 - 20.0, D);
      FitEndAt(joint->secondary[1], sign * (ParamDouble<992>(*parameters) + d2), -D / 2.0 - 20.0, D);
    } else {
      // The ends stay d1 either side of the centre, leaving a gap of twice d1.
      FitEndAt(joint->secondary[0], sign * d1, -D / 2.0 - 20.0, D);
      FitEndAt(joint->secondary[1], -sign * d1, -D / 2.0 - 20.0, D);
    }
    return 1;
  }
  // A purlin already marked as running over the rafter keeps its ends and skips the bolt check.
  if (*isMiddle == 1) return 1;
  const int purlin = joint->secondary[0];
  const double cantilever = ParamDouble<976>(*parameters);
  const SingleRafterPurlin end = SettleSingleRafterPurlin(purlinSystems[0], row, cleatType, sign, cantilever);
  // Tested before any fitting, so a refused purlin is left unchanged.
  if (end.shortBy > 0.0) {
    char where[64] = "on the rafter's centre";
    if (end.boltX != 0.0) std::snprintf(where, sizeof where, "%.1f mm from the rafter's centre", std::fabs(end.boltX));
    std::fprintf(stderr,
                 "rafter cleat joint: purlin %d ends %.1f mm short of its bolts %s, and no fitting of the joint "
                 "brings it to them: nothing made\n",
                 purlin, end.shortBy, where);
    qz_joint_message(kMsgRafterCleatNotInLine, 1);
    return 0;
  }
  // Same precedence as in SettleSingleRafterPurlin, so the cut matches the reach that was checked.
  // A cantilever of 0.0 counts as given here and fits the end at the centre.
  if (!qz_unset(cantilever))
    FitEndAt(purlin, -sign * cantilever, -D / 2.0 + 20.0, D);
  else if (end.fitAtPairGap)
    FitEndAt(purlin, sign * d1, -D / 2.0 - 20.0, D);
  *isMiddle = end.middle;
  return 1;
}
