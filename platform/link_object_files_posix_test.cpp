// The files behind the link objects and who owns them.
#include "platform/link_object_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "platform/temp_dir_for_tests.h"

namespace link_object_files_posix_test {

// Checks the paths built for blocks and events, then sorts real directory entries by owner: a
// regular file, a missing one, a folder and a symbolic link.
TEST(LinkObjectFiles, BlocksAndSemaphoresLiveInTheSharedMemoryFolder) {
  EXPECT_EQ(plat_link_object_file("/p_qz_mapping_object", PLAT_LINK_BLOCK), "/dev/shm/p_qz_mapping_object");
  EXPECT_EQ(plat_link_object_file("/p_joints_send", PLAT_LINK_EVENT), "/dev/shm/sem.p_joints_send");
}

TEST(LinkObjectFiles, OnlyARegularFileOfThisUserIsOwn) {
  TempDirForTests dir;
  std::ofstream(dir.file("mine")) << "x";
  mkdir(dir.file("folder").c_str(), 0700);
  // The link leads to this user's own regular file, so following it would give
  // PLAT_OWNER_THIS_USER; the check below tells the two apart.
  ASSERT_EQ(symlink(dir.file("mine").c_str(), dir.file("link").c_str()), 0);
  EXPECT_EQ(plat_file_owner(dir.file("mine")), PLAT_OWNER_THIS_USER);
  EXPECT_EQ(plat_file_owner(dir.file("missing")), PLAT_OWNER_NONE);
  EXPECT_EQ(plat_file_owner(dir.file("folder")), PLAT_OWNER_OTHER);
  EXPECT_EQ(plat_file_owner(dir.file("link")), PLAT_OWNER_OTHER);  // never followed
  std::string file;
  // Cleared first, so that ENOENT can only come from the call below.
  errno = 0;
  EXPECT_FALSE(plat_link_object_is_own("/qz_no_such_object_here", PLAT_LINK_BLOCK, &file));
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
