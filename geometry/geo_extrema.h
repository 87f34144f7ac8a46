// Axis-aligned extrema box: the system's bounding box of parts and polygons.
#pragma once

#include <type_traits>

struct geo_extrema_s {
  double xmin;
  double ymin;
  double zmin;
  double xmax;
  double ymax;
  double zmax;
};

static_assert(sizeof(geo_extrema_s) == 48, "geo_extrema_s is six doubles");
static_assert(std::is_trivially_copyable<geo_extrema_s>::value, "geo_extrema_s is a plain record");
