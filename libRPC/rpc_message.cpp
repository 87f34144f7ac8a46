// The message head and the growable message buffer: building and reading
// elements, reports and the buffer's memory.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "libRPC/rpc_state.h"
#include "libRPC/rpclib.h"

namespace rpc_internal {

// One head, buffer and cursor serve both directions, so only one message exists at a time: reading
// an incoming message overwrites the outgoing one.
rpc_message_header head{};
unsigned char* buffer = nullptr;
int capacity = 0;
// Offset of the next byte to write while building, or to read while taking a message apart.
int cursor = 0;
static int growths = 0;

// Never shrinks. The buffer may move, so pointers into it do not outlast this call. Only the added
// bytes are zeroed; the payload built so far is kept.
void grow(int new_capacity) {
  if (new_capacity <= capacity) return;
  unsigned char* p = static_cast<unsigned char*>(rpc_realloc(buffer, new_capacity));
  std::memset(p + capacity, 0, static_cast<std::size_t>(new_capacity - capacity));
  buffer = p;
  capacity = new_capacity;
  ++growths;
}

// Clears the whole field first, because the head is copied to the block whole and would otherwise
// carry the tail of a longer earlier name. For the same reason name must not point into dst.
void copy_name(char* dst, const char* name) {
  std::memset(dst, 0, RPC_NAME_SIZE);
  // At most RPC_NAME_SIZE - 1 bytes, so the name always ends in a zero.
  if (name) std::memcpy(dst, name, strnlen(name, RPC_NAME_SIZE - 1));
}

}  // namespace rpc_internal

using namespace rpc_internal;

rpc_message_header* rpc_header() { return &head; }
const unsigned char* rpc_buffer() { return buffer; }
int rpc_buffer_capacity() { return capacity; }
int rpc_buffer_growths() { return growths; }
int rpc_cursor() { return cursor; }

void rpc_report(const char* text) {
  std::fprintf(stderr, "RPC: %s\n", text ? text : "");
  std::fflush(stderr);
}

// Text beyond 1023 characters is cut off.
void rpc_reportf(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  rpc_report(text);
}

// Returns zeroed memory or aborts, so callers need no check. A size of 0 or less counts as a
// failure.
void* rpc_calloc(int size) {
  void* p = size > 0 ? std::calloc(static_cast<std::size_t>(size), 1) : nullptr;
  if (!p) {
    rpc_reportf("cannot allocate memory (%d bytes) for message", size);
    std::abort();
  }
  return p;
}

void* rpc_realloc(void* p, int size) {
  if (!p) return rpc_calloc(size);
  void* q = size > 0 ? std::realloc(p, static_cast<std::size_t>(size)) : nullptr;
  if (!q) {
    rpc_reportf("cannot reallocate memory (%d bytes) for message", size);
    std::abort();
  }
  return q;
}

// ---- Building ----------------------------------------------------------------

void rpc_begin_message(int type, const char* name) {
  // head.length still holds the previous message's value until rpc_finish_message sets it.
  head.type = type;
  copy_name(head.name, name);
  cursor = 0;
}

void rpc_begin_call(const char* name) { rpc_begin_message(MESSAGE_CALL, name); }
void rpc_begin_return(const char* name) { rpc_begin_message(MESSAGE_RETURN, name); }
void rpc_begin_exit() { rpc_begin_message(MESSAGE_EXIT, ""); }

// The word holds kind and size and stands directly before the element's bytes, with no padding
// between elements.
void rpc_put_attribute(int kind, int n) {
  if (capacity < cursor + 4) grow(cursor + 260);
  std::uint32_t word = rpc_attribute_word(kind, n);
  std::memcpy(buffer + cursor, &word, 4);
  cursor += 4;
}

// A null src writes n zero bytes, so the element keeps its full size and the ones after it keep
// their places. src must not point into the buffer, which rpc_reserve may move.
void rpc_put_bytes(const void* src, int n) {
  if (n <= 0) return;
  rpc_reserve(n);
  if (src)
    std::memcpy(buffer + cursor, src, static_cast<std::size_t>(n));
  else
    std::memset(buffer + cursor, 0, static_cast<std::size_t>(n));
  cursor += n;
}

// The extra 256 bytes spare a reallocation for each small element. With capacity 300 and cursor
// 100, asking for 250 needs 350 and grows the buffer to 606.
void rpc_reserve(int n) {
  if (n > 0 && capacity < cursor + n) grow(cursor + n + 256);
}

void rpc_put_element(int kind, const void* src, int n) {
  rpc_put_attribute(kind, n);
  rpc_put_bytes(src, n);
}

void rpc_put_value(const void* src, int n) { rpc_put_element(RPC_ATTR_VALUE, src, n); }
void rpc_put_string(const void* src, int n) { rpc_put_element(RPC_ATTR_STRING, src, n); }
void rpc_put_pointer(const void* src, int n) { rpc_put_element(RPC_ATTR_POINTER, src, n); }
void rpc_put_result(const void* src) { rpc_put_element(RPC_ATTR_RESULT, src, RPC_RESULT_SIZE); }

// Must come before sending, as rpc_write_message copies head.length bytes. The cursor goes back to
// 0 so that the reply is read from its start.
int rpc_finish_message() {
  head.length = cursor;
  cursor = 0;
  return head.length;
}

// ---- Reading -----------------------------------------------------------------

void rpc_rewind() { cursor = 0; }
void rpc_reset_cursor() { cursor = 0; }

// The expected name is cut by the same copy_name as the sent one, so a name too long for the field
// still matches. A mismatch is only reported; reading goes on.
void rpc_check_return(const char* name) {
  char expected[RPC_NAME_SIZE];
  copy_name(expected, name);
  if (std::strncmp(head.name, expected, RPC_NAME_SIZE) != 0)
    rpc_reportf("wrong return: expecting %s, seeing %s", expected, head.name);
  cursor = 0;
}

void rpc_check_remaining(int n) {
  int remaining = head.length - cursor;
  if (remaining < n) rpc_reportf("packet too short: expecting %d, seeing %d bytes", n, remaining);
}

// A short payload fills only the start of dst and leaves the rest as it was. With length 10,
// cursor 6 and n 8, 4 bytes are copied, the cursor moves to 14 and rpc_end_message reports 4
// missing.
void rpc_get_bytes(void* dst, int n) {
  if (n <= 0) return;
  int remaining = head.length - cursor;
  if (remaining < n) rpc_reportf("packet too short: expecting %d, seeing %d bytes", n, remaining);
  // Take nothing from outside the payload nor outside the buffer.
  int available = remaining < n ? remaining : n;
  if (cursor >= 0 && cursor < capacity && available > capacity - cursor) available = capacity - cursor;
  if (available > 0 && cursor >= 0 && dst) std::memcpy(dst, buffer + cursor, static_cast<std::size_t>(available));
  // The cursor moves as if the element were whole, so rpc_end_message can
  // tell how much was missing; it stays far from overflowing.
  if (cursor < (1 << 30)) cursor += n;
}

void rpc_check_attribute(int kind, int n) {
  std::uint32_t expected = rpc_attribute_word(kind, n);
  // Taken before rpc_get_bytes moves the cursor. A cut-off word has already been reported there as
  // too short, so it is not reported again as wrong.
  bool whole = head.length - cursor >= 4;
  std::uint32_t word = 0;
  rpc_get_bytes(&word, 4);
  if (whole && word != expected) rpc_reportf("wrong attributes: expecting %x, seeing %x", expected, word);
}

// n comes from the caller, not from the message, so a wrong attribute word cannot make the copy
// run past dst.
void rpc_get_element(int kind, void* dst, int n) {
  rpc_check_attribute(kind, n);
  rpc_get_bytes(dst, n);
}

void rpc_get_value(void* dst, int n) { rpc_get_element(RPC_ATTR_VALUE, dst, n); }
void rpc_get_string(void* dst, int n) { rpc_get_element(RPC_ATTR_STRING, dst, n); }
void rpc_get_pointer(void* dst, int n) { rpc_get_element(RPC_ATTR_POINTER, dst, n); }
void rpc_get_result(void* dst) { rpc_get_element(RPC_ATTR_RESULT, dst, RPC_RESULT_SIZE); }

// Compares what was read with what was sent, in both directions, and rewinds for the next message.
void rpc_end_message() {
  int diff = head.length - cursor;
  if (diff > 0)
    rpc_reportf("incorrect packet size: %d %s bytes", diff, "extra");
  else if (diff < 0)
    rpc_reportf("incorrect packet size: %d %s bytes", -diff, "missing");
  cursor = 0;
}

// Each element's data is both source and destination: the reply must bring the same elements in
// the same order, then the result. Only a failed send or wait returns -1; a malformed reply is
// reported and still returns 0.
int rpc_call_elements(int connection, const char* name, const rpc_element_s* elements, int count, int* result) {
  rpc_begin_call(name);
  for (int i = 0; i < count; ++i) rpc_put_element(elements[i].kind, elements[i].data, elements[i].size);
  rpc_finish_message();
  if (rpc_Call_send(connection) != 0) return -1;
  rpc_check_return(name);
  for (int i = 0; i < count; ++i) rpc_get_element(elements[i].kind, elements[i].data, elements[i].size);
  // Zeroed so that a reply without a result yields 0 instead of stray bytes.
  unsigned char r[RPC_RESULT_SIZE] = {};
  rpc_get_result(r);
  rpc_end_message();
  if (result) std::memcpy(result, r, 4);
  return 0;
}
