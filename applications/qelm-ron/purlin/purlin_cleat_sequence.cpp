// The purlin cleat joint's building sequence: stub or sleeve, cleat, end
// fittings, purlin and sleeve bolts, the cleat's weld or rafter bolts, the
// stiffener, the rafter stays, the stay-position bolts of joint 28, the bolt
// through a lipped-C rafter and its stay plates, and the joint's result.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cleat_tables.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/object_relations.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/stub_tables.h"
#include "applications/qelm-ron/common/table_file.h"
#include "applications/qelm-ron/purlin/cleat_hole_groups.h"
#include "applications/qelm-ron/purlin/cleat_rafter_bolts.h"
#include "applications/qelm-ron/purlin/cleat_seat.h"
#include "applications/qelm-ron/purlin/purlin_cleat.h"
#include "applications/qelm-ron/purlin/purlin_cleat_messages.h"
#include "applications/qelm-ron/purlin/purlin_cleat_run.h"
#include "applications/qelm-ron/purlin/purlin_plane_checks.h"
#include "applications/qelm-ron/purlin/purlin_rafter_stays.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "applications/qelm-ron/purlin/purlin_sleeve.h"
#include "applications/qelm-ron/purlin/purlin_stub.h"
#include "applications/qelm-ron/purlin/purlin_stay_members.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_weld.h"
#include "tools/interface/tool_dstring.h"

namespace {

constexpr double kTallestCleat = 450.0;


void SetCutAttribute(const qz_joint_s* joint) {
  const int cut = 1;
  qz_update_attribute_int("cut", joint->field1, &cut);
}

// The purlin the sleeve and the cleat are built on: purlin 0 unless purlin 1 is higher.
int TakenPurlin(const PurlinCleatRun& run) {
  return run.purlinCount == 1 || Height(run.purlinData[0]) >= Height(run.purlinData[1]) ? 0 : 1;
}

PurlinBoltSetting BoltSetting(const PurlinCleatRun& run, int i) {
  PurlinBoltSetting s;
  s.joint = run.joint;
  s.parameters = run.P;
  s.purlin = run.purlinData[i];
  s.sleeve = run.sleeve[i];
  s.connectionType = run.connectionType;
  s.sign = run.sign;
  s.throughPurlin = run.throughPurlin;
  s.sleevePart = run.sleevePart;
  return s;
}

// Step 16: the stub of an end bay, or the sleeve. False when the joint stops.
bool StubOrSleeve(PurlinCleatRun& run) {
  qz_joint_parameters_s& P = run.P;
  Sleeve& s0 = run.sleeve[0];
  const int kind = ParamInt<0>(P);
  if (kind == 3 && s0.SleeveType == 1) {
    if (ReadStubData(run.purlinProfile, &run.stub)) {
      qz_joint_message(kMsgNoStubRow, 1);
      return false;
    }
    run.stub.Value0 = s0.ColumnSpacing;
    run.stubPart = CreatePurlinStub(run.joint, P, run.purlinData[0], run.stub, run.connectionType);
    return true;
  }
  if ((kind == 2 || kind == 3) && ParamDouble<744>(P) == 0.0) {
    const int taken = TakenPurlin(run);
    if (s0.SubType != 13) s0.DepthOffset -= (run.sleeveDepth - Width2(run.purlinData[taken])) / 2.0;
    SetPurlinPlane(run.joint, taken);
    const int from = Width2(run.purlinData[0]) > Width2(run.purlinData[1]) ? 0 : 1;
    tool_strlcpy(run.sleeveProfile, run.sleeveProfileName[from], sizeof run.sleeveProfile);
    run.sleevePart = CreateSleeve(run.joint, P, run.sleeveProfile, run.sleeve[from], run.connectionType, taken);
    if (run.sleevePart > 0) {
      // The sleeve bolts, centred on each purlin's web, reach half their length across it. A row whose depth
      // offset (a signed offset, taken as the row gives it) sets the sleeve's web further off the purlin's web
      // than that leaves every sleeve bolt in the air, short of the sleeve: it does not fit the pair, so it is
      // refused as no row, and the sleeve made to be measured goes again.
      for (int i = 0; i < run.purlinCount; ++i) {
        const double off = SleeveWebOffPurlinWeb(run.sleevePart, run.purlin[i], run.sleeve[from].SleeveLength);
        const double reach = SleeveBoltLength(run.purlinData[i]) / 2.0 - Width2(run.purlinData[i]) / 2.0;
        if (off <= reach) continue;
        std::fprintf(stderr,
                     "Zsleeve.dat: the depth offset of the sleeve line of %s sets the %s sleeve's web %.1f mm off "
                     "the purlin's web, beyond its bolts' reach (%.1f): the line is not used\n",
                     run.purlinProfile, run.sleeveProfile, off, reach);
        if (qz_delete_object(run.sleevePart)) run.sleevePart = 0;
        qz_joint_message(kMsgNoSleeveRow, 1);
        return false;
      }
    }
  }
  return true;
}

// Takes back what the joint made for a cleat it refuses, last made first: the cleat, and the sleeve or the stub
// with its bolts, whose purlin ends would otherwise never be fitted, lying on the purlins and connecting nothing.
void RemoveRefusedCleat(PurlinCleatRun& run) {
  if (run.cleatPart > 0 && qz_delete_object(run.cleatPart)) run.cleatPart = 0;
  if (run.sleevePart > 0 && qz_delete_object(run.sleevePart)) run.sleevePart = 0;
  if (run.stubPart > 0) {
    for (int group : SubObjectsOfType(run.stubPart, kObjectTypeBoltGroup)) qz_delete_object(group);
    if (qz_delete_object(run.stubPart)) run.stubPart = 0;
  }
}

// Every group of the purlin bolts through the cleat (step 22) has its bolt, or its fire-rated slotted hole, pass
// through the cleat as made and through the purlin it lists as the end fittings (step 20) will leave it. The joint
// places them at the end gap plus the cleat bolt distance (the fire end gap and half a slot further when the cleat
// is slotted) whatever the cleat's size or kind: an upright cleat is only its section wide along the purlins, and
// the long cleat's bolts on the rafter centre miss purlin ends fitted off it. False, the station named on standard
// error, when one would miss.
bool CleatTakesPurlinBolts(const PurlinCleatRun& run) {
  const PurlinEndFitting fitting =
      PlanPurlinEnds(run.joint, run.P, run.sleeve[0], run.sleevePart, -run.sign, run.throughPurlin);
  geo_extrema_s cleat{};
  qz_part_extrema(run.cleatPart, &cleat);
  auto off = [](double x, double lo, double hi) {
    return OnOrBeyond(x, lo) && OnOrBeyond(hi, x) ? 0.0 : x < lo ? lo - x : x - hi;
  };
  const int two = run.purlinCount == 2 ? 1 : 0;
  for (int i = 0; i < run.purlinCount; ++i) {
    PurlinBoltSetting setting = BoltSetting(run, i);
    setting.throughPurlin = fitting.through;
    for (const CleatBoltStation& at : PurlinCleatBoltStations(setting, run.stubPart, run.cleatPart, i, two)) {
      if (const double miss = off(at.cleatX, cleat.xmin, cleat.xmax)) {
        ReportMessageCause(kMsgCleatTooHigh, "no cleat",
                           "the %s cleat reaches x %.1f to %.1f along the purlins: its purlin bolt%s at x %.1f would "
                           "miss it by %.1f mm",
                           ParamText<1364>(run.P), cleat.xmin, cleat.xmax,
                           at.cleatSlotted ? "'s fire-rated slotted hole" : "", at.cleatX, miss);
        return false;
      }
      double lo = 0.0, hi = 0.0;
      if (at.purlin < 0 || !PurlinReachAfterFitting(run.purlin[at.purlin], fitting, at.purlin, &lo, &hi)) continue;
      if (const double miss = off(at.purlinX, lo, hi)) {
        ReportMessageCause(kMsgCleatTooHigh, "no cleat",
                           "purlin %d, fitted at its end gap, reaches x %.1f to %.1f, short of the %s cleat's bolt: "
                           "the bolt at x %.1f would miss it by %.1f mm",
                           run.purlin[at.purlin], lo, hi, ParamText<1364>(run.P), at.purlinX, miss);
        return false;
      }
    }
  }
  return true;
}

// Steps 17 to 19: cut purlins, the cleat hole data and the cleat. False when the joint stops.
bool CleatOnRafter(PurlinCleatRun& run) {
  qz_joint_parameters_s& P = run.P;
  if (ParamDouble<744>(P) != 0.0) {
    SetCutAttribute(run.joint);
    ParamInt<0>(P) = 0;
  }
  const int higher =
      run.purlinCount == 1 || Height(run.purlinData[0]) >= std::trunc(Height(run.purlinData[1])) ? 0 : 1;
  char profile[kTableTextSize] = {};
  qz_part_profile(run.purlin[higher], profile);
  run.holesFound = ReadCleatHolesPosData(profile, &run.holes, ParamDouble<744>(P)) == 1;
  if (ParamDouble<744>(P) == 1.0 && !ParamText<1364>(P)[0]) {
    // The reader leaves in the record whatever line it read last: a row it did not find (another purlin's, or the
    // other letter's) names no cleat here; the cleat is then the sleeve line's, as without cut purlins.
    if (run.holesFound) {
      const int fixing = ParamInt<12>(P);
      SetParamText<1364>(P, run.holes.CleatName);
      if (fixing == 0 || fixing == 2) tool_strlcat(ParamText<1364>(P), "B", ParamTextWidth<1364>());
    } else {
      std::fprintf(stderr, "zZcleatHolesPos.dat: no 'S' row for %s: the cut purlin takes its sleeve line's cleat\n",
                   profile);
    }
  }

  const int taken = TakenPurlin(run);
  SetPurlinPlane(run.joint, taken);
  bool outOfReach = false;
  run.cleatPart = CreatePurlinCleat(run.joint, P, run.purlinData[taken], run.sleeve[taken], run.purlinSystem[taken],
                                    &run.cleatData, run.connectionType, run.sign, &outOfReach);
  if (outOfReach) {
    // No cleat reaches the purlins' bolts, so the joint stops with its message and what was made for that cleat
    // goes too.
    RemoveRefusedCleat(run);
    return false;
  }
  if (run.cleatPart) {
    geo_extrema_s box{};
    qz_part_extrema(run.cleatPart, &box);
    if (std::fabs(box.ymax - box.ymin) > kTallestCleat) {
      qz_joint_message(kMsgCleatTooHigh, 1);
      return false;
    }
    // A cleat that cannot take the purlins' bolts along the purlins: the message of a cleat the joint cannot make,
    // before any end is fitted or any bolt made.
    if (!CleatTakesPurlinBolts(run)) {
      qz_joint_message(kMsgCleatTooHigh, 1);
      RemoveRefusedCleat(run);
      return false;
    }
  }
  run.result = run.cleatPart;
  return true;
}

// Steps 22 and 23: the purlins to the cleat (with the extra cleat holes) and the sleeve to the purlins.
void PurlinAndSleeveBolts(PurlinCleatRun& run) {
  const qz_joint_parameters_s& P = run.P;
  const bool extraHoles = ParamDouble<760>(P) != 0.0;
  if (run.cleatPart > 0) {
    const int two = run.purlinCount == 2 ? 1 : 0;
    for (int i = 0; i < run.purlinCount; ++i) {
      run.purlinGroups = PurlinBoltGroupList{};
      BoltPurlinsToCleat(BoltSetting(run, i), run.purlinSystem[i], run.stub, run.stubPart, run.cleatData,
                         run.cleatPart, i, two, &run.purlinGroups);
      if (!extraHoles) continue;
      if (run.holesFound) {
        CreateCleatHoleGroups(run.joint, run.cleatPart, run.purlinGroups.count, run.purlinGroups.ids, run.holes);
      } else if (two && i == 0) {
        qz_joint_message(kMsgNoCleatHoleRow, 1);
        run.result = 0;
      }
    }
  }
  if ((run.sleevePart > 0 && run.cleatPart > 0) || TruncatedInt(ParamDouble<736>(P)) == 1) {
    const int two = run.purlinCount == 2 ? 1 : 0;
    for (int i = 0; i < run.purlinCount; ++i) BoltSleeveToPurlins(BoltSetting(run, i), i, two, run.sleeveGroups);
  }
}

// Step 24: the rafter gap, and the weld of a welded cleat.
void CleatWeld(PurlinCleatRun& run) {
  run.rafterGap = GetGapBelowPurlin(run.rafter, run.purlinSystem[0], run.purlinData[0]);
  if (ParamInt<12>(run.P) != 1) return;
  SetCleatWeldAttributes(run.weld, 0, 10, 0, 6.0);
  qz_weld_position_s direction{};
  qz_welding_direction(run.cleatData.type == 5 ? kWeldDirectionMinusY : kWeldDirectionMinusZ, &direction);
  if (run.cleatPart > 0) qz_welding(run.rafter, 1, &run.cleatPart, &direction);
}

// True when the cleat stands upright on the rafter (its axis up the purlin plane's y): its foot is the end of its
// section, so its rafter bolts can pass only through a plate its table row outlines.
bool CleatStandsUpright(int cleat) {
  qz_plane_s system{};
  qz_part_coord_system(cleat, &system);
  return system.origin && system.x_point && !CleatLiesAlong(system);
}

// An upright cleat's foot is the end of its section: its rafter bolts pass through the cleat only by the plate its
// table row outlines. With no such plate (no row, or a row of none) they would stand half the section's height below
// the foot, beside the rafter's flange, through neither part. True then (the row named on standard error).
bool UprightCleatHasNoPlate(const Cleat& record, bool found, const TableSource& source, const char* name) {
  if (found && OutlinesAPlate(record)) return false;
  if (found)
    ReportBadTable(source.path.c_str(), source.line,
                   "the row of %s outlines no plate for the upright cleat's rafter bolts: none made", name);
  return true;
}

// Step 25: the cleat record (read or built) and the cleat's bolts to the rafter.
void RafterBolts(PurlinCleatRun& run) {
  qz_joint_parameters_s& P = run.P;
  const Sleeve& s0 = run.sleeve[0];
  const int fixing = ParamInt<12>(P);
  char* cleatName = ParamText<1364>(P);
  const double spacing = ParamDouble<1016>(P), offset = ParamDouble<1024>(P);
  // A welded cleat on a compound or I-section rafter that was cut: no rafter bolts.
  const bool cutFramedRafter = (std::strstr(run.rafterProfile, "QELM-RON-R") || run.rafterData.type == 1) &&
                               ParamDouble<744>(P) != 0.0 && fixing == 0;
  const bool uprightBolted = fixing != 1 && run.cleatPart > 0 && CleatStandsUpright(run.cleatPart);
  auto refuse = [&] {
    qz_joint_message(kMsgCleatRafterBoltsFailed, 1);
    run.result = 0;
  };
  auto bolt = [&] {
    if (BoltCleatToRafter(run.cleatPart, &run.cleat, run.joint, run.connectionType, ParamText<2984>(P),
                          run.cleatOnlyRafterBolts, P, s0, run.rafterGap))
      refuse();
  };
  if (!(run.cleatOnlyRafterBolts == 0 && fixing == 1) && run.cleatPart > 0) {
    if (!cleatName[0]) SetParamText<1364>(P, s0.CleatName);
    TableSource source;
    bool found = ReadCleatData(cleatName, &run.cleat, &source) == 0;
    if (found) {
      if (!qz_unset(spacing)) run.cleat.FirstValue = spacing;
      if (!qz_unset(offset)) run.cleat.ColumnBoltPosition = offset;
    }
    const bool noPlate = uprightBolted && UprightCleatHasNoPlate(run.cleat, found, source, cleatName);
    if (found) {
      if (cutFramedRafter) qz_set_joint_status(CR_STATUS_FAILED);
      if (noPlate)
        refuse();
      else
        bolt();
    } else {
      run.cleat.FirstValue = 2.0 * (s0.PurlinEndGap + s0.CleatBoltDistance);
      run.cleat.ColumnBoltPosition = 35.0;
      run.cleat.ColumnBoltDiameter = s0.StayBoltDiameter;
      run.cleat.ColumnBoltTolerance = DefaultTwoOrThree(s0.StayBoltDiameter, QZ_DEFAULT_DOUBLE);
      run.cleat.TabThickness = 0.0;
      run.cleat.PointCount = 0;
      if (!qz_unset(spacing)) run.cleat.FirstValue = spacing;
      if (!qz_unset(offset)) run.cleat.ColumnBoltPosition = offset;
      if (qz_unset(spacing) && qz_unset(offset)) {
        qz_joint_message(kMsgNoCleatRowNorBoltValues, 1);
        run.result = 0;
      }
      if (cutFramedRafter)
        run.result = 0;
      else if (noPlate)
        refuse();
      else
        bolt();
    }
  }
  if (fixing != 0) run.cleat.TabThickness = 0.0;
  if (!cleatName[0]) SetParamText<1364>(P, s0.CleatName);
}

// Step 26: the stiffener, built in for a plate cleat, else from the stiffener table. False when the joint stops.
bool Stiffen(PurlinCleatRun& run) {
  qz_joint_parameters_s& P = run.P;
  if (ParamInt<8>(P) != 1) return true;
  const int yOffset = TruncatedInt(run.cleat.TabThickness);
  if (run.cleatData.type == 5) {
    double &t = ParamDouble<416>(P), &H = ParamDouble<608>(P), &W = ParamDouble<512>(P);
    double &C1 = ParamDouble<216>(P), &C2 = ParamDouble<224>(P);
    if (qz_unset(t)) t = 5.0;
    if (qz_unset(H)) H = ParamDouble<968>(P);
    if (qz_unset(W)) W = 60.0;
    if (qz_unset(C1)) C1 = 15.0;
    if (qz_unset(C2)) C2 = 15.0;
    Stiffener& plate = run.stiffener;
    const double corners[5][2] = {{0.0, H}, {-W + C1, H}, {-W, H - C2}, {-W, 0.0}, {0.0, 0.0}};
    plate.PointCount = 5;
    plate.Thickness = t;
    for (int i = 0; i < 5; ++i) {
      plate.PointX[i] = corners[i][0];
      plate.PointY[i] = corners[i][1];
      plate.PointLetters[i] = 'B';
    }
    if (!CreateCleatStiffener(run.cleatPart, plate, run.joint, yOffset, run.weld, 1)) {
      qz_joint_message(kMsgStiffenerFailed, 1);
      return false;
    }
    return true;
  }
  TableSource source;
  // An angle cleat's stiffener stands against its upright leg from inside (CreateCleatStiffener's plane lies on the
  // leg's inner face): a row that puts it elsewhere is no row.
  if (ReadStiffenerData(ParamText<1364>(P), &run.stiffener, &source) == 0 &&
      (run.cleatData.type != 2 || StiffenerStandsOnItsLeg(run.stiffener.PointX, run.stiffener.PointCount,
                                                          run.cleatData.dims[2], source, ParamText<1364>(P)))) {
    if (!CreateCleatStiffener(run.cleatPart, run.stiffener, run.joint, yOffset, run.weld, 0)) {
      qz_joint_message(kMsgStiffenerFailed, 1);
      return false;
    }
  } else if (run.sleeve[0].SleeveType != 2) {
    qz_joint_message(kMsgNoStiffenerRow, 1);
    run.result = 0;
  }
  return true;
}

// Step 27: the rafter stays of each purlin (their results are not looked at).
void RafterStays(PurlinCleatRun& run) {
  if (!(ParamDouble<376>(run.P) > 0.0)) return;
  int plates[2] = {0, 0};
  // The stays read the sign only to find which sleeve end a single purlin's stay lands on, and read it the
  // other way round from the bolt stages, as the fittings do: they are handed -s.
  auto stays = [&](int i, int two) {
    CreateRafterStays(&run.sleeve[i], run.joint, run.P, run.weld, run.sleeveGroups, run.sleevePart, -run.sign, i,
                      two, plates, &run.haunchAtStays);
  };
  if (run.purlinCount == 2) {
    SetPurlinPlane(run.joint, 0);
    stays(0, 1);
    const int first = plates[0];
    SetPurlinPlane(run.joint, 1);
    stays(1, 1);
    run.stayPlates[0] = first;
    run.stayPlates[1] = plates[0];
    // Each purlin's stay cleat came with its own rafter bolt; back to back on the web they take one.
    JoinStayCleatRafterBolts(first, plates[0]);
  } else {
    stays(0, 0);
    run.stayPlates[0] = plates[0];
    run.stayPlates[1] = plates[1];
  }
}

// Step 29: one bolt through a lipped-C rafter and the stay plates on it.
void StayPlateRafterBolt(PurlinCleatRun& run) {
  const qz_joint_parameters_s& P = run.P;
  if (run.rafterData.type == kLippedCRafterType && ParamDouble<376>(P) > 0.0 && !ParamText<1524>(P)[0] &&
      (run.stayPlates[0] > 0 || run.stayPlates[1] > 0) && run.haunchAtStays == 0)
    BoltStayPlatesToRafter(run.joint, run.stayPlates);
}

// Step 28: holes through the purlins at the stay positions (joint 28).
void StayPositionBolts(PurlinCleatRun& run) {
  const qz_joint_parameters_s& P = run.P;
  const double cut = ParamDouble<744>(P), atStays = ParamDouble<752>(P), stays = ParamDouble<376>(P);
  if (run.variant != 1 || !((cut == 0.0 && (atStays == 1.0 || stays > 0.0)) || (cut != 0.0 && atStays != 0.0)))
    return;
  const int two = run.purlinCount == 2 ? 1 : 0;
  for (int i = 0; i < run.purlinCount; ++i)
    BoltPurlinsAtStays(BoltSetting(run, i), run.purlinSystem[i], i, two, run.sleeveGroups);
}

}  // namespace

int BuildPurlinCleat(PurlinCleatRun& run) {
  qz_joint_parameters_s& P = run.P;
  if (!StubOrSleeve(run) || !CleatOnRafter(run)) return 0;
  // The fittings read purlin 0 on the +s side, the bolt stages on the -s side: they are handed -s.
  FitPurlinEnds(run.joint, P, run.purlinData[0], run.sleeve[0], run.sleevePart, -run.sign, &run.throughPurlin);
  // Step 21: the rafter bolt defaults of the firm's lipped-C rafter.
  if (run.rafterData.type == 16 && std::strstr(run.rafterProfile, "QELM-RON-B") && ParamDouble<744>(P) == 0.0 &&
      run.twin <= 0) {
    if (qz_unset(ParamDouble<1016>(P))) ParamDouble<1016>(P) = 50.0;
    if (qz_unset(ParamDouble<1024>(P))) ParamDouble<1024>(P) = 55.0;
  }
  PurlinAndSleeveBolts(run);
  CleatWeld(run);
  RafterBolts(run);
  if (!Stiffen(run)) return 0;
  RafterStays(run);
  StayPositionBolts(run);
  StayPlateRafterBolt(run);
  return run.result;
}
