// Local/global conversions through a stand-in transformation callback.
#include "geometry/geo_transform.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/geo_checks_for_tests.h"

namespace {

// Keeps the current and base records as an embedding environment would.
class StandInCallback : public geometry::GlobalTransformationCallback {
 public:
  // Both records start as the identity, so local and global coordinates coincide until a test sets
  // a system. The tags start at 0 from the braces on the fields.
  StandInCallback() {
    geo_matrix_identity(&current_.to_global);
    geo_matrix_identity(&current_.to_local);
    base_ = current_;
  }
  geo_transformation_record_s* GetTransformation(geo_transformation_record_s* r) override {
    *r = current_;
    return r;
  }
  // The count lets a test prove that a refused call never reached the callback. The return value
  // 77 is arbitrary but distinctive, so tests can see it passed back through
  // geo_set_transformation and geo_reset_transformation.
  int SetTransformation(const geo_transformation_record_s* r) override {
    current_ = *r;
    ++sets_;
    return 77;
  }
  geo_transformation_record_s* GetBaseTransformation(geo_transformation_record_s* r) override {
    *r = base_;
    return r;
  }
  void SetBaseTransformation(const geo_transformation_record_s* r) override { base_ = *r; }
  // Records built by the library are expected to carry this number in tag, which tells them from
  // the zero a fresh record holds.
  int GetTag() override { return 42; }

  geo_transformation_record_s current_{};
  geo_transformation_record_s base_{};
  int sets_ = 0;
};

class GeoTransform : public ::testing::Test {
 protected:
  // The swap exchanges pointers: the new callback goes in and p comes back holding the previous
  // one, which the caller then owns and deletes.
  void SetUp() override {
    cb_ = new StandInCallback;
    geometry::GlobalTransformationCallback* p = cb_;
    geo_swap_global_transformation_callback(&p);
    delete p;  // whatever was installed before
  }
  // Swapping in null leaves nothing installed for the next test. The object deleted is the one
  // that was installed, which need not be the one SetUp made.
  void TearDown() override {
    geometry::GlobalTransformationCallback* p = nullptr;
    geo_swap_global_transformation_callback(&p);
    delete p;
  }
  // A local system at (100, 200, 300) turned a quarter turn about z.
  void SetTurnedSystem() {
    // X lies along global +y from O and Y along global -x, so local x is global y and local y is
    // global -x. The count 0 with a null array means no points are carried over.
    const geo_point_s O(100, 200, 300), X(100, 1200, 300), Y(-900, 200, 300);
    ASSERT_EQ(geo_set_local_system_in_global(&O, &X, &Y, 0, nullptr), 1);
  }
  // Not an owner: the installed callback is freed through the swap in TearDown. A test that
  // replaces the callback must repoint this.
  StandInCallback* cb_ = nullptr;
};

// The message is compared in full, so a logic_error raised for another reason fails too. An
// exception of an unrelated type passes through the catch and fails the calling test.
void ExpectNotSet(const std::function<void()>& f) {
  try {
    f();
    ADD_FAILURE() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()), "Global transformation callback not set");
  }
}

// A plain TEST, without the fixture, because SetUp would install a callback. It clears any
// leftover one first, so it does not depend on test order.
TEST(GeoTransformNoCallback, OperationsThatNeedOneThrow) {
  geometry::GlobalTransformationCallback* none = nullptr;
  geo_swap_global_transformation_callback(&none);
  delete none;
  geo_point_s p(1, 2, 3);
  geo_transformation_record_s rec{};
  geo_matrix_s m;
  ExpectNotSet([] { geo_global_transformation_callback(); });
  ExpectNotSet([&] { geo_transform_points_to_local(1, &p); });
  ExpectNotSet([&] { geo_transform_vectors_to_global(1, &p); });
  ExpectNotSet([&] { geo_get_to_local_matrix(&m); });
  ExpectNotSet([&] { geo_get_transformation(&rec); });
  ExpectNotSet([] { geo_reset_transformation(); });
  ExpectNotSet([] { geo_level_transformation(); });
  ExpectNotSet([&] { geo_set_local_system_by_value({0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}); });
  // The refused calls above were given p, and its x must still hold the starting value.
  EXPECT_DOUBLE_EQ(p.x, 1.0);
  // Conversions with a system of three points need no callback.
  const geo_point_s O(10, 0, 0), X(20, 0, 0), Y(10, 10, 0);
  // The axes match the global ones and only the origin moves, so x becomes 1 - 10 = -9.
  EXPECT_EQ(geo_points_to_system(&O, &X, &Y, &p, 1), 1);
  ExpectPoint(p, -9, 2, 3);
  EXPECT_EQ(geo_points_from_system(&O, &X, &Y, &p, 1), 1);
  ExpectPoint(p, 1, 2, 3);
  // Vectors ignore the origin: the same system that moved the point leaves (1, 2, 3) as it is.
  EXPECT_EQ(geo_vectors_to_system(&O, &X, &Y, &p, 1), 1);
  ExpectPoint(p, 1, 2, 3);
  // Y equal to O gives no second direction, so the call reports 0.
  EXPECT_EQ(geo_vectors_from_system(&O, &X, &O, &p, 1), 0);
  EXPECT_EQ(geo_points_to_system(&O, &X, &Y, nullptr, 1), 0);
}

TEST_F(GeoTransform, SwapHandsThePreviousOneBack) {
  StandInCallback* second = new StandInCallback;
  geometry::GlobalTransformationCallback* p = second;
  EXPECT_EQ(geo_swap_global_transformation_callback(&p), second);
  EXPECT_EQ(p, cb_);
  EXPECT_EQ(geo_global_transformation_callback(), second);
  // p now holds the fixture's first callback, so it is freed here. cb_ must then move to the
  // second one, or it would dangle; TearDown frees that one through its own swap.
  delete p;
  cb_ = second;
}

TEST_F(GeoTransform, PointsVectorsSegmentsAndArraysRoundTrip) {
  SetTurnedSystem();
  EXPECT_EQ(cb_->current_.tag, 42);
  EXPECT_EQ(cb_->current_.reserved, 0);
  // Relative to the origin the first point is (0, 10, 0), ten along global y, hence local (10, 0,
  // 0). The second is (-10, 0, 5), hence local (0, 10, 5).
  std::vector<geo_point_s> pts = {{100, 210, 300}, {90, 200, 305}, {0, 0, 0}, {1, 2, 3}, {5, 6, 7}};
  std::vector<geo_point_s> start = pts;
  geo_transform_points_to_local(5, pts.data());
  ExpectPoint(pts[0], 10, 0, 0);
  ExpectPoint(pts[1], 0, 10, 5);
  geo_transform_points_to_global(5, pts.data());
  for (int i = 0; i < 5; ++i) ExpectPoint(pts[i], start[i].x, start[i].y, start[i].z);

  // A vector is only turned, not shifted by (100, 200, 300). The two name families take count and
  // pointer in opposite order, and alternating them here checks that they agree.
  geo_point_s v(0, 10, 0);
  geo_transform_vectors_to_local(1, &v);
  ExpectPoint(v, 10, 0, 0);
  geo_vectors_to_global(&v, 1);
  ExpectPoint(v, 0, 10, 0);
  geo_vectors_to_local(&v, 1);
  ExpectPoint(v, 10, 0, 0);
  geo_transform_vectors_to_global(1, &v);
  ExpectPoint(v, 0, 10, 0);

  geometry::Line_s seg{{100, 210, 300}, {90, 200, 300}};
  geo_transform_segments_to_local(1, &seg);
  ExpectPoint(seg.p1, 10, 0, 0);
  ExpectPoint(seg.p2, 0, 10, 0);
  geo_transform_segments_to_global(1, &seg);
  ExpectPoint(seg.p2, 90, 200, 300);

  // The coordinates sit in three parallel arrays; index 1 is the point (90, 200, 300).
  double x[2] = {100, 90}, y[2] = {210, 200}, z[2] = {300, 300};
  geo_transform_xyz_to_local(2, x, y, z);
  ExpectPoint(geo_point_s(x[1], y[1], z[1]), 0, 10, 0);
  geo_transform_xyz_to_global(2, x, y, z);
  ExpectPoint(geo_point_s(x[1], y[1], z[1]), 90, 200, 300);

  geo_point_s p(100, 210, 300);
  geo_points_to_local(&p, 1);
  ExpectPoint(p, 10, 0, 0);

  // The inverse view of the turned system: global x is local -y, and global y is local x.
  geo_point_s ax, ay, az;
  geo_global_axes_in_local(&ax, &ay, &az);
  ExpectPoint(ax, 0, -1, 0);
  ExpectPoint(ay, 1, 0, 0);
  ExpectPoint(az, 0, 0, 1);
}

TEST_F(GeoTransform, SetLocalSystemRefusesCollinearPoints) {
  SetTurnedSystem();
  // Snapshots are taken after a system other than the identity is in place, so a call that wrongly
  // reset the record would show up.
  const geo_transformation_record_s before = cb_->current_;
  const int sets = cb_->sets_;
  geo_point_s keep(1, 2, 3);
  // X and Y point in opposite directions from O, so they span no plane.
  const geo_point_s O(0, 0, 0), X(1000, 0, 0), Y(-500, 0, 0);
  EXPECT_EQ(geo_set_local_system(&O, &X, &Y, 1, &keep), 0);
  // A tenth of a degree off the x axis: Y01 is about (1000, 1.745, 0), still too close to
  // collinear to be accepted.
  double r = 0.1 * kPi / 180;
  const geo_point_s Y01(1000 * std::cos(r), 1000 * std::sin(r), 0);
  EXPECT_EQ(geo_set_local_system(&O, &X, &Y01, 1, &keep), 0);
  EXPECT_EQ(cb_->sets_, sets);
  EXPECT_EQ(geo_transformation_records_equal(before, cb_->current_), 1);
  ExpectPoint(keep, 1, 2, 3, 0);
}

TEST_F(GeoTransform, SetLocalSystemKeepsGivenPointsInPlace) {
  SetTurnedSystem();
  std::vector<geo_point_s> pts = {{1, 2, 3}, {-40, 50, 60}, {7, 8, 9}, {0, 0, 0}, {11, -12, 13}};
  std::vector<geo_point_s> global = pts;
  // The global places must be taken before the system changes, since pts is rewritten in the new
  // local coordinates.
  geo_transform_points_to_global(5, global.data());
  const geo_point_s O(10, 10, 0), X(10, 10, 500), Y(500, 10, 0);  // in current local coordinates
  ASSERT_EQ(geo_set_local_system(&O, &X, &Y, 5, pts.data()), 1);
  std::vector<geo_point_s> again = pts;
  geo_transform_points_to_global(5, again.data());
  for (int i = 0; i < 5; ++i) ExpectPoint(again[i], global[i].x, global[i].y, global[i].z, 1e-9);
  // The new origin is the old local (10, 10, 0): global (90, 210, 300).
  geo_point_s origin_local(0, 0, 0);
  geo_transform_points_to_global(1, &origin_local);
  ExpectPoint(origin_local, 90, 210, 300, 1e-9);
  EXPECT_EQ(geo_set_local_system_in_local(&O, &X, &Y, 0, nullptr), 1);
}

TEST_F(GeoTransform, BaseTransformationScalesAndResets) {
  const geo_point_s O(0, 0, 0), X(1000, 0, 0), Y(0, 1000, 0);
  EXPECT_EQ(geo_set_base_transformation(&O, &X, &Y, 2, 3, 4), 1);
  // The scales 2, 3 and 4 appear on the diagonal entries 0, 4 and 8 of to_local, and their
  // reciprocals in to_global, so 1/4 is expected at entry 8.
  EXPECT_NEAR(cb_->base_.to_local.m[0], 2, 1e-12);
  EXPECT_NEAR(cb_->base_.to_local.m[4], 3, 1e-12);
  EXPECT_NEAR(cb_->base_.to_global.m[8], 0.25, 1e-12);
  // The local system combines with the base: local = G.Bl.(p - O).
  ASSERT_EQ(geo_set_local_system_in_global(&O, &X, &Y, 0, nullptr), 1);
  geo_point_s p(1, 1, 1);
  geo_transform_points_to_local(1, &p);
  ExpectPoint(p, 2, 3, 4);
  geo_transform_points_to_global(1, &p);
  ExpectPoint(p, 1, 1, 1);

  // A marker value: zero scales return 0 and put both matrices back to the identity, but the tag
  // must survive.
  cb_->base_.tag = 9;
  EXPECT_EQ(geo_set_base_transformation(&O, &X, &Y, 0, 0, 0), 0);
  geo_matrix_s id;
  geo_matrix_identity(&id);
  EXPECT_EQ(geo_matrix_equal(&cb_->base_.to_local, &id, 1e-15), 1);
  EXPECT_EQ(geo_matrix_equal(&cb_->base_.to_global, &id, 1e-15), 1);
  EXPECT_EQ(cb_->base_.tag, 9);
  EXPECT_EQ(geo_set_base_transformation(nullptr, &X, &Y, 1, 1, 1), 0);
}

TEST_F(GeoTransform, ZeroScaleFactorGivesNoInfinityOrNaN) {
  const geo_point_s a(1, 0, 0), b(0, 1, 0), c(0, 0, 1);
  geo_transformation_record_s rec;
  // The y factor is 0, whose reciprocal would be infinite. The inverse entry is expected to be 0
  // instead, while the x entry is 1/2 as usual.
  geo_build_scaled_transformation(&rec, &a, &b, &c, 2, 0, 1);
  for (double v : rec.to_global.m) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(rec.to_global.m[0], 0.5);
  EXPECT_EQ(rec.to_global.m[4], 0.0);
  EXPECT_EQ(rec.tag, 42);
}

TEST_F(GeoTransform, LevelTransformation) {
  // A level system 50 up goes down to global z 0.
  const geo_point_s O(0, 0, 50), X(1000, 0, 50), Y(0, 1000, 50);
  ASSERT_EQ(geo_set_local_system_in_global(&O, &X, &Y, 0, nullptr), 1);
  EXPECT_EQ(geo_level_transformation(), 1);
  // The local origin stood at global z 50, so its global place shows whether the system was
  // lowered.
  geo_point_s o(0, 0, 0);
  geo_transform_points_to_global(1, &o);
  ExpectPoint(o, 0, 0, 0, 1e-9);

  // Rising 2 over 1000: reset to the identity.
  const geo_point_s X2(1000, 0, 52);
  ASSERT_EQ(geo_set_local_system_in_global(&O, &X2, &Y, 0, nullptr), 1);
  EXPECT_EQ(geo_level_transformation(), 1);
  geo_matrix_s id;
  geo_matrix_identity(&id);
  EXPECT_EQ(geo_matrix_equal(&cb_->current_.to_global, &id, 1e-15), 1);
  EXPECT_EQ(cb_->current_.tag, 42);
}

TEST_F(GeoTransform, RecordsAxesResetRestoreAndExample) {
  geo_transformation_record_s a{}, b{};
  geo_example_transformation(&a);
  b = a;
  b.tag = 5;
  b.reserved = 6;
  EXPECT_EQ(geo_transformation_records_equal(a, b), 1);  // the ints are ignored
  // A shift of 0.02 in a single matrix entry is enough to make the records differ.
  b.to_local.m[3] += 0.02;
  EXPECT_EQ(geo_transformation_records_equal(a, b), 0);
  EXPECT_EQ(a.tag, 0);
  geo_matrix_s prod;
  geo_matrix_product(&prod, &a.to_global, &a.to_local);
  geo_matrix_s id;
  geo_matrix_identity(&id);
  EXPECT_EQ(geo_matrix_equal(&prod, &id, 1e-7), 1);  // ten-digit constants

  EXPECT_EQ(geo_set_transformation(&a), 77);
  geo_transformation_record_s got;
  geo_get_transformation(&got);
  EXPECT_EQ(geo_transformation_records_equal(a, got), 1);
  geo_matrix_s m;
  geo_get_to_global_matrix(&m);
  EXPECT_EQ(m.m[0], 0.8944271803);
  geo_get_to_local_matrix(&m);
  EXPECT_EQ(m.m[3], 0.4472135901);

  // Restoring keeps the points' global places.
  geo_point_s p(10, 20, 30), g = p;
  geo_transform_points_to_global(1, &g);
  geo_transformation_record_s ident{};
  geo_matrix_identity(&ident.to_global);
  geo_matrix_identity(&ident.to_local);
  geo_restore_transformation(&ident, 1, &p);
  ExpectPoint(p, g.x, g.y, g.z);

  EXPECT_EQ(geo_reset_transformation(), 77);
  EXPECT_EQ(cb_->current_.tag, 42);

  const double R[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};  // rows: (0,1,0), (-1,0,0), (0,0,1)
  const geo_point_s O(5, 0, 0);
  EXPECT_EQ(geo_set_transformation_from_axes(&O, R), 1);
  // Relative to O the point is (0, 10, 0), along the first axis, so it becomes (10, 0, 0). Reading
  // R transposed would give -10 instead.
  geo_point_s q(5, 10, 0);
  geo_transform_points_to_local(1, &q);
  ExpectPoint(q, 10, 0, 0);
  geo_transform_points_to_global(1, &q);
  ExpectPoint(q, 5, 10, 0);

  geo_transformation_record_s base;
  geo_get_base_transformation(&base);
  base.tag = 3;
  geo_set_base_transformation_record(&base);
  EXPECT_EQ(cb_->base_.tag, 3);
}

}  // namespace
