// Point and line operations that hand out user points.
#include "libJointSub/qz_point_ops.h"

#include <cmath>
#include <cstdio>

#include "geometry/geo_point_ops.h"
#include "geometry/geo_transform.h"
#include "geometry/geo_vector.h"
#include "hostlink/host_commands.h"
#include "libJointSub/qz_joint_records.h"

namespace {

// printf has no defined result for a null %s argument, so a readable text takes its place.
const char* label_or_null(const char* label) { return label ? label : "(NULL)"; }

double distance(const geo_point_s& p, const geo_point_s& q) { return geo_point_distance(&p, &q); }

using line_point_fn = geo_point_s* (*)(geo_point_s*, geo_point_s, geo_point_s, double, int*);

// A user point made from a line and a distance: 1, or 0 when the line has no
// length (the point is handed out in either case).
int point_from_line(geo_point_s** out, const geo_point_s* p1, const geo_point_s* p2, double d, line_point_fn make,
                    const char* call) {
  if (!out || !p1 || !p2) {
    qz_illegal_pointer(call);
    return 0;
  }
  geo_point_s r;
  // The maker sets this to 1 when the line has no length. The point is still handed out, so a
  // caller must look at the answer and not at whether *out was filled.
  int status = 0;
  make(&r, *p1, *p2, d, &status);
  qz_point(out, r.x, r.y, r.z);
  return status == 1 ? 0 : 1;
}

}  // namespace

int qz_point_add(geo_point_s** out, const geo_point_s* p, double dx, double dy, double dz) {
  if (!out || !p) {
    qz_illegal_pointer("qz_point_add");
    return 0;
  }
  // The sums are worked out before qz_point runs, so *out may be the same pointer as p.
  return qz_point(out, p->x + dx, p->y + dy, p->z + dz);
}

int qz_point_copy(geo_point_s** out, const geo_point_s* p) {
  if (!out || !p) {
    qz_illegal_pointer("qz_point_copy");
    return 0;
  }
  return qz_point(out, p->x, p->y, p->z);
}

// -1.0 marks a null argument; it cannot be mistaken for a result, since a distance is not
// negative.
double qz_point_distance(const geo_point_s* p, const geo_point_s* q) {
  if (!p || !q) {
    qz_illegal_pointer("qz_point_distance");
    return -1.0;
  }
  return distance(*p, *q);
}

double qz_point_distance_by_value(geo_point_s p, geo_point_s q) { return distance(p, q); }

double qz_line_length(const geo_point_s* p, const geo_point_s* q) {
  if (!p || !q) {
    qz_illegal_pointer("qz_line_length");
    return -1.0;
  }
  return distance(*p, *q);
}

double qz_line_length(const qz_line_s* line) {
  if (!line) {
    qz_illegal_pointer("qz_line_length");
    return -1.0;
  }
  // Null ends are left to the overload with two points, which reports them and answers -1.0.
  return qz_line_length(line->p1, line->p2);
}

int qz_point_extension(geo_point_s** out, const geo_point_s* p1, const geo_point_s* p2, double d) {
  return point_from_line(out, p1, p2, d, geo_point_extension, "qz_point_extension");
}

int qz_point_orthogonal(geo_point_s** out, const geo_point_s* p1, const geo_point_s* p2, double d) {
  return point_from_line(out, p1, p2, d, geo_point_orthogonal, "qz_point_orthogonal");
}

int qz_point_parallel(geo_point_s** out1, geo_point_s** out2, const geo_point_s* p1, const geo_point_s* p2,
                      double d) {
  if (!out1 || !out2 || !p1 || !p2) {
    qz_illegal_pointer("qz_point_parallel");
    return 0;
  }
  geo_point_s a, b;
  int status = 0;
  geo_point_orthogonal(&a, *p1, *p2, d, &status);
  // The second point is taken from the line in reverse. Turning the direction round swaps the
  // sides, and the minus sign swaps them back, so both points lie on the same side of the line.
  geo_point_orthogonal(&b, *p2, *p1, -d, &status);
  int ok1 = qz_point(out1, a.x, a.y, a.z);
  // Made even when the first point failed; the answer is 1 only if both succeeded.
  int ok2 = qz_point(out2, b.x, b.y, b.z);
  return ok1 && ok2 ? 1 : 0;
}

int qz_point_projection(geo_point_s** out, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* p) {
  if (!out || !p1 || !p2 || !p) {
    qz_illegal_pointer("qz_point_projection");
    return 0;
  }
  geo_point_s r;
  geo_point_projection(&r, *p1, *p2, *p);
  return qz_point(out, r.x, r.y, r.z);
}

// Exchanges the two pointers and moves no coordinates, so other pointers to either point still see
// the same values.
int qz_point_swap(geo_point_s** a, geo_point_s** b) {
  if (!a || !b || !*a || !*b) {
    qz_illegal_pointer("qz_point_swap");
    return 0;
  }
  geo_point_s* t = *a;
  *a = *b;
  *b = t;
  return 1;
}

int qz_vector_product(geo_point_s** out, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* p3,
                      const geo_point_s* p4) {
  if (!out || !p1 || !p2 || !p3 || !p4) {
    qz_illegal_pointer("qz_vector_product");
    return 0;
  }
  geo_point_s r;
  geo_vector_product(&r, p1, p2, p3, p4);
  return qz_point(out, r.x, r.y, r.z);
}

int qz_line_line_intersection(geo_point_s** out, const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* q1,
                              const geo_point_s* q2, double* t) {
  geo_point_s r;
  // Starting from the no-intersection value makes the null-input branch end like lines that do not
  // meet: *t gets this value and the answer is 0.
  double param = GEO_NO_INTERSECTION;
  if (!p1 || !p2 || !q1 || !q2)
    std::printf("*** qz_line_line_intersection: null pointer in input \n");
  else
    geo_line_line_intersection(&r, *p1, *p2, *q1, *q2, &param);
  if (t) *t = param;
  int kept = 0;
  if (out) kept = qz_point(out, r.x, r.y, r.z);
  // Without out, kept stays 0 and so does the answer, even when the lines meet. A caller who only
  // wants t has to compare it with GEO_NO_INTERSECTION.
  return param == GEO_NO_INTERSECTION ? 0 : kept;
}

// Here out is required, unlike in qz_line_line_intersection; only t may be null. When there is no
// intersection a point is still handed out, but the answer is 0.
int qz_line_plane_intersection(geo_point_s** out, const geo_point_s* p1, const geo_point_s* p2,
                               const geo_point_s* q1, const geo_point_s* q2, const geo_point_s* q3, double* t) {
  if (!out || !p1 || !p2 || !q1 || !q2 || !q3) {
    qz_illegal_pointer("qz_line_plane_intersection");
    return 0;
  }
  geo_point_s r;
  double param = GEO_NO_INTERSECTION;
  geo_line_plane_intersection(&r, *p1, *p2, *q1, *q2, *q3, &param);
  if (t) *t = param;
  int made = qz_point(out, r.x, r.y, r.z);
  return param == GEO_NO_INTERSECTION ? 0 : made;
}

int qz_line_plane_intersect(geo_point_s* p1, geo_point_s* p2, geo_point_s* p3, geo_point_s* p4, geo_point_s* p5,
                            geo_point_s* p6) {
  return ucmd_line_plane_intersect(p1, p2, p3, p4, p5, p6);
}

int qz_lines_parallel(qz_line_s l1, qz_line_s l2) {
  if (!l1.p1 || !l1.p2 || !l2.p1 || !l2.p2) return 0;
  geo_point_s a = *l1.p2 - *l1.p1;
  geo_point_s b = *l2.p2 - *l2.p1;
  // With both directions at length 1000, their cross product has length 1000000 * sin(angle). The
  // limit of 1000 therefore means a sine below 0.001, about 0.06 degrees, whatever the original
  // lengths were. Opposite directions also count as parallel.
  a.SetLength(1000.0, 0.01);
  b.SetLength(1000.0, 0.01);
  return a.CrossProduct(b).Length() < 1000.0 ? 1 : 0;
}

// The new ends come from a and b and not from the line's old ends: passing the current p1 and p2
// in that order turns the line round.
int qz_line_reverse(qz_line_s* line, geo_point_s* a, geo_point_s* b) {
  if (!line) {
    qz_illegal_pointer("qz_line_reverse");
    return 0;
  }
  line->p1 = b;
  line->p2 = a;
  return 1;
}

// Builds two corner points beside the line, q at extension e1 and offset w1, and s at extension e2
// and offset w2 on the other side. When limit_x lies beyond q or limit_y beyond s, the result is
// the larger of the two moves along the member that bring s to limit_y and q to limit_x. Otherwise
// it stays 0.
int qz_corner_distance_to_limits(const geo_point_s* a, const geo_point_s* b, double w1, double e1, double w2,
                                 double e2, double limit_x, double limit_y, double* result) {
  if (!a || !b || !result) {
    qz_illegal_pointer("qz_corner_distance_to_limits");
    return 0;
  }
  *result = 0;
  geo_point_s *p = nullptr, *q = nullptr, *r = nullptr, *s = nullptr;
  // The order matters: p is the base for q, and r the base for s.
  qz_point_extension(&p, b, a, e1);
  qz_point_orthogonal(&q, p, b, w1);
  qz_point_extension(&r, b, a, e2);
  qz_point_orthogonal(&s, r, b, -w2);
  if (limit_x > q->x || limit_y > s->y) {
    const double dx = b->x - a->x, dy = b->y - a->y;
    // A member parallel to an axis in plan never reaches the other limit
    // line: that move counts as 0 rather than a division by zero.
    double d1 = 0, d2 = 0;
    // s slides along the member's slope until its y equals limit_y, with z left out. With dx 3, dy
    // 4 and 8 left to go in y, x moves by 8 * 3 / 4 = 6 and the distance is 10.
    if (dy != 0)
      d1 = qz_point_distance_by_value(geo_point_s(s->x, s->y, 0),
                                      geo_point_s(s->x + (limit_y - s->y) * dx / dy, limit_y, 0));
    if (dx != 0)
      d2 = qz_point_distance_by_value(geo_point_s(q->x, q->y, 0),
                                      geo_point_s(limit_x, q->y + (limit_x - q->x) * dy / dx, 0));
    *result = d1 > d2 ? d1 : d2;
  }
  return 1;
}

int qz_print_point_in_global(const char* label, const geo_point_s* p) {
  if (!p) {
    qz_illegal_pointer("qz_print_point_in_global");
    return 1;  // a print answers 1 whatever it printed
  }
  // The transform works in place, so a copy is converted and the caller's point keeps its local
  // coordinates.
  geo_point_s g = *p;
  geo_transform_points_to_global(1, &g);
  std::printf("%s %f %f %f\n", label_or_null(label), g.x, g.y, g.z);
  return 1;
}

// Prints no line end, so consecutive calls, such as those from qz_print_points, run on in one
// line.
int qz_print_point(const char* label, const geo_point_s* p) {
  if (!p)
    std::printf("%s is not allocated", label_or_null(label));
  else
    std::printf("%s %.2f,%.2f,%.2f", label_or_null(label), p->x, p->y, p->z);
  return 1;
}

int qz_print_points(const char* label, geo_point_s* const* points, int count) {
  std::printf("%s %d elements.", label_or_null(label), count);
  // A null array prints only the heading with its count. A null entry inside the array is reported
  // by qz_print_point and the loop goes on.
  for (int i = 0; points && i < count; ++i) {
    std::printf("Point %d: ", i);
    qz_print_point("", points[i]);
  }
  return 1;
}

int qz_print_extrema(const char* label, geo_extrema_s box) {
  // The line break comes first, to end a line that the other prints left open.
  std::printf("\n%s xmax/xmin/ymax/ymin/zmax/zmin: %.1f/%.1f/%.1f/%.1f/%.1f/%.1f", label_or_null(label), box.xmax,
              box.xmin, box.ymax, box.ymin, box.zmax, box.zmin);
  return 1;
}

int qz_replace_default_int(int value, int replacement) { return value == QZ_DEFAULT ? replacement : value; }

// The comparison is exact: only the default value itself is replaced, and a number close to it
// passes through.
double qz_replace_default_double(double value, double replacement) {
  return value == QZ_DEFAULT_DOUBLE ? replacement : value;
}

// A null list answers 0 without reaching the host command, and any answer other than 0 from the
// command becomes 1.
int qz_transform_points_to_global(qz_point_list_s* list) {
  return list && ucmd_transform_points_to_global(list) != 0 ? 1 : 0;
}

int qz_transform_points_to_local(qz_point_list_s* list) {
  return list && ucmd_transform_points_to_local(list) != 0 ? 1 : 0;
}
