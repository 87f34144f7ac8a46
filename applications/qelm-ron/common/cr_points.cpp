// Point helpers over user points and heap points.
#include "applications/qelm-ron/common/cr_points.h"

#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/cr_planes.h"
#include "hostlink/host_records.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_work_plane.h"
#include "tools/interface/tool_memory.h"

namespace {

// Makes points of two kinds, user points through qz_point and heap points through tool_calloc, and
// turns a picked object into a user point. For a pick, the object's type chooses the branch: a
// point record is read in the caller's plane, while a bolt is worked out in its group's plane. A
// plane keeper spans both, so the new point ends up in the caller's plane.
enum : int { kObjectPoint = 1, kObjectBoltGroup = 10 };
// Point object record (48 bytes): x, y, z in the current plane.
constexpr int kPointRecordSize = 48, kPointX = 16;

// memcpy lets the value sit at any byte offset, with no alignment needed.
double read_double(const unsigned char* bytes, int offset) {
  double v;
  std::memcpy(&v, bytes + offset, sizeof v);
  return v;
}

int read_int(const unsigned char* bytes, int offset) {
  int v;
  std::memcpy(&v, bytes + offset, sizeof v);
  return v;
}

// When the allocation fails *out is set to null too, so the caller is not left with an old
// pointer.
geo_point_s* heap_point(geo_point_s** out, double x, double y, double z) {
  auto* p = static_cast<geo_point_s*>(tool_calloc(sizeof(geo_point_s), __FILE__, __LINE__));
  if (p) *p = geo_point_s{x, y, z};
  if (out) *out = p;
  return p;
}

// Bolt `bolt` of the group as a user point, made in the group's own plane.
bool bolt_point(int group_id, int bolt, geo_point_s** out) {
  qz_plane_s system{};
  if (!qz_part_coord_system(group_id, &system)) return false;
  // Comes before the screw query and the sums below, which work in the group's plane. The change
  // is not undone here, so the caller must hold a plane keeper.
  SetPlaneFromPoints(system.origin, system.x_point, system.y_point);
  qz_screw_info_s info{};
  if (!qz_select_screw(group_id, &info)) return false;
  // Bolts count from 1: 3 gives index 2, while 1, 0 and negative numbers give the first.
  const int index = bolt <= 1 ? 0 : bolt - 1;
  const int count = read_int(info.bytes, qz_screw_info::kCount);
  constexpr int kMaxBolts = (QZ_SCREW_INFO_SIZE - qz_screw_info::kPositions) / 24;
  // The first bound is the number of bolts in the group, the second what the record has room for.
  // Bolt 5 of a group of four has index 4 and is refused.
  if (index >= count || index >= kMaxBolts) return false;
  const int at = qz_screw_info::kPositions + 24 * index;
  const geo_point_s* o = system.origin;
  return qz_point(out, o->x + read_double(info.bytes, at), o->y + read_double(info.bytes, at + 8),
                  o->z + read_double(info.bytes, at + 16)) != 0;
}

}  // namespace

int CombinePoints(geo_point_s** out, const geo_point_s* P, double a, const geo_point_s* Q, double b) {
  // A null point returns 0 and leaves *out as it was.
  if (!P || !Q) return 0;
  return qz_point(out, a * P->x + b * Q->x, a * P->y + b * Q->y, a * P->z + b * Q->z);
}
int CombinePointsCr(geo_point_s** out, const geo_point_s* P, double a, const geo_point_s* Q, double b) {
  return CombinePoints(out, P, a, Q, b);
}
int CombinePointsCr2(geo_point_s** out, const geo_point_s* P, double a, const geo_point_s* Q, double b) {
  return CombinePoints(out, P, a, Q, b);
}

geo_point_s* NewPointCopy(geo_point_s** out, const geo_point_s* p) {
  // A null source still allocates, giving a point at (0, 0, 0) that the caller must free.
  if (!p) return heap_point(out, 0.0, 0.0, 0.0);
  return heap_point(out, p->x, p->y, p->z);
}
geo_point_s* NewCombinedPoint(geo_point_s** out, const geo_point_s* P, double a, const geo_point_s* Q, double b) {
  if (!P || !Q) return heap_point(out, 0.0, 0.0, 0.0);
  return heap_point(out, a * P->x + b * Q->x, a * P->y + b * Q->y, a * P->z + b * Q->z);
}
geo_point_s* NewPointFromCoordinates(geo_point_s** out, double x, double y, double z) {
  return heap_point(out, x, y, z);
}

int PrintPoint(const char* label, const geo_point_s* p) {
  if (!p) return 0;
  std::printf("%s %lf %lf %lf\n", label ? label : "", p->x, p->y, p->z);
  return 1;
}

void PointToLocal(double x, double y, double z, geo_point_s* out) {
  if (!out) return;
  qz_point_list_s list{};
  list.count = 1;
  list.points[0] = geo_point_s{x, y, z};
  qz_transform_points_to_local(&list);
  *out = list.points[0];
}

int PointFromPickedObject(int object_id, int bolt, geo_point_s** out) {
  CrWorkPlaneKeeper plane;
  // Stays 0 if no type is filled in, and then neither branch runs.
  int type = 0;
  qz_get_object_type(object_id, &type);
  bool made = false;
  if (type == kObjectPoint) {
    unsigned char record[kPointRecordSize] = {};
    if (qz_select_qzpoint(object_id, record))
      made = qz_point(out, read_double(record, kPointX), read_double(record, kPointX + 8),
                      read_double(record, kPointX + 16)) != 0;
  } else if (type == kObjectBoltGroup) {
    made = bolt_point(object_id, bolt, out);
  }
  // The new point follows the plane back.
  plane.restore();
  return made ? CR_PICKED_POINT_MADE : CR_PICKED_NOT_A_POINT;
}
int PointFromPickedObjectCr(int object_id, int bolt, geo_point_s** out) {
  return PointFromPickedObject(object_id, bolt, out);
}
