// Macro 11: a Y-section member of the firm ("QELM-RON-Y140/150") joined to a
// parallel column beside it with one cleat, picked at a point along the
// Y-section. The cleat spans from the Y-section's web to the column face: a
// standard cleat of the "QELM-RON-WL120" family (bolted to the column through
// a tab from "Cleat.dat", or welded) or a user profile bent into the column.
// Two bolts hold it to the Y-section, 20 and 100 from its edge; a column face
// too near for the far bolt's hole to end before it and before a bolted
// cleat's tab (25311), or a "CleatLength" whose cleat starts after the near
// bolt's hole (25315), is refused before anything is made, with a line on
// standard error; so is the Y-section picked as the column too (25311, as a
// column the line to its face misses).
#pragma once

#include "libJointSub/qz_joint_records.h"

enum : int {
  YSECTION_MSG_NO_VALID_MEMBERS = 101005,
  YSECTION_MSG_NOT_PARALLEL = 70,
  YSECTION_MSG_INVALID_POSITION = 25311,
  YSECTION_MSG_BEND_LENGTH = 25314,
  YSECTION_MSG_TOO_LONG = 25315,
};

// Entry of macro 11: 1 cleat made, 0 refused (its line printed, its message
// shown, nothing made).
int YSectionCleatMacro11(qz_macro_s* request);
