// The clash allowances of the purlin and sleeve joints (model_check_allowances_purlin.cpp), each a rule of the table
// in model_check_allowances.cpp: true where the rule allows the contact.
#pragma once

#include "hostsim/model.h"
#include "hostsim/model_check_allowances.h"

namespace hostsim {

// Sections lapped on their purlins.
bool nested_z_webs(const Model& m, const ClashContact& c);
bool turned_z_sleeve_lip(const Model& m, const ClashContact& c);
bool lapped_z_pair(const Model& m, const ClashContact& c);
bool lapped_cold_rolled_walls(const Model& m, const ClashContact& c);
bool embracing_sleeve_past_its_purlins(const Model& m, const ClashContact& c);

// Cleats, stays and stay cleats set out from a purlin's or rafter's web.
bool cleat_takes_a_wall_on_the_web(const Model& m, const ClashContact& c);
bool cleat_across_an_upside_down_z_flange(const Model& m, const ClashContact& c);
bool stay_cleat_below_a_lipped_c(const Model& m, const ClashContact& c);
bool wider_sleeve_web_in_the_set_out_part(const Model& m, const ClashContact& c);
bool stay_cleat_across_a_same_facing_neighbour(const Model& m, const ClashContact& c);

// A notched end on a sloping support.
bool notch_above_a_sloping_lip(const Model& m, const ClashContact& c);

// Rafter stays.
bool stay_past_the_cleat(const Model& m, const ClashContact& c);

}  // namespace hostsim
