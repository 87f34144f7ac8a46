// fopen with the Windows C runtime's text mode: unless the mode holds 'b',
// reading turns CR LF into LF and writing turns LF into CR LF. Positions
// (ftell, fseek) count the bytes of the file. Binary streams are plain stdio.
// On Windows it is the runtime's own fopen. The path goes through
// plat_system_path. Modes are the C runtime's: "r",
// "w", "a", each with an optional '+', 'b' or 't'; "wx" (and "w+x") creates
// the file exclusively, failing with EEXIST when the name is taken by
// anything, a symbolic link included (C11 and the Windows runtime alike).
#pragma once

#include <cstdio>

FILE* plat_fopen(const char* path, const char* mode);

// plat_fopen for a file that the process writes in place (the logs it
// appends to): the path's last element is never followed when it is a
// symbolic link, and only a plain file of one name opens. A link gives null
// with errno ELOOP, a file with more than one link (a hard link) EMLINK, a
// folder EISDIR, a pipe that nothing reads ENXIO (it is never waited on), any
// other pipe, a device or a socket EINVAL (file_error_text.h says each in
// words). Folders on the way are followed as plat_fopen does.
// Windows: CreateFileW with FILE_FLAG_OPEN_REPARSE_POINT, refused when
// GetFileInformationByHandle shows FILE_ATTRIBUTE_REPARSE_POINT or more than
// one link, or GetFileType is not FILE_TYPE_DISK, then _open_osfhandle and
// _fdopen.
FILE* plat_fopen_no_link(const char* path, const char* mode);

// plat_fopen for reading a data file the user's folders hold (tables,
// settings): links are followed, but only a plain file opens. A name that
// is a folder gives null with errno EISDIR, a pipe, device or socket EINVAL,
// found from the name's status before anything is opened (a pipe is never
// opened, so never waited on); the opened file is checked again. A mode that
// makes files ("w", "a") makes a missing one, through a link that leads
// nowhere the file the link names (appending to a file the user named).
// Windows: refused when GetFileAttributesW shows a folder, or when the
// opened handle's GetFileType is not FILE_TYPE_DISK (a device such as NUL).
FILE* plat_fopen_regular(const char* path, const char* mode);

// _fdopen: a stream in the given mode (text or binary as above; 'x' is
// ignored) over an open file descriptor, which the stream takes over: it is
// closed with the stream, or at once when no stream can be made (null).
FILE* plat_fdopen(int fd, const char* mode);
