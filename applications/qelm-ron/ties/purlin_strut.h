// One strut of the firm between two purlins at a picked point, in place of a
// tie: its type ("tietype" 3 to 6) gives the profile, and how the second
// purlin lies against the first (its case) decides whether it can be made.
// Struts end in strut end sub-joints, or (type 6) in their own backing
// plates and bolts; "QELM-RON-LR" and "QELM-RON-LV" struts get two holes at
// one end.
#pragma once

#include "libJointSub/qz_user_points.h"

// The strut's id, -1 when the type or the case refuses it (nothing made).
// Attributes of the macro object: "leftright" (0: rotation 1, else 3),
// "group", "tiegrade", "tieassem"/"tieassemnum" ("CR"), "tiepartstring"/
// "tiepartnum" ("WK"). Prints "\nCazul=%d\n".
int CreatePurlinStrut(int purlinA, int purlinB, int type, const geo_point_s* point, int macro);
// The backing plate of a type 6 strut on the purlin's web, its corners cut
// and the strut fitted to it.
int CreatePurlinStrutPlate(int purlin, int strut);
// Two bolts through purlin and strut near the flanges and a hole in the
// strut between them. Answers 1.
int BoltStrutToPurlin(int purlin, int strut);
// Two holes 160 apart across the strut, 55 in from its start (its end for
// "QELM-RON-LR"); 0 when no point of the strut is found there.
int CreateStrutHoles(int strut);
