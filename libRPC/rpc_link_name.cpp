// The link name of a process name, the one rule that the process and a
// master both derive the event names from.
#include <cstdio>
#include <cstring>

#include "libRPC/rpclib.h"

void rpc_link_name(const char* process_name, char* out) {
  // The name as the process holds it: its first 2047 characters.
  char name[RPC_LINK_NAME_SIZE];
  std::snprintf(name, sizeof name, "%s", process_name ? process_name : "");
  const char* base = name;
  for (const char* p = name; *p; ++p)
    if (*p == '\\' || *p == '/') base = p + 1;
  std::snprintf(out, RPC_LINK_NAME_SIZE, "%s", base);
  if (char* dot = std::strrchr(out, '.')) *dot = 0;
}
