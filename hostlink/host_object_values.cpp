// ucmd_get_object_values, the one host command whose elements depend on its
// arguments: the request holds n names, the reply n values and nothing of the
// request, so it cannot come from the command list.
#include "hostlink/host_commands.h"

#include "libRPC/rpclib.h"

#include <cstring>

namespace {

constexpr int kWordSize = 4;
constexpr int kIntElement = kWordSize + 4;
constexpr int kNameElement = kWordSize + UCMD_OBJECT_VALUE_NAME_SIZE;
constexpr int kValueElement = kWordSize + UCMD_OBJECT_VALUE_SIZE;
constexpr int kResultElement = kWordSize + RPC_RESULT_SIZE;

}  // namespace

int ucmd_get_object_values_max_names() {
  // The reply, not the request, is the tighter limit.
  const int by_request = (RPC_MAX_PAYLOAD - 2 * kIntElement) / kNameElement;
  const int by_reply = (RPC_MAX_PAYLOAD - kResultElement) / kValueElement;
  return by_request < by_reply ? by_request : by_reply;
}

int ucmd_get_object_values(int object_id, int n, const char* const* names, char* values) {
  static const char kName[] = "ucmd_get_object_values";
  const int max_names = ucmd_get_object_values_max_names();
  if (n < 0 || n > max_names) {
    rpc_reportf("%s: cannot ask for %d values in one message (0 to %d)", kName, n, max_names);
    return 0;
  }
  if (n > 0 && (names == nullptr || values == nullptr)) {
    rpc_reportf("%s: no %s for %d values", kName, names == nullptr ? "names" : "value buffer", n);
    return 0;
  }
  rpc_begin_call(kName);
  rpc_put_value(&object_id, 4);
  rpc_put_value(&n, 4);
  for (int i = 0; i < n; ++i) {
    char name[UCMD_OBJECT_VALUE_NAME_SIZE] = {0};
    if (names[i] != nullptr) std::strncpy(name, names[i], sizeof name - 1);
    rpc_put_string(name, sizeof name);
  }
  rpc_finish_message();
  int result = 0;
  if (rpc_Call_send(0) != 0) return result;
  rpc_check_return(kName);
  for (int i = 0; i < n; ++i) {
    rpc_get_string(values + static_cast<long>(i) * UCMD_OBJECT_VALUE_SIZE, UCMD_OBJECT_VALUE_SIZE);
  }
  char result_bytes[RPC_RESULT_SIZE] = {0};
  rpc_get_result(result_bytes);
  rpc_end_message();
  std::memcpy(&result, result_bytes, sizeof result);
  return result;
}
