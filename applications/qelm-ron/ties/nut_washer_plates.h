// A nut and a washer of a rod end as contour plates with a 12 mm round hole:
// a regular hexagon and a regular twelve-sided plate about a centre point of
// the current work plane, with the current part attributes and position. The
// caller's work plane is kept.
#pragma once

#include "libJointSub/qz_user_points.h"

// r the circumradius, t the thickness; the plate's id.
int CreateNutPlate(const geo_point_s* centre, double r, double t);
int CreateWasherPlate(const geo_point_s* centre, double r, double t);
