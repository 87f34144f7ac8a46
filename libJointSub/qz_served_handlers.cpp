// The served-command handlers: start and result lines, the joint context,
// the application prefix, points and bolt factors, then the run.
#include "libJointSub/qz_served_handlers.h"

#include <cstdio>
#include <cstring>

#include "hostlink/host_commands.h"
#include "hostlink/served_commands.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_run_outcome.h"
#include "platform/shell_command.h"

namespace {

// Null until a provider is set; mcmdDeveloperAboutInfo then answers 0 and writes nothing.
qz_about_info_fn g_about_info = nullptr;
// While this is null an object inquiry does nothing, yet still answers 1.
qz_object_inquiry_fn g_object_inquiry = nullptr;

// Prefix, points and bolt factors of a run that another application forwards.
void prepare_forwarded_run(qz_joint_s* context, const jt_joint_struct* joint, int prefix, const geo_point_s& up,
                           const geo_point_s& xdir, const geo_point_s& refer_point) {
  // Clearing must come before the conversion, or it would wipe the converted joint.
  std::memset(context, 0, sizeof *context);
  qz_convert_joint_request(joint, context);
  // The prefix and the factors below are set outside the context, so they are not confined to this
  // one structure.
  qz_set_application_prefix(prefix);
  // No user-point scope of their own: the points stay on the list until the
  // enclosing run ends or the next outermost run begins.
  qz_point_copy(&context->up, &up);
  qz_point_copy(&context->xdir, &xdir);
  qz_point_copy(&context->refer_point, &refer_point);
  // Fixed values, not taken from the request: every forwarded run starts from the same six
  // factors.
  qz_set_screw_distance_factors(1.5, 1.5, 2.0, 2.0, 3.0, 3.0);
}

}  // namespace

// Runs a joint requested by the host directly. Unlike the forwarded runs, it sets no prefix or
// bolt factors here and hands up and refer_point on as pointers instead of copying them into the
// context.
int jcmd_run_standard_joint(jt_joint_struct* joint, int number, int mode, qz_joint_parameters_s parameters,
                            qz_screw_parameters_s* screws, qz_weld_parameters_s weld, geo_point_s* up,
                            geo_point_s* refer_point) {
  std::printf("jcmd_run_standard_joint started \n");
  // A named local, so it lasts until the function returns and covers the conversion, the run and
  // the result line.
  const QzHostRun run;
  qz_joint_s context;
  std::memset(&context, 0, sizeof context);
  qz_convert_joint_request(joint, &context);
  int result = run_standard_joint(&context, number, mode, parameters, screws, weld, up, refer_point);
  std::printf("jcmd_run_standard_joint result = %d\n", result);
  return result;
}

int qz_system_command(const char* text) {
  char command[256];
  std::memset(command, 0, sizeof command);
  // At most 255 bytes are copied into the zeroed 256-byte buffer, so the command is always
  // terminated. A text of 300 characters is cut to its first 255; a null text gives an empty
  // command.
  if (text) std::memcpy(command, text, strnlen(text, 255));
  // Pushes out buffered output first, so that it appears ahead of whatever the command prints.
  std::fflush(stdout);
  return plat_shell_command_status(command);
}

// Answers 1 whether or not a provider is set; nothing the provider returns reaches the caller.
int mcmd_inquire_object_info(int id, int type) {
  if (qz_dispatch_trace()) std::printf("mcmd_inquire_object_info started:id= %d, type= %d\n", id, type);
  if (g_object_inquiry) g_object_inquiry(id, type);
  if (qz_dispatch_trace()) std::printf("mcmd_inquire_object_info ended\n");
  return 1;
}

// Leaves its four buffers untouched and answers 0. The provider is reached only through
// mcmdDeveloperAboutInfo, where each buffer comes with its size.
int mcmd_developer_about_info(char*, char*, char*, char*) {
  if (qz_dispatch_trace()) std::printf("mcmd_developer_about_info started");
  if (qz_dispatch_trace()) std::printf("mcmd_developer_about_info ended\n");
  return 0;
}

void settransf(const geo_matrix_s* transformation) {
  std::printf("INFORMATION: settransf called from jointprocess !!!\n");
  if (!transformation) return;
  // Three rows of four: the x, y and z components of the axis images and the origin.
  double rows[12];
  // Transposes the matrix: m holds four triples one after another, rows wants component r of all
  // four together. For r = 1, c = 3, rows[7] takes m[10], the y of the origin.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) rows[r * 4 + c] = transformation->m[c * 3 + r];
  ucmd_set_search_tree_transformation(rows);
}

void qz_ruz_find_diagon(int* part, int* twin, int* error) { ruz_find_diagon(part, twin, error); }

int detail_in_other_application(geo_point_s up, geo_point_s xdir, geo_point_s refer_point, jt_joint_struct* joint,
                                int prefix, int detail, qz_joint_parameters_s parameters,
                                qz_screw_parameters_s screw, qz_weld_parameters_s weld) {
  std::printf("detail_in_other_application started \n");
  // Must be opened before prepare_forwarded_run, because the points copied there stay listed until
  // the enclosing run ends.
  const QzHostRun run;
  qz_joint_s context;
  prepare_forwarded_run(&context, joint, prefix, up, xdir, refer_point);
  // The prefix is used twice: set for the application during preparation and passed on here as an
  // argument.
  int result = qz_detail(&context, prefix, detail, parameters, screw, weld);
  std::printf("detail_in_other_application result = %d\n", result);
  return result;
}

int joint_in_other_application(geo_point_s up, geo_point_s xdir, geo_point_s refer_point, jt_joint_struct* joint,
                               int prefix, int n, qz_joint_parameters_s parameters, qz_screw_parameters_s* screws,
                               qz_weld_parameters_s weld, int selector) {
  std::printf("joint_in_other_application started \n");
  const QzHostRun run;
  qz_joint_s context;
  prepare_forwarded_run(&context, joint, prefix, up, xdir, refer_point);
  int result;
  // The selector decides how many screw records are read. 3 passes the whole array on, 1 reads
  // only screws[0], and any other value, not just 2, reads screws[0] and screws[1], so the caller
  // must then supply at least two.
  if (selector == 3)
    result = qz_joint_n_bolts(&context, prefix, n, parameters, screws, weld);
  else if (selector == 1)
    result = qz_joint(&context, prefix, n, parameters, screws[0], weld);
  else
    result = qz_joint_2(&context, prefix, n, parameters, screws[0], screws[1], weld);
  std::printf("joint_in_other_application result = %d\n", result);
  return result;
}

// Replaces the earlier provider; null removes it. The pointer is read at each call, so a provider
// may be set before or after the handlers are installed.
void qz_set_about_info_provider(qz_about_info_fn provider) { g_about_info = provider; }

void qz_set_object_inquiry_provider(qz_object_inquiry_fn provider) { g_object_inquiry = provider; }

int mcmdDeveloperAboutInfo(char* title, int title_size, char* version, int version_size, char* date, int date_size,
                           char* notice, int notice_size) {
  if (qz_dispatch_trace()) std::printf("mcmdDeveloperAboutInfo started");
  // A buffer whose size is 0 or less is left alone.
  const int result = g_about_info ? g_about_info(title_size > 0 ? title : nullptr, title_size,
                                                 version_size > 0 ? version : nullptr, version_size,
                                                 date_size > 0 ? date : nullptr, date_size,
                                                 notice_size > 0 ? notice : nullptr, notice_size)
                                  : 0;
  if (qz_dispatch_trace()) std::printf("mcmdDeveloperAboutInfo ended\n");
  return result;
}

void qz_install_served_handlers() {
  // Value-initialised, so plain pointer entries not assigned below stay null. settransf and
  // qz_ruz_find_diagon are not entered in this table.
  rpc_served_handlers handlers{};
  handlers.jcmd_run_standard_joint = jcmd_run_standard_joint;
  handlers.mcmd_run_macro = mcmd_run_macro;
  handlers.scmd_system_command = qz_system_command;
  handlers.mcmd_inquire_object_info = mcmd_inquire_object_info;
  handlers.mcmd_developer_about_info = mcmd_developer_about_info;
  handlers.scmd_detail_in_other_application = detail_in_other_application;
  handlers.scmd_joint_in_other_application = joint_in_other_application;
  handlers.mcmdDeveloperAboutInfo = mcmdDeveloperAboutInfo;
  rpc_set_served_handlers(handlers);
}
