// The union rule of hostsim's check (host_conventions.h section 10): two parts that a union of the request joins
// are one part to the host, so the clash rule does not measure them against each other; this rule does, beyond
// the seam where they meet. A union joins parts that meet, such as a strut fitted at its end plate's face: a part
// that runs through its partner (a strut end left unfitted, through its own end plate) shares material with it
// deeper than kCheckClash, and is a finding but where a connection joins parts so on purpose (rules below).
#pragma once

#include <vector>

#include "hostsim/model.h"
#include "hostsim/model_check.h"

namespace hostsim {

// Material that two parts a union joins share beyond the seam: `part` the part the union is made on, `joined` the
// part it joins to it, the corners of the shared material and its depth.
struct UnionContact {
  int part = 0, joined = 0;
  const std::vector<Vec>& corners;
  double depth = 0;
};

struct UnionAllowance {
  const char* rule;  // printed after "allowed: "
  bool (*applies)(const Model& m, const UnionContact& c);
};

// Every way a connection joins parts through each other on purpose, in the order tried.
const std::vector<UnionAllowance>& union_allowances();

// The findings ("union") of every union the request made, on the model as the run left it; a contact a rule
// allows is a finding with `allowed` set.
std::vector<CheckFinding> union_rule(const Model& m, const RunRecord& r, int request);

}  // namespace hostsim
