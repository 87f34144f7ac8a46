// Side-rail strut cleats: in a wall whose upper rail (a side rail, profile
// type 23) stands offset across the lower one, a tie end is shortened onto a
// cleat of the firm on one of the two rails ("QELM-RON-JLJ<depth>" for the
// rail depths 145, 175, 205, 235, 265, 300 and 350). The cleats are bolted
// to their rails with four bolts each once the ties are laid, and the tie
// clamp joint makes the hole that joins a tie to its cleat.
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_user_points.h"

// Strut cleat table: the cleat id at [tie position x 100 + purlin slot].
enum : int { kStrutCleatPositions = 100, kStrutCleatSlots = 100 };

// Side of the cleat: on the lower or the upper rail, or none made.
enum : int { kNoStrutCleat = 0, kCleatOnLowerRail = 1, kCleatOnUpperRail = 2 };

// A cleat for the tie line between the two rails: facing 1 (the code of
// GetPurlinPairFacing) puts it on the lower rail at the line's first point,
// 3 or 4 on the upper rail at its second point; the line's point at that
// rail is moved onto the cleat's back. Rails in one plane (the upper origin
// within 1 mm of the lower rail's xy plane), facing 2 and a rail depth
// outside the table make nothing and leave the line. *side as above. The
// cleat's id, 0 for none. The work plane is kept.
int CreateStrutCleat(int lowerRail, int upperRail, qz_line_s* tieLine, int facing, int* side);

// Whether the cleat CreateStrutCleat would make for this tie line holds the
// tie's end: the end lands at the far point's place across the cleat's rail,
// and the cleat reaches d/2 - 2 each side of that rail's axis (d the rail's
// depth). True where no cleat would be made. The work plane is kept.
bool StrutCleatHoldsTieEnd(int lowerRail, int upperRail, const qz_line_s& tieLine, int facing);

// Four 12 mm bolts ("8.8XOX") through each recorded cleat and its rail, 18
// in from each end of the cleat and 50 each side of its centre line; for
// the tie positions 0 to tie->count - 1 and the purlin slots 1 to the
// count of the purlin list. 1.
int BoltStrutCleats(const int* purlins, const Tie* tie, const int* strutCleatTable);

// The tie's end on the cleat: a tie lying wholly at negative y of the
// cleat's system is fitted 3 mm short of the cleat's back; one 12 mm hole
// through the cleat at the middle of the tie; the tie's "PurlinCentre" and
// the cleat's "Dim_X" (the hole's place along the cleat). 1.
int CreateCleatStrutBolts(int rail, int tie, int cleat);
