// The tangent points from a point to a circle in the current work plane.
#pragma once

#include "geometry/geo_point.h"

// The two points where the lines from the outer point touch the circle of
// the radius about the centre (in the current plane's xy plane, mirror images
// across the line from the outer point to the centre), as new user points: 1. A radius of 0 makes both points copies
// of the centre: 1. When the outer point is not outside the circle (|radius|
// not below the distance) no point is made: 0. The work plane is the same
// afterwards.
int CircleTangentPoints(const geo_point_s* centre, const geo_point_s* outer, double radius, geo_point_s** first,
                        geo_point_s** second);
