// Reading the known failures, picking the findings out of hostsim's output and comparing the two.
#include "tests/sample_check/sample_check_list.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace sample_check {

// Turns two texts into records and matches them by model, request and rule. read_known_failures
// parses the list and stops at the first bad line, findings_of scans the output of one run, and
// compare takes both results and reports what is left over on either side. Nothing is shared
// between the calls.
bool known_rule(const std::string& rule) {
  return rule == "bolt" || rule == "apart" || rule == "weld" || rule == "turned";
}

bool read_known_failures(const std::string& text, const std::string& origin, std::vector<KnownFailure>* out,
                         std::string* error) {
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // With CRLF text getline leaves the '\r', which would make a blank line look like an entry and
    // end up in the reason.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    KnownFailure k;
    k.line = number;
    std::string request;
    fields >> k.model >> request >> k.rule;
    std::getline(fields >> std::ws, k.reason);
    // At most five digits, so stoi can neither throw nor overflow: "99999" passes, "100000" and
    // "-1" do not.
    const bool whole =
        !request.empty() && request.find_first_not_of("0123456789") == std::string::npos && request.size() < 6;
    if (whole) k.request = std::stoi(request);
    // The first failing test names the error. The size test comes first so that size() - 5 cannot
    // wrap; it also refuses a bare ".json".
    const std::string why = k.model.size() < 6 || k.model.compare(k.model.size() - 5, 5, ".json") != 0
                                ? "the first field is not a model file name (*.json)"
                            : !whole || k.request < 1 ? "the request is not a number from 1"
                            : !known_rule(k.rule)     ? "the rule is none of bolt, apart, weld, turned"
                            : k.reason.empty()        ? "the reason is missing"
                                                      : "";
    if (!why.empty()) {
      *error = origin + ":" + std::to_string(number) + ": " + why + ": " + line;
      return false;
    }
    // Entries already in *out count as well, and those read before an error stay there.
    for (const KnownFailure& o : *out)
      if (o.model == k.model && o.request == k.request && o.rule == k.rule) {
        *error = origin + ":" + std::to_string(number) + ": the same as line " + std::to_string(o.line);
        return false;
      }
    out->push_back(k);
  }
  return true;
}

std::vector<Finding> findings_of(const std::string& output) {
  std::vector<Finding> out;
  std::istringstream in(output);
  std::string line;
  const std::string head = "check: request ";
  while (std::getline(in, line)) {
    if (line.rfind(head, 0) != 0) continue;
    const size_t colon = line.find(": ", head.size());
    // Only the first ": " after the rule ends it, so a text such as "a: b" stays whole.
    const size_t rule_end = colon == std::string::npos ? colon : line.find(": ", colon + 2);
    if (rule_end == std::string::npos) continue;
    Finding f;
    // atoi stops at the colon; without digits it gives 0, which no entry read from a list can
    // match.
    f.request = std::atoi(line.c_str() + head.size());
    f.rule = line.substr(colon + 2, rule_end - colon - 2);
    f.text = line.substr(rule_end + 2);
    out.push_back(f);
  }
  return out;
}

Verdict compare(const std::string& model, const std::vector<Finding>& found, const std::vector<KnownFailure>& known) {
  Verdict v;
  // The reason and the finding's text play no part, so one entry can cover several findings.
  auto covers = [&model](const KnownFailure& k, const Finding& f) {
    return k.model == model && k.request == f.request && k.rule == f.rule;
  };
  for (const Finding& f : found)
    if (std::none_of(known.begin(), known.end(), [&](const KnownFailure& k) { return covers(k, f); }))
      v.unlisted.push_back(f);
  for (const KnownFailure& k : known)
    if (k.model == model && std::none_of(found.begin(), found.end(), [&](const Finding& f) { return covers(k, f); }))
      v.passed.push_back(k);
  return v;
}

}  // namespace sample_check
