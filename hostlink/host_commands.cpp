// The client stubs of the host's user commands, generated from the command
// list: put every argument as its element, call the host, read the same
// elements back (pointers and buffers into the caller's storage, values into
// the stub's own copy), and answer the first 4 bytes of the result element.
#include "hostlink/host_commands.h"

#include "hostlink/host_command_macros.h"
#include "libRPC/rpclib.h"

#include <cstring>
#include <type_traits>

namespace {

hc_answer_observer g_observer = nullptr;

template <typename R>
R failed_call() {
  if constexpr (!std::is_void<R>::value) return 0;
}

template <typename R>
R read_result(const char* name) {
  char result[RPC_RESULT_SIZE] = {0};
  rpc_get_result(result);
  rpc_end_message();
  if constexpr (!std::is_void<R>::value) {
    int value;
    std::memcpy(&value, result, sizeof value);
    if (g_observer) g_observer(name, value);
    return value;
  }
}

}  // namespace

void hc_set_answer_observer(hc_answer_observer observer) {
  g_observer = observer;
}

#define HC_PARAM(i, kind, bytes, type, addr, check) type a##i
#define HC_PUT(i, kind, bytes, type, addr, check) rpc_put_element(kind, addr a##i, bytes)
#define HC_GET(i, kind, bytes, type, addr, check) rpc_get_element(kind, addr a##i, bytes)
#define HC_CHECK(i, kind, bytes, type, addr, check) static_assert(check, "element size and C type disagree")

#define HC_V HC_TUPLE_V
#define HC_S HC_TUPLE_S
#define HC_P HC_TUPLE_P

#define HOST_COMMAND(name, result, ...)                      \
  result name(HC_EACH(HC_PARAM, HC_COMMA, __VA_ARGS__)) {    \
    HC_EACH(HC_CHECK, HC_SEMI, __VA_ARGS__);                 \
    rpc_begin_call(#name);                                   \
    HC_EACH(HC_PUT, HC_SEMI, __VA_ARGS__);                   \
    rpc_finish_message();                                    \
    if (rpc_Call_send(0) != 0) return failed_call<result>(); \
    rpc_check_return(#name);                                 \
    HC_EACH(HC_GET, HC_SEMI, __VA_ARGS__);                   \
    return read_result<result>(#name);                       \
  }

#define HOST_COMMAND0(name, result)                          \
  result name() {                                            \
    rpc_begin_call(#name);                                   \
    rpc_finish_message();                                    \
    if (rpc_Call_send(0) != 0) return failed_call<result>(); \
    rpc_check_return(#name);                                 \
    return read_result<result>(#name);                       \
  }

// ucmd_get_object_values is built by hand beside this file.
#define HOST_COMMAND_VARIABLE(name, result)

#include "hostlink/host_commands.def"
