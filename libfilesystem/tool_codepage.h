// Text in a code page, UTF-16 (wide) text and UTF-8, and the conversions
// between them. A code page is named by a locale; an empty name means the
// current global locale, and a locale the system can't map means the thread's
// ANSI code page (3).
#pragma once

#include <string>

#include "tools/interface/tool_string.h"

namespace tools {

class CodePage {
 public:
  CodePage() noexcept : m_name(nullptr) {}
  explicit CodePage(const char* locale_name);
  CodePage(const CodePage& other);
  CodePage(CodePage&& other) noexcept : m_name(other.m_name) { other.m_name = nullptr; }
  CodePage& operator=(const CodePage& other);
  CodePage& operator=(CodePage&& other) noexcept;
  ~CodePage();
  void swap(CodePage& other) noexcept;

  // The held locale name, or the global locale's name when none is held.
  std::string Name() const;
  // The locale's ANSI code page number; 3 when the name gives none.
  unsigned Number() const;

 private:
  char* m_name;  // heap text, null for the default
};

class WideString;

// Bytes together with the code page that says how to read them.
class NarrowString {
 public:
  NarrowString() = default;
  NarrowString(std::string text, CodePage code_page) : m_text(std::move(text)), m_code_page(std::move(code_page)) {}
  const std::string& Text() const { return m_text; }
  const CodePage& GetCodePage() const { return m_code_page; }
  WideString ToWide() const;
  std::string ToUtf8() const;

 private:
  std::string m_text;
  CodePage m_code_page;
};

// UTF-16 text.
class WideString {
 public:
  WideString() = default;
  WideString(std::u16string text) : m_text(std::move(text)) {}
  const std::u16string& Text() const { return m_text; }
  NarrowString ToNarrow(const CodePage& code_page) const;
  std::string ToUtf8() const;
  // Remove every leading / trailing / leading and trailing ch, in place.
  WideString& TrimLeft(char16_t ch);
  WideString& TrimRight(char16_t ch);
  WideString& Trim(char16_t ch);

 private:
  std::u16string m_text;
};

WideString Utf8ToWide(const std::string& utf8);
NarrowString Utf8ToNarrow(const std::string& utf8, const CodePage& code_page);

// The text of a DString read in the default code page, as wide text; always true.
bool ToWide(const DString& text, WideString& out);
// Wide text to the default code page, stored in out; always 1.
int FromWide(const WideString& text, DString& out);

}  // namespace tools
