// The purlin side of an eaves strut: hole bolt groups in the purlin web at
// the strut position (one per gauge line), and the short cleat on the purlin
// at the last hole, which the strut later bolts to. The trial forms make only
// what the strut's angle check needs.
#pragma once

#include "applications/qelm-ron/eaves/strut_parts.h"
#include "libJointSub/qz_bolt_record.h"

// The hole presets: one M12 bolt in a 2 mm clearance, centred across.
void InitHoleBoltRecord(qz_screw_parameters_s* record);

// In the purlin's system, at the position's x: a hole group of kind 100000 on
// the purlin alone at the top gauge and one at the bottom gauge (the top one
// only when both lie within 1 of the centre line), each bolt line running
// from the gauge by -position.y across the purlin. The last group's id.
int CreatePurlinHoles(int purlin, const geo_point_s* position, double TopGauge, double BotGauge,
                      const char* standard);
// One group only, at the bottom gauge where there are two, its line at the
// position's z.
int CreateTrialPurlinHole(int purlin, const geo_point_s* position, double TopGauge, double BotGauge,
                          const char* standard);

// Where the bolt of the hole group crosses the parts it holds: *in and *out
// (new user points) are the first and the last crossing along the bolt's
// axis. 1 when the axis crosses a part; 0, with both left alone, when it
// crosses none.
int FindHoleEntryExit(int group, geo_point_s** in, geo_point_s** out, int bolt);

// The cleat on the purlin web face toward the eaves member, 40 long across
// the purlin at the hole: "QELM-RON-HK3" on an eaves beam of type 27, else
// "QELM-RON-AK5" for a counter-formed inclined strut and "QELM-RON-AK3"
// otherwise. It is added to the hole group (which becomes an "8.8XOX" bolt
// through purlin and cleat) and carries the eaves member's profile as
// "PurlinProf". The cleat's id (0 when the hole crosses no part).
int CreatePurlinCleat(StrutHole hole, int eaves, int macro, int VerHori, int CounterForm);
// The same cleat with nothing added: no bolting, no attribute.
int CreateTrialPurlinCleat(StrutHole hole, int eaves, int macro, int VerHori, int CounterForm);
