// The two profile checks and the console colour they print in.
#include "applications/qelm-ron/common/profile_checks.h"

#include <cstdio>
#include <cstring>

#include "libJointSub/qz_selection.h"

namespace {

constexpr int kProfileNameSize = 80;

// The name is cleared first, so a part without a readable profile gives an empty name.
// CheckPartProfileAllowed refuses that, while CheckProfileNotExcluded lets it pass.
void read_profile(int part_id, char (&name)[kProfileNameSize]) {
  std::memset(name, 0, sizeof name);
  qz_part_profile(part_id, name);
  name[kProfileNameSize - 1] = '\0';
}

}  // namespace

int SetConsoleColour(int attributes) { return plat_set_console_text_attribute(attributes); }

int CheckPartProfileAllowed(int part_id) {
  char name[kProfileNameSize];
  read_profile(part_id, name);
  // Both verdicts of this check print in green; the colour must go back to normal before
  // returning, or later output keeps it.
  SetConsoleColour(CR_COLOUR_BRIGHT_GREEN);
  const bool allowed = std::strncmp(name, "QELM", 4) == 0 || std::strncmp(name, "ZL", 2) == 0;
  std::printf(allowed ? "Part Profile OK\t\t\n" : "Part Profile not allowed for this manufacturer\t\t\n");
  SetConsoleColour(CR_COLOUR_NORMAL);
  return allowed ? 1 : 0;
}

int CheckProfileNotExcluded(int part_id) {
  char name[kProfileNameSize];
  read_profile(part_id, name);
  SetConsoleColour(CR_COLOUR_BRIGHT_GREEN);
  if (std::strncmp(name, "HALV", 4) != 0) {
    std::printf("Part Profile OK\t\t\n");
    SetConsoleColour(CR_COLOUR_NORMAL);
    return 1;
  }
  // Replaces the green set above, so a terminal receives both colour codes before the refusal.
  SetConsoleColour(CR_COLOUR_BRIGHT_RED);
  std::printf("Part Profile %s not allowed for this manufacturer ID = %d\t\t\n", name, part_id);
  SetConsoleColour(CR_COLOUR_NORMAL);
  return 0;
}
