// Fuzz target: arbitrary contents of the shared block reach the reading side
// of the link and, for calls, the served-command stubs and their handlers.
// The first byte chooses between the raw block and a call of one of the
// served names (or an unknown one) with the rest as its payload.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hostlink/served_commands.h"
#include "libJointSub/qz_served_handlers.h"
#include "libJointSub/qz_user_points.h"
#include "libRPC/rpclib.h"
#include "platform/named_event.h"
#include "platform/shared_memory.h"
#include "platform/environment.h"
#include "platform/crash_hook.h"
#include "platform/fuzz_quiet_for_tests.h"

namespace {

void dispatch(const char* name) {
  // Running the received text is that command's job; here it would run fuzz input.
  if (std::strcmp(name, "scmd_system_command") == 0)
    rpc_answer_unknown_function(name);
  else
    rpc_dispatch_served_command(name);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Each damaged block is reported on standard error (222 MB in three minutes).
  QuietFuzzerStandardError(argc, argv);
  std::string prefix = "qzfz" + std::to_string(plat_current_process_id()) + "_";
  plat_set_env("QZ_LINK_PREFIX", prefix.c_str());
  if (!std::freopen("/dev/null", "w", stdout)) return 0;
  qz_install_served_handlers();
  if (rpc_create_connection("fuzz") != 0) std::abort();
  // The objects stay mapped and open; their names can go at once.
  plat_remove_event("fuzz_send");
  plat_remove_event("fuzz_receive");
  plat_remove_file_mapping(RPC_BLOCK_NAME);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  unsigned char* block = rpc_shared_block();
  if (!block || size == 0) return 0;
  std::memset(block, 0, RPC_HEADER_SIZE);
  if (data[0] & 1) {
    // Raw block: head and payload exactly as given.
    std::size_t n = size - 1 < static_cast<std::size_t>(RPC_BLOCK_SIZE) ? size - 1 : RPC_BLOCK_SIZE;
    std::memcpy(block, data + 1, n);
  } else if (size >= 2) {
    const int choice = data[1] % 9;
    const char* name = choice < 8 ? rpc_served_commands[choice].name : "unknown_command";
    std::int32_t type = MESSAGE_CALL;
    std::size_t n = size - 2;
    if (n > static_cast<std::size_t>(RPC_MAX_PAYLOAD)) n = RPC_MAX_PAYLOAD;
    std::int32_t length = static_cast<std::int32_t>(n);
    std::memcpy(block, &type, 4);
    std::memcpy(block + 4, &length, 4);
    std::strncpy(reinterpret_cast<char*>(block + 8), name, RPC_NAME_SIZE - 1);
    std::memcpy(block + RPC_PAYLOAD_OFFSET, data + 2, n);
  }
  if (rpc_read_message() == 0 && rpc_header()->type == MESSAGE_CALL) {
    char name[RPC_NAME_SIZE];
    std::memcpy(name, rpc_header()->name, RPC_NAME_SIZE);
    dispatch(name);
    rpc_write_message();
  }
  // Points that forwarded runs leave behind go with the next outermost scope.
  qz_begin_user_points();
  qz_end_user_points();
  return 0;
}
