// Filling unset fields of a joint's records from its attribute set "default":
// the host delivers the set, the merge fills a fixed subset of the fields.
#pragma once

#include "libJointSub/qz_joint_records.h"

// The host's attribute set `name` of joint `number` into the records; the
// host's result (0: no such set, records untouched).
int qz_get_joint_attributes(int number, const char* name, qz_joint_parameters_s* parameters,
                            qz_screw_parameters_s* screw1, qz_screw_parameters_s* screw2,
                            qz_weld_parameters_s* weld);
int qz_get_joint_attributes_n_bolts(int number, const char* name, qz_joint_parameters_s* parameters,
                                    qz_screw_parameters_s* screws, qz_weld_parameters_s* weld);

// Reads the set and fills unset fields of the given records (bolt records
// may be null); always 1.
int qz_read_default_attributes(int number, const char* name, qz_joint_parameters_s* parameters,
                               qz_screw_parameters_s* screw1, qz_screw_parameters_s* screw2,
                               qz_weld_parameters_s* weld);
int qz_read_default_attributes_n_bolts(int number, const char* name, qz_joint_parameters_s* parameters,
                                       qz_screw_parameters_s* screws, qz_weld_parameters_s* weld);

// Every merged field of the targets that is unset takes the default's value
// (even an unset one); no other field changes. screws and default_screws
// hold ten records each.
void qz_merge_defaults(qz_joint_parameters_s* parameters, qz_screw_parameters_s* screws, qz_weld_parameters_s* weld,
                       const qz_joint_parameters_s* default_parameters, const qz_screw_parameters_s* default_screws,
                       const qz_weld_parameters_s* default_weld);
