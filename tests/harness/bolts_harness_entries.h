// Test entries of the joints harness for part queries and bolt groups.
#pragma once

#include "libJointSub/macro_sfun.h"
#include "libJointSub/qz_joint_records.h"

// Declares bolt and part-query entries and pairs them with numbers in two X-macro lists, one for
// each signature, so the including code can expand them into its own dispatch.
int HarnessBoltLayout180(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessBoltCreation181(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessBoltModify182(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessBoltDefaults183(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessPartQueries184(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessBoltEdges185(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessBoltDefaultsMacro95(qz_macro_s*);

// The argument X decides what a row becomes, so a new entry needs both a prototype above and a row
// here; a backslash must end each row but the last.
#define QZ_BOLTS_HARNESS_JOINT_ENTRIES(X) \
  X(180, HarnessBoltLayout180)            \
  X(181, HarnessBoltCreation181)          \
  X(182, HarnessBoltModify182)            \
  X(183, HarnessBoltDefaults183)          \
  X(184, HarnessPartQueries184)           \
  X(185, HarnessBoltEdges185)
// Kept apart from the joint list because 95 takes a single qz_macro_s*, so one call form could not
// serve both.
#define QZ_BOLTS_HARNESS_MACRO_ENTRIES(X) X(95, HarnessBoltDefaultsMacro95)
