// Test support for the table readers (header only, never in the library):
// host variables answered in-process in place of the host, the fixture
// folders of testdata/, and a reader call with its standard output and
// standard error captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/file_tools.h"
#include "platform/temp_dir_for_tests.h"

class DataFoldersForTests {
 public:
  DataFoldersForTests() {
    Values().clear();
    SetHostVariableSourceForTests(&Answer);
  }
  ~DataFoldersForTests() {
    SetHostVariableSourceForTests(nullptr);
    Values().clear();
  }
  DataFoldersForTests(const DataFoldersForTests&) = delete;
  DataFoldersForTests& operator=(const DataFoldersForTests&) = delete;

  void Set(const std::string& name, const std::string& value) { Values()[name] = value; }
  void Unset(const std::string& name) { Values().erase(name); }

  // The source tree, from the test's environment.
  static std::string SourceDir() {
    const char* dir = std::getenv("QZ_SOURCE_DIR");
    return dir ? dir : ".";
  }
  // The fixture folders as the sample models give them: QZ_PROFDB with a
  // trailing backslash, so "\cr\" doubles the separator.
  static std::string FixtureProfdb() { return SourceDir() + "\\testdata\\tables\\fixture_profdb\\"; }
  static std::string FixtureApplications() { return SourceDir() + "\\testdata\\applications"; }
  static std::string BadTables() { return SourceDir() + "\\testdata\\tables\\bad"; }
  void UseFixtures() {
    Set("QZ_PROFDB", FixtureProfdb());
    Set("QZ_APPLICATIONS", FixtureApplications());
  }

 private:
  static std::map<std::string, std::string>& Values() {
    static std::map<std::string, std::string> values;
    return values;
  }
  static const char* Answer(const char* name) {
    auto it = Values().find(name ? name : "");
    return it == Values().end() ? nullptr : it->second.c_str();
  }
};

// A data folder of the test's own, answered as QZ_PROFDB: tables written
// with Put land in its "cr" folder, where every reader looks first.
class ScratchTablesForTests {
 public:
  ScratchTablesForTests() {
    std::error_code ignored;
    std::filesystem::create_directories(dir_.file("cr"), ignored);
    folders_.Set("QZ_PROFDB", dir_.path() + "/");
  }
  void Put(const std::string& name, const std::string& text) const {
    std::ofstream(dir_.file("cr/" + name), std::ios::binary) << text;
  }

 private:
  TempDirForTests dir_;
  DataFoldersForTests folders_;
};

// What a reader call printed and answered.
struct ReaderRun {
  int result = 0;
  std::string out;  // standard output
  std::string err;  // standard error
};

template <typename Call>
ReaderRun CaptureReader(Call call) {
  ReaderRun run;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  run.result = call();
  run.out = testing::internal::GetCapturedStdout();
  run.err = testing::internal::GetCapturedStderr();
  return run;
}

// The run's standard error holds a report with the given text, or nothing
// when the text is empty.
inline void ExpectReport(const ReaderRun& run, const char* report) {
  if (*report) {
    EXPECT_NE(run.err.find(report), std::string::npos) << run.err;
  } else {
    EXPECT_EQ(run.err, "");
  }
}

// The text with every occurrence of from replaced by to.
inline std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}
// Expected console lines written with "P\cr" and "A\cold_rolled" for the two
// folders, as the given QZ_PROFDB and QZ_APPLICATIONS values make them.
inline std::string WithDataFolders(const std::string& text, const std::string& profdb, const std::string& applications) {
  return ReplaceAll(ReplaceAll(text, "P\\cr", profdb + "\\cr"), "A\\cold", applications + "\\cold");
}

// Number of lines of a text.
inline int LineCount(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// One damaged (or undamaged) text of a table and what its reader gives:
// its result and the report on standard error ("" none). table, when set,
// names the table in place of the one the test gives.
struct DamagedTableCase {
  const char* what;
  std::string text;
  int result;
  const char* err;
  const char* table = nullptr;
};

// For each case: the text written as the table in a data folder of its own,
// read() called (its result checked) and check(c) given what it filled; the
// report expected, and no more than one line on standard error.
template <typename Read, typename Check>
void ExpectDamagedTables(const char* table, const std::vector<DamagedTableCase>& cases, Read read, Check check) {
  for (const DamagedTableCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchTablesForTests tables;
    tables.Put(c.table ? c.table : table, c.text);
    const ReaderRun run = CaptureReader([&] { return read(c); });
    EXPECT_EQ(run.result, c.result);
    check(c);
    ExpectReport(run, c.err);
    EXPECT_LE(LineCount(run.err), 1) << run.err;
  }
}
