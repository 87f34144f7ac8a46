// A number written with one decimal, as printf's "%.1f" writes it, fast enough for the hundreds of thousands of
// coordinates of a big model's picture.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace hostsim {

// The most that write_tenths writes for one number.
constexpr size_t kTenthsRoom = 400;

// A value's whole number of tenths: the nearest, halves away from zero (as lround(v * 10) answers it), and whether
// "%.1f" writes the value as exactly that many tenths (false near the middle of two tenths and far out, where only
// exact decimal rounding can tell).
struct Tenths {
  long long whole = 0;
  bool plain = false;
  bool negative = false;  // the value's sign: "-0.0" for a small negative value
};
inline Tenths tenths_of(double v) {
  const double tenths = v * 10;
  Tenths t;
  t.negative = std::signbit(v);
  // Away from the middle of two tenths (and well inside the range where v * 10 is off by far less than that
  // margin) the nearest whole number of tenths is the decimal rounding; near the middle only exact rounding can tell.
  if (std::fabs(tenths) < 1e11) {
    // Toward zero, then a half or more of the rest away from zero; the rest is exact. Written without branches:
    // a picture's coordinates fall either way at random.
    const long long toward_zero = static_cast<long long>(tenths);
    const double rest = tenths - static_cast<double>(toward_zero);
    t.whole = toward_zero + (rest >= 0.5) - (rest <= -0.5);
    // The rest's distance from a half is that of the part above the whole number below.
    t.plain = std::fabs(std::fabs(rest) - 0.5) > 1e-4;
  } else {
    t.whole = std::lround(tenths);
  }
  return t;
}

// The texts of 0.0 to 3276.7, every coordinate on a picture's page: a number there is one copy, where working out
// its digits cost a division for every two.
struct SmallTenths {
  static constexpr long long kUpTo = 1 << 15;  // tenths
  struct Text {
    char c[7];  // the digits, the point and the tenth
    uint8_t length;
  };
  Text texts[kUpTo] = {};
  constexpr SmallTenths() {
    for (long long w = 0; w < kUpTo; ++w) {
      const long long units = w / 10;
      const int n = units >= 1000 ? 4 : units >= 100 ? 3 : units >= 10 ? 2 : 1;
      Text& t = texts[w];
      for (int i = n - 1, a = static_cast<int>(units); i >= 0; --i, a /= 10) t.c[i] = static_cast<char>('0' + a % 10);
      t.c[n] = '.';
      t.c[n + 1] = static_cast<char>('0' + w % 10);
      t.length = static_cast<uint8_t>(n + 2);
    }
  }
};
extern const SmallTenths kSmallTenths;

// Writes v with one decimal at `at`, byte for byte as "%.1f" would; answers the end. t is tenths_of(v), for a
// caller that has it already. Eight bytes from `at` on may be written, whatever the text's length.
char* write_tenths(char* at, double v);
char* write_exact_tenths(char* at, double v);
inline char* write_tenths(char* at, double v, const Tenths& t) {
  if (!t.plain) return write_exact_tenths(at, v);
  if (!t.negative && t.whole < SmallTenths::kUpTo) {
    const SmallTenths::Text& text = kSmallTenths.texts[t.whole];
    std::memcpy(at, &text, sizeof text);
    return at + text.length;
  }
  // The sign is the value's: a value that rounds to 0 keeps its "-".
  *at = '-';
  at += t.negative;
  unsigned long long a = t.whole < 0 ? 0ull - static_cast<unsigned long long>(t.whole)
                                     : static_cast<unsigned long long>(t.whole);
  // The whole units two digits at a time from the right, then the point and the tenth.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  const char tenth = static_cast<char>('0' + a % 10);
  a /= 10;
  int n = 1;
  for (unsigned long long r = a; r >= 10; r /= 10) ++n;
  char* p = at + n;
  while (a >= 10) {
    p -= 2;
    p[0] = kPairs[2 * (a % 100)];
    p[1] = kPairs[2 * (a % 100) + 1];
    a /= 100;
  }
  if (p > at) *--p = static_cast<char>('0' + a);
  at += n;
  at[0] = '.';
  at[1] = tenth;
  return at + 2;
}

// Appends v with one decimal to out, byte for byte as "%.1f" would.
void append_tenths(std::string& out, double v);

}  // namespace hostsim
