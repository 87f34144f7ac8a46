// A purlin joint on a rafter, the small model hostsim's report and picture tests start from.
#pragma once

#include "hostsim/model.h"

namespace hostsim {

struct JointOnRafter {
  int rafter = 0, purlin = 0, joint = 0;
};

// An IPE300 rafter along y through the origin, a Z200 purlin along x at purlin_z, and purlin cleat joint 4 between
// them.
inline JointOnRafter add_joint_on_rafter(Model& m, double purlin_z) {
  JointOnRafter ids;
  Part r;
  r.profile = "IPE300";
  r.points = {{0, -3000, 0}, {0, 3000, 0}};
  ids.rafter = m.add_part(r);
  Part p;
  p.profile = "QELM-RON-Z20016";
  p.points = {{0, 0, purlin_z}, {6000, 0, purlin_z}};
  ids.purlin = m.add_part(p);
  Joint j;
  j.number = 230000004;
  j.primary = ids.rafter;
  j.secondaries = {ids.purlin};
  ids.joint = m.add_joint(j);
  return ids;
}

}  // namespace hostsim
