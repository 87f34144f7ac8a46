// The eaves strut's bolt groups; see strut_bolts.h.
#include "applications/qelm-ron/eaves/strut_bolts.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/eaves/eaves_host_codes.h"
#include "applications/qelm-ron/eaves/strut_parts.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Creates the bolt and hole groups that join an eaves strut and its cleats. The cleat and
// strut-end functions switch to the eaves member's plane under a keeper, fill a screw record and
// pass it through Group to StrutBoltGroup. That turns the record into a grid, sets the bolt
// attributes and position, and only then creates the group, because those settings must be current
// by the create call. One record serves several groups in a row, with only its offset or row count
// changed between them, so the order of the groups matters.
constexpr double kPi = 3.14159265358979323846;
// Degrees either side of zero that the strut-end warning allows a level strut.
constexpr double kLevelLimit = 18.0;
// Degrees either side of the inclined strut's nominal slope, again for the warning only.
constexpr double kNormalSpread = 14.0;

// The record of one function: bolts across, rows along, diameter, offset
// across, row spacing.
qz_screw_parameters_s Record(int rows, double diameter, double across, double spacing) {
  qz_screw_parameters_s r;
  // Cleared first so that the fields not set below read as zero rather than as leftover stack
  // bytes.
  std::memset(&r, 0, sizeof r);
  qz_screw_nw(&r) = 1;
  qz_screw_nb(&r) = rows;
  qz_screw_lwtyp(&r) = 2;
  qz_screw_diameter(&r) = diameter;
  BoltTolerance(&r) = 2.0;
  qz_screw_w_offset(&r) = across;
  r.lb[1] = spacing;
  BoltThreadIn(&r) = QZ_DEFAULT;
  std::strcpy(BoltSizeType(&r), "M");
  return r;
}

using Creation = StrutBoltCreation;

// One group of the record, through one or two parts.
void Group(qz_screw_parameters_s& r, int placing, double length, const char* standard, int structure, double dx1,
           int rotation, geo_point_s* p1, geo_point_s* p2, std::initializer_list<int> parts,
           Creation creation = Creation::Bolts) {
  // Room for two ids, so the parts list must not be longer than that.
  int ids[2] = {};
  int n = 0;
  for (int id : parts) ids[n++] = id;
  StrutBoltGroup(r, placing, {length, standard, structure, dx1, rotation}, p1, p2, n, ids, creation);
}

// A group made in the eaves system turned about y and then about x, where the
// strut's bolts stand square to its web.
template <typename Make>
void InTurnedPlane(Make make) {
  // The keeper outlives make, so the groups are created in the turned plane and the earlier plane
  // returns afterwards.
  CrWorkPlaneKeeper keeper;
  qz_set_turned_plane(0.0, 0.0, 0.0, 0, 4, 0);
  qz_set_turned_plane(0.0, 0.0, 0.0, 0, 0, 2);
  make();
}

bool IsType27(int eaves) {
  qz_profile_data_s profile{};
  qz_profile_data(eaves, &profile);
  return profile.type == kEavesProfileType;
}

const char* OrDefault(const char* standard) {
  return standard && *standard ? standard : kStrutBoltStandard;
}

}  // namespace

int StrutBoltGroup(qz_screw_parameters_s& r, int placing, const StrutBoltSettings& settings, geo_point_s* p1,
                   geo_point_s* p2, int count, int* parts, StrutBoltCreation creation) {
  qz_screw_positions_s grid{};
  // The placing part steers the layout and need not be among the bolted parts: BoltStrutEnds
  // places the purlin end by the eaves-side cleat.
  qz_screw_placing(kPlacingType, placing, 0, &r, nullptr, &grid, QZ_DEFAULT_DOUBLE);
  qz_screw_attributes(BoltSizeType(&r), BoltDiameterOf(r), settings.length, settings.standard, BoltToleranceOf(r),
                      BoltAssemblyType(&r), BoltSlot1Of(r), BoltSlot2Of(r), 0, settings.structure,
                      BoltOtherLength(&r), BoltThreadIn(&r));
  qz_position(settings.dx1, 0.0, kInPlaneMI, 0.0, settings.rotation, 0.0, kDepthMI, 0.0);
  if (creation == StrutBoltCreation::Screws) return qz_screws(p1, p2, count, parts, grid);
  return qz_bolts(p1, p2, count, parts, grid);
}

double StrutLineAngle(const geo_point_s* start, const geo_point_s* end, bool magnitudes) {
  double dy = end->y - start->y, dz = end->z - start->z;
  if (magnitudes) {
    dy = std::fabs(dy);
    dz = std::fabs(dz);
  }
  // Avoids the division by zero; two coinciding points also give 90. Otherwise only the ratio
  // counts, so dy 3, dz 10 and dy -3, dz -10 both give about 16.7.
  if (dz == 0.0) return dy < 0.0 ? -90.0 : 90.0;
  return std::atan(dy / dz) * 180.0 / kPi;
}

void BoltInclinedStrutCleat(geo_point_s* p1, geo_point_s* p2, int eaves, int cleat, int) {
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(eaves);
  qz_screw_parameters_s r = Record(2, 16.0, -25.0, 100.0);
  Group(r, cleat, 100.0, kStrutBoltStandard, QZ_DEFAULT, 25.0, kRotationOB, p1, p2, {eaves, cleat},
        Creation::Screws);
}

void BoltLevelStrutCleat(geo_point_s* p1, geo_point_s* p2, int eaves, int cleat, int macro, const char* standard) {
  standard = OrDefault(standard);
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(eaves);
  const bool type27 = IsType27(eaves);
  qz_screw_parameters_s r = Record(2, 16.0, type27 ? 0.0 : -28.0, 100.0);
  // Swaps only the local pointers, so the caller's line keeps its direction. On the builder's 145
  // long line the rows stand at 22.5 and 122.5, leaving 22.5 at either end, so the swap reverses
  // the direction without moving the rows along the cleat.
  if (!type27 && MacroInt(macro, "ak1rot") == 0) std::swap(p1, p2);
  Group(r, cleat, 100.0, standard, QZ_DEFAULT, 22.5, kRotationHI, p1, p2, {eaves, cleat});
  // Repeats the rows as holes in the cleat alone, at another rotation.
  if (!type27) Group(r, cleat, 100.0, "", kMarkedBoltKind, 22.5, kRotationVO, p1, p2, {cleat});
}

void BoltCounterFormedCleat(geo_point_s* p1, geo_point_s* p2, int eaves, int cleat, int macro,
                            const char* standard) {
  standard = OrDefault(standard);
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(eaves);
  const bool type27 = IsType27(eaves);
  qz_profile_data_s cleatProfile{};
  qz_profile_data(cleat, &cleatProfile);
  const double hc = cleatProfile.dims[0];
  const int inout = MacroInt(macro, "inout");
  if (!type27) {
    qz_screw_parameters_s r = Record(1, 16.0, std::strstr(standard, "CSK") ? 53.0 : 58.0, 100.0);
    Group(r, cleat, 50.0, kStrutBoltStandard, QZ_DEFAULT, 25.0, kRotationOB, p1, p2, {eaves, cleat});
    // Measured back from the cleat's first dimension: an hc of 200 gives -170.
    qz_screw_w_offset(&r) = -(hc - 30.0);
    Group(r, cleat, 50.0, standard, QZ_DEFAULT, 25.0, kRotationHI, p1, p2, {eaves, cleat});
    return;
  }
  // The eaves member's hole lies 50 further along x than the bolt when the cleat faces in.
  geo_point_s *q1 = nullptr, *q2 = nullptr;
  qz_point_add(&q1, p1, 50.0, 0.0, 0.0);
  qz_point_add(&q2, p2, 50.0, 0.0, 0.0);
  // The offset given here is replaced at the start of each pass of the loop below.
  qz_screw_parameters_s r = Record(1, 16.0, 37.0, 50.0);
  struct Set {
    double across;
    int rotation;
    const char* standard;
    const char* cleatHoleStandard;
  };
  const Set sets[2] = {{37.0, kRotationOB, kStrutBoltStandard, kStrutBoltStandard},
                       {-(hc - 27.5), kRotationHI, standard, inout != 0 ? kStrutBoltStandard : standard}};
  for (const Set& set : sets) {
    qz_screw_w_offset(&r) = set.across;
    if (inout != 0) {
      // Facing this way the bolt sits at 75, the cleat's spare hole at 25 and the eaves member's
      // at -25, which is 25 before the line starts.
      Group(r, cleat, 50.0, set.standard, QZ_DEFAULT, 75.0, set.rotation, p1, p2, {eaves, cleat});
      Group(r, cleat, 50.0, set.cleatHoleStandard, kMarkedBoltKind, 25.0, set.rotation, p1, p2, {cleat});
      Group(r, cleat, 50.0, set.cleatHoleStandard, kMarkedBoltKind, -25.0, set.rotation, p1, p2, {eaves});
    } else {
      Group(r, cleat, 50.0, set.standard, QZ_DEFAULT, 25.0, set.rotation, p1, p2, {eaves, cleat});
      Group(r, cleat, 50.0, set.cleatHoleStandard, kMarkedBoltKind, 75.0, set.rotation, p1, p2, {cleat});
      Group(r, cleat, 50.0, set.cleatHoleStandard, kMarkedBoltKind, 75.0, set.rotation, q1, q2, {eaves});
    }
  }
}

void BoltStrutEnds(geo_point_s* p1, geo_point_s* p2, int eaves, int eavesCleat, int purlinCleat, int strut,
                   int macro, int sign) {
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(eaves);
  qz_profile_data_s strutProfile{};
  qz_profile_data(strut, &strutProfile);
  const double t = strutProfile.dims[2];
  // About 30.96 degrees, so the inclined range runs from about 16.96 to 44.96.
  const double nominal = std::atan(0.6) * 180.0 / kPi;
  const bool level = MacroInt(macro, "VerHori") == 0;
  // The level range reaches below zero and needs the sign; the inclined range is positive, so its
  // angle is taken from magnitudes.
  const double a = StrutLineAngle(p1, p2, !level);
  const double low = level ? -kLevelLimit : nominal - kNormalSpread;
  const double high = level ? kLevelLimit : nominal + kNormalSpread;
  // Only warns: a strut outside the range is still bolted, and an angle exactly on a limit passes.
  if (a < low || a > high)
    std::printf("WARNING: Angle of strut %d = %f; normal range is %f to %f\n", strut, a, low, high);
  std::printf("\nStrut original angle:%f\n", a);

  qz_screw_parameters_s r = Record(2, 12.0, 0.0, 50.0);
  InTurnedPlane([&] {
    // The bolt grows with the strut's third profile dimension: a t of 3 gives a length of 53.
    Group(r, eavesCleat, t + 50.0, kStrutBoltStandard, QZ_DEFAULT, 0.0, kRotationUN, p1, p2, {eavesCleat, strut});
  });
  if (sign != 0) {
    geo_point_s *q1 = nullptr, *q2 = nullptr;
    // The shift runs against sign: 1 moves the row 40 toward negative x, -1 toward positive x.
    // This group must come before the row count drops to one below.
    qz_point_add(&q1, p1, -40.0 * sign, 0.0, 0.0);
    qz_point_add(&q2, p2, -40.0 * sign, 0.0, 0.0);
    Group(r, eavesCleat, 50.0, kStrutBoltStandard, kMarkedBoltKind, 0.0, kRotationOB, q1, q2, {eavesCleat});
  }
  // From here offsets along the line count from the purlin end.
  std::swap(p1, p2);
  qz_screw_nb(&r) = 1;
  InTurnedPlane([&] {
    Group(r, eavesCleat, 50.0, kStrutBoltStandard, QZ_DEFAULT, 0.0, kRotationUN, p1, p2, {purlinCleat, strut});
    // With one bolt row at this end, the hole 50 further in on the strut repeats the 50 spacing of
    // the two rows at the eaves end.
    Group(r, eavesCleat, 50.0, kStrutBoltStandard, kMarkedBoltKind, 50.0, kRotationUN, p1, p2, {strut});
  });
}
