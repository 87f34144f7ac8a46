// Bolt layouts: a bolt-group record, and for some layouts two parts and a
// section, turned into a grid of up to 100 positions in the plane of the
// group, then thinned by the group's deletion code.
#pragma once

#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_user_points.h"

// The bolt position grid.
struct qz_screw_positions_s {
  int number;
  double x[100];
  double y[100];
};

// Five user points that frame a bolt group: ref, then p1..p4.
struct qz_screw_section_s {
  geo_point_s* ref;
  geo_point_s* p1;
  geo_point_s* p2;
  geo_point_s* p3;
  geo_point_s* p4;
};

int qz_screw_placing(int type, int part_a, int part_b, qz_screw_parameters_s* s, qz_screw_section_s* section,
                     qz_screw_positions_s* grid, double e);
int qz_screw_positions(int type, int part_a, int part_b, qz_screw_parameters_s* s, qz_screw_section_s* section,
                       qz_screw_positions_s* grid, double e);
int qz_delete_screw_positions(int code, qz_screw_positions_s* grid);

// The layout trace flag (off; nothing in the system switches it on).
int qz_layout_trace_on();
void qz_set_layout_trace(int on);
