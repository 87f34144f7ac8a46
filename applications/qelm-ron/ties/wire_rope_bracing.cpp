// Wire-rope bracing between given bolt groups.
#include "applications/qelm-ron/ties/wire_rope_bracing.h"

#include <cstdio>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/object_relations.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/ties/bracing_rope.h"
#include "applications/qelm-ron/ties/diagonal_bracing.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"

namespace {

constexpr int kMaxListed = 99;

// The listed groups, each with its first bolt.
int ReadListedGroups(const int* list, std::vector<BracingPick>* picks) {
  picks->assign(1, BracingPick{});
  int count = 0;
  for (; list[count] != 0; ++count) {
    if (count >= kMaxListed) continue;
    BracingPick p;
    int type = 0;
    p.id = qz_get_object_type(list[count], &type) && type == kObjectTypeBoltGroup ? list[count] : 0;
    p.bolt = ReadBolt(p.id);
    p.index = 1;
    picks->push_back(p);
  }
  return count;
}

}  // namespace

void PickRopeEndPoint(geo_point_s* const* in, geo_point_s* const* out, geo_point_s** end, const BoltRecord& bolt1) {
  *end = FacingEnd(in[1], out[1], in[2]);
  const double s = bolt1.slot2;
  if (s > 0) {
    geo_point_s* moved = nullptr;
    qz_point_add(&moved, *end, 0, in[2]->y > in[1]->y ? -s / 2 : s / 2, 0);
    *end = moved;
  }
}

int CreateWireRopeBracing(const int* boltList, int attributeObject) {
  CrWorkPlaneKeeper keep;
  std::vector<BracingPick> picks;
  const int count = boltList && boltList[0] != 0 ? ReadListedGroups(boltList, &picks)
                                                 : ReadBracingPicks(attributeObject, &picks);
  if (count != 2 && count != 3) {
    std::printf("Wrong Number of bolts (%i).\n", count);
    qz_joint_message(100751, 1);
    return 0;
  }
  if (const int refusal = CheckBracingPicks(&picks, count, true)) {
    qz_joint_message(refusal, 1);
    return 0;
  }
  const int g1 = picks[1].id, g2 = picks[2].id;
  geo_point_s* in[4] = {PointAt(0, 0, 0), PointAt(0, 0, 0), PointAt(0, 0, 0), PointAt(0, 0, 0)};
  geo_point_s* out[4] = {PointAt(0, 0, 0), PointAt(0, 0, 0), PointAt(0, 0, 0), PointAt(0, 0, 0)};
  BoltAxisEndPoints(g1, &in[1], &out[1], picks[1].index);
  BoltAxisEndPoints(g2, &in[2], &out[2], picks[2].index);
  const bool countersunk = picks[2].bolt.standard.find("CSK") != std::string::npos;

  SetPlaneToPart(g1);
  if (count == 3 && !EvenlySpaced(g1, g2, picks[3].id)) {
    qz_joint_message(100755, 1);
    return 0;
  }
  geo_point_s* end1 = nullptr;
  PickRopeEndPoint(in, out, &end1, picks[1].bolt);
  SetPlaneToPart(g2);
  geo_point_s* end2 = FacingEnd(in[2], out[2], in[1]);

  const char* profile = RopeProfile(kWireRopeKind, count, countersunk);
  char assembly[80] = {}, part[80] = {};
  GetPrefixStartNumber(attributeObject, "pos4", "CR", assembly);
  GetPrefixStartNumber(attributeObject, "pos1", "WK", part);
  const int rope = MakeRope(profile, end1, end2, picks[1].purlin, FindBoltPurlin(g1), attributeObject, assembly, part);
  if (count == 3) {
    const int g3 = picks[3].id;
    BoltAxisEndPoints(g3, &in[3], &out[3], picks[3].index);
    SetPlaneToPart(g2);
    end2 = FacingEnd(in[2], out[2], in[3]);
    SetPlaneToPart(g3);
    end1 = FacingEnd(in[3], out[3], in[2]);
    const double s = picks[3].bolt.slot2;
    if (s > 0) {
      geo_point_s* moved = nullptr;
      qz_point_add(&moved, end1, 0, in[2]->z < 0 ? s / 2 : -s / 2, 0);
      end1 = moved;
    }
    char second[16];
    std::snprintf(second, sizeof second, "%d", QZ_DEFAULT + 1);
    const int next = MakeRope(profile, end1, end2, picks[2].purlin, FindBoltPurlin(g1), attributeObject, "", second);
    if (next > 0 && rope > 0) qz_part_union(next, rope);
  }
  FinishBracing(picks, count, rope, end1, end2, kWireRopeKind, true, true);
  keep.restore();
  return 0;
}
