// The bolt rows of the strut ends and strut rods: one row of bolts placed on
// a part (placing type 3) from a bolt record of the firm's defaults for the
// diameter, then made along a line through the listed parts.
#pragma once

#include "libJointSub/qz_bolt_layout.h"

// count bolts `spacing` apart, the first at 0 along the row.
qz_screw_positions_s StrutBoltRow(int part, double diameter, int count, double spacing);
