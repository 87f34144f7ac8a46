// hostsim's bolt groups over the link: the bolt-group record kept beside a
// group that the model makes from the bolt variant of the part-creation
// record (model_creation.h places the bolts), selection and masked
// modification of that record, re-linking the bolted parts, and the bolt and
// stud catalogue.
//
// The host's own conventions here:
// - A group needs at least one bolt; the model's own checks follow.
// - Bolt-group record (2640 bytes): int id at 0, int object type 10 at 4, then
//   the fields at the offsets that the joint API names; positions at 240 are
//   the group's own (px, py, 0); bytes 2580.. hold the group text (22 bytes).
// - Catalogue: bolt standards "8.8XOX", "4.6", "10.9", "7990"; stud standards
//   "NELSON" and "KOCO" with diameters 13, 16, 19, 22 (default 19) and stud
//   lengths 50 + 2.5 × diameter, rounded to 5 mm. The joint bolt standard is
//   the host variable "XS_JOINT_BOLT_STANDARD" when set, else "8.8XOX"; the
//   joint stud standard "NELSON".
// - Bolt item record (176 bytes): double diameter at 0, double length at 8,
//   text standard at 16 (26 bytes), double hole tolerance at 48, double head
//   height at 56, int kind at 64 (1 bolt, 2 stud).
#pragma once

#include <map>
#include <string>

#include "hostsim/hostsim_link.h"
#include "hostsim/model.h"
#include "hostsim/model_creation.h"

namespace hostsim {

// The bolt commands; model_responder answers them before the creation table.
const std::map<std::string, ModelHandler>& bolt_handlers();

bool is_stud_standard(const std::string& standard);

}  // namespace hostsim
