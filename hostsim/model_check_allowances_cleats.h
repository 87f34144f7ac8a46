// The clash allowances of the cleat and cladding joints (model_check_allowances_cleats.cpp), each a rule of the
// table in model_check_allowances.cpp: true where the rule allows the contact.
#pragma once

#include "hostsim/model.h"
#include "hostsim/model_check_allowances.h"

namespace hostsim {

bool cleat_end_past_rail_face(const Model& m, const ClashContact& c);
bool plate_cleat_leg_across_a_sloping_flange(const Model& m, const ClashContact& c);
bool packed_cleat_across_a_purlin_flange(const Model& m, const ClashContact& c);
bool welded_cleat_leaning_into_a_flange_face(const Model& m, const ClashContact& c);
bool rail_cut_back_short_of_the_flange_tips(const Model& m, const ClashContact& c);

}  // namespace hostsim
