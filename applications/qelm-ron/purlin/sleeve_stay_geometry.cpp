// The stay's geometry: the landing sizes, the haunch under the stay, the
// rafter-side detail runs, the landings found again and the stay parts; see
// sleeve_stay.h.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/haunches.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/part_line_cuts.h"
#include "applications/qelm-ron/common/part_values.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/rafter_depth.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "applications/qelm-ron/purlin/sleeve_class.h"
#include "applications/qelm-ron/purlin/stay_bolt_record.h"
#include "applications/qelm-ron/purlin/stay_position.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// The depth is compared with a strict less-than: a haunch measured at 99.9 is dropped as if there
// were none, one at 100.0 is kept.
constexpr double kMinimumHaunchDepth = 100.0;

// The record starts zeroed, and callers read type 0 as a section the host does not know, for which
// they take a flat bar 40 wide.
qz_profile_data_s SectionOf(const char* name) {
  qz_profile_data_s data{};
  qz_section_data(name, &data);
  return data;
}

bool IsLandingType(int part) {
  return IsStayLandingType(ProfileOf(part).type);
}

// The two letter tests overlap at K. B and K take the height of the purlin end from the sleeve
// row's StayHeight, K and L get a second piece at the purlin end, and other letters get neither.
bool IsStayLetterBK(char letter) { return letter == 'B' || letter == 'K'; }
bool IsStayLetterKL(char letter) { return letter == 'K' || letter == 'L'; }

geo_extrema_s ExtremaOf(int part) {
  geo_extrema_s box{};
  qz_part_extrema(part, &box);
  return box;
}

}  // namespace

// The z of the landing's reference point. With a lift of 10, a DepthOffset of 5 and a purlin
// dimension of 60 it is 10 - 5 - 30 = -25. The lift depends on HaunchId, so the answer can change
// once FindHaunchDepth has run.
double cr_Stay::PlateCentreOffset() {
  const qz_profile_data_s purlin = ProfileOf(PurlinId1);
  const double r = purlin.type == 15 ? -purlin.dims[2] / 2.0 : -purlin.dims[1] / 2.0;
  // The landing's face on the stay's (stay_bolt_record.h); it is made on the haunch where one carries it.
  const int member = HaunchId ? HaunchId : RafterId;
  const double lift = StayLandingLift(RafterCleat, ProfileOf(member).type, Options.GetPlateThickness());
  return lift - Options.StayRow()->DepthOffset + r;
}

// Both ends of the stay line lie at this z, so the line stays in one plane. With dims[2] 60 and
// DepthOffset 5 the default case gives -35; sub types 2 and 12 add SleeveEdge, so 8 there gives
// -27.
double cr_Stay::StayEndZ() {
  const qz_profile_data_s purlin = ProfileOf(PurlinId1);
  const double depthOffset = Options.StayRow()->DepthOffset;
  switch (SleeveRow->SubType) {
    case 11: case 13: case 14: return -purlin.dims[1] / 2.0 - depthOffset;
    case 2: case 12: return SleeveRow->SleeveEdge - purlin.dims[2] / 2.0 - depthOffset;
    default: return -purlin.dims[2] / 2.0 - depthOffset;
  }
}

double cr_Stay::PurlinHeightAboveRafter() {
  qz_plane_s system{};
  qz_part_coord_system(PurlinId1, &system);
  return GetPurlinToRafterGap(RafterId, system, ProfileOf(PurlinId1));
}

// Besides answering the angle in radians, this writes PurlinOffset and StayType into the stay row,
// which the landing, bolting and part steps read later. CreateStays reads PurlinOffset before its
// own CalcPlateHalfSizes call, so PrepareStay must have come first.
double cr_Stay::StayAngle(double allowance) {
  const double depth = MeasureRafterDepth(RafterId);
  const qz_profile_data_s purlin = ProfileOf(PurlinId1);
  const qz_profile_data_s rafter = ProfileOf(RafterId);
  Stay* row = Options.StayRow();
  const double height = PurlinHeightAboveRafter();
  double rise = 0.0;
  if (IsStayLetterBK(SleeveRow->StayTypeLetter)) {
    const double sleevePosition = SleeveRow->SleeveLength / 2.0 - SleeveRow->EndDistance;
    const double given = Options.GetStayPosition();
    // A given position that differs from the sleeve's was already written to StayPositionValue by
    // InitialiseStay. With a sleeve length of 600 and an end distance of 40 the sleeve position is
    // 260: unset or 260 gives 260, and 300 gives the stored 300.
    row->PurlinOffset = qz_unset(given) || given == sleevePosition ? sleevePosition : SleeveRow->StayPositionValue;
    rise = depth + height + SleeveRow->StayHeight - rafter.dims[3];
  } else {
    row->PurlinOffset = SleeveRow->StayPositionValue;
    rise = depth + height + purlin.dims[0] / 2.0;
  }
  // HaunchDepth is filled in only by FindHaunchDepth, after the first sizing in PrepareStay, so
  // the sizing in CreateStays can give a steeper stay than the first.
  rise += HaunchDepth;
  row->StayType = SleeveRow->StayTypeLetter;
  const double run = row->PurlinOffset - rafter.dims[2] / 2.0;
  // A purlin end practically above the flange edge answers 0 instead of dividing by a run near
  // zero. A rise of 500 over a run of 500 with no allowance gives about 0.785.
  return std::fabs(run) > 0.1 ? std::atan(rise / (allowance + run)) : 0.0;
}

// Sizes the landing so that it covers the stay's end at its bolt. It runs again in CreateStays
// because the haunch is known by then. That overwrites half sizes the options gave, which is why
// the detail runs apply their defaults once more.
void cr_Stay::CalcPlateHalfSizes() {
  const qz_profile_data_s section = SectionOf(SleeveRow->StayName);
  const double width = section.type == 0 ? 40.0 : section.dims[0];
  const Stay* row = Options.StayRow();
  // The widths of the stay on either side of its bolt line. A width of 40 with an edge distance of
  // 15 gives 25 and 15, and a rafter cleat exchanges them because the stay is then drawn the other
  // way round.
  double sb1 = width - row->EdgeDistance, sb2 = row->EdgeDistance;
  if (RafterCleat) std::swap(sb1, sb2);
  std::printf("sb1 = %lf\n", sb1);
  std::printf("sb2 = %lf\n", sb2);
  const double edge = RafterCleat ? 20.0 : 5.0;
  const double rise = HaunchRise();
  const double half = GetHalfProfileDimension();
  double halfWidth = 0.0, halfDepth = 0.0;
  // The angle is taken with the run shortened and lengthened by half the rafter's profile
  // dimension, and the larger result of each size is kept. Where that dimension is 0 both passes
  // are equal.
  for (double a : {StayAngle(-half), StayAngle(half)}) {
    // At angle 0 with sb1 25, sb2 15, EndOffset 25 and edge 5, the half width is 0 + 25 + 5 = 30
    // and the half depth 25 + 0 + 5 = 30 plus the haunch's rise.
    halfWidth = std::max(halfWidth, std::sin(a) * sb2 + std::cos(a) * row->EndOffset + edge);
    halfDepth = std::max(halfDepth, std::cos(a) * sb1 + std::sin(a) * row->EndOffset + edge + rise);
  }
  PlateHalfWidth = RoundUpToFive(halfWidth);
  PlateHalfDepth = RoundUpToFive(halfDepth);
}

// How much the haunch's cut face changes in y over the stay section's dims[1], measured in a plane
// whose x runs along the rafter. The sign is kept, so a slope the other way gives a negative rise.
double cr_Stay::HaunchRise() {
  if (!HaunchId) return 0.0;
  CrWorkPlaneKeeper keeper;
  const double offset = PlateCentreOffset();
  geo_point_s *o = nullptr, *x = nullptr, *y = nullptr;
  qz_point(&o, 0.0, 0.0, offset);
  qz_point(&x, 0.0, 0.0, 1000.0);
  qz_point(&y, 0.0, -1000.0, 0.0);
  qz_set_plane(o, x, y);
  // The extrema must be read after the plane is set, since the cut lines below are given in that
  // plane's coordinates.
  const geo_extrema_s box = ExtremaOf(HaunchId);
  const double along = SectionOf(SleeveRow->StayName).dims[1];
  const qz_polygon_s first = CutPartWithLine(HaunchId, 0.0, box.ymax + 50.0, 0.0, 0.0, box.ymin - 50.0, 0.0);
  const qz_polygon_s second = CutPartWithLine(HaunchId, along, box.ymax + 50.0, 0.0, along, box.ymin - 50.0, 0.0);
  // Both lines must cross the haunch in exactly two points before any point is read. Where one
  // misses, for example past the haunch's end, the haunch counts as level.
  if (first.count != 2 || second.count != 2) return 0.0;
  return second.points[0]->y - first.points[0]->y;
}

// Looks for the haunch that a vertical line through the rafter centre at the landing's z crosses.
// If several are crossed, the last in the list wins, not the deepest. The offset is worked out
// with the HaunchId held from before the search.
void cr_Stay::FindHaunchDepth() {
  const int* haunches = ListHaunchesCr(RafterId);
  const double offset = PlateCentreOffset();
  int found = 0;
  double depth = 0.0;
  // The list ends at its first zero id or at the table size, and a null list means no haunches.
  for (int i = 0; haunches && i < kHaunchTableSize && haunches[i]; ++i) {
    const geo_extrema_s box = ExtremaOf(haunches[i]);
    const qz_polygon_s cut =
        CutPartWithLine(haunches[i], 0.0, box.ymax + 1000.0, offset, 0.0, box.ymin - 1000.0, offset);
    if (cut.count < 1) continue;
    found = haunches[i];
    depth = cut.count >= 2 ? std::fabs(cut.points[0]->y - cut.points[1]->y) : box.ymin - cut.points[0]->y;
  }
  // Both fields are written even when nothing was found, so a repeated search clears an earlier
  // haunch. Afterwards a nonzero HaunchId comes with a depth of at least 100.
  HaunchId = found;
  HaunchDepth = depth;
  if (HaunchDepth < kMinimumHaunchDepth) {
    HaunchId = 0;
    HaunchDepth = 0.0;
  }
}

// Changes only the stay's own copy of the joint record. The reference point uses
// PlateCentreOffset, so HaunchId must be settled before this is called.
void cr_Stay::SetDetailFrame() {
  Joint.refer_point = nullptr;
  Joint.xdir = nullptr;
  Joint.up = nullptr;
  qz_point(&Joint.refer_point, 0.0, 0.0, PlateCentreOffset());
  qz_point(&Joint.xdir, 0.0, 0.0, 1000.0);
  qz_point(&Joint.up, 0.0, -1000.0, 0.0);
  // Clearing first and copying one character less than the field holds keeps the text terminated;
  // a longer numbering is cut.
  std::memset(Joint.texts20[1], 0, sizeof Joint.texts20[1]);
  std::strncpy(Joint.texts20[1], Options.GetDetailNumbering().c_str(), sizeof Joint.texts20[1] - 1);
}

bool cr_Stay::RunRafterPlateDetail() {
  const int primary = Joint.primary;
  ApplyPlateDefaults();
  if (HaunchId) Joint.primary = HaunchId;
  qz_joint_parameters_s par;
  std::memset(&par, 0, sizeof par);
  ParamInt<0>(par) = 1;
  const int mode = Options.GetMode();
  // Mode 2 stays only side 1 and mode 3 only side 2, and a zero thickness stands for the side
  // without a plate. A thickness of 10 goes out as 10 and 10 for mode 1, 0 and 10 for mode 2, 10
  // and 0 for mode 3.
  ParamDouble<392>(par) = mode == 2 ? 0.0 : Options.GetPlateThickness();
  ParamDouble<400>(par) = mode == 3 ? 0.0 : Options.GetPlateThickness();
  ParamDouble<488>(par) = ParamDouble<496>(par) = Options.GetPlateWidth();
  ParamDouble<584>(par) = ParamDouble<592>(par) = Options.GetPlateDepth();
  ParamDouble<264>(par) = Options.GetPlateExtra();
  qz_screw_parameters_s bolt;
  std::memset(&bolt, 0, sizeof bolt);
  SetDetailFrame();
  const bool result = RunStayDetail(&Joint, GetData()->GetJointNumberPrefix(), kWeldedPlateDetail, par, bolt, Weld);
  // Restored whether or not the detail succeeded, otherwise the joint copy would keep the haunch
  // as its primary part.
  Joint.primary = primary;
  return result;
}

bool cr_Stay::RunRafterCleatDetail() {
  double depth = MeasureRafterDepth(RafterId);
  const int primary = Joint.primary;
  if (HaunchId) {
    Joint.primary = HaunchId;
    depth = ProfileOf(HaunchId).dims[0];
  }
  const qz_profile_data_s rafter = ProfileOf(RafterId);
  ApplyBackmarkDefaults();
  const qz_profile_data_s section = SectionOf(SleeveRow->StayName);
  qz_joint_parameters_s par;
  std::memset(&par, 0, sizeof par);
  const int mode = Options.GetMode();
  const double halfDepthValue = Options.GetHalfDepthValue();
  ParamDouble<392>(par) = mode == 2 ? 0.0 : Options.GetPlateThickness();
  ParamDouble<400>(par) = mode == 3 ? 0.0 : Options.GetPlateThickness();
  ParamDouble<592>(par) = ParamDouble<584>(par) = Options.GetCleatLength();
  ParamDouble<504>(par) = Options.GetHalfWidthValue();
  ParamInt<0>(par) = mode - 1;
  ParamDouble<600>(par) = halfDepthValue;
  // With a depth of 400, dims[3] of 10 and a half depth value of 50 this is 200 - 10 - 50 = 140.
  // On a haunch the depth is the haunch's, while dims[3] is still the rafter's.
  ParamDouble<224>(par) = depth / 2.0 - rafter.dims[3] - halfDepthValue;
  ParamDouble<216>(par) = Options.GetCleatBackmark();
  std::strncpy(ParamText<1524>(par), Options.GetCleatKey().c_str(), 79);
  // From here the half sizes describe the cleat instead of the calculated plate, because StayEndX
  // and StayEndY set out the stay's rafter end from them.
  PlateHalfWidth = Options.GetHalfWidthValue();
  PlateHalfDepth = Options.GetCleatLength() / 2.0;
  qz_screw_parameters_s bolt;
  std::memset(&bolt, 0, sizeof bolt);
  ClearBoltRecordCr(&bolt);
  const double diameter = Options.GetBoltDiameter();
  qz_screw_diameter(&bolt) = qz_unset(diameter) ? GetData()->GetFlangeBoltDiameter() : diameter;
  if (HaunchId) {
    const double a = std::atan2(HaunchRise(), section.dims[1]);
    double& v = ParamDouble<224>(par);
    // Equals (v + h) / cos(a) - h with h the half depth value: the whole distance is stretched
    // along the slope and h comes off unstretched. With v 140, h 50 and a cosine of 0.8 it is
    // 237.5 - 50 = 187.5.
    v = v / std::cos(a) - (halfDepthValue - halfDepthValue / std::cos(a));
  }
  if (!qz_unset(CleatOffset)) {
    // For a cleat length of 120 and a CleatOffset of 40 the shift is 60 - 40 = 20 and
    // PlateHalfDepth becomes 80, the length less the offset.
    ParamDouble<1048>(par) = Options.GetCleatLength() / 2.0 - CleatOffset;
    PlateHalfDepth = Options.GetCleatLength() / 2.0 + ParamDouble<1048>(par);
  } else {
    ParamDouble<1048>(par) = 0.0;
  }
  SetDetailFrame();
  const bool result = RunStayDetailOwnWeld(&Joint, GetData()->GetJointNumberPrefix(), kStayCleatDetail, par, bolt);
  Joint.primary = primary;
  return result;
}

// Walks back from the joint's newest part, so it must follow the landing detail before any other
// part is made. Each search steps over at most one part that is not of a landing type. With a
// single landing PlateId2 may be an unrelated part; LandingOfSide allows for that.
void cr_Stay::FindRafterPlates() {
  const int last = qz_last_joint_object_id(JointObjectId, kObjectTypePart);
  PlateId1 = last;
  if (last <= 0) return;
  if (!IsLandingType(PlateId1)) PlateId1 = qz_previous_joint_object_id(JointObjectId, kObjectTypePart, last);
  PlateId2 = qz_previous_joint_object_id(JointObjectId, kObjectTypePart, PlateId1);
  if (PlateId2 > 0 && !IsLandingType(PlateId2))
    PlateId2 = qz_previous_joint_object_id(JointObjectId, kObjectTypePart, PlateId2);
}

int cr_Stay::LandingOfSide(int side) const {
  const int landings[2] = {PlateId1, PlateId2};
  return StayLandingOfSide(side, landings, Options.GetMode() == 1);
}

// A distance outwards from the rafter centre, to which callers add the side's sign. It starts at
// the landing's inner edge: xmax -5 on side 1 or xmin 5 on side 2, with a half width of 50, both
// give 55.
double cr_Stay::StayEndX(int side) {
  if (side == 1) return PlateHalfWidth - ExtremaOf(LandingOfSide(1)).xmax;
  return ExtremaOf(LandingOfSide(2)).xmin + PlateHalfWidth;
}

bool cr_Stay::PurlinEndStands(int side) {
  const double reach = Options.StayRow()->PurlinOffset;
  if (!StayBoltsFindTheirEnds(reach, 0.0)) {
    ReportStayPurlinEndNotOut(side, reach);
    return false;
  }
  const qz_profile_data_s purlin = ProfileOf(PurlinId1);
  const double y = IsStayLetterBK(SleeveRow->StayTypeLetter) ? SleeveRow->StayHeight - purlin.dims[0] / 2.0 : 0.0;
  const int crossed = StayPurlinBoltCrossing(JointObjectId, SleevePartId, side == 1 ? -reach : reach, y, StayEndZ());
  if (crossed) ReportStayBoltThrough(side, reach, crossed);
  return crossed == 0;
}

// Measured on PlateId1 for either side, so both stays start at the same height.
double cr_Stay::StayEndY() { return PlateHalfDepth + ExtremaOf(PlateId1).ymin; }

// Draws the stay and hands back its line through the two bolt points. Side 1 runs from rafter to
// purlin and side 2 from purlin to rafter, so both lines run towards negative x and the same
// in-plane offsets suit both.
int cr_Stay::CreateStayPart(int side, qz_line_s* line) {
  const double sign = side == 1 ? -1.0 : 1.0;
  Stay* row = Options.StayRow();
  const double end = row->EndOffset;
  double dx1 = -end, dx2 = end;
  tools::DString profile = Options.GetStayProfile();
  qz_profile_data_s section = SectionOf(profile.c_str());
  const bool known = section.type != 0;
  double width = section.dims[0];
  if (!known) {
    profile = "FLT40*6";
    // Stored back so that later reads of the stay profile, such as in StayLegOfSide, get the bar
    // that is really drawn.
    Options.SetStayProfile(profile);
    width = 40.0;
  }
  const double z = StayEndZ();
  geo_point_s *rafterEnd = nullptr, *purlinEnd = nullptr;
  qz_point(&rafterEnd, sign * StayEndX(side), StayEndY(), z);
  const qz_profile_data_s purlin = ProfileOf(PurlinId1);
  const double y2 = IsStayLetterBK(row->StayType) ? SleeveRow->StayHeight - purlin.dims[0] / 2.0 : 0.0;
  qz_point(&purlinEnd, sign * row->PurlinOffset, y2, z);
  *line = side == 1 ? qz_line_s{rafterEnd, purlinEnd} : qz_line_s{purlinEnd, rafterEnd};
  const bool kl = IsStayLetterKL(row->StayType);
  // For K and L the main part stops short of the purlin bolt and the second piece takes over
  // there. With an EndOffset of 25 side 2 gets 25 and 25, side 1 gets -25 and -25.
  if (kl && side == 2) dx1 = end;
  if (kl && side == 1) dx2 = -end;
  if (!known)
    qz_part_attributes("", "-2147483647", "STAY", Material.c_str(), PartInteger, 99);
  else
    qz_part_attributes(Options.GetStayFirstNumbering().c_str(), Options.GetStaySecondNumbering().c_str(),
                       PartName.c_str(), Material.c_str(), PartInteger, 99);
  // A copy, because the swap below must not reach the caller's line, which the second piece and
  // the bolts still use.
  qz_line_s made = *line;
  if (SectionOf(profile.c_str()).type == 2) {
    if (Options.GetCleatKey().is_empty()) {
      // The stay then runs from its purlin end: each end keeps its own allowance (a start offset shortens where
      // an end offset lengthens), so a bent stay's short end stays at the purlin, not at its landing's bolt.
      std::swap(made.p1, made.p2);
      qz_position(-dx2, -dx1, kInPlaneRE, -row->EdgeDistance, kRotationHI, 0.0, kDepthHI, 0.0);
    } else {
      qz_position(dx1, dx2, kInPlaneRE, -row->EdgeDistance, kRotationHI, 0.0, kDepthHI, 0.0);
    }
  } else {
    qz_position(dx1, dx2, kInPlaneRE, -(width - row->EdgeDistance), kRotationHI, 0.0, kDepthHI, 0.0);
  }
  const int stay = qz_beam(profile.c_str(), made.p1, made.p2);
  const double length = qz_point_distance(line->p1, line->p2);
  if (kl) {
    qz_part_attributes("", "-2147483647", "STAY", Material.c_str(), PartInteger, 99);
    // The piece spans EndOffset to either side of the purlin bolt point. For a length of 300 and
    // an offset of 25, side 2 gets -25 and -275, leaving -25 to 25; side 1 gets 275 and 25,
    // leaving 275 to 325.
    double d1 = 0.0, d2 = 0.0;
    if (side == 2) {
      d1 = -end;
      d2 = -(length - end);
    } else {
      d2 = end;
      d1 = length - end;
    }
    qz_position(d1, d2, kInPlaneRE, -(width - row->EdgeDistance), kRotationHI, 0.0, kDepthHI, -row->DepthOffset);
    const int piece = qz_beam(profile.c_str(), line->p1, line->p2);
    // A failed union is only printed; the method still goes on with the main part's id.
    if (!qz_part_union(piece, stay)) std::printf("Unable to Join Stay parts.\n");
  }
  SetPurlinProfAttributeCr(stay, PurlinId1);
  WriteDoubleAttribute(stay, "StayLen", length);
  return stay;
}

// Repeats the ends and widths of CreateStayPart without drawing anything, so that the bolt check
// can run before the part exists. A change to either must be made in both, and the landings must
// already have been found.
StayLeg cr_Stay::StayLegOfSide(int side) {
  const double sign = side == 1 ? -1.0 : 1.0;
  const Stay* row = Options.StayRow();
  StayLeg leg;
  leg.x1 = sign * StayEndX(side);
  leg.y1 = StayEndY();
  leg.x2 = sign * row->PurlinOffset;
  leg.y2 = IsStayLetterBK(row->StayType) ? SleeveRow->StayHeight - ProfileOf(PurlinId1).dims[0] / 2.0 : 0.0;
  leg.z = StayEndZ();
  // The stay part's own section (a flat bar 40 wide where the host does not know it), its bolt line the edge
  // distance in from the edge over it; with a rafter cleat the stay is drawn the other way round.
  const qz_profile_data_s section = SectionOf(Options.GetStayProfile().c_str());
  const double width = section.type == 0 ? 40.0 : section.dims[0];
  leg.below = width - row->EdgeDistance;
  leg.above = row->EdgeDistance;
  if (RafterCleat) std::swap(leg.below, leg.above);
  // Negative for K and L, whose main leg ends that far before the purlin bolt: an EndOffset of 25
  // gives -25, and 25 for other letters.
  leg.beyond = IsStayLetterKL(row->StayType) ? -row->EndOffset : row->EndOffset;
  return leg;
}
