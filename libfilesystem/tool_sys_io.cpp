// Gzip-transparent file streams: each operation asks whether the handle is a
// registered gzip one and calls zlib or the C runtime accordingly.
#include "libfilesystem/tool_sys_io.h"

#include <zlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_paths.h"
#include "platform/text_mode.h"
#include "tools/interface/tool_memory.h"

namespace {

// One entry for each open gzip handle. Callers hold a TOOL_FILE pointer that is really either a
// gzFile or a FILE, and nothing in the pointer tells which. This list is the only record, so a
// handle has to be in it from opening until just before closing. The list and the buffers below
// are shared by all calls and have no lock.
struct gz_node {
  const TOOL_FILE* handle;
  int flag;
  gz_node* next;
};

gz_node* g_gz_list = nullptr;
// The last handle found or added, which spares the walk through the list when the same file is
// used many times in a row.
const TOOL_FILE* g_gz_last = nullptr;

// The mode less its 'z' letters.
char g_mode[20];
// Formatted output of tool_fprintf.
char g_format[32768];

FILE* c_stream(TOOL_FILE* f) { return reinterpret_cast<FILE*>(f); }
gzFile gz_stream(TOOL_FILE* f) { return reinterpret_cast<gzFile>(f); }

// size * count bytes through a gzread/gzwrite-like op(done, piece): zlib takes
// an unsigned count, so large transfers go in pieces. The bytes moved, up to
// the first failing piece; 0 when size * count overflows.
template <class Op>
size_t gz_in_pieces(size_t size, size_t count, Op op) {
  // The product can wrap round; dividing it back by count shows that, with count 0 left out to
  // avoid a division by zero.
  size_t bytes = size * count;
  if (count && bytes / count != size) return 0;
  size_t done = 0;
  while (done < bytes) {
    // Pieces of at most 1 GiB fit the unsigned count and also the int result. A transfer of 2.5
    // GiB takes three calls.
    size_t piece = bytes - done > (1u << 30) ? (1u << 30) : bytes - done;
    int n = op(done, static_cast<unsigned>(piece));
    // 0 is the end of the data and a negative value an error; both keep what was moved before.
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

// Copies the mode without 'z' into g_mode; false when it doesn't fit with
// room for a level digit and the terminator.
bool strip_z(const char* mode) {
  size_t n = 0;
  for (const char* p = mode; *p; ++p) {
    if (*p == 'z') continue;
    // At most 18 characters fit: the terminator then sits at index 18, or at 19 once a level digit
    // is added.
    if (n >= sizeof g_mode - 2) return false;
    g_mode[n++] = *p;
  }
  g_mode[n] = 0;
  return true;
}

}  // namespace

bool tool_gz_is_registered(const TOOL_FILE* f) {
  if (!f) return false;
  if (f == g_gz_last) return true;
  for (gz_node* n = g_gz_list; n; n = n->next) {
    if (n->handle == f) {
      g_gz_last = f;
      return true;
    }
  }
  return false;
}

bool tool_gz_register(TOOL_FILE* f) {
  gz_node* n = static_cast<gz_node*>(tool_calloc(sizeof(gz_node), "tool_sys_io", __LINE__));
  if (!n) return false;
  n->handle = f;
  n->flag = 1;
  n->next = g_gz_list;
  g_gz_list = n;
  // A new handle is likely to be used next, so it becomes the remembered one at once.
  g_gz_last = f;
  return true;
}

void tool_gz_unregister(const TOOL_FILE* f) {
  // Walks over the links rather than the entries, so the first entry is taken out in the same way
  // as a later one.
  for (gz_node** link = &g_gz_list; *link; link = &(*link)->next) {
    if ((*link)->handle == f) {
      gz_node* n = *link;
      *link = n->next;
      tool_free(n, "tool_sys_io", __LINE__);
      break;
    }
  }
  // A remembered pointer would otherwise still count as registered after its entry is gone.
  if (g_gz_last == f) g_gz_last = nullptr;
}

bool tool_is_gzip_file(const char* path, const char* mode) {
  if (!path || !mode) return false;
  bool z = strchr(mode, 'z') != nullptr;
  FILE* f = plat_fopen(path, "r");
  if (!f) return z;
  int b0 = fgetc(f);
  int b1 = b0 == EOF ? EOF : fgetc(f);
  fclose(f);
  // A missing or empty file has no bytes to judge by, so the 'z' in the mode decides.
  if (b0 == EOF) return z;
  // 31 and 139 are the two bytes every gzip file starts with. A file with other content isn't
  // gzip, even if the mode has a 'z'.
  return b0 == 31 && b1 == 139;
}

bool tool_is_gzip_file(const char* path) { return tool_is_gzip_file(path, "r"); }

TOOL_FILE* tool_fopen(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  // Reading and appending go by what the file holds, so "rz" on a plain file opens a C stream.
  // Writing starts afresh, so only the 'z' counts.
  bool gzip = (strchr(mode, 'a') || strchr(mode, 'r')) ? tool_is_gzip_file(path, mode)
                                                       : strchr(mode, 'z') != nullptr;
  if (!strip_z(mode)) return nullptr;
  if (!gzip) return reinterpret_cast<TOOL_FILE*>(plat_fopen(path, g_mode));
  // Without a digit in the mode, level 1 is used, zlib's fastest: "wbz" becomes "wb1".
  if (!strpbrk(g_mode, "0123456789")) strcat(g_mode, "1");
  std::string sys = plat_system_path(path);
  gzFile gz = gzopen(sys.c_str(), g_mode);
  if (!gz) return nullptr;
  TOOL_FILE* f = reinterpret_cast<TOOL_FILE*>(gz);
  if (!tool_gz_register(f)) {
    // Without its list entry the handle would be taken for a C stream.
    gzclose(gz);
    return nullptr;
  }
  return f;
}

int tool_fclose(TOOL_FILE* f) {
  if (!f) return 0;
  if (tool_gz_is_registered(f)) {
    // Has to come before gzclose: the memory may be reused for a new C stream, which would then be
    // taken for a gzip handle.
    tool_gz_unregister(f);
    return gzclose(gz_stream(f));
  }
  return fclose(c_stream(f));
}

int tool_ferror(TOOL_FILE* f) {
  if (!f) return -1;
  if (tool_gz_is_registered(f)) {
    int err = Z_OK;
    const char* msg = gzerror(gz_stream(f), &err);
    // Reaching the end of the compressed data isn't an error.
    if (err == Z_STREAM_END) return 0;
    if (err == Z_OK) return (msg && *msg) ? -1 : 0;
    return err;
  }
  return ferror(c_stream(f));
}

int tool_feof(TOOL_FILE* f) {
  if (!f) return -1;
  // As with feof, this turns true only after a read has tried to go past the end.
  if (tool_gz_is_registered(f)) return gzeof(gz_stream(f));
  return feof(c_stream(f));
}

int tool_fflush(TOOL_FILE* f) {
  if (!f) return 0;
  // Z_FINISH completes the gzip stream; a later write starts a new one behind it in the same file.
  if (tool_gz_is_registered(f)) return gzflush(gz_stream(f), Z_FINISH);
  return fflush(c_stream(f));
}

size_t tool_fread(void* buffer, size_t size, size_t count, TOOL_FILE* f) {
  if (!f || !buffer) return 0;
  if (tool_gz_is_registered(f)) {
    return gz_in_pieces(size, count, [&](size_t done, unsigned piece) {
      return gzread(gz_stream(f), static_cast<char*>(buffer) + done, piece);
    });
  }
  return fread(buffer, size, count, c_stream(f));
}

size_t tool_fwrite(const void* data, size_t size, size_t count, TOOL_FILE* f) {
  if (!f || !data) return 0;
  if (tool_gz_is_registered(f)) {
    return gz_in_pieces(size, count, [&](size_t done, unsigned piece) {
      return gzwrite(gz_stream(f), static_cast<const char*>(data) + done, piece);
    });
  }
  return fwrite(data, size, count, c_stream(f));
}

long tool_fseek(TOOL_FILE* f, long offset, int origin) {
  if (!f) return -1;
  // gzseek returns the new position, while the C branch gives 0, so only a negative result means
  // failure in both. Offsets count uncompressed bytes, and zlib doesn't support seeking from the
  // end.
  if (tool_gz_is_registered(f)) return static_cast<long>(gzseek(gz_stream(f), offset, origin));
  return fseek(c_stream(f), offset, origin) == 0 ? 0 : -1;
}

long tool_ftell(TOOL_FILE* f) {
  if (!f) return -1;
  if (tool_gz_is_registered(f)) return static_cast<long>(gztell(gz_stream(f)));
  return ftell(c_stream(f));
}

char* tool_fgets(char* buffer, int size, TOOL_FILE* f) {
  if (!f || !buffer || size <= 0) return nullptr;
  if (tool_gz_is_registered(f)) return gzgets(gz_stream(f), buffer, size);
  return fgets(buffer, size, c_stream(f));
}

int tool_fgetc(TOOL_FILE* f) {
  if (!f) return -1;
  // gzgetc is zlib's one-byte read with its fast path over the output buffer.
  if (tool_gz_is_registered(f)) return gzgetc(gz_stream(f));
  return getc(c_stream(f));
}

int tool_fputc(int c, TOOL_FILE* f) {
  if (!f) return -1;
  if (tool_gz_is_registered(f)) return gzputc(gz_stream(f), c);
  return putc(c, c_stream(f));
}

static int format_and_write(TOOL_FILE* f, const char* format, va_list args) {
  if (!f || !format) return 0;
  int n = vsnprintf(g_format, sizeof g_format, format, args);
  if (n <= 0) return 0;
  // vsnprintf returns the length the whole text would need. A text of 40000 characters is
  // therefore cut to the 32767 that the buffer holds beside its terminator.
  size_t len = static_cast<size_t>(n) < sizeof g_format ? static_cast<size_t>(n) : sizeof g_format - 1;
  // Goes through tool_fwrite, so the same text reaches either kind of handle.
  tool_fwrite(g_format, 1, len, f);
  return 0;
}

int tool_fprintf(TOOL_FILE* f, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int r = format_and_write(f, format, args);
  va_end(args);
  return r;
}

int tool_sys_io_fprintf(TOOL_FILE* f, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int r = format_and_write(f, format, args);
  va_end(args);
  return r;
}
