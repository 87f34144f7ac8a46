// Setting the work plane on the host and re-expressing the user points.
#include "libJointSub/qz_work_plane.h"

#include "geometry/geo_vector.h"
#include "geometry/geo_work_plane.h"
#include "hostlink/host_commands.h"

namespace {

// Sends the plane to the host; on acceptance stores the change and moves
// every user point into the new plane.
int apply_plane(geo_point_s o, geo_point_s x, geo_point_s y) {
  // The command reports through this variable, not through a return value; only 0 lets the local
  // steps below run.
  int status = 0;
  geo_point_s ho = o, hx = x, hy = y;  // the host's reply may overwrite what it is sent
  ucmd_ebene(&ho, &hx, &hy, &status);
  // A refused plane leaves the stored change and the user points as they were, so host and process
  // still agree.
  if (status != 0) return 0;
  // Uses the untouched o, x, y rather than the copies the host was given. This must come before
  // the next call, which takes no arguments and relies on the change stored here.
  geo_set_plane_transformation(&o, &x, &y);
  qz_transform_user_points();
  return 1;
}

}  // namespace

int qz_get_current_plane_points(qz_plane_s* plane) {
  if (!plane) {
    qz_illegal_pointer("qz_get_current_plane_points");
    return 0;
  }
  // Stops at the first point that cannot be made; the fields after it are then not written.
  if (!qz_point(&plane->origin, 0, 0, 0)) return 0;
  if (!qz_point(&plane->x_point, 1000, 0, 0)) return 0;
  if (!qz_point(&plane->y_point, 0, 1000, 0)) return 0;
  return 1;
}

int qz_set_plane(geo_point_s* origin, geo_point_s* x_point, geo_point_s* y_point) {
  if (!origin || !x_point || !y_point) {
    qz_illegal_pointer("qz_set_plane");
    return 0;
  }
  return apply_plane(*origin, *x_point, *y_point);
}

// Goes back to the global plane from whatever plane is current.
int qz_set_global_plane() {
  qz_point_list_s list{};
  list.count = 3;
  list.points[0] = geo_point_s(0, 0, 0);
  list.points[1] = geo_point_s(1000, 0, 0);
  list.points[2] = geo_point_s(0, 1000, 0);
  // apply_plane expects points in current coordinates, so the three global points are converted in
  // place first.
  ucmd_transform_points_to_local(&list);
  return apply_plane(list.points[0], list.points[1], list.points[2]);
}

int qz_set_turned_plane(double x, double y, double z, int turn_z, int turn_y, int turn_x) {
  geo_point_s *o = nullptr, *xp = nullptr, *yp = nullptr;
  if (!qz_point(&o, x, y, z) || !qz_point(&xp, x + 1000, y, z) || !qz_point(&yp, x, y + 1000, z)) return 0;
  // X - O and Y - O for codes 2, 3, 4 of each turn.
  static const double offsets[3][3][2][3] = {
      {{{0, 1000, 0}, {-1000, 0, 0}}, {{-1000, 0, 0}, {0, -1000, 0}}, {{0, -1000, 0}, {1000, 0, 0}}},
      {{{0, 0, -1000}, {0, 1000, 0}}, {{-1000, 0, 0}, {0, 1000, 0}}, {{0, 0, 1000}, {0, 1000, 0}}},
      {{{1000, 0, 0}, {0, 0, -1000}}, {{1000, 0, 0}, {0, -1000, 0}}, {{1000, 0, 0}, {0, 0, 1000}}},
  };
  const int codes[3] = {turn_z, turn_y, turn_x};
  for (int t = 0; t < 3; ++t) {
    // Any other code means no turn for this axis, and the test also keeps the table index within 0
    // to 2.
    if (codes[t] < 2 || codes[t] > 4) continue;
    // With origin (10, 20, 0) and turn_z 2, row 0 gives X = (10, 1020, 0) and Y = (-990, 20, 0), a
    // quarter turn about z. Offsets count from o, not from the previous turn, so the last code
    // from 2 to 4 decides both points.
    const auto& off = offsets[t][codes[t] - 2];
    qz_free_point(&xp);
    qz_free_point(&yp);
    if (!qz_point(&xp, o->x + off[0][0], o->y + off[0][1], o->z + off[0][2])) return 0;
    if (!qz_point(&yp, o->x + off[1][0], o->y + off[1][1], o->z + off[1][2])) return 0;
  }
  return qz_set_plane(o, xp, yp);
}

int qz_normalize_coord_system(geo_point_s** origin, geo_point_s** x_point, geo_point_s** y_point,
                              geo_point_s** z_point, double length) {
  // *z_point is left out of the test because that point is made below; it may be null on entry.
  if (!origin || !x_point || !y_point || !z_point || !*origin || !*x_point || !*y_point) {
    qz_illegal_pointer("qz_normalize_coord_system");
    return 0;
  }
  qz_point(z_point, 0, 0, 0);
  int status = 0;
  geo_normalize_coord_system(*origin, *x_point, *y_point, *z_point, length, &status);
  // Only status 1 means failure here, unlike the plane command in apply_plane, where anything but
  // 0 does.
  return status == 1 ? 0 : 1;
}
