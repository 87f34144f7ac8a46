// A number written with one decimal, as printf's "%.1f" writes it, fast enough for the hundreds of thousands of
// coordinates of a big model's picture.
#pragma once

#include <cstddef>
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
Tenths tenths_of(double v);

// Writes v with one decimal at `at`, byte for byte as "%.1f" would; answers the end. t is tenths_of(v), for a
// caller that has it already.
char* write_tenths(char* at, double v);
char* write_tenths(char* at, double v, const Tenths& t);

// Appends v with one decimal to out, byte for byte as "%.1f" would.
void append_tenths(std::string& out, double v);

}  // namespace hostsim
