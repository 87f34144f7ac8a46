// hostsim's answers to the vq command family from its model: saved planes,
// parts, part polygons and extrema, assemblies, coordinate systems and the
// model's part and assembly lists.
//
// The host's own conventions here:
// - Saved plane (200 bytes): the current-system handle as an int at byte 0,
//   the rest zero; going back to a handle that was never given answers 0.
// - Part record (448 bytes): id, object type 2, sysnum 0, the part prefix,
//   part start number, position number 0, name, profile and material at the
//   offsets of the part info record.
// - Assembly record (104 bytes): id, object type 4, prefix (24), start number,
//   position number 0, name (64).
// - Coordinate system (96 bytes): the part's origin, x point, y point and the
//   point 1000 mm along its z, in the current plane.
// - A part's polygon is its solid's corners (see model_fetch.h), at most 1000.
// - The father of a part (kind 2) is its assembly, 0 when it has none.
#pragma once

#include <map>
#include <string>

#include "hostsim/model.h"
#include "hostsim/model_creation.h"

namespace hostsim {

const std::map<std::string, ModelHandler>& vq_handlers();

}  // namespace hostsim
