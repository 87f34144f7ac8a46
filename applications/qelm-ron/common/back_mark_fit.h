// Whether the bolt lines a back-mark row places lie on the material they
// bolt: each line's hole wholly on the flat of its leg, clear of the leg or
// flange it meets at the heel and inside the leg's free edge.
#pragma once

#include "applications/qelm-ron/common/table_records.h"

struct qz_profile_data_s;

// The span, measured from the heel, in which a bolt line's middle may lie on
// the leg that back mark `mark` (1 or 3) measures across, for a bolt's hole:
// mark 3 the section's depth (an angle's first leg, a plate's width, a
// member's web between its flanges), mark 1 its width (an angle's second leg,
// a member's flange). false when the section type has no such leg this rule
// knows.
struct BoltLineSpan {
  double from, to, leg;
};
bool BoltLineSpanOf(const qz_profile_data_s& section, int mark, double hole, BoltLineSpan* span);

// For marks read from a table row: true when the line at back mark `mark` (1
// or 3) and, where the next mark (the spacing to a second line) is above 0,
// that second line lie in their span on the profile's section; else reported
// with the table's line, the mark and the section, false. Marks that are the
// section's own (no table row), and sections the rule does not know, pass.
bool BackMarkLinesFit(const char* profile, const MemberBackMark& marks, int mark, double diameter, double hole);
