// Shared blocks: made only anew, opened and removed only when this user's.
#include "platform/shared_memory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/crash_hook.h"
#include "platform/environment.h"

namespace shared_memory_test {

TEST(SharedMemory, ABlockIsMadeOnlyAnewAndOpenedByItsOwner) {
  plat_set_env("QZ_LINK_PREFIX", ("qzsm" + std::to_string(plat_current_process_id()) + "_").c_str());
  plat_remove_file_mapping("block");
  plat_mapping_s* made = plat_create_file_mapping("block", 4096);
  ASSERT_NE(made, nullptr);
  errno = 0;
  EXPECT_EQ(plat_create_file_mapping("block", 4096), nullptr);
  EXPECT_EQ(errno, EEXIST);
  plat_mapping_s* opened = plat_open_file_mapping("block");
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(plat_file_mapping_size(opened), 4096u);
  std::memcpy(plat_map_view_of_file(made), "shared", 7);
  EXPECT_STREQ(static_cast<char*>(plat_map_view_of_file(opened)), "shared");
  // Removed while open (on Windows it goes with its last handle): the views still work, the name is gone after.
  EXPECT_EQ(plat_remove_file_mapping("block"), 0);
  std::memcpy(plat_map_view_of_file(opened), "back", 5);
  EXPECT_STREQ(static_cast<char*>(plat_map_view_of_file(made)), "back");
  plat_close_file_mapping(opened);
  plat_close_file_mapping(made);
  errno = 0;
  EXPECT_EQ(plat_remove_file_mapping("block"), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(plat_open_file_mapping("block"), nullptr);
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
