// Profile checks before a joint builds anything: the firm's connections take
// the firm's own sections only. Each check prints its verdict on the console
// in colour (only a terminal sees the colour); the joint tells the user.
#pragma once

#include "platform/console_colour.h"

// Console text attributes of the checks.
enum : int {
  CR_COLOUR_BRIGHT_GREEN = PLAT_FOREGROUND_INTENSITY | PLAT_FOREGROUND_GREEN,
  CR_COLOUR_BRIGHT_RED = PLAT_FOREGROUND_INTENSITY | PLAT_FOREGROUND_RED,
  CR_COLOUR_NORMAL = PLAT_CONSOLE_NORMAL,
};

// 1 when the part's profile name begins with "QELM" or "ZL" (case counts),
// else 0; an unreadable profile is refused.
int CheckPartProfileAllowed(int part_id);
// 1 unless the part's profile name begins with "HALV"; a refusal names the
// profile and the part in bright red.
int CheckProfileNotExcluded(int part_id);
// Colour of standard output; 1 when set (a terminal), 0 otherwise.
int SetConsoleColour(int attributes);
