// Drawing the model: each panel projects the solids' edges, bolt positions and weld lines into its own frame; the
// close-up keeps to a window around what the runs made, in the joint's own frame when there is one.
#include "hostsim/model_svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <unordered_set>
#include <vector>

#include "geometry/geo_extrema.h"
#include "hostsim/joint_coordsys.h"
#include "platform/file_replacement.h"

namespace hostsim {

namespace {

// A parallel projection: screen right u = (p - origin)·right, up v = (p - origin)·up, depth (p - origin)·depth.
struct Projection {
  Vec right, up, depth;
  Vec origin{0, 0, 0};
  void project(const Vec& p, double* u, double* v) const {
    *u = dot(p - origin, right);
    *v = dot(p - origin, up);
  }
  double depth_of(const Vec& p) const { return dot(p - origin, depth); }
};

const double kC30 = std::cos(3.14159265358979323846 / 6), kS30 = 0.5;

struct View {
  const char* name;
  Projection projection;
};

const View kViews[] = {
    {"Plan (x right, y up)", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"Front (x right, z up)", {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},
    {"Side (y right, z up)", {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
    {"Isometric", {{kC30, -kC30, 0}, {kS30, kS30, 1}, {-1, -1, 1}}},
};

// An edge of a part's solid, with its part.
struct Edge {
  Vec from, to;
  int part;
};

// How a panel shows an edge.
enum class Shown { No, Given, Made };  // left out, blue (a part given), green (made by a joint)
using EdgeColour = std::function<Shown(const Edge&)>;

struct Drawing {
  std::vector<Edge> edges;
  std::vector<std::pair<Vec, Vec>> weld_lines;
  std::vector<Vec> bolts;
  std::vector<Vec> weld_marks;  // welds known by one point
  std::vector<std::pair<Vec, std::string>> labels;
  std::vector<std::pair<Vec, Vec>> axes;  // a frame's axes, drawn thin and grey
};

// The screen box a panel shows, in projected mm.
struct Window {
  double umin = std::numeric_limits<double>::infinity(), umax = -umin, vmin = umin, vmax = -umin;
  void grow(double u, double v) {
    umin = std::min(umin, u);
    umax = std::max(umax, u);
    vmin = std::min(vmin, v);
    vmax = std::max(vmax, v);
  }
  bool empty() const { return !std::isfinite(umin); }
};

std::string esc(const std::string& s) {
  std::string o;
  for (char c : s) {
    if (c == '<') o += "&lt;";
    else if (c == '>') o += "&gt;";
    else if (c == '&') o += "&amp;";
    else if (c == '"') o += "&quot;";
    else o += c;
  }
  return o;
}

// One decimal, as printf's "%.1f" writes it (to_chars: many times faster on a picture of thousands of parts).
std::string num(double v) {
  char b[400];  // the longest double in fixed notation
  return std::string(b, std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 1).ptr);
}

// Everything a joint made, found in constant time per object.
std::unordered_set<int> made_by_joints(const Model& m) {
  std::unordered_set<int> made;
  for (const auto& j : m.joints()) made.insert(j.second.created.begin(), j.second.created.end());
  return made;
}

Drawing drawing_of(const Model& m, const std::set<int>* only) {
  Drawing d;
  for (const auto& kv : m.parts()) {
    if (only && !only->count(kv.first)) continue;
    Solid s = m.part_solid(kv.first);
    for (const ConvexPiece& piece : s.pieces)
      for (const auto& e : piece_edges(piece)) d.edges.push_back({e.first, e.second, kv.first});
    PartFrame f;
    if (m.part_frame(kv.first, &f))
      d.labels.push_back({f.origin + f.x * (f.length / 2), std::to_string(kv.first) + " " + kv.second.profile});
  }
  for (const auto& kv : m.bolt_groups())
    if (!only || only->count(kv.first))
      for (const Vec& p : kv.second.positions) d.bolts.push_back(p);
  for (const auto& kv : m.welds()) {
    if (only && !only->count(kv.first)) continue;
    if (kv.second.points.size() == 1) d.weld_marks.push_back(weld_mark_point(m, kv.second));
    for (size_t i = 0; i + 1 < kv.second.points.size(); ++i)
      d.weld_lines.push_back({kv.second.points[i], kv.second.points[i + 1]});
  }
  return d;
}

// The window that holds every point of the drawing in this projection.
Window fit(const Drawing& d, const Projection& pr) {
  Window w;
  auto grow = [&](const Vec& p) {
    double u, v;
    pr.project(p, &u, &v);
    w.grow(u, v);
  };
  for (const Edge& e : d.edges) grow(e.from), grow(e.to);
  for (const Vec& b : d.bolts) grow(b);
  for (const Vec& b : d.weld_marks) grow(b);
  for (const auto& e : d.weld_lines) grow(e.first), grow(e.second);
  return w;
}

// One framed panel at (ox, oy) of size W x H showing window (scaled to fit, centred) through pr: the edges as
// colour says, and the drawing's bolts, welds, labels and axes; with a clip id, what lies outside the panel is cut
// off.
void draw_panel(std::ostream& o, const std::vector<Edge>& edges, const EdgeColour& colour, const Drawing& d,
                const Projection& pr, Window window, double ox, double oy, double W, double H, const std::string& name,
                bool labels, const std::string& clip_id) {
  const double pad = 30;
  if (window.empty()) window.umin = window.vmin = 0, window.umax = window.vmax = 1;
  double span = std::max({window.umax - window.umin, window.vmax - window.vmin, 1.0});
  double scale = std::min((W - 2 * pad) / std::max(window.umax - window.umin, span * 1e-3),
                          (H - 2 * pad - 20) / std::max(window.vmax - window.vmin, span * 1e-3));
  double cu = (window.umin + window.umax) / 2, cv = (window.vmin + window.vmax) / 2;
  auto sx = [&](const Vec& p, double* x, double* y) {
    double u, w;
    pr.project(p, &u, &w);
    *x = ox + W / 2 + (u - cu) * scale;
    *y = oy + 20 + (H - 20) / 2 - (w - cv) * scale;
  };
  o << "<g>\n<rect x=\"" << ox + 2 << "\" y=\"" << oy + 2 << "\" width=\"" << W - 4 << "\" height=\"" << H - 4
    << "\" fill=\"none\" stroke=\"#999\"/>\n";
  o << "<text x=\"" << ox + 10 << "\" y=\"" << oy + 20 << "\" font-size=\"14\">" << esc(name) << "  (1 : "
    << num(1 / scale) << " mm per px)</text>\n";
  if (!clip_id.empty()) {
    o << "<clipPath id=\"" << clip_id << "\"><rect x=\"" << ox + 3 << "\" y=\"" << oy + 26 << "\" width=\"" << W - 6
      << "\" height=\"" << H - 29 << "\"/></clipPath>\n<g clip-path=\"url(#" << clip_id << ")\">\n";
  }
  // One path of the segments that segment(i, &a, &b) gives for i below count (false: segment i is left out).
  auto lines = [&](size_t count, const auto& segment, const char* stroke, double width) {
    bool open = false;
    Vec a, b;
    for (size_t i = 0; i < count; ++i) {
      if (!segment(i, &a, &b)) continue;
      if (!open) o << "<path fill=\"none\" stroke=\"" << stroke << "\" stroke-width=\"" << width << "\" d=\"";
      open = true;
      double x1, y1, x2, y2;
      sx(a, &x1, &y1);
      sx(b, &x2, &y2);
      o << "M" << num(x1) << " " << num(y1) << "L" << num(x2) << " " << num(y2);
    }
    if (open) o << "\"/>\n";
  };
  auto pairs = [](const std::vector<std::pair<Vec, Vec>>& es) {
    return [&es](size_t i, Vec* a, Vec* b) {
      *a = es[i].first;
      *b = es[i].second;
      return true;
    };
  };
  auto edges_shown = [&](Shown shown) {
    return [&, shown](size_t i, Vec* a, Vec* b) {
      *a = edges[i].from;
      *b = edges[i].to;
      return colour(edges[i]) == shown;
    };
  };
  lines(d.axes.size(), pairs(d.axes), "#888", 1.0);
  lines(edges.size(), edges_shown(Shown::Given), "#1f4e79", 0.6);
  lines(edges.size(), edges_shown(Shown::Made), "#2e7d32", 0.8);
  lines(d.weld_lines.size(), pairs(d.weld_lines), "#e67e00", 2.5);
  for (const Vec& b : d.bolts) {
    double x, y;
    sx(b, &x, &y);
    o << "<circle cx=\"" << num(x) << "\" cy=\"" << num(y) << "\" r=\"3\" fill=\"none\" stroke=\"#c00\"/>"
      << "<path stroke=\"#c00\" d=\"M" << num(x - 4) << " " << num(y) << "h8M" << num(x) << " " << num(y - 4)
      << "v8\"/>\n";
  }
  for (const Vec& w : d.weld_marks) {
    double x, y;
    sx(w, &x, &y);
    o << "<circle cx=\"" << num(x) << "\" cy=\"" << num(y) << "\" r=\"5\" fill=\"none\" stroke=\"#e67e00\" "
      << "stroke-width=\"2\"/>\n";
  }
  if (labels)
    for (const auto& l : d.labels) {
      double x, y;
      sx(l.first, &x, &y);
      o << "<text x=\"" << num(x + 3) << "\" y=\"" << num(y - 3) << "\" font-size=\"9\" fill=\"#444\">"
        << esc(l.second) << "</text>\n";
    }
  if (!clip_id.empty()) o << "</g>\n";
  o << "</g>\n";
}

// Everything the runs made, with what their sub-joints made in turn.
std::set<int> made_by(const Model& m, const std::vector<int>& runs) {
  std::set<int> out;
  std::vector<int> todo(runs.begin(), runs.end());
  while (!todo.empty()) {
    auto it = m.joints().find(todo.back());
    todo.pop_back();
    if (it == m.joints().end()) continue;
    for (int id : it->second.created)
      if (out.insert(id).second && m.joints().count(id)) todo.push_back(id);
  }
  return out;
}

// The isometric view of a frame with origin o and unit axes x, y, z: x to the lower right, z to the lower left,
// y up, so that no member along one of the axes shrinks to a point.
Projection isometric_of(const Vec& o, const Vec& x, const Vec& y, const Vec& z) {
  const Vec right = (x - z) * kC30;
  const Vec up = (x + z) * kS30 + y;
  return {right, up, unit(cross(right, up)), o};
}

// The close-up's frame: the isometric view of the coordinate system of the first run that is a joint or detail,
// else the model's isometric view. *named says which; *axes gets the joint's origin and axes.
Projection close_up_frame(const Model& m, const std::vector<int>& runs, std::string* named, std::vector<Vec>* axes) {
  for (int id : runs) {
    auto it = m.joints().find(id);
    if (it == m.joints().end() || it->second.primary <= 0) continue;
    const Joint& j = it->second;
    const int secondary = j.secondaries.empty() ? 0 : j.secondaries[0];
    const bool detail = j.number % 10000000 > 1000;
    CoordSysAnswer a = detail ? detail_coord_system(m, j.primary, Vec(0, 0, 0), j.up, Vec(0, 0, 0))
                              : joint_coord_system(m, j.primary, secondary, j.up, Vec(0, 0, 0));
    if (a.error != 0) continue;
    *named = std::string(detail ? "detail" : "joint") + " " + std::to_string(j.number) + "'s frame";
    *axes = {a.points[0], unit(a.points[1] - a.points[0]), unit(a.points[2] - a.points[0]),
             unit(a.points[3] - a.points[0])};
    return isometric_of(a.points[0], (*axes)[1], (*axes)[2], (*axes)[3]);
  }
  *named = "model's frame";
  return kViews[3].projection;
}

// The close-up of what the runs made and the parts around it (all: the whole model's drawing): a window around
// the made objects with a margin, or around the joint's origin when nothing was made; edges far in front of or
// behind the window are left out.
void draw_close_up(std::ostream& o, const Model& m, const Drawing& all, const std::vector<int>& runs, double ox,
                   double oy, double W, double H) {
  std::string frame_name;
  std::vector<Vec> axes;
  const Projection pr = close_up_frame(m, runs, &frame_name, &axes);
  const std::set<int> made = made_by(m, runs);
  Drawing focus = drawing_of(m, &made);
  Window window = fit(focus, pr);
  double dmin = std::numeric_limits<double>::infinity(), dmax = -dmin;
  auto deepen = [&](const Vec& p) {
    dmin = std::min(dmin, pr.depth_of(p));
    dmax = std::max(dmax, pr.depth_of(p));
  };
  for (const Edge& e : focus.edges) deepen(e.from), deepen(e.to);
  for (const Vec& b : focus.bolts) deepen(b);
  for (const Vec& b : focus.weld_marks) deepen(b);
  for (const auto& e : focus.weld_lines) deepen(e.first), deepen(e.second);
  std::string name = "Close-up of what the run made: isometric in the " + frame_name;
  if (window.empty()) {
    if (axes.empty()) {
      o << "<rect x=\"" << ox + 2 << "\" y=\"" << oy + 2 << "\" width=\"" << W - 4 << "\" height=\"" << H - 4
        << "\" fill=\"none\" stroke=\"#999\"/>\n<text x=\"" << ox + 10 << "\" y=\"" << oy + 20
        << "\" font-size=\"14\">Close-up: the run made nothing</text>\n";
      return;
    }
    window.grow(-400, -400), window.grow(400, 400);
    dmin = -400, dmax = 400;
    name = "Close-up: the run made nothing; isometric around the origin of the " + frame_name;
  }
  const double margin = std::max(100.0, 0.3 * std::max(window.umax - window.umin, window.vmax - window.vmin));
  window.umin -= margin, window.umax += margin, window.vmin -= margin, window.vmax += margin;
  dmin -= margin, dmax += margin;
  // What the runs made in green; the parts around in blue: every edge that reaches into the window's depth, cut
  // off at the panel's border.
  const EdgeColour colour = [&](const Edge& e) {
    if (made.count(e.part)) return Shown::Made;
    const double a = pr.depth_of(e.from), b = pr.depth_of(e.to);
    return std::max(a, b) >= dmin && std::min(a, b) <= dmax ? Shown::Given : Shown::No;
  };
  Drawing shown;
  shown.weld_lines = focus.weld_lines;
  shown.bolts = focus.bolts;
  shown.weld_marks = focus.weld_marks;
  // The joint's axes from its origin, a third of the window's height long.
  if (!axes.empty()) {
    const double length = (window.vmax - window.vmin) / 3;
    for (int i = 1; i <= 3; ++i) {
      shown.axes.push_back({axes[0], axes[0] + axes[i] * length});
      shown.labels.push_back({axes[0] + axes[i] * (length * 1.05), std::string(1, "xyz"[i - 1])});
    }
  }
  draw_panel(o, all.edges, colour, shown, pr, window, ox, oy, W, H, name, true, "close-up");
}

}  // namespace

Vec weld_mark_point(const Model& m, const Weld& w) {
  if (w.points.size() != 1) return w.points.empty() ? Vec(0, 0, 0) : w.points[0];
  geo_extrema_s box[2];
  for (int k = 0; k < 2; ++k) {
    geo_extrema_init(&box[k]);
    bool any = false;
    for (const ConvexPiece& piece : m.part_solid(k ? w.secondary_part : w.main_part).pieces)
      for (const Vec& v : piece_vertices(piece)) geo_extrema_add_point(&box[k], v.x, v.y, v.z), any = true;
    if (!any) return w.points[0];  // a part without a solid
  }
  // Per axis the larger minimum and the smaller maximum bound the overlap, or the gap when they cross.
  auto mid = [](double min0, double min1, double max0, double max1) {
    return (std::max(min0, min1) + std::min(max0, max1)) / 2;
  };
  return Vec(mid(box[0].xmin, box[1].xmin, box[0].xmax, box[1].xmax),
             mid(box[0].ymin, box[1].ymin, box[0].ymax, box[1].ymax),
             mid(box[0].zmin, box[1].zmin, box[0].zmax, box[1].zmax));
}

void write_model_svg(const Model& m, const std::string& title, std::ostream& o, const std::vector<int>& runs) {
  const Drawing d = drawing_of(m, nullptr);
  const std::unordered_set<int> made = made_by_joints(m);
  const EdgeColour colour = [&made](const Edge& e) { return made.count(e.part) ? Shown::Made : Shown::Given; };
  const double W = 600, H = 450;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << 3 * W << "\" height=\"" << 2 * H + 40
    << "\" viewBox=\"0 0 " << 3 * W << " " << 2 * H + 40 << "\" font-family=\"sans-serif\">\n";
  o << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  o << "<text x=\"10\" y=\"18\" font-size=\"15\">" << esc(title) << "</text>\n";
  o << "<text x=\"10\" y=\"35\" font-size=\"12\">" << m.parts().size() << " parts, " << m.bolt_groups().size()
    << " bolt groups, " << m.welds().size() << " welds (blue: given parts, green: made by joints, red: bolts, "
    << "orange: welds)</text>\n";
  // Plan, front and side across the top; the isometric view and the close-up below.
  for (int vi = 0; vi < 4; ++vi) {
    const View& v = kViews[vi];
    draw_panel(o, d.edges, colour, d, v.projection, fit(d, v.projection), (vi % 3) * W, 40 + (vi / 3) * H, W, H,
               v.name, vi == 0, "");
  }
  draw_close_up(o, m, d, runs, W, 40 + H, 2 * W, H);
  o << "</svg>\n";
}

std::string model_to_svg(const Model& model, const std::string& title, const std::vector<int>& runs) {
  std::ostringstream o;
  write_model_svg(model, title, o, runs);
  return o.str();
}

bool write_model_svg(const Model& model, const std::string& title, const std::string& path, std::string* error,
                     const std::vector<int>& runs) {
  PlatFileReplacement file(path);
  if (file.write([&](std::ostream& o) { write_model_svg(model, title, o, runs); })) return true;
  if (error) *error = "cannot write picture " + path + ": " + file.error();
  return false;
}

}  // namespace hostsim
