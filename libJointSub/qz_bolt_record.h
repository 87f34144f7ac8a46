// Named access to the fields of the bolt-group record that the bolt layouts,
// spacing defaults and edge distances read and write, and the unset tests.
#pragma once

#include "libJointSub/qz_imperial.h"
#include "libJointSub/qz_joint_records.h"

inline int& qz_screw_nw(qz_screw_parameters_s* s) { return s->ints[0]; }
inline int& qz_screw_nb(qz_screw_parameters_s* s) { return s->ints[1]; }
inline int& qz_screw_lwtyp(qz_screw_parameters_s* s) { return s->ints[3]; }
inline int& qz_screw_lbtyp(qz_screw_parameters_s* s) { return s->ints[4]; }
inline double& qz_screw_diameter(qz_screw_parameters_s* s) { return s->doubles[0]; }
inline double& qz_screw_w_offset(qz_screw_parameters_s* s) { return s->doubles[5]; }
inline double& qz_screw_b_offset(qz_screw_parameters_s* s) { return s->doubles[6]; }
inline double& qz_screw_w_extra(qz_screw_parameters_s* s) { return s->doubles[7]; }
inline double& qz_screw_b_extra(qz_screw_parameters_s* s) { return s->doubles[8]; }

inline bool qz_unset(double v) { return v == QZ_DEFAULT_DOUBLE; }
inline bool qz_unset(int v) { return v == QZ_DEFAULT; }

// Most bolts in one group.
constexpr int QZ_MAX_SCREWS = 100;
