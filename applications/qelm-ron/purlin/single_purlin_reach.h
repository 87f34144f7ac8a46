// How far a single purlin reaches along the work plane's x at its rafter (the
// rafter's centre at x = 0, x along the purlin): whether it stops short of
// the rafter on one side, whether it holds a bolt the joint puts through it,
// and where a fitting would leave its end. The joints that take a single
// purlin at a rafter (the purlin cleat, sleeve and rafter cleat joints)
// settle its end with these, so that none lists it in a bolt that stands in
// the air. Every comparison counts a value within rounding of its boundary as
// on it (cr_compare.h), so a model turned or drawn the other way settles the
// same.
#pragma once

#include "libJointSub/qz_part_query.h"

struct PurlinReach {
  bool located = false;       // the purlin's system was read
  double lo = 0.0, hi = 0.0;  // its ends' x, the lower first
};

// The reach of a purlin from its part system in the current work plane
// (origin and x point; not located when either is missing).
PurlinReach ReachAlongX(const qz_plane_s& system);

// Both ends lie on one side of the rafter's centre: the purlin stops short of
// the rafter, whatever its length.
bool StopsShortOnOneSide(const PurlinReach& reach);

// The shaft of a bolt of radius r at x lies whole between the purlin's ends.
bool HoldsBolt(const PurlinReach& reach, double x, double r);

// How far the axis of a bolt at x stands off the purlin, past its nearer end:
// 0 when it lies between the ends.
double BoltAxisOff(const PurlinReach& reach, double x);

// What a fitting at x leaves: the purlin's end nearer to x moved there (it
// may lengthen the purlin), as the host fits a part.
PurlinReach FittedAt(const PurlinReach& reach, double x);
