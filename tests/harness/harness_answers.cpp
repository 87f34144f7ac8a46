// The harness's answers: what an entry made and showed, read from its run.
#include "tests/harness/harness_answers.h"

int HarnessAnswer(int answer, const QzRunTally& before) {
  const QzRunTally now = qz_run_tally();
  const bool made = now.changes > before.changes;
  const bool refused =
      now.messages > before.messages || now.refusals > before.refusals || now.failures > before.failures;
  return !made && refused ? 0 : answer;
}
