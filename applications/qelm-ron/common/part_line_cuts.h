// The points where a line of the current work plane cuts a part, for joints
// that measure a member by piercing it between two coordinates.
#pragma once

#include "libJointSub/qz_part_record.h"

// The cut points of the line (x1, y1, z1)-(x2, y2, z2) through the part, in the
// order the line meets it; none when the host finds none or answers a negative
// count.
qz_polygon_s CutPartWithLine(int part, double x1, double y1, double z1, double x2, double y2, double z2);
