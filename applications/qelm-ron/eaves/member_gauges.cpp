// Member gauges from the sleeve and back-mark tables; see member_gauges.h.
#include "applications/qelm-ron/eaves/member_gauges.h"

#include "applications/qelm-ron/common/backmark_tables.h"
#include "applications/qelm-ron/common/member_back_marks.h"
#include "applications/qelm-ron/common/sleeve_tables.h"

namespace {

bool SleeveLines(ManufacturerCode, const char* profile, double* firstRowOffset, double* rowSpacing) {
  Sleeve row{};
  char sleeveProfile[kTableTextSize] = {};
  if (ReadSleeveData(profile, &row, sleeveProfile) != 0) return false;
  *firstRowOffset = row.StayHeight;
  *rowSpacing = row.RowSpacing;
  return true;
}

bool BackMarks(ManufacturerCode, const char* profile, MemberBackMark* marks) {
  return ReadBackmarks(profile, marks) == 0;
}

}  // namespace

int GetMemberGauges(int part_id, double* TopGauge, double* BottomGauge, double* TopFlangeBack, double* BotFlangeBack,
                    double* depth) {
  static const MemberLineTables kTables = {SleeveLines, BackMarks};
  return CalcMemberLines(kTables, kQelmronCode, part_id, TopGauge, BottomGauge, TopFlangeBack, BotFlangeBack, depth);
}
