// The run marker: held while its writer lives and gone when it ends; one that nobody holds is abandoned, and its
// leftover is removed by the one process that finds it so.
#include "platform/run_marker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/file_status.h"
#include "platform/temp_dir_for_tests.h"

namespace run_marker_test {

inline bool marker_exists(const std::string& path) {
  return plat_access(path.c_str(), 0) == 0;
}

TEST(RunMarker, HeldWhileItsWriterLivesAndGoneWhenItEnds) {
  TempDirForTests tmp;
  const std::string path = tmp.file(".data.writing");
  int leftovers = 0;
  auto count = [&] { ++leftovers; };
  EXPECT_EQ(PlatRunMarker::check(path, count), PlatRunMarker::State::kNone);
  auto writer = std::make_unique<PlatRunMarker>();
  ASSERT_TRUE(writer->make(path));
  EXPECT_EQ(PlatRunMarker::check(path, count), PlatRunMarker::State::kHeld);
  PlatRunMarker second;
  EXPECT_FALSE(second.make(path));  // one marker to a name
  EXPECT_EQ(PlatRunMarker::check(path, count), PlatRunMarker::State::kHeld);
  writer->remove();
  EXPECT_FALSE(marker_exists(path));
  EXPECT_EQ(PlatRunMarker::check(path, count), PlatRunMarker::State::kNone);
  // The writer's end removes it as well.
  ASSERT_TRUE(writer->make(path));
  writer.reset();
  EXPECT_FALSE(marker_exists(path));
  EXPECT_EQ(leftovers, 0);
  EXPECT_TRUE(names_in_folder_for_tests(tmp.path()).empty());
}

TEST(RunMarker, OneNobodyHoldsIsAbandonedOnceAndItsLeftoverRemoved) {
  TempDirForTests tmp;
  const std::string path = tmp.file(".data.writing");
  std::ofstream(path) << "";
  int leftovers = 0;
  EXPECT_EQ(PlatRunMarker::check(path,
                                 [&] {
                                   ++leftovers;
                                   // Held meanwhile: no one else takes it as abandoned.
                                   EXPECT_EQ(PlatRunMarker::check(path, [&] { ++leftovers; }),
                                             PlatRunMarker::State::kHeld);
                                 }),
            PlatRunMarker::State::kAbandoned);
  EXPECT_EQ(leftovers, 1);
  EXPECT_FALSE(marker_exists(path));
  PlatRunMarker next;
  EXPECT_TRUE(next.make(path));
}

}  // namespace run_marker_test
