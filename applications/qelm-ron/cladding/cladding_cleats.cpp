// The five strut-end cleats (across a rail, along a rail, on a column, the
// special PCR cleat and its pair under an eaves beam) and the temporary
// plates that notch the end of a long cleat.
#include <cmath>

#include "applications/qelm-ron/cladding/cladding_settings.h"
#include "applications/qelm-ron/cladding/horizontal_cladding.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"

namespace {

constexpr double kNotchPlateHalfLength = 200.0;
constexpr double kStrutFitTolerance = 1.01;  // a settings cleat this close to the gap is kept

// The notch plate through base + (-200, dy, dz) to base + (200, dy, dz): a
// temporary plate of the notch's size plus 2 each way, unnumbered.
int NotchPlate(const geo_point_s* base, double dy, int end, double width, double depth) {
  const double dz = (end == 1 ? -1.0 : 1.0) * depth;
  geo_point_s *p1 = nullptr, *p2 = nullptr;
  qz_point(&p1, base->x - kNotchPlateHalfLength, base->y + dy, base->z + dz);
  qz_point(&p2, base->x + kNotchPlateHalfLength, base->y + dy, base->z + dz);
  qz_part_attributes("", "-2147483647", "NONE", "", 99, 99);
  qz_position(0.0, 0.0, kInPlaneLI, 0.0, kRotationVO, 0.0, end == 1 ? kDepthVO : kDepthHI, 0.0);
  qz_set_temporary_object_status(1);
  // NotchWidth + 2 as the plate's first size and NotchDepth + 2 as its
  // second: set out NotchWidth back from the cleat's end and NotchDepth into
  // it with these codes, that plate takes out NotchWidth by NotchDepth; the
  // sizes the other way round would cut a notch NotchDepth by NotchWidth.
  const int plate = qz_plate(width + 2, depth + 2, p1, p2);
  qz_set_temporary_object_status(0);
  return plate;
}

bool Notched(int eCleatType, int end, const CladdingCleatData* data) {
  return data && eCleatType == 0 && data->NotchWidth[end] >= 1 && data->NotchDepth[end] >= 1;
}

// Cuts the cleat with the notch plate, which then goes.
void CutNotch(int cleat, int plate) {
  if (!plate) return;
  qz_cut(plate, cleat);
  qz_delete_object(plate);
}

}  // namespace

int cr_HorizontalCladding::CreateNotchPlate(int eCleatType, int end, const CladdingCleatData* data,
                                            const qz_line_s* cleatLine) {
  if (!Notched(eCleatType, end, data) || !cleatLine || !cleatLine->p1 || !cleatLine->p2) return 0;
  const geo_point_s* base = cleatLine->p2->y > cleatLine->p1->y ? cleatLine->p2 : cleatLine->p1;
  return NotchPlate(base, -data->NotchWidth[end], end, data->NotchWidth[end], data->NotchDepth[end]);
}

int cr_HorizontalCladding::CreateNotchPlateAtPoint(int eCleatType, int end, const CladdingCleatData* data,
                                                   const geo_point_s* point) {
  if (!Notched(eCleatType, end, data) || !point) return 0;
  return NotchPlate(point, data->WebBackMark[end] - data->NotchWidth[end], end, data->NotchWidth[end],
                    data->NotchDepth[end]);
}

int cr_HorizontalCladding::CreateAcrossRailCleat(geo_point_s* const points[4], double railDepth,
                                                 CladdingCleatData* data, int end, double z, int leftRight,
                                                 int countersunk, int* packerId, int eCleatType) {
  if (!points || !data) return 0;
  tools::DString profile;
  GetCleatName(profile, data, end, leftRight);
  const double backMark = data->BackMark[end];
  // The cleat lies beyond the pair of hole points on the flag's side.
  double s = 1.0, extendA = data->EdgeDist2[end], extendB = data->EdgeDist1[end];
  const geo_point_s *A = nullptr, *B = nullptr;
  if (leftRight != 0) {
    A = data->StdBoltPair != 0 ? points[3] : points[1];
    B = data->StdBoltPair != 0 ? points[2] : points[0];
  } else {
    s = -1.0;
    A = data->StdBoltPair != 0 ? points[0] : points[2];
    B = data->StdBoltPair != 0 ? points[1] : points[3];
    extendA = data->EdgeDist1[end];
    extendB = data->EdgeDist2[end];
  }
  if (countersunk == 1) {
    const int packer = CreatePackerPlate(railDepth, end, A, B, s, &z);
    if (packerId) *packerId = packer;
  }
  const double x = A->x + s * backMark;
  geo_point_s *F = nullptr, *G = nullptr;
  qz_point(&F, x, A->y + s * extendA, z);
  qz_point(&G, x, B->y - s * extendB, z);
  qz_line_s line{F, G};
  if (end == 1) {
    line = {G, F};
    qz_position(0.0, 0.0, kInPlaneLI, 0.0, kRotationUN, 0.0, kDepthHI, 0.0);
  } else {
    qz_position(0.0, 0.0, kInPlaneRE, 0.0, kRotationOB, 0.0, kDepthVO, 0.0);
  }
  const int cleat = qz_beam(profile.c_str(), line.p1, line.p2);
  if (cleat) CutNotch(cleat, CreateNotchPlate(eCleatType, end, data, &line));
  return cleat;
}

int cr_HorizontalCladding::CreateAlongRailCleat(geo_point_s* const points[4], CladdingCleatData* data, int end,
                                                double z, double sheetingY) {
  if (!points || !data) return 0;
  qz_profile_data_s strut{};
  qz_section_data(data->StrutProfile, &strut);
  const double y = sheetingY - strut.dims[2];
  geo_point_s *p1 = nullptr, *p3 = nullptr;
  qz_point(&p1, points[1]->x, y, z);
  qz_point(&p3, points[3]->x, y, z);
  const bool top = end == 1;
  qz_position(-data->EdgeDist1[end], data->EdgeDist2[end], top ? kInPlaneLI : kInPlaneRE, -0.0,
              top ? kRotationUN : kRotationOB, 0.0, top ? kDepthHI : kDepthVO, 0.0);
  return top ? qz_beam(data->CleatProfile[end], p3, p1) : qz_beam(data->CleatProfile[end], p1, p3);
}

int cr_HorizontalCladding::CreateColumnCleat(geo_point_s* const points[4], CladdingCleatData* data,
                                             int claddingType, int rail, int end, int column, double level,
                                             double offset, int leftRight) {
  if (column == 0 || !points || !data) return 0;
  qz_profile_data_s columnProfile{}, railProfile{};
  qz_plane_s columnSystem{}, railSystem{};
  qz_profile_data(column, &columnProfile);
  qz_part_coord_system(column, &columnSystem);
  qz_profile_data(rail, &railProfile);
  qz_part_coord_system(rail, &railSystem);
  // The column's face toward the sheeting.
  const double y0 = columnProfile.dims[0] / 2 + (columnSystem.origin ? columnSystem.origin->y : 0.0);
  const double backMark = data->BackMark[end];
  double x = 0.0;
  if (data->StdBoltPair == 0)
    x = leftRight == 0 ? points[3]->x - backMark : points[1]->x + backMark;
  else
    x = leftRight == 0 ? points[1]->x - backMark : points[3]->x + backMark;
  const double centres = data->BoltCenters[end] == QZ_DEFAULT_DOUBLE ? 0.0 : data->BoltCenters[end];
  double z1 = 0.0, z2 = 0.0;
  if (end == 1) {
    z1 = level - offset - data->EdgeDist1[1];
    z2 = z1 - centres;
  } else {
    z2 = level + offset + data->EdgeDist2[0];
    z1 = z2 + centres;
  }
  bool reverse = leftRight == 1;
  const bool railIsEaves = GetData()->IsProfileTypeInListA(rail);
  double x1 = x, x2 = x;
  if (UseBackMarkHoles(claddingType, end, leftRight, railIsEaves, true)) {
    reverse = !reverse;
    x1 = x2 = 0.0;
  }
  geo_point_s *first = nullptr, *second = nullptr;
  qz_point(&first, x1, y0, z1);
  qz_point(&second, x2, y0, z2);
  qz_line_s line{first, second};
  if (reverse) qz_line_reverse(&line, first, second);
  // The start of the line as it now runs reaches EdgeDist1 past its point and the end EdgeDist2, turned or not.
  qz_position(-data->EdgeDist1[end], data->EdgeDist2[end], kInPlaneLI, 0.0, kRotationVO, 0.0, kDepthVO, 0.0);
  if (data->CleatProfileFromSettings[end] != 0) {
    // A settings cleat that does not fill the gap from the column to the
    // rail gives way to a strut or angle that does.
    qz_profile_data_s cleatProfile{};
    qz_section_data(data->CleatProfile[end], &cleatProfile);
    const double railFace = (railIsEaves ? railProfile.dims[1] / 2 : railProfile.dims[0] / 2) +
                            (railSystem.origin ? railSystem.origin->y : 0.0);
    if (std::fabs(railFace - cleatProfile.dims[0] - y0 - AngleStrutClearance) > kStrutFitTolerance) {
      tools::DString replacement;
      GetStrutProfile(replacement, y0, railFace, &railProfile, &cleatProfile);
      qz_copy_text(data->CleatProfile[end], replacement.c_str(), kCladdingProfileSize);
    }
  }
  return qz_beam(data->CleatProfile[end], line.p1, line.p2);
}

int cr_HorizontalCladding::CreateSpecialPcrCleatPair(geo_point_s* const points[4], double, CladdingCleatData* data,
                                                     double z, int* second) {
  if (!points || !data) return 0;
  tools::DString profile;
  GetCleatName(profile, data, 1, 0);
  const double backMark = data->BackMark[1], e1 = data->EdgeDist1[1], e2 = data->EdgeDist2[1];
  qz_position(0.0, 0.0, kInPlaneLI, 0.0, kRotationUN, 0.0, kDepthHI, 0.0);
  geo_point_s *a1 = nullptr, *a2 = nullptr, *b1 = nullptr, *b2 = nullptr;
  qz_point(&a1, points[1]->x + backMark, points[0]->y - e1, z);
  qz_point(&a2, points[1]->x + backMark, points[1]->y + e2, z);
  qz_point(&b1, points[2]->x - backMark, points[3]->y + e1, z);
  qz_point(&b2, points[2]->x - backMark, points[2]->y - e2, z);
  const int first = qz_beam(profile.c_str(), a1, a2);
  const int other = qz_beam(profile.c_str(), b1, b2);
  if (second) *second = other;
  return first;
}

int cr_HorizontalCladding::CreateSpecialPcrCleat(const geo_point_s* point, CladdingCleatData* data, int end, double,
                                                 double z, double, double, int eCleatType) {
  if (eCleatType == -1 || !point || !data) return 0;
  char numbering[CR_POSITION_TEXT_SIZE] = {};
  GetPrefixStartNumberCr(MacroId, "pos9", "CR", numbering);
  qz_part_attributes(numbering, "", "CLEAT", Material.c_str(), Group, 0);
  geo_point_s *start = nullptr, *finish = nullptr;
  qz_point(&start, 0.0, point->y, z);
  qz_point(&finish, 0.0, point->y - data->WebEdgeDist[end], z);
  const bool top = end == 1;
  qz_position(-data->WebBackMark[end], 0.0, kInPlaneMI, -0.0, top ? kRotationHI : kRotationVO, 0.0,
              top ? kDepthHI : kDepthVO, 0.0);
  const int cleat = qz_beam(data->CleatProfile[end], start, finish);
  if (cleat) CutNotch(cleat, CreateNotchPlateAtPoint(eCleatType, end, data, start));
  return cleat;
}
