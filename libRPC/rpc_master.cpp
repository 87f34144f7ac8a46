// The master's side of the link: the table of targets, creating the events
// and the block, ending targets, wait times and the socket leftovers.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "libRPC/rpc_state.h"
#include "libRPC/rpclib.h"
#include "platform/named_event.h"
#include "platform/shared_memory.h"
#include "platform/winsock.h"
#include "tools/interface/tool_memory.h"

using namespace rpc_internal;

namespace {

// While the master's table is in use, table in rpc_state.h points at this same memory, so the two
// must change together whenever it is allocated, moved or freed.
rpc_connection* dynamic_table = nullptr;
int table_room = 0;  // entries the dynamic table has room for
// Held as a copied name, not an index, and looked up at each use; once that target is forgotten
// the lookup falls back to 0.
char* current_target = nullptr;
bool wait_times_read = false;
int wait_time_ms = 30000;
int check_wait_time_ms = 10000;
int own_socket = -1;
bool announce_objects = true;

// Aborts when memory runs out, so callers use the result unchecked. The copy is freed with
// tool_free.
char* copy_text(const char* s) {
  std::size_t n = std::strlen(s) + 1;
  char* p = static_cast<char*>(tool_calloc(static_cast<int>(n), "rpclib", __LINE__));
  if (!p) {
    rpc_reportf("cannot allocate memory (%zu bytes) for target", n);
    std::abort();
  }
  std::memcpy(p, s, n);
  return p;
}

// A stale object of this user from an earlier session is removed so that the
// master makes its objects anew; another user's object is refused.
bool remove_stale(int removed, const std::string& name) {
  // ENOENT means there was nothing to remove, which serves just as well.
  if (removed == 0 || errno == ENOENT) return true;
  report_link_object(name.c_str(), "remove");
  return false;
}

// Unlike the process's open_event, this insists on a new event, so no signal left from an earlier
// session can wake a wait.
plat_event_s* create_event(const std::string& name) {
  if (!remove_stale(plat_remove_event(name.c_str()), name)) return nullptr;
  plat_event_s* e = plat_create_new_event(name.c_str());
  if (!e) report_link_object(name.c_str(), "create");
  return e;
}

plat_mapping_s* create_block() {
  if (!remove_stale(plat_remove_file_mapping(RPC_BLOCK_NAME), RPC_BLOCK_NAME)) return nullptr;
  plat_mapping_s* m = plat_create_file_mapping(RPC_BLOCK_NAME, RPC_BLOCK_SIZE);
  if (!m) report_link_object(RPC_BLOCK_NAME, "create");
  return m;
}

}  // namespace

// Returns the new entry's index, or -1 for a null name. The name is copied, and the table may
// move, so pointers and references to entries taken before the call must not be used after it.
int rpc_add_target(const char* name) {
  if (!name) return -1;
  if (!dynamic_table) {
    // Entry 0 stays the host's place, as in the process's own table.
    table_room = 10;
    dynamic_table = static_cast<rpc_connection*>(
        tool_calloc(table_room * static_cast<int>(sizeof(rpc_connection)), "rpclib", __LINE__));
    if (!dynamic_table) std::abort();
    dynamic_table[0] = {copy_text("master"), -1, 0, nullptr, nullptr};
    table_count = 1;
    table = dynamic_table;
  }
  // Room is needed for the new entry and the terminating one. With room for 10, a count of 8 still
  // fits in places 8 and 9; a count of 9 makes it grow to 20.
  if (table_count + 2 > table_room) {
    int room = table_room + 10;
    void* p = tool_realloc(dynamic_table, room * static_cast<int>(sizeof(rpc_connection)), "rpclib", __LINE__);
    if (!p) std::abort();
    dynamic_table = static_cast<rpc_connection*>(p);
    // Reallocation leaves the added entries unset, so they are cleared here.
    std::memset(dynamic_table + table_room, 0, 10 * sizeof(rpc_connection));
    table_room = room;
    table = dynamic_table;
  }
  int index = table_count++;
  dynamic_table[index] = {copy_text(name), -1, index, nullptr, nullptr};
  // The terminating entry is not counted in table_count, and the next target overwrites it.
  dynamic_table[index + 1] = {nullptr, -1, 0, nullptr, nullptr};
  return index;
}

int rpc_create_connection(const char* name) {
  int index = rpc_add_target(name);
  if (index < 0) return -1;
  // Taken only after rpc_add_target, which may have moved the table.
  rpc_connection& c = table[index];
  std::string base = base_name(name);
  // Mirror image of rpc_open_connection: the master signals "_send", on which the process waits,
  // and waits on "_receive".
  c.signal_event = create_event(base + "_send");
  c.wait_event = create_event(base + "_receive");
  if (announce_objects)
    std::printf("send_event %p receive_event %p\n", static_cast<void*>(c.signal_event), static_cast<void*>(c.wait_event));
  // All targets share one block. Only the first connection makes it; making it again would remove
  // the one that running targets have mapped.
  if (c.signal_event && c.wait_event && !view) {
    mapping = create_block();
    if (announce_objects) std::printf("hMapping %p\n", static_cast<void*>(mapping));
    view = static_cast<unsigned char*>(plat_map_view_of_file(mapping));
    if (announce_objects) std::printf("SharedPtr %p\n", static_cast<void*>(view));
  }
  std::fflush(stdout);
  // On failure the entry stays in the table with whatever events it got, until rpc_release_link
  // closes them.
  return c.signal_event && c.wait_event && view ? 0 : -1;
}

void rpc_set_announce_objects(int on) { announce_objects = on != 0; }

// Starts at 1 because entry 0 is the host, not a target. A miss is reported on stderr even where
// the caller expects it, as in rpc_connect_target.
int rpc_target_index(const char* name) {
  for (int i = 1; table && name && i < table_count; ++i)
    if (table[i].name && std::strcmp(table[i].name, name) == 0) return i;
  rpc_reportf("inexistent target '%s'", name ? name : "");
  return -1;
}

// Gives 0, the host's entry, when no target is chosen or the chosen one is gone. rpc_Call_send
// uses this index for any connection other than 0.
int rpc_current_target_index() {
  if (!current_target || !table) return 0;
  for (int i = 1; i < table_count; ++i)
    if (table[i].name && std::strcmp(table[i].name, current_target) == 0) return table[i].index;
  return 0;
}

// Empties the name but keeps the entry, so the indices of later targets stay valid. An unknown
// name also returns 0.
int rpc_forget_target(const char* name) {
  if (!table) return -1;
  for (int i = 1; name && i < table_count; ++i)
    if (table[i].name && std::strcmp(table[i].name, name) == 0) table[i].name[0] = 0;
  return 0;
}

int rpc_start_target(const char* name) {
  if (rpc_create_connection(name) != 0) return -1;
  if (table[table_count - 1].socket != -1) return -1;
  pause_ms(1000);
  return 0;
}

// A known name only becomes the current target. For an unknown one, an entry is made, told to exit
// and forgotten, and then start must succeed; the name is found in the table again only if it is
// added anew.
int rpc_connect_target(const char* name, rpc_start_callback start) {
  if (!name) return -1;
  tool_free(current_target, "rpclib", __LINE__);
  current_target = copy_text(name);
  if (rpc_target_index(name) < 0) {
    if (rpc_start_target(name) == 0) rpc_close_target(name);
    rpc_forget_target(name);
    pause_ms(1000);
    if (!start || !start(name)) return -1;
  }
  return 0;
}

// There is no payload, so the length is set directly. The shared head is overwritten, so a message
// still being built or read is lost.
int rpc_send_exit(int index) {
  head.type = MESSAGE_EXIT;
  head.length = 0;
  copy_name(head.name, "");
  cursor = 0;
  return rpc_send_message(index) == 0 ? 0 : -1;
}

int rpc_close_target(const char* name) {
  int index = rpc_target_index(name);
  if (index < 0) return -1;
  return rpc_send_exit(index) | rpc_close_connection(index);
}

int rpc_close_all_targets() {
  if (!table) return 0;
  // A failure does not stop the loop: once -1 is or-ed in, result stays -1 whatever later targets
  // return.
  int result = 0;
  for (int i = 1; i < table_count && view; ++i) {
    // Passes over forgotten targets, whose names are empty.
    if (!table[i].name || !table[i].name[0]) continue;
    int index = rpc_target_index(table[i].name);
    if (index < 0 || rpc_check_connection(index) != 0) {
      result |= -1;
      continue;
    }
    result |= rpc_send_exit(index) | rpc_close_connection(index);
  }
  return result;
}

// The environment is read on the first call only. TEAMCITY_PROJECT_NAME is tested after
// RPC_WAIT_TIME and wins: with RPC_WAIT_TIME=2000 and both set, the wait is 500. rpc_wait_message
// waits up to 30 times this value, so the default 30000 ms can add up to 15 minutes.
int rpc_wait_time(int check_mode) {
  if (!wait_times_read) {
    wait_times_read = true;
    if (const char* v = std::getenv("RPC_WAIT_TIME")) wait_time_ms = std::atoi(v);
    if (std::getenv("TEAMCITY_PROJECT_NAME")) wait_time_ms = 500;
    if (const char* v = std::getenv("RPC_CHECK_WAIT_TIME")) check_wait_time_ms = std::atoi(v);
  }
  return check_mode ? check_wait_time_ms : wait_time_ms;
}

int rpc_port() {
  const char* v = std::getenv("RPC_PORT");
  return v ? std::atoi(v) : 7125;
}

int rpc_report_socket_exists(int port) {
  rpc_reportf("socket already exists on port %d", port);
  return -1;
}

int rpc_delete_socket() {
  if (own_socket == -1) {
    rpc_report("delete: invalid socket");
    return -1;
  }
  plat_close_socket(own_socket);
  own_socket = -1;
  return 0;
}

int rpc_wait_socket(int index) {
  if (rpc_check_connection(index) != 0) return -1;
  if (plat_wait_socket_input(table[index].socket, "RPC") != 0) {
    rpc_report("wait for input failed");
    return -1;
  }
  return 0;
}

// Events are closed through table before dynamic_table is freed, since both may be the same
// memory. Names are freed only for the dynamic table; the static one holds a fixed array.
// Afterwards rpc_add_target starts a new table.
void rpc_release_link() {
  if (mapping) plat_close_file_mapping(mapping);
  mapping = nullptr;
  view = nullptr;
  for (int i = 0; table && i < table_count; ++i) {
    plat_close_event(table[i].signal_event);
    plat_close_event(table[i].wait_event);
    table[i].signal_event = nullptr;
    table[i].wait_event = nullptr;
  }
  if (dynamic_table) {
    for (int i = 0; i < table_count; ++i) tool_free(dynamic_table[i].name, "rpclib", __LINE__);
    tool_free(dynamic_table, "rpclib", __LINE__);
  }
  dynamic_table = nullptr;
  table_room = 0;
  table = nullptr;
  table_count = 0;
  tool_free(current_target, "rpclib", __LINE__);
  current_target = nullptr;
}
