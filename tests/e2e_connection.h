// What a joint made, written as a set of texts that name each object by what it is rather than by its id, so that
// two runs of one connection (listed another way, drawn elsewhere) can be compared whole.
#pragma once

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "hostsim/model.h"

namespace e2e {

inline std::string Mm(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::fabs(v) < 0.005 ? 0.0 : v);
  return text;
}
inline std::string At(const hostsim::Vec& p) {
  return "(" + Mm(p.x) + ", " + Mm(p.y) + ", " + Mm(p.z) + ")";
}
// A direction either way: the unit vector whose first component away from 0 is positive.
inline hostsim::Vec OneWay(hostsim::Vec d) {
  d = hostsim::unit(d);
  for (const double c : {d.x, d.y, d.z})
    if (std::fabs(c) > 1e-9) return c < 0 ? d * -1.0 : d;
  return d;
}
inline std::string Way(const hostsim::Vec& d) {
  const hostsim::Vec u = OneWay(d);
  const auto c = [](double v) { return std::fabs(v) < 5e-6 ? 0.0 : v; };
  char text[96];
  std::snprintf(text, sizeof text, "(%.5f, %.5f, %.5f)", c(u.x), c(u.y), c(u.z));
  return text;
}

// What a joint made, an entry an object, each named by what it is (a made part by its profile, name, line and
// position codes; a member by `member` of its id), its points moved by `back`.
inline std::multiset<std::string> Connection(const hostsim::Model& m, const hostsim::Joint& j, const hostsim::Vec& back,
                                      const std::function<int(int)>& member) {
  std::map<int, std::string> made;
  for (int id : j.created)
    if (const hostsim::Part* p = m.part(id)) {
      std::string key = "part " + p->profile + " " + p->name;
      for (const hostsim::Vec& q : p->points) key += " " + At(q + back);
      key += " codes " + std::to_string(p->pos.in_plane) + " " + Mm(p->pos.dly) + " " +
             std::to_string(p->pos.rotation) + " " + std::to_string(p->pos.depth) + " " + Mm(p->pos.dlz);
      made[id] = key;
    }
  const auto name = [&](int id) { return made.count(id) ? made.at(id) : "member " + std::to_string(member(id)); };
  std::multiset<std::string> out;
  for (const auto& kv : made) out.insert(kv.second);
  for (const int strut : j.secondaries) {
    const hostsim::Part* s = m.part(strut);
    if (!s) continue;
    for (const hostsim::PlaneCut& c : s->plane_cuts) {
      const hostsim::Vec n = OneWay(hostsim::cross(c.p[1] - c.p[0], c.p[2] - c.p[0]));
      out.insert(name(strut) + " fitted on " + Way(n) + " at " + Mm(hostsim::dot(n, c.p[0] + back)));
    }
    for (const auto& u : s->unions) out.insert(name(strut) + " joined to " + name(u.first));
  }
  for (int id : j.created) {
    const auto g = m.bolt_groups().find(id);
    if (g == m.bolt_groups().end()) continue;
    std::multiset<std::string> parts, bolts;
    for (const int part : g->second.parts) parts.insert(name(part));
    std::string through;
    for (const std::string& part : parts) through += " [" + part + "]";
    for (const hostsim::Vec& b : g->second.positions) bolts.insert(At(b + back));
    std::string group = "bolts M" + Mm(g->second.diameter) + " L" + Mm(g->second.length) + " along " +
                        Way(g->second.axis) + " through" + through + " at";
    for (const std::string& b : bolts) group += " " + b;
    out.insert(group);
  }
  for (int id : j.created) {
    const auto w = m.welds().find(id);
    if (w == m.welds().end()) continue;
    out.insert("weld " + Mm(w->second.size) + " " + name(w->second.main_part) + " to " +
               name(w->second.secondary_part));
  }
  out.insert("status " + std::to_string(j.status));
  return out;
}

}  // namespace e2e
