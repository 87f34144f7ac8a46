// The clash rule's allowances: each a rule in words and the test of a contact it allows.
#include "hostsim/model_check_allowances.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "hostsim/host_conventions.h"

namespace hostsim {

namespace {

// The slab across a section's web: the z range (along the part's own z) of its piece that reaches furthest up
// its y. False when the solid has no piece.
bool web_slab(const Solid& solid, const PartFrame& f, double* lo, double* hi) {
  double reach = -1;
  for (const ConvexPiece& piece : solid.pieces) {
    const std::vector<Vec> v = piece_vertices(piece);
    if (v.empty()) continue;
    double ylo = std::numeric_limits<double>::infinity(), yhi = -ylo, zlo = ylo, zhi = -ylo;
    for (const Vec& c : v) {
      ylo = std::min(ylo, dot(f.y, c));
      yhi = std::max(yhi, dot(f.y, c));
      zlo = std::min(zlo, dot(f.z, c));
      zhi = std::max(zhi, dot(f.z, c));
    }
    if (yhi - ylo > reach) {
      reach = yhi - ylo;
      *lo = zlo;
      *hi = zhi;
    }
  }
  return reach >= 0;
}

// The length of the shared material along a part's axis, at least 1 mm.
double shared_length(const PartFrame& f, const std::vector<Vec>& corners) {
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (const Vec& v : corners) {
    lo = std::min(lo, dot(f.x, v));
    hi = std::max(hi, dot(f.x, v));
  }
  return corners.empty() ? 1.0 : std::max(hi - lo, 1.0);
}

// Two unit directions lie along one line, either way, when over `length` they part by no more than kCheckClash.
bool along_one_line(Vec a, Vec b, double length) { return norm(cross(a, b)) * length <= kCheckClash; }

// Two Z sections' webs lying one in the other: both parts are Z sections (a sleeve on its purlins) running the
// same way (their axes part by at most kCheckClash over the length of what they share), and every corner of what
// they share lies in the slab across both webs, give or take the allowance (the corners where the flanges leave
// the webs included; a thicker web standing past the thinner one's face by less than the allowance). Rolled Z sections splay their flanges so that one nests in the other, web on web; the
// catalogue draws the square section, which cannot show that. A web set beside the other runs through its
// flange, outside its web's slab, and stays a clash; so do flanges lying in flanges.
bool nested_z_webs(const Model& m, const ClashContact& c) {
  Profile pa, pb;
  PartFrame fa, fb;
  if (!m.part_profile(c.part, &pa) || !m.part_profile(c.other, &pb) || pa.type != kProfZ || pb.type != kProfZ)
    return false;
  if (!m.part_frame(c.part, &fa) || !m.part_frame(c.other, &fb) || c.corners.empty()) return false;
  // Running the same way: over the length of the material they share along the axis, their axes (and their z
  // axes) part by no more than kCheckClash, the reach the slab test below gives every corner. A purlin drawn 0.01
  // degree off its neighbour's line parts from it by 0.1 mm over a lap of 600 mm, and nests as well.
  const double lap = shared_length(fa, c.corners);
  if (!along_one_line(fa.x, fb.x, lap) || !along_one_line(fa.z, fb.z, lap)) return false;
  double alo = 0, ahi = 0, blo = 0, bhi = 0;
  fb.y = fa.y;  // both slabs measured along the first part's axes
  fb.z = fa.z;
  if (!web_slab(m.part_solid(c.part), fa, &alo, &ahi) || !web_slab(m.part_solid(c.other), fb, &blo, &bhi))
    return false;
  const double lo = std::max(alo, blo) - kCheckClash, hi = std::min(ahi, bhi) + kCheckClash;
  for (const Vec& v : c.corners)
    if (dot(fa.z, v) < lo || dot(fa.z, v) > hi) return false;
  return true;
}

// Two Z sections of one depth lapped on one line, one turned over on the other: both parts are Z sections of the
// same depth (within kCheckLapDepth), their axes lie on one line (within kCheckLapInLine) and each section is the
// other's turned half round about that line (the y and z axes of one opposite the other's). Rolled Z sections of
// one depth are made to lap so: the turned one's wider flange takes the other's narrower one, web on web, flange
// on flange; the catalogue draws both square sections on the same outline, which cannot show that. A Z drawn on
// the other's line the same way up lies in it whole and stays a clash; so does one set off the line.
bool lapped_z_pair(const Model& m, const ClashContact& c) {
  Profile pa, pb;
  PartFrame fa, fb;
  if (!m.part_profile(c.part, &pa) || !m.part_profile(c.other, &pb) || pa.type != kProfZ || pb.type != kProfZ)
    return false;
  if (std::fabs(pa.height() - pb.height()) > kCheckLapDepth) return false;
  if (!m.part_frame(c.part, &fa) || !m.part_frame(c.other, &fb) || c.corners.empty()) return false;
  // Turned half round: the y and z axes opposite, within what the nesting rule allows over the lap.
  const double lap = shared_length(fa, c.corners);
  if (!along_one_line(fa.y, fb.y, lap) || dot(fa.y, fb.y) > 0 || !along_one_line(fa.z, fb.z, lap) ||
      dot(fa.z, fb.z) > 0)
    return false;
  // On one line where they lap: the points of the two axes across from the shared material's middle.
  Vec middle(0, 0, 0);
  for (const Vec& v : c.corners) middle = middle + v;
  middle = middle * (1.0 / static_cast<double>(c.corners.size()));
  const Vec on_a = fa.origin + fa.x * dot(middle - fa.origin, fa.x);
  const Vec on_b = fb.origin + fb.x * dot(middle - fb.origin, fb.x);
  return norm(on_a - on_b) <= kCheckLapInLine;
}

// The reach of an end past its end bolt that the next rule takes as a strut's unsnipped end, and how far in from
// that bolt its corners may meet what the strut crosses at a slant, in bolt diameters.
constexpr double kStrutEndReach = 3.0;
constexpr double kStrutEndInward = 2.0;
// How long an angle is, at the least, against its wider leg, to be a strut rather than a cleat.
constexpr double kStrutSlenderness = 10.0;

// The shared material lies in the end of an angle strut past its end bolt: `strut` is an angle at least
// kStrutSlenderness times as long as its wider leg; at one of its ends it runs no more than kStrutEndReach bolt
// diameters past its outermost bolt there (of any bolt group through it), and every corner of what it shares with
// the other part lies, along its axis, beyond that bolt or at most kStrutEndInward diameters in from it (where the
// strut crosses a cleat's leg at a slant, its corner meets it a little further in). A strut is set out from its end
// bolts and runs on past them with its legs square; a detailer snips the corners where they meet the cleat or member
// it is bolted to, which the model does not draw.
bool strut_end_past_its_bolt(const Model& m, int strut, const std::vector<Vec>& corners) {
  Profile p;
  PartFrame f;
  if (corners.empty() || !m.part_profile(strut, &p) || p.type != kProfAngle || !m.part_frame(strut, &f)) return false;
  if (f.length < kStrutSlenderness * std::max(p.height(), p.width())) return false;
  auto along = [&](const Vec& v) { return dot(f.x, v - f.origin); };
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (const ConvexPiece& piece : m.part_solid(strut).pieces)
    for (const Vec& v : piece_vertices(piece)) {
      lo = std::min(lo, along(v));
      hi = std::max(hi, along(v));
    }
  // The outermost bolt at each end and its diameter.
  double first = hi, last = lo, firstDiameter = 0, lastDiameter = 0;
  for (const auto& entry : m.bolt_groups()) {
    const BoltGroup& g = entry.second;
    if (std::find(g.parts.begin(), g.parts.end(), strut) == g.parts.end()) continue;
    for (const Vec& b : g.positions) {
      if (along(b) < first) first = along(b), firstDiameter = g.diameter;
      if (along(b) > last) last = along(b), lastDiameter = g.diameter;
    }
  }
  if (firstDiameter <= 0 || lastDiameter <= 0 || first >= last) return false;
  double cmin = std::numeric_limits<double>::infinity(), cmax = -cmin;
  for (const Vec& v : corners) {
    cmin = std::min(cmin, along(v));
    cmax = std::max(cmax, along(v));
  }
  const bool atStart =
      cmax <= first + kStrutEndInward * firstDiameter && first - lo <= kStrutEndReach * firstDiameter;
  const bool atEnd = cmin >= last - kStrutEndInward * lastDiameter && hi - last <= kStrutEndReach * lastDiameter;
  return atStart || atEnd;
}

bool strut_end(const Model& m, const ClashContact& c) {
  return strut_end_past_its_bolt(m, c.part, c.corners) || strut_end_past_its_bolt(m, c.other, c.corners);
}

}  // namespace

const std::vector<ClashAllowance>& clash_allowances() {
  static const std::vector<ClashAllowance> rules = {
      {"Z sections of one depth lap on one line, one turned over on the other", lapped_z_pair},
      {"Z sections nest web on web", nested_z_webs},
      {"a strut's end runs past its end bolt unsnipped", strut_end},
  };
  return rules;
}

const ClashAllowance* clash_allowance_for(const Model& m, const ClashContact& c) {
  for (const ClashAllowance& a : clash_allowances())
    if (a.applies(m, c)) return &a;
  return nullptr;
}

}  // namespace hostsim
