// Debug bars: round bars "D10" drawn into the model to show points and the
// axes of the work plane while a connection is being worked on.
#pragma once

#include "geometry/geo_point.h"

// A bar from start to end (current plane) with numbering "CR/1" and "WK/1",
// the name, material "FE50" and the class; position RE, OB, MI, no offsets.
// Sets the current part attributes and position. 1.
int DrawAxisBar(double sx, double sy, double sz, double ex, double ey, double ez, int part_class, const char* name);
int DrawBarBetween(const geo_point_s* start, const geo_point_s* end, int part_class, const char* name);
// Bars of the length from the plane's origin along x ("x_ax", class 3), y
// ("y_ax", class 0) and z ("z_ax", class 7); the last bar's result.
int DrawPlaneAxes(int length);
