// Process name from the command line and the link name cut from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostlink/process_name.h"

namespace {

// Checks how the process name is chosen and cut, and which link name follows from it, through two
// helpers that give each call a full-size buffer. The arguments are taken by value, so argv points
// at writable strings that outlive the call.
std::string process_name(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  char out[QZ_PROCESS_NAME_SIZE];
  qz_process_name(static_cast<int>(argv.size()), argv.data(), out);
  return out;
}

std::string link_name(const std::string& process) {
  char out[QZ_PROCESS_NAME_SIZE];
  qz_link_name(process.c_str(), out);
  return out;
}

TEST(ProcessName, NameArgumentOnlyWhenFirstAndExact) {
  EXPECT_EQ(process_name({"./joints", "-name", "C:\\work\\joints.exe"}), "C:\\work\\joints.exe");
  EXPECT_EQ(process_name({"./joints", "-name"}), "./joints");
  EXPECT_EQ(process_name({"./joints", "-Name", "x"}), "./joints");
  EXPECT_EQ(process_name({"./joints", "x", "-name", "y"}), "./joints");
  EXPECT_EQ(process_name({"./joints", "-name", "y", "z"}), "y");
  // One of the 2048 bytes holds the terminator, so 2047 of the 5000 characters stay.
  EXPECT_EQ(process_name({std::string(5000, 'a')}), std::string(2047, 'a'));
}

TEST(ProcessName, LinkNameIsTheFileNameWithoutItsExtension) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\work\\joints.exe", "joints"}, {"./build/bin/joints", "joints"}, {"joints", "joints"},
      {"a.b.c", "a.b"},                   {"dir.x/joints", "joints"},       {"C:\\a.b\\c", "c"},
      {"mixed/dir\\name.exe", "name"},    {"", ""}};
  for (const auto& [process, link] : cases) EXPECT_EQ(link_name(process), link) << process;
}

TEST(ProcessName, ALongNameIsCutToTheProcessNameFirst) {
  // As the process holds it: 2047 characters, then the folders and the extension of what is left.
  EXPECT_EQ(link_name(std::string(3000, 'a')), std::string(2047, 'a'));
  // The folder and "/x.y" take 2044 characters, so three z fit: the file name is "x.yzzz", and
  // "/w.v" is already gone.
  EXPECT_EQ(link_name(std::string(2040, 'd') + "/x.y" + std::string(900, 'z') + "/w.v"), "x");
  // The cut falls just before ".exe", leaving no extension to remove.
  EXPECT_EQ(link_name(std::string(2047, 'e') + ".exe"), std::string(2047, 'e'));
}

}  // namespace
