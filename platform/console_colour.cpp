// The ANSI escape sequences of the console's attribute bits; see console_colour.h.
#include "platform/console_colour.h"

namespace {

// The ANSI colour number (0..7) of the blue, green and red bits, which the
// console and ANSI order the other way round.
int ansi_colour(int bits) { return ((bits & 1) << 2) | (bits & 2) | ((bits & 4) >> 2); }

}  // namespace

int plat_console_colour_sequence(int attributes, char* buf, int size) {
  if (!buf || size <= 0) return 0;
  int n;
  if ((attributes & 0xFF) == PLAT_CONSOLE_NORMAL) {
    n = std::snprintf(buf, static_cast<size_t>(size), "\033[0m");
  } else {
    const int fg = (attributes & PLAT_FOREGROUND_INTENSITY ? 90 : 30) + ansi_colour(attributes & 7);
    const int background = (attributes >> 4) & 0xF;
    // No background bits: the terminal keeps its own background.
    if (background == 0) {
      n = std::snprintf(buf, static_cast<size_t>(size), "\033[0;%dm", fg);
    } else {
      const int bg = (background & 8 ? 100 : 40) + ansi_colour(background & 7);
      n = std::snprintf(buf, static_cast<size_t>(size), "\033[0;%d;%dm", fg, bg);
    }
  }
  if (n < 0 || n >= size) {
    buf[0] = '\0';
    return 0;
  }
  return n;
}
