// The bolts and hole groups of a strut connection: hole groups in the cleats
// (and, under an eaves beam, in the rails), the cleat bolted to the rails at
// their gauge lines, the strut bolted to its cleats as shop or site bolts,
// and a column-attached cleat bolted to the column.
#include <cmath>
#include <cstring>

#include "applications/qelm-ron/cladding/horizontal_cladding.h"
#include "applications/qelm-ron/common/bolt_groups.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/hole_bolts.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_point_ops.h"

namespace {

// Shared by the cleat and the rail hole groups.
constexpr double kHoleGroupLength = 120.0;
// Strut bolts take this size whatever BoltDiameter the cleat data holds.
constexpr double kStrutBoltDiameter = 12.0;
constexpr double kStrutBoltLength = 50.0;
constexpr double kStrutBoltRun = 20.0;  // the second point of a one-bolt line
constexpr double kColumnBoltLength = 40.0;
constexpr double kPackerHole = 36.0;  // packer tolerance: this less the bolt diameter
constexpr double kCoincident = 0.001;
constexpr double kCoincidentShift = 100.0;  // the direction point of a one-point hole line

// True when the across-rail cleat stands on hole points 2 and 3, false for points 0 and 1. The
// choice has to agree with CreateAcrossRailCleat: leftRight 1 with stdBoltPair 1 gives points 2
// and 3 in both, leftRight 0 with stdBoltPair 1 gives points 0 and 1.
bool StandardSide(int leftRight, int stdBoltPair) {
  return (leftRight == 1 && stdBoltPair != 0) || (leftRight == 0 && stdBoltPair == 0);
}

void PlaceOnPart(int part, qz_screw_parameters_s* bolt, qz_screw_positions_s* positions) {
  *positions = LayoutGridPositions(part, bolt);
}

}  // namespace

// Writes the hole points of the cleat into out, one for each point given. A null point leaves its
// out entry as it was, so callers start with nulls.
void cr_HorizontalCladding::ComputeCleatHolePoints(int kind, geo_point_s* out[4], geo_point_s* const points[4],
                                                   const CladdingCleatData* data, int end) {
  // Without data, or with the initial -1.0, the centres are not positive and the points are copied
  // unchanged.
  const double c = data ? data->CleatBoltCentres[end] : -1.0;
  for (int n = 0; n < 4; ++n) {
    const geo_point_s* p = points[n];
    if (!p) continue;
    if (kind == 0 && c > 0) {
      // The across-rail cleat stands on its rail's gauge lines (P0, P1 on the first rail, P2, P3 on the second),
      // reaching its edge distances past them. Between two lines its holes lie half the centres either side of
      // their middle; on a rail with one gauge line the cleat is only its two edge distances long, so its hole
      // stays on that line (the rail's axis is no line of this rail's).
      const geo_point_s* other = points[n ^ 1] ? points[n ^ 1] : p;
      // A missing partner was replaced by the point itself, so the difference is 0 and the hole
      // stays where it is.
      if (std::fabs(p->y - other->y) < kCoincident) {
        qz_point(&out[n], p->x, p->y, p->z);
      } else {
        // For gauge lines at y 40 and 100 and centres of 50 the middle is 70, which puts the even
        // point at 45 and the odd one at 95.
        const double middle = (p->y + other->y) / 2;
        qz_point(&out[n], p->x, middle + (n % 2 == 0 ? -c / 2 : c / 2), p->z);
      }
    } else if ((kind == 1 || kind == 3) && c > 0) {
      // Here the centres run in x about the plane's origin: centres of 70 put points 0 and 1 at
      // -35 and points 2 and 3 at 35, each keeping its own y and z.
      qz_point(&out[n], n < 2 ? -c / 2 : c / 2, p->y, p->z);
    } else {
      qz_point(&out[n], p->x, p->y, p->z);
    }
  }
}

// Codes 0 and 1 go to the two gauges of the first rail, 2 and 3 to those of the second, as
// BoltPairAtGauges hands them on. Kind 0 makes both codes of one rail ordinary, kinds 1 and 3 the
// first gauge on both rails; the rest stay marked.
void cr_HorizontalCladding::SetHoleAssemblyCodes(int kind, int leftRight, int stdBoltPair, int codes[4]) {
  for (int n = 0; n < 4; ++n) codes[n] = kMarkedBoltKind;
  if (kind == 0) {
    const bool standard = StandardSide(leftRight, stdBoltPair);
    codes[standard ? 2 : 0] = codes[standard ? 3 : 1] = kOrdinaryBoltKind;
  } else if (kind == 1 || kind == 3) {
    codes[0] = codes[2] = kOrdinaryBoltKind;
  }
}

// Makes one group in the cleat alone, with the marked kind and both slots taken from the bolt
// record. The attributes and the position codes are set before qz_screws makes the group.
int cr_HorizontalCladding::CreateCleatHoleGroup(geo_point_s* A, geo_point_s* B, qz_screw_parameters_s bolt, int part,
                                                const char* grade, double length) {
  // A grade with CSK anywhere in it is replaced by an empty standard; other grades pass unchanged.
  const char* standard = std::strstr(grade, "CSK") ? "" : grade;
  qz_screw_attributes(BoltSizeType(&bolt), BoltDiameterOf(bolt), length, standard, BoltTolerance(&bolt),
                      BoltAssemblyType(&bolt), BoltSlot1(&bolt), BoltSlot2(&bolt), QZ_DEFAULT, kMarkedBoltKind,
                      BoltOtherLength(&bolt), BoltThreadIn(&bolt));
  qz_position(0.0, 0.0, kInPlaneRE, 0.0, kRotationVO, 0.0, kDepthHI, 0.0);
  qz_screw_positions_s positions{};
  PlaceOnPart(part, &bolt, &positions);
  return qz_screws(A, B, 1, &part, positions);
}

// Differs from the cleat's group in its ordinary kind, its grade passed on as it stands and its
// first slot fixed at 0, so only the second slot of the record reaches the rail.
int cr_HorizontalCladding::CreateRailHoleGroup(geo_point_s* A, geo_point_s* B, qz_screw_parameters_s bolt, int first,
                                               int second, const char* grade, double length) {
  qz_screw_attributes(BoltSizeType(&bolt), BoltDiameterOf(bolt), length, grade, BoltTolerance(&bolt),
                      BoltAssemblyType(&bolt), 0.0, BoltSlot2(&bolt), QZ_DEFAULT, kOrdinaryBoltKind,
                      BoltOtherLength(&bolt), BoltThreadIn(&bolt));
  qz_position(0.0, 0.0, kInPlaneRE, 0.0, kRotationVO, 0.0, kDepthHI, 0.0);
  qz_screw_positions_s positions{};
  PlaceOnPart(first, &bolt, &positions);
  const int parts[2] = {first, second};
  // A second part of 0 means the group goes through the first part alone; the count of 1 keeps the
  // 0 in the array from being used.
  return qz_screws(A, B, second != 0 ? 2 : 1, parts, positions);
}

// One group on a line of coincident points (its direction point moved in y),
// else one from each end of the line. make(A, B) makes a group.
template <typename Make>
static int HolePair(const geo_point_s* a, const geo_point_s* b, Make make) {
  if (!a || !b) return 0;
  // The points are copied because B may be moved below, which must not shift the caller's hole
  // points.
  geo_point_s *A = nullptr, *B = nullptr;
  qz_point(&A, a->x, a->y, a->z);
  qz_point(&B, b->x, b->y, b->z);
  if (!A || !B) return 0;
  const double d =
      std::sqrt((A->x - B->x) * (A->x - B->x) + (A->y - B->y) * (A->y - B->y) + (A->z - B->z) * (A->z - B->z));
  // Both holes fall on one point when a rail has a single gauge line. Two groups would then double
  // the hole, and the line would have no direction, so B moves 100 in y and one group is made.
  if (d < kCoincident) {
    B->y += kCoincidentShift;
    return make(A, B);
  }
  // The id of this group is dropped; the caller gets the id of the one made from the other end.
  make(A, B);
  qz_line_s line{A, B};
  qz_line_reverse(&line, A, B);
  return make(line.p1, line.p2);
}

int cr_HorizontalCladding::CreateCleatHolePair(const geo_point_s* A, const geo_point_s* B,
                                               const qz_screw_parameters_s& bolt, int part, const char* grade) {
  return HolePair(A, B, [&](geo_point_s* p, geo_point_s* q) {
    return CreateCleatHoleGroup(p, q, bolt, part, grade, kHoleGroupLength);
  });
}

int cr_HorizontalCladding::CreateRailHolePair(const geo_point_s* A, const geo_point_s* B,
                                              const qz_screw_parameters_s& bolt, const int pair[2], int second,
                                              const char* grade) {
  return HolePair(A, B, [&](geo_point_s* p, geo_point_s* q) {
    // The rail is chosen anew for each group by the x of its start point. As HolePair turns the
    // line round for its second group, a line reaching from one rail to the other puts a group in
    // each.
    const int first = BeyondRounding(p->x, 0.0) ? pair[1] : pair[0];
    return CreateRailHoleGroup(p, q, bolt, first, second, grade, kHoleGroupLength);
  });
}

// Makes the holes for one end of the strut, then the bolts to the rails. The result is the id of
// the last hole group, or 0 when none was made; the gauge line bolts do not change it. The data
// must not be null, as it is read at once.
int cr_HorizontalCladding::CreateConnectionHoles(int end, const int pair[2], int packer, double topGauge,
                                                 double bottomGauge, geo_point_s* const points[4], int kind, int cleat,
                                                 const CladdingCleatData* data, const char* grade, int leftRight) {
  int codes[4] = {kMarkedBoltKind, kMarkedBoltKind, kMarkedBoltKind, kMarkedBoltKind};
  // The initial -1.0 of an unread diameter falls back to the BoltDiameter of the connection.
  const double D = data->BoltDiameter[end] > 0 ? data->BoltDiameter[end] : BoltDiameter;
  geo_point_s* H[4] = {nullptr, nullptr, nullptr, nullptr};
  ComputeCleatHolePoints(kind, H, points, data, end);
  qz_screw_parameters_s bolt{};
  InitBoltRecord(&bolt, 16.0);
  bolt.doubles[0] = D;
  // An unread tolerance of -1.0 keeps the value that InitBoltRecord set.
  if (data->BoltTolerance[end] > 0) BoltTolerance(&bolt) = data->BoltTolerance[end];
  const bool eavesEnd = EavesBeamAtTop && end == 1;
  int last = 0;
  if (kind == 0) {
    // The extra hole length goes into the first slot for a cleat across the rail and into the
    // second for one along it, where the hole line runs in x.
    BoltSlot1(&bolt) = data->HoleExtraLength[end];
    const bool standard = StandardSide(leftRight, data->StdBoltPair);
    geo_point_s* a = standard ? H[2] : H[0];
    geo_point_s* b = standard ? H[3] : H[1];
    last = CreateCleatHolePair(a, b, bolt, cleat, grade);
    // Under an eaves beam the rails get matching holes on the same points as the cleat.
    if (eavesEnd) {
      BoltSlot2(&bolt) = 0.0;
      last = CreateRailHolePair(a, b, bolt, pair, 0, grade);
    }
  } else if (kind == 1) {
    BoltSlot2(&bolt) = data->HoleExtraLength[end];
    last = CreateCleatHolePair(H[1], H[3], bolt, cleat, grade);
    if (eavesEnd) {
      // The extra length belongs to the cleat's holes only. The rail group passes this slot on, so
      // it is cleared first.
      BoltSlot2(&bolt) = 0.0;
      last = CreateRailHolePair(H[1], H[3], bolt, pair, 0, grade);
    }
  } else if ((kind == 3 && !EavesBeamAtTop) || end == 0) {
    BoltSlot1(&bolt) = data->HoleExtraLength[end];
    last = CreateCleatHolePair(H[1], H[3], bolt, cleat, grade);
  }
  // The eaves beam end is finished with its hole groups and takes no gauge line bolts. With kind 3
  // no group was made there either, and the result is 0.
  if (eavesEnd) return last;
  SetHoleAssemblyCodes(kind, leftRight, data->StdBoltPair, codes);
  // Takes the original points, not the moved ones in H, because these bolts are set out by the
  // gauges.
  BoltCleatToRails(pair, end, cleat, points, topGauge, bottomGauge, packer, codes, grade, D, data);
  return last;
}

void cr_HorizontalCladding::BoltCleatToRails(const int pair[2], int, int, geo_point_s* const points[4], double topGauge,
                                             double bottomGauge, int packer, const int codes[4], const char* grade,
                                             double diameter, const CladdingCleatData*) {
  double gauges[2] = {0.0, 0.0};
  // The first rail alone decides the gauge order, which then serves both rails.
  GaugeOrder(pair[0], topGauge, bottomGauge, gauges);
  BoltPairAtGauges(pair, points, gauges, packer, codes, grade, diameter);
}

// Puts the top gauge first when the y axis of the member points up in the current work plane, else
// the bottom one: 40 and 60 give {40, 60} or {60, 40}. A missing y_point counts as not upward.
void cr_HorizontalCladding::GaugeOrder(int member, double topGauge, double bottomGauge, double gauges[2]) {
  qz_plane_s system{};
  qz_part_coord_system(member, &system);
  const bool upward = system.y_point && BeyondRounding(system.y_point->y, 0.0);
  gauges[0] = upward ? topGauge : bottomGauge;
  gauges[1] = upward ? bottomGauge : topGauge;
}

// Makes two sets of marked bolts with no packer, w to each side of the point: x 100 and w 30 give
// sets at 130 and 70. A null point makes none.
void cr_HorizontalCladding::ShopBoltsBeside(int member, const geo_point_s* point, double w, const double gauges[2],
                                            const char* grade, double diameter) {
  if (!point) return;
  const int codes[2] = {kMarkedBoltKind, kMarkedBoltKind};
  for (const double dx : {w, -w}) {
    geo_point_s* moved = nullptr;
    qz_point(&moved, point->x + dx, point->y, point->z);
    AddGaugeLineBolts(member, moved, gauges, codes, 0, nullptr, grade, diameter, kPackerHole - diameter,
                      GetData()->GetPackerPlateProfile());
  }
}

// The first rail is bolted at point 0 with codes 0 and 1, the second at point 2 with codes 2 and
// 3. A packer of 0 is left out by its count. The tolerance is what the diameter leaves of 36, so
// 20 for a bolt of 16.
void cr_HorizontalCladding::BoltPairAtGauges(const int pair[2], geo_point_s* const points[4], const double gauges[2],
                                             int packer, const int codes[4], const char* grade, double diameter) {
  const int parts[1] = {packer};
  const int count = packer != 0 ? 1 : 0;
  const char* packerProfile = GetData()->GetPackerPlateProfile();
  AddGaugeLineBolts(pair[0], points[0], gauges, codes, count, parts, grade, diameter, kPackerHole - diameter,
                    packerProfile);
  AddGaugeLineBolts(pair[1], points[2], gauges, codes + 2, count, parts, grade, diameter, kPackerHole - diameter,
                    packerProfile);
}

// Bolts the strut through both sides of a single cleat.
void cr_HorizontalCladding::BoltStrutToCleat(int strut, int cleat, const char* standard, const CladdingCleatData* data,
                                             int end) {
  CrWorkPlaneKeeper keep;
  // The extents and the points below are measured along the cleat's own axes, so the plane has to
  // be set before the box is read.
  SetPlaneToPart(cleat);
  geo_extrema_s box{};
  qz_part_extrema(cleat, &box);
  const double x = box.xmax - data->FlangeEdgeDist[end], z = box.zmin + data->FlangeBackMark[end];
  geo_point_s *a1 = nullptr, *b1 = nullptr, *a2 = nullptr, *b2 = nullptr;
  qz_point(&a1, x, box.ymin, z);
  // The two lines run opposite ways in x from the same x and z, one on the ymin side and one on
  // the ymax side.
  qz_point(&b1, x + kStrutBoltRun, box.ymin, z);
  qz_point(&a2, x, box.ymax, z);
  qz_point(&b2, x - kStrutBoltRun, box.ymax, z);
  const int parts[2] = {strut, cleat};
  StrutBolts(strut, standard, a1, b1, parts, a2, b2, parts, kRotationOB);
}

void cr_HorizontalCladding::BoltStrutToCleatPair(int strut, int cleat1, int cleat2, const char* standard,
                                                 const CladdingCleatData* data, int end) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(cleat1);
  geo_extrema_s box{};
  qz_part_extrema(cleat1, &box);
  geo_point_s *a1 = nullptr, *b1 = nullptr, *a2 = nullptr, *b2 = nullptr;
  qz_point(&a1, box.xmax - data->FlangeEdgeDist[end], box.ymin + data->FlangeBackMark[end], box.zmin);
  qz_point(&b1, a1->x + kStrutBoltRun, a1->y, a1->z);
  // The box is read again after the plane moves, so the second cleat is measured on its own axes.
  // Its edge distance counts from xmin, that of the first from xmax.
  SetPlaneToPart(cleat2);
  qz_part_extrema(cleat2, &box);
  qz_point(&a2, box.xmin + data->FlangeEdgeDist[end], box.ymin + data->FlangeBackMark[end], box.zmin);
  qz_point(&b2, a2->x + kStrutBoltRun, a2->y, a2->z);
  const int parts1[2] = {strut, cleat1}, parts2[2] = {strut, cleat2};
  StrutBolts(strut, standard, a1, b1, parts1, a2, b2, parts2, kRotationVO);
}

// Makes one bolt on each line with shared attributes. The strut has to come first in both part
// lists, since a count of 1 keeps only the first entry.
void cr_HorizontalCladding::StrutBolts(int strut, const char* standard, geo_point_s* a1, geo_point_s* b1,
                                       const int parts1[2], geo_point_s* a2, geo_point_s* b2, const int parts2[2],
                                       int rotation) {
  qz_screw_parameters_s bolt{};
  InitBoltRecord(&bolt, 16.0);
  bolt.doubles[0] = kStrutBoltDiameter;
  int codes[2] = {0, 0};
  MarkFactoryFit(strut, codes);
  // Any factory flag other than 1 means site bolts, with assembly type 0 in place of 1 and the
  // bolt option set before each group.
  const bool site = GetFactoryFlag() != 1;
  BoltAssemblyType(&bolt) = site ? 0 : 1;
  if (site) qz_set_bolt_option(1);
  qz_screw_positions_s positions{};
  PlaceOnPart(strut, &bolt, &positions);
  qz_screw_attributes(BoltSizeType(&bolt), kStrutBoltDiameter, kStrutBoltLength, standard, BoltTolerance(&bolt),
                      BoltAssemblyType(&bolt), BoltSlot1(&bolt), BoltSlot2(&bolt), QZ_DEFAULT, codes[0],
                      BoltOtherLength(&bolt), BoltThreadIn(&bolt));
  qz_position(0.0, 0.0, kInPlaneMI, 0.0, rotation, 0.0, kDepthMI, 0.0);
  // Joined cleats are part of the strut, which alone takes the bolts.
  const int count = ShouldJoinParts() ? 1 : 2;
  qz_screws(a1, b1, count, parts1, positions);
  if (site) qz_set_bolt_option(1);
  qz_screws(a2, b2, count, parts2, positions);
  // Put back for shop bolts too, so that bolts made later do not inherit the site option.
  qz_set_bolt_option(QZ_DEFAULT);
}

void cr_HorizontalCladding::CreateColumnCleatBolts(geo_point_s* const points[4], int column, int cleat,
                                                   const CladdingCleatData* data, int end, const char* standard,
                                                   double level, double offset, int sideFlag, double diameter) {
  if (column == 0) return;
  // Unset centres count as 0, which puts both bolt points at the same height.
  const double c = data->BoltCenters[end] == QZ_DEFAULT_DOUBLE ? 0.0 : data->BoltCenters[end];
  qz_profile_data_s profile{};
  qz_profile_data(column, &profile);
  qz_plane_s system{};
  qz_part_coord_system(column, &system);
  if (!system.origin || !points[1] || !points[3]) return;
  // The column's face toward the sheeting, the same one CreateColumnCleat uses: a first size of
  // 300 and an origin at y 10 give 160.
  const double y0 = profile.dims[0] / 2 + system.origin->y;
  // Picks the same side as CreateColumnCleat: with StdBoltPair 1, flag 0 takes point 1 and flag 1
  // takes point 3; with StdBoltPair 0 they change places.
  const double x = ((sideFlag == 0) != (data->StdBoltPair == 0)) ? points[1]->x : points[3]->x;
  geo_point_s *first = nullptr, *second = nullptr;
  // The upper end is set out downward from the level, the lower end upward, and first is the lower
  // point in both. With level 3000, offset 20, edge distance 40 and centres 70, the upper end
  // gives 2940 and 2870, the lower end 3060 and 3130.
  if (end == 1) {
    qz_point(&second, x, y0, level - offset - data->EdgeDist1[end]);
    qz_point(&first, x, y0, second->z - c);
  } else {
    qz_point(&first, x, y0, level + offset + data->EdgeDist2[end]);
    qz_point(&second, x, y0, first->z + c);
  }
  const int parts[2] = {column, cleat};
  qz_screw_parameters_s bolt{};
  InitBoltRecord(&bolt, 16.0);
  qz_line_s line{first, second};
  for (int group = 0; group < 2; ++group) {
    qz_screw_attributes(BoltSizeType(&bolt), diameter, kColumnBoltLength, standard, BoltTolerance(&bolt),
                        BoltAssemblyType(&bolt), data->HoleExtraLength[end], BoltSlot2(&bolt), QZ_DEFAULT,
                        BoltKind(&bolt), BoltOtherLength(&bolt), BoltThreadIn(&bolt));
    qz_position(0.0, 0.0, kInPlaneRE, 0.0, kRotationOB, 0.0, kDepthHI, 0.0);
    qz_screw_positions_s positions{};
    PlaceOnPart(column, &bolt, &positions);
    qz_screws(line.p1, line.p2, 2, parts, positions);
    // Turned after the first pass only, so the second group starts from the other point.
    if (group == 0) qz_line_reverse(&line, line.p1, line.p2);
  }
}
