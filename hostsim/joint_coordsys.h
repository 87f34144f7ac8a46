// The joint and detail coordinate systems that the host answers (`ucmd_get_joint_coord_system`,
// `ucmd_get_detail_coord_system`).
//
// The rule itself is stated in host_conventions.h (section 3).
#pragma once

#include "hostsim/model.h"

namespace hostsim {

struct CoordSysAnswer {
  int result = 0;
  int error = 0;
  Vec points[8];  // P0..P7, global; P8..P11 are always the zero point of the answer's frame
};

CoordSysAnswer joint_coord_system(const Model& model, int primary, int secondary, const Vec& up, const Vec& xdir);
CoordSysAnswer detail_coord_system(const Model& model, int primary, const Vec& refer, const Vec& up, const Vec& xdir);

}  // namespace hostsim
