// Decoding the bolt-group and weld records into model objects; every point arrives in the current plane's
// coordinates.
#include "hostsim/model_creation.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "hostsim/element_points.h"
#include "hostsim/host_conventions.h"
#include "hostsim/model_bolts.h"
#include "hostsim/request_report.h"

namespace hostsim {

namespace {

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

void report(Model& m, const std::string& what, const std::string& why) {
  m.log("hostsim: " + what + " refused: " + why);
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
  // As a host does: a bolt standard its catalogue does not hold is no bolt (holes without bolts have none).
  if (g.kind != kHolesOnlyKind && !in_screw_catalogue(g.standard)) {
    r.result = 0;
    report(m, c.name, "bolt standard " + standard_text(g.standard) + " is not in the catalogue");
    return true;
  }
  // As a host does: a bolt of no diameter, or a hole it does not pass through, is no bolt (a hole of 0 is
  // none given: the host's own clearance). Holes without bolts are sized by the caller as it likes.
  if (g.kind != kHolesOnlyKind && (!(g.diameter > 0) || (g.hole != 0 && g.hole < g.diameter))) {
    r.result = 0;
    report(m, c.name, g.diameter > 0 ? "hole " + std::to_string(g.hole) + " smaller than the bolt " +
                                         std::to_string(g.diameter)
                                   : "bolt diameter " + std::to_string(g.diameter) + " (0 or less)");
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
  Vec y0;
  if (norm(z0) < 1e-6) {
    y0 = unit(m.plane().y_axis() - x * dot(m.plane().y_axis(), x));
    z0 = cross(x, y0);
  } else {
    z0 = unit(z0);
    y0 = cross(z0, x);
  }
  int code = rec.get<int32_t>(beam_rec::kRotationCode);
  double ang = ((code >= 0 && code <= 3 ? code : 0) * 90.0 + offset_at(rec, beam_rec::kDrot)) * kPi / 180;
  Vec y = y0 * std::cos(ang) + z0 * std::sin(ang);
  Vec z = cross(x, y);
  // The depth offset moves the group along the plane's z made square to its line, as it moves a part.
  Vec o = a + x * offset_at(rec, beam_rec::kDx1) + y * offset_at(rec, beam_rec::kDy1) +
          z * offset_at(rec, beam_rec::kDz1) + z0 * offset_at(rec, beam_rec::kDlz);
  for (int i = 0; i < n; ++i)
    g.positions.push_back(o + x * rec.get<double>(1584 + 72 * i) + y * rec.get<double>(1592 + 72 * i));
  g.axis = z;
  g.frame[0] = o;
  g.frame[1] = o + x * 1000.0;
  g.frame[2] = o + y * 1000.0;
  g.framed = true;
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
      {"ucmd_create_bolt", create_bolts},
      {"ucmd_create_screw", create_bolts},
      {"ucmd_create_welding", create_weld},
  };
  return table;
}

}  // namespace hostsim
