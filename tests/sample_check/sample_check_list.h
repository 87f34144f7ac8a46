// The sample sweep's known failures and the findings of a run of hostsim --check, and how they compare.
//
// known_failures.txt holds one known failure a line: the sample model's file name, the request (from 1), the
// check's rule ("bolt", "apart", "weld" or "turned") and the finding's reason in a few words; '#' starts a
// comment line. An entry covers every finding of its rule on its request. The list can only shrink: a finding
// that no entry covers fails the sweep, and so does an entry whose findings are gone ("remove it").
#pragma once

#include <string>
#include <vector>

namespace sample_check {

struct KnownFailure {
  std::string model;
  int request = 0;
  std::string rule, reason;
  int line = 0;  // in the file, from 1
};

// Reads the list; false, with the file and line, for a line that is not an entry.
bool read_known_failures(const std::string& text, const std::string& origin, std::vector<KnownFailure>* out,
                         std::string* error);

struct Finding {
  int request = 0;
  std::string rule, text;
};

// The "check: request K: RULE: text" lines of hostsim's output.
std::vector<Finding> findings_of(const std::string& hostsim_output);

struct Verdict {
  std::vector<Finding> unlisted;     // found, and no entry covers them
  std::vector<KnownFailure> passed;  // listed for the model, and nothing of theirs was found
  bool ok() const { return unlisted.empty() && passed.empty(); }
};

Verdict compare(const std::string& model, const std::vector<Finding>& found, const std::vector<KnownFailure>& known);

// The rules a finding may name.
bool known_rule(const std::string& rule);

}  // namespace sample_check
