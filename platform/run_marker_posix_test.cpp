// A writer killed while it holds its run marker leaves the marker, abandoned.
#include "platform/run_marker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/child_process.h"
#include "platform/file_status.h"
#include "platform/temp_dir_for_tests.h"

namespace run_marker_posix_test {

bool killed_marker_exists(const std::string& path) {
  return plat_access(path.c_str(), 0) == 0;
}

// Runs in the forked child: pause() keeps this frame alive, so the marker's destructor never
// removes the file and only the kill ends the hold.
int mark_and_wait_for_ever(void* path) {
  PlatRunMarker marker;
  if (!marker.make(*static_cast<std::string*>(path))) return 1;
  for (;;) pause();
}

TEST(RunMarker, AKilledWritersMarkerIsAbandoned) {
  TempDirForTests tmp;
  std::string path = tmp.file(".data.writing");
  plat_process_s* writer = plat_fork_process(&mark_and_wait_for_ever, &path, nullptr, nullptr);
  ASSERT_NE(writer, nullptr);
  // Waits at most 500 times 10 ms, about 5 seconds; make() locks the marker before linking it to
  // this name, so once visible it is already held.
  for (int i = 0; i < 500 && !killed_marker_exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  int leftovers = 0;
  EXPECT_EQ(PlatRunMarker::check(path, [&] { ++leftovers; }), PlatRunMarker::State::kHeld);
  plat_kill_process(writer);
  plat_close_process(writer);
  EXPECT_TRUE(killed_marker_exists(path));
  // The lock ended with the child's descriptor but the name stayed, so this check takes it.
  EXPECT_EQ(PlatRunMarker::check(path, [&] { ++leftovers; }), PlatRunMarker::State::kAbandoned);
  EXPECT_EQ(leftovers, 1);
  EXPECT_FALSE(killed_marker_exists(path));
}

}  // namespace run_marker_posix_test
