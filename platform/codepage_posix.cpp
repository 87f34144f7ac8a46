// Code-page conversion through iconv; see codepage.h.
#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
const char* const kWide = "UTF-16BE";
#else
const char* const kWide = "UTF-16LE";
#endif

// iconv's name of a Windows code page.
std::string iconv_name(unsigned cp) {
  struct Named {
    unsigned cp;
    const char* name;
  };
  static const Named kNamed[] = {
      {PLAT_CP_ACP, "CP1252"},    {PLAT_CP_THREAD_ACP, "CP1252"}, {PLAT_CP_UTF8, "UTF-8"},
      {20127, "ASCII"},           {1200, kWide},                  {936, "GBK"},
      {950, "BIG5"},              {20866, "KOI8-R"},              {21866, "KOI8-U"},
  };
  for (const Named& n : kNamed)
    if (n.cp == cp) return n.name;
  if (cp >= 28591 && cp <= 28605) return "ISO-8859-" + std::to_string(cp - 28590);
  return "CP" + std::to_string(cp);
}

// One conversion pass. Writes into out (up to cap bytes, or only counts when
// out is null); an input sequence the target lacks or the source does not
// define is replaced by repl and skipped by skip_unit bytes. Gives the bytes
// produced, or -1 when the code page is unknown or out is too small.
long convert(const char* from, const char* to, const char* in, size_t in_len, char* out, size_t cap,
             const char* repl, size_t repl_len, size_t skip_unit, bool* replaced) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
  char scratch[256];
  char* src = const_cast<char*>(in);
  size_t src_left = in_len;
  long total = 0;
  bool fail = false;
  auto emit = [&](const char* p, size_t n) {
    if (out) {
      if (static_cast<size_t>(total) + n > cap) {
        fail = true;
        return;
      }
      memcpy(out + total, p, n);
    }
    total += static_cast<long>(n);
  };
  while (src_left > 0 && !fail) {
    char* dst = scratch;
    size_t dst_left = sizeof scratch;
    size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    emit(scratch, sizeof scratch - dst_left);
    if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ: one unit replaced and skipped; EINVAL: a sequence cut at the
    // end, replaced as a whole.
    bool cut = errno == EINVAL;
    emit(repl, repl_len);
    if (replaced) *replaced = true;
    size_t skip = cut ? src_left : skip_unit;
    if (!cut && skip_unit == 2 && src_left >= 4) {
      // A whole surrogate pair stands for one character.
      char16_t unit;
      memcpy(&unit, src, 2);
      if (unit >= 0xD800 && unit <= 0xDBFF) skip = 4;
    }
    if (skip > src_left) skip = src_left;
    src += skip;
    src_left -= skip;
  }
  if (!fail) {
    // Ends a shift state of the target.
    char* dst = scratch;
    size_t dst_left = sizeof scratch;
    iconv(cd, nullptr, nullptr, &dst, &dst_left);
    emit(scratch, sizeof scratch - dst_left);
  }
  iconv_close(cd);
  return fail ? -1 : total;
}

}  // namespace

int plat_multibyte_to_wide(unsigned code_page, unsigned, const char* src, int src_len,
                           char16_t* dst, int dst_len) {
  if (!src || src_len == 0 || dst_len < 0 || (dst_len > 0 && !dst)) return 0;
  size_t n = src_len < 0 ? strlen(src) + 1 : static_cast<size_t>(src_len);
  std::string from = iconv_name(code_page);
  char16_t fffd = 0xFFFD;
  long bytes = convert(from.c_str(), kWide, src, n, dst_len ? reinterpret_cast<char*>(dst) : nullptr,
                       static_cast<size_t>(dst_len) * 2, reinterpret_cast<const char*>(&fffd), 2, 1,
                       nullptr);
  if (bytes < 0) return 0;
  return static_cast<int>(bytes / 2);
}

int plat_wide_to_multibyte(unsigned code_page, unsigned, const char16_t* src, int src_len, char* dst,
                           int dst_len, const char* default_char, bool* used_default) {
  if (used_default) *used_default = false;
  if (!src || src_len == 0 || dst_len < 0 || (dst_len > 0 && !dst)) return 0;
  size_t n = 0;
  if (src_len < 0) {
    while (src[n]) ++n;
    ++n;
  } else {
    n = static_cast<size_t>(src_len);
  }
  std::string to = iconv_name(code_page);
  const char* repl = default_char ? default_char : "?";
  long bytes = convert(kWide, to.c_str(), reinterpret_cast<const char*>(src), n * 2, dst_len ? dst : nullptr,
                       static_cast<size_t>(dst_len), repl, 1, 2, used_default);
  if (bytes < 0) return 0;
  return static_cast<int>(bytes);
}

int plat_get_locale_info(const char16_t* locale_name, unsigned lctype, char16_t* data, int data_len) {
  if (!locale_name || lctype != PLAT_LOCALE_IDEFAULTANSICODEPAGE || data_len < 0) return 0;
  // The language is the part before '-', '_' or '.'.
  std::string lang;
  for (const char16_t* p = locale_name; *p && *p != u'-' && *p != u'_' && *p != u'.'; ++p) {
    if (*p > 127 || lang.size() > 8) return 0;
    lang += static_cast<char>(tolower(static_cast<int>(*p)));
  }
  std::string region;
  for (const char16_t* p = locale_name; *p; ++p) {
    if (*p == u'-' || *p == u'_') {
      for (++p; *p && *p != u'-' && *p != u'_' && *p != u'.'; ++p)
        region += static_cast<char>(toupper(static_cast<int>(*p & 0x7F)));
      break;
    }
  }
  struct Lang {
    const char* lang;
    unsigned cp;
  };
  // ANSI code page of each language; languages with no ANSI code page of
  // their own (Unicode only) answer 0, as Windows does.
  static const Lang kLangs[] = {
      {"af", 1252}, {"ca", 1252}, {"da", 1252}, {"de", 1252}, {"en", 1252}, {"es", 1252},
      {"eu", 1252}, {"fi", 1252}, {"fo", 1252}, {"fr", 1252}, {"ga", 1252}, {"gl", 1252},
      {"id", 1252}, {"is", 1252}, {"it", 1252}, {"ms", 1252}, {"nb", 1252}, {"nl", 1252},
      {"nn", 1252}, {"no", 1252}, {"pt", 1252}, {"sv", 1252}, {"sw", 1252},
      {"cs", 1250}, {"hr", 1250}, {"hu", 1250}, {"pl", 1250}, {"ro", 1250}, {"sk", 1250},
      {"sl", 1250}, {"sq", 1250}, {"bs", 1250},
      {"be", 1251}, {"bg", 1251}, {"kk", 1251}, {"mk", 1251}, {"ru", 1251}, {"sr", 1251},
      {"uk", 1251},
      {"el", 1253}, {"tr", 1254}, {"az", 1254}, {"he", 1255}, {"ar", 1256}, {"fa", 1256},
      {"ur", 1256}, {"et", 1257}, {"lt", 1257}, {"lv", 1257}, {"vi", 1258},
      {"th", 874},  {"ja", 932},  {"ko", 949},
      {"hi", 0},    {"bn", 0},    {"ta", 0},    {"hy", 0},    {"ka", 0},
  };
  long cp = -1;
  if (lang == "zh") {
    cp = (region == "TW" || region == "HK" || region == "MO") ? 950 : 936;
  } else {
    for (const Lang& l : kLangs)
      if (lang == l.lang) cp = l.cp;
  }
  if (cp < 0) return 0;
  char text[16];
  int len = snprintf(text, sizeof text, "%ld", cp);
  if (data_len == 0) return len + 1;
  if (!data || data_len < len + 1) return 0;
  for (int i = 0; i <= len; ++i) data[i] = static_cast<char16_t>(text[i]);
  return len + 1;
}
