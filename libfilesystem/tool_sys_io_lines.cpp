// Reading through the file layer: the tool_sys_io forms, one character of
// read-ahead, stream comparison, size by reading and the logical-line reader.
#include <cstdarg>
#include <cstdio>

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

  bool append(char c) {
    if (length == room) {
      char* grown = static_cast<char*>(tool_realloc(text, room + 256 + 1, "tool_sys_io", __LINE__));
      if (!grown) return false;
      text = grown;
      room += 256;
    }
    text[length++] = c;
    text[length] = 0;
    return true;
  }
};

// The comment kinds that are open, grown in steps of 25.
struct comment_stack {
  int* kinds = nullptr;
  int depth = 0;
  int room = 0;

  ~comment_stack() { tool_free(kinds, "tool_sys_io", __LINE__); }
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

  comment_stack comments;
  bool comment_on_line = false;
  for (;;) {
    int c = tool_sys_io_getc(f);
    if (c == -1) break;
    int kind = 0;
    if (comments.depth == 0) {
      if (tool_is_line_end(c, f)) {
        if (buf.length > 0 || (keep_empty && !comment_on_line)) return buf.text;
        comment_on_line = false;
      } else if (tool_is_comment_start(c, f, flags, &kind)) {
        if (!comments.push(kind)) break;
        comment_on_line = true;
      } else if (!buf.append(static_cast<char>(c))) {
        fprintf(stderr, "Error: tool_read_logical_line: Memory allocation failed!\n");
        break;
      }
    } else if (comments.top() == 1) {
      if (tool_is_line_end(c, f)) continue;
      if (tool_is_comment_start(c, f, flags, &kind)) {
        if (!comments.push(kind)) break;
      } else if (tool_is_block_comment_end(c, f)) {
        --comments.depth;
      }
    } else {
      // A line comment: the rest of the physical line goes.
      bool newline = tool_skip_to_line_end(c, f, nullptr);
      (void)newline;
      --comments.depth;
      // Text is given only outside every comment; inside a block comment the
      // reading goes on.
      if (comments.depth == 0) {
        if (buf.length > 0) return buf.text;
        comment_on_line = false;
      }
    }
  }
  if (buf.length > 0 || handed_in) return buf.text;
  return release(buf.text);
}
