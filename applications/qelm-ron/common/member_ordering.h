// Ordering and pairing the members a user picked along the member that
// carries them: purlins up a rafter (and how they face), parts along a
// member, rails by height and in pairs of one level on a column; the sort
// comparators of those orders, two list checks and the rail cleat names.
//
// Counted id lists: list[0] is the count, list[1 .. count] the ids (the
// caller's buffer holds count + 1 ints; a negative count counts as 0).
// A member's angle to the vertical is taken from its coordinate system in
// global coordinates: 0 for an x axis straight up, 180 straight down; a member
// is vertical within 5 degrees of either. Where a list is ordered "up" the
// member, it runs from its lower end.
#pragma once

#include "libJointSub/qz_dynamic_list.h"

enum : int {
  CR_MSG_TOO_FEW_RAIL_PAIRS = 125059,
  CR_RAIL_CLEAT_NAME_SIZE = 82,
};

// Orders the purlins up the rafter, in place in the list's items (the list
// is taken by value: its ids are first sorted and made unique in the shared
// block, and the caller's count stays as it was). *angle gets the rafter's
// slope from the horizontal, |90 - angle to the vertical|. With facingTest
// set on a rafter that is not vertical, each purlin faces +1 or -1 by the sign
// of its z axis along the rafter. The result: -1 when two neighbours lie
// within 0.1 along the rafter; else 1 for a vertical rafter, 2 when all face
// one side, 3 when they strictly alternate (an even count), 0 otherwise (also
// without the facing test). The work plane is the same afterwards.
int OrderPurlinsOnRafter(int rafter_id, qz_dynamic_list_s purlins, int facingTest, double* angle);

// Drops repeated ids, prints "\nAngle from Vertical = %lf\n" and orders the
// ids along the member by the x of their origins in its system, from its
// lower end (parts at the same x keep their order). 1 when the member is
// vertical, else 0. The work plane is the same afterwards.
int OrderPartsAlongMember(int member_id, int* list);

// Drops repeated ids (the first of each kept) and orders the rest by the
// global height of their origins, lowest first (equal heights keep their
// order). 0.
int OrderRailsByHeight(int* list);

// Orders the rails along the column, makes the column's system the work
// plane (left so for the caller) and pairs them in order: a rail whose origin
// lies within 0.01 along the column of the next one's is paired with it,
// otherwise with itself. Each pair is appended to the pair list (pairs[0] the
// number of pairs, which the caller starts at 0; then two ids a pair; the
// buffer holds 2 x rails + 1 ints). 1 with more than one pair; otherwise
// message 125059 (no status) and 0.
int PairMembersOnColumn(int column_id, int* rails, int* pairs);

// Drops repeated ids, keeping the first of each in order.
void RemoveDuplicateIds(int* list);

// value when every listed part's profile has the section height (byte 16) of
// the first; -5 when one differs; 0 for fewer than two parts.
int CheckSameProfileType(const int* list, int value);

// True when the y axes of all the members point to one side of the rafter
// (the sign of each y-axis point's y in the rafter's system). The work plane
// is the same afterwards.
bool CheckMembersFaceOneSide(int rafter_id, int count, const int* ids);

// The bolt-standard names of the cleats of rail pair n of m: both names are
// the general one; the first slot takes `first` when n is 1, the second slot
// takes `last` when n is m - 1. Each at most 81 characters.
void SelectRailCleatNames(char names[2][CR_RAIL_CLEAT_NAME_SIZE], const char* general, const char* last,
                          const char* first, int n, int m);

// Comparators of part ids by the x of their origins in the current work
// plane, and by the global height of their origins: -1 below, 1 above, 0
// equal.
int CompareOriginX(const int* a, const int* b);
int CompareOriginHeights(const int* a, const int* b);
