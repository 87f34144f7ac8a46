// The point/vector value type of the whole system: three doubles in
// millimetres. It also travels inside host records over the link, so it must
// stay a 24-byte, standard-layout, trivially copyable record.
#pragma once

#include <type_traits>

struct geo_point_s {
  double x;
  double y;
  double z;

  geo_point_s() : x(0.0), y(0.0), z(0.0) {}
  geo_point_s(double px, double py, double pz) : x(px), y(py), z(pz) {}
  geo_point_s(const geo_point_s&) = default;
  geo_point_s& operator=(const geo_point_s&) = default;

  // Exchanges the coordinates with other; returns this point.
  geo_point_s& Swap(geo_point_s& other);

  geo_point_s operator+(const geo_point_s& v) const;
  geo_point_s operator*(double s) const;
  geo_point_s CrossProduct(const geo_point_s& v) const;
  double Length() const;
  // Scales to length L when the current length is above m; returns the
  // length the point has afterwards.
  double SetLength(double L, double m);
  // Unit copy; a vector of length 0.01 or less comes back unchanged.
  geo_point_s Unit() const;

  void set_x(double v) { x = v; }
  void set_y(double v) { y = v; }
  void set_z(double v) { z = v; }
};

static_assert(sizeof(geo_point_s) == 24, "geo_point_s crosses the host link as 24 bytes");
static_assert(std::is_standard_layout<geo_point_s>::value, "geo_point_s must stay standard layout");
static_assert(std::is_trivially_copyable<geo_point_s>::value, "geo_point_s must stay trivially copyable");

// Points closer than 0.01 (squared distance at most 1e-4) are equal.
bool operator==(const geo_point_s& a, const geo_point_s& b);
bool operator!=(const geo_point_s& a, const geo_point_s& b);
geo_point_s operator-(const geo_point_s& a, const geo_point_s& b);
geo_point_s operator*(double s, const geo_point_s& p);
