// Boost.Geometry's area booleans behind BoostPolygonForTests: the only file
// that instantiates Boost's overlay.
#include "geometry/boolean_oracle_for_tests.h"

// Exact floating-point overlay; the default integer rescaling moves crossings by 1e-5.
#define BOOST_GEOMETRY_NO_ROBUSTNESS
// Boost.Geometry still includes headers that Boost itself has deprecated (boost/detail/no_exceptions_support.hpp),
// each of which prints a note on every compile: Boost's own affair, not a fault of this file.
#ifndef BOOST_ALLOW_DEPRECATED_HEADERS
#define BOOST_ALLOW_DEPRECATED_HEADERS
#endif
#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include "geometry/boolean.h"

namespace bg = boost::geometry;

namespace {

using BPoint = bg::model::d2::point_xy<double>;
using BPoly = bg::model::polygon<BPoint, false, false>;  // counter-clockwise, open
using BMulti = bg::model::multi_polygon<BPoly>;
using BBox = bg::model::box<BPoint>;

template <class G>
double area_of(const G& a, const G& b, int op) {
  BMulti out;
  if (op == GEO_BOOLEAN_UNION) bg::union_(a, b, out);
  if (op == GEO_BOOLEAN_INTERSECTION) bg::intersection(a, b, out);
  if (op == GEO_BOOLEAN_DIFFERENCE) bg::difference(a, b, out);
  return bg::area(out);
}

}  // namespace

struct BoostPolygonForTests::Impl {
  BPoly p;
};

BoostPolygonForTests::BoostPolygonForTests(const std::vector<geo_point_s>& outer,
                                           const std::vector<std::vector<geo_point_s>>& holes)
    : impl_(new Impl) {
  for (const geo_point_s& q : outer) impl_->p.outer().push_back(BPoint(q.x, q.y));
  for (const std::vector<geo_point_s>& h : holes) {
    impl_->p.inners().emplace_back();
    for (const geo_point_s& q : h) impl_->p.inners().back().push_back(BPoint(q.x, q.y));
  }
  bg::correct(impl_->p);
}

BoostPolygonForTests::~BoostPolygonForTests() = default;

bool BoostPolygonForTests::runs_fast() {
// The oracle itself is compiled without the sanitizers in a sanitizer build; the geometry it checks is not.
#if defined(QZ_SANITIZED_BUILD) || defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#endif
#endif
#ifdef __OPTIMIZE__
  return true;
#else
  return false;
#endif
}

double BoostPolygonForTests::boolean_area(const BoostPolygonForTests& other, int op) const {
  return area_of(impl_->p, other.impl_->p, op);
}

bool BoostPolygonForTests::within(const BoostPolygonForTests& other) const {
  return bg::within(impl_->p, other.impl_->p);
}

double BoostPolygonForTests::boolean_area_in_cells(const BoostPolygonForTests& other, int op, int cells) const {
  // The box around both outer rings, a millimetre wider on every side.
  double x0 = impl_->p.outer()[0].x(), y0 = impl_->p.outer()[0].y(), x1 = x0, y1 = y0;
  for (const BPoly* p : {&impl_->p, &other.impl_->p})
    for (const BPoint& q : p->outer()) {
      x0 = std::min(x0, q.x()), y0 = std::min(y0, q.y());
      x1 = std::max(x1, q.x()), y1 = std::max(y1, q.y());
    }
  const double w = x1 - x0 + 2, h = y1 - y0 + 2;
  x0 -= 1, y0 -= 1;
  double area = 0;
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      const BBox cell(BPoint(x0 + w * i / cells, y0 + h * j / cells),
                      BPoint(x0 + w * (i + 1) / cells, y0 + h * (j + 1) / cells));
      BMulti ca, cb;
      bg::intersection(impl_->p, cell, ca);
      bg::intersection(other.impl_->p, cell, cb);
      area += area_of(ca, cb, op);
    }
  return area;
}
