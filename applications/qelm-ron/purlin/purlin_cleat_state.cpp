// The purlin cleat joint's process-wide values; see purlin_cleat_state.h.
#include "applications/qelm-ron/purlin/purlin_cleat_state.h"

PurlinCleatProcessState& PurlinCleatState() {
  static PurlinCleatProcessState state;
  return state;
}
