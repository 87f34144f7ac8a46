// Oriented bounding boxes: value, equality, validity, a text form that reads as
// source code, separating-axis overlap, corners, and construction from an
// axis-aligned box given in a coordinate system.
#pragma once

#include <array>
#include <string>

#include "geometry/geo_coord_sys.h"
#include "geometry/geo_point.h"

namespace geometry {

struct OBB_s {
  geo_point_s c;     // centre
  geo_point_s u[3];  // axes
  double e[3];       // half extents along u[0], u[1], u[2]; a negative one makes the box invalid

  // Zero centre and axes, every half extent -100: invalid until filled.
  OBB_s();
  OBB_s(const geo_point_s& centre, const geo_point_s* axes, const double* extents);

  bool operator==(const OBB_s& other) const;
  bool IsValid() const;
  // Declaration and member assignments of box OBB<number>, each line led by prefix.
  std::string ToString(int number, const std::string& prefix) const;
};

// Fifteen-axis separating-axis test; the tolerance is added to every absolute
// axis product. False when either box is invalid.
bool OBBOverlap(const OBB_s& a, const OBB_s& b, double tolerance);
// Signs of (u0 e0, u1 e1, u2 e2) added to c: ---, +--, +-+, --+, -+-, ++-, +++, -++.
std::array<geo_point_s, 8> OBBCorners(const OBB_s& box);
OBB_s OBBFromBox(const geo_point_s& min, const geo_point_s& max, const CoordSys_s& system);

}  // namespace geometry
