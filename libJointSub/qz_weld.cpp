// Weld attributes, the weld-creation record and the weld commands.
#include "libJointSub/qz_weld.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "hostlink/host_commands.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_imperial.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_user_points.h"

namespace {

// The one set of attributes that weld creation works from. The setters replace it wholly or in
// part, create_welds reads it for each secondary, and qz_modify_welding reads it when told to take
// the current values. It outlives a call, so a weld made later without new settings gets the
// attributes of the one before.
qz_welding_attributes_s g_current{};
int g_factor_switch = -1;  // -1: not read yet

// memcpy puts the value at a byte offset without casting the buffer to another type. The offset is
// not checked, so callers must pass one that leaves room for the whole value inside the record.
void put_int(jt_welding_struct* r, int offset, int v) { std::memcpy(r->bytes + offset, &v, sizeof v); }
void put_double(jt_welding_struct* r, int offset, double v) { std::memcpy(r->bytes + offset, &v, sizeof v); }
void put_point(jt_welding_struct* r, int offset, const geo_point_s& p) {
  put_double(r, offset, p.x);
  put_double(r, offset + 8, p.y);
  put_double(r, offset + 16, p.z);
}

// At most 23 characters and a zero; null gives an empty text.
void put_weld_text(char* field, const char* text) {
  // Clearing the whole field first leaves zeros behind a short text, so nothing of a longer
  // earlier text remains. It also means that text must not point into field itself.
  std::memset(field, 0, QZ_WELD_TEXT_SIZE);
  if (text) std::memcpy(field, text, strnlen(text, QZ_WELD_TEXT_SIZE - 1));
}

// A type code is the weld type plus 100 times a form type, as add_form_type builds it. 100, 200
// and 300 are therefore type 0 with form 1, 2 or 3 and are stored as 0, like an unset type, while
// a code such as 210 passes unchanged.
bool is_zero_type(int type) { return type == 100 || type == 200 || type == 300 || type == QZ_DEFAULT; }
int type_or_zero(int type) { return is_zero_type(type) ? 0 : type; }
int int_or(int v, int unset_gives) { return v == QZ_DEFAULT ? unset_gives : v; }
double double_or_zero(double v) { return v == QZ_DEFAULT_DOUBLE ? 0.0 : v; }
// Type 10 alone or with form type 1, 2 or 3 added (10 + 100 x 2 = 210). Only for these does
// prepare_slot work out a missing size; with other types an unset size is stored as 0.
bool default_size_type(int type) { return type == 10 || type == 110 || type == 210 || type == 310; }

bool factor_switch() {
  // The variable is looked up on the first call and the answer kept for later welds. Only its
  // presence counts, not its content. A later change has no effect until
  // qz_reset_weld_factor_switch puts -1 back.
  if (g_factor_switch < 0) g_factor_switch = qz_getenv("QZ_ALLOW_WELD_FACTOR_MULTIPLY") ? 1 : 0;
  return g_factor_switch == 1;
}

void trace(const char* text) {
  if (qz_trace_on()) std::printf("%s", text);
}

// Sends one weld per secondary with the record that fill() completes.
template <class Fill>
int create_welds(int primary, int count, const int* secondaries, Fill fill) {
  if (qz_trace_on()) {
    std::printf("qz_welding: prim: %d sec:", primary);
    for (int i = 0; secondaries && i < count; ++i) std::printf(" %d", secondaries[i]);
    std::printf("\n");
  }
  if (primary <= 0) {
    trace("  *** qz_welding: illegal part\n");
    return 0;
  }
  if (count <= 0) return 0;
  if (!secondaries) {
    qz_illegal_pointer("qz_welding");
    return 0;
  }
  // All ids are checked before the first weld is sent, so one id below 1 means that no weld of the
  // list is made.
  for (int i = 0; i < count; ++i) {
    if (secondaries[i] < 1) {
      std::printf("  *** qz_welding: illegal part id %d\n", secondaries[i]);
      return 0;
    }
  }
  int last = 0;
  bool failed = false;
  for (int i = 0; i < count; ++i) {
    // Each secondary gets a fresh record. jt_construct_welding_struct clears all its bytes, so
    // fill has to run after it; in the other order the position and polygon would be wiped.
    jt_welding_struct record;
    jt_construct_welding_struct(&record, primary, secondaries[i], &g_current);
    fill(&record);
    // The two part ids travel to the host in this list, primary first.
    jt_part_list_struct parts;
    std::memset(&parts, 0, sizeof parts);
    parts.tag = JT_PART_LIST_TAG;
    parts.object_type = JT_OBJECT_WELD;
    parts.count = 2;
    parts.ids[0] = primary;
    parts.ids[1] = secondaries[i];
    trace("qz_welding before ucmd_create_welding \n");
    // A refusal does not stop the loop. It is remembered apart from last because a later success
    // would otherwise hide it: answers 5, 0, 7 give 0, although welds 5 and 7 exist.
    int id = ucmd_create_welding(&record, &parts);
    if (id)
      last = id;
    else
      failed = true;
    if (qz_trace_on()) std::printf("  created welding on: %d\n", primary);
  }
  return failed ? 0 : last;
}

// Steps 1 to 4 of a weld from a slot; false when the slot makes no weld.
bool prepare_slot(qz_weld_parameters_s* weld, int slot, double t1, double t2, double t3, double t4, bool factors) {
  // Both refusals come before anything is changed, so the slot and the current attributes keep
  // their values.
  if (!weld || slot < 0 || slot >= QZ_WELD_SLOTS) return false;
  if (weld->type[slot] == 0 && weld->type2[slot] == 0) return false;
  // The default is written back into the slot. The caller can read it there, and a second weld
  // from the same slot reuses it instead of working it out from new thicknesses.
  if (weld->size[slot] == QZ_DEFAULT_DOUBLE && default_size_type(weld->type[slot]))
    weld->size[slot] = qz_default_weld_size(t1, t2);
  if (weld->size2[slot] == QZ_DEFAULT_DOUBLE && default_size_type(weld->type2[slot]))
    weld->size2[slot] = qz_default_weld_size(t3, t4);
  if (factors && factor_switch()) {
    // The second size is a factor of the thinner of the parts its default
    // size comes from.
    double& s1 = weld->size[slot];
    // A size strictly between 0.01 and 1.01 is taken as a factor: 0.7 with thicknesses 10 and 12
    // becomes 7. The product replaces the factor in the slot, and as 7 is outside the range, the
    // next weld from this slot does not multiply it again.
    if (s1 > 0.01 && s1 < 1.01) s1 = qz_round_to_step(s1 * std::fmin(t1, t2), 1.0);
    double& s2 = weld->size2[slot];
    if (s2 > 0.01 && s2 < 1.01) s2 = qz_round_to_step(s2 * std::fmin(t3, t4), 1.0);
  }
  // The sizes must be final before this copy, because create_welds builds its records from the
  // current attributes and does not look at the slot.
  qz_welding_attributes_s attributes;
  qz_weld_slot_attributes(&attributes, weld, slot);
  qz_set_welding_attributes_record(&attributes);
  return true;
}

}  // namespace

// Gives 0 for a null record or an offset whose four bytes do not fit, so 0 can be a stored value
// or a failed read. The last offset accepted is 6804, or 6800 for the eight bytes of a double.
int jt_weld_get_int(const jt_welding_struct* record, int offset) {
  int v = 0;
  if (record && offset >= 0 && offset + 4 <= JT_WELDING_STRUCT_SIZE) std::memcpy(&v, record->bytes + offset, 4);
  return v;
}

double jt_weld_get_double(const jt_welding_struct* record, int offset) {
  double v = 0;
  if (record && offset >= 0 && offset + 8 <= JT_WELDING_STRUCT_SIZE) std::memcpy(&v, record->bytes + offset, 8);
  return v;
}

// This is a live reference: what is written through it skips the replacement of unset values done
// by the setters and shows in the next weld.
qz_welding_attributes_s& qz_current_weld_attributes() { return g_current; }

void qz_reset_weld_factor_switch() { g_factor_switch = -1; }

int qz_set_integer_option(int value) {
  g_current.integer_option = value == QZ_DEFAULT ? 0 : value;
  return g_current.integer_option;
}

// Fields without a parameter here, such as root_face_thick, placement and integer_option, keep
// what an earlier call left in them. An unset wtype becomes 1, not 0.
int qz_welding_attributes(int type, double size, double length, double cc, double angle, int finish, int type2,
                          double size2, double length2, double cc2, double angle2, int finish2, const char* text,
                          int around, int wtype, int stitch) {
  g_current.type = type_or_zero(type);
  g_current.type2 = type_or_zero(type2);
  g_current.finish = int_or(finish, 0);
  g_current.finish2 = int_or(finish2, 0);
  g_current.around = int_or(around, 0);
  g_current.wtype = int_or(wtype, 1);
  g_current.stitch = stitch;
  g_current.size = double_or_zero(size);
  g_current.length = double_or_zero(length);
  g_current.cc = double_or_zero(cc);
  g_current.angle = double_or_zero(angle);
  g_current.size2 = double_or_zero(size2);
  g_current.length2 = double_or_zero(length2);
  g_current.cc2 = double_or_zero(cc2);
  g_current.angle2 = double_or_zero(angle2);
  put_weld_text(g_current.text, text);
  return 1;
}

int qz_set_welding_attributes_record(const qz_welding_attributes_s* r) {
  if (!r) return 0;
  // The option is set on its own by qz_set_integer_option and slots do not carry it, so it is kept
  // across the replacement and the one in r is ignored.
  const int option = g_current.integer_option;
  // The new set is built aside and assigned at the end, so r may be the current set itself.
  qz_welding_attributes_s c;
  std::memset(&c, 0, sizeof c);
  c.type = type_or_zero(r->type);
  c.type2 = type_or_zero(r->type2);
  c.wtype = int_or(r->wtype, 1);
  c.finish = int_or(r->finish, 0);
  c.finish2 = int_or(r->finish2, 0);
  c.around = int_or(r->around, 0);
  c.stitch = int_or(r->stitch, 0);
  c.placement = int_or(r->placement, 0);
  c.preparation = int_or(r->preparation, 0);
  c.inc_amount = int_or(r->inc_amount, 0);
  c.inc_amount2 = int_or(r->inc_amount2, 0);
  c.size = double_or_zero(r->size);
  c.length = double_or_zero(r->length);
  c.cc = double_or_zero(r->cc);
  c.angle = double_or_zero(r->angle);
  c.size2 = double_or_zero(r->size2);
  c.length2 = double_or_zero(r->length2);
  c.cc2 = double_or_zero(r->cc2);
  c.angle2 = double_or_zero(r->angle2);
  c.root_face_thick = double_or_zero(r->root_face_thick);
  c.root_face_thck2 = double_or_zero(r->root_face_thck2);
  c.effective_throat = double_or_zero(r->effective_throat);
  c.eff_throat2 = double_or_zero(r->eff_throat2);
  c.root_opening = double_or_zero(r->root_opening);
  c.root_opening2 = double_or_zero(r->root_opening2);
  // A text field may be full to its last byte with no zero. The extra byte here ends it, and
  // put_weld_text then cuts it to 23 characters.
  char text[QZ_WELD_TEXT_SIZE + 1] = {};
  std::memcpy(text, r->text, QZ_WELD_TEXT_SIZE);
  put_weld_text(c.text, text);
  c.integer_option = option;
  g_current = c;
  return 1;
}

// Copies the slot as it is, unset values included; qz_set_welding_attributes_record replaces those
// later. A null record or a slot outside 0..9 gives a cleared set. The form types are not passed
// on, since qz_get_weld_attributes has already added them to the types.
qz_welding_attributes_s* qz_weld_slot_attributes(qz_welding_attributes_s* out, const qz_weld_parameters_s* w, int n) {
  if (!out) return out;
  std::memset(out, 0, sizeof *out);
  if (!w || n < 0 || n >= QZ_WELD_SLOTS) return out;
  out->type = w->type[n];
  out->size = w->size[n];
  out->length = w->length[n];
  out->cc = w->cc[n];
  out->angle = w->angle[n];
  out->finish = w->finish[n];
  out->type2 = w->type2[n];
  out->size2 = w->size2[n];
  out->length2 = w->length2[n];
  out->cc2 = w->cc2[n];
  out->angle2 = w->angle2[n];
  out->finish2 = w->finish2[n];
  char text[QZ_WELD_TEXT_SIZE + 1] = {};
  std::memcpy(text, w->text[n], QZ_WELD_TEXT_SIZE);
  put_weld_text(out->text, text);
  out->wtype = w->wtype[n];
  out->around = w->around[n];
  out->root_face_thick = w->root_face_thick[n];
  out->root_face_thck2 = w->root_face_thck2[n];
  out->stitch = w->stitch[n];
  out->placement = w->placement[n];
  out->preparation = w->preparation[n];
  out->effective_throat = w->effective_throat[n];
  out->eff_throat2 = w->eff_throat2[n];
  out->root_opening = w->root_opening[n];
  out->root_opening2 = w->root_opening2[n];
  out->inc_amount = w->inc_amount[n];
  out->inc_amount2 = w->inc_amount2[n];
  return out;
}

// Unset gives 2.0 here but 0 in qz_set_welding_attributes_record. That setter overwrites this
// field, so this call has to follow it to have an effect; qz_welding_attributes leaves the field
// alone.
int qz_welding_root_face(double root_face_thick) {
  g_current.root_face_thick = root_face_thick == QZ_DEFAULT_DOUBLE ? 2.0 : root_face_thick;
  return 1;
}

int qz_weld_type_code(int type) { return type_or_zero(type); }

// The codes go in pairs for x, y and z, odd for the positive and even for the negative side: 4
// gives the direction point (0, -1000, 0). Origin and third point stay zero.
int qz_welding_direction(int code, qz_weld_position_s* position) {
  if (!position) {
    qz_illegal_pointer("qz_welding_direction");
    return 0;
  }
  position->origin = geo_point_s(0, 0, 0);
  position->direction = geo_point_s(0, 0, 0);
  position->third = geo_point_s(0, 0, 0);
  // Replaced ahead of the switch, so an unset code gives +y without the warning that an unknown
  // one prints.
  if (code == QZ_DEFAULT) code = 3;
  geo_point_s& d = position->direction;
  switch (code) {
    case 1: d.x = 1000; break;
    case 2: d.x = -1000; break;
    case 3: d.y = 1000; break;
    case 4: d.y = -1000; break;
    case 5: d.z = 1000; break;
    case 6: d.z = -1000; break;
    default:
      std::printf("warning: unknown welding direction, put +y\n");
      d.y = 1000;
  }
  return 1;
}

int jt_construct_welding_struct(jt_welding_struct* record, int, int, const qz_welding_attributes_s* a) {
  if (!record || !a) {
    qz_illegal_pointer("jt_construct_welding_struct");
    return 0;
  }
  // Bytes that no line below writes reach the host as zero. The position is among them: the caller
  // has to put it in after this call.
  std::memset(record, 0, sizeof *record);
  trace("********jt_construct_welding_struct ***********\n");
  put_int(record, JT_WELD_KIND, JT_OBJECT_WELD);
  put_int(record, JT_WELD_STITCH, a->stitch);
  put_int(record, JT_WELD_INTEGER_OPTION, a->integer_option);
  put_double(record, JT_WELD_ROOT_OPENING, a->root_opening);
  put_double(record, JT_WELD_EFFECTIVE_THROAT, a->effective_throat);
  // The setters have already turned an unset value into 0 or 2.0, so the 2.0 here applies only to
  // attributes that did not pass through them.
  put_double(record, JT_WELD_ROOT_FACE_THICK, a->root_face_thick == QZ_DEFAULT_DOUBLE ? 2.0 : a->root_face_thick);
  put_int(record, JT_WELD_AROUND, a->around);
  put_int(record, JT_WELD_WTYPE, a->wtype);
  char text[QZ_WELD_TEXT_SIZE];
  char bounded[QZ_WELD_TEXT_SIZE + 1] = {};
  std::memcpy(bounded, a->text, QZ_WELD_TEXT_SIZE);
  put_weld_text(text, bounded);
  std::memcpy(record->bytes + JT_WELD_TEXT, text, QZ_WELD_TEXT_SIZE);
  put_double(record, JT_WELD_CC2, a->cc2);
  put_double(record, JT_WELD_LENGTH2, a->length2);
  put_double(record, JT_WELD_SIZE2, a->size2);
  put_double(record, JT_WELD_ANGLE2, a->angle2);
  put_int(record, JT_WELD_FINISH2, a->finish2);
  put_int(record, JT_WELD_TYPE2, a->type2);
  put_double(record, JT_WELD_CC, a->cc);
  put_double(record, JT_WELD_LENGTH, a->length);
  put_double(record, JT_WELD_SIZE, a->size);
  put_double(record, JT_WELD_ANGLE, a->angle);
  put_int(record, JT_WELD_FINISH, a->finish);
  put_int(record, JT_WELD_TYPE, a->type);
  put_int(record, JT_WELD_INC_AMOUNT, a->inc_amount);
  put_int(record, JT_WELD_INC_AMOUNT2, a->inc_amount2);
  put_double(record, JT_WELD_ROOT_OPENING2, a->root_opening2);
  put_double(record, JT_WELD_EFF_THROAT2, a->eff_throat2);
  put_double(record, JT_WELD_ROOT_FACE_THCK2, a->root_face_thck2);
  put_int(record, JT_WELD_PLACEMENT, a->placement);
  put_int(record, JT_WELD_PREPARATION, a->preparation);
  // The record describes an ordinary weld unless qz_welding_core sets this to 1 afterwards.
  put_int(record, JT_WELD_IS_POLYGON, 0);
  return 1;
}

int qz_welding(int primary, int count, const int* secondaries, const qz_weld_position_s* position) {
  if (!position) {
    qz_illegal_pointer("qz_welding");
    return 0;
  }
  // A point is three doubles, 24 bytes, which puts the second and third points at 24 and 48 behind
  // the origin.
  return create_welds(primary, count, secondaries, [position](jt_welding_struct* r) {
    put_point(r, JT_WELD_POSITION, position->origin);
    put_point(r, JT_WELD_POSITION + 24, position->direction);
    put_point(r, JT_WELD_POSITION + 48, position->third);
  });
}

int qz_welding_core(int primary, int count, const int* secondaries, const qz_polygon_s* polygon) {
  if (!polygon) {
    qz_illegal_pointer("qz_welding_core");
    return 0;
  }
  qz_weld_position_s position;
  // A polygon weld carries a position as well, with +x as its fixed direction.
  qz_welding_direction(1, &position);
  return create_welds(primary, count, secondaries, [&](jt_welding_struct* r) {
    put_point(r, JT_WELD_POSITION, position.origin);
    put_point(r, JT_WELD_POSITION + 24, position.direction);
    put_point(r, JT_WELD_POSITION + 48, position.third);
    // With fewer than two points there is no line to follow, and the record stays an ordinary weld
    // at the position above. A larger count is cut to QZ_POLYGON_MAX.
    if (polygon->count > 1) {
      const int n = polygon->count > QZ_POLYGON_MAX ? QZ_POLYGON_MAX : polygon->count;
      for (int i = 0; i < n; ++i)
        if (polygon->points[i] && qz_point_exists(polygon->points[i]))
          put_point(r, JT_WELD_POLYGON + 24 * i, *polygon->points[i]);
      put_int(r, JT_WELD_POLYGON_COUNT, n);
      put_int(r, JT_WELD_IS_POLYGON, 1);
    }
  });
}

double qz_default_weld_size(double t1, double t2) {
  double size = std::ceil(std::fmin(t1, t2) * 0.5);
  if (ucmd_imperial_unit_used(0)) size = qz_round_to_step(size, 1.0);
  return size;
}

int qz_create_welding(qz_weld_parameters_s* weld, int slot, double t1, double t2, double t3, double t4, int code,
                      int primary, int secondary) {
  // Besides creating the weld this changes the slot's sizes and makes the slot the current
  // attributes, which stay in force after the call.
  if (!prepare_slot(weld, slot, t1, t2, t3, t4, true)) return 0;
  qz_weld_position_s position;
  qz_welding_direction(code, &position);
  return qz_welding(primary, 1, &secondary, &position);
}

int qz_create_polygon_welding(qz_weld_parameters_s* weld, int slot, double t1, double t2, double t3, double t4,
                              const qz_polygon_s* polygon, int primary, int secondary) {
  // Factors are off for polygon welds: a size of 0.7 is sent as 0.7, whatever the switch says.
  if (!prepare_slot(weld, slot, t1, t2, t3, t4, false)) return 0;
  return qz_welding_core(primary, 1, &secondary, polygon);
}

int qz_modify_welding(int weld_id, int take_current, const qz_weld_position_s* position) {
  if (weld_id == 0) return 0;
  jt_welding_struct record;
  std::memset(&record, 0, sizeof record);
  // This must precede the position, because it clears the record. Without take_current the
  // attribute fields stay zero, and the last two arguments of the host call say which of the two
  // groups was filled in.
  if (take_current) jt_construct_welding_struct(&record, 0, 0, &g_current);
  if (position) {
    put_point(&record, JT_WELD_POSITION, position->origin);
    put_point(&record, JT_WELD_POSITION + 24, position->direction);
    put_point(&record, JT_WELD_POSITION + 48, position->third);
  }
  return ucmdModifyWelding(weld_id, &record, take_current, position ? 1 : 0);
}

int qz_select_welding(int weld_id, void* record) {
  if (!record) {
    qz_illegal_pointer("qz_select_welding");
    return 0;
  }
  // The buffer's size is not passed along, so the caller has to supply enough room for the host's
  // record.
  return ucmd_select_welding(weld_id, record) ? 1 : 0;
}

int qz_copy_welding_attributes(const qz_weld_parameters_s* s, int n, qz_weld_parameters_s* d, int m) {
  if (!s || !d) return 0;
  // Both slots are checked before the first field is written, so a refused copy leaves the
  // destination unchanged.
  if (n < 0 || n >= QZ_WELD_SLOTS || m < 0 || m >= QZ_WELD_SLOTS) {
    std::printf("Error in qz_copy_welding_attributes ******: max number of weldings is %d\n", QZ_WELD_SLOTS);
    return 0;
  }
  d->type[m] = s->type[n];
  d->type2[m] = s->type2[n];
  d->ftype[m] = s->ftype[n];
  d->ftype2[m] = s->ftype2[n];
  d->finish[m] = s->finish[n];
  d->finish2[m] = s->finish2[n];
  d->wtype[m] = s->wtype[n];
  d->reserved[m] = s->reserved[n];
  d->around[m] = s->around[n];
  d->stitch[m] = s->stitch[n];
  d->placement[m] = s->placement[n];
  d->preparation[m] = s->preparation[n];
  d->inc_amount[m] = s->inc_amount[n];
  d->inc_amount2[m] = s->inc_amount2[n];
  d->size[m] = s->size[n];
  d->size2[m] = s->size2[n];
  d->angle[m] = s->angle[n];
  d->angle2[m] = s->angle2[n];
  d->root_face_thick[m] = s->root_face_thick[n];
  d->root_face_thck2[m] = s->root_face_thck2[n];
  d->cc[m] = s->cc[n];
  d->cc2[m] = s->cc2[n];
  d->length[m] = s->length[n];
  d->length2[m] = s->length2[n];
  d->effective_throat[m] = s->effective_throat[n];
  d->eff_throat2[m] = s->eff_throat2[n];
  d->root_opening[m] = s->root_opening[n];
  d->root_opening2[m] = s->root_opening2[n];
  // The detour through a local text matters when source and destination are the same slot:
  // put_weld_text clears its field before it reads the text.
  char text[QZ_WELD_TEXT_SIZE + 1] = {};
  std::memcpy(text, s->text[n], QZ_WELD_TEXT_SIZE);
  put_weld_text(d->text[m], text);
  return 1;
}

int qz_copy_welding_slot(int source_slot, int destination_slot, qz_weld_parameters_s* weld) {
  return qz_copy_welding_attributes(weld, source_slot, weld, destination_slot);
}

namespace {

enum class Kind { Int, Double, Text };
struct Stem {
  const char* name;
  Kind kind;
};
// The weld attribute stems in the order they are read.
const Stem kStems[] = {
    {"type", Kind::Int},          {"type2", Kind::Int},           {"ftype", Kind::Int},
    {"ftype2", Kind::Int},        {"wtype", Kind::Int},           {"around", Kind::Int},
    {"finish", Kind::Int},        {"finish2", Kind::Int},         {"inc_amount", Kind::Int},
    {"inc_amount2", Kind::Int},   {"size", Kind::Double},         {"size2", Kind::Double},
    {"angle", Kind::Double},      {"angle2", Kind::Double},       {"length", Kind::Double},
    {"length2", Kind::Double},    {"cc", Kind::Double},           {"cc2", Kind::Double},
    {"root_face_thick", Kind::Double}, {"text", Kind::Text},      {"root_opening", Kind::Double},
    {"root_opening2", Kind::Double},   {"root_face_thck2", Kind::Double}, {"eff_throat2", Kind::Double},
    {"stitch", Kind::Int},        {"placement", Kind::Int},       {"preparation", Kind::Int},
    {"effective_throat", Kind::Double},
};

// A name that matches no line falls through to preparation, so a new Int stem in kStems needs a
// line of its own here, or its value would land in that field.
int* int_field(qz_weld_parameters_s* w, const std::string& stem, int n) {
  if (stem == "type") return &w->type[n];
  if (stem == "type2") return &w->type2[n];
  if (stem == "ftype") return &w->ftype[n];
  if (stem == "ftype2") return &w->ftype2[n];
  if (stem == "wtype") return &w->wtype[n];
  if (stem == "around") return &w->around[n];
  if (stem == "finish") return &w->finish[n];
  if (stem == "finish2") return &w->finish2[n];
  if (stem == "inc_amount") return &w->inc_amount[n];
  if (stem == "inc_amount2") return &w->inc_amount2[n];
  if (stem == "stitch") return &w->stitch[n];
  if (stem == "placement") return &w->placement[n];
  return &w->preparation[n];
}

// The same holds here, with effective_throat as the field for names that match no line.
double* double_field(qz_weld_parameters_s* w, const std::string& stem, int n) {
  if (stem == "size") return &w->size[n];
  if (stem == "size2") return &w->size2[n];
  if (stem == "angle") return &w->angle[n];
  if (stem == "angle2") return &w->angle2[n];
  if (stem == "length") return &w->length[n];
  if (stem == "length2") return &w->length2[n];
  if (stem == "cc") return &w->cc[n];
  if (stem == "cc2") return &w->cc2[n];
  if (stem == "root_face_thick") return &w->root_face_thick[n];
  if (stem == "root_opening") return &w->root_opening[n];
  if (stem == "root_opening2") return &w->root_opening2[n];
  if (stem == "root_face_thck2") return &w->root_face_thck2[n];
  if (stem == "eff_throat2") return &w->eff_throat2[n];
  return &w->effective_throat[n];
}

// type + 100 x form type for a set, non-zero form type; an unset type, or a
// sum outside the int range, stays as it is.
void add_form_type(int* type, int form_type) {
  if (form_type == QZ_DEFAULT || form_type == 0 || *type == QZ_DEFAULT) return;
  // Summed in 64 bits so that the range can be tested before narrowing. Type 10 with form type 2
  // gives 210.
  long long sum = static_cast<long long>(*type) + 100LL * form_type;
  if (sum > INT_MIN && sum <= INT_MAX) *type = static_cast<int>(sum);
}

}  // namespace

int qz_get_weld_attributes(int count, int object_id, qz_weld_parameters_s* weld) {
  if (!weld) {
    qz_illegal_pointer("qz_get_weld_attributes");
    return 0;
  }
  // More than ten is cut to the slots there are; zero or less reads nothing and still returns 1.
  if (count > QZ_WELD_SLOTS) count = QZ_WELD_SLOTS;
  for (int k = 1; k <= count; ++k) {
    // Attribute names count from 1 and slots from 0, so w3_size goes to slot 2.
    const int n = k - 1;
    for (const Stem& stem : kStems) {
      char name[64];
      std::snprintf(name, sizeof name, "w%d_%s", k, stem.name);
      if (stem.kind == Kind::Text) {
        qz_get_attribute_string(name, object_id, weld->text[n], QZ_WELD_TEXT_SIZE);
        continue;
      }
      qz_attribute_value_s value;
      get_attribute_value(name, object_id, &value);
      if (stem.kind == Kind::Int)
        *int_field(weld, stem.name, n) = value.int_value;
      else
        *double_field(weld, stem.name, n) = value.double_value;
      // In kStems ftype2 comes after type, type2 and ftype, so all four values of this slot have
      // been read by now. If it were moved ahead of one of them, the sum would use what the slot
      // held before.
      if (std::strcmp(stem.name, "ftype2") == 0) {
        add_form_type(&weld->type[n], weld->ftype[n]);
        add_form_type(&weld->type2[n], weld->ftype2[n]);
      }
    }
  }
  return 1;
}
