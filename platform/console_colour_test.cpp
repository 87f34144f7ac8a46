// Console colour: the sequences of the attribute bits, and that only a
// terminal receives them.
#include "platform/console_colour.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/temp_dir_for_tests.h"

namespace {

std::string sequence(int attributes) {
  char buf[32];
  const int n = plat_console_colour_sequence(attributes, buf, sizeof buf);
  return std::string(buf, static_cast<size_t>(n));
}

TEST(ConsoleColour, AttributeBitsBecomeAnsiColours) {
  struct Case {
    int attributes;
    const char* expected;
  } cases[] = {
      {PLAT_FOREGROUND_INTENSITY | PLAT_FOREGROUND_GREEN, "\033[0;92m"},
      {PLAT_FOREGROUND_INTENSITY | PLAT_FOREGROUND_RED, "\033[0;91m"},
      {PLAT_FOREGROUND_BLUE, "\033[0;34m"},
      {PLAT_FOREGROUND_RED | PLAT_FOREGROUND_GREEN, "\033[0;33m"},
      {PLAT_FOREGROUND_INTENSITY | PLAT_CONSOLE_NORMAL, "\033[0;97m"},
      {0, "\033[0;30m"},
      {PLAT_FOREGROUND_RED | PLAT_BACKGROUND_BLUE, "\033[0;31;44m"},
      {PLAT_FOREGROUND_GREEN | PLAT_BACKGROUND_INTENSITY | PLAT_BACKGROUND_RED, "\033[0;32;101m"},
      {PLAT_CONSOLE_NORMAL, "\033[0m"},
  };
  for (const Case& c : cases) EXPECT_EQ(sequence(c.attributes), c.expected) << c.attributes;
  char small[4] = "xyz";
  EXPECT_EQ(plat_console_colour_sequence(PLAT_FOREGROUND_RED, small, sizeof small), 0);
  EXPECT_STREQ(small, "");
  EXPECT_EQ(plat_console_colour_sequence(PLAT_FOREGROUND_RED, nullptr, 8), 0);
}

TEST(ConsoleColour, AFileOrAPipeReceivesNothing) {
  TempDirForTests dir;
  FILE* f = std::fopen(dir.file("out.txt").c_str(), "w+");
  ASSERT_NE(f, nullptr);
  std::fputs("a", f);
  EXPECT_EQ(plat_set_stream_text_attribute(f, PLAT_FOREGROUND_RED), 0);
  std::fputs("b", f);
  std::rewind(f);
  char text[8] = {};
  EXPECT_EQ(std::fread(text, 1, sizeof text - 1, f), 2u);
  EXPECT_STREQ(text, "ab");
  std::fclose(f);

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  FILE* w = fdopen(fds[1], "w");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(plat_set_stream_text_attribute(w, PLAT_CONSOLE_NORMAL), 0);
  std::fputs("x", w);
  std::fclose(w);
  char got[8] = {};
  EXPECT_EQ(read(fds[0], got, sizeof got), 1);
  close(fds[0]);
  EXPECT_EQ(plat_set_stream_text_attribute(nullptr, PLAT_CONSOLE_NORMAL), 0);
}

TEST(ConsoleColour, ATerminalReceivesTheSequenceBetweenItsTexts) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  FILE* term = fdopen(slave, "w");
  ASSERT_NE(term, nullptr);
  std::fputs("ok", term);
  EXPECT_EQ(plat_set_stream_text_attribute(term, PLAT_FOREGROUND_INTENSITY | PLAT_FOREGROUND_GREEN), 1);
  std::fputs("!", term);
  EXPECT_EQ(plat_set_stream_text_attribute(term, PLAT_CONSOLE_NORMAL), 1);
  std::fclose(term);
  std::string got;
  char buf[64];
  ssize_t n;
  while ((n = read(master, buf, sizeof buf)) > 0) {
    got.append(buf, static_cast<size_t>(n));
    if (got.size() >= 14) break;
  }
  close(master);
  EXPECT_EQ(got, "ok\033[0;92m!\033[0m");
}

}  // namespace
