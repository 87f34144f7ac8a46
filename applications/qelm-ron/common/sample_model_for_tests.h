// Test support: the sample model testdata/models/twin_purlins.json in the
// linked test host (tests/support/qz_test_link.h), its ids, and small printers
// for what a body running in the process observes.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "hostsim/model_json.h"
#include "hostsim/test_catalogue.h"
#include "tests/support/qz_test_link.h"

namespace cr_test {

// Ids of the sample model.
enum : int {
  kRafter1 = 1001,
  kRafter2 = 1002,
  kPairTurned = 1011,  // and its twin 1012, turned over
  kPairTurnedTwin = 1012,
  kPairReversed = 1013,  // and its twin 1014, upright and reversed
  kPairReversedTwin = 1014,
  kPairApart = 1015,  // and 1016, 25 mm apart, listed as twins
  kPairApartTwin = 1016,
  kZ = 1017,  // and 1018, listed as its twin (answered through the part slot)
  kZTwin = 1018,
  kPoint = 2001,
  kBolts = 2002,
};

inline std::string sample_model_path() { return hostsim::source_dir() + "/testdata/models/twin_purlins.json"; }

// The linked test host holding the sample model.
struct SampleHost : qz_test::ModelHost {
  SampleHost() {
    std::string error;
    EXPECT_TRUE(hostsim::load_model_file(sample_model_path(), &model, &error)) << error;
  }
};

inline void print_point(const char* label, const geo_point_s* p) {
  if (p)
    std::printf("%s=%.3f %.3f %.3f\n", label, p->x, p->y, p->z);
  else
    std::printf("%s=null\n", label);
}

}  // namespace cr_test
