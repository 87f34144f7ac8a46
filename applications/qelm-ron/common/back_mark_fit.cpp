// Back-mark bolt lines on their section; see back_mark_fit.h.
#include "applications/qelm-ron/common/back_mark_fit.h"

#include "applications/qelm-ron/common/table_file.h"
#include "libJointSub/qz_part_query.h"

namespace {

// One leg a back mark measures across: its length, the thickness of the part that meets it at the heel and at its
// tip (0 where that end is a free edge).
struct Leg {
  double length, heel, tip;
};

constexpr int kAngle = 2, kChannel = 4, kPlate = 5;

// The cold-rolled members whose wall is one thickness (byte 32): firm C and Z sections, side rails, eaves members.
bool ThinWalledMember(int type) {
  switch (type) {
    case 9: case 15: case 16: case 17: case 18: case 22: case 23: case 26: case 27: return true;
    default: return false;
  }
}

bool LegOf(const qz_profile_data_s& s, int mark, Leg* leg) {
  const double* d = s.dims;
  const bool depth = mark == 3;
  if (s.type == kAngle) {
    const double upright = d[3] > 0 ? d[3] : d[2];
    *leg = depth ? Leg{d[0], upright, 0.0} : Leg{d[1], d[2], 0.0};
    return true;
  }
  if (s.type == kPlate) {
    *leg = Leg{d[0], 0.0, 0.0};
    return depth;  // a flat has no flange for mark 1
  }
  if (s.type == kChannel) {
    *leg = depth ? Leg{d[0], d[3], d[3]} : Leg{d[1], d[2], 0.0};
    return true;
  }
  if (ThinWalledMember(s.type)) {
    *leg = depth ? Leg{d[0], d[2], d[2]} : Leg{d[1], d[2], 0.0};
    return true;
  }
  return false;
}

}  // namespace

bool BoltLineSpanOf(const qz_profile_data_s& section, int mark, double hole, BoltLineSpan* span) {
  Leg leg{};
  if (!LegOf(section, mark, &leg) || !(leg.length > 0)) return false;
  // Only the hole on the leg: the firm's own rows put lines closer to a free edge than any edge distance the joints
  // take for the bolts they place themselves (a 60 leg's line 15 from its toe for an M12).
  span->from = leg.heel + hole / 2;
  span->to = leg.length - leg.tip - hole / 2;
  span->leg = leg.length;
  return true;
}

bool BackMarkLinesFit(const char* profile, const MemberBackMark& marks, int mark, double diameter, double hole) {
  if (marks.table.empty() || !profile || (mark != 1 && mark != 3)) return true;
  qz_profile_data_s section{};
  BoltLineSpan span{};
  if (!qz_section_data(profile, &section) || !BoltLineSpanOf(section, mark, hole, &span)) return true;
  const double first = marks.BackMarks[mark - 1], spacing = marks.BackMarks[mark];
  for (double at : {first, first + (spacing > 0 ? spacing : 0.0)}) {
    if (at >= span.from && at <= span.to) continue;
    ReportBadTable(marks.table.c_str(), marks.line,
                   "back mark %d of %s puts the M%g bolt line (hole %g) at %g, off the material it bolts (on its "
                   "%g leg it must lie at %g to %g); nothing is made",
                   at == first ? mark : mark + 1, profile, diameter, hole, at, span.leg, span.from, span.to);
    return false;
  }
  return true;
}
