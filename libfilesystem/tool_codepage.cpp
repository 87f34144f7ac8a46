// Code-page conversions in two passes (length, then text), through the platform.
#include "libfilesystem/tool_codepage.h"

#include <cstdlib>
#include <locale>
#include <utility>

#include "platform/codepage.h"
#include "tools/interface/tool_dstring.h"

namespace tools {

// Converts text between code pages, UTF-16 and UTF-8, with UTF-16 as the middle step between two
// byte encodings. A code page is kept as an owned locale name and turned into a number at each
// conversion, so a default one follows later changes of the global locale. A failed conversion
// yields empty text, the same as empty input.
CodePage::CodePage(const char* locale_name) : m_name(locale_name ? tool_strdup(locale_name) : nullptr) {}

CodePage::CodePage(const CodePage& other) : m_name(other.m_name ? tool_strdup(other.m_name) : nullptr) {}

CodePage& CodePage::operator=(const CodePage& other) {
  if (this != &other) tool_strcpy(&m_name, other.m_name);
  return *this;
}

// Takes over the other's heap name and nulls it there, so that one destructor frees it; the source
// then stands for the default. Without the self test, assigning an object to itself would free the
// name and lose it.
CodePage& CodePage::operator=(CodePage&& other) noexcept {
  if (this != &other) {
    tool_strfree(&m_name);
    m_name = other.m_name;
    other.m_name = nullptr;
  }
  return *this;
}

CodePage::~CodePage() { tool_strfree(&m_name); }

void CodePage::swap(CodePage& other) noexcept { std::swap(m_name, other.m_name); }

std::string CodePage::Name() const {
  if (m_name && *m_name) return m_name;
  return std::locale().name();
}

unsigned CodePage::Number() const {
  std::string name = Name();
  if (name.empty()) return PLAT_CP_THREAD_ACP;
  // Goes through the fixed UTF-8 page, so this lookup doesn't call Number again. For "en-US" the
  // answer is the digits 1252.
  std::u16string wide = Utf8ToWide(name).Text();
  char16_t answer[16];
  int n = plat_get_locale_info(wide.c_str(), PLAT_LOCALE_IDEFAULTANSICODEPAGE, answer, 16);
  if (n <= 0) return PLAT_CP_THREAD_ACP;
  std::string digits;
  for (int i = 0; i < n && answer[i]; ++i) digits += static_cast<char>(answer[i]);
  return static_cast<unsigned>(strtoul(digits.c_str(), nullptr, 10));
}

namespace {

std::u16string to_wide(unsigned cp, const std::string& s) {
  if (s.empty()) return std::u16string();
  // The terminating zero is counted and left out of the result.
  int n = plat_multibyte_to_wide(cp, 0, s.c_str(), static_cast<int>(s.size()) + 1, nullptr, 0);
  if (n <= 0) return std::u16string();
  std::u16string w(static_cast<size_t>(n), u'\0');
  if (plat_multibyte_to_wide(cp, 0, s.c_str(), static_cast<int>(s.size()) + 1, &w[0], n) != n)
    return std::u16string();
  w.resize(static_cast<size_t>(n - 1));
  return w;
}

std::string to_narrow(unsigned cp, const std::u16string& w) {
  if (w.empty()) return std::string();
  // The count is in bytes and includes the zero: "ö" to UTF-8 gives n = 3 and leaves 2 bytes.
  int n = plat_wide_to_multibyte(cp, 0, w.c_str(), static_cast<int>(w.size()) + 1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string s(static_cast<size_t>(n), '\0');
  if (plat_wide_to_multibyte(cp, 0, w.c_str(), static_cast<int>(w.size()) + 1, &s[0], n, nullptr, nullptr) != n)
    return std::string();
  s.resize(static_cast<size_t>(n - 1));
  return s;
}

}  // namespace

WideString NarrowString::ToWide() const { return WideString(to_wide(m_code_page.Number(), m_text)); }

std::string NarrowString::ToUtf8() const { return ToWide().ToUtf8(); }

// The result carries a copy of the code page, so it can be converted back without naming the page
// again.
NarrowString WideString::ToNarrow(const CodePage& code_page) const {
  return NarrowString(to_narrow(code_page.Number(), m_text), code_page);
}

std::string WideString::ToUtf8() const { return to_narrow(PLAT_CP_UTF8, m_text); }

WideString& WideString::TrimLeft(char16_t ch) {
  size_t i = 0;
  while (i < m_text.size() && m_text[i] == ch) ++i;
  m_text.erase(0, i);
  return *this;
}

WideString& WideString::TrimRight(char16_t ch) {
  size_t n = m_text.size();
  while (n > 0 && m_text[n - 1] == ch) --n;
  m_text.resize(n);
  return *this;
}

// Only the ends are touched: with '-', "--a-b--" becomes "--a-b" and then "a-b".
WideString& WideString::Trim(char16_t ch) { return TrimRight(ch).TrimLeft(ch); }

WideString Utf8ToWide(const std::string& utf8) { return WideString(to_wide(PLAT_CP_UTF8, utf8)); }

NarrowString Utf8ToNarrow(const std::string& utf8, const CodePage& code_page) {
  return Utf8ToWide(utf8).ToNarrow(code_page);
}

bool ToWide(const DString& text, WideString& out) {
  // Reads up to the first zero byte. A failed conversion also returns true and leaves out empty.
  out = NarrowString(text.c_str(), CodePage()).ToWide();
  return true;
}

int FromWide(const WideString& text, DString& out) {
  out = text.ToNarrow(CodePage()).Text();
  return 1;
}

}  // namespace tools
