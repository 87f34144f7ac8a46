// rpclib: the remote-procedure-call link between the host (master) and this
// process (slave) over one named shared-memory block and two named events.
//
// How to make a call to the host (a client stub):
//
//   int ucmd_example(int id, char* name80, geo_point_s* point) {
//     rpc_begin_call("ucmd_example");
//     rpc_put_value(&id, 4);             // by value      (RPC_ATTR_VALUE)
//     rpc_put_string(name80, 80);        // fixed buffer / array of records (RPC_ATTR_STRING)
//     rpc_put_pointer(point, 24);        // one record    (RPC_ATTR_POINTER)
//     rpc_finish_message();
//     if (rpc_Call_send(0) != 0) return 0;   // host gone, exit, too big: nothing touched
//     rpc_check_return("ucmd_example");
//     rpc_get_value(&id, 4);             // same elements back, same order, kinds, sizes
//     rpc_get_string(name80, 80);
//     rpc_get_pointer(point, 24);
//     char result[8];
//     rpc_get_result(result);            // 8 bytes; the int result is the first 4
//     rpc_end_message();
//     int r;
//     memcpy(&r, result, 4);
//     return r;
//   }
//
// or, from a table of elements, in one step:
//
//   rpc_element_s e[] = {{RPC_ATTR_VALUE, &id, 4}, {RPC_ATTR_STRING, name80, 80},
//                        {RPC_ATTR_POINTER, point, 24}};
//   int r = 0;
//   if (rpc_call_elements(0, "ucmd_example", e, 3, &r) != 0) return 0;
//   return r;
//
// A value element's reply bytes land in the element's own storage (the stub's
// copy of the argument), so they reach no caller. While a call waits for its
// reply, calls from the other side are served through the dispatcher (nested
// to any depth); each served call uses the same head and buffer, so a stub
// builds its whole request before sending and reads its whole reply right
// after rpc_Call_send returns.
//
// Every fault is reported as "RPC: <text>\n" on standard error and processing
// goes on. All state is process-wide and for one thread.
#pragma once

#include <cstdint>

// Wire format of the shared block (little-endian).
constexpr int RPC_BLOCK_SIZE = 102400;
constexpr int RPC_NAME_SIZE = 256;
constexpr int RPC_HEADER_SIZE = 264;   // type, length, name
constexpr int RPC_PAYLOAD_OFFSET = 272;  // after 8 reserved bytes
constexpr int RPC_MAX_PAYLOAD = 102123;  // length + 276 <= 102399
constexpr int RPC_RESULT_SIZE = 8;
constexpr const char* RPC_BLOCK_NAME = "qz_mapping_object";

enum rpc_message_type { MESSAGE_CALL = 16, MESSAGE_RETURN = 32, MESSAGE_EXIT = 64 };

enum rpc_attribute_kind { RPC_ATTR_VALUE = 1, RPC_ATTR_STRING = 2, RPC_ATTR_POINTER = 3, RPC_ATTR_RESULT = 4 };

// Attribute word of an element: kind in the top 8 bits, byte count in the low 24.
constexpr std::uint32_t rpc_attribute_word(int kind, int n) {
  return (static_cast<std::uint32_t>(kind) << 24) | (static_cast<std::uint32_t>(n) & 0xFFFFFFu);
}

struct rpc_message_header {
  std::int32_t type;
  std::int32_t length;
  char name[RPC_NAME_SIZE];
};
static_assert(sizeof(rpc_message_header) == RPC_HEADER_SIZE, "message head is 264 bytes on the wire");

struct plat_event_s;

struct rpc_connection {
  char* name;  // the peer's name; first character zero once forgotten
  int socket;  // -1: none (always so on the shared-memory link)
  int index;
  plat_event_s* signal_event;  // the event this side sets
  plat_event_s* wait_event;    // the event this side waits on
};

// ---- The message head and buffer ------------------------------------------

rpc_message_header* rpc_header();
const unsigned char* rpc_buffer();
int rpc_buffer_capacity();
// How often the buffer has grown (it never shrinks): steady traffic adds nothing.
int rpc_buffer_growths();
int rpc_cursor();

// Building a message; the cursor starts at 0 with each begin.
void rpc_begin_message(int type, const char* name);
void rpc_begin_call(const char* name);
void rpc_begin_return(const char* name);
void rpc_begin_exit();
void rpc_put_element(int kind, const void* src, int n);
void rpc_put_value(const void* src, int n);
void rpc_put_string(const void* src, int n);
void rpc_put_pointer(const void* src, int n);
void rpc_put_result(const void* src);  // 8 bytes
void rpc_put_attribute(int kind, int n);
void rpc_put_bytes(const void* src, int n);
void rpc_reserve(int n);
int rpc_finish_message();  // length = cursor, cursor = 0; returns the length

// Reading a message in the order of its elements. A short payload fills an
// element only as far as the payload holds; the rest of dst is left as it was.
void rpc_rewind();
void rpc_reset_cursor();
void rpc_check_return(const char* name);
void rpc_check_attribute(int kind, int n);
void rpc_get_bytes(void* dst, int n);
void rpc_check_remaining(int n);
void rpc_get_element(int kind, void* dst, int n);
void rpc_get_value(void* dst, int n);
void rpc_get_string(void* dst, int n);
void rpc_get_pointer(void* dst, int n);
void rpc_get_result(void* dst);  // 8 bytes
void rpc_end_message();

// One element of a table-driven call: data points to at least size bytes.
struct rpc_element_s {
  int kind;
  void* data;
  int size;
};

// The whole client pattern for a table of elements: sends them as a call of
// name on connection, waits (serving nested calls), checks the reply's name,
// reads the same elements back into their storage and the int result into
// *result. 0 when a reply came; -1 when the call failed, leaving everything
// (also *result) untouched.
int rpc_call_elements(int connection, const char* name, const rpc_element_s* elements, int count, int* result);

// ---- Reports and memory ------------------------------------------------------

// "RPC: <text>\n" on standard error, flushed.
void rpc_report(const char* text);
void rpc_reportf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Zero-filled message-buffer memory; out of memory is reported and aborts.
void* rpc_calloc(int size);
void* rpc_realloc(void* p, int size);

// ---- Serving --------------------------------------------------------------

// Serves one call by name: reads the request from the head and buffer and
// leaves the reply there. The process installs the served-command table's
// dispatcher; a master installs its own. Without one, every call is answered
// as an unknown function.
typedef void (*rpc_dispatcher)(const char* name);
void rpc_set_dispatcher(rpc_dispatcher dispatcher);
// Reports "unknown function %s" and turns the request into its own reply: a
// MESSAGE_RETURN of the same name with the payload unchanged.
void rpc_answer_unknown_function(const char* name);

// Called by a dispatcher that has already answered the call some other way
// (a stand-in host's tests): the reply left in the head and buffer is not sent.
void rpc_hold_reply();

// Sees every message as it goes to or comes from the block (transcripts).
enum rpc_direction { RPC_MESSAGE_READ = 0, RPC_MESSAGE_WRITTEN = 1 };
typedef void (*rpc_observer)(int direction, const rpc_message_header* head, const unsigned char* payload);
void rpc_set_observer(rpc_observer observer);

// ---- Link name ----------------------------------------------------------------

constexpr int RPC_LINK_NAME_SIZE = 2048;  // at most 2047 characters

// The link name of a process name: of its first 2047 characters, the part
// after the last folder separator ('\' or '/'), cut at the last '.' of that
// part. The process opens its link under it, and a master that starts the
// process with "-name <process name>" creates the link under it, so that the
// two always meet. Written into out (RPC_LINK_NAME_SIZE bytes).
void rpc_link_name(const char* process_name, char* out);

// ---- Link operations of the process (slave) ----------------------------------

int rpc_serve(const char* process_name);
int rpc_open_connection(int index, const char* peer);
int rpc_attach(int ignored, int index, const char* peer);
int rpc_receive(int index);
int rpc_Call_send(int connection);
int rpc_wait_message(int index);
int rpc_read_message();
int rpc_write_message();
int rpc_receive_message(int index);
int rpc_send_message(int index);
int rpc_check_connection(int index);
int rpc_close_connection(int index);

// ---- Master-side operations ---------------------------------------------------

int rpc_add_target(const char* name);
int rpc_create_connection(const char* name);
// Whether rpc_create_connection prints the addresses of the objects it made (on unless turned off). A master
// with a console of its own for people (a stand-in host) turns it off: the addresses tell them nothing.
void rpc_set_announce_objects(int on);
int rpc_target_index(const char* name);
int rpc_current_target_index();
int rpc_forget_target(const char* name);
int rpc_start_target(const char* name);
typedef int (*rpc_start_callback)(const char* name);
int rpc_connect_target(const char* name, rpc_start_callback start);
int rpc_send_exit(int index);
int rpc_close_target(const char* name);
int rpc_close_all_targets();
int rpc_wait_time(int check_mode);
int rpc_port();
int rpc_report_socket_exists(int port);
int rpc_delete_socket();
int rpc_wait_socket(int index);
// Ends a master's session in this process: unmaps the block, closes the
// events and the mapping, drops the targets, so that a new session can
// create its own objects. The named objects themselves stay until removed.
void rpc_release_link();
// The mapped block (null while closed); for a stand-in host's raw tests.
unsigned char* rpc_shared_block();
// The connection table entry at index (null when there is none).
rpc_connection* rpc_connection_at(int index);

// A master that watches the other side itself (a stand-in host that knows
// its child process) replaces the timed waits of its side below: wait(index)
// answers 0 once the connection's wait event is signalled, -1 when the master
// gives up; after -1 the master must not write the block or signal again
// while the other side may still run (see rpc_Call_send). Null restores the
// library's own waits.
typedef int (*rpc_master_wait)(int index);
void rpc_set_master_wait(rpc_master_wait wait);

// Hooks that a master-side wait calls to tell the user that the other side
// does not answer. The defaults open nothing: -1, 0, 0.
struct rpc_wait_hooks_s {
  int (*open_wait_dialog)(int milliseconds, const char* text_key, const char* title_key, const char* button_key);
  int (*wait_dialog_closed)(int handle);
  int (*close_wait_dialog)(int handle);
  int (*spare[6])();
};
extern rpc_wait_hooks_s rpc_wait_hooks;
