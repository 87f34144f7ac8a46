// The tie rod macro: anti-sag tie rods between two neighbouring purlins of a
// roof, either through two picked bolt (or hole) groups or, with the two
// purlins picked (and optionally the two rafters of the bay), through a row
// of holes the macro makes along the bay first. The rod's shape follows the
// slope of its end groups (straight on a flat roof, bent on steeper ones) or
// the "tietype" attribute.
#pragma once

#include "applications/qelm-ron/ties/tie_rods.h"
#include "hostlink/joint_records.h"

enum : int { kMostTieRods = 100 };

// The slope in degrees of the part's or bolt group's x-y plane: 90 less the
// angle between the global vertical and its normal. The work plane is kept.
double TieRodSlope(int id);

// The rod shape for the slopes of its two end groups: 1 straight (below
// 11.5 degrees), 2 one bend (below 20.5), 3 end legs (steeper, or slopes
// 0.5 or more apart); the first slope decides.
int TieRodShapeBySlopes(double s1, double s2);

// The purlins' lines are parallel and, when both rafter ids are positive,
// the rafters' too. The work plane is kept.
bool CheckTieRodMembersParallel(const int purlins[2], const int rafters[2]);

// n rods (1 to kMostTieRods) along the bay between the two purlins: the bay
// ends are the rafters' origins, or without rafters where the two purlins
// overlap; the first rod |offset| plus one pitch from the start end (the far
// end when offset is negative), the pitch (span - |offset|) / (n + 1). One
// 12 mm hole through each purlin web per rod, into ends1 and ends2 (bolt
// number 1). False when no two distinct bay ends were found (nothing made).
bool CreatePurlinTieHoles(const int rafters[2], const int purlins[2], int n, double offset, TieRodEnd* ends1,
                          TieRodEnd* ends2);

// Attributes "selectiontype" (0 bolt groups picked in input 1, 1 purlins,
// with the two rafters first when four members are picked), "tiesalongbay",
// "offset", "bendangle", "tietype" (1, 2, 3 force the shape), the rods'
// numbering, grade and group. 1 after a run, 0 after a refusal shown as a
// joint message: 100749 (|offset| above 200), 100752 (a picked group
// missing), 100750 (a purlin missing, or a "selectiontype" other than 0 or
// 1), 30051, 100748 (members not parallel), 504 (no bay, or "tiesalongbay"
// outside 1 to 100).
int TieRodMacro9(qz_macro_s* macro);
