// The folder's lock: one holder at a time, the second told it is busy or made to wait until the first lets go.
#include "platform/folder_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/temp_dir_for_tests.h"

namespace {

TEST(FolderLock, OneHolderAtATimeAndTheSecondWaitsForTheFirst) {
  TempDirForTests tmp;
  auto first = std::make_unique<PlatFolderLock>();
  ASSERT_EQ(first->take(tmp.path(), false), PlatFolderLock::Result::kTaken) << first->error();
  PlatFolderLock second;
  EXPECT_EQ(second.take(tmp.path(), false), PlatFolderLock::Result::kBusy);
  std::atomic<bool> taken{false};
  std::thread waiter([&] { taken = second.take(tmp.path(), true) == PlatFolderLock::Result::kTaken; });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(taken);  // still waiting
  first.reset();
  waiter.join();
  EXPECT_TRUE(taken);
  PlatFolderLock third;
  EXPECT_EQ(third.take(tmp.path(), false), PlatFolderLock::Result::kBusy);
}

TEST(FolderLock, AFolderThatIsNotThereIsAFailureNotAWait) {
  TempDirForTests tmp;
  PlatFolderLock lock;
  EXPECT_EQ(lock.take(tmp.file("none"), true), PlatFolderLock::Result::kFailed);
  EXPECT_FALSE(lock.error().empty());
}

}  // namespace
