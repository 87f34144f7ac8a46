// The stay of a sleeve joint: its options, its data and defaults and its
// sequence; see sleeve_stay.h.
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "applications/qelm-ron/purlin/sleeve_stay.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "applications/qelm-ron/common/backmark_tables.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/common/stay_tables.h"
#include "applications/qelm-ron/purlin/stay_bolt_record.h"
#include "applications/qelm-ron/purlin/stay_position.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_dstring_forms.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_part_query.h"

namespace {

constexpr int kMsgStayRowMissing = 554;
constexpr int kMsgRafterSleeveRowMissing = 506;
constexpr int kMsgDetailFailed = 25201;

void TakeWhenSet(double value, double* field) {
  if (!qz_unset(value)) *field = value;
}

int RafterProfileType(int rafter) {
  qz_profile_data_s data{};
  qz_profile_data(rafter, &data);
  return data.type;
}

}  // namespace

void StayOptions::ReadParameters(qz_joint_parameters_s p) {
  TakeWhenSet(ParamDouble<392>(p), &PlateThickness);
  TakeWhenSet(ParamDouble<488>(p), &PlateWidth);
  TakeWhenSet(ParamDouble<584>(p), &PlateDepth);
  TakeWhenSet(ParamDouble<368>(p), &StayPosition);
  TakeWhenSet(ParamDouble<504>(p), &HalfWidthValue);
  TakeWhenSet(ParamDouble<600>(p), &HalfDepthValue);
  TakeWhenSet(ParamDouble<264>(p), &PlateExtra);
  TakeWhenSet(ParamDouble<592>(p), &CleatLength);
  TakeWhenSet(ParamDouble<800>(p), &BoltDiameter);
  TakeText(ParamText<1444>(p), 80, &StayProfile);
  TakeText(ParamText<1524>(p), 80, &CleatKey);
  const double mode = ParamDouble<376>(p);
  for (int m = 0; m <= 3; ++m)
    if (mode == static_cast<double>(m)) Mode = m;
  const double haunch = ParamDouble<728>(p);
  if (haunch == 0.0) HaunchSearchOff = 0;
  if (haunch == 1.0) HaunchSearchOff = 1;
}

void StayOptions::SetStayRow(Stay row) {
  StayRow_ = row;
  StayRow_.Name[kTableTextSize - 1] = '\0';
  StayRow_.BoltText[kTableTextSize - 1] = '\0';
}

cr_Stay::cr_Stay(const qz_joint_s* joint, qz_weld_parameters_s weld) : Weld(weld) {
  if (joint) {
    Joint = *joint;
    JointObjectId = joint->field1;
    SecondaryCount = joint->secondary_count;
  }
}

void cr_Stay::SetSleeveStayBoltId(int index, int id) {
  if (index == 0 || index == 1) SleeveStayBolts[index] = id;
}

int cr_Stay::GetSleeveStayBoltId(int index) const {
  return index == 0 || index == 1 ? SleeveStayBolts[index] : QZ_DEFAULT;
}

double cr_Stay::GetHalfProfileDimension() {
  qz_profile_data_s data{};
  qz_profile_data(RafterId, &data);
  switch (data.type) {
    case 4: case 8: case 9: case 16: case 18: return data.dims[1] / 2.0;
    default: return 0.0;
  }
}

bool cr_Stay::OnStayCreated(int, qz_line_s) { return true; }

bool cr_Stay::LoadStayRow() {
  const ManufacturerCode code = static_cast<ManufacturerCode>(GetData()->GetManufacturerCode());
  Stay row{};
  const double diameter = Options.GetBoltDiameter();
  if (!qz_unset(diameter)) {
    char key[kTableTextSize + 16] = {};
    std::snprintf(key, sizeof key, "%.79s@%d", SleeveRow->StayName, static_cast<int>(diameter));
    if (LoadStayData(code, key, &row) == 0) {
      Options.SetStayRow(row);
      return true;
    }
  }
  char key[kTableTextSize] = {};
  std::snprintf(key, sizeof key, "%s", SleeveRow->StayName);
  row = Stay{};
  if (LoadStayData(code, key, &row) != 0) {
    SetJointFailed(kMsgStayRowMissing);
    return false;
  }
  Options.SetStayRow(row);
  // The row's own number stays the bolt diameter when none was given: an unset
  // diameter would reach the bolts.
  if (!qz_unset(diameter)) Options.StayRow()->BoltDiameter = diameter;
  return true;
}

void cr_Stay::ReadRafterSleeveRow() {
  if (Options.GetCleatKey().has_text()) {
    RafterCleat = true;
    return;
  }
  RafterCleat = false;
  const int type = RafterProfileType(RafterId);
  if (type != 16 && type != 18) return;
  const ManufacturerCode code = static_cast<ManufacturerCode>(GetData()->GetManufacturerCode());
  tools::DString name;
  qz_part_profile_dstring(RafterId, name);
  char profile[kTableTextSize] = {};
  std::strncpy(profile, name.c_str(), sizeof profile - 1);
  char found[kTableTextSize] = {};
  if (LoadSleeveData(code, profile, &RafterSleeveRow, found) != 0) SetJointFailed(kMsgRafterSleeveRowMissing);
}

bool cr_Stay::InitialiseStay(SleeveTableRow* sleeveRow, ExtendedFirewall* firewallRow, int rafter, int purlin1,
                             int purlin2, bool firewall) {
  RafterId = rafter;
  PurlinId1 = purlin1;
  PurlinId2 = purlin2;
  SleeveRow = sleeveRow;
  FirewallRow = firewallRow;
  if (Options.GetMode() == 0) return true;
  if (!SleeveRow) return false;
  // Without its row the stay has nothing to size or bolt with: no stay.
  if (!LoadStayRow()) return false;
  Stay* row = Options.StayRow();
  if (BoltStandard.is_empty() && row->BoltText[0] && std::strcmp(row->BoltText, "DEF") != 0)
    BoltStandard = row->BoltText;
  if (Options.GetStayProfile().is_empty()) Options.SetStayProfile(SleeveRow->StayName);
  ReadRafterSleeveRow();
  const double position = Options.GetStayPosition();
  if (!qz_unset(position) && position != SleeveRow->SleeveLength / 2.0 - SleeveRow->EndDistance) {
    UseSleeveStayPosition = false;
    SleeveRow->StayPositionValue = position;
  }
  Firewall = firewall;
  PrepareStay();
  CreateStays();
  return true;
}

void cr_Stay::PrepareStay() {
  CalcPlateHalfSizes();
  if (RafterCleat)
    ApplyBackmarkDefaults();
  else
    ApplyPlateDefaults();
  const int off = Options.GetHaunchSearchOff();
  if (off == 0 || qz_unset(off)) FindHaunchDepth();
}

void cr_Stay::ApplyBackmarkDefaults() {
  const ManufacturerCode code = static_cast<ManufacturerCode>(GetData()->GetManufacturerCode());
  MemberBackMark marks{};
  const tools::DString key = Options.GetCleatKey();
  if (LoadBackmarks(code, key.c_str(), &marks) == kBackmarksFromSection) SetJointWarning(kMsgNoBackmarks);
  if (qz_unset(Options.GetPlateThickness())) Options.SetPlateThickness(GetDefaultPlateThickness());
  if (qz_unset(Options.GetHalfWidthValue())) Options.SetHalfWidthValue(marks.BackMarks[2]);
  if (qz_unset(Options.GetCleatBackmark())) Options.SetCleatBackmark(marks.BackMarks[0]);
  if (qz_unset(Options.GetCleatLength())) Options.SetCleatLength(GetDefaultCleatLength());
  if (qz_unset(Options.GetHalfDepthValue())) {
    const int type = RafterProfileType(RafterId);
    Options.SetHalfDepthValue(type == 16 || type == 18 ? 0.0 : PlateHalfDepth);
  }
}

void cr_Stay::ApplyPlateDefaults() {
  if (!qz_unset(Options.GetHalfWidthValue())) PlateHalfWidth = Options.GetHalfWidthValue();
  if (!qz_unset(Options.GetHalfDepthValue())) PlateHalfDepth = Options.GetHalfDepthValue();
  if (qz_unset(Options.GetPlateWidth())) Options.SetPlateWidth(2.0 * PlateHalfWidth);
  if (qz_unset(Options.GetPlateDepth())) Options.SetPlateDepth(2.0 * PlateHalfDepth);
  if (qz_unset(Options.GetPlateThickness())) Options.SetPlateThickness(10.0);
  // Weld 2 of the plate (the host's "w2_" settings).
  if (qz_unset(Weld.type[1])) Weld.type[1] = 10;
  if (qz_unset(Weld.type2[1])) Weld.type2[1] = 10;
  if (qz_unset(Weld.size[1])) Weld.size[1] = 6.0;
  if (qz_unset(Weld.size2[1])) Weld.size2[1] = 6.0;
  if (qz_unset(Weld.angle[1])) Weld.angle[1] = 0.0;
  if (qz_unset(Weld.angle2[1])) Weld.angle2[1] = 0.0;
}

bool cr_Stay::CreateStays() {
  // One purlin: only the sides where it reaches past the stays' purlin end, before their landings are made.
  if (!PurlinId2) {
    geo_extrema_s box{};
    qz_part_extrema(PurlinId1, &box);
    Options.SetMode(StaySidesReached(Options.GetMode(), box.xmin, box.xmax, Options.StayRow()->PurlinOffset));
    if (Options.GetMode() == 0) return true;
  }
  // The sides whose stay can stand (stay_position.h), before any landing is made: its purlin end out from the
  // rafter centre, its bolt there through nothing the joint made but the sleeve. A side that cannot is not
  // stayed, as for a stay row that cannot be used.
  const int asked = Options.GetMode();
  if (asked >= 1 && asked <= 3) {
    const bool side1 = asked != 3 && PurlinEndStands(1), side2 = asked != 2 && PurlinEndStands(2);
    if ((asked != 3 && !side1) || (asked != 2 && !side2)) SetJointFailed(kMsgStayRowMissing);
    Options.SetMode(side1 && side2 ? 1 : side1 ? 2 : side2 ? 3 : 0);
    if (Options.GetMode() == 0) return false;
  }
  CalcPlateHalfSizes();
  // A landing the nested detail could not make (25201 shown, status 2) leaves the stays nothing to end on or
  // bolt to: drawn anyway they would hang from the purlins through the sleeve's cleat and each other. No stays.
  if (!(RafterCleat ? RunRafterCleatDetail() : RunRafterPlateDetail())) return false;
  FindRafterPlates();
  const int mode = Options.GetMode();
  bool refused = false;
  for (int side : {1, 2}) {
    if (!(mode == 1 || mode == (side == 1 ? 2 : 3))) continue;
    // Its rafter end is set out from the landing just made: a purlin end no farther out gives the bolts each
    // other's end. That side is not stayed; its landing stays, as at the stay's other refusals.
    const double rafterEnd = (side == 1 ? -1.0 : 1.0) * StayEndX(side);
    if (!StayBoltsFindTheirEnds(Options.StayRow()->PurlinOffset, rafterEnd)) {
      ReportStayEndsSwapped(side, Options.StayRow()->PurlinOffset, rafterEnd);
      if (!refused) SetJointFailed(kMsgStayRowMissing);
      refused = true;
      continue;
    }
    // Its leg lies flat on the purlin's web up to its purlin end: a bolt the joint put across the web there, other
    // than the sleeve bolt its own bolt takes the place of, would run through the stay, which has no hole for it.
    // That side is not stayed either.
    double inside = 0.0, bx = 0.0, by = 0.0;
    if (const int under = StayLegOverBolt(JointObjectId, StayGroupTakenAt(side), StayLegOfSide(side), &inside, &bx,
                                          &by)) {
      ReportStayLegOverBolt(side, Options.StayRow()->PurlinOffset, under, bx, by, inside);
      if (!refused) SetJointFailed(kMsgStayRowMissing);
      refused = true;
      continue;
    }
    qz_line_s line{};
    const int stay = CreateStayPart(side, &line);
    (side == 1 ? StayId1 : StayId2) = stay;
    BoltStayToRafterPlate(stay, line, side);
    BoltStayToPurlin(stay, &line, side);
    OnStayCreated(stay, line);
  }
  return true;
}

bool cr_Stay::RunStayDetail(qz_joint_s* joint, int prefix, int detail, qz_joint_parameters_s parameters,
                            qz_screw_parameters_s bolt, qz_weld_parameters_s weld) {
  if (qz_detail(joint, prefix, detail, parameters, bolt, weld)) return true;
  SetJointFailed(kMsgDetailFailed);
  return false;
}

bool cr_Stay::RunStayDetailOwnWeld(qz_joint_s* joint, int prefix, int detail, qz_joint_parameters_s parameters,
                                   qz_screw_parameters_s bolt) {
  return RunStayDetail(joint, prefix, detail, parameters, bolt, Weld);
}
