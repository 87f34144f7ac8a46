// Cross-sections of profiles as sets of convex wall pieces in the part's (y, z) plane, box-centred.
#pragma once

#include <vector>

#include "hostsim/profile_catalogue.h"

namespace hostsim {

struct Point2 {
  double y, z;
};

// One convex piece, counter-clockwise in (y, z). Pieces of a section touch along edges but never overlap,
// so a line through the swept solid meets each wall once.
using SectionPiece = std::vector<Point2>;

struct Section {
  std::vector<SectionPiece> pieces;
  double half_height = 0;  // box extent along y and z
  double half_width = 0;
};

// The outline the host sweeps for a profile; empty pieces when the dimensions make no solid. An angle's heel (the
// corner where its legs meet) lies at (heel_y · h/2, heel_z · b/2), each sign -1 or +1.
Section make_section(const Profile& p, int heel_y = -1, int heel_z = -1);

}  // namespace hostsim
