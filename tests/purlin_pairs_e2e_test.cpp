// Purlin pairs as users draw them, end to end: lipped C and Z pairs with the second purlin drawn from either end
// for the purlin cleat joint (4), the rafter cleat joint (103) and the sleeve joint (120), and joint 4 on
// back-to-back twin rafters sloped 6 degrees at 120 plan angles. Each model also runs under the sample sweep's
// check; here the outcome of each request is pinned.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/purlin_cleat_runs.h"

namespace purlin_pairs_e2e_test {

using purlin_test::CaseRun;

struct DrawnCase {
  const char* model;
  std::vector<int> results;   // 0: refused, else built (any object id)
  std::vector<int> messages;  // the joint messages shown, in order
};

// A pair whose webs face opposite ways (a lipped C drawn from its far end) cannot share one sleeve or bolt line:
// refused before anything is made with the joint's message for purlins that do not match. A Z drawn from its far
// end is mirrored, its bottom flange where the other's top flange points: joint 4 refuses it (504), and joint
// 103 too (25906), since the cleat's foot beside one web would lie in the other purlin's bottom flange.
// A lipped C pair both drawn from their far ends has its webs together again, on the other side: joint 120 builds it.
TEST(PurlinPairsDrawnEitherWay, OppositeWebsAreRefusedBeforeAnythingIsMade) {
  const DrawnCase cases[] = {
      {"purlin_pairs_drawn_either_way.json", {1, 0, 0}, {504, 504}},
      {"rafter_cleat_drawn_either_way.json", {0, 0}, {25906, 25906}},
      {"sleeve_joint_120_drawn_either_way.json", {1, 0, 1}, {504}},
  };
  for (const DrawnCase& c : cases) {
    SCOPED_TRACE(c.model);
    CaseRun r;
    r.GoAsIs(c.model);
    const std::vector<int> results = r.Results();
    ASSERT_EQ(results.size(), c.results.size()) << r.out();
    for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i] != 0, c.results[i] != 0) << "request " << i + 1;
    EXPECT_EQ(r.Messages(), c.messages);
    // Refused runs make nothing: the objects made are the built runs' alone.
    EXPECT_EQ(r.out().find("answered, result 0, made 0 objects") != std::string::npos,
              std::find(c.results.begin(), c.results.end(), 0) != c.results.end());
  }
}

// The gap below the rafter top is pierced just inside the twin it means, never along the face where the two
// webs touch: every plan angle gives the same connection, with no message.
TEST(PurlinPairsOnTwins, SlopedTwinRaftersGiveTheSameJointAtEveryPlanAngle) {
  CaseRun r;
  r.GoAsIs("purlin_cleat_z_twin_turned.json");
  const std::vector<int> results = r.Results();
  ASSERT_EQ(results.size(), 120u) << r.out();
  for (int result : results) EXPECT_NE(result, 0);
  EXPECT_TRUE(r.Messages().empty());
  std::vector<size_t> made;
  for (size_t at = r.out().find(", made "); at != std::string::npos; at = r.out().find(", made ", at + 1))
    made.push_back(std::stoul(r.out().substr(at + 7)));
  ASSERT_EQ(made.size(), 120u);
  for (size_t n : made) EXPECT_EQ(n, made[0]);
  EXPECT_EQ(made[0], 7u);
}

}  // namespace purlin_pairs_e2e_test
