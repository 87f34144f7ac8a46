// The point-object record in the current plane.
#include "hostsim/model_points.h"

#include <cstring>

#include "hostsim/host_conventions.h"

namespace hostsim {

namespace {

bool select_qzpoint(Model& m, HostCall& c, HostReply& r) {
  const int id = c.elements[0].get<int32_t>();
  auto it = m.points().find(id);
  r.result = 0;
  if (it == m.points().end()) return true;
  Element& rec = c.elements[1];
  std::memset(rec.data, 0, static_cast<size_t>(rec.size));
  const Vec p = m.plane().to_local(it->second.p);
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
