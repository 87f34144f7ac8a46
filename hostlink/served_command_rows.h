// The eight commands that the process serves, each as one row: its name and
// its elements (kind and byte count) in wire order, the same in the call and
// in the reply. The process's stubs (served_commands.cpp) and the stand-in
// host's callers both take the rows from here.
#pragma once

#include "geometry/geo_point.h"
#include "hostlink/host_records.h"
#include "hostlink/joint_records.h"
#include "libRPC/rpclib.h"

// X-list of the served commands, in table order.
#define QZ_SERVED_COMMANDS(X)           \
  X(jcmd_run_standard_joint)            \
  X(mcmd_run_macro)                     \
  X(scmd_system_command)                \
  X(mcmd_inquire_object_info)           \
  X(mcmd_developer_about_info)          \
  X(scmd_detail_in_other_application)   \
  X(scmd_joint_in_other_application)    \
  X(mcmdDeveloperAboutInfo)

struct rpc_served_element {
  int kind;  // RPC_ATTR_VALUE, RPC_ATTR_STRING or RPC_ATTR_POINTER
  int size;
};

struct rpc_served_row {
  const char* name;
  const rpc_served_element* elements;
  int count;
};

// A joint request carries ten bolt-group records.
constexpr int QZ_REQUEST_SCREW_COUNT = 10;

// One array of elements per command, named after it; text buffers are given
// by their widths, records by their own sizes.
namespace rpc_served {
constexpr int V = RPC_ATTR_VALUE;
constexpr int S = RPC_ATTR_STRING;
constexpr int P = RPC_ATTR_POINTER;
constexpr int kInt = sizeof(int);
constexpr int kPoint = sizeof(geo_point_s);
constexpr int kJoint = sizeof(jt_joint_struct);
constexpr int kParameters = sizeof(qz_joint_parameters_s);
constexpr int kScrew = sizeof(qz_screw_parameters_s);
constexpr int kScrews = QZ_REQUEST_SCREW_COUNT * kScrew;
constexpr int kWeld = sizeof(qz_weld_parameters_s);
constexpr int kNumber = sizeof(qz_prefixed_number_s);
constexpr int kMacro = sizeof(qz_macro_s);

inline constexpr rpc_served_element jcmd_run_standard_joint[] = {{P, kJoint},      {V, kInt},  {V, kInt},
                                                                 {V, kParameters}, {S, kScrews}, {V, kWeld},
                                                                 {P, kPoint},      {P, kPoint}};
inline constexpr rpc_served_element mcmd_run_macro[] = {{P, kMacro}};
inline constexpr rpc_served_element scmd_system_command[] = {{S, 255}};
inline constexpr rpc_served_element mcmd_inquire_object_info[] = {{V, kInt}, {V, kInt}};
inline constexpr rpc_served_element mcmd_developer_about_info[] = {{S, 50}, {S, 20}, {S, 20}, {S, 50}};
inline constexpr rpc_served_element scmd_detail_in_other_application[] = {
    {V, kPoint}, {V, kPoint}, {V, kPoint}, {P, kJoint}, {V, kNumber}, {V, kParameters}, {V, kScrew}, {V, kWeld}};
inline constexpr rpc_served_element scmd_joint_in_other_application[] = {
    {V, kPoint}, {V, kPoint}, {V, kPoint}, {P, kJoint}, {V, kNumber}, {V, kParameters}, {S, kScrews}, {V, kWeld},
    {V, kInt}};
inline constexpr rpc_served_element mcmdDeveloperAboutInfo[] = {{S, 128}, {V, kInt}, {S, 64},  {V, kInt},
                                                                {S, 32},  {V, kInt}, {S, 128}, {V, kInt}};

// The wire sizes of the host's records.
static_assert(kJoint == 1048 && kParameters == 3656 && kScrews == 19680 && kWeld == 1928 && kPoint == 24 &&
                  kMacro == 448 && kNumber == 8,
              "served rows and the wire format disagree");
}  // namespace rpc_served

constexpr int QZ_SERVED_COMMAND_COUNT = 8;

#define QZ_SERVED_ROW(name) \
  {#name, rpc_served::name, static_cast<int>(sizeof(rpc_served::name) / sizeof(rpc_served::name[0]))},
inline constexpr rpc_served_row rpc_served_rows[QZ_SERVED_COMMAND_COUNT] = {QZ_SERVED_COMMANDS(QZ_SERVED_ROW)};
#undef QZ_SERVED_ROW

