// Replacing a file on Windows: a device (NUL) named by the user is refused, never written or replaced.
// (Symbolic links need a privilege that an ordinary account lacks; their road is
// the final path of the link, GetFinalPathNameByHandle.)
#include <gtest/gtest.h>

#include <ostream>

#include "platform/file_replacement.h"

TEST(FileReplacement, RefusesADevice) {
  PlatFileReplacement null_device("NUL");
  EXPECT_FALSE(null_device.ready());
  EXPECT_EQ(null_device.error(), "it is not a plain file (a pipe, device or socket)");
  EXPECT_FALSE(null_device.write([](std::ostream& o) { o << "never written"; }));
}
