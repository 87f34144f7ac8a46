// The joint context the joint side works on, the unset marker, and the
// copies, initialisers and fillers of the request records (laid out in
// hostlink/joint_records.h).
#pragma once

#include <cstddef>

#include "geometry/geo_point.h"
#include "hostlink/joint_records.h"

// An int field holds no value when it holds this; a double when it holds
// QZ_DEFAULT_DOUBLE; a text when its first character is zero.
constexpr int QZ_DEFAULT = static_cast<int>(0x80000000u);
constexpr double QZ_DEFAULT_DOUBLE = -2147483648.0;

// Joint context handed by pointer to every joint and detail. It owns no
// memory: its points are user points.
struct qz_joint_s {
  int field1;
  int primary;
  int secondary[10];
  int secondary_count;  // may exceed 10
  int group;
  int field6;
  int field7;
  char name[82];
  char text32[32];
  char text80[80];
  char texts20[24][20];
  char text256[256];
  geo_point_s* up;
  geo_point_s* xdir;
  geo_point_s* refer_point;
  geo_point_s* coord_points[12];
  int position_type;
};

// Copies the host joint record into the context: the 15 leading ints, the
// int at 64, every text (bounded by its field) and the position type. The
// context's points are not touched. 0 when either pointer is null, else 1.
int qz_convert_joint_request(const jt_joint_struct* joint, qz_joint_s* context);

// The first id of the list given twice (an id of 0 or less names nothing), with the places of its two in *first
// and *second (from 0); 0 when the list gives each id once.
int qz_id_given_twice(const int* ids, int count, int* first, int* second);
// A part that the context names twice, as its primary and a secondary or as two of its secondaries (the first
// secondary_count of them, at most ten): its id, with the places of the two in *first and *second (0 the primary,
// k secondary k from 1). 0 when the context names each part once.
int qz_part_named_twice(const qz_joint_s* context, int* first, int* second);

// The reverse copy: the 15 ints, field 7 into the int at 64, every text
// (bounded), the position type and the up point's coordinates (the context
// must have an up point). The joint number, the one-shot text and all other
// bytes stay as the caller prepared them. 0 when either pointer is null.
int jt_construct_joint_struct(const qz_joint_s* context, jt_joint_struct* joint);

// Initialisers: each leaves its record in the unset state and answers 1; a
// null record is reported on standard output (misc: no report) and answers
// as documented in the code.
int qz_initialize_joint_parameters(qz_joint_parameters_s* parameters);
int qz_initialize_notch_parameters(qz_notch_parameters_s* notch);
int qz_initialize_rat_hole_parameters(qz_rat_hole_parameters_s* rat_hole);
int qz_initialize_design_parameters(qz_design_parameters_s* design);
int qz_initialize_misc_parameters(qz_misc_parameters_s* misc);
int qz_initialize_screw_parameters(qz_screw_parameters_s* screw);
int qz_initialize_weld_parameters(qz_weld_parameters_s* weld);

// Fills a context for a joint that the application builds itself: ids, group,
// name "JOINT", the texts (defaults for empty ones), new user points for up,
// x direction (none for the zero point) and reference point, the position type.
int qz_fill_joint_context(qz_joint_s* context, int primary, const int* secondaries, int count, int group, int ignored,
                          const char* text80, const char* text1, const char* text2, const char* text3,
                          const char* text4, const geo_point_s* up, const geo_point_s* xdir,
                          const geo_point_s* refer_point, int position_type);
