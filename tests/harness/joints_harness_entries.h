// The joints harness: a test build of the process (build/tests/joints_harness,
// never shipped) that installs the lists below after the application entries
// (joints_harness_main.cpp, libJointSub/qz_entry_list.h), so that joint-API
// code runs inside a real served call, over the real link, against hostsim.
// Both programs link the same compiled libJointSub and application entries.
//
// To add a test entry:
//  1. Write the entry in joints_harness_entries.cpp with the table's argument
//     list (see libJointSub/qz_number_tables.h; macros: qz_macro_s*).
//  2. Declare it below and list it with its number (joints 150-199, details
//     40-60 and macros 90-100 are kept free for tests; an entry listed here
//     for a number the applications fill replaces theirs in the harness).
//  3. Drive it from an end-to-end test: SessionOptions::program =
//     harness_program() (tests/harness/joints_harness_path.h), a JointHost
//     (hostsim/joint_host.h) as responder, then JointHost::run with the
//     number 23 * 10,000,000 + n (mode 1 for QZ_HARNESS_JOINT_ENTRIES, 9 for
//     the bolt list, another mode for two records; n + 1000 for a detail) or
//     mcmd_run_macro with the macro number 23 * 10,000,000 + n.
// Entries print what they observe on standard output (Session::process_stdout)
// and answer a result that the test checks; an entry that made nothing and
// showed a refusal answers 0 (harness_answers.h).
#pragma once

#include "libJointSub/macro_sfun.h"
#include "libJointSub/qz_joint_records.h"
#include "tests/harness/attrs_harness_entries.h"
#include "tests/harness/bolts_harness_entries.h"
#include "tests/harness/cladding_harness_entries.h"
#include "tests/harness/cleats_harness_entries.h"
#include "tests/harness/common_entries.h"
#include "tests/harness/connection_design_entries.h"
#include "tests/harness/members_harness_entries.h"
#include "tests/harness/ordering_harness_entries.h"
#include "tests/harness/part_creation_entries.h"
#include "tests/harness/periphery_entries.h"
#include "tests/harness/purlin_harness_entries.h"
#include "tests/harness/restraint_harness_entries.h"
#include "tests/harness/silence_harness_entries.h"
#include "tests/harness/tables_harness_entries.h"
#include "tests/harness/ties_harness_entries.h"
#include "tests/harness/transfer_harness_entries.h"

int HarnessProbeJoint150(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessForwardedJoint151(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessSubJointCreator152(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessSubJoint153(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessPlaneRoundTrip154(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessCleat155(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// hostsim --check's faults: a cleat built in the joint's frame (159), along the global x (167), lifted 10 mm
// clear of the primary with its bolts (168).
int HarnessCheckCleat159(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessCheckCleatGlobalX167(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessCheckCleatLifted168(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
// Runs purlin cleat joint 4 through the joint API on the request's context, as given (parameter int 0 of 0) or
// naming one part twice: the last secondary replaced by the one before it (1), or by the primary (2).
int HarnessPartTwice169(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessTwoBolts150(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_screw_parameters_s,
                       qz_weld_parameters_s);
int HarnessBoltList150(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s*, qz_weld_parameters_s);
int HarnessDetail50(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
int HarnessMacro90(qz_macro_s*);

#define QZ_HARNESS_JOINT_ENTRIES(X)    \
  X(150, HarnessProbeJoint150)         \
  X(151, HarnessForwardedJoint151)     \
  X(152, HarnessSubJointCreator152)    \
  X(153, HarnessSubJoint153)           \
  X(154, HarnessPlaneRoundTrip154)     \
  X(155, HarnessCleat155)              \
  X(159, HarnessCheckCleat159)         \
  X(167, HarnessCheckCleatGlobalX167)  \
  X(168, HarnessCheckCleatLifted168)   \
  X(169, HarnessPartTwice169)          \
  QZ_HARNESS_PART_CREATION_ENTRIES(X)  \
  QZ_BOLTS_HARNESS_JOINT_ENTRIES(X)     \
  QZ_ATTRS_HARNESS_JOINT_ENTRIES(X)     \
  QZ_HARNESS_PERIPHERY_ENTRIES(X)      \
  QZ_COMMON_HARNESS_JOINT_ENTRIES(X)   \
  QZ_HARNESS_TABLES_ENTRIES(X)         \
  QZ_MEMBERS_HARNESS_JOINT_ENTRIES(X)  \
  QZ_HARNESS_ORDERING_ENTRIES(X)       \
  QZ_CLEATS_HARNESS_JOINT_ENTRIES(X)   \
  QZ_PURLIN_HARNESS_JOINT_ENTRIES(X)   \
  QZ_CONNECTION_DESIGN_HARNESS_JOINT_ENTRIES(X) \
  QZ_RESTRAINT_HARNESS_JOINT_ENTRIES(X) \
  QZ_SILENCE_HARNESS_JOINT_ENTRIES(X)
#define QZ_HARNESS_JOINT_2_ENTRIES(X) X(150, HarnessTwoBolts150)
#define QZ_HARNESS_JOINT_N_ENTRIES(X) X(150, HarnessBoltList150)
#define QZ_HARNESS_DETAIL_ENTRIES(X) X(50, HarnessDetail50)
#define QZ_HARNESS_MACRO_ENTRIES(X) \
  X(90, HarnessMacro90) QZ_BOLTS_HARNESS_MACRO_ENTRIES(X) QZ_ATTRS_HARNESS_MACRO_ENTRIES(X) \
      QZ_TRANSFER_HARNESS_MACRO_ENTRIES(X) QZ_TIES_HARNESS_MACRO_ENTRIES(X) QZ_CLADDING_HARNESS_MACRO_ENTRIES(X)
