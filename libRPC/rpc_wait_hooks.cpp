// The hooks a master-side wait calls; by default no box is shown.
#include "libRPC/rpclib.h"

static int no_dialog(int, const char*, const char*, const char*) { return -1; }
static int never_closed(int) { return 0; }
static int close_nothing(int) { return 0; }
static int nothing() { return 0; }

rpc_wait_hooks_s rpc_wait_hooks = {no_dialog, never_closed, close_nothing,
                                   {nothing, nothing, nothing, nothing, nothing, nothing}};
