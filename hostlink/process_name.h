// The link name of the process: its process name after the last folder
// separator ('\' or '/'), cut at the last '.' of that file name.
#pragma once

#include "libRPC/rpclib.h"

constexpr int QZ_PROCESS_NAME_SIZE = RPC_LINK_NAME_SIZE;  // at most 2047 characters

// The process name from the command line: the argument after a first
// argument of exactly "-name", else argv[0]; written bounded into out
// (QZ_PROCESS_NAME_SIZE bytes).
void qz_process_name(int argc, char** argv, char* out);
// The link name of process_name (rpc_link_name, the rule a master shares),
// bounded into out (QZ_PROCESS_NAME_SIZE bytes).
void qz_link_name(const char* process_name, char* out);
