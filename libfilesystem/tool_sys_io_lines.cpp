// Reading through the file layer: the tool_sys_io forms, one character of
// read-ahead, stream comparison, size by reading and the logical-line reader.
#include <zlib.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "libfilesystem/tool_sys_io.h"
#include "tools/interface/tool_memory.h"

namespace {

// tool_pushback: one character (-1 when empty) and the handle it belongs to.
int g_pushback = -1;
TOOL_FILE* g_pushback_handle = nullptr;

void forget_pushback(TOOL_FILE* f) {
  if (g_pushback_handle == f) {
    g_pushback = -1;
    g_pushback_handle = nullptr;
  }
}

bool has_pushback(TOOL_FILE* f) { return g_pushback != -1 && g_pushback_handle == f; }

}  // namespace

TOOL_FILE* tool_sys_io_open(const char* path, const char* mode) {
  if (!path) return nullptr;
  return tool_fopen(path, mode ? mode : "r");
}

bool tool_sys_io_close(TOOL_FILE** f) {
  if (!f || !*f) return false;
  forget_pushback(*f);
  int r = tool_fclose(*f);
  *f = nullptr;
  return r == 0;
}

int tool_sys_io_feof(TOOL_FILE* f) { return f ? tool_feof(f) : -1; }
int tool_sys_io_ferror(TOOL_FILE* f) { return f ? tool_ferror(f) : -1; }
int tool_sys_io_fflush(TOOL_FILE* f) { return f ? tool_fflush(f) : 0; }
char* tool_sys_io_fgets(char* buffer, int size, TOOL_FILE* f) {
  return f && buffer ? tool_fgets(buffer, size, f) : nullptr;
}
int tool_sys_io_fputc(int c, TOOL_FILE* f) { return f ? tool_fputc(c, f) : -1; }
size_t tool_sys_io_fread(void* buffer, size_t size, size_t count, TOOL_FILE* f) {
  return f && buffer ? tool_fread(buffer, size, count, f) : 0;
}
size_t tool_sys_io_fwrite(const void* data, size_t size, size_t count, TOOL_FILE* f) {
  return f && data ? tool_fwrite(data, size, count, f) : 0;
}
long tool_sys_io_fseek(TOOL_FILE* f, long offset, int origin) {
  return f ? tool_fseek(f, offset, origin) : -1;
}
long tool_sys_io_ftell(TOOL_FILE* f) { return f ? tool_ftell(f) : -1; }

int tool_sys_io_getc(TOOL_FILE* f) {
  if (has_pushback(f)) {
    int c = g_pushback;
    g_pushback = -1;
    g_pushback_handle = nullptr;
    return c;
  }
  return tool_fgetc(f);
}

int tool_sys_io_ungetc(int c, TOOL_FILE* f) {
  g_pushback = c < 0 ? -1 : c;
  g_pushback_handle = c < 0 ? nullptr : f;
  return c;
}

bool tool_is_line_end(int c, TOOL_FILE* f) {
  if (c == '\n') return true;
  if (c != '\r') return false;
  int next = tool_sys_io_getc(f);
  if (next == '\n') return true;
  tool_sys_io_ungetc(next, f);
  return false;
}

bool tool_is_block_comment_end(int c, TOOL_FILE* f) {
  if (c != '*') return false;
  int next = tool_sys_io_getc(f);
  if (next == '/') return true;
  tool_sys_io_ungetc(next, f);
  return false;
}

bool tool_is_comment_start(int c, TOOL_FILE* f, int flags, int* kind) {
  if (c == '/' && (flags & 3)) {
    int next = tool_sys_io_getc(f);
    if (next == '/' && (flags & 2)) {
      if (kind) *kind = 2;
      return true;
    }
    if (next == '*' && (flags & 1)) {
      if (kind) *kind = 1;
      return true;
    }
    tool_sys_io_ungetc(next, f);
  }
  if (c == '#' && (flags & 4)) {
    if (kind) *kind = 4;
    return true;
  }
  return false;
}

bool tool_skip_to_line_end(int c, TOOL_FILE* f, int* at_end) {
  while (c != '\n') {
    c = tool_sys_io_getc(f);
    if (c == -1) {
      tool_sys_io_ungetc(c, f);
      if (at_end) {
        *at_end = 1;
        return false;
      }
      return true;
    }
  }
  return true;
}

int tool_compare_streams(TOOL_FILE* a, TOOL_FILE* b, long count) {
  if (!a && !b) return 0;
  if (!a) return -1;
  if (!b) return 1;
  int ca = 0;
  int cb = 0;
  for (long i = 0; count < 0 || i < count; ++i) {
    ca = tool_sys_io_getc(a);
    cb = tool_sys_io_getc(b);
    if (ca != cb || ca == -1) break;
  }
  int diff = ca - cb;
  if (diff == 0 && ca == -1) {
    // Both "ended": an end that was a read error is no match.
    if (tool_ferror(a) != 0) return -1;
    if (tool_ferror(b) != 0) return 1;
  }
  return diff;
}

int tool_compare_files(const char* path_a, const char* path_b) {
  TOOL_FILE* a = path_a ? tool_fopen(path_a, "rb") : nullptr;
  TOOL_FILE* b = path_b ? tool_fopen(path_b, "rb") : nullptr;
  int r = tool_compare_streams(a, b, -1);
  tool_sys_io_close(&a);
  tool_sys_io_close(&b);
  return r;
}

long tool_file_size_by_reading(const char* path) {
  if (!path) return 0;
  TOOL_FILE* f = tool_fopen(path, "rb");
  if (!f) return 0;
  long size = 0;
  char buf[16384];
  size_t n;
  while ((n = tool_fread(buf, 1, sizeof buf, f)) > 0) size += static_cast<long>(n);
  if (tool_ferror(f) != 0) size = -1;
  tool_sys_io_close(&f);
  return size;
}

namespace {

// The line under construction: a dynamic C string grown in steps of 256.
struct line_buffer {
  char* text;
  int length;
  int room;  // characters it can hold besides the terminator

  bool grow() {
    char* grown = static_cast<char*>(tool_realloc(text, room + 256 + 1, "tool_sys_io", __LINE__));
    if (!grown) return false;
    text = grown;
    room += 256;
    return true;
  }
  bool append(char c) { return append(&c, 1); }
  // False when memory ran out; what fitted is kept, as if appended one by one.
  bool append(const char* s, int n) {
    while (n > 0) {
      if (length == room && !grow()) return false;
      const int part = n < room - length ? n : room - length;
      memcpy(text + length, s, static_cast<size_t>(part));
      length += part;
      s += part;
      n -= part;
    }
    text[length] = 0;
    return true;
  }
};

// The comment kinds that are open, grown in steps of 25.
struct comment_stack {
  int* kinds = nullptr;
  int depth = 0;
  int room = 0;

  ~comment_stack() {
    if (kinds) tool_free(kinds, "tool_sys_io", __LINE__);
  }
  bool push(int kind) {
    if (depth == room) {
      int* grown = static_cast<int*>(
          tool_realloc(kinds, static_cast<int>(sizeof(int)) * (room + 25), "tool_sys_io", __LINE__));
      if (!grown) return false;
      kinds = grown;
      room += 25;
    }
    kinds[depth++] = kind;
    return true;
  }
  int top() const { return depth ? kinds[depth - 1] : 0; }
};

char* release(char* text) {
  tool_free(text, "tool_sys_io", __LINE__);
  return nullptr;
}

// Physical lines are read in pieces into one buffer that holds '\n' wherever
// the last read wrote nothing. A read writes its bytes and a terminating zero,
// and a '\n' only as its last byte; so the zero that ends a piece is the one
// followed by two '\n' (or by the buffer's end), whatever zeros the text holds,
// and a read that fails part way has written the bytes before the first '\n'.
const int kPieceSize = 4096;
char g_piece[kPieceSize + 16];  // room for the scans' last sixteen bytes
int g_piece_written = kPieceSize;  // bytes to reset before the next read

// Bytes that end a run of plain text, per comment flags (& 7): outside any
// comment (row 0) and inside a block comment (row 1); four each, repeated.
const unsigned char kStops[8][2][4] = {
    {{'\n', '\r', '\n', '\n'}, {'\r', '*', '\r', '\r'}}, {{'\n', '\r', '/', '/'}, {'\r', '*', '/', '/'}},
    {{'\n', '\r', '/', '/'}, {'\r', '*', '/', '/'}},     {{'\n', '\r', '/', '/'}, {'\r', '*', '/', '/'}},
    {{'\n', '\r', '#', '#'}, {'\r', '*', '#', '#'}},     {{'\n', '\r', '/', '#'}, {'\r', '*', '/', '#'}},
    {{'\n', '\r', '/', '#'}, {'\r', '*', '/', '#'}},     {{'\n', '\r', '/', '#'}, {'\r', '*', '/', '#'}},
};

// The index of the first stop byte in p[0, n), or n; sixteen bytes at a time,
// so p must have 15 more bytes readable past n.
int first_stop(const char* p, int n, const unsigned char (&stop)[4]) {
  typedef unsigned char block __attribute__((vector_size(16)));
  const block s0 = block{} + stop[0], s1 = block{} + stop[1], s2 = block{} + stop[2], s3 = block{} + stop[3];
  for (int i = 0; i < n; i += 16) {
    block x;
    memcpy(&x, p + i, sizeof x);
    const auto hit = (x == s0) | (x == s1) | (x == s2) | (x == s3);
    uint64_t any[2];
    memcpy(any, &hit, sizeof any);
    if (any[0] | any[1]) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
      const int k = any[0] ? __builtin_ctzll(any[0]) / 8 : 8 + __builtin_ctzll(any[1]) / 8;
#else
      const int k = any[0] ? __builtin_clzll(any[0]) / 8 : 8 + __builtin_clzll(any[1]) / 8;
#endif
      return i + k < n ? i + k : n;
    }
  }
  return n;
}

// One call of the logical-line reader: the stream read in pieces of physical
// lines (never past the line end it stops at), scanned a run at a time.
class logical_line_reader {
 public:
  logical_line_reader(TOOL_FILE* f, line_buffer& line, int flags, int keep_empty)
      : f_(f), gzip_(tool_gz_is_registered(f)), line_(line), flags_(flags), keep_empty_(keep_empty) {}

  // 1 with a line in the buffer, 0 at the end of the file or when memory ran out.
  int read(int first) {
    for (;;) {
      int c = first;
      first = -1;
      if (c == -1) {
        if (pos_ == end_ && !fill()) break;
        if (comments_.depth == 0 || comments_.top() == 1) {
          const unsigned char(&stops)[4] = kStops[flags_ & 7][comments_.depth ? 1 : 0];
          const int run = pos_ + first_stop(g_piece + pos_, end_ - pos_, stops);
          if (comments_.depth == 0 && !line_.append(g_piece + pos_, run - pos_)) return out_of_memory();
          pos_ = run;
          if (pos_ == end_) continue;
        } else {
          // A line comment: the rest of the physical line goes.
          in_line_comment_ = true;
          const void* nl = memchr(g_piece + pos_, '\n', static_cast<size_t>(end_ - pos_));
          if (!nl) {
            pos_ = end_;
            continue;
          }
          pos_ = static_cast<int>(static_cast<const char*>(nl) - g_piece) + 1;
          in_line_comment_ = false;
          // Text is given only outside every comment; inside a block comment
          // the reading goes on.
          if (--comments_.depth == 0) {
            if (line_.length > 0) return 1;
            comment_on_line_ = false;
          }
          continue;
        }
        c = static_cast<unsigned char>(g_piece[pos_++]);
      }
      int kind = 0;
      if (comments_.depth == 0) {
        if (line_end(c)) {
          if (line_.length > 0 || (keep_empty_ && !comment_on_line_)) return 1;
          comment_on_line_ = false;
        } else if (comment_start(c, &kind)) {
          if (!comments_.push(kind)) return 0;
          comment_on_line_ = true;
        } else if (!line_.append(static_cast<char>(c))) {
          return out_of_memory();
        }
      } else if (!line_end(c)) {
        if (comment_start(c, &kind)) {
          if (!comments_.push(kind)) return 0;
        } else if (block_comment_end(c)) {
          --comments_.depth;
        }
      }
    }
    // The end of the file met while skipping a line comment is one more
    // look past a character.
    if (in_line_comment_) looked_past_ = true;
    return 0;
  }

  // Character by character, every look at the next character that did not
  // match went through the read-ahead slot, which that left empty.
  bool looked_past() const { return looked_past_; }

 private:
  // The next piece, up to and with the next line end at most; false at the end
  // of the file or after a read error.
  bool fill() {
    if (failed_) return false;
    memset(g_piece, '\n', static_cast<size_t>(g_piece_written));
    const int size = kPieceSize;
    // A handle of the layer is the zlib or C stream itself.
    char* got = gzip_ ? gzgets(reinterpret_cast<gzFile>(f_), g_piece, size)
                      : fgets(g_piece, size, reinterpret_cast<FILE*>(f_));
    int n;
    if (got) {
      n = static_cast<int>(strlen(g_piece));
      while (n + 1 < size && !(g_piece[n + 1] == '\n' && (n + 2 == size || g_piece[n + 2] == '\n')))
        n += 1 + static_cast<int>(strlen(g_piece + n + 1));
      g_piece_written = n + 1;
    } else {
      // The end of the file, or an error after the bytes before it.
      const void* nl = memchr(g_piece, '\n', static_cast<size_t>(size));
      n = nl ? static_cast<int>(static_cast<const char*>(nl) - g_piece) : size;
      g_piece_written = n;
      failed_ = true;
    }
    pos_ = 0;
    end_ = n;
    return n > 0;
  }
  int peek() { return pos_ < end_ || fill() ? static_cast<unsigned char>(g_piece[pos_]) : -1; }
  // The next character when it is c (consumed), as the read-ahead would give it.
  bool next_is(int c) {
    if (peek() == c) {
      ++pos_;
      return true;
    }
    looked_past_ = true;
    return false;
  }
  bool line_end(int c) { return c == '\n' || (c == '\r' && next_is('\n')); }
  bool comment_start(int c, int* kind) {
    if (c == '/' && (flags_ & 3)) {
      const int next = peek();
      if ((next == '/' && (flags_ & 2)) || (next == '*' && (flags_ & 1))) {
        ++pos_;
        *kind = next == '/' ? 2 : 1;
        return true;
      }
      looked_past_ = true;
    }
    if (c == '#' && (flags_ & 4)) {
      *kind = 4;
      return true;
    }
    return false;
  }
  bool block_comment_end(int c) { return c == '*' && next_is('/'); }
  int out_of_memory() {
    fprintf(stderr, "Error: tool_read_logical_line: Memory allocation failed!\n");
    return 0;
  }

  TOOL_FILE* f_;
  bool gzip_;
  line_buffer& line_;
  int flags_;
  int keep_empty_;
  comment_stack comments_;
  bool comment_on_line_ = false;
  bool in_line_comment_ = false;  // a line comment's skip has begun
  bool looked_past_ = false;
  bool failed_ = false;
  int pos_ = 0;
  int end_ = 0;
};

}  // namespace

char* tool_read_logical_line(TOOL_FILE* f, char* line, int flags, int keep_empty) {
  if (line) line[0] = 0;
  if (!f) return line;
  // At the end, or after a read error (a damaged gzip stream never reaches
  // its end), there is no further line.
  if ((tool_feof(f) || tool_ferror(f) != 0) && !has_pushback(f)) return release(line);

  // A buffer handed in is of unknown size: bring it to the first step.
  line_buffer buf{line, 0, 256};
  buf.text = static_cast<char*>(tool_realloc(line, 256 + 1, "tool_sys_io", __LINE__));
  if (!buf.text) {
    fprintf(stderr, "Error: tool_read_logical_line: Memory allocation failed!\n");
    return release(line);
  }
  buf.text[0] = 0;
  bool handed_in = line != nullptr;

  const int first = has_pushback(f) ? tool_sys_io_getc(f) : -1;
  logical_line_reader reader(f, buf, flags, keep_empty);
  const int got = reader.read(first);
  if (reader.looked_past()) tool_sys_io_ungetc(-1, f);
  if (got || buf.length > 0 || handed_in) return buf.text;
  return release(buf.text);
}
