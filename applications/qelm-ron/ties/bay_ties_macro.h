// The bay ties macro: the user picks the two rafters (or wall columns) of a
// bay and the purlins (or side rails) across it; the macro checks that they
// make a regular bay, lays the ties (or struts) along it, the wire ropes the
// user lists in "Wire" and the bolts of the side-rail strut cleats.
#pragma once

#include "hostlink/joint_records.h"

// Inputs: 1 the first rafter, 2 the second, 3 the purlins (at most 99).
// 1 after a whole run, 0 after a refusal, shown as a joint message: 101401
// (fewer than 2 or more than 99 purlins), 101510 (an eaves beam in a wall),
// 101153 (members not square, two purlins at one place, or a rafter picked
// twice: as both, or as a purlin too, its cause on standard error; a purlin
// picked twice counts once), 30051 (a profile
// not of the firm), 101154, 100506, 100702, 101160 (the bay's kind), 511
// (purlins of different depths facing one way), and the tie run's 100507
// and 101152; both also end the macro failed (2), except 101152 for a
// "number" of the user's beyond 100, which is refused as the others are (a
// table missing or faulty for the bay is named on standard error by the tie
// run). Settings that ask for struts whose strut rows refuse the bay
// (their message shown: strut_rows.h) answer 0 too, nothing made. The tie
// run's 101408 is shown and the macro goes on. Over a
// bay that already has ties the run builds its own beside them; its wire
// ropes take no hole of a tie end that another run made. The work
// plane is the caller's again on every return.
int BayTiesMacro10(qz_macro_s* macro);
