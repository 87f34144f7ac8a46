// The cladding strut itself and the packer plates behind countersunk
// connections, with their bolts.
#include <cmath>

#include "applications/qelm-ron/cladding/horizontal_cladding.h"
#include "applications/qelm-ron/common/backmark_tables.h"
#include "applications/qelm-ron/common/bolt_groups.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/member_back_marks.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_joint_records.h"

namespace {

// Applies when LoadBackmarks has no row for the packer profile. It is then the distance in x
// between the bolt line and the plate's reference line.
constexpr double kPackerBackMark = 30.0;      // without a row in the back-mark table
constexpr double kPackerBoltDiameter = 16.0;  // the record's diameter
constexpr double kPackerBoltLength = 200.0;
constexpr double kStrutPackerHole = 36.0;  // the tolerance is this less the class's bolt diameter

}  // namespace

// Returns the beam's id, or 0 when qz_beam creates nothing. levels and offsets share one index per
// end, so both must be swapped together when leftRight turns the strut round.
int cr_HorizontalCladding::CreateStrut(const char* assmPos, const char* partPos, double sheetingY,
                                       const double levels[2], const double offsets[2], int leftRight,
                                       const CladdingCleatData* data) {
  qz_part_attributes(assmPos, partPos, "STRUT", Material.c_str(), Group, 0);
  // The strut runs from the end the flag names first.
  const int first = leftRight != 0 ? 1 : 0;
  const int second = 1 - first;
  geo_point_s *p1 = nullptr, *p2 = nullptr;
  qz_point(&p1, 0.0, sheetingY, levels[first]);
  qz_point(&p2, 0.0, sheetingY, levels[second]);
  // The two end offsets carry opposite signs because each is measured along the beam's direction.
  // With offsets {10, 20}, a zero leftRight passes 10 and -20, and a nonzero one passes 20 and
  // -10.
  qz_position(offsets[first], -offsets[second], data->StrutOffsetFlag, data->StrutOffset2, kRotationHI,
              data->StrutRotation, kDepthHI, data->StrutOffset);
  const int strut = qz_beam(data->StrutProfile, p1, p2);
  if (strut) {
    const int zero = 0;
    qz_insert_attribute_int("WireCutBackEnd1", strut, &zero);
    qz_insert_attribute_int("WireCutBackEnd2", strut, &zero);
  }
  return strut;
}

// Builds a plate parallel to the line from A to B and puts a two-bolt group through it. z is both
// input and output: it enters as the level of the packer and leaves moved by one plate thickness,
// ready for the part that goes on top. A null pointer returns 0 with z untouched. The z values of
// A and B are ignored.
int cr_HorizontalCladding::CreatePackerPlate(double depth, int end, const geo_point_s* A, const geo_point_s* B,
                                             double s, double* z) {
  if (!A || !B || !z) return 0;
  ICrData* provider = GetData();
  tools::DString profile;
  // The cast drops the fraction, so a depth of 152.4 asks for the profile ending in 152.
  profile.format("%s%d", provider->GetPackerPlateProfile(), static_cast<int>(depth));
  MemberBackMark marks{};
  const double backMark =
      LoadBackmarks(GetManufacturerCode(), profile.c_str(), &marks) == 0 ? marks.BackMarks[2] : kPackerBackMark;
  const double thickness = provider->GetPackerPlateThickness();
  const double overhang = provider->GetPackerPlateExtension();
  geo_point_s *plate1 = nullptr, *plate2 = nullptr, *bolt1 = nullptr, *bolt2 = nullptr;
  // Only the plate is shifted by the back mark, while the bolts stay on the line through A. With A
  // at x 100, s of 1 and a back mark of 30, the plate lies at x 70 and the bolts at x 100. The
  // sign of s picks the side.
  qz_point(&plate1, A->x - s * backMark, A->y, *z);
  qz_point(&plate2, A->x - s * backMark, B->y, *z);
  qz_point(&bolt1, A->x, A->y, *z);
  qz_point(&bolt2, A->x, B->y, *z);
  // The cleat goes on the packer's far face.
  if (end == 1) {
    // The overhang lengthens the plate past both end points: bolts 160 apart with an overhang of
    // 35 give a plate of 230. The depth code changes with the direction in which z moves, so the
    // two must stay paired.
    qz_position(-overhang, overhang, kInPlaneLI, 0.0, kRotationHI, 0.0, kDepthHI, 0.0);
    *z -= thickness;
  } else {
    qz_position(-overhang, overhang, kInPlaneLI, 0.0, kRotationHI, 0.0, kDepthVO, 0.0);
    *z += thickness;
  }
  const int packer = qz_beam(profile.c_str(), plate1, plate2);
  if (!packer) return 0;
  qz_screw_parameters_s bolt{};
  InitBoltRecord(&bolt, kPackerBoltDiameter);
  qz_screw_nb(&bolt) = 2;
  // Two bolts need one spacing, taken as an absolute value so that A and B may come in either
  // order. For y values of 120 and -40 it is 160.
  bolt.lb[1] = std::fabs(B->y - A->y);
  // Replaces the plate's overhangs and depth setting before the bolts are laid out.
  qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthHI, 0.0);
  const qz_screw_positions_s positions = LayoutGridPositions(packer, &bolt);
  // The hole tolerance shrinks as the bolt grows: a BoltDiameter of 16 leaves 20, and one of 20
  // leaves 16.
  qz_screw_attributes(BoltSizeType(&bolt), BoltDiameter, kPackerBoltLength, "4.6XOX", kStrutPackerHole - BoltDiameter,
                      BoltAssemblyType(&bolt), BoltSlot1(&bolt), BoltSlot2(&bolt), QZ_DEFAULT, kMarkedBoltKind,
                      BoltOtherLength(&bolt), BoltThreadIn(&bolt));
  qz_screws(bolt1, bolt2, 1, &packer, positions);
  return packer;
}

// Packs the member at index k of the pair; the other member serves to find the side. Work is done
// in the packed member's plane, and a failed back-mark lookup leaves without a packer.
void cr_HorizontalCladding::CreateGaugePackerPlate(const int members[2], int k, geo_point_s* point) {
  if (!members || !point) return;
  const int member = members[k == 0 ? 0 : 1];
  const int other = members[k == 0 ? 1 : 0];
  CrWorkPlaneKeeper keep;
  qz_profile_data_s profile{};
  qz_profile_data(member, &profile);
  SetPlaneToPart(member);
  qz_plane_s otherSystem{};
  qz_part_coord_system(other, &otherSystem);
  // The packer goes on the web face toward the other member.
  const bool zed = GetData()->IsProfileTypeInListC(member);
  const double flange = profile.dims[1], web = profile.dims[2];
  double z = 0.0;
  int end = 0;
  // The sign of the other member's origin in this plane selects the web face. For a list C profile
  // the web is centred, so a web of 2 has faces at -1 and 1. Otherwise one face lies at minus half
  // the flange: a flange of 60 with that web gives -30 and -28. A null origin takes the upper
  // face.
  if (otherSystem.origin && ClearlyBelow(otherSystem.origin->z, 0.0)) {
    z = zed ? -web / 2 : -flange / 2;
    end = 1;
  } else {
    z = zed ? web / 2 : web - flange / 2;
  }
  double upper = 0.0, lower = 0.0, firstFlange = 0.0, secondFlange = 0.0, depth = 0.0;
  if (CalcMemberBackMarks(GetData()->GetManufacturerCode(), member, &upper, &lower, &firstFlange, &secondFlange,
                          &depth) != 0)
    return;
  geo_point_s *h1 = nullptr, *h2 = nullptr;
  qz_point(&h1, point->x, upper, 0.0);
  qz_point(&h2, point->x, lower, 0.0);
  // The plate spans the two gauge lines at the point's x. The moved z is dropped here, since no
  // cleat follows.
  CreatePackerPlate(profile.dims[0], end, h1, h2, 1.0, &z);
}
