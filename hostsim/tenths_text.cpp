// One-decimal numbers from the whole number of tenths; exact decimal rounding only where that could differ.
#include "hostsim/tenths_text.h"

#include <charconv>
#include <cmath>

namespace hostsim {

void append_tenths(std::string& out, double v) {
  const double tenths = v * 10;
  const double below = std::floor(tenths);
  // Away from the middle of two tenths (and well inside the range where v * 10 is off by far less than that
  // margin) the nearest whole number of tenths is the decimal rounding; near the middle only exact rounding can tell.
  if (std::fabs(tenths) < 1e11 && std::fabs(tenths - below - 0.5) > 1e-4) {
    const long long t = static_cast<long long>(tenths - below < 0.5 ? below : below + 1);
    if (t < 0 || (t == 0 && std::signbit(v))) out += '-';
    const unsigned long long a = t < 0 ? 0ull - static_cast<unsigned long long>(t) : static_cast<unsigned long long>(t);
    char b[32];
    out.append(b, std::to_chars(b, b + sizeof b, a / 10).ptr);
    out += '.';
    out += static_cast<char>('0' + a % 10);
    return;
  }
  char b[400];
  out.append(b, std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 1).ptr);
}

}  // namespace hostsim
