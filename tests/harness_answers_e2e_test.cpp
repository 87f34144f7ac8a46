// The joints harness's test entries answer what their flows came to, end to end through hostsim: each flow's
// result read, and a flow that made nothing and showed a refusal answering 0, which hostsim shows as failed; a
// test macro given a part twice refuses it before it makes anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e_joint_runs.h"
#include "tests/harness/joints_harness_path.h"

namespace harness_answers_e2e_test {

namespace fs = std::filesystem;

using Edit = std::function<void(hostsim::Model*)>;

// An attribute of the only request of a variant.
Edit attribute(const char* name, const hostsim::AttrValue& value) {
  return [name, value](hostsim::Model* m) { m->requests()[0].attributes[name] = value; };
}
Edit attribute(const char* name, int value) { return attribute(name, hostsim::AttrValue::of_int(value)); }
Edit attribute(const char* name, double value) { return attribute(name, hostsim::AttrValue::of_double(value)); }

class HarnessAnswers : public e2e::JointRunTest {
 protected:
  explicit HarnessAnswers(int number) : JointRunTest(number) { program = harness_program(); }

  // Request k of the sample changed by edit, with the sample's data folder (testdata/profdb) copied and changed by
  // spoil (none: the tree's own).
  e2e::JointRun run_variant(const std::string& sample_name, size_t k, const Edit& edit,
                            const std::function<void(const std::string& copy)>& spoil) {
    std::string copy;
    if (spoil) {
      copy = dir + "/profdb";
      fs::remove_all(copy);
      fs::copy(src + "/testdata/profdb", copy, fs::copy_options::recursive);
      spoil(copy);
    }
    return run_sample_request(sample_name, k, [&](hostsim::Model* m) {
      if (!copy.empty()) m->set_variable("QZ_PROFDB", copy + "\\");
      if (edit) edit(m);
    });
  }
};

class Bracing94 : public HarnessAnswers {
 protected:
  Bracing94() : HarnessAnswers(230000094) {}
};

// The bracing entry's flows (macro 94). Before, the wire-rope, holes-near, bolt-axis and nut and washer plate flows
// answered 1 whatever came of them (their result never read): with ZSleeve.dat missing the wire ropes made nothing,
// showed 100752 and ended "done (0)"; a plate the host refused, or none made, answered 1; a bolt group with no such
// bolt, or a part the model does not hold, answered 1.
TEST_F(Bracing94, EachFlowAnswersWhatItCameTo) {
  const auto remove = [](const char* table) {
    return [table](const std::string& copy) { fs::remove(copy + "/cr/" + table); };
  };
  const auto folder_at = [](const char* table) {
    return [table](const std::string& copy) {
      fs::remove(copy + "/cr/" + table);
      fs::create_directory(copy + "/cr/" + table);
    };
  };
  const struct {
    const char* label;
    const char* sample;
    size_t request;
    Edit edit;
    std::function<void(const std::string&)> spoil;
    int answer;
    const char* status;
    bool made;
    int message;       // a joint message the run shows; 0: none
    const char* said;  // what the run says of it, on the console
  } cases[] = {
      // Alone, without the groups the sample's earlier requests make, the ropes' finished lengths are warned of.
      {"wire ropes as the sample has them", "wire_ropes.json", 8, nullptr, nullptr, 1, "done (0)", true, 100754, ""},
      {"wire ropes without ZSleeve.dat", "wire_ropes.json", 8, nullptr, remove("ZSleeve.dat"), 0, "failed (2)",
       false, 100752, "Zsleeve.dat: the table cannot be opened (No such file or directory)"},
      {"wire ropes with a folder at ZSleeve.dat", "wire_ropes.json", 8, nullptr, folder_at("ZSleeve.dat"), 0,
       "failed (2)", false, 100752, "Zsleeve.dat: the table cannot be opened"},
      {"wire ropes at three tie positions with no holes there", "wire_ropes.json", 11, nullptr, nullptr, 0,
       "failed (2)", false, 100751, ""},
      {"wire ropes at five tie positions: none, by design", "wire_ropes.json", 9, nullptr, nullptr, 1, "done (0)",
       false, 0, ""},
      {"holes near as the sample has them", "wire_ropes.json", 12, nullptr, nullptr, 1, "done (0)", false, 0,
       "wire_hole="},
      {"holes near a part the model does not hold", "wire_ropes.json", 12, attribute("harness_part", 99999), nullptr,
       0, "failed (2)", false, 0, "holes_near: no part 99999\n"},
      {"bolt axis as the sample has it", "wire_ropes.json", 14, nullptr, nullptr, 1, "done (0)", false, 0, "entry "},
      {"bolt axis of a group the model does not hold", "wire_ropes.json", 14, attribute("harness_group", 99999),
       nullptr, 0, "failed (2)", false, 0, "bolt_axis: no end points\n"},
      {"bolt axis of a bolt its group does not have", "wire_ropes.json", 14, attribute("harness_index", 9), nullptr,
       0, "failed (2)", false, 0, "bolt_axis: no end points\n"},
      {"nut plate as the sample has it", "nut_washer_plates.json", 1, nullptr, nullptr, 1, "done (0)", true, 0, ""},
      {"nut plate of no size, which the host refuses", "nut_washer_plates.json", 1, attribute("harness_r", 0.0),
       nullptr, 0, "failed (2)", false, 0, "nut_plate=0\n"},
      {"washer plate of a thickness below 0", "nut_washer_plates.json", 2, attribute("harness_t", -5.0), nullptr, 0,
       "failed (2)", false, 0, "washer_plate=0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const e2e::JointRun r = run_variant(c.sample, c.request, c.edit, c.spoil);
    ASSERT_NE(r.joint, nullptr) << r.out << r.err;
    expect_result(r, c.answer);
    EXPECT_TRUE(r.saw("\n  status: " + std::string(c.status) + "\n")) << r.out;
    EXPECT_EQ(!r.joint->created.empty(), c.made) << r.out;
    if (c.message) {
      EXPECT_TRUE(r.showed(c.message)) << r.out;
    } else {
      EXPECT_TRUE(r.joint_messages().empty()) << r.out;
    }
    EXPECT_TRUE(r.saw(c.said)) << r.out;
    // What made nothing says why, whatever it answered.
    EXPECT_EQ(r.saw("made nothing: "), !c.made) << r.out;
  }
}

class Cladding93 : public HarnessAnswers {
 protected:
  Cladding93() : HarnessAnswers(230000093) {}
};

// The cladding builders (macro 93) given a part twice among their members refuse it before anything is made, as
// the bay entries 91 and 98 do: the cause on standard error before the answer, message 101153, the status failed,
// the answer 0. Before, the column given again as the first rail made 21 objects, and the host refused a beam of
// the profile 'L-21*60*6' on the way.
TEST_F(Cladding93, APartPickedTwiceIsRefusedBeforeAnythingIsMade) {
  const auto items = [](size_t input, std::vector<int> ids) {
    return Edit([input, ids](hostsim::Model* m) { m->requests()[0].inputs.at(input).items = ids; });
  };
  const struct {
    Edit edit;
    const char* cause;
  } cases[] = {
      {items(1, {1001}), "1001 is picked twice, as the column and as the first rail"},
      {items(1, {1011, 1001}), "1001 is picked twice, as the column and as the first rail"},
      {items(2, {1011}), "1011 is picked twice, as the first rail and as the second rail"},
      {items(4, {1013}), "1013 is picked twice, as the third rail and as the eaves beam"},
      {items(3, {1013, 1013}), "1013 is picked twice, as the third rail and as the third rail"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cause);
    const e2e::JointRun r = run_variant("cladding_bay.json", 1, c.edit, nullptr);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_NE(r.joint, nullptr) << r.out;
    EXPECT_TRUE(r.joint->created.empty());
    EXPECT_TRUE(r.saw("answered, result 0, made 0 objects")) << r.out;
    EXPECT_TRUE(r.saw("\n  status: failed (2)\n")) << r.out;
    EXPECT_EQ(r.joint_messages(), std::vector<std::string>{"message joint joint_msg_101153 1"});
    EXPECT_EQ(r.after->last_status(), 2);
    EXPECT_FALSE(r.saw("refused by the host")) << r.out;
    const size_t cause = r.out.find("--- process errors ---\nmacro 230000093: " + std::string(c.cause) +
                                    ": nothing is made\n");
    EXPECT_NE(cause, std::string::npos) << r.out;
    EXPECT_LT(cause, r.out.find("answered, result 0")) << r.out;
  }
  // The members each once: built as the sample has them.
  const e2e::JointRun r = run_variant("cladding_bay.json", 1, nullptr, nullptr);
  ASSERT_NE(r.joint, nullptr) << r.out;
  EXPECT_FALSE(r.joint->created.empty());
  EXPECT_TRUE(r.saw("answered, result 1")) << r.out;
  EXPECT_FALSE(r.showed(101153));
}

}  // namespace harness_answers_e2e_test
