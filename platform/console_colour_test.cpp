// Console colour: the sequences of the attribute bits, and that standard
// output sent to a file receives nothing of a colour change.
#include "platform/console_colour.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/temp_dir_for_tests.h"
#include "platform/test_child_for_tests.h"

namespace console_colour_test {

// Builds the string from the returned length, so a sequence that does not fit (length 0) comes
// back empty.
std::string sequence(int attributes) {
  char buf[32];
  const int n = plat_console_colour_sequence(attributes, buf, sizeof buf);
  return std::string(buf, static_cast<size_t>(n));
}

// Blue and red swap places between the two numberings: blue, bit 1, is ANSI colour 4, hence 34. In
// the row with a bright red background the high four bits are 12, intensity 8 and red 4, which
// gives 100 + 1 = 101.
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
  // The red sequence takes seven characters and a terminator, so four bytes are too few. The text
  // put in beforehand shows that a failure empties the buffer and leaves no partial sequence.
  char small[4] = "xyz";
  EXPECT_EQ(plat_console_colour_sequence(PLAT_FOREGROUND_RED, small, sizeof small), 0);
  EXPECT_STREQ(small, "");
  EXPECT_EQ(plat_console_colour_sequence(PLAT_FOREGROUND_RED, nullptr, 8), 0);
}

TEST(ConsoleColour, StandardOutputInAFileReceivesOnlyTheTexts) {
  TempDirForTests dir;
  const int status = test_child::run_in_child(
      [] {
        std::fputs("a", stdout);
        const int set = plat_set_console_text_attribute(PLAT_FOREGROUND_INTENSITY | PLAT_FOREGROUND_GREEN);
        std::fputs("b", stdout);
        // Each call gives 0 or 1, so the sum is 0 only when both calls report that no colour was
        // set.
        return set + plat_set_console_text_attribute(PLAT_CONSOLE_NORMAL);
      },
      dir.file("out"));
  EXPECT_EQ(status, 0);
  std::ifstream in(dir.file("out"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "ab");
  EXPECT_EQ(plat_set_stream_text_attribute(nullptr, PLAT_CONSOLE_NORMAL), 0);
}

}  // namespace
