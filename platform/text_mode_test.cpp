// Text mode as on Windows: CR LF read as LF, LF written as CR LF, exact
// positions; binary mode untouched.
#include "platform/text_mode.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/temp_dir_for_tests.h"

namespace text_mode_test {

std::string raw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string read_all(FILE* f) {
  std::string s;
  int c;
  while ((c = fgetc(f)) != EOF) s += static_cast<char>(c);
  return s;
}

TEST(TextMode, WritesCrLfAndReadsItBackAsLf) {
  TempDirForTests dir;
  FILE* f = plat_fopen(dir.win("t.txt").c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("a\nbc\n", f);
  fprintf(f, "%d\n", 42);
  EXPECT_EQ(ftell(f), 11);  // bytes of the file, CRs counted
  fclose(f);
  EXPECT_EQ(raw(dir.file("t.txt")), "a\r\nbc\r\n42\r\n");

  f = plat_fopen(dir.win("t.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  char line[32];
  ASSERT_NE(fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "a\n");
  EXPECT_EQ(ftell(f), 3);
  EXPECT_EQ(read_all(f), "bc\n42\n");
  EXPECT_TRUE(feof(f));
  EXPECT_EQ(fseek(f, 3, SEEK_SET), 0);
  EXPECT_EQ(read_all(f), "bc\n42\n");
  fclose(f);

  f = plat_fopen(dir.win("t.txt").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(read_all(f), "a\r\nbc\r\n42\r\n");
  fclose(f);
}

TEST(TextMode, LoneCrStaysAndCrLfAcrossBufferEdgesIsJoined) {
  TempDirForTests dir;
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "x\r\n";
  text += "a\rb\r";
  std::ofstream(dir.file("big.txt"), std::ios::binary) << text;
  FILE* f = plat_fopen(dir.win("big.txt").c_str(), "rt");
  ASSERT_NE(f, nullptr);
  std::string expect;
  for (int i = 0; i < 5000; ++i) expect += "x\n";
  expect += "a\rb\r";
  char buf[4096];
  std::string got;
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) got.append(buf, n);
  EXPECT_EQ(got, expect);
  fclose(f);
}

TEST(TextMode, AppendAndBadModes) {
  TempDirForTests dir;
  FILE* f = plat_fopen(dir.win("a.txt").c_str(), "a");
  ASSERT_NE(f, nullptr);
  fputs("1\n", f);
  fclose(f);
  f = plat_fopen(dir.win("a.txt").c_str(), "a");
  fputs("2\n", f);
  fclose(f);
  EXPECT_EQ(raw(dir.file("a.txt")), "1\r\n2\r\n");
  EXPECT_EQ(plat_fopen(dir.win("a.txt").c_str(), "x"), nullptr);
  EXPECT_EQ(plat_fopen(dir.win("missing.txt").c_str(), "r"), nullptr);
  EXPECT_EQ(plat_fopen(dir.win().c_str(), "r"), nullptr);
  EXPECT_EQ(plat_fopen(dir.win().c_str(), "rb"), nullptr);
  EXPECT_EQ(plat_fopen(nullptr, "r"), nullptr);
}

// A file written in place opens as itself: appended in text mode, a folder at its name refused (links and pipes:
// text_mode_posix_test.cpp).
TEST(TextMode, NoLinkOpensAPlainFileAndNoFolder) {
  TempDirForTests dir;
  FILE* f = plat_fopen_no_link(dir.win("log.txt").c_str(), "a");
  ASSERT_NE(f, nullptr);
  fputs("1\n", f);
  fclose(f);
  f = plat_fopen_no_link(dir.win("log.txt").c_str(), "a");
  ASSERT_NE(f, nullptr);
  fputs("2\n", f);
  fclose(f);
  EXPECT_EQ(raw(dir.file("log.txt")), "1\r\n2\r\n");
  ASSERT_TRUE(std::filesystem::create_directory(dir.file("folder.txt")));
  errno = 0;
  EXPECT_EQ(plat_fopen_no_link(dir.win("folder.txt").c_str(), "a"), nullptr);
  EXPECT_EQ(errno, EISDIR);
}

// A log appended in place is refused when a hard link stands at its name: appending would write into the file the
// link shares its contents with. Either name is refused and the contents stay as they were.
TEST(TextMode, NoLinkRefusesAFileOfSeveralNames) {
  TempDirForTests dir;
  std::ofstream(dir.file("private.txt"), std::ios::binary) << "private";
  std::filesystem::create_hard_link(dir.file("private.txt"), dir.file("log.txt"));
  for (const char* name : {"log.txt", "private.txt"})
    for (const char* mode : {"a", "w"}) {
      errno = 0;
      EXPECT_EQ(plat_fopen_no_link(dir.win(name).c_str(), mode), nullptr) << name << " " << mode;
      EXPECT_EQ(errno, EMLINK) << name << " " << mode;
    }
  EXPECT_EQ(raw(dir.file("private.txt")), "private");
  std::filesystem::remove(dir.file("private.txt"));
  FILE* f = plat_fopen_no_link(dir.win("log.txt").c_str(), "a");  // one name again
  ASSERT_NE(f, nullptr);
  fclose(f);
}

// "wx" makes a new file or nothing: a name taken is refused and what holds it stays as it was.
TEST(TextMode, ExclusiveCreationTakesOnlyAFreeName) {
  TempDirForTests dir;
  FILE* f = plat_fopen(dir.win("new.txt").c_str(), "w+x");
  ASSERT_NE(f, nullptr);
  fputs("a\nb\n", f);
  rewind(f);
  EXPECT_EQ(read_all(f), "a\nb\n");
  fclose(f);
  EXPECT_EQ(raw(dir.file("new.txt")), "a\r\nb\r\n");
  errno = 0;
  EXPECT_EQ(plat_fopen(dir.win("new.txt").c_str(), "wx"), nullptr);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(raw(dir.file("new.txt")), "a\r\nb\r\n");
  EXPECT_EQ(plat_fopen(dir.win("y.txt").c_str(), "rx"), nullptr);
}

// Only a plain file opens by plat_fopen_regular: the null device (a character device on every system) and a folder
// are refused with their own errno, and a plain file opens and takes what is written.
TEST(TextMode, OnlyAPlainFileOpensAsOne) {
  TempDirForTests dir;
#ifdef _WIN32
  const char* const device = "NUL";
#else
  const char* const device = "/dev/null";
#endif
  errno = 0;
  EXPECT_EQ(plat_fopen_regular(device, "ab"), nullptr);
  EXPECT_EQ(errno, EINVAL);
  std::filesystem::create_directory(dir.file("folder.txt"));
  errno = 0;
  EXPECT_EQ(plat_fopen_regular(dir.win("folder.txt").c_str(), "ab"), nullptr);
  EXPECT_EQ(errno, EISDIR);
  FILE* f = plat_fopen_regular(dir.win("rows.txt").c_str(), "a");
  ASSERT_NE(f, nullptr);
  fputs("1\n", f);
  fclose(f);
  EXPECT_EQ(raw(dir.file("rows.txt")), "1\r\n");
}

}  // namespace
