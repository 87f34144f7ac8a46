// The purlin cleat joint's sleeve and end fittings; see purlin_sleeve.h.
#include "applications/qelm-ron/purlin/purlin_sleeve.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/rafter_depth.h"
#include "applications/qelm-ron/purlin/purlin_cleat_state.h"
#include "applications/qelm-ron/purlin/purlin_part_texts.h"
#include "applications/qelm-ron/purlin/single_purlin_reach.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_record.h"

namespace {

// Fits the part's end at the plane x = at, square to the purlin.
void FitAt(int part, double at, double h) {
  geo_point_s *low = nullptr, *high = nullptr;
  qz_point(&low, at, -h / 2.0 - 20.0, 0.0);
  qz_point(&high, at, h / 2.0 + 20.0, 0.0);
  qz_fitting(part, low, high);
}

// The two faces where the line across the part at (x, 0) passes through it, the lower z first; false unless the
// line meets the part in exactly two points (once through a web).
bool FacesAcross(int part, double x, double* low, double* high) {
  geo_point_s *from = nullptr, *to = nullptr;
  qz_point(&from, x, 0.0, -1000.0);
  qz_point(&to, x, 0.0, 1000.0);
  qz_polygon_s hits{};
  double at = 0.0;
  qz_part_with_line_cut(part, from, to, &hits, &at);
  if (hits.count != 2) return false;
  *low = std::min(hits.points[0]->z, hits.points[1]->z);
  *high = std::max(hits.points[0]->z, hits.points[1]->z);
  return true;
}

}  // namespace

double SleeveWebOffPurlinWeb(int sleevePart, int purlin, double sleeveLength) {
  for (const double x : {-sleeveLength / 4.0, sleeveLength / 4.0}) {
    double p0 = 0.0, p1 = 0.0, s0 = 0.0, s1 = 0.0;
    if (!FacesAcross(purlin, x, &p0, &p1) || !FacesAcross(sleevePart, x, &s0, &s1)) continue;
    return std::max(s0 - p1, p0 - s1);
  }
  return 0.0;
}

int CreateSleeve(qz_joint_s* joint, qz_joint_parameters_s& parameters, const char* sleeveProfile, const Sleeve& sleeve,
                 int connectionType, int index) {
  const double L = sleeve.SleeveLength;
  geo_point_s *P1 = nullptr, *P2 = nullptr;
  qz_point(&P1, -L / 2.0, 0.0, 0.0);
  qz_point(&P2, L / 2.0, 0.0, 0.0);
  char partText[CR_NUMBERING_TEXT_SIZE], assemblyText[CR_NUMBERING_TEXT_SIZE];
  PartPositionText(joint->secondary[index], partText);
  AssemblyPositionText(parameters, assemblyText);
  qz_part_attributes(assemblyText, partText, "SLEEVE", joint->texts20[0], joint->group, joint->field6);
  qz_position(0.0, 0.0, kInPlaneMI, sleeve.InPlaneOffset, kRotationVO, 0.0, connectionType >= 11 ? kDepthMI : kDepthHI,
              sleeve.DepthOffset);
  if (std::strncmp(sleeveProfile, "NONE", 4) == 0) return 0;
  const int id = qz_beam(sleeveProfile, P1, P2);
  SetPurlinProfAttribute(id, joint->secondary[0]);
  return id;
}

PurlinEndFitting PlanPurlinEnds(const qz_joint_s* joint, const qz_joint_parameters_s& parameters, Sleeve sleeve,
                                int sleevePart, int sign, int throughPurlin) {
  PurlinEndFitting plan;
  plan.through = throughPurlin;
  plan.cut = ParamDouble<976>(parameters);
  const int purlin = joint->secondary[0];
  if (PurlinCleatState().FireRatedMode == 1) sleeve.PurlinEndGap = PurlinCleatState().FirewallSettings.FireEndGap;
  const double gap = sleeve.PurlinEndGap, L = sleeve.SleeveLength;
  auto fit = [&](int i, double at) {
    plan.fits[i] = true;
    plan.at[i] = at;
  };
  if (joint->secondary_count > 1) {
    fit(0, sign * gap);
    fit(1, -sign * gap);
    return plan;
  }
  qz_plane_s system{};
  qz_part_coord_system(purlin, &system);
  const PurlinReach reach = ReachAlongX(system);
  // Both ends far from the rafter on one side of it: the purlin stops short rather than running through, and the
  // bolts the joint would put through it on the far side would stand in the air.
  if (plan.through && StopsShortOnOneSide(reach)) plan.through = 0;
  const double cut = plan.cut;
  if (plan.through) {
    plan.cut = L / 2.0;
    return plan;
  }
  if (!qz_unset(cut)) {
    if (ParamInt<0>(parameters) == 2 && L / 2.0 > cut) {
      fit(0, sign * gap);
      plan.fitsSleeve = true;
      plan.sleeveAt = -sign * cut;
    } else {
      fit(0, -sign * cut);
      plan.through = cut > gap + sleeve.CleatBoltDistance ? 1 : 0;
    }
    return plan;
  }
  if (sleevePart || (ParamInt<0>(parameters) == 3 && sleeve.SleeveType == 1)) {
    fit(0, sign * gap);
    return plan;
  }
  if (!reach.located) return plan;
  const double bolts = gap + sleeve.CleatBoltDistance;
  if (ClearlyBelow(reach.lo, -bolts) && BeyondRounding(reach.hi, bolts)) {
    plan.through = 1;
    return plan;
  }
  // A purlin whose end stops short of its cleat bolts (at sign x their distance) would leave them in the air: it
  // is fitted at the end gap as each purlin of a pair is.
  if (!HoldsBolt(reach, sign * bolts, sleeve.StayBoltDiameter / 2.0)) fit(0, sign * gap);
  return plan;
}

void FitPurlinEnds(qz_joint_s* joint, qz_joint_parameters_s& parameters, const qz_profile_data_s& purlin0,
                   Sleeve sleeve, int sleevePart, int sign, int* throughPurlin) {
  const double h = purlin0.dims[0];
  const PurlinEndFitting plan = PlanPurlinEnds(joint, parameters, sleeve, sleevePart, sign, *throughPurlin);
  for (int i = 0; i < 2; ++i)
    if (plan.fits[i]) FitAt(joint->secondary[i], plan.at[i], h);
  if (plan.fitsSleeve) FitAt(sleevePart, plan.sleeveAt, h);
  ParamDouble<976>(parameters) = plan.cut;
  *throughPurlin = plan.through;
}

bool PurlinReachAfterFitting(int purlin, const PurlinEndFitting& plan, int index, double* lo, double* hi) {
  qz_plane_s system{};
  qz_part_coord_system(purlin, &system);
  PurlinReach reach = ReachAlongX(system);
  if (!reach.located) return false;
  // The fitting replaces the end nearer its plane.
  if (plan.fits[index]) reach = FittedAt(reach, plan.at[index]);
  *lo = reach.lo;
  *hi = reach.hi;
  return true;
}

double GetGapBelowPurlin(int rafter, qz_plane_s purlinSystem, qz_profile_data_s purlinData) {
  return GapBelowRafterTop(rafter, purlinSystem, purlinData.dims[0], 1.0);
}

double GetRafterDepthAtJoint(int rafter) {
  return MeasureRafterDepth(rafter);
}
