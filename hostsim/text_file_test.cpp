// Reading hostsim's own files: a plain file up to its bound is read whole; anything else (a folder, a pipe, an
// endless device, a file past the bound, a missing file) is refused at once, naming the file and why.
#include "hostsim/text_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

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

}  // namespace
}  // namespace hostsim
