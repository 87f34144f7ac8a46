// Test support for the table readers (header only, never in the library):
// host variables answered in-process in place of the host, the fixture
// folders of testdata/, a reader call with its standard output and
// standard error captured, and the run of a table of readers over damaged
// copies of their tables.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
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
  void Put(const std::string& name, const std::string& text) const { PutAt("cr/" + name, text); }
  // A table at a path under the data folder itself ("FLTPROPS.inp", "cr/HalvaneSettings/NormRoof.dat").
  void PutAt(const std::string& path, const std::string& text) const {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(dir_.file(path)).parent_path(), ignored);
    std::ofstream(dir_.file(path), std::ios::binary) << text;
  }
  const std::string& Folder() const { return dir_.path(); }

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

// A file of testdata/ read whole ("" when it cannot be read).
inline std::string TestdataFile(const std::string& path) {
  std::ifstream in(DataFoldersForTests::SourceDir() + "/testdata/" + path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The number of the first line of the text whose first field is key (1 for the first line); 0 when none.
inline int LineOfKey(const std::string& text, const std::string& key) {
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream fields(line);
    std::string first;
    if (fields >> first && first == key) return number;
  }
  return 0;
}

// The text with one of its lines (1 for the first) changed: emptied (its line end kept), or with a zero byte put
// after its first field.
enum class LineChange { kEmptied, kZeroByteAfterFirstField };
inline std::string WithLineChanged(const std::string& text, int line, LineChange change) {
  size_t start = 0;
  for (int n = 1; n < line && start != std::string::npos; ++n) {
    start = text.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos || start > text.size()) return text;
  const size_t end = std::min(text.find('\n', start), text.size());
  std::string changed = text;
  if (change == LineChange::kEmptied) return changed.erase(start, end - start);
  size_t field = text.find_first_not_of(" \t", start);
  field = field < end ? text.find_first_of(" \t,", field) : end;
  return changed.insert(std::min(field, end), 1, '\0');
}

// One reader of a table and the line of the table that holds the row it reads.
struct ZeroByteLineCase {
  const char* reader;  // names the case
  const char* table;   // the table's path under the data folder ("cr/Cleat.dat")
  std::string text;    // the table
  int line;            // the line of the row the reader reads (1 for the first)
  std::function<std::string()> read;  // the reader's result and what it filled, as text
};

// The three texts of a case's table: whole; with the row's line emptied; with a zero byte after the line's first
// field, which the C library's line readers would take as the end of the line, reading its first field alone as the
// row.
inline std::vector<std::string> ZeroByteLineTexts(const ZeroByteLineCase& c) {
  return {c.text, WithLineChanged(c.text, c.line, LineChange::kEmptied),
          WithLineChanged(c.text, c.line, LineChange::kZeroByteAfterFirstField)};
}

// What the reader read from the three texts, and its standard error with the zero byte: the row matters (whole and
// emptied read differently); with the zero byte the reader reads what it reads with the line emptied, never a row
// cut short, and standard error names the table and the line.
inline void ExpectZeroByteLineNotRead(const ZeroByteLineCase& c, const std::vector<std::string>& read,
                                      const std::string& errors) {
  ASSERT_EQ(read.size(), 3u);
  EXPECT_NE(read[0], read[1]) << "the line does not hold the row the reader reads";
  EXPECT_EQ(read[2], read[1]);
  // The table as the reader names it: the name it asked for, which the file system matches without case.
  auto lower = [](std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
  };
  const std::string path = c.table;
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string report = lower(name + ":" + std::to_string(c.line) + ": a zero byte at character ");
  EXPECT_NE(lower(errors).find(report), std::string::npos) << report << "\n" << errors;
}

// Each case's reader reads its three texts, each from a data folder of its own (QZ_PROFDB).
inline void ExpectZeroByteLinesNotRead(const std::vector<ZeroByteLineCase>& cases) {
  for (const ZeroByteLineCase& c : cases) {
    SCOPED_TRACE(c.reader);
    ASSERT_GT(c.line, 0) << "the row is not in the table";
    const std::vector<std::string> texts = ZeroByteLineTexts(c);
    std::vector<std::string> read;
    std::string errors;
    for (const std::string& text : texts) {
      ScratchTablesForTests tables;
      tables.PutAt(c.table, text);
      testing::internal::CaptureStdout();
      testing::internal::CaptureStderr();
      read.push_back(c.read());
      testing::internal::GetCapturedStdout();
      errors = testing::internal::GetCapturedStderr();
    }
    ExpectZeroByteLineNotRead(c, read, errors);
  }
}
