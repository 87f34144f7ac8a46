// Edge distances above and below a bolt group.
#include "libJointSub/qz_bolt_edges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "libJointSub/qz_part_query.h"

// Works out how far a bolt group of known size stays from the upper and lower ends of a section,
// as eo and eu. Both entry points check their input, gather it in a Group and note which of the
// two values were unset. type4 or type2 then picks its formulas from the lie of part a, and finish
// adjusts the result for lbtyp 3. Results go straight into the caller's storage, so the unset
// flags must be taken before the formulas run.
static_assert(offsetof(qz_joint_parameters_s, doubles) == 168, "doubles of the joint parameter record");

// Byte 320 is doubles[19], as (320 - 168) / 8 = 19, and byte 328 is doubles[20]; both rest on the
// assertion above.
double& qz_joint_eo(qz_joint_parameters_s* p) { return p->doubles[(320 - 168) / 8]; }
double& qz_joint_eu(qz_joint_parameters_s* p) { return p->doubles[(328 - 168) / 8]; }

namespace {

// Borrows its pointers from the caller for one call. The lists are read from index 1: nb rows have
// the gaps lb[1] to lb[nb - 1].
struct Group {
  int nb;
  const double* lb;
  double boff;
  const double* rb;
  int lbtyp;
  const geo_point_s* p1;
  const geo_point_s* p2;
  const geo_point_s* p3;
  const geo_point_s* p4;
  const qz_screw_parameters_s* second;

  // A null second record counts as one whose values are unset.
  bool second_rb_set(int i) const { return second && !qz_unset(second->rb[i]); }
  double height() const { return std::fabs(p2->y - p1->y); }
};

struct PartValues {
  geo_point_s o, x, y;  // origin, x-axis point, y-axis point
  int type = 0;
  double dim[6] = {};  // dim[1]..dim[5]
};

// Reads the axes of a part in one of two forms: type4 asks for user points, type2 for plain
// values. A null user point leaves the default-built one in place.
PartValues part_values(int id, bool as_user_points) {
  PartValues v;
  if (as_user_points) {
    qz_plane_s plane{};
    qz_part_coord_system(id, &plane);
    if (plane.origin) v.o = *plane.origin;
    if (plane.x_point) v.x = *plane.x_point;
    if (plane.y_point) v.y = *plane.y_point;
  } else {
    geo_point_s c[3];
    qz_part_coord_values(id, c);
    v.o = c[0];
    v.x = c[1];
    v.y = c[2];
  }
  qz_profile_data_s data{};
  qz_profile_data(id, &data);
  v.type = data.type;
  for (int i = 1; i <= 5; ++i) v.dim[i] = data.dims[i - 1];
  return v;
}

double cap10(double v, bool keep) { return keep ? v : std::min(v, 10.0); }

void type4(int part_a, int part_b, const Group& g, double* eo, double* eu) {
  const PartValues a = part_values(part_a, true);
  PartValues b = part_values(part_b, true);
  const double H = g.height();
  b.dim[1] = H;
  b.dim[2] = std::fabs(g.p4->z - g.p3->z);
  const double tb = qz_spacing_total(g.nb, g.lb);
  // f is what remains on each side of a centred group, l what remains beyond a group set off by
  // boff. With H = 300, tb = 100 and boff = 40, f is 100 and l is 160.
  const double f = 0.5 * H - 0.5 * tb, l = H - g.boff - tb;
  const double rb1 = g.rb[1], rb2 = g.rb[2];
  // Fills the centred case first, so the unset checks further down leave it alone. With rb1 = 30
  // and the numbers above, eo = 100 - 30 - 40 = 30 and eu = 100 - 30 + 40 = 110 while the second
  // record's rb[2] is unset.
  if (g.lbtyp == 2) {
    if (qz_unset(*eo)) *eo = f - rb1 - g.boff;
    if (qz_unset(*eu)) *eu = f - (g.second_rb_set(2) ? rb2 : rb1) + g.boff;
  }
  // Taken when the x-axis point of part a differs from its origin by less than 10 in both x and z,
  // or for type 5. A part whose points all coincide lands here too.
  if ((std::fabs(a.x.z - a.o.z) < 10 && std::fabs(a.x.x - a.o.x) < 10) || a.type == 5) {
    if (qz_unset(*eo)) *eo = g.lbtyp == 1 ? g.boff - rb1 : g.lbtyp == 2 ? f - rb1 - g.boff : l - rb1;
    if (qz_unset(*eu)) *eu = g.lbtyp == 1 ? l - rb2 : g.lbtyp == 2 ? f - rb2 + g.boff : g.boff - rb2;
  } else if (std::fabs(a.y.x - a.o.x) < 10 || std::fabs(a.x.x - a.o.x) > 10) {
    const double m = 0.5 * a.dim[1] + a.o.y;
    const bool level = std::fabs(a.x.y - a.o.y) <= 10;
    if (qz_unset(*eo)) *eo = g.boff - rb1;
    if (qz_unset(*eu)) {
      // For a level axis, eu is at least the height from p1 up to m - dim[1] + dim[4] + dim[5].
      // With p2 above p1 both arms give that same height, because H is then p2->y - p1->y.
      if (g.p2->y - b.dim[4] - b.dim[5] > m - a.dim[4] - a.dim[5])
        *eu = !level ? l - rb2 : std::max(a.dim[4] - (g.p2->y - m + a.dim[1]) + a.dim[5] + H, l - rb2);
      else
        *eu = level ? std::max(l - rb2, m - a.dim[1] + a.dim[4] + a.dim[5] - g.p1->y) : l - rb2;
    }
  } else {
    if (qz_unset(*eo)) *eo = g.boff - rb1;
    if (qz_unset(*eu)) *eu = l - rb2;
  }
}

void type2(int part_a, int part_b, const Group& g, double e1, double e2, double* eo, double* eu) {
  const PartValues a = part_values(part_a, false);
  part_values(part_b, false);
  const double H = g.height();
  const double tb = qz_spacing_total(g.nb, g.lb);
  const double f = 0.5 * H - 0.5 * tb, l = H - g.boff - tb;
  const double rb1 = g.rb[1], rb2 = g.rb[2];
  const bool e2_set = !qz_unset(e2);
  // A given e2 fixes the sum of the two distances: eo + eu = D, which is negative when e2 is
  // larger than H.
  const double D = H - e2;
  const bool level_axis = std::fabs(a.x.y - a.o.y) <= 10;
  // Each from the other, or both centred on the free length.
  auto complete = [&]() {
    // A set eo wins, and eu is recomputed from it even if it was set. With H = 300 and e2 = 100, D
    // is 200: eo = 60 gives eu = 140, and with neither set both become 100.
    if (!qz_unset(*eo)) {
      *eu = D - *eo;
    } else if (!qz_unset(*eu)) {
      *eo = D - *eu;
    } else {
      *eo = 0.5 * H - 0.5 * e2;
      *eu = D - *eo;
    }
  };
  if (std::fabs(a.x.z - a.o.z) < 10 || a.type == 5) {
    if (e2_set) {
      if (!qz_unset(*eo)) {
        *eu = D - *eo;
      } else if (!qz_unset(*eu)) {
        *eo = D - *eu;
      } else if (g.lbtyp == 2 || e2 > H) {
        *eo = 0.5 * H - 0.5 * e2;
        *eu = D - *eo;
      } else if (g.lbtyp == 1) {
        // One side is taken from the bolt offset and held to 10 at most unless the second record
        // sets its rb; the other side takes the rest of D. A raw value of 25 with D = 200 gives 10
        // and 190.
        const double v = cap10(g.boff - rb1, g.second_rb_set(1));
        *eo = v;
        *eu = D - v;
      } else {
        const double t = cap10(H - g.boff - tb - rb2, g.second_rb_set(2));
        *eu = t;
        *eo = D - t;
      }
    } else {
      if (qz_unset(*eo))
        *eo = cap10(g.lbtyp == 1 ? g.boff - rb1 : g.lbtyp == 2 ? f - rb1 - g.boff : l - rb1, g.second_rb_set(1));
      if (qz_unset(*eu)) {
        const double u = g.lbtyp == 1 ? l - rb2 : g.lbtyp == 2 ? f - rb2 + g.boff : g.boff - rb2;
        // A positive e1 pushes eu to -10 or lower, and otherwise it stops at 10. For u = 125 that
        // means -10 or 10, while a set rb[2] in the second record keeps 125.
        if (e1 > 0 || g.second_rb_set(2))
          *eu = g.second_rb_set(2) ? u : std::min(u, -10.0);
        else
          *eu = std::min(u, 10.0);
      }
    }
    return;
  }
  if (e2_set) {
    // After complete() both values are set, so the steps below merely recompute the same eu.
    if (g.lbtyp == 2) complete();
    const bool beside = std::fabs(a.y.x - a.o.x) < 10 || g.p2->y > 0.5 * a.dim[2] + std::max(a.o.y, a.x.y);
    if (!beside) {
      if (!qz_unset(*eo)) {
        *eu = D - *eo;
      } else if (!qz_unset(*eu)) {
        *eo = D - *eu;
      } else if (g.second_rb_set(1)) {
        *eo = g.boff - rb1;
        *eu = D - *eo;
      } else {
        *eo = 10;
        *eu = D - 10;
      }
    } else if (qz_unset(*eo)) {
      if (!qz_unset(*eu)) {
        *eo = D - *eu;
      } else {
        *eo = g.boff - rb1;
        *eu = D - *eo;
      }
    } else {
      *eu = D - *eo;
    }
    return;
  }
  if (g.lbtyp == 2) {
    if (qz_unset(*eo)) *eo = f - rb1 - g.boff;
    if (qz_unset(*eu)) *eu = f - rb2 + g.boff;
  }
  const double F = H - g.boff - tb;
  const double G = F - rb2;
  if (std::fabs(a.y.x - a.o.x) < 10) {
    const double m = 0.5 * a.dim[1] + a.o.y;
    if (qz_unset(*eo)) *eo = g.boff - rb1;
    if (!qz_unset(*eu)) return;
    // Here e1 decides: when positive, eu becomes G or at most -10; otherwise eu is raised to the
    // same height above p1 as in type4.
    if (g.p2->y - 10 > m - a.dim[4] - a.dim[5]) {
      if (!level_axis)
        *eu = G;
      else if (e1 > 0)
        *eu = g.second_rb_set(2) ? G : std::min(G, -10.0);
      else
        *eu = std::max(a.dim[4] - (g.p2->y - m + a.dim[1]) + a.dim[5] + H, G);
    } else {
      *eu = level_axis ? std::max(G, m - a.dim[1] + a.dim[4] + a.dim[5] - g.p1->y) : G;
    }
    return;
  }
  const double t = 0.5 * a.dim[2] + std::max(a.o.y, a.x.y);
  if (qz_unset(*eo)) *eo = g.boff - rb1;
  if (!qz_unset(*eu)) return;
  if (g.p2->y > t && level_axis) {
    if (e1 <= 0)
      *eu = std::max(G, g.p1->y - (a.dim[2] + (g.p2->y - t)));
    else
      *eu = g.second_rb_set(2) ? G : std::min(G, -10.0);
  } else {
    *eu = G;
  }
}

// lbtyp 3: what was unset on entry follows the other.
void finish(const Group& g, bool eo_unset, bool eu_unset, double* eo, double* eu) {
  if (g.lbtyp != 3) return;
  // The old eo is kept because eo may be overwritten before eu reads it. If both were unset the
  // two change places: eo = 130 and eu = 5 become 5 and 130. A set eo of 12.7 gives eu = 12.
  const double eo_before = *eo;
  if (eo_unset) *eo = *eu;
  if (eu_unset) *eu = std::trunc(eo_before);
}

bool defined(const geo_point_s* ref) { return ref && qz_point_exists(ref); }

}  // namespace

int qz_get_eo_eu(int type, int part_a, int part_b, qz_screw_parameters_s* s, qz_screw_section_s* section, double e1,
                 qz_joint_parameters_s* parameters, double e2, qz_screw_parameters_s* second) {
  if (qz_layout_trace_on()) std::printf("qz_get_eo_eu\n");
  // ref must be an existing user point, whereas p1 to p4 are tested here for null alone.
  if (!section || !defined(section->ref) || !section->p1 || !section->p2 || !section->p3 || !section->p4) {
    std::printf("  *** qz_get_eo_eu: section not defined\n  *** qz_get_eo_eu failed\n");
    return 0;
  }
  if (!s || !parameters) {
    qz_illegal_pointer("qz_get_eo_eu");
    return 0;
  }
  if (type != 2 && type != 4) {
    std::printf("  *** qz_get_eo_eu: Unknown screw position type\n  *** qz_get_eo_eu failed\n");
    return 0;
  }
  const Group g{qz_screw_nb(s), s->lb, qz_screw_b_offset(s), s->rb, qz_screw_lbtyp(s), section->p1,
                section->p2,    section->p3, section->p4, second};
  double& eo = qz_joint_eo(parameters);
  double& eu = qz_joint_eu(parameters);
  // Taken before type4 or type2 writes through the references; afterwards finish could not tell a
  // given value from a computed one.
  const bool eo_unset = qz_unset(eo), eu_unset = qz_unset(eu);
  if (type == 4)
    type4(part_a, part_b, g, &eo, &eu);
  else
    type2(part_a, part_b, g, e1, e2, &eo, &eu);
  finish(g, eo_unset, eu_unset, &eo, &eu);
  if (qz_layout_trace_on()) std::printf("  qz_get_eo_eu: eo:%f eu%f\n", eo, eu);
  return 1;
}

int qz_getsideeoeu(int part_a, int part_b, double* eo, double* eu, int nb, double* lb, double b_offset, double* rb,
                   int lbtyp, geo_point_s* ref, geo_point_s* p1, geo_point_s* p2, geo_point_s* p3, geo_point_s* p4,
                   qz_screw_parameters_s* second, int* error) {
  // The error flag is just cleared; failure is reported by the return value. The rest is the type
  // 4 path with the values passed singly instead of in records.
  if (error) *error = 0;
  if (qz_layout_trace_on()) std::printf("qz_get_eo_eu\n");
  if (!defined(ref) || !p1 || !p2 || !p3 || !p4) {
    std::printf("  *** qz_getsideeoeu: section not defined\n");
    return 0;
  }
  if (!eo || !eu || !lb || !rb) {
    qz_illegal_pointer("qz_getsideeoeu");
    return 0;
  }
  const Group g{nb, lb, b_offset, rb, lbtyp, p1, p2, p3, p4, second};
  const bool eo_unset = qz_unset(*eo), eu_unset = qz_unset(*eu);
  type4(part_a, part_b, g, eo, eu);
  finish(g, eo_unset, eu_unset, eo, eu);
  return 1;
}
