// One handler per modelled host command, each reading and writing the call's elements in table order.
#include "hostsim/model_responder.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>

#include "hostsim/element_points.h"
#include "hostsim/host_command_responder.h"
#include "hostsim/host_conventions.h"
#include "hostsim/host_records.h"
#include "hostsim/joint_coordsys.h"
#include "hostsim/model_bolts.h"
#include "hostsim/model_creation.h"
#include "hostsim/model_joints.h"
#include "hostsim/model_fetch.h"
#include "hostsim/model_inquiry.h"
#include "hostsim/model_points.h"
#include "hostsim/model_rebar.h"
#include "hostsim/model_subobjects.h"
#include "hostsim/model_twins.h"
#include "hostsim/model_vq.h"
#include "libRPC/rpclib.h"

namespace hostsim {

namespace {

using Handler = bool (*)(Model& m, HostCall& c, HostReply& r);

// Codes turned into the words ucmd_oldsau answers. A code with no word of its own falls to the
// last one, so in-plane 0 and 7 both give MI.
const char* in_plane_text(int c) { return c == 1 ? "LI" : c == 2 ? "RE" : "MI"; }
// The fallback OB covers code 1 as well as codes out of range, while 0 has its own word, unlike in
// the other two.
const char* rotation_text(int c) { return c == 0 ? "VO" : c == 2 ? "HI" : c == 3 ? "UN" : "OB"; }
const char* depth_text(int c) { return c == 1 ? "VO" : c == 2 ? "HI" : "MI"; }

// The three points are read in the plane now current, so planes compound: the same points sent
// twice move the plane twice. Element 3 tells the outcome, 0 for taken and 1 for refused; the
// reply's result is not touched.
bool ebene(Model& m, HostCall& c, HostReply&) {
  bool ok = m.plane().set_from_local(point_at(c.elements[0]), point_at(c.elements[1]), point_at(c.elements[2]));
  c.elements[3].set<int32_t>(ok ? 0 : 1);
  return true;
}

bool plane_to_global(Model& m, HostCall&, HostReply&) {
  m.plane().set_global();
  return true;
}

// Point list (24008 bytes): count at 0, points from 8; the count is bounded by the list's 1000 places.
bool transform_points(Model& m, HostCall& c, HostReply& r, bool to_global) {
  Element& list = c.elements[0];
  int n = list.get<int32_t>(0);
  if (n < 0) n = 0;
  if (n > 1000) n = 1000;
  for (int i = 0; i < n; ++i) {
    // Each point is 24 bytes and is overwritten in place. Point 2 sits at 8 + 48 = 56; the last,
    // 999, sits at 23984 and ends at 24008, the end of the list, which is why the count must be
    // bounded first.
    Vec p = point_at(list, 8 + 24 * i);
    set_point(list, to_global ? m.plane().to_global(p) : m.plane().to_local(p), 8 + 24 * i);
  }
  r.result = 1;
  return true;
}
bool points_to_global(Model& m, HostCall& c, HostReply& r) { return transform_points(m, c, r, true); }
bool points_to_local(Model& m, HostCall& c, HostReply& r) { return transform_points(m, c, r, false); }

// The current system is not the work plane (host_conventions.h section 1).
bool get_current_system(Model&, HostCall&, HostReply& r) {
  r.result = kGlobalSystem;
  return true;
}

// Accepts just the id that get_current_system gives out. Either way the work plane stays as it is,
// so a caller that saves and restores the system does not undo its plane by it.
bool set_current_system(Model&, HostCall& c, HostReply& r) {
  r.result = c.elements[0].get<int32_t>() == kGlobalSystem ? 1 : 0;
  return true;
}

bool coordsys(Model& m, HostCall& c, HostReply&) {
  Vec cs[3];
  if (!m.coord_system(c.elements[0].get<int32_t>(), cs)) return true;  // nothing answered: the caller keeps its values
  for (int i = 0; i < 3; ++i) {
    // Elements 1 to 3 take the origin, 4 to 6 the x point and 7 to 9 the y point; for i = 2 the
    // indices are 7, 8 and 9.
    c.elements[1 + 3 * i].set(cs[i].x);
    c.elements[2 + 3 * i].set(cs[i].y);
    c.elements[3 + 3 * i].set(cs[i].z);
  }
  return true;
}

// The same three points as coordsys gives, but packed into element 3 and with the outcome in the
// result. On failure the points stay as sent.
bool polybeam_coord_system(Model& m, HostCall& c, HostReply& r) {
  Vec cs[3];
  if (!m.coord_system(c.elements[0].get<int32_t>(), cs)) {
    r.result = 0;
    return true;
  }
  for (int i = 0; i < 3; ++i) set_point(c.elements[3], cs[i], 24 * i);
  r.result = 1;
  return true;
}

// Shared by the joint and detail commands. The answer's points are global and become local here.
// Of the 12 places the first 8 are filled; the last 4, and all 12 on failure, are zeros. Those
// zeros are chosen after the conversion, not before it, because a zero passed through a moved
// plane would not come back as zero.
void answer_coord_system(Model& m, const CoordSysAnswer& a, Element& points, Element& error, HostReply& r) {
  for (int i = 0; i < 12; ++i) {
    Vec p = a.result && i < 8 ? m.plane().to_local(a.points[i]) : Vec(0, 0, 0);
    set_point(points, p, 24 * i);
  }
  error.set<int32_t>(a.error);
  r.result = a.result;
}

bool joint_coord_system(Model& m, HostCall& c, HostReply& r) {
  // Directions are turned with the plane but not moved; converted as points they would pick up the
  // plane's origin.
  Vec up = m.plane().vector_to_global(point_at(c.elements[3]));
  Vec xdir = m.plane().vector_to_global(point_at(c.elements[4]));
  // The qualified name picks the function declared in hostsim itself, which works in global
  // coordinates, and not this handler of the same name.
  CoordSysAnswer a = hostsim::joint_coord_system(m, c.elements[0].get<int32_t>(), c.elements[1].get<int32_t>(), up, xdir);
  answer_coord_system(m, a, c.elements[6], c.elements[7], r);
  return true;
}

bool detail_coord_system(Model& m, HostCall& c, HostReply& r) {
  // Unlike up and xdir, this is a position, so it takes the plane's move as well as its turn.
  Vec refer = m.plane().to_global(point_at(c.elements[1]));
  Vec up = m.plane().vector_to_global(point_at(c.elements[3]));
  Vec xdir = m.plane().vector_to_global(point_at(c.elements[4]));
  CoordSysAnswer a = hostsim::detail_coord_system(m, c.elements[0].get<int32_t>(), refer, up, xdir);
  answer_coord_system(m, a, c.elements[6], c.elements[7], r);
  return true;
}

// Elements 1..6 in the order xmin, xmax, ymin, ymax, zmin, zmax; element 7 the status (0 = answered).
bool extrema_into(Model& m, HostCall& c) {
  geo_extrema_s b;
  // On failure the six limits stay as the caller sent them, and the status is the one element
  // written.
  if (!m.extrema(c.elements[0].get<int32_t>(), &b)) {
    c.elements[7].set<int32_t>(1);
    return false;
  }
  const double v[6] = {b.xmin, b.xmax, b.ymin, b.ymax, b.zmin, b.zmax};
  for (int i = 0; i < 6; ++i) c.elements[1 + i].set(v[i]);
  c.elements[7].set<int32_t>(0);
  return true;
}
// The helper's return value is dropped on purpose: this command reports through element 7 alone.
bool extrema(Model& m, HostCall& c, HostReply&) {
  extrema_into(m, c);
  return true;
}
// Answers the same box as extrema, with nothing approximated, and repeats the outcome in the
// result.
bool approx_extrema(Model& m, HostCall& c, HostReply& r) {
  r.result = extrema_into(m, c) ? 1 : 0;
  return true;
}

// Element 3 gets the number of hits, element 4 the distance to the first and element 5 the hits
// themselves, all in the current plane like the two points sent. Places in element 5 past the
// count keep what they held, so a reader must go by the count.
bool durchstosz(Model& m, HostCall& c, HostReply&) {
  Vec p1 = point_at(c.elements[1]), p2 = point_at(c.elements[2]);
  // The loop below writes one point for each hit returned, so the maximum handed over here has to
  // fit element 5.
  std::vector<Vec> hits = m.pierce(c.elements[0].get<int32_t>(), p1, p2, kMaxPiercePoints);
  c.elements[3].set<int32_t>(static_cast<int32_t>(hits.size()));
  // Measured from p1 along the line towards p2: with p1 at z -1000, p2 at z 1000 and the first hit
  // at z -200, it is 800. Without a hit it is 0, which the count tells apart from a hit at p1.
  c.elements[4].set<double>(hits.empty() ? 0.0 : dot(hits[0] - p1, unit(p2 - p1)));
  for (size_t i = 0; i < hits.size(); ++i) set_point(c.elements[5], hits[i], static_cast<int>(24 * i));
  return true;
}

bool profile_data(Model& m, HostCall& c, HostReply& r) {
  Profile p;
  // A model without a catalogue answers just as for an unknown name.
  if (!m.catalogue() || !m.catalogue()->find(c.elements[0].text(), &p)) {
    r.result = 0;  // unknown: the record keeps what the caller put in it
    return true;
  }
  ProfileCatalogue::fill_record(p, c.elements[1].data);
  r.result = 1;
  return true;
}

// Spreads a part's attributes over elements 1 to 24. The position choices go out twice, as words
// in 13, 15 and 17 and as codes in 22 to 24, both from the same fields. An unknown id writes
// nothing and gives no sign of it in the reply.
bool oldsau(Model& m, HostCall& c, HostReply&) {
  const Part* p = m.part(c.elements[0].get<int32_t>());
  if (!p) return true;
  Profile prof;
  m.part_profile(p->id, &prof);
  auto& e = c.elements;
  e[1].set_text(p->material);
  e[2].set_text(p->name);
  e[3].set_text(p->profile);
  e[4].set_text(p->finish);
  e[5].set<int32_t>(prof.type);
  // The class is text in the model, sent as a number here and as text in element 19. Text "7"
  // gives 7; text that does not start with a number gives 0.
  e[6].set<int32_t>(std::atoi(p->klass.c_str()));
  const double off[6] = {p->pos.dx1, p->pos.dy1, p->pos.dz1, p->pos.dx2, p->pos.dy2, p->pos.dz2};
  for (int i = 0; i < 6; ++i) e[7 + i].set(off[i]);
  e[13].set_text(in_plane_text(p->pos.in_plane));
  e[14].set(p->pos.dly);
  e[15].set_text(rotation_text(p->pos.rotation));
  e[16].set(p->pos.drot);
  e[17].set_text(depth_text(p->pos.depth));
  e[18].set(p->pos.dlz);
  e[19].set_text(p->klass);
  e[20].set<int32_t>(p->part_start);
  e[21].set<int32_t>(p->assembly_start);
  e[22].set<int32_t>(p->pos.in_plane);
  e[23].set<int32_t>(p->pos.rotation);
  e[24].set<int32_t>(p->pos.depth);
  return true;
}

// Three commands share this handler: flat answers FL, while plate and folded plate both answer PL.
bool plate_name(Model&, HostCall& c, HostReply& r) {
  c.elements[0].set_text(c.name == "ucmd_get_flat_name" ? "FL" : "PL");
  r.result = 1;
  return true;
}

// A variable set to an empty text still answers 1 and empties element 1. The 0 is kept for a name
// host_variable does not find, and then element 1 stays as sent.
bool environment_variable(Model& m, HostCall& c, HostReply& r) {
  std::string v;
  if (!m.host_variable(c.elements[0].text(), &v)) {
    r.result = 0;
    return true;
  }
  c.elements[1].set_text(v);
  r.result = 1;
  return true;
}

bool imperial_unit_used(Model&, HostCall&, HostReply& r) {
  r.result = 0;  // the stand-in model works in millimetres
  return true;
}

// Logs one line made of the command's name and its elements in order: texts as they are, other
// 4-byte elements as ints, the rest skipped. A ucmd_message whose one element is "hello" logs
// "ucmd_message: hello".
bool message(Model& m, HostCall& c, HostReply& r) {
  std::string line = c.name + ":";
  for (const Element& e : c.elements) {
    if (e.kind == RPC_ATTR_STRING) line += " " + e.text();
    else if (e.size == 4) line += " " + std::to_string(e.get<int32_t>());
  }
  m.log(line);
  r.result = 1;
  return true;
}

bool set_joint_status(Model& m, HostCall& c, HostReply& r) {
  // The command carries no joint id, so the status goes to whichever joint is running at the time
  // of the call.
  m.set_joint_status(m.running_joint(), c.elements[0].get<int32_t>());
  r.result = 1;
  return true;
}

// The set is looked up by the number and name exactly as asked; no set: 0 and the records stay as sent.
bool joint_attr_set(Model& m, HostCall& c, HostReply& r) {
  const JointAttrSet* s = m.joint_attr_set(c.elements[0].get<int32_t>(), c.elements[1].text());
  if (!s) {
    r.result = 0;
    return true;
  }
  // Copies only when the stored bytes reach to the end of the element; a shorter store leaves the
  // element as sent, and the result is still 1.
  auto copy = [](Element& e, const std::vector<uint8_t>& from, size_t at) {
    if (at + static_cast<size_t>(e.size) <= from.size()) std::memcpy(e.data, from.data() + at, e.size);
  };
  copy(c.elements[2], s->params, 0);
  // The plain command takes the set's first two bolt records as separate elements, which puts the
  // weld in element 5. The n_bolts command takes the bolts as one block, so its weld is element 4.
  if (c.name == "ucmd_get_joint_attr_by_attr_name") {
    copy(c.elements[3], s->bolts, 0);
    copy(c.elements[4], s->bolts, kScrewParamsSize);
    copy(c.elements[5], s->weld, 0);
  } else {
    copy(c.elements[3], s->bolts, 0);
    copy(c.elements[4], s->weld, 0);
  }
  r.result = 1;
  return true;
}

bool initialize_joint_attributes(Model&, HostCall& c, HostReply& r) {
  std::vector<uint8_t> rec = unset_joint_attributes();
  std::memcpy(c.elements[0].data, rec.data(), rec.size());
  r.result = 1;
  return true;
}

// Labels form a stack, and a push is taken without checking the number against the model.
bool push_label(Model& m, HostCall& c, HostReply& r) {
  m.connection_labels().push_back(c.elements[0].get<int32_t>());
  r.result = 1;
  return true;
}

// Drops the label pushed last without handing it back; the result only says whether there was one.
bool pop_label(Model& m, HostCall&, HostReply& r) {
  r.result = m.connection_labels().empty() ? 0 : 1;
  // pop_back on an empty vector is undefined, hence the test first.
  if (r.result) m.connection_labels().pop_back();
  return true;
}

// One handler for three commands told apart by name: enable and disable set the flag and answer 1,
// the query answers the flag itself.
bool polygon_orientation(Model& m, HostCall& c, HostReply& r) {
  if (c.name == "ucmdEnablePolygonOrientation") m.set_polygon_orientation(true);
  if (c.name == "ucmdDisablePolygonOrientation") m.set_polygon_orientation(false);
  r.result = c.name == "ucmdIsPolygonOrientationEnabled" ? (m.polygon_orientation() ? 1 : 0) : 1;
  return true;
}

const std::map<std::string, Handler>& handlers() {
  static const std::map<std::string, Handler> table = {
      {"ucmd_ebene", ebene},
      {"ucmd_set_plane_to_global", plane_to_global},
      {"ucmd_transform_points_to_global", points_to_global},
      {"ucmd_transform_points_to_local", points_to_local},
      {"ucmd_get_current_system", get_current_system},
      {"ucmd_set_current_system", set_current_system},
      {"ucmd_coordsys", coordsys},
      {"ucmd_polybeam_coord_system", polybeam_coord_system},
      {"ucmd_get_joint_coord_system", joint_coord_system},
      {"ucmd_get_detail_coord_system", detail_coord_system},
      {"ucmd_extrema", extrema},
      {"ucmd_approx_extrema", approx_extrema},
      {"ucmd_durchstosz", durchstosz},
      {"ucmdGetProfileData", profile_data},
      {"ucmd_oldsau", oldsau},
      {"ucmd_get_plate_name", plate_name},
      {"ucmd_get_flat_name", plate_name},
      {"ucmd_get_folded_plate_name", plate_name},
      {"ucmdGetEnvironmentVariable", environment_variable},
      {"ucmd_imperial_unit_used", imperial_unit_used},
      {"ucmd_message", message},
      {"ucmd_display_message_by_text", message},
      {"ucmdDisplayMessageWithSubtext", message},
      {"ucmdPrintToLog", message},
      {"ucmd_set_joint_status", set_joint_status},
      {"ucmd_get_joint_attr_by_attr_name", joint_attr_set},
      {"ucmd_get_joint_attr_by_attr_name_n_bolts", joint_attr_set},
      {"ucmd_initialize_joint_attributes", initialize_joint_attributes},
      {"ucmdPushObjectConnectionLabel", push_label},
      {"ucmdPopObjectConnectionLabel", pop_label},
      {"ucmdEnablePolygonOrientation", polygon_orientation},
      {"ucmdDisablePolygonOrientation", polygon_orientation},
      {"ucmdIsPolygonOrientationEnabled", polygon_orientation},
  };
  return table;
}

// Every handler by its command's name, looked up once a call: this file's, then each subsystem's table in turn
// (the first table that names a command answers it).
const std::unordered_map<std::string, Handler>& all_handlers() {
  // Built on the first call and kept for the life of the process: it is never deleted, so it stays
  // usable while other statics are being destroyed.
  static const auto* table = [] {
    auto* all = new std::unordered_map<std::string, Handler>(handlers().begin(), handlers().end());
    // emplace leaves a name that is already there, so the order of this list settles a clash:
    // bolt_handlers stands before creation_handlers and wins over it.
    for (const auto* more : {&bolt_handlers(), &creation_handlers(), &joint_handlers(), &fetch_handlers(),
                             &rebar_handlers(), &vq_handlers(), &twin_handlers(), &point_handlers(),
                             &subobject_handlers(), &inquiry_handlers()})
      for (const auto& kv : *more) all->emplace(kv.first, kv.second);
    return all;
  }();
  return *table;
}

}  // namespace

// True means a handler took the command, even if its own result or status reports a refusal; false
// hands the call back unanswered. The handlers index elements without looking at how many there
// are, so call_fits has to come first.
Responder model_responder(Model* model) {
  return [model](HostCall& call, HostReply& reply) -> bool {
    if (!call_fits(call)) return false;
    auto it = all_handlers().find(call.name);
    return it != all_handlers().end() && it->second(*model, call, reply);
  };
}

// A name in both the bolt and the creation table is listed once, by way of the creation table,
// though the bolt handler answers it. A new handler table has to be added both here and in
// all_handlers, or the list and the answers drift apart.
std::vector<std::string> modelled_commands() {
  std::vector<std::string> names;
  for (const auto& kv : handlers()) names.push_back(kv.first);
  for (const auto& kv : bolt_handlers())
    if (!creation_handlers().count(kv.first)) names.push_back(kv.first);
  for (const auto& kv : creation_handlers()) names.push_back(kv.first);
  for (const auto& kv : joint_handlers()) names.push_back(kv.first);
  for (const auto* extra : {&fetch_handlers(), &rebar_handlers(), &vq_handlers(), &twin_handlers(), &point_handlers(),
                            &subobject_handlers(), &inquiry_handlers()})
    for (const auto& kv : *extra) names.push_back(kv.first);
  return names;
}

}  // namespace hostsim
