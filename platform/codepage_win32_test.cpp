// Code pages through the system on Windows: what a code page lacks becomes the
// default character, one for each UTF-16 unit of a character outside the BMP;
// a byte that code page 1252 does not define stands for the control character
// of its number; a cut UTF-8 sequence becomes U+FFFD.
#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "platform/codepage_for_tests.h"

namespace codepage_win32_test {
using codepage_for_tests::to_narrow;
using codepage_for_tests::to_wide;

TEST(CodePage, MissingCharactersAreReplaced) {
  bool used = false;
  EXPECT_EQ(to_narrow(1252, u"a\u4E2Db\U0001F600c", &used), "a?b??c");
  EXPECT_TRUE(used);
  EXPECT_EQ(to_wide(PLAT_CP_UTF8, "a\xE2\x82"), u"a\uFFFD");
  EXPECT_EQ(to_wide(1252, "a\x81z"), u"a\u0081z");
}

}  // namespace
