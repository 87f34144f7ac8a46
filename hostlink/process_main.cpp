// The process entry: optional crash handler, process and link names, the
// start and stop lines, and the serve loop whose result is the exit code.
#include "hostlink/process_main.h"

#include <cstdio>

#include "hostlink/crash_handler.h"
#include "hostlink/process_name.h"
#include "hostlink/served_commands.h"
#include "libRPC/rpclib.h"

int qz_process_main(int argc, char** argv) {
  qz_install_crash_handler();
  static char process_name[QZ_PROCESS_NAME_SIZE];
  static char link_name[QZ_PROCESS_NAME_SIZE];
  qz_process_name(argc, argv, process_name);
  std::printf("User process started\n");
  std::fflush(stdout);
  // Standard output stays where the host put it; it is never moved to a log
  // file, so every line reaches the host and nothing is asked of it before
  // its first call.
  qz_link_name(process_name, link_name);
  rpc_set_dispatcher(rpc_dispatch_served_command);
  int result = rpc_serve(link_name);
  std::printf("User process stopped\n");
  std::fflush(stdout);
  return result;
}
