// The transfer's clock.
#include "applications/qelm-ron/transfer/transfer_clock.h"

namespace {

TransferClock g_clock = nullptr;

std::tm system_local_time() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  return local ? *local : std::tm{};
}

}  // namespace

std::tm TransferLocalTime() { return g_clock ? g_clock() : system_local_time(); }

void SetTransferClock(TransferClock clock) { g_clock = clock; }
