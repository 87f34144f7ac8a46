// Finish codes over code, galvanising flag and part kind for both forms, and
// the order of status and message 555 when a galvanised name is refused.
#include "applications/qelm-ron/common/part_finish.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_record.h"
#include "tests/support/qz_test_link.h"

namespace part_finish_test {

// One row drives both forms with the same input, so a difference between the older and newer
// columns is a difference in behaviour.
struct Case {
  int code;
  const char* name;
  bool galvanising_allowed;
  int kind;
  const char* older;  // finish after SetPartFinish ("=" unchanged), then its answer
  int older_answer;
  const char* newer;  // after ApplyFinishCode, then its answer
  int newer_answer;
};

// An empty expected finish is not the same as "=": kind 5 or 7 has no plain finish, and the code
// then sets an empty text over the "=" placed before. Codes 2 to 4 keep "=" in the older form
// only, and code 5 keeps it in both.
const Case kCases[] = {
    {0, "", false, 3, "MILL", 1, "MILL", 1},
    {0, "", true, 3, "GALVANISED", 1, "GALVANISED", 1},
    {0, "", false, 2, "BLACK", 1, "BLACK", 1},
    {0, "", false, 5, "", 1, "", 1},
    {1, "", true, 2, "BLACK", 1, "BLACK", 1},
    {1, "", true, 7, "", 1, "", 1},
    {2, "", false, 3, "=", 1, "GALVANISED", 1},
    {3, "", false, 3, "=", 1, "BLACK", 1},
    {4, "", false, 3, "=", 1, "POWDER COATED", 1},
    {5, "", true, 3, "=", 1, "=", 1},
    {QZ_DEFAULT, "GALVANISED", false, 3, "GALVANISED", 0, "GALVANISED", 0},
    {QZ_DEFAULT, "GALV-HOT", true, 3, "GALV-HOT", 1, "GALV-HOT", 1},
    {QZ_DEFAULT, "PAINTED", false, 3, "PAINTED", 1, "PAINTED", 1},
};

TEST(PartFinish, EachCodeFlagAndKindInBothForms) {
  qz_test::ModelHost host;
  qz_test::LinkRun run = host.run([] {
    int i = 0;
    for (const Case& c : kCases) {
      qz_part_finish("=");  // the finish before the call
      // The older form takes the flag the other way round, so the row's "allowed" is inverted
      // here.
      const int a = SetPartFinish(c.code, c.name, c.galvanising_allowed ? 0 : 1, c.kind);
      std::printf("older%d=%s|%d\n", i, qz_current_part_attributes().finish, a);
      // Set again because the older call may have replaced it; otherwise an unchanged finish could
      // not be told from the older form's result.
      qz_part_finish("=");
      const bool b = ApplyFinishCode(c.code, c.name, c.galvanising_allowed, c.kind);
      std::printf("newer%d=%s|%d\n", i, qz_current_part_attributes().finish, b ? 1 : 0);
      ++i;
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  int i = 0;
  // Walks the table in the same order as the run did, so i rebuilds the keys that were printed
  // there.
  for (const Case& c : kCases) {
    EXPECT_EQ(qz_test::value_of(run.output, "older" + std::to_string(i)),
              std::string(c.older) + "|" + std::to_string(c.older_answer))
        << i;
    EXPECT_EQ(qz_test::value_of(run.output, "newer" + std::to_string(i)),
              std::string(c.newer) + "|" + std::to_string(c.newer_answer))
        << i;
    ++i;
  }
}

TEST(PartFinish, TheOlderFormSetsTheStatusBeforeItsMessageTheNewerAfter) {
  qz_test::ModelHost host;
  qz_test::LinkRun run = host.run([] {
    SetPartFinish(QZ_DEFAULT, "GALVANISED", 1, 3);
    ApplyFinishCode(QZ_DEFAULT, "GALVANISED", false, 3);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  std::vector<std::string> names;
  // Only calls sent to the host are kept, in the order they were sent.
  for (const auto& t : run.transcript)
    if (!t.from_host && t.type == MESSAGE_CALL) names.push_back(t.name);
  // The first pair comes from SetPartFinish, the second from ApplyFinishCode.
  EXPECT_EQ(names, (std::vector<std::string>{"ucmd_set_joint_status", "ucmd_display_message_by_text",
                                             "ucmd_display_message_by_text", "ucmd_set_joint_status"}));
  EXPECT_EQ(host.model.messages(), (std::vector<std::string>{"ucmd_display_message_by_text: joint joint_msg_555 1",
                                                             "ucmd_display_message_by_text: joint joint_msg_555 1"}));
  EXPECT_EQ(host.model.last_status(), 1);
}

}  // namespace
