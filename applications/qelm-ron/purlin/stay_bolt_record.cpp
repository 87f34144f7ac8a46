// The stays' shared bolt record, size rounding, landing lift, landings and reached sides; see stay_bolt_record.h.
#include "applications/qelm-ron/purlin/stay_bolt_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "libJointSub/qz_bolt_record.h"

qz_screw_parameters_s StayBoltRecord(double diameter, double tolerance) {
  qz_screw_parameters_s bolt;
  std::memset(&bolt, 0, sizeof bolt);
  ClearBoltRecord(&bolt);
  qz_screw_diameter(&bolt) = diameter;
  BoltTolerance(&bolt) = tolerance;
  qz_screw_nw(&bolt) = 1;
  qz_screw_nb(&bolt) = 1;
  qz_screw_lwtyp(&bolt) = 2;
  qz_screw_lbtyp(&bolt) = 1;
  qz_screw_w_offset(&bolt) = 0.0;
  qz_screw_b_offset(&bolt) = 0.0;
  bolt.lw[1] = 0.0;  // byte 136
  bolt.lb[1] = 0.0;  // byte 944
  bolt.rw[1] = 0.0;  // byte 1752
  bolt.rb[1] = 0.0;  // byte 1776
  return bolt;
}

double RoundUpToFive(double value) { return 5.0 * std::ceil(value / 5.0 - 1e-9); }

double StayLandingLift(bool stayCleat, int memberType, double plateThickness) {
  constexpr int kLippedC = 16;  // detail 1 lays its angle, not a flat plate, beside this member's web
  return stayCleat || memberType == kLippedC ? 0.0 : plateThickness / 2.0;
}

bool IsStayLandingType(int profileType) {
  return profileType == 5 || profileType == 2;
}

int StayLandingOfSide(int side, const int landings[2], bool eachSideLanded) {
  return side == 2 && eachSideLanded ? landings[1] : landings[0];
}

bool PurlinReachesStaySide(int side, double xmin, double xmax) {
  return side == 1 ? ClearlyBelow(xmin, 0.0) : BeyondRounding(xmax, 0.0);
}

int StaySidesReached(int sides, double xmin, double xmax, double reach) {
  if (sides < 1 || sides > 3) return sides;
  // A stay on a side the purlin does not reach would bolt its purlin end to nothing.
  const double past = std::max(reach, 1.0);
  const bool side1 = sides != 3 && xmin < -past;
  const bool side2 = sides != 2 && xmax > past;
  return side1 && side2 ? 1 : side1 ? 2 : side2 ? 3 : 0;
}
