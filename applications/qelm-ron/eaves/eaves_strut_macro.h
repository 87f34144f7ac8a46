// Macro 16, the eaves strut macro: struts between an eaves member and the
// purlin beside it, spread along the bay or one at a picked point or bolt
// group. For each position: web holes in the purlin, a cleat on the purlin,
// the strut to a cleat on the eaves member, and the bolts. A trial strut at
// the first position, made under the host's temporary status and deleted
// again, checks the strut's angle before anything is built.
#pragma once

#include "libJointSub/qz_user_points.h"
#include "libJointSub/qz_part_record.h"

struct qz_macro_s;

enum : int {
  EAVES_STRUT_MSG_NOT_A_PART = 23355,    // spread along the bay: purlin or eaves member not a part
  EAVES_STRUT_MSG_EAVES_SIDE = 23354,    // the eaves member on the purlin's far side, or its back to the purlin
  EAVES_STRUT_MSG_BAD_ANGLE = 23358,     // the trial strut's angle is out of range
  EAVES_STRUT_MSG_BAD_INPUT = 23359,     // inputs of the wrong kind, missing, or no point
  EAVES_STRUT_MSG_EAVES_LONGER = 23360,  // spread along the bay: the eaves member is the longer
  EAVES_STRUT_MSG_OFFSET = 100749,       // the offset lies outside -200 to 200
  EAVES_STRUT_NO_GAUGES = 101161,        // the result when the purlin's gauges are in no table
  EAVES_STRUT_MAX_POSITIONS = 100,
};

// The entry of the macro table. 1 when every strut was built; 0 after a
// joint message; EAVES_STRUT_NO_GAUGES, with no message, when the purlin is
// in neither gauge table.
int EavesStrutMacro16(qz_macro_s* macro);

// The purlin, the eaves member and the picked object from the macro's
// inputs (0 where absent): one input of three items (object, purlin, eaves;
// or purlin, eaves when the user picked two parts) or three single picks.
// A purlin of profile type 27 and an eaves member of another type change
// places.
void GetEavesStrutInputs(int macro, int* purlin, int* eaves, int* object);

// positions->count struts spread evenly over the eaves member's length less
// |offset| (from its far end for a negative offset), each at y -50 and the
// purlin's z in the eaves member's system. Answers 1.
int CalcStrutPositions(int purlin, int eaves, double offset, qz_polygon_s* positions);
