// Bolt groups and welds as hostsim's model makes them from their creation records (parts, cuts, fittings and
// deletion: part_creation.h).
//
// Bolt groups (the host's choice): the group's x runs from the first bolt-line point to the second, its bolt
// direction z is the work plane's z made square to x (the plane's y for a line along z), y = z × x; rotation
// code c turns y and z about x by c × 90 degrees plus drot; bolt i stands at the first point + dx1 along x,
// dy1 along y, dz1 along z, + x_i along x + y_i along y.
// Welds: a polygon weld keeps its polygon; otherwise the weld's position points that are set, else the point of
// the secondary part nearest the main part's axis.
#pragma once

#include <map>
#include <string>

#include "hostsim/hostsim_link.h"
#include "hostsim/model.h"

namespace hostsim {

using ModelHandler = bool (*)(Model& m, HostCall& c, HostReply& r);

const std::map<std::string, ModelHandler>& creation_handlers();

}  // namespace hostsim
