// hostsim's answer to any of the host's user commands, driven by the command
// table: every call is checked against the table's element list, the reply of
// ucmd_get_object_values is given its own shape (one 104-byte value per name),
// and a model answers the commands it knows. A command the model does not
// answer keeps its elements, gets result 0 and is reported as not modelled.
#pragma once

#include "hostsim/hostsim_link.h"

#include <string>
#include <vector>

namespace hostsim {

// What in a call does not match the table: an unknown name, a missing or
// extra element, or an element of another kind or size. Empty when it fits.
std::vector<std::string> check_host_call(const HostCall& call);

// Whether check_host_call finds nothing in the call (its elements as they came); worked out on the first ask and
// kept in the call, so that the layers that answer host commands do not check it again each.
bool call_fits(HostCall& call);

// Index of the command in the table; -1 for a name the host does not have.
int host_command_index(const std::string& name);

// Wraps model (may be empty) into a responder for a Session. Every mismatch
// found by check_host_call goes to standard error as
// "hostsim: <name>: <problem>".
Responder table_responder(Responder model = Responder());

// ucmd_get_object_values: the names asked, as the process sent them (each
// bounded by its 80 bytes); and the value slot i of a reply shaped by
// table_responder (null when there is none).
std::vector<std::string> object_values_names(const HostCall& call);
HostReply::Owned* object_value_slot(HostReply& reply, int i);

// An id list element (qz_id_list_s): the ids from `first` on, at most 10,000,
// after their count. The number written.
inline int put_id_list(Element& list, const std::vector<int>& ids, size_t first = 0) {
  constexpr int kRoom = 10000;
  int n = 0;
  for (size_t i = first; i < ids.size() && n < kRoom; ++i, ++n) list.set<int32_t>(ids[i], 4 + 4 * n);
  list.set<int32_t>(n, 0);
  return n;
}

}  // namespace hostsim
