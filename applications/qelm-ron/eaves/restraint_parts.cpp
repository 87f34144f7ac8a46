// The restraint parts; see restraint_parts.h.
#include "applications/qelm-ron/eaves/restraint_parts.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "applications/qelm-ron/common/backmark_tables.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/eaves/restraint_bolts.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"

namespace {

constexpr double kPackerHalfLength = 35.0;
constexpr double kStiffenerHalfLength = 73.0;
constexpr double kPlyInPlaneOffset = -23.0;
constexpr double kThreadRodAllowance = 100.0;
constexpr double kScrewedRodAllowance = 50.0;
constexpr double kTieEndOffset = 5.0;
constexpr int kPositionTextSize = 80;

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

bool IsBraceType(int type) { return type == 5 || type == 6 || type == 8; }

// Numbering from the object's "<kind>" prefix and start, the part numbering
// "QW\1"; position (0, 0, RE, 0, VO, 0, VO, 0).
void SetPlateAttributes(int object, const char* kind, const char* name, const char* material, int partAttribute) {
  char assembly[kPositionTextSize] = {};
  GetPrefixStartNumber(object, kind, "CR", assembly);
  qz_part_attributes(assembly, "QW\\1", name, material, partAttribute, 0);
  qz_position(0.0, 0.0, kInPlaneRE, 0.0, kRotationVO, 0.0, kDepthVO, 0.0);
}

// The part along x from the point moved by (-half, dy, 0).
int CentredAlongX(const char* profile, const geo_point_s* point, double half, double dy) {
  geo_point_s *a = nullptr, *b = nullptr;
  qz_point_add(&a, point, -half, dy, 0.0);
  qz_point_add(&b, point, half, dy, 0.0);
  return qz_beam(profile, a, b);
}

}  // namespace

bool TurnPlaneSquareTo(double dy, double dz) {
  const double length = std::hypot(dy, dz);
  if (!(length > 0.0)) return false;
  double ny = -dz / length, nz = dy / length;
  // The former y point (0, 1000, 0) below the new plane's x axis; on it within rounding it is not (a strut along
  // the purlin's y, as the flange types' struts stand, keeps the plane whichever way rounding leans).
  const bool reversed = ClearlyBelow(1000.0 * ny, 0.0);
  if (reversed) {
    ny = -ny;
    nz = -nz;
  }
  const geo_point_s origin(0, 0, 0), xPoint(1000, 0, 0), yPoint(0, 1000 * ny, 1000 * nz);
  SetPlaneFromPoints(&origin, &xPoint, &yPoint);
  return reversed;
}

bool BeforeReference(double x, const double* referenceX) { return ClearlyBelow(x, *referenceX); }

int CreateRestraintCleat(int create, const char* profile, const geo_point_s* hole, int layout, double endDistance,
                         double backMark, double strutOffset, double faceZ, int faceSide, int side,
                         const double* referenceX, double gaugeSpacing, qz_line_s* line, double* thickness,
                         int reverse) {
  if (!profile || !hole || !referenceX || !line || !thickness) return 0;
  geo_point_s *start = nullptr, *end = nullptr;
  qz_point(&start, hole->x, hole->y, faceZ);
  double nearOffset = endDistance, farOffset = endDistance;
  // On a member with a single bolt line (no gauge spacing) there is no far line to span: the cleat reaches the
  // strut, as one shortened to the strut offset does, where a line of no length would leave no cleat at all.
  if (layout == 1 || OneBoltLine(gaugeSpacing, 0.0)) {
    qz_point_add(&end, start, 0.0, side * strutOffset, 0.0);
    if (!StartsWith(profile, "PLY")) farOffset = 0.0;
  } else {
    qz_point_add(&end, start, 0.0, side * gaugeSpacing, 0.0);
  }
  line->p1 = start;
  line->p2 = end;
  geo_point_s *from = start, *to = end;
  // From the hole where it lies before the reference and the face and the side agree, or past it and they differ.
  const bool forward = (faceSide == side) == BeforeReference(hole->x, referenceX);
  if (!forward) {
    std::swap(from, to);
    std::swap(nearOffset, farOffset);
  }
  if (!create) return 0;
  qz_part_attributes("CR\\1", "QW\\1", "CLEAT", "43A", 99, 0);
  qz_profile_data_s section{};
  qz_section_data(profile, &section);
  *thickness = section.dims[2];
  const double width = section.dims[1];
  double inPlane = faceSide * (backMark - width / 2);
  if (reverse) {
    // Turned end for end: each end keeps its extension, and the cleat turns over about its standing leg, which
    // stays against the strut while the leg on the member crosses to the other side, where the caller's bolts
    // move by 2 x back mark - thickness. Turning the line turns the side the offset counts toward, so the
    // offset keeps the face side's sign: with its sign flipped the cleat would land on the side the bolts left
    // (the shifted bolts then missed the strut and its cleats by 30 to 65 mm).
    std::swap(from, to);
    std::swap(nearOffset, farOffset);
    inPlane = faceSide * (width / 2 + backMark - *thickness);
  }
  const bool front = faceSide > 0;
  qz_position(-nearOffset, farOffset, kInPlaneMI, inPlane, front ? kRotationOB : kRotationUN, 0.0,
              front ? kDepthVO : kDepthHI, 0.0);
  return qz_beam(profile, from, to);
}

int CreateRestraintStrut(int, const char* material, const char* profile, const char* assembly,
                         const char* partPosition, const char* name, int partAttribute, double cleatThickness,
                         qz_line_s line, int side, int faceSide, const double* referenceX, int invert,
                         double startOffset, double endOffset, double backMark, int type) {
  if (!profile || !name || !referenceX || !line.p1 || !line.p2) return 0;
  TurnPlaneSquareTo(line.p2->y - line.p1->y, line.p2->z - line.p1->z);
  qz_profile_data_s section{};
  qz_section_data(profile, &section);
  double inPlane = 0.0;
  const bool eavesBrace = std::strcmp(name, "EAVES_BRACE") == 0;
  if (StartsWith(profile, "PLY") && type != 2 && type != 3 && type != 4 && type != 7) {
    if (type != 0 || eavesBrace) inPlane = kPlyInPlaneOffset;
    if (type == 5) side = -1;
    if (type == 0 && eavesBrace) side = 1;
  }
  qz_part_attributes(assembly, partPosition, name, material, partAttribute, 0);
  geo_point_s *from = line.p1, *to = line.p2;
  int turns = 0;
  // Turned exactly where a cleat of the same face side and side at the line's start runs from its far end.
  if ((side != faceSide) == BeforeReference(from->x, referenceX)) {
    std::swap(from, to);
    ++turns;
  }
  const double width = section.dims[1];
  double v = backMark - width / 2 - cleatThickness;
  if (invert) {
    std::swap(from, to);
    ++turns;
    v = -(width / 2 + backMark);
  }
  if (IsBraceType(type)) {
    std::swap(from, to);
    ++turns;
    v = -v;
  }
  if (turns % 2) std::swap(startOffset, endOffset);
  int inPlaneCode, rotation;
  double depthOffset;
  if (side < 0) {
    inPlaneCode = IsBraceType(type) ? kInPlaneRE : kInPlaneLI;
    rotation = IsBraceType(type) ? kRotationHI : kRotationVO;
    depthOffset = -v;
  } else {
    inPlaneCode = IsBraceType(type) ? kInPlaneLI : kInPlaneRE;
    rotation = IsBraceType(type) ? kRotationVO : kRotationHI;
    depthOffset = v;
  }
  if (StartsWith(profile, "WEP") && type == 2) rotation = kRotationUN;
  qz_position(startOffset, -endOffset, inPlaneCode, inPlane, rotation, 0.0, kDepthMI, depthOffset);
  return qz_beam(profile, from, to);
}

int PackerSize(double gaugeSpacing, double strutOffset) {
  return static_cast<int>(OneBoltLine(gaugeSpacing, 0.0) ? std::fabs(strutOffset) : gaugeSpacing);
}

int CreatePackerPlate(int size, const geo_point_s* point, int attributeObject, const char* material,
                      int partAttribute) {
  if (!point) return 0;
  SetPlateAttributes(attributeObject, "pos5", "PLATE", material, partAttribute);
  char profile[kPositionTextSize];
  std::snprintf(profile, sizeof profile, "TRN-GG-%i", size);
  return CentredAlongX(profile, point, kPackerHalfLength, 0.0);
}

int CreateEavesStiffener(double size, const geo_point_s* point, int attributeObject, const char* material,
                         int partAttribute, MemberBackMark* backMarks, double* depth) {
  if (!point || !backMarks || !depth) return 0;
  SetPlateAttributes(attributeObject, "pos4", "CLEAT", material, partAttribute);
  char profile[kPositionTextSize];
  std::snprintf(profile, sizeof profile, "TRN-AKL-%i", static_cast<int>(size));
  if (ReadBackmarks(profile, backMarks) != 0) return 0;
  qz_profile_data_s section{};
  qz_section_data(profile, &section);
  *depth = section.dims[0];
  return CentredAlongX(profile, point, kStiffenerHalfLength,
                       *depth - backMarks->BackMarks[2] - backMarks->BackMarks[3]);
}

int CreatePurlinTie(const int* purlin, int type, const Tie* tie, int, const double* x, const geo_point_s* firstOrigin,
                    const geo_point_s* firstX, const geo_point_s* firstY, const geo_point_s* secondOrigin,
                    const geo_point_s* secondX, const geo_point_s* secondY, const char* assembly,
                    const char* partPosition, const char* material, int partAttribute, int flag) {
  if (!purlin || !tie || !x || !firstOrigin || !firstX || !firstY || !secondOrigin || !secondX || !secondY) return 0;
  CrWorkPlaneKeeper keeper;
  qz_profile_data_s purlinProfile{};
  qz_profile_data(*purlin, &purlinProfile);
  // Copies of the planes' points: they follow the plane changes below.
  geo_point_s *o1 = nullptr, *x1 = nullptr, *y1 = nullptr, *o2 = nullptr, *x2 = nullptr, *y2 = nullptr;
  qz_point_copy(&o1, firstOrigin);
  qz_point_copy(&x1, firstX);
  qz_point_copy(&y1, firstY);
  qz_point_copy(&o2, secondOrigin);
  qz_point_copy(&x2, secondX);
  qz_point_copy(&y2, secondY);
  SetPlaneFromPoints(o1, x1, y1);
  const double startRise = (type == 0 || type == 3) ? tie->extraValue2 : tie->extraValue1;
  geo_point_s* start = nullptr;
  qz_point(&start, *x, o1->y + startRise, o1->z);
  SetPlaneFromPoints(o2, x2, y2);
  const double endRise = (type == 1 || type == 3) ? tie->extraValue2 : tie->extraValue1;
  geo_point_s* end = nullptr;
  qz_point(&end, start->x, o2->y + endRise, o2->z);
  qz_part_attributes(assembly, partPosition, tie->purlinTiesText, material, partAttribute, 0);
  qz_position(kTieEndOffset, -kTieEndOffset, kInPlaneMI, 0.0, flag ? kRotationVO : kRotationHI, 0.0, kDepthMI, 0.0);
  const int id = qz_beam(tie->section2, start, end);
  const double centre = std::fabs(start->z - end->z);
  const double purlinDepth = purlinProfile.dims[0];
  if (std::strcmp(tie->section2, "MDX-PURLIN-TIE") == 0) {
    qz_insert_attribute_double("PurlinCentre", id, &centre);
    qz_insert_attribute_double("PurlinDepth", id, &purlinDepth);
  } else if (std::strcmp(tie->section2, "MDX-APEX-TIE") == 0) {
    qz_insert_attribute_double("PurlinDepth", id, &purlinDepth);
  } else {
    double orderLength = qz_point_distance(start, end);
    if (std::strcmp(tie->section2, "PLY-THREAD-ROD") == 0) orderLength += kThreadRodAllowance;
    if (std::strcmp(tie->section2, "MDX-SCREWED-ROD") == 0) orderLength += kScrewedRodAllowance;
    qz_insert_attribute_double("OrderLen", id, &orderLength);
    qz_insert_attribute_double("PurlinCentre", id, &centre);
    qz_insert_attribute_double("PurlinDepth", id, &purlinDepth);
  }
  return id;
}
