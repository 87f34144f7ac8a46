// Part creation and shaping answered from the model: record decoding, parametric profile names, temporary
// objects and polygon chamfers.
#include "hostsim/part_creation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hostsim/element_points.h"
#include "hostsim/host_command_responder.h"
#include "hostsim/host_conventions.h"
#include "libRPC/rpclib.h"

namespace hostsim {

namespace {

// Turns creation and shaping commands into changes of the shared Model. The answer method checks
// the call's shape and picks a branch by command name; the part commands go through create, which
// logs the record, decodes it, moves its points from the current work plane to global coordinates,
// resolves the profile and adds the part. Contour plates also leave their untouched outline in
// outlines_, from which chamfer later rebuilds the polygon, so a plate must be created here before
// it can be chamfered. Calls that answer turns down go to the next responder.
constexpr int kMaxPolygon = 100;

// Reads at most width - 1 bytes and stops at the first zero, so a 62-byte field yields up to 61
// characters even when unterminated. A field outside the element reads as empty.
std::string field_text_at(const Element& e, int offset, int width) {
  if (offset < 0 || offset + width > e.size) return "";
  const char* p = reinterpret_cast<const char*>(e.data + offset);
  return std::string(p, strnlen(p, static_cast<size_t>(width - 1)));
}

// The one-character separator the process derives from the same variable.
char separator_from(const std::string* v) {
  if (!v) return '*';
  if (*v == "none" || *v == "NONE") return ' ';
  auto low_byte = [](const char* s) {
    char* end = nullptr;
    // Base 0 accepts decimal, 0x hexadecimal and leading-zero octal. Only the low byte counts, and
    // a zero or a text without a number falls back to '*': "0x58" gives 88, which is 'X'.
    long n = std::strtol(s, &end, 0);
    char c = static_cast<char>(n & 0xff);
    return c ? c : '*';
  };
  // The number starts at index 8, after the 7-letter word and one character of any kind: "unicode
  // 88" gives 'X'. The size test guarantees at least one character there.
  if (v->size() > 8 && (v->compare(0, 7, "unicode") == 0 || v->compare(0, 7, "Unicode") == 0 ||
                        v->compare(0, 7, "UNICODE") == 0))
    return low_byte(v->c_str() + 8);
  if (!v->empty() && (*v)[0] == '\\') return low_byte(v->c_str() + 1);
  return v->empty() ? '\0' : (*v)[0];
}

// A space separates the fields of a catalogue line, so one inside a name is written as \s: "PL10
// 200" becomes "PL10\s200".
std::string catalogue_name(const std::string& name) {
  std::string out;
  for (char c : name) out += c == ' ' ? std::string("\\s") : std::string(1, c);
  return out;
}

}  // namespace

PartCreationHost::PartCreationHost(Model* model) : model_(model) {
  // The copy must be taken before set_catalogue, since afterwards the model's catalogue is this
  // object's own member.
  if (model_->catalogue()) catalogue_ = *model_->catalogue();
  model_->set_catalogue(&catalogue_);
}

// Null means no contour plate outline is held for the id; a plate not yet chamfered gives an empty
// list instead.
const std::vector<Chamfer>* PartCreationHost::chamfers(int part_id) const {
  auto it = outlines_.find(part_id);
  return it == outlines_.end() ? nullptr : &it->second.chamfers;
}

char PartCreationHost::separator() const { return separator_from(model_->variable("QZ_PARAMETRIC_PROFILE_SEPARATOR")); }

bool PartCreationHost::resolve_profile(const std::string& name) {
  Profile p;
  if (name.empty()) return false;
  if (catalogue_.find(name, &p)) return true;
  char sep = separator();
  // With '*' the plain lookup above has already tried the name as it would be rewritten, and '\0'
  // means that there is no separator to look for.
  if (sep == '\0' || sep == '*') return false;
  // The separator stands between two numbers: read the name as if it were "*".
  size_t at = name.find(sep, 1);
  if (at == std::string::npos || at + 1 >= name.size() || !std::isdigit(static_cast<unsigned char>(name[at - 1])) ||
      !std::isdigit(static_cast<unsigned char>(name[at + 1])))
    return false;
  std::string star = name;
  star[at] = '*';
  if (!catalogue_.find(star, &p) || p.type != 5) return false;
  std::string line = catalogue_name(name) + " " + std::to_string(p.type);
  char dim[64];
  for (double d : p.dims) {
    // 17 significant digits bring a double back unchanged when the text is parsed again.
    std::snprintf(dim, sizeof dim, " %.17g", d);
    line += dim;
  }
  std::string error;
  // The second lookup confirms that the name as sent is now known, so later calls succeed at the
  // first find.
  return catalogue_.load_text(line + "\n", "parametric profile", &error) && catalogue_.find(name, &p);
}

// Returns 0 so that create can refuse and answer the failure id in one statement. The reason is
// kept in refusals_ as well as printed.
int PartCreationHost::refuse(const std::string& command, const std::string& why) {
  refusals_.push_back(command + ": " + why);
  std::fprintf(stderr, "hostsim: %s: refused: %s\n", command.c_str(), why.c_str());
  return 0;
}

// A negative points_index selects the beam layout: ends in elements 1 and 2, and a third point in
// element 3 when element 4 holds 1. Otherwise count_index and points_index name the polygon's
// elements. Returns the new part's id, or 0 when refused.
int PartCreationHost::create(HostCall& call, PartForm form, int record_index, int count_index, int points_index) {
  const Element& rec = call.elements[record_index];
  ReceivedRecord received;
  received.command = call.name;
  received.record.assign(rec.data, rec.data + rec.size);
  WorkPlane& plane = model_->plane();
  Part part;
  part.form = form;
  if (points_index >= 0) {
    int n = call.elements[count_index].get<int32_t>();
    // Checked before any point is read, because n comes from the caller and drives the loop below.
    if (n < 0 || n > kMaxPolygon) {
      records_.push_back(received);
      return refuse(call.name, "point count " + std::to_string(n) + " outside 0 to 100");
    }
    for (int i = 0; i < n; ++i) received.points.push_back(point_at(call.elements[points_index], 24 * i));
  } else {
    received.points = {point_at(call.elements[1]), point_at(call.elements[2])};
    if (call.elements[4].get<int32_t>() == 1) received.points.push_back(point_at(call.elements[3]));
  }
  // Logged before the checks that follow, so a refused call also stays in records(), with result
  // 0.
  records_.push_back(received);
  // The reference stays valid because create adds no further record; the id is stored through it
  // at the end.
  ReceivedRecord& stored = records_.back();
  if (rec.get<int32_t>(4) != 2 || rec.get<int32_t>(9352) != 4)
    return refuse(call.name, "not a part record (kind " + std::to_string(rec.get<int32_t>(4)) + ")");
  // A polyplate comes through the polybeam command without the settings block.
  if (form == PartForm::Polybeam && rec.get<int32_t>(1424) == 0) part.form = PartForm::Polyplate;
  part.profile = field_text_at(rec, 9238, 62);
  part.material = field_text_at(rec, 9206, 32);
  part.finish = field_text_at(rec, 9144, 62);
  part.name = field_text_at(rec, 9300, 22);
  part.klass = field_text_at(rec, 9012, 22);
  part.assembly_prefix = field_text_at(rec, 8984, 22);
  part.assembly_start = rec.get<int32_t>(8980);
  part.part_prefix = field_text_at(rec, 9328, 22);
  part.part_start = rec.get<int32_t>(9324);
  Placement& pos = part.pos;
  pos.dx1 = rec.get<double>(9128);
  pos.dy1 = rec.get<double>(9120);
  pos.dz1 = rec.get<double>(9112);
  pos.dx2 = rec.get<double>(9104);
  pos.dy2 = rec.get<double>(9096);
  pos.dz2 = rec.get<double>(9088);
  pos.in_plane = rec.get<int32_t>(9080);
  pos.dly = rec.get<double>(9072);
  pos.rotation = rec.get<int32_t>(9064);
  pos.drot = rec.get<double>(9056);
  pos.depth = rec.get<int32_t>(9048);
  pos.dlz = rec.get<double>(9040);
  // The part keeps the axes of the plane current at its creation, as later commands can change the
  // plane.
  part.plane_x = plane.x_axis();
  part.plane_z = plane.z_axis();
  // A beam takes only its two ends from here; its third point gives a direction and is not part of
  // its geometry.
  for (size_t i = 0; i < stored.points.size() && (points_index >= 0 || i < 2); ++i)
    part.points.push_back(plane.to_global(stored.points[i]));
  if (points_index < 0 && stored.points.size() == 3) {
    // The third point turns the part: its direction from the start stands for the plane's z.
    Vec t = plane.to_global(stored.points[2]) - part.points[0];
    // A third point on the start has no direction to normalise, so the current plane's z stays.
    if (norm(t) > 1e-6) part.plane_z = unit(t);
  }
  // Must precede add_part, so that a parametric name is already in the model's catalogue when the
  // part is added.
  if (!resolve_profile(part.profile)) return refuse(call.name, "unknown profile '" + part.profile + "'");
  std::string why;
  int id = model_->add_part(part, &why);
  if (!id) return refuse(call.name, why);
  // Kept in global coordinates and never overwritten by chamfering, so that vertex numbers go on
  // meaning the original corners.
  if (form == PartForm::ContourPlate) outlines_[id].original = part.points;
  if (temporary_status_) {
    temporary_.insert(id);
    // Kept apart: not one of the objects the running joint made.
    model_->forget_created(model_->running_joint(), id);
  }
  stored.result = id;
  return id;
}

// Rebuilds the whole polygon from the original outline and all its chamfers, so a further chamfer
// does not cut into corners already cut.
void PartCreationHost::apply_chamfers(int part_id) {
  Outline& o = outlines_[part_id];
  Part* p = model_->part(part_id);
  if (!p) return;
  size_t n = o.original.size();
  std::vector<Vec> out;
  for (size_t i = 0; i < n; ++i) {
    const Chamfer* c = nullptr;
    // The search runs on after a match, so the latest chamfer given for a vertex wins.
    for (const Chamfer& k : o.chamfers)
      if (k.vertex == static_cast<int>(i) + 1) c = &k;
    const Vec& v = o.original[i];
    if (!c) {
      out.push_back(v);
      continue;
    }
    // Neighbours wrap round the closed outline: with n = 4 the corner before index 0 is index 3.
    // Adding n first keeps the unsigned subtraction from wrapping below zero.
    const Vec& prev = o.original[(i + n - 1) % n];
    const Vec& next = o.original[(i + 1) % n];
    // Each cut is limited to the length of its edge. For v = (100,0), prev = (0,0), next =
    // (100,100), x = 20 and y = 30, a is (80,0) and b is (100,30).
    Vec a = v + unit(prev - v) * std::min(c->x, norm(prev - v));
    Vec b = v + unit(next - v) * std::min(c->y, norm(next - v));
    if (c->type == 1) {
      out.push_back(a);
      out.push_back(b);
      continue;
    }
    // Rounded: the quarter ellipse about a + b - v that touches both edges (a circular arc for a square corner
    // with equal sizes).
    Vec centre = a + b - v;
    // Nine points in steps of pi/16, from a at k = 0 to b at k = 8. In the example above the
    // centre is (80,30).
    for (int k = 0; k <= 8; ++k) {
      double t = k * 3.14159265358979323846 / 16.0;
      out.push_back(centre + (a - centre) * std::cos(t) + (b - centre) * std::sin(t));
    }
  }
  // Points where two chamfers meet mid-edge would repeat.
  std::vector<Vec> clean;
  // Compares neighbours only; the loop after it also drops end points that repeat the first, as
  // the outline is closed.
  for (const Vec& q : out)
    if (clean.empty() || norm(q - clean.back()) > 1e-6) clean.push_back(q);
  while (clean.size() > 1 && norm(clean.front() - clean.back()) <= 1e-6) clean.pop_back();
  // An outline of fewer than 3 or more than 100 points is not taken over, and the part keeps the
  // points it had. Eleven rounded corners give up to 99 points, twelve up to 108.
  if (clean.size() >= 3 && clean.size() <= kMaxPolygon) {
    p->points = clean;
    model_->part_changed(part_id);
  }
}

bool PartCreationHost::chamfer(HostCall& call, HostReply& reply) {
  auto& e = call.elements;
  int id = e[0].get<int32_t>(), vertex = e[1].get<int32_t>(), type = e[2].get<int32_t>();
  double x = e[3].get<double>(), y = e[4].get<double>();
  int count = e[7].get<int32_t>();
  Part* p = model_->part(id);
  reply.result = 0;
  // The comma drops refuse's 0 and returns true: the command was handled, and its failure shows in
  // reply.result.
  if (!p) return refuse(call.name, "no part " + std::to_string(id)), true;
  // Written as !(x > 0) so that a NaN size is refused too. Vertices count from 1.
  if (count < 0 || count > kMaxPolygon || vertex < 1 || vertex > count || type == 0 || !(x > 0) || !(y > 0))
    return refuse(call.name, "bad chamfer"), true;
  auto it = outlines_.find(id);
  // The count is compared with the original outline, not with the part's present points, which
  // grow in number as corners are cut.
  if (it == outlines_.end() || static_cast<int>(it->second.original.size()) != count)
    return refuse(call.name, "not a contour plate of " + std::to_string(count) + " points"), true;
  it->second.chamfers.push_back(Chamfer{vertex, type, x, y});
  apply_chamfers(id);
  reply.result = 1;
  return true;
}

// False means not answered here, either because the elements do not fit the command or because its
// name is unknown; a refused request still returns true.
bool PartCreationHost::answer(HostCall& call, HostReply& reply) {
  if (!call_fits(call)) return false;
  const CommandName n(call.name);
  auto& e = call.elements;
  if (n == "ucmd_create_beam") {
    reply.result = create(call, PartForm::Beam, 0, -1, -1);
  } else if (n == "ucmd_create_polybeam") {
    reply.result = create(call, PartForm::Polybeam, 0, 1, 2);
  } else if (n == "ucmd_create_contour_plate") {
    reply.result = create(call, PartForm::ContourPlate, 0, 1, 2);
  } else if (n == "ucmd_create_folded_plate") {
    reply.result = create(call, PartForm::FoldedPlate, 0, 1, 2);
  } else if (n == "ucmdCreateSurfacing") {
    // Here the record, count and points sit one element later than in the other polygon commands,
    // and a first element of 0 or less answers 0 without creating or logging anything.
    reply.result = e[0].get<int32_t>() > 0 ? create(call, PartForm::ContourPlate, 1, 2, 3) : 0;
  } else if (n == "ucmd_create_part_cut") {
    // A union answers the id of the union object it made (section 8 of the conventions); a cut or weld cut 1.
    const int type = e[2].get<int32_t>();
    const int made = model_->add_part_cut(e[0].get<int32_t>(), e[1].get<int32_t>(), type);
    reply.result = type == kObjUnion ? made : made ? 1 : 0;
  } else if (n == "ucmd_create_fitting" || n == "ucmd_create_line_cut") {
    Vec plane[3];
    for (int i = 0; i < 3; ++i) plane[i] = model_->plane().to_global(point_at(e[1], 24 * i));
    reply.result = model_->add_fitting(e[0].get<int32_t>(), plane, n == "ucmd_create_line_cut") ? 1 : 0;
  } else if (n == "ucmdChamferPolygonVertex") {
    return chamfer(call, reply);
  } else if (n == "ucmd_delobj") {
    int id = e[0].get<int32_t>();
    bool gone = model_->remove_object(id);
    // Both notes go with the object, so a later chamfer on this id finds no outline.
    temporary_.erase(id);
    outlines_.erase(id);
    e[1].set<int32_t>(gone ? 0 : 1);  // the host's status: 0 deleted
  } else if (n == "ucmd_set_current_temporary_keeped_object_status") {
    // Stays in force for later create calls until the next such command; any nonzero value marks
    // new parts as temporary.
    temporary_status_ = e[0].get<int32_t>();
    reply.result = 1;
  } else if (n == "ucmd_create_point") {
    reply.result = model_->add_point(model_->plane().to_global(point_at(e[0])));
  } else if (n == "ucmd_get_plate_name" || n == "ucmd_get_folded_plate_name" || n == "ucmd_get_flat_name") {
    e[0].set_text(n == "ucmd_get_plate_name" ? plate_prefix
                  : n == "ucmd_get_flat_name" ? flat_prefix
                                              : folded_plate_prefix);
    reply.result = 1;
  } else if (n == "ucmd_imperial_unit_used") {
    reply.result = imperial ? 1 : 0;
  } else if (n == "ucmdGetEnvironmentVariable") {
    std::string v;
    const bool set = model_->host_variable(e[0].text(), &v);
    // An unset variable leaves the output element as it was, so the caller must look at the result
    // first.
    if (set) e[1].set_text(v);
    reply.result = set ? 1 : 0;
  } else if (n == "ucmd_get_joint_material") {
    e[0].set_text(joint_material);
    reply.result = 1;
  } else if (n == "ucmd_get_joint_pos4_parameter") {
    e[0].set_text(joint_position);
    reply.result = 1;
  } else {
    return false;
  }
  return true;
}

Responder PartCreationHost::responder(Responder next) {
  return [this, next](HostCall& call, HostReply& reply) {
    if (answer(call, reply)) return true;
    // Without a next responder an unknown command stays unanswered.
    return next ? next(call, reply) : false;
  };
}

}  // namespace hostsim
