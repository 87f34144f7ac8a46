// Variable-length geometry from the host into heap arrays of exactly the
// items received: part polygons and solid edges (in batches of 256), centre
// and reference lines, profile cross-sections, seams and the rebar
// catalogue. The caller owns each array and frees it with the release
// function of its kind.
#pragma once

#include "geometry/geo_point.h"
#include "libJointSub/qz_dynamic_list.h"

enum : int {
  QZ_FETCH_BATCH = 256,              // items per batched call
  QZ_SOLID_EDGE_SIZE = 104,          // bytes of one edge record
  QZ_CROSS_SECTION_POINT_SIZE = 64,  // bytes of one cross-section record
  QZ_REBAR_DB_RECORD_SIZE = 176,     // bytes of one rebar catalogue record
  QZ_LINE_POINTS_MAX = 100,
  QZ_SEAM_MAX = 1024,
};

struct qz_solid_edge_s {
  unsigned char bytes[QZ_SOLID_EDGE_SIZE];
};
struct qz_cross_section_point_s {
  unsigned char bytes[QZ_CROSS_SECTION_POINT_SIZE];
};
struct qz_rebar_db_record_s {
  unsigned char bytes[QZ_REBAR_DB_RECORD_SIZE];
};

// Batched: a non-null *points is reused. 1 when every batch was stored.
int qz_get_part_polygon(int part_id, int value1, int value2, int value3, int value4, geo_point_s** points,
                        int* count);
int qz_get_solid_edges(int part_id, int value, qz_solid_edge_s** edges, int* count);

// These release the caller's pair first: start it as null and 0.
int qz_get_part_center_line(int part_id, int value, int* count, geo_point_s** points);
int qz_get_part_reference_line(int part_id, int value, int* count, geo_point_s** points);
int qz_get_part_line_points(int part_id, int value, int* count, geo_point_s** points, int center_line);
int qz_get_profile_cross_section_locations(const char* profile, int* count, double** locations);
int qz_get_profile_cross_section_points(const char* profile, double value1, int value2, double value3, int value4,
                                        int* in_out, int* count, qz_cross_section_point_s** records);
int qz_seam_recognition(const qz_dynamic_list_s* part_ids, const char* name, int value, int* point_count,
                        int* out_value, qz_dynamic_list_s* ids, geo_point_s** first, geo_point_s** second);
// The number of records stored; a null records pointer answers *count unchanged.
int qz_get_all_rebar_db_data(int* count, qz_rebar_db_record_s** records);

// Polygons and lines are released alike.
int qz_free_part_line_points(int* count, geo_point_s** points);
int qz_free_solid_edges(int* count, qz_solid_edge_s** edges);
int qz_free_cross_section_locations(int* count, double** locations);
int qz_free_cross_section_points(int* count, qz_cross_section_point_s** records);
int qz_free_seam_results(int* point_count, int* value, qz_dynamic_list_s* ids, geo_point_s** first,
                         geo_point_s** second);
int qz_free_rebar_db_data(int* count, qz_rebar_db_record_s** records);

// Test hook: replaces the allocator behind the arrays (a null block
// allocates; null arguments restore the memory wrappers).
using qz_fetch_resize_fn = void* (*)(void* block, int bytes, const char* file, int line);
using qz_fetch_release_fn = void (*)(void* block, const char* file, int line);
void qz_fetch_set_allocator(qz_fetch_resize_fn resize, qz_fetch_release_fn release);
