// Code pages by locale name, and CP1252 text through UTF-16 and UTF-8 and back.
#include "libfilesystem/tool_codepage.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

const std::string kCp1252 = "Gr\xF6\xDF" "e \x80 5\xB0 \xC6\xF8";       // Größe € 5° Æø
const std::string kUtf8 = "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC 5\xC2\xB0 \xC3\x86\xC3\xB8";
const std::u16string kWide = u"Größe € 5° Æø";

TEST(CodePageNumber, ByLocaleName) {
  EXPECT_EQ(tools::CodePage("en-US").Number(), 1252u);
  EXPECT_EQ(tools::CodePage("pl-PL").Number(), 1250u);
  EXPECT_EQ(tools::CodePage("ru-RU").Number(), 1251u);
  EXPECT_EQ(tools::CodePage("hi-IN").Number(), 0u);  // no ANSI code page of its own
  EXPECT_EQ(tools::CodePage("xx-unknown").Number(), 3u);
  // The default is the global locale ("C" here), which maps to none.
  EXPECT_EQ(tools::CodePage().Name(), std::locale().name());
  EXPECT_EQ(tools::CodePage().Number(), 3u);
}

TEST(CodePageValue, CopyMoveAndSwap) {
  tools::CodePage a("de-DE");
  tools::CodePage b(a);
  EXPECT_EQ(b.Name(), "de-DE");
  tools::CodePage c(std::move(a));
  EXPECT_EQ(c.Name(), "de-DE");
  tools::CodePage d("pl-PL");
  d.swap(c);
  EXPECT_EQ(d.Name(), "de-DE");
  EXPECT_EQ(c.Name(), "pl-PL");
  c = d;
  EXPECT_EQ(c.Name(), "de-DE");
  const auto& self = c;  // self-assignment through a reference the compiler cannot flag
  c = self;
  EXPECT_EQ(c.Name(), "de-DE");
}

TEST(Conversion, Cp1252RoundTripsThroughWideAndUtf8) {
  for (const char* locale : {"en-US", "", "hi-IN"}) {  // all read as 1252
    tools::CodePage cp(locale);
    tools::NarrowString narrow(kCp1252, cp);
    EXPECT_EQ(narrow.ToWide().Text(), kWide) << locale;
    EXPECT_EQ(narrow.ToUtf8(), kUtf8) << locale;
    EXPECT_EQ(tools::WideString(kWide).ToNarrow(cp).Text(), kCp1252) << locale;
    EXPECT_EQ(tools::WideString(kWide).ToUtf8(), kUtf8);
    EXPECT_EQ(tools::Utf8ToWide(kUtf8).Text(), kWide);
    tools::NarrowString back = tools::Utf8ToNarrow(kUtf8, cp);
    EXPECT_EQ(back.Text(), kCp1252) << locale;
    EXPECT_EQ(back.GetCodePage().Name(), cp.Name());
  }
  // Another code page gives other bytes.
  EXPECT_EQ(tools::Utf8ToNarrow("\xD0\x96", tools::CodePage("ru-RU")).Text(), "\xC6");
  EXPECT_EQ(tools::Utf8ToWide("").Text(), u"");
}

TEST(Conversion, DStringThroughTheDefaultCodePage) {
  tools::WideString wide;
  EXPECT_TRUE(tools::ToWide(tools::DString(kCp1252.c_str()), wide));
  EXPECT_EQ(wide.Text(), kWide);
  tools::DString back;
  EXPECT_EQ(tools::FromWide(wide, back), 1);
  EXPECT_EQ(std::string(back.c_str()), kCp1252);
  EXPECT_EQ(tools::WideString(u"--a-b--").Trim(u'-').Text(), u"a-b");
}

}  // namespace
