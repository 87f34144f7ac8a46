// The point-object record in the current plane.
#include "hostsim/model_points.h"

#include <cstring>

#include "hostsim/host_conventions.h"

namespace hostsim {

namespace {

// Takes two kinds of id: a point object's own, looked up first, and one from kReferencePointBase
// up that encodes a part's end. An id that fits neither answers 0 with the record left as sent.
bool select_qzpoint(Model& m, HostCall& c, HostReply& r) {
  const int id = c.elements[0].get<int32_t>();
  r.result = 0;
  Vec global;
  auto it = m.points().find(id);
  if (it != m.points().end()) {
    global = it->second.p;
  } else {
    // A part's reference point: its first or last defining point as it stands now.
    if (id < part_info::kReferencePointBase) return true;
    // Ids pair up two to a part: base + 10 and base + 11 both give part 5, the even one its first
    // point, the odd one its last.
    const Part* part = m.part((id - part_info::kReferencePointBase) / 2);
    if (!part || part->points.empty()) return true;
    global = (id - part_info::kReferencePointBase) % 2 ? part->points.back() : part->points.front();
  }
  Element& rec = c.elements[1];
  // Cleared only once the point is known, so fields not set below read as zero.
  std::memset(rec.data, 0, static_cast<size_t>(rec.size));
  const Vec p = m.plane().to_local(global);
  rec.set<int32_t>(id, point_object::kId);
  rec.set<int32_t>(kObjPoint, point_object::kType);
  rec.set(p.x, point_object::kX);
  rec.set(p.y, point_object::kY);
  rec.set(p.z, point_object::kZ);
  r.result = 1;
  return true;
}

}  // namespace

const std::map<std::string, ModelHandler>& point_handlers() {
  static const std::map<std::string, ModelHandler> table = {
      {"ucmd_select_qzpoint", select_qzpoint},
  };
  return table;
}

}  // namespace hostsim
