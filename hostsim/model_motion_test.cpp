// Turning and moving the whole model: every point, direction, plane and solid it holds, and the requests with
// their points.
#include "hostsim/model_motion.h"

#include <gtest/gtest.h>

#include "hostsim/model.h"
#include "hostsim/test_catalogue.h"
#include "hostsim/vec_for_tests.h"

namespace hostsim {
namespace {

const Motion kQuarter{90, Vec(100, 200, 300)};  // x -> y, y -> -x, then moved

TEST(ModelMotion, PointsTurnAboutTheVerticalThenMoveAndTheInverseUndoesIt) {
  expect_near(kQuarter.point({10, 0, 5}), {100, 210, 305});
  expect_near(kQuarter.point({0, 10, 0}), {90, 200, 300});
  expect_near(kQuarter.vector({0, 10, 7}), {-10, 0, 7});
  const Motion odd{37, Vec(12000, -7000, 0)};
  const Vec p(1234.5, -678.9, 3000);
  expect_near(odd.inverse().point(odd.point(p)), p, 1e-9);
  expect_near(odd.inverse().vector(odd.vector(p)), p, 1e-9);
}

// A beam with a fitting and a part cut, a bolt group, a weld, a point, a joint and a request: after the motion
// every one answers what the moved original would.
TEST(ModelMotion, TheWholeModelMovesWithItsPartsShapesBoltsWeldsPointsJointsAndRequests) {
  Model m(&test_catalogue());
  Part beam;
  beam.profile = "IPE200";
  beam.points = {{0, 0, 0}, {2000, 0, 0}};
  beam.pos.in_plane = 1;
  beam.pos.dlz = 15;
  const int id = m.add_part(beam);
  Part cutter;
  cutter.profile = "PL100*10";
  cutter.points = {{700, -200, 0}, {700, 200, 0}};
  const int cut_by = m.add_part(cutter);
  ASSERT_TRUE(m.add_part_cut(cut_by, id, 11));
  const Vec plane[3] = {{1500, 0, 0}, {1500, 1000, 0}, {1500, 0, 1000}};
  ASSERT_TRUE(m.add_fitting(id, plane, false));
  BoltGroup g;
  g.positions = {{100, 0, 50}};
  g.axis = {0, 1, 0};
  g.parts = {id};
  const int bolts = m.add_bolt_group(g);
  Weld w;
  w.points = {{5, 6, 7}};
  const int weld = m.add_weld(w);
  const int point = m.add_point({1, 2, 3});
  Joint j;
  j.up = {0, 1000, 0};
  const int joint = m.add_joint(j);
  Request q;
  q.up = {1000, 0, 0};
  q.at = {10, 0, 0};
  q.attributes["harness_x"] = AttrValue::of_double(10);
  q.attributes["harness_y"] = AttrValue::of_int(0);
  q.attributes["harness_z"] = AttrValue::of_double(0);
  q.attributes["spacing_x"] = AttrValue::of_double(10);  // no _y, _z: a number, not a point
  m.requests().push_back(q);

  Model moved = m;
  moved.apply_motion(kQuarter);

  PartFrame before, after;
  ASSERT_TRUE(m.part_frame(id, &before));
  ASSERT_TRUE(moved.part_frame(id, &after));
  expect_near(after.origin, kQuarter.point(before.origin));
  expect_near(after.x_point, kQuarter.point(before.x_point));
  expect_near(after.y_point, kQuarter.point(before.y_point));
  EXPECT_NEAR(after.length, 1500, 1e-6);  // the fitting moved with it
  // The solid, with the cut at x 695 to 705 and the fitting at 1500: lines across the web find the same
  // crossings, moved.
  const struct {
    double x;
    size_t crossings;
  } lines[] = {{600, 2}, {700, 0}, {1400, 2}, {1600, 0}};
  for (const auto& l : lines) {
    const Vec a(l.x, -300, 0), b(l.x, 300, 0);
    const std::vector<Vec> hits = m.pierce_global(id, a, b);
    const std::vector<Vec> moved_hits = moved.pierce_global(id, kQuarter.point(a), kQuarter.point(b));
    ASSERT_EQ(hits.size(), l.crossings) << l.x;
    ASSERT_EQ(moved_hits.size(), l.crossings) << l.x;
    for (size_t i = 0; i < hits.size(); ++i) expect_near(moved_hits[i], kQuarter.point(hits[i]));
  }

  const BoltGroup& mg = moved.bolt_groups().at(bolts);
  expect_near(mg.positions[0], kQuarter.point({100, 0, 50}));
  expect_near(mg.axis, {-1, 0, 0});
  const BoltGroup& og = m.bolt_groups().at(bolts);
  for (int k = 0; k < 3; ++k) expect_near(mg.frame[k], kQuarter.point(og.frame[k]));
  expect_near(moved.welds().at(weld).points[0], kQuarter.point({5, 6, 7}));
  expect_near(moved.points().at(point).p, kQuarter.point({1, 2, 3}));
  expect_near(moved.joints().at(joint).up, {-1000, 0, 0});

  const Request& mq = moved.requests()[0];
  expect_near(mq.up, {0, 1000, 0});
  expect_near(mq.at, kQuarter.point({10, 0, 0}));
  expect_near({mq.attributes.at("harness_x").d, mq.attributes.at("harness_y").d, mq.attributes.at("harness_z").d},
              kQuarter.point({10, 0, 0}));
  EXPECT_EQ(mq.attributes.at("spacing_x").d, 10);
  // The work plane stays: requests run in the global system.
  expect_near(moved.plane().x_axis(), {1, 0, 0});
}

}  // namespace
}  // namespace hostsim
