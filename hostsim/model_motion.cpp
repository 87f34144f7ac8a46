// Turning and moving the whole model: every point, direction, plane and solid it holds in global coordinates.
// The records kept byte for byte as the process sent them (a joint's, a weld's, a bolt group's) are left as
// they are: the bolt-group record's positions are in the group's own system, and the others are only answered
// back, never placed. The current work plane stays: a model file holds none, so its requests run in the global
// system, and their up directions, given in it, turn with the model.
#include "hostsim/model_motion.h"

#include <cmath>

#include "hostsim/model.h"

namespace hostsim {

namespace {

void move_solid(const Motion& m, Solid* s) {
  for (ConvexPiece& piece : s->pieces)
    for (HalfSpace& h : piece.planes) {
      h.n = m.vector(h.n);
      h.d += dot(h.n, m.shift);
    }
}

void move_part(const Motion& m, Part* p) {
  for (Vec& q : p->points) q = m.point(q);
  p->plane_x = m.vector(p->plane_x);
  p->plane_z = m.vector(p->plane_z);
  for (PlaneCut& c : p->plane_cuts)
    for (Vec& q : c.p) q = m.point(q);
  for (auto& c : p->cuts) move_solid(m, &c.second);
  for (auto& u : p->unions) move_solid(m, &u.second);
}

// Three number attributes NAME_x, NAME_y, NAME_z are a global point (host_conventions.h section 10).
void move_attribute_points(const Motion& m, std::map<std::string, AttrValue>* attributes) {
  auto number = [attributes](const std::string& name, double* v) {
    auto it = attributes->find(name);
    if (it == attributes->end() || it->second.kind == AttrValue::Text) return false;
    *v = it->second.kind == AttrValue::Int ? it->second.i : it->second.d;
    return true;
  };
  for (const auto& kv : *attributes) {
    const std::string& name = kv.first;
    if (name.size() < 3 || name.compare(name.size() - 2, 2, "_x") != 0) continue;
    const std::string stem = name.substr(0, name.size() - 2);
    Vec p;
    if (!number(stem + "_x", &p.x) || !number(stem + "_y", &p.y) || !number(stem + "_z", &p.z)) continue;
    p = m.point(p);
    (*attributes)[stem + "_x"] = AttrValue::of_double(p.x);
    (*attributes)[stem + "_y"] = AttrValue::of_double(p.y);
    (*attributes)[stem + "_z"] = AttrValue::of_double(p.z);
  }
}

}  // namespace

Vec Motion::point(const Vec& p) const {
  return vector(p) + shift;
}

Vec Motion::vector(const Vec& v) const {
  const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a);
  return Vec(c * v.x - s * v.y, s * v.x + c * v.y, v.z);
}

Motion Motion::inverse() const {
  Motion back;
  back.degrees = -degrees;
  back.shift = neg(back.vector(shift));
  return back;
}

void Model::apply_motion(const Motion& m) {
  for (auto& kv : parts_) move_part(m, &kv.second);
  places_stale_ = true;
  forget_shapes();
  for (auto& kv : bolts_) {
    BoltGroup& g = kv.second;
    for (Vec& q : g.positions) q = m.point(q);
    g.axis = m.vector(g.axis);
    for (Vec& q : g.frame) q = m.point(q);
  }
  for (auto& kv : welds_)
    for (Vec& q : kv.second.points) q = m.point(q);
  for (auto& kv : points_) kv.second.p = m.point(kv.second.p);
  for (auto& kv : joints_) kv.second.up = m.vector(kv.second.up);
  for (auto& kv : subobjects_) {
    PartSubObject& sub = kv.second;
    for (Vec& q : sub.frame) q = m.point(q);
    move_part(m, &sub.shape);
    move_solid(m, &sub.solid);
  }
  for (Request& q : requests_) {
    q.up = m.vector(q.up);
    q.at = m.point(q.at);
    move_attribute_points(m, &q.attributes);
  }
  for (ForwardedJoint& f : forwarded_) {
    f.up = m.vector(f.up);
    f.xdir = m.vector(f.xdir);
    f.refer_point = m.point(f.refer_point);
  }
}

}  // namespace hostsim
