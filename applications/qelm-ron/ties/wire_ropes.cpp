// Wire ropes of the bay ties and the holes they pass.
#include "applications/qelm-ron/ties/wire_ropes.h"

#include <cmath>
#include <memory>
#include <vector>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/object_relations.h"
#include "applications/qelm-ron/ties/bracing_rope.h"
#include "applications/qelm-ron/ties/diagonal_bracing.h"
#include "applications/qelm-ron/ties/internal_sub_joint.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "applications/qelm-ron/ties/wire_rope_bracing.h"
#include "hostlink/joint_records.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"

namespace {

constexpr double kFirstGap = 50.0, kSpacedGap = 50.0;
constexpr double kSearch = 51.0;
constexpr int kMostTies = 4;

// The upper and lower holes of one rope end, 0 for none.
struct RopeEnd {
  int upper = 0, lower = 0;
};

// True when the group belongs to a tie-end sub-joint that another macro run
// made ("typ" names the macro object that made its ties). A rope of this run
// never goes through such a hole: taking it would rebuild the other run's
// tie end (a second clamp plate where that run has its own).
bool AnotherRunsTieEnd(int group, int macro) {
  const int owner = BoltGroupOwner(group);
  if (!owner) return false;
  int number = 0, primary = 0, count = 0, secs[100] = {};
  qz_get_joint_prim_and_secs(owner, &number, &primary, &count, secs);
  if (number != qz_full_joint_number(kQelmronJointPrefix, kTieClampJointNumber)) return false;
  int madeBy = QZ_DEFAULT;
  qz_get_attribute_int("typ", owner, &madeBy);
  return madeBy != macro;
}

// The first n entries less those of another run's tie ends, in their order:
// how many are left (entries[0].id is 0 when none).
int KeepThisRunsHoles(int n, BoltHoleEntry* entries, int macro) {
  int kept = 0;
  for (int i = 0; i < n; ++i)
    if (!AnotherRunsTieEnd(entries[i].id, macro)) entries[kept++] = entries[i];
  if (kept == 0) entries[0].id = 0;
  return kept;
}

// Lower hole near lowerX on the lower purlin (its system), then the upper
// hole near the same point of the bay moved by upperShift along the upper
// purlin. The work plane is left in the upper purlin's system.
RopeEnd FindRopeEnd(int lower, int upper, double at, double lowerX, double upperShift, int macro) {
  RopeEnd end;
  SetPlaneToPart(lower);
  geo_point_s* bayPoint = PointAt(at, 0, 0);
  std::vector<BoltHoleEntry> entries(kBoltHoleEntries);
  int n = FindBoltHolesNear(lower, lowerX, kSearch, kHolesThroughWeb, entries.data());
  n = KeepThisRunsHoles(n, entries.data(), macro);
  const int pick = PickWireHole(n, entries.data());
  end.lower = pick >= 0 ? entries[pick].id : 0;
  SetPlaneToPart(upper);
  if (end.lower) {
    n = FindBoltHolesNear(upper, bayPoint->x + upperShift, kSearch, kHolesThroughWeb, entries.data());
    KeepThisRunsHoles(n, entries.data(), macro);
    end.upper = entries[0].id;
  }
  return end;
}

}  // namespace

int FindBoltHolesNear(int part, double pointX, double tolerance, char kind, BoltHoleEntry* entries) {
  CrWorkPlaneKeeper keep;
  entries[0].id = 0;
  auto children = std::make_unique<qz_id_list_s>();
  qz_get_subobjects(part, 0, children.get());
  std::vector<int> groups;
  for (int i = 0; i < children->count && i < QZ_ID_LIST_CAPACITY; ++i) {
    int type = 0;
    if (qz_get_object_type(children->ids[i], &type) && type == kObjectTypeBoltGroup) groups.push_back(children->ids[i]);
  }
  SetPlaneToPart(part);
  int count = 0;
  for (int group : groups) {
    const qz_plane_s s = PartSystem(group);
    geo_point_s* n = nullptr;
    qz_vector_product(&n, s.origin, s.x_point, s.origin, s.y_point);
    const double c = qz_point_distance(s.origin, n) / 1000;
    const double along = kind == kHolesThroughFlange ? n->y : n->z;
    const double across = kind == kHolesThroughFlange ? n->z : n->y;
    if (!(std::fabs(along) > c && std::fabs(n->x) < c && std::fabs(across) < c)) continue;
    const BoltRecord bolt = ReadBolt(group);
    for (size_t k = 0; k < bolt.positions.size() && count < kBoltHoleEntries; ++k) {
      // A point of the group's system, read back in the part's.
      SetPlaneToPart(group);
      const geo_point_s& at = bolt.positions[k];
      geo_point_s* p = PointAt(at.x, at.y, at.z);
      SetPlaneToPart(part);
      BoltHoleEntry& e = entries[count];
      e.x = p->x;
      e.y = p->y;
      e.z = p->z;
      if (std::fabs(p->x - pointX) < std::fabs(tolerance)) {
        e.id = group;
        e.index = static_cast<int>(k) + 1;
        e.diameter = bolt.diameter;
        ++count;
      }
    }
  }
  return count;
}

int PickWireHole(int n, const BoltHoleEntry* entries) {
  int hole = -1;
  for (int i = 0; i < n; ++i) {
    const int kind = ReadBolt(entries[i].id).kind;
    if (kind == kBoltKind) return i;
    if (kind == kPurlinHoleKind && hole < 0) hole = i;
  }
  return hole;
}

void PlaceWireRopes(const int* wireNum, const int* purlins, const int rafters[2], double bayLength, int tieCount,
                    int macro, int spacingFlag) {
  CrWorkPlaneKeeper keep;
  const double step = bayLength / (tieCount + 1);
  const double gap = spacingFlag ? kSpacedGap : 0.0;
  double remaining = bayLength;
  geo_point_s* r1 = PartOrigin(rafters[0]);
  geo_point_s* r2 = PartOrigin(rafters[1]);
  for (int j = 0; remaining - 1 > step && tieCount <= kMostTies; ++j) {
    remaining -= 2 * step;
    const double g = j == 0 ? kFirstGap : gap;
    const bool ropeEachSide = gap != 0 || remaining + 1 > step;
    for (int i = 1; i <= wireNum[0]; ++i) {
      const int k = wireNum[i];
      if (k < 1 || k >= purlins[0]) continue;  // names no pair
      const int lower = purlins[k], upper = purlins[k + 1];
      SetPlaneToPart(lower);
      const bool forward = r2->x > r1->x;
      const double start = (forward ? r1->x : r2->x) + j * step;
      const double end = (forward ? r2->x : r1->x) - j * step;
      const RopeEnd first = FindRopeEnd(lower, upper, start, start + step - gap, g, macro);
      if (ropeEachSide) {
        const int list[3] = {first.upper, first.lower, 0};
        CreateWireRopeBracing(list, macro);
      }
      const RopeEnd last = FindRopeEnd(lower, upper, end, end - step + gap, -g, macro);
      if (ropeEachSide) {
        const int list[3] = {last.upper, last.lower, 0};
        CreateWireRopeBracing(list, macro);
      } else {
        const int list[4] = {first.upper, first.lower, last.upper, 0};
        CreateWireRopeBracing(list, macro);
      }
    }
  }
}
