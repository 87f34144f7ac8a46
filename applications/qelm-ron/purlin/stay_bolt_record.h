// What the rafter stays of the purlin cleat joints and of the sleeve joint
// share: the record of a stay's single bolt, the rounding of a landing's
// sizes, the side of the rafter centre a landing stands on and the sides a
// single purlin can be stayed on.
#pragma once

#include "libJointSub/qz_joint_records.h"

// One bolt (counts 1 and 1, layout codes 2 and 1) of the diameter and
// tolerance, offsets and spacings cleared, the rest as ClearBoltRecord leaves it.
qz_screw_parameters_s StayBoltRecord(double diameter, double tolerance);

// Up to the next multiple of 5 (a multiple of 5 stays).
double RoundUpToFive(double value);

// Whether a landing whose origin lies at originX stands on the side of the
// rafter centre (x = 0) where the stay point at x is. An origin on the centre
// line, within rounding, stands on neither side, so that the model's own
// position and direction cannot decide it.
bool OnStaySide(double x, double originX);

// With two purlins, whether the one whose box in the stays' plane runs from
// xmin to xmax reaches stay side 1 (below the rafter centre, x = 0) or side 2
// (beyond it). A box that ends on the centre, within rounding, does not reach
// past it: a purlin whose end stands on the centre (a fire end gap of 0) is
// stayed on its own side only, however the model stands.
bool PurlinReachesStaySide(int side, double xmin, double xmax);

// The stay sides (1 both, 2 side 1 only, 3 side 2 only) kept to those where a
// single purlin reaches past the stay's purlin end, `reach` out from the rafter
// centre (at least a millimetre): its box in the stays' plane runs from xmin
// to xmax, side 1 lies at negative x, side 2 at positive x. 0 when no asked
// side is reached; any other value is handed back as it is.
int StaySidesReached(int sides, double xmin, double xmax, double reach);
