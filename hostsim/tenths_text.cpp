// One-decimal numbers from the whole number of tenths; exact decimal rounding only where that could differ.
#include "hostsim/tenths_text.h"

#include <charconv>
#include <cmath>

namespace hostsim {

constexpr SmallTenths kSmallTenths;

char* write_exact_tenths(char* at, double v) {
  return std::to_chars(at, at + kTenthsRoom, v, std::chars_format::fixed, 1).ptr;
}

char* write_tenths(char* at, double v) { return write_tenths(at, v, tenths_of(v)); }

void append_tenths(std::string& out, double v) {
  char b[kTenthsRoom];
  out.append(b, write_tenths(b, v));
}

}  // namespace hostsim
