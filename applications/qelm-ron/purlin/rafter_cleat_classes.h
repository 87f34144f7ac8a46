// The rafter cleat joint's connection class, cleat type and orientation of
// its first purlin, from the purlins' overlap rows and how they sit on the
// rafter. Classes: 1/11 two butting purlins, 2/12 one purlin not fitted,
// 3/13 one purlin with a cantilever, 14 two overlapping purlins; any other
// sub-type of the row is kept as it is.
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"

struct RafterCleatClass {
  int connectType = 0;
  int cleatType = 0;  // which of the row's two cleat descriptions applies
  int upside = 1;     // -1: the first purlin's y points towards the rafter
};

// 1, or 0 after its joint message (25901, 25902, 25906). Reads the systems
// in the work plane of the first purlin and restores the current plane.
int GetRafterConnectionType(const qz_joint_s* joint, const qz_joint_parameters_s& parameters,
                            const qz_plane_s& rafterSystem, const qz_plane_s purlinSystems[2],
                            const qz_profile_data_s purlinData[2], const Overlap overlap[2], RafterCleatClass* out);
