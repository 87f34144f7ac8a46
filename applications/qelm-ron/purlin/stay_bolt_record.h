// What the rafter stays of the purlin cleat joints and of the sleeve joint
// share: the record of a stay's single bolt and the rounding of a landing's
// sizes.
#pragma once

#include "libJointSub/qz_joint_records.h"

// One bolt (counts 1 and 1, layout codes 2 and 1) of the diameter and
// tolerance, offsets and spacings cleared, the rest as ClearBoltRecord leaves it.
qz_screw_parameters_s StayBoltRecord(double diameter, double tolerance);

// Up to the next multiple of 5 (a multiple of 5 stays).
double RoundUpToFive(double value);
