// Conversions between global coordinates and the current local system that an
// embedding environment keeps behind a process-wide callback object.
#pragma once

#include "geometry/geo_line.h"
#include "geometry/geo_matrix.h"

struct geo_transformation_record_s {
  geo_matrix_s to_global;  // current local -> global
  geo_matrix_s to_local;   // global -> current local
  int tag;                 // from the callback's GetTag whenever the library builds a record
  int reserved;            // 0 in every record the library builds
};

namespace geometry {

class GlobalTransformationCallback {
 public:
  virtual ~GlobalTransformationCallback();
  // Fills *record with the current transformation; returns a record holding it.
  virtual geo_transformation_record_s* GetTransformation(geo_transformation_record_s* record) = 0;
  virtual int SetTransformation(const geo_transformation_record_s* record) = 0;
  virtual geo_transformation_record_s* GetBaseTransformation(geo_transformation_record_s* record) = 0;
  virtual void SetBaseTransformation(const geo_transformation_record_s* record) = 0;
  virtual int GetTag() = 0;
};

}  // namespace geometry

// Installs *callback and hands the previous one (or null) back through it; the
// caller then owns the previous one. The installed one is deleted at exit.
geometry::GlobalTransformationCallback* geo_swap_global_transformation_callback(
    geometry::GlobalTransformationCallback** callback);
// Throws std::logic_error("Global transformation callback not set") when none.
geometry::GlobalTransformationCallback* geo_global_transformation_callback();

// In place, through the current record.
void geo_transform_points_to_local(int n, geo_point_s* points);
void geo_transform_points_to_global(int n, geo_point_s* points);
void geo_transform_vectors_to_local(int n, geo_point_s* vectors);
void geo_transform_vectors_to_global(int n, geo_point_s* vectors);
void geo_transform_segments_to_local(int n, geometry::Line_s* segments);
void geo_transform_segments_to_global(int n, geometry::Line_s* segments);
void geo_transform_xyz_to_local(int n, double* x, double* y, double* z);
void geo_transform_xyz_to_global(int n, double* x, double* y, double* z);
void geo_points_to_local(geo_point_s* points, int n);
void geo_vectors_to_local(geo_point_s* vectors, int n);
void geo_vectors_to_global(geo_point_s* vectors, int n);
void geo_global_axes_in_local(geo_point_s* x_axis, geo_point_s* y_axis, geo_point_s* z_axis);

// With the system of three points; no callback needed. 0 for a null array or
// when the axes cannot be formed.
int geo_points_to_system(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, geo_point_s* points, int n);
int geo_points_from_system(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, geo_point_s* points,
                           int n);
int geo_vectors_to_system(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, geo_point_s* vectors,
                          int n);
int geo_vectors_from_system(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, geo_point_s* vectors,
                            int n);

// Transformation records.
void geo_get_transformation(geo_transformation_record_s* out);
int geo_set_transformation(const geo_transformation_record_s* record);
void geo_get_base_transformation(geo_transformation_record_s* out);
void geo_set_base_transformation_record(const geo_transformation_record_s* record);
void geo_get_to_local_matrix(geo_matrix_s* out);
void geo_get_to_global_matrix(geo_matrix_s* out);
void geo_restore_transformation(const geo_transformation_record_s* record, int n, geo_point_s* points);
int geo_reset_transformation();
// R: nine doubles in column order whose rows are the local unit axes in global coordinates.
int geo_set_transformation_from_axes(const geo_point_s* O, const double* R);
int geo_transformation_records_equal(geo_transformation_record_s a, geo_transformation_record_s b);
void geo_example_transformation(geo_transformation_record_s* out);

// Local systems and the base (scaling) transformation.
int geo_set_local_system(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, int n, geo_point_s* points);
int geo_set_local_system_in_local(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, int n,
                                  geo_point_s* points);
int geo_set_local_system_by_value(geo_point_s O, geo_point_s X, geo_point_s Y);
int geo_set_local_system_in_global(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, int n,
                                   geo_point_s* points);
int geo_build_local_transformation(geo_transformation_record_s* out, const geo_point_s* O, const geo_point_s* X,
                                   const geo_point_s* Y);
int geo_set_base_transformation(const geo_point_s* O, const geo_point_s* X, const geo_point_s* Y, double sx, double sy,
                                double sz);
geo_transformation_record_s* geo_build_scaled_transformation(geo_transformation_record_s* out, const geo_point_s* a1,
                                                             const geo_point_s* a2, const geo_point_s* a3, double s1,
                                                             double s2, double s3);
int geo_level_transformation();
