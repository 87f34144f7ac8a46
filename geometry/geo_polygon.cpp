// Polygon measures and orientation.
#include "geometry/geo_polygon.h"

#include <cmath>
#include <vector>

#include "geometry/geo_matrix.h"
#include "geometry/geo_vector_math.h"

namespace geometry {

namespace {

using geo_math::Dot;

// Positive for a left turn at B about N, negative for a right turn. The value grows with both edge
// lengths and with N, so limits on it are not angles: edges of 10 and 10 at a right angle with a
// unit N give 100.
double Turn(const geo_point_s& A, const geo_point_s& B, const geo_point_s& C, const geo_point_s& N) {
  return Dot((B - A).CrossProduct(C - B), N);
}

// Sums a signed strip for each edge, including the closing one from the last point to the first;
// counter-clockwise is positive. Taking y0 off every term changes nothing in total, as the x
// differences of a closed ring add up to 0, but it keeps the products small far from the origin.
// For the square (0,0), (10,0), (10,10), (0,10) only the last edge counts: 20 * 10 = 200, halved
// to 100.
template <class Get>
double AreaXY(int n, Get get) {
  if (n < 1) return 0.0;
  const double y0 = get(0).y;
  double sum = 0.0;
  // The address is kept from one step to the next, so get must return a reference to stored points
  // and not to a temporary.
  const geo_point_s* prev = &get(n - 1);
  for (int i = 0; i < n; ++i) {
    const geo_point_s& p = get(i);
    sum += (p.y + prev->y - y0) * (prev->x - p.x);
    prev = &p;
  }
  return sum / 2.0;
}

// Swaps the first two items and then mirrors the rest, so 0 1 2 3 4 5 becomes 1 0 5 4 3 2. This is
// the full ring in the opposite sense, with the edge between the first two points still at the
// front.
template <class T>
void Reverse(int n, T* items) {
  if (!items || n < 2) return;
  T t = items[0];
  items[0] = items[1];
  items[1] = t;
  for (int i = 2, j = n - 1; i < j; ++i, --j) {
    t = items[i];
    items[i] = items[j];
    items[j] = t;
  }
}

}  // namespace

double PolygonAreaXY(int n, const geo_point_s* points) {
  if (!points) return 0.0;
  return AreaXY(n, [points](int i) -> const geo_point_s& { return points[i]; });
}

double ContourAreaXY(int n, const ContourVertex_s* vertices) {
  if (!vertices) return 0.0;
  return AreaXY(n, [vertices](int i) -> const geo_point_s& { return vertices[i].p; });
}

int MakePolygonCounterClockwise(int n, geo_point_s* points) {
  // Only an area of -0.001 or less is turned round. Rings with practically no plan area, and a
  // null pointer, whose area is 0, are left alone and give 0.
  if (PolygonAreaXY(n, points) + 0.001 > 0.0) return 0;
  ReversePolygon(n, points);
  return 1;
}

int MakeContourCounterClockwise(int n, ContourVertex_s* vertices) {
  if (ContourAreaXY(n, vertices) + 0.001 > 0.0) return 0;
  // Whole vertices are exchanged, so whatever else a vertex holds travels with its point.
  ReverseContour(n, vertices);
  return 1;
}

void ReversePolygon(int n, geo_point_s* points) { Reverse(n, points); }

void ReverseContour(int n, ContourVertex_s* vertices) { Reverse(n, vertices); }

// Adds up one term per edge, which gives a normal of twice the enclosed area, pointing to the side
// from which the ring looks counter-clockwise. All vertices take part, so collinear or slightly
// uneven points do no harm. The plane is Dot(normal, p) = d, laid through the mean of the
// vertices. Both outputs may be null.
int PolygonPlane(int n, const geo_point_s* points, geo_point_s* normal, double* d) {
  if (n <= 2 || !points) return 0;
  geo_point_s N, mean;
  const geo_point_s* prev = &points[n - 1];
  for (int i = 0; i < n; ++i) {
    const geo_point_s& p = points[i];
    N.x += (prev->y - p.y) * (prev->z + p.z);
    N.y += (prev->z - p.z) * (prev->x + p.x);
    N.z += (prev->x - p.x) * (prev->y + p.y);
    mean = mean + p;
    prev = &p;
  }
  double len = N.Length();
  // Less than 0.01 means an area under 0.005. The test is written negated so that a NaN length
  // fails too. The normal is then returned unscaled and d is not written, so callers must look at
  // the result before using d.
  if (!(len >= 0.01)) {
    if (normal) *normal = N;
    return 0;
  }
  N = geo_point_s(N.x / len, N.y / len, N.z / len);
  if (normal) *normal = N;
  if (d) *d = Dot(N, geo_point_s(mean.x / n, mean.y / n, mean.z / n));
  return 1;
}

int PolygonNormal(int n, const geo_point_s* points, geo_point_s* normal) {
  double d;
  return PolygonPlane(n, points, normal, &d);
}

int PlaneNormal(const geo_point_s* A, const geo_point_s* B, const geo_point_s* C, geo_point_s* normal, double* d) {
  if (!A || !B || !C) return 0;
  const geo_point_s tri[3] = {*A, *B, *C};
  return PolygonPlane(3, tri, normal, d);
}

int IsPolygonPlanar(int n, const geo_point_s* points, double tolerance) {
  if (!points || n < 3) return 0;
  geo_point_s N;
  double d = 0.0;
  // A ring without a usable normal also gives 0, so 0 does not always mean that the points are
  // uneven.
  if (!PolygonPlane(n, points, &N, &d)) return 0;
  for (int i = 0; i < n; ++i)
    if (!(std::fabs(Dot(N, points[i]) - d) <= tolerance)) return 0;
  return 1;
}

int IsPolygonPlanar(int n, const geo_point_s* points) { return IsPolygonPlanar(n, points, 0.001); }

int IsPolygonPlanarDefault(int n, const geo_point_s* points) { return IsPolygonPlanar(n, points, 0.001); }

int IsPolygonClockwise(int n, const geo_point_s* points) {
  geo_point_s N;
  double d;
  if (!PolygonPlane(n, points, &N, &d)) return 1;
  // A plane standing upright has N.z = 0 and counts as clockwise, as does a ring without any
  // plane.
  return N.z > 0.0 ? 0 : 1;
}

int IsPolygonClockwise(const geo_point_s* A, const geo_point_s* B, const geo_point_s* C) {
  // A missing corner gives 0, whereas the ring version answers 1 when its points are null.
  if (!A || !B || !C) return 0;
  const geo_point_s tri[3] = {*A, *B, *C};
  return IsPolygonClockwise(3, tri);
}

int IsTriangleClockwise(const geo_point_s* A, const geo_point_s* B, const geo_point_s* C) {
  return IsPolygonClockwise(A, B, C);
}

// Adds to the totals without clearing them, so one record can collect many triangles. Only the
// sign of the product with the normal is used, so the normal need not have unit length.
int AddTriangleMoments(const geo_point_s* A, const geo_point_s* B, const geo_point_s* C, const geo_point_s* normal,
                       AreaMoments_s* moments) {
  if (!A || !B || !C || !normal || !moments) return 0;
  const geo_point_s ab = *B - *A, ac = *C - *A;
  const geo_point_s av = 0.5 * ab.CrossProduct(ac);
  double s = av.Length();
  if (!(Dot(av, *normal) > 0.0)) s = -s;
  moments->area = moments->area + av;
  // Moment is signed area times the triangle's centroid, A + (ab + ac) / 3. Triangles turned
  // against the normal are taken off, which lets a fan cover a ring with inward corners.
  moments->moment = moments->moment + s * (*A + (1.0 / 3.0) * (ab + ac));
  return 1;
}

int PolygonMoments(int n, const geo_point_s* points, AreaMoments_s* out) {
  if (n <= 2 || !points || !out) return 0;
  *out = AreaMoments_s();
  const geo_point_s& P0 = points[0];
  geo_point_s ref;
  bool found = false;
  for (int i = 2; i < n && !found; ++i) {
    geo_point_s c = (points[i - 1] - P0).CrossProduct(points[i] - P0);
    // The first fan triangle whose cross product is longer than 0.01 supplies the reference
    // direction; collinear leading points are passed over. The signs of all moments are relative
    // to this triangle.
    if (Dot(c, c) > 1e-4) {
      ref = c;
      found = true;
    }
  }
  if (!found) return 0;
  for (int i = 2; i < n; ++i) AddTriangleMoments(&P0, &points[i - 1], &points[i], &ref, out);
  return 1;
}

double PolygonArea(int n, const geo_point_s* points) {
  AreaMoments_s m;
  if (!PolygonMoments(n, points, &m)) return 0.0;
  // The triangle areas were added as vectors, so parts of the fan lying outside the ring cancel,
  // and the length does not depend on the winding.
  return m.area.Length();
}

geo_point_s* PolygonCentroid(geo_point_s* out, int n, const geo_point_s* points) {
  *out = geo_point_s();
  if (!points || n <= 2) return out;
  geo_matrix_s to_local, to_global;
  // The work is done in the plane system of the first three points. When either matrix cannot be
  // made, out stays (0, 0, 0), which a caller cannot tell from a real centroid there.
  if (!geo_matrix_to_local_of_points(points[0], points[1], points[2], &to_local) ||
      !geo_matrix_to_global_of_points(points[0], points[1], points[2], &to_global))
    return out;
  // A copy is transformed, so the caller's points stay untouched.
  std::vector<geo_point_s> local(points, points + n);
  geo_transform_points_by_matrix(n, local.data(), &to_local);
  geo_point_s N;
  double d;
  PolygonPlane(n, local.data(), &N, &d);
  // FindConvexVertex looks for right turns about the normal it is given. About the reversed
  // normal, those are the left turns, meaning the outward corners of the ring. The ring is then
  // renumbered from that corner in unchanged order.
  const geo_point_s minus_n = -1.0 * N;
  const int k = FindConvexVertex(n, local.data(), &minus_n, 0);
  std::vector<geo_point_s> ring(n);
  for (int i = 0; i < n; ++i) ring[i] = local[(k + i) % n];
  AreaMoments_s m;
  geo_point_s c;
  if (PolygonMoments(n, ring.data(), &m)) {
    double a = m.area.Length();
    if (a > 0.0) c = (1.0 / a) * m.moment;
  }
  geo_transform_point(out, &c, &to_global);
  return out;
}

// Takes the holes' areas and moments off those of the outer ring and divides at the end. A 10 by
// 10 square centred at (5, 5) with a 2 by 2 hole at (8, 5) leaves area 96 and moment (500 - 32,
// 500 - 20), so the centroid is (4.875, 5).
geo_point_s* PolygonCentroidWithHoles(geo_point_s* out, int n, const geo_point_s* outer, int holes,
                                      const int* hole_counts, const geo_point_s* const* hole_points) {
  *out = geo_point_s();
  double A = 0.0;
  geo_point_s M;
  AreaMoments_s m;
  if (PolygonMoments(n, outer, &m) && m.area.Length() > 0.0) {
    A = m.area.Length();
    M = m.moment;
  }
  if (hole_counts && hole_points) {
    for (int h = 0; h < holes; ++h) {
      AreaMoments_s hm;
      // Holes with too few points or no area are passed over and do not spoil the rest.
      if (!PolygonMoments(hole_counts[h], hole_points[h], &hm)) continue;
      double ha = hm.area.Length();
      if (!(ha > 0.0)) continue;
      M = M - hm.moment;
      A -= ha;
    }
  }
  // If nothing remains after the holes, the result stays (0, 0, 0) and no division takes place.
  if (A > 0.0) *out = (1.0 / A) * M;
  return out;
}

// Returns the first index from start, going round once, where the ring turns right about the
// normal. A 0 may mean vertex 0 or that there was no such turn.
int FindConvexVertex(int n, const geo_point_s* points, const geo_point_s* normal, int start) {
  if (!points || !normal || n <= 0) return 0;
  for (int i = start; i < start + n; ++i) {
    // The second modulo brings a negative start into range: with n = 4, -1 gives -1, then 3.
    int b = ((i % n) + n) % n;
    int a = (b + n - 1) % n, c = (b + 1) % n;
    if (Turn(points[a], points[b], points[c], *normal) <= -0.1) return b;
  }
  return 0;
}

bool NotRightTurn(const geo_point_s* A, const geo_point_s* B, const geo_point_s* C, const geo_point_s* normal) {
  // Exact opposite of the test in FindConvexVertex, so the two limits must change together.
  // Straight corners count as not turning right.
  return Turn(*A, *B, *C, *normal) > -0.1;
}

// Thins the ring in place until only right turns about the normal remain or two points are left.
// Since left turns are removed, a ring running counter-clockwise about the normal shrinks to two
// points.
int RemoveNonConvexVertices(int* count, geo_point_s* points, const geo_point_s* normal) {
  if (!count || !points || !normal) return 0;
  int n = *count;
  bool removed = true;
  while (removed && n >= 3) {
    removed = false;
    for (int step = 0; step < n; ++step) {
      // Each pass begins with the last vertex. After a removal the pass starts again, because the
      // neighbours of the removed point now have different turns.
      int b = (n - 1 + step) % n;
      int a = (b + n - 1) % n, c = (b + 1) % n;
      if (NotRightTurn(&points[a], &points[b], &points[c], normal)) {
        // Closing the gap keeps the order. Entries past the new count hold old data and must not
        // be read.
        for (int i = b; i < n - 1; ++i) points[i] = points[i + 1];
        --n;
        removed = true;
        break;
      }
    }
  }
  *count = n;
  return 1;
}

int FindPolygonCorner(const geo_point_s* points, int n, geo_point_s* vertex, geo_point_s* next, geo_point_s* previous) {
  if (!points || n <= 2) return 0;
  for (int i = 0; i < n; ++i) {
    const geo_point_s& V = points[i];
    const geo_point_s& N = points[(i + 1) % n];
    const geo_point_s& P = points[(i + n - 1) % n];
    // Both edges are enlarged by 1000, so the cross product grows by a million and the limit of
    // 0.01 stands for 1e-8 in real units. Only truly straight or repeated points are passed over,
    // and inward corners are accepted too.
    geo_point_s c = (1000.0 * (N - V)).CrossProduct(1000.0 * (P - V));
    if (c.Length() > 0.01) {
      if (vertex) *vertex = V;
      if (next) *next = N;
      if (previous) *previous = P;
      return 1;
    }
  }
  return 0;
}

int PolygonFrame(int n, const geo_point_s* points, geo_point_s* X, geo_point_s* Y, geo_point_s* Z) {
  if (!points || !X || !Y || !Z) return 0;
  geo_point_s N;
  for (int i = 2; i < n; ++i) N = N + (points[i - 1] - points[0]).CrossProduct(points[i] - points[0]);
  double len = N.Length();
  // With fewer than three points the loop adds nothing and the length is 0, so this return also
  // keeps points[1] below from being read out of range.
  if (!(len >= 0.01)) return 0;
  const geo_point_s nu(N.x / len, N.y / len, N.z / len);
  geo_point_s x = points[1] - points[0];
  if (!(x.Length() >= 0.01)) return 0;
  x = x.Unit();
  // On an uneven ring the first edge may not be square to the normal. The cross product is still
  // square to both, and Z is then built from X and Y, so the frame is right-angled in any case.
  // Outputs are written only after every check has passed.
  geo_point_s y = nu.CrossProduct(x);
  if (!(y.Length() >= 0.01)) return 0;
  y = y.Unit();
  *X = x;
  *Y = y;
  *Z = x.CrossProduct(y);
  return 1;
}

int PlanarDifference(const geo_point_s* nA, const geo_point_s* cA, const geo_point_s* nB, const geo_point_s* cB,
                     double L, double wa, double wd, double* value) {
  if (!nA || !cA || !nB || !cB || !value) return 0;
  if (!(std::fabs(wa + wd) > 0.001) || !(L > 0.001)) return 0;
  // For equal unit normals rounding can push the dot product just above 1.
  double one_minus = 1.0 - Dot(*nA, *nB);
  if (!(one_minus > 0.0)) one_minus = 0.0;
  // This is the sine of half the angle between unit normals: 0 for equal directions, about 0.707
  // at a right angle and 1 for opposite ones.
  const double a = std::sqrt(one_minus) * 0.70710678;
  geo_point_s dc = *cA - *cB;
  double q = Dot(dc, dc) / (L * L);
  // Both branches meet at 0.5 when the centres are L apart, and the second approaches 1 without
  // reaching it. At twice L, q is 4 and the result is (2 - 0.25) / 2 = 0.875, so a far centre
  // cannot outgrow the angle part.
  double qm = q <= 1.0 ? q / 2.0 : (2.0 - 1.0 / q) / 2.0;
  *value = (wd * qm + wa * a) / (wa + wd);
  return 1;
}

int PolygonDifference(int n, const geo_point_s* a, int m, const geo_point_s* b, double* value) {
  if (!a || !b || n <= 0 || m <= 0) return 0;
  geo_point_s na, nb, ca, cb;
  double d;
  PolygonPlane(n, a, &na, &d);
  PolygonPlane(m, b, &nb, &d);
  PolygonCentroid(&ca, n, a);
  PolygonCentroid(&cb, m, b);
  // Angle and distance weigh the same, with 10000 as the distance of half effect. Parallel rings
  // with centroids 10000 apart give (0.5 + 0) / 2 = 0.25; opposite normals on one centroid give
  // 0.5, so winding counts as a difference.
  return PlanarDifference(&na, &ca, &nb, &cb, 10000.0, 1.0, 1.0, value);
}

}  // namespace geometry
