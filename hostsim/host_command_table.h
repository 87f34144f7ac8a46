// hostsim's view of the host's user commands: for every command its name,
// whether it answers a result, and the kind and byte count of each element,
// read from the same command list that the process's client stubs come from.
#pragma once

#include <cstddef>

namespace hostsim {

struct HostElementSpec {
  int kind;  // RPC_ATTR_VALUE, RPC_ATTR_STRING or RPC_ATTR_POINTER
  int size;  // exact byte count
};

struct HostCommandSpec {
  const char* name;
  bool has_result;   // false: the process drops the result element
  bool variable;     // element list depends on the request (ucmd_get_object_values)
  int element_count;
  const HostElementSpec* elements;
};

// Every command, in list order.
const HostCommandSpec* host_commands();
int host_command_count();

// The command of that exact name; null when the host has none.
const HostCommandSpec* find_host_command(const char* name);

// ucmd_get_object_values: the request is object id (i4), n (i4) and n names
// of 80 bytes (s80); the reply holds n values of 104 bytes (s104) and the
// result, and echoes nothing of the request.
constexpr int kObjectValueNameSize = 80;
constexpr int kObjectValueSize = 104;

}  // namespace hostsim
