// What is at a table's name and is no plain file of a table's size: a pipe, a
// device (a link to /dev/zero, which would never end), a folder or a file
// beyond kLargestTableBytes. Each is refused without being read for ever or
// waited on, and reported under its own path with why; the reader then takes
// its "not found" course. (Windows has no pipes or devices at such names;
// the folder case is in table_file_test.cpp.)
#include "applications/qelm-ron/common/table_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "applications/qelm-ron/common/data_folders_for_tests.h"
#include "applications/qelm-ron/common/stay_tables.h"
#include "platform/temp_dir_for_tests.h"

namespace {

TEST(TableFilePosix, WhatIsNoPlainFileOfATablesSizeIsRefusedUnread) {
  TempDirForTests dir;
  ASSERT_EQ(mkfifo(dir.file("pipe.dat").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.file("zero.dat"));
  std::filesystem::create_directory(dir.file("folder.dat"));
  {
    FILE* f = std::fopen(dir.file("large.dat").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(ftruncate(fileno(f), static_cast<off_t>(kLargestTableBytes) + 1), 0);
    std::fclose(f);
    f = std::fopen(dir.file("largest.dat").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(ftruncate(fileno(f), static_cast<off_t>(kLargestTableBytes)), 0);
    std::fclose(f);
  }
  const struct {
    const char* name;
    bool opens;
    const char* why;
  } cases[] = {
      {"pipe.dat", false, "Invalid argument"},   {"zero.dat", false, "Invalid argument"},
      {"folder.dat", false, "Is a directory"},   {"large.dat", false, "File too large"},
      {"largest.dat", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto start = std::chrono::steady_clock::now();
    TableFile table;
    const std::string path = dir.file(c.name);
    testing::internal::CaptureStderr();
    EXPECT_EQ(table.Open(path.c_str()), c.opens);
    if (!c.opens) table.ReportNotOpened();
    const std::string err = testing::internal::GetCapturedStderr();
    // Refused from its status, unread: at once (a pipe would wait for a writer, /dev/zero never end). The
    // two large files are read up to the bound, which a loaded machine may take seconds over.
    if (std::string(c.name).find("large") == std::string::npos) {
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
    if (!c.opens) {
      EXPECT_EQ(err, path + ": the table cannot be opened (" + c.why + ")\n");
    }
  }
}

// A pipe at the table's name in the first data folder: the reader is not held up and reports it, then takes the
// second folder's table (here missing): not found.
TEST(TableFilePosix, APipeAtATablesNameDoesNotHoldTheReader) {
  TempDirForTests dir;
  std::filesystem::create_directories(dir.file("cr"));
  ASSERT_EQ(mkfifo(dir.file("cr/Stay.dat").c_str(), 0600), 0);
  DataFoldersForTests folders;
  folders.Set("QZ_PROFDB", dir.path());
  folders.Set("QZ_APPLICATIONS", dir.file("none"));
  const ReaderRun run = CaptureReader([] {
    char key[80] = "QELM-RON-LR";
    Stay r{};
    return LoadStayData(kQelmronCode, key, &r);
  });
  EXPECT_EQ(run.result, 1);
  EXPECT_NE(run.err.find("Stay.dat: the table cannot be opened (Invalid argument)\n"), std::string::npos) << run.err;
}

}  // namespace
