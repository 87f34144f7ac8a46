// One-decimal numbers from the whole number of tenths; exact decimal rounding only where that could differ.
#include "hostsim/tenths_text.h"

#include <charconv>
#include <cmath>

namespace hostsim {

char* write_tenths(char* at, double v, const Tenths& t) {
  if (!t.plain) return std::to_chars(at, at + kTenthsRoom, v, std::chars_format::fixed, 1).ptr;
  // The sign is the value's: a value that rounds to 0 keeps its "-".
  if (t.negative) *at++ = '-';
  unsigned long long a = t.whole < 0 ? 0ull - static_cast<unsigned long long>(t.whole)
                                     : static_cast<unsigned long long>(t.whole);
  char digits[24];
  char* d = digits + sizeof digits;
  *--d = static_cast<char>('0' + a % 10);
  *--d = '.';
  a /= 10;
  do {
    *--d = static_cast<char>('0' + a % 10);
    a /= 10;
  } while (a > 0);
  const size_t n = static_cast<size_t>(digits + sizeof digits - d);
  for (size_t i = 0; i < n; ++i) at[i] = d[i];
  return at + n;
}

char* write_tenths(char* at, double v) { return write_tenths(at, v, tenths_of(v)); }

void append_tenths(std::string& out, double v) {
  char b[kTenthsRoom];
  out.append(b, write_tenths(b, v));
}

}  // namespace hostsim
