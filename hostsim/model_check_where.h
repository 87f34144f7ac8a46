// Where a part lies, for the clash allowances (model_check_allowances.h): frames, axes, walls, what made a part
// and what holds it. Each rule of each family of allowances asks these of the parts of a contact.
#pragma once

#include <cmath>
#include <set>
#include <vector>

#include "hostsim/model.h"
#include "hostsim/model_check_allowances.h"
#include "hostsim/solid.h"

namespace hostsim {

// The thickness a section's material has across: an angle's or a built section's thicker plate (web, flange, leg),
// a plate's, a cold-rolled or eaves section's wall, a bar's diameter.
double thickness_of(const Profile& p);

double thickness_of(const Model& m, int id);

// A point in a part's frame: along its axis, up its depth, across its width.
Vec in_frame(const PartFrame& f, const Vec& v);

// How far a solid reaches along a direction from a point: the least and the most of its corners.
void reach_along(const Solid& solid, const Vec& from, const Vec& dir, double* lo, double* hi);

// The slab across a section's web: the z range (along the part's own z) of its piece that reaches furthest up
// its y. False when the solid has no piece.
bool web_slab(const Solid& solid, const PartFrame& f, double* lo, double* hi);

// The length of the shared material along a part's axis, at least 1 mm.
double shared_length(const PartFrame& f, const std::vector<Vec>& corners);

// Two unit directions lie along one line, either way, when over `length` they part by no more than kCheckClash.
bool along_one_line(Vec a, Vec b, double length);

// Where `b`'s axis lies from `a`'s, across from the middle of the shared material: up `a`'s depth (its y) and
// across its width (its z).
struct AxisOffset {
  double up = 0, across = 0;
};
AxisOffset axis_offset(const PartFrame& a, const PartFrame& b, const std::vector<Vec>& corners);

// A part and its profile and frame; false for an unknown part.
struct SectionPart {
  int id = 0;
  const Part* part = nullptr;
  Profile profile;
  PartFrame frame;
  double wall() const { return profile.dims[2]; }
  double height() const { return profile.dims[0]; }
  // How far a point lies from the axis along the part's own y (up its depth), either way.
  double up(const Vec& v) const { return std::fabs(dot(frame.y, v - frame.origin)); }
};

bool section_part(const Model& m, int id, SectionPart* out);

// Axes along one line: parallel within 0.1 mm over 10 m.
bool axes_parallel(const PartFrame& a, const PartFrame& b);

// The parts the model's bolts fasten to a part: those a bolt group through it goes through, and those a group
// (of bolts or holes) whose hole or slot holds the axis of one of its bolts goes through (the fire-rated joints
// bolt a purlin through slotted holes of its sleeve that way).
std::set<int> fastened_to(const Model& m, int part);

bool fastened_together(const Model& m, int a, int b);

// The joint (or macro) that made a part; nullptr for a part no joint made.
const Joint* maker_of(const Model& m, int made);

// The two are laid together: bolted, one made by the joint that connects the other, or both connected by one
// joint.
bool laid_together(const Model& m, int a, int b);

bool part_named_as(const Model& m, int id, const char* name);

// The parts of the contact as (one named `first`, the other), when one of them is.
bool contact_with_part_named(const Model& m, const ClashContact& c, const char* first, int* one, int* other);

// The joints whose unions the check knows the seam of: the eaves restraint joint and the strut end joint.
constexpr int kRestraintJoint = 230000178;
constexpr int kStrutEndJoint = 230000024;

// The packed cleat joint, whose welded cleat the cleat and thin-walled face rules place.
constexpr int kPackedCleatJoint = 230000106;

// A weld joins the two, either way round.
bool welded_together(const Model& m, int a, int b);

// The packed cleat lies where its joint's welded cleat lies: fastened to a cleat the same joint made and welded to
// its primary, and its line on that cleat's, along the member and up its depth (its two points on the other's two,
// either end first, each within kCheckLapInLine), whatever their places across it. With cleats on both sides the
// packed cleat joint welds one and sets the other out at the same place on the web's other face.
bool where_its_welded_partner_lies(const Model& m, int part, const Joint& maker, const PartFrame& member);

// A part against a face of a section's web: the part's material, across the web (along the section's z), begins
// at one face of the web within kCheckTouch and lies wholly on that side. `face` receives that face's place along
// the section's z (from its origin) and `side` the way from it into the part (+1 or -1).
bool against_the_web(const Model& m, const SectionPart& s, const Solid& part, double* face, double* side);

// True when a fitting (not a line cut) shapes the part.
bool has_fitting(const Part& p);

// A section's wall (byte 32: the thickness of the cold-rolled and eaves sections), 0 when it has none; a thin-walled
// member: the firm's cold-rolled sections and eaves members, not a plate, whose thickness is no wall.
bool thin_walled(const Profile& p);

// The parts a union joins to `id`, either way round, and `id` itself first.
std::vector<int> joined_family(const Model& m, int id);

// The parts named `name` among `id` and the parts a union joins to it.
std::vector<const Part*> named_in_family(const Model& m, int id, const char* name);

// The two are joined by a union, one into the other.
bool joined(const Model& m, int a, int b);

}  // namespace hostsim
