// `hostsim --all DIR`: every request of every sample model, each model run by a hostsim of its own (so one model's
// failure stays its own, and several run at once), gathered into one summary: DIR/summary.txt (a table: model,
// request, exit status, what was made, messages, why nothing), DIR/index.html (the pictures side by side),
// DIR/pictures/<model>[.<k>].svg, the console of each model in DIR/logs/, the files each run wrote in
// DIR/files/<model>/ and the rows in DIR/rows/. A request that never ran (its model made for a harness that is not
// built, its hostsim not started or ended before any request began, or left after a request the process never
// answered) is a row of its own, not run, with why, and the console says so as the model ends.
#pragma once

#include <string>
#include <vector>

namespace hostsim {

struct SweepOptions {
  std::string out_dir;    // DIR
  std::string samples;    // the folder of sample models; empty: testdata/models found by find_data
  int jobs = 0;           // models at once; 0: half the processors, at least 1
  std::string catalogue;  // passed on when given
  std::string program;    // passed on when given (else each model's own)
};

// The sample models of a folder: its *.json files that name requests, sorted by name.
std::vector<std::string> sample_models(const std::string& folder);

// Runs the sweep and prints where its results are; 0 when every model ran and every request that made nothing
// said why, else 1.
int run_all_samples(const SweepOptions& options);

}  // namespace hostsim
