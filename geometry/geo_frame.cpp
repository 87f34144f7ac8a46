// Frames, offsets and rotations.
#include "geometry/geo_frame.h"

#include <cmath>
#include <vector>

#include "geometry/geo_intersect.h"
#include "geometry/geo_vector_math.h"

namespace geometry {

namespace {

using geo_math::Dot;
// Keeps the direction of v and sets its length to len; a negative len reverses it. There is no
// guard against a zero length, so each caller here compares the length with a threshold first.
geo_point_s Scaled(const geo_point_s& v, double len) {
  double l = v.Length();
  return geo_point_s(v.x / l * len, v.y / l * len, v.z / l * len);
}
// Divides by the length when that is at least 0.01.
geo_point_s UnitMin(const geo_point_s& v) {
  double l = v.Length();
  return l >= 0.01 ? geo_point_s(v.x / l, v.y / l, v.z / l) : v;
}
// Turns a direction w into a point 1000 from O. A w shorter than 0.01 has no usable direction and
// is added as it stands, which keeps the division in Scaled away from zero.
geo_point_s Place(const geo_point_s& O, const geo_point_s& w) {
  return w.Length() < 0.01 ? O + w : O + Scaled(w, 1000.0);
}
// Turns d by +90 degrees in plan, so (10, 0, 0) becomes (0, 10, 0). The z of d is dropped, which
// makes the length of the result the plan length of d.
geo_point_s LeftNormal(const geo_point_s& d) { return geo_point_s(-d.y, d.x, 0.0); }
double PlanLength(const geo_point_s& d) { return std::sqrt(d.x * d.x + d.y * d.y); }

}  // namespace

int PerpendicularBasis(const geo_point_s* n, geo_point_s* u, geo_point_s* v) {
  if (!n || !u || !v) return 0;
  const double len = n->Length();
  // Written as a negated comparison so that a NaN length also ends here.
  if (!(len >= 0.01)) {
    *u = geo_point_s();
    *v = geo_point_s();
    return 0;
  }
  const geo_point_s nh(n->x / len, n->y / len, n->z / len);
  // The helper h must not be parallel to n. Within 0.001 of vertical the z axis would be, so (1,
  // 0, 1) replaces it: n = (0, 0, 5) gives u = (0, 1, 0) and v = (-1, 0, 0). Outside that band the
  // sine of the angle to z is at least about 0.045, well above the 0.01 tested at the end.
  const geo_point_s h = std::fabs(std::fabs(nh.z) - 1.0) < 0.001 ? geo_point_s(1, 0, 1) : geo_point_s(0, 0, 1);
  geo_point_s a = nh.CrossProduct(h);
  const double la = a.Length();
  if (la > 0.0) a = geo_point_s(a.x / la, a.y / la, a.z / la);
  geo_point_s b = nh.CrossProduct(a);
  const double lb = b.Length();
  if (lb > 0.0) b = geo_point_s(b.x / lb, b.y / lb, b.z / lb);
  *u = a;
  *v = b;
  return (la >= 0.01 && lb >= 0.01) ? 1 : 0;
}

// X keeps its direction from O, Y is made square to it within the plane of the three points, and Z
// completes a right-handed frame. The outputs are written step by step, so a return of 0 can leave
// X, or X and Y, already changed.
int FrameFromThreePoints(const geo_point_s* O, geo_point_s* X, geo_point_s* Y, geo_point_s* Z, double s) {
  if (!O || !X || !Y || !Z) return 0;
  // O is copied because it may share storage with one of the points rewritten below.
  const geo_point_s o = *O;
  const geo_point_s d = *X - o;
  if (!(d.Length() >= 0.01)) return 0;
  *X = o + Scaled(d, s);
  const geo_point_s dn = *X - o;
  const geo_point_s e = *Y - o;
  if (!(e.Length() >= 0.01)) return 0;
  const geo_point_s en = Scaled(e, s);
  const geo_point_s c = dn.CrossProduct(en);
  // Rejects points on one line, where the plane is undefined. A distance s of zero ends here too,
  // because dn and en are then zero.
  if (!(Dot(c, c) > 1e-4)) return 0;
  // (dn x en) x dn is the part of en square to dn, times a positive factor. With O = (1, 1, 1), X
  // = (11, 1, 1), Y = (5, 8, 1) and s = 100, the x share of Y vanishes and Y becomes (1, 101, 1).
  const geo_point_s y = c.CrossProduct(dn);
  if (!(y.Length() >= 0.01)) return 0;
  *Y = o + Scaled(y, s);
  const geo_point_s z = dn.CrossProduct(*Y - o);
  if (!(z.Length() >= 0.01)) return 0;
  *Z = o + Scaled(z, s);
  return 1;
}

// Since v x v is zero, w equals len * (v x e). It is square to v but not a unit vector: its length
// is at most len squared, so a v shorter than 0.1 returns 0 even though w is filled.
int PerpendicularVector(const geo_point_s* v, geo_point_s* w) {
  if (!v || !w) return 0;
  const double len = v->Length();
  if (!(len > 0.01)) {
    *w = geo_point_s();
    return 0;
  }
  // The z axis serves unless v has almost no x, when v might run along z; the x axis is then
  // nearly square to v.
  const geo_point_s e = std::fabs(v->x) > 0.01 ? geo_point_s(0, 0, 1) : geo_point_s(1, 0, 0);
  *w = v->CrossProduct(*v + len * e);
  return w->Length() > 0.01 ? 1 : 0;
}

// U and V are unit directions but are not made square to each other; only N is square to both. The
// outputs are filled even when 0 reports that the directions are parallel or too short. U is
// written before O and B are read for V, so it must not share storage with them.
int PlaneAxes(const geo_point_s* O, const geo_point_s* A, const geo_point_s* B, geo_point_s* U, geo_point_s* V,
              geo_point_s* N) {
  if (!O || !A || !B || !U || !V || !N) return 0;
  *U = UnitMin(*A - *O);
  *V = UnitMin(*B - *O);
  const geo_point_s c = U->CrossProduct(*V);
  *N = UnitMin(c);
  return c.Length() >= 0.01 ? 1 : 0;
}

// Swings V towards or away from N and replaces B; A only helps to define the plane. With U = +x, V
// = +y and 90 degrees, t is -90 degrees and B lands at O + (0, 0, -1000).
void TiltDirection(const geo_point_s* O, const geo_point_s* A, geo_point_s* B, double degrees) {
  if (!O || !A || !B) return;
  const double t = -degrees * 0.017453292519943295;
  geo_point_s U, V, N;
  PlaneAxes(O, A, B, &U, &V, &N);
  *B = Place(*O, V * std::cos(t) + N * std::sin(t));
}

void RotateDirections(const geo_point_s* O, geo_point_s* A, geo_point_s* B, double degrees) {
  if (!O || !A || !B) return;
  const double t = -degrees * 0.017453292519943295;
  geo_point_s U, V, N;
  PlaneAxes(O, A, B, &U, &V, &N);
  // A is overwritten before B is placed, so the origin is copied in case O and A are the same
  // point.
  const geo_point_s o = *O;
  *A = Place(o, U * std::cos(t) + V * std::sin(t));
  *B = Place(o, U * -std::sin(t) + V * std::cos(t));
}

// A swings in the plane of U and N. B does not depend on the angle: w1 x w2 reduces to N x U, the
// axis of the swing, which also drops any share of the old B along U.
void TiltAxes(const geo_point_s* O, geo_point_s* A, geo_point_s* B, double degrees) {
  if (!O || !A || !B) return;
  const double t = -degrees * 0.017453292519943295;
  geo_point_s U, V, N;
  PlaneAxes(O, A, B, &U, &V, &N);
  const geo_point_s w1 = N * std::cos(t) + U * std::sin(t);
  const geo_point_s w2 = N * -std::sin(t) + U * std::cos(t);
  const geo_point_s o = *O;
  *A = Place(o, w2);
  *B = Place(o, w1.CrossProduct(w2));
}

// The result lies on the line from C through the midpoint of A and B, as far from C as A is. With
// A = (10, 0, 0), B = (0, 10, 0) and C at the origin, it is about (7.07, 7.07, 0).
int PointTowardsMidpoint(geo_point_s* out, const geo_point_s* A, const geo_point_s* B, const geo_point_s* C) {
  if (!out || !A || !B || !C) return 0;
  const double r = (*A - *C).Length();
  const geo_point_s dir = 0.5 * (*A + *B) - *C;
  if (dir.Length() >= 0.01) {
    *out = *C + Scaled(dir, r);
    return 1;
  }
  *out = *C + dir * r;
  return 0;
}

int OffsetPointSideways(const Line_s* line, double s, geo_point_s* out) {
  if (!line || !out) return 0;
  const geo_point_s d = line->p2 - line->p1;
  const geo_point_s left = LeftNormal(d);
  if (left.Length() >= 0.01) {
    *out = line->p1 + Scaled(left, s);
    return 1;
  }
  // A vertical line has no left side in plan, so the cross product of the x axis with d is used: d
  // = (0, 0, 10) and s = 2 move the point to y = -2.
  const geo_point_s alt(0.0, -d.z, d.y);
  if (alt.Length() >= 0.01) {
    *out = line->p1 + Scaled(alt, s);
    return 1;
  }
  *out = line->p1 + alt;
  return 0;
}

int SidePoint(geo_point_s* out, const geo_point_s* P, const geo_point_s* Q, double a) {
  if (!P || !Q) return 0;
  // The line is reversed so that its p1, the point that gets moved, is Q. Reversing also swaps
  // left and right, which the minus sign on a undoes: P = (0, 0, 0), Q = (10, 0, 0) and a = 3 give
  // (10, 3, 0).
  const Line_s l{*Q, *P};
  return OffsetPointSideways(&l, -a, out);
}

int ExtendLine(geo_point_s* out, const geo_point_s* p1, const geo_point_s* p2, double s) {
  if (!out || !p1 || !p2) return 0;
  const geo_point_s d = *p2 - *p1;
  if (!(d.Length() >= 0.1)) {
    *out = geo_point_s();
    return 0;
  }
  *out = *p2 + Scaled(d, s);
  return 1;
}

int OffsetSegmentXY(const Line_s* in, double s, Line_s* out) {
  if (!in || !out) return 0;
  geo_point_s v = LeftNormal(in->p2 - in->p1);
  const bool scaled = v.Length() >= 0.01;
  if (scaled) v = Scaled(v, s);
  // Built in full before out is written, so in and out may be the same line.
  const Line_s r{in->p1 + v, in->p2 + v};
  *out = r;
  return scaled ? 1 : 0;
}

// Interior points become the intersection of the two neighbouring offset lines. For (0, 0), (10,
// 0), (10, 10) and s = 1 these are y = 1 and x = 9, giving (9, 1). The input is reread after
// outputs are written, so out must be a separate array.
int OffsetPolylineXY(int n, const geo_point_s* points, double s, geo_point_s* out) {
  if (!points || !out || n < 2) return 0;
  // One offset vector per segment, held for any length of polyline.
  std::vector<geo_point_s> v(static_cast<size_t>(n - 1));
  for (int i = 0; i < n - 1; ++i) {
    const geo_point_s left = LeftNormal(points[i + 1] - points[i]);
    v[i] = PlanLength(left) >= 0.01 ? Scaled(left, s) : left;
  }
  int result = 1;
  out[0] = points[0] + v[0];
  for (int i = 1; i <= n - 2; ++i) {
    // A short segment leaving point i has no reliable direction. That output keeps its earlier
    // content and the function returns 0, but the remaining points are still processed.
    if (!(PlanLength(points[i + 1] - points[i]) >= 0.01)) {
      result = 0;
      continue;
    }
    const geo_point_s a1 = points[i - 1] + v[i - 1], a2 = points[i] + v[i - 1];
    const geo_point_s b1 = points[i] + v[i], b2 = points[i + 1] + v[i];
    const geo_point_s up(0, 0, 1);
    geo_point_s X;
    // The intersection fails where the path runs straight on, as the two offset lines then
    // coincide; the point is shifted by its own segment's vector instead.
    if (LineLineIntersection(&X, &a1, &a2, &b1, &b2, &up, nullptr, nullptr))
      out[i] = X;
    else
      out[i] = points[i] + v[i];
  }
  out[n - 1] = points[n - 1] + v[n - 2];
  return result;
}

int OffsetEdgeXY(double s, geo_point_s* start, geo_point_s* end) {
  if (!start || !end) return 0;
  const double dx = end->x - start->x, dy = end->y - start->y;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (!(len >= 0.01)) return 0;
  // (dy, -dx) / len is the unit vector to the right of travel, the opposite of LeftNormal.
  const double mx = s * dy / len, my = s * -dx / len;
  start->x += mx;
  start->y += my;
  end->x += mx;
  end->y += my;
  return 1;
}

namespace {

// The moved corner of the edges previous -> corner -> next; false when an edge
// is too short.
bool CornerXY(double s, const geo_point_s& corner, const geo_point_s& previous, const geo_point_s& next, double* xy) {
  // Both edges are flattened to z = 0, so heights cannot influence the corner.
  Line_s e1{geo_point_s(previous.x, previous.y, 0), geo_point_s(corner.x, corner.y, 0)};
  Line_s e2{geo_point_s(corner.x, corner.y, 0), geo_point_s(next.x, next.y, 0)};
  if (!OffsetEdgeXY(s, &e1.p1, &e1.p2) || !OffsetEdgeXY(s, &e2.p1, &e2.p2)) return false;
  geo_point_s X;
  if (LineLineIntersectionXY(&X, &e1, &e2, nullptr, nullptr)) {
    xy[0] = X.x;
    xy[1] = X.y;
  } else {
    // The edges are in line, so the moved end of the first one is the corner.
    xy[0] = e1.p2.x;
    xy[1] = e1.p2.y;
  }
  return true;
}

}  // namespace

int OffsetPolygonXY(int n, geo_point_s* points, double s) {
  if (!points || n <= 2) return 0;
  // Each corner needs its neighbours in their old positions, and the loop overwrites the points as
  // it goes.
  const std::vector<geo_point_s> copy(points, points + n);
  for (int i = 0; i < n; ++i) {
    double xy[2];
    // The modulo closes the ring: corner 0 has n - 1 as its predecessor. A corner next to an edge
    // that is too short stays where it was.
    if (CornerXY(s, copy[i], copy[(i + n - 1) % n], copy[(i + 1) % n], xy)) {
      points[i].x = xy[0];
      points[i].y = xy[1];
    }
  }
  return 1;
}

int OffsetCornerXY(double s, const geo_point_s* corner, const geo_point_s* previous, const geo_point_s* next,
                   double* out) {
  if (!corner || !previous || !next || !out) return 0;
  return CornerXY(s, *corner, *previous, *next, out) ? 1 : 0;
}

int RotatePointsAboutAxis(double degrees, const geo_point_s* a, const geo_point_s* C, int n, geo_point_s* points) {
  if (!a || !C || !points || n <= 0) return 0;
  const double len = a->Length();
  if (!(len >= 0.01)) return 0;
  const geo_point_s k(a->x / len, a->y / len, a->z / len);
  const double t = degrees / 180.0 * 3.141592653589793;
  const double c = std::cos(t), s = std::sin(t);
  for (int i = 0; i < n; ++i) {
    const geo_point_s v = points[i] - *C;
    // Rodrigues' formula with the cross term subtracted, which makes the angle negative; k must be
    // a unit vector. For k = +z, v = (1, 0, 0) and 90 degrees the result is (0, -1, 0).
    const geo_point_s r = v * c + k * ((1.0 - c) * Dot(k, v)) - k.CrossProduct(v) * s;
    points[i] = *C + r;
  }
  return 1;
}

geo_point_s* RotatePointsXY(double radians, const geo_point_s* centre, int n, geo_point_s* points) {
  if (!centre || !points || n <= 0) return nullptr;
  const double c = std::cos(radians), s = std::sin(radians);
  for (int i = 0; i < n; ++i) {
    // Both offsets are taken before either coordinate is written, because the new y still needs
    // the old x.
    const double x = points[i].x - centre->x, y = points[i].y - centre->y;
    points[i].x = centre->x + x * c - y * s;
    points[i].y = centre->y + x * s + y * c;
  }
  return points + n;
}

// Points keep their y. The returned end pointer lets a caller carry on with the next group of
// points.
geo_point_s* RotatePointsXZ(double radians, const geo_point_s* centre, int n, geo_point_s* points) {
  if (!centre || !points || n <= 0) return nullptr;
  const double c = std::cos(radians), s = std::sin(radians);
  for (int i = 0; i < n; ++i) {
    const double x = points[i].x - centre->x, z = points[i].z - centre->z;
    points[i].x = centre->x + x * c - z * s;
    points[i].z = centre->z + x * s + z * c;
  }
  return points + n;
}

}  // namespace geometry
