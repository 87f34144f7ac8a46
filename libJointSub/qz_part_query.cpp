// Part and profile questions to the host.
#include "libJointSub/qz_part_query.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "geometry/geo_vector.h"
#include "hostlink/host_commands.h"
#include "libJointSub/qz_joint_run.h"
#include "tools/interface/tool_dstring.h"

namespace {

// Stored in reference_length before each profile request in this module, so the host finds the
// same value whichever function asks.
constexpr double kReferenceLength = 1000.0;

// The profile name of a part, asked with the host's old part query.
void part_profile_name(int id, char name[60]) {
  // The host call fills every one of these, but only the name is kept. The rest exist to give it
  // somewhere to write.
  char material[20] = {}, pname[22] = {}, finish[20] = {}, t1[20] = {}, t2[20] = {}, t3[20] = {}, t4[20] = {};
  int i1 = 0, i2 = 0, i3 = 0, i4 = 0, i5 = 0, i6 = 0, i7 = 0;
  double d[10] = {};
  // The parameter is really a pointer, so sizeof would give the pointer's size; the 60 has to be
  // written out and match the callers' buffers.
  std::memset(name, 0, 60);
  ucmd_oldsau(id, material, pname, name, finish, &i1, &i2, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5], t1, &d[6], t2,
              &d[7], t3, &d[8], t4, &i3, &i4, &i5, &i6, &i7);
  // Guarantees a terminated string even if the host fills all 60 characters.
  name[59] = 0;
}

// Creates the three points of a plane at zero and answers 1 only if that worked and the id is
// positive. With an illegal id the points are still created, so the caller's plane holds zeros
// although the request fails.
int make_plane_points(const char* function, int id, qz_plane_s* plane) {
  // The single & is deliberate in effect: all three calls run even when an earlier one fails,
  // where && would skip the later points.
  const int ok = qz_point(&plane->origin, 0, 0, 0) & qz_point(&plane->x_point, 0, 0, 0) &
                 qz_point(&plane->y_point, 0, 0, 0);
  if (!ok || id <= 0) {
    std::printf("%s: %d\n", function, id);
    // A positive id can only get here through a failed point, so the id alone decides which text
    // fits.
    if (id > 0)
      std::printf("  *** %s: memory allocation failed!!!\n", function);
    else
      std::printf("  *** %s: illegal part id, coordsys defaults to zero!!!\n", function);
    return 0;
  }
  return 1;
}

// Slot 0 is the reference length and slots 1 to 10 become dims[0] to dims[9]. Every pointer is
// read, so the caller must have checked them all.
void pack(qz_profile_data_s* d, int* type, double* v[11]) {
  d->type = *type;
  d->reference_length = *v[0];
  for (int i = 0; i < 10; ++i) d->dims[i] = *v[i + 1];
}

// Shared by the by-name and by-part requests: a name is used as it is, and a null name means the
// name is first asked from part id. Nothing is written until every pointer has been checked.
int values_request(int id, const char* name, int* type, double* v[11], int* status) {
  // A missing value pointer leaves the caller's status as it was and hands it back, or 0 when
  // there is no status either.
  for (int i = 0; i < 11; ++i)
    if (!v[i]) return status ? *status : 0;
  if (!type || !status) return 0;
  qz_profile_data_s data{};
  *v[0] = kReferenceLength;
  // The caller's current type and values travel to the host, so a field the host leaves alone
  // comes back unchanged.
  pack(&data, type, v);
  char buffer[60] = {};
  if (name)
    std::snprintf(buffer, sizeof buffer, "%s", name);
  else
    part_profile_name(id, buffer);
  // The status is the reverse of the host's answer: 0 from the host, which qz_section_data traces
  // as not found, becomes 1, and any other answer becomes 0. The function returns that same
  // status.
  const int answer = ucmdGetProfileData(buffer, &data);
  *status = answer == 0 ? 1 : 0;
  qz_unpack_profile_values(&data, type, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
  return *status;
}

}  // namespace

// Fills origin, x point and y point. A bad id leaves all three at zero and is only traced, so a
// caller without its own id check carries on with a system of zeros.
void qz_part_coord_values(int id, geo_point_s out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = geo_point_s(0, 0, 0);
  if (id <= 0) {
    if (qz_trace_on()) std::printf("  *** ruz_koordsys: illegal part id\n");
    return;
  }
  ucmd_coordsys(id, &out[0].x, &out[0].y, &out[0].z, &out[1].x, &out[1].y, &out[1].z, &out[2].x, &out[2].y,
                &out[2].z);
}

// The 1 means that the id and the points were usable; the host call itself is not checked.
int qz_part_coord_system(int id, qz_plane_s* plane) {
  if (!plane) {
    qz_illegal_pointer("qz_part_coord_system");
    return 0;
  }
  if (!make_plane_points("qz_part_coord_system", id, plane)) return 0;
  geo_point_s* o = plane->origin;
  geo_point_s* x = plane->x_point;
  geo_point_s* y = plane->y_point;
  ucmd_coordsys(id, &o->x, &o->y, &o->z, &x->x, &x->y, &x->z, &y->x, &y->y, &y->z);
  return 1;
}

int qz_polybeam_coord_system(int id, int a, int b, qz_plane_s* plane) {
  if (!plane) {
    qz_illegal_pointer("qz_polybeam_coord_system");
    return 0;
  }
  if (!make_plane_points("qz_polybeam_coord_system", id, plane)) return 0;
  // The host writes into a local buffer, so when it answers 0 the plane keeps the zeros it was
  // created with.
  geo_point_s buffer[3] = {};
  const int answer = ucmd_polybeam_coord_system(id, a, b, buffer);
  if (answer != 0) {
    *plane->origin = buffer[0];
    *plane->x_point = buffer[1];
    *plane->y_point = buffer[2];
  }
  return answer;
}

int ruz_koordsys(int id, double* x0, double* y0, double* z0, double* x1, double* y1, double* z1, double* x2,
                 double* y2, double* z2) {
  // The id is checked before the pointers, so a bad id with missing pointers gives only the trace
  // line. On either failure the outputs are left untouched, unlike qz_part_coord_values, which
  // zeroes them.
  if (id <= 0) {
    if (qz_trace_on()) std::printf("  *** ruz_koordsys: illegal part id\n");
    return 0;
  }
  if (!x0 || !y0 || !z0 || !x1 || !y1 || !z1 || !x2 || !y2 || !z2) {
    qz_illegal_pointer("ruz_koordsys");
    return 0;
  }
  ucmd_coordsys(id, x0, y0, z0, x1, y1, z1, x2, y2, z2);
  return 1;
}

// Both extrema calls trace a bad id with the texts of qz_part_extrema.
static int extrema_request(const char* function, int id, geo_extrema_s* box, bool approx) {
  if (!box) {
    qz_illegal_pointer(function);
    return 0;
  }
  *box = geo_extrema_s{};
  // Makes the box zero on each path that fails before the host is asked, whatever values the
  // default constructor chose.
  box->xmin = box->ymin = box->zmin = box->xmax = box->ymax = box->zmax = 0.0;
  if (id <= 0) {
    if (qz_trace_on()) std::printf("qz_part_extrema: %d\n  *** qz_part_extrema: illegal part id\n", id);
    return 0;
  }
  // The two host calls signal success differently: the approximate one by a nonzero answer, with
  // its status ignored, the exact one by a status of 0. Both are turned into 1 for success.
  int status = 0;
  if (approx) {
    const int answer = ucmd_approx_extrema(id, &box->xmin, &box->xmax, &box->ymin, &box->ymax, &box->zmin,
                                           &box->zmax, &status);
    return answer != 0 ? 1 : 0;
  }
  ucmd_extrema(id, &box->xmin, &box->xmax, &box->ymin, &box->ymax, &box->zmin, &box->zmax, &status);
  return status == 0 ? 1 : 0;
}

int qz_part_extrema(int id, geo_extrema_s* box) { return extrema_request("qz_part_extrema", id, box, false); }
int qz_part_approx_extrema(int id, geo_extrema_s* box) {
  return extrema_request("qz_part_approx_extrema", id, box, true);
}

// Returns the host's answer as it is, so nonzero means found, the opposite sense to the status of
// the values functions. Type and dims are not cleared first, so fields the host does not write
// keep the caller's contents.
int qz_profile_data(int id, qz_profile_data_s* data) {
  if (id <= 0) {
    if (qz_trace_on()) std::printf("qz_profile_data: %d\n  *** qz_profile_data: illegal part id\n", id);
    return 0;
  }
  if (!data) return 0;
  char name[60];
  part_profile_name(id, name);
  data->reference_length = kReferenceLength;
  return ucmdGetProfileData(name, data);
}

int qz_section_data(const char* name, qz_profile_data_s* data) {
  if (!name || !data) return 0;
  // Larger than the host's element so that the trace shows more of a long name: with 70 characters
  // all 70 are printed, while the host gets the first 59.
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, "%s", name);
  if (qz_trace_on()) std::printf("qz_section_data: '%s'\n", buffer);
  // The record is cleared before the request, so after a failed lookup the caller sees zeros and
  // not values from an earlier profile.
  data->type = 0;
  data->reference_length = kReferenceLength;
  for (double& d : data->dims) d = 0.0;
  // The host's element is 60 bytes: the name travels cut to 59 characters.
  char element[60];
  tool_strlcpy(element, buffer, static_cast<int>(sizeof element));
  const int answer = ucmdGetProfileData(element, data);
  if (answer == 0 && qz_trace_on()) std::printf("  *** profile '%s' not found\n", buffer);
  return answer;
}

int qz_profile_data_by_name(const char* name, qz_profile_data_s* data) {
  if (!data) {
    qz_illegal_pointer("qz_profile_data_by_name");
    return 0;
  }
  char element[60];
  std::snprintf(element, sizeof element, "%s", name ? name : "");
  data->reference_length = kReferenceLength;
  return ucmdGetProfileData(element, data);
}

int qz_profile_values_by_name(const char* name, int* type, double* v1, double* v2, double* v3, double* v4,
                              double* v5, double* v6, double* v7, double* v8, double* v9, double* v10,
                              double* v11, int* status) {
  double* v[11] = {v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11};
  // A null name becomes an empty one, because null would make values_request look up the name of
  // part 0 instead.
  return values_request(0, name ? name : "", type, v, status);
}

int qz_profile_values_by_part(int id, int* type, double* v1, double* v2, double* v3, double* v4, double* v5,
                              double* v6, double* v7, double* v8, double* v9, double* v10, double* v11,
                              int* status) {
  double* v[11] = {v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11};
  // The null name is what selects the lookup by part id.
  return values_request(id, nullptr, type, v, status);
}

// Counterpart of pack: the reference length goes to v1 and dims[0] to dims[9] go to v2 to v11. All
// pointers are checked before the first write, so an answer of 0 leaves every output as it was.
int qz_unpack_profile_values(const qz_profile_data_s* data, int* type, double* v1, double* v2, double* v3,
                             double* v4, double* v5, double* v6, double* v7, double* v8, double* v9, double* v10,
                             double* v11) {
  double* v[11] = {v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11};
  if (!data || !type) return 0;
  for (double* p : v)
    if (!p) return 0;
  *type = data->type;
  *v[0] = data->reference_length;
  for (int i = 0; i < 10; ++i) *v[i + 1] = data->dims[i];
  return 1;
}

// Asks the host where the line p1 p2 cuts the part and copies the cut points into the polygon.
// Only id 0 is refused here; negative ids go to the host. The answer is 1 only if at least one
// point was found.
int qz_part_with_line_cut(int id, geo_point_s* p1, geo_point_s* p2, qz_polygon_s* polygon, double* flag) {
  if (!p1 || !p2 || !polygon || !flag || id == 0) return 0;
  // The host gets copies, so the caller's line cannot change.
  geo_point_s a = *p1, b = *p2;
  geo_point_s found[32] = {};
  int count = 0;
  ucmd_durchstosz(id, &a, &b, &count, flag, found);
  // The host's count is its word: never more points than the buffer holds.
  const int n = count < 0 ? 0 : count > 32 ? 32 : count;
  // After the limit, a host count of 40 is stored as 32 and -3 as 0. Polygon points beyond this
  // count are not touched.
  polygon->count = n;
  for (int i = 0; i < n; ++i) qz_point(&polygon->points[i], found[i].x, found[i].y, found[i].z);
  return n > 0 ? 1 : 0;
}

// Either output may be null. Those given are written whatever the host answers, and hold 0 if it
// wrote nothing.
int qz_beam_radius_to_current_plane(int id, double* radius, int* flag) {
  double r = 0;
  int f = 0;
  const int answer = ucmd_beam_radius_to_current_plane(id, &r, &f);
  if (radius) *radius = r;
  if (flag) *flag = f;
  return answer;
}

namespace {

geo_point_s add(const geo_point_s& a, const geo_point_s& b) { return geo_point_s(a.x + b.x, a.y + b.y, a.z + b.z); }
geo_point_s sub(const geo_point_s& a, const geo_point_s& b) { return geo_point_s(a.x - b.x, a.y - b.y, a.z - b.z); }
double dist(const geo_point_s& a, const geo_point_s& b) {
  const geo_point_s d = sub(a, b);
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
// Point reflection through the centre: with a centre at 10, a coordinate of 13 becomes 7.
geo_point_s mirror(const geo_point_s& centre, const geo_point_s& p) {
  return geo_point_s(2 * centre.x - p.x, 2 * centre.y - p.y, 2 * centre.z - p.z);
}
// A null slot is skipped, not created, so callers that read the points afterwards must create them
// first.
void put_point(geo_point_s* const* points, int i, const geo_point_s& p) {
  if (points[i]) *points[i] = p;
}

}  // namespace

// Cuts the part's box with the upright plane through p1 and p2. Slot 0 gets the cut of the axis,
// slots 1 and 2 the pair to either side, ordered by distance to a far point on the line, and slots
// 3 and 4 the lower and upper pair.
int qz_part_box_plane_points(int id, int* profile_type, geo_point_s p1, geo_point_s p2, geo_point_s* points[5],
                             int* type, double* v1, double* v2, double* v3, double* v4, double* v5, double* v6,
                             double* v7, double* v8, double* v9, double* v10, double* v11, qz_plane_s* plane,
                             int* status) {
  int local_status = 0;
  // Binding to a local when status is null lets the code below write and return st without further
  // checks.
  int& st = status ? *status : local_status;
  st = 0;
  if (!points || !type || !v1 || !v2 || !v3 || !v4 || !v5 || !v6 || !v7 || !v8 || !v9 || !v10 || !v11) {
    qz_illegal_pointer("qz_part_box_plane_points");
    return st;
  }
  geo_point_s c[3];
  qz_part_coord_values(id, c);
  // The plane receives the coordinates as the host gave them, before the axis is turned round or
  // normalised.
  if (plane) {
    if (plane->origin) *plane->origin = c[0];
    if (plane->x_point) *plane->x_point = c[1];
    if (plane->y_point) *plane->y_point = c[2];
  }
  geo_point_s O = c[0], X = c[1], Y = c[2];
  // The axis is read as running towards +x.
  if (O.x > X.x) {
    // Y moves with the origin so that its direction from O is kept. With O at x 1000 and X at x 0
    // the shift is -1000, and a Y at x 1000 ends at x 0.
    const geo_point_s shift = sub(X, O);
    std::swap(O, X);
    Y = add(Y, shift);
  }
  const double dx = X.x - O.x;
  // An axis square to x has no finite slope: the angle is then a right angle.
  const double alpha = std::atan2(X.y - O.y, dx), beta = std::atan2(X.z - O.z, dx);
  geo_point_s Z;
  int normal_status = 0;
  geo_normalize_coord_system(&O, &X, &Y, &Z, 1000, &normal_status);
  int profile_status = 0;
  qz_profile_values_by_part(id, type, v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, &profile_status);
  if (profile_type) *profile_type = *type;
  const double h = *v2;
  // The box's width: the wider of the two flange values.
  const double w = std::max(*v3, *v8);

  // A third point straight above p1 makes the cutting plane upright. If p1 and p2 lay one above
  // the other, the three points would span no plane.
  const geo_point_s up = add(p1, geo_point_s(0, 0, 1000));
  const geo_point_s axis = sub(X, O);
  geo_point_s A, B, C;
  double t = 0;
  geo_line_plane_intersection(&A, O, X, p1, p2, up, &t);
  // Lines through Y and Z parallel to the axis are cut by the same plane, which gives the
  // section's two directions as seen in that plane.
  geo_line_plane_intersection(&B, Y, add(Y, axis), p1, p2, up, &t);
  geo_line_plane_intersection(&C, Z, add(Z, axis), p1, p2, up, &t);
  // Dividing by 2000 takes half the size relative to the 1000 passed to the normalising call: a
  // height of 300 gives the factor 0.15. The x of the cut point is kept unscaled.
  const geo_point_s P(B.x, A.y + (B.y - A.y) * h / 2000, A.z + (B.z - A.z) * w / 2000);
  const geo_point_s Q(C.x, A.y + (C.y - A.y) * h / 2000, A.z + (C.z - A.z) * w / 2000);
  const geo_point_s P_ = mirror(A, P), Q_ = mirror(A, Q);
  geo_point_s F;
  // F serves as the far reference point for ordering the side pair. The returned status comes from
  // this call; the statuses of the normalising and profile calls are dropped.
  geo_point_extension(&F, p2, p1, 10000, &st);

  put_point(points, 0, A);
  // P_ mirrors P through A, so the right side is the rise from A to P, and the factor is about the
  // cosine of 45 degrees. The branch is taken when A to P is flatter than that: an offset of 100
  // in y and 50 in z gives 79 > 50.
  if (0.7071069 * dist(A, P) > std::fabs(P.z - P_.z) / 2) {
    const bool p_first = dist(P, F) < dist(P_, F);
    put_point(points, 1, p_first ? P : P_);
    put_point(points, 2, p_first ? P_ : P);
    const bool q_first = Q.z < Q_.z;
    put_point(points, 3, q_first ? Q : Q_);
    put_point(points, 4, q_first ? Q_ : Q);
  } else {
    const double ta = std::tan(alpha) * A.x, tb = std::tan(beta) * A.x;
    const double k = std::cos(beta) / std::cos(alpha);
    // For a section lying the other way, these two exchange y and z, with terms for the axis
    // slopes. For an axis along x both angles are 0, k is 1 and the terms vanish, so (x, y, z)
    // simply becomes (x, z, y).
    auto side = [&](const geo_point_s& s) { return geo_point_s(s.x, s.z * k - tb + ta, s.y); };
    auto height = [&](const geo_point_s& s) { return geo_point_s(s.x, s.z, k != 0 ? s.y / k + tb - ta : s.y); };
    const bool p_prime_first = dist(Q_, F) > dist(Q, F);
    put_point(points, 1, side(p_prime_first ? P_ : P));
    put_point(points, 2, side(p_prime_first ? P : P_));
    const bool q_prime_first = P_.z > P.z;
    put_point(points, 3, height(q_prime_first ? Q_ : Q));
    put_point(points, 4, height(q_prime_first ? Q : Q_));
  }
  return st;
}

int qz_part_box_plane_intersection(int id, geo_point_s* p1, geo_point_s* p2, geo_point_s* points[5]) {
  if (qz_trace_on()) std::printf("qz_part_box_plane_intersection:\n");
  // Each missing point is named before the call gives up.
  const bool p1_exists = qz_point_exists(p1), p2_exists = qz_point_exists(p2);
  if (!p1_exists) std::printf("  *** qz_partbox_plane_intersection: point line.p1 does not exist\n");
  if (!p2_exists) std::printf("  *** qz_partbox_plane_intersection: point line.p2 does not exist\n");
  if (!p1_exists || !p2_exists) return 0;
  if (!points) {
    qz_illegal_pointer("qz_part_box_plane_intersection");
    return 0;
  }
  qz_plane_s plane{};
  qz_point(&plane.origin, 0, 0, 0);
  qz_point(&plane.x_point, 0, 0, 0);
  qz_point(&plane.y_point, 0, 0, 0);
  // All five points must exist before the call below, which skips null slots, because the lines
  // after it read them without a check.
  for (int i = 0; i < 5; ++i) qz_point(&points[i], 0, 0, 0);
  int type = 0, status = 0, profile_type = 0;
  double v[11] = {};
  qz_part_box_plane_points(id, &profile_type, *p1, *p2, points, &type, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                           &v[6], &v[7], &v[8], &v[9], &v[10], &plane, &status);
  geo_point_s* centre = points[0];
  geo_point_s* top = nullptr;
  qz_point(&top, centre->x, centre->y, centre->z + 1000);
  // Projecting onto the upright line through the centre leaves points 3 and 4 differing from it
  // only in z.
  for (int i = 3; i < 5; ++i) geo_point_projection(points[i], *centre, *top, *points[i]);
  // The side points are brought to the centre's height, so the pairs form a level line and an
  // upright one.
  points[1]->z = centre->z;
  points[2]->z = centre->z;
  if (qz_trace_on()) std::printf("  qz_part_box_plane_intersection end:\n");
  return 1;
}

// Fills the same five slots as qz_part_box_plane_points by another route: the axis is not turned
// round, the width is v3 alone, and the lines are offset by half the size before they are cut
// rather than scaled afterwards.
int qz_part_box_section_points(int id, int* profile_type, geo_point_s p1, geo_point_s p2, geo_point_s* points[5],
                               int* type, double* v1, double* v2, double* v3, double* v4, double* v5, double* v6,
                               double* v7, double* v8, double* v9, double* v10, double* v11, qz_plane_s* plane,
                               int* status) {
  int local_status = 0;
  int& st = status ? *status : local_status;
  st = 0;
  if (!points || !type || !v1 || !v2 || !v3 || !v4 || !v5 || !v6 || !v7 || !v8 || !v9 || !v10 || !v11) {
    qz_illegal_pointer("qz_part_box_section_points");
    return st;
  }
  geo_point_s c[3];
  qz_part_coord_values(id, c);
  if (plane) {
    if (plane->origin) *plane->origin = c[0];
    if (plane->x_point) *plane->x_point = c[1];
    if (plane->y_point) *plane->y_point = c[2];
  }
  geo_point_s O = c[0], X = c[1], Y = c[2], Z;
  int normal_status = 0;
  geo_normalize_coord_system(&O, &X, &Y, &Z, 1000, &normal_status);
  int profile_status = 0;
  qz_profile_values_by_part(id, type, v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, &profile_status);
  if (profile_type) *profile_type = *type;
  const double h = *v2, w = *v3;
  const geo_point_s axis = sub(X, O);
  // Goes the distance d from one point towards another: 150 towards (2000, 0, 0) from zero gives
  // (150, 0, 0). Points that practically coincide have no direction, so the start is returned
  // instead of dividing by zero.
  auto toward = [](const geo_point_s& from, const geo_point_s& to, double d) {
    const double n = dist(from, to);
    if (n < 1e-9) return from;
    return add(from, geo_point_s((to.x - from.x) * d / n, (to.y - from.y) * d / n, (to.z - from.z) * d / n));
  };
  const geo_point_s Oy = toward(O, Y, h / 2), Oz = toward(O, Z, w / 2);
  const geo_point_s up = add(p1, geo_point_s(0, 0, 1000));
  geo_point_s A, Ay, Az;
  double t = 0;
  geo_line_plane_intersection(&A, O, X, p1, p2, up, &t);
  geo_line_plane_intersection(&Ay, Oy, add(Oy, axis), p1, p2, up, &t);
  geo_line_plane_intersection(&Az, Oz, add(Oz, axis), p1, p2, up, &t);
  // The opposite points need no further cut: they lie from A in the mirrored direction, at half
  // the height or width.
  const geo_point_s Ay_ = toward(A, mirror(A, Ay), h / 2), Az_ = toward(A, mirror(A, Az), w / 2);
  geo_point_s ty = toward(A, Ay, 1000), tz = toward(A, Az, 1000);
  // With both z values at 0 the difference in height to A is the same for both points, so the
  // comparison below depends only on which direction reaches further horizontally.
  ty.z = 0;
  tz.z = 0;
  geo_point_s F;
  // As in the function above, F orders the side points and this call supplies the returned status.
  geo_point_extension(&F, p1, A, -1000, &st);
  // Decides which pair is the side pair: the y pair if it runs more level, otherwise the z pair,
  // also on a tie. The remaining pair is ordered by height.
  const bool y_level = dist(A, ty) > dist(A, tz);
  const geo_point_s& s1 = y_level ? Ay : Az;
  const geo_point_s& s2 = y_level ? Ay_ : Az_;
  const geo_point_s& u1 = y_level ? Az : Ay;
  const geo_point_s& u2 = y_level ? Az_ : Ay_;
  put_point(points, 0, A);
  const bool first_nearer = dist(s1, F) <= dist(s2, F);
  put_point(points, 1, first_nearer ? s1 : s2);
  put_point(points, 2, first_nearer ? s2 : s1);
  const bool lower_first = u1.z <= u2.z;
  put_point(points, 3, lower_first ? u1 : u2);
  put_point(points, 4, lower_first ? u2 : u1);
  return st;
}

// Adds width and height to qz_part_box_section_points. Slots 1 to 4 must hold points; if one is
// null, the function returns early and leaves width and height unwritten.
int qz_part_box_section_extent(int id, int* profile_type, geo_point_s p1, geo_point_s p2, geo_point_s* points[5],
                               int* type, double* v1, double* v2, double* v3, double* v4, double* v5, double* v6,
                               double* v7, double* v8, double* v9, double* v10, double* v11, qz_plane_s* plane,
                               int* status, double* width, double* height) {
  const int st = qz_part_box_section_points(id, profile_type, p1, p2, points, type, v1, v2, v3, v4, v5, v6, v7, v8,
                                            v9, v10, v11, plane, status);
  if (!points || !points[1] || !points[2] || !points[3] || !points[4]) return st;
  // Points 3 and 4 keep only their z, so their distance is a pure height: z values of 100 and 400
  // give 300. Their position in plan is lost to the caller.
  for (int i = 3; i < 5; ++i) *points[i] = geo_point_s(0, 0, points[i]->z);
  // Only x and y count for the width, so a difference in height between the side points does not
  // enlarge it: 30 and 40 give 50.
  const double dx = points[1]->x - points[2]->x, dy = points[1]->y - points[2]->y;
  if (width) *width = std::sqrt(dx * dx + dy * dy);
  if (height) *height = dist(*points[3], *points[4]);
  return st;
}
