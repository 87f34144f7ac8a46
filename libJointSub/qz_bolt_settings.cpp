// Current bolt and stud settings and their setters.
#include "libJointSub/qz_bolt_settings.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "hostlink/host_commands.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_joint_run.h"

namespace {

// Keeps one process-wide set of bolt settings and one of stud settings, which other code reads
// through references. The setters replace unset arguments with defaults, cut texts to their fields
// and ask the host for a standard, size or length that was not given. A field that a setter
// doesn't write keeps the value of an earlier call, so the order of calls matters. The description
// text is built from its arguments alone and doesn't touch the settings.
qz_screw_attributes_s g_screw{};
qz_stud_settings_s g_stud{};

// N comes from the array itself, so the text is cut to N - 1 characters and always ends in a zero.
// Null is stored as an empty text.
template <std::size_t N>
void copy_field(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text ? text : "");
}

int or_zero(int v) { return qz_unset(v) ? 0 : v; }

// upper must be a capital letter; its small form is matched as well. Null and empty texts match
// nothing.
bool begins_with(const char* text, char upper) {
  return text && (text[0] == upper || text[0] == upper - 'A' + 'a');
}

// Size type of one family: a text of the family is kept (the bare letter
// of the other family becomes this family's letter); anything else becomes
// this family's letter.
void choose_size_type(char (&field)[10], const char* text, char mine, char other) {
  const char letter[2] = {mine, 0};
  // For the M family, "D16" is kept because it carries more than the letter, while a bare "D"
  // becomes "M". Null, empty and unrelated texts also become the letter.
  if (begins_with(text, mine) || (begins_with(text, other) && std::strlen(text) > 1))
    copy_field(field, text);
  else
    copy_field(field, letter);
}

// One nonzero slot is enough for 31. Both bolt setters store this result, so a mask of the
// caller's own must be set with qz_set_slotted_parts after them.
int slot_mask(double s1, double s2) { return s1 != 0 || s2 != 0 ? 31 : 0; }

void trace_standard(const char* standard) {
  if (qz_trace_on()) std::printf("qz_screw_attributes,screwdin = %s \n", standard);
}

}  // namespace

// The reference is to the live settings: it shows later setter calls, and writing through it
// changes them for every reader.
qz_screw_attributes_s& qz_current_screw_attributes() { return g_screw; }
qz_stud_settings_s& qz_current_stud_attributes() { return g_stud; }

int qz_screw_attributes(const char* size_type, double screw_diameter, double length, const char* screwdin,
                        double tolerance, int assembly_type, double slot1, double slot2, int group, int structure,
                        double other_length, int thread_in) {
  if (qz_unset(screw_diameter)) screw_diameter = qz_round_to_step(20, -5);
  if (qz_unset(length)) length = qz_round_to_step(100, -1);
  if (qz_unset(tolerance)) tolerance = qz_round_to_step(2, -1);
  if (qz_unset(assembly_type)) assembly_type = 0;
  if (qz_unset(slot1)) slot1 = 0.0;
  if (qz_unset(slot2)) slot2 = 0.0;
  if (qz_unset(group)) group = 99;
  if (qz_unset(structure)) structure = 110;
  if (qz_unset(other_length)) other_length = 0.0;
  if (qz_unset(thread_in)) thread_in = 1;
  choose_size_type(g_screw.size_type, size_type, 'M', 'D');
  g_screw.screw_diameter = screw_diameter;
  g_screw.length = length;
  // Null and empty both mean that the joint's own standard is wanted. Only this path is traced.
  if (screwdin && screwdin[0]) {
    copy_field(g_screw.screwdin, screwdin);
  } else {
    // qz_get_joint_bolt_standard works on 80 characters, more than the field's 20, so the answer
    // lands here first and is then cut to 19.
    char standard[80] = {};
    qz_get_joint_bolt_standard(standard);
    copy_field(g_screw.screwdin, standard);
    trace_standard(g_screw.screwdin);
  }
  g_screw.tolerance = tolerance;
  g_screw.assembly_type = assembly_type;
  g_screw.group = group;
  g_screw.slot1 = slot1;
  g_screw.slot2 = slot2;
  g_screw.slotted_parts = slot_mask(slot1, slot2);
  g_screw.structure = structure;
  g_screw.thread_in = thread_in;
  g_screw.length = length;
  g_screw.other_length = other_length;
  return 1;
}

// Differs from qz_screw_attributes in fixing the standard, structure, thread_in and other_length.
// assembly_type and the options are not written and carry over from earlier calls. tolerance has
// no default here, so the caller must supply it.
int qz_screw_attributes_d(const char* size_type, double screw_diameter, double length, double tolerance,
                          double slot1, double slot2, int group) {
  if (qz_unset(screw_diameter)) screw_diameter = 20.0;
  if (qz_unset(length)) length = 100.0;
  if (qz_unset(slot1)) slot1 = 0.0;
  if (qz_unset(slot2)) slot2 = 0.0;
  if (qz_unset(group)) group = 99;
  choose_size_type(g_screw.size_type, size_type, 'D', 'M');
  g_screw.screw_diameter = screw_diameter;
  g_screw.length = length;
  copy_field(g_screw.screwdin, "7990");
  g_screw.tolerance = tolerance;
  g_screw.group = group;
  g_screw.slot1 = slot1;
  g_screw.slot2 = slot2;
  g_screw.slotted_parts = slot_mask(slot1, slot2);
  g_screw.structure = 100000;
  g_screw.thread_in = 1;
  g_screw.other_length = 0.0;
  return 1;
}

// Resolves in a fixed order: standard, then diameter, then length, since each host question uses
// the answers before it. A null record changes nothing and still returns 1.
int qz_stud_attributes(const qz_stud_attributes_s* stud) {
  if (!stud) return 1;
  // The record's length goes to requested_length; the length field is filled from stud_length
  // further down.
  g_stud.requested_length = qz_unset(stud->length) ? qz_round_to_step(100, -1) : stud->length;
  g_stud.group = qz_unset(stud->group) ? 99 : stud->group;
  g_stud.assembly_type = qz_unset(stud->assembly_type) ? 0 : stud->assembly_type;
  // The record's texts may lack their zero: read no further than the field.
  copy_field(g_stud.size_type, std::string(stud->size_type, strnlen(stud->size_type, sizeof stud->size_type)).c_str());
  const std::string din(stud->screwdin, strnlen(stud->screwdin, sizeof stud->screwdin));
  char standard[80] = {};
  if (!din.empty()) {
    copy_field(g_stud.screwdin, din.c_str());
  } else {
    ucmdGetJointStudStandard(standard, static_cast<int>(sizeof standard));
    standard[79] = 0;
    copy_field(g_stud.screwdin, standard);
    trace_standard(g_stud.screwdin);
  }
  // The size question must use the standard as stored, cut to its field, whether it came from the
  // record or the host.
  copy_field(standard, g_stud.screwdin);
  if (!qz_unset(stud->diameter)) {
    g_stud.diameter = stud->diameter;
  } else {
    // Seeded with the previous diameter, which therefore stays if the host leaves the variable
    // alone. The length below is handled the same way.
    double size = g_stud.diameter;
    ucmdGetJointStudSize(standard, &size);
    g_stud.diameter = size;
  }
  // A stud_length under 0.001 counts as not given. The host is then asked, but only with a
  // positive diameter; otherwise the previous length stays.
  if (!qz_unset(stud->stud_length) && stud->stud_length >= 0.001) {
    g_stud.length = stud->stud_length;
  } else if (g_stud.diameter > 0) {
    double length = g_stud.length;
    copy_field(standard, g_stud.screwdin);
    ucmdGetJointStudLength(standard, g_stud.diameter, &length);
    g_stud.length = length;
  }
  return 1;
}

// Stores both options but returns only the second: (3, unset) stores 3 and 0 and returns 0.
int qz_set_bolt_options(int first, int second) {
  g_screw.options[0] = or_zero(first);
  g_screw.options[1] = or_zero(second);
  return g_screw.options[1];
}

int qz_set_bolt_option(int option) {
  g_screw.option = or_zero(option);
  return g_screw.option;
}

// Stored exactly as given, with no replacement of the unset value.
void qz_set_slotted_parts(int mask) { g_screw.slotted_parts = mask; }

// The caller's text is passed to the host as the starting content. The result is copied back with
// a size of 80, so standard must have room for that many characters; null is accepted.
int qz_get_joint_bolt_standard(char* standard) {
  char buffer[80] = {};
  if (standard) std::snprintf(buffer, sizeof buffer, "%s", standard);
  ucmd_get_jointbolt_standard(buffer);
  buffer[79] = 0;
  if (standard) qz_copy_text(standard, buffer, 80);
  return 1;
}

int qz_screw_description_text(const char* size_type, double diameter, double length, double a, int k, double b,
                              double c, char* out, std::size_t size) {
  if (!out || size == 0) return 1;
  const char* type = size_type ? size_type : "";
  std::string text = type;
  char number[400];
  // Only a bare "M" or "D" gets the diameter added. "M24" already names its size, so diameter is
  // ignored for it.
  if (std::strcmp(type, "M") == 0 || std::strcmp(type, "D") == 0) {
    std::snprintf(number, sizeof number, "%.0f", diameter);
    text += number;
  }
  std::snprintf(number, sizeof number, "*%.0f", length);
  text += number;
  // The order in the text is b, c, a, k, not the argument order. D, diameter 16, length 40, a 0, k
  // 3, b 5, c 6 gives D16*40/5/6/0/3/40/0/1/100000.
  std::snprintf(number, sizeof number, "/%.0f/%.0f/%.0f/%d", b, c, a, k);
  text += number;
  std::snprintf(number, sizeof number, "/%.0f/0/1", length);
  text += number;
  text += begins_with(type, 'D') ? "/100000" : "/110";
  std::snprintf(out, size, "%s", text.c_str());
  return 1;
}
