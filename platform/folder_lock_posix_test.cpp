// A run killed while it holds the folder's lock leaves no lock behind (and a child it started never holds it).
#include "platform/folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/child_process.h"
#include "platform/temp_dir_for_tests.h"

namespace {

int hold_for_ever(void* folder) {
  PlatFolderLock lock;
  if (lock.take(*static_cast<std::string*>(folder), true) != PlatFolderLock::Result::kTaken) return 1;
  for (;;) pause();
}

TEST(FolderLock, AKilledHolderLeavesTheFolderFree) {
  TempDirForTests tmp;
  std::string folder = tmp.path();
  plat_process_s* holder = plat_fork_process(&hold_for_ever, &folder, nullptr, nullptr);
  ASSERT_NE(holder, nullptr);
  PlatFolderLock lock;
  PlatFolderLock::Result r = PlatFolderLock::Result::kTaken;
  for (int i = 0; i < 500; ++i) {
    r = lock.take(folder, false);
    if (r != PlatFolderLock::Result::kTaken) break;
    // Not yet the holder's: looked at again (take lets go first, and the holder waits for it).
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(r, PlatFolderLock::Result::kBusy);
  plat_kill_process(holder);
  plat_close_process(holder);
  EXPECT_EQ(lock.take(folder, false), PlatFolderLock::Result::kTaken);
}

}  // namespace
