// Diagonal roof bracing between purlin webs (wire rope or tie rod).
#include "applications/qelm-ron/ties/diagonal_bracing.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/object_relations.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/ties/bracing_rope.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "applications/qelm-ron/ties/rod_bracing.h"
#include "applications/qelm-ron/ties/tie_end_rebuild.h"
#include "hostlink/joint_records.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Finds where picked bolts pass through purlin webs and builds the diagonal member between two or
// three of them. DiagonalBracingMacro15 works in a fixed order: read and check the picks, work out
// the first line, make the rope or rod, finish the bracing and, for a rod, unite the cleats and
// set the rod bolts. The other functions answer single questions about a bolt group or a pair of
// end points. What they share is the host's current work plane, so each function that moves it
// holds a CrWorkPlaneKeeper to give the caller's plane back.
constexpr double kDetectionHalfLength = 150.0;
constexpr int kMaxPierceParts = 10;
constexpr int kDiagonalTieEndPrefix = 23, kDiagonalTieEndJoint = 23;

// An absent or unset attribute counts as 0, so a missing end offset leaves that rope end where it
// is.
double AttributeOrZero(int object, const char* name) {
  double v = QZ_DEFAULT_DOUBLE;
  if (!qz_get_attribute_double(name, object, &v) || qz_unset(v)) return 0.0;
  return v;
}

}  // namespace

int BoltAxisEndPoints(int bolt_group, geo_point_s** entry, geo_point_s** exit, int bolt_index) {
  CrWorkPlaneKeeper keep;
  const BoltRecord bolt = ReadBolt(bolt_group);
  // Callers count bolts from 1 while the positions are stored from 0. A bad index answers 1 just
  // as a hit does, so a caller can only tell the two apart by whether entry and exit were set.
  if (!bolt.ok || bolt_index < 1 || bolt_index > static_cast<int>(bolt.positions.size())) return 1;
  SetPlaneToPart(bolt_group);
  qz_plane_s sys = PartSystem(bolt_group);
  geo_point_s* axis = nullptr;
  qz_vector_product(&axis, sys.origin, sys.x_point, sys.origin, sys.y_point);
  const geo_point_s& at = bolt.positions[static_cast<size_t>(bolt_index - 1)];
  geo_point_s* boltPoint = nullptr;
  qz_point_add(&boltPoint, sys.origin, at.x, at.y, at.z);
  geo_point_s* axisPoint = nullptr;
  qz_point_add(&axisPoint, sys.origin, axis->x, axis->y, axis->z);
  // The normal of the group's system becomes the x axis of the plane, so the x of a hit is its
  // place along the bolt and the comparisons below find the two outermost faces.
  SetPlaneFromPoints(sys.origin, axisPoint, sys.x_point);
  geo_point_s *from = nullptr, *to = nullptr;
  qz_point_add(&from, boltPoint, kDetectionHalfLength, 0, 0);
  qz_point_add(&to, boltPoint, -kDetectionHalfLength, 0, 0);

  const std::vector<int> parts = MasterConnections(bolt_group);
  const geo_point_s *least = nullptr, *most = nullptr;
  const size_t n = parts.size() < kMaxPierceParts ? parts.size() : kMaxPierceParts;
  for (size_t i = 0; i < n; ++i) {
    qz_polygon_s hits{};
    double flag = 0;
    if (!qz_part_with_line_cut(parts[i], from, to, &hits, &flag)) continue;
    for (int k = 0; k < hits.count && k < 2; ++k) {
      const geo_point_s* p = hits.points[k];
      if (!least || p->x < least->x) least = p;
      if (!most || p->x > most->x) most = p;
    }
  }
  if (least && most) {
    qz_point_copy(entry, least);
    qz_point_copy(exit, most);
  }
  return 1;
}

int FindBoltPurlinAndPitch(int bolt_group, double* pitch) {
  for (int part : MasterConnections(bolt_group)) {
    const std::string profile = PartProfileName(part);
    Sleeve sleeve{};
    char sleeveProfile[80] = {};
    // ReadSleeveData answers 0 for a profile it finds. The search ends at that part, and without
    // one the pitch is not written.
    if (!profile.empty() && ReadSleeveData(profile.c_str(), &sleeve, sleeveProfile) == 0) {
      if (pitch) *pitch = sleeve.RowSpacing;  // the tenth field
      return part;
    }
  }
  return 0;
}

int FindBoltPurlin(int bolt_group) {
  return FindBoltPurlinAndPitch(bolt_group, nullptr);
}

// Moves the caller's points in place, so a second call with the same points applies the offsets
// again.
double GetRopeLength(int purlin, geo_point_s* p1, geo_point_s* p2, int attribute_object) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(purlin);
  double off1 = AttributeOrZero(attribute_object, "offset_end1");
  double off2 = AttributeOrZero(attribute_object, "offset_end2");
  // The signs are chosen so that positive offsets shorten the rope at both ends, whichever end has
  // the larger x. With p1 at x 0, p2 at x 3000 and offsets 50 and 40, the ends move to 50 and
  // 2960.
  if (p2->x > p1->x)
    off2 = -off2;
  else
    off1 = -off1;
  geo_point_s *m1 = nullptr, *m2 = nullptr;
  qz_point_add(&m1, p1, off1, 0, 0);
  qz_point_add(&m2, p2, off2, 0, 0);
  *p1 = *m1;
  *p2 = *m2;
  geo_point_s *f1 = nullptr, *f2 = nullptr;
  // Dropping y leaves the distance in the purlin's x-z plane. Both points have to be made before
  // the plane is restored, because the 0 is meant in the purlin's y.
  qz_point(&f1, p1->x, 0, p1->z);
  qz_point(&f2, p2->x, 0, p2->z);
  keep.restore();
  return qz_point_distance(f1, f2);
}

double GetBracingAngle(const geo_point_s* p1, const geo_point_s* p2, int purlin) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(purlin);
  // The slope against the purlin's x axis: 2000 in z over 2000 in x gives 45. Equal x with
  // different z divides to infinity, which atan turns into 90, an angle CheckBracingAngle refuses.
  return std::atan(std::fabs(p1->z - p2->z) / std::fabs(p1->x - p2->x)) * 180 / M_PI;
}

int CheckBracingAngle(const geo_point_s* p1, const geo_point_s* p2, int purlin) {
  const double angle = GetBracingAngle(p1, p2, purlin);
  // The limits themselves pass: exactly 60 is allowed with the warning, exactly 55 without it.
  if (angle > 60 || angle < 30) {
    qz_joint_message(101367, 1);
    return 0;
  }
  if (angle > 55 || angle < 35) qz_joint_message(101368, 1);
  return 1;
}

int BoltGroupOwner(int bolt_group) {
  const std::vector<int> parts = MasterConnections(bolt_group);
  if (parts.size() != 1) return 0;
  auto joints = std::make_unique<qz_id_list_s>();
  int value = 0;
  qz_get_part_joints(parts[0], &value, joints.get());
  int owner = 0;
  // The first joint that lists the bolt group among its children ends the search. Both loops also
  // stop at the list's capacity, whatever count says.
  for (int i = 0; i < joints->count && i < QZ_ID_LIST_CAPACITY && !owner; ++i) {
    auto children = std::make_unique<qz_id_list_s>();
    qz_get_object_children(joints->ids[i], 3, children.get());
    for (int k = 0; k < children->count && k < QZ_ID_LIST_CAPACITY; ++k)
      if (children->ids[k] == bolt_group) owner = joints->ids[i];
  }
  return owner;
}

int FindTieClampSubJoint(int bolt_group, const geo_point_s* reference, int* joint, int* secondaries) {
  const int owner = BoltGroupOwner(bolt_group);
  // Written before the joint number is checked, so the caller learns the owner even when it is
  // another kind of joint and the answer is 0. The secondaries count is written only after that
  // check.
  if (joint) *joint = owner;
  if (!owner) return 0;
  int number = 0, primary = 0, count = 0, secs[100] = {};
  qz_get_joint_prim_and_secs(owner, &number, &primary, &count, secs);
  if (number != qz_full_joint_number(kDiagonalTieEndPrefix, kDiagonalTieEndJoint)) return 0;
  if (secondaries) *secondaries = count;
  CrWorkPlaneKeeper keep;
  // Made before the plane moves to the main part, so that its z is then read in the same system as
  // the ties' points.
  geo_point_s* ref = PointAt(reference->x, reference->y, reference->z);
  SetPlaneToPart(primary);
  int result = 0;
  for (int i = 0; i < count && i < 100; ++i) {
    if (!secs[i]) continue;
    const qz_plane_s s = PartSystem(secs[i]);
    // Twice the z of the midpoint between the tie's origin and x point, used for its sign alone:
    // -40 and -1040 give -1080, the negative side. If several ties lie on the wanted side, the
    // last one is the answer.
    const double twice = s.origin->z + s.x_point->z;
    if ((ClearlyBelow(ref->z, 0.0) && twice < 0) || (OnOrBeyond(ref->z, 0.0) && twice > 0)) result = secs[i];
  }
  return result;
}

int DiagonalBracingMacro15(qz_macro_s* macro) {
  if (!macro) return 0;
  CrWorkPlaneKeeper keep;
  const int object = macro->id;
  // The kind of diagonal: 0 wire rope, 1 rod with angled cleats, 2 tie rod.
  int PlaceCleats = QZ_DEFAULT;
  qz_get_attribute_int("Tie Type", object, &PlaceCleats);

  // Entries are used from index 1 up to count, matching the numbering of the picks in the
  // messages.
  std::vector<BracingPick> picks;
  const int count = ReadBracingPicks(object, &picks);
  // Three picks cannot be a rod: the angled-cleat kind falls back to wire rope, while the tie rod
  // is refused.
  if (count == 3 && PlaceCleats == kRodKind) PlaceCleats = kWireRopeKind;
  if (count == 3 && PlaceCleats == kTieRodKind) {
    qz_joint_message(100751, 1);
    return 0;
  }
  if (count != 2 && count != 3) {
    std::printf("Wrong Number of bolts.( %i )\n", count);
    qz_joint_message(100751, 1);
    return 0;
  }
  if (const int refusal = CheckBracingPicks(&picks, count, false)) {
    qz_joint_message(refusal, 1);
    return 0;
  }
  // One bolt picked twice would end the bracing where it starts: refused before anything is made, as picks that
  // are not as the bracing needs them are.
  for (int a = 1; a <= count; ++a)
    for (int b = a + 1; b <= count; ++b)
      if (picks[a].id == picks[b].id && picks[a].index == picks[b].index) {
        ReportRunCause("macro", macro->number, "nothing is made",
                       "bolt %d of bolt group %d is picked twice, as picks %d and %d", picks[a].index, picks[a].id, a,
                       b);
        qz_joint_message(100751, 1);
        return 0;
      }
  const int g1 = picks[1].id, g2 = picks[2].id;
  BracingLine line;
  if (!FirstRopeLine(picks, count, false, &line)) return 0;
  // References rather than copies, so an end replaced in the line while the ropes are made is the
  // one FinishBracing receives.
  geo_point_s*& end1 = line.end1;
  geo_point_s*& end2 = line.end2;

  bool finishedLengths = true;
  int rope = 0;
  const char* profile = RopeProfile(PlaceCleats, count, line.countersunk);
  int cleat1 = 0, cleat2 = 0, band1 = 0, band2 = 0;
  double measured1 = 0, measured2 = 0;
  if (PlaceCleats == kRodKind) {
    cleat1 = CreateAngledCleat(g1, end1, end2, &band1, &measured1);
    cleat2 = CreateAngledCleat(g2, end2, end1, &band2, &measured2);
    // A rod needs both cleats. If one is missing, FinishBracing still runs, with rope 0 and
    // finishedLengths false, and the rod bolts are skipped.
    if (cleat1 && cleat2) {
      rope = CreateBracingRod(cleat1, cleat2, band1, band2);
    } else {
      finishedLengths = false;
      rope = 0;
    }
  } else {
    rope = MakeFirstRope(picks, profile, object, &line);
  }
  if (count == 3 && PlaceCleats == kWireRopeKind) MakeSecondRope(picks, profile, object, false, rope, &line);
  const std::vector<int> rebuilt = FinishBracing(picks, count, rope, end1, end2, PlaceCleats, finishedLengths, false);
  if (PlaceCleats == kRodKind && rope > 0 && cleat1 > 0 && cleat2 > 0) {
    PutDoubleAttribute("Cleat_Angle", rope, measured1);
    // The cleats become part of the rod before bolting, since CreateRodBolts is handed the rod
    // alone.
    qz_part_union(cleat1, rope);
    qz_part_union(cleat2, rope);
    // A picked hole that a rebuilt tie-end sub-joint took with its old self
    // stands again as the new sub-joint's: the rod bolts replace that one.
    CreateRodBolts(RodEndBoltGroup(g1, rebuilt[1], end1, picks[1].bolt.hole / 2), rope, end1, end2);
    CreateRodBolts(RodEndBoltGroup(g2, rebuilt[2], end2, picks[2].bolt.hole / 2), rope, end2, end1);
  }
  return 0;
}
