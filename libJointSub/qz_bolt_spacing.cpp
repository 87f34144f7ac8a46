// Spacing and edge-distance defaults of bolt groups.
#include "libJointSub/qz_bolt_spacing.h"

#include <cstdio>

#include "libJointSub/qz_joint_run.h"

namespace {

// The values every joint run sets.
constexpr double kJointRunFactors[6] = {1.5, 1.5, 2.0, 2.0, 3.0, 3.0};

// Turns the spacings, edge distances and offsets of a bolt-group record into real distances, in
// place. A stored value may be unset, a multiple of the bolt diameter (below 10) or a distance (10
// and up), and most functions resolve it through qz_screw_rule with a factor from qz_screw_factor.
// Selector t picks the direction: 0 for w, 1 for b and, where accepted, 2 for both. Lists and edge
// pairs are used from index 1, and n bolts have n - 1 gaps. The spread and count functions take
// edges or gaps as they stand, so those must be resolved first.
bool too_many(qz_screw_parameters_s* s) {
  // Widened before multiplying, so two large counts can't overflow int. Exactly 100 bolts are
  // still allowed.
  return static_cast<long long>(qz_screw_nw(s)) * qz_screw_nb(s) > QZ_MAX_SCREWS;
}

// Elements 1 to n - 1 of a spacing list (never past the list's 100).
void resolve_list(double* list, int n, double factor, double d) {
  // A count of 0 or 1 has no gaps, so the loop doesn't run.
  for (int i = 1; i <= n - 1 && i < 100; ++i) list[i] = qz_screw_rule(list[i], factor, d);
}

void resolve_pair(double* pair, double factor, double d) {
  pair[1] = qz_screw_rule(pair[1], factor, d);
  pair[2] = qz_screw_rule(pair[2], factor, d);
}

// The list, count and edge pair of one direction: 0 is w, 1 is b.
struct Direction {
  double* list;
  int n;
  double* edges;
  int spacing_factor;
};

// The pointers lead into the record itself, so writing through them changes it. Every type but 0
// gives b; spread_spacing rejects other types before calling.
Direction direction(qz_screw_parameters_s* s, int type) {
  if (type == 0) return {s->lw, qz_screw_nw(s), s->rw, QZ_FACTOR_LW};
  return {s->lb, qz_screw_nb(s), s->rb, QZ_FACTOR_LB};
}

// Fills the targets of one value of qz_screw_set_unset_distances.
void fill_unset(double* targets, int first, int last, double value, double d) {
  // Without a value nothing is touched, not even targets that hold a multiple.
  if (qz_unset(value)) return;
  for (int i = first; i <= last; ++i) {
    double& t = targets[i];
    // With diameter 20, a value of 3 gives an unset target 3 * 20 = 60, and a value of 70 is taken
    // as 70. A target that already holds 2.5 becomes 50 whatever the value is, and one of 10 or
    // more stays.
    if (qz_unset(t))
      t = value >= 10 ? value : qz_round_to_step(value * d, 5);
    else if (t < 10)
      t = qz_round_to_step(t * d, 5);
  }
}

// An unset count becomes 101, so that count - 1 covers the list up to index 100.
int spread_count(int n) { return qz_unset(n) ? 101 : n; }

// Adds gaps until they reach the length left between the edges. Length 300 with edges of 40 leaves
// 220; gaps of 70 add up to 70, 140, 210, 280, so the result is 4, and four bolts span 210. A
// negative length gives 1, and gaps that never reach the usable length give 100.
int fitting_count(double length, double e1, double e2, const double* list) {
  if (length < 0) return 1;
  const double usable = length - (e1 + e2);
  double sum = 0;
  for (int n = 1; n < 100; ++n) {
    sum += list[n];
    if (sum >= usable) return n;
  }
  return 100;
}

}  // namespace

// An entry that is zero or negative in the current factors falls back to the joint-run value. An
// index outside 0 to 5 gives 0.
double qz_screw_factor(int which) {
  if (which < 0 || which > 5) return 0;
  const double f = qz_screw_distance_factors()[which];
  return f > 0 ? f : kJointRunFactors[which];
}

// With factor 1.5 and diameter 20, an unset value gives 30, a value of 2 gives 40 and a value of
// 45 stays 45; the first two are also rounded to steps of 5. A result of 10 or more passes through
// unchanged when the rule is applied again.
double qz_screw_rule(double value, double factor, double diameter) {
  if (qz_unset(value)) return qz_round_to_step(factor * diameter, 5);
  if (value < 10) return qz_round_to_step(value * diameter, 5);
  return value;
}

int qz_screw_default_spacing(int, int t, qz_screw_parameters_s* s) {
  if (!s) return 0;
  const double d = qz_screw_diameter(s);
  if (t == 1 || t == 2) resolve_list(s->lb, qz_screw_nb(s), qz_screw_factor(QZ_FACTOR_LB), d);
  if (t == 0 || t == 2) resolve_list(s->lw, qz_screw_nw(s), qz_screw_factor(QZ_FACTOR_LW), d);
  // An unknown t only prints; the function still returns 1.
  if (t < 0 || t > 2) std::printf("  *** Unknown lw_lb type\n");
  return 1;
}

// p decides how much is resolved: 1 does the edge pair, 2 also the extra distance. With t = 2 both
// directions run, so an unknown p prints its message twice.
int qz_screw_default_edge_distances(int p, int t, qz_screw_parameters_s* s) {
  if (!s) return 0;
  const double d = qz_screw_diameter(s);
  bool resolved = false;
  if (t == 0 || t == 2) {
    if (p == 1 || p == 2) {
      resolve_pair(s->rw, qz_screw_factor(QZ_FACTOR_RW), d);
      if (p == 2) qz_screw_w_extra(s) = qz_screw_rule(qz_screw_w_extra(s), qz_screw_factor(QZ_FACTOR_W_EXTRA), d);
      resolved = true;
    } else {
      std::printf("Unknown screw positioning type %d <default_edge_distances>\n", p);
    }
  }
  if (t == 1 || t == 2) {
    if (p == 1 || p == 2) {
      resolve_pair(s->rb, qz_screw_factor(QZ_FACTOR_RB), d);
      if (p == 2) qz_screw_b_extra(s) = qz_screw_rule(qz_screw_b_extra(s), qz_screw_factor(QZ_FACTOR_B_EXTRA), d);
      resolved = true;
    } else {
      std::printf("Unknown screw positioning type %d <default_edge_distances>\n", p);
    }
  }
  if (t < 0 || t > 2) std::printf("  ** Unknown lw_lb type\n");
  // Returns 0 if nothing was resolved or the group has more than 100 bolts. In the second case the
  // distances have already been written to the record.
  return resolved && !too_many(s) ? 1 : 0;
}

int qz_screw_default_distances(int, int t, qz_screw_parameters_s* s) {
  if (!s) return 0;
  const double d = qz_screw_diameter(s);
  bool resolved = false;
  if (t == 1 || t == 2) {
    resolve_pair(s->rb, qz_screw_factor(QZ_FACTOR_RB), d);
    qz_screw_b_extra(s) = qz_screw_rule(qz_screw_b_extra(s), qz_screw_factor(QZ_FACTOR_B_EXTRA), d);
    resolve_list(s->lb, qz_screw_nb(s), qz_screw_factor(QZ_FACTOR_LB), d);
    // An offset is defaulted only when unset; a small one is not read as a multiple. Type 2 gets
    // 0, other types twice the diameter, so 40 for a diameter of 20.
    if (qz_unset(qz_screw_b_offset(s))) qz_screw_b_offset(s) = qz_screw_lbtyp(s) == 2 ? 0 : qz_round_to_step(2 * d, 5);
    resolved = true;
  }
  if (t == 0 || t == 2) {
    resolve_pair(s->rw, qz_screw_factor(QZ_FACTOR_RW), d);
    qz_screw_w_extra(s) = qz_screw_rule(qz_screw_w_extra(s), qz_screw_factor(QZ_FACTOR_W_EXTRA), d);
    resolve_list(s->lw, qz_screw_nw(s), qz_screw_factor(QZ_FACTOR_LW), d);
    if (qz_unset(qz_screw_w_offset(s))) qz_screw_w_offset(s) = qz_screw_lwtyp(s) == 2 ? 0 : qz_round_to_step(2 * d, 5);
    resolved = true;
  }
  if (!resolved) std::printf("  *** Unknown lw_lb type\n");
  // Only a group of more than 100 bolts gives 0. An unknown t prints its message and returns 1.
  return resolved && too_many(s) ? 0 : 1;
}

int qz_screw_set_unset_distances(qz_screw_parameters_s* s, double vb, double vw, double vrb, double vrw) {
  if (!s) return 0;
  const double d = qz_screw_diameter(s);
  // Unset counts are widened only for this fill; the record's own counts stay unset.
  const int nb = spread_count(qz_screw_nb(s)), nw = spread_count(qz_screw_nw(s));
  fill_unset(s->lb, 1, nb - 1 < 100 ? nb - 1 : 100, vb, d);
  fill_unset(s->lw, 1, nw - 1 < 100 ? nw - 1 : 100, vw, d);
  fill_unset(s->rb, 1, 2, vrb, d);
  fill_unset(s->rw, 1, 2, vrw, d);
  return 1;
}

// Shared by the two spread operations: resolve a given list, else spread the
// available length evenly over n - 1 gaps.
static int spread_spacing(int t, qz_screw_parameters_s* s, bool from_section, double length, double b, double a, double c) {
  if (t != 0 && t != 1) {
    std::printf(from_section ? "  *** Unknown lw_lb type \n" : "  *** Unknown lw_lb type\n");
    return 1;
  }
  Direction dir = direction(s, t);
  const double d = qz_screw_diameter(s);
  // A list whose total reaches 0.1 counts as given: its entries are resolved and the length
  // arguments are ignored.
  if (qz_spacing_total(dir.n, dir.list) >= 0.1) {
    resolve_list(dir.list, dir.n, qz_screw_factor(dir.spacing_factor), d);
    return 1;
  }
  // The edge distances are used as stored, so unset values or multiples must be resolved before
  // this call.
  const double r1 = dir.edges[1], r2 = dir.edges[2];
  // Worked for the length variant: length 500, c 10, edges 40 and 40, diameter 20 give 0.5 * (500
  // - 20 - 80 + 60) = 230. Three bolts then get gaps of 230 / 2 = 115.
  const double available = from_section ? 0.5 * (2 * a + b + 0.75 * (r1 + r2) + (length - r1 - r2))
                                        : 0.5 * (length - 2 * c - r1 - r2 + 3 * d);
  // Fewer than two bolts have no gap, and the check also keeps n - 1 from being a zero divisor.
  if (dir.n >= 2) {
    const double gap = qz_round_to_step(available / (dir.n - 1), 5);
    for (int i = 1; i <= dir.n - 1 && i <= 100; ++i) dir.list[i] = gap;
  }
  return 1;
}

int qz_screw_spacing_from_length(int, int t, qz_screw_parameters_s* s, double length, double c) {
  if (!s) return 0;
  return spread_spacing(t, s, false, length, 0, 0, c);
}

// b comes before a in the arguments, and a is the one counted twice in the sum.
int qz_screw_spacing_from_section(int, int t, qz_screw_parameters_s* s, double length, double b, double a) {
  if (!s) return 0;
  return spread_spacing(t, s, true, length, b, a, 0);
}

int qz_screw_grid_probe(qz_screw_parameters_s) { return 1; }

// The edge distances come from the caller, not from the record's own pairs. A null record gives 1.
int qz_number_of_screws_lw(double length, double e1, double e2, qz_screw_parameters_s* s) {
  return s ? fitting_count(length, e1, e2, s->lw) : 1;
}

int qz_number_of_screws_lb(double length, double e1, double e2, qz_screw_parameters_s* s) {
  return s ? fitting_count(length, e1, e2, s->lb) : 1;
}
