// The clash rule's allowances: each a rule in words and the test of a contact it allows.
#include "hostsim/model_check_allowances.h"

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

// Two Z sections' webs lying one in the other: both parts are Z sections (a sleeve on its purlins) running the
// same way (their axes part by at most kCheckClash over the length of what they share), and every corner of what they share lies in the slab across both webs, give or take the allowance
// (the corners where the flanges leave the webs included; a thicker web standing past the thinner one's face by
// less than the allowance). Rolled Z sections splay their flanges so that one nests in the other, web on web; the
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
  double along_lo = std::numeric_limits<double>::infinity(), along_hi = -along_lo;
  for (const Vec& v : c.corners) {
    along_lo = std::min(along_lo, dot(fa.x, v));
    along_hi = std::max(along_hi, dot(fa.x, v));
  }
  const double lap = std::max(along_hi - along_lo, 1.0);
  if (norm(cross(fa.x, fb.x)) * lap > kCheckClash || norm(cross(fa.z, fb.z)) * lap > kCheckClash) return false;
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

}  // namespace

const std::vector<ClashAllowance>& clash_allowances() {
  static const std::vector<ClashAllowance> rules = {
      {"Z sections nest web on web", nested_z_webs},
  };
  return rules;
}

const ClashAllowance* clash_allowance_for(const Model& m, const ClashContact& c) {
  for (const ClashAllowance& a : clash_allowances())
    if (a.applies(m, c)) return &a;
  return nullptr;
}

}  // namespace hostsim
