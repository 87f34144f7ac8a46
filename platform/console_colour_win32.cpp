// Console colour by SetConsoleTextAttribute, which fails on a handle that is
// not a console (a file, a pipe): then nothing is changed.
#include "platform/console_colour.h"

#include <windows.h>

int plat_set_stream_text_attribute(FILE* stream, int attributes) {
  DWORD which;
  if (stream == stdout)
    which = STD_OUTPUT_HANDLE;
  else if (stream == stderr)
    which = STD_ERROR_HANDLE;
  else
    return 0;
  HANDLE console = GetStdHandle(which);
  DWORD mode;
  if (!console || console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode)) return 0;
  // What the stream holds yet is written in the colour it was written in.
  std::fflush(stream);
  return SetConsoleTextAttribute(console, static_cast<WORD>(attributes)) ? 1 : 0;
}

int plat_set_console_text_attribute(int attributes) { return plat_set_stream_text_attribute(stdout, attributes); }
