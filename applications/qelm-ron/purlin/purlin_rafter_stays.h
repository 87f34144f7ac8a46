// The purlin cleat joint's rafter stays: which sides of a purlin get a stay,
// the stay row of "Stay.dat", the landing on the rafter (a "Stay Plate" on a
// lipped-C rafter, else a stay cleat or welded plate made by nested details
// 5 and 1 of prefix 23), a haunch step under the stay, and then the stays
// and their bolts (purlin_stay_members.h). Works in the purlin's plane the
// joint body set: origin on the purlin's axis above the rafter's centre, x
// along the purlin, y up, z across.
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_user_points.h"

enum : int { kLippedCRafterType = 16 };

// The stays of purlin `purlinIndex` (two-purlin flag 1 when the joint has
// two). May zero both sleeve bolt-group ids (a given stay position that is
// not the sleeve's), change the sleeve row (stay profile and position), turn
// the fire-rated mode 1 into 2 and set *haunchFlag to 1 when a haunch step
// was measured. stayPlates (out): the landings made, 0 where none. 1 done,
// 0 after a joint message (506, 554, 25201).
int CreateRafterStays(Sleeve* sleeve, qz_joint_s* joint, qz_joint_parameters_s parameters, qz_weld_parameters_s weld,
                      int sleeveGroups[2], int sleevePart, int sign, int purlinIndex, int twoPurlins,
                      int stayPlates[2], int* haunchFlag);

// Two purlins' stay cleats (each purlin's run of detail 5 makes its side's
// cleat and bolts it to the rafter's web) stand back to back on the web at one
// place: each rafter bolt then runs through the other cleat, which has no hole
// of its own for it, two bolts in one hole. When the two cleats' boxes agree
// up and along the rafter (in the caller's plane, the purlin's) and a bolt
// group of each bolts it to one member, the first group takes the second
// cleat too (cleat, member, cleat, as one run of detail 5 bolts both) and the
// second group is deleted. 1 when joined, 0 when left as made.
int JoinStayCleatRafterBolts(int firstCleat, int secondCleat);

// The last haunch of the list (ended by 0, at most 20) that the vertical line
// at x = 0 in the plane z meets; *step: the distance between its first two
// pierce points, or its box's ymin less the one point. 0 when none.
int FindHaunchAtStay(const int* haunches, double z, double* step);

// The rafter's haunch under a stay in the plane z, as the stay settings allow
// it (setting 1: no search; a step under 100 counts only with setting 0);
// *step: its step, 0 when none is used.
int FindStayHaunch(int rafter, double z, double setting, double* step);

// The rise of the haunch's underside between x = 0 and x = along, in the
// stay's plane z (a plane turned to stand across the rafter); 0 unless both
// lines cross the haunch twice.
double MeasureHaunchStep(int haunch, double z, double along);

// One "Stay Plate" (QELM-RON-HK3, 40 long, at the rafter's web face near its
// bottom) for side code 1 (toward -x) or 2, "RE" "OB" on a line on the face of
// the stay (its plane at z = stayFaceZ in the caller's plane, the purlin's),
// its box on the face's side away from the stay; its id. (Laid "HI" on a line
// 50 in from the purlin's box edge, the plate stood 8.4 mm off a Z20016's stay
// beside a sleeve and 13.8 mm off it on its other side without one, and the
// rafter's bolt 22 from its outstanding leg ran through the stay's other leg.)
int CreateStayPlate(qz_joint_s* joint, int sideCode, double stayFaceZ);

// The plane that the stay plates and their rafter bolt are placed in: on the
// rafter's system, x across the rafter toward the purlin plane's side, at the
// caller's plane origin along the rafter. Entering it keeps the caller's
// plane (to be set again) and reads the rafter.
struct StayPlatePlane {
  qz_plane_s saved{};
  qz_profile_data_s rafter{};
  char rafterProfile[kTableTextSize] = {};
  double s = 1.0;  // the side sign
};
StayPlatePlane EnterStayPlatePlane(int rafter);
