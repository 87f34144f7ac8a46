// Solids as unions of non-overlapping convex pieces, each the intersection of half-spaces (global mm).
#pragma once

#include <utility>
#include <vector>

#include "hostsim/sim_vec.h"

namespace hostsim {

// Inside when dot(n, p) <= d; n is a unit vector.
struct HalfSpace {
  Vec n;
  double d;
};

HalfSpace plane_through(Vec point, Vec outward_normal);

struct ConvexPiece {
  std::vector<HalfSpace> planes;
};

struct Solid {
  std::vector<ConvexPiece> pieces;
};

// The corners of a piece (deduplicated); empty when the piece has no volume.
std::vector<Vec> piece_vertices(const ConvexPiece& piece);
bool piece_is_solid(const ConvexPiece& piece);

// The edges of a piece as pairs of corners (for drawing).
std::vector<std::pair<Vec, Vec>> piece_edges(const ConvexPiece& piece);

// The extent of a solid along a direction: the least and greatest dot product of its corners with dir
// ({+inf, -inf} for an empty solid).
std::pair<double, double> extent_along(const Solid& solid, Vec dir);

// Where the infinite line p + t·dir (dir need not be unit) runs inside the solid: sorted, merged intervals of t.
// Pieces that touch count as one body.
std::vector<std::pair<double, double>> line_intervals(const Solid& solid, Vec p, Vec dir);

// a minus b, still as non-overlapping convex pieces.
Solid subtract(const Solid& a, const Solid& b);

// Keeps the part of every piece inside the half-space.
Solid clip(const Solid& a, const HalfSpace& h);

// Shortest distances (mm), 0 where the two touch or overlap; infinity for an empty solid.
double point_distance(const Solid& solid, Vec p);
double segment_distance(const Solid& solid, Vec a, Vec b);
double solid_distance(const Solid& a, const Solid& b);
// Between the segments a0-a1 and b0-b1.
double segments_distance(Vec a0, Vec a1, Vec b0, Vec b1);

}  // namespace hostsim
