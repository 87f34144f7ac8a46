// The joint, detail and macro number tables: a number within its range runs
// its entry, any other number is reported and answers 0.
#pragma once

#include "libJointSub/qz_joint_records.h"

int qz_user_joints(int prefix, int n, qz_joint_s* context, qz_joint_parameters_s parameters,
                   qz_screw_parameters_s screw, qz_weld_parameters_s weld);
int qz_user_joints_2(int prefix, int n, qz_joint_s* context, qz_joint_parameters_s parameters,
                     qz_screw_parameters_s screw1, qz_screw_parameters_s screw2, qz_weld_parameters_s weld);
int qz_user_joints_n_bolts(int prefix, int n, qz_joint_s* context, qz_joint_parameters_s parameters,
                           qz_screw_parameters_s* screws, qz_weld_parameters_s weld);
int qz_user_details(int prefix, int d, qz_joint_s* context, qz_joint_parameters_s parameters,
                    qz_screw_parameters_s screw, qz_weld_parameters_s weld);
// Makes nothing and answers 1.
int qz_detail2(qz_joint_s* context, int number, qz_joint_parameters_s parameters, qz_screw_parameters_s screw1,
               qz_screw_parameters_s screw2, qz_weld_parameters_s weld);

// The entries for runs without an application prefix: each makes nothing and answers 0.
int qz_unprefixed_detail(int n, qz_joint_s* context, qz_joint_parameters_s parameters, qz_screw_parameters_s screw,
                         qz_weld_parameters_s weld);
int qz_unprefixed_joint(int n, qz_joint_s* context, qz_joint_parameters_s parameters, qz_screw_parameters_s screw,
                        qz_weld_parameters_s weld);
int qz_unprefixed_joint_2(int n, qz_joint_s* context, qz_joint_parameters_s parameters, qz_screw_parameters_s screw1,
                          qz_screw_parameters_s screw2, qz_weld_parameters_s weld);
int qz_unprefixed_joint_n_bolts(int n, qz_joint_s* context, qz_joint_parameters_s parameters,
                                qz_screw_parameters_s* screws, qz_weld_parameters_s weld);
