// Console colour as ANSI escape sequences, written only to a terminal.
#include "platform/console_colour.h"

#include <unistd.h>

int plat_set_stream_text_attribute(FILE* stream, int attributes) {
  if (!stream) return 0;
  const int fd = fileno(stream);
  if (fd < 0 || !isatty(fd)) return 0;
  char seq[32];
  if (!plat_console_colour_sequence(attributes, seq, sizeof seq)) return 0;
  // Through the stream itself, so the colour lands between the texts around it.
  return std::fputs(seq, stream) >= 0 ? 1 : 0;
}

int plat_set_console_text_attribute(int attributes) { return plat_set_stream_text_attribute(stdout, attributes); }
