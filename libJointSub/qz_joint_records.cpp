// Conversions between the host joint record and the joint context, and the
// initialisers of the records that joints fill themselves.
#include "libJointSub/qz_joint_records.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_user_points.h"

namespace {

// The array comes by reference so its length is taken from the type; adding elements to a record's
// array needs no change here. The marker must have exactly the element type, int or double.
template <class T, std::size_t N>
void unset_all(T (&values)[N], T unset) {
  for (auto& v : values) v = unset;
}

}  // namespace

int qz_convert_joint_request(const jt_joint_struct* joint, qz_joint_s* context) {
  if (!joint || !context) return 0;
  // Slots of ints: 0 field1, 1 the primary, 2 to 11 the secondaries, 12 their count, 13 the group,
  // 14 field6. jt_construct_joint_struct writes the same map backwards, so a change must be made
  // in both.
  context->field1 = joint->ints[0];
  context->primary = joint->ints[1];
  for (int i = 0; i < 10; ++i) context->secondary[i] = joint->ints[2 + i];
  // Carried over as sent, even above 10, so code that walks the secondaries must limit it as
  // qz_part_named_twice does.
  context->secondary_count = joint->ints[12];
  context->group = joint->ints[13];
  context->field6 = joint->ints[14];
  context->field7 = joint->field7;
  // A host text may fill its field without a terminating zero; the copy keeps at most the field's
  // width less one, so the context's texts are always terminated.
  qz_fill_field(context->name, joint->name);
  qz_fill_field(context->text32, joint->text32);
  qz_fill_field(context->text80, joint->text80);
  for (int i = 0; i < 24; ++i) qz_fill_field(context->texts20[i], joint->texts20[i]);
  qz_fill_field(context->text256, joint->text256);
  context->position_type = joint->position_type;
  return 1;
}

int qz_id_given_twice(const int* ids, int count, int* first, int* second) {
  if (!ids) return 0;
  // The pair whose second place comes first is found: {5, 7, 7, 5} answers 7 with places 1 and 2,
  // not 5 with places 0 and 3. Testing ids[b] > 0 is enough, because ids[a] has to equal it.
  for (int b = 1; b < count; ++b)
    for (int a = 0; a < b; ++a)
      if (ids[b] > 0 && ids[a] == ids[b]) {
        // The places are written only when a pair is found and either pointer may be null; on a 0
        // answer the caller's variables keep their old values.
        if (first) *first = a;
        if (second) *second = b;
        return ids[b];
      }
  return 0;
}

int qz_part_named_twice(const qz_joint_s* context, int* first, int* second) {
  if (!context) return 0;
  // Limits the count to the ten slots that exist; a negative count leaves the primary alone in the
  // list.
  const int count = context->secondary_count < 0 ? 0 : context->secondary_count > 10 ? 10 : context->secondary_count;
  // The primary takes place 0 and secondary k place k, so the places found by qz_id_given_twice
  // need no conversion for the caller.
  int ids[11] = {context->primary};
  for (int k = 0; k < count; ++k) ids[k + 1] = context->secondary[k];
  return qz_id_given_twice(ids, count + 1, first, second);
}

int jt_construct_joint_struct(const qz_joint_s* context, jt_joint_struct* joint) {
  if (!context || !joint) return 0;
  // Writes only the fields named here, so the caller has to clear or fill the record first;
  // qz_forward_joint and qz_forward_detail zero it.
  joint->ints[0] = context->field1;
  joint->ints[1] = context->primary;
  for (int i = 0; i < 10; ++i) joint->ints[2 + i] = context->secondary[i];
  joint->ints[12] = context->secondary_count;
  joint->ints[13] = context->group;
  joint->ints[14] = context->field6;
  joint->field7 = context->field7;
  qz_fill_field(joint->name, context->name);
  qz_fill_field(joint->text32, context->text32);
  qz_fill_field(joint->text80, context->text80);
  for (int i = 0; i < 24; ++i) qz_fill_field(joint->texts20[i], context->texts20[i]);
  qz_fill_field(joint->text256, context->text256);
  joint->position_type = context->position_type;
  // Without an up point the up coordinates stay as the caller prepared them.
  if (context->up) {
    // Only the up point has a place in this copy; the forwarders pass the x direction and the
    // reference point to the host as separate arguments.
    joint->up[0] = context->up->x;
    joint->up[1] = context->up->y;
    joint->up[2] = context->up->z;
  }
  return 1;
}

int qz_initialize_notch_parameters(qz_notch_parameters_s* notch) {
  if (!notch) {
    // A null record is reported but still answers 1, so the result can't be used to detect it.
    std::printf("Calling 'qz_initialize_notch_parameters' with null pointer?\n");
    return 1;
  }
  unset_all(notch->ints, QZ_DEFAULT);
  unset_all(notch->doubles, QZ_DEFAULT_DOUBLE);
  return 1;
}

int qz_initialize_rat_hole_parameters(qz_rat_hole_parameters_s* rat_hole) {
  if (!rat_hole) {
    std::printf("Calling 'qz_initialize_rat_hole_parameters' with null pointer?\n");
    return 1;
  }
  unset_all(rat_hole->ints, QZ_DEFAULT);
  unset_all(rat_hole->doubles, QZ_DEFAULT_DOUBLE);
  return 1;
}

int qz_initialize_design_parameters(qz_design_parameters_s* design) {
  if (!design) {
    std::printf("Calling 'qz_initialize_design_parameters' with null pointer?\n");
    return 1;
  }
  design->value = QZ_DEFAULT;
  // These bytes are zeroed instead of getting the unset marker; only value can be tested against
  // QZ_DEFAULT.
  std::memset(design->rest, 0, sizeof design->rest);
  return 1;
}

int qz_initialize_misc_parameters(qz_misc_parameters_s* misc) {
  // Unlike its siblings it is silent and answers 0 for a null record, and the tests rely on both.
  if (!misc) return 0;
  misc->value = QZ_DEFAULT;
  unset_all(misc->doubles, QZ_DEFAULT_DOUBLE);
  // Only the first character marks the text as unset; the reserved field and the rest of the text
  // keep their old bytes.
  misc->text[0] = 0;
  return 1;
}

int qz_initialize_joint_parameters(qz_joint_parameters_s* p) {
  if (!p) {
    std::printf("Calling 'qz_initialize_joint_parameters' with null pointer?\n");
    return 1;
  }
  unset_all(p->ints, QZ_DEFAULT);
  unset_all(p->doubles, QZ_DEFAULT_DOUBLE);
  // Texts are emptied by their first character alone, so two initialised records may still differ
  // byte for byte behind it.
  p->text20a[0] = 0;
  for (auto& t : p->texts80) t[0] = 0;
  for (auto& t : p->texts22) t[0] = 0;
  p->text20b[0] = 0;
  p->text20c[0] = 0;
  // The nested records go through their own initialisers, so a change to the unset state of a
  // notch or a rat hole reaches the joint record too. Their answers carry nothing here, as a
  // member's address is never null.
  for (auto& n : p->notch) qz_initialize_notch_parameters(&n);
  for (auto& r : p->rat_hole) qz_initialize_rat_hole_parameters(&r);
  qz_initialize_design_parameters(&p->design);
  qz_initialize_misc_parameters(&p->misc);
  return 1;
}

int qz_initialize_screw_parameters(qz_screw_parameters_s* s) {
  if (!s) {
    std::printf("Who the hell calls 'qz_initialize_screw_parameters' with null pointer?\n");
    return 1;
  }
  // Has to come first: it zeroes the texts and codes such as deletion_code, and the markers are
  // then laid over the number arrays. Run last, it would wipe the markers.
  std::memset(s, 0, sizeof *s);
  unset_all(s->ints, QZ_DEFAULT);
  unset_all(s->doubles, QZ_DEFAULT_DOUBLE);
  unset_all(s->lw, QZ_DEFAULT_DOUBLE);
  unset_all(s->lb, QZ_DEFAULT_DOUBLE);
  unset_all(s->rw, QZ_DEFAULT_DOUBLE);
  unset_all(s->rb, QZ_DEFAULT_DOUBLE);
  return 1;
}

int qz_initialize_weld_parameters(qz_weld_parameters_s* w) {
  if (!w) {
    std::printf("Calling 'qz_initialize_weld_parameters' with null pointer?\n");
    return 1;
  }
  w->reserved_head[0] = w->reserved_head[1] = 0;
  // In this list the arrays decay to pointers and lose their length, so the 10 in the loop is
  // fixed by hand: every array named must have at least ten elements.
  for (auto* a : {w->type, w->type2, w->ftype, w->ftype2, w->finish, w->finish2, w->wtype, w->reserved, w->around,
                  w->stitch, w->placement, w->preparation, w->inc_amount, w->inc_amount2})
    for (int i = 0; i < 10; ++i) a[i] = QZ_DEFAULT;
  // The double arrays need a list of their own, since all entries of one braced list must share a
  // pointer type and the marker differs.
  for (auto* a : {w->size, w->size2, w->angle, w->angle2, w->root_face_thick, w->root_face_thck2, w->cc, w->cc2,
                  w->length, w->length2, w->effective_throat, w->eff_throat2, w->root_opening, w->root_opening2})
    for (int i = 0; i < 10; ++i) a[i] = QZ_DEFAULT_DOUBLE;
  for (auto& t : w->text) t[0] = 0;
  return 1;
}

int qz_fill_joint_context(qz_joint_s* context, int primary, const int* secondaries, int count, int group, int,
                          const char* text80, const char* text1, const char* text2, const char* text3,
                          const char* text4, const geo_point_s* up, const geo_point_s* xdir,
                          const geo_point_s* refer_point, int position_type) {
  if (!context) return 0;
  context->primary = primary;
  // A null list leaves the secondaries as they were. Fields not named in this function, such as
  // field1, field7 and text32, also keep their contents, so the caller clears a new context first.
  if (secondaries) {
    if (count == 0) {
      // With a count of 0 the list must still hold one id. It is stored while secondary_count
      // stays 0, so qz_joint_coord_system uses it but qz_part_named_twice does not look at it.
      context->secondary[0] = secondaries[0];
    } else {
      // At most ten ids are stored although the count is kept as given: 12 fills ten slots and
      // leaves secondary_count at 12.
      for (int i = 0; i < count && i < 10; ++i) context->secondary[i] = secondaries[i];
    }
  }
  context->group = group;
  context->secondary_count = count;
  context->field6 = 0;
  qz_fill_field(context->name, "JOINT");
  // An empty text takes its default; a null text stays empty.
  auto text_or_default = [](const char* text, const char* fallback) {
    // Null is passed on unchanged, and qz_fill_field then zeroes the field.
    return text && !text[0] ? fallback : text;
  };
  qz_fill_field(context->text80, text_or_default(text80, "7990"));
  qz_fill_field(context->texts20[0], text_or_default(text1, "FE510"));
  qz_fill_field(context->texts20[1], text_or_default(text2, "1001"));
  qz_fill_field(context->texts20[2], text_or_default(text3, "2001"));
  qz_fill_field(context->texts20[3], text_or_default(text4, "3001"));
  const geo_point_s zero;
  const geo_point_s u = up ? *up : zero;
  // The context gets new user points with the caller's coordinates, so the caller's own points
  // need not outlive this call. A null up becomes a point at the origin.
  qz_point(&context->up, u.x, u.y, u.z);
  context->xdir = nullptr;
  // A zero vector gives no direction, so it is stored as null, the same as no x direction at all.
  if (xdir && !(xdir->x == 0 && xdir->y == 0 && xdir->z == 0)) qz_point(&context->xdir, xdir->x, xdir->y, xdir->z);
  const geo_point_s r = refer_point ? *refer_point : zero;
  qz_point(&context->refer_point, r.x, r.y, r.z);
  context->position_type = position_type;
  return 1;
}
