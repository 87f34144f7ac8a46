// The flat function interface: every forwarder is called beside its target
// on identical inputs. The unchanged forwarders run from their own list over
// a sample world whose data differ per argument position, so a wrong target
// or a wrong argument order shows as a different result or world; the
// adapting forwarders, the ones that own memory and the four functions of
// their own have rows of their own.
#include "geometry/geo_flat.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "geometry/geo_frame.h"
#include "geometry/geo_intersect.h"
#include "geometry/geo_point_array.h"
#include "geometry/geo_point_in_polygon.h"
#include "geometry/geo_point_ops.h"
#include "geometry/geo_polygon.h"
#include "geometry/geo_transform.h"
#include "geometry/geo_vector.h"
#include "geometry/geo_vertex_list.h"
#include "tools/interface/tool_memory.h"

#include "geometry/geo_callback_for_tests.h"

namespace geo_flat_test {

// Each argument position indexes its own slot, so a listed function may take at most 12 parameters
// if a later one reads sample data; raise this number before adding a longer signature.
const int kSlots = 12;  // argument positions
// Counts passed by value are 3 to 5, far below 24, so the functions stay within an array even when
// they use a count several times over.
const int kPoints = 24;

// Sample data, one set per argument position.
struct World {
  // Mutable on purpose: functions write their output into these arrays through the same pointers
  // that supply input, and the comparison of whole worlds then sees the output.
  geo_point_s pts[kSlots][kPoints];
  double dbl[kSlots][8];
  int ints[kSlots][kPoints];
  geometry::Line_s lines[kSlots];
  geometry::PlanePoints_s planes[kSlots];
  geo_extrema_s boxes[kSlots];
  geometry::ContourVertex_s cv[kSlots][kPoints];
  geo_matrix_s mats[kSlots];

  // Restores every field, so nothing a previously checked function wrote can leak into the next
  // check. The memset comes first because the worlds are compared as raw bytes: bytes that no
  // assignment below touches, such as attributes of cv past the first, must be equal too.
  void fill() {
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    for (int k = 0; k < kSlots; ++k) {
      for (int i = 0; i < kPoints; ++i) {
        // A convex counter-clockwise ring, different per slot, slightly out of plane.
        const double a = i * 2 * M_PI / kPoints + 0.1 * k;
        // The ripple of 0, 1 or 2 keeps neighbouring radii different without denting the ring.
        // Slot 2, point 4 has radius 100 + 14 + 1 = 115 around the centre (20, -10), at height
        // 2.04.
        const double r = 100 + 7 * k + (i % 3);
        pts[k][i] = geo_point_s(10 * k + r * std::cos(a), -5 * k + r * std::sin(a), k + 0.01 * i);
        // Values run 4, 5, 6 and repeat, so they remain valid as small counts or as indices into
        // the 24 points.
        ints[k][i] = 4 + (i % 3);
        cv[k][i].p = pts[k][i];
        cv[k][i].tag1 = k;
        cv[k][i].tag2 = i;
        cv[k][i].attr[0] = 0.5 * i;
        cv[k][i].extra = k + i;
      }
      // Slots do not overlap: a slot spans 7 * 1.5 = 10.5 while the next starts 11 higher. Slot 0
      // holds 3 to 13.5 and slot 1 holds 14 to 24.5, so a value read from the wrong position is a
      // different number.
      for (int j = 0; j < 8; ++j) dbl[k][j] = 3.0 + 11.0 * k + 1.5 * j;
      lines[k] = {geo_point_s(k, 2 * k, 0), geo_point_s(100 + k, 40 - k, 3)};
      planes[k] = {geo_point_s(0, 0, k), geo_point_s(100, 0, k + 1), geo_point_s(0, 100, k)};
      // The lower bounds stay below the upper ones for every slot; at k = 11 the box is -21 to 61,
      // -9 to 49 and -5 to 16. Larger slot counts shrink the y range by 2 each.
      boxes[k] = {-10.0 - k, -20.0 + k, -5.0, 50.0 + k, 60.0 - k, 5.0 + k};
      geo_matrix_identity(&mats[k]);
      // Slot 0 keeps the plain identity, while later slots depart from it by a growing amount, so
      // two matrix arguments exchanged by mistake give different results.
      mats[k].m[1] = 0.1 * k;
      mats[k].m[9] = 5.0 * k;
    }
  }
};

// Chosen by exact parameter type. A type without a specialisation below silently receives a zero
// value or a null pointer, so a new kind of parameter in the list needs its own specialisation if
// its check is to run on real data.
template <typename T>
struct Arg {
  static T get(World&, int) { return T{}; }  // kinds the rows of their own cover
};
template <>
struct Arg<int> {
  // Gives 3, 4, 5 by position and then repeats, so neighbouring integers differ while each is
  // usable as a count of at least a triangle.
  static int get(World&, int pos) { return 3 + pos % 3; }
};
template <>
struct Arg<double> {
  // Distinct for each position and never zero: position 0 gives 0.25, position 2 gives 1.75.
  static double get(World&, int pos) { return 0.25 + 0.75 * pos; }
};
template <>
struct Arg<geo_point_s> {
  // Takes the point on the diagonal, slot and index both equal to the position, so two points
  // passed by value differ in every check.
  static geo_point_s get(World& w, int pos) { return w.pts[pos][pos % kPoints]; }
};
template <>
struct Arg<geo_point_s*> {
  static geo_point_s* get(World& w, int pos) { return w.pts[pos]; }
};
// The const and the writable pointer are different types to the template, so each needs its own
// entry even though both hand out the same array.
template <>
struct Arg<const geo_point_s*> {
  static const geo_point_s* get(World& w, int pos) { return w.pts[pos]; }
};
template <>
struct Arg<int*> {
  static int* get(World& w, int pos) { return w.ints[pos]; }
};
template <>
struct Arg<double*> {
  static double* get(World& w, int pos) { return w.dbl[pos]; }
};
template <>
struct Arg<const double*> {
  static const double* get(World& w, int pos) { return w.dbl[pos]; }
};
template <>
struct Arg<const geometry::Line_s*> {
  static const geometry::Line_s* get(World& w, int pos) { return &w.lines[pos]; }
};
template <>
struct Arg<geometry::Line_s*> {
  static geometry::Line_s* get(World& w, int pos) { return &w.lines[pos]; }
};
template <>
struct Arg<const geometry::PlanePoints_s*> {
  static const geometry::PlanePoints_s* get(World& w, int pos) { return &w.planes[pos]; }
};
template <>
struct Arg<geo_extrema_s*> {
  static geo_extrema_s* get(World& w, int pos) { return &w.boxes[pos]; }
};
template <>
struct Arg<const geo_extrema_s*> {
  static const geo_extrema_s* get(World& w, int pos) { return &w.boxes[pos]; }
};
template <>
struct Arg<const geo_matrix_s*> {
  static const geo_matrix_s* get(World& w, int pos) { return &w.mats[pos]; }
};
template <>
struct Arg<geometry::ContourVertex_s*> {
  static geometry::ContourVertex_s* get(World& w, int pos) { return w.cv[pos]; }
};
template <>
struct Arg<const geometry::ContourVertex_s*> {
  static const geometry::ContourVertex_s* get(World& w, int pos) { return w.cv[pos]; }
};

template <typename R, typename... A, size_t... I>
R invoke(R (*f)(A...), World& w, std::index_sequence<I...>) {
  return f(Arg<A>::get(w, static_cast<int>(I))...);
}

// Returned pointers refer to different worlds and can't be equal, so their distance from the start
// of their own world is compared instead. A pointer to pts[1][0] must give 24 points' worth of
// bytes on both sides. This works only for results that point into the world, not for freshly
// allocated memory.
template <typename R>
void expect_same_result(const char* name, const R& a, const World& wa, const R& b, const World& wb) {
  if constexpr (std::is_pointer<R>::value) {
    const char* pa = reinterpret_cast<const char*>(a);
    const char* pb = reinterpret_cast<const char*>(b);
    const char* base_a = reinterpret_cast<const char*>(&wa);
    const char* base_b = reinterpret_cast<const char*>(&wb);
    // Null must match null before offsets mean anything; the subtraction runs only when both
    // pointers are set.
    EXPECT_EQ(a == nullptr, b == nullptr) << name;
    if (a && b) {
      EXPECT_EQ(pa - base_a, pb - base_b) << name;
    }
  } else {
    // Compares bits, not values: two identical NaN results agree, which == would reject, and 0.0
    // against -0.0 is reported as a difference.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(R)), 0) << name;
  }
}

// The two identical worlds the forwarder and its target run on. Kept out of
// the template below, which is instantiated once per signature.
World& world_a() {
  // Static storage keeps this large object off the stack and lets all checks share it, which is
  // why the worlds must be refilled before every use.
  static World w;
  return w;
}
World& world_b() {
  static World w;
  return w;
}
void fill_worlds() {
  world_a().fill();
  world_b().fill();
}
void expect_same_worlds(const char* name) {
  // Comparing the whole world spares the check from knowing which arguments are outputs, and also
  // catches a write to an argument that should have stayed untouched.
  EXPECT_EQ(std::memcmp(&world_a(), &world_b(), sizeof(World)), 0) << name << " changed its arguments differently";
}

// Runs the forwarder and its target on two identical worlds; results and
// worlds must agree.
template <typename R, typename... A>
void check_same(const char* name, R (*api)(A...), R (*target)(A...)) {
  // Refill, run both, compare results, compare worlds: the order matters, since the previous check
  // may have left changed data and the result comparison needs the worlds at their fixed
  // addresses.
  fill_worlds();
  World& wa = world_a();
  World& wb = world_b();
  // A void function has no result to store, and the other branch would not compile for it, so the
  // choice must be made at compile time.
  if constexpr (std::is_void<R>::value) {
    invoke(api, wa, std::index_sequence_for<A...>{});
    invoke(target, wb, std::index_sequence_for<A...>{});
  } else {
    R ra = invoke(api, wa, std::index_sequence_for<A...>{});
    R rb = invoke(target, wb, std::index_sequence_for<A...>{});
    expect_same_result(name, ra, wa, rb, wb);
  }
  expect_same_worlds(name);
}

class GeoFlat : public ::testing::Test {
 protected:
  void SetUp() override {
    geometry::GlobalTransformationCallback* p = new StandInCallback;
    // The swap installs the new callback and hands back the one that was installed before, which
    // this function now owns and deletes. Deleting null is harmless if there was none.
    geo_swap_global_transformation_callback(&p);
    delete p;
  }
  void TearDown() override {
    geometry::GlobalTransformationCallback* p = nullptr;
    // Swapping in null returns the callback set by SetUp, so the delete releases it and no test
    // leaves a callback behind for the next.
    geo_swap_global_transformation_callback(&p);
    delete p;
  }
};

// Forwarders whose generated check would only pass nulls or allocate: their
// own rows below call them on real objects.
const std::set<std::string> kOwnRows = {"geo_api_vertex_alloc", "geo_api_area_cursor_create",
                                        "geo_api_polygon_boolean"};

TEST_F(GeoFlat, EveryUnchangedForwarderReachesItsTarget) {
  int checked = 0;
// The cast to the listed signature selects the right overload and stops compilation if either
// function does not have exactly that signature. Both pointers then share one type, which
// check_same requires. The args column isn't needed here.
#define X(R, api, target, params, args)                                                 \
  if (!kOwnRows.count(#api)) {                                                          \
    check_same(#api, static_cast<R(*) params>(&api), static_cast<R(*) params>(&target)); \
    ++checked;                                                                          \
  }
#include "geometry/geo_flat_list.h"
#undef X
  // Guards against a loop that checks nothing: an emptied or wrongly expanded list would otherwise
  // pass.
  EXPECT_GT(checked, 150);
}

// The name of each forwarder is its target's name in lower-case words joined
// by underscores, without namespace and leading geo_, behind geo_api_; two
// forwarders have names of their own.
std::string flat_name_of(std::string target) {
  if (target == "geometry::LineLineIntersection") return "geo_line_line_intersection_in_plane";
  if (target == "geometry::LinePlaneIntersection") return "geo_api_line_plane_intersection_normal";
  const std::string ns = "geometry::";
  // The namespace has to go first, because the geo_ prefix is looked for only at the start of what
  // remains.
  if (target.compare(0, ns.size(), ns) == 0) target = target.substr(ns.size());
  if (target.compare(0, 4, "geo_") == 0) target = target.substr(4);
  std::string out;
  for (size_t i = 0; i < target.size(); ++i) {
    const char c = target[i];
    if (std::isupper(static_cast<unsigned char>(c))) {
      // An underscore goes before a capital that follows a lower-case letter or a digit. In
      // ArcCentreXY the X follows e and gets one, while Y follows a capital at the end of the name
      // and gets none, leaving arc_centre_xy.
      const bool after_lower = i > 0 && (std::islower(static_cast<unsigned char>(target[i - 1])) ||
                                         std::isdigit(static_cast<unsigned char>(target[i - 1])));
      // The last capital of a run opens a new word when a lower-case letter follows it. In
      // DistanceXYSquared the S follows Y and precedes q, so the result is distance_xy_squared and
      // not distance_xysquared.
      const bool word_start = i > 0 && std::isupper(static_cast<unsigned char>(target[i - 1])) &&
                              i + 1 < target.size() && std::islower(static_cast<unsigned char>(target[i + 1]));
      if (after_lower || word_start) out += '_';
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      out += c;
    }
  }
  return "geo_api_" + out;
}

TEST(GeoFlatNames, EveryForwarderIsNamedAfterItsTarget) {
  // Fixed examples test the conversion itself before it is used to judge the list.
  EXPECT_EQ(flat_name_of("geometry::ArcCentreXY"), "geo_api_arc_centre_xy");
  EXPECT_EQ(flat_name_of("geometry::PointLineDistanceXYSquared"), "geo_api_point_line_distance_xy_squared");
  EXPECT_EQ(flat_name_of("geo_extrema_merge"), "geo_api_extrema_merge");
  struct Row {
    const char* api;
    const char* target;
  };
  // The same list is expanded again with another X, this time into pairs of strings; the undef
  // after each use is what allows the redefinition.
  const Row rows[] = {
#define X(R, api, target, params, args) {#api, #target},
#include "geometry/geo_flat_list.h"
#undef X
  };
  std::set<std::string> names;
  for (const Row& r : rows) {
    EXPECT_EQ(flat_name_of(r.target), r.api);
    // The insertion reports false for a name already present, so a forwarder listed twice fails
    // here.
    EXPECT_TRUE(names.insert(r.api).second) << r.api;
  }
}

// ---------------------------------------------------------------- adaptations

std::vector<geo_point_s> square(double x0, double y0, double s) {
  // Corners run counter-clockwise from the lower left at height 0.
  return {{x0, y0, 0}, {x0 + s, y0, 0}, {x0 + s, y0 + s, 0}, {x0, y0 + s, 0}};
}

bool same_point(const geo_point_s& a, const geo_point_s& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(GeoFlat, AdaptingForwarders) {
  World w;
  w.fill();
  // Count and distance by pointer or by value.
  {
    geo_point_s out1[5], out2[5], out3[5];
    const int n = 5;
    const double s = 2.5;
    // Stops the test if the counts differ, before the output points are compared. The by-value
    // form below must produce the same five points, and a null count yields 0.
    ASSERT_EQ(geo_api_offset_polyline_xy_by_pointer(&n, w.pts[0], &s, out1), geometry::OffsetPolylineXY(5, w.pts[0], 2.5, out2));
    geo_api_offset_polyline_xy(5, w.pts[0], 2.5, out3);
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(same_point(out1[i], out2[i]));
      EXPECT_TRUE(same_point(out3[i], out2[i]));
    }
    EXPECT_EQ(geo_api_offset_polyline_xy_by_pointer(nullptr, w.pts[0], &s, out1), 0);
  }
  // The snap distance 0.1: a cut 0.05 from p1 lands on p1.
  {
    geo_point_s p1(0, 0, -0.05), p2(0, 0, 100), P0(0, 0, 0), nrm(0, 0, 1), x1, x2;
    // Start values of -1 show whether the parameter was written. Without snapping the cut would
    // lie 0.05 / 100.05, about 0.0005, along the segment, so the exact 0.0 expected below can only
    // come from the snap.
    double t1 = -1, t2 = -1;
    EXPECT_EQ(geo_api_line_plane_intersection_snap(&x1, &p1, &p2, &P0, &nrm, &t1, 0.001),
              geometry::LinePlaneIntersectionSnap(&x2, &p1, &p2, &P0, &nrm, &t2, 0.001, 0.1));
    EXPECT_EQ(t1, 0.0);
    EXPECT_EQ(t1, t2);
    EXPECT_TRUE(same_point(x1, x2));
  }
  // Point in polygon with the tolerance 0.01, as an int.
  {
    auto sq = square(0, 0, 10);
    // The right edge is at x = 10, so this point is 0.005 outside and within the tolerance of
    // 0.01, while the next is 0.5 outside. The call with tolerance 0.0 confirms that the
    // tolerance, not the position, makes the first one count as inside.
    const double near_out[2] = {10.005, 5};
    const double far_out[2] = {10.5, 5};
    EXPECT_EQ(geo_api_point_in_polygon_xy(near_out, 4, sq.data()), 1);
    EXPECT_FALSE(geometry::PointInPolygonXY(near_out, 4, sq.data(), 0.0));
    EXPECT_EQ(geo_api_point_in_polygon_xy(far_out, 4, sq.data()), 0);
    geo_point_s q(10.005, 5, 3), r(10.5, 5, 3);
    EXPECT_EQ(geo_api_point_in_polygon(&q, 4, sq.data()), 1);
    EXPECT_EQ(geo_api_point_in_polygon(&r, 4, sq.data()), 0);
    EXPECT_EQ(geo_api_point_in_polygon(&q, 4, sq.data()), geometry::PointInPolygon(&q, 4, sq.data(), 0.01) ? 1 : 0);
  }
  // A truth value as 0 or 1.
  {
    geo_point_s d1, d2;
    EXPECT_EQ(geo_api_direction_from_angle(30, &d1), 1);
    geometry::DirectionFromAngle(30, &d2);
    EXPECT_TRUE(same_point(d1, d2));
    EXPECT_EQ(geo_api_direction_from_angle(30, nullptr), 0);
  }
  // Chord points by value, the result by value.
  {
    geo_point_s a(1, 2, 3), b(11, 4, 3), o;
    geometry::ArcCentreFromRiseTol(&o, &a, &b, 0.3, 0.1);
    EXPECT_TRUE(same_point(geo_api_arc_centre_from_rise_tol(a, b, 0.3, 0.1), o));
    geometry::ArcCentreFromRise(&o, &a, &b, 0.3);
    EXPECT_TRUE(same_point(geo_api_arc_centre_from_rise(a, b, 0.3), o));
    geometry::ArcApex(&o, &a, &b, 9, 1);
    EXPECT_TRUE(same_point(geo_api_arc_apex(a, b, 9, 1), o));
    geometry::ArcApex(&o, &a, &b, 9, 0);
    EXPECT_TRUE(same_point(geo_api_arc_apex(a, b, 9, 0), o));
  }
  // Segment ends as plan points by value.
  {
    double o1[2] = {0, 0}, o2[2] = {0, 0};
    // The two diagonals of a square of side 10 cross at (5, 5), a value doubles hold exactly, so
    // plain equality is enough.
    const double a1[2] = {0, 0}, a2[2] = {10, 10}, b1[2] = {0, 10}, b2[2] = {10, 0};
    EXPECT_EQ(geo_api_segment_segment_intersection_xy(0, 0, 10, 10, 0, 10, 10, 0, o1),
              geometry::SegmentSegmentIntersectionXY(a1, a2, b1, b2, o2));
    EXPECT_EQ(o1[0], 5);
    EXPECT_EQ(o1[1], 5);
    EXPECT_EQ(o1[0], o2[0]);
    // Argument order: the second segment's ends swapped give another answer.
    EXPECT_EQ(geo_api_segment_segment_intersection_xy(0, 0, 10, 10, 20, 30, 40, 20, o1), 0);
  }
  // Bend extension with the centre by value.
  for (int xz = 0; xz < 2; ++xz) {
    geo_point_s cross[2] = {{0, 0, 0}, {0, 5, 5}};
    geometry::PlanePoints_s plane = {{-20, 1, 0}, {-20, 0, 0}, {-20, 0, 1}};
    geo_point_s s1[40], s2[40];
    int f1 = 1, f2 = 1, e1 = -1, e2 = -1;
    // This is the half angle of an arc with chord 100 and radius 200: the sine is 50 / 200, giving
    // about 0.253 radians. The root is about 193.6, the distance from chord to centre, which
    // explains the centre below the chord's midpoint at 50.
    const double alpha = std::atan2(50.0, std::sqrt(200.0 * 200 - 50 * 50));
    const geo_point_s centre(50, xz ? 0 : -193.6, xz ? -193.6 : 0);
    if (xz) {
      geo_api_extend_bend_to_plane_xz(2, cross, cross, &f1, &plane, 1, alpha, 4, 100, 200, centre.x, centre.y,
                                      centre.z, &e1, s1, 40);
      geometry::ExtendBendToPlaneXZ(2, cross, cross, &f2, &plane, 1, alpha, 4, 100, 200, &centre, &e2, s2, 40);
    } else {
      geo_api_extend_bend_to_plane_xy(2, cross, cross, &f1, &plane, 1, alpha, 4, 100, 200, centre.x, centre.y, &e1,
                                      s1, 40);
      geometry::ExtendBendToPlaneXY(2, cross, cross, &f2, &plane, 1, alpha, 4, 100, 200, &centre, &e2, s2, 40);
    }
    // The comparison of points below covers 2 * e1 of them, so a count of zero would make it pass
    // without comparing anything.
    EXPECT_GT(e1, 0);
    EXPECT_EQ(e1, e2);
    EXPECT_EQ(f1, f2);
    EXPECT_EQ(std::memcmp(s1, s2, sizeof(geo_point_s) * 2 * e1), 0);
  }
  // Rotations with the centre by value.
  {
    World a, b;
    a.fill();
    b.fill();
    geo_point_s c(3, 4, 5);
    // Each call works on its own array, so the returned pointers are compared as offsets from the
    // array's start. The plan rotation receives only two centre coordinates; the height in c
    // belongs to the xz call.
    EXPECT_EQ(geo_api_rotate_points_xy(0.7, 3, 4, 6, a.pts[0]) - a.pts[0],
              geometry::RotatePointsXY(0.7, &c, 6, b.pts[0]) - b.pts[0]);
    EXPECT_EQ(geo_api_rotate_points_xz(0.7, 3, 4, 5, 6, a.pts[1]) - a.pts[1],
              geometry::RotatePointsXZ(0.7, &c, 6, b.pts[1]) - b.pts[1]);
    // Covers all slots, so points beyond the six rotated ones must also have stayed alike.
    EXPECT_EQ(std::memcmp(a.pts, b.pts, sizeof a.pts), 0);
  }
  // Results by value.
  {
    geo_point_s o;
    for (int type = 1; type <= 4; ++type) {
      geo_point_array_extreme(&o, type, 7, w.pts[2]);
      EXPECT_TRUE(same_point(geo_api_point_array_extreme(type, 7, w.pts[2]), o)) << type;
    }
    geometry::PolygonCentroid(&o, 8, w.pts[3]);
    EXPECT_TRUE(same_point(geo_api_polygon_centroid(8, w.pts[3]), o));
    auto outer = square(0, 0, 10), hole = square(1, 1, 2);
    const geo_point_s* holes[1] = {hole.data()};
    const int counts[1] = {4};
    geometry::PolygonCentroidWithHoles(&o, 4, outer.data(), 1, counts, holes);
    const geo_point_s got = geo_api_polygon_centroid_with_holes(4, outer.data(), 1, counts, holes);
    EXPECT_TRUE(same_point(got, o));
    // By hand: the outer square has area 100 and centre 5, the hole area 4 and centre 2, so x is
    // (500 - 8) / 96 = 5.125.
    EXPECT_GT(got.x, 5.0);  // the hole pulls the centre away from it
  }
}

// ------------------------------------------------------------ jobs of their own

TEST_F(GeoFlat, FunctionsOfTheirOwn) {
  geo_point_s a(1, 2, 3), b(4, 5, 6);
  // The second argument is returned, also when the first is null.
  EXPECT_EQ(geo_api_point_swap(&a, &b), &b);
  EXPECT_EQ(a.x, 4);
  EXPECT_EQ(b.z, 3);
  EXPECT_EQ(geo_api_point_swap(nullptr, &b), &b);

  EXPECT_EQ(geo_api_point_distance_or_zero(nullptr, &a), 0.0);
  EXPECT_EQ(geo_api_point_distance_or_zero(&a, nullptr), 0.0);
  EXPECT_DOUBLE_EQ(geo_api_point_distance_or_zero(&a, &b), geo_point_distance(&a, &b));

  geo_extrema_s box = {0, 0, 0, 10, 10, 10};
  geo_point_s inside(5, 5, 5), outside(-1, 12, 5);
  // A point inside returns 1 like any other and leaves the box as it was; the second point lowers
  // xmin to -1 and raises ymax to 12. Only a null argument returns 0.
  EXPECT_EQ(geo_api_extrema_add_point(&box, &inside), 1);
  EXPECT_EQ(box.xmin, 0);
  EXPECT_EQ(box.xmax, 10);
  EXPECT_EQ(box.ymax, 10);
  EXPECT_EQ(geo_api_extrema_add_point(&box, &outside), 1);
  EXPECT_EQ(box.xmin, -1);
  EXPECT_EQ(box.ymax, 12);
  EXPECT_EQ(geo_api_extrema_add_point(nullptr, &outside), 0);
  EXPECT_EQ(geo_api_extrema_add_point(&box, nullptr), 0);

  // A left turn exchanges A and B, a right turn leaves them.
  geo_point_s A(0, 0, 0), B(1000, 0, 0), C(1000, 1000, 0), out;
  // The inputs are reordered in place, so callers can't rely on A and B keeping their values. The
  // triangle has its right angle at B, which puts the centre at the middle of the long side, (500,
  // 500).
  EXPECT_EQ(geo_api_circumcentre_xy_ordered(&out, &A, &B, &C), 1);
  EXPECT_EQ(A.x, 1000);
  EXPECT_EQ(B.x, 0);
  EXPECT_DOUBLE_EQ(out.x, 500);
  EXPECT_DOUBLE_EQ(out.y, 500);
  geo_point_s A2(0, 0, 0), B2(1000, 0, 0), C2(1000, -1000, 0);
  EXPECT_EQ(geo_api_circumcentre_xy_ordered(&out, &A2, &B2, &C2), 1);
  EXPECT_EQ(A2.x, 0);
  EXPECT_EQ(B2.x, 1000);
  EXPECT_DOUBLE_EQ(out.y, -500);
}

// ---------------------------------------------- forwarders that own memory

TEST_F(GeoFlat, AreaListForwarders) {
  auto a = square(0, 0, 10), b = square(5, 5, 10);
  auto list = [](const std::vector<geo_point_s>& p) { return geo_area_list_from_polygon(int(p.size()), p.data()); };

  // Booleans of polygons and of lists.
  for (int op = 1; op <= 3; ++op) {
    // The functions take writable points, so each call gets its own copies and neither can
    // influence the other.
    auto a1 = a, b1 = b, a2 = a, b2 = b;
    geo_area_list_a* r1 = geo_api_polygon_boolean(4, a1.data(), 4, b1.data(), op);
    geo_area_list_a* r2 = geo_polygon_boolean(4, a2.data(), 4, b2.data(), op);
    EXPECT_EQ(geo_api_area_list_area(r1), geo_area_list_area(r2));
    EXPECT_EQ(geo_api_area_list_compare(r1, r2), geo_area_list_compare(r1, r2));
    EXPECT_EQ(geo_api_area_list_compare(r1, r2), 0);
    geo_api_area_list_free(r1);
    geo_area_list_free(r2);

    // Both runs build their lists in the same way, with the second operand reversed for op 3. Four
    // separate lists are needed because the boolean takes its operands by address and may change
    // them.
    geo_area_list_a *la = list(a), *lb = op == 3 ? geo_area_list_from_polygon_reversed(4, b.data()) : list(b);
    geo_area_list_a *lc = list(a), *ld = op == 3 ? geo_area_list_from_polygon_reversed(4, b.data()) : list(b);
    geo_area_list_a *o1 = nullptr, *o2 = nullptr;
    EXPECT_EQ(geo_api_area_list_boolean(&la, &lb, &o1, op), geometry::AreaListBoolean(&lc, &ld, &o2, op));
    EXPECT_EQ(geo_area_list_area(o1), geo_area_list_area(o2));
    // Destroy takes the address of the handle and clears it, unlike the plain free used above,
    // which takes the list itself and leaves the caller's pointer alone.
    for (geo_area_list_a** h : {&la, &lb, &lc, &ld, &o1, &o2}) EXPECT_EQ(geo_api_area_list_destroy(h), 1);
    EXPECT_EQ(la, nullptr);

    geo_area_list_a *l1 = list(a), *l2 = list(a);
    auto p1 = b, p2 = b;
    EXPECT_EQ(geo_api_area_list_add_polygon(&l1, 4, p1.data(), op), geo_area_list_add_polygon(&l2, 4, p2.data(), op));
    EXPECT_EQ(geo_area_list_area(l1), geo_area_list_area(l2));
    geo_area_list_free(l1);
    geo_area_list_free(l2);
  }

  geo_area_list_a* l = list(a);
  EXPECT_EQ(geo_api_area_list_compare_polygon(4, a.data(), l), geo_area_list_compare_polygon(4, a.data(), l));
  EXPECT_EQ(geo_api_area_list_compare_polygon(4, b.data(), l), 2);
  EXPECT_EQ(geo_api_points_inside_polygon(1, &b[0], 4, a.data(), 0.0),
            geo_points_inside_polygon(1, &b[0], 4, a.data(), 0.0));

  // Building: a new area, a loop, points; appending another list.
  geo_area_a* area = nullptr;
  ASSERT_EQ(geo_api_area_list_new_area(&l->head, &area), 1);
  // The new area becomes the head of the list, so the square made first is now behind it.
  EXPECT_EQ(l->head, area);
  geo_loop_a* loop = nullptr;
  ASSERT_EQ(geo_api_area_new_loop(area, 0, 1, &loop), 1);
  EXPECT_EQ(area->pOuterLoop, loop);
  auto far = square(100, 0, 5);
  EXPECT_EQ(geo_api_loop_add_points(loop, 4, far.data()), 1);
  // The original square contributes 100 and the new loop 5 * 5 = 25; appending a unit square below
  // brings the total to 126.
  EXPECT_DOUBLE_EQ(geo_area_list_area(l), 125.0);
  geo_area_list_a* other = list(square(200, 0, 1));
  // The appended list is absorbed and its handle cleared, so freeing l at the end is enough and
  // other must not be freed separately.
  EXPECT_EQ(geo_api_area_list_append(&l, &other), 1);
  EXPECT_EQ(other, nullptr);
  EXPECT_DOUBLE_EQ(geo_api_area_list_area(l), 126.0);

  // Walking: the flat cursor yields what the library's cursor yields.
  geo_area_cursor_a* c1 = geo_api_area_cursor_create(l);
  geo_area_cursor_a* c2 = geo_area_cursor_create(l);
  ASSERT_NE(c1, nullptr);
  int n1 = 0, n2 = 0, areas = 0;
  geo_point_s *p1 = nullptr, *p2 = nullptr;
  while (true) {
    const int more = geo_api_area_cursor_next_area(c1);
    ASSERT_EQ(more, geo_area_cursor_next_area(c2));
    if (!more) break;
    ++areas;
    while (true) {
      // The same count and buffer pointer go into each call, starting from zero and null. The
      // buffer belongs to the caller and is released once, after both loops.
      const int loop_more = geo_api_area_cursor_next_loop(c1, &n1, &p1);
      ASSERT_EQ(loop_more, geo_area_cursor_next_loop(c2, &n2, &p2));
      if (!loop_more) break;
      ASSERT_EQ(n1, n2);
      EXPECT_EQ(std::memcmp(p1, p2, sizeof(geo_point_s) * n1), 0);
    }
  }
  // The square made first, the area built by hand and the appended one.
  EXPECT_EQ(areas, 3);
  EXPECT_EQ(geo_api_area_points_free(&n1, &p1), 1);
  EXPECT_EQ(p1, nullptr);
  EXPECT_EQ(n1, 0);
  geo_area_points_free(&n2, &p2);
  EXPECT_EQ(geo_api_area_cursor_free(c1), 1);
  geo_area_cursor_free(c2);
  geo_api_area_list_free(l);

  geo_vertex_a* v = geo_api_vertex_alloc();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->pNext, nullptr);
  EXPECT_EQ(v->Going, 0);
  // The vertex is not attached to any loop, so no list releases it and the test has to.
  tool_free(v, "test", __LINE__);
}

TEST_F(GeoFlat, PointArrayForwarders) {
  World w;
  w.fill();
  // An empty array is a zero count with a null pointer; adding allocates it and updates both
  // through their addresses.
  int c1 = 0, c2 = 0;
  geo_point_s *a1 = nullptr, *a2 = nullptr;
  EXPECT_EQ(geo_api_point_array_add(&w.pts[0][0], &c1, &a1), geo_point_array_add(&w.pts[0][0], &c2, &a2));
  EXPECT_EQ(geo_api_point_array_add_many(9, w.pts[1], &c1, &a1), geo_point_array_add_many(9, w.pts[1], &c2, &a2));
  // One point and then nine more; the assertion protects the comparisons of ten points that
  // follow.
  ASSERT_EQ(c1, 10);
  EXPECT_EQ(std::memcmp(a1, a2, sizeof(geo_point_s) * 10), 0);
  EXPECT_EQ(geo_api_point_array_compare(c1, a1, c2, a2, 0.0), 0);
  EXPECT_EQ(geo_api_point_array_delete(&c1, a1, 3), geo_point_array_delete(&c2, a2, 3));
  // Delete receives the array pointer by value, so the block stays put and all ten places remain
  // readable. Comparing ten and not nine also checks what is left in the place vacated at the end.
  EXPECT_EQ(std::memcmp(a1, a2, sizeof(geo_point_s) * 10), 0);
  EXPECT_EQ(geo_api_point_array_free(&c1, &a1), 1);
  EXPECT_EQ(a1, nullptr);
  EXPECT_EQ(c1, 0);
  geo_point_array_free(&c2, &a2);
}

TEST_F(GeoFlat, BendSweepForwarders) {
  // The sweeps take the address of the array pointer, so the block comes from the tool allocator
  // and is released with tool_free, whatever pointer is held by then. It starts with one section
  // of two points.
  auto heap = [](int cap) {
    geo_point_s* p = static_cast<geo_point_s*>(tool_calloc(cap * int(sizeof(geo_point_s)), "test", __LINE__));
    p[0] = geo_point_s(0, 0, 0);
    p[1] = geo_point_s(0, 4, 2);
    return p;
  };
  geo_point_s *p1 = heap(10), *p2 = heap(10);
  int N1 = 0, N2 = 0;
  EXPECT_EQ(geo_api_sweep_bend(2, &p1, 10, &N1, 100, 60, 0), geometry::SweepBend(2, &p2, 10, &N2, 100, 60, 0));
  ASSERT_EQ(N1, N2);
  // N steps have N + 1 sections of two points each, so N = 3 means 8 points.
  EXPECT_EQ(std::memcmp(p1, p2, sizeof(geo_point_s) * 2 * (N1 + 1)), 0);

  geo_point_s scratch[4] = {{-1, 0, 0}, {-1, 4, 0}, {-2, 0, 0}, {-2, 4, 0}};
  // The scratch array holds two further sections, at x = -1 and x = -2. The check below expects
  // the outermost, -2, to come first in the merged array.
  geo_api_merge_bend_sections(2, &p1, 2 * (N1 + 1), &N1, 2, scratch, 1);
  geometry::MergeBendSections(2, &p2, 2 * (N2 + 1), &N2, 2, scratch, 1);
  ASSERT_EQ(N1, N2);
  EXPECT_EQ(p1[0].x, -2);
  EXPECT_EQ(std::memcmp(p1, p2, sizeof(geo_point_s) * 2 * (N1 + 1)), 0);
  tool_free(p1, "test", __LINE__);
  tool_free(p2, "test", __LINE__);

  // Room for just two sections this time, against five in the first sweep. The counts are reset
  // because the earlier calls left their results in them.
  p1 = heap(4);
  p2 = heap(4);
  N1 = N2 = 0;
  int s1 = 1, e1 = 1, s2 = 1, e2 = 1;
  // The planes stand at x = -10 and x = 110, each 10 beyond the ends of the chord of 100. Their
  // points are listed in opposite order, so the two planes face opposite ways.
  geometry::PlanePoints_s start = {{-10, 1, 0}, {-10, 0, 0}, {-10, 0, 1}};
  geometry::PlanePoints_s end = {{110, 0, 1}, {110, 0, 0}, {110, 1, 0}};
  EXPECT_EQ(geo_api_sweep_bend_to_planes(2, &p1, 4, &N1, 100, 200, 0, &s1, &e1, &start, &end),
            geometry::SweepBendToPlanes(2, &p2, 4, &N2, 100, 200, 0, &s2, &e2, &start, &end));
  ASSERT_EQ(N1, N2);
  EXPECT_EQ(s1, s2);
  EXPECT_EQ(e1, e2);
  EXPECT_EQ(std::memcmp(p1, p2, sizeof(geo_point_s) * 2 * (N1 + 1)), 0);
  tool_free(p1, "test", __LINE__);
  tool_free(p2, "test", __LINE__);
}

}  // namespace
