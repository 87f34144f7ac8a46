// Rope ends, rope beams and finishing shared by the diagonal bracing flows.
#include "applications/qelm-ron/ties/bracing_rope.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/object_relations.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/ties/diagonal_bracing.h"
#include "applications/qelm-ron/ties/member_frames.h"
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

constexpr int kMaxPicks = 99;
constexpr int kTieEndPrefix = 23, kTieEndJoint = 23;
constexpr double kEvenSpacingTolerance = 2.0;

// Copies the field out with memcpy because the record is a plain byte array, so a double at a
// given offset need not be aligned for a direct read. The offset and T have to match the record's
// layout, as nothing here checks either.
template <typename T>
T At(const qz_screw_info_s& info, int byte) {
  T v;
  std::memcpy(&v, info.bytes + byte, sizeof v);
  return v;
}

// The finished lengths that production reads back, from the rope ends in
// the current plane (the member's system).
void WriteFinishedLengths(int rope, const geo_point_s* p1, const geo_point_s* p2, int profileType, bool wireRope) {
  // A refused rope arrives as -1 or 0 and gets no attributes.
  if (rope <= 0) return;
  const double dx = std::fabs(p1->x - p2->x), dz = std::fabs(p1->z - p2->z);
  double a, b, y;
  if (wireRope) {
    // The profile type only changes Dim_B: the extra 20 added to b is taken off again in y, which
    // is sqrt((dx - 123)² + (dz - 120)²) + 25 for both cases. With dx 423 and dz 520, a is 473, b
    // is 545 for type 17 and 525 otherwise, and y is 525 either way. Change the 25/5 and 145/125
    // pairs together, or the two cases drift apart.
    const bool c17 = profileType == 17;
    a = dx + 50;
    b = dz + (c17 ? 25 : 5);
    y = std::sqrt((a - 173) * (a - 173) + (b - (c17 ? 145 : 125)) * (b - (c17 ? 145 : 125))) + 25;
  } else {
    a = dx;
    b = dz;
    // Plain diagonal less 140: dx 3000 and dz 4000 give 5000 - 140 = 4860.
    y = std::sqrt(a * a + b * b) - 140;
  }
  PutDoubleAttribute("Dim_A", rope, a);
  PutDoubleAttribute("Dim_B", rope, b);
  PutDoubleAttribute("Dim_Y", rope, y);
}

}  // namespace

BoltRecord ReadBolt(int group) {
  BoltRecord r;
  auto info = std::make_unique<qz_screw_info_s>();
  if (!qz_select_screw(group, info.get())) return r;
  // One byte more than is copied, all zero, so the text ends even when the standard fills its 22
  // bytes.
  char text[23] = {};
  std::memcpy(text, info->bytes + 8, 22);
  r.standard = text;
  r.diameter = At<double>(*info, 192);
  r.hole = At<double>(*info, 200);
  r.slot2 = At<double>(*info, 160);
  r.kind = At<int32_t>(*info, 228);
  r.count = At<int32_t>(*info, 236);
  // Only the number of positions read is limited to 0 to 100; r.count keeps the host's figure. A
  // bolt index therefore has to be checked against positions.size(), not against count.
  const int n = r.count < 0 ? 0 : r.count > 100 ? 100 : r.count;
  for (int k = 0; k < n; ++k)
    r.positions.push_back(
        geo_point_s(At<double>(*info, 240 + 24 * k), At<double>(*info, 248 + 24 * k), At<double>(*info, 256 + 24 * k)));
  r.ok = true;
  return r;
}

int ReadBracingPicks(int macroObject, std::vector<BracingPick>* picks) {
  // Slot 0 is a placeholder, so that pick k of the host sits at index k.
  picks->assign(1, BracingPick{});
  int count = 0, id = 0, second = 0;
  while (qz_get_macro_input_item_ex(macroObject, 1, count + 1, &id, &second)) {
    ++count;
    if (count > kMaxPicks) continue;  // counted for the refusal, never kept
    BracingPick p;
    int type = 0;
    p.id = qz_get_object_type(id, &type) && type == kObjectTypeBoltGroup ? id : 0;
    p.bolt = ReadBolt(p.id);
    // In a group of several bolts the host's second value counts from 0, so 3 means bolt 4. For a
    // single bolt 0 becomes 1 and other values are taken as they are. The range is checked later,
    // in CheckBracingPicks.
    p.index = p.bolt.count == 1 ? (second == 0 ? 1 : second) : second + 1;
    picks->push_back(p);
  }
  return count;
}

// Also fills in kind and purlin, which ReadBracingPicks leaves at 0 and which MakeFirstRope,
// MakeSecondRope and FinishBracing read, so it has to run before them. The count must be at least
// 1 and no more than the picks kept: ReadBracingPicks can return more than 99, and the indexing
// here is unchecked.
int CheckBracingPicks(std::vector<BracingPick>* picks, int count, bool console) {
  for (int k = 1; k <= count; ++k) {
    BracingPick& p = (*picks)[static_cast<size_t>(k)];
    if (p.id == 0 || p.index < 1 || p.index > static_cast<int>(p.bolt.positions.size())) {
      if (console) std::printf("Must all be bolts.\n");
      return 100752;
    }
    if (console) std::printf("Hole must not be Fastrin.\n");
    p.kind = p.bolt.kind;
    p.purlin = FindBoltPurlinAndPitch(p.id, nullptr);
    if (p.bolt.hole < 0.1) return 100753;
  }
  // Without a purlin the length and the angle have no system to work in.
  return (*picks)[1].purlin ? 0 : 100752;
}

// Compares z values, so the work plane must already be that of the group whose end is wanted. With
// in at z 0, out at z -12 and the other group at z -3000, the lower end, out, is taken; with the
// other group at +3000 it is in. When both ends have the same z, out is taken.
geo_point_s* FacingEnd(const geo_point_s* in, const geo_point_s* out, const geo_point_s* otherIn) {
  const geo_point_s* pick = out;
  if (ClearlyBelow(otherIn->z, 0.0))
    pick = in->z < out->z ? in : out;
  else
    pick = in->z > out->z ? in : out;
  return PointAt(pick->x, pick->y, pick->z);
}

void PickRopeEndPoint(geo_point_s* const* in, geo_point_s* const* out, geo_point_s** end, const BoltRecord& bolt1) {
  *end = FacingEnd(in[1], out[1], in[2]);
  const double s = bolt1.slot2;
  if (s > 0) {
    geo_point_s* moved = nullptr;
    // Away from group 2 along y: with a slot of 20 and group 2 at the greater y, the end moves by
    // -10.
    qz_point_add(&moved, *end, 0, in[2]->y > in[1]->y ? -s / 2 : s / 2, 0);
    *end = moved;
  }
}

// Leaves the work plane on group 2 after success and on group 1 after the spacing refusal, so
// putting it back is up to the caller.
bool FirstRopeLine(const std::vector<BracingPick>& picks, int count, bool slotted, BracingLine* line) {
  for (geo_point_s*& p : line->in) p = PointAt(0, 0, 0);
  for (geo_point_s*& p : line->out) p = PointAt(0, 0, 0);
  const int g1 = picks[1].id, g2 = picks[2].id;
  BoltAxisEndPoints(g1, &line->in[1], &line->out[1], picks[1].index);
  BoltAxisEndPoints(g2, &line->in[2], &line->out[2], picks[2].index);
  line->countersunk = picks[2].bolt.standard.find("CSK") != std::string::npos;
  // The axis points follow the work plane, so from here their coordinates read in group 1's
  // system, as FacingEnd and the slot move need. The same switch is made to group 2 before end2 is
  // chosen.
  SetPlaneToPart(g1);
  if (count == 3 && !EvenlySpaced(g1, g2, picks[3].id)) {
    qz_joint_message(kMsgBracingSpacing, 1);
    return false;
  }
  if (slotted)
    PickRopeEndPoint(line->in, line->out, &line->end1, picks[1].bolt);
  else
    line->end1 = FacingEnd(line->in[1], line->out[1], line->in[2]);
  SetPlaneToPart(g2);
  line->end2 = FacingEnd(line->in[2], line->out[2], line->in[1]);
  return true;
}

int MakeFirstRope(const std::vector<BracingPick>& picks, const char* profile, int object, BracingLine* line) {
  char assembly[80] = {}, part[80] = {};
  GetPrefixStartNumber(object, "pos4", "CR", assembly);
  GetPrefixStartNumber(object, "pos1", "WK", part);
  return MakeRope(profile, line->end1, line->end2, picks[1].purlin, FindBoltPurlin(picks[1].id), object, assembly,
                  part);
}

// Overwrites end1 and end2 of the line, so a caller that still needs the first rope's ends, as for
// its finished lengths, has to keep those pointers beforehand.
int MakeSecondRope(const std::vector<BracingPick>& picks, const char* profile, int object, bool slotted, int rope,
                   BracingLine* line) {
  const int g2 = picks[2].id, g3 = picks[3].id;
  geo_point_s** in = line->in;
  BoltAxisEndPoints(g3, &in[3], &line->out[3], picks[3].index);
  SetPlaneToPart(g2);
  line->end2 = FacingEnd(in[2], line->out[2], in[3]);
  SetPlaneToPart(g3);
  line->end1 = FacingEnd(in[3], line->out[3], in[2]);
  const double s = picks[3].bolt.slot2;
  if (slotted && s > 0) {
    geo_point_s* moved = nullptr;
    qz_point_add(&moved, line->end1, 0, ClearlyBelow(in[2]->z, 0.0) ? s / 2 : -s / 2, 0);
    line->end1 = moved;
  }
  char part[16];
  std::snprintf(part, sizeof part, "%d", QZ_DEFAULT + 1);
  const int second =
      MakeRope(profile, line->end1, line->end2, picks[2].purlin, FindBoltPurlin(picks[1].id), object, "", part);
  // A refused rope is -1, so the two are joined only when both ids are real; the second rope
  // stands alone if the first was refused.
  if (second > 0 && rope > 0) qz_part_union(second, rope);
  return second;
}

const char* RopeProfile(int kind, int picks, bool countersunk) {
  // Tie rods take one profile whatever the picks or the bolt head; wire ropes and rods share the
  // other four.
  if (kind >= kTieRodKind) return "QELM-RON-DXLG";
  if (picks == 2) return countersunk ? "QELM-RON-MKJS" : "QELM-RON-MK";
  return countersunk ? "QELM-RON-MEJS" : "QELM-RON-ME";
}

int MakeRope(const char* profile, geo_point_s* p1, geo_point_s* p2, int lengthPurlin, int anglePurlin, int object,
             const char* assembly, const char* part) {
  const double plan = GetRopeLength(lengthPurlin, p1, p2, object);
  // A plan length of 3456 gives 3450 - 130 = 3320. If the ends are 3500 apart, trim is 90, taken
  // off at both ends so that the beam stays centred. A distance below the modelled length makes
  // trim negative, and the beam then reaches past its points.
  const double modelled = std::floor(plan / 10) * 10 - 130;
  const double trim = (qz_point_distance(p1, p2) - modelled) / 2;
  qz_part_attributes(assembly, part, "WIREROPE", "43A", 99, 0);
  qz_position(trim, -trim, 0, 0, 1, 0, 0, 0);
  // On refusal no beam is made, though the part attributes and the position have already been
  // passed to the host.
  if (!CheckBracingAngle(p1, p2, anglePurlin)) return -1;
  return qz_beam(profile, p1, p2);
}

bool EvenlySpaced(int g1, int g2, int g3) {
  const qz_plane_s a = PartSystem(g1), b = PartSystem(g2), c = PartSystem(g3);
  const double d[3][2] = {{a.origin->x - b.origin->x, b.origin->x - c.origin->x},
                          {a.origin->y - b.origin->y, b.origin->y - c.origin->y},
                          {a.origin->z - b.origin->z, b.origin->z - c.origin->z}};
  for (const auto& axis : d)
    if (std::fabs(std::fabs(axis[0]) - std::fabs(axis[1])) > kEvenSpacingTolerance) return false;
  return true;
}

// Needs at least two picks, since the second group's bolt standard is used for the rebuild at
// every pick. The finishedLengths flag is a local copy that the loop may clear.
std::vector<int> FinishBracing(const std::vector<BracingPick>& picks, int count, int rope, const geo_point_s* end1,
                               const geo_point_s* end2, int kind, bool finishedLengths, bool tieNeeded) {
  std::vector<int> rebuilt(static_cast<size_t>(count) + 1, 0);
  for (int k = 1; k <= count; ++k) {
    const BracingPick& p = picks[static_cast<size_t>(k)];
    int joint = 0, secondaries = 0;
    const int tie = FindTieClampSubJoint(p.id, end1, &joint, &secondaries);
    if (joint) {
      CrWorkPlaneKeeper here;
      int number = 0, primary = 0, n = 0, secs[100] = {};
      qz_get_joint_prim_and_secs(joint, &number, &primary, &n, secs);
      SetPlaneToPart(primary);
      // Always uses the wire-rope formula, whatever the kind. The flag stays set, so a later pick
      // that also writes replaces these values.
      if (finishedLengths) WriteFinishedLengths(rope, end1, end2, PartProfile(primary).type, true);
      // The caller's work plane is back before the rebuild, the same plane in which the sub-joint
      // was looked up.
      here.restore();
      // A refused diagonal (no rope made) passes no tie end: the sub-joint
      // stays as it was rather than being rebuilt for a rope that is not there.
      if (rope > 0 && number == qz_full_joint_number(kTieEndPrefix, kTieEndJoint) && (tie || !tieNeeded))
        rebuilt[static_cast<size_t>(k)] = RebuildTieClampSubJoint(joint, tie, picks[2].bolt.standard.c_str());
    } else if (p.kind == kPurlinHoleKind && kind == kWireRopeKind) {
      // A wire rope at a purlin hole with no sub-joint found gets no lengths from this pick; the
      // user is warned and the loop goes on.
      std::printf("Unable to Id the parts for modification finished lengths\n");
      std::printf("Will be WRONG\n");
      qz_joint_message(100754, 1);
    } else {
      CrWorkPlaneKeeper here;
      const int purlin = FindBoltPurlin(p.id);
      if (purlin && finishedLengths) {
        SetPlaneToPart(purlin);
        WriteFinishedLengths(rope, end1, end2, PartProfile(purlin).type, kind == kWireRopeKind);
        // Cleared after the first write from a purlin, so no later pick, with a sub-joint or
        // without, replaces these lengths.
        finishedLengths = false;
      }
      if (kind == kTieRodKind && rope > 0) {
        // In the rope's own system the x difference of the ends is their distance along the rope,
        // which is what Dim_L records.
        SetPlaneToPart(rope);
        PutDoubleAttribute("Dim_L", rope, std::fabs(end1->x - end2->x));
      }
    }
    std::fflush(stdout);
  }
  return rebuilt;
}
