// The joint message list: every message the process's code names has a text, and a message's text follows the
// request that shows it.
#include "hostsim/joint_message_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace hostsim {
namespace {

std::string source_dir() {
  const char* dir = std::getenv("QZ_SOURCE_DIR");
  return dir ? dir : ".";
}

// Every message number the process's code names: the enum and constant values of its message names
// ("...Msg...", "...MSG...") and the numbers it gives the message calls directly.
std::map<int, std::string> numbers_named_in_code() {
  // Each pattern with the words a line must hold to match it: std::regex is slow, above all in a sanitizer build,
  // so it reads only the lines that can match.
  static const struct {
    std::regex pattern;
    std::vector<const char*> words;
  } patterns[] = {
      {std::regex(R"(\b\w*(Msg|MSG)\w*\s*=\s*(\d+))"), {"Msg", "MSG"}},
      {std::regex(R"(\b(SetJointFailed|SetJointWarning|ShowJointMessage|qz_joint_message)\(\s*(\d+))"),
       {"SetJointFailed", "SetJointWarning", "ShowJointMessage", "qz_joint_message"}},
  };
  std::map<int, std::string> found;
  for (const char* folder : {"applications", "libJointSub"}) {
    const std::filesystem::path root = std::filesystem::path(source_dir()) / folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string name = entry.path().filename().string();
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      if (name.find("_test.cpp") != std::string::npos) continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        for (const auto& p : patterns) {
          if (std::none_of(p.words.begin(), p.words.end(),
                           [&](const char* w) { return line.find(w) != std::string::npos; }))
            continue;
          for (auto it = std::sregex_iterator(line.begin(), line.end(), p.pattern); it != std::sregex_iterator(); ++it)
            found.emplace(std::stoi((*it)[2]), entry.path().filename().string() + ":" + std::to_string(n));
        }
      }
    }
  }
  return found;
}

TEST(JointMessageList, EveryMessageTheCodeNamesHasAText) {
  const std::map<int, std::string> named = numbers_named_in_code();
  ASSERT_GT(named.size(), 100u) << "the scan found too little under " << source_dir();
  for (const auto& kv : named)
    EXPECT_FALSE(listed_message_text(kv.first, {}).empty()) << "message " << kv.first << " (" << kv.second << ")";
}

// A number two families use with their own meaning reads as the running request's family says.
TEST(JointMessageList, TheRequestsEntryChoosesTheText) {
  const struct {
    int number;
    std::vector<std::string> entries;
    const char* text;
  } cases[] = {
      {505, {"j4"}, "the second purlin (purlin 1) is upside down where the joint does not allow it"},
      {30051, {"j109"}, "the purlin is not a ZL or ZJ section"},
      {30051, {"j4"}, "a member's profile is not one of the firm's sections, or the member has no extent"},
      {25315, {"m11"}, "the cleat is too long"},
      {25315, {"j120"}, "the cleat is taller than 450 mm"},
      {504, {"m6"}, "no strut for the bay: the strut type or case is refused"},
      // A sub-joint's entry after the request's: the first that has a row wins.
      {100507, {"m6", "j23"}, "a strut cleat without the wire flag: a listed wire pair meets a side-rail strut cleat"},
      // No row for the entry: the number's row for any request.
      {101401, {"j4"}, "fewer than 2 or more than 99 purlins"},
      {999999, {"j4"}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(listed_message_text(c.number, c.entries), c.text) << c.number << " " << c.entries[0];
}

TEST(JointMessageList, TheModelsDictionaryIsTheHostsOwnText) {
  Model m;
  m.set_translation("joint", "joint_msg_505", "Pfette 2 steht auf dem Kopf");
  EXPECT_EQ(shown_message_text(m, "joint", "joint_msg_505", {"j4"}), "Pfette 2 steht auf dem Kopf");
  EXPECT_EQ(shown_message_text(m, "joint", "joint_msg_502", {"j4"}),
            "the first purlin (purlin 0) is upside down where the joint does not allow it");
  EXPECT_EQ(shown_message_text(m, "other", "joint_msg_502", {"j4"}), "");
  int n = 0;
  EXPECT_TRUE(joint_message_number("joint_msg_101152", &n));
  EXPECT_EQ(n, 101152);
  for (const char* bad : {"joint_msg_", "joint_msg_5x", "msg_5", "joint_msg_99999999999"})
    EXPECT_FALSE(joint_message_number(bad, &n)) << bad;
  EXPECT_EQ(entry_key(false, 230000004), "j4");
  EXPECT_EQ(entry_key(false, 230001003), "d3");
  EXPECT_EQ(entry_key(true, 230000018), "m18");
}

}  // namespace
}  // namespace hostsim
