// The commands this process serves: the table, its dispatcher and the stubs
// that unpack a request, call the handler and build the reply. The handlers
// live above the link: the joint side hands them over at start-up.
#pragma once

#include "geometry/geo_point.h"
#include "hostlink/joint_records.h"
#include "hostlink/served_command_rows.h"

struct rpc_served_command {
  const char* name;
  void (*stub)();
};

#define QZ_DECLARE_STUB(name) void rpc_stub_##name();
QZ_SERVED_COMMANDS(QZ_DECLARE_STUB)
#undef QZ_DECLARE_STUB

// The eight entries, then one with neither name nor stub.
extern const rpc_served_command rpc_served_commands[9];

// Runs the stub of the entry whose name equals name exactly; any other name
// is reported and answered with the request unchanged.
void rpc_dispatch_served_command(const char* name);

// The handler of each served command, named after the command. s and p
// elements arrive as pointers into the stub's storage (changes go back in the
// reply), i elements by value; the i8 element of the forwarding commands as
// two ints (application prefix, number).
struct rpc_served_handlers {
  int (*jcmd_run_standard_joint)(jt_joint_struct* joint, int number, int mode, qz_joint_parameters_s parameters,
                                 qz_screw_parameters_s* screws, qz_weld_parameters_s weld, geo_point_s* up,
                                 geo_point_s* refer_point);
  int (*mcmd_run_macro)(qz_macro_s* macro);
  int (*scmd_system_command)(const char* text);
  int (*mcmd_inquire_object_info)(int id, int type);
  int (*mcmd_developer_about_info)(char* text50a, char* text20a, char* text20b, char* text50b);
  int (*scmd_detail_in_other_application)(geo_point_s up, geo_point_s xdir, geo_point_s refer_point,
                                          jt_joint_struct* joint, int prefix, int detail,
                                          qz_joint_parameters_s parameters, qz_screw_parameters_s screw,
                                          qz_weld_parameters_s weld);
  int (*scmd_joint_in_other_application)(geo_point_s up, geo_point_s xdir, geo_point_s refer_point,
                                         jt_joint_struct* joint, int prefix, int n, qz_joint_parameters_s parameters,
                                         qz_screw_parameters_s* screws, qz_weld_parameters_s weld, int selector);
  int (*mcmdDeveloperAboutInfo)(char* title, int title_size, char* version, int version_size, char* date,
                                int date_size, char* notice, int notice_size);
};

// Makes these the handlers of the stubs (copied). Until then, and for a
// handler left null, a call is answered with its elements unchanged and the
// result 0, and the missing handler is reported on standard error.
void rpc_set_served_handlers(const rpc_served_handlers& handlers);
