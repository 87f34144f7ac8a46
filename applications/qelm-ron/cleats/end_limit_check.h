// The manufacturer's limit check of a notched member end, made before any
// geometry: the return width, the notch lengths, the bolt line's distance
// from the return's edges, the notch depths against the depth of the
// Plenstrip section and the bolt spacings. It prints a short block on
// standard output with the return width, the bolt line's edge distance and
// its valid range; an unset value is not checked.
#pragma once

#include "libJointSub/qz_joint_records.h"

// 1 within all limits, 0 when one is broken. member nonzero: the section of
// the joint's first secondary is checked, 0: its primary's.
int CheckEndBoltDistances(qz_joint_s* joint, qz_joint_parameters_s* par, qz_screw_parameters_s* bolt, int member);

// The largest notch depth of a Plenstrip section of the depth (mm, whole),
// 0 for a depth that is not the firm's.
int LargestNotchDepth(int depth);
