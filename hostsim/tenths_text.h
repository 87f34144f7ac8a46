// A number written with one decimal, as printf's "%.1f" writes it, fast enough for the hundreds of thousands of
// coordinates of a big model's picture.
#pragma once

#include <string>

namespace hostsim {

// Appends v with one decimal to out, byte for byte as "%.1f" would.
void append_tenths(std::string& out, double v);

}  // namespace hostsim
