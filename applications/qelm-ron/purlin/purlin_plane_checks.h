// The purlin cleat joint's work plane on a purlin and its geometric checks.
#pragma once

#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_user_points.h"

// Moves the work plane onto purlin `index` of the joint: origin at x = 0 of
// the current plane, at the height and depth of the purlin's origin; x along
// the purlin (its x point's height), y toward (0, 1000, z of its y point).
// qz_set_plane's result.
int SetPurlinPlane(const qz_joint_s* joint, int index);

// 1 when the boxes of purlins 0 and 1 in the current plane have their tops
// (y max) and their z minima each within 0.15 (exclusive), else 0.
int CheckPurlinsLevel(const qz_joint_s* joint);

// 1 when the rafter's axis (origin to x point of its system, in the current
// plane) lies between 5 and 175 degrees (both included) from the global
// vertical, 0 when it stands within 5 degrees of it (either way up).
int IsRafterInclined(const qz_plane_s& rafter);
