// The clash rule's allowances: each a rule in words and the test of a contact it allows.
#include "hostsim/model_check_allowances.h"

#include <cmath>
#include <limits>

#include "hostsim/host_conventions.h"
#include "hostsim/section.h"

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
// same way, and every corner of what they share lies in the slab across both webs, give or take the allowance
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
  if (std::fabs(std::fabs(dot(fa.x, fb.x)) - 1) > 1e-9 || std::fabs(std::fabs(dot(fa.z, fb.z)) - 1) > 1e-9)
    return false;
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

// A section's wall (byte 32: the thickness of the cold-rolled and eaves sections), 0 when it has none. A contact
// through walls is no deeper than the thinner of them, within rounding of the solids.
double wall_of(const Profile& p) { return p.dims[2] > 0 ? p.dims[2] : 0; }
bool through_walls(double depth, double wall) { return wall > 0 && depth <= wall + 1e-6; }

// A point in a part's frame: along its axis, up its depth, across its width.
Vec in_frame(const PartFrame& f, const Vec& v) {
  const Vec d = v - f.origin;
  return {dot(f.x, d), dot(f.y, d), dot(f.z, d)};
}

// A made part that comes across a thin-walled member (its axis at 45 degrees or more to the member's) and ends
// inside the member's outline, the material they share no deeper than the member's wall: the part runs on across
// the member's walls there (a strut or cleat whose end the model does not snip or notch to the member it meets, as
// the firm's fabrication does; the catalogue's square sections cannot show it). A part along the member (a sleeve,
// a plate in its web) is not one, nor is a part that passes through the member, both its ends outside.
bool end_in_outline(const Model& m, const ClashContact& c) {
  Profile po;
  PartFrame fp, fo;
  if (!m.part_profile(c.other, &po) || !through_walls(c.depth, wall_of(po)) || c.corners.empty()) return false;
  if (!m.part_frame(c.part, &fp) || !m.part_frame(c.other, &fo)) return false;
  if (std::fabs(dot(fp.x, fo.x)) > std::sqrt(0.5)) return false;
  const Section s = make_section(po);
  const double tol = 1e-6;
  for (const Vec& end : {fp.origin, fp.x_point}) {
    const Vec e = in_frame(fo, end);
    if (e.x > -tol && e.x < fo.length + tol && std::fabs(e.y) < s.half_height + tol &&
        std::fabs(e.z) < s.half_width + tol)
      return true;
  }
  return false;
}

// The firm's eaves beam (type 27): its top flange runs from the web over the open side, and with the web set in
// from the box's -z face its bottom flange reaches behind the web. A part laid along the web as on a plain
// section and reaching past the beam's depth (the eaves stiffener, a channel whose flanges go over the top flange
// and under the bottom one) crosses the flange on its way by the flange's thickness: every corner of the shared
// material lies in the top or the bottom flange, and the part reaches beyond that flange's outer face.
bool eaves_beam_flange_crossed(const Model& m, const ClashContact& c) {
  Profile po;
  PartFrame fp, fo;
  if (!m.part_profile(c.other, &po) || po.type != kProfEaves || c.corners.empty()) return false;
  if (!m.part_frame(c.part, &fp) || !m.part_frame(c.other, &fo) || std::fabs(dot(fp.x, fo.x)) < std::sqrt(0.5))
    return false;
  const double t = wall_of(po), h = po.dims[0], tol = 1e-6;
  if (!through_walls(c.depth, t)) return false;
  bool top = true, bottom = true;
  for (const Vec& v : c.corners) {
    const double y = in_frame(fo, v).y;
    top = top && y >= h / 2 - t - tol;
    bottom = bottom && y <= -h / 2 + t + tol;
  }
  if (!top && !bottom) return false;
  double lo = 0, hi = 0;
  for (const ConvexPiece& piece : m.part_solid(c.part).pieces)
    for (const Vec& v : piece_vertices(piece)) {
      const double y = in_frame(fo, v).y;
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
  return top ? hi > h / 2 + tol : lo < -h / 2 - tol;
}

}  // namespace

const std::vector<ClashAllowance>& clash_allowances() {
  static const std::vector<ClashAllowance> rules = {
      {"Z sections nest web on web", nested_z_webs},
      {"a part across a thin-walled member ends inside it, over its walls (ends are not snipped)", end_in_outline},
      {"a part along the eaves beam's web, reaching past its depth, crosses its flanges", eaves_beam_flange_crossed},
  };
  return rules;
}

const ClashAllowance* clash_allowance_for(const Model& m, const ClashContact& c) {
  for (const ClashAllowance& a : clash_allowances())
    if (a.applies(m, c)) return &a;
  return nullptr;
}

}  // namespace hostsim
