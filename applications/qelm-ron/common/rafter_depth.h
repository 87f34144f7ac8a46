// Depths of a rafter at the joint, by piercing it along the current plane's y
// through the plane's origin, and the pierce of a part along z at a point.
#pragma once

#include "libJointSub/qz_user_points.h"

// The distance between the first and the last point where the line from
// (0, ymax + 1000, 0) to (0, ymin - 1000, 0) pierces the rafter (its box in the
// current plane); the profile's byte-16 value when the line finds fewer than
// two points.
double MeasureRafterDepth(int rafter_id);
// How far the system's origin lies above the top of the rafter (or of its
// twin, when the twin's origin lies higher), less half the thickness:
// origin y - thickness / 2 - y of the first pierce point. Missing the part,
// the top is taken as the part's origin y plus half its byte-16 value (byte
// 32 when the part's y axis is turned out of the plane's y). Only the
// system's origin is read.
double DistanceBelowRafterTop(int rafter_id, qz_plane_s system, double thickness);
// The same measure with the limit above which the part's y axis counts as
// turned along the plane's y when the line misses it (0.1 above).
double GapBelowRafterTop(int rafter_id, qz_plane_s system, double thickness, double upright_limit);
// Pierces the part from (x, y, -250) to (x, y, 250). With exactly two points:
// a positive direction gives side +1 and the second point's z, otherwise side
// -1 and the first point's z; answers 0. Otherwise 1, outputs untouched.
int PierceDepthAt(int part_id, double x, double y, double direction, int* side, double* z);
