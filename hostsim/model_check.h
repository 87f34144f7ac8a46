// The physical check of what a run made or changed, on hostsim's own solids (host_conventions.h section 10):
// bolts through the parts their group lists, made parts against the parts they connect, welds between parts
// that touch. Every finding names its objects and measures in mm.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/model.h"

namespace hostsim {

// One fault the check found. rule: "bolt", "apart", "weld", "clash" or "turned" (the turned copy differs).
// `allowed`: for a clash that a rule of the model allows (model_check_allowances.h), that rule; such a finding is
// printed as "allowed: <rule>" and fails nothing.
struct CheckFinding {
  CheckFinding() = default;
  CheckFinding(int request_number, std::string rule_name, std::string what, std::string allowed_by = std::string())
      : request(request_number), rule(std::move(rule_name)), text(std::move(what)), allowed(std::move(allowed_by)) {}
  int request = 0;  // the request's number among the model's requests (from 1), as the run was given it
  std::string rule;
  std::string text;
  std::string allowed;
};

// What one request made and changed, and what it was made to connect.
struct RunRecord {
  int request = 0;                            // its number among the model's requests (from 1), as given
  int object = 0;                             // its joint or macro object; 0 for an inquiry
  std::vector<int> made;                      // what it made, in the order made, with what its sub-joints made
  std::vector<int> changed;                   // parts, bolt groups and welds it found in the model and changed
  std::vector<int> connects;                  // the parts it was made to connect: the request's and its sub-joints'
  size_t first_message = 0, end_message = 0;  // its lines of the model's messages
};

// The record of a request that ran with `object` on the model, given the model's parts, bolt groups and welds
// before it ran (`before`: a copy of the model as it was).
RunRecord record_run(const Model& before, const Model& after, const Request& q, int object, size_t first_message);

// The three physical rules on the model as the run left it.
std::vector<CheckFinding> check_run(const Model& m, const RunRecord& r, int request);

// "part 1021 (Z20016 SLEEVE)", "bolt group 1024 (M12 L51.2)", "weld 1033", "object 7".
std::string object_name(const Model& m, int id);

}  // namespace hostsim
