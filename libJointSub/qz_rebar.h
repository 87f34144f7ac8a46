// One record for the host's three reinforcing-bar objects (single rebar,
// rebar group, rebar mesh), its conversions into and out of the host's
// records, and creation, modification and selection through it.
#pragma once

#include "geometry/geo_point.h"

enum : int {
  QZ_REBAR_SINGLE = 0,
  QZ_REBAR_GROUP = 1,
  QZ_REBAR_MESH = 2,
  QZ_REBAR_GROUP_RECORD_SIZE = 30096,
  QZ_REBAR_MESH_RECORD_SIZE = 12528,
  QZ_REBAR_SINGLE_RECORD_SIZE = 4416,
  QZ_REBAR_POINTS = 100,
  QZ_REBAR_FIRST_DOUBLES = 400,
  QZ_REBAR_SECOND_DOUBLES = 500,
  QZ_REBAR_THIRD_DOUBLES = 500,
};

// Members that the host gives no name are moved whole.
struct qz_rebar_s {
  int id;  // the host object
  int value2;
  int kind;  // QZ_REBAR_SINGLE, QZ_REBAR_GROUP or QZ_REBAR_MESH
  char text41[41];
  char text21a[21];
  int value6;
  char text21b[21];
  char text162[162];
  int value9;
  double doubles8[8];
  int point_count;
  geo_point_s points[QZ_REBAR_POINTS];
  int first_count;
  double first[QZ_REBAR_FIRST_DOUBLES];
  int value15;
  int value16;
  int value17;
  geo_point_s first_point;
  geo_point_s second_point;
  int second_count;
  double second[QZ_REBAR_SECOND_DOUBLES];
  int value22;
  int third_count;
  double third[QZ_REBAR_THIRD_DOUBLES];
};

// Every byte zero (padding too, so that records compare as bytes).
void qz_rebar_clear(qz_rebar_s* rebar);

// By kind; the command's result, 0 for a null record or another kind.
int qz_create_rebar(qz_rebar_s* rebar);
int qz_modify_rebar(qz_rebar_s* rebar);
// Selects by id and kind and converts the answer back whatever it was.
int qz_select_rebar(qz_rebar_s* rebar);

// Into a host record (zero it first); 1, or 0 for a null pointer.
int qz_rebar_to_group(void* group, const qz_rebar_s* rebar);
int qz_rebar_to_mesh(void* mesh, const qz_rebar_s* rebar);
int qz_rebar_to_single(void* single, const qz_rebar_s* rebar);
// Out of a host record: the members with a place in it; the kind stays.
int qz_rebar_from_group(qz_rebar_s* rebar, const void* group);
int qz_rebar_from_mesh(qz_rebar_s* rebar, const void* mesh);
int qz_rebar_from_single(qz_rebar_s* rebar, const void* single);
