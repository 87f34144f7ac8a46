// The sleeve joint's sequence, its inputs and checks and the sleeve plane; see sleeve_class.h.
#include "applications/qelm-ron/purlin/sleeve_class.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/common/rafter_depth.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "applications/qelm-ron/purlin/purlin_webs.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// An unset value leaves the member as it was, so a default survives a step that does not fill the
// field.
template <typename T>
void TakeWhenSet(T value, T* member) {
  if (!qz_unset(value)) *member = value;
}

}  // namespace

double GetPurlinToRafterGap(int rafter, qz_plane_s purlinSystem, qz_profile_data_s purlinData) {
  return DistanceBelowRafterTop(rafter, purlinSystem, purlinData.dims[0]);
}

// Only the two numbering texts are read here; the parameter record is merely kept, and its fields
// reach the members when Create runs. The joint pointer is stored and used by nearly every later
// step, so the joint must outlive this object.
cr_Sleeve::cr_Sleeve(qz_joint_s* context, qz_weld_parameters_s weldRecord, qz_joint_parameters_s parameterRecord)
    : joint(context), parameters(parameterRecord), weld(weldRecord) {
  TakeText(joint->texts20[1], 20, &cleatSecondNumbering);
  TakeText(joint->texts20[5], 20, &cleatFirstNumbering);
}

// Each step runs only while ok holds, and later steps use members that earlier ones fill.
// SetSleevePlane needs the orientation sign found in CheckGeometry, and the checks after it fetch
// the part systems again with the sleeve plane current.
bool cr_Sleeve::Create() {
  InitialiseFromRecord(parameters);
  CopyStayOptions(joint);
  bool ok = CheckInput();
  if (ok) ok = SetPositionPrefixes();
  if (ok) ok = SelectBoltStandard();
  // Runs even after a failed step; the value is used only by SetSleevePlane, which ok guards. It
  // has to be measured before that call changes the current plane.
  rafterCentre = GetRafterCentre();
  if (ok) ok = ReadSleeveData();
  if (ok) ok = CheckGeometry();
  if (ok) ok = SetSleevePlane(rafterCentre);
  if (ok) ok = CheckRafterSquare();
  if (ok) ok = CheckPurlinPlanes();
  if (ok) ok = CheckLongPurlinEnds();
  if (ok) ok = ResolveSleeveSection();
  if (ok) ok = CreateParts();
  if (ok) ok = CreateBolts();
  if (ok) ok = CreateStay();
  return ok;
}

bool cr_Sleeve::InitialiseFromRecord(qz_joint_parameters_s p) {
  const int kind = ParamInt<0>(p);
  // A kind outside 0 to 4 is ignored and the previous one stays.
  if (kind >= 0 && kind <= 4) sleeveKind = kind;
  if (!qz_unset(ParamDouble<736>(p))) sleeveEndBoltOption = ParamDouble<736>(p) == 1.0;
  TakeText(ParamText<1344>(p), 20, &sleevePrefix);
  TakeWhenSet(ParamInt<36>(p), &sleeveStartNumber);
  TakeWhenSet(ParamDouble<976>(p), &endGap);
  TakeWhenSet(ParamDouble<968>(p), &cleatLength);
  TakeWhenSet(ParamInt<120>(p), &cleatSizeOption);
  if (ParamInt<4>(p) == 1 || ParamInt<4>(p) == 2) cleatDirection = ParamInt<4>(p);
  if (ParamInt<12>(p) >= 0 && ParamInt<12>(p) <= 2) cleatConnection = ParamInt<12>(p);
  TakeWhenSet(ParamDouble<1016>(p), &cleatDimension1);
  TakeWhenSet(ParamDouble<1024>(p), &cleatDimension2);
  TakeText(ParamText<2368>(p), 22, &finishName);
  if (cr_Stay* stay = GetStay()) stay->GetOptions()->ReadParameters(p);
  TakeText(ParamText<1604>(p), 80, &givenBoltStandard);
  TakeText(ParamText<2984>(p), 20, &cleatBoltStandard);
  if (!qz_unset(ParamDouble<344>(p))) firewall = ParamDouble<344>(p) == 1.0;
  // Unlike the fields around it, this one always overwrites: 0 gives 1, 1 gives 0, and any other
  // value gives 2.
  stiffeningOption = ParamInt<8>(p) == 0 ? 1 : ParamInt<8>(p) == 1 ? 0 : 2;
  // The sense is inverted: 0 in the record allows the heavy end bay, any other set value forbids
  // it.
  if (!qz_unset(ParamDouble<744>(p))) heavyEndBayAllowed = ParamDouble<744>(p) == 0.0;
  if (!qz_unset(ParamInt<64>(p))) oneSided = ParamInt<64>(p) == 2;
  TakeWhenSet(ParamDouble<984>(p), &cleatOffset);
  TakeText(ParamText<1364>(p), 80, &cleatProfile);
  TakeText(ParamText<2324>(p), 22, &cleatMaterial);
  cleatDirection = 0;
  return true;
}

bool cr_Sleeve::CheckInput() {
  // Must come before CheckStubLength, which clears endGap.
  if (!qz_unset(endGap) && endGap < 0.0) {
    SetJointFailed(548);
    return false;
  }
  if (PurlinCount() == 2) oneSided = false;
  if (PurlinCount() > 2) {
    SetJointWarning(509);
    return false;
  }
  return CheckStubLength() && CheckFurtherInput();
}

// For the stub kind, the end gap field carries the stub length, so it is moved to stubLength and
// endGap goes back to the default value. With two purlins there is no stub: the user is warned,
// the kind becomes unchosen and the joint carries on.
bool cr_Sleeve::CheckStubLength() {
  if (sleeveKind != kSleeveKindStub) return true;
  if (PurlinCount() >= 2) {
    SetJointWarning(26401);
    sleeveKind = kSleeveKindUnchosen;
  } else {
    stubLength = endGap;
    if (stubLength < 0.0) SetJointFailed(548);
  }
  endGap = QZ_DEFAULT_DOUBLE;
  return true;
}

// Fills only the numberings still empty, so texts from the joint or the step win. The stay's
// details and the first cleat numbering share one prefix.
bool cr_Sleeve::SetPositionPrefixes() {
  char second[CR_NUMBERING_TEXT_SIZE] = {}, third[CR_NUMBERING_TEXT_SIZE] = {};
  AddMarkPrefixCr(second, CR_MARK_PREFIX_F);
  AddMarkPrefixCr(third, CR_MARK_PREFIX_CR);
  if (cleatSecondNumbering.is_empty()) cleatSecondNumbering = second;
  if (cr_Stay* stay = GetStay())
    if (stay->GetOptions()->GetDetailNumbering().is_empty()) stay->GetOptions()->SetDetailNumbering(third);
  if (cleatFirstNumbering.is_empty()) cleatFirstNumbering = third;
  return true;
}

// The order is the precedence: the step's text first, then the firewall standard, then the general
// one when the joint's own text is empty or 7990. With any other joint text boltStandard keeps its
// value.
bool cr_Sleeve::SelectBoltStandard() {
  const char* own = joint->text80;
  if (givenBoltStandard.has_text())
    boltStandard = givenBoltStandard;
  else if (firewall)
    boltStandard = "4.6FIRE";
  else if (!own[0] || std::strncmp(own, "7990", 80) == 0)
    boltStandard = "8.8XOX";
  return true;
}

double cr_Sleeve::GetRafterCentre() {
  int twin = 0;
  FindTwinPartCr(Rafter(), &twin);
  geo_extrema_s box{};
  qz_part_extrema(Rafter(), &box);
  qz_profile_data_s unused{};
  qz_profile_data(Rafter(), &unused);
  if (twin > 0) {
    geo_extrema_s twinBox{};
    qz_part_extrema(twin, &twinBox);
    // With a twin, the centre lies midway between this part's high x side and the twin's low x
    // side: parts at -210 to -10 and 10 to 210 give (-10 + 10) / 2 = 0.
    return (box.xmax + twinBox.xmin) / 2.0;
  }
  return (box.xmin + box.xmax) / 2.0;
}

bool cr_Sleeve::CheckGeometry() {
  bool ok = true;
  if (PurlinCount() == 2) {
    if (std::fabs(firstPurlinData.dims[0] - secondPurlinData.dims[0]) > 0.1) SetJointFailed(511);
    // sleeveType must be settled before CheckPurlinOrientation, which judges an upside-down purlin
    // by it. Two purlins of different sub types have no common type, so the joint fails.
    if (firstRow.SubType == secondRow.SubType) {
      sleeveType = currentRow.SubType;
    } else {
      qz_set_joint_status(CR_STATUS_FAILED);
      ok = false;
    }
  } else {
    sleeveType = firstRow.SubType;
  }
  ok = ok && CheckPurlinOrientation();
  // The gap is measured whatever the checks before gave.
  const double gap = GetPurlinToRafterGap(Rafter(), firstPurlinSystem, firstPurlinData);
  return ok && CheckSectionLimits(Height(), gap, currentRow.CleatLengthDeduction);
}

// A purlin may be turned over only if its height equals twice StayHeight plus RowSpacing, within
// the tolerance. Height 200 with 50 and 100 leaves 0 and passes; with 50 and 95 it leaves 5 and is
// refused at 1.01. Type 1 is refused whatever its measures.
bool RefusesUpsideDown(int sleeveType, double height, const SleeveTableRow& row, double tolerance) {
  return sleeveType == 1 || std::fabs(height - 2.0 * row.StayHeight - row.RowSpacing) > tolerance;
}

bool cr_Sleeve::CheckSectionLimits(double, double, double) { return true; }

bool cr_Sleeve::CheckPurlinOrientation() { return CheckPurlinOrientationWithin(1.01); }

bool cr_Sleeve::CheckPurlinOrientationWithin(double tolerance) {
  qz_plane_s kept{};
  qz_get_current_plane_points(&kept);
  SetPlaneFromPoints(firstPurlinSystem.origin, firstPurlinSystem.x_point, firstPurlinSystem.y_point);
  const double rafterY = rafterSystem.origin ? rafterSystem.origin->y : 0.0;
  // Sign -1 means that the purlin's y point and the rafter's origin have y values of the same
  // sign; a zero product or a missing point gives 1.
  const int first = firstPurlinSystem.y_point && firstPurlinSystem.y_point->y * rafterY > 0.0 ? -1 : 1;
  int second = 1;
  if (PurlinCount() == 2 && secondPurlinSystem.y_point)
    second = secondPurlinSystem.y_point->y * rafterY > 0.0 ? -1 : 1;
  // The caller's plane is put back before the verdicts, so no return path leaves the purlin's
  // plane current.
  qz_set_plane(kept.origin, kept.x_point, kept.y_point);
  bool ok = true;
  // Both purlins are judged before returning, so each can report its own message: 502 for the
  // first, 505 for the second.
  if (first == -1 && RefusesUpsideDown(sleeveType, firstPurlinData.dims[0], firstRow, tolerance)) {
    SetJointFailed(502);
    ok = false;
  }
  if (second == -1 && RefusesUpsideDown(sleeveType, secondPurlinData.dims[0], secondRow, tolerance)) {
    SetJointFailed(505);
    ok = false;
  }
  orientationSign = first;
  return ok;
}

// Keeps the first purlin's axis directions but moves the origin to x = c. Sign -1 reverses both
// axes, a half turn that leaves their normal unchanged: with c 50, an x axis of (1000, 0, 0) ends
// at (-950, 0, 0). All three points of firstPurlinSystem must be present.
bool cr_Sleeve::SetSleevePlane(double c) {
  const int s = orientationSign;
  const geo_point_s o = *firstPurlinSystem.origin, x = *firstPurlinSystem.x_point, xy = *firstPurlinSystem.y_point;
  geo_point_s *origin = nullptr, *xPoint = nullptr, *yPoint = nullptr;
  qz_point(&origin, c, 0.0, 0.0);
  qz_point(&xPoint, c + s * (x.x - o.x), s * (x.y - o.y), s * (x.z - o.z));
  qz_point(&yPoint, c + s * (xy.x - o.x), s * (xy.y - o.y), s * (xy.z - o.z));
  if (s * o.x > s * x.x) sideSign = -1;
  qz_set_plane(origin, xPoint, yPoint);
  return true;
}

bool cr_Sleeve::CheckRafterSquare() {
  qz_plane_s r{};
  qz_part_coord_system(Rafter(), &r);
  if (!r.origin || !r.x_point || !r.y_point) return true;
  const geo_point_s &o = *r.origin, &x = *r.x_point, &xy = *r.y_point;
  // The y axis counts as skewed only if it has both a z part and an x or y part above 0.1; lying
  // wholly along z or wholly across it passes.
  const bool yOut = (std::fabs(xy.x - o.x) > 0.1 || std::fabs(xy.y - o.y) > 0.1) && std::fabs(xy.z - o.z) > 0.1;
  if (std::fabs(x.x - o.x) > 0.1 || std::fabs(x.y - o.y) > 0.1 || yOut) {
    SetJointFailed(501);
    return false;
  }
  return true;
}

bool cr_Sleeve::CheckPurlinPlanes() {
  if (PurlinCount() != 2) return true;
  qz_plane_s a{}, b{};
  qz_part_coord_system(FirstPurlin(), &a);
  qz_part_coord_system(SecondPurlin(), &b);
  if (!a.origin || !b.origin || !a.x_point || !b.x_point) return true;
  const double t = planeTolerance;
  // Asked first, as the purlin cleat joint asks it: a purlin drawn the other way is the cause, whatever the level
  // test would find; the message stays the level test's, with the cause on standard error.
  if (PurlinWebsFaceApart(a, firstPurlinData, b, secondPurlinData)) {
    ReportPurlinWebsFaceApart(504, FirstPurlin(), firstPurlinData, SecondPurlin(), secondPurlinData);
    SetJointFailed(504);
    return false;
  }
  // Only y and z are compared, since purlins meeting end to end differ in x: -4000 to 0 and 0 to
  // 4000 on one line pass.
  if (std::fabs(b.origin->z - a.origin->z) > t || std::fabs(b.x_point->z - a.x_point->z) > t ||
      std::fabs(b.origin->y - a.origin->y) > t || std::fabs(b.x_point->y - a.x_point->y) > t) {
    SetJointFailed(504);
    return false;
  }
  return true;
}

// Sets a flag and never stops the joint. Both the origin and the x point of the first purlin must
// lie more than 1000 from the sleeve plane's origin in x.
bool cr_Sleeve::CheckLongPurlinEnds() {
  qz_plane_s a{};
  qz_part_coord_system(FirstPurlin(), &a);
  if (a.origin && a.x_point)
    longPurlinEnds = BeyondRounding(std::fabs(a.origin->x), 1000.0) && BeyondRounding(std::fabs(a.x_point->x), 1000.0);
  return true;
}

bool cr_Sleeve::CreateParts() {
  return ReadStubData() && CreateSleeve() && CreateCleatStep() && CreateStiffener() && FitPurlinEnds();
}

bool cr_Sleeve::CreateBolts() {
  return CreateSleeveBolts() && CreateSleeveEndBolts() && CreateMemberBolts() && ConnectCleat();
}

// Comes last because it hands over the sleeve part and the stay bolt groups, which must be in the
// stay before InitialiseStay. A sleeve without a stay counts as success.
bool cr_Sleeve::CreateStay() {
  if (!GetStay()) return true;
  GetStay()->SetSleeveStayBoltId(0, stayBoltGroups[0]);
  GetStay()->SetSleeveStayBoltId(1, stayBoltGroups[1]);
  GetStay()->SetBoltStandard(givenBoltStandard);
  GetStay()->SetSleevePartId(sleevePart);
  PrepareStay();
  GetStay()->InitialiseStay(&currentRow, &firewallRow, Rafter(), joint->secondary[0], joint->secondary[1], firewall);
  return true;
}
