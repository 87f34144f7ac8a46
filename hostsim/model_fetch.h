// hostsim's answers to the variable-length geometry commands and the model
// folder: part polygons and solid edges in batches of 256 (answer -1 while
// more remain, 1 with the last batch, 0 for an unknown part), centre and
// reference lines, the rebar catalogue record by record, and
// ucmd_get_database_directory.
//
// The host's own conventions here:
// - A part's polygon is the corners of its solid (every piece's corners,
//   repeats dropped, in piece order) in the current plane's coordinates.
// - Solid edge record (104 bytes): start point at 0, end point at 24 (plane
//   coordinates), int piece index at 48, int edge index within the piece at
//   52; the rest zero. Edges are every piece's edges in piece order.
// - Reference line: the part's defining points; centre line: its coordinate
//   system's origin and x point (at most 100 points, plane coordinates).
// - Rebar catalogue record (176 bytes): text size at 0 (24 bytes), double
//   diameter at 24, text grade at 32 (16 bytes); three entries: "10", "12",
//   "16" of grade "B500B".
// - Database directory: the model folder (1024) and the text "model" (255);
//   result 1, or 0 with empty texts when the model has no folder.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "hostsim/model.h"
#include "hostsim/model_creation.h"

namespace hostsim {

const std::map<std::string, ModelHandler>& fetch_handlers();

// The polygon as the command hands it out (global).
std::vector<Vec> part_polygon_points(const Model& model, int part_id);

}  // namespace hostsim
