// Splitting a simple polygon into triangles (ear clipping), for the solids of contour plates.
#pragma once

#include <array>
#include <vector>

#include "hostsim/section.h"

namespace hostsim {

// Triangles as index triples into the polygon, counter-clockwise; empty when the polygon is degenerate.
std::vector<std::array<int, 3>> split_into_triangles(const std::vector<Point2>& polygon);

}  // namespace hostsim
