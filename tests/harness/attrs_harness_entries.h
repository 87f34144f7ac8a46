// Harness entries for attributes, welds, selection and macro input: joint
// 160 welds and writes attributes from its request, macro 92 reads its
// inputs and the whole selection.
#pragma once

#include "libJointSub/macro_sfun.h"
#include "libJointSub/qz_joint_records.h"

int HarnessWeldAndAttributes160(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessMacroInput92(qz_macro_s*);

#define QZ_ATTRS_HARNESS_JOINT_ENTRIES(X) X(160, HarnessWeldAndAttributes160)
#define QZ_ATTRS_HARNESS_MACRO_ENTRIES(X) X(92, HarnessMacroInput92)
