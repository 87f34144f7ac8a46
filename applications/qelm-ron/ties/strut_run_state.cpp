// The strut runs' process-wide text.
#include "applications/qelm-ron/ties/strut_run_state.h"

StrutRunText& StrutRunState() {
  static StrutRunText state{};
  return state;
}
