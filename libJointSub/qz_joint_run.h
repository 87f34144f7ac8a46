// The joint run: a joint or detail request of the host, or a sub-joint or
// detail that a joint runs, is labelled, forwarded to another application or
// run in its own coordinate system with the "default" attribute set merged,
// and the work plane and current system are restored afterwards.
#pragma once

#include "libJointSub/qz_joint_records.h"

constexpr int QZ_PREFIX_FACTOR = 10000000;

// Numbers.
int qz_full_joint_number(int prefix, int n);
// pair[0] = prefix, pair[1] = n; returns n.
int qz_split_joint_number(int number, int pair[2]);
// n above 1000 of the number is detail n - 1000; 0 for a joint.
int qz_detail_number(int number);

// Process-wide settings of the joint run.
void qz_set_application_prefix(int prefix);
int qz_application_prefix();
// Stores each factor above 0; 1.
int qz_set_screw_distance_factors(double f1, double f2, double f3, double f4, double f5, double f6);
// The six factors as last set (all 0 before the first request).
const double* qz_screw_distance_factors();
int qz_set_trace(int value);
int qz_trace_on();
// Trace flag of the served-command handlers and the number tables: 0, and
// nothing in the process sets it.
int qz_dispatch_trace();
void qz_set_polygon_orientation(int flag);
int qz_get_current_system();
int qz_set_current_system(int system);

int qz_set_detail_position(int flag1, geo_point_s first, int flag2, geo_point_s second, int flag3,
                           geo_point_s third, qz_detail_position_s* record);
// Ask the host and make twelve user points of the twelve points answered.
int qz_get_joint_coord_system(int primary, int secondary, int code, geo_point_s up, geo_point_s xdir,
                              qz_detail_position_s position, geo_point_s* points[12], int* error);
int qz_get_detail_coord_system(int primary, geo_point_s refer_point, int zero, geo_point_s up, geo_point_s xdir,
                               qz_detail_position_s position, int* error, int last_int, geo_point_s* points[12]);
// Builds the joint coordinate system into the context and makes it the work plane.
int qz_joint_coord_system(qz_joint_s* context);

int qz_forward_joint(qz_joint_s* context, int prefix, int n, qz_joint_parameters_s parameters,
                     qz_screw_parameters_s* screws, qz_weld_parameters_s weld, int selector);
int qz_forward_detail(qz_joint_s* context, int prefix, int detail, qz_joint_parameters_s parameters,
                      qz_screw_parameters_s screw, qz_weld_parameters_s weld);

int qz_joint(qz_joint_s* context, int prefix, int n, qz_joint_parameters_s parameters, qz_screw_parameters_s screw,
             qz_weld_parameters_s weld);
int qz_joint_2(qz_joint_s* context, int prefix, int n, qz_joint_parameters_s parameters, qz_screw_parameters_s screw1,
               qz_screw_parameters_s screw2, qz_weld_parameters_s weld);
int qz_joint_n_bolts(qz_joint_s* context, int prefix, int n, qz_joint_parameters_s parameters,
                     qz_screw_parameters_s* screws, qz_weld_parameters_s weld);
int qz_detail(qz_joint_s* context, int prefix, int detail, qz_joint_parameters_s parameters,
              qz_screw_parameters_s screw, qz_weld_parameters_s weld);
int qz_call_joint(qz_joint_s* context, int prefix, int n, qz_joint_parameters_s parameters,
                  qz_screw_parameters_s screw, qz_weld_parameters_s weld);
int qz_call_joint_n_bolts(qz_joint_s* context, int prefix, int n, qz_joint_parameters_s parameters,
                          qz_screw_parameters_s* screws, qz_weld_parameters_s weld);
int qz_call_detail(qz_joint_s* context, int prefix, int detail, qz_joint_parameters_s parameters,
                   qz_screw_parameters_s screw, qz_weld_parameters_s weld);

// One request of the host: scope, points, factors, forced mode, split, runner.
int run_standard_joint(qz_joint_s* context, int number, int mode, qz_joint_parameters_s parameters,
                       qz_screw_parameters_s* screws, qz_weld_parameters_s weld, geo_point_s* up,
                       geo_point_s* refer_point);
