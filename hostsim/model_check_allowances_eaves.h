// The clash allowances of the eaves and restraint joints (model_check_allowances_eaves.cpp), each a rule of the
// table in model_check_allowances.cpp: true where the rule allows the contact.
#pragma once

#include "hostsim/model.h"
#include "hostsim/model_check_allowances.h"

namespace hostsim {

bool strut_end(const Model& m, const ClashContact& c);
bool drawn_to_the_member_face(const Model& m, const ClashContact& c);
bool eaves_beam_flange_crossed(const Model& m, const ClashContact& c);
bool hung_part_out_across_a_lip(const Model& m, const ClashContact& c);
bool strut_drawn_to_its_cleat_off_the_face(const Model& m, const ClashContact& c);

// The restraint joint's strut lies set off its cleat as the joint sets them (the seam of that joint's union).
bool strut_set_off_its_cleat(const Model& m, int strut, int cleat);

}  // namespace hostsim
