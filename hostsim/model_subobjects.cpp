// Sub-objects of parts, master connections and part points.
#include "hostsim/model_subobjects.h"

#include <algorithm>

#include "hostsim/element_points.h"
#include "hostsim/host_command_responder.h"
#include "hostsim/host_conventions.h"

namespace hostsim {

int Model::add_subobject(PartSubObject sub) {
  if (sub.id <= 0 || object_type(sub.id) != 0) sub.id = new_id();
  reserve_id(sub.id);
  const int id = sub.id;
  part_shapers_.insert(sub.part, id);
  set_type(id, sub.type);
  subobjects_[id] = std::move(sub);
  record_created(id);
  return id;
}

int Model::restore_part_cut(PartSubObject cut) {
  Part* p = part(cut.part);
  if (!p || (cut.type != kObjPartCut && cut.type != kObjUnion)) return 0;
  (cut.type == kObjPartCut ? p->cuts : p->unions).push_back({cut.other, cut.solid});
  return add_subobject(std::move(cut));
}

bool Model::remove_subobject(int id) {
  auto it = subobjects_.find(id);
  if (it == subobjects_.end()) return false;
  const PartSubObject sub = std::move(it->second);
  subobjects_.erase(it);
  set_type(id, 0);
  part_shapers_.erase(sub.part, id);
  Part* p = part(sub.part);
  if (!p) return true;
  if (sub.type == kObjFitting || sub.type == kObjLineCut) {
    auto& cuts = p->plane_cuts;
    cuts.erase(std::remove_if(cuts.begin(), cuts.end(), [id](const PlaneCut& c) { return c.id == id; }), cuts.end());
    return true;
  }
  // The part keeps its cuts and unions by the other part: the first of that part's goes.
  auto& list = sub.type == kObjPartCut ? p->cuts : p->unions;
  auto found = std::find_if(list.begin(), list.end(), [&sub](const auto& c) { return c.first == sub.other; });
  if (found != list.end()) list.erase(found);
  return true;
}

const PartSubObject* Model::subobject(int id) const {
  auto it = subobjects_.find(id);
  return it == subobjects_.end() ? nullptr : &it->second;
}

std::vector<int> Model::part_subobjects(int part_id) const {
  std::vector<int> ids;
  if (!part(part_id)) return ids;
  ids = part_bolt_groups_.of(part_id);
  const std::vector<int>& shapers = part_shapers_.of(part_id);
  ids.insert(ids.end(), shapers.begin(), shapers.end());
  return ids;
}

bool Model::object_frame(int id, Vec out[3]) const {
  PartFrame f;
  if (part_frame(id, &f)) {
    out[0] = f.origin;
    out[1] = f.x_point;
    out[2] = f.y_point;
    return true;
  }
  const Vec* frame = nullptr;
  if (auto b = bolts_.find(id); b != bolts_.end()) frame = b->second.frame;
  if (auto s = subobjects_.find(id); s != subobjects_.end()) frame = s->second.frame;
  if (!frame) return false;
  for (int i = 0; i < 3; ++i) out[i] = frame[i];
  return true;
}

namespace {

// A bolt group: the parts it bolts, in its own order. A part: the bolt groups
// whose first part it is, then its part cuts and unions.
bool master_connections(Model& m, HostCall& c, HostReply& r) {
  const int id = c.elements[0].get<int32_t>();
  std::vector<int> ids;
  if (const BoltGroup* g = m.bolt_group(id)) {
    ids = g->parts;
  } else if (m.part(id)) {
    for (int sub : m.part_subobjects(id)) {
      const int type = m.object_type(sub);
      if (type == kObjBoltGroup ? m.bolt_group(sub)->parts.front() == id : type == kObjPartCut || type == kObjUnion)
        ids.push_back(sub);
    }
  }
  put_id_list(c.elements[2], ids);
  r.result = m.object_type(id) == kObjBoltGroup || m.object_type(id) == kObjPart ? 1 : 0;
  return true;
}

// The first and the last defining point of a part, or of the part that a part
// cut or union holds, in the current plane.
bool select_part_points(Model& m, HostCall& c, HostReply& r) {
  const int id = c.elements[0].get<int32_t>();
  const Part* p = m.part(id);
  const PartSubObject* sub = m.subobject(id);
  if (!p && sub && (sub->type == kObjPartCut || sub->type == kObjUnion)) p = &sub->shape;
  r.result = 0;
  if (!p || p->points.size() < 2) return true;
  set_point(c.elements[1], m.plane().to_local(p->points.front()));
  set_point(c.elements[2], m.plane().to_local(p->points.back()));
  r.result = 1;
  return true;
}

}  // namespace

const std::map<std::string, ModelHandler>& subobject_handlers() {
  static const std::map<std::string, ModelHandler> table = {
      {"ucmd_get_master_connections", master_connections},
      {"ucmd_select_part_points", select_part_points},
  };
  return table;
}

}  // namespace hostsim
