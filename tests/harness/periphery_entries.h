// Test entries of the joints harness for the joint API's periphery: search
// paths and file openers, variable-length geometry fetches, rebar records,
// the vq forwarders with their traces, the string-class forms and the newer
// commands. Each prints what it sees.
#pragma once

#include "libJointSub/qz_joint_records.h"

// Folder values, the two finders and the model-file opener over fixed names.
int HarnessSearchPaths190(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// The primary part's polygon and solid edges, its lines, the rebar catalogue,
// the array sizes as they grow and the blocks still live after the releases.
int HarnessGeometryFetch191(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// Create, select, modify and select again a rebar group, mesh and single rebar.
int HarnessRebars192(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// The traced vq forwarders on the primary part and its assembly.
int HarnessVqForwarders193(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// Each string-class form beside its field form.
int HarnessStringForms194(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);

#define QZ_HARNESS_PERIPHERY_ENTRIES(X) \
  X(190, HarnessSearchPaths190)         \
  X(191, HarnessGeometryFetch191)       \
  X(192, HarnessRebars192)              \
  X(193, HarnessVqForwarders193)        \
  X(194, HarnessStringForms194)
