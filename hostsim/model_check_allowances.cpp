// The clash rule's allowances: the table of every rule, in the order they are tried, each a rule in words and the
// test of a contact it allows (the rules themselves in model_check_allowances_<family>.cpp, by the joints that place
// the parts), and the seams of the unions whose joints the check knows.
#include "hostsim/model_check_allowances.h"

#include <utility>

#include "hostsim/model_check_allowances_cleats.h"
#include "hostsim/model_check_allowances_eaves.h"
#include "hostsim/model_check_allowances_purlin.h"
#include "hostsim/model_check_allowances_strut.h"
#include "hostsim/model_check_where.h"

namespace hostsim {

namespace {

// Two parts a union joins lie at the seam their joint makes, where the check knows it: the strut end joint's angle
// or plate on its strut's end (end_part_on_the_strut_end), the restraint joint's strut set off each cleat
// (strut_set_off_its_cleat). Parts of any other joint pass.
bool at_the_seam(const Model& m, int a, int b) {
  for (const auto& [part, partner] : {std::pair<int, int>{a, b}, {b, a}}) {
    const Part* p = m.part(part);
    const Part* q = m.part(partner);
    const Joint* maker = maker_of(m, part);
    if (!p || !q || !maker || q->name != "STRUT") continue;
    PartFrame f;
    if (maker->number == kStrutEndJoint && has_fitting(*q) && m.part_frame(partner, &f))
      return end_part_on_the_strut_end(m, *p, *q, f);
    if (maker->number == kRestraintJoint && p->name == "CLEAT" && maker_of(m, partner) == maker)
      return strut_set_off_its_cleat(m, partner, part);
  }
  return true;
}

}  // namespace

bool joined_at_their_seam(const Model& m, int a, int b) {
  return at_the_seam(m, a, b);
}

const std::vector<ClashAllowance>& clash_allowances() {
  static const std::vector<ClashAllowance> rules = {
      {"Z sections of one depth lap on one line, one turned over on the other", lapped_z_pair},
      {"Z sections nest web on web", nested_z_webs},
      {"a Z sleeve turned over on its purlins takes their flange in its lip at the toe", turned_z_sleeve_lip},
      {"cold-rolled sections lapped along one line share a wall", lapped_cold_rolled_walls},
      {"a sleeve deeper than its purlins reaches past their flanges", embracing_sleeve_past_its_purlins},
      {"a cleat set out from the purlin's web takes the sleeve's or stub's wall on it", cleat_takes_a_wall_on_the_web},
      {"a cleat on an upside-down Z crosses its lower flange", cleat_across_an_upside_down_z_flange},
      {"a part run out of a lipped C from a cleat on its web crosses its lip", hung_part_out_across_a_lip},
      {"a stay cleat centred the lip's length up a lipped C's web hangs past its underside",
       stay_cleat_below_a_lipped_c},
      {"a strut's end runs past its end bolt unsnipped", strut_end},
      {"strut ends reach through the walls they are fitted at", strut_end_walls},
      {"clamp plates lie on the side their depth code gives", clamp_plate_sides},
      {"column cleats reach their edge distance past the rail face", cleat_end_past_rail_face},
      {"rod end cleats lie in their strut's plane", rod_cleat_in_strut_plane},
      {"a part along the eaves beam's web, reaching past its depth, crosses its flanges", eaves_beam_flange_crossed},
      {"a part drawn to a thin-walled member's face crosses its walls there (ends are not snipped)",
       drawn_to_the_member_face},
      {"a restraint strut drawn to its cleat off a thin-walled member's face crosses its walls there",
       strut_drawn_to_its_cleat_off_the_face},
      {"a member the run fitted at one end runs into the member it was drawn to at the other", end_left_as_drawn},
      {"a plate cleat's upright leg crosses the flange of a rising or falling primary by the slope",
       plate_cleat_leg_across_a_sloping_flange},
      {"a packed cleat longer than its purlin is deep crosses the flange on its side",
       packed_cleat_across_a_purlin_flange},
      {"a welded packed cleat on a flange face leans into it by its secondary's lean",
       welded_cleat_leaning_into_a_flange_face},
      {"a rail the web cleat joint cut back no further than its table allows runs into the primary's flanges",
       rail_cut_back_short_of_the_flange_tips},
      {"a cleat or stay set out from the purlin's web takes the web of a wider sleeve centred on the purlin",
       wider_sleeve_web_in_the_set_out_part},
      {"a stay cleat on its member's web crosses the web of a neighbour facing the same way on the member's back",
       stay_cleat_across_a_same_facing_neighbour},
      {"a notched end on a sloping support meets its top lip below the notch on the low side",
       notch_above_a_sloping_lip},
      {"a rafter stay leaning from its landing low on the rafter to the purlin at its given reach crosses the "
       "connection's cleat or rafter between its bolts",
       stay_past_the_cleat},
  };
  return rules;
}

const ClashAllowance* clash_allowance_for(const Model& m, const ClashContact& c) {
  for (const ClashAllowance& a : clash_allowances())
    if (a.applies(m, c)) return &a;
  return nullptr;
}

}  // namespace hostsim
