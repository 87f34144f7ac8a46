// The process's side of the link: opening it, the serve loop, one incoming
// message, outgoing calls with nested serving, and the block's read and write.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "libRPC/rpc_state.h"
#include "libRPC/rpclib.h"
#include "platform/link_object_name.h"
#include "platform/named_event.h"
#include "platform/shared_memory.h"
#include "platform/winsock.h"

namespace rpc_internal {

rpc_connection* table = nullptr;
int table_count = 0;
plat_mapping_s* mapping = nullptr;
unsigned char* view = nullptr;
rpc_dispatcher dispatcher = nullptr;
rpc_observer observer = nullptr;
rpc_master_wait master_wait = nullptr;
static bool hold_reply = false;

static char master_name[] = "master";
// Entry 0, the host, then the terminating entry.
static rpc_connection static_table[2] = {{master_name, -1, 0, nullptr, nullptr}, {nullptr, -1, 0, nullptr, nullptr}};

void pause_ms(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

const char* base_name(const char* peer) {
  const char* b = std::strrchr(peer, '\\');
  if (!b) b = std::strrchr(peer, '/');
  return b ? b + 1 : peer;
}

void report_link_object(const char* name, const char* action) {
  int error = errno;
  char sys_name[PLAT_MAX_OBJECT_NAME + 1];
  plat_link_object_name(name, sys_name);
  if (error == EPERM)
    rpc_reportf("link object '%s' belongs to another user: refused, not used", sys_name);
  else
    rpc_reportf("cannot %s link object '%s': %s", action, sys_name, std::strerror(error));
}

bool dispatch_call() {
  // The stub rewrites the head, so it gets a name of its own.
  char name[RPC_NAME_SIZE];
  std::memcpy(name, head.name, RPC_NAME_SIZE);
  name[RPC_NAME_SIZE - 1] = 0;
  hold_reply = false;
  if (dispatcher)
    dispatcher(name);
  else
    rpc_answer_unknown_function(name);
  bool send = !hold_reply;
  hold_reply = false;
  return send;
}

}  // namespace rpc_internal

using namespace rpc_internal;

void rpc_set_dispatcher(rpc_dispatcher d) { dispatcher = d; }
void rpc_hold_reply() { hold_reply = true; }
void rpc_set_observer(rpc_observer o) { observer = o; }
void rpc_set_master_wait(rpc_master_wait w) { master_wait = w; }

void rpc_answer_unknown_function(const char* name) {
  rpc_reportf("unknown function %s", name);
  head.type = MESSAGE_RETURN;
  copy_name(head.name, name);
  cursor = 0;
}

unsigned char* rpc_shared_block() { return view; }

rpc_connection* rpc_connection_at(int index) {
  if (!table || index < 0 || index >= table_count) return nullptr;
  return &table[index];
}

int rpc_check_connection(int index) {
  if (view && index >= 0 && index < table_count) return 0;
  if (!table || index < 0 || index >= table_count || !table[index].name)
    rpc_reportf("connection %d to 'NULL' inactive", index);
  else
    rpc_reportf("connection %d to '%s' inactive", index, table[index].name);
  return -1;
}

int rpc_close_connection(int index) {
  if (rpc_check_connection(index) != 0) return -1;
  rpc_connection& c = table[index];
  plat_reset_event(c.signal_event);
  if (c.socket >= 0) plat_close_socket(c.socket);
  c.socket = -1;
  return 0;
}

// The master's event, or this process's own when the master has not made it;
// another user's is refused.
static plat_event_s* open_event(const std::string& name) {
  plat_event_s* e = plat_create_event(name.c_str());
  if (!e) report_link_object(name.c_str(), "open");
  return e;
}

int rpc_open_connection(int index, const char* peer) {
  pause_ms(1000);
  table = static_table;
  table_count = 1;
  if (index < 0 || index >= table_count || !peer) {
    rpc_reportf("connection %d to 'NULL' inactive", index);
    return -1;
  }
  rpc_connection& c = table[index];
  std::string base = base_name(peer);
  if (!c.wait_event) c.wait_event = open_event(base + "_send");
  if (!c.signal_event) c.signal_event = open_event(base + "_receive");
  std::printf("send_event %p receive_event %p\n", static_cast<void*>(c.signal_event), static_cast<void*>(c.wait_event));
  if (c.signal_event && c.wait_event && !view) {
    mapping = plat_open_file_mapping(RPC_BLOCK_NAME);
    if (!mapping && errno == EPERM) report_link_object(RPC_BLOCK_NAME, "open");
    std::printf("hMapping %p\n", static_cast<void*>(mapping));
    if (mapping && plat_file_mapping_size(mapping) < static_cast<std::size_t>(RPC_BLOCK_SIZE)) {
      // A smaller block would let a message run off its end.
      rpc_reportf("shared block of %zu bytes is too small", plat_file_mapping_size(mapping));
    } else if (mapping) {
      view = static_cast<unsigned char*>(plat_map_view_of_file(mapping));
    }
    std::printf("SharedPtr %p\n", static_cast<void*>(view));
  }
  std::fflush(stdout);
  return view ? 0 : -1;
}

int rpc_attach(int /*ignored*/, int index, const char* peer) { return rpc_open_connection(index, peer); }

int rpc_wait_message(int index) {
  if (index < 0 || index >= table_count || !table) return -1;
  rpc_connection& c = table[index];
  if (index == 0) return plat_wait_event(c.wait_event, PLAT_INFINITE) == PLAT_WAIT_SIGNALLED ? 0 : -1;
  if (master_wait) return master_wait(index);

  int wait_time = rpc_wait_time(0);
  int dialog = -1;
  bool signalled = false;
  for (int i = 0; i < 30; ++i) {
    if (i == 1 && rpc_wait_hooks.open_wait_dialog)
      dialog = rpc_wait_hooks.open_wait_dialog(wait_time / 2, "albl_Other_process_not_responding___",
                                               "albl_Brannic_RPC_Interface", "albl_Close_connection");
    plat_wait_result r = plat_wait_event(c.wait_event, wait_time);
    if (r == PLAT_WAIT_SIGNALLED) {
      signalled = true;
      break;
    }
    if (r == PLAT_WAIT_FAILED) break;
    if (rpc_wait_hooks.wait_dialog_closed && rpc_wait_hooks.wait_dialog_closed(dialog)) break;
  }
  if (rpc_wait_hooks.close_wait_dialog) rpc_wait_hooks.close_wait_dialog(dialog);
  if (signalled) return 0;
  plat_reset_event(c.signal_event);
  if (c.name) c.name[0] = 0;
  return -1;
}

int rpc_read_message() {
  if (!view) return -1;
  std::memcpy(&head, view, RPC_HEADER_SIZE);
  head.name[RPC_NAME_SIZE - 1] = 0;  // a name without its zero byte ends here
  if (head.length < 0 || head.length > RPC_MAX_PAYLOAD) {
    rpc_reportf("refused message with a payload of %d bytes", head.length);
    head.length = 0;  // nothing of it is in the buffer
    return -1;
  }
  int start = cursor > 0 ? cursor : 0;
  if (capacity < start + head.length) grow(start + head.length + 256);
  if (head.length > 0) std::memcpy(buffer, view + RPC_PAYLOAD_OFFSET, static_cast<std::size_t>(head.length));
  if (observer) observer(RPC_MESSAGE_READ, &head, buffer);
  return 0;
}

int rpc_write_message() {
  if (head.length < 0 || static_cast<unsigned>(head.length + 276) > 102399u) {
    std::printf("Error: Too big stack size for rpclib !!\n");
    std::fflush(stdout);
    return -1;
  }
  if (!view || head.length > capacity) return -1;
  std::memcpy(view, &head, RPC_HEADER_SIZE);
  if (head.length > 0) std::memcpy(view + RPC_PAYLOAD_OFFSET, buffer, static_cast<std::size_t>(head.length));
  if (observer) observer(RPC_MESSAGE_WRITTEN, &head, buffer);
  return 0;
}

int rpc_receive_message(int index) {
  if (rpc_wait_message(index) != 0) return -1;
  return rpc_read_message();
}

int rpc_send_message(int index) {
  if (rpc_write_message() != 0) return -1;
  rpc_connection* c = rpc_connection_at(index);
  return c && plat_set_event(c->signal_event) == 0 ? 0 : -1;
}

int rpc_receive(int index) {
  if (rpc_check_connection(index) != 0 || rpc_wait_message(index) != 0 || rpc_read_message() != 0) return -1;
  switch (head.type) {
    case MESSAGE_CALL:
      if (dispatch_call()) rpc_send_message(index);
      return 0;
    case MESSAGE_RETURN:
      rpc_report("not expecting return message");
      return -1;
    case MESSAGE_EXIT:
      return 0;
    default:
      rpc_reportf("unknown message type %d", head.type);
      return -1;
  }
}

// Turn-taking. The block holds one message, and each side owns it in turn:
// a side writes the block only while it is its turn, then signals the event
// the other side waits on and stops touching the block until its own wait
// event is signalled, which hands the turn back. Each event has one setter
// (the master sets "_send", this process "_receive"), and a side sets it only
// after the other side consumed the previous signal by answering, so an
// event never holds a second signal and every wake-up means "your turn". The
// host may call in between (MESSAGE_CALL): the turn comes back with the call
// and goes out again with its reply. This holds only while both sides keep
// waiting: a master that gave up while this process still runs must not
// write or signal again (it ends the process instead). Its signal would be
// left pending while this process writes its next call over the block, and
// would wake the wait for the reply at once, so that this process read back
// its own call as one from the host ("unknown function ucmd_...").
int rpc_Call_send(int connection) {
  int index = connection == 0 ? 0 : rpc_current_target_index();
  if (rpc_check_connection(index) != 0) return -1;
  if (rpc_send_message(index) != 0) return -1;
  for (;;) {
    if (rpc_wait_message(index) != 0 || rpc_read_message() != 0) return -1;
    switch (head.type) {
      case MESSAGE_CALL:
        if (dispatch_call()) rpc_send_message(index);
        break;
      case MESSAGE_RETURN:
        return 0;
      case MESSAGE_EXIT:
        rpc_report("not expecting exit message");
        return -1;
      default:
        rpc_reportf("unknown message type %d", head.type);
        return -1;
    }
  }
}

int rpc_serve(const char* process_name) {
  unsigned short granted = 0;
  if (plat_wsa_startup(0x0101, &granted) != 0) return -1;
  if (granted != 0x0101) {
    plat_wsa_cleanup();
    return -1;
  }
  if (rpc_open_connection(0, process_name) != 0) return -1;
  while (rpc_check_connection(0) == 0) {
    if (rpc_receive(0) != 0) break;
    if (head.type == MESSAGE_EXIT) {
      rpc_close_connection(0);
      return 0;
    }
  }
  rpc_close_connection(0);
  return -1;
}
