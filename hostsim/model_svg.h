// A picture of the model for people, as one SVG document: plan, front, side and isometric views of the parts with
// their bolts, holes and welds, and a close-up of what the runs made (runs: the joint and macro objects of the
// request drawn) with the parts around it, in the joint's own frame where there is one (else the frame of the
// largest part the run made), each part the run made labelled with its name and profile by a leader line, the
// request's own parts with their id and profile. Every panel has a scale bar in millimetres (true lengths in the
// view's plane). Solids are drawn by their real edges: the seams of the convex pieces a solid is made of are left
// out. Bolts are drawn along their axis, as long as the group's length; holes (groups of bolt kind 100000) as
// rings; a weld as a seam where its two parts meet.
//
// A big model (more than kOutlinePartsAbove parts) keeps its picture small and quick to write: the overview views
// draw the parts the runs did not touch (make, change, bolt, weld, or name as the request's parts) as their
// outlines (a member's axis line, a plate's outline) and leave out bolts the runs did not make; the close-up keeps
// every detail of what lies in its window.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/model.h"

namespace hostsim {

// Above this many parts, the overview views draw untouched parts as outlines.
constexpr size_t kOutlinePartsAbove = 2000;

// Where the picture marks a weld known by one point (that point is only the weld's direction): where the two
// welded parts meet, the centre of the overlap of their boxes, or of the gap between the boxes when they do
// not touch; the point itself when either part has no solid.
Vec weld_mark_point(const Model& model, const Weld& weld);

// The seam the picture draws for a weld: its own line when it has two points or more (first to last), else where
// its two parts meet: of the stretches of either part's edges that lie on the other (within 1 mm), where a fillet can run, the
// long ones (at least half the longest), the one farthest toward the weld's point (which lies toward the weld)
// from their middle; else along the longest side of their boxes' overlap through weld_mark_point.
std::pair<Vec, Vec> weld_seam(const Model& model, const Weld& weld);

// The lines a picture draws for a solid: every edge of its pieces but the seams between pieces that lie in one
// flat face or inside the solid (the triangles of a polygon plate, the walls of a section).
std::vector<std::pair<Vec, Vec>> visible_edges(const Solid& solid);

// Written as it is produced, through a buffer: the picture is never held whole. failure, when not empty, says
// under the title, in red, that the request failed and why. The parts that earlier requests made (the model's other
// joints and macros) are drawn apart from the model's own, and in a request's picture the bolts and holes it did
// not make apart from its own.
void write_model_svg(const Model& model, const std::string& title, std::ostream& out, const std::vector<int>& runs = {},
                     const std::string& failure = std::string());
std::string model_to_svg(const Model& model, const std::string& title, const std::vector<int>& runs = {},
                         const std::string& failure = std::string());
// Replaces the file whole (platform/file_replacement.h): a failed write leaves it as it was.
bool write_model_svg(const Model& model, const std::string& title, const std::string& path, std::string* error,
                     const std::vector<int>& runs = {}, const std::string& failure = std::string());

}  // namespace hostsim
