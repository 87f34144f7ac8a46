// Bolt layouts: placing types 1 to 4, position types 1, 2 and 4, and the
// thinning of a grid by deletion code.
#include "libJointSub/qz_bolt_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "libJointSub/qz_bolt_spacing.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Turns bolt counts, spacings, edge distances and offsets into a grid of up to 100 bolt
// coordinates. The two public entry points check the input, and run_layout picks a placing
// function, whose grid is then thinned by the deletion code. Placing types 1 and 2 cross two
// families of lines, while 3 and 4 add up the spacings directly. Types 1, 2 and 4 switch the
// current plane while they work and put it back before returning, so the order of plane changes,
// point creation and coordinate reads matters. Spacings and offsets in the parameter record are
// updated along the way, so callers see the resolved values.
int g_layout_trace = 0;

constexpr double kFar = 100000.0;

// nw x nb, a negative count making no bolts.
long long bolt_count(qz_screw_parameters_s* s) {
  // The product is formed in long long so that large counts cannot overflow before the limit is
  // checked. nw = -2 with nb = 3 gives 0, not -6.
  return static_cast<long long>(std::max(qz_screw_nw(s), 0)) * std::max(qz_screw_nb(s), 0);
}

// More than the grid holds: nw x nb above 100, or more than 100 lines in one
// direction (the line layouts place at least one line of the other, and the
// spacing lists hold 100 elements).
bool too_many_bolts(qz_screw_parameters_s* s) {
  // The separate tests catch cases the product misses: nw = 101 with nb = 0 makes no bolts, yet
  // would still build 101 lines.
  return bolt_count(s) > QZ_MAX_SCREWS || qz_screw_nw(s) > QZ_MAX_SCREWS || qz_screw_nb(s) > QZ_MAX_SCREWS;
}

// A family of parallel lines: line i runs along x at y = positions[i].
struct Lines {
  std::vector<geo_point_s*> from, to;
};

// The end points are created in whatever plane is current, so callers set the plane first. from[i]
// and to[i] belong to the same line.
Lines make_lines(const std::vector<double>& positions) {
  Lines lines;
  for (double p : positions) {
    geo_point_s *a = nullptr, *b = nullptr;
    qz_point(&a, -kFar, p, 0);
    qz_point(&b, kFar, p, 0);
    lines.from.push_back(a);
    lines.to.push_back(b);
  }
  return lines;
}

// Profile values that the layouts read: type, dim1..dim5 and dim7.
struct Prof {
  int type = 0;
  double dim[8] = {};  // dim[1]..dim[5], dim[7]; dim[6] unused
};

Prof profile_of(int id) {
  qz_profile_data_s data{};
  qz_profile_data(id, &data);
  Prof p;
  p.type = data.type;
  // Shifts the host's zero-based dims to the numbering used here: dims[0] becomes dim[1] and
  // dims[6] becomes dim[7].
  for (int i = 1; i <= 5; ++i) p.dim[i] = data.dims[i - 1];
  p.dim[7] = data.dims[6];
  return p;
}

// Captures the plane when constructed but has no destructor that puts it back, so each placing
// function must call restore() itself. placing_1 also calls it halfway, to create points in the
// original plane.
struct SavedPlane {
  qz_plane_s plane{};
  SavedPlane() { qz_get_current_plane_points(&plane); }
  void restore() { qz_set_plane(plane.origin, plane.x_point, plane.y_point); }
};

enum class Builder { S, W };

// Line builders S and W: positions of n lines from a spacing list; the
// offset is read and written.
std::vector<double> build_lines(Builder form, int n, double d, double* list, double r1, double r2, double L,
                                double F, double G, double* offset, int mode) {
  // A spacing below 10 is a multiple of the diameter: 3 with d = 20 becomes 60. Counts are limited
  // to 100 before this runs, so the index stays at 99 or less.
  for (int i = 1; i <= n - 1 && i <= 100; ++i)
    if (!qz_unset(list[i]) && list[i] < 10) list[i] = qz_round_to_step(list[i] * d, 5);
  double total = qz_spacing_total(n, list);
  double available = 0;
  // With no spacings given, an even gap is derived and written back to the list. For F = 6, G = 8,
  // r1 = r2 = 40 and L = 200, available is 0.5 * (20 + 60 + 120) = 100, so three lines get gaps of
  // 50.
  if (total < 0.1) {
    available = 0.5 * (2 * F + G + 0.75 * (r1 + r2) + L - r1 - r2);
    if (n >= 2) {
      const double gap = qz_round_to_step(available / (n - 1), 5);
      total = 0;
      for (int i = 1; i <= n - 1 && i <= 100; ++i) {
        list[i] = gap;
        total += gap;
      }
    }
  }
  // A single line has no gap to write, so its span remains the available length. The sign changes
  // and overrides in the callers deal with that case.
  const double span = total > 0 ? total : available;
  double start = 0, direction = 1;
  // Mode 2 centres the lines and the other modes measure from one end of L; W mirrors S. With L =
  // 200, a span of 100 and an unset offset, the offset becomes 50: S then starts at -50 and climbs
  // in mode 1, or starts at 50 and descends in mode 3.
  if (mode == 2) {
    if (qz_unset(*offset)) *offset = 0;
    start = form == Builder::S ? *offset - 0.5 * span : -0.5 * span - *offset;
  } else if (mode == 3) {
    if (qz_unset(*offset)) *offset = 0.5 * (L - span);
    start = form == Builder::S ? 0.5 * L - *offset : *offset - 0.5 * L;
    direction = form == Builder::S ? -1 : 1;
  } else {
    if (qz_unset(*offset)) *offset = 0.5 * (L - span);
    start = form == Builder::S ? *offset - 0.5 * L : 0.5 * L - *offset;
    direction = form == Builder::S ? 1 : -1;
  }
  std::vector<double> p;
  p.push_back(start);
  // Each position adds one gap to the last, and the bound keeps the list to 100 positions.
  for (int i = 1; i <= n - 1 && i < 100; ++i) p.push_back(p.back() + direction * list[i]);
  return p;
}

double lw_factor_for_pair(int nw) {
  const double f = qz_screw_factor(QZ_FACTOR_LW);
  // A pair of lines gets a factor of at least 4: a setting of 3 counts as 4 for nw = 2 but stays 3
  // for nw = 3.
  return nw == 2 && f < 4 ? 4.0 : f;
}

void resolve_spacings(double* list, int n, double factor, double d) {
  // Results go back into the caller's list, so totals taken afterwards use resolved spacings.
  for (int i = 1; i <= n - 1 && i < 100; ++i) list[i] = qz_screw_rule(list[i], factor, d);
}

// Line builder B: b lines of type 2.
std::vector<double> build_b_lines(qz_screw_parameters_s* s, int n, const qz_screw_section_s* section) {
  const double d = qz_screw_diameter(s);
  resolve_spacings(s->lb, n, qz_screw_factor(QZ_FACTOR_LB), d);
  // The w spacings are resolved here as well, so placing_2 has to build its b lines before its w
  // lines.
  resolve_spacings(s->lw, qz_screw_nw(s), lw_factor_for_pair(qz_screw_nw(s)), d);
  const double tb = qz_spacing_total(n, s->lb);
  const double boff = qz_screw_b_offset(s);
  double start, direction = 1;
  // With p1->y = 0, p2->y = 300, boff = 40 and gaps of 50, three lines fall at 260, 210, 160 for
  // lbtyp 1, at 240, 190, 140 for lbtyp 2, and at 40, 90, 140 otherwise. The last form climbs
  // because direction is -1.
  if (qz_screw_lbtyp(s) == 1) {
    start = section->p2->y - boff;
  } else if (qz_screw_lbtyp(s) == 2) {
    start = 0.5 * (section->p2->y + section->p1->y) + boff + 0.5 * tb;
  } else {
    start = section->p1->y + boff;
    direction = -1;
  }
  std::vector<double> p;
  p.push_back(start);
  for (int i = 1; i <= n - 1 && i < 100; ++i) p.push_back(p.back() - direction * s->lb[i]);
  return p;
}

// Intersections of every b line with every w line; bolt k = i x nw + j.
std::vector<geo_point_s*> intersect(const Lines& b, const Lines& w) {
  std::vector<geo_point_s*> points;
  for (size_t i = 0; i < b.from.size(); ++i)
    for (size_t j = 0; j < w.from.size(); ++j) {
      // Starts as null so that a crossing that is not found can be recognised; store() then writes
      // 0, 0 and the numbering of the other bolts is kept.
      geo_point_s* p = nullptr;
      qz_line_line_intersection(&p, b.from[i], b.to[i], w.from[j], w.to[j], nullptr);
      points.push_back(p);
    }
  return points;
}

void store(qz_screw_positions_s* grid, const std::vector<geo_point_s*>& points) {
  const size_t n = std::min<size_t>(points.size(), 100);
  for (size_t k = 0; k < n; ++k) {
    grid->x[k] = points[k] ? points[k]->x : 0;
    grid->y[k] = points[k] ? points[k]->y : 0;
  }
}

void placing_1(int part_a, int part_b, qz_screw_parameters_s* s, qz_screw_positions_s* grid) {
  SavedPlane saved;
  Prof a = profile_of(part_a), b = profile_of(part_b);
  // The order counts: dim[2] must take the old dim[1] before that is replaced by dim[3].
  if (a.type == 5) {
    a.dim[2] = a.dim[1];
    a.dim[1] = a.dim[3];
  }
  geo_point_s cb[3], ca[3];
  qz_part_coord_values(part_b, cb);
  qz_part_coord_values(part_a, ca);
  // The layout is worked out at this height, half of dim[1] above the origin of part a.
  const double h = ca[0].y + 0.5 * a.dim[1];
  geo_point_s *pref, *p2, *p3;
  qz_point(&pref, 10000, h, 0);
  qz_point(&p2, 0, h, 0);
  qz_point(&p3, 0, h, 10000);
  geo_point_s *q1, *q2, *q3, *q4;
  qz_point(&q1, cb[0].x, h, cb[0].z);
  qz_point(&q2, cb[1].x, h, cb[1].z);
  // Orders the two axis points of part b by x, so that the line runs the same way whichever end
  // the part starts from.
  if (q1->x > q2->x) std::swap(q1, q2);
  qz_point(&q3, q1->x, h + 1000, q1->z);
  qz_set_plane(q1, q2, q3);
  // q4 is created after the first plane change, so its coordinates refer to that plane; the second
  // change then uses it as the third point.
  qz_point(&q4, 0, 0, -1000);
  qz_set_plane(q1, q2, q4);
  geo_point_s *r, *sp;
  qz_point_projection(&r, q1, q2, pref);
  qz_point_orthogonal(&sp, p2, r, 10000);
  qz_set_plane(p2, r, sp);

  const double d = qz_screw_diameter(s);
  const int nw = std::max(qz_screw_nw(s), 1);
  std::vector<double> wp = build_lines(Builder::S, nw, d, s->lw, s->rw[1], s->rw[2], b.dim[7], b.dim[5], b.dim[3],
                                       &qz_screw_w_offset(s), qz_screw_lwtyp(s));
  // build_lines has already turned an unset offset into 0, so this test covers both an unset and a
  // zero offset.
  if (nw == 1 && qz_screw_lwtyp(s) == 2 && qz_screw_w_offset(s) == 0) wp[0] = -wp[0];
  const Lines w = make_lines(wp);

  qz_set_plane(p2, p3, pref);
  // Remembered now because build_lines fills in an unset offset, while the correction at the end
  // still needs to know.
  const bool b_offset_unset = qz_unset(qz_screw_b_offset(s));
  if (!b_offset_unset) {
    // t1 and t2 are given in the original plane, hence the restore before they are created.
    saved.restore();
    geo_point_s *t1, *t2;
    qz_point(&t1, -qz_screw_b_offset(s), h, 0);
    qz_point(&t2, -qz_screw_b_offset(s), h, 10000);
    qz_set_plane(t1, t2, pref);
  }
  const int nb = std::max(qz_screw_nb(s), 1);
  const int lbtyp = qz_screw_lbtyp(s);
  // Modes 1 and 3 change places for this direction, and other lbtyp values, 0 included, are
  // centred.
  const int mode = lbtyp == 1 ? 3 : lbtyp == 3 ? 1 : 2;
  std::vector<double> bp = build_lines(Builder::S, nb, d, s->lb, s->rb[1], s->rb[2], a.dim[2], a.dim[5], a.dim[3],
                                       &qz_screw_b_offset(s), mode);
  if (nb == 1 && lbtyp == 2 && qz_screw_b_offset(s) == 0) bp[0] = -bp[0];
  const Lines bl = make_lines(bp);

  const std::vector<geo_point_s*> points = intersect(bl, w);
  qz_set_plane(p2, r, sp);
  store(grid, points);

  // The original plane must be back before r and p2 are read for the slope.
  saved.restore();
  double& boff = qz_screw_b_offset(s);
  if (boff != 0) {
    const double before = boff;
    const double dx = r->x - p2->x;
    const double slope = dx != 0 ? std::fabs((r->z - p2->z) / dx) : 0;
    // Stretches the offset by the slant between p2 and r. For a slope of 0.75 the cosine is 0.8,
    // so 40 becomes 50; if the offset was unset on entry, the difference 40 - 50 = -10 is stored
    // instead. A dx of 0 counts as no slant, which avoids dividing by it.
    boff = boff / std::cos(std::atan(slope));
    if (b_offset_unset) boff = before - boff;
  }
}

// Chooses an unset b offset so that the first row clears part a, falling back to rb1 + 10. With
// p2->y = 150, t = 140, dim[4] + dim[5] = 25 and rb1 = 30, the middle case gives 65: the row lies
// at 85, which is 30 below 140 - 25.
double b_offset_by_orientation_2(const geo_point_s ca[3], const Prof& a, const qz_screw_section_s* sec,
                                 double rb1) {
  if (std::fabs(ca[1].z - ca[0].z) < 10 || a.type == 5) return rb1 + 10;
  if (std::fabs(ca[2].x - ca[0].x) < 10) {
    const double t = ca[0].y + 0.5 * a.dim[1];
    if (sec->p2->y - 10 > t - a.dim[4] - a.dim[5]) return sec->p2->y - t + a.dim[4] + a.dim[5] + rb1;
    return rb1 + 10;
  }
  const double t = std::max(ca[0].y, ca[1].y) + 0.5 * a.dim[2];
  if (sec->p2->y > t) return sec->p2->y - t + rb1;
  return rb1 + 10;
}

void placing_2(int part_a, int part_b, qz_screw_parameters_s* s, const qz_screw_section_s* sec,
               qz_screw_positions_s* grid) {
  SavedPlane saved;
  geo_point_s ca[3], cb[3];
  qz_part_coord_values(part_a, ca);
  qz_part_coord_values(part_b, cb);
  const Prof a = profile_of(part_a);
  Prof b = profile_of(part_b);
  // The section's own height and width replace the profile's first two dimensions.
  b.dim[1] = std::fabs(sec->p2->y - sec->p1->y);
  b.dim[2] = std::fabs(sec->p4->z - sec->p3->z);
  double& boff = qz_screw_b_offset(s);
  // A centred group takes 0 for an unset offset; this must come before the fallback, which would
  // otherwise shift it.
  if (qz_screw_lbtyp(s) == 2 && qz_unset(boff)) boff = 0;
  if (qz_unset(boff)) boff = b_offset_by_orientation_2(ca, a, sec, s->rb[1]);

  const geo_point_s& p2 = *sec->p2;
  geo_point_s *q0, *q1, *q2, *q3, *q4;
  // The helper points are all created before the first plane change, while the section coordinates
  // still refer to the original plane.
  qz_point(&q0, p2.x, p2.y - boff, p2.z);
  qz_point_add(&q1, q0, 1000, 0, 0);
  qz_point_add(&q2, q0, 0, 1000, 0);
  qz_point_add(&q3, q0, 0, 0, -1000);
  qz_point_add(&q4, q0, 0, -1000, 0);
  qz_set_plane(q0, q3, q2);
  const int nb = std::max(qz_screw_nb(s), 1);
  const Lines bl = make_lines(build_b_lines(s, nb, sec));

  qz_set_plane(q0, q1, q3);
  const int nw = std::max(qz_screw_nw(s), 1);
  const Lines w = make_lines(build_lines(Builder::W, nw, qz_screw_diameter(s), s->lw, s->rw[1], s->rw[2], b.dim[2],
                                         b.dim[5], b.dim[3], &qz_screw_w_offset(s), qz_screw_lwtyp(s)));
  const std::vector<geo_point_s*> points = intersect(bl, w);
  qz_set_plane(q0, q4, q3);
  store(grid, points);
  // A single centred line belongs at the offset itself; build_lines would have moved it by half
  // the available length.
  if (nw == 1 && qz_screw_lwtyp(s) == 2)
    for (int k = 0; k < nb && k < 100; ++k) grid->y[k] = -qz_screw_w_offset(s);

  const double tw = qz_spacing_total(nw, s->lw);
  double& woff = qz_screw_w_offset(s);
  // Turns the offset from an edge distance into a distance from the centre, which must wait until
  // build_lines has used the edge form. For dim[2] = 200, an offset of 50 and tw = 80 it becomes
  // 100 - 50 - 40 = 10 for lwtyp 3 and -10 for lwtyp 1.
  if (qz_screw_lwtyp(s) == 3)
    woff = 0.5 * b.dim[2] - woff - 0.5 * tw;
  else if (qz_screw_lwtyp(s) == 1)
    woff = -(0.5 * b.dim[2] - woff - 0.5 * tw);
  saved.restore();
}

void placing_3(qz_screw_parameters_s* s, qz_screw_positions_s* grid) {
  const int nw = qz_screw_nw(s), nb = qz_screw_nb(s);
  double sign = 1, w0 = qz_screw_w_offset(s);
  if (qz_screw_lwtyp(s) == 2) w0 = qz_screw_w_offset(s) - 0.5 * qz_spacing_total(nw, s->lw);
  if (qz_screw_lwtyp(s) == 3) sign = -1;
  for (int i = 0; i < nb; ++i)
    for (int j = 0; j < nw; ++j) {
      const int k = i * nw + j;
      if (k >= 100) return;
      grid->x[k] = qz_spacing_total(i + 1, s->lb);
      grid->y[k] = sign * (qz_spacing_total(j + 1, s->lw) + w0);
    }
}

void placing_4(int part_a, int part_b, qz_screw_parameters_s* s, const qz_screw_section_s* sec,
               qz_screw_positions_s* grid) {
  SavedPlane saved;
  qz_plane_s ca{}, cb{};
  qz_part_coord_system(part_a, &ca);
  qz_part_coord_system(part_b, &cb);
  const Prof a = profile_of(part_a);
  Prof b = profile_of(part_b);
  b.dim[1] = std::fabs(sec->p2->y - sec->p1->y);
  b.dim[2] = std::fabs(sec->p4->z - sec->p3->z);
  double& boff = qz_screw_b_offset(s);
  if (qz_screw_lbtyp(s) == 2 && qz_unset(boff)) boff = 0;
  if (qz_unset(boff)) {
    const geo_point_s &o = *ca.origin, &x = *ca.x_point, &y = *ca.y_point;
    // The fallback offset clears dim[4] and dim[5] of part b plus the edge distance: 12 + 10 + 30
    // = 52.
    const double side = b.dim[5] + b.dim[4] + s->rb[1];
    const double p2y = sec->p2->y;
    if (std::fabs(x.z - o.z) < 10 || a.type == 5) {
      boff = side;
    } else if (std::fabs(y.x - o.x) < 10) {
      const double t = 0.5 * a.dim[1] + o.y;
      boff = p2y - b.dim[4] - b.dim[5] > t - a.dim[4] - a.dim[5] ? p2y - t + a.dim[4] + a.dim[5] + s->rb[1] : side;
    } else {
      const double t = 0.5 * a.dim[2] + o.y;
      boff = p2y - b.dim[4] - b.dim[5] > t ? p2y - t + s->rb[1] : side;
    }
  }
  const double d = qz_screw_diameter(s);
  resolve_spacings(s->lb, qz_screw_nb(s), qz_screw_factor(QZ_FACTOR_LB), d);
  // Uses the plain factor, without the minimum of 4 that type 2 applies to a pair.
  resolve_spacings(s->lw, qz_screw_nw(s), qz_screw_factor(QZ_FACTOR_LW), d);
  const double tb = qz_spacing_total(qz_screw_nb(s), s->lb);
  geo_point_s *p0, *p1, *p2;
  qz_point_copy(&p0, sec->p2);
  qz_point_add(&p1, p0, 0, -1000, 0);
  qz_point_add(&p2, p0, -1000, 0, 0);
  // The section's x values used for the start below are read after this plane is set, so these
  // steps cannot be swapped.
  qz_set_plane(p0, p1, p2);
  double start, direction = 1;
  if (qz_screw_lbtyp(s) == 1) {
    start = sec->p2->x;
  } else if (qz_screw_lbtyp(s) == 2) {
    start = 0.5 * (sec->p2->x + sec->p1->x) - 0.5 * tb;
  } else {
    start = sec->p1->x - 2 * boff;
    direction = -1;
  }
  if (qz_unset(qz_screw_w_offset(s))) qz_screw_w_offset(s) = s->rw[1];
  const int nw = qz_screw_nw(s), nb = qz_screw_nb(s);
  for (int i = 0; i < nb; ++i)
    for (int j = 0; j < nw; ++j) {
      const int k = i * nw + j;
      if (k >= 100) break;
      grid->x[k] = start + direction * qz_spacing_total(i + 1, s->lb);
      grid->y[k] = qz_spacing_total(j + 1, s->lw) + qz_screw_w_offset(s);
    }
  saved.restore();
}

// A given section counts when its ref is a user point; types 2 and 4 read
// all four of its points as well, so for them a section without them (or
// none at all) is refused before anything is read or written.
bool section_refused(int type, const qz_screw_section_s* section) {
  if (section && !qz_point_exists(section->ref)) return true;
  if (type != 2 && type != 4) return false;
  return !section || !qz_point_exists(section->p1) || !qz_point_exists(section->p2) ||
         !qz_point_exists(section->p3) || !qz_point_exists(section->p4);
}

// The layout of a placing type; false for an unknown type (after its line).
bool run_layout(int type, int part_a, int part_b, qz_screw_parameters_s* s, qz_screw_section_s* section,
                qz_screw_positions_s* grid, const char* unknown_line, bool placing_types = true) {
  // When placing types are not allowed, type 3 is mapped to 0 and ends in the default case, though
  // the message still prints the real type.
  switch (placing_types || type != 3 ? type : 0) {
    case 1: placing_1(part_a, part_b, s, grid); break;
    case 2: placing_2(part_a, part_b, s, section, grid); break;
    case 3: placing_3(s, grid); break;
    case 4: placing_4(part_a, part_b, s, section, grid); break;
    default:
      std::printf(unknown_line, type);
      grid->number = 0;
      return false;
  }
  // The count comes from the record, not from the lines drawn: types 1 and 2 build at least one
  // line each way, but nb = 0 still yields no bolts. Type 3 treats an empty grid as failure, the
  // others do not.
  grid->number = static_cast<int>(bolt_count(s));
  if (type == 3) return qz_screw_nb(s) > 0 && qz_screw_nw(s) > 0;
  return true;
}

}  // namespace

int qz_layout_trace_on() { return g_layout_trace; }
void qz_set_layout_trace(int on) { g_layout_trace = on; }

int qz_screw_placing(int type, int part_a, int part_b, qz_screw_parameters_s* s, qz_screw_section_s* section,
                     qz_screw_positions_s* grid, double) {
  if (!s || !grid) {
    qz_illegal_pointer("qz_screw_placing");
    return 0;
  }
  if (section_refused(type, section)) {
    std::printf("  *** qz_screw_placing: section not defined\n");
    return 0;
  }
  // The limit is tested first, so an oversized request leaves the grid and the record untouched.
  const bool ok =
      !too_many_bolts(s) && run_layout(type, part_a, part_b, s, section, grid, "Unknown screw_placing type %d\n");
  if (!ok) {
    if (g_layout_trace) std::printf("  *** qz_screw_placing failed");
    return 0;
  }
  qz_delete_screw_positions(s->deletion_code, grid);
  return 1;
}

int qz_screw_positions(int type, int part_a, int part_b, qz_screw_parameters_s* s, qz_screw_section_s* section,
                       qz_screw_positions_s* grid, double e) {
  if (!s || !grid) {
    qz_illegal_pointer("qz_screw_positions");
    return 0;
  }
  if (section_refused(type, section)) {
    std::printf("  *** qz_screw_positions: section not defined\n");
    return 0;
  }
  if (too_many_bolts(s)) {
    std::printf("  *** qz_screw_positions failed\n");
    return 0;
  }
  const double d = qz_screw_diameter(s);
  if (type == 1) {
    s->rw[1] = qz_screw_rule(s->rw[1], qz_screw_factor(QZ_FACTOR_RW), d);
    s->rw[2] = qz_screw_rule(s->rw[2], qz_screw_factor(QZ_FACTOR_RW), d);
    s->rb[1] = qz_screw_rule(s->rb[1], qz_screw_factor(QZ_FACTOR_RB), d);
    s->rb[2] = qz_screw_rule(s->rb[2], qz_screw_factor(QZ_FACTOR_RB), d);
  } else if (type == 2 || type == 4) {
    // Type 4 ignores the caller's e and takes its edge distances from the rule.
    if (type == 4) e = QZ_DEFAULT_DOUBLE;
    if (qz_unset(e)) {
      s->rw[1] = qz_screw_rule(s->rw[1], qz_screw_factor(QZ_FACTOR_RW), d);
      s->rw[2] = qz_screw_rule(s->rw[2], qz_screw_factor(QZ_FACTOR_RW), d);
    } else {
      // Noted before resolve_spacings fills the entry in. With e = 200 and one gap of 100, 100 is
      // left: two unset edges get 50 each, and a single set edge of 30 leaves 70 for the other. If
      // both are set, rw[2] is adjusted only when the gap was given too.
      const bool lw1_given = !qz_unset(s->lw[1]);
      resolve_spacings(s->lw, qz_screw_nw(s), lw_factor_for_pair(qz_screw_nw(s)), d);
      const double free_length = e - qz_spacing_total(qz_screw_nw(s), s->lw);
      const bool u1 = qz_unset(s->rw[1]), u2 = qz_unset(s->rw[2]);
      if (u1 && u2) {
        s->rw[1] = s->rw[2] = free_length / 2;
      } else if (u1) {
        s->rw[1] = free_length - s->rw[2];
      } else if (u2) {
        s->rw[2] = free_length - s->rw[1];
      } else if (lw1_given) {
        if (s->rw[1] == 0 && s->rw[2] == 0)
          s->rw[1] = s->rw[2] = free_length / 2;
        else
          s->rw[2] = free_length - s->rw[1];
      }
    }
    qz_screw_w_extra(s) = qz_screw_rule(qz_screw_w_extra(s), qz_screw_factor(QZ_FACTOR_W_EXTRA), d);
    s->rb[1] = qz_screw_rule(s->rb[1], qz_screw_factor(QZ_FACTOR_RB), d);
    s->rb[2] = qz_screw_rule(s->rb[2], qz_screw_factor(QZ_FACTOR_RB), d);
    qz_screw_b_extra(s) = qz_screw_rule(qz_screw_b_extra(s), qz_screw_factor(QZ_FACTOR_B_EXTRA), d);
  }
  if (!run_layout(type, part_a, part_b, s, section, grid, "Unknown screw position type %d\n", false)) {
    std::printf("  *** qz_screw_positions failed\n");
    return 0;
  }
  qz_delete_screw_positions(s->deletion_code, grid);
  return 1;
}

int qz_delete_screw_positions(int code, qz_screw_positions_s* grid) {
  // Returns 0 when there is nothing to thin as well; the entry points above ignore the result.
  if (!grid || code <= 0 || grid->number <= 0) return 0;
  const int n = std::min(grid->number, 100);
  int s = 0, t = 0;
  for (int k = 0; k < n; ++k) {
    // Counts the bolts sharing the first one's x, which is the row length s, and those sharing its
    // y, which is the number of rows t. This relies on the row-by-row order of the grid.
    if (std::fabs(grid->x[k] - grid->x[0]) <= 0.001) ++s;
    if (std::fabs(grid->y[k] - grid->y[0]) <= 0.001) ++t;
  }
  const std::vector<double> x(grid->x, grid->x + n), y(grid->y, grid->y + n);
  std::vector<bool> keep(static_cast<size_t>(n), true);
  if (code <= 2) {
    // Codes 1 and 2 stagger every second column along x, starting with the first or the second.
    // With three rows of two at x = 0, 50, 100, code 1 moves the first column to 25 and 75 and
    // drops its third bolt, leaving five.
    for (int r = code - 1; r < s; r += 2)
      for (int k = r; k < n; k += s) {
        if (k + s < n)
          grid->x[k] = 0.5 * (x[k] + x[k + s]);
        else
          keep[k] = false;
      }
  } else {
    // Codes 3 and 4 do the same along y for every second row: y = -80, 0, 80 becomes -40, 40. Rows
    // of one bolt are left as they are.
    for (int block = code - 3; block < t; block += 2)
      for (int offset = 0; offset <= s - 2; ++offset) {
        const int k = block * s + offset;
        if (k >= n - 1) break;
        grid->y[k] = 0.5 * (y[k] + y[k + 1]);
        if (offset == s - 2) keep[k + 1] = false;
      }
  }
  int kept = 0;
  for (int k = 0; k < n; ++k) {
    if (!keep[k]) {
      std::printf("Bolt delete #%d.\n", k + 1);
      continue;
    }
    // Closes the gaps in place; kept never passes k, so no unread bolt is overwritten.
    grid->x[kept] = grid->x[k];
    grid->y[kept] = grid->y[k];
    ++kept;
  }
  grid->number = kept;
  return 1;
}
