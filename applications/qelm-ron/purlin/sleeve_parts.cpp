// The sleeve joint's data, its sleeve, stub, cleat, stiffeners, cleat welds
// and purlin end fittings; see sleeve_class.h.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/end_bay_tables.h"
#include "applications/qelm-ron/common/firewall_tables.h"
#include "applications/qelm-ron/common/cleat_tables.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/part_finish.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/common/stub_tables.h"
#include "applications/qelm-ron/purlin/purlin_cleat.h"
#include "applications/qelm-ron/purlin/purlin_part_texts.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "applications/qelm-ron/purlin/single_purlin_reach.h"
#include "applications/qelm-ron/purlin/sleeve_class.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_dstring_forms.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_weld.h"
#include "libJointSub/qz_work_plane.h"

namespace {

constexpr int kWeldDirectionStiffener = 2;

// The profile's own name in an 80-character field, as the readers take it.
struct Name80 {
  char text[kTableTextSize] = {};
  // Copying at most 79 characters into the zeroed field keeps the text terminated; a longer
  // profile name is cut off there.
  explicit Name80(const tools::DString& from) { std::strncpy(text, from.c_str(), sizeof text - 1); }
};

// An int attribute updated when the part holds it, else inserted.
void WriteIntAttribute(int part, const char* name, int value) {
  int held = 0;
  if (qz_get_attribute_int(name, part, &held))
    qz_update_attribute_int(name, part, &value);
  else
    qz_insert_attribute_int(name, part, &value);
}

}  // namespace

// The order matters. The table lookups need the profiles and heights that ReadPartData fetches,
// and ReadExtendedFirewallData comes last so that its sleeve length and profile replace those of
// the heavy end bay. The chain stops at the first step that gives false.
bool cr_Sleeve::ReadSleeveData() {
  return ReadPartData() && ReadSleeveTables() && ReadFirewallCleatSet() && ReadHeavyEndBay() &&
         ReadExtendedFirewallData();
}

bool cr_Sleeve::ReadPartData() {
  qz_part_coord_system(FirstPurlin(), &firstPurlinSystem);
  qz_profile_data(FirstPurlin(), &firstPurlinData);
  // With one purlin, secondPurlinSystem and secondPurlinData are not filled here and keep their
  // zeros. The depth and thickness comparisons in CreateSleeve and ReadHeavyEndBay then come out
  // in favour of the first purlin.
  if (PurlinCount() == 2) {
    qz_part_coord_system(SecondPurlin(), &secondPurlinSystem);
    qz_profile_data(SecondPurlin(), &secondPurlinData);
  }
  qz_part_coord_system(Rafter(), &rafterSystem);
  qz_profile_data(Rafter(), &rafterData);
  // Only the first purlin's system decides the result; CreateStub tests the rafter's points itself
  // before it uses them.
  return firstPurlinSystem.origin && firstPurlinSystem.x_point && firstPurlinSystem.y_point;
}

bool cr_Sleeve::ReadSleeveTables() {
  const ManufacturerCode code = static_cast<ManufacturerCode>(GetData()->GetManufacturerCode());
  bool found = true;
  qz_part_profile_dstring(FirstPurlin(), firstPurlinProfile);
  char found1[kTableTextSize] = {};
  // A nonzero return means no row was found. The method carries on after the message, so that a
  // second purlin without a row is reported in the same run, and gives false at the end.
  if (LoadSleeveData(code, Name80(firstPurlinProfile).text, &firstRow, found1) != 0) {
    ShowJointMessage(30053);
    found = false;
  }
  firstSleeveProfile = found1;
  sleeveProfile = found1;
  // currentRow is the working copy that later steps change (sleeve length, depth offset, cleat
  // name), while firstRow and secondRow keep the values as read for each purlin.
  currentRow = firstRow;
  if (PurlinCount() == 2) {
    qz_part_profile_dstring(SecondPurlin(), secondPurlinProfile);
    char found2[kTableTextSize] = {};
    if (LoadSleeveData(code, Name80(secondPurlinProfile).text, &secondRow, found2) != 0) {
      ShowJointMessage(30053);
      found = false;
    }
    secondSleeveProfile = found2;
  }
  return found;
}

bool cr_Sleeve::ReadFirewallCleatSet() {
  // A cleat profile that was given wins over the set, so the lookup is skipped.
  if (cleatProfile.has_text()) return true;
  FirewallCleatSet set{};
  const ManufacturerCode code = static_cast<ManufacturerCode>(GetData()->GetManufacturerCode());
  // A manufacturer or height without a set is no failure: the cleat name, kind and length of the
  // sleeve row stay in use.
  if (LoadFirewallCleatData(code, &set, Height()) != 0) return true;
  const FirewallCleatChoice choice = ChooseFirewallCleat(set, firewall, cleatConnection);
  std::snprintf(currentRow.CleatName, sizeof currentRow.CleatName, "%.79s", choice.name);
  currentRow.CleatKind = choice.kind;
  currentRow.CleatLength = choice.length;
  return true;
}

FirewallCleatChoice ChooseFirewallCleat(const FirewallCleatSet& set, bool firewall, int cleatConnection) {
  if (firewall)
    return cleatConnection == 1 ? FirewallCleatChoice{set.CleatName2, set.CleatKind2, set.CleatLength4}
                                : FirewallCleatChoice{set.CleatName4, set.CleatKind4, set.CleatLength4};
  return cleatConnection == 1 ? FirewallCleatChoice{set.CleatName2, set.CleatKind2, set.CleatLength2}
                              : FirewallCleatChoice{set.CleatName3, set.CleatKind3, set.CleatLength3};
}

bool cr_Sleeve::ReadHeavyEndBay() {
  // Index 2 is the profile's thickness, and purlins within 0.01 of each other count as equal. A
  // single purlin is compared with zero, so it passes this test and is not swapped below.
  if (std::fabs(firstPurlinData.dims[2] - secondPurlinData.dims[2]) <= 0.01) return true;
  // The thicker purlin sets the working profile and row. Overwriting firstPurlinProfile also
  // steers the later lookups by that name, in ReadExtendedFirewallData and ReadStubData;
  // firstPurlinSystem and firstPurlinData still describe the real first purlin.
  if (secondPurlinData.dims[2] > firstPurlinData.dims[2]) {
    firstPurlinProfile = secondPurlinProfile;
    sleeveProfile = secondSleeveProfile;
    currentRow = secondRow;
  }
  if (heavyEndBayAllowed && (sleeveKind == kSleeveKindUnchosen || sleeveKind == kSleeveKindSleeve)) {
    EndBay bay{};
    const ManufacturerCode code = static_cast<ManufacturerCode>(GetData()->GetManufacturerCode());
    // An end bay entry is optional: without one the row keeps its own sleeve length and profile.
    if (LoadHeavyEndBayData(code, Name80(firstPurlinProfile).text, &bay) == 0) {
      currentRow.SleeveLength = bay.SleeveLength;
      sleeveProfile = bay.SleeveProfile;
    }
  }
  return true;
}

bool cr_Sleeve::ReadExtendedFirewallData() {
  if (!firewall) return true;
  const ManufacturerCode code = static_cast<ManufacturerCode>(GetData()->GetManufacturerCode());
  // Unlike the heavy end bay, a fire-rated joint can't do without its row: a missing one marks the
  // joint as failed and ends the reading.
  if (LoadExtendedFirewallData(code, Name80(firstPurlinProfile).text, &firewallRow) != 0) {
    SetJointFailed(30053);
    return false;
  }
  currentRow.SleeveLength = firewallRow.SleeveLength;
  sleeveProfile = firewallRow.SleeveProfile;
  return true;
}

void cr_Sleeve::SetDefaultSleeveKind() { sleeveKind = PurlinCount() == 1 ? kSleeveKindNone : kSleeveKindSleeve; }

bool cr_Sleeve::ResolveSleeveSection() {
  if (sleeveKind == kSleeveKindUnchosen) SetDefaultSleeveKind();
  // The table can turn the sleeve off with the profile text NONE, which overrides even a kind
  // chosen beforehand. The section is not looked up then, as there is none to find.
  if (sleeveProfile.compare("NONE") == 0)
    sleeveKind = kSleeveKindNone;
  else
    qz_section_data(sleeveProfile.c_str(), &sleeveData);
  return true;
}

bool cr_Sleeve::CreateSleeve() {
  if (sleeveKind == kSleeveKindNone || sleeveKind == kSleeveKindStub) return true;
  qz_section_data(sleeveProfile.c_str(), &sleeveData);
  // Height decides here, not thickness as in ReadHeavyEndBay. On equal heights, or with one
  // purlin, the first purlin is taken.
  const bool firstDeeper = firstPurlinData.dims[0] >= secondPurlinData.dims[0];
  const qz_profile_data_s& deeper = firstDeeper ? firstPurlinData : secondPurlinData;
  // Half the difference in thickness is taken off the depth offset: a sleeve 3.0 thick on a purlin
  // 2.0 thick lowers it by 0.5. This must happen before CreateSleevePart, because
  // SetSleevePosition reads the offset from currentRow. Sleeve type 13 keeps the table's offset.
  if (!HasSleeveType13()) currentRow.DepthOffset -= (sleeveData.dims[2] - deeper.dims[2]) / 2.0;
  if (firstDeeper)
    CreateSleevePart(firstSleeveProfile, firstRow);
  else
    CreateSleevePart(secondSleeveProfile, secondRow);
  return true;
}

bool cr_Sleeve::CreateSleevePart(const tools::DString& profile, SleeveTableRow row) {
  geo_point_s *start = nullptr, *end = nullptr;
  // The sleeve is centred on the rafter's centre line: a length of 600 runs from x = -300 to 300.
  qz_point(&start, -row.SleeveLength / 2.0, 0.0, 0.0);
  qz_point(&end, row.SleeveLength / 2.0, 0.0, 0.0);
  char second[CR_NUMBERING_TEXT_SIZE], first[CR_NUMBERING_TEXT_SIZE];
  PartPositionText(FirstPurlin(), second);
  PositionText(sleevePrefix.c_str(), sleeveStartNumber, first);
  // The attributes and the position carry no part number; they are set ahead of qz_beam and hold
  // for the part it makes. Moving them after it would leave the sleeve without them.
  qz_part_attributes(first, second, "SLEEVE", joint->texts20[0], joint->group, joint->field6);
  SetSleevePosition();
  if (sleeveProfile.compare("NONE") != 0) sleevePart = qz_beam(profile.c_str(), start, end);
  if (sleevePart) SetPurlinProfAttributeCr(sleevePart, FirstPurlin());
  return true;
}

void cr_Sleeve::SetSleevePosition() {
  // Both offsets come from currentRow, not from the row handed to CreateSleevePart, which supplies
  // just the length.
  qz_position(0.0, 0.0, kInPlaneMI, currentRow.InPlaneOffset, sleeveType <= 10 ? kRotationHI : kRotationVO, 0.0,
              kDepthMI, currentRow.DepthOffset);
}

bool cr_Sleeve::ReadStubData() {
  if (sleeveKind != kSleeveKindStub) return true;
  const ManufacturerCode code = static_cast<ManufacturerCode>(GetData()->GetManufacturerCode());
  if (LoadStubData(code, Name80(firstPurlinProfile).text, &stubRow) != 0) {
    ShowJointMessage(549);
    return false;
  }
  stubTableLength = currentRow.ColumnSpacing;
  // The result is dropped on purpose of the flow: a stub that can't be made does not stop the
  // joint, while a missing stub row does.
  CreateStub();
  return true;
}

bool cr_Sleeve::CreateStub() {
  // An unset or negative stub length has been reported (548) and the joint
  // goes on, but a stub of that length would run for kilometres.
  if (stubLength < 0.0) return false;
  qz_profile_data_s stub{};
  qz_section_data(stubRow.StubProfile, &stub);
  const double t = stub.dims[2];
  // The rafter counts as upright when its local y axis has a component along the current plane's y
  // of more than 0.1.
  const bool upright = rafterSystem.origin && rafterSystem.y_point &&
                       std::fabs(rafterSystem.y_point->y - rafterSystem.origin->y) > 0.1;
  const double e = stubLength, f = stubTableLength / 2.0 + stubRow.FirstValue, h = Height();
  // The stub's line lies one stub thickness outside the purlin. With height 200, width 60 and
  // thickness 5 it is at y = 105 and z = -35.
  const double y = h / 2.0 + t, z = -(firstPurlinData.dims[1] / 2.0 + t);
  const double ox = std::fabs(firstPurlinSystem.origin->x), xx = std::fabs(firstPurlinSystem.x_point->x);
  // True when the end at the purlin's x point is nearer to the rafter's centre line (x = 0) than
  // its origin. The two forms differ only on a tie, which counts as near for a rafter that is not
  // upright.
  const bool nearEnd = upright ? xx < ox : !(xx > ox);
  const double rafterY = rafterSystem.origin ? rafterSystem.origin->y : 0.0;
  // The sides swap when both conditions hold or neither does, so turning either the purlin's
  // direction or the sign of the y product moves the long arm to the other side.
  const bool reversed = nearEnd == (firstPurlinSystem.y_point->y * rafterY > 0.0);
  geo_point_s *start = nullptr, *end = nullptr;
  // The arm e is the given stub length and f is half the table length plus FirstValue. With e =
  // 500 and f = 150 the stub runs from -500 to 150 when reversed, else from -150 to 500; its total
  // length is e + f both ways.
  qz_point(&start, reversed ? -e : -f, y, z);
  qz_point(&end, reversed ? f : e, y, z);
  char second[CR_NUMBERING_TEXT_SIZE], first[CR_NUMBERING_TEXT_SIZE];
  PartPositionText(FirstPurlin(), second);
  PositionText(sleevePrefix.c_str(), sleeveStartNumber, first);
  qz_part_attributes(first, second, "STUB", joint->texts20[0], joint->group, joint->field6);
  qz_position(0.0, 0.0, kInPlaneRE, 0.0, HasSleeveType13() ? kRotationOB : kRotationUN, 0.0, kDepthVO, 0.0);
  stubPart = qz_beam(stubRow.StubProfile, start, end);
  if (stubPart) SetPurlinProfAttributeCr(stubPart, FirstPurlin());
  WriteDoubleAttribute(stubPart, "StubLen", stubLength);
  CreateStubBolts(start, end);
  return stubPart != 0;
}

bool cr_Sleeve::CreateCleatStep() {
  // The drop must be known before PrepareCleatGeometry, since the cleat's profile, length and
  // start height are all worked out from it.
  cleatDrop = GetPurlinToRafterGap(Rafter(), firstPurlinSystem, firstPurlinData);
  // Only a one-sided single purlin gets the default gap. Once endGap is set, FitPurlinEnds no
  // longer treats the gap as open and cuts with it unless the purlin's ends are long.
  if (PurlinCount() == 1 && oneSided && qz_unset(endGap)) endGap = GetDefaultEndGap();
  if (!HasCleat()) return false;
  PrepareCleatGeometry();
  qz_part_attributes(cleatFirstNumbering.c_str(), cleatSecondNumbering.c_str(), "CLEAT", cleatMaterial.c_str(),
                     joint->group, joint->field6);
  ApplyFinishCode(finishCode, finishName.c_str(), IsCleatBolted(), GetData()->GetManufacturerCode());
  CreateCleatPart();
  if (!AcceptCleatPart()) return false;
  if (NeedsCleatCut()) CutCleat();
  WriteCleatAttributes();
  qz_part_finish("");
  return cleatPart != 0;
}

void cr_Sleeve::CutCleat() {
  qz_profile_data_s data{};
  qz_section_data(cleatProfile.c_str(), &data);
  // The caller's plane is kept and set again at the end, because the steps that follow work in the
  // sleeve plane.
  qz_plane_s kept{};
  qz_get_current_plane_points(&kept);
  geo_point_s *o = nullptr, *x = nullptr, *y = nullptr, *p = nullptr, *q = nullptr;
  // The cut is drawn in a plane whose x axis runs along the rafter (the old z) and whose y axis
  // still points up, so the line crosses the cleat's width.
  qz_point(&o, 0.0, 0.0, 0.0);
  qz_point(&x, 0.0, 0.0, 1000.0);
  qz_point(&y, 0.0, 1000.0, 0.0);
  qz_set_plane(o, x, y);
  const double w = data.dims[1], c = cleatCutDepth;
  // The line passes through the middle of the cleat's end and slopes across its width. With w = 60
  // and c = 10 it starts 30 to the side and 10 above, and falls 40 over 120, so it is 10 below at
  // the other edge.
  qz_point(&p, cleatLineEnd->x + w / 2.0, cleatLineEnd->y + c, cleatLineEnd->z);
  qz_point(&q, p->x - 2.0 * w, p->y - 4.0 * c, p->z);
  qz_line_cut(cleatPart, p, q);
  qz_set_plane(kept.origin, kept.x_point, kept.y_point);
}

// Each step feeds the next: the profile gives the section data and direction, these choose the
// length formula, and the line needs direction, length and offset.
bool cr_Sleeve::PrepareCleatGeometry() {
  const bool resolved = ResolveCleatProfile();
  ResolveCleatLength();
  ResolveCleatOffset();
  CreateCleatLine();
  return resolved;
}

// Both getters give the row's cleat name here, so the drop changes only cleatExtended and the
// length unless a subclass returns different profiles.
tools::DString cr_Sleeve::GetCleatProfileUnequalDepths() { return currentRow.CleatName; }
tools::DString cr_Sleeve::GetCleatProfileEqualDepths() { return currentRow.CleatName; }

bool cr_Sleeve::ResolveCleatProfile() {
  if (cleatProfile.is_empty()) {
    // The row's deduction is the drop its cleat is made for. With a deduction of 10, a drop of 11
    // still takes the standard cleat and a drop of 12 the extended one.
    if (std::fabs(cleatDrop - currentRow.CleatLengthDeduction) > 1.01) {
      cleatProfile = GetCleatProfileUnequalDepths();
      cleatExtended = true;
    } else {
      cleatProfile = GetCleatProfileEqualDepths();
    }
    if (IsCleatBolted()) ReadCleatBlock();
    qz_section_data(cleatProfile.c_str(), &cleatData);
    // Direction 0 means not chosen yet. Direction 2 stands the cleat up along y; other values lay
    // it along x (see CreateCleatLine).
    if (cleatDirection == 0) cleatDirection = currentRow.CleatKind;
    return true;
  }
  if (!qz_section_data(cleatProfile.c_str(), &cleatData)) {
    SetJointFailed(10);
    return false;
  }
  // A given profile has no table kind to go by, so the section decides: an angle (type 2) lies
  // along the purlin and other sections stand upright.
  if (cleatDirection == 0) cleatDirection = cleatData.type == 2 ? 1 : 2;
  return true;
}

bool cr_Sleeve::ResolveCleatLength() {
  if (!qz_unset(cleatLength)) return true;
  // An upright cleat has to bridge the real drop: length 150, drop 25 and deduction 10 give 165.
  // An angle lying along x keeps the table length, as the drop does not run along it. A length
  // that was given is left alone.
  cleatLength = cleatDirection == 2 || cleatData.type != 2
                    ? currentRow.CleatLength + cleatDrop - currentRow.CleatLengthDeduction
                    : currentRow.CleatLength;
  return true;
}

double cr_Sleeve::ResolveCleatOffset() {
  // Half the thickness brings the cleat line from the web's middle to its face; sleeve type 13
  // uses half the profile's width instead.
  cleatOffset = HasSleeveType13() ? firstPurlinData.dims[1] / 2.0 : firstPurlinData.dims[2] / 2.0;
  return cleatOffset;
}

bool cr_Sleeve::CreateCleatLine() {
  // This is the purlin's underside less the gap, so the rafter's top: origin y 0, height 200 and
  // drop 10 give -110.
  const double y0 = firstPurlinSystem.origin->y - Height() / 2.0 - cleatDrop, z0 = -cleatOffset;
  if (cleatDirection == 2) {
    qz_point(&cleatLineStart, 0.0, y0, z0);
    qz_point(&cleatLineEnd, 0.0, y0 + cleatLength, z0);
  } else {
    // The lying cleat is centred on the rafter and drawn towards negative x: a length of 150 runs
    // from 75 to -75.
    qz_point(&cleatLineStart, cleatLength / 2.0, y0, z0);
    qz_point(&cleatLineEnd, cleatLength / 2.0 - cleatLength, y0, z0);
  }
  return true;
}

bool cr_Sleeve::SetCleatPosition() {
  const int rotation = cleatData.type == 10 ? kRotationOB : kRotationHI;
  // Only an upright cleat takes cleatStartOffset. The position has to be set before qz_beam in
  // CreateCleatPart, which makes the cleat with it.
  if (cleatDirection == 2)
    qz_position(cleatStartOffset, 0.0, kInPlaneMI, 0.0, rotation, 0.0, kDepthHI, 0.0);
  else
    qz_position(0.0, 0.0, kInPlaneRE, 0.0, rotation, 0.0, kDepthHI, 0.0);
  return true;
}

bool cr_Sleeve::CreateCleatPart() {
  SetCleatPosition();
  // Only the first four characters are compared, so a name that merely begins with NONE also gives
  // no cleat, and the step then returns false if none was there before.
  if (std::strncmp(cleatProfile.c_str(), "NONE", 4) != 0)
    cleatPart = qz_beam(cleatProfile.c_str(), cleatLineStart, cleatLineEnd);
  return cleatPart != 0;
}

bool cr_Sleeve::WriteCleatAttributes() {
  WriteTextAttribute(cleatPart, "CleatStiffened", IsCleatStiffened() ? "y" : "n");
  WriteIntAttribute(cleatPart, "CleatExtended", cleatExtended ? 1 : 0);
  WriteIntAttribute(cleatPart, "CleatBolted", IsCleatBolted() ? 1 : 0);
  SetPurlinProfAttributeCr(cleatPart, FirstPurlin());
  return true;
}

// A section of type 5 gets a fixed plate that is welded on; other sections take their corners from
// the table and have the plate united with the cleat.
bool cr_Sleeve::CreateStiffener() {
  if (!IsCleatStiffened()) return true;
  qz_profile_data_s data{};
  qz_profile_data(cleatPart, &data);
  StiffenerTableRow corners{};
  if (data.type == 5) {
    const double L = cleatLength;
    // The plate is 60 wide and as high as the cleat, with its outer top corner cut off by 15 each
    // way. For L = 150 the corners are (0, 150), (-45, 150), (-60, 135), (-60, 0) and (0, 0).
    const double xs[5] = {0.0, -45.0, -60.0, -60.0, 0.0}, ys[5] = {L, L, L - 15.0, 0.0, 0.0};
    corners.PointCount = 5;
    corners.Thickness = 5.0;
    for (int i = 0; i < 5; ++i) {
      corners.PointLetters[i] = 'B';
      corners.PointX[i] = xs[i];
      corners.PointY[i] = ys[i];
    }
    if (CreateCleat(&corners, false, true) == 0) {
      ShowJointMessage(553);
      return false;
    }
    return true;
  }
  const ManufacturerCode code = static_cast<ManufacturerCode>(GetData()->GetManufacturerCode());
  TableSource source;
  // An angle cleat's stiffener stands against its upright leg from inside (CreateCleat's plane lies on the leg's
  // inner face): a row that puts it elsewhere is no row.
  if (LoadStiffenerData(code, cleatProfile.c_str(), &corners, &source) != 0 ||
      (data.type == 2 &&
       !StiffenerStandsOnItsLeg(corners.PointX, corners.PointCount, data.dims[2], source, cleatProfile.c_str()))) {
    ShowJointMessage(552);
    return false;
  }
  if (CreateCleat(&corners, false, false) == 0) {
    ShowJointMessage(553);
    return false;
  }
  return true;
}

// Returns the plate's number when it is welded, else the result of uniting it with the cleat; 0
// means failure or no corner points. Both calls in CreateStiffener pass align as false and so work
// from the plane that is current.
int cr_Sleeve::CreateCleat(const StiffenerTableRow* corners, bool align, bool weldIt) {
  qz_plane_s c{};
  qz_part_coord_system(cleatPart, &c);
  qz_part_info_s record{};
  qz_select_part(cleatPart, &record);
  qz_plane_s kept{};
  qz_get_current_plane_points(&kept);
  // Leaving here needs no restoring, as the plane has not been changed yet.
  if (!c.origin || !c.x_point) return 0;
  if (align) {
    SetPlaneFromPoints(c.origin, c.x_point, c.y_point);
    if (qz_part_info_int(&record, 344) == 2) {
      geo_point_s *m = nullptr, *mx = nullptr, *my = nullptr;
      qz_point(&m, (c.origin->x + c.x_point->x) / 2.0, 0.0, 0.0);
      qz_point(&mx, m->x - 1000.0, 0.0, 0.0);
      qz_point(&my, m->x, 1000.0, 0.0);
      qz_set_plane(m, mx, my);
      qz_part_coord_system(cleatPart, &c);
    }
  }
  qz_profile_data_s data{};
  qz_profile_data(cleatPart, &data);
  const double height = data.dims[0], w = data.dims[1], t = data.dims[2], v = data.dims[3];
  double y0 = c.origin->y;
  // An angle lying on the rafter has its height upright: the plate starts on
  // its foot. One standing upright (direction 2) starts where it stands, as
  // the other cleats do (on the rafter top, or on a bolted cleat's plate);
  // half its height down would sink the plate into the rafter.
  if (data.type == 2 && cleatDirection != 2)
    y0 = c.origin->y - height / 2.0 + v;
  else if (IsCleatBolted())
    y0 = c.origin->y + std::trunc(cleatBlock.TabThickness);
  const bool halvane = std::strncmp(reinterpret_cast<const char*>(record.bytes) + QZ_PART_INFO_PROFILE, "HALVANE-WL",
                                    10) == 0;
  // For an angle, or a profile whose name begins with HALVANE-WL, the plane goes to the inner face
  // of the leg: width 100 and thickness 10 put it 40 above the origin's z. Other sections start at
  // the edge of their width, 30 below it for a width of 60.
  const double z0 = data.type == 2 || halvane ? w / 2.0 + c.origin->z - t : c.origin->z - w / 2.0;
  const double topY = c.x_point->y;
  geo_point_s *o = nullptr, *x = nullptr, *y = nullptr;
  qz_point(&o, 0.0, y0, z0);
  qz_point(&x, 0.0, y0, 1000.0);
  qz_point(&y, 0.0, 1000.0, z0);
  qz_set_plane(o, x, y);
  int result = 0, plate = 0;
  // The count is held to the size of the table's arrays, and the loop also to the polygon's limit,
  // so a too large PointCount can't run past either.
  const int n = std::min(corners->PointCount, static_cast<int>(kTablePairCount));
  if (n > 0) {
    qz_part_attributes(cleatFirstNumbering.c_str(), joint->texts20[6], "CLEAT", joint->texts20[0], joint->group,
                       joint->field6);
    qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthMI, 0.0);
    qz_polygon_s polygon{};
    for (int i = 0; i < n && i < QZ_POLYGON_MAX; ++i) {
      // Corners lettered B take their height as it stands, from the plate's foot; those with
      // another letter are measured down from topY.
      const double py = corners->PointLetters[i] == 'B' ? corners->PointY[i] : topY - corners->PointY[i];
      qz_point(&polygon.points[polygon.count++], corners->PointX[i], py, 0.0);
    }
    plate = qz_polygon_plate(corners->Thickness, &polygon);
    if (!weldIt) {
      result = qz_part_union(plate, cleatPart);
      if (!result) std::printf("qz_part_union FAILED\n");
    }
  }
  WriteTextAttribute(cleatPart, "CleatStiffened", "1");
  // One of the two weld types at index 2 is enough to weld. With both zero the plate stays in
  // place unwelded and its number is still returned.
  if (weldIt && plate && (weld.type[2] != 0 || weld.type2[2] != 0)) {
    SetCleatWeldAttributes(weld, 2, 10, 10, 8.0);
    qz_weld_position_s direction{};
    qz_welding_direction(kWeldDirectionStiffener, &direction);
    qz_welding(cleatPart, 1, &plate, &direction);
  }
  qz_set_plane(kept.origin, kept.x_point, kept.y_point);
  return weldIt ? plate : result;
}

bool cr_Sleeve::ConnectCleat() {
  if (cleatConnection == 1) return CreateCleatWelds();
  // Without a cleat there is nothing to bolt, which counts as success and lets the joint go on.
  if (!cleatPart) return true;
  const bool result = BoltCleat();
  cleatBlock.TabThickness = 0.0;
  return result;
}

bool cr_Sleeve::CreateCleatWelds() {
  SetCleatWeldAttributes(weld, 0, 10, 0, 6.0);
  qz_weld_position_s direction{};
  qz_welding_direction(cleatData.type == 5 ? kWeldDirectionMinusY : kWeldDirectionMinusZ, &direction);
  // The rafter is the main part of the weld and the cleat the one welded to it. A missing cleat is
  // passed over without failing the step.
  if (cleatPart) qz_welding(Rafter(), 1, &cleatPart, &direction);
  return true;
}

// The limit itself belongs to the thicker plate: a purlin of height 200 gets the 6 thick one,
// height 205 the 8 thick one.
tools::DString cr_Sleeve::GetCleatPlateProfile() { return Height() < 205.0 ? "PL60*6" : "PL60*8"; }

bool cr_Sleeve::FitPart(int part, double x) {
  const double h = Height();
  geo_point_s *low = nullptr, *high = nullptr;
  // The fitting line reaches 20 beyond the first purlin's top and bottom, so for height 200 it
  // runs from y = -120 to 120. Its length goes by the first purlin whichever part is fitted.
  qz_point(&low, x, -h / 2.0 - 20.0, 0.0);
  qz_point(&high, x, h / 2.0 + 20.0, 0.0);
  return qz_fitting(part, low, high) != 0;
}

bool cr_Sleeve::FitPurlinEnds() {
  const double keptOffset = currentRow.PurlinEndGap;
  // The fitting helpers read PurlinEndGap from currentRow, so the fire-rated value is put there
  // for the time of this method and the kept one is set back at the end. A return in between would
  // leave the wrong gap for later steps.
  if (firewall) currentRow.PurlinEndGap = firewallRow.StubBoltOffset;
  const double b = currentRow.PurlinEndGap, side = currentRow.CleatBoltDistance;
  bool result = true;
  // Both ends of a single purlin far from the rafter on one side of it: it stops short rather than running
  // through, and the bolts put through it on the far side would stand in the air.
  const PurlinReach reach = ReachAlongX(firstPurlinSystem);
  if (PurlinCount() == 1 && longPurlinEnds && StopsShortOnOneSide(reach)) longPurlinEnds = false;
  if (PurlinCount() == 2) {
    result = FitBothPurlinEnds();
  } else if (longPurlinEnds) {
    // Long ends are not cut; endGap just records half the sleeve length, 300 for a sleeve of 600.
    endGap = currentRow.SleeveLength / 2.0;
  } else if (!qz_unset(endGap)) {
    result = FitPurlinEndWithGap();
  } else if (sleevePart) {
    result = FitPurlinEndAtSleeve();
  } else if (ClearlyBelow(reach.lo, -(b + side)) && BeyondRounding(reach.hi, b + side)) {
    longPurlinEnds = true;
  } else if (reach.located && !HoldsBolt(reach, sideSign * (b + side), currentRow.StayBoltDiameter / 2.0)) {
    // A purlin whose end stops short of its cleat bolts (side sign x (bolt offset + side offset)) would leave them
    // in the air: it is fitted at the bolt offset as the first purlin of a pair is.
    result = FitPart(FirstPurlin(), sideSign * b);
  }
  currentRow.PurlinEndGap = keptOffset;
  return result;
}

bool cr_Sleeve::FitBothPurlinEnds() {
  const double b = currentRow.PurlinEndGap;
  // The two ends are set back by b on either side of the centre line, so b = 5 leaves 10 between
  // them. If the first fitting fails, the second purlin is not fitted.
  return FitPart(FirstPurlin(), sideSign * b) && FitPart(SecondPurlin(), -sideSign * b);
}

bool cr_Sleeve::FitPurlinEndWithGap() {
  const double b = currentRow.PurlinEndGap;
  // When the sleeve reaches further than the gap, the sleeve is shortened and the purlin ends at
  // its usual place. For a sleeve of 600 and endGap 200, half of it is 300, so it is cut 200
  // beyond the centre line.
  if (sleeveKind == kSleeveKindSleeve && currentRow.SleeveLength / 2.0 > endGap)
    return FitPart(FirstPurlin(), sideSign * b) && FitPart(sleevePart, -sideSign * endGap);
  // Otherwise the purlin itself runs over the rafter and ends endGap beyond the centre line, on
  // the side away from its usual end.
  const bool fitted = FitPart(FirstPurlin(), -sideSign * endGap);
  // Set when the purlin reaches past the bolts on the far side: with b = 5 and a bolt distance of
  // 40, an endGap of 60 sets it and one of 30 does not.
  endFitting = endGap > b + currentRow.CleatBoltDistance;
  return fitted;
}

bool cr_Sleeve::FitPurlinEndAtSleeve() {
  return FitPart(FirstPurlin(), sideSign * currentRow.PurlinEndGap);
}
