// The vq commands over the model.
#include "hostsim/model_vq.h"

#include <cstring>

#include "hostsim/element_points.h"
#include "hostsim/host_command_responder.h"
#include "hostsim/host_conventions.h"
#include "hostsim/model_fetch.h"

namespace hostsim {

namespace {

// Answers plane, part and assembly queries by looking the object up in the Model and writing the
// reply into the call's own elements. vq_handlers maps command names to the handlers, which share
// one contract: they return true even when a lookup fails, and r.result tells the outcome, as 1 or
// 0 or, for the father query, an assembly id. The model's work plane is shared state: setting or
// restoring it changes the coordinates in which later polygon and coordinate system replies are
// given.
void set_text(Element& e, int offset, int width, const std::string& text) {
  // A field that would run past the element is skipped whole, so a shorter record keeps its other
  // bytes intact: a 24-wide text at byte 8 needs at least 32 bytes.
  if (offset + width > e.size) return;
  char* field = reinterpret_cast<char*>(e.data + offset);
  std::memset(field, 0, width);
  // Copying one byte less than the width leaves the last cleared byte as terminator, so a 24-wide
  // field holds at most 23 characters.
  std::strncpy(field, text.c_str(), width - 1);
}

bool current_plane(Model& m, HostCall& c, HostReply& r) {
  r.result = 0;
  if (c.elements[0].size < WorkPlane::kSavedSize) return true;
  // Cleared over its full size, not just the saved plane's, so no bytes of the request are left
  // behind the handle.
  std::memset(c.elements[0].data, 0, c.elements[0].size);
  m.plane().save(c.elements[0].data);
  r.result = 1;
  return true;
}

bool goto_plane(Model& m, HostCall& c, HostReply& r) {
  // The size test must come first: it keeps restore from reading a buffer too short for a saved
  // plane.
  r.result = c.elements[0].size >= WorkPlane::kSavedSize && m.plane().restore(c.elements[0].data) ? 1 : 0;
  return true;
}

bool set_plane_d(Model& m, HostCall& c, HostReply& r) {
  r.result = m.plane().set_from_local(point_at(c.elements[0]), point_at(c.elements[1]), point_at(c.elements[2]))
                 ? 1
                 : 0;
  return true;
}

bool select_part(Model& m, HostCall& c, HostReply& r) {
  const Part* p = m.part(c.elements[0].get<int32_t>());
  if (!p) {
    r.result = 0;
    return true;
  }
  namespace pi = part_info;
  Element& e = c.elements[1];
  e.set<int32_t>(p->id, pi::kId);
  e.set<int32_t>(kObjPart, pi::kObjType);
  e.set<int32_t>(0, pi::kSysnum);
  set_text(e, pi::kPartPrefix, pi::kPrefixWidth, p->part_prefix);
  e.set<int32_t>(p->part_start, pi::kPartStart);
  e.set<int32_t>(p->position_number, pi::kPositionNo);
  set_text(e, pi::kName, pi::kNameWidth, p->name);
  set_text(e, pi::kProfile, pi::kProfileWidth, p->profile);
  set_text(e, pi::kMaterial, pi::kMaterialWidth, p->material);
  r.result = 1;
  return true;
}

bool select_part_polygon(Model& m, HostCall& c, HostReply& r) {
  const int id = c.elements[0].get<int32_t>();
  if (!m.part(id)) {
    r.result = 0;
    return true;
  }
  std::vector<Vec> pts = part_polygon_points(m, id);
  // Cut before the count is written, so that the count matches the points that follow.
  if (pts.size() > 1000) pts.resize(1000);
  Element& list = c.elements[2];
  list.set<int32_t>(static_cast<int32_t>(pts.size()), 0);
  // Points start at byte 8 and take 24 bytes each, so the third (i = 2) lies at byte 56.
  for (size_t i = 0; i < pts.size(); ++i) set_point(list, m.plane().to_local(pts[i]), 8 + 24 * static_cast<int>(i));
  r.result = 1;
  return true;
}

bool part_extrema(Model& m, HostCall& c, HostReply& r) {
  geo_extrema_s b;
  if (!m.extrema(c.elements[0].get<int32_t>(), &b)) {
    r.result = 0;
    return true;
  }
  set_point(c.elements[1], Vec(b.xmin, b.ymin, b.zmin));
  set_point(c.elements[2], Vec(b.xmax, b.ymax, b.zmax));
  r.result = 1;
  return true;
}

bool object_father(Model& m, HostCall& c, HostReply& r) {
  // Only kind 2 is looked up; another kind, or an unknown part id, answers 0.
  const Part* p = c.elements[0].get<int32_t>() == 2 ? m.part(c.elements[1].get<int32_t>()) : nullptr;
  r.result = p ? p->assembly : 0;
  return true;
}

// Points into the model's own entry, not at a copy, so use it before anything can remove that
// assembly; null for an unknown id.
const Assembly* assembly(const Model& m, int id) {
  auto it = m.assemblies().find(id);
  return it == m.assemblies().end() ? nullptr : &it->second;
}

bool select_assembly(Model& m, HostCall& c, HostReply& r) {
  const Assembly* a = assembly(m, c.elements[0].get<int32_t>());
  if (!a) {
    r.result = 0;
    return true;
  }
  Element& e = c.elements[1];
  e.set<int32_t>(a->id, 0);
  e.set<int32_t>(kObjAssembly, 4);
  set_text(e, 8, 24, a->prefix);
  e.set<int32_t>(a->start, 32);
  e.set<int32_t>(a->position_number, 36);
  set_text(e, 40, 64, a->name);
  r.result = 1;
  return true;
}

bool assembly_parts(Model& m, HostCall& c, HostReply& r) {
  const Assembly* a = assembly(m, c.elements[0].get<int32_t>());
  if (!a) {
    r.result = 0;
    return true;
  }
  put_id_list(c.elements[1], a->parts);
  r.result = 1;
  return true;
}

// A part's, bolt group's or sub-object's system; the fourth point 1000 along its z.
bool select_coordsys(Model& m, HostCall& c, HostReply& r) {
  Vec g[3];
  if (!m.object_frame(c.elements[0].get<int32_t>(), g)) {
    r.result = 0;
    return true;
  }
  // The cross product of the x and y directions gives z: with origin (0,0,0), x point (1,0,0) and
  // y point (0,1,0) the fourth point is (0,0,1000).
  const Vec pts[4] = {g[0], g[1], g[2], g[0] + unit(cross(g[1] - g[0], g[2] - g[0])) * 1000.0};
  // Converted only after the z point is built, so all four go through the same plane; they fill
  // bytes 0 to 95.
  for (int i = 0; i < 4; ++i) set_point(c.elements[1], m.plane().to_local(pts[i]), 24 * i);
  r.result = 1;
  return true;
}

bool model_parts(Model& m, HostCall& c, HostReply& r) {
  std::vector<int> ids;
  for (const auto& kv : m.parts()) ids.push_back(kv.first);
  put_id_list(c.elements[0], ids);
  r.result = 1;
  return true;
}

bool model_assemblies(Model& m, HostCall& c, HostReply& r) {
  std::vector<int> ids;
  for (const auto& kv : m.assemblies()) ids.push_back(kv.first);
  put_id_list(c.elements[0], ids);
  r.result = 1;
  return true;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::map<std::string, ModelHandler>& vq_handlers() {
  static const std::map<std::string, ModelHandler> table = {
      {"ucmd_vq_current_plane", current_plane},
      {"ucmd_vq_goto_plane", goto_plane},
      {"ucmd_vq_set_plane_d", set_plane_d},
      {"ucmd_vq_select_part", select_part},
      {"ucmd_vq_select_part_polygon", select_part_polygon},
      {"ucmd_vq_get_part_extrema", part_extrema},
      {"ucmd_vq_get_object_father", object_father},
      {"ucmd_vq_select_assembly", select_assembly},
      {"ucmd_vq_select_assembly_parts", assembly_parts},
      {"ucmd_vq_select_coordsys", select_coordsys},
      {"ucmd_vq_select_model_parts", model_parts},
      {"ucmd_vq_select_model_assemblies", model_assemblies},
  };
  return table;
}

}  // namespace hostsim
