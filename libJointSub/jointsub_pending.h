// Stand-ins for the joint run, the number-table entries, user points, the
// macro tables and the about and inquiry services, until they are built.
// Everything here is replaced in this one place; nothing else defines them.
#pragma once

#include "geometry/geo_point.h"
#include "libJointSub/qz_joint_records.h"

// The 448-byte macro request record; the macro number is the int at byte 16.
struct qz_macro_s {
  int head[4];
  int number;
  unsigned char rest[428];
};
static_assert(sizeof(qz_macro_s) == 448, "macro request record");

// Joint run.
int run_standard_joint(qz_joint_s* context, int number, int mode, qz_joint_parameters_s parameters,
                       qz_screw_parameters_s* screws, qz_weld_parameters_s weld, geo_point_s* up,
                       geo_point_s* refer_point);
int qz_joint(qz_joint_s* context, int prefix, int n, qz_joint_parameters_s parameters, qz_screw_parameters_s screw,
             qz_weld_parameters_s weld);
int qz_joint_2(qz_joint_s* context, int prefix, int n, qz_joint_parameters_s parameters, qz_screw_parameters_s screw1,
               qz_screw_parameters_s screw2, qz_weld_parameters_s weld);
int qz_joint_n_bolts(qz_joint_s* context, int prefix, int n, qz_joint_parameters_s parameters,
                     qz_screw_parameters_s* screws, qz_weld_parameters_s weld);
int qz_detail(qz_joint_s* context, int prefix, int detail, qz_joint_parameters_s parameters,
              qz_screw_parameters_s screw, qz_weld_parameters_s weld);
void qz_set_application_prefix(int prefix);
int qz_application_prefix();
int qz_set_screw_distance_factors(double f1, double f2, double f3, double f4, double f5, double f6);
// The six factors as last set (0 before the first request).
const double* qz_screw_distance_factors();
void qz_set_polygon_orientation(int flag);

// One entry of the joint, detail and macro number tables.
int qz_number_table_entry();

// User points.
int qz_point(geo_point_s** out, double x, double y, double z);
int qz_begin_user_points();
int qz_end_user_points();

// Macros.
int qz_run_system_macro(qz_macro_s* macro);
int qz_run_application_macro(int n, qz_macro_s* macro);

// About texts and the design-file inquiry.
int GetDeveloperAboutInfo(char* title, int title_size, char* version, int version_size, char* date, int date_size,
                          char* rights, int rights_size);
int InquireJointDesignInfo(int id, int type);
