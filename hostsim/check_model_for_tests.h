// The small model the check's own tests build their cases in: the test catalogue's profiles, and plates laid
// along a line between two points.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/model.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {

// A case's findings against the one it expects: none when `expected` is empty (the first shown if any), else
// exactly that one.
inline void expect_only_finding(const std::vector<std::string>& found, const std::string& expected) {
  if (expected.empty()) {
    EXPECT_TRUE(found.empty()) << found[0];
  } else {
    EXPECT_EQ(found, std::vector<std::string>{expected});
  }
}

class CheckModelTest : public ::testing::Test {
 protected:
  Model model{&test_catalogue()};

  // A part named PLATE of `profile` (PL<depth>*<thickness>) from a to b; its id.
  int plate(const std::string& profile, Vec a, Vec b) {
    Part p;
    p.profile = profile;
    p.name = "PLATE";
    p.points = {a, b};
    std::string err;
    const int id = model.add_part(p, &err);
    EXPECT_GT(id, 0) << err;
    return id;
  }
};

}  // namespace hostsim
