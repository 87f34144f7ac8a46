// Reading and writing hostsim's own files: a plain file up to its bound is read whole, its start or first line
// alone when asked, and written whole; anything else (a folder, a pipe, an endless device, a file past the bound, a
// missing file) is refused at once, naming the file and why.
#include "hostsim/text_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/pipes_for_tests.h"
#include "platform/temp_dir_for_tests.h"

namespace hostsim {
namespace {

TEST(TextFile, APlainFileUpToItsBoundIsReadWholeAndOnePastItIsRefused) {
  TempDirForTests tmp;
  std::ofstream(tmp.file("ten.json"), std::ios::binary) << "0123456789";
  std::string text = "old", error;
  EXPECT_TRUE(read_text_file(tmp.file("ten.json"), "model", 10, &text, &error)) << error;
  EXPECT_EQ(text, "0123456789");
  EXPECT_FALSE(read_text_file(tmp.file("ten.json"), "model", 9, &text, &error));
  EXPECT_EQ(text, "");
  EXPECT_EQ(error,
            "cannot read model " + tmp.file("ten.json") + ": it holds more than 9 bytes, the most model may hold");
  // The bounds hostsim reads with are said in megabytes.
  const std::string big(kLargestCatalogueBytes + 1, 'x');
  std::ofstream(tmp.file("big.txt"), std::ios::binary) << big;
  EXPECT_FALSE(read_text_file(tmp.file("big.txt"), "profile catalogue", kLargestCatalogueBytes, &text, &error));
  EXPECT_EQ(error, "cannot read profile catalogue " + tmp.file("big.txt") +
                       ": it holds more than 16 MB, the most profile catalogue may hold");
}

// None of these is read: each is refused before a byte of it, and at once (a pipe with no writer would otherwise
// wait for ever, /dev/zero grow until memory runs out).
TEST(TextFile, WhatIsNoPlainFileIsRefusedAtOnceNamingIt) {
  TempDirForTests tmp;
  struct Case {
    std::string path, why;
  };
  std::vector<Case> cases = {
      {tmp.path(), "it is a folder"},
      {tmp.file("missing.json"), "No such file or directory"},
  };
#ifndef _WIN32
  ASSERT_EQ(mkfifo(tmp.file("pipe").c_str(), 0600), 0);
  cases.push_back({tmp.file("pipe"), "it is not a plain file (a pipe, device or socket)"});
  cases.push_back({"/dev/zero", "it is not a plain file (a pipe, device or socket)"});
  cases.push_back({"/dev/urandom", "it is not a plain file (a pipe, device or socket)"});
#endif
  for (const Case& c : cases) {
    std::string text, error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(read_text_file(c.path, "profile catalogue", kLargestCatalogueBytes, &text, &error)) << c.path;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.path;
    EXPECT_EQ(error, "cannot read profile catalogue " + c.path + ": " + c.why);
    EXPECT_EQ(text, "");
  }
}

TEST(TextFile, AStartOrAFirstLineIsReadAloneAndAWholeFileIsWrittenInPlace) {
  TempDirForTests tmp;
  std::ofstream(tmp.file("log.txt"), std::ios::binary) << "first line\r\nsecond\n";
  std::string text, error;
  EXPECT_TRUE(read_file_start(tmp.file("log.txt"), 5, &text));
  EXPECT_EQ(text, "first");
  EXPECT_EQ(read_first_line(tmp.file("log.txt")), "first line");
  EXPECT_EQ(read_first_line(tmp.file("missing.txt")), "");
  EXPECT_TRUE(write_text_file(tmp.file("log.txt"), "the check record", "new\n", &error)) << error;
  EXPECT_TRUE(read_text_file(tmp.file("log.txt"), "the check record", 100, &text, &error)) << error;
  EXPECT_EQ(text, "new\n");
  EXPECT_FALSE(write_text_file(tmp.path(), "the check record", "new\n", &error));
  EXPECT_EQ(error, "cannot write the check record " + tmp.path() + ": it is a folder");
}

#ifndef _WIN32
// A pipe or device put at a name hostsim writes (after its checks before the run): refused at once, with a reader
// at the pipe or without one, and nothing written through it; a device is never emptied.
TEST(TextFile, APipeOrDeviceAtANameWrittenIsRefusedAtOnce) {
  TempDirForTests tmp;
  const PipesForTests pipes(tmp);
  ASSERT_TRUE(pipes.made());
  for (const std::string& path : {pipes.unread, pipes.with_reader, std::string("/dev/null")}) {
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(write_text_file(path, "the check record", "{}\n", &error)) << path;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << path;
    EXPECT_EQ(error, "cannot write the check record " + path + ": it is not a plain file (a pipe, device or socket)");
    EXPECT_EQ(read_first_line(path), "") << path;
  }
  EXPECT_TRUE(pipes.nothing_written());
}
#endif

}  // namespace
}  // namespace hostsim
