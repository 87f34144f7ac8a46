// Code pages on every system: CP1252 round trips, unknown code pages and
// locales (what each system puts for what a code page lacks: the _posix and
// _win32 tests).
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codepage_for_tests.h"

namespace codepage_test {
using codepage_for_tests::to_narrow;
using codepage_for_tests::to_wide;

TEST(CodePage, Cp1252RoundTripsThroughUtf16AndUtf8) {
  const std::string cp1252 = "Stra\xDF" "e \x80 \xE9\xE8 \xD8";  // Straße € éè Ø
  std::u16string w = to_wide(1252, cp1252);
  EXPECT_EQ(w, u"Straße € éè Ø");
  std::string utf8 = to_narrow(PLAT_CP_UTF8, w);
  EXPECT_EQ(utf8, "Stra\xC3\x9F" "e \xE2\x82\xAC \xC3\xA9\xC3\xA8 \xC3\x98");
  // Starts from the UTF-8 text, not from w, so the way back to CP1252 also tests decoding UTF-8.
  EXPECT_EQ(to_narrow(1252, to_wide(PLAT_CP_UTF8, utf8)), cp1252);
}

TEST(CodePage, TerminatorCountedWithMinusOneAndSmallBufferFails) {
  // A length of -1 means the source ends at its terminator, which is counted too: three letters
  // and the zero give 4. A destination size of 0 only asks for the room needed.
  EXPECT_EQ(plat_multibyte_to_wide(1252, 0, "abc", -1, nullptr, 0), 4);
  char16_t small[2];
  // Four units do not fit in two: the call gives 0, not the length of a cut text.
  EXPECT_EQ(plat_multibyte_to_wide(1252, 0, "abc", -1, small, 2), 0);
  EXPECT_EQ(plat_wide_to_multibyte(1252, 0, u"ab", -1, nullptr, 0, nullptr, nullptr), 3);
  EXPECT_EQ(plat_multibyte_to_wide(99999, 0, "abc", 3, nullptr, 0), 0);
}


TEST(LocaleInfo, AnsiCodePageOfALocale) {
  char16_t buf[16];
  struct Case {
    const char16_t* name;
    const char16_t* cp;
  };
  const Case cases[] = {{u"en-US", u"1252"}, {u"de_DE.UTF-8", u"1252"}, {u"pl-PL", u"1250"},
                        {u"ru", u"1251"},    {u"ja-JP", u"932"},       {u"zh-TW", u"950"},
                        {u"zh-CN", u"936"},  {u"hi-IN", u"0"}};
  for (const Case& c : cases) {
    // ASSERT, not EXPECT: after a failed call buf may hold nothing readable, or the code page of
    // the case before.
    ASSERT_GT(plat_get_locale_info(c.name, PLAT_LOCALE_IDEFAULTANSICODEPAGE, buf, 16), 0);
    EXPECT_EQ(std::u16string(buf), c.cp);
  }
  EXPECT_EQ(plat_get_locale_info(u"C", PLAT_LOCALE_IDEFAULTANSICODEPAGE, buf, 16), 0);
  EXPECT_EQ(plat_get_locale_info(u"xx-YY", PLAT_LOCALE_IDEFAULTANSICODEPAGE, buf, 16), 0);
  EXPECT_EQ(plat_get_locale_info(u"en-US", 0x2, buf, 16), 0);
  // The size asked for includes the terminator: four digits of "1252" and the zero make 5.
  EXPECT_EQ(plat_get_locale_info(u"en-US", PLAT_LOCALE_IDEFAULTANSICODEPAGE, nullptr, 0), 5);
}

}  // namespace
