// A picture of the model for people: plan, front, side and isometric views of the parts' solids, with bolts
// and welds marked, and a close-up of what the runs made (runs: the joint and macro objects of this session's
// requests) with the parts around it, in the joint's own frame where one exists, as one SVG document.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "hostsim/model.h"

namespace hostsim {

// Where the picture marks a weld known by one point (that point is only the weld's direction): where the two
// welded parts meet, the centre of the overlap of their boxes, or of the gap between the boxes when they do
// not touch; the point itself when either part has no solid.
Vec weld_mark_point(const Model& model, const Weld& weld);

// Written as it is produced: the picture is never held whole.
void write_model_svg(const Model& model, const std::string& title, std::ostream& out, const std::vector<int>& runs = {});
std::string model_to_svg(const Model& model, const std::string& title, const std::vector<int>& runs = {});
// Replaces the file whole (platform/file_replacement.h): a failed write leaves it as it was.
bool write_model_svg(const Model& model, const std::string& title, const std::string& path, std::string* error,
                     const std::vector<int>& runs = {});

}  // namespace hostsim
