// Code pages through iconv on this system: 0 and 3 stand for 1252, and what a
// code page lacks or does not define becomes '?' or U+FFFD.
#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "platform/codepage_for_tests.h"

namespace codepage_posix_test {
using codepage_for_tests::to_narrow;
using codepage_for_tests::to_wide;

TEST(CodePage, AnsiCodePagesAre1252) {
  const std::string cp1252 = "Stra\xDF" "e \x80";
  EXPECT_EQ(to_wide(PLAT_CP_THREAD_ACP, cp1252), u"Straße €");
  EXPECT_EQ(to_wide(PLAT_CP_ACP, cp1252), u"Straße €");
}

TEST(CodePage, MissingCharactersAreReplaced) {
  bool used = false;
  EXPECT_EQ(to_narrow(1252, u"a\u4E2Db\U0001F600c", &used), "a?b?c");
  EXPECT_TRUE(used);
  // A cut UTF-8 sequence and an undefined CP1252 byte become U+FFFD.
  EXPECT_EQ(to_wide(PLAT_CP_UTF8, "a\xE2\x82"), u"a\uFFFD");
  EXPECT_EQ(to_wide(1252, "a\x81z"), u"a\uFFFDz");
}

}  // namespace
