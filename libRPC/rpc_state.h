// Process-wide state of the link library shared by its source files.
#pragma once

#include "libRPC/rpclib.h"

struct plat_mapping_s;

namespace rpc_internal {

extern rpc_message_header head;
extern unsigned char* buffer;
extern int capacity;
extern int cursor;

extern rpc_connection* table;  // null until a link is opened or a target added
extern int table_count;        // entries in use (not counting the terminator)
extern plat_mapping_s* mapping;
extern unsigned char* view;    // the mapped block, null while closed

extern rpc_dispatcher dispatcher;
extern rpc_observer observer;
extern rpc_master_wait master_wait;

// Grows the buffer to new_capacity bytes, zero-filling the new part.
void grow(int new_capacity);
// Copies name into a head-sized name field, always terminated.
void copy_name(char* dst, const char* name);
// Serves the call in the head and buffer and leaves its reply there; false
// when the dispatcher held the reply back.
bool dispatch_call();
// Pause before opening or after starting a link.
void pause_ms(int milliseconds);
// Base of a peer name: after its last '\', else after its last '/'.
const char* base_name(const char* peer);
// Reports, from errno, why the link object `name` could not be had (action:
// "open", "create", "remove"), naming it as the system knows it; another
// user's object is reported as refused.
void report_link_object(const char* name, const char* action);

}  // namespace rpc_internal
