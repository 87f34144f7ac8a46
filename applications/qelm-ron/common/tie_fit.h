// Fitting the end of a tie to a bolt hole of another group: the tie's end
// nearer the hole is lengthened by 12, the bolts through the tie's web 17 from
// that end are moved along by the offset, and of the tie's two neighbouring
// parts the one whose origin lies nearer the hole is moved across by it.
#pragma once

// The hole is bolt `holeIndex` (from 0) of the group; the pointer is not
// read. 0 (an unknown group or bolt changes nothing).
int FitTieAtBoltHole(int group_id, int holeIndex, const void* unused, int tie, const int neighbours[2], double offset);
// With the offset 5.0.
int FitTieToBoltPosition(int group_id, int holeIndex, const void* unused, int tie, const int neighbours[2]);
