// Joints 25 and 26, the plate cleat joints; see plate_cleat_joints.h.
#include "applications/qelm-ron/cleats/plate_cleat_joints.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/cleats/rail_cleat_steps.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/part_values.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"

namespace {

constexpr double kGapAllowance = 5.0;
constexpr double kSquareWithin = 0.5;  // degrees
constexpr int kObjectTypePart = 2;
const char kSidePlate[] = "QELM-RON-W5827";
const char kTopBottomPlate[] = "QELM-RON-W5828";
const char kStandard[] = "4.6XOX";
const char kFailsBasicRequirements[] = "Joint Fails Basic Requirments.\n";

// The parameter record's fields of the joints, by byte.
int PlateKind(const qz_joint_parameters_s& p) {
  return p.ints[0] == QZ_DEFAULT ? PLATE_CLEAT_SIDE_PLATES : p.ints[0];
}  // 0
double& Gap(qz_joint_parameters_s* p) {
  return p->doubles[6];
}  // 216
double SecondGap(const qz_joint_parameters_s& p) {
  return qz_unset(p.doubles[7]) ? 0.0 : p.doubles[7];
}  // 224

// Fits the member and its twin at the gap plane x = g of the joint plane.
void FitPair(int member, int twin, double g) {
  const geo_extrema_s s = Extrema(member);
  qz_fitting(member, RailPoint(g, s.ymax + 100.0, 0.0), RailPoint(g, s.ymin - 100.0, 0.0));
  const geo_extrema_s t = Extrema(twin);
  const double zc = (t.zmin + t.zmax) / 2.0;
  qz_fitting(twin, RailPoint(g, t.ymax + 100.0, zc), RailPoint(g, t.ymin - 100.0, zc));
}

int FailBasicRequirements(const RailPlane& saved) {
  std::fputs(kFailsBasicRequirements, stdout);
  saved.restore();
  qz_joint_message(PLATE_CLEAT_MSG_BASIC_REQUIREMENTS, 1);
  return 0;
}

// The first and second points where the line (x, 0, z1)-(x, 0, z2) pierces the part; false when it meets the part
// fewer than twice.
bool PiercedTwice(int part, double x, double z1, double z2, double* first, double* second) {
  const qz_polygon_s cut = CutPartWithLine(part, x, 0.0, z1, x, 0.0, z2);
  if (cut.count < 2 || !cut.points[0] || !cut.points[1]) return false;
  *first = cut.points[0]->z;
  *second = cut.points[1]->z;
  return true;
}

// The line from a to b, reversed when d > 0.
qz_line_s PlateLine(geo_point_s* a, geo_point_s* b, double d) {
  qz_line_s line{a, b};
  if (d > 0.0) qz_line_reverse(&line, a, b);
  return line;
}

// The bolt record the plates start from: zeroed, cleared, one layout, 12 mm, tolerance 2, no offsets.
qz_screw_parameters_s PlateBoltRecord() {
  qz_screw_parameters_s b{};
  ClearBoltRecord(&b);
  b.ints[3] = 1;  // 12
  b.ints[4] = 1;  // 16
  b.doubles[0] = 12.0;
  b.doubles[3] = 2.0;
  b.doubles[5] = b.doubles[6] = 0.0;  // 88, 96
  b.lw[1] = b.lb[1] = b.lb[2] = b.rw[1] = b.rb[1] = 0.0;
  return b;
}

void PlateBoltAttributes(qz_screw_parameters_s* b, double diameter, double length, double slot1, double slot2) {
  qz_screw_attributes(BoltSizeType(b), diameter, length, kStandard, 2.0, BoltAssemblyType(b), slot1, slot2, QZ_DEFAULT,
                      BoltKind(b), BoltOtherLength(b), BoltThreadIn(b));
}

// One slotted single bolt of a top or bottom plate through the plate and a member of the pair, dx1 along the
// plate's line.
void TopBottomBolt(qz_screw_parameters_s* b, const qz_line_s& line, int plate, int member, double dx1, int slotted) {
  qz_screw_positions_s positions{};
  qz_screw_placing(3, member, 0, b, nullptr, &positions, QZ_DEFAULT_DOUBLE);
  PlateBoltAttributes(b, 12.0, 100.0, 4.0, 0.0);
  qz_position(dx1, 0.0, kInPlaneMI, 0.0, kRotationOB, 0.0, kDepthMI, 0.0);
  qz_set_slotted_parts(slotted);
  const int parts[2] = {plate, member};
  qz_screws(line.p1, line.p2, 2, parts, positions);
}

// A plate the joint made: its profile and its two reference points in the current plane.
struct MadePlate {
  int id = 0;
  char profile[QZ_PROFILE_NAME_SIZE + 4] = {};
  geo_point_s* first = nullptr;
  geo_point_s* second = nullptr;
};

bool ReadMadePlate(int id, MadePlate* plate) {
  plate->id = id;
  qz_part_info_s info{};
  qz_select_part(id, &info);
  qz_part_info_text(&info, QZ_PART_INFO_PROFILE, 62, plate->profile, sizeof plate->profile);
  for (int k = 0; k < 2; ++k) {
    unsigned char record[48] = {};
    qz_select_qzpoint(qz_part_info_int(&info, k == 0 ? 240 : 244), record);
    double xyz[3];
    std::memcpy(xyz, record + 16, sizeof xyz);
    (k == 0 ? plate->first : plate->second) = RailPoint(xyz[0], xyz[1], xyz[2]);
  }
  return std::strcmp(plate->profile, kSidePlate) == 0 || std::strcmp(plate->profile, kTopBottomPlate) == 0;
}

// The middle of a plate's extent along y (top and bottom plates) or z (side plates).
double Middle(const MadePlate& p, bool alongY) {
  const geo_extrema_s e = Extrema(p.id);
  return alongY ? (e.ymin + e.ymax) / 2.0 : (e.zmin + e.zmax) / 2.0;
}
bool StrictlyInside(const MadePlate& p, double at, bool alongY) {
  const geo_extrema_s e = Extrema(p.id);
  return alongY ? e.ymin < at && at < e.ymax : e.zmin < at && at < e.zmax;
}

// How far the upright legs of the pair's top and bottom plates, laid as CreatePlateCleats lays them at the pair's
// end once it is fitted at the gap plane x = g of the joint plane, would reach into the primary at the middle of
// their length: each leg stands from the pair's top (bottom) face as high as the plate's section is wide (byte 24),
// across the pair from zm - 55 to zm + 55 in the pair's system, in the gap between the pair's end and the
// primary's web. The primary's flange over that gap is found by piercing it upward (downward) from the pair's
// axis at the leg's middle; the reach past the flange's face is the answer, 0 where both legs clear it. Only the
// middle is measured: a primary rising or falling under pairs standing plumb lets its flange fall toward one end
// of each leg, and the firm's plates are laid so whatever the slope (the legs' ends run into the flange by no
// more than the slope puts them); a pair too deep for the primary's flanges meets them at the middle too. The
// plane is kept.
double PlateLegsIntoPrimary(int primary, int S, double g) {
  geo_point_s* gapPoint = RailPoint(g, 0.0, 0.0);
  const RailPlane saved;
  int T = 0;
  FindTwinPart(S, &T);
  SetPlaneToPart(S);
  const geo_extrema_s s = Extrema(S), t = Extrema(T);
  const double X = gapPoint->x;
  const double far = std::fabs(s.xmin - X) > std::fabs(s.xmax - X) ? s.xmin : s.xmax;
  const double d = far > X ? 1.0 : -1.0;
  const double x = X - 2.5 * d;  // between the plates' line, 5 beyond the end, and the end
  const double zm = (s.zmax + t.zmin) / 2.0;
  qz_profile_data_s plate{};
  qz_profile_data_by_name(kTopBottomPlate, &plate);
  const double leg = plate.dims[1];
  double deepest = 0.0;
  for (const double face : {s.ymax, s.ymin}) {
    const double reach = face > 0.0 ? face + leg : face - leg;
    const qz_polygon_s cut = CutPartWithLine(primary, x, 0.0, zm, x, reach, zm);
    if (cut.count < 1 || !cut.points[0]) continue;
    deepest = std::fmax(deepest, std::fabs(reach - cut.points[0]->y));
  }
  saved.restore();
  return deepest;
}

// Refuses, naming the pair and the depth on standard error, a pair too deep for the primary: its top and bottom
// plates would run into the primary's flange at the middle of their legs (by more than rounding). No placement of
// those plates fits there, and the joint then makes nothing, as where the basic requirements fail.
bool PlatesClearPrimary(int primary, int S, double g) {
  const double deepest = PlateLegsIntoPrimary(primary, S, g);
  if (!BeyondRounding(deepest, 0.0)) return true;
  std::fprintf(stderr,
               "plate cleat joint: the top and bottom plates of secondary %d's pair would run %.1f mm into primary "
               "%d past its flange's face: nothing made\n",
               S, deepest, primary);
  return false;
}

// Whether the pair's top and bottom plates clear the primary at the gap plane the basic test makes of this gap;
// true also where the test fails, which the joint's own sequence then meets in its place.
bool PairPlatesClear(int primary, int S, qz_joint_parameters_s par, double gap) {
  Gap(&par) = gap;
  return !CheckBasicRequirements(primary, S, &par, kSquareWithin) || PlatesClearPrimary(primary, S, Gap(&par));
}

// Steps 3 to 6 of a side: the gap, the basic test and the fittings. False when the test failed.
bool FitSide(int primary, int secondary, int twin, qz_joint_parameters_s* par, double gap) {
  Gap(par) = gap;
  if (!CheckBasicRequirements(primary, secondary, par, kSquareWithin)) return false;
  FitPair(secondary, twin, Gap(par));
  return true;
}

double FirstGap(const qz_joint_parameters_s& par) {
  return qz_unset(par.doubles[6]) ? kGapAllowance : par.doubles[6] + kGapAllowance;
}

int TwinOrSay(int secondary) {
  int twin = 0;
  FindTwinPart(secondary, &twin);
  if (!twin)
    std::fprintf(stderr, "plate cleat joint: secondary %d has no twin (or twins are not looked for): nothing made\n",
                 secondary);
  return twin;
}

}  // namespace

int CheckBasicRequirements(int primary, int secondary, qz_joint_parameters_s* par, double angle) {
  geo_point_s* P = RailPoint(0.0, 0.0, 0.0);
  const RailPlane saved;
  qz_plane_s p{}, s{};
  qz_part_coord_system(primary, &p);
  qz_part_coord_system(secondary, &s);
  if (!p.origin || !p.x_point || !s.origin || !s.x_point) return 0;
  const double ax = p.x_point->x - p.origin->x, ay = p.x_point->y - p.origin->y, az = p.x_point->z - p.origin->z;
  const double bx = s.x_point->x - s.origin->x, by = s.x_point->y - s.origin->y, bz = s.x_point->z - s.origin->z;
  const double lengths = std::sqrt(ax * ax + ay * ay + az * az) * std::sqrt(bx * bx + by * by + bz * bz);
  int result = std::cos((90.0 - angle) * M_PI / 180.0) * lengths > std::fabs(ax * bx + ay * by + az * bz) ? 1 : 0;

  SetPlaneToPart(primary);
  const geo_point_s *Os = s.origin, *Xs = s.x_point;
  if (!(std::fabs(Os->z - Xs->z) > std::fabs(Os->y - Xs->y))) {
    result = 0;
  } else {
    qz_profile_data_s pd{};
    qz_profile_data(primary, &pd);
    if (std::fabs(Os->y - Xs->y) > 1.0) return 0;
    double g = Gap(par);
    const geo_point_s* far = std::fabs(Xs->z - P->z) > std::fabs(Os->z - P->z) ? Xs : Os;
    int primaryTwin = 0;
    FindTwinPart(primary, &primaryTwin);
    if (primaryTwin) {
      if (std::fabs(pd.dims[1] / 2.0 + P->z) < 0.5)
        g += pd.dims[2];
      else if (ClearlyBelow(far->z, 0.0))
        g += 2.0 * pd.dims[2];
    }
    qz_point_add(&P, P, 0.0, 0.0, ClearlyBelow(far->z, 0.0) ? -g : g);
  }
  saved.restore();
  Gap(par) = P->x;
  return result;
}

int CreatePlateCleats(int primary, int S, int kind, qz_joint_s* joint, int other) {
  qz_screw_parameters_s bolt = PlateBoltRecord();
  const RailPlane saved;
  int T = 0;
  FindTwinPart(S, &T);
  SetPlaneToPart(S);
  const geo_extrema_s s = Extrema(S), t = Extrema(T);
  qz_plane_s op{};
  qz_part_coord_system(primary, &op);
  const double Opx = op.origin ? op.origin->x : 0.0;
  double X = s.xmin, d = 1.0;
  if (std::fabs(s.xmin - Opx) > std::fabs(s.xmax - Opx)) {
    X = s.xmax;
    d = -1.0;
  }
  const double x = X - 5.0 * d;
  const double zm = (s.zmax + t.zmin) / 2.0;
  qz_profile_data_s sd{};
  qz_profile_data(S, &sd);
  const double h = sd.dims[1];
  qz_part_attributes("", joint->texts20[1], "PLATE", joint->texts20[0], joint->group, joint->field6);

  if (kind == PLATE_CLEAT_SIDE_PLATES) {
    // The levels of the two plates: the pair's web faces where a line 1 mm inside the end meets them.
    double zA = 0.0, zB = 0.0, unused = 0.0;
    const double top = zm + h + 100.0, bottom = zm - h - 100.0;
    if (!PiercedTwice(S, X + d, top, bottom, &zA, &unused) || !PiercedTwice(T, X + d, top, bottom, &unused, &zB)) {
      saved.restore();
      return 0;
    }
    if (other) {
      int T2 = 0;
      FindTwinPart(other, &T2);
      const geo_extrema_s s2 = Extrema(other);
      qz_plane_s o2{}, t2{};
      qz_part_coord_system(other, &o2);
      qz_part_coord_system(T2, &t2);
      double first = 0.0, second = 0.0, first2 = 0.0, second2 = 0.0;
      const double x2 = s2.xmin + 1.0;
      if (!PiercedTwice(other, x2, top, bottom, &first, &second) ||
          !PiercedTwice(T2, x2, top, bottom, &first2, &second2) || !o2.origin || !t2.origin) {
        saved.restore();
        return 0;
      }
      if (o2.origin->z > t2.origin->z) {
        zA = std::fmax(zA, first);
        zB = std::fmin(zB, second2);
      } else {
        zB = std::fmin(zB, second);
        zA = std::fmax(zA, first2);
      }
    }
    qz_line_s one = PlateLine(RailPoint(x, -30.0, zA), RailPoint(x, 30.0, zA), d);
    qz_position(0.0, 0.0, kInPlaneLI, 0.0, kRotationVO, 0.0, kDepthVO, 0.0);
    const int plate1 = qz_beam(kSidePlate, one.p1, one.p2);
    qz_line_s two = PlateLine(RailPoint(x, 30.0, zB), RailPoint(x, -30.0, zB), d);
    qz_position(0.0, 0.0, kInPlaneRE, 0.0, kRotationHI, 0.0, kDepthHI, 0.0);
    const int plate2 = qz_beam(kSidePlate, two.p1, two.p2);

    bolt.ints[0] = 2;
    bolt.ints[1] = 1;
    bolt.doubles[5] = 50.0;  // 88
    bolt.lw[1] = 50.0;       // 136
    const double length = (std::fabs(zA - zB) + 5.0) * 4.0;
    qz_screw_positions_s positions{};
    qz_screw_placing(3, S, 0, &bolt, nullptr, &positions, QZ_DEFAULT_DOUBLE);
    PlateBoltAttributes(&bolt, 16.0, length, BoltSlot1(&bolt), BoltSlot2(&bolt));
    qz_position(30.0, 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthMI, 0.0);
    qz_line_reverse(&two, two.p1, two.p2);
    const int parts[4] = {plate1, S, T, plate2};
    qz_screws(two.p1, two.p2, 4, parts, positions);
  } else {
    bolt.doubles[5] = 50.0;  // 88
    bolt.ints[0] = 1;
    bolt.ints[1] = 1;
    bolt.doubles[1] = 4.0;  // 56
    bolt.doubles[2] = 0.0;  // 64
    const double mid1 = zm + 55.0, mid2 = zm - 55.0;
    struct Side {
      double y, z1, z2;
      int in_plane, rotation, depth, layout, slotted;
    };
    const Side sides[2] = {{s.ymax, mid1, mid2, kInPlaneLI, kRotationUN, kDepthHI, 3, 1},
                           {s.ymin, mid2, mid1, kInPlaneRE, kRotationOB, kDepthVO, 1, 2}};
    for (const Side& side : sides) {
      const qz_line_s line = PlateLine(RailPoint(x, side.y, side.z1), RailPoint(x, side.y, side.z2), d);
      qz_position(0.0, 0.0, side.in_plane, 0.0, side.rotation, 0.0, side.depth, 0.0);
      const int plate = qz_beam(kTopBottomPlate, line.p1, line.p2);
      bolt.ints[3] = side.layout;  // 12
      // The member under the first bolt, 25 along the line from its first point.
      const double z = line.p2->z > line.p1->z ? line.p1->z + 25.0 : line.p1->z - 25.0;
      const int a = s.zmin < z && z < s.zmax ? S : T;
      TopBottomBolt(&bolt, line, plate, a, 25.0, side.slotted);
      TopBottomBolt(&bolt, line, plate, a == S ? T : S, 85.0, side.slotted);
    }
  }
  saved.restore();
  return 1;
}

int BoltPlateCleatsToPrimary(qz_joint_s* joint, int n) {
  if (n != 1 && n != 2) return 0;
  const RailPlane saved;
  // The plates' offsets toward the primary bolt hold in the system of the pair they belong to; the newest plates
  // are the last pair's, so its secondary's system is the plane (for one pair, the first secondary's; for two, see
  // below).
  SetPlaneToPart(joint->secondary[n - 1]);
  MadePlate plate[4];
  bool wrong = false;
  int id = qz_last_joint_object_id(joint->field1, kObjectTypePart);
  for (int i = 0; i < 2 * n; ++i) {
    if (i > 0) id = qz_previous_joint_object_id(joint->field1, kObjectTypePart, plate[i - 1].id);
    if (!ReadMadePlate(id, &plate[i])) wrong = true;
  }
  if (wrong) {
    saved.restore();
    return 0;
  }
  // With two pairs the bolts are set out from one pair's plates, in its secondary's system: the pair whose plates
  // stand on the primary's +z face of the web (its z as the primary is drawn), whichever pair was listed first, so
  // that the bolts go in from the same side and stand at the same place listed either way.
  if (n == 2) {
    SetPlaneToPart(joint->primary);
    const geo_extrema_s newest = Extrema(plate[0].id), older = Extrema(plate[2].id);
    const bool firstPair = older.zmin + older.zmax > newest.zmin + newest.zmax;
    SetPlaneToPart(joint->secondary[firstPair ? 0 : 1]);
    const int ids[4] = {plate[0].id, plate[1].id, plate[2].id, plate[3].id};
    for (int i = 0; i < 4; ++i) ReadMadePlate(ids[firstPair ? (i + 2) % 4 : i], &plate[i]);
  }
  const int plies = n == 1 ? 2 : 3;
  qz_screw_parameters_s bolt = PlateBoltRecord();
  bolt.ints[3] = 3;  // 12
  bolt.doubles[0] = 16.0;
  const bool topBottom = std::strcmp(plate[2 * n - 1].profile, kTopBottomPlate) == 0;
  bolt.ints[0] = 1;
  if (topBottom) {
    bolt.ints[1] = 2;
    bolt.doubles[5] = bolt.doubles[6] = 25.0;  // 88, 96
    bolt.lb[1] = 60.0;                         // 944
  } else {
    bolt.ints[1] = 1;
    bolt.doubles[5] = 48.0;  // 88
    bolt.doubles[6] = 30.0;  // 96
  }
  const int rotation = topBottom ? kRotationVO : kRotationOB;
  // The plates of the first pair at the levels of the second pair's two.
  int level[2] = {0, 0};
  if (n == 2) {
    const bool first = StrictlyInside(plate[2], Middle(plate[0], topBottom), topBottom);
    level[0] = first ? plate[2].id : plate[3].id;
    level[1] = first ? plate[3].id : plate[2].id;
  }
  for (int k = 0; k < 2; ++k) {
    if (k == 1) bolt.ints[3] = 1;
    qz_screw_positions_s positions{};
    qz_screw_placing(3, plate[k].id, 0, &bolt, nullptr, &positions, QZ_DEFAULT_DOUBLE);
    qz_screw_attributes(BoltSizeType(&bolt), 16.0, 100.0, kStandard, 2.0, BoltAssemblyType(&bolt), BoltSlot1(&bolt),
                        BoltSlot2(&bolt), QZ_DEFAULT, BoltKind(&bolt), BoltOtherLength(&bolt), BoltThreadIn(&bolt));
    qz_position(bolt.doubles[6], 0.0, kInPlaneMI, 0.0, rotation, 0.0, kDepthMI, 0.0);
    const int parts[3] = {joint->primary, plate[k].id, level[k]};
    qz_screws(plate[k].first, plate[k].second, plies, parts, positions);
  }
  saved.restore();
  return 1;
}

int PlateCleatJoint25(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s, qz_weld_parameters_s) {
  if (!joint) return 0;
  const RailPlane saved;
  const int P = joint->primary, S = joint->secondary[0];
  const int T = TwinOrSay(S);
  if (!T) {
    saved.restore();
    return 1;
  }
  if (PlateKind(par) != PLATE_CLEAT_SIDE_PLATES && !PairPlatesClear(P, S, par, FirstGap(par)))
    return FailBasicRequirements(saved);
  if (!FitSide(P, S, T, &par, FirstGap(par))) return FailBasicRequirements(saved);
  if (!CreatePlateCleats(P, S, PlateKind(par), joint, 0)) return FailBasicRequirements(saved);
  BoltPlateCleatsToPrimary(joint, 1);
  saved.restore();
  return 1;
}

int PlateCleatJoint26(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s, qz_weld_parameters_s) {
  if (!joint) return 0;
  const RailPlane saved;
  const int P = joint->primary, S1 = joint->secondary[0], S2 = joint->secondary[1];
  const int T1 = TwinOrSay(S1);
  const int T2 = T1 ? TwinOrSay(S2) : 0;
  if (!T1 || !T2) {
    saved.restore();
    return 1;
  }
  const int kind = PlateKind(par);
  qz_profile_data_s pd{};
  qz_profile_data(P, &pd);
  const double secondGap = pd.dims[2] + SecondGap(par) + kGapAllowance;
  // Both pairs' top and bottom plates are measured before anything is made; a pair that fails the basic test
  // fails it where the sequence below reaches it.
  if (kind != PLATE_CLEAT_SIDE_PLATES &&
      (!PairPlatesClear(P, S1, par, FirstGap(par)) || !PairPlatesClear(P, S2, par, secondGap)))
    return FailBasicRequirements(saved);
  if (!FitSide(P, S1, T1, &par, FirstGap(par))) return FailBasicRequirements(saved);
  if (!CreatePlateCleats(P, S1, kind, joint, S2)) return FailBasicRequirements(saved);
  if (!FitSide(P, S2, T2, &par, secondGap)) return FailBasicRequirements(saved);
  if (!CreatePlateCleats(P, S2, kind, joint, S1)) return FailBasicRequirements(saved);
  BoltPlateCleatsToPrimary(joint, 2);
  saved.restore();
  return 1;
}
