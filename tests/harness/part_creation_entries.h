// Test entries of the joints harness for part creation, host variables,
// rounding and text readers, and cuts and fittings: each runs the joint API
// inside a served joint call and prints what it sees.
#pragma once

#include "libJointSub/qz_joint_records.h"

// Beams, plates, polybeams, contour, folded and polyplates, surfacing and a
// plate in its own plane, all with one set of current attributes.
int HarnessPartCreation170(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// Host variables: set, empty, unset, the shared buffer, copies, long names.
int HarnessHostVariables171(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// Rounding, thickness texts, flat prefix and the text readers.
int HarnessRounding172(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// Fittings, line cuts, part cuts, a cut with a temporary plate, unions,
// chamfers and a round plate.
int HarnessCuts173(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// Over-long texts and null arguments.
int HarnessBounds174(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);

// A host variable held across a host command during which a nested served
// call (joint 176, forwarded through another application) asks another one.
int HarnessHeldVariable175(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessNestedAsker176(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// Unset offsets, plates of no thickness and host-given numbering.
int HarnessWarnings177(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);

#define QZ_HARNESS_PART_CREATION_ENTRIES(X) \
  X(170, HarnessPartCreation170)            \
  X(171, HarnessHostVariables171)           \
  X(172, HarnessRounding172)                \
  X(173, HarnessCuts173)                    \
  X(174, HarnessBounds174)                  \
  X(175, HarnessHeldVariable175)            \
  X(176, HarnessNestedAsker176)             \
  X(177, HarnessWarnings177)
