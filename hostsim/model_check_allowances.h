// The clashes the model allows on purpose (host_conventions.h section 10): where a connection places two parts'
// material together as rolled steel does and hostsim's square catalogue sections cannot show (lapped Z sections
// nest web on web, ...), the check prints the contact as allowed by its rule, with its depth, and does not fail.
// Each rule is one entry of one table, stated in words as the check prints it.
#pragma once

#include <vector>

#include "hostsim/model.h"

namespace hostsim {

// A contact the clash rule measured: `part` the request made or changed, `other` the part it runs into, the
// corners of the material they share and its depth (the thinnest width across the face normals of both pieces).
struct ClashContact {
  int part = 0, other = 0;
  const std::vector<Vec>& corners;
  double depth = 0;
};

struct ClashAllowance {
  const char* rule;  // printed after "allowed: "
  bool (*applies)(const Model& m, const ClashContact& c);
};

// Every rule, in the order they are tried.
const std::vector<ClashAllowance>& clash_allowances();

// Whether two parts a union joins lie at the seam their joint makes, where the check knows it (the strut end
// joint's angle or plate on its strut's end, the restraint joint's strut set off its cleats); true for the parts of
// any other joint.
bool joined_at_their_seam(const Model& m, int a, int b);

// The first rule that allows the contact, or nullptr.
const ClashAllowance* clash_allowance_for(const Model& m, const ClashContact& c);

}  // namespace hostsim
