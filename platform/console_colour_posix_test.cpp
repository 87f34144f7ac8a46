// Console colour on this system: a file or a pipe receives nothing, a terminal
// receives the escape sequences between its texts. (On Windows the colour is
// the console's attribute, which only a real console shows; an unattended run
// has none.)
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/console_colour.h"
#include "platform/temp_dir_for_tests.h"

namespace console_colour_posix_test {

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
