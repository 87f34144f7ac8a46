// The turned copy's records and what the check says when the copy failed: the records are written whole or not at
// all, a file missing or cut short is refused naming it, and a failed copy is told by its last error line.
#include "hostsim/model_check_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hostsim/test_catalogue.h"
#include "platform/temp_dir_for_tests.h"

namespace hostsim {
namespace {

void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The record of one request, written as the turned copy writes it.
TEST(CheckRecords, AreWrittenWholeAndACutOrMissingFileIsRefusedNamingIt) {
  TempDirForTests dir;
  Model m{&test_catalogue()};
  RunCheck check(false);
  Request q;
  check.before_request(m);
  check.after_request(m, q, 0, 1);
  std::string error;
  const std::string path = dir.file("runs.json");
  ASSERT_TRUE(check.write_records(path, &error)) << error;
  // Nothing but the file itself is left in the folder (the safe writer's temporary file renamed over it).
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
  std::vector<RunRecord> runs;
  ASSERT_TRUE(RunCheck::read_records(path, &runs, &error)) << error;
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].made.empty());

  // Cut short, as a half-written file would be: refused, naming the file, and nothing read.
  const std::string whole = read_file(path);
  write_file(dir.file("cut.json"), whole.substr(0, whole.size() / 2));
  runs.clear();
  EXPECT_FALSE(RunCheck::read_records(dir.file("cut.json"), &runs, &error));
  EXPECT_EQ(error.rfind(dir.file("cut.json") + ": ", 0), 0u) << error;
  // Missing: said so, not taken for an empty file.
  EXPECT_FALSE(RunCheck::read_records(dir.file("gone.json"), &runs, &error));
  EXPECT_EQ(error, "cannot read the turned copy's record " + dir.file("gone.json") + ": No such file or directory");
  // A folder that is not there: no file, and why.
  EXPECT_FALSE(check.write_records(dir.file("no/runs.json"), &error));
  EXPECT_EQ(error.rfind("cannot write the check record " + dir.file("no/runs.json") + ": ", 0), 0u) << error;
  EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
}

// Why a turned copy failed: the last error line it wrote that holds more than blanks; with none, the last line of
// its output, quoted; with neither, that it wrote nothing.
TEST(TurnedCopySaid, ItsLastErrorLineElseItsOutputsLastLine) {
  struct Case {
    const char* err;  // null: no such file
    const char* out;
    const char* said;
  };
  const Case cases[] = {
      {"hostsim: not modelled: x\nhostsim: the process ended with status 139\n", "--- exit status 139 ---\n",
       "hostsim: the process ended with status 139"},
      {"first\nlast\n\n  \n", "", "last"},
      {"line without end", nullptr, "line without end"},
      {"", "--- request 1 of 1 ---\n--- exit status 0 ---\n\n",
       "no error line; its output ends \"--- exit status 0 ---\""},
      {"\r\n", nullptr, "it wrote nothing"},
      {nullptr, nullptr, "it wrote nothing"},
  };
  for (const Case& c : cases) {
    TempDirForTests dir;
    if (c.err) write_file(dir.file("err.txt"), c.err);
    if (c.out) write_file(dir.file("out.txt"), c.out);
    EXPECT_EQ(turned_copy_said(dir.file("err.txt"), dir.file("out.txt")), c.said) << (c.err ? c.err : "(none)");
  }
}

}  // namespace
}  // namespace hostsim
