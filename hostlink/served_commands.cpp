// Served-command stubs: one row of elements per command and one adapter that
// hands the unpacked elements to the handler; the rest is common.
#include "hostlink/served_commands.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "libJointSub/qz_served_handlers.h"
#include "libRPC/rpclib.h"

namespace {

struct served_element_s {
  int kind;
  int size;
};

constexpr int V = RPC_ATTR_VALUE;
constexpr int S = RPC_ATTR_STRING;
constexpr int P = RPC_ATTR_POINTER;
constexpr int k_max_elements = 9;
// Room for the largest request (scmd_joint_in_other_application) with every
// element on an 8-byte boundary.
constexpr int k_storage_size = 26496;

using invoke_fn = int (*)(unsigned char* const* e);

template <class T>
T* at(unsigned char* p) {
  return reinterpret_cast<T*>(p);
}
template <class T>
T value(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
char* text(unsigned char* p) { return reinterpret_cast<char*>(p); }

// A size that a request gives for one of its own buffers is bounded by the buffer.
int bounded(int size, int width) { return size < width ? size : width; }

// ---- Rows and adapters, one per served command ----

constexpr served_element_s row_jcmd_run_standard_joint[] = {{P, 1048}, {V, 4},     {V, 4},  {V, 3656},
                                                        {S, 19680}, {V, 1928}, {P, 24}, {P, 24}};
int invoke_jcmd_run_standard_joint(unsigned char* const* e) {
  return jcmd_run_standard_joint(at<jt_joint_struct>(e[0]), value<int>(e[1]), value<int>(e[2]),
                                 value<qz_joint_parameters_s>(e[3]), at<qz_screw_parameters_s>(e[4]),
                                 value<qz_weld_parameters_s>(e[5]), at<geo_point_s>(e[6]), at<geo_point_s>(e[7]));
}

constexpr served_element_s row_mcmd_run_macro[] = {{P, 448}};
int invoke_mcmd_run_macro(unsigned char* const* e) { return mcmd_run_macro(at<qz_macro_s>(e[0])); }

constexpr served_element_s row_scmd_system_command[] = {{S, 255}};
int invoke_scmd_system_command(unsigned char* const* e) { return qz_system_command(text(e[0])); }

constexpr served_element_s row_mcmd_inquire_object_info[] = {{V, 4}, {V, 4}};
int invoke_mcmd_inquire_object_info(unsigned char* const* e) {
  return mcmd_inquire_object_info(value<int>(e[0]), value<int>(e[1]));
}

constexpr served_element_s row_mcmd_developer_about_info[] = {{S, 50}, {S, 20}, {S, 20}, {S, 50}};
int invoke_mcmd_developer_about_info(unsigned char* const* e) {
  return mcmd_developer_about_info(text(e[0]), text(e[1]), text(e[2]), text(e[3]));
}

constexpr served_element_s row_scmd_detail_in_other_application[] = {{V, 24},   {V, 24},   {V, 24},   {P, 1048},
                                                                  {V, 8},    {V, 3656}, {V, 1968}, {V, 1928}};
int invoke_scmd_detail_in_other_application(unsigned char* const* e) {
  return detail_in_other_application(value<geo_point_s>(e[0]), value<geo_point_s>(e[1]), value<geo_point_s>(e[2]),
                                     at<jt_joint_struct>(e[3]), value<int>(e[4]), value<int>(e[4] + 4),
                                     value<qz_joint_parameters_s>(e[5]), value<qz_screw_parameters_s>(e[6]),
                                     value<qz_weld_parameters_s>(e[7]));
}

constexpr served_element_s row_scmd_joint_in_other_application[] = {{V, 24}, {V, 24},    {V, 24},   {P, 1048}, {V, 8},
                                                                 {V, 3656}, {S, 19680}, {V, 1928}, {V, 4}};
int invoke_scmd_joint_in_other_application(unsigned char* const* e) {
  return joint_in_other_application(value<geo_point_s>(e[0]), value<geo_point_s>(e[1]), value<geo_point_s>(e[2]),
                                    at<jt_joint_struct>(e[3]), value<int>(e[4]), value<int>(e[4] + 4),
                                    value<qz_joint_parameters_s>(e[5]), at<qz_screw_parameters_s>(e[6]),
                                    value<qz_weld_parameters_s>(e[7]), value<int>(e[8]));
}

constexpr served_element_s row_mcmdDeveloperAboutInfo[] = {{S, 128}, {V, 4}, {S, 64}, {V, 4},
                                                       {S, 32},  {V, 4}, {S, 128}, {V, 4}};
int invoke_mcmdDeveloperAboutInfo(unsigned char* const* e) {
  return mcmdDeveloperAboutInfo(text(e[0]), bounded(value<int>(e[1]), 128), text(e[2]), bounded(value<int>(e[3]), 64),
                                text(e[4]), bounded(value<int>(e[5]), 32), text(e[6]), bounded(value<int>(e[7]), 128));
}

// The record sizes the rows give must be the records the handlers take.
static_assert(sizeof(jt_joint_struct) == 1048 && sizeof(qz_joint_parameters_s) == 3656 &&
                  sizeof(qz_screw_parameters_s) * 10 == 19680 && sizeof(qz_weld_parameters_s) == 1928 &&
                  sizeof(geo_point_s) == 24 && sizeof(qz_macro_s) == 448,
              "served rows and handler records disagree");

// The common stub: read the row into storage of its own, run the handler,
// send the same elements back with the result.
void serve_row(const char* name, const served_element_s* row, int count, invoke_fn invoke) {
  alignas(16) unsigned char storage[k_storage_size];
  unsigned char* slot[k_max_elements];
  int offset = 0;
  for (int i = 0; i < count; ++i) {
    slot[i] = storage + offset;
    offset += (row[i].size + 7) & ~7;
  }
  std::memset(storage, 0, static_cast<std::size_t>(offset));

  rpc_rewind();
  for (int i = 0; i < count; ++i) rpc_get_element(row[i].kind, slot[i], row[i].size);
  rpc_end_message();

  int result = 0;
  // Nothing a handler throws may end the process: it becomes a failure.
  try {
    result = invoke(slot);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "Error: %s failed: %s\n", name, ex.what());
    result = 0;
  } catch (...) {
    std::fprintf(stderr, "Error: %s failed\n", name);
    result = 0;
  }
  std::fflush(stdout);

  rpc_begin_return(name);
  for (int i = 0; i < count; ++i) rpc_put_element(row[i].kind, slot[i], row[i].size);
  unsigned char r[RPC_RESULT_SIZE] = {};
  std::memcpy(r, &result, 4);
  rpc_put_result(r);
  rpc_finish_message();
}

template <std::size_t N>
constexpr int storage_needed(const served_element_s (&row)[N]) {
  int total = 0;
  for (std::size_t i = 0; i < N; ++i) total += (row[i].size + 7) & ~7;
  return total;
}

#define QZ_CHECK_ROW(name)                                                     \
  static_assert(sizeof(row_##name) / sizeof(row_##name[0]) <= k_max_elements, \
                "row too long");                                               \
  static_assert(storage_needed(row_##name) <= k_storage_size, "storage too small");
QZ_SERVED_COMMANDS(QZ_CHECK_ROW)
#undef QZ_CHECK_ROW

}  // namespace

#define QZ_DEFINE_STUB(name)                                                                       \
  void rpc_stub_##name() {                                                                         \
    serve_row(#name, row_##name, static_cast<int>(sizeof(row_##name) / sizeof(row_##name[0])), \
              invoke_##name);                                                                      \
  }
QZ_SERVED_COMMANDS(QZ_DEFINE_STUB)
#undef QZ_DEFINE_STUB

#define QZ_TABLE_ENTRY(name) {#name, rpc_stub_##name},
const rpc_served_command rpc_served_commands[9] = {QZ_SERVED_COMMANDS(QZ_TABLE_ENTRY){nullptr, nullptr}};
#undef QZ_TABLE_ENTRY

void rpc_dispatch_served_command(const char* name) {
  for (int i = 0; i < 8; ++i) {
    if (std::strcmp(name, rpc_served_commands[i].name) == 0) {
      rpc_served_commands[i].stub();
      return;
    }
  }
  rpc_answer_unknown_function(name);
}
