// The single tie macro: the user picks two neighbouring purlins (or side
// rails) and a point; one anti-sag tie goes between them there, with a
// tie-end sub-joint on each, or, for "tietype" 3 to 6, one strut of the firm.
// It shares the tables, the tie settings and the sub-joints of the bay ties.
#pragma once

#include <string>

#include "applications/qelm-ron/common/table_records.h"
#include "hostlink/joint_records.h"
#include "libJointSub/qz_user_points.h"

// Kinds of a single tie's pair.
enum : int {
  kSingleWallSameFacing = 1,
  kSingleRoofSameFacing = 2,
  kSingleRoofOpposite = 3,
  kSingleWallOpposite = 4,
};

// purlins: {2, first, second}; the lower one (in global z; the first picked
// when level) comes first. Writes the angle of the first purlin's y axis
// from the vertical into tie->slope; a pair within 5 degrees of square to
// the vertical is a wall. The kind; the work plane is kept.
int OrderSingleTiePurlins(int* purlins, Tie* tie);

// 1 when the two purlins can take one tie: the second not of profile type
// 22, their lines parallel and, unless the first is of type 22, the second's
// origin at the first's height (0.1 mm) in the first's system. Otherwise 0,
// and cause (when given) says which test failed, with its values.
int CheckSingleTieParts(const int* purlins, std::string* cause = nullptr);

// The tie at the picked point's place along the lower purlin and its two
// tie-end sub-joints. 0, or 101152 when the anti-sag table has no count, or
// when the roof or wall table has no row for the lower purlin and no
// "section" of the user's names the tie's profile; the table is then named
// on standard error by its path.
int CreateSingleTie(int kind, const int* purlins, const geo_point_s* position, Tie* tie, int macro);

// Inputs: 1 and 2 the purlins, 3 the point. 1 after a run, 0 after a
// refusal shown as a joint message: 30051, 101510, 101152, 101153 when the
// purlins do not fit together ("Failed Validation Check.\n" printed, the
// cause on standard error, nothing made), or 504 for a strut that cannot be
// made; 101152 (a tie table that gives the purlin nothing) also ends it
// failed (2). The work plane is kept.
int SingleTieMacro6(qz_macro_s* macro);
