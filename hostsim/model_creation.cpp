// Decoding the creation records into model objects; every point arrives in the current plane's coordinates.
#include "hostsim/model_creation.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "hostsim/host_conventions.h"

namespace hostsim {

namespace {

constexpr double kPi = 3.14159265358979323846;

Vec point_at(const Element& e, int offset = 0) {
  return Vec(e.get<double>(offset), e.get<double>(offset + 8), e.get<double>(offset + 16));
}

std::string text_at(const Element& e, int offset, int width) {
  if (offset < 0 || offset + width > e.size) return std::string();
  const char* p = reinterpret_cast<const char*>(e.data + offset);
  size_t n = 0;
  while (n < static_cast<size_t>(width) && p[n]) ++n;
  return std::string(p, n);
}

// A double of the record; the unset marker (and anything as large) counts as 0.
double offset_at(const Element& e, int offset) {
  double v = e.get<double>(offset);
  return std::isfinite(v) && std::fabs(v) <= 2147383648.0 ? v : 0.0;
}

void fill_part_from_record(const Model& m, const Element& rec, Part* p) {
  p->profile = text_at(rec, beam_rec::kProfile, beam_rec::kProfileWidth);
  p->name = text_at(rec, beam_rec::kName, beam_rec::kNameWidth);
  p->material = text_at(rec, beam_rec::kMaterial, beam_rec::kMaterialWidth);
  p->finish = text_at(rec, beam_rec::kFinish, beam_rec::kFinishWidth);
  p->klass = text_at(rec, beam_rec::kClass, beam_rec::kClassWidth);
  p->part_prefix = text_at(rec, beam_rec::kPartPrefix, beam_rec::kPartPrefixWidth);
  p->part_start = rec.get<int32_t>(beam_rec::kPartStart);
  p->assembly_prefix = text_at(rec, beam_rec::kAssemblyPrefix, beam_rec::kAssemblyPrefixWidth);
  p->assembly_start = rec.get<int32_t>(beam_rec::kAssemblyStart);
  Placement& pl = p->pos;
  pl.dx1 = offset_at(rec, beam_rec::kDx1);
  pl.dy1 = offset_at(rec, beam_rec::kDy1);
  pl.dz1 = offset_at(rec, beam_rec::kDz1);
  pl.dx2 = offset_at(rec, beam_rec::kDx2);
  pl.dy2 = offset_at(rec, beam_rec::kDy2);
  pl.dz2 = offset_at(rec, beam_rec::kDz2);
  pl.dly = offset_at(rec, beam_rec::kDly);
  pl.drot = offset_at(rec, beam_rec::kDrot);
  pl.dlz = offset_at(rec, beam_rec::kDlz);
  pl.in_plane = rec.get<int32_t>(beam_rec::kInPlaneCode);
  pl.rotation = rec.get<int32_t>(beam_rec::kRotationCode);
  pl.depth = rec.get<int32_t>(beam_rec::kDepthCode);
  p->plane_x = m.plane().x_axis();
  p->plane_z = m.plane().z_axis();
}

void report(Model& m, const std::string& what, const std::string& why) { m.log("hostsim: " + what + " refused: " + why); }

bool create_beam(Model& m, HostCall& c, HostReply& r) {
  Part p;
  fill_part_from_record(m, c.elements[0], &p);
  p.form = PartForm::Beam;
  p.points = {m.plane().to_global(point_at(c.elements[1])), m.plane().to_global(point_at(c.elements[2]))};
  std::string err;
  r.result = m.add_part(p, &err);
  if (!r.result) report(m, c.name + " '" + p.profile + "'", err);
  return true;
}

// Record, count, 100 points (polybeam, contour plate, folded plate); surfacing has its type first.
bool create_polygon_part(Model& m, HostCall& c, HostReply& r) {
  int first = c.name == "ucmdCreateSurfacing" ? 1 : 0;
  Part p;
  fill_part_from_record(m, c.elements[first], &p);
  int n = c.elements[first + 1].get<int32_t>();
  if (n < 0 || n > 100) {
    r.result = 0;
    report(m, c.name, "point count " + std::to_string(n));
    return true;
  }
  for (int i = 0; i < n; ++i) p.points.push_back(m.plane().to_global(point_at(c.elements[first + 2], 24 * i)));
  if (c.name == "ucmd_create_polybeam") p.form = n == 2 ? PartForm::Beam : PartForm::Polybeam;
  else if (c.name == "ucmd_create_folded_plate") p.form = PartForm::FoldedPlate;
  else p.form = PartForm::ContourPlate;
  std::string err;
  r.result = m.add_part(p, &err);
  if (!r.result) report(m, c.name + " '" + p.profile + "'", err);
  return true;
}

bool create_plane_cut(Model& m, HostCall& c, HostReply& r) {
  Vec plane[3];
  for (int i = 0; i < 3; ++i) plane[i] = m.plane().to_global(point_at(c.elements[1], 24 * i));
  r.result = m.add_fitting(c.elements[0].get<int32_t>(), plane, c.name == "ucmd_create_line_cut") ? 1 : 0;
  return true;
}

bool create_part_cut(Model& m, HostCall& c, HostReply& r) {
  r.result = m.add_part_cut(c.elements[0].get<int32_t>(), c.elements[1].get<int32_t>(), c.elements[2].get<int32_t>()) ? 1 : 0;
  return true;
}

bool create_point(Model& m, HostCall& c, HostReply& r) {
  r.result = m.add_point(m.plane().to_global(point_at(c.elements[0])));
  return true;
}

bool delete_object(Model& m, HostCall& c, HostReply&) {
  int ok = m.remove_object(c.elements[0].get<int32_t>()) ? 1 : 0;
  c.elements[1].set<int32_t>(ok);
  return true;
}

// Part list (416 bytes): count at 12, ids from 16.
std::vector<int> parts_of(const Element& list) {
  std::vector<int> ids;
  int n = list.get<int32_t>(12);
  if (n < 0) n = 0;
  if (n > 100) n = 100;
  for (int i = 0; i < n; ++i) ids.push_back(list.get<int32_t>(16 + 4 * i));
  return ids;
}

bool create_bolts(Model& m, HostCall& c, HostReply& r) {
  const Element& rec = c.elements[0];
  BoltGroup g;
  g.standard = text_at(rec, beam_rec::kMaterial, beam_rec::kMaterialWidth);
  g.diameter = offset_at(rec, 8848);
  g.hole = offset_at(rec, 8856);
  g.length = offset_at(rec, 8872);
  g.kind = rec.get<int32_t>(8820);
  g.parts = parts_of(c.elements[1]);
  for (int id : g.parts)
    if (!m.part(id)) {
      r.result = 0;
      report(m, c.name, "part " + std::to_string(id) + " does not exist");
      return true;
    }
  int n = rec.get<int32_t>(8908);
  if (n < 0 || n > 100 || g.parts.empty()) {
    r.result = 0;
    report(m, c.name, "bolt count " + std::to_string(n) + ", " + std::to_string(g.parts.size()) + " parts");
    return true;
  }
  Vec a = m.plane().to_global(point_at(c.elements[2])), b = m.plane().to_global(point_at(c.elements[3]));
  if (norm(b - a) < 1e-6) {
    r.result = 0;
    report(m, c.name, "bolt line of no length");
    return true;
  }
  Vec x = unit(b - a);
  Vec z0 = m.plane().z_axis() - x * dot(m.plane().z_axis(), x);
  if (norm(z0) < 1e-6) z0 = m.plane().y_axis() - x * dot(m.plane().y_axis(), x);
  z0 = unit(z0);
  Vec y0 = cross(z0, x);
  int code = rec.get<int32_t>(beam_rec::kRotationCode);
  double ang = ((code >= 0 && code <= 3 ? code : 0) * 90.0 + offset_at(rec, beam_rec::kDrot)) * kPi / 180;
  Vec y = y0 * std::cos(ang) + z0 * std::sin(ang);
  Vec z = cross(x, y);
  Vec o = a + x * offset_at(rec, beam_rec::kDx1) + y * offset_at(rec, beam_rec::kDy1) + z * offset_at(rec, beam_rec::kDz1);
  for (int i = 0; i < n; ++i)
    g.positions.push_back(o + x * rec.get<double>(1584 + 72 * i) + y * rec.get<double>(1592 + 72 * i));
  g.axis = z;
  r.result = m.add_bolt_group(g);
  return true;
}

bool create_weld(Model& m, HostCall& c, HostReply& r) {
  const Element& rec = c.elements[0];
  std::vector<int> parts = parts_of(c.elements[1]);
  Weld w;
  w.main_part = parts.size() > 0 ? parts[0] : 0;
  w.secondary_part = parts.size() > 1 ? parts[1] : 0;
  if (!m.part(w.main_part) || !m.part(w.secondary_part)) {
    r.result = 0;
    report(m, c.name, "main or secondary part does not exist");
    return true;
  }
  w.size = offset_at(rec, 6736);
  w.type = rec.get<int32_t>(6756);
  if (rec.get<int32_t>(6640) == 1) {
    int n = rec.get<int32_t>(6552);
    if (n < 0) n = 0;
    if (n > 100) n = 100;
    for (int i = 0; i < n; ++i) w.points.push_back(m.plane().to_global(point_at(rec, 2552 + 24 * i)));
  } else {
    for (int off : {6568, 6592, 6616}) {
      Vec p = point_at(rec, off);
      if (norm(p) > 1e-9) w.points.push_back(m.plane().to_global(p));
    }
  }
  if (w.points.empty()) {
    PartFrame mf, sf;
    if (m.part_frame(w.main_part, &mf) && m.part_frame(w.secondary_part, &sf)) {
      auto dist = [&](const Vec& q) {
        Vec d = q - mf.origin;
        return norm(d - mf.x * dot(d, mf.x));
      };
      w.points.push_back(dist(sf.origin) <= dist(sf.x_point) ? sf.origin : sf.x_point);
    }
  }
  r.result = m.add_weld(w);
  return true;
}

}  // namespace

const std::map<std::string, ModelHandler>& creation_handlers() {
  static const std::map<std::string, ModelHandler> table = {
      {"ucmd_create_beam", create_beam},
      {"ucmd_create_polybeam", create_polygon_part},
      {"ucmd_create_contour_plate", create_polygon_part},
      {"ucmd_create_folded_plate", create_polygon_part},
      {"ucmdCreateSurfacing", create_polygon_part},
      {"ucmd_create_fitting", create_plane_cut},
      {"ucmd_create_line_cut", create_plane_cut},
      {"ucmd_create_part_cut", create_part_cut},
      {"ucmd_create_point", create_point},
      {"ucmd_delobj", delete_object},
      {"ucmd_create_bolt", create_bolts},
      {"ucmd_create_screw", create_bolts},
      {"ucmd_create_welding", create_weld},
  };
  return table;
}

}  // namespace hostsim
