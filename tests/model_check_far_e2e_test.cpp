// hostsim's check on a sample model drawn far from the origin: a site's model stands 100 m or 1000 km out, and the
// same connection there gives the same verdict, rule by rule, as at the origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/model_motion.h"
#include "tests/e2e_joint_runs.h"
#include "tests/harness/joints_harness_path.h"

namespace model_check_far_e2e_test {

// The check's lines of a run ("check: request K: ..."), each without its places and sorted: what the verdicts
// say, wherever the model stands.
std::vector<std::string> verdicts(const std::string& out) {
  static const std::regex place(R"(\(-?[0-9.]+, -?[0-9.]+, -?[0-9.]+\))");
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("check: ", 0) == 0) lines.push_back(std::regex_replace(line, place, "(...)"));
  std::sort(lines.begin(), lines.end());
  return lines;
}

class ModelCheckFarOut : public e2e::JointRunTest {
 protected:
  ModelCheckFarOut() : JointRunTest(0) { program = harness_program(); }
};

// The tiled roof's strut runs: their end plates are bolted along a face of the angle a union joins to them, a
// bolt lying in that face. Moved 1e5 and 1e6 mm in plan the run passes every rule, as at the origin, with the same
// contacts allowed by the same rules (before: the plates lost the angle along the bolt and stood 21 to 30 mm "off"
// their struts).
TEST_F(ModelCheckFarOut, AStrutRunMovedFarOutGivesTheVerdictsItGivesAtTheOrigin) {
  const std::string sample_path = sample("tiled_roof.json");
  const e2e::JointRun home = run(sample_path, "--check-rules");
  ASSERT_EQ(home.status, 0) << home.out << home.err;
  const std::vector<std::string> expected = verdicts(home.out);
  ASSERT_FALSE(expected.empty());
  for (const double far : {1e5, 1e6}) {
    SCOPED_TRACE(far);
    auto m = load(sample_path);
    hostsim::Motion motion;
    motion.shift = {far, -far, 0};
    m->apply_motion(motion);
    const e2e::JointRun moved = run(write(*m, "far.json"), "--check-rules");
    EXPECT_EQ(moved.status, 0) << moved.out << moved.err;
    EXPECT_EQ(verdicts(moved.out), expected);
  }
}

}  // namespace model_check_far_e2e_test
