// Purlin web holes and the purlin-side strut cleat; see purlin_holes.h.
#include "applications/qelm-ron/eaves/purlin_holes.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "applications/qelm-ron/common/bolt_group_changes.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/object_relations.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/eaves/eaves_host_codes.h"
#include "applications/qelm-ron/eaves/strut_bolts.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_work_plane.h"

namespace {

constexpr double kPurlinHoleDiameter = 12.0;
constexpr double kTolerance = 2.0;
constexpr double kHoleLength = 100.0;
constexpr double kPurlinCleatBoltLength = 50.0;
// A start of 20 is also kCleatHalfLength, so on the 40 long cleat line the bolt falls at the
// middle, on the hole, even after the line's ends are swapped.
constexpr double kCleatBoltStart = 20.0;
constexpr double kCleatBoltSpacing = 50.0;
constexpr double kSingleLineLimit = 1.0;
constexpr double kCleatHalfLength = 20.0;
constexpr double kType27Shift = 3.0;
constexpr double kAxisReach = 1000.0;

// One hole group on the purlin alone along p1-p2.
int HoleGroup(int purlin, geo_point_s* p1, geo_point_s* p2, const char* standard) {
  qz_screw_parameters_s record;
  InitHoleBoltRecord(&record);
  return StrutBoltGroup(record, purlin, {kHoleLength, standard, kMarkedBoltKind, 0.0, kRotationHI}, p1, p2, 1,
                        &purlin);
}

// The gauges that get a hole, top first.
int GaugeCount(double top, double bottom) {
  // One hole only when both gauges lie within 1 of mid-depth, as when the macro leaves them at 0;
  // 32.5 and -42.5 give two.
  return std::fabs(top) < kSingleLineLimit && std::fabs(bottom) < kSingleLineLimit ? 1 : 2;
}

// The cleat made by both forms; *line and *type27 for the bolting.
int MakeCleat(StrutHole hole, int eaves, int macro, int VerHori, int CounterForm, qz_line_s* line, bool* type27,
              int* leftright) {
  qz_plane_s eavesSystem{};
  qz_part_coord_system(eaves, &eavesSystem);
  qz_profile_data_s eavesProfile{};
  qz_profile_data(eaves, &eavesProfile);
  *type27 = eavesProfile.type == kEavesProfileType;

  geo_point_s *in = nullptr, *out = nullptr;
  if (!FindHoleEntryExit(hole.group, &in, &out, hole.bolt)) return 0;
  const std::vector<int> parts = MasterConnections(hole.group);
  // An empty list also prints this warning, but then ends with 0 below; with several parts the
  // first one sets the plane.
  if (parts.size() != 1) {
    std::printf("May be a Problem because Hole should pass through one\n");
    std::printf("Part Only. Will attempt to continue using the 1st part.\n");
  }
  if (parts.empty()) return 0;
  SetPlaneToPart(parts[0]);
  const double zo = eavesSystem.origin->z;
  // Takes the end of the hole nearer the eaves member across the purlin, so the cleat sits on that
  // face of the web. With zo at -100 and ends at z -2 and 0, the distances are 98 and 100 and the
  // entry is used; a tie takes the exit. The cleat line then runs 20 to each side of it in y.
  const geo_point_s* at = std::fabs(in->z - zo) < std::fabs(out->z - zo) ? in : out;
  *line = StrutLine(at->x, at->y + kCleatHalfLength, at->z, at->x, at->y - kCleatHalfLength, at->z);

  *leftright = MacroInt(macro, "leftright");
  if (*type27) {
    // Moves the line along the purlin before the beam is made; CreatePurlinCleat takes the same 3
    // off again before bolting, so the two shifts must stay equal and opposite.
    const double shift = *leftright == 0 ? kType27Shift : -kType27Shift;
    line->p1->x += shift;
    line->p2->x += shift;
  }
  if (*leftright == 1) std::swap(line->p1, line->p2);

  // The attributes here and the position below have to be set before qz_beam makes the cleat.
  SetStrutPartAttributes(macro, "CLEAT");
  const char* profile = "QELM-RON-AK3";
  double dly = 3.0;
  // Type 27 is tested first and so overrides the counter form. Otherwise VerHori 1 with any
  // nonzero CounterForm, the unset value included, takes the AK5 with its offset of 17.
  if (*type27) {
    profile = "QELM-RON-HK3";
    dly = 0.0;
  } else if (VerHori == 1 && CounterForm != 0) {
    profile = "QELM-RON-AK5";
    dly = 17.0;
  }
  qz_position(0.0, 0.0, kInPlaneMI, dly, kRotationHI, 0.0, kDepthHI, 0.0);
  return qz_beam(profile, line->p1, line->p2);
}

}  // namespace

// Sets up a single 1 by 1 bolt of diameter 12 with tolerance 2. Everything not assigned here is
// zero, so callers change only what differs.
void InitHoleBoltRecord(qz_screw_parameters_s* record) {
  std::memset(record, 0, sizeof *record);
  qz_screw_nw(record) = 1;
  qz_screw_nb(record) = 1;
  qz_screw_lwtyp(record) = 2;
  qz_screw_diameter(record) = kPurlinHoleDiameter;
  BoltTolerance(record) = kTolerance;
  BoltAssemblyType(record) = QZ_DEFAULT;
  BoltThreadIn(record) = QZ_DEFAULT;
}

// Makes a separate group for each gauge, top first, and returns only the last one. With two gauges
// the cleat and strut are therefore set out from the bottom hole.
int CreatePurlinHoles(int purlin, const geo_point_s* position, double TopGauge, double BotGauge,
                      const char* standard) {
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(purlin);
  const double gauges[2] = {TopGauge, BotGauge};
  int last = 0;
  for (int g = 0; g < GaugeCount(TopGauge, BotGauge); ++g) {
    // The second point differs from the first by -position->y, so a y of -50 runs the line from
    // 32.5 to 82.5. A y of 0 would leave it without length.
    qz_line_s line = StrutLine(position->x, gauges[g], 0.0, position->x, gauges[g] - position->y, 0.0);
    last = HoleGroup(purlin, line.p1, line.p2, standard);
  }
  return last;
}

int CreateTrialPurlinHole(int purlin, const geo_point_s* position, double TopGauge, double BotGauge,
                          const char* standard) {
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(purlin);
  // Picks the gauge whose group CreatePurlinHoles would return, so the trial angle is measured
  // from the same hole as the real strut's.
  const double g = GaugeCount(TopGauge, BotGauge) == 1 ? TopGauge : BotGauge;
  qz_line_s line = StrutLine(position->x, g, position->z, position->x, g - position->y, position->z);
  return HoleGroup(purlin, line.p1, line.p2, standard);
}

// Turns the work plane until x runs along the bolt axis, cuts each connected part with a long line
// through the chosen bolt, and takes the cut points with the least and greatest x. Answers 0, with
// both outputs untouched, when the group has no full coordinate system or no part is cut.
int FindHoleEntryExit(int group, geo_point_s** in, geo_point_s** out, int bolt) {
  CrWorkPlaneKeeper keeper;
  auto info = std::make_unique<BoltGroupRecord>();
  ReadBoltGroup(group, info.get());
  qz_plane_s system{};
  qz_part_coord_system(group, &system);
  if (!system.origin || !system.x_point || !system.y_point) return 0;
  SetPlaneFromPoints(system.origin, system.x_point, system.y_point);
  geo_point_s* z = nullptr;
  qz_vector_product(&z, system.origin, system.x_point, system.origin, system.y_point);
  // A bolt the group does not hold stands for its first.
  const int k = bolt >= 1 && bolt <= info->count ? bolt - 1 : 0;
  geo_point_s* b = nullptr;
  // The bolt's offsets are in the group's own axes, so this point has to be made before the plane
  // is turned below.
  qz_point_add(&b, system.origin, info->positions[k][0], info->positions[k][1], info->positions[k][2]);
  geo_point_s* axis = nullptr;
  qz_point_add(&axis, system.origin, z->x, z->y, z->z);
  // From here x is the direction of the group's normal, which is what the comparisons of x in the
  // loop rely on.
  qz_set_plane(system.origin, axis, system.y_point);

  geo_point_s* first = nullptr;
  geo_point_s* last = nullptr;
  for (int part : MasterConnections(group)) {
    geo_point_s *from = nullptr, *to = nullptr;
    qz_point_add(&from, b, kAxisReach, 0.0, 0.0);
    qz_point_add(&to, b, -kAxisReach, 0.0, 0.0);
    qz_polygon_s cut{};
    double flag = 0.0;
    qz_part_with_line_cut(part, from, to, &cut, &flag);
    // With several parts the extremes are kept over all of them: cuts at -1 and 1 in one part and
    // 1 and 4 in another give -1 and 4. A single cut point serves as both ends.
    for (int c = 0; c < cut.count && c < 2; ++c) {
      geo_point_s* p = cut.points[c];
      if (!p) continue;
      if (!first || p->x < first->x) first = p;
      if (!last || p->x > last->x) last = p;
    }
  }
  if (!first || !last) return 0;
  qz_point_copy(in, first);
  qz_point_copy(out, last);
  return 1;
}

int CreatePurlinCleat(StrutHole hole, int eaves, int macro, int VerHori, int CounterForm) {
  CrWorkPlaneKeeper keeper;
  qz_line_s line{};
  bool type27 = false;
  int leftright = 0;
  const int cleat = MakeCleat(hole, eaves, macro, VerHori, CounterForm, &line, &type27, &leftright);
  if (!cleat) return 0;
  if (type27) {
    const double back = leftright == 0 ? -kType27Shift : kType27Shift;
    line.p1->x += back;
    line.p2->x += back;
  }
  auto info = std::make_unique<BoltGroupRecord>();
  ReadBoltGroup(hole.group, info.get());
  // An exact comparison with the diameter InitHoleBoltRecord sets, so groups made here take the
  // cleat in directly and need no second group. Any other diameter gets a separate bolt through
  // the cleat alone.
  if (info->diameter == kPurlinHoleDiameter) {
    AddPartsToBoltGroup(hole.group, kOrdinaryBoltKind, 1, &cleat, kStrutBoltStandard);
  } else {
    qz_screw_parameters_s record;
    InitHoleBoltRecord(&record);
    BoltAssemblyType(&record) = 0;
    std::strcpy(BoltSizeType(&record), "M");
    record.lb[1] = kCleatBoltSpacing;
    int part = cleat;
    StrutBoltGroup(record, cleat,
                   {kPurlinCleatBoltLength, kStrutBoltStandard, kOrdinaryBoltKind, kCleatBoltStart, kRotationHI},
                   line.p1, line.p2, 1, &part);
  }
  // The keeper is restored early so that WriteEavesProfile runs in the caller's plane.
  keeper.restore();
  WriteEavesProfile(cleat, eaves);
  return cleat;
}

// Makes the cleat without bolts or the eaves profile, and leaves the type-27 line shift in place
// since no bolting follows. Deleting the cleat is left to the caller.
int CreateTrialPurlinCleat(StrutHole hole, int eaves, int macro, int VerHori, int CounterForm) {
  CrWorkPlaneKeeper keeper;
  qz_line_s line{};
  bool type27 = false;
  int leftright = 0;
  return MakeCleat(hole, eaves, macro, VerHori, CounterForm, &line, &type27, &leftright);
}
