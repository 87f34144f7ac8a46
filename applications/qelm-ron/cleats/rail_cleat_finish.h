// The rail cleat joint's last steps: the paired bolts that join a WDJ cleat,
// the rail and the WK1 cleat of that end when two sections stand on one side,
// and the optional single holes in the rail beside the joint.
#pragma once

// One bolt at each end of the WDJ cleat w through the rail, w and the WK1
// cleat on that end (cleat_ids: 0 = none). 1.
int BoltPairedCleats(int rail, int w, const int cleat_ids[2]);
// mode 1: one hole on the rail's mid-line per side; another mode: two, 60
// apart. sides 0: both sides (-distance first), 1: +distance, other:
// -distance. Leaves the plane where its steps took it. 1.
int CreateRailHoles(int rail, int section, int mode, int sides, double distance);
