// Wire-rope diagonals between given bolt groups in purlin webs, as the bay
// ties lay them through the holes of their tie runs: the bracing macro's
// wire-rope flow driven by a list of bolt groups, using the first bolt of
// each group and shifting the rope's first end along a slotted hole.
#pragma once

// boltList: bolt group ids ended by 0; a list that starts with 0 takes the
// picks of input 1 of the attribute object (a macro object) instead. The
// attribute object gives "offset_end1", "offset_end2" and the position texts
// of kinds "pos1" and "pos4". 0 when the ropes were made; a refusal makes
// nothing and answers the joint message it showed: 100751 (not two or three
// picks), the picks' check (bracing_rope.h), 100755 (three groups not evenly
// spaced).
int CreateWireRopeBracing(const int* boltList, int attributeObject);
