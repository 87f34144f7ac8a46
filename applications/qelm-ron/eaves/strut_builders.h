// The eaves side of an eaves strut, once its purlin-side cleat exists: a
// cleat on the eaves member, the plates joined to it, the strut from it to
// the purlin-side cleat and their bolts, in one of three forms (inclined,
// counter-formed, level); and the angle checks that follow the same geometry
// up to the strut line without creating anything.
#pragma once

// Each builder gives back the work plane it found. The counter-formed one
// ends after nothing when "EavesStanchion1.dat" has no cleat for the eaves
// member's depth.
void BuildInclinedStrut(int eaves, int purlinCleat, int macro);
void BuildCounterFormedStrut(int eaves, int purlinCleat, int macro);
void BuildLevelStrut(int eaves, int purlinCleat, int macro);

// 1 when the strut's angle (printed) lies within -18 to 18 degrees. The
// angle keeps its sign: a strut falling toward the purlin lies below 0.
int CheckLevelStrutAngle(int eaves, int purlinCleat, int macro);
// 1 when it lies within 17 to 45 degrees, so only a strut climbing to the
// purlin passes; also 1, with nothing printed, when the table has no cleat
// for the eaves member (no strut will be built).
int CheckInclinedStrutAngle(int eaves, int purlinCleat, int macro);

// The angle limits, inclusive.
bool LevelStrutAngleValid(double degrees);
bool InclinedStrutAngleValid(double degrees);
