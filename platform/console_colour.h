// Console text colour with the Windows console's attribute bits. On Windows
// SetConsoleTextAttribute sets them on the console of standard output (or
// error); elsewhere, on a terminal, they become ANSI escape sequences written
// to the stream. Anywhere else (a pipe, a file) nothing is written, as
// SetConsoleTextAttribute fails on a handle that is not a console.
#pragma once

#include <cstdio>

enum : int {
  PLAT_FOREGROUND_BLUE = 0x1,
  PLAT_FOREGROUND_GREEN = 0x2,
  PLAT_FOREGROUND_RED = 0x4,
  PLAT_FOREGROUND_INTENSITY = 0x8,
  PLAT_BACKGROUND_BLUE = 0x10,
  PLAT_BACKGROUND_GREEN = 0x20,
  PLAT_BACKGROUND_RED = 0x40,
  PLAT_BACKGROUND_INTENSITY = 0x80,
  // The console's own colours: light grey on black.
  PLAT_CONSOLE_NORMAL = PLAT_FOREGROUND_RED | PLAT_FOREGROUND_GREEN | PLAT_FOREGROUND_BLUE,
};

// The escape sequence for the attributes (the console's normal colours reset
// the terminal to its own). Gives the length written, 0 when it does not fit.
int plat_console_colour_sequence(int attributes, char* buf, int size);

// Sets the colour of standard output. 1 when it is a console (a terminal) and
// the colour was set, else 0 with nothing written.
int plat_set_console_text_attribute(int attributes);
// The same for any stream (on Windows standard output or error only).
int plat_set_stream_text_attribute(FILE* stream, int attributes);
