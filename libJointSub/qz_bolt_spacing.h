// Spacing and edge-distance defaults of bolt groups: the diameter rule, the
// six distance factors, and the operations that turn a bolt-group record's
// unset or relative spacings, edge distances and offsets into millimetres.
#pragma once

#include "libJointSub/qz_bolt_record.h"

// Index of each distance factor as qz_set_screw_distance_factors takes them.
enum : int {
  QZ_FACTOR_LW = 0,
  QZ_FACTOR_LB = 1,
  QZ_FACTOR_RW = 2,
  QZ_FACTOR_RB = 3,
  QZ_FACTOR_W_EXTRA = 4,
  QZ_FACTOR_B_EXTRA = 5,
};

// The factor in force. Before any joint run has set them the factors are 0,
// which would put every bolt of a macro's group on one spot: the joint-run
// values stand in until then.
double qz_screw_factor(int which);

// Diameter rule: unset -> factor x d, below 10 -> multiple of d, else mm;
// rounded up to 5 mm.
double qz_screw_rule(double value, double factor, double diameter);

int qz_screw_default_spacing(int unused, int lw_lb_type, qz_screw_parameters_s* s);
int qz_screw_default_edge_distances(int positioning_type, int lw_lb_type, qz_screw_parameters_s* s);
int qz_screw_default_distances(int unused, int lw_lb_type, qz_screw_parameters_s* s);
int qz_screw_set_unset_distances(qz_screw_parameters_s* s, double vb, double vw, double vrb, double vrw);
int qz_screw_spacing_from_length(int unused, int lw_lb_type, qz_screw_parameters_s* s, double length, double c);
int qz_screw_spacing_from_section(int unused, int lw_lb_type, qz_screw_parameters_s* s, double length, double b,
                                  double a);
int qz_screw_grid_probe(qz_screw_parameters_s s);
int qz_number_of_screws_lw(double length, double e1, double e2, qz_screw_parameters_s* s);
int qz_number_of_screws_lb(double length, double e1, double e2, qz_screw_parameters_s* s);
