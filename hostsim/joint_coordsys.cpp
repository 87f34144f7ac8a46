// The joint and detail coordinate-system rule stated in joint_coordsys.h.
#include "hostsim/joint_coordsys.h"

#include <cmath>

#include "hostsim/host_conventions.h"

namespace hostsim {

namespace {

// Builds the frame of a joint or detail from the member axes, an up vector and an optional x
// direction, and returns it as eight global points or an error code. Both entry points test up
// before they look up the primary, so a near-zero up gives error 1 even when the primary does not
// exist. The joint frame keeps x and derives y, while the detail frame keeps up as y and derives
// x. fill_axes writes points 0 to 5, and each caller adds the last two.
double distance_to_line(const Vec& q, const Vec& o, const Vec& dir) {
  Vec d = q - o;
  return norm(d - dir * dot(d, dir));
}

Vec foot_on_line(const Vec& q, const Vec& o, const Vec& dir) { return o + dir * dot(q - o, dir); }

CoordSysAnswer failed(int error) {
  CoordSysAnswer a;
  a.result = 0;
  a.error = error;
  return a;
}

void fill_axes(CoordSysAnswer* a, const Vec& O, const Vec& x, const Vec& y, const Vec& z, const PartFrame& prim) {
  a->result = 1;
  a->error = 0;
  a->points[0] = O;
  a->points[1] = O + x * 1000.0;
  a->points[2] = O + y * 1000.0;
  a->points[3] = O + z * 1000.0;
  a->points[4] = prim.origin;
  a->points[5] = prim.x_point;
}

}  // namespace

CoordSysAnswer joint_coord_system(const Model& model, int primary, int secondary, const Vec& u, const Vec& v) {
  if (norm(u) < kGeomTol) return failed(1);
  PartFrame pf;
  if (!model.part_frame(primary, &pf)) return failed(2);
  const Vec p = pf.x;
  PartFrame sf;
  bool has_sec = secondary > 0 && secondary != primary && model.part_frame(secondary, &sf);
  bool has_v = norm(v) >= kGeomTol;

  Vec O, x;
  if (has_sec) {
    double ds = distance_to_line(sf.origin, pf.origin, p), dx = distance_to_line(sf.x_point, pf.origin, p);
    bool x_far = dx >= ds - kGeomTol;
    Vec F = x_far ? sf.x_point : sf.origin;
    Vec N = x_far ? sf.origin : sf.x_point;
    Vec walk = unit(N - F);
    double reach = norm(N - F) + kJointWalkLength;
    bool hit = false;
    // Distances count from the far end F along walk. Ranges that end behind F or begin beyond
    // reach are passed over, and the clamp to 0 puts the origin at F when F is already inside the
    // solid. With F at x = 3000 and walk toward -x, an entry at 2996.45 gives x = 3.55.
    for (const auto& iv : line_intervals(model.part_solid(primary), F, walk)) {
      if (iv.second < 0 || iv.first > reach) continue;
      O = F + walk * std::max(iv.first, 0.0);
      hit = true;
      break;
    }
    if (!hit) {
      Vec s = sf.x;
      Vec c = cross(p, s);
      if (norm(c) < kGeomTol) {
        O = foot_on_line(N, pf.origin, p);
      } else {
        // Crossing members (a purlin resting on a rafter): the point of the secondary's axis nearest to the
        // primary's axis, so the joint sits on the secondary's own line above the primary's centre line.
        Vec w0 = pf.origin - sf.origin;
        double b = dot(p, s), d = dot(p, w0), e = dot(s, w0);
        // p and s are unit vectors, so the divisor nears zero only for near-parallel axes, which
        // the branch above has taken.
        double t = (e - b * d) / (1 - b * b);
        O = sf.origin + s * t;
      }
    }
    x = has_v ? unit(v) : unit(F - N);
  } else {
    O = pf.origin;
    x = has_v ? unit(v) : p;
  }

  Vec uu = unit(u);
  Vec y;
  Vec w = cross(p, x);
  if (norm(w) >= kGeomTol) {
    y = unit(w);
    double yu = dot(y, uu);
    // y is turned toward up; when y is square to up, the sign that gives z a positive share of up
    // is chosen instead.
    if (yu < -kGeomTol || (std::fabs(yu) <= kGeomTol && dot(cross(x, y), uu) < 0)) y = neg(y);
  } else {
    Vec t = u - x * dot(u, x);
    // The limit scales with the length of u, so the angle between up and x decides the error, not
    // how long up was given.
    if (norm(t) < kGeomTol * norm(u)) return failed(1);
    y = unit(t);
  }
  Vec z = cross(x, y);

  CoordSysAnswer a;
  fill_axes(&a, O, x, y, z, pf);
  a.points[6] = has_sec ? sf.origin : pf.origin;
  a.points[7] = has_sec ? sf.x_point : pf.x_point;
  return a;
}

CoordSysAnswer detail_coord_system(const Model& model, int primary, const Vec& R, const Vec& u, const Vec& v) {
  if (norm(u) < kGeomTol) return failed(1);
  PartFrame pf;
  if (!model.part_frame(primary, &pf)) return failed(2);
  Vec y = unit(u);
  Vec d = norm(v) >= kGeomTol ? v : pf.x;
  Vec t = d - y * dot(d, y);
  if (norm(t) < kGeomTol * norm(d)) return failed(1);
  Vec x = unit(t);
  Vec z = cross(x, y);
  Vec O = foot_on_line(R, pf.origin, pf.x);
  CoordSysAnswer a;
  fill_axes(&a, O, x, y, z, pf);
  a.points[6] = R;
  // Uses d before it was made square to up, so on a sloping member this point leaves the x axis.
  a.points[7] = O + unit(d) * 1000.0;
  return a;
}

}  // namespace hostsim
