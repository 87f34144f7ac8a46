// Thin-walled outlines per host type code (the shapes are described in host_conventions.h).
#include "hostsim/section.h"

#include <algorithm>
#include <cmath>

#include "hostsim/host_conventions.h"
#include "hostsim/sim_vec.h"

namespace hostsim {

namespace {

double signed_area(const SectionPiece& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point2& u = p[i];
    const Point2& v = p[(i + 1) % p.size()];
    a += u.y * v.z - v.y * u.z;
  }
  return a / 2;
}

void add(Section* s, SectionPiece p) {
  double a = signed_area(p);
  if (std::fabs(a) < 1e-9) return;
  if (a < 0) p = SectionPiece(p.rbegin(), p.rend());
  s->pieces.push_back(p);
}

void rect(Section* s, double y0, double y1, double z0, double z1) {
  if (y1 - y0 <= 1e-9 || z1 - z0 <= 1e-9) return;
  add(s, {{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}});
}

// A lip hanging from a flange: its base edge runs from (y, z) along z by dz (signed, the wall thickness
// measured along the flange); it reaches `depth` from the flange face along the direction (dir_y, dir_z).
void lip(Section* s, double y, double z, double dz, double dir_y, double dir_z, double depth) {
  if (depth <= 1e-9) return;
  Point2 a{y, z}, b{y, z + dz};
  add(s, {a, b, {b.y + dir_y * depth, b.z + dir_z * depth}, {a.y + dir_y * depth, a.z + dir_z * depth}});
}

// Lipped or plain channel with its web on the -z face, flanges toward +z.
void channel(Section* s, double h, double b_top, double b_bot, double tw, double tf, double lip_top,
             double lip_bot, double lip_angle_deg, double web_inset) {
  double zw = -std::max(b_top, b_bot) / 2;
  if (web_inset > 0) {
    // Sigma web: outer parts at the face, the middle quarter (h/8 either side) stands in by the inset; short sloped
    // links at 60 degrees to the web join it to the face. The rail is punched on its flats: the firm's web lines
    // (50 and 55 from the sheeting face, 65 from the other on a W20516) lie on the outer parts, so a face level
    // pierced at a gauge line meets the flat a cleat's leg lies on, not a link below it.
    double y1 = h / 2 - tf, y3 = h / 8;
    double zi = zw + web_inset - tw;
    double y2 = y3 + (zi - zw) / std::tan(kPi / 3);
    rect(s, y2, y1, zw, zw + tw);
    add(s, {{y3, zi}, {y2, zw}, {y2, zw + tw}, {y3, zi + tw}});
    rect(s, -y3, y3, zi, zi + tw);
    add(s, {{-y2, zw}, {-y3, zi}, {-y3, zi + tw}, {-y2, zw + tw}});
    rect(s, -y1, -y2, zw, zw + tw);
  } else {
    rect(s, -h / 2 + tf, h / 2 - tf, zw, zw + tw);
  }
  rect(s, h / 2 - tf, h / 2, zw, zw + b_top);
  rect(s, -h / 2, -h / 2 + tf, zw, zw + b_bot);
  double a = (lip_angle_deg > 0 && lip_angle_deg < 180 ? lip_angle_deg : 90) * kPi / 180;
  double w = tf / std::sin(a);
  // Lips turn back from the flange tips toward the web's mid-height.
  lip(s, h / 2 - tf, zw + b_top - w, w, -std::sin(a), -std::cos(a), lip_top - tf);
  lip(s, -h / 2 + tf, zw + b_bot - w, w, std::sin(a), -std::cos(a), lip_bot - tf);
}

// The firm's bent rod cleat, on the member's line: a plate whose first leg lies on the face it is laid on (section
// point (u, v) at (y = v, z = u): u from 0 to `foot` on v = 0), bent up by `angle_deg` into a leg `bent` long, then
// square to that leg into the end plate `plate` long; the thickness t lies inside the bends (toward +v on the first
// leg), the pieces meet on the bends' mitres. The box is centred on the line, so the outline keeps its place.
void bent_cleat(Section* s, double bent, double foot, double plate, double t, double angle_deg) {
  const double a = angle_deg * kPi / 180;
  struct UV {
    double u, v;
  };
  const UV d[3] = {{1, 0}, {std::cos(a), std::sin(a)}, {-std::sin(a), std::cos(a)}};
  const double len[3] = {foot, bent, plate};
  UV p[4] = {{0, 0}};
  for (int i = 0; i < 3; ++i) p[i + 1] = {p[i].u + len[i] * d[i].u, p[i].v + len[i] * d[i].v};
  auto normal = [&d](int i) { return UV{-d[i].v, d[i].u}; };  // toward the inside of the bends
  UV in[4];
  in[0] = {p[0].u + t * normal(0).u, p[0].v + t * normal(0).v};
  in[3] = {p[3].u + t * normal(2).u, p[3].v + t * normal(2).v};
  for (int i = 1; i < 3; ++i) {
    // Where the inner faces of legs i - 1 and i meet.
    const UV n0 = normal(i - 1), n1 = normal(i);
    const double k = t / (1 + n0.u * n1.u + n0.v * n1.v);
    in[i] = {p[i].u + k * (n0.u + n1.u), p[i].v + k * (n0.v + n1.v)};
  }
  double half_u = 0, half_v = 0;
  for (int i = 0; i < 3; ++i) add(s, {{p[i].v, p[i].u}, {p[i + 1].v, p[i + 1].u}, {in[i + 1].v, in[i + 1].u}, {in[i].v, in[i].u}});
  for (int i = 0; i < 4; ++i) {
    half_u = std::max({half_u, std::fabs(p[i].u), std::fabs(in[i].u)});
    half_v = std::max({half_v, std::fabs(p[i].v), std::fabs(in[i].v)});
  }
  s->half_height = half_v;
  s->half_width = half_u;
}

// The firm's eaves beam: its web stands in from the box's -z face by `inset` (its outer face there), the top
// flange runs `b_top` from the web's outer face toward +z with its lip turned down at the tip, and the wider bottom
// flange spans the box from the -z face, so it reaches `inset` behind the web. The bottom flange is plain: the
// eaves cleats lie on it 2 above the underside, stand 3 off the web's outer face and reach past its front edge.
void eaves_section(Section* s, double h, double b_top, double b_bot, double t, double lip_top, double inset) {
  const double web = inset > 0 && inset + t < b_bot ? inset : 0;
  const double width = std::max(web + b_top, b_bot), zw = -width / 2, zi = zw + web;
  s->half_width = width / 2;
  rect(s, -h / 2 + t, h / 2 - t, zi, zi + t);
  rect(s, h / 2 - t, h / 2, zi, zi + b_top);
  rect(s, -h / 2, -h / 2 + t, zw, zw + b_bot);
  lip(s, h / 2 - t, zi + b_top - t, t, -1, 0, lip_top - t);
}

}  // namespace

Section make_section(const Profile& p, int heel_y, int heel_z) {
  Section s;
  const auto& d = p.dims;
  double h = d[0], b = d[1];
  s.half_height = h / 2;
  s.half_width = b / 2;
  if (!(h > 0)) return s;
  switch (p.type) {
    case kProfI:
    case kProfDetail51: {
      double b2 = d[6] > 0 ? d[6] : b, tw = d[2], tf1 = d[3], tf2 = d[8] > 0 ? d[8] : tf1;
      s.half_width = std::max(b, b2) / 2;
      rect(&s, h / 2 - tf1, h / 2, -b / 2, b / 2);
      rect(&s, -h / 2 + tf2, h / 2 - tf1, -tw / 2, tw / 2);
      rect(&s, -h / 2, -h / 2 + tf2, -b2 / 2, b2 / 2);
      break;
    }
    case kProfAngle: {
      if (p.bent) {
        bent_cleat(&s, h, b, d[5], d[3] > 0 ? d[3] : d[2], d[7]);
        break;
      }
      // The z-leg along the heel's y face, the y-leg on the heel's z face.
      const double ty = d[2] > 0 ? d[2] : d[3], tz = d[3] > 0 ? d[3] : ty;
      const double hy = heel_y < 0 ? -h / 2 : h / 2, hz = heel_z < 0 ? -b / 2 : b / 2;
      const double iy = hy - (heel_y < 0 ? -tz : tz), iz = hz - (heel_z < 0 ? -ty : ty);  // the legs' inner faces
      rect(&s, std::min(hy, iy), std::max(hy, iy), -b / 2, b / 2);
      rect(&s, std::min(iy, -hy), std::max(iy, -hy), std::min(hz, iz), std::max(hz, iz));
      break;
    }
    case kProfChannel:
    case kProfEavesOther:
      channel(&s, h, b, b, d[2], d[3] > 0 ? d[3] : d[2], 0, 0, 90, 0);
      break;
    case kProfPlate:
      s.half_width = d[1] / 2;
      rect(&s, -h / 2, h / 2, -d[1] / 2, d[1] / 2);
      break;
    case kProfRound:
    case kProfTube: {
      const int n = 16;
      double r = h / 2, ri = p.type == kProfTube && d[2] > 0 && d[2] < r ? r - d[2] : 0;
      s.half_width = r;
      if (ri <= 0) {
        SectionPiece c;
        for (int i = 0; i < n; ++i) c.push_back({r * std::cos(2 * kPi * i / n), r * std::sin(2 * kPi * i / n)});
        add(&s, c);
      } else {
        for (int i = 0; i < n; ++i) {
          double a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
          add(&s, {{r * std::cos(a0), r * std::sin(a0)}, {r * std::cos(a1), r * std::sin(a1)},
                   {ri * std::cos(a1), ri * std::sin(a1)}, {ri * std::cos(a0), ri * std::sin(a0)}});
        }
      }
      break;
    }
    case kProfBox: {
      double tw = d[2], tf = d[3] > 0 ? d[3] : tw;
      rect(&s, h / 2 - tf, h / 2, -b / 2, b / 2);
      rect(&s, -h / 2, -h / 2 + tf, -b / 2, b / 2);
      rect(&s, -h / 2 + tf, h / 2 - tf, -b / 2, -b / 2 + tw);
      rect(&s, -h / 2 + tf, h / 2 - tf, b / 2 - tw, b / 2);
      break;
    }
    case kProfTee: {
      double ts = d[2], tf = d[3] > 0 ? d[3] : ts;
      rect(&s, h / 2 - tf, h / 2, -b / 2, b / 2);
      rect(&s, -h / 2, h / 2 - tf, -ts / 2, ts / 2);
      break;
    }
    case kProfZ:
    case kProfPurlin26: {
      // Web centred at z = 0; top flange toward -z, bottom toward +z; lips turn back toward mid-height.
      double t = d[2], b1 = b, b2 = d[6] > 0 ? d[6] : b, c1 = d[3], c2 = d[8] > 0 ? d[8] : c1;
      double a = (d[7] > 0 && d[7] < 180 ? d[7] : 90) * kPi / 180, w = t / std::sin(a);
      s.half_width = std::max(b1, b2) - t / 2;
      rect(&s, -h / 2 + t, h / 2 - t, -t / 2, t / 2);
      rect(&s, h / 2 - t, h / 2, -(b1 - t / 2), t / 2);
      rect(&s, -h / 2, -h / 2 + t, -t / 2, b2 - t / 2);
      lip(&s, h / 2 - t, -(b1 - t / 2), w, -std::sin(a), std::cos(a), c1 - t);
      lip(&s, -h / 2 + t, b2 - t / 2 - w, w, std::sin(a), -std::cos(a), c2 - t);
      break;
    }
    case kProfCSingle:
    case kProfLippedC:
    case kProfLippedC17:
    case kProfLippedC18:
      channel(&s, h, b, b, d[2], d[2], d[3], d[8] > 0 ? d[8] : d[3], d[7], 0);
      break;
    case kProfSigma:
      channel(&s, h, b, b, d[2], d[2], d[3], d[8] > 0 ? d[8] : d[3], d[7], d[4]);
      break;
    case kProfEaves:
      eaves_section(&s, h, d[6] > 0 ? d[6] : b, b, d[2], d[3], d[4]);
      break;
    default:
      // A code without an outline of its own: a closed box of the profile's size and wall.
      rect(&s, -h / 2, h / 2, -(b > 0 ? b : h) / 2, (b > 0 ? b : h) / 2);
      break;
  }
  return s;
}

}  // namespace hostsim
