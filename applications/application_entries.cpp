// The entry list built from application_entries.def: each line declares its
// function with its table's signature and becomes one entry of the list.
#include "applications/application_entries.h"

#include "applications/qelm-ron/common/about_texts.h"
#include "applications/qelm-ron/common/design_file_inquiry.h"
#include "libJointSub/qz_served_handlers.h"

// Turns the lines of the .def file into code twice: here as function declarations, below as list
// entries. Each macro gets a different body in the second round, so the .def file has to undefine
// them at its end, or the second set would clash.
#define QZ_JOINT_ENTRY(n, f) int f(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
#define QZ_JOINT_2_ENTRY(n, f) \
  int f(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
#define QZ_JOINT_N_ENTRY(n, f) \
  int f(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s*, qz_weld_parameters_s);
#define QZ_DETAIL_ENTRY(d, f) int f(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s);
#define QZ_MACRO_ENTRY(n, f) int f(qz_macro_s*);
#include "applications/application_entries.def"

// Entries stand in the order of the .def file. The empty one after them ends the list, which
// carries no count.
const qz_table_entry_s qz_application_entries[] = {
#define QZ_JOINT_ENTRY(n, f) qz_joint_entry(n, f),
#define QZ_JOINT_2_ENTRY(n, f) qz_joint_2_entry(n, f),
#define QZ_JOINT_N_ENTRY(n, f) qz_joint_n_entry(n, f),
#define QZ_DETAIL_ENTRY(d, f) qz_detail_entry(d, f),
#define QZ_MACRO_ENTRY(n, f) qz_macro_entry(n, f),
#include "applications/application_entries.def"
    qz_table_entry_s{}};

// Only registers the two functions; neither is called here.
void qz_install_application_services() {
  qz_set_about_info_provider(GetDeveloperAboutInfo);
  qz_set_object_inquiry_provider(InquireJointDesignInfo);
}
