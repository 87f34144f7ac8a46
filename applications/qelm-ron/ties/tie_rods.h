// Anti-sag tie rods between two purlin webs, each end at a bolt or hole group
// in a web: straight, bent once at mid-span, or with two end legs and a
// middle piece. Every rod is of "QELM-RON-ED"; its first (or middle) piece
// carries the part attributes the caller set and the user attributes
// "Dim_L" (developed length), "Dim_B", "Dim_C" (bend values) and
// "PurlinProf" (the profile of the first end's purlin).
#pragma once

#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_user_points.h"

// One end of a rod: the group, which of its bolts (from 1) the rod passes,
// the group's slope in degrees and the host's record of the group.
struct TieRodEnd {
  int bolt = 0;
  int boltNumber = 1;
  double slope = 0.0;
  qz_screw_info_s record{};
};

// Where the end's bolt axis crosses its purlin's web, as new user points:
// 1 with both, 0 (and a console line) when the axis pierces the part fewer
// than twice. The work plane is kept.
int TieRodEndCutPoints(TieRodEnd* end, geo_point_s** cut1, geo_point_s** cut2);

// The rods; bendAngle in degrees, unset (QZ_DEFAULT_DOUBLE) for the firm's
// 15 (one bend) or legs along the bolt axes (two bends). The rod's first or
// middle piece, 0 when an end has no cut points (nothing made). The work
// plane is kept.
int CreateStraightTieRod(TieRodEnd* end1, TieRodEnd* end2);
int CreateTieRodOneBend(TieRodEnd* end1, TieRodEnd* end2, double bendAngle);
int CreateTieRodTwoBends(TieRodEnd* end1, TieRodEnd* end2, double bendAngle);

// Leaves a work plane at this end's first cut point whose x axis is inclined
// by bendAngle toward the other end (the caller keeps its own plane).
void SetTieRodBendPlane(TieRodEnd* end, TieRodEnd* other, double bendAngle);
