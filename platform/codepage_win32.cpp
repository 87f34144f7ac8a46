// Code-page conversion by the system's own calls; see codepage.h. Code pages 0
// and 3 are the system's and the thread's ANSI code pages, as the system has them.
#include "platform/codepage.h"

#include <windows.h>

#include <string>

int plat_multibyte_to_wide(unsigned code_page, unsigned flags, const char* src, int src_len, char16_t* dst,
                           int dst_len) {
  if (!src || src_len == 0 || dst_len < 0 || (dst_len > 0 && !dst)) return 0;
  return MultiByteToWideChar(code_page, flags, src, src_len, reinterpret_cast<wchar_t*>(dst), dst_len);
}

int plat_wide_to_multibyte(unsigned code_page, unsigned flags, const char16_t* src, int src_len, char* dst,
                           int dst_len, const char* default_char, bool* used_default) {
  if (used_default) *used_default = false;
  if (!src || src_len == 0 || dst_len < 0 || (dst_len > 0 && !dst)) return 0;
  // UTF-8 and UTF-7 take neither a default character nor its flag.
  const bool utf = code_page == CP_UTF8 || code_page == CP_UTF7;
  BOOL used = FALSE;
  const int n = WideCharToMultiByte(code_page, flags, reinterpret_cast<const wchar_t*>(src), src_len, dst, dst_len,
                                    utf ? nullptr : default_char, utf ? nullptr : &used);
  if (used_default) *used_default = used != FALSE;
  return n;
}

int plat_get_locale_info(const char16_t* locale_name, unsigned lctype, char16_t* data, int data_len) {
  if (!locale_name || data_len < 0) return 0;
  // The POSIX spelling "de_DE.UTF-8" names the locale "de-DE".
  std::wstring name;
  for (const char16_t* p = locale_name; *p && *p != u'.' && *p != u'@'; ++p)
    name += *p == u'_' ? L'-' : static_cast<wchar_t>(*p);
  return GetLocaleInfoEx(name.c_str(), lctype, reinterpret_cast<wchar_t*>(data), data_len);
}
