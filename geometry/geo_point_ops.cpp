// Point operations, distances and projections.
#include "geometry/geo_point_ops.h"

#include <cmath>

#include "geometry/geo_vector_math.h"

namespace {

using geo_math::Dot;
using geo_math::Sq;
// Measures points against points, lines, segments and rings, mostly in squared lengths with a root
// taken at the end. Projections use a parameter t that is 0 at the first end and 1 at the second:
// line functions accept values beyond the ends, segment functions fall back to an end point. The
// XY line and segment functions flatten their input to z 0 first. Lines too short to give a
// direction produce a reserved result such as -1 or a huge constant, which callers must tell apart
// from a real distance.
geo_point_s Flat(const geo_point_s& a) { return geo_point_s(a.x, a.y, 0.0); }

}  // namespace

double geo_point_distance(const geo_point_s* a, const geo_point_s* b) { return std::sqrt(Sq(*a - *b)); }
double geo_point_distance_squared(const geo_point_s* a, const geo_point_s* b) { return Sq(*a - *b); }
double geo_point_distance_xy(const geo_point_s* a, const geo_point_s* b) {
  return std::sqrt(geo_point_distance_xy_squared(a, b));
}
double geo_point_distance_xy_squared(const geo_point_s* a, const geo_point_s* b) {
  double dx = a->x - b->x, dy = a->y - b->y;
  return dx * dx + dy * dy;
}

namespace geometry {

double CosDeg(double degrees) { return std::cos(degrees * 0.017453292519943295); }
double SinDeg(double degrees) { return std::sin(degrees * 0.017453292519943295); }

bool DirectionFromAngle(double degrees, geo_point_s* out) {
  if (!out) return false;
  *out = geo_point_s(CosDeg(degrees), SinDeg(degrees), 0.0);
  return true;
}

int DominantAxis(const geo_point_s* v) {
  if (!v) return -1;
  double ax = std::fabs(v->x), ay = std::fabs(v->y), az = std::fabs(v->z);
  int best = 0;
  double m = ax;
  // Ties go to the later axis: (1, 1, 0) gives 1, and the zero vector gives 2.
  if (ay >= m) {
    best = 1;
    m = ay;
  }
  if (az >= m) best = 2;
  return best;
}

double DefaultTolerance() { return 0.01; }

int ClearLine(Line_s* line) {
  if (!line) return 0;
  line->p1 = geo_point_s();
  line->p2 = geo_point_s();
  return 1;
}

void SwapPoints(geo_point_s* a, geo_point_s* b) {
  geo_point_s t = *a;
  *a = *b;
  *b = t;
}

double Distance2DSquared(const double* a, const double* b) {
  double dx = a[0] - b[0], dy = a[1] - b[1];
  return dx * dx + dy * dy;
}

double Orient2D(const geo_point_s* a, const geo_point_s* b, const geo_point_s* c) {
  // Twice the signed area of the triangle, positive when a, b, c turn counter-clockwise: (0,0),
  // (1,0), (0,1) gives 1.
  return (b->y - c->y) * (a->x - c->x) - (a->y - c->y) * (b->x - c->x);
}

double Orient2DNegated(const geo_point_s* a, const geo_point_s* b, const geo_point_s* c) { return -Orient2D(a, b, c); }

double VectorAngle(const geo_point_s* a, const geo_point_s* b) {
  double la = a->Length(), lb = b->Length();
  // Written as negated comparisons so that a NaN length is rejected too. The 0 returned here looks
  // the same as the angle of parallel vectors.
  if (!(la >= 0.01) || !(lb >= 0.01)) return 0.0;
  double c = Dot(*a, *b) / (la * lb);
  // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return NaN.
  if (c > 1.0) c = 1.0;
  if (c < -1.0) c = -1.0;
  return std::acos(c);
}

double LineAngle(const Line_s* a, const Line_s* b) {
  if (!a || !b) return 0.0;
  // Direction counts: swapping the ends of one of two parallel lines turns the angle from 0 to pi.
  geo_point_s da = a->p2 - a->p1, db = b->p2 - b->p1;
  return VectorAngle(&da, &db);
}

int ProjectPointOnLineTol(geo_point_s* out, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* P,
                          double* t, double min_squared_length) {
  if (p1 && p2 && P) {
    geo_point_s d = *p2 - *p1;
    double L = Sq(d);
    // A zero length would divide 0 by 0 whatever the minimum.
    if (L > min_squared_length && L > 0.0) {
      double s = Dot(*P - *p1, d) / L;
      if (t) *t = s;
      // t is already stored, so a caller without out still gets the parameter, although the result
      // is 0 as on failure.
      if (!out) return 0;
      *out = *p1 + d * s;
      return 1;
    }
  }
  if (out) *out = geo_point_s();
  if (t) *t = 0.0;
  return 0;
}

int ProjectPointOnLine(geo_point_s* out, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* P, double* t) {
  return ProjectPointOnLineTol(out, p1, p2, P, t, 1.0);
}

int PointNearLine(const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* P, const double* r, double* t) {
  if (p1 && p2 && P && r) {
    geo_point_s d = *p2 - *p1;
    double L = Sq(d);
    if (L > 1.0) {
      double s = Dot(*P - *p1, d) / L;
      if (t) *t = s;
      // Tests the infinite line, so P may lie beyond either end; t tells the caller where the foot
      // falls.
      return (*r) * (*r) > Sq(*p1 + d * s - *P) ? 1 : 0;
    }
  }
  if (t) *t = 0.0;
  return 0;
}

int PointNearSegment(const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* P, double r) {
  if (!p1 || !p2 || !P) return 0;
  const double r2 = r * r;
  // Testing the ends first rounds off the segment, and it is the only test that segments of length
  // 1 or less can pass.
  if (Sq(*p1 - *P) < r2) return 1;
  if (Sq(*p2 - *P) < r2) return 1;
  geo_point_s d = *p2 - *p1;
  double L = Sq(d);
  if (!(L > 1.0)) return 0;
  double t = Dot(*P - *p1, d) / L;
  return (Sq(*p1 + d * t - *P) < r2 && t > 0.0 && t < 1.0) ? 1 : 0;
}

int PointWithinSpan(const Line_s* line, const geo_point_s* P) {
  if (!line || !P) return 0;
  // The product is at most 0 inside the sphere that has the line as its diameter, so P need not be
  // on the line. For (0,0) to (10,0), P (5,5) gives 0 and passes, while (5,6) gives 11 and fails.
  return Dot(*P - line->p1, *P - line->p2) <= 1e-10 ? 1 : 0;
}

namespace {

// Squared distance of P from the infinite line, or -1 when its squared length
// is not above m (nor above 0).
double LineDistanceSquared(const Line_s& line, const geo_point_s& P, double m) {
  geo_point_s d = line.p2 - line.p1;
  double L = Sq(d);
  if (!(L > m) || !(L > 0.0)) return -1.0;
  double t = Dot(P - line.p1, d) / L;
  return Sq(line.p1 + d * t - P);
}

}  // namespace

double PointLineDistance(const Line_s* line, const geo_point_s* P) {
  if (!line || !P) return -1.0;
  double d2 = LineDistanceSquared(*line, *P, 1.0);
  return d2 < 0.0 ? -1.0 : std::sqrt(d2);
}

double PointLineDistanceSquared(const Line_s* line, const geo_point_s* P) {
  if (!line || !P) return -1.0;
  return LineDistanceSquared(*line, *P, 1.0);
}

double PointLineDistanceTol(const Line_s* line, const geo_point_s* P, double min_squared_length) {
  if (!line || !P) return -1.0;
  double d2 = LineDistanceSquared(*line, *P, min_squared_length);
  return d2 < 0.0 ? -1.0 : std::sqrt(d2);
}

double PointLineDistanceXYSquared(const Line_s* line, const geo_point_s* P) {
  if (!line || !P) return kFloatMax;
  // Flattening comes before the length test, so a vertical line has length 0 and ends in
  // kFloatMax.
  Line_s flat{Flat(line->p1), Flat(line->p2)};
  double d2 = LineDistanceSquared(flat, Flat(*P), 1.0);
  return d2 < 0.0 ? kFloatMax : d2;
}

double PointLineDistanceXY(const Line_s* line, const geo_point_s* P) {
  // The reserved value goes through the root as well: without a usable line the caller receives
  // the square root of kFloatMax.
  return std::sqrt(PointLineDistanceXYSquared(line, P));
}

double PointSegmentDistanceXYSquared(const Line_s* line, const geo_point_s* P, double min_squared_length) {
  if (!line || !P) return kFloatMax;
  const geo_point_s a = Flat(line->p1), b = Flat(line->p2), p = Flat(*P);
  geo_point_s d = b - a;
  double L = Sq(d);
  if (!(min_squared_length < L) || !(L > 0.0)) return kFloatMax;
  double t = Dot(p - a, d) / L;
  if (t < 0.0) return Sq(p - a);
  if (t > 1.0) return Sq(p - b);
  return Sq(a + d * t - p);
}

double PointSegmentDistanceXY(const Line_s* line, const geo_point_s* P) {
  return std::sqrt(PointSegmentDistanceXYSquared(line, P, 1.0));
}

double PointSegmentDistance(const Line_s* line, const geo_point_s* P) {
  if (!line || !P) return kDoubleMax;
  if (Sq(line->p2 - line->p1) <= 1e-6) return std::sqrt(Sq(*P - line->p1));
  geo_point_s foot;
  double t = 0.0;
  if (!ProjectPointOnLine(&foot, &line->p1, &line->p2, P, &t)) return kDoubleMax;
  // For (0,0,0) to (10,0,0) and P (13,4,0), t is 1.3, so p2 is nearest and the distance is 5.
  const geo_point_s& nearest = t < 0.0 ? line->p1 : (t > 1.0 ? line->p2 : foot);
  return std::sqrt(Sq(nearest - *P));
}

int PointSegmentSide(const geo_point_s* P, const geo_point_s* a, const geo_point_s* b, const geo_point_s* n,
                     double* segment_distance_squared, int* side, double* line_distance_squared) {
  // P, a, b and n must not be null; the three outputs may be.
  geo_point_s u = *b - *a, v = *P - *a;
  geo_point_s c = u.CrossProduct(v);
  double h = Sq(u);
  // A segment of zero length has no line: its line distance is taken as the
  // distance from its point.
  double line_d2 = h > 0.0 ? Sq(c) / h : Sq(v);
  double vu = Dot(v, u);
  // Comparing vu with 0 and h is the test of t against 0 and 1 without the division.
  double seg_d2 = vu <= 0.0 ? Sq(v) : (vu >= h ? Sq(*P - *b) : line_d2);
  if (line_distance_squared) *line_distance_squared = line_d2;
  if (segment_distance_squared) *segment_distance_squared = seg_d2;
  // Side 1 means P is to the right of a to b when n points at the viewer; a point on the line
  // gives 0.
  int s = Dot(*n, c) < 0.0 ? 1 : 0;
  if (side) *side = s;
  return s;
}

double SegmentSegmentDistance(const Line_s* a, const Line_s* b) {
  if (!a || !b) return kDoubleMax;
  if (Sq(a->p2 - a->p1) <= 1e-6) return PointSegmentDistance(b, &a->p1);
  if (Sq(b->p2 - b->p1) <= 1e-6) return PointSegmentDistance(a, &b->p1);
  const geo_point_s u = a->p2 - a->p1, v = b->p2 - b->p1, w = a->p1 - b->p1;
  const double A = Dot(u, u), B = Dot(u, v), C = Dot(v, v), D = Dot(u, w), E = Dot(v, w);
  // det shrinks towards 0 as the segments become parallel. Numerators and denominators stay apart
  // until the end, so the clamping below needs no division.
  const double det = A * C - B * B;
  double sN, sD = det, tN, tD;
  const double num = B * E - C * D;
  if (det < 0.01 || num < 0.0) {
    // Fixes s at 0, the start of a, and takes t = E / C, the foot of that point on b. The next
    // branch does the same for the far end of a.
    sN = 0.0;
    tN = E;
    tD = C;
  } else if (num > det) {
    sN = det;
    tN = E + B;
    tD = C;
  } else {
    sN = num;
    tN = A * E - B * D;
    tD = det;
  }
  // When t leaves 0..1 it is fixed at that end of b, and s is solved again for it. For a (0,0) to
  // (10,0) and b (5,3) to (5,13), tN is -3000, so t becomes 0, s becomes 50 / 100, and the
  // distance is 3.
  if (tN < 0.0) {
    tN = 0.0;
    if (-D < 0.0) {
      sN = 0.0;
    } else if (-D > A) {
      sN = sD;
    } else {
      sN = -D;
      sD = A;
    }
  } else if (tN > tD) {
    tN = tD;
    if (B - D < 0.0) {
      sN = 0.0;
    } else if (B - D > A) {
      sN = sD;
    } else {
      sN = B - D;
      sD = A;
    }
  }
  const double tc = tN / tD;
  // sD is still the tiny det here, so sN / sD would mean nothing. Both ends of a are measured at
  // the chosen t and the smaller distance wins.
  if (std::fabs(sD) <= 0.001) {
    double d0 = (w - v * tc).Length();
    double d1 = (w + u - v * tc).Length();
    return d0 < d1 ? d0 : d1;
  }
  const double sc = sN / sD;
  return (w + u * sc - v * tc).Length();
}

double SignedDistanceToRing(const geo_point_s* P, int n, const geo_point_s* ring, const geo_point_s* normal) {
  if (!P || !ring || !normal || n <= 0) return -9e19;
  double best = 9e19, best_g = 0.0;
  bool best_right = false, found = false;
  const geo_point_s* prev = &ring[n - 1];
  for (int i = 0; i < n; ++i) {
    const geo_point_s& A = *prev;
    const geo_point_s& B = ring[i];
    geo_point_s d = B - A;
    // Skipping leaves prev in place, so the next edge starts from the same A and the ring stays
    // without gaps.
    if (!(std::fabs(d.x) > 0.01 || std::fabs(d.y) > 0.01 || std::fabs(d.z) > 0.01)) continue;
    geo_point_s w = *P - A;
    geo_point_s c = d.CrossProduct(w);
    double L = Sq(d);
    double G = Sq(c) / L;
    double wd = Dot(w, d);
    double H = wd <= 0.0 ? Sq(w) : (wd >= L ? Sq(*P - B) : G);
    bool right = Dot(*normal, c) < 0.0;
    // At a corner both edges give the same H, and the one whose line is farther from P decides the
    // sign. With edges (0,0) to (10,0) to (0,5) and P (12,0.5), H is 4.25 twice; G is 0.25 on the
    // left and 1.8 on the right, so right wins.
    if (H < best - 0.01 || (H <= best + 0.01 && std::fabs(G) > std::fabs(best_g))) {
      best = H;
      best_g = G;
      best_right = right;
      found = true;
    }
    prev = &ring[i];
  }
  if (!found) return -9e19;
  double r = std::sqrt(best);
  // Positive means inside for a ring that runs counter-clockwise around normal.
  return best_right ? -r : r;
}

int PointListsDiffer(int n, const geo_point_s* a, const geo_point_s* b) {
  // A null list counts as no difference here, whereas RingsDiffer answers 1 for it.
  if (!a || !b) return 0;
  for (int i = 0; i < n; ++i)
    if (Sq(a[i] - b[i]) > 1e-4) return 1;
  return 0;
}

int RingsDiffer(int n, const geo_point_s* a, const geo_point_s* b) {
  if (n <= 0 || !a || !b) return 1;
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (Sq(b[i] - a[0]) <= 1e-4) {
      // Finds where b passes a's first point, so the rings may start at different vertices: P Q R
      // against R P Q gives start 1.
      start = i;
      break;
    }
  if (start < 0) return 1;
  // b is walked forwards only, so the same ring in the opposite turning sense differs once it has
  // three distinct vertices.
  for (int j = 0; j < n; ++j)
    if (Sq(a[j] - b[(start + j) % n]) > 1e-4) return 1;
  return 0;
}

}  // namespace geometry
