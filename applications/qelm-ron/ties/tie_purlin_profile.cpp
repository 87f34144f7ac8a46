// The process-wide purlin profile text of the tie macros.
#include "applications/qelm-ron/ties/tie_purlin_profile.h"

char* TiePurlinProfileText() {
  static char text[kTiePurlinProfileSize] = {};
  return text;
}
