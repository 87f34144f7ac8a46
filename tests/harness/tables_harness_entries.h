// Test entry of the joints harness for the cold-rolled data tables: every
// reader reads its row for the joint's parts inside a served call, with the
// data folders the model's host variables name. Each prints what it read.
#pragma once

#include "libJointSub/qz_joint_records.h"

// The secondary's profile through every reader, the cleat, stiffener and
// stay of its sleeve row, and the primary's back marks from its section.
int HarnessDataTables195(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);

#define QZ_HARNESS_TABLES_ENTRIES(X) X(195, HarnessDataTables195)
