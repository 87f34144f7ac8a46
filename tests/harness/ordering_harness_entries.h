// Test entries of the joints harness for member ordering and pairing, the tie
// and roof tables, the further data tables, tangent points and text
// comparison (joints 196 to 199). Each prints what it finds as "key=values"
// lines.
#pragma once

#include "libJointSub/qz_joint_records.h"

// The secondaries ordered up the primary (with the facing test), whether they
// face one side of it, and whether their profiles share a height.
int HarnessMembersOnRafter196(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// The secondaries (with a repeat that parameter double 0 asks for) along the primary, by height, in level
// pairs on it, the primary's system afterwards, and the cleat names per pair.
int HarnessRailsOnColumn197(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// Every tie and roof table for the primary; the parameter record's doubles 0
// and 1 are the bay width and the roof slope.
int HarnessTieTables198(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// The further tables by fixed keys, tangent points and text comparison.
int HarnessFurtherTables199(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);

#define QZ_HARNESS_ORDERING_ENTRIES(X) \
  X(196, HarnessMembersOnRafter196)    \
  X(197, HarnessRailsOnColumn197)      \
  X(198, HarnessTieTables198)          \
  X(199, HarnessFurtherTables199)
