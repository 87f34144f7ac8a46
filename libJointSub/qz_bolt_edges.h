// The edge distances above (eo) and below (eu) a bolt group in the b
// direction, relative to a section, for the position types 2 and 4.
#pragma once

#include "libJointSub/qz_bolt_layout.h"

// eo and eu live in the joint parameter record at bytes 320 and 328.
double& qz_joint_eo(qz_joint_parameters_s* p);
double& qz_joint_eu(qz_joint_parameters_s* p);

int qz_get_eo_eu(int type, int part_a, int part_b, qz_screw_parameters_s* s, qz_screw_section_s* section, double e1,
                 qz_joint_parameters_s* parameters, double e2, qz_screw_parameters_s* second);
int qz_getsideeoeu(int part_a, int part_b, double* eo, double* eu, int nb, double* lb, double b_offset, double* rb,
                   int lbtyp, geo_point_s* ref, geo_point_s* p1, geo_point_s* p2, geo_point_s* p3, geo_point_s* p4,
                   qz_screw_parameters_s* second, int* error);
