// Windows text-mode streams over a file descriptor; see text_mode.h.
// The stream is unbuffered at the stdio level and keeps its own read buffer,
// so that positions reported by ftell are exact byte offsets of the file.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include "platform/text_mode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_paths.h"

namespace {

struct text_stream {
  int fd;
  size_t rpos = 0;
  size_t rend = 0;
  bool pending_cr = false;  // a CR read whose next byte is not known yet
  char raw[16384];
};

// Raw file position of the next byte the reader has not delivered.
off_t logical_position(text_stream* t) {
  off_t pos = lseek(t->fd, 0, SEEK_CUR);
  if (pos < 0) return pos;
  return pos - static_cast<off_t>(t->rend - t->rpos) - (t->pending_cr ? 1 : 0);
}

// Drops read-ahead and puts the descriptor where the reader stands.
bool settle(text_stream* t) {
  if (t->rpos == t->rend && !t->pending_cr) return true;
  off_t pos = logical_position(t);
  if (pos < 0 || lseek(t->fd, pos, SEEK_SET) < 0) return false;
  t->rpos = t->rend = 0;
  t->pending_cr = false;
  return true;
}

ssize_t text_read(void* cookie, char* buf, size_t size) {
  text_stream* t = static_cast<text_stream*>(cookie);
  size_t out = 0;
  while (out < size) {
    if (t->rpos == t->rend) {
      if (out > 0 && !t->pending_cr) break;
      ssize_t n;
      do {
        n = read(t->fd, t->raw, sizeof t->raw);
      } while (n < 0 && errno == EINTR);
      if (n < 0) return out > 0 ? static_cast<ssize_t>(out) : -1;
      if (n == 0) {
        if (t->pending_cr) {
          t->pending_cr = false;
          buf[out++] = '\r';
        }
        break;
      }
      t->rpos = 0;
      t->rend = static_cast<size_t>(n);
    }
    char c = t->raw[t->rpos++];
    if (t->pending_cr) {
      t->pending_cr = false;
      if (c == '\n') {
        buf[out++] = '\n';
        continue;
      }
      buf[out++] = '\r';
      if (out == size) {
        --t->rpos;
        break;
      }
    }
    if (c == '\r') {
      t->pending_cr = true;
      continue;
    }
    buf[out++] = c;
  }
  return static_cast<ssize_t>(out);
}

bool write_all(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

ssize_t text_write(void* cookie, const char* buf, size_t size) {
  text_stream* t = static_cast<text_stream*>(cookie);
  if (!settle(t)) return 0;
  char out[8192];
  size_t used = 0;
  for (size_t i = 0; i < size; ++i) {
    if (used + 2 > sizeof out) {
      if (!write_all(t->fd, out, used)) return 0;
      used = 0;
    }
    if (buf[i] == '\n') out[used++] = '\r';
    out[used++] = buf[i];
  }
  if (used && !write_all(t->fd, out, used)) return 0;
  return static_cast<ssize_t>(size);
}

int text_seek(void* cookie, off64_t* offset, int whence) {
  text_stream* t = static_cast<text_stream*>(cookie);
  off_t target;
  if (whence == SEEK_CUR) {
    off_t cur = logical_position(t);
    if (cur < 0) return -1;
    target = lseek(t->fd, cur + static_cast<off_t>(*offset), SEEK_SET);
  } else {
    target = lseek(t->fd, static_cast<off_t>(*offset), whence);
  }
  if (target < 0) return -1;
  t->rpos = t->rend = 0;
  t->pending_cr = false;
  *offset = target;
  return 0;
}

int text_close(void* cookie) {
  text_stream* t = static_cast<text_stream*>(cookie);
  int r = close(t->fd);
  delete t;
  return r;
}

// open(2) flags of an fopen mode; false for a mode that is not one. An 'x'
// after 'w' creates the file exclusively, as C11 and the Windows runtime read it.
bool open_flags(const char* mode, int* flags) {
  bool plus = strchr(mode, '+') != nullptr;
  switch (mode[0]) {
    case 'r': *flags = plus ? O_RDWR : O_RDONLY; break;
    case 'w': *flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': *flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: return false;
  }
  for (const char* p = mode + 1; *p; ++p) {
    if (*p == 'x' && mode[0] == 'w')
      *flags |= O_EXCL;
    else if (*p != '+')
      return false;
  }
  *flags |= O_CLOEXEC;
  return true;
}

// The mode without 'b' and 't' (m), whether it asked for binary, and its
// open(2) flags; false, with errno EINVAL, for a mode that is not one.
bool parse_mode(const char* mode, std::string* m, bool* binary, int* flags) {
  *binary = false;
  m->clear();
  for (const char* p = mode; p && *p; ++p) {
    if (*p == 'b')
      *binary = true;
    else if (*p != 't')
      *m += *p;
  }
  if (!m->empty() && open_flags(m->c_str(), flags)) return true;
  errno = EINVAL;
  return false;
}

// A stream over the open descriptor (taken over: closed with the stream, or
// here when no stream comes of it). A folder is not a file that opens.
FILE* stream_over(int fd, const std::string& m, bool binary) {
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    errno = EISDIR;
    return nullptr;
  }
  std::string c_mode;
  for (char ch : m)
    if (ch != 'x') c_mode += ch;
  if (binary) {
    FILE* f = fdopen(fd, (c_mode + "b").c_str());
    if (!f) close(fd);
    return f;
  }
  text_stream* t = new text_stream;
  t->fd = fd;
  cookie_io_functions_t io{text_read, text_write, text_seek, text_close};
  FILE* f = fopencookie(t, c_mode.c_str(), io);
  if (!f) {
    close(fd);
    delete t;
    return nullptr;
  }
  setvbuf(f, nullptr, _IONBF, 0);
  return f;
}

// plainOnly: anything but a plain file is refused once open (EISDIR, EINVAL).
FILE* open_path(const char* path, const char* mode, int extra_flags, bool plainOnly) {
  std::string m;
  bool binary;
  int flags;
  if (!path) {
    errno = EINVAL;
    return nullptr;
  }
  if (!parse_mode(mode, &m, &binary, &flags)) return nullptr;
  // A file written in place, or only as a plain file, is emptied only once it is known to be one that may be
  // written (a device put at the name meanwhile is never truncated).
  const bool truncate = plainOnly && (flags & O_TRUNC);
  const int fd = open(plat_system_path(path).c_str(), (flags | extra_flags) & ~(truncate ? O_TRUNC : 0), 0666);
  if (fd < 0) return nullptr;
  if (plainOnly) {
    // Only a plain file is written in place or read as data: a pipe (opened
    // without waiting for a reader) or a device is refused like a link.
    struct stat st;
    const bool status = fstat(fd, &st) == 0;
    if (!status || !S_ISREG(st.st_mode)) {
      close(fd);
      errno = status && S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
      return nullptr;
    }
    // A file of several names (a hard link planted at this one) would be written through to the other.
    if ((extra_flags & O_NOFOLLOW) && st.st_nlink > 1) {
      close(fd);
      errno = EMLINK;
      return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (truncate && ftruncate(fd, 0) != 0) {
      const int error = errno;
      close(fd);
      errno = error;
      return nullptr;
    }
  }
  return stream_over(fd, m, binary);
}

}  // namespace

FILE* plat_fopen(const char* path, const char* mode) {
  return open_path(path, mode, 0, false);
}

FILE* plat_fopen_no_link(const char* path, const char* mode) {
  return open_path(path, mode, O_NOFOLLOW | O_NONBLOCK, true);
}

FILE* plat_fopen_regular(const char* path, const char* mode) {
  if (!path) {
    errno = EINVAL;
    return nullptr;
  }
  struct stat st;
  if (stat(plat_system_path(path).c_str(), &st) != 0) {
    // A missing name is made by a mode that makes files (through a link that leads nowhere, the file it names),
    // and checked once open as any other.
    const bool makes = mode && (mode[0] == 'w' || mode[0] == 'a');
    return errno == ENOENT && makes ? open_path(path, mode, O_NONBLOCK, true) : nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return nullptr;
  }
  // Swapped for a pipe since: O_NONBLOCK keeps the open from waiting on it,
  // and the plain-file check of open_path refuses it.
  return open_path(path, mode, O_NONBLOCK, true);
}

FILE* plat_fdopen(int fd, const char* mode) {
  std::string m;
  bool binary;
  int flags;
  if (fd >= 0 && parse_mode(mode, &m, &binary, &flags)) return stream_over(fd, m, binary);
  if (fd >= 0) close(fd);
  errno = EINVAL;
  return nullptr;
}
