// Member gauges from the sleeve and back-mark tables; see member_gauges.h.
#include "applications/qelm-ron/eaves/member_gauges.h"

#include "applications/qelm-ron/common/back_mark_fit.h"
#include "applications/qelm-ron/common/backmark_tables.h"
#include "applications/qelm-ron/common/member_back_marks.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"

namespace {

// Answers false with both outputs untouched when no sleeve row is read, since a result of 0 from
// ReadSleeveData means found. The manufacturer code is taken only to fit the MemberLineTables
// signature.
bool SleeveLines(ManufacturerCode, const char* profile, double* firstRowOffset, double* rowSpacing) {
  Sleeve row{};
  char sleeveProfile[kTableTextSize] = {};
  if (ReadSleeveData(profile, &row, sleeveProfile) != 0) return false;
  *firstRowOffset = row.StayHeight;
  *rowSpacing = row.RowSpacing;
  return true;
}

// The back-mark row the last lookup took its lines from (none when they came from the sleeve row).
MemberBackMark lastRow;

// Keeps a copy of the row found, because GetMemberGauges needs it for the fit check after
// CalcMemberLines has returned.
bool BackMarks(ManufacturerCode, const char* profile, MemberBackMark* marks) {
  const bool found = ReadBackmarks(profile, marks) == 0;
  if (found) lastRow = *marks;
  return found;
}

}  // namespace

int GetMemberGauges(int part_id, double* TopGauge, double* BottomGauge, double* TopFlangeBack, double* BotFlangeBack,
                    double* depth, double boltDiameter, double hole) {
  static const MemberLineTables kTables = {SleeveLines, BackMarks};
  // Cleared on each call, so a member answered from its sleeve row is not checked against the
  // previous member's back marks.
  lastRow = MemberBackMark{};
  const int answer =
      CalcMemberLines(kTables, kQelmronCode, part_id, TopGauge, BottomGauge, TopFlangeBack, BotFlangeBack, depth);
  // Without a positive bolt diameter, as with the default of 0, the fit check is skipped.
  if (answer != 0 || !(boltDiameter > 0)) return answer;
  char profile[QZ_PROFILE_NAME_SIZE] = {};
  qz_part_profile(part_id, profile);
  // A 1 from here leaves the gauges already written, and the second check runs only if the first
  // passes.
  return BackMarkLinesFit(profile, lastRow, 3, boltDiameter, hole) &&
                 BackMarkLinesFit(profile, lastRow, 1, boltDiameter, hole)
             ? 0
             : 1;
}
