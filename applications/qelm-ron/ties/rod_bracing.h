// Rod bracing with angled cleats: at each end of a diagonal an angled cleat
// on the purlin next to the picked bolt, its end plate square to the rod;
// the round rod through holes in both end plates; and each picked bolt group
// replaced by one that also takes the rod. The cleat's type follows the
// angle between rod and purlin in 5-degree bands from 30 to 60.
#pragma once

#include "libJointSub/qz_user_points.h"

// The purlin of a bolt group for the rod: its first part that is a side rail
// ("QELM-RON-W", type 23) or a lipped C ("QELM-RON-B", type 2 or 16); 0 for
// none. Prints "PurlinID=%d\n".
int FindRodPurlin(int boltGroup);

// The band angle (30 .. 60) of a measured angle, 0 for none.
int CleatBandAngle(double angle);

// The cleat at rod end p1 (other end p2) on the bolt group's purlin; its id,
// 0 with message 100756 when the angle has no band (or no purlin is found).
int CreateAngledCleat(int boltGroup, const geo_point_s* p1, const geo_point_s* p2, int* bandAngle,
                      double* measuredAngle);
// The rod between the cleats' end plates, 50 past each, with a "D12" hole
// cut in each end plate; its id.
int CreateBracingRod(int cleat1, int cleat2, int bandAngle1, int bandAngle2);
// A one-bolt group at p1 through the picked group's parts and the rod, long
// enough for all of them and 100 more; the picked group is deleted once its
// replacement exists. The new group's id (0 when none was made).
int CreateRodBolts(int boltGroup, int rod, const geo_point_s* p1, const geo_point_s* p2);

// The bolt group the rod end takes after the finishing: the picked group while
// it exists; when the rebuilt tie-end sub-joint took it with the old one, the
// group the rebuilt joint made in the same hole (a bolt of it whose axis
// passes the rod end p1 within radius); 0 when there is none.
int RodEndBoltGroup(int picked, int rebuiltJoint, const geo_point_s* p1, double radius);
