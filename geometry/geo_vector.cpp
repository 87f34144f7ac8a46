// Point and vector functions with their degenerate-input guards.
#include "geometry/geo_vector.h"

#include <cmath>

#include "geometry/geo_vector_math.h"

namespace {

using geo_math::Sub;
using geo_math::Dot;
using geo_math::Cross;
void Zero(geo_point_s* p) { p->x = p->y = p->z = 0.0; }

// Moves p so that it lies at distance L from o along p - o; false (and p the
// zero point) when p is closer than 0.1 to o. Written so that a NaN fails.
bool RescaleFrom(const geo_point_s& o, geo_point_s* p, double L) {
  geo_point_s v = Sub(*p, o);
  double len = std::sqrt(Dot(v, v));
  if (!(len >= 0.1)) {
    Zero(p);
    return false;
  }
  // With o.x = 10, p.x = 110 and L = 1000, the length is 100 and the new x is 10 + 1000 * 100 /
  // 100 = 1010.
  p->x = o.x + L * v.x / len;
  p->y = o.y + L * v.y / len;
  p->z = o.z + L * v.z / len;
  return true;
}

}  // namespace

geo_point_s* geo_vector_scale(geo_point_s* v, double factor) {
  v->x *= factor;
  v->y *= factor;
  v->z *= factor;
  return v;
}

geo_point_s* geo_point_set(geo_point_s* out, double x, double y, double z) {
  out->x = x;
  out->y = y;
  out->z = z;
  return out;
}

geo_point_s* geo_point_copy(geo_point_s* dst, const geo_point_s* src) {
  dst->x = src->x;
  dst->y = src->y;
  dst->z = src->z;
  return dst;
}

geo_point_s* geo_point_add(geo_point_s* out, const geo_point_s* p, double dx, double dy, double dz) {
  out->x = p->x + dx;
  out->y = p->y + dy;
  out->z = p->z + dz;
  return out;
}

// Sub builds the whole result before the assignment, so out may be a or b.
geo_point_s* geo_point_difference(const geo_point_s* a, const geo_point_s* b, geo_point_s* out) {
  *out = Sub(*b, *a);
  return out;
}

double geo_vector_dot_product(const geo_point_s* a, const geo_point_s* b) { return Dot(*a, *b); }

double geo_direction_dot_product(const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* p3,
                                 const geo_point_s* p4) {
  return Dot(Sub(*p2, *p1), Sub(*p4, *p3));
}

geo_point_s* geo_cross_product(const geo_point_s* a, const geo_point_s* b, geo_point_s* out) {
  *out = Cross(*a, *b);
  return out;
}

geo_point_s* geo_vector_product(geo_point_s* out, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* p3,
                                const geo_point_s* p4) {
  // Both differences are held in locals before out is written, so out may be one of the four input
  // points.
  geo_point_s a = Sub(*p2, *p1);
  geo_point_s b = Sub(*p4, *p3);
  out->x = a.y * b.z - a.z * b.y;
  out->y = a.z * b.x - a.x * b.z;
  out->z = a.x * b.y - a.y * b.x;
  return out;
}

// The point lies d beyond p2 on the line from p1; a negative d goes back towards p1. From (0, 0,
// 0) to (0, 0, 10) with d = -5, f is -0.5 and z is 5. The points come by value, so clearing out
// first cannot disturb them.
geo_point_s* geo_point_extension(geo_point_s* out, geo_point_s p1, geo_point_s p2, double d, int* status) {
  Zero(out);
  *status = -1;
  geo_point_s v = Sub(p2, p1);
  double len = std::sqrt(Dot(v, v));
  if (!(std::fabs(len) >= 0.1)) {
    *status = 1;
    return out;
  }
  double f = d / len;
  out->x = p2.x + f * v.x;
  out->y = p2.y + f * v.y;
  out->z = p2.z + f * v.z;
  return out;
}

// The foot of the perpendicular from p on the unbounded line; f is not clamped to 0..1. For a line
// from 0 to 100 on x and p = (30, 40, 5), f = 3000 / 10000 = 0.3. There is no status, so a line
// shorter than 1 yields just the zero point.
geo_point_s* geo_point_projection(geo_point_s* out, geo_point_s p1, geo_point_s p2, geo_point_s p) {
  Zero(out);
  geo_point_s v = Sub(p2, p1);
  double s = Dot(v, v);
  if (!(std::fabs(s) >= 1.0)) return out;
  double f = Dot(Sub(p, p1), v) / s;
  out->x = p1.x + v.x * f;
  out->y = p1.y + v.y * f;
  out->z = p1.z + v.z * f;
  return out;
}

geo_point_s* geo_point_orthogonal(geo_point_s* out, geo_point_s p1, geo_point_s p2, double d, int* status) {
  Zero(out);
  *status = -1;
  geo_point_s v = Sub(p2, p1);
  // The plan direction turned clockwise; subtracting it below moves to the left for positive d.
  // The factor 1000 cancels out of the result but lets the 0.1 limit accept plan lengths down to
  // 0.0001.
  geo_point_s w(1000.0 * v.y, -1000.0 * v.x, 0.0);
  double len = std::sqrt(Dot(w, w));
  if (!(len >= 0.1)) {
    *status = 1;
    return out;
  }
  double f = d / len;
  out->x = p1.x - f * w.x;
  out->y = p1.y - f * w.y;
  out->z = p1.z - f * w.z;
  return out;
}

geo_point_s* geo_line_plane_intersection(geo_point_s* out, geo_point_s p1, geo_point_s p2, geo_point_s q1,
                                         geo_point_s q2, geo_point_s q3, double* t) {
  Zero(out);
  *t = GEO_NO_INTERSECTION;
  geo_point_s v = Sub(p2, p1);
  if (!(Dot(v, v) >= 10.0)) return out;
  geo_point_s n = Cross(Sub(q2, q1), Sub(q3, q1));
  if (!(Dot(n, n) >= 10.0)) return out;
  // Signed heights of the end points over the plane, both scaled by the length of n. The scale
  // cancels in the ratios below.
  double d1 = Dot(n, Sub(p1, q1));
  double d2 = Dot(n, Sub(p2, q1));
  // Both heights 0 (the line lies in the plane) would make the ratio 0/0.
  double sum = std::fabs(d1) + std::fabs(d2);
  if (!(sum > 0.0)) return out;
  // Rejects lines nearly parallel to the plane. End points on opposite sides give a ratio of 1;
  // heights 10 and 20 give 1/3, then s = 10 / (10 - 20) = -1, an intersection before p1.
  if (!(std::fabs((d1 - d2) / sum) >= 0.001)) return out;
  double s = d1 / (d1 - d2);
  *t = s;
  out->x = p1.x + s * v.x;
  out->y = p1.y + s * v.y;
  out->z = p1.z + s * v.z;
  return out;
}

geo_point_s* geo_line_line_intersection(geo_point_s* out, geo_point_s p1, geo_point_s p2, geo_point_s q1,
                                        geo_point_s q2, double* t) {
  Zero(out);
  *t = GEO_NO_INTERSECTION;
  geo_point_s v = Sub(p2, p1);
  if (!(Dot(v, v) >= 1.0)) return out;
  geo_point_s n = Cross(Sub(q2, q1), geo_point_s(0.0, 0.0, 1000.0));
  if (!(Dot(n, n) >= 1.0)) return out;
  double d1 = Dot(n, Sub(p1, q1));
  double d2 = Dot(n, Sub(p2, q1));
  if (!(std::fabs(d1 - d2) >= 1.0)) return out;
  double s = d1 / (d1 - d2);
  *t = s;
  out->x = p1.x + s * v.x;
  out->y = p1.y + s * v.y;
  out->z = p1.z + s * v.z;
  return out;
}

void geo_normalize_coord_system(const geo_point_s* origin, geo_point_s* xp, geo_point_s* yp, geo_point_s* zp,
                                double length, int* status) {
  // Copied first, because the points are overwritten while the origin is still needed.
  const geo_point_s o = *origin;
  Zero(zp);
  *status = -1;
  // If X fails, Y is not touched; in either case zp stays the zero point.
  if (!RescaleFrom(o, xp, length) || !RescaleFrom(o, yp, length)) {
    *status = 1;
    return;
  }
  geo_point_s c = Cross(Sub(*xp, o), Sub(*yp, o));
  zp->x = o.x + c.x;
  zp->y = o.y + c.y;
  zp->z = o.z + c.z;
  if (!RescaleFrom(o, zp, length)) {
    *status = 1;
    return;
  }
  // Y is rebuilt from Z and X, so X keeps its direction and Y gives up whatever part was not
  // perpendicular. This must follow the Z step, which needs the original Y to fix the plane.
  c = Cross(Sub(*zp, o), Sub(*xp, o));
  yp->x = o.x + c.x;
  yp->y = o.y + c.y;
  yp->z = o.z + c.z;
  if (!RescaleFrom(o, yp, length)) *status = 1;
}
