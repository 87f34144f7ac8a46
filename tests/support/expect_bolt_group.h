// Test support: a bolt group of hostsim's model compared with the values a
// test worked out for it (kind, diameter, hole, length, parts in order,
// bolt positions in global coordinates).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/model.h"

namespace qz_test {

struct ExpectedBoltGroup {
  int kind;
  double diameter, hole, length;
  std::vector<int> parts;
  std::vector<hostsim::Vec> positions;
};

inline void expect_bolt_group(const hostsim::BoltGroup& g, const ExpectedBoltGroup& e) {
  SCOPED_TRACE("bolt group " + std::to_string(g.id));
  EXPECT_EQ(g.kind, e.kind);
  EXPECT_EQ(g.diameter, e.diameter);
  EXPECT_EQ(g.hole, e.hole);
  EXPECT_NEAR(g.length, e.length, 1e-9);
  EXPECT_EQ(g.parts, e.parts);
  ASSERT_EQ(g.positions.size(), e.positions.size());
  for (size_t i = 0; i < e.positions.size(); ++i)
    EXPECT_LT(hostsim::norm(g.positions[i] - e.positions[i]), 1e-6)
        << i << ": " << g.positions[i].x << " " << g.positions[i].y << " " << g.positions[i].z;
}

}  // namespace qz_test
