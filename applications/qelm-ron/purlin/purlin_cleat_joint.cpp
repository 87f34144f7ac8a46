// The purlin cleat joint's entries, its body and the body's first half: the
// defaults, checks and choices up to the joint's work plane; see
// purlin_cleat_joint.h. The building sequence is purlin_cleat_sequence.cpp.
#include "applications/qelm-ron/purlin/purlin_cleat_joint.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/end_bay_tables.h"
#include "applications/qelm-ron/common/firewall_tables.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/common/profile_checks.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/common/table_file.h"
#include "applications/qelm-ron/common/text_comparison.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/purlin/purlin_cleat_messages.h"
#include "applications/qelm-ron/purlin/purlin_cleat_run.h"
#include "applications/qelm-ron/purlin/purlin_cleat_state.h"
#include "applications/qelm-ron/purlin/purlin_plane_checks.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "applications/qelm-ron/purlin/purlin_webs.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"
#include "tools/interface/tool_dstring.h"

namespace {

constexpr double kDefaultFireEndGap = 35.0;
constexpr double kThroughReach = 1000.0;
constexpr double kUpsideDepthTolerance = 0.5;

bool Contains(const char* text, const char* part) { return std::strstr(text, part) != nullptr; }

// Steps 1 and 2: the record's defaults and the number of purlins.
bool ResetAndCount(PurlinCleatRun& run) {
  // P is the run's own copy of the record, so each default written here is seen by the later steps
  // and by BuildPurlinCleat but not by the caller. The values at 984, 992 and 44 are cleared first
  // whatever came in; two of them are then filled again below, so 984 ends as 0.0 and 44 as 1,
  // while 992 stays unset.
  qz_joint_parameters_s& P = run.P;
  ParamDouble<984>(P) = QZ_DEFAULT_DOUBLE;
  ParamDouble<992>(P) = QZ_DEFAULT_DOUBLE;
  ParamInt<44>(P) = QZ_DEFAULT;
  std::snprintf(PurlinCleatState().UnsetNumberText, CR_NUMBERING_TEXT_SIZE, "%d", -2147483647);
  // Zero at byte 4 counts as not given and becomes the unset value, unlike byte 64, where an unset
  // value becomes 0.
  if (ParamInt<4>(P) == 0) ParamInt<4>(P) = QZ_DEFAULT;
  if (!ParamText<1344>(P)[0]) SetParamText<1344>(P, "SA");
  if (qz_unset(ParamInt<36>(P))) ParamInt<36>(P) = 1;
  if (qz_unset(ParamInt<44>(P))) ParamInt<44>(P) = 1;
  if (qz_unset(ParamInt<64>(P))) ParamInt<64>(P) = 0;
  if (qz_unset(ParamDouble<984>(P))) ParamDouble<984>(P) = 0.0;

  // The arrays for purlins, their systems and sleeve lines have two places, so a larger count must
  // stop here, before RafterAndPurlins loops up to purlinCount.
  if (run.purlinCount > 2) {
    qz_joint_message(kMsgTooManyPurlins, 1);
    return false;
  }
  if (run.purlinCount > 1 && ParamDouble<744>(P) == 1.0) {
    qz_joint_message(kMsgCutPurlinsWithTwoPurlins, 1);
    return false;
  }
  // Kind 3 is not refused for a pair in variant 1: the joint goes on with a warning and kind 0,
  // which ChecksInJointPlane later turns into 1 or 2. The value at 976 is unset as well.
  // FireModeStubAndStandard therefore takes a stub offset for a single purlin only.
  if (run.purlinCount == 2 && ParamInt<0>(P) == 3 && run.variant == 1) {
    SetJointWarning(kMsgEndBayWithTwoPurlins);
    ParamInt<0>(P) = 0;
    ParamDouble<976>(P) = QZ_DEFAULT_DOUBLE;
  }
  if (run.purlinCount == 2 && ParamInt<0>(P) == 4) ParamInt<0>(P) = 2;
  return true;
}

// Steps 3 to 5: fire-rated mode, the stub length of joint 28, numbering and bolt standard.
bool FireModeStubAndStandard(PurlinCleatRun& run) {
  qz_joint_parameters_s& P = run.P;
  PurlinCleatProcessState& state = PurlinCleatState();
  const int fire = TruncatedInt(ParamDouble<344>(P));
  // A value of 1 switches fire rating on in every variant. A value of 2 does so in variant 6, and
  // in variant 2 if 320 is given and the kind is not 2. The state outlives the run and is shared
  // with the bolt functions, so it is written as 1 or 0 each time and no earlier joint's mode
  // stays behind.
  state.FireRatedMode = fire == 1 ||
                                (run.variant == 2 && fire == 2 && !qz_unset(ParamDouble<320>(P)) && ParamInt<0>(P) != 2) ||
                                (run.variant == 6 && fire == 2)
                            ? 1
                            : 0;
  // Fixing the kind at 1 here keeps the automatic choice in ChecksInJointPlane from giving a pair
  // of purlins kind 2.
  if (state.FireRatedMode == 1 && run.variant == 6 && fire == 1 && ParamInt<0>(P) == 0) ParamInt<0>(P) = 1;

  if (ParamInt<0>(P) == 3 && run.variant == 1) {
    // The offset moves from the record to the stub: once checked, 976 is unset, so from here on
    // run.stub.Value3 is its only holder.
    run.stub.Value3 = ParamDouble<976>(P);
    if (ParamDouble<976>(P) < 0.0) {
      qz_joint_message(kMsgNegativeStubOffset, 1);
      return false;
    }
    ParamDouble<976>(P) = QZ_DEFAULT_DOUBLE;
  }

  AddMarkPrefix(run.joint->texts20[1], CR_MARK_PREFIX_F);
  AddMarkPrefix(run.joint->texts20[2], CR_MARK_PREFIX_CR);
  char* standard = run.joint->text80;
  // The order decides which standard wins: a text given at 1604 first, then the fire standard,
  // then the default. The result goes into the caller's joint through the pointer, unlike the
  // defaults in P.
  if (ParamText<1604>(P)[0])
    tool_strlcpy(standard, ParamText<1604>(P), sizeof run.joint->text80);
  else if (state.FireRatedMode == 1)
    std::snprintf(standard, sizeof run.joint->text80, "4.6FIRE");
  else
    DefaultBoltStandard(standard, 2);
  return true;
}

// Steps 6 and 7: the rafter and its twin, the purlins and their sleeve lines.
bool RafterAndPurlins(PurlinCleatRun& run) {
  qz_joint_parameters_s& P = run.P;
  FindTwinPart(run.rafter, &run.twin);
  // This marks the joint as failed but does not return, so the steps after it still run.
  if (run.twin > 0 && ParamDouble<744>(P) == 1.0 && ParamInt<12>(P) == 0) qz_set_joint_status(CR_STATUS_FAILED);
  qz_profile_data(run.rafter, &run.rafterData);
  qz_part_profile(run.rafter, run.rafterProfile);
  qz_part_extrema(run.rafter, &run.rafterBox);
  if (run.twin > 0) qz_part_extrema(run.twin, &run.twinBox);
  // With a twin the joint's middle is the middle of the gap between the two boxes, which takes the
  // rafter to be on the lower x side. A rafter box ending at x = -5 and a twin box starting at 5
  // give 0. Without a twin it is the middle of the rafter's own box. JointPlane puts its origin
  // here.
  run.middleX = run.twin > 0 ? (run.rafterBox.xmax + run.twinBox.xmin) / 2.0
                             : (run.rafterBox.xmin + run.rafterBox.xmax) / 2.0;

  for (int i = 0; i < run.purlinCount; ++i) {
    qz_part_coord_system(run.purlin[i], &run.purlinSystem[i]);
    qz_profile_data(run.purlin[i], &run.purlinData[i]);
    if (!CheckPartHasExtent(run.purlin[i])) return false;
  }
  qz_part_coord_system(run.rafter, &run.rafterSystem);
  qz_part_profile(run.purlin[0], run.purlinProfile);
  // A result other than 0 means that no sleeve line was found. This line belongs to purlin 0; the
  // second purlin's is read in SleeveProfileAndEndBays.
  if (ReadSleeveData(run.purlinProfile, &run.sleeve[0], run.sleeveProfileName[0])) {
    qz_joint_message(kMsgNoSleeveRow, 1);
    return false;
  }
  for (int i = 0; i < run.purlinCount; ++i)
    if (!CheckPartProfileAllowed(run.purlin[i])) {
      qz_joint_message(kMsgPurlinNotUsable, 1);
      return false;
    }
  return true;
}

// Step 8: the cleat of joint 102 and whether the rafter bolts go through the cleat alone.
void Joint102CleatAndCleatOnlyBolts(PurlinCleatRun& run) {
  qz_joint_parameters_s& P = run.P;
  Sleeve& s0 = run.sleeve[0];
  const int fixing = ParamInt<12>(P);
  const bool sleeveType2or3 = s0.SleeveType == 2 || s0.SleeveType == 3;
  const char* text = ParamText<1364>(P);
  if (run.variant == 2 && ParamInt<96>(P) <= 1) {
    // A result of 0 takes the second cleat length and sends the rafter bolts through more than the
    // cleat. With another result the cleat-only choice follows the general rule, but without its
    // MDX-JC case, and byte 96 becomes 2, which also keeps SleeveProfileAndEndBays from making the
    // same lookup for purlin 1.
    const int found = ReadTernikCleatData(Height(run.purlinData[0]), fixing == 1 ? 0 : 1, s0.CleatName,
                                          ParamText<1844>(P), &ParamDouble<448>(P));
    if (found == 0) {
      s0.CleatLength = s0.SecondCleatLength;
      run.cleatOnlyRafterBolts = 0;
    } else {
      run.cleatOnlyRafterBolts = fixing == 1 && sleeveType2or3 && !text[0] ? 1 : 0;
      ParamInt<96>(P) = 2;
    }
    return;
  }
  // Cleat-only bolts need fixing 1 and sleeve type 2 or 3. A cleat named in the record rules them
  // out, except a name starting with MDX-JC on sleeve type 3.
  run.cleatOnlyRafterBolts =
      fixing == 1 && sleeveType2or3 && (!text[0] || (BeginsWith(text, "MDX-JC") && s0.SleeveType == 3)) ? 1 : 0;
}

// Steps 9 and 10: sleeve types 6 and 9, and the Z cleats of sleeve type 3.
void SleeveTypeCleats(PurlinCleatRun& run) {
  qz_joint_parameters_s& P = run.P;
  Sleeve& s0 = run.sleeve[0];
  const int fireRated = PurlinCleatState().FireRatedMode;
  const double h = Height(run.purlinData[0]);
  if (s0.SleeveType == 6 && TruncatedInt(ParamDouble<344>(P)) != 0) {
    s0.SleeveLength += 56.0;
    s0.CleatLength = 180.0;
  }
  if (s0.SleeveType == 9 && Contains(run.purlinProfile, "TOLM-ZED") && fireRated == 1) {
    s0.CleatBoltDistance = 47.0;
    const struct {
      double below;
      double length;
      const char* name;
    } kTolmCleats[] = {{126.0, 136.0, "TOLM-G736-CLT"}, {156.0, 136.0, "TOLM-G737-CLT"},
                       {201.0, 136.0, "TOLM-G738-CLT"}, {1e300, 150.0, "TOLM-G739-CLT"}};
    // The rows are in rising order and the first limit above the depth wins, so the order must
    // stay. A depth of 150 passes 126 and stops at 156, giving length 136 and TOLM-G737-CLT; a
    // depth of exactly 126 takes that row too. The limit of 1e300 catches every greater depth.
    for (const auto& c : kTolmCleats)
      if (h < c.below) {
        s0.CleatLength = c.length;
        tool_strlcpy(s0.CleatName, c.name, sizeof s0.CleatName);
        break;
      }
  }
  // Everything below is for sleeve type 3 alone.
  if (s0.SleeveType != 3) return;
  if (!ParamText<1364>(P)[0] && !Contains(run.purlinProfile, "MDX-SKW")) {
    const int inclined = IsRafterInclined(run.rafterSystem);
    if (ReadZCleatData(&run.zCleat, h) == 0) {
      // The tests run by priority: an inclined rafter outranks fire rating, which outranks fixing
      // 1, and choice 2 is what remains. An inclined rafter in a fire-rated joint thus takes
      // choice 0 and skips the sleeve change tied to choice 3. If the table read fails, the cleat
      // from the sleeve line stays.
      int choice = 2;
      if (inclined == 1)
        choice = 0;
      else if (fireRated == 1)
        choice = 3;
      else if (ParamInt<12>(P) == 1)
        choice = 1;
      const ZCleatChoice& taken = run.zCleat.Choices[choice];
      // A length of 0 says the depth has no cleat of that kind: a cleat of no length cannot be made, so the
      // record is not used, as when the table has none for the depth.
      if (taken.CleatLength > 0) {
        if (choice == 3) {
          s0.SleeveLength += 30.0;
          s0.EndDistance -= 2.0;
        }
        tool_strlcpy(s0.CleatName, taken.CleatName, sizeof s0.CleatName);
        s0.CleatKind = taken.CleatKind;
        s0.CleatLength = taken.CleatLength;
      } else {
        ReportBadTable(run.zCleat.Path.c_str(), run.zCleat.Line,
                       "the cleat length %g of %s, the cleat this joint takes, cannot be (it must be above 0); the "
                       "record is not used",
                       taken.CleatLength, taken.CleatName);
      }
    }
  }
  // This depends only on fire rating and fixing, so it applies also when the record names its own
  // cleat or no Z cleat was taken.
  if (fireRated == 1 && ParamInt<12>(P) == 1) {
    s0.SleeveLength += 30.0;
    s0.EndDistance -= 2.0;
  }
}

// Step 11: the sleeve profile, purlin 1's sleeve line and the end bays.
bool SleeveProfileAndEndBays(PurlinCleatRun& run) {
  qz_joint_parameters_s& P = run.P;
  tool_strlcpy(run.sleeveProfile, run.sleeveProfileName[0], sizeof run.sleeveProfile);
  if (run.purlinCount != 2) return true;
  char profile1[kTableTextSize] = {};
  qz_part_profile(run.purlin[1], profile1);
  if (ReadSleeveData(profile1, &run.sleeve[1], run.sleeveProfileName[1])) {
    qz_joint_message(kMsgNoSleeveRow, 1);
    return false;
  }
  if (run.variant == 2 && ParamInt<96>(P) <= 1) {
    if (ReadTernikCleatData(Height(run.purlinData[0]), ParamInt<12>(P) == 1 ? 0 : 1, run.sleeve[1].CleatName,
                            ParamText<1604>(P), &ParamDouble<456>(P)) == 0)
      run.sleeve[1].CleatLength = run.sleeve[1].SecondCleatLength;
  }
  const Sleeve& s0 = run.sleeve[0];
  auto take_end_bay = [&] {
    // The lookup uses run.purlinProfile as it stands at the call, so the switch to the wider
    // purlin below must come first. On failure both sleeve lengths and the sleeve profile keep
    // their values.
    if (ReadHeavyEndBayData(run.purlinProfile, &run.endBay)) return false;
    run.sleeve[0].SleeveLength = run.sleeve[1].SleeveLength = run.endBay.SleeveLength;
    tool_strlcpy(run.sleeveProfile, run.endBay.SleeveProfile, sizeof run.sleeveProfile);
    return true;
  };
  // When Width2 differs by more than 0.01, the purlin with the larger value decides. With 1.6 and
  // 2.0, purlin 1 gives both the sleeve profile and run.purlinProfile, which FireSettings later
  // uses for its table lookup. The type and sub-type tests still read purlin 0's sleeve line.
  if (std::fabs(Width2(run.purlinData[0]) - Width2(run.purlinData[1])) > 0.01) {
    const int wider = Width2(run.purlinData[1]) > Width2(run.purlinData[0]) ? 1 : 0;
    if (wider == 1) tool_strlcpy(run.purlinProfile, profile1, sizeof run.purlinProfile);
    tool_strlcpy(run.sleeveProfile, run.sleeveProfileName[wider], sizeof run.sleeveProfile);
    const int kind = ParamInt<0>(P);
    if (TruncatedInt(ParamDouble<744>(P)) == 0 && (kind == 0 || kind == 2) &&
        ((s0.SubType == 1 && s0.SleeveType == 2) || (s0.SubType == 2 && s0.SleeveType == 3)))
      take_end_bay();
  } else if (ParamInt<0>(P) == 3 && s0.SleeveType != 1) {
    // Two bolt rows are set only if the end bay line was really read; otherwise the count from the
    // sleeve line stays.
    const bool type6 = s0.SleeveType == 6;
    if (take_end_bay() && type6) run.sleeve[0].BoltRows = 2;
  }
  return true;
}

// Step 12: the fire settings of a fire-rated run, read or computed.
bool FireSettings(PurlinCleatRun& run) {
  PurlinCleatProcessState& state = PurlinCleatState();
  if (state.FireRatedMode != 1) return true;
  qz_joint_parameters_s& P = run.P;
  Sleeve& s0 = run.sleeve[0];
  FirewallSettings& fire = state.FirewallSettings;
  const int mode = TruncatedInt(ParamDouble<344>(P));
  if (mode == 1 || (s0.SleeveType == 6 && ParamDouble<344>(P) == 2.0)) {
    ReadFirewallData(run.purlinProfile, &fire);
    if (s0.SleeveType == 6) {
      if (mode == 1) {
        fire.SlotMode = kSlotModePurlins;
        // With the purlins slotted, the distance from the rafter centre is counted from the plain
        // end gap, so the difference to the fire gap is added here. End gap 10, fire gap 35 and
        // distance 40 give 65, and 10 + 65 equals 35 + 40. With cleat and sleeve slotted, the fire
        // gap itself is used and the distance must stay.
        s0.CleatBoltDistance += fire.FireEndGap - s0.PurlinEndGap;
      } else {
        fire.SlotMode = kSlotModeCleatAndSleeve;
      }
    }
    return true;
  }
  const double diameter = s0.StayBoltDiameter;
  qz_screw_diameter(&run.bolt) = diameter;
  // The tolerance has to be set before the hole is computed from it, and both values stay in the
  // run's bolt record.
  BoltTolerance(&run.bolt) = DefaultTwoOrThree(diameter, QZ_DEFAULT_DOUBLE);
  const double hole = diameter + BoltTolerance(&run.bolt);
  if (hole > ParamDouble<320>(P)) {
    qz_joint_message(kMsgFireBoltTooLarge, 1);
    return false;
  }
  // The slot is what the opening at 320 leaves beyond the round hole: diameter 12, tolerance 2 and
  // opening 35 give 35 - 14 = 21. An opening equal to the hole passes the check and gives a slot
  // of 0.
  fire.SlotLength = ParamDouble<320>(P) - hole;
  if (qz_unset(ParamDouble<328>(P))) ParamDouble<328>(P) = kDefaultFireEndGap;
  fire.FireEndGap = ParamDouble<328>(P);
  fire.SlotMode = kSlotModeCleatAndSleeve;
  return true;
}

// Step 14: the joint's own work plane, on the rafter's centre, x along purlin 0.
void JointPlane(PurlinCleatRun& run) {
  const qz_plane_s& purlin = run.purlinSystem[0];
  const geo_point_s O = *purlin.origin, X = *purlin.x_point, Y = *purlin.y_point;
  geo_point_s *W0 = nullptr, *W1 = nullptr, *W2 = nullptr;
  qz_point(&W0, run.middleX, 0.0, 0.0);
  // Reversing both x and y turns the plane half a turn about z, so y points up again for an
  // upside-down purlin and the plane keeps its handedness.
  const double s = run.upside == 1 ? 1.0 : -1.0;
  qz_point_add(&W1, W0, s * (X.x - O.x), s * (X.y - O.y), s * (X.z - O.z));
  qz_point_add(&W2, W0, s * (Y.x - O.x), s * (Y.y - O.y), s * (Y.z - O.z));
  // The sign tells the bolt stages on which side purlin 0 lies. For an upright purlin with O.x =
  // 4000 and X.x = 0, the new x runs toward the rafter, the purlin lies at negative x, and sign 1
  // puts its bolts at -1 times their distance.
  run.sign = (run.upside == 1 ? O.x > X.x : X.x > O.x) ? 1 : -1;
  qz_set_plane(W0, W1, W2);
}

// Step 15: checks and choices in the joint's plane.
bool ChecksInJointPlane(PurlinCleatRun& run) {
  qz_joint_parameters_s& P = run.P;
  const qz_plane_s& R = run.rafterSystem;
  auto off = [](double a, double b) { return std::fabs(a - b) > kSquareTolerance; };
  // The rafter's x axis may leave its origin only along z. Its y axis may lean in x and y or along
  // z, but not both: an offset of (0.7, 0.7, 0) passes, while (0.7, 0, 0.7) is refused.
  if (off(R.x_point->x, R.origin->x) || off(R.x_point->y, R.origin->y) ||
      ((off(R.y_point->x, R.origin->x) || off(R.y_point->y, R.origin->y)) && off(R.y_point->z, R.origin->z))) {
    qz_joint_message(kMsgRafterNotSquare, 1);
    return false;
  }
  // A pair whose webs face opposite ways does not match either: one sleeve and one bolt line cannot lie on both
  // webs, and a channel's box is the same whichever way it faces, so the level test cannot see it.
  // Asked first: a Z drawn the other way has its flanges, and so its box's side, where the other's are not, and the
  // level test would give that as the cause. The message stays the level test's, with the cause on standard error.
  if (run.purlinCount == 2 &&
      PurlinWebsFaceApart(run.purlinSystem[0], run.purlinData[0], run.purlinSystem[1], run.purlinData[1])) {
    ReportPurlinWebsFaceApart(kMsgPurlinsNotLevel, run.purlin[0], run.purlinData[0], run.purlin[1],
                              run.purlinData[1]);
    qz_joint_message(kMsgPurlinsNotLevel, 1);
    return false;
  }
  if (run.purlinCount == 2 && !CheckPurlinsLevel(run.joint)) {
    qz_joint_message(kMsgPurlinsNotLevel, 1);
    return false;
  }
  const qz_plane_s& p0 = run.purlinSystem[0];
  // Both points of purlin 0 must be more than 1000 from x = 0. Distances of 4000 and 3000 make it
  // a through purlin; 4000 and 0 mean that it stops at the rafter.
  run.throughPurlin =
      BeyondRounding(std::fabs(p0.origin->x), kThroughReach) && BeyondRounding(std::fabs(p0.x_point->x), kThroughReach)
          ? 1
          : 0;
  // A reference into P, so the kind chosen here is what BuildPurlinCleat reads. Later tests
  // override earlier ones: a missing sleeve or unequal purlin heights force kind 1 even where 2
  // was given.
  int& kind = ParamInt<0>(P);
  if (kind == 0) {
    if (run.purlinCount == 1 || run.connectionType == 11 || run.connectionType == 12 ||
        (run.sleeve[0].SleeveType == 2 && !qz_unset(ParamDouble<320>(P))))
      kind = 1;
    else
      kind = 2;
  }
  // The earlier steps compare the fixing as it was given, so an unset one does not count as 1
  // there; from here on it does.
  if (qz_unset(ParamInt<12>(P))) ParamInt<12>(P) = 1;
  if (std::strcmp(run.sleeveProfile, "NONE") == 0) {
    kind = 1;
    run.sleeveDepth = Width2(run.purlinData[0]);
  } else {
    qz_section_data(run.sleeveProfile, &run.sleeveData);
    run.sleeveDepth = Width2(run.sleeveData);
  }
  if (run.purlinCount == 2 && Height(run.purlinData[0]) != Height(run.purlinData[1])) {
    kind = 1;
    const int cut = 1;
    qz_update_attribute_int("cut", run.joint->field1, &cut);
  }
  return true;
}

}  // namespace

bool PreparePurlinCleat(PurlinCleatRun& run) {
  // The order matters: defaults come before the steps that read them, sleeve lines before the
  // cleats and fire settings that change them, and the upright check before JointPlane, which
  // needs run.upside. The first failure ends the joint before anything is built.
  if (!ResetAndCount(run) || !FireModeStubAndStandard(run) || !RafterAndPurlins(run)) return false;
  Joint102CleatAndCleatOnlyBolts(run);
  SleeveTypeCleats(run);
  if (!SleeveProfileAndEndBays(run) || !FireSettings(run)) return false;
  if (!CheckPurlinsUpright(run.joint, run.purlinSystem, run.rafterSystem, run.purlinData, run.sleeve, &run.upside,
                           &run.connectionType))
    return false;
  JointPlane(run);
  return ChecksInJointPlane(run);
}

bool ApplyPurlinCleatPresets(int number, qz_joint_s* joint, qz_joint_parameters_s& P) {
  struct Presets {
    int number, variant;
    PurlinCleatStiffenerPreset stiffener;
    PurlinCleatFirePreset fire;
    bool unsetFinish, own119;
  };
// The table and the entry functions at the end expand the same joint list, so a joint added to the
// list gets both its presets and its entry.
#define QZ_PURLIN_CLEAT_PRESETS(n, variant, stiffener, fire, finish, own119) {n, variant, stiffener, fire, finish, own119},
  static const Presets kPresets[] = {QZ_PURLIN_CLEAT_JOINTS(QZ_PURLIN_CLEAT_PRESETS)};
#undef QZ_PURLIN_CLEAT_PRESETS
  for (const Presets& e : kPresets) {
    if (e.number != number) continue;
    int& stiffener = ParamInt<8>(P);
    switch (e.stiffener) {
      case kStiffenerKept: break;
      case kStiffenerNone: stiffener = 0; break;
      case kStiffenerUnset: stiffener = QZ_DEFAULT; break;
      // A cleat named in the record switches the stiffener off; without a name it is on.
      case kStiffenerUnlessNamed: stiffener = ParamText<1364>(P)[0] ? 0 : 1; break;
    }
    if (e.fire == kFireOff) ParamDouble<344>(P) = 0.0;
    if (e.fire == kFireVariant) ParamDouble<344>(P) = 2.0;
    if (e.unsetFinish) ParamInt<40>(P) = QZ_DEFAULT;
    if (e.own119) {
      double& sleeveBolts = ParamDouble<736>(P);
      // A value within 0.1 of 2 leaves the choice to the joint: no sleeve bolts for one purlin,
      // sleeve bolts for a pair. Other values are kept, and the two texts below are filled only
      // when empty.
      if (std::fabs(sleeveBolts - 2.0) < 0.1) sleeveBolts = joint->secondary_count == 1 ? 0.0 : 1.0;
      if (!joint->texts20[6][0]) tool_strlcpy(joint->texts20[6], "ST\\1", sizeof joint->texts20[6]);
      if (!joint->texts20[7][0]) tool_strlcpy(joint->texts20[7], "ZK\\1", sizeof joint->texts20[7]);
    }
    return true;
  }
  // An unlisted number changes neither the joint nor the record.
  return false;
}

int CheckPurlinsUpright(const qz_joint_s* joint, const qz_plane_s purlinSystems[2], const qz_plane_s& rafterSystem,
                        const qz_profile_data_s purlins[2], const Sleeve sleeves[2], int* upside,
                        int* connectionType) {
  const int count = joint->secondary_count > 1 ? 2 : 1;
  int result = 1;
  // Purlins of different sub-types make the result 0 without a message from here, and
  // *connectionType keeps the caller's value. The upside-down check still runs.
  if (count == 2 && sleeves[0].SubType != sleeves[1].SubType)
    result = 0;
  else
    *connectionType = sleeves[0].SubType;
  int up[2] = {1, 1};
  {
    CrWorkPlaneKeeper kept;
    const qz_plane_s& own = purlinSystems[0];
    SetPlaneFromPoints(own.origin, own.x_point, own.y_point);
    // In purlin 0's plane, a y point on the same side as the rafter means upside down. With the
    // rafter at y = -250, a y point at 1 gives a negative product and stays upright; with the
    // rafter at 250 it gives -1.
    for (int i = 0; i < count; ++i)
      if (purlinSystems[i].y_point->y * rafterSystem.origin->y > 0.0) up[i] = -1;
  }
  const int ct = *connectionType;
  for (int i = 0; i < count; ++i) {
    if (up[i] != -1) continue;
    // Turning a purlin over is accepted only if its two bolt rows then fall on the same heights,
    // and not for connection types 1 to 4. Depth 200, stay height 65 and row spacing 70 leave 200
    // - 130 - 70 = 0 and pass; spacing 60 leaves 10, above the tolerance of 0.5.
    const bool refused = (ct >= 1 && ct <= 4) ||
                         std::fabs(Height(purlins[i]) - 2.0 * sleeves[i].StayHeight - sleeves[i].RowSpacing) >
                             kUpsideDepthTolerance;
    if (refused) {
      // Purlin 1's message number must stay three above purlin 0's. On this return *upside is left
      // unwritten.
      qz_joint_message(kMsgPurlin0UpsideDown + 3 * i, 1);
      return 0;
    }
  }
  *upside = up[0];
  return result;
}

int PurlinCleatJoint(int variant, qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolt,
                     qz_weld_parameters_s weld) {
  auto run = std::make_unique<PurlinCleatRun>();
  run->variant = variant;
  run->joint = joint;
  run->P = parameters;
  run->bolt = bolt;
  run->weld = weld;
  run->purlinCount = joint->secondary_count;
  run->rafter = joint->primary;
  run->purlin[0] = joint->secondary[0];
  // With one purlin the second place is 0, and purlinCount keeps the steps from using it.
  run->purlin[1] = joint->secondary_count > 1 ? joint->secondary[1] : 0;
  if (!PreparePurlinCleat(*run)) return 0;
  return BuildPurlinCleat(*run);
}

// Each entry takes its records by value, so the presets change only that copy before it is passed
// on, while texts filled in the joint reach the caller.
#define QZ_DEFINE_PURLIN_CLEAT_ENTRY(n, variant, stiffener, fire, finish, own119)                        \
  int PurlinCleatJoint##n(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolt, \
                          qz_weld_parameters_s weld) {                                                    \
    ApplyPurlinCleatPresets(n, joint, parameters);                                                        \
    return PurlinCleatJoint(variant, joint, parameters, bolt, weld);                                      \
  }
QZ_PURLIN_CLEAT_JOINTS(QZ_DEFINE_PURLIN_CLEAT_ENTRY)
#undef QZ_DEFINE_PURLIN_CLEAT_ENTRY
