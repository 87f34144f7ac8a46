// End cleats of the end cleat detail: the member (and its twin) fitted at the
// reference point, and an inside cleat, an outside cleat or both of the
// firm's "QELM-RON-WJ" (series 0) or "QELM-RON-WJF" (series 1) cleats, sized
// by the member's depth, on the faces of the web there. Each cleat gets its
// own two holes (bolt kind 100000); two bolts go through the cleats, the
// member and its twin. It runs in the member's system (x along the member, y
// over its depth, z across its web), as the detail sets it.
#pragma once

#include "libJointSub/qz_joint_records.h"

enum : int { kBothCleats = 0, kInsideCleat = 1, kOutsideCleat = 2 };

// twin: the member's twin or 0; memberProfile: the member's profile name,
// which the cleats carry as "PurlinProf". Stops early (the fittings made stay)
// when the member's web is not found or its depth is not one of the cleats'.
void CreateEndCleats(int twin, qz_joint_s* joint, qz_joint_parameters_s par, const char* memberProfile);

// 1 when the reference point lies at least as near the x point of the part's
// system as its origin (along the part's x), else 0. The plane is kept.
int IsReferPointNearXPoint(int part, geo_point_s* referPoint);
