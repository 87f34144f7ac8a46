// Part frames and solids from the model's data, and the geometry answers in the current work plane.
#include <algorithm>
#include <cmath>
#include <limits>

#include "hostsim/host_conventions.h"
#include "hostsim/model.h"
#include "hostsim/polygon_split.h"
#include "hostsim/section.h"

namespace hostsim {

namespace {

struct Segment {
  Vec s, e, x, y, z;
  Vec up;  // the upright frame's y (before the rotation code), which a polybeam carries round its bends
  double line_y = 0, line_z = 0;  // where the position codes put the member's line from the box centre, in the
                                  // section's (y, z); the offsets are left out
};

// The upright frame's y of a run along x that follows a run along `prev_x` whose upright y was `prev_up`: turned
// with the line about the bend's axis, as a bar is bent (never twisted about its own line).
Vec carried_up(const Vec& prev_x, const Vec& prev_up, const Vec& x) {
  const Vec k = cross(prev_x, x);
  const double sin_a = norm(k), cos_a = dot(prev_x, x);
  if (sin_a < 1e-9) return prev_up;
  const Vec u = k * (1.0 / sin_a);
  return prev_up * cos_a + cross(u, prev_up) * sin_a + u * (dot(u, prev_up) * (1 - cos_a));
}

// The upright y (unit) of a run along x near the plane's z, turned over where it points mainly toward the plane's
// +y, so that a lean toward either side of the plane's xz plane stands the section the same way (section 2).
Vec upright_near_plane_z(const Part& p, const Vec& x, const Vec& y0) {
  if (std::fabs(dot(x, p.plane_z)) < std::cos(kNearPlaneZDegrees * kPi / 180.0)) return y0;
  const Vec across = cross(p.plane_z, p.plane_x);
  if (norm(across) < kGeomTol) return y0;
  const Vec plane_y = unit(across), plane_x = cross(plane_y, p.plane_z);
  const double toward_y = dot(y0, plane_y);
  return toward_y > kGeomTol && toward_y > std::fabs(dot(y0, plane_x)) ? neg(y0) : y0;
}

// The placement rule of host_conventions.h for one straight run from a to b; `carried`, when given, is the
// upright y that a polybeam's earlier run hands on round the bend.
bool segment_frame(const Part& p, const Section& sec, const Vec& a, const Vec& b, Segment* out,
                   const Vec* carried = nullptr) {
  if (norm(b - a) < 1e-6) return false;
  Vec x = unit(b - a);
  Vec y0 = carried ? *carried - x * dot(*carried, x) : p.plane_z - x * dot(p.plane_z, x);
  // Along the plane's z: y = x × the plane's y, as for a member leaning a little toward the plane's +x (the
  // plane's -x when drawn up its z, +x when drawn down), so a line drawn the other way mirrors the section.
  if (norm(y0) < 1e-6) y0 = cross(x, cross(p.plane_z, p.plane_x));
  if (norm(y0) < 1e-6) y0 = cross(x, std::fabs(x.x) < 0.9 ? Vec(1, 0, 0) : Vec(0, 1, 0));
  y0 = unit(y0);
  if (!carried) y0 = upright_near_plane_z(p, x, y0);
  out->up = y0;
  Vec z0 = cross(x, y0);
  int rot = p.pos.rotation >= 0 && p.pos.rotation <= 3 ? p.pos.rotation : 1;
  // The codes box the section turned by its rotation code (a quarter turn swaps its height and width).
  const double code = (rot - 1) * 90.0 * kPi / 180.0;
  const double hy = std::fabs(std::cos(code)) * sec.half_height + std::fabs(std::sin(code)) * sec.half_width;
  const double hz = std::fabs(std::sin(code)) * sec.half_height + std::fabs(std::cos(code)) * sec.half_width;
  const double side = p.pos.in_plane == 1 ? -hz : p.pos.in_plane == 2 ? hz : 0.0;
  const double up = p.pos.depth == 1 ? hy : p.pos.depth == 2 ? -hy : 0.0;
  // drot then turns the section so placed about the member's line, the codes' shift with it; dly and dlz move
  // the turned section along the upright frame. Offsets along the upright frame's z and y:
  const double turn = p.pos.drot * kPi / 180.0, ct = std::cos(turn), st = std::sin(turn);
  const double code_z = side * ct + up * st, code_y = up * ct - side * st;
  const double along_z = code_z + p.pos.dly;
  const double along_y = code_y + p.pos.dlz;
  double ang = ((rot - 1) * 90.0 + p.pos.drot) * kPi / 180.0;
  double c = std::cos(ang), s = std::sin(ang);
  Vec y = y0 * c + z0 * s;
  Vec off = z0 * along_z + y0 * along_y;
  Vec z = cross(x, y);
  Vec S = a + off + x * p.pos.dx1 + y * p.pos.dy1 + z * p.pos.dz1;
  Vec E = b + off + x * p.pos.dx2 + y * p.pos.dy2 + z * p.pos.dz2;
  if (norm(E - S) < 1e-6) return false;
  out->s = S;
  out->e = E;
  out->x = unit(E - S);
  out->y = unit(y - out->x * dot(y, out->x));
  out->z = cross(out->x, out->y);
  // The heel follows where the codes (turned by drot) put the line, never the offsets.
  out->line_y = -(code_y * c + code_z * s);
  out->line_z = -(code_z * c - code_y * s);
  return true;
}

// An angle's heel lies on the side of its box where the position codes put the member's line (-1 or +1 per axis;
// -1 when the codes centre the box), whatever the offsets.
int heel_side(double line) { return line > 1e-6 ? 1 : -1; }

HalfSpace cut_plane(const PlaneCut& c) {
  return plane_through(c.p[0], cross(c.p[1] - c.p[0], c.p[2] - c.p[0]));
}

// The half-space of a cut plane that holds `keep`.
HalfSpace keeping(const HalfSpace& h, const Vec& keep) {
  if (dot(h.n, keep) - h.d > 0) return {neg(h.n), -h.d};
  return h;
}

// What a cut keeps. A line cut keeps the side away from its plane's normal (its line's direction x the work
// plane's z, from the order of its points), wherever the part lies; a fitting keeps the side that holds `keep`.
HalfSpace kept_by(const PlaneCut& c, const Vec& keep) {
  return c.line_cut ? cut_plane(c) : keeping(cut_plane(c), keep);
}

Vec axis_meets(const Vec& s, const Vec& x, const HalfSpace& h) {
  double den = dot(h.n, x);
  return s + x * ((h.d - dot(h.n, s)) / den);
}

// Where two runs of a polybeam meet: the crossing of their lines as the codes placed them (a run's line moves with
// its box, so it is not the polygon's corner); the earlier run's end when they are parallel.
Vec mitre_point(const Segment& prev, const Segment& cur) {
  const double b = dot(prev.x, cur.x), den = 1 - b * b;
  if (den < 1e-9) return prev.e;
  const Vec w = prev.s - cur.s;
  const double t = (b * dot(cur.x, w) - dot(prev.x, w)) / den;
  return prev.s + prev.x * t;
}

void add_prism_pieces(Solid* solid, const Section& sec, const Segment& g, const HalfSpace& start, const HalfSpace& end) {
  for (const SectionPiece& piece : sec.pieces) {
    ConvexPiece cp;
    for (size_t i = 0; i < piece.size(); ++i) {
      const Point2& a = piece[i];
      const Point2& b = piece[(i + 1) % piece.size()];
      Vec n = g.y * (b.z - a.z) - g.z * (b.y - a.y);
      cp.planes.push_back(plane_through(g.s + g.y * a.y + g.z * a.z, n));
    }
    cp.planes.push_back(start);
    cp.planes.push_back(end);
    solid->pieces.push_back(cp);
  }
}

}  // namespace

Solid Model::base_solid(const Part& p, PartFrame* frame) const {
  Solid solid;
  make_base_solid(p, frame, &solid);
  return solid;
}

bool Model::make_base_solid(const Part& p, PartFrame* frame, Solid* out) const {
  Solid own;
  Solid& solid = out ? *out : own;
  Profile prof;
  if (!catalogue_ || !catalogue_->find(p.profile, &prof)) return false;

  if (p.form == PartForm::ContourPlate) {
    if (p.points.size() < 3) return false;
    // Newell normal of the outline, turned toward the work plane's z.
    Vec n(0, 0, 0);
    for (size_t i = 0; i < p.points.size(); ++i) {
      const Vec& a = p.points[i];
      const Vec& b = p.points[(i + 1) % p.points.size()];
      n = n + Vec((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    if (norm(n) < 1e-6) return false;
    n = unit(n);
    if (dot(n, p.plane_z) < 0) n = neg(n);
    double t = prof.type == kProfPlate ? prof.dims[1] : prof.dims[0];
    if (!(t > 0)) return false;
    double z0 = p.pos.depth == 1 ? 0.0 : p.pos.depth == 2 ? -t : -t / 2;
    z0 += p.pos.dlz;
    Vec o = p.points[0];
    Vec x(0, 0, 0);
    for (size_t i = 1; i < p.points.size() && norm(x) < 1e-6; ++i) x = p.points[i] - o - n * dot(p.points[i] - o, n);
    if (norm(x) < 1e-6) return false;
    double len = norm(x);
    x = unit(x);
    Vec y = cross(n, x);
    std::vector<Point2> poly;
    for (const Vec& q : p.points) poly.push_back({dot(q - o, x), dot(q - o, y)});
    for (const auto& tri : split_into_triangles(poly)) {
      ConvexPiece cp;
      for (int k = 0; k < 3; ++k) {
        const Point2& a = poly[tri[k]];
        const Point2& b = poly[tri[(k + 1) % 3]];
        // Counter-clockwise in (x, y) seen from +n: the outward normal of edge a->b is (dy, -dx).
        Vec en = x * (b.z - a.z) - y * (b.y - a.y);
        cp.planes.push_back(plane_through(o + x * a.y + y * a.z, en));
      }
      cp.planes.push_back(plane_through(o + n * (z0 + t), n));
      cp.planes.push_back(plane_through(o + n * z0, neg(n)));
      solid.pieces.push_back(cp);
    }
    Vec centre = o + n * (z0 + t / 2);
    if (frame) {
      frame->origin = centre;
      frame->x = x;
      frame->y = y;
      frame->z = n;
      frame->length = len;
    }
    Vec inside(0, 0, 0);
    for (const Vec& q : p.points) inside = inside + q;
    inside = inside * (1.0 / p.points.size()) + n * (z0 + t / 2);
    for (const PlaneCut& c : p.plane_cuts) solid = clip(solid, kept_by(c, inside));
    return !solid.pieces.empty();
  }

  Section sec = make_section(prof);
  if (sec.pieces.empty()) return false;
  std::vector<Segment> segs;
  for (size_t i = 0; i + 1 < p.points.size(); ++i) {
    Segment g;
    Vec carried;
    const bool bent = !segs.empty();
    if (bent) carried = carried_up(segs.back().x, segs.back().up, unit(p.points[i + 1] - p.points[i]));
    if (!segment_frame(p, sec, p.points[i], p.points[i + 1], &g, bent ? &carried : nullptr)) return false;
    segs.push_back(g);
    if (p.form == PartForm::Beam) break;
  }
  if (segs.empty()) return false;
  Segment& first = segs.front();
  Segment& last = segs.back();
  HalfSpace start = plane_through(first.s, neg(first.x));
  HalfSpace end = plane_through(last.e, last.x);
  Vec axis_start = first.s, axis_end = last.e;
  std::vector<HalfSpace> line_cuts;
  for (const PlaneCut& c : p.plane_cuts) {
    HalfSpace h = cut_plane(c);
    bool at_start = std::fabs(dot(h.n, first.s) - h.d) <= std::fabs(dot(h.n, last.e) - h.d);
    Vec far_end = at_start ? last.e : first.s;
    const Segment& g = at_start ? first : last;
    HalfSpace k = kept_by(c, far_end);
    if (c.line_cut || std::fabs(dot(k.n, g.x)) < 0.05) {
      line_cuts.push_back(k);
      continue;
    }
    // A fitting replaces the end plane at that end and moves the member's end to where its axis meets it.
    if (at_start) {
      start = k;
      axis_start = axis_meets(first.s, first.x, k);
    } else {
      end = k;
      axis_end = axis_meets(last.s, last.x, k);
    }
  }
  // Each run gives a piece per piece of the section, which is never empty here.
  const bool pieces_wanted = out || !line_cuts.empty();
  if (pieces_wanted && prof.type == kProfAngle)
    sec = make_section(prof, heel_side(segs.front().line_y), heel_side(segs.front().line_z));
  for (size_t i = 0; pieces_wanted && i < segs.size(); ++i) {
    HalfSpace a = start, b = end;
    // Both runs end on the bisector plane through the crossing of their lines.
    if (i > 0) {
      Vec m = segs[i - 1].x + segs[i].x;
      a = norm(m) > 1e-6 ? plane_through(mitre_point(segs[i - 1], segs[i]), neg(m))
                         : plane_through(segs[i].s, neg(segs[i].x));
    }
    if (i + 1 < segs.size()) {
      Vec m = segs[i].x + segs[i + 1].x;
      b = norm(m) > 1e-6 ? plane_through(mitre_point(segs[i], segs[i + 1]), m) : plane_through(segs[i].e, segs[i].x);
    }
    add_prism_pieces(&solid, sec, segs[i], a, b);
  }
  for (const HalfSpace& h : line_cuts) solid = clip(solid, h);
  if (frame) {
    frame->origin = axis_start;
    frame->x = first.x;
    frame->y = first.y;
    frame->z = first.z;
    frame->length = p.form == PartForm::Beam ? dot(axis_end - axis_start, first.x) : dot(first.e - axis_start, first.x);
  }
  return !pieces_wanted || !solid.pieces.empty();
}

Model::KeptShape& Model::kept_shape(int id) const {
  for (KeptShape& k : kept_)
    if (k.id == id) return k;
  KeptShape& k = kept_[next_kept_];
  next_kept_ = (next_kept_ + 1) % kKeptShapes;
  k = KeptShape();
  k.id = id;
  return k;
}

bool Model::part_frame(int id, PartFrame* f) const {
  const Part* p = part(id);
  if (!p) return false;
  KeptShape& k = kept_shape(id);
  if (!k.has_frame) {
    PartFrame& fr = k.frame;
    k.frame_ok = make_base_solid(*p, &fr, nullptr) && fr.length > 1e-9;
    fr.x_point = fr.origin + fr.x * fr.length;
    fr.y_point = fr.origin + fr.y * 1000.0;
    k.has_frame = true;
  }
  if (!k.frame_ok) return false;
  if (f) *f = k.frame;
  return true;
}

const Solid& Model::kept_solid(int id) const {
  KeptShape& k = kept_shape(id);
  if (!k.has_solid) {
    const Part& p = parts_.at(id);
    Solid& s = k.solid;
    s = base_solid(p, nullptr);
    for (const auto& c : p.cuts) s = subtract(s, c.second);
    for (const auto& u : p.unions) s.pieces.insert(s.pieces.end(), u.second.pieces.begin(), u.second.pieces.end());
    k.has_solid = true;
  }
  return k.solid;
}

Solid Model::part_solid(int id) const {
  if (!part(id)) return Solid{};
  return kept_solid(id);
}

Solid Model::part_own_solid(int id) const {
  const Part* p = part(id);
  if (!p) return Solid{};
  Solid s = base_solid(*p, nullptr);
  for (const auto& c : p->cuts) s = subtract(s, c.second);
  return s;
}

bool Model::coord_system(int id, Vec out[3]) const {
  Vec g[3];
  if (!object_frame(id, g)) return false;
  for (int i = 0; i < 3; ++i) out[i] = plane_.to_local(g[i]);
  return true;
}

bool Model::extrema(int id, geo_extrema_s* box) const {
  // A part: its solid. A part cut or union: the cutting or joined solid. A fitting or line cut: its plane's points.
  // A bolt group: its bolts' shafts (host_conventions.h item 4).
  std::vector<Vec> corners;
  const PartSubObject* sub = subobject(id);
  const auto group = bolts_.find(id);
  if (group != bolts_.end()) {
    const BoltGroup& g = group->second;
    const Vec axis = unit(g.axis), across = unit(g.frame[1] - g.frame[0]), other = cross(axis, across);
    for (const Vec& centre : g.positions)
      for (double a : {-0.5, 0.5})
        for (double u : {-0.5, 0.5})
          for (double v : {-0.5, 0.5})
            corners.push_back(centre + axis * (a * g.length) + across * (u * g.diameter) + other * (v * g.diameter));
  } else if (sub && (sub->type == kObjFitting || sub->type == kObjLineCut)) {
    corners.assign(sub->frame, sub->frame + 3);
  } else if (sub) {
    for (const ConvexPiece& piece : sub->solid.pieces)
      for (const Vec& g : piece_vertices(piece)) corners.push_back(g);
  } else if (part(id)) {
    KeptShape& k = kept_shape(id);
    if (!k.has_corners) {
      for (const ConvexPiece& piece : kept_solid(id).pieces)
        for (const Vec& g : piece_vertices(piece)) k.corners.push_back(g);
      k.has_corners = true;
    }
    corners = k.corners;
  }
  bool any = false;
  geo_extrema_s b{};
  for (const Vec& g : corners) {
    const Vec v = plane_.to_local(g);
    if (!any) {
      b = {v.x, v.y, v.z, v.x, v.y, v.z};
      any = true;
    }
    b.xmin = std::min(b.xmin, v.x);
    b.ymin = std::min(b.ymin, v.y);
    b.zmin = std::min(b.zmin, v.z);
    b.xmax = std::max(b.xmax, v.x);
    b.ymax = std::max(b.ymax, v.y);
    b.zmax = std::max(b.zmax, v.z);
  }
  if (any && box) *box = b;
  return any;
}

std::vector<Vec> Model::pierce_global(int id, const Vec& p1, const Vec& p2) const {
  std::vector<Vec> out;
  if (norm(p2 - p1) < 1e-9) return out;
  Vec dir = unit(p2 - p1);
  if (!part(id)) return out;
  for (const auto& iv : line_intervals(kept_solid(id), p1, dir)) {
    out.push_back(p1 + dir * iv.first);
    out.push_back(p1 + dir * iv.second);
  }
  return out;
}

std::vector<Vec> Model::pierce(int id, const Vec& p1, const Vec& p2, size_t max_points) const {
  const Vec a = plane_.to_global(p1), b = plane_.to_global(p2);
  std::vector<Vec> g;
  // The surface crossings between the two points only.
  const double length = norm(b - a);
  for (const Vec& v : pierce_global(id, a, b)) {
    const double t = length > 0 ? dot(v - a, (b - a) * (1.0 / length)) : 0.0;
    if (t >= -1e-9 && t <= length + 1e-9) g.push_back(v);
  }
  if (g.size() > max_points) g.resize(max_points);
  for (Vec& v : g) v = plane_.to_local(v);
  return g;
}

}  // namespace hostsim
