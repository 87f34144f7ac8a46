// The joint and detail coordinate-system rule against its worked examples and its error cases.
#include "hostsim/joint_coordsys.h"

#include <gtest/gtest.h>

#include "hostsim/test_catalogue.h"
#include "hostsim/vec_for_tests.h"

namespace hostsim {
namespace joint_coordsys_test {

// Runs both coordinate-system functions on small models and compares the answers with tables of
// expected points and error codes. Each table row gets a fresh model, filled through add_beam, so
// ids and solids from one row cannot affect the next. add_beam reports a refused part as a test
// failure but still returns the id, so the row goes on and may fail again further down.
// SCOPED_TRACE names the row and the point index in a failure message.
int add_beam(Model* m, const std::string& profile, Vec a, Vec b) {
  Part p;
  p.profile = profile;
  p.points = {a, b};
  std::string err;
  int id = m->add_part(p, &err);
  EXPECT_GT(id, 0) << err;
  return id;
}

// An error row leaves points empty, which makes the comparison loop run zero times; the zero-point
// check then covers the answer.
struct JointCase {
  const char* what;
  const char* primary_profile;
  Vec pa, pb;
  const char* secondary_profile;  // null: no secondary
  Vec sa, sb;
  Vec up, xdir;
  int error;
  std::vector<Vec> points;  // P0..P7 when error is 0
};

TEST(JointCoordSys, WorkedExamplesAndErrors) {
  const Vec up(0, 0, 1000), none(0, 0, 0);
  // Traced for the skewed purlin: p = (0, 1, 0) and s = (0.996195, 0.087156, 0) give b = 0.087156,
  // d = -2017.431 and e = -374.312, so t = -200. Stepping 200 back from the secondary's origin
  // lands on (0, 2000, 3250), the expected origin.
  const JointCase cases[] = {
      {"level rafter, purlin across on top: origin on the purlin's axis", "IPE400", {0, 0, 3000}, {0, 6000, 3000},
       "QELM-RON-Z20016", {100, 2500, 3300}, {6100, 2500, 3300}, up, none, 0,
       {{0, 2500, 3300}, {1000, 2500, 3300}, {0, 2500, 4300}, {0, 1500, 3300}, {0, 0, 3000}, {0, 6000, 3000},
        {100, 2500, 3300}, {6100, 2500, 3300}}},
      {"purlin drawn the other way: x keeps pointing away", "IPE400", {0, 0, 3000}, {0, 6000, 3000},
       "QELM-RON-Z20016", {6100, 2500, 3300}, {100, 2500, 3300}, up, none, 0,
       {{0, 2500, 3300}, {1000, 2500, 3300}, {0, 2500, 4300}, {0, 1500, 3300}, {0, 0, 3000}, {0, 6000, 3000},
        {6100, 2500, 3300}, {100, 2500, 3300}}},
      {"sloping rafter", "IPE400", {0, 0, 3000}, {0, 6000, 4000}, "QELM-RON-Z20016", {100, 2950.680, 3795.918},
       {6100, 2950.680, 3795.918}, up, none, 0,
       {{0, 2950.680, 3795.918}, {1000, 2950.680, 3795.918}, {0, 2786.281, 4782.312}, {0, 1964.286, 3631.519},
        {0, 0, 3000}, {0, 6000, 4000}, {100, 2950.680, 3795.918}, {6100, 2950.680, 3795.918}}},
      {"purlin 5 degrees skew in plan, crossing above the rafter", "IPE400", {0, 0, 3000}, {0, 6000, 3000},
       "QELM-RON-Z20016", {199.239, 2017.431, 3250}, {3984.779, 2348.623, 3250}, up, none, 0,
       {{0, 2000, 3250}, {996.195, 2087.156, 3250}, {0, 2000, 4250}, {87.156, 1003.805, 3250}, {0, 0, 3000},
        {0, 6000, 3000}, {199.239, 2017.431, 3250}, {3984.779, 2348.623, 3250}}},
      {"abutting member: origin on the web face", "IPE300", {0, 0, 0}, {0, 6000, 0}, "IPE200", {3000, 2000, 0},
       {200, 2000, 0}, up, none, 0,
       {{3.55, 2000, 0}, {1003.55, 2000, 0}, {3.55, 2000, 1000}, {3.55, 1000, 0}, {0, 0, 0}, {0, 6000, 0},
        {3000, 2000, 0}, {200, 2000, 0}}},
      {"no secondary: x along the primary, y from up", "IPE300", {0, 0, 0}, {0, 6000, 0}, nullptr, {}, {},
       up, none, 0,
       {{0, 0, 0}, {0, 1000, 0}, {0, 0, 1000}, {1000, 0, 0}, {0, 0, 0}, {0, 6000, 0}, {0, 0, 0}, {0, 6000, 0}}},
      {"zero up", "IPE300", {0, 0, 0}, {0, 6000, 0}, "IPE200", {3000, 2000, 0}, {200, 2000, 0}, none, none, 1, {}},
      {"parallel members, up along x", "IPE300", {0, 0, 0}, {0, 6000, 0}, "IPE200", {0, 7000, 0}, {0, 9000, 0},
       {0, 1000, 0}, none, 1, {}},
  };
  for (const JointCase& c : cases) {
    SCOPED_TRACE(c.what);
    Model m(&test_catalogue());
    int prim = add_beam(&m, c.primary_profile, c.pa, c.pb);
    // Id 0 stands for no secondary, because joint_coord_system accepts only ids above 0; the
    // origin then falls on the primary's own start.
    int sec = c.secondary_profile ? add_beam(&m, c.secondary_profile, c.sa, c.sb) : 0;
    CoordSysAnswer a = joint_coord_system(m, prim, sec, c.up, c.xdir);
    EXPECT_EQ(a.error, c.error);
    EXPECT_EQ(a.result, c.error == 0 ? 1 : 0);
    for (size_t i = 0; i < c.points.size(); ++i) {
      SCOPED_TRACE(i);
      // The table gives its coordinates to at most three decimals, so the tolerance has to cover
      // their rounding.
      expect_near(a.points[i], c.points[i], 2e-3);
    }
    // A refused request must leave each point at its zero default, hence the tolerance of exactly
    // 0.
    if (c.error)
      for (const Vec& p : a.points) expect_near(p, Vec(0, 0, 0), 0);
  }
}

// The model is empty and up is valid, so the calls get past the up check and it is the part lookup
// that fails.
TEST(JointCoordSys, MissingPrimaryIsErrorTwo) {
  Model m(&test_catalogue());
  EXPECT_EQ(joint_coord_system(m, 4711, 0, {0, 0, 1000}, {}).error, 2);
  EXPECT_EQ(detail_coord_system(m, 4711, {}, {0, 0, 1000}, {}).error, 2);
}

TEST(JointCoordSys, GivenXDirectionIsKept) {
  Model m(&test_catalogue());
  int prim = add_beam(&m, "IPE400", {0, 0, 3000}, {0, 6000, 3000});
  int sec = add_beam(&m, "QELM-RON-Z20016", {100, 2500, 3300}, {6100, 2500, 3300});
  // The purlin alone would give x = (1, 0, 0), so the opposite direction shows that the given
  // vector wins. Here the cross product of p and x is already (0, 0, 1), and y needs no turning.
  CoordSysAnswer a = joint_coord_system(m, prim, sec, {0, 0, 1000}, {-1000, 0, 0});
  ASSERT_EQ(a.error, 0);
  expect_near(a.points[1], {-1000, 2500, 3300}, 1e-6);
  expect_near(a.points[2], {0, 2500, 4300}, 1e-6);  // y still points up
}

struct DetailCase {
  const char* what;
  Vec refer, up, xdir;
  int error;
  std::vector<Vec> points;
};

TEST(DetailCoordSys, WorkedExampleAndErrors) {
  // The foot of the reference point on the rafter: (0, 3000, 700) against the direction (0, 6, 1)
  // gives 18700 / 37 = 505.405, so the origin is (0, 6 * 505.405, 3000 + 505.405) = (0, 3032.432,
  // 3505.405). In the first row the last point follows the slope while x stays level, because up
  // is kept and only x is adjusted.
  const DetailCase cases[] = {
      {"detail on the sloping rafter", {0, 3000, 3700}, {0, 0, 1000}, {}, 0,
       {{0, 3032.432, 3505.405}, {0, 4032.432, 3505.405}, {0, 3032.432, 4505.405}, {1000, 3032.432, 3505.405},
        {0, 0, 3000}, {0, 6000, 4000}, {0, 3000, 3700}, {0, 4018.826, 3669.804}}},
      {"stay call: up pointing down, x across", {0, 3000, 3700}, {0, 0, -1000}, {1000, 0, 0}, 0,
       {{0, 3032.432, 3505.405}, {1000, 3032.432, 3505.405}, {0, 3032.432, 2505.405}, {0, 4032.432, 3505.405},
        {0, 0, 3000}, {0, 6000, 4000}, {0, 3000, 3700}, {1000, 3032.432, 3505.405}}},
      {"x direction along up", {0, 3000, 3700}, {0, 0, 1000}, {0, 0, 500}, 1, {}},
      {"zero up", {0, 3000, 3700}, {0, 0, 0}, {}, 1, {}},
  };
  for (const DetailCase& c : cases) {
    SCOPED_TRACE(c.what);
    Model m(&test_catalogue());
    int prim = add_beam(&m, "IPE400", {0, 0, 3000}, {0, 6000, 4000});
    CoordSysAnswer a = detail_coord_system(m, prim, c.refer, c.up, c.xdir);
    EXPECT_EQ(a.error, c.error);
    for (size_t i = 0; i < c.points.size(); ++i) {
      SCOPED_TRACE(i);
      expect_near(a.points[i], c.points[i], 2e-3);
    }
  }
  // A vertical member with a vertical up and no x direction has no x: error 1.
  Model m(&test_catalogue());
  int column = add_beam(&m, "IPE300", {0, 0, 0}, {0, 0, 4000});
  EXPECT_EQ(detail_coord_system(m, column, {0, 0, 1000}, {0, 0, 1000}, {}).error, 1);
}

}  // namespace
}  // namespace hostsim
