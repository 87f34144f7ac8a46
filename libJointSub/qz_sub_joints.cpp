// Sub-joint creation, joint objects, messages and status over the host.
#include "libJointSub/qz_sub_joints.h"

#include <cstdio>
#include <cstring>

#include "hostlink/host_commands.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_run_outcome.h"

namespace {

// Fills the context of a sub-joint, packs it into a request record and has the host create the
// joint; the other calls pass queries, messages and the status on to the host. A context must be
// initialised before qz_create_joint reads it. This buffer holds the one-shot text between the
// call that sets it and the next creation that gets past packing. Messages and status are also
// noted in the run's outcome.
char g_joint_text[22] = "";

}  // namespace

int qz_init_joint_context(qz_joint_s* context, qz_joint_attributes_s* attributes, int primary, int count,
                          const int* secondaries, const char* name, int position_type, int group, geo_point_s* up) {
  if (!context) return 0;
  context->primary = primary;
  // Slot 0 is cleared for calls without secondaries; other slots that receive no id keep their old
  // contents.
  context->secondary[0] = 0;
  for (int i = 0; secondaries && i < count && i < 10; ++i) context->secondary[i] = secondaries[i];
  // Stored uncut: a count of 12 copies ten ids but still records 12.
  context->secondary_count = count;
  qz_fill_field(context->name, name);
  context->position_type = position_type;
  context->group = group;
  context->up = up;
  ucmd_initialize_joint_attributes(attributes);
  return 1;
}

int qz_init_point_joint_context(qz_joint_s* context, qz_joint_attributes_s* attributes, int primary, int, int,
                                const char* name, int position_type, int group, geo_point_s* up,
                                const geo_point_s* point) {
  if (!context) return 0;
  qz_init_joint_context(context, attributes, primary, 0, nullptr, name, position_type, group, up);
  geo_point_s at = point ? *point : geo_point_s();
  // Must follow the initialisation, which zeroes this slot. The count stays 0, so qz_create_joint
  // treats such a context as a detail.
  context->secondary[0] = ucmd_create_point(&at, 0);
  return 1;
}

int qz_create_joint(qz_joint_s* context, qz_joint_attributes_s* attributes, int number) {
  if (!context || !attributes) return 0;
  jt_joint_struct joint;
  std::memset(&joint, 0, sizeof joint);
  // Leaving here keeps the one-shot text for the next attempt.
  if (!jt_construct_joint_struct(context, &joint)) return 0;
  joint.joint_number = number;
  // Without secondaries 5 becomes 1005, while -5 stays -5.
  if (context->secondary_count == 0 && number >= 0) joint.joint_number = number + 1000;
  joint.position_type = context->position_type;
  qz_fill_field(joint.oneshot_text, g_joint_text);
  // Cleared before the host is asked, so a creation the host refuses uses up the text too.
  qz_clear_joint_text();
  return ucmd_create_joint(&joint, attributes);
}

int qz_set_create_joint_text(const char* text) {
  qz_fill_field(g_joint_text, text);
  return 1;
}

// Returns the live buffer, whose contents change with the next set, clear or creation.
const char* qz_create_joint_text() { return g_joint_text; }

int qz_clear_joint_text() {
  std::memset(g_joint_text, 0, sizeof g_joint_text);
  return 1;
}

int qz_explode_joint(int joint_id) { return ucmd_explode_joint(joint_id); }

int qz_get_joint_prim_and_secs(int joint_id, int* value, int* primary, int* count, int secondaries[100]) {
  if (qz_trace_on()) std::printf("qz_get_joint_prim_and_secs started \n");
  // The host writes into locals, so a caller may pass null for any output it does not need.
  int v = 0, p = 0, c = 0;
  int ids[100] = {};
  const int result = ucmd_get_joint_prim_and_secs(joint_id, &v, &p, &c, ids);
  if (value) *value = v;
  if (primary) *primary = p;
  if (count) *count = c;
  // Copies all 100 ints whatever the count, so the caller's array must have that size.
  if (secondaries) std::memcpy(secondaries, ids, sizeof ids);
  return result;
}

int qz_last_joint_object_id(int joint_id, int kind) { return db_last_joint_object_id(joint_id, kind); }

int qz_previous_joint_object_id(int joint_id, int kind, int current) {
  return db_previous_joint_object_id(joint_id, kind, current);
}

int qz_joint_message(int number, int type) {
  char group[132] = {};
  char key[132] = {};
  std::snprintf(group, sizeof group, "joint");
  std::snprintf(key, sizeof key, "joint_msg_%d", number);
  ucmd_display_message_by_text(group, key, type);
  qz_run_message_shown(number, type);
  return 1;
}

int qz_set_joint_status(int status) {
  // Recorded first, so the run keeps this status whatever the host answers.
  qz_run_status_set(status);
  return ucmd_set_joint_status(status);
}
