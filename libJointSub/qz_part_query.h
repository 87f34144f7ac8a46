// Questions to the host about parts and profiles: a part's coordinate system
// and extrema box, profile records by part or by name, where a line pierces a
// part, and where a part's profile box meets a vertical cutting plane. Points
// come back as new user points in the current work plane.
#pragma once

#include "geometry/geo_extrema.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_user_points.h"

// The host's profile record (136 bytes).
struct qz_profile_data_s {
  int type;
  int reserved;
  double reference_length;  // set to 1000.0 before every request
  double dims[10];          // bytes 16..88: first group of five, then its counterpart group
  unsigned char further[40];
};
static_assert(sizeof(qz_profile_data_s) == 136, "profile record is 136 bytes");

int qz_part_coord_system(int id, qz_plane_s* plane);
int qz_polybeam_coord_system(int id, int a, int b, qz_plane_s* plane);
int ruz_koordsys(int id, double* x0, double* y0, double* z0, double* x1, double* y1, double* z1, double* x2,
                 double* y2, double* z2);
int qz_part_extrema(int id, geo_extrema_s* box);
int qz_part_approx_extrema(int id, geo_extrema_s* box);
int qz_profile_data(int id, qz_profile_data_s* data);
int qz_section_data(const char* name, qz_profile_data_s* data);
int qz_profile_data_by_name(const char* name, qz_profile_data_s* data);
int qz_profile_values_by_name(const char* name, int* type, double* v1, double* v2, double* v3, double* v4,
                              double* v5, double* v6, double* v7, double* v8, double* v9, double* v10,
                              double* v11, int* status);
int qz_profile_values_by_part(int id, int* type, double* v1, double* v2, double* v3, double* v4, double* v5,
                              double* v6, double* v7, double* v8, double* v9, double* v10, double* v11,
                              int* status);
int qz_unpack_profile_values(const qz_profile_data_s* data, int* type, double* v1, double* v2, double* v3,
                             double* v4, double* v5, double* v6, double* v7, double* v8, double* v9, double* v10,
                             double* v11);
int qz_part_with_line_cut(int id, geo_point_s* p1, geo_point_s* p2, qz_polygon_s* polygon, double* flag);
int qz_part_box_plane_intersection(int id, geo_point_s* p1, geo_point_s* p2, geo_point_s* points[5]);
int qz_part_box_plane_points(int id, int* profile_type, geo_point_s p1, geo_point_s p2, geo_point_s* points[5],
                             int* type, double* v1, double* v2, double* v3, double* v4, double* v5, double* v6,
                             double* v7, double* v8, double* v9, double* v10, double* v11, qz_plane_s* plane,
                             int* status);
int qz_part_box_section_points(int id, int* profile_type, geo_point_s p1, geo_point_s p2, geo_point_s* points[5],
                               int* type, double* v1, double* v2, double* v3, double* v4, double* v5, double* v6,
                               double* v7, double* v8, double* v9, double* v10, double* v11, qz_plane_s* plane,
                               int* status);
int qz_part_box_section_extent(int id, int* profile_type, geo_point_s p1, geo_point_s p2, geo_point_s* points[5],
                               int* type, double* v1, double* v2, double* v3, double* v4, double* v5, double* v6,
                               double* v7, double* v8, double* v9, double* v10, double* v11, qz_plane_s* plane,
                               int* status, double* width, double* height);
int qz_beam_radius_to_current_plane(int id, double* radius, int* flag);

// The part's coordinate system as raw values (origin, x point, y point); an
// id at or below 0 leaves zeros and traces the illegal-id line.
void qz_part_coord_values(int id, geo_point_s out[3]);
