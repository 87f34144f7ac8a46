// The joint and detail coordinate systems that the host answers (`ucmd_get_joint_coord_system`,
// `ucmd_get_detail_coord_system`).
//
// Frames of the exchange: the up and x-direction vectors arrive in the current plane and are rotated only;
// the reference point and the answered points are full plane coordinates. Below everything is global.
// p = the primary's axis direction (origin Op to x point Xp of its coordinate system); Os, Xs likewise for the
// first secondary; u = up, v = x direction (zero = not given); R = reference point. Tolerance 1e-6.
//
// Joint:
//  1. |u| < 1e-6: error 1. The primary is not a part: error 2.
//  2. The first secondary counts when it is a part; otherwise there is none.
//  3. Far end F = whichever of Os, Xs lies farther from the primary's axis (a tie takes Xs); near end N = the other.
//  4. Origin O: walk from F through N and on, 1e5 mm past N; O = where the walk first enters the primary's
//     solid. No hit (crossing members): O = the point of the primary's axis nearest to the secondary's axis; for
//     parallel axes the foot of N on the primary's axis.
//  5. x = unit(F - N), away from the primary; a given v replaces it (sign kept).
//  6. No secondary: O = Op; x = unit(v), else p.
//  7. w = p × x. |w| >= 1e-6: y = unit(w), turned to point up (y·u > 0), or when y ⟂ u so that z = x × y
//     points up. |w| < 1e-6 (x along the primary): y = u made square to x; too short: error 1.
//  8. z = x × y.
// Detail:
//  1. |u| < 1e-6: error 1; the primary is not a part: error 2. y = unit(u) exactly.
//  2. d = v, else p. x = d made square to y; too short: error 1. z = x × y.
//  3. O = the foot of R on the primary's axis.
// Answer (12 points): P0 = O, P1..P3 = O + 1000 along x, y, z, P4 = Op, P5 = Xp, joint: P6 = Os, P7 = Xs (no
// secondary: Op, Xp); detail: P6 = R, P7 = O + 1000·unit(d); P8..P11 = (0, 0, 0) in the answer's frame.
// An error answers result 0, twelve zero points and the error; success answers result 1 and error 0.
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
