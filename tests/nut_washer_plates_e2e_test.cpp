// Nut and washer plates end to end: the harness macro 94 makes them on
// testdata/models/nut_washer_plates.json; each is a contour plate of the
// corners worked out from the circumradius, cut by a temporary round bar
// that is gone after the run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "hostsim/profile_catalogue.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/e2e_programs.h"
#include "tests/e2e_sample_run.h"
#include "tests/harness/joints_harness_path.h"

namespace {

TEST(NutWasherPlates, CornersHoleAndNoBarLeft) {
  TempDirForTests tmp;
  hostsim::ProfileCatalogue cat;
  std::string err;
  ASSERT_TRUE(cat.load(e2e::source_dir() + "/testdata/hostsim/profiles.txt", &err)) << err;
  const e2e::SampleRun r = e2e::run_sample(cat, tmp.path(), "nut_washer_plates.json", harness_program());
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.err.find("not modelled"), std::string::npos) << r.err;
  const double w10 = std::sqrt(3.0) * 5, w12 = std::sqrt(3.0) * 6;  // sqrt(3) r / 2
  struct Case {
    const char* printed;
    const char* profile;
    hostsim::Vec centre;
    std::vector<hostsim::Vec> corners;  // offsets from the centre
  };
  const Case cases[] = {
      {"nut_plate=", "PL8", {1000, 500, 0}, {{0, 10, 0}, {w10, 5, 0}, {w10, -5, 0}, {0, -10, 0}, {-w10, -5, 0}, {-w10, 5, 0}}},
      {"washer_plate=",
       "PL3",
       {2000, 500, 0},
       {{0, 12, 0}, {6, w12, 0}, {w12, 6, 0}, {12, 0, 0}, {w12, -6, 0}, {6, -w12, 0}, {0, -12, 0}, {-6, -w12, 0},
        {-w12, -6, 0}, {-12, 0, 0}, {-w12, 6, 0}, {-6, w12, 0}}},
  };
  EXPECT_EQ(r.after->parts().size(), 2u) << "the cutting bars are deleted";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printed);
    const size_t at = r.out.find(c.printed);
    ASSERT_NE(at, std::string::npos) << r.out;
    const int id = std::atoi(r.out.c_str() + at + std::string(c.printed).size());
    const hostsim::Part* p = r.after->part(id);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->profile, c.profile);
    ASSERT_EQ(p->points.size(), c.corners.size());
    for (size_t i = 0; i < c.corners.size(); ++i)
      EXPECT_LT(hostsim::norm(p->points[i] - (c.centre + c.corners[i])), 1e-6) << i;
    ASSERT_EQ(p->cuts.size(), 1u) << "the hole";
    EXPECT_EQ(r.after->part(p->cuts[0].first), nullptr);
  }
}

}  // namespace
