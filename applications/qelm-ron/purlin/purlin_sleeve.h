// The purlin cleat joint's sleeve over the purlin ends and the purlin end
// fittings, in a work plane whose origin lies on the rafter's centre line
// (x = 0) with x along the purlin: the joint's plane or a purlin's; and the
// gap below the purlin and the rafter's depth on that centre line.
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"

// A sleeve of the profile from x = -L/2 to L/2 (L the sleeve length, column
// 13), numbered like purlin `index` and the joint's assembly, with purlin 0's
// profile as its "PurlinProf": "VO", in plane "MI" moved by column 14,
// in depth "HI" (connection types below 11) or "MI" moved by column 15, as
// the row gives them. Its id; 0 when the profile begins with "NONE" (the
// attributes and position are still set for the next part).
int CreateSleeve(qz_joint_s* joint, qz_joint_parameters_s& parameters, const char* sleeveProfile, const Sleeve& sleeve,
                 int connectionType, int index);

// How far the sleeve's web stands off the purlin's web, measured in the current plane (the purlin's, origin on the
// rafter's centre, x along the purlin) on a line across both at mid-height, where the purlin runs under the sleeve
// (x = -L/4 or L/4): above 0 the gap between the facing faces, below 0 how far one web lies in the other. 0 when
// no such line pierces both (nothing to measure).
double SleeveWebOffPurlinWeb(int sleevePart, int purlin, double sleeveLength);

// Where FitPurlinEnds cuts: each purlin's fitting plane (x), the sleeve's,
// the through-purlin flag and the cut-back (double at byte 976) it leaves.
struct PurlinEndFitting {
  bool fits[2] = {false, false};  // purlin 0, purlin 1
  double at[2] = {0.0, 0.0};
  bool fitsSleeve = false;
  double sleeveAt = 0.0;
  int through = 0;
  double cut = 0.0;
};
// The fittings FitPurlinEnds would make, worked out without making them.
PurlinEndFitting PlanPurlinEnds(const qz_joint_s* joint, const qz_joint_parameters_s& parameters, Sleeve sleeve,
                                int sleevePart, int sign, int throughPurlin);

// Cuts the purlin ends (one purlin: possibly the sleeve end instead) at
// planes square to the purlin, or finds that purlin 0 runs through the joint
// (*throughPurlin in and out). May set the cut-back (double at byte 976). A
// single purlin left unfitted whose end stops short of its cleat bolts is
// fitted at the end gap (column 4) as purlin 0 of a pair is.
void FitPurlinEnds(qz_joint_s* joint, qz_joint_parameters_s& parameters, const qz_profile_data_s& purlin0,
                   Sleeve sleeve, int sleevePart, int sign, int* throughPurlin);

// How far purlin `index` reaches along x once fitted as planned: its
// fitting plane replaces the end nearer it (the host's rule), the other end
// stays where it is drawn. False when the purlin has no axis to read.
bool PurlinReachAfterFitting(int purlin, const PurlinEndFitting& plan, int index, double* lo, double* hi);

// The gap from the purlin's underside (its origin less half its height) down
// to the top of the rafter, or of its twin when the twin lies higher, pierced
// at x = 0. When the line misses it, the top is the part's origin plus half
// its height when its y axis stands up (its y point more than 1.0 off its
// origin in y), else plus half its byte-32 value.
double GetGapBelowPurlin(int rafter, qz_plane_s purlinSystem, qz_profile_data_s purlinData);
// The rafter's depth on the line x = 0 (its profile height when missed).
double GetRafterDepthAtJoint(int rafter);
