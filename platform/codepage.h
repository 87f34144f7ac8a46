// Code-page conversion in the shape of MultiByteToWideChar, WideCharToMultiByte
// and GetLocaleInfoEx: on Windows those calls themselves, elsewhere iconv.
// Wide text is UTF-16 in char16_t. Off Windows code pages 0 (ANSI) and 3 (the
// thread's ANSI code page) mean 1252; on Windows they are the system's.
#pragma once

enum : unsigned {
  PLAT_CP_ACP = 0,
  PLAT_CP_THREAD_ACP = 3,
  PLAT_CP_UTF8 = 65001,
  PLAT_LOCALE_IDEFAULTANSICODEPAGE = 0x1004,
};

// Converts src_len bytes (-1: up to and including the terminating zero) into
// UTF-16. With dst_len 0 gives the length needed; else the units written, 0
// when dst is too small or the code page is unknown. Bytes the code page does
// not define become U+FFFD.
int plat_multibyte_to_wide(unsigned code_page, unsigned flags, const char* src, int src_len,
                           char16_t* dst, int dst_len);

// Converts src_len UTF-16 units (-1: up to and including the terminator) into
// the code page. With dst_len 0 gives the bytes needed; else the bytes written,
// 0 when dst is too small or the code page is unknown. Characters the code page
// lacks become default_char (or '?' when null) and set *used_default.
int plat_wide_to_multibyte(unsigned code_page, unsigned flags, const char16_t* src, int src_len,
                           char* dst, int dst_len, const char* default_char, bool* used_default);

// Locale information by locale name ("de-DE", also "de_DE.UTF-8" or "de").
// Only PLAT_LOCALE_IDEFAULTANSICODEPAGE is known: the code page number as text.
// With data_len 0 gives the length needed (terminator included); 0 when the
// locale or the kind of information is unknown.
int plat_get_locale_info(const char16_t* locale_name, unsigned lctype, char16_t* data, int data_len);
