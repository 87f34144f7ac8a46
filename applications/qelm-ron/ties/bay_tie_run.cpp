// The tie run along a bay.
#include "applications/qelm-ron/ties/bay_tie_run.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/number_lists.h"
#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/common/tie_tables.h"
#include "applications/qelm-ron/ties/bay_checks.h"
#include "applications/qelm-ron/ties/bay_ordering.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "applications/qelm-ron/ties/strut_cleats.h"
#include "applications/qelm-ron/ties/strut_rows.h"
#include "applications/qelm-ron/ties/tie_end_joint.h"
#include "applications/qelm-ron/ties/tie_purlin_profile.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_record.h"

namespace {

constexpr int kRailType = 23;
constexpr double kShallowM = 145.0;  // "M" ties on deeper purlins run on the position's two sides
constexpr int kTextSize = CR_ATTRIBUTE_TEXT_SIZE;
constexpr int kWireTextSize = 1000;

// The text attribute cut to size - 1 characters; empty when absent.
void TextAttribute(int macro, const char* name, char* out, int size) {
  // The text is emptied first so that an absent attribute reads as "", and the last byte is set
  // afterwards so that a text filling the buffer still ends.
  out[0] = '\0';
  qz_get_attribute_string(name, macro, out, size);
  out[size - 1] = '\0';
}

// The attributes that override the tables; true when "number" gave the count.
bool ApplyTieAttributes(int kind, int macro, Tie* tie) {
  // Without spacing the two sides of a position fall together, and its ties lie on the position's
  // own z.
  if (IntAttributeOrZero(macro, "ignore") == 1) tie->spacing = 0.0;
  char text[kTextSize];
  TextAttribute(macro, "number", text, kTextSize);
  int number = 0;
  // Text that does not start with a number, or a number of zero or less, leaves the table's count
  // standing.
  const bool numbered = std::sscanf(text, "%i", &number) == 1 && number > 0;
  if (numbered) tie->count = number;
  ApplyTieSectionAttribute(macro, tie);
  const int type = IntAttributeOrZero(macro, "tietype");
  // "tietype" 1, 2 and 3 pick 'T', 'M' and 'S'; any other value keeps the table's kind, and
  // purlins facing in pairs keep it whatever the attribute says.
  if (kind != kBayFacingPairs && type >= 1 && type <= 3) tie->tieKind = "TMS"[type - 1];
  return numbered;
}

bool InList(const int* list, int value) {
  for (int i = 1; i <= list[0]; ++i)
    if (list[i] == value) return true;
  return false;
}

// The tie line of pair b (purlin b to b + 1) at z' of the bay work plane.
qz_line_s PairLine(int lower, int upper, double zOff) {
  // The origins are read in the current work plane, so the bay work plane must be set before this
  // is called.
  const geo_point_s* o1 = PartOrigin(lower);
  const geo_point_s* o2 = PartOrigin(upper);
  return qz_line_s{PointAt(o1->x, o1->y, zOff), PointAt(o2->x, o2->y, zOff)};
}

// Whether every strut cleat the straight ties of this wall would get holds its tie's end: the same pairs, lines
// and facings as the run below, asked before anything is made.
bool StrutCleatsHoldTieEnds(const int rafters[2], const int* purlins, const Tie& tie, double step, int side) {
  // z and the offset must follow PlaceBayTies exactly: straight ties keep the sign -side for every
  // pair, so one z per position covers the whole row.
  double z = step;
  for (int p = 0; p < tie.count; ++p, z += step)
    if (const int b = PairOffItsStrutCleat(rafters, purlins, -side * tie.spacing / 2 + z)) {
      // The message names rails that cross; these stand too far apart across for the cleat between them.
      ReportMessageCause(kMsgRailsTooFarAcross, "no tie is made",
                         "the side rails %d and %d stand farther apart across than the strut cleat between them "
                         "reaches, at tie %d of the bay",
                         purlins[b], purlins[b + 1], p + 1);
      return false;
    }
  return true;
}

}  // namespace

// Gives the index b of the first pair whose cleat would miss the tie's end, or 0 when all hold;
// pairs count from 1, so 0 is free to mean none.
int PairOffItsStrutCleat(const int rafters[2], const int* purlins, double zOff) {
  const int n = purlins[0];
  for (int b = 1; b < n; ++b) {
    const int lower = purlins[b], upper = purlins[b + 1];
    // Only a pair with a side rail as its upper member gets a strut cleat, the same condition as
    // in the run.
    if (PartProfile(upper).type != kRailType) continue;
    const int facing = GetPurlinPairFacing(lower, upper, purlins[1], purlins[n], rafters[0]);
    if (!StrutCleatHoldsTieEnd(lower, upper, PairLine(lower, upper, zOff), facing)) return b;
  }
  return 0;
}

void ApplyTieSectionAttribute(int macro, Tie* tie) {
  char text[kTextSize], word[kTextSize];
  TextAttribute(macro, "section", text, kTextSize);
  // Takes the first word only, at most 79 characters. It goes into both sections because 'T' ties
  // are made from section and 'M' ties from section2; blank text changes neither.
  if (std::sscanf(text, "%79s", word) == 1) {
    std::snprintf(tie->section, sizeof tie->section, "%s", word);
    std::snprintf(tie->section2, sizeof tie->section2, "%s", word);
  }
}

void ReportNoTieRow(const std::string& table, const std::string& profile) {
  ReportBadTable(table.c_str(), 0, "no usable row for the purlin profile '%s': no tie is made", profile.c_str());
}

void ReportNoTieCount(const std::string& table, const std::string& profile, double bayLength) {
  ReportBadTable(table.c_str(), 0, "no tie count for the purlin profile '%s' on a bay of %.0f mm: no tie is made",
                 profile.c_str(), bayLength);
}

// Loads the tables, lets the macro's attributes override them, then makes the ties position by
// position and last the joints at their ends. Refusals come before any tie is made. *tablesFailed,
// which may be null, is set only when the tables are at fault, not when the user's own "number" is
// too large.
int PlaceBayTies(int kind, const int rafters[2], const int* purlins, double bayLength, Tie* tie, int macro,
                 int* strutCleats, bool* tablesFailed) {
  const int n = purlins[0];
  if (tablesFailed) *tablesFailed = false;
  const std::string profile = PartProfileName(purlins[1]);
  // This shared text is written to each tie made below as "PurlinProf", so it has to be filled
  // before the run.
  std::snprintf(TiePurlinProfileText(), kTiePurlinProfileSize, "%s", profile.c_str());
  std::string table;
  // The two loaders answer in opposite senses: this one returns 0 on success, LoadTieSpacingData
  // returns 0 on failure.
  if (LoadTieSectionData(kind, purlins[1], tie, &table) != 0) {
    std::printf("Ties File Problems.\n");
    ReportNoTieRow(table, profile);
    if (tablesFailed) *tablesFailed = true;
    return kMsgTieTables;
  }
  if (LoadTieSpacingData(tie, purlins[1], bayLength, kind, &table) == 0) {
    std::printf("Default File Problems.\n");
    ReportNoTieCount(table, profile, bayLength);
    if (tablesFailed) *tablesFailed = true;
    return kMsgTieTables;
  }
  // Kept from before the attributes are applied, so the message below names the table's own count.
  const int tableCount = tie->count;
  const bool numbered = ApplyTieAttributes(kind, macro, tie);
  if (tie->count <= 0) {
    std::printf("Default Bay Position Is Zero. ( No Anti Sag Positioned ).\n");
    return kMsgNoTiePositions;
  }
  // The tie and cleat tables hold 100 positions: more cannot be tracked. A user's "number" beyond them is
  // refused as asked; a table's count beyond them is the table's fault, named with it.
  if (tie->count > kTiePositions) {
    std::printf("Too many tie positions (%d).\n", tie->count);
    if (!numbered) {
      ReportBadTable(table.c_str(), 0,
                     "a tie count of %d for the purlin profile '%s' is more tie positions than a bay can hold "
                     "(%d): no tie is made",
                     tableCount, profile.c_str(), kTiePositions);
      if (tablesFailed) *tablesFailed = true;
    }
    return kMsgTieTables;
  }

  CrWorkPlaneKeeper keep;
  SetBayWorkPlane(rafters[0], purlins[1]);
  // The plane's z runs across the bay from the first rafter; the second may lie on either side of
  // it, and the sign makes the positions run toward it.
  const int direction = PartOrigin(rafters[1])->z > PartOrigin(rafters[0])->z ? 1 : -1;
  const int side = IntAttributeOrZero(macro, "leftright") == 1 ? -1 : 1;
  // The ties divide the bay into count + 1 equal parts: 2 ties in 6000 mm stand at 2000 and 4000,
  // or at -2000 and -4000 when the second rafter lies on the negative side.
  const double step = direction * bayLength / (tie->count + 1);
  if (tie->tieKind == 'S') {
    // Struts are laid by their own routine, which starts from the caller's work plane and not the
    // bay's.
    keep.restore();
    return PlaceStrutRows(macro) == 0 ? 0 : kStrutRowsRefused;
  }

  const bool wall = kind == kBayWall || kind == kBayWallWithTies;
  // Asked for all positions before the first part is created, so a refusal leaves no half-made row
  // behind.
  if (tie->tieKind == 'T' && wall && !StrutCleatsHoldTieEnds(rafters, purlins, *tie, step, side))
    return kMsgRailsTooFarAcross;

  // One row per position, with slot b for the tie from purlin b to b + 1. Slots that stay 0 mean
  // no tie there.
  std::vector<int> ties(kTiePositions * kTieSlots, 0);
  // Slot 0 starts at 1 because the last joint reads wire[n - 1]: with a single purlin that is slot
  // 0, and a 0 there would end the run as wired.
  int wire[kTieSlots] = {1};
  char assembly[CR_POSITION_TEXT_SIZE], part[CR_POSITION_TEXT_SIZE], grade[kTextSize];
  BuildPositionNumber(macro, "tieassem", "tieassemnum", "CR", assembly);
  BuildPositionNumber(macro, "tiepartstring", "tiepartnum", "WK", part);
  TextAttribute(macro, "tiegrade", grade, kTextSize);
  const int group = IntAttributeOrZero(macro, "group");
  double z = step;
  for (int p = 0; p < tie->count; ++p, z += step) {
    // Each position starts again on the same side, whatever the row before ended on.
    int offsetSign = -side;
    for (int b = 1; b < n; ++b) {
      wire[b] = 1;
      const int lower = purlins[b], upper = purlins[b + 1];
      const geo_point_s* o1 = PartOrigin(lower);
      const geo_point_s* o2 = PartOrigin(upper);
      // Half the spacing to one side of the position: with a spacing of 100, side 1 and z at 2000
      // the first tie lies at 1950, and a deep 'M' run puts the next at 2050.
      const double zOff = offsetSign * tie->spacing / 2 + z;
      qz_line_s line = PairLine(lower, upper, zOff);
      if (tie->tieKind == 'T' && PartProfile(upper).type == kRailType && wall) {
        const int facing = GetPurlinPairFacing(lower, upper, purlins[1], purlins[n], rafters[0]);
        int cleatSide = kNoStrutCleat;
        // The cleat gets the address of the line, so it must come before the tie is drawn from
        // that line.
        const int cleat = CreateStrutCleat(lower, upper, &line, facing, &cleatSide);
        if (cleatSide == kCleatOnLowerRail) {
          char text[kWireTextSize];
          int listed[kIndexListSize + 1] = {0};
          TextAttribute(macro, "Wire", text, kWireTextSize);
          ParseIndexList(text, n, listed);
          // Cleats are filed by the purlin that carries them, not by the pair: slot b for the
          // lower rail here, slot b + 1 for the upper one below. The end joints look them up by
          // purlin.
          strutCleats[p * kTieSlots + b] = cleat;
          // 0 marks a pair listed in "Wire"; for straight ties it makes CreateBayTieEndJoints stop
          // with kMsgWiredStrutCleat.
          wire[b] = InList(listed, b) ? 0 : 1;
        } else {
          wire[b + 1] = 1;
          strutCleats[p * kTieSlots + b + 1] = cleat;
        }
      }
      // After the cleat, which took its own part attributes.
      qz_part_attributes(assembly, part, "TIE", grade, group, 0);
      int made = 0;
      if (tie->tieKind == 'T') {
        qz_position(0, 0, kInPlaneMI, 0, kRotationOB, 0, kDepthMI, 0);
        made = qz_beam(tie->section, line.p1, line.p2);
      } else if (tie->tieKind == 'M') {
        const qz_profile_data_s lowerProfile = PartProfile(lower);
        const double d1 = SectionHeight(lowerProfile), w1 = SectionWidth(lowerProfile);
        int rotation = kRotationVO;
        // On purlins up to 145 high the tie runs aslant from one half of the lower section to the
        // other half of the upper, on the position itself (z, not zOff).
        if (d1 <= kShallowM) {
          const qz_profile_data_s upperProfile = PartProfile(upper);
          const double d2 = SectionHeight(upperProfile), w2 = SectionWidth(upperProfile);
          const bool rising = o2->x > o1->x;
          // Both ends shift half a section width toward the lower purlin's side. With origins at y
          // 120, heights of 145 and an inset of 30, the tie starts at 120 + 72.5 - 30 = 162.5 and
          // ends at 120 - 72.5 + 30 = 77.5; for origins at or below y 0 the signs turn.
          line.p1 = PointAt(rising ? o1->x - w1 / 2 : o1->x + w1 / 2,
                            o1->y > 0 ? o1->y + d1 / 2 - tie->inset : o1->y - d1 / 2 + tie->inset, z);
          line.p2 = PointAt(rising ? o2->x - w2 / 2 : o2->x + w2 / 2,
                            o2->y > 0 ? o2->y - d2 / 2 + tie->inset : o2->y + d2 / 2 - tie->inset, z);
          rotation = kRotationOB;
        } else {
          offsetSign = -offsetSign;  // the next pair lies on the position's other side
        }
        qz_position(0, 0, kInPlaneMI, 0, rotation, 0, kDepthMI, 0);
        made = qz_beam(tie->section2, line.p1, line.p2);
      } else if (kind == kBayFacingPairs) {
        // Only a lower purlin facing +1 with an upper one facing -1 takes a tie.
        qz_position(0, 0, kInPlaneMI, 0, kRotationOB, 0, kDepthMI, 0);
        // With side -1 the test turns round: the lower purlin must face -1 and the upper 1.
        // Alternating purlins therefore take a tie in every other pair, and the rest keep made at
        // 0.
        if (PartNormalSign(lower, 0) * side == 1 && PartNormalSign(upper, 0) * side == -1)
          made = qz_beam(tie->section, line.p1, line.p2);
      }
      ties[p * kTieSlots + b] = made;
      if (made > 0) qz_insert_attribute_string("PurlinProf", made, TiePurlinProfileText());
    }
  }
  // Changed only after the run, since the loop needs the table's kind to reach the facing-pairs
  // branch; from here the joints treat these ties as straight. The caller's Tie keeps the new
  // kind.
  if (kind == kBayFacingPairs) tie->tieKind = 'T';

  return CreateBayTieEndJoints(purlins, *tie, ties.data(), strutCleats, wire, side, macro, kind);
}

int CreateBayTieEndJoints(const int* purlins, const Tie& tie, const int* ties, const int* strutCleats,
                          const int* wire, int side, int macro, int kind) {
  const int n = purlins[0];
  // The full spacing with its side, not the half by which each tie was set off its position.
  const double offset = side * tie.spacing;
  const bool straight = tie.tieKind == 'T';
  for (int p = 0; p < tie.count; ++p) {
    const int* row = &ties[p * kTieSlots];
    const int* cleats = &strutCleats[p * kTieSlots];
    // The first purlin has no tie below it, hence the 0; the last one likewise has none above.
    CreateTieEndJoint(purlins[1], 0, row[1], cleats[1], offset, tie.inset, tie.tieKind, macro, kind, wire[1]);
    for (int b = 2; b < n; ++b) {
      // An inner purlin joins the tie arriving from below, slot b - 1, with the one leaving
      // upward, slot b.
      CreateTieEndJoint(purlins[b], row[b - 1], row[b], cleats[b], offset, tie.inset, tie.tieKind, macro, kind,
                        wire[b]);
      // The joint at this purlin is already made when the run stops; later purlins and positions
      // get none.
      if (wire[b] == 0 && straight) return kMsgWiredStrutCleat;
    }
    // Deep 'M' ties change sides from pair to pair. With 4 purlins the third and last pair is back
    // on the first one's side; with 3 the last pair lies opposite, so the sign turns. Straight
    // ties never change sides.
    const double lastOffset = (n % 2 == 0 || straight) ? offset : -offset;
    CreateTieEndJoint(purlins[n], row[n - 1], 0, cleats[n], lastOffset, tie.inset, tie.tieKind, macro, kind,
                      wire[n - 1]);
    if (wire[n - 1] == 0 && straight) return kMsgWiredStrutCleat;
  }
  return 0;
}
