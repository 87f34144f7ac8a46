// Replacing a file on Windows: a device (NUL) is written directly, never replaced.
// (Symbolic links need a privilege that an ordinary account lacks; their road is
// the final path of the link, GetFinalPathNameByHandle.)
#include <gtest/gtest.h>

#include <ostream>

#include "platform/file_replacement.h"

TEST(FileReplacement, WritesADeviceDirectly) {
  PlatFileReplacement null_device("NUL");
  ASSERT_TRUE(null_device.ready()) << null_device.error();
  EXPECT_TRUE(null_device.write([](std::ostream& o) { o << "discarded"; }));
}
