// Bolt-group commands of the stand-in host and its bolt and stud catalogue.
#include "hostsim/model_bolts.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "hostsim/host_command_responder.h"
#include "hostsim/host_conventions.h"

namespace hostsim {

namespace {

// Bolt variant of the part-creation record.
namespace bolt_rec {
// Byte offsets into the bolt creation record. The bolts start at 1584 with 72 bytes each, so
// kMaxBolts (100) of them end at 8784, below the fields listed here from 8816 on.
constexpr int kClass = 9012, kClassWidth = 22;
constexpr int kCount = 8908, kBolts = 1584, kBoltSize = 72;
constexpr int kSlotted = 8904, kSlot1 = 8888, kSlot2 = 8896;
constexpr int kThreadIn = 8816, kOtherLength = 8840, kAssemblyType = 8824;
}  // namespace bolt_rec

namespace info {
using namespace screw_info;
constexpr int kDiameter = kBoltDiameter, kHole = kHoleDiameter, kStructure = kKind;
}  // namespace info

// Caps the positions copied into a group's record, both when the group is created and when its
// record is made from fields.
constexpr int kMaxBolts = 100;
constexpr int kMaxBoltedParts = 100;

// Copies the bytes out instead of casting the pointer, so an offset need not be aligned for T. The
// caller must leave sizeof(T) bytes after the offset.
template <class T>
T read(const uint8_t* p, int offset) {
  T v;
  std::memcpy(&v, p + offset, sizeof v);
  return v;
}
// T sets how many bytes are overwritten, so the callers name it: int32_t takes 4 and double 8,
// whatever the type of the expression passed.
template <class T>
void write(uint8_t* p, int offset, const T& v) {
  std::memcpy(p + offset, &v, sizeof v);
}
// Stops at the first zero or at the field's width, so a text that fills its field without a
// closing zero is still read within bounds.
std::string read_text(const uint8_t* p, int offset, int width) {
  const char* s = reinterpret_cast<const char*>(p + offset);
  return std::string(s, strnlen(s, static_cast<size_t>(width)));
}
// Clears the whole field first, so nothing of a longer old text stays behind, and copies at most
// width - 1 characters: a 22-byte field holds 21 and its zero.
void write_text(uint8_t* p, int offset, int width, const std::string& text) {
  std::memset(p + offset, 0, static_cast<size_t>(width));
  std::memcpy(p + offset, text.data(), std::min(text.size(), static_cast<size_t>(width - 1)));
}
// The one offset serves both buffers, so both must have the same record layout.
void copy_bytes(uint8_t* to, const uint8_t* from, int offset, int size) {
  std::memcpy(to + offset, from + offset, static_cast<size_t>(size));
}

const char* const kBoltStandards[] = {"8.8XOX", "4.6",    "10.9",   "7990",    "4.6XOX", "4.6CSK",
                                      "8.8CSK", "8.8HDG", "4.6FIRE", "10.9XOX", "10.9HV"};
const char* const kStudStandards[] = {"NELSON", "KOCO"};
// The lengths of this list and the next (4 and 7) are written as plain numbers in
// joint_stud_length, screw_item and screw_assembly; change them together with the lists.
const double kStudDiameters[] = {13, 16, 19, 22};
const double kBoltDiameters[] = {10, 12, 16, 20, 24, 27, 30};

bool is_bolt_standard(const std::string& s) {
  for (const char* b : kBoltStandards)
    if (s == b) return true;
  return false;
}

// Compares with a tolerance of 1e-6, so a diameter that carries a small rounding error still
// matches; 19.01 does not match 19.
bool listed(double d, const double* list, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (std::fabs(list[i] - d) < 1e-6) return true;
  return false;
}

// Takes 50 + 2.5 d up to the next multiple of 5: d = 19 gives 97.5, so 100, and d = 16 gives 90
// and stays 90. The 1e-9 keeps a quotient that rounding left just above a whole number from
// climbing another step.
double stud_length(double d) { return std::ceil((50 + 2.5 * d) / 5 - 1e-9) * 5; }

// Lets the general creation handler make the group, then fills the group's own record from the
// creation record, so that later selects and changes find it. The result is the new group's id, or
// not positive when none was made.
bool create_bolt(Model& m, HostCall& c, HostReply& r) {
  r.result = 0;
  const uint8_t* rec = c.elements[0].data;
  const int count = read<int32_t>(rec, bolt_rec::kCount);
  // Refused before the creation handler runs, so no empty group enters the model.
  if (count < 1) {
    m.log(c.name + ": a bolt group without bolts");
    return true;
  }
  // The handler is looked up by the command's own name, and at() throws for a name that the
  // creation table lacks: each name bound to create_bolt below needs an entry there too.
  creation_handlers().at(c.name)(m, c, r);
  BoltGroup* g = r.result > 0 ? m.bolt_group(r.result) : nullptr;
  if (!g) return true;

  // Sized before the pointer is taken, as assign may move the buffer. Whatever is not written
  // below stays 0, such as each bolt's third coordinate.
  g->info.assign(kScrewInfoSize, 0);
  uint8_t* in = g->info.data();
  write<int32_t>(in, info::kId, g->id);
  write<int32_t>(in, info::kType, kObjBoltGroup);
  write_text(in, info::kStandard, info::kStandardWidth, g->standard);
  // Offsets dx1, dy1, dz1, dx2, dy2, dz2 (the record stores them backwards from 9128).
  for (int k = 0; k < 6; ++k) write<double>(in, info::kOffsets + 8 * k, read<double>(rec, 9128 - 8 * k));
  // The placement goes on downwards from the offsets in steps of 8 bytes, 9080 to 9040, with the
  // int codes and the doubles taking turns.
  write<int32_t>(in, info::kInPlane, read<int32_t>(rec, 9080));
  write<double>(in, info::kDly, read<double>(rec, 9072));
  write<int32_t>(in, info::kRotation, read<int32_t>(rec, 9064));
  write<double>(in, info::kDrot, read<double>(rec, 9056));
  write<int32_t>(in, info::kDepth, read<int32_t>(rec, 9048));
  write<double>(in, info::kDlz, read<double>(rec, 9040));
  write<int32_t>(in, info::kSlotted, read<int32_t>(rec, bolt_rec::kSlotted));
  write<double>(in, info::kSlot1, read<double>(rec, bolt_rec::kSlot1));
  write<double>(in, info::kSlot2, read<double>(rec, bolt_rec::kSlot2));
  // Slots are kept in the group's fields as well as in its record, so code that reads the fields
  // sees the same values.
  g->slotted_parts = read<int32_t>(rec, bolt_rec::kSlotted);
  g->slot1 = read<double>(rec, bolt_rec::kSlot1);
  g->slot2 = read<double>(rec, bolt_rec::kSlot2);
  write<double>(in, info::kLength, g->length);
  write<double>(in, info::kDiameter, g->diameter);
  write<double>(in, info::kHole, g->hole);
  g->other_length = read<double>(rec, bolt_rec::kOtherLength);
  write<double>(in, info::kOtherLength, g->other_length);
  write<int32_t>(in, info::kThreadIn, read<int32_t>(rec, bolt_rec::kThreadIn));
  write<int32_t>(in, info::kStructure, g->kind);
  write<int32_t>(in, info::kAssemblyType, read<int32_t>(rec, bolt_rec::kAssemblyType));
  write<int32_t>(in, info::kCount, count);
  write_text(in, info::kGroupText, info::kGroupTextWidth, read_text(rec, bolt_rec::kClass, bolt_rec::kClassWidth));
  // Only the first two coordinates are taken, from 72-byte entries into 24-byte ones: bolt k = 2
  // is read at 1728 and 1736 and written at kPositions + 48 and + 56.
  for (int k = 0; k < count && k < kMaxBolts; ++k) {
    write<double>(in, info::kPositions + 24 * k, read<double>(rec, bolt_rec::kBolts + bolt_rec::kBoltSize * k));
    write<double>(in, info::kPositions + 24 * k + 8,
                  read<double>(rec, bolt_rec::kBolts + bolt_rec::kBoltSize * k + 8));
  }
  m.log(c.name + ": bolt group " + std::to_string(g->id) + " " + g->standard + " with " + std::to_string(count) +
        " bolts");
  return true;
}

// The record of a group loaded from a model file, made from its fields.
std::vector<uint8_t> record_from_fields(const BoltGroup& g) {
  // Starts from zeros. The offsets, rotation, depth, thread and assembly type have no field in the
  // group and stay 0, so modify_screw measures the first offset change of a loaded group from 0.
  std::vector<uint8_t> record(kScrewInfoSize, 0);
  uint8_t* in = record.data();
  write<int32_t>(in, info::kId, g.id);
  write<int32_t>(in, info::kType, kObjBoltGroup);
  write_text(in, info::kStandard, info::kStandardWidth, g.standard);
  write<double>(in, info::kLength, g.length);
  write<double>(in, info::kDiameter, g.diameter);
  write<double>(in, info::kHole, g.hole);
  write<int32_t>(in, info::kStructure, g.kind);
  write<int32_t>(in, info::kSlotted, g.slotted_parts);
  write<double>(in, info::kSlot1, g.slot1);
  write<double>(in, info::kSlot2, g.slot2);
  write<double>(in, info::kOtherLength, g.other_length);
  // The count written is the capped one, so it agrees with the number of positions that follow.
  const int n = static_cast<int>(std::min<size_t>(g.positions.size(), kMaxBolts));
  write<int32_t>(in, info::kCount, n);
  // Positions in the group's own system.
  const Vec o = g.frame[0], x = unit(g.frame[1] - o), y = unit(g.frame[2] - o), z = cross(x, y);
  // Projects each bolt's distance from the origin on the unit axes. With the origin at (1000, 0,
  // 0) and x along global x, a bolt at (1070, 0, 0) gets 70, 0, 0.
  for (int k = 0; k < n; ++k) {
    const Vec d = g.positions[static_cast<size_t>(k)] - o;
    write<double>(in, info::kPositions + 24 * k, dot(d, x));
    write<double>(in, info::kPositions + 24 * k + 8, dot(d, y));
    write<double>(in, info::kPositions + 24 * k + 16, dot(d, z));
  }
  return record;
}

// The group's record to change: a loaded group keeps one from its first change on (what it holds beyond the
// fields, such as the position values, is the host's from then).
std::vector<uint8_t>& record_of(BoltGroup& g) {
  // The record's size tells whether the group has one: any other size, as the empty record of a
  // loaded group, makes it anew from the fields. The group's frame must be set by then, as the
  // positions are worked out in it.
  if (g.info.size() != static_cast<size_t>(kScrewInfoSize)) g.info = record_from_fields(g);
  return g.info;
}

// Selecting a group keeps nothing: a loaded group's record is made for the answer only.
bool select_screw(Model& m, HostCall& c, HostReply& r) {
  const BoltGroup* g = m.bolt_group(c.elements[0].get<int32_t>());
  r.result = 0;
  if (!g) return true;
  const bool kept = g->info.size() == static_cast<size_t>(kScrewInfoSize);
  // The record made on the spot lives until the end of this statement, which is long enough for
  // the copy.
  std::memcpy(c.elements[1].data, kept ? g->info.data() : record_from_fields(*g).data(), kScrewInfoSize);
  r.result = 1;
  return true;
}

// Each mask bit picks a block of the sent record: 1 the standard, 2 the kind, 4 the sizes, 8 the
// placement. They combine, so 5 changes standard and sizes. The blocks go into the kept record
// first and the group's fields are then read back from it.
bool modify_screw(Model& m, HostCall& c, HostReply& r) {
  const uint8_t* sent = c.elements[0].data;
  const int mask = c.elements[1].get<int32_t>();
  BoltGroup* g = m.bolt_group(read<int32_t>(sent, info::kId));
  r.result = 0;
  if (!g) return true;
  // As a host does: a standard its catalogue does not hold is refused, the group left as it was.
  if (mask & 1) {
    // Tested before record_of is called, so a refused change does not even give a loaded group a
    // record.
    const std::string standard = read_text(sent, info::kStandard, info::kStandardWidth);
    if (!in_screw_catalogue(standard)) {
      m.log("hostsim: " + c.name + " refused: bolt group " + std::to_string(g->id) + ": bolt standard " +
            standard_text(standard) + " is not in the catalogue");
      return true;
    }
  }
  // Points into the group's own record, which nothing below resizes.
  uint8_t* in = record_of(*g).data();
  if (mask & 1) copy_bytes(in, sent, info::kStandard, info::kStandardWidth);
  if (mask & 2) copy_bytes(in, sent, info::kStructure, 4);
  if (mask & 4) {
    copy_bytes(in, sent, info::kAssemblyType, 4);
    copy_bytes(in, sent, info::kThreadIn, 4);
    copy_bytes(in, sent, info::kDiameter, 8);
    copy_bytes(in, sent, info::kHole, 8);
    copy_bytes(in, sent, info::kLength, 8);
    // One copy of 16 bytes carries both slot lengths, which relies on kSlot2 lying directly after
    // kSlot1.
    copy_bytes(in, sent, info::kSlot1, 16);
    copy_bytes(in, sent, info::kOtherLength, 8);
  }
  if (mask & 8) {
    // The bolts move with the change of the start offsets along the group's own axes; the other position values
    // are kept in the record only.
    const Vec o = g->frame[0], x = unit(g->frame[1] - o), y = unit(g->frame[2] - o), z = cross(x, y);
    // Must be worked out before the copy below overwrites the old offsets, or the difference would
    // be zero. A first offset going from 0 to 50 on a group whose x axis is global y moves it by
    // (0, 50, 0).
    const Vec shift = x * (read<double>(sent, info::kOffsets) - read<double>(in, info::kOffsets)) +
                      y * (read<double>(sent, info::kOffsets + 8) - read<double>(in, info::kOffsets + 8)) +
                      z * (read<double>(sent, info::kOffsets + 16) - read<double>(in, info::kOffsets + 16));
    for (Vec& p : g->positions) p = p + shift;
    // The frame's three points move with the bolts, so the bolts keep their coordinates in the
    // group's own system.
    for (Vec& f : g->frame) f = f + shift;
    // Takes everything from the first offset to the end of the kDlz double in one block, so the
    // in-plane, rotation and depth values come along.
    copy_bytes(in, sent, info::kOffsets, info::kDlz + 8 - info::kOffsets);
  }
  // The record's 22-byte standard may arrive without its zero.
  in[info::kStandard + info::kStandardWidth - 1] = 0;
  // Read back whatever the mask was: a block that was not sent still holds its former value in the
  // record, so its fields do not change.
  g->standard = read_text(in, info::kStandard, info::kStandardWidth);
  g->kind = read<int32_t>(in, info::kStructure);
  g->diameter = read<double>(in, info::kDiameter);
  g->hole = read<double>(in, info::kHole);
  g->length = read<double>(in, info::kLength);
  g->slot1 = read<double>(in, info::kSlot1);
  g->slot2 = read<double>(in, info::kSlot2);
  g->other_length = read<double>(in, info::kOtherLength);
  m.log(c.name + ": bolt group " + std::to_string(g->id) + " mask " + std::to_string(mask));
  r.result = 1;
  return true;
}

// Replaces the whole list of bolted parts or nothing: the ids are gathered and checked first, and
// one unknown part leaves the group as it was with result 0.
bool modify_bolt_parts(Model& m, HostCall& c, HostReply& r) {
  BoltGroup* g = m.bolt_group(c.elements[0].get<int32_t>());
  const int count = c.elements[1].get<int32_t>();
  r.result = 0;
  // A count of 0 is accepted and leaves the group with no parts.
  if (!g || count < 0 || count > kMaxBoltedParts) return true;
  std::vector<int> parts;
  for (int i = 0; i < count; ++i) {
    const int id = c.elements[2].get<int32_t>(4 * i);
    if (!m.part(id)) return true;
    parts.push_back(id);
  }
  // Goes through the model rather than writing g->parts, because the model also keeps a list of
  // bolt groups per part that must follow the change.
  m.set_bolt_parts(c.elements[0].get<int32_t>(), parts);
  r.result = 1;
  return true;
}

// A variable set to an empty text counts as unset here, and both give 8.8XOX. Another value is
// passed on without a look in the catalogue.
std::string joint_bolt_standard(const Model& m) {
  const std::string* v = m.variable("XS_JOINT_BOLT_STANDARD");
  return v && !v->empty() ? *v : "8.8XOX";
}

bool jointbolt_standard(Model& m, HostCall& c, HostReply& r) {
  c.elements[0].set_text(joint_bolt_standard(m));
  r.result = 1;
  return true;
}

bool joint_stud_standard(Model&, HostCall& c, HostReply& r) {
  c.elements[0].set_text("NELSON");
  r.result = 1;
  return true;
}

// Answers 19 for either stud standard, a diameter that joint_stud_length accepts. For another
// standard the result is 0 and the size element is left alone.
bool joint_stud_size(Model&, HostCall& c, HostReply& r) {
  r.result = 0;
  if (!is_stud_standard(c.elements[0].text())) return true;
  c.elements[1].set(19.0);
  r.result = 1;
  return true;
}

// Both the standard and the diameter must be listed; diameter 19 then answers 100. Otherwise the
// length element is not written.
bool joint_stud_length(Model&, HostCall& c, HostReply& r) {
  const double d = c.elements[1].get<double>();
  r.result = 0;
  if (!is_stud_standard(c.elements[0].text()) || !listed(d, kStudDiameters, 4)) return true;
  c.elements[2].set(stud_length(d));
  r.result = 1;
  return true;
}

bool check_stud_standard(Model&, HostCall& c, HostReply& r) {
  r.result = is_stud_standard(c.elements[0].text()) ? 1 : 0;
  return true;
}

// Builds a catalogue item for one standard, diameter and length. A stud's length comes from
// stud_length and the length asked for is ignored; a bolt keeps the length asked for.
bool screw_item(Model&, HostCall& c, HostReply& r) {
  const double d = c.elements[1].get<double>();
  const std::string standard = c.elements[2].text();
  const double length = c.elements[3].get<double>();
  const bool stud = is_stud_standard(standard);
  r.result = 0;
  // The standard picks the list to search, so diameter 20 is found for a bolt but refused for a
  // stud. Nothing has been written to the item at this point.
  if (!(stud ? listed(d, kStudDiameters, 4) : is_bolt_standard(standard) && listed(d, kBoltDiameters, 7)))
    return true;
  Element& item = c.elements[0];
  std::memset(item.data, 0, static_cast<size_t>(item.size));
  item.set(d, screw_item::kDiameter);
  item.set(stud ? stud_length(d) : length, screw_item::kLength);
  // The zeroed buffer takes at most one character less than the field, so the text written out
  // byte by byte ends with a zero.
  std::vector<uint8_t> text(screw_item::kStandardWidth, 0);
  std::memcpy(text.data(), standard.data(), std::min<size_t>(standard.size(), screw_item::kStandardWidth - 1));
  for (int i = 0; i < screw_item::kStandardWidth; ++i) item.set(text[static_cast<size_t>(i)], screw_item::kStandard + i);
  item.set(stud ? 0.0 : 2.0, screw_item::kTolerance);
  // A bolt of diameter 20 gets a head height of 12.5; a stud gets 0.
  item.set(stud ? 0.0 : 0.625 * d, screw_item::kHeadHeight);
  item.set<int32_t>(stud ? 2 : 1, screw_item::kKind);
  r.result = 1;
  return true;
}

// Bolt assembly record (360 bytes): the standard at 0 (32), kind at 32 (1 bolt, 2 stud), the number of
// diameters at 36, the diameters from 40 (doubles). An unknown standard: 0, the record untouched.
bool screw_assembly(Model&, HostCall& c, HostReply& r) {
  const std::string standard = c.elements[0].text();
  const bool stud = is_stud_standard(standard);
  r.result = 0;
  if (!stud && !is_bolt_standard(standard)) return true;
  Element& rec = c.elements[1];
  std::memset(rec.data, 0, static_cast<size_t>(rec.size));
  write_text(rec.data, bolt_assembly::kStandard, bolt_assembly::kStandardWidth, standard);
  rec.set<int32_t>(stud ? 2 : 1, bolt_assembly::kKind);
  // The list and its count must be chosen by the same test, as the loop below trusts n.
  const double* diameters = stud ? kStudDiameters : kBoltDiameters;
  const int n = stud ? 4 : 7;
  rec.set<int32_t>(n, bolt_assembly::kDiameterCount);
  for (int i = 0; i < n; ++i) rec.set(diameters[i], bolt_assembly::kDiameters + 8 * i);
  r.result = 1;
  return true;
}

bool screw_type(Model& m, HostCall& c, HostReply& r) {
  const BoltGroup* g = m.bolt_group(c.elements[0].get<int32_t>());
  // A standard that is not a stud's counts as a bolt (1), even one the catalogue does not hold; 0
  // means there is no such group.
  r.result = !g ? 0 : is_stud_standard(g->standard) ? 2 : 1;
  return true;
}

// Built on the first call and shared afterwards, so the reference handed out stays valid for the
// rest of the run.
const std::map<std::string, ModelHandler>& bolt_table() {
  static const std::map<std::string, ModelHandler> table = {
      {"ucmd_create_bolt", create_bolt},
      {"ucmd_create_screw", create_bolt},
      {"ucmd_select_screw", select_screw},
      {"ucmd_modify_screw_object", modify_screw},
      {"ucmd_modify_bolt_parts", modify_bolt_parts},
      {"ucmd_get_jointbolt_standard", jointbolt_standard},
      {"ucmdGetJointStudStandard", joint_stud_standard},
      {"ucmdGetJointStudSize", joint_stud_size},
      {"ucmdGetJointStudLength", joint_stud_length},
      {"ucmdCheckIsStudStandard", check_stud_standard},
      {"ucmd_get_screw_item_from_screwdb", screw_item},
      {"ucmd_get_screw_type", screw_type},
      {"ucmd_get_screw_ass_by_ass_standard", screw_assembly},
  };
  return table;
}

}  // namespace

// Matches the whole text exactly, letter case included.
bool is_stud_standard(const std::string& standard) {
  for (const char* s : kStudStandards)
    if (standard == s) return true;
  return false;
}

bool in_screw_catalogue(const std::string& standard) {
  return is_bolt_standard(standard) || is_stud_standard(standard);
}

// Makes a standard readable in a log line: bytes outside printable ASCII, and the backslash
// itself, become \x and two hex digits, so 8.8 followed by byte 1 shows as '8.8\x01'. The loop
// variable is unsigned so that a byte above 0x7f does not turn negative and print as eight digits.
std::string standard_text(const std::string& standard) {
  std::string out;
  for (unsigned char c : standard) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return "'" + out + "'";
}

const std::map<std::string, ModelHandler>& bolt_handlers() { return bolt_table(); }

}  // namespace hostsim
