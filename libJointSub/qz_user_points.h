// User points: points owned by one process-wide list, always expressed in the
// current work plane and re-expressed whenever the work plane changes. Joint,
// detail and macro runs bracket themselves with a scope; the outermost scope
// frees every point. Also the point, line and plane records of the joint API
// and the saved-point state.
#pragma once

#include "geometry/geo_point.h"

struct qz_line_s {
  geo_point_s* p1;
  geo_point_s* p2;
};

// Origin, a point on the positive x axis, a point in the xy plane (+y side).
struct qz_plane_s {
  geo_point_s* origin;
  geo_point_s* x_point;
  geo_point_s* y_point;
};

// One node of the list; the API hands out the address of `point`.
struct qz_user_point_s {
  qz_user_point_s* next;
  geo_point_s point;
};

// Saved points: a count, up to 100 user points and three ints beside them.
struct qz_saved_points_s {
  int count;
  geo_point_s* points[100];
  int values[3];
};

// Prints the joint API's illegal-pointer line naming function.
void qz_illegal_pointer(const char* function);

// New user point at (x, y, z) stored into *out; 1. Null out: message, 0. When
// memory runs out *out gets the fallback point (not on the list) and 0.
int qz_point(geo_point_s** out, double x, double y, double z);
int qz_begin_user_points();
int qz_end_user_points();
int qz_free_point(geo_point_s** point);
int qz_free_points(int n, geo_point_s** points);
int qz_point_exists(const geo_point_s* point);
// Re-expresses every user point with the latest work-plane change.
int qz_transform_user_points();

// Opens a scope; closes it at close() or, when something is thrown through
// the run, on the way out, so the count stays right.
class qz_user_point_scope {
 public:
  qz_user_point_scope() { qz_begin_user_points(); }
  ~qz_user_point_scope() { close(); }
  qz_user_point_scope(const qz_user_point_scope&) = delete;
  qz_user_point_scope& operator=(const qz_user_point_scope&) = delete;
  void close() {
    if (open_) qz_end_user_points();
    open_ = false;
  }

 private:
  bool open_ = true;
};

// For tests and the benchmark: the number of user points and the open scopes.
int qz_user_point_count();
int qz_user_point_depth();

// Saved points: count, then that many point addresses; each point is copied
// into a new user point. The state holds 100: further entries are dropped.
int qz_set_saved_points(int count, geo_point_s* const* points, const int values[3]);
const qz_saved_points_s& qz_saved_points();
int qz_clear_saved_points();
