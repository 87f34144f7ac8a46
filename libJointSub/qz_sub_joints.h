// Sub-joints that a joint creates in the host model, joint objects, joint
// messages and the joint status.
#pragma once

#include "libJointSub/qz_joint_records.h"

// A context for a sub-joint: ids (first secondary 0, then the first min(count,
// 10) ids), count, name (82 characters), position type, group and the given up
// point itself; then the host initialises the attribute record. 0 for a null
// context, else 1.
int qz_init_joint_context(qz_joint_s* context, qz_joint_attributes_s* attributes, int primary, int count,
                          const int* secondaries, const char* name, int position_type, int group, geo_point_s* up);
// As qz_init_joint_context with count 0; the first secondary is a point
// object that the host creates at point.
int qz_init_point_joint_context(qz_joint_s* context, qz_joint_attributes_s* attributes, int primary, int ignored1,
                                int ignored2, const char* name, int position_type, int group, geo_point_s* up,
                                const geo_point_s* point);
// Packs the context and asks the host to create joint `number` (a detail,
// number + 1000, when the context has no secondary parts and the number is
// not negative) with the one-shot joint text; the host's result.
int qz_create_joint(qz_joint_s* context, qz_joint_attributes_s* attributes, int number);
// The one-shot joint text (22 characters) that the next created joint carries.
int qz_set_create_joint_text(const char* text);
const char* qz_create_joint_text();
int qz_clear_joint_text();
int qz_explode_joint(int joint_id);

int qz_get_joint_prim_and_secs(int joint_id, int* value, int* primary, int* count, int secondaries[100]);
int qz_last_joint_object_id(int joint_id, int kind);
int qz_previous_joint_object_id(int joint_id, int kind, int current);

// Shows the host's message "joint_msg_<number>" of the group "joint"; 1.
// It answers the run's host refusals so far (qz_run_outcome.h).
int qz_joint_message(int number, int type);
// The host's ucmd_set_joint_status; the run keeps the last status set.
int qz_set_joint_status(int status);
