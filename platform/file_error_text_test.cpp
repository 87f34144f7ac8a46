// The words for a file error: what the user can act on said plainly, the system's own text kept beside it.
#include "platform/file_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

TEST(FileErrorText, RefusalsAndAFullDiskAreSaidPlainly) {
  struct Case {
    int error;
    std::string text;
  } const cases[] = {
      {ELOOP, "a symbolic link stands at its name and is not followed"},
      {EMLINK, "it has more than one link (a hard link stands at its name) and is not written through"},
      {EISDIR, "it is a folder"},
      {EINVAL, "it is not a plain file"},
      {ENOSPC, "the disk is full (" + std::string(std::strerror(ENOSPC)) + ")"},
      {EACCES, std::strerror(EACCES)},
      {0, std::strerror(EIO)},
  };
  for (const Case& c : cases) EXPECT_EQ(plat_file_error_text(c.error), c.text) << c.error;
}

}  // namespace
