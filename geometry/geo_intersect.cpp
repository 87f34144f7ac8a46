// Line and plane intersections.
#include "geometry/geo_intersect.h"

#include <cmath>

#include "geometry/geo_matrix.h"
#include "geometry/geo_point_ops.h"
#include "geometry/geo_vector_math.h"

namespace geometry {

namespace {

using geo_math::Dot;
using geo_math::Sq;

// The cut of p1 -> p2 with the plane A, B, C under the conditions of
// LinePlane3Intersection.
bool Plane3Cut(const geo_point_s& p1, const geo_point_s& p2, const geo_point_s& A, const geo_point_s& B,
               const geo_point_s& C, geo_point_s* X, double* t) {
  const geo_point_s d = p2 - p1;
  // The direction must be longer than about 3.16, the root of 10.
  if (!(Sq(d) > 10.0)) return false;
  const geo_point_s N = (B - A).CrossProduct(C - A);
  const double nn = Sq(N);
  // nn is the square of twice the triangle's area. A smaller triangle, down to 0.01, is accepted
  // only while C is within about 22.4 of A.
  if (!(nn > 10.0 || (nn > 0.01 && Sq(C - A) < 500.0))) return false;
  const double f = Dot(N, p1 - A);
  // f and f - den are the distances of p1 and p2 from the plane, scaled by |N|. With N = (0, 0,
  // 100) and a line through the plane from z = 4 to z = -4, f = 400, den = 800 and t = 0.5. A den
  // near zero means the line runs along the plane. The parameter t is not limited to 0..1, so
  // callers that need the segment test it themselves.
  const double den = f - Dot(N, p2 - A);
  if (!(std::fabs(den) > 1.0)) return false;
  *t = f / den;
  *X = p1 + d * *t;
  return true;
}

}  // namespace

int LinePlane3Intersection(geo_point_s* X, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* A,
                           const geo_point_s* B, const geo_point_s* C, double* t) {
  geo_point_s x;
  double s = 0.0;
  // The cut goes into locals, so on failure X keeps its content while t becomes 0.
  if (X && p1 && p2 && A && B && C && Plane3Cut(*p1, *p2, *A, *B, *C, &x, &s)) {
    *X = x;
    if (t) *t = s;
    return 1;
  }
  if (t) *t = 0.0;
  return 0;
}

// Here a is the length the line must exceed and b is a snapping distance. A cut closer than b to
// p1 or p2 is moved exactly onto that end, and t becomes exactly 0 or 1.
int LinePlaneIntersectionSnap(geo_point_s* X, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* P0,
                              const geo_point_s* n, double* t, double a, double b) {
  if (t) *t = 0.0;
  if (!X || !p1 || !p2 || !P0 || !n) return 0;
  const geo_point_s d = *p2 - *p1;
  const double L = Sq(d);
  if (!(L > a * a) || !(Sq(*n) > 0.01)) return 0;
  const double f = Dot(*n, *p1 - *P0);
  const double den = f - Dot(*n, *p2 - *P0);
  if (!(std::fabs(den) > 1.0)) return 0;
  double s = f / den;
  // s * s * L is the squared distance from p1 to the cut. For a line of length 10 with b = 0.1 and
  // s = 0.005 the distance is 0.05, so the cut snaps to p1. This end is tested first and wins if
  // both are near.
  if (b * b > s * s * L)
    s = 0.0;
  else if (b * b > (s - 1.0) * (s - 1.0) * L)
    s = 1.0;
  *X = *p1 + d * s;
  if (t) *t = s;
  return 1;
}

int LinePlaneIntersection(geo_point_s* X, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* P0,
                          const geo_point_s* n, double* t) {
  // 3.16227766 squared is about 10, the same minimum length as in Plane3Cut.
  return LinePlaneIntersectionSnap(X, p1, p2, P0, n, t, 3.16227766, 0.1);
}

// The distance is not signed: a plane behind S gives a positive value as well, and -1 is reserved
// for failure.
double RayPlaneDistance(const geo_point_s* S, const geo_point_s* v, const geo_point_s* P0, const geo_point_s* n) {
  if (!S || !v) return -1.0;
  const geo_point_s end = *S + *v;
  geo_point_s X;
  // The small length limit admits short directions, but |n . v| must still exceed 1. A plane
  // within 0.1 of S snaps to S and yields 0.
  if (!LinePlaneIntersectionSnap(&X, S, &end, P0, n, nullptr, 0.001, 0.1)) return -1.0;
  return std::sqrt(Sq(*S - X));
}

// The first plane is given by P, Q1 and Q2. Its edges from P are cut with the plane A, B, C, and
// the cut with the smaller |t| becomes out1. The second point comes from a line parallel to the
// chosen edge through the other end point. Both points therefore lie in both planes.
int PlanePlaneIntersection(geo_point_s* out1, geo_point_s* out2, const geo_point_s* P, const geo_point_s* Q1,
                           const geo_point_s* Q2, const geo_point_s* A, const geo_point_s* B, const geo_point_s* C) {
  if (!out1 || !out2 || !P || !Q1 || !Q2 || !A || !B || !C) return 0;
  geo_point_s h1, h2;
  double t1 = 0.0, t2 = 0.0;
  const bool has1 = Plane3Cut(*P, *Q1, *A, *B, *C, &h1, &t1);
  const bool has2 = Plane3Cut(*P, *Q2, *A, *B, *C, &h2, &t2);
  geo_point_s s1, s2;
  // The second edge wins a tie. The values of t are fractions of each edge, so this does not
  // compare distances.
  if (has1 && (!has2 || std::fabs(t2) > std::fabs(t1))) {
    *out1 = h1;
    s1 = *Q2;
    s2 = *Q2 + (*Q1 - *P);
  } else if (has2) {
    *out1 = h2;
    s1 = *Q1;
    s2 = *Q1 + (*Q2 - *P);
  } else {
    return 0;
  }
  double t;
  // If this cut fails, 0 is returned although out1 has already been written.
  return LinePlane3Intersection(out2, &s1, &s2, A, B, C, &t);
}

int PlanePlaneIntersectionLocal(geo_point_s* out1, geo_point_s* out2, const geo_point_s* P, const geo_point_s* Q1,
                                const geo_point_s* Q2, const geo_point_s* A, const geo_point_s* B,
                                const geo_point_s* C) {
  if (!out1 || !out2 || !P || !Q1 || !Q2 || !A || !B || !C) return 0;
  geo_matrix_s to_local, to_global;
  // Without a local system of plane 1 there is nothing to work in.
  if (!geo_matrix_to_local_of_points(*P, *Q1, *Q2, &to_local) ||
      !geo_matrix_to_global_of_points(*P, *Q1, *Q2, &to_global)) {
    *out1 = geo_point_s();
    *out2 = geo_point_s();
    return 0;
  }
  // The order must match the argument list of the call below.
  geo_point_s pts[6] = {*P, *Q1, *Q2, *A, *B, *C};
  geo_transform_points_by_matrix(6, pts, &to_local);
  geo_point_s o1, o2;
  int r = PlanePlaneIntersection(&o1, &o2, &pts[0], &pts[1], &pts[2], &pts[3], &pts[4], &pts[5]);
  // The points are carried back even when r is 0, so the return value decides whether they mean
  // anything.
  geo_transform_point(out1, &o1, &to_global);
  geo_transform_point(out2, &o2, &to_global);
  return r;
}

bool PlaneParallelogramIntersection(Line_s* out, const geo_point_s* A, const geo_point_s* B, const geo_point_s* C,
                                    const geo_point_s* O, const geo_point_s* E1, const geo_point_s* E2) {
  if (!out || !A || !B || !C || !O || !E1 || !E2) return false;
  // The fourth corner, opposite O.
  const geo_point_s D = *E2 + (*E1 - *O);
  const geo_point_s* edges[4][2] = {{O, E1}, {O, E2}, {E1, &D}, {E2, &D}};
  int found = 0;
  for (const auto& e : edges) {
    geo_point_s X;
    double t = 0.0;
    // Only cuts within the edge itself count, both ends included.
    if (!Plane3Cut(*e[0], *e[1], *A, *B, *C, &X, &t) || t < 0.0 || t > 1.0) continue;
    if (found == 0) {
      // p1 is stored before a second cut is known, so out can be partly written when the result is
      // false.
      out->p1 = X;
      found = 1;
    } else {
      out->p2 = X;
      return true;
    }
  }
  return false;
}

// Keeps the part on the side n points to. The return value tells whether anything remains, and
// clipped tells whether an end was moved.
int ClipSegmentByPlane(geo_point_s* p1, geo_point_s* p2, const geo_point_s* P0, const geo_point_s* n, int* clipped) {
  if (!p1 || !p2 || !P0 || !n || !clipped) return 0;
  *clipped = 0;
  const double o = -Dot(*n, *P0);
  // A point on the plane does not count as positive, so a segment that only touches it from the
  // negative side is dropped.
  const bool pos1 = Dot(*n, *p1) + o > 1e-10;
  const bool pos2 = Dot(*n, *p2) + o > 1e-10;
  const geo_point_s d = *p2 - *p1;
  const double den = Dot(*n, d);
  const bool parallel = !(std::fabs(den) > 1e-5);
  if (pos1 && pos2) return 1;
  if (!pos1 && !pos2) return 0;
  if (!parallel) {
    // For n = (0, 0, 1), P0 at the origin and ends at z = 5 and z = -5, den is -10 and r is 0.5.
    // The end that is not positive is then replaced by the cut.
    const double r = -(Dot(*n, *p1) + o) / den;
    const geo_point_s X = *p1 + d * r;
    if (pos1)
      *p2 = X;
    else
      *p1 = X;
    *clipped = 1;
  }
  return 1;
}

// Keeps the part of the path on the side opposite nh. A path that is not cut stays as it is,
// whichever side it is on.
void ClipPolylineByPlane(const PlanePoints_s& plane, std::vector<geo_point_s>& points) {
  geo_point_s nh = (plane.p1 - plane.p0).CrossProduct(plane.p2 - plane.p0);
  const double len = nh.Length();
  if (!(len >= 0.01)) return;
  nh = geo_point_s(nh.x / len, nh.y / len, nh.z / len);
  // Every change shortens the list or moves an end onto the plane, so a bound
  // on the passes only guards against rounding ping-pong.
  const size_t max_passes = 4 * points.size() + 8;
  for (size_t pass = 0; pass < max_passes && points.size() >= 2; ++pass) {
    bool changed = false;
    // The search starts again after each change, because erasing and inserting shift the indices.
    for (size_t i = 1; i < points.size() && !changed; ++i) {
      geo_point_s X;
      double t = 0.0;
      if (!Plane3Cut(points[i], points[i - 1], plane.p0, plane.p1, plane.p2, &X, &t)) continue;
      // The line runs from point i back to i - 1, so t is near 0 at point i. Excluding that end
      // stops a last point already placed on the plane from being cut again.
      if (!(t > 0.001 && t < 1.001)) continue;
      // The path passes from the positive to the negative side here, so everything before the cut
      // goes. Ends at z = 5 and z = -5 with nh = +z become z = 0 and z = -5.
      if (Dot(points[i - 1] - points[i], nh) >= 0.0) {
        // On the next pass the new first point is itself the cut; without this test it would be
        // replaced again and again.
        if (Sq(points[0] - X) > 1e-4) {
          points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(i));
          points.insert(points.begin(), X);
          changed = true;
        }
      } else {
        // The path leaves the negative side, so the cut becomes its last point.
        points[i] = X;
        if (points.size() > i + 1) points.erase(points.begin() + static_cast<std::ptrdiff_t>(i + 1), points.end());
        changed = true;
      }
    }
    if (!changed) return;
  }
}

int PointsOnPositiveSide(const geo_point_s* points, int count, const PlanePoints_s* plane) {
  if (!points || !plane) return 0;
  // This normal points the same way as nh in ClipPolylineByPlane, so the positive side here is the
  // side that function removes. Points on the plane pass, and a count of zero returns 1.
  const geo_point_s N = (plane->p2 - plane->p1).CrossProduct(plane->p0 - plane->p1);
  for (int i = 0; i < count; ++i)
    if (Dot(points[i] - plane->p1, N) < 0.0) return 0;
  return 1;
}

// Cuts line a with the plane that contains line b and the direction n, so X lies on a, and on b as
// well only if the lines meet. Both lines are unbounded. On most failures X still receives an end
// point, while t1 and t2 are left alone.
int LineLineIntersection(geo_point_s* X, const geo_point_s* a1, const geo_point_s* a2, const geo_point_s* b1,
                         const geo_point_s* b2, const geo_point_s* n, double* t1, double* t2) {
  if (!X || !a1 || !a2 || !b1 || !b2 || !n) return 0;
  if (Sq(*a2 - *a1) < 0.001) {
    *X = *b1;
    return 0;
  }
  const geo_point_s m = (*b2 - *b1).CrossProduct(*n);
  // Zero when b is a point or runs along n, since no plane is defined then.
  if (Sq(m) < 0.001) {
    *X = *a1;
    return 0;
  }
  const double f = Dot(m, *a1 - *b1);
  const double den = Dot(m, *a1 - *a2);
  if (!(std::fabs(den) >= 0.001)) {
    *X = *b1;
    return 0;
  }
  // For a from (0, 0) to (10, 0), b from (5, -5) to (5, 5) and n = +z, m is (10, 0, 0), f is -50,
  // den is -100 and s is 0.5.
  const double s = f / den;
  const geo_point_s x = *a1 + (*a2 - *a1) * s;
  const geo_point_s db = *b2 - *b1;
  // |b2 - b1| > 0 here, since m would otherwise be zero.
  const double u = Dot(x - *b1, db) / Sq(db);
  *X = x;
  if (t1) *t1 = s;
  if (t2) *t2 = u;
  return 1;
}

int LineLineIntersectionXY(geo_point_s* X, const Line_s* a, const Line_s* b, double* t1, double* t2) {
  if (!a || !b) return 0;
  // With n vertical the lines are matched in plan and the z of X is taken from line a.
  const geo_point_s up(0, 0, 1);
  return LineLineIntersection(X, &a->p1, &a->p2, &b->p1, &b->p2, &up, t1, t2);
}

int LineLineDistance(double* distance, const geo_point_s* a1, const geo_point_s* a2, const geo_point_s* b1,
                     const geo_point_s* b2, double* t1, double* t2, int* parallel, double* overlap) {
  if (overlap) *overlap = 0.0;
  if (parallel) *parallel = 0;
  if (t1) *t1 = -1.0;
  if (t2) *t2 = -1.0;
  if (!distance || !a1 || !a2 || !b1 || !b2) return 0;
  const geo_point_s d1 = *a2 - *a1, d2 = *b2 - *b1;
  // A direction shorter than 0.01 stays unscaled. Its cross product is then tiny, so the pair is
  // handled as parallel below.
  const geo_point_s u1 = d1.Length() >= 0.01 ? d1.Unit() : d1;
  const geo_point_s u2 = d2.Length() >= 0.01 ? d2.Unit() : d2;
  int result = d2.Length() < 0.01 ? 0 : 1;
  // The squared sine is below 0.001 for angles up to about 1.8 degrees.
  if (Sq(u1.CrossProduct(u2)) < 0.001) {
    geo_point_s F;
    double t = 0.0;
    ProjectPointOnLine(&F, a1, a2, b1, &t);  // F is the zero point when line a is too short
    *distance = std::sqrt(Sq(F - *b1));
    geo_point_s found[2];
    int count = 0;
    double last = -1.0;
    // Collects the ends of the common stretch: an end point counts when its foot falls within the
    // other segment. Ends of b are stored as their feet on a, so both stored points belong to line
    // a. For a from 0 to 10 and b from 5 to 15 they are 5 and 10, an overlap of 5.
    auto consider = [&](const geo_point_s& q, const geo_point_s& l1, const geo_point_s& l2, bool keep_foot) {
      if (count >= 2) return;
      geo_point_s foot;
      double s = 0.0;
      if (!ProjectPointOnLine(&foot, &l1, &l2, &q, &s) || s < 0.0 || s > 1.0) return;
      found[count++] = keep_foot ? foot : q;
      last = s;
    };
    consider(*b1, *a1, *a2, true);
    consider(*b2, *a1, *a2, true);
    consider(*a1, *b1, *b2, false);
    consider(*a2, *b1, *b2, false);
    if (parallel) *parallel = 1;
    if (t1) *t1 = last;
    if (t2) *t2 = last;
    if (count == 2 && overlap) *overlap = std::sqrt(Sq(found[0] - found[1]));
    return result;
  }
  geo_point_s n = d1.CrossProduct(d2);
  const double nl = n.Length();
  if (nl >= 0.01)
    n = geo_point_s(n.x / nl, n.y / nl, n.z / nl);
  else
    result = 0;
  *distance = std::fabs(Dot(n, *a1 - *b1));
  geo_point_s X;
  // Called for t1 and t2 only; X is not used.
  LineLineIntersection(&X, a1, a2, b1, b2, &n, t1, t2);
  return result;
}

int LineLineClosestPoint(const Line_s* a, const Line_s* b, geo_point_s* X, double* t1, double* t2) {
  if (X) *X = geo_point_s();
  if (t1) *t1 = -1.0;
  if (t2) *t2 = -1.0;
  if (!a || !b || !X) return 0;
  const geo_point_s d1 = a->p2 - a->p1, d2 = b->p2 - b->p1;
  if (!(d1.Length() >= 0.01) || !(d2.Length() >= 0.01)) return 0;
  const geo_point_s n = d1.Unit().CrossProduct(d2.Unit());
  // n is the cross product of unit vectors, so its length is the sine of the angle; nearly
  // parallel lines are refused.
  if (!(n.Length() > 0.001)) return 0;
  // A failed call may have put an end point into X, so the zero point is restored.
  if (!LineLineIntersection(X, &a->p1, &a->p2, &b->p1, &b->p2, &n, t1, t2)) {
    *X = geo_point_s();
    return 0;
  }
  const double r = 0.5 * Dot(b->p1 - a->p1, n);
  *X = *X + n * r;
  return 1;
}

// Returns 1 for a crossing, 0 for none, -1 for segments on one line and -2 for parallel ones. The
// value -1 does not say whether they overlap. Only a crossing writes out, which may be null.
int SegmentSegmentIntersectionXY(const double* a1, const double* a2, const double* b1, const double* b2, double* out) {
  if (!a1 || !a2 || !b1 || !b2) return 0;
  auto cross = [](double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; };
  const double ax = a2[0] - a1[0], ay = a2[1] - a1[1];
  const double bx = b2[0] - b1[0], by = b2[1] - b1[1];
  const double wx = b1[0] - a1[0], wy = b1[1] - a1[1];
  const double f = cross(ax, ay, bx, by);
  if (f == 0.0) return cross(wx, wy, ax, ay) == 0.0 ? -1 : -2;
  // Solves a1 + s * a = b1 + t * b by crossing with b and with a in turn. For (0, 0)-(10, 0) and
  // (5, -5)-(5, 5), f is 100 and both s and t are 0.5.
  const double s = cross(wx, wy, bx, by) / f;
  const double t = cross(wx, wy, ax, ay) / f;
  if (s < 0.0 || s > 1.0 || t < 0.0 || t > 1.0) return 0;
  if (out) {
    out[0] = a1[0] + s * ax;
    out[1] = a1[1] + s * ay;
  }
  return 1;
}

int PlanesCoincide(double dA, const geo_point_s* nA, double dB, const geo_point_s* nB, int flag, double l, double m) {
  if (!nA || !nB) return 0;
  // Reversing a normal reverses the sign of its plane's distance, so opposite normals need the
  // sum: 5 with +z and -5 with -z describe the same plane.
  const double off = Dot(*nA, *nB) > 0.0 ? dA - dB : dA + dB;
  // Opposite normals qualify with any flag; equal ones only when flag is 0.
  const bool qualify = Sq(*nA + *nB) <= m * m || (flag == 0 && Sq(*nA - *nB) <= m * m);
  return (qualify && std::fabs(off) < l) ? 1 : 0;
}

namespace {
// Three points nearly in line give a short vector that is returned without scaling.
geo_point_s PlaneUnitNormal(const geo_point_s& A, const geo_point_s& B, const geo_point_s& C) {
  geo_point_s n = (B - A).CrossProduct(C - A);
  const double len = n.Length();
  if (len > 0.01) n = geo_point_s(n.x / len, n.y / len, n.z / len);
  return n;
}
}  // namespace

// The four pointers are used without a test and must not be null.
double PointPlaneDistance(const geo_point_s* P, const geo_point_s* A, const geo_point_s* B, const geo_point_s* C) {
  return std::fabs(Dot(*P - *A, PlaneUnitNormal(*A, *B, *C)));
}

int ProjectPointOnPlane(geo_point_s* out, const geo_point_s* P, const geo_point_s* A, const geo_point_s* B,
                        const geo_point_s* C, double* signed_distance) {
  if (!out || !P || !A || !B || !C) return 0;
  const geo_point_s n = PlaneUnitNormal(*A, *B, *C);
  // Positive on the side of (B - A) x (C - A). It is computed before out is written, so out and P
  // may be the same point.
  const double s = Dot(*P - *A, n);
  *out = *P - n * s;
  if (signed_distance) *signed_distance = s;
  return 1;
}

}  // namespace geometry
