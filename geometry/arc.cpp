// Circular arcs and circles.
#include "geometry/arc.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "geometry/geo_intersect.h"
#include "geometry/geo_matrix.h"
#include "geometry/geo_point_ops.h"
#include "geometry/geo_polygon.h"
#include "geometry/geo_transform.h"

namespace geometry {
namespace {

const double kTwoPi = 6.283185307179586;

double length(const geo_point_s& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
double length_xy(const geo_point_s& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
// Spares the root: a test against 1e-4 here is a test of the length against 0.01.
double squared(const geo_point_s& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

// Left plan perpendicular of d, as long as d in plan.
geo_point_s left_of(const geo_point_s& d) { return geo_point_s(-d.y, d.x, 0.0); }

geo_point_s midpoint(const geo_point_s& a, const geo_point_s& b) {
  return geo_point_s((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

}  // namespace

// Rise of the arc divided by its chord, negative for the arc left of P1->P2 in plan. The side of
// the centre decides whether that arc is the smaller (r - u) or the greater (r + u). For P1 (0,0),
// P2 (6,0) and C (3,-4), r = 5, u = 4, the rise is 1 and the ratio -1/6. With flag set the result
// is the other arc of the circle, here 1.5.
double ArcRise(double x1, double y1, double z1, double x2, double y2, double z2, double cx, double cy, double cz,
               int flag) {
  const geo_point_s P1(x1, y1, z1), P2(x2, y2, z2), C(cx, cy, cz);
  const double L = length(P1 - P2);
  // Coincident chord ends have no ratio (the formula would divide by zero).
  if (L == 0.0) return 0.0;
  const double r = (length(C - P2) + length(C - P1)) / 2;
  const double e = r * r - (L / 2) * (L / 2);
  // A mean radius shorter than half the chord would give the root of a negative number; the rise
  // is then r itself.
  const double u = e < 0 ? 0.0 : std::sqrt(e);
  const geo_point_s a = C - P1, b = C - P2;
  const double c = a.x * b.y - a.y * b.x;
  const double sagitta = c > 0 ? r + u : r - u;
  double ratio = -sagitta / L;
  // The two rises over one chord multiply to L * L / 4, so their ratios multiply to 0.25; the sign
  // turns because the other arc lies across the chord.
  if (flag && ratio != 0.0) ratio = -0.25 / ratio;
  return ratio;
}

// Takes the sign of q. With rise s = q * L the radius is (L * L / 4 + s * s) / (2 * s): L = 6 and
// q = 1/6 give s = 1 and 10 / 2 = 5. The answer 0 stands for an arc too flat to have a usable
// radius, or for no chord.
double ArcRadiusFromRise(double L, double q) {
  if (std::fabs(q) <= 0.01 || L == 0.0) return 0.0;
  return (L * L / 4 + (q * L) * (q * L)) / (2 * q * L);
}

// A positive r gives the smaller arc, a negative r the greater one on the other side: for L = 6, r
// = 5 gives 1/6 but r = -5 gives -1.5. So it undoes ArcRadiusFromRise for q above 0.01 up to 0.5,
// not for q = -1/6. A chord longer than the diameter gives r / L, which meets the normal result at
// 0.5.
double ArcRiseFromRadius(double L, double r) {
  if (std::fabs(L) <= 0.01) return 0.5;
  const double e = r * r - L * L / 4;
  return e < 0 ? r / L : (r - std::sqrt(e)) / L;
}

// Works in plan from the chord's midpoint, whose z the centre takes. out must not be P1 or P2, as
// it is reset before they are read.
geo_point_s* ArcCentreFromRiseTol(geo_point_s* out, const geo_point_s* P1, const geo_point_s* P2, double q,
                                  double threshold) {
  if (!out) return out;
  *out = geo_point_s();
  if (!P1 || !P2) return out;
  // The factor is radius minus rise, over the chord. For (0,0) to (6,0) and q = 1/6 it is 0.75 -
  // 0.0833 = 0.6667, so the centre is (3,4). Up to the threshold the arc counts as straight and
  // the midpoint is the answer, which also keeps q = 0 out of the division.
  if (std::fabs(q) > std::fabs(threshold)) *out = left_of(*P2 - *P1) * (0.125 / q - 0.5 * q);
  *out = *out + midpoint(*P1, *P2);
  return out;
}

geo_point_s* ArcCentreFromRise(geo_point_s* out, const geo_point_s* P1, const geo_point_s* P2, double q) {
  return ArcCentreFromRiseTol(out, P1, P2, q, 0.01);
}

// The apex lies left of P1->P2 for a positive r and right for a negative one. A nonzero flag takes
// the smaller arc, 0 the greater: for (0,0) to (6,0) and r = 5 the apex is (3,1) or (3,9).
geo_point_s* ArcApex(geo_point_s* out, const geo_point_s* P1, const geo_point_s* P2, double r, int flag) {
  if (!out) return out;
  *out = geo_point_s();
  if (!P1 || !P2) return out;
  const geo_point_s d = *P2 - *P1;
  const double g = ArcRiseFromRadius(length(d), r);
  *out = *P1 + d * 0.5;
  if (squared(d) > 1e-4 && std::fabs(r) > 0.01) {
    // Brings both signs of r to the smaller arc first: r = -5 over a chord of 6 has g = -1.5,
    // which becomes -1/6.
    double w = std::fabs(g) <= 0.5 ? g : 0.25 / g;
    if (flag == 0 && w != 0.0) w = 0.25 / w;
    *out = *out + left_of(d) * w;
  }
  return out;
}

// Halves the angle between S and E, counter-clockwise from S with flag set, clockwise without. The
// radius is taken from S and z from C. An end within 0.01 of C has no direction, and out stays
// reset.
geo_point_s* ArcMidpoint(geo_point_s* out, const geo_point_s* S, const geo_point_s* E, const geo_point_s* C, int flag) {
  if (!out) return out;
  *out = geo_point_s();
  if (!S || !E || !C) return out;
  if (squared(*S - *C) <= 1e-4 || squared(*E - *C) <= 1e-4) return out;
  const double r = length(*S - *C);
  double a1 = std::atan2(S->y - C->y, S->x - C->x);
  double a2 = std::atan2(E->y - C->y, E->x - C->x);
  if (flag) {
    // Lifts the later angle past the jump of atan2 at 180 degrees: from 170 to -170 degrees, E
    // becomes 190 and the middle is 180, not 0.
    if (a1 > a2) a2 += kTwoPi;
  } else if (a2 > a1) {
    a1 += kTwoPi;
  }
  const double m = (a1 + a2) / 2;
  *out = geo_point_s(C->x + r * std::cos(m), C->y + r * std::sin(m), C->z);
  return out;
}

// Writes |n| evenly spaced points strictly between S and E, counter-clockwise for n > 0 and
// clockwise for n < 0; out needs room for them. From 0 to 90 degrees, n = 2 gives 30 and 60, n =
// -2 gives -90 and -180.
int ArcPointsXY(const geo_point_s* C, const geo_point_s* S, const geo_point_s* E, int n, geo_point_s* out) {
  if (!C || !S || !E || !out) return 0;
  const double r = length_xy(*S - *C);
  const double a1 = std::atan2(S->y - C->y, S->x - C->x);
  const double a2 = std::atan2(E->y - C->y, E->x - C->x);
  double sweep = a2 - a1;
  if (a1 > a2) sweep += kTwoPi;
  if (n <= 0) sweep = -(kTwoPi - sweep);
  const int k = n < 0 ? -n : n;
  for (int i = 1; i <= k; ++i) {
    const double a = a1 + i * sweep / (k + 1);
    out[i - 1] = geo_point_s(C->x + r * std::cos(a), C->y + r * std::sin(a), 0.0);
  }
  return 1;
}

// Halves the arc until the rise over one chord is below t; the points, ends included, go 2, 3, 5,
// 9. With r = 5, a chord of 6 and t = 0.3 the rise is 1, then 0.257, so the answer is 3. m is
// tested before a doubling, so the answer can pass it: m = 4 can give 5.
int ArcPointCount(const double* P1, const double* P2, double r, double t, int m) {
  if (t <= 0 || !P1 || !P2) return 2;
  double h = std::hypot(P1[0] - P2[0], P1[1] - P2[1]);
  int count = 2, step = 1;
  while (count <= m) {
    const double s = std::fabs(ArcRiseFromRadius(h, r)) * h;
    if (s < t) break;
    // Chord of half the arc: the hypotenuse over half the old chord and its rise.
    h = std::sqrt(h * h / 4 + s * s);
    // A tolerance too fine for an int count stops at the largest count reached.
    if (step > INT_MAX - count) break;
    count += step;
    if (step > INT_MAX / 2) break;
    step *= 2;
  }
  return count;
}

// A positive r puts the centre right of p1->p2, a negative one left: for (0,0) to (6,0), r = 5
// gives (3,-4) and r = -5 gives (3,4).
int ArcCentreXY(const Line_s* chord, double r, geo_point_s* out) {
  if (!out) return 0;
  *out = geo_point_s();
  if (!chord) return 0;
  const double dx = chord->p2.x - chord->p1.x, dy = chord->p2.y - chord->p1.y;
  const double L = std::sqrt(dx * dx + dy * dy);
  const double e = r * r - (L / 2) * (L / 2);
  double h = 0.0;
  // A radius too short for the chord becomes half the chord, so h stays 0 and the centre is the
  // midpoint. The caller still gets 1 and is not told.
  if (e < 0)
    r = r < 0 ? -L / 2 : L / 2;
  else
    h = std::sqrt(e);
  // Coincident chord ends give the midpoint rather than a division by zero.
  const double ux = L > 0 ? dx / L : 0.0, uy = L > 0 ? dy / L : 0.0;
  const double mx = (chord->p1.x + chord->p2.x) / 2, my = (chord->p1.y + chord->p2.y) / 2;
  if (r >= 0)
    *out = geo_point_s(mx + h * uy, my - h * ux, 0.0);
  else
    *out = geo_point_s(mx - h * uy, my + h * ux, 0.0);
  return 1;
}

// The centre lies on the side of the chord away from w; the sign of r is ignored. A chord longer
// than the diameter gives 0, except within 0.001, where it counts as a half circle.
int ArcCentre(const Line_s* chord, double r, double wx, double wy, double wz, geo_point_s* out) {
  if (!out) return 0;
  *out = geo_point_s();
  if (!chord) return 0;
  const geo_point_s d = chord->p2 - chord->p1;
  const geo_point_s w(wx, wy, wz);
  // The part of w square to the chord, times the chord's length squared. It vanishes when w runs
  // along the chord, and the test on lp then refuses.
  const geo_point_s perp = d.CrossProduct(w.CrossProduct(d));
  const double L = length(d), a = std::fabs(r);
  const double e = 2 * a - L;
  double h = 0.0;
  if (std::fabs(e) >= 0.001) {
    if (e < 0) return 0;
    h = std::sqrt(a * a - L * L / 4);
  }
  const double lp = length(perp);
  if (lp < 0.01) return 0;
  *out = midpoint(chord->p1, chord->p2) - perp * (h / lp);
  return 1;
}

// Crosses the perpendicular bisectors of AB and BC. It sets z of the caller's three points to 0,
// so pass copies if their heights matter.
int CircumcentreXY(geo_point_s* out, geo_point_s* A, geo_point_s* B, geo_point_s* C) {
  if (!out || !A || !B || !C) return 0;
  *out = geo_point_s();
  A->z = B->z = C->z = 0.0;
  const geo_point_s ab = *B - *A, bc = *C - *B;
  if (length(ab) < 0.01 || length(bc) < 0.01) return 0;
  const geo_point_s m1 = midpoint(*A, *B), m2 = midpoint(*B, *C);
  const Line_s l1{m1, m1 + left_of(ab) * 1000.0};
  const Line_s l2{m2, m2 + left_of(bc) * 1000.0};
  double t1 = 0.0, t2 = 0.0;
  return LineLineIntersectionXY(out, &l1, &l2, &t1, &t2) ? 1 : 0;
}

// Solves in the plane of the three points: they are moved into a local system, CircumcentreXY
// works there in plan on the copies, and the centre is moved back.
int Circumcentre(geo_point_s* out, const geo_point_s* A, const geo_point_s* B, const geo_point_s* C) {
  if (!out || !A || !B || !C) return 0;
  *out = geo_point_s();
  geo_transformation_record_s saved;
  geo_get_transformation(&saved);
  // Copies of A, B, C and room for the centre, all expressed in the new system.
  geo_point_s pts[4] = {*A, *B, *C, geo_point_s()};
  if (!geo_set_local_system(B, A, C, 3, pts)) {
    const geo_point_s u = (*B - *A).Unit() * 1000.0;
    const geo_point_s w = (*B - *C).Unit() * 1000.0;
    // Both vectors are 1000 long, so a product under 0.01 means a sine under 1e-8: the points are
    // in line and have no circle. Otherwise X is a point square to BA in the same plane, for a
    // second try at the system.
    const geo_point_s v = u.CrossProduct(w);
    if (length(*B - *A) < 0.01 || length(*B - *C) < 0.01 || length(v) < 0.01) return 0;
    const geo_point_s uv = u.CrossProduct(v);
    if (length(uv) < 0.01) return 0;
    const geo_point_s X = *B + uv.Unit() * 1000.0;
    if (!geo_set_local_system(B, &X, C, 3, pts)) return 0;
  }
  const int result = CircumcentreXY(&pts[3], &pts[0], &pts[1], &pts[2]);
  // Four points here against three above: the centre in pts[3] was found in local terms and has to
  // go back too.
  geo_restore_transformation(&saved, 4, pts);
  *out = pts[3];
  return result;
}

// P1 and P2 are the chord ends and P3 fixes the plane. The circle runs through both ends and a
// point s off the chord's middle along local y, so the sign of s picks the side. Local ends (0,0)
// and (6,0) with s = 1 give the centre (3,-4) and radius 5. On failure radius is left as it was.
int ArcCentreFromSagitta(const geo_point_s* P1, const geo_point_s* P2, const geo_point_s* P3, double s,
                         geo_point_s* centre, double* radius) {
  if (!P1 || !P2 || !P3 || !centre || !radius) return 0;
  *centre = geo_point_s();
  if (std::fabs(s) <= 1e-4) return 0;
  geo_matrix_s to_local, to_global;
  if (!geo_matrix_to_local_of_points(*P1, *P2, *P3, &to_local) ||
      !geo_matrix_to_global_of_points(*P1, *P2, *P3, &to_global))
    return 0;
  geo_point_s l1, l2;
  geo_transform_point(&l1, P1, &to_local);
  geo_transform_point(&l2, P2, &to_local);
  const geo_point_s M = midpoint(l1, l2) + geo_point_s(0.0, s, 0.0);
  geo_point_s local_centre;
  const int result = Circumcentre(&local_centre, &l1, &M, &l2);
  if (result) {
    if (std::fabs(local_centre.y) < 1e-4) local_centre.y = 0.0;
    *radius = length(local_centre - l1);
  }
  geo_transform_point(centre, &local_centre, &to_global);
  if (std::fabs(centre->y) < 1e-4) centre->y = 0.0;
  if (std::fabs(centre->z) < 1e-4) centre->z = 0.0;
  return result;
}

// Goes from the centre of the circle through A, B and C towards D by one radius. D should lie in
// the circle's plane, since the direction is not projected onto it.
int PointOnCircleTowards(geo_point_s* out, const geo_point_s* A, const geo_point_s* B, const geo_point_s* C,
                         const geo_point_s* D) {
  if (!out || !A || !B || !C || !D) return 0;
  geo_point_s M;
  if (!Circumcentre(&M, A, B, C)) {
    *out = geo_point_s();
    return 0;
  }
  const double r = length(*A - M);
  geo_point_s dir = *D - M;
  if (length(dir) < 0.01) dir = geo_point_s();
  *out = M + dir.Unit() * r;
  return 1;
}

// Plan unit vectors that both lead out of the arc: the start one against the run from P1 to P2,
// the end one along it. For (-1,0), (0,1), (1,0) both are (0,-1).
int ArcEndTangents(const geo_point_s* P1, const geo_point_s* Pm, const geo_point_s* P2, geo_point_s* start_tangent,
                   geo_point_s* end_tangent) {
  if (!P1 || !Pm || !P2 || !start_tangent || !end_tangent) return 0;
  *start_tangent = geo_point_s();
  *end_tangent = geo_point_s();
  geo_point_s M;
  if (!Circumcentre(&M, P1, Pm, P2)) return 0;
  auto plan_unit = [](const geo_point_s& v) {
    const double l = std::sqrt(v.x * v.x + v.y * v.y);
    return l > 0 ? geo_point_s(v.x / l, v.y / l, 0.0) : geo_point_s();
  };
  const geo_point_s e1 = plan_unit(left_of(*P1 - M));
  const geo_point_s e2 = plan_unit(left_of(*P2 - M));
  const bool cw = IsPolygonClockwise(P1, Pm, P2) != 0;
  *start_tangent = cw ? e1 : e1 * -1.0;
  *end_tangent = cw ? e2 * -1.0 : e2;
  return 1;
}

int FilletArcPoints(const geo_point_s* A, const geo_point_s* B, const geo_point_s* C, double angle, double radius,
                    double tolerance, std::vector<geo_point_s>& out) {
  out.clear();
  if (!A || !B || !C) return 0;
  geo_point_s u = *B - *A, v = *C - *B;
  const double lu = length(u), lv = length(v);
  if (lu > 0.01) u = u * (1.0 / lu);
  if (lv > 0.01) v = v * (1.0 / lv);
  const double ell = lu;
  const double uv = u.x * v.x + u.y * v.y + u.z * v.z;
  if (angle < 0.001) angle = std::acos(std::max(-1.0, std::min(1.0, uv)));
  if (std::fabs(uv) > 0.999) return 0;
  // The radius that brings the arc round the corner with a tangent as long as AB: a leg of 10 and
  // a right angle give 10 / tan(45) = 10, and the arc ends 10 past B.
  if (radius < 0.01) radius = ell / std::tan(angle / 2);
  const double ratio = radius != 0.0 ? std::min(std::fabs(tolerance / radius), 0.999) : 0.999;
  // The second term is the angle whose rise equals the tolerance; the first holds k to about 200.
  // Radius 10, tolerance 0.1 and a right angle give a step of 0.283 and k = 6, hence 7 points.
  const double step = std::max(angle / 200, 2 * std::acos(1 - ratio));
  const int k = std::max(4, static_cast<int>(angle / step + 1));
  const geo_point_s centre = *A + (v - u * uv).Unit() * radius;
  const geo_point_s a = u * radius;
  const geo_point_s b = *A - centre;
  for (int i = 0; i <= k; ++i) {
    const double t = i * angle / k;
    out.push_back(centre + b * std::cos(t) + a * std::sin(t));
  }
  return 1;
}

// -1 is left of p1->p2 and 1 right, 0 closer than 0.1: for (0,0) to (6,0) and Q (3,1) the product
// is 6, so -1.
int PointLineSideXY(const Line_s* line, const geo_point_s* Q) {
  if (!line || !Q) return 0;
  if (PointLineDistanceXY(line, Q) < 0.1) return 0;
  const geo_point_s a = line->p1 - *Q, b = line->p2 - *Q;
  return a.x * b.y - a.y * b.x >= 0 ? -1 : 1;
}

// Tells the sector of Q as seen from the centre, whatever its distance: 1 between the rays to the
// chord ends, 3 opposite, 2 and 4 beside. For r >= 0, 2 is past p2 and 4 before p1; a negative r
// swaps them. 0 means Q is at the centre or an input is null.
int PointArcRelation(const Line_s* chord, double r, const geo_point_s* Q) {
  if (!chord || !Q) return 0;
  geo_point_s C;
  if (!ArcCentreXY(chord, r, &C)) return 0;
  if (std::hypot(Q->x - C.x, Q->y - C.y) < 0.001) return 0;
  const Line_s to1{C, chord->p1}, to2{C, chord->p2};
  const int a = PointLineSideXY(&to1, Q), b = PointLineSideXY(&to2, Q);
  const int f = r >= 0 ? a : b, g = r >= 0 ? b : a;
  if (f == -1 && g == -1) return 4;
  if (f == -1) return 3;
  if (g == 1) return 2;
  return 1;
}

// f is the way from the first centre to the line through the crossings, e half their distance
// squared. Centres (0,0) and (8,0) with radii 5 give f = 4, e = 9 and the points (4,-3), (4,3).
// Both arrays need room for two.
int CircleCircleIntersectionXY(double c1x, double c1y, double r1, double c2x, double c2y, double r2, double* xs,
                               double* ys) {
  if (!xs || !ys) return 0;
  const double dx = c2x - c1x, dy = c2y - c1y;
  const double g = std::sqrt(dx * dx + dy * dy);
  if (!(g > 0)) return 0;
  const double f = (g * g + r1 * r1 - r2 * r2) / (2 * g);
  const double e = r1 * r1 - f * f;
  if (e < 0) return 0;
  const double bx = c1x + f * dx / g, by = c1y + f * dy / g;
  if (e < 1e-10) {
    xs[0] = bx;
    ys[0] = by;
    return 1;
  }
  const double h = std::sqrt(e);
  xs[0] = bx + h * dy / g;
  ys[0] = by - h * dx / g;
  xs[1] = bx - h * dy / g;
  ys[1] = by + h * dx / g;
  return 2;
}

namespace {

// Both cases of the circle-line crossing; refuse is the discriminant below
// which there is no crossing.
int circle_line(double cx, double cy, double r, double x1, double y1, double x2, double y2, double* xs, double* ys,
                bool tolerant, double tolerance) {
  if (!xs || !ys) return 0;
  // Nearly upright lines are solved for y, as their slope would divide by almost nothing. The two
  // points only fix the line: crossings beyond them count.
  if ((x1 - x2) * (x1 - x2) <= 1e-6) {
    double t = r * r - (x1 - cx) * (x1 - cx);
    if (tolerant) {
      if (t < -0.001) return 0;
      t = std::max(t, 0.0);
    } else {
      if (t < 0) return 0;
      if (t * t <= 1e-6) {
        xs[0] = x1;
        ys[0] = cy;
        return 1;
      }
    }
    xs[0] = x1;
    ys[0] = cy + std::sqrt(t);
    xs[1] = x1;
    ys[1] = cy - std::sqrt(t);
  } else {
    const double m = (y1 - y2) / (x1 - x2);
    const double k = m * x1 - y1 + cy;
    // x of the foot of the perpendicular from the centre; D is the squared x distance from there
    // to a crossing. For radius 5 about the origin and the line y = 3, c0 = 0 and D = 16, so x is
    // 4 and -4.
    const double c0 = (k * m + cx) / (m * m + 1);
    double D = c0 * c0 - (cx * cx + k * k - r * r) / (m * m + 1);
    if (tolerant) {
      if (D < -0.001) return 0;
      D = std::max(D, 0.0);
    } else {
      if (D < 0) return 0;
      if (D * D <= 1e-6) {
        xs[0] = c0;
        ys[0] = (c0 - x1) * m + y1;
        return 1;
      }
    }
    xs[0] = c0 + std::sqrt(D);
    xs[1] = c0 - std::sqrt(D);
    ys[0] = (xs[0] - x1) * m + y1;
    ys[1] = (xs[1] - x1) * m + y1;
  }
  if (!tolerant) return 2;
  // A near miss was lifted to a touch above, giving two equal points. Crossings no further apart
  // than the tolerance count as one, though both slots are filled.
  const double ddx = xs[0] - xs[1], ddy = ys[0] - ys[1];
  return ddx * ddx + ddy * ddy <= tolerance * tolerance ? 1 : 2;
}

}  // namespace

int CircleLineIntersectionXY(double cx, double cy, double r, double x1, double y1, double x2, double y2, double* xs,
                             double* ys) {
  return circle_line(cx, cy, r, x1, y1, x2, y2, xs, ys, false, 0.0);
}

int CircleLineIntersectionTolXY(double cx, double cy, double r, double x1, double y1, double x2, double y2,
                                double* xs, double* ys, double tolerance) {
  return circle_line(cx, cy, r, x1, y1, x2, y2, xs, ys, true, tolerance);
}

// Uses the strict crossing, so a line that just misses gives an empty list. The points have z = 0,
// whatever the height of the centre.
std::vector<geo_point_s>& CircleLineIntersectionPoints(std::vector<geo_point_s>& out, const geo_point_s* centre,
                                                       double r, const Line_s* line) {
  out.clear();
  if (!centre || !line) return out;
  double xs[2], ys[2];
  const int n = CircleLineIntersectionXY(centre->x, centre->y, r, line->p1.x, line->p1.y, line->p2.x, line->p2.y, xs,
                                         ys);
  for (int i = 0; i < n; ++i) out.push_back(geo_point_s(xs[i], ys[i], 0.0));
  return out;
}

}  // namespace geometry
