// The joint and detail number tables: n selects the entry (the prefix only
// names the request in a line), a number within range without an entry that
// a program installed answers 0 and says so on standard error ("joint N: this
// process has no entry for it with two bolt records (...); it is built with
// one bolt record (mode 1): nothing is made"), a number outside the range is
// reported and answers 0.
#pragma once

#include "libJointSub/qz_joint_records.h"

using qz_joint_entry_fn = int (*)(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
using qz_joint_2_entry_fn = int (*)(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_screw_parameters_s,
                                    qz_weld_parameters_s);
using qz_joint_n_entry_fn = int (*)(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s*,
                                    qz_weld_parameters_s);
using qz_detail_entry_fn = qz_joint_entry_fn;

constexpr int QZ_JOINT_TABLE_SIZE = 200;
constexpr int QZ_DETAIL_TABLE_SIZE = 60;

int qz_user_joints(int prefix, int n, qz_joint_s* context, qz_joint_parameters_s parameters,
                   qz_screw_parameters_s screw, qz_weld_parameters_s weld);
int qz_user_joints_2(int prefix, int n, qz_joint_s* context, qz_joint_parameters_s parameters,
                     qz_screw_parameters_s screw1, qz_screw_parameters_s screw2, qz_weld_parameters_s weld);
int qz_user_joints_n_bolts(int prefix, int n, qz_joint_s* context, qz_joint_parameters_s parameters,
                           qz_screw_parameters_s* screws, qz_weld_parameters_s weld);
int qz_user_details(int prefix, int d, qz_joint_s* context, qz_joint_parameters_s parameters,
                    qz_screw_parameters_s screw, qz_weld_parameters_s weld);

// A detail request in mode 0: makes nothing and answers 1.
int qz_detail2(qz_joint_s* context, int number, qz_joint_parameters_s parameters, qz_screw_parameters_s screw1,
               qz_screw_parameters_s screw2, qz_weld_parameters_s weld);
// Reached by nothing: answers 1.
int qz_user_details2();

// The slots that stand in for the tables when a run has no application
// prefix: each makes nothing and answers 0.
int qz_unprefixed_detail(int n, qz_joint_s* context, qz_joint_parameters_s parameters, qz_screw_parameters_s screw,
                         qz_weld_parameters_s weld);
int qz_unprefixed_joint(int n, qz_joint_s* context, qz_joint_parameters_s parameters, qz_screw_parameters_s screw,
                        qz_weld_parameters_s weld);
int qz_unprefixed_joint_2(int n, qz_joint_s* context, qz_joint_parameters_s parameters, qz_screw_parameters_s screw1,
                          qz_screw_parameters_s screw2, qz_weld_parameters_s weld);
int qz_unprefixed_joint_n_bolts(int n, qz_joint_s* context, qz_joint_parameters_s parameters,
                                qz_screw_parameters_s* screws, qz_weld_parameters_s weld);

// The named entries that make nothing.
#define QZ_EMPTY_JOINT(n, f) int f(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
#define QZ_EMPTY_JOINT_2(n, f)                                                                               \
  int f(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
#define QZ_EMPTY_JOINT_N(n, f) int f(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s*, qz_weld_parameters_s);
#include "libJointSub/qz_table_entries.def"
