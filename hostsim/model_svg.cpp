// Drawing the model: each view projects the solids' edges, bolt positions and weld lines into its own frame.
#include "hostsim/model_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace hostsim {

namespace {

struct View {
  const char* name;
  // Screen coordinates (right, up) of a global point.
  void (*project)(const Vec& p, double* u, double* v);
};

const double kC30 = std::cos(3.14159265358979323846 / 6), kS30 = 0.5;

const View kViews[] = {
    {"Plan (x right, y up)", [](const Vec& p, double* u, double* v) { *u = p.x; *v = p.y; }},
    {"Front (x right, z up)", [](const Vec& p, double* u, double* v) { *u = p.x; *v = p.z; }},
    {"Side (y right, z up)", [](const Vec& p, double* u, double* v) { *u = p.y; *v = p.z; }},
    {"Isometric", [](const Vec& p, double* u, double* v) {
       *u = (p.x - p.y) * kC30;
       *v = (p.x + p.y) * kS30 + p.z;
     }},
};

struct Drawing {
  std::vector<std::pair<Vec, Vec>> part_edges;
  std::vector<std::pair<Vec, Vec>> created_edges;  // parts that a joint made
  std::vector<std::pair<Vec, Vec>> weld_lines;
  std::vector<Vec> bolts;
  std::vector<Vec> weld_marks;  // welds known by one point
  std::vector<std::pair<Vec, std::string>> labels;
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

std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

}  // namespace

std::string model_to_svg(const Model& m, const std::string& title) {
  Drawing d;
  std::vector<int> created;
  for (const auto& j : m.joints()) created.insert(created.end(), j.second.created.begin(), j.second.created.end());
  for (const auto& kv : m.parts()) {
    bool made = std::find(created.begin(), created.end(), kv.first) != created.end();
    Solid s = m.part_solid(kv.first);
    for (const ConvexPiece& piece : s.pieces)
      for (const auto& e : piece_edges(piece)) (made ? d.created_edges : d.part_edges).push_back(e);
    PartFrame f;
    if (m.part_frame(kv.first, &f))
      d.labels.push_back({f.origin + f.x * (f.length / 2), std::to_string(kv.first) + " " + kv.second.profile});
  }
  for (const auto& kv : m.bolt_groups())
    for (const Vec& p : kv.second.positions) d.bolts.push_back(p);
  for (const auto& kv : m.welds()) {
    if (kv.second.points.size() == 1) d.weld_marks.push_back(kv.second.points[0]);
    for (size_t i = 0; i + 1 < kv.second.points.size(); ++i) d.weld_lines.push_back({kv.second.points[i], kv.second.points[i + 1]});
  }

  const double W = 600, H = 450, pad = 30;
  std::ostringstream o;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << 2 * W << "\" height=\"" << 2 * H + 40
    << "\" viewBox=\"0 0 " << 2 * W << " " << 2 * H + 40 << "\" font-family=\"sans-serif\">\n";
  o << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  o << "<text x=\"10\" y=\"26\" font-size=\"18\">" << esc(title) << " — " << m.parts().size() << " parts, "
    << m.bolt_groups().size() << " bolt groups, " << m.welds().size() << " welds (blue: given parts, green: made by "
    << "joints, red: bolts, orange: welds)</text>\n";
  for (int vi = 0; vi < 4; ++vi) {
    const View& v = kViews[vi];
    double ox = (vi % 2) * W, oy = 40 + (vi / 2) * H;
    double umin = std::numeric_limits<double>::infinity(), umax = -umin, vmin = umin, vmax = -umin;
    auto grow = [&](const Vec& p) {
      double u, w;
      v.project(p, &u, &w);
      umin = std::min(umin, u);
      umax = std::max(umax, u);
      vmin = std::min(vmin, w);
      vmax = std::max(vmax, w);
    };
    for (const auto& e : d.part_edges) grow(e.first), grow(e.second);
    for (const auto& e : d.created_edges) grow(e.first), grow(e.second);
    for (const Vec& b : d.bolts) grow(b);
    for (const Vec& b : d.weld_marks) grow(b);
    for (const auto& e : d.weld_lines) grow(e.first), grow(e.second);
    if (!std::isfinite(umin)) umin = vmin = 0, umax = vmax = 1;
    double span = std::max({umax - umin, vmax - vmin, 1.0});
    double scale = std::min((W - 2 * pad) / std::max(umax - umin, span * 1e-3), (H - 2 * pad - 20) / std::max(vmax - vmin, span * 1e-3));
    double cu = (umin + umax) / 2, cv = (vmin + vmax) / 2;
    auto sx = [&](const Vec& p, double* x, double* y) {
      double u, w;
      v.project(p, &u, &w);
      *x = ox + W / 2 + (u - cu) * scale;
      *y = oy + 20 + (H - 20) / 2 - (w - cv) * scale;
    };
    o << "<g>\n<rect x=\"" << ox + 2 << "\" y=\"" << oy + 2 << "\" width=\"" << W - 4 << "\" height=\"" << H - 4
      << "\" fill=\"none\" stroke=\"#999\"/>\n";
    o << "<text x=\"" << ox + 10 << "\" y=\"" << oy + 20 << "\" font-size=\"14\">" << v.name << "  (1 : "
      << num(1 / scale) << " mm per px)</text>\n";
    auto lines = [&](const std::vector<std::pair<Vec, Vec>>& es, const char* colour, double width) {
      if (es.empty()) return;
      o << "<path fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"" << width << "\" d=\"";
      for (const auto& e : es) {
        double x1, y1, x2, y2;
        sx(e.first, &x1, &y1);
        sx(e.second, &x2, &y2);
        o << "M" << num(x1) << " " << num(y1) << "L" << num(x2) << " " << num(y2);
      }
      o << "\"/>\n";
    };
    lines(d.part_edges, "#1f4e79", 0.6);
    lines(d.created_edges, "#2e7d32", 0.8);
    lines(d.weld_lines, "#e67e00", 2.5);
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
    if (vi == 0)
      for (const auto& l : d.labels) {
        double x, y;
        sx(l.first, &x, &y);
        o << "<text x=\"" << num(x + 3) << "\" y=\"" << num(y - 3) << "\" font-size=\"9\" fill=\"#444\">"
          << esc(l.second) << "</text>\n";
      }
    o << "</g>\n";
  }
  o << "</svg>\n";
  return o.str();
}

bool write_model_svg(const Model& model, const std::string& title, const std::string& path, std::string* error) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (f) f << model_to_svg(model, title);
  if (f) f.close();
  if (!f) {
    if (error) *error = "cannot write picture " + path;
    return false;
  }
  return true;
}

}  // namespace hostsim
