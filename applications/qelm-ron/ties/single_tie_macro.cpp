// The single tie macro.
#include "applications/qelm-ron/ties/single_tie_macro.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/common/profile_checks.h"
#include "applications/qelm-ron/common/tie_tables.h"
#include "applications/qelm-ron/ties/bay_checks.h"
#include "applications/qelm-ron/ties/bay_ordering.h"
#include "applications/qelm-ron/ties/bay_tie_run.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "applications/qelm-ron/ties/purlin_strut.h"
#include "applications/qelm-ron/ties/tie_end_joint.h"
#include "applications/qelm-ron/ties/tie_purlin_profile.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"

namespace {

// Ties or struts two picked members at a picked point. SingleTieMacro6 reads the picks, refuses
// unsuitable ones, and has OrderSingleTiePurlins put the lower member first and classify the pair.
// That kind and the reordered array steer the rest: CheckSingleTieParts and CreateSingleTie for a
// tie, CreatePurlinStrut for a strut. One Tie record passes through the steps, taking the slope,
// then table values, then the user's overrides, before the beam and its two end joints are made
// from it.
constexpr double kSingleWallWithin = 5.0;   // degrees
constexpr double kSameHeight = 0.1;   // mm
constexpr double kSingleShallowM = 145.0;   // deeper "M" ties run straight
constexpr double kTableBay = 8500.0;  // the anti-sag table is read for this bay
constexpr int kOpenSectionType = 22;
constexpr int kFirstStrutType = 3, kFirstOtherInput = 7;
enum : int { kMsgTieProfile = 30051, kMsgTieEavesBeam = 101510, kMsgNoStrut = 504, kMsgMembersApart = 101153 };

}  // namespace

// Swaps the array in place, so callers must read the members from it again afterwards. The kind
// combines two tests: wall or roof from the slope, and same or opposite facing from the signs of
// the members' normals.
int OrderSingleTiePurlins(int* purlins, Tie* tie) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(purlins[1]);
  const qz_plane_s a = PartSystem(purlins[1]);
  // Measured on the member picked first, before any swap.
  tie->slope = LineAngleFromVertical(a.origin, a.y_point);
  // A slope of 87 is 3 degrees from square and makes a wall; a slope of 12 makes a roof.
  const bool wall = std::fabs(90.0 - tie->slope) < kSingleWallWithin;

  qz_point_list_s origins{};
  origins.count = 2;
  origins.points[0] = *PartOrigin(purlins[1]);
  origins.points[1] = *PartOrigin(purlins[2]);
  // The origins were read in the first member's system, where z need not point up; heights can
  // only be compared in global coordinates.
  qz_transform_points_to_global(&origins);
  if (origins.points[1].z < origins.points[0].z) std::swap(purlins[1], purlins[2]);
  const bool opposite = PartNormalSign(purlins[1], 2) != PartNormalSign(purlins[2], 2);
  if (wall) return opposite ? kSingleWallOpposite : kSingleWallSameFacing;
  return opposite ? kSingleRoofOpposite : kSingleRoofSameFacing;
}

// All tests run even after a failure, but cause keeps the first one: each later text is written
// only while ok is still 1, and ok is cleared after its text.
int CheckSingleTieParts(const int* purlins, std::string* cause) {
  CrWorkPlaneKeeper keep;
  int ok = 1;
  char text[160] = "";  // the first test that fails
  if (PartProfile(purlins[2]).type == kOpenSectionType) {
    ok = 0;
    std::snprintf(text, sizeof text, "%d is of profile type %d, which takes no single tie", purlins[2],
                  kOpenSectionType);
  }
  SetPlaneToPart(purlins[1]);
  // Both systems are read in the first member's plane, which makes their lines and origins
  // comparable.
  const qz_plane_s a = PartSystem(purlins[1]), b = PartSystem(purlins[2]);
  if (!qz_lines_parallel({a.origin, a.x_point}, {b.origin, b.x_point})) {
    if (ok) std::snprintf(text, sizeof text, "%d and %d do not run parallel", purlins[1], purlins[2]);
    ok = 0;
  }
  const double off = b.origin->y - a.origin->y;
  // An offset of 0.05 passes and one of 0.3 fails, in either direction. A first member of type 22
  // is excused from this test.
  if (PartProfile(purlins[1]).type != kOpenSectionType && std::fabs(off) > kSameHeight) {
    if (ok)
      std::snprintf(text, sizeof text, "%d lies %.1f mm off %d's height, across its depth (%.1f mm at most)",
                    purlins[2], off, purlins[1], kSameHeight);
    ok = 0;
  }
  if (cause) *cause = text;
  return ok;
}

int CreateSingleTie(int kind, const int* purlins, const geo_point_s* position, Tie* tie, int macro) {
  const int a = purlins[1], b = purlins[2];
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(a);
  // The picked point is a user point, so once the plane lies on the lower purlin its x is the
  // distance along that purlin.
  const double along = position->x;
  const std::string profile = PartProfileName(a);
  std::string sectionTable, spacingTable;
  // A missing row is only noted here, because the user's section, applied further down, may still
  // make up for it.
  const bool listed = LoadTieSectionData(kind, a, tie, &sectionTable) == 0;
  if (LoadTieSpacingData(tie, a, kTableBay, kind, &spacingTable) == 0) {
    std::printf("Default File problems.\n");
    ReportNoTieCount(spacingTable, profile, kTableBay);
    return kMsgTieTables;
  }
  ApplyTieSectionAttribute(macro, tie);
  // A member without its tie-table row leaves the tie without a section unless the user names one: the tie
  // cannot be made, so the run ends here, with the tie macros' answer to a table without the member.
  if (!listed && tie->section[0] == '\0') {
    std::printf("Ties File Problems.\n");
    ReportNoTieRow(sectionTable, profile);
    return kMsgTieTables;
  }
  const int type = IntAttributeOrZero(macro, "tietype");
  // The user's choice of 'T' or 'M' counts only for pairs facing the same way; an opposite pair
  // keeps the kind the record already holds.
  if ((type == 1 || type == 2) && kind != kSingleRoofOpposite && kind != kSingleWallOpposite)
    tie->tieKind = type == 1 ? 'T' : 'M';

  char assembly[CR_POSITION_TEXT_SIZE], part[CR_POSITION_TEXT_SIZE], grade[CR_ATTRIBUTE_TEXT_SIZE];
  BuildPositionNumber(macro, "tieassem", "tieassemnum", "CR", assembly);
  BuildPositionNumber(macro, "tiepartstring", "tiepartnum", "WK", part);
  ReadTextAttribute(macro, "tiegrade", "", grade);
  qz_part_attributes(assembly, part, "TIE", grade, IntAttributeOrZero(macro, "group"), 0);

  const bool leftright = IntAttributeOrZero(macro, "leftright") == 1;
  const geo_point_s* oa = PartOrigin(a);
  const geo_point_s* ob = PartOrigin(b);
  // The tie is moved half the spacing along the purlin, the way depending on which side the upper
  // purlin lies and on "leftright". With spacing 60, a pick at 2000 and the upper purlin at
  // positive z, x is 2030, or 1970 when "leftright" is 1.
  const int direction = (BeyondRounding(ob->z, 0.0) ? 1 : -1) * (leftright ? -1 : 1);
  const double x = direction * tie->spacing / 2 + along;
  geo_point_s* p1 = PointAt(x, oa->y, oa->z);
  geo_point_s* p2 = PointAt(x, ob->y, ob->z);
  int side = 1, made = 0;
  if (tie->tieKind == 'T') {
    qz_position(0, 0, kInPlaneMI, 0, kRotationOB, 0, kDepthMI, 0);
    made = qz_beam(tie->section, p1, p2);
  } else if (tie->tieKind == 'M') {
    const qz_profile_data_s pa = PartProfile(a);
    const double d = SectionHeight(pa), w = SectionWidth(pa);
    // Between shallow purlins the tie runs slantwise, from near one flange of the first to near
    // the opposite flange of the second; "topbot" swaps the two. With depths of 145, an inset of
    // 30 and "topbot" 1, the ends lie 42.5 above the first axis and 42.5 below the second. They
    // sit at the picked x, without the half spacing.
    if (d <= kSingleShallowM) {
      const qz_profile_data_s pb = PartProfile(b);
      const double d2 = SectionHeight(pb), w2 = SectionWidth(pb);
      const bool rising = ob->z > oa->z, topbot = IntAttributeOrZero(macro, "topbot") == 1;
      p1 = PointAt(along, topbot ? oa->y + d / 2 - tie->inset : oa->y - d / 2 + tie->inset,
                   rising ? oa->z - w / 2 : oa->z + w / 2);
      p2 = PointAt(along, topbot ? ob->y - d2 / 2 + tie->inset : ob->y + d2 / 2 - tie->inset,
                   rising ? ob->z - w2 / 2 : ob->z + w2 / 2);
    }
    qz_position(0, 0, kInPlaneMI, 0, kRotationVO, 0, kDepthMI, 0);
    made = qz_beam(tie->section2, p1, p2);
  } else if (kind == kSingleRoofOpposite || kind == kSingleWallOpposite) {
    // Set so that the end joints below receive 'T' as well.
    tie->tieKind = 'T';
    const int fa = PartNormalSign(a, 2) * side, fb = PartNormalSign(b, 2) * side;
    qz_position(0, 0, kInPlaneMI, 0, kRotationOB, 0, kDepthMI, 0);
    // The facing signs choose the section: 1 and -1 take the wall or roof section, while a wall
    // pair facing -1 and 1 takes wallSection2.
    if (fa == 1 && fb == -1) made = qz_beam(kind == kSingleWallOpposite ? tie->wallSection : tie->section, p1, p2);
    if (fa == -1 && fb == 1 && kind == kSingleWallOpposite) made = qz_beam(tie->wallSection2, p1, p2);
  }
  // The attribute and the end joints need the tie's id, so without a beam none of them is made.
  if (made > 0) {
    std::snprintf(TiePurlinProfileText(), kTiePurlinProfileSize, "%s", PartProfileName(a).c_str());
    qz_insert_attribute_string("PurlinProf", made, TiePurlinProfileText());
    SetPlaneToPart(made);
    // "leftright" reverses the offset for the joints as it did for the tie: spacing 60 becomes
    // -60.
    if (leftright) side = -side;
    const double offset = side * tie->spacing;
    CreateTieEndJoint(a, 0, made, 0, offset, tie->inset, tie->tieKind, macro, kind, 1);
    CreateTieEndJoint(b, made, 0, 0, offset, tie->inset, tie->tieKind, macro, kind, 1);
  }
  return 0;
}

int SingleTieMacro6(qz_macro_s* input) {
  const int macro = input->id;
  CrWorkPlaneKeeper keep;
  const int userStrut = IntAttributeOrZero(macro, "tietype");
  // Slot 0 is the count and the members stand in slots 1 and 2, the layout the ordering, the eaves
  // check and the tie functions index by.
  int purlins[3] = {2, 0, 0}, first = 0, second = 0;
  geo_point_s picked(0, 0, 0);
  qz_get_macro_input_first(macro, 1, &first);
  qz_get_macro_input_first(macro, 2, &second);
  // One member picked as both would be tied or strutted to itself: refused before anything is made, as a member
  // missing from the picks is (its profile is none the macro takes).
  if (first > 0 && first == second) {
    ReportRunCause("macro", input->number, "nothing is made", "%d is picked twice, as the first and the second member",
                   first);
    qz_joint_message(kMsgTieProfile, 1);
    return 0;
  }
  if (userStrut < kFirstOtherInput) {
    purlins[1] = first;
    purlins[2] = second;
    qz_get_macro_input_point(macro, 3, &picked);
    // Both members must pass before either is used, and the work plane is put back before the
    // message goes out.
    for (int i = 1; i <= 2; ++i)
      if (!CheckPartProfileAllowed(purlins[i])) {
        keep.restore();
        qz_joint_message(kMsgTieProfile, 1);
        return 0;
      }
  }
  // A user point, so that it follows the work plane.
  geo_point_s* position = PointAt(picked.x, picked.y, picked.z);
  Tie tie{};
  // From here on purlins[1] is the lower member, whichever was picked first.
  const int kind = OrderSingleTiePurlins(purlins, &tie);
  // Roof pairs are not tested for an eaves beam. The test stands before the branch, so it holds
  // for struts as well as ties.
  if ((kind == kSingleWallSameFacing || kind == kSingleWallOpposite) && HasEavesBeam(purlins)) {
    std::printf("\nThis macro cannot connect to an eaves beam\n");
    keep.restore();
    qz_joint_message(kMsgTieEavesBeam, 1);
    return 0;
  }
  if (userStrut < kFirstStrutType) {
    // Two members that do not fit together take no tie: nothing is made, and the run is refused as the macro's
    // other refusals are, so it is not shown as done.
    std::string cause;
    if (!CheckSingleTieParts(purlins, &cause)) {
      std::printf("Failed Validation Check.\n");
      ReportRunCause("macro", input->number, "nothing is made", "%s", cause.c_str());
      keep.restore();
      qz_joint_message(kMsgMembersApart, 1);
      return 0;
    }
    // A tie table that gives the purlin nothing (named on standard error) leaves the tie asked for unmade: the
    // macro ends failed.
    if (CreateSingleTie(kind, purlins, position, &tie, macro) == kMsgTieTables) {
      keep.restore();
      SetJointFailed(kMsgTieTables);
      return 0;
    }
  } else if (CreatePurlinStrut(purlins[1], purlins[2], userStrut, position, macro) < 0) {
    // Only a negative id counts as a refusal.
    keep.restore();
    qz_joint_message(kMsgNoStrut, 1);
    return 0;
  }
  return 1;
}
