// Small checks that the record builders of the transfer share: failed
// notched end joints, square end cuts, the KanTrel edge distances, the
// countersunk side of a hole code, the web hole sizes of compound sections,
// bolts that must come in pairs, and the order of holes along a part.
#pragma once

#include "applications/qelm-ron/transfer/transfer_records.h"

// True when a notched end joint (230000020 or 230000022) of the part made
// nothing on it (none of the part's sub-objects comes from that joint).
bool IsFromFailedJoint(int part_id);

// True when a plane cut (object type 9 or 12) of the part lies square to the
// part's length: its origin, x point and y point within 0.1 of one another
// in x, in the part's system. Other object types answer false. The host's
// plane is the same before and after.
bool IsSquareEndCut(int part_id, int cut_id, int cut_type);

// 20.0 for a plain "14" hole, 25.0 for any other code or a countersunk hole.
double KantrelEdgeDistance(const char* hole_code, int countersunk);

// False when a hole at that distance lies closer than the edge distance
// (beyond 1.01) to either edge of an end return that is present.
bool KantrelBoltsClear(const PlenstripTail& tail, double edge_distance, double distance);

// The side letter of a countersunk hole: its plain code when another part
// holds the countersink; else for "WJ" with diameter 18 'Z' (direction 0 or
// below) or 'X', otherwise 'I' (direction above 0) or 'O', as the second
// character of its code.
void SetCountersunkSide(HoleEntry* hole, int part_id, const char* record_code, int diameter);

// The hole's diameter from its (plain) code's digits, -1 when the code is not
// all digits. A diameter above 0 other than 14 or 18 logs the FATAL "Holes
// not available in section" line and fails the head's status.
void CheckWebHoleSize(const HoleEntry& hole, int* diameter, const char* mark, TransferHeader* head);

// Every hole whose code begins with `code` needs another such hole within
// 0.05 in x of the work plane; a lone one logs "<code> Bolt Must Go in
// Pairs" (FATAL) and fails the status.
void CheckBoltPairs(HoleEntry* holes, int count, char* status, const char* mark, const char* code);

// -1, 0 or 1 by the holes' x in the work plane (equal within 0.05).
int CompareHolesAlongPart(const HoleEntry& a, const HoleEntry& b);
// The holes in order along the part (x in the work plane), equal ones kept in
// their order; each centre is expressed in the work plane once.
void SortHolesAlongPart(HoleEntry* holes, int count);

double DotProduct3(double ax, double ay, double az, double bx, double by, double bz);
