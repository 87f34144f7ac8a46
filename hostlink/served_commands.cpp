// Served-command stubs: one adapter per command that hands the elements of
// its row (served_command_rows.h) to its handler; the rest is common.
#include "hostlink/served_commands.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "libRPC/rpclib.h"

namespace {

// Answers a named request from the link: the dispatcher finds the name in the table, the entry's
// stub passes its row and adapter to serve_row, and serve_row reads the elements, runs the handler
// and sends the same elements back with the result. Row order holds this together, as e[i] in an
// adapter is element i of its row. The stubs share this one set of handlers and look at it on each
// call.
rpc_served_handlers g_handlers{};

constexpr int k_max_elements = 9;
// Room for the largest request (scmd_joint_in_other_application) with every
// element on an 8-byte boundary.
constexpr int k_storage_size = 26496;

using invoke_fn = int (*)(unsigned char* const* e);

// Points into the request's storage, so what the handler writes there goes back in the reply. The
// 8-byte slots keep the records' doubles aligned.
template <class T>
T* at(unsigned char* p) {
  return reinterpret_cast<T*>(p);
}
// Copies the element out, so a handler's change to it never reaches the reply.
template <class T>
T value(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
char* text(unsigned char* p) { return reinterpret_cast<char*>(p); }

// A size that a request gives for one of its own buffers is bounded by the buffer.
int bounded(int size, int width) { return size < width ? size : width; }

// ---- Adapters, one per served command: the row's elements to the handler's arguments ----

int invoke_jcmd_run_standard_joint(unsigned char* const* e) {
  return g_handlers.jcmd_run_standard_joint(at<jt_joint_struct>(e[0]), value<int>(e[1]), value<int>(e[2]),
                                            value<qz_joint_parameters_s>(e[3]), at<qz_screw_parameters_s>(e[4]),
                                            value<qz_weld_parameters_s>(e[5]), at<geo_point_s>(e[6]),
                                            at<geo_point_s>(e[7]));
}

int invoke_mcmd_run_macro(unsigned char* const* e) { return g_handlers.mcmd_run_macro(at<qz_macro_s>(e[0])); }

int invoke_scmd_system_command(unsigned char* const* e) { return g_handlers.scmd_system_command(text(e[0])); }

int invoke_mcmd_inquire_object_info(unsigned char* const* e) {
  return g_handlers.mcmd_inquire_object_info(value<int>(e[0]), value<int>(e[1]));
}

int invoke_mcmd_developer_about_info(unsigned char* const* e) {
  return g_handlers.mcmd_developer_about_info(text(e[0]), text(e[1]), text(e[2]), text(e[3]));
}

int invoke_scmd_detail_in_other_application(unsigned char* const* e) {
  // Element 4 is a single 8-byte slot holding two ints: the prefix in its first four bytes, the
  // number in the next four.
  return g_handlers.scmd_detail_in_other_application(
      value<geo_point_s>(e[0]), value<geo_point_s>(e[1]), value<geo_point_s>(e[2]), at<jt_joint_struct>(e[3]),
      value<int>(e[4]), value<int>(e[4] + 4), value<qz_joint_parameters_s>(e[5]), value<qz_screw_parameters_s>(e[6]),
      value<qz_weld_parameters_s>(e[7]));
}

int invoke_scmd_joint_in_other_application(unsigned char* const* e) {
  return g_handlers.scmd_joint_in_other_application(
      value<geo_point_s>(e[0]), value<geo_point_s>(e[1]), value<geo_point_s>(e[2]), at<jt_joint_struct>(e[3]),
      value<int>(e[4]), value<int>(e[4] + 4), value<qz_joint_parameters_s>(e[5]), at<qz_screw_parameters_s>(e[6]),
      value<qz_weld_parameters_s>(e[7]), value<int>(e[8]));
}

int invoke_mcmdDeveloperAboutInfo(unsigned char* const* e) {
  // A title size of 300 reaches the handler as 128, but the reply still carries 300, because the
  // bound applies to the argument and not to the slot.
  return g_handlers.mcmdDeveloperAboutInfo(text(e[0]), bounded(value<int>(e[1]), 128), text(e[2]),
                                           bounded(value<int>(e[3]), 64), text(e[4]), bounded(value<int>(e[5]), 32),
                                           text(e[6]), bounded(value<int>(e[7]), 128));
}

// The common stub: read the row into storage of its own, run the handler
// (when there is one), send the same elements back with the result.
void serve_row(const char* name, const rpc_served_element* row, int count, invoke_fn invoke) {
  alignas(16) unsigned char storage[k_storage_size];
  unsigned char* slot[k_max_elements];
  int offset = 0;
  for (int i = 0; i < count; ++i) {
    slot[i] = storage + offset;
    // Rounds each size up to a multiple of 8: texts of 50, 20, 20 and 50 bytes start at 0, 56, 80
    // and 104 and use 160 bytes.
    offset += (row[i].size + 7) & ~7;
  }
  std::memset(storage, 0, static_cast<std::size_t>(offset));

  rpc_rewind();
  for (int i = 0; i < count; ++i) rpc_get_element(row[i].kind, slot[i], row[i].size);
  rpc_end_message();

  int result = 0;
  // Nothing a handler throws may end the process: it becomes a failure.
  try {
    if (invoke)
      result = invoke(slot);
    else
      std::fprintf(stderr, "Error: %s has no handler\n", name);
  } catch (const std::exception& ex) {
    // Whatever the handler wrote through its pointers before it threw stays in the slots and is
    // still sent back, with result 0.
    std::fprintf(stderr, "Error: %s failed: %s\n", name, ex.what());
    result = 0;
  } catch (...) {
    std::fprintf(stderr, "Error: %s failed\n", name);
    result = 0;
  }
  std::fflush(stdout);

  rpc_begin_return(name);
  for (int i = 0; i < count; ++i) rpc_put_element(row[i].kind, slot[i], row[i].size);
  // The result fills the first four bytes and the rest stay zero.
  unsigned char r[RPC_RESULT_SIZE] = {};
  std::memcpy(r, &result, 4);
  rpc_put_result(r);
  rpc_finish_message();
}

template <std::size_t N>
constexpr int storage_needed(const rpc_served_element (&row)[N]) {
  int total = 0;
  // Must round as serve_row does, or the check below proves nothing. The longest row needs 72 +
  // 1048 + 8 + 3656 + 19680 + 1928 + 8 = 26400 bytes.
  for (std::size_t i = 0; i < N; ++i) total += (row[i].size + 7) & ~7;
  return total;
}

#define QZ_CHECK_ROW(name)                                                                     \
  static_assert(sizeof(rpc_served::name) / sizeof(rpc_served::name[0]) <= k_max_elements, "row too long"); \
  static_assert(storage_needed(rpc_served::name) <= k_storage_size, "storage too small");
QZ_SERVED_COMMANDS(QZ_CHECK_ROW)
#undef QZ_CHECK_ROW

}  // namespace

#define QZ_DEFINE_STUB(name)                                                                         \
  void rpc_stub_##name() {                                                                           \
    serve_row(#name, rpc_served::name, static_cast<int>(sizeof(rpc_served::name) / sizeof(rpc_served::name[0])), \
              g_handlers.name ? invoke_##name : nullptr);                                            \
  }
QZ_SERVED_COMMANDS(QZ_DEFINE_STUB)
#undef QZ_DEFINE_STUB

#define QZ_TABLE_ENTRY(name) {#name, rpc_stub_##name},
const rpc_served_command rpc_served_commands[9] = {QZ_SERVED_COMMANDS(QZ_TABLE_ENTRY){nullptr, nullptr}};
#undef QZ_TABLE_ENTRY

void rpc_dispatch_served_command(const char* name) {
  // Stops before the ninth entry, whose null name must not reach strcmp.
  for (int i = 0; i < 8; ++i) {
    if (std::strcmp(name, rpc_served_commands[i].name) == 0) {
      rpc_served_commands[i].stub();
      return;
    }
  }
  rpc_answer_unknown_function(name);
}

// Replaces the whole set, so a handler left null here is dropped even if an earlier call had set
// it.
void rpc_set_served_handlers(const rpc_served_handlers& handlers) { g_handlers = handlers; }
