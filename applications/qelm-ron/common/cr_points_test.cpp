// Points from picked objects on the sample model (a point object, bolts of a
// four-bolt group, a part) in a turned plane that the helpers keep, and the
// point combinations, heap points and plane setters.
#include "applications/qelm-ron/common/cr_points.h"

#include <gtest/gtest.h>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"
#include "tools/interface/tool_memory.h"

namespace {

using namespace cr_test;

// Runs the helpers inside a sample host session and checks what they print. The lambdas print
// labelled values, and value_of looks them up in the captured output after the run, so the labels
// must match on both sides. Planes are changed between making a point and printing it, which shows
// whether user points follow. A run that did not reply stops its test before any value is
// compared.
TEST(PickedObjects, PointsOfAPointObjectAndOfBoltsInTheCallersPlane) {
  SampleHost host;
  qz_test::LinkRun run = host.run([] {
    // Plane at (1000, 2000, 3000), x along global y, y along global -x.
    geo_point_s *o = nullptr, *x = nullptr, *y = nullptr, *mine = nullptr;
    qz_point(&o, 1000, 2000, 3000);
    qz_point(&x, 1000, 3000, 3000);
    qz_point(&y, 0, 2000, 3000);
    qz_set_plane(o, x, y);
    // Made after the plane is set, so these are coordinates in the turned plane. They must read
    // the same after all the picks.
    qz_point(&mine, 10, 20, 30);
    print_plane("before");
    struct Pick {
      const char* label;
      int object, bolt;
    } picks[] = {{"point", kPoint, 0},  {"bolt0", kBolts, 0}, {"bolt1", kBolts, 1}, {"bolt3", kBolts, 3},
                 {"bolt5", kBolts, 5},  {"part", kRafter1, 1}, {"none", 424242, 1}};
    for (const Pick& p : picks) {
      // Starts as null for each pick, so a refused one prints null and not the point before it.
      geo_point_s* at = nullptr;
      const int r = PointFromPickedObject(p.object, p.bolt, &at);
      std::printf("%s_result=%d\n", p.label, r);
      print_point(p.label, at);
    }
    print_point("mine", mine);
    print_plane("after");
    geo_point_s* cr = nullptr;
    PointFromPickedObjectCr(kBolts, 4, &cr);
    print_point("cr4", cr);
    geo_point_s local;
    // 5000 - 2000, 1000 - 3000 and 3500 - 3000 give (3000, -2000, 500), the same place as the
    // point object.
    PointToLocal(3000, 5000, 3500, &local);
    print_point("to_local", &local);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  auto v = [&](const std::string& k) { return qz_test::value_of(run.output, k); };
  // Global g -> (g.y - 2000, 1000 - g.x, g.z - 3000).
  EXPECT_EQ(v("point_result"), "0");
  EXPECT_EQ(v("point"), "3000.000 -2000.000 500.000");
  // 4950 - 2000 = 2950, 1000 - 5950 = -4950 and 3200 - 3000 = 200. Bolt 0 and bolt 1 must name the
  // same bolt.
  EXPECT_EQ(v("bolt0"), "2950.000 -4950.000 200.000");  // bolt 1 at (5950, 4950, 3200)
  EXPECT_EQ(v("bolt1"), "2950.000 -4950.000 200.000");
  EXPECT_EQ(v("bolt3"), "3050.000 -4950.000 200.000");  // (5950, 5050, 3200)
  EXPECT_EQ(v("cr4"), "3050.000 -5050.000 200.000");    // (6050, 5050, 3200)
  EXPECT_EQ(v("bolt5_result"), "1");                    // the group holds four
  EXPECT_EQ(v("bolt5"), "null");
  EXPECT_EQ(v("part_result"), "1");
  EXPECT_EQ(v("part"), "null");
  EXPECT_EQ(v("none_result"), "1");
  EXPECT_EQ(v("mine"), "10.000 20.000 30.000");
  // The refused picks lie between the two prints as well, so they too must leave the plane as it
  // was.
  EXPECT_EQ(v("before"), v("after"));
  EXPECT_EQ(v("after"), "1000.000 2000.000 3000.000 / 1000.000 3000.000 3000.000");
  EXPECT_EQ(v("to_local"), "3000.000 -2000.000 500.000");
}

// Chains plane changes over the same four points, so each step reads points that earlier changes
// have already re-expressed.
TEST(PlaneSetters, GivenPointsStayUsableAndPlanesFollowTheirRule) {
  SampleHost host;
  qz_test::LinkRun run = host.run([] {
    SetPlaneToPart(kPairReversedTwin);  // origin (6400, 2065, 3300), x along global -x
    print_plane("part");
    geo_point_s *p = nullptr, *q = nullptr, *r = nullptr, *s = nullptr;
    qz_point(&p, 100, 0, 0);
    qz_point(&q, 100, 1000, 0);
    qz_point(&r, 0, 0, 0);
    qz_point(&s, 0, 0, 1000);
    // p becomes the origin and q the x point, 1000 away, which is why q later reads (1000, 0, 0).
    SetPlaneFromPoints(p, q, s);
    print_plane("from_points");
    print_point("p_now", p);  // the given point, re-expressed: the new origin
    // p and q give the same origin and x axis as before, so only the y direction can differ and q
    // keeps its coordinates. The nulls stand in the two places that are not read.
    SetPlaneAlongDirectionCr(p, q, nullptr, r, nullptr, s);
    print_point("q_now", q);
    {
      // There is no restore() call: leaving the block runs the destructor, which must bring the
      // plane back before q is printed.
      CrWorkPlaneKeeper keep;
      SetPlaneToPart(kRafter1);
    }
    print_point("q_kept", q);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  auto v = [&](const std::string& k) { return qz_test::value_of(run.output, k); };
  EXPECT_EQ(v("part"), "6400.000 2065.000 3300.000 / 5400.000 2065.000 3300.000");
  // In the part's plane (x = global -x, y = global z, z = global y): p at global (6300, 2065, 3300).
  EXPECT_EQ(v("from_points"), "6300.000 2065.000 3300.000 / 6300.000 2065.000 4300.000");
  EXPECT_EQ(v("p_now"), "0.000 0.000 0.000");
  EXPECT_EQ(v("q_now"), "1000.000 0.000 0.000");
  EXPECT_EQ(v("q_kept"), "1000.000 0.000 0.000");
}

// The user-point and heap forms get the same inputs, so both must give the same sum.
TEST(PointHelpers, CombinationsHeapPointsAndThePrinter) {
  SampleHost host;
  qz_test::LinkRun run = host.run([] {
    const geo_point_s P{1, 2, 3}, Q{10, 0, 0};
    geo_point_s* c = nullptr;
    std::printf("combine_result=%d\n", CombinePointsCr2(&c, &P, 2, &Q, 0.5));
    print_point("combined", c);
    geo_point_s *h1 = nullptr, *h2 = nullptr, *h3 = nullptr;
    NewCombinedPoint(&h1, &P, 2, &Q, 0.5);
    NewPointCopy(&h2, &P);
    NewPointFromCoordinates(&h3, 4, 5, 6);
    print_point("heap1", h1);
    print_point("heap2", h2);
    print_point("heap3", h3);
    // Only the heap points are freed; c came from qz_point.
    for (geo_point_s* h : {h1, h2, h3}) tool_free(h, __FILE__, __LINE__);
    PrintPoint("label", &P);
    std::printf("print_null=%d\n", PrintPoint("x", nullptr));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  auto v = [&](const std::string& k) { return qz_test::value_of(run.output, k); };
  EXPECT_EQ(v("combine_result"), "1");
  // 2 * (1, 2, 3) + 0.5 * (10, 0, 0) = (7, 4, 6).
  EXPECT_EQ(v("combined"), "7.000 4.000 6.000");
  EXPECT_EQ(v("heap1"), "7.000 4.000 6.000");
  EXPECT_EQ(v("heap2"), "1.000 2.000 3.000");
  EXPECT_EQ(v("heap3"), "4.000 5.000 6.000");
  // %lf prints six decimals, where print_point shows three.
  EXPECT_NE(run.output.find("label 1.000000 2.000000 3.000000\n"), std::string::npos);
  EXPECT_EQ(v("print_null"), "0");
}

}  // namespace
