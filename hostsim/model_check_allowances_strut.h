// The clash allowances of the strut and tie joints (model_check_allowances_strut.cpp), each a rule of the table in
// model_check_allowances.cpp: true where the rule allows the contact.
#pragma once

#include "hostsim/model.h"
#include "hostsim/model_check_allowances.h"

namespace hostsim {

bool end_left_as_drawn(const Model& m, const ClashContact& c);
bool strut_end_walls(const Model& m, const ClashContact& c);
bool clamp_plate_sides(const Model& m, const ClashContact& c);
bool rod_cleat_in_strut_plane(const Model& m, const ClashContact& c);

// The strut end joint's end angle or plate lies on its strut's end (the seam of that joint's union).
bool end_part_on_the_strut_end(const Model& m, const Part& end, const Part& strut, const PartFrame& f);

}  // namespace hostsim
