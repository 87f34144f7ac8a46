// The silent-stretches entry of the joints harness (see the header).
#include "tests/harness/silence_harness_entries.h"

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "hostlink/host_commands.h"

int HarnessSilentStretches159(qz_joint_s*, qz_joint_parameters_s p, qz_screw_parameters_s, qz_weld_parameters_s) {
  const int stretches = p.ints[0], length_ms = p.ints[1], way = p.ints[2];
  for (int k = 1; k <= stretches; ++k) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(length_ms);
#ifdef SIGSTOP
    if (way == 2) raise(SIGSTOP);  // stopped until the test resumes it; Windows has no such signal: it sleeps
#endif
    if (way == 1)
      while (std::chrono::steady_clock::now() < end) {
      }
    else
      std::this_thread::sleep_until(end);
    if (ucmd_numbering_up_to_date(0) != 1) return 0;  // 0: the call did not come through
    std::printf("stretch=%d\n", k);
    std::fflush(stdout);
  }
  return 1;
}
