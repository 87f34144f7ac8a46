// The words for a file error; see file_error_text.h.
#include "platform/file_error_text.h"

#include <cerrno>
#include <cstring>

// Turns an errno value into words for the user, with the system's own text added where a limit was
// hit and used alone for a value without a case.
std::string plat_file_error_text(int error) {
  switch (error) {
    case ELOOP: return "a symbolic link stands at its name and is not followed";
    case EMLINK: return "it has more than one link (a hard link stands at its name) and is not written through";
    case EISDIR: return "it is a folder";
    case EINVAL:
    case ENXIO: return "it is not a plain file";
    case ENOSPC: return "the disk is full (" + std::string(std::strerror(ENOSPC)) + ")";
#ifdef EDQUOT
    case EDQUOT: return "the disk quota is used up (" + std::string(std::strerror(EDQUOT)) + ")";
#endif
    case EFBIG: return "the file would pass the largest size this process may write (" +
                       std::string(std::strerror(EFBIG)) + ")";
    // 0 becomes EIO, so an unknown cause never reads as success.
    default: return std::strerror(error ? error : EIO);
  }
}
