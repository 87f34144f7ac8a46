// Detail 5: one or two stay cleats against the faces of a stay member's web
// (or of the web pair of a back-to-back twin), bolted with one bolt through
// cleats, member and twin.
#pragma once

#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_user_points.h"

enum : int {
  STAY_MSG_CLEAT_NOT_CREATED = 75251,
  STAY_MSG_WEB_NOT_FOUND = 30054,
};

int StayCleatDetail5(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolts,
                     qz_weld_parameters_s welds);

// The web's middle and thickness across the part (along its z); with a twin
// the thickness spans both webs about the middle plane of the pair. 0 (and
// message 30054) when a line across the web does not pierce it exactly twice;
// the caller's plane is restored either way.
int MeasureWeb(int part, double* webOffset, double* webThick);

// The part's coordinate system moved along its own z to the middle between the
// part and its twin, and the z distance between them; twin 0 gives the plain
// system and 0. The caller's plane is kept.
void TwinMidCoordSystem(int part, int twin, double* distance, qz_plane_s* coords);

// Removes the zero entries in place, keeping the order; the new count.
int RemoveZeroIds(int* ids, int count);
