// Process name and link name from the command line.
#include "hostlink/process_name.h"

#include <cstdio>
#include <cstring>

#include "libRPC/rpclib.h"

// Takes the process name from the arguments, falling back to argv[0] and then to an empty text,
// and leaves the link name's rule to rpclib.
void qz_process_name(int argc, char** argv, char* out) {
  const char* name = argc > 0 && argv && argv[0] ? argv[0] : "";
  if (argc >= 3 && argv[1] && argv[2] && std::strcmp(argv[1], "-name") == 0) name = argv[2];
  std::snprintf(out, QZ_PROCESS_NAME_SIZE, "%s", name);
}

void qz_link_name(const char* process_name, char* out) { rpc_link_name(process_name, out); }
