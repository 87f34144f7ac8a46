// The back-mark table "Backmarks": the bolt-line distances of a section's
// flanges, one section a line of at most 255 characters, fields separated by
// commas (at most 10 of at most 24 characters): key, back marks 1 to 4.
// A section the table does not hold (or a missing table) gets back marks from
// its own profile record: 1 = half the smaller, 3 = half the larger of the
// section height (byte 16) and the first flange width (byte 24), 2 and 4 = 0.
// Results: 0 from the table, 500 from the profile record.
#pragma once

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "applications/qelm-ron/common/table_records.h"

enum : int { kBackmarksFromSection = 500 };

// The key matched exactly.
int ReadBackmarks(const char* profile, MemberBackMark* out);
// The key matched by MatchProfileKey ('?' ending, case ignored).
int LoadBackmarks(ManufacturerCode code, const char* profile, MemberBackMark* out);
