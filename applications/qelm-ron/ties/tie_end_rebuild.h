// A tie-end sub-joint made again when a diagonal is bolted through its hole:
// the same settings, the tie on the diagonal's side set back by 3 mm.
#pragma once

// The new sub-joint's id, 0 after "Joint FAILED.\n" (the old one then stays).
int RebuildTieClampSubJoint(int joint, int tie, const char* boltStandard);
