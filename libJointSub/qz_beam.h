// Creation of parts in the host model: beams, rectangular plates, polybeams,
// contour plates, surfacing, folded plates and polyplates, each taking the
// current part attributes and position; the plate profile texts (prefix,
// thickness texts and separator) and the flat-bar prefix. Every call answers
// the new part's id, 0 when nothing was created.
#pragma once

#include "geometry/geo_point.h"
#include "libJointSub/qz_part_record.h"

// A count, 4 reserved bytes and up to 100 point values.
struct qz_point_value_list_s {
  int count;
  int reserved;
  geo_point_s points[QZ_POLYGON_MAX];
};

int qz_beam(const char* profile, geo_point_s* start, geo_point_s* end);
int qz_beam_three_points(const char* profile, geo_point_s* start, geo_point_s* end, geo_point_s* third);
int qz_plate(double dimension1, double dimension2, geo_point_s* start, geo_point_s* end);
int qz_polybeam(const char* profile, const qz_polygon_s* polygon);
int qz_polygon_plate(double thickness, const qz_polygon_s* polygon);
// type above 0: the host's surfacing; 0: a contour plate; below 0: nothing.
int qz_create_surfacing(int type, double thickness, const qz_polygon_s* polygon);
// A contour plate in a work plane through the polygon's first three points
// that span one; the current plane is restored afterwards.
int qz_polygon_plate_in_own_plane(double thickness, const qz_point_value_list_s* list);
int qz_folded_plate(double thickness, double dimension2, const qz_polygon_s* polygon);
int qz_polyplate(double thickness, double dimension2, const qz_polygon_s* polygon);
int qz_create_point(const geo_point_s* point);

// Cores: the public calls pass the current state in.
int qz_beam_core(const char* assembly_position, const char* part_position, const char* name, const char* profile,
                 const char* material, const char* finish, const geo_point_s* start, const geo_point_s* end,
                 const geo_point_s* third, double dx1, double dy1, double dz1, double dx2, double dy2, double dz2,
                 const char* in_plane, double dly, const char* rotation, double drot, const char* depth, double dlz,
                 int part_class, int second_int);
int qz_plate_core(const char* assembly_position, const char* part_position, const char* name, double dimension1,
                  double dimension2, const char* material, const char* finish, const geo_point_s* start,
                  const geo_point_s* end, double dx1, double dy1, double dz1, double dx2, double dy2, double dz2,
                  const char* in_plane, double dly, const char* rotation, double drot, const char* depth, double dlz,
                  int part_class, int second_int);
int qz_polygon_plate_core(const char* assembly_position, const char* part_position, const char* name,
                          const char* material, const char* finish, double thickness, int count,
                          geo_point_s* const* points, double drot, const char* depth, double dlz, int part_class,
                          int second_int, int surfacing_type);
int qz_folded_plate_core(const char* assembly_position, const char* part_position, const char* name,
                         const char* material, const char* finish, double thickness, double dimension2, int count,
                         geo_point_s* const* points, const char* in_plane, double dly, double drot, const char* depth,
                         double dlz, int part_class, int second_int);
int qz_polyplate_core(const char* assembly_position, const char* part_position, const char* name,
                      const char* material, const char* finish, double thickness, double dimension2, int count,
                      geo_point_s* const* points, const char* in_plane, double dly, double drot, const char* depth,
                      double dlz, int part_class, int second_int);
int qz_polybeam_send(jt_beam_struct* record, qz_polygon_s polygon);

// Profile texts.
// The host's plate / folded-plate profile prefix into name (60 bytes; at
// most 59 characters); the host's answer.
int qz_get_plate_name(char* name);
int qz_get_folded_plate_name(char* name);
// The one-character separator of parametric profile names into separator
// (2 bytes), from QZ_PARAMETRIC_PROFILE_SEPARATOR (asked each time).
int qz_parametric_profile_separator(char* separator);
// Older plate text: prefix + int(d1) + "*" + int(d2) into destination (80).
int qz_plate_profile_name(char* destination, double dimension1, double dimension2);
// The flat-bar profile prefix into prefix (60 bytes); 1 when one was made.
int qz_flat_prefix(char* prefix);

// Unset offsets (magnitude above 2147383648.0) of a creation call.
int qz_is_unset_offset(double value);
