// Building the earlier hole list of a part.
#include "applications/qelm-ron/transfer/bolt_data_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/transfer/bolt_group_record.h"
#include "applications/qelm-ron/transfer/file_transfer.h"
#include "applications/qelm-ron/transfer/hole_list.h"
#include "applications/qelm-ron/transfer/host_plane.h"
#include "applications/qelm-ron/transfer/part_groups.h"
#include "applications/qelm-ron/transfer/part_record.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "geometry/geo_extrema.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/vq_forwarders.h"

namespace {

// End fittings are the subobjects of this type. FittingLength also measures them differently from
// other parts.
enum : int { kCleatType = 38 };
// One tolerance serves slot lengths, the direction of a group's axis, the band around the centre
// line and the cleat angle.
constexpr double kTolerance = 1.01;
// Stands for a distance that does not apply, as with holes that belong to an end fitting and not
// to the part's own faces.
constexpr double kNoPlace = 9999.999;
constexpr double kPi = 3.14159265358979323846;

// A point of an object's own system (plane set to the object) in global
// coordinates.
geo_point_s to_global(const geo_point_s& p) {
  auto list = std::make_unique<qz_point_list_s>();
  list->count = 1;
  list->points[0] = p;
  qz_transform_points_to_global(list.get());
  return list->points[0];
}

// The result depends on the plane in force at the call, so callers set the object they want to
// measure in first.
geo_point_s in_plane(const geo_point_s& global) {
  double c[3];
  ToPlanePoint(global, c);
  return geo_point_s(c[0], c[1], c[2]);
}

}  // namespace

// The face follows from the normal of the bolt group's system, taken as the cross product of its
// two axes in the part's coordinates. A normal along y means a flange, along z the web and along x
// the end. entry->id has to be filled before the call.
void ClassifyBoltFace(int part_id, BoltDataEntry* entry, const char* message, int type) {
  HostPlaneScope plane;
  plane.SetToObject(part_id);
  geo_point_s s[3] = {};
  HostObjectSystem(entry->id, s);
  const double ax = s[1].x - s[0].x, ay = s[1].y - s[0].y, az = s[1].z - s[0].z;
  const double bx = s[2].x - s[0].x, by = s[2].y - s[0].y, bz = s[2].z - s[0].z;
  const double n[3] = {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
  // The limit is a twentieth of the normal's length, so it does not depend on how long the group's
  // axes are. A unit normal of (0, 0.04, 0.999) still counts as z, one of (0, 0.06, 0.998) does
  // not. A zero normal matches no axis.
  const double tolerance = 0.05 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  auto only = [&](int i) {
    return std::fabs(n[i]) > tolerance && std::fabs(n[(i + 1) % 3]) < tolerance &&
           std::fabs(n[(i + 2) % 3]) < tolerance;
  };
  // The sign is opposite to the normal's z, and both web and end holes use it.
  const int from_z = n[2] >= 0 ? -1 : 1;
  if (only(1)) {
    entry->face = 'F';
    entry->direction = n[1] >= 0 ? -1 : 1;
  } else if (only(2)) {
    entry->face = 'W';
    entry->direction = from_z;
  } else if (only(0) || type == 25 || type == 37 || type == 92) {
    // Types 25, 37 and 92 come here with a slanted normal too, where other types are reported as
    // invalid.
    entry->face = 'A';
    entry->direction = from_z;
  } else {
    // The direction is left as the caller set it. A null message keeps the log quiet, which the
    // second classification against a fitting relies on.
    entry->face = ' ';
    if (message) LogTransferFormatted(kTransferFatal, kBoltDataLog, "Invalid Bolt Position. ( %s )\n", message);
  }
}

// The length is measured in the object's own system: for a cleat between the first two points of
// its system, for anything else over the box.
double FittingLength(int id) {
  HostPlaneScope plane;
  plane.SetToObject(id);
  int type = 0;
  qz_get_object_type(id, &type);
  if (type == kCleatType) {
    geo_point_s s[3] = {};
    HostObjectSystem(id, s);
    return std::fabs(s[1].x - s[0].x);
  }
  geo_extrema_s box{};
  qz_part_extrema(id, &box);
  return box.xmax - box.xmin;
}

// Returns 1 when at least one cleat was found. The limit on the list also keeps its indices within
// the caller's arrays of fittings and counts.
int CollectEndFittings(int part_id, std::vector<EndFitting>* fittings) {
  fittings->clear();
  auto list = std::make_unique<qz_id_list_s>();
  list->count = 0;
  qz_get_subobjects(part_id, 1, list.get());
  HostPlaneScope plane;
  plane.SetToObject(part_id);
  for (int k = 0; k < qz_id_list_count(*list) && fittings->size() < kMaxEndFittings; ++k) {
    const int id = list->ids[k];
    int type = 0;
    if (!qz_get_object_type(id, &type) || type != kCleatType) continue;
    EndFitting f;
    f.id = id;
    f.profile = ReadPartRecord(id).profile;
    // FittingLength sets a plane of its own, yet the points read next are needed in the part's
    // plane, so that plane has to be in force again when it returns.
    f.length = FittingLength(id);
    geo_point_s s[3] = {};
    HostObjectSystem(id, s);
    const double dx = std::fabs(s[1].x - s[0].x), dy = std::fabs(s[1].y - s[0].y);
    // The angle is taken from the part's y axis: dx = 30 and dy = 30 give 45 degrees, a cleat
    // square across gives 0. A dy below the tolerance also gives 0, which avoids dividing by
    // nothing. Absolute values drop the side it leans to.
    f.angle = dy < kTolerance ? 0.0 : std::atan(dx / dy) * 180.0 / kPi;
    f.inPlane = std::fabs(s[1].z - s[0].z) < 1e-6 ? 1 : 0;
    fittings->push_back(f);
  }
  return fittings->empty() ? 0 : 1;
}

// Returns 1 when the assembly holds more than this one part. No assembly, a failed selection and a
// part alone all give 0 without a message.
int CheckAssemblyAlone(int object_id, const char* mark) {
  const int assembly = ObjectAssembly(object_id);
  if (assembly <= 0) return 0;
  auto parts = std::make_unique<qz_id_list_s>();
  parts->count = 0;
  if (!vq_select_assembly_parts(assembly, parts.get()) || qz_id_list_count(*parts) <= 1) return 0;
  LogTransferFormatted(kTransferWarning, kBoltDataLog, "Assembly %s has other parts. \n", mark ? mark : "");
  return 1;
}

// Differences up to 0.05 count as equal, so holes at 100.00 and 100.04 along are ordered by their
// centre's x instead.
int CompareBoltData(const BoltDataEntry& a, const BoltDataEntry& b) {
  if (std::fabs(a.along - b.along) > 0.05) return a.along < b.along ? -1 : 1;
  if (std::fabs(a.centre.x - b.centre.x) > 0.05) return a.centre.x < b.centre.x ? -1 : 1;
  return 0;
}

// Works group by group: settles the slots and countersink for this part, converts the bolts to
// global points, then classifies and measures each in the part's plane. Holes through the end go
// to the fittings they meet and leave the main list. The result is the number of entries kept, so
// 0 means either no holes or no memory.
int BuildBoltDataList(std::vector<BoltDataEntry>* entries, int part_id, std::vector<BoltDataEntry> fittings[4],
                      int counts[4], int type, char end) {
  entries->clear();
  auto groups = std::make_unique<qz_id_list_s>();
  groups->count = 0;
  CollectBoltGroups(part_id, groups.get());
  const int group_count = qz_id_list_count(*groups);
  try {
    size_t bolts = 0;
    // Bolts are counted beforehand so that the memory is claimed once, where a failure can be
    // caught and logged.
    for (int g = 0; g < group_count; ++g) bolts += static_cast<size_t>(ReadBoltGroupRecord(groups->ids[g]).count);
    entries->reserve(bolts + 1);
  } catch (const std::bad_alloc&) {
    LogTransferMessage(kTransferFatal, "Unable to Allocate Memory for the Bolt Data.", kBoltDataLog);
    return 0;
  }
  HostPlaneScope plane;
  plane.SetToObject(part_id);
  for (int k = 0; k < kMaxEndFittings; ++k) {
    fittings[k].clear();
    counts[k] = 0;
  }
  char mark[kTransferMarkSize] = {};
  PartMark(part_id, mark);
  const HostPartRecord part = ReadPartRecord(part_id);

  // The part's box: of the section across for type 25, of its own length for
  // types 4 and 5.
  geo_extrema_s box{};
  qz_part_extrema(part_id, &box);
  if (type == 25) {
    // The box is centred on the part's axis here, so edge distances follow the nominal section.
    box.ymin = -part.height / 2;
    box.ymax = part.height / 2;
    box.zmin = -part.width / 2;
    box.zmax = part.width / 2;
  } else if (type == 4 || type == 5) {
    geo_point_s own[3] = {};
    HostObjectSystem(part_id, own);
    box.xmin = std::fmin(own[0].x, own[1].x);
    box.xmax = std::fmax(own[0].x, own[1].x);
  }
  std::vector<EndFitting> ends;
  // The fittings are read at the first end hole and then reused for all later groups.
  bool ends_read = false;

  for (int g = 0; g < group_count; ++g) {
    const int id = groups->ids[g];
    geo_point_s system[3] = {};
    HostObjectSystem(id, system);
    BoltGroupRecord group = ReadBoltGroupRecord(id);
    // The two slot lengths change places when the group's first axis has a run along the part's x,
    // so the size code gets them in an order that refers to the part.
    if (std::fabs(system[1].x - system[0].x) >= kTolerance) std::swap(group.slot1, group.slot2);
    // The parts along the bolt are asked only when slots or a countersink
    // need them.
    int order[kBoltOrderParts] = {};
    // -1 means not asked yet, 0 that the order could not be found and 1 that it is ready, so the
    // host is asked at most once for a group.
    int ordered = -1;
    auto order_parts = [&]() {
      if (ordered < 0) ordered = OrderPartsOnBolt(id, order, kBoltDataLog) == 0 ? 1 : 0;
      return ordered == 1;
    };
    if (group.slotted_parts != 0 && (group.slot1 > kTolerance || group.slot2 > kTolerance)) {
      // Bit k of slotted_parts stands for the k-th part along the bolt. With a value of 2 only
      // order[1] is slotted, and any other part gets a plain hole.
      bool mine = false;
      for (int k = 0; k < 5; ++k)
        if ((group.slotted_parts >> k & 1) && order_parts() && order[k] == part_id) mine = true;
      if (!mine) group.slot1 = group.slot2 = 0.0;
    }
    const bool countersunk =
        group.standard.find("CSK") != std::string::npos && order_parts() && order[0] == part_id;
    // Bolt positions are offsets in the group's own system, so they are added and made global
    // while that plane is set, before the part's plane returns.
    plane.SetToObject(id);
    geo_point_s own[3] = {};
    HostObjectSystem(id, own);
    std::vector<geo_point_s> global;
    for (int b = 0; b < group.count; ++b)
      global.push_back(to_global(geo_point_s(own[0].x + group.positions[b].x, own[0].y + group.positions[b].y,
                                             own[0].z + group.positions[b].z)));
    plane.SetToObject(part_id);
    for (int b = 0; b < group.count; ++b) {
      BoltDataEntry e{};
      e.id = id;
      e.index = b;
      e.centre = in_plane(global[static_cast<size_t>(b)]);
      e.spare[0] = e.spare[1] = -1.0;
      std::snprintf(e.size, sizeof e.size, "%s", HoleSizeCode(group.hole, group.slot1, group.slot2).c_str());
      ClassifyBoltFace(part_id, &e, mark, type);
      // A hole of no face has no direction: nothing follows its "C".
      if (countersunk)
        std::strncat(e.size,
                     e.direction > 0   ? "CO"
                     : e.direction < 0 ? "CI"
                                       : "C",
                     sizeof e.size - std::strlen(e.size) - 1);
      const geo_point_s c = e.centre;
      // Up to 1.01 either side of the centre line counts as the middle.
      e.position = c.y > kTolerance ? 'T' : c.y < -kTolerance ? 'B' : 'M';
      if (e.face == 'A') {
        e.along = e.edge = kNoPlace;
        if (!ends_read) CollectEndFittings(part_id, &ends);
        ends_read = true;
        // A hole is recorded for each fitting whose length spans it, so one bolt can appear under
        // several.
        for (size_t k = 0; k < ends.size(); ++k) {
          plane.SetToObject(ends[k].id);
          const double x = in_plane(global[static_cast<size_t>(b)]).x;
          plane.SetToObject(part_id);
          if (x < -0.01 || x > ends[k].length + 0.01) continue;
          // The copy is made while the size code is still there, since the original is blanked
          // after the loop.
          BoltDataEntry held = e;
          ClassifyBoltFace(ends[k].id, &held, nullptr, type);
          held.position = BeyondRounding(c.y, 0.0) ? 'T' : 'B';
          held.along = kNoPlace;
          // The distance goes to the nearer end: with a length of 200, x = 160 gives 40.
          held.edge = std::fmin(x, ends[k].length - x);
          fittings[k].push_back(held);
          ++counts[k];
        }
        // Two blanks mark the entry for removal once the list is sorted.
        std::snprintf(e.size, sizeof e.size, "  ");
      } else {
        // With a box from 0 to 6000, a hole at 500 is 500 along for 'M' or 'E' and 5500 for
        // another end.
        e.along = end == 'M' || end == 'E' ? c.x - box.xmin : box.xmax - c.x;
        if (e.face == 'W') {
          // A web hole is measured to the edge on its own side, one in the middle to the nearer
          // edge. For a depth of 200, y = 80 gives 20.
          const double above = box.ymax - c.y, below = c.y - box.ymin;
          e.edge = e.position == 'T' ? above : e.position == 'B' ? below : std::fmin(above, below);
        } else {
          // Type 1 measures its top flange holes from the +z edge, the other
          // types their bottom flange holes; the rest from the -z edge.
          const bool from_plus = type == 1 ? e.position == 'T' : e.position == 'B';
          // Holes without a recognised face are measured this way too and stay in the list.
          e.edge = from_plus ? box.zmax - c.z : c.z - box.zmin;
        }
      }
      entries->push_back(e);
    }
  }
  // The sort is stable, so holes that compare equal keep the order of their groups and bolts.
  std::stable_sort(entries->begin(), entries->end(),
                   [](const BoltDataEntry& a, const BoltDataEntry& b) { return CompareBoltData(a, b) < 0; });
  entries->erase(std::remove_if(entries->begin(), entries->end(),
                                [](const BoltDataEntry& e) { return std::strcmp(e.size, "  ") == 0; }),
                 entries->end());
  return static_cast<int>(entries->size());
}
