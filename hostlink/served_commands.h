// The commands this process serves: the table, its dispatcher and the stubs
// that unpack a request, call the handler and build the reply.
#pragma once

struct rpc_served_command {
  const char* name;
  void (*stub)();
};

// X-list of the served commands, in table order.
#define QZ_SERVED_COMMANDS(X)           \
  X(jcmd_run_standard_joint)            \
  X(mcmd_run_macro)                     \
  X(scmd_system_command)                \
  X(mcmd_inquire_object_info)           \
  X(mcmd_developer_about_info)          \
  X(scmd_detail_in_other_application)   \
  X(scmd_joint_in_other_application)    \
  X(mcmdDeveloperAboutInfo)

#define QZ_DECLARE_STUB(name) void rpc_stub_##name();
QZ_SERVED_COMMANDS(QZ_DECLARE_STUB)
#undef QZ_DECLARE_STUB

// The eight entries, then one with neither name nor stub.
extern const rpc_served_command rpc_served_commands[9];

// Runs the stub of the entry whose name equals name exactly; any other name
// is reported and answered with the request unchanged.
void rpc_dispatch_served_command(const char* name);

// The start-up of the application that the executable links, defined by that
// application and called once by main before the serve loop: it hands the
// application's own services (the about texts) to the handlers.
void qz_start_application();
