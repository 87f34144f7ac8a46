// Wire ropes of the bay ties: between the purlin pairs that the user lists,
// diagonals from a hole of the upper purlin near one tie position to a hole
// of the lower purlin at the next, found among the bolt groups through the
// purlin webs and handed to the wire-rope bracing.
#pragma once

// A bolt of a bolt group through a part, in the part's system.
struct BoltHoleEntry {
  int id = 0;     // the bolt group
  int index = 0;  // the bolt in the group, from 1
  double diameter = 0;
  double x = 0, y = 0, z = 0;
};
inline constexpr int kBoltHoleEntries = 100;
enum : char { kHolesThroughWeb = 'W', kHolesThroughFlange = 'F' };

// The bolts of the part's bolt groups whose axis runs across its web ('W',
// the part's z) or its flange ('F', its y) and that lie within |tolerance|
// of point (a point of the part's system) along the part: their number, at
// most kBoltHoleEntries; with none entries[0].id is 0. The work plane is
// kept.
int FindBoltHolesNear(int part, double pointX, double tolerance, char kind, BoltHoleEntry* entries);

// Index of the first entry whose group is a bolt (kind 110), else of the
// first plain hole (kind 100000); -1 for neither.
int PickWireHole(int n, const BoltHoleEntry* entries);

// wireNum, purlins: counted lists (element 0 the count); pair k (from 1)
// means purlins k and k + 1. bayLength between the rafters; tieCount the tie
// positions of the bay (five or more: no rope); spacingFlag 1 when the ties
// keep a spacing (ropes then stand 50 mm off the tie positions).
void PlaceWireRopes(const int* wireNum, const int* purlins, const int rafters[2], double bayLength, int tieCount,
                    int macro, int spacingFlag);
