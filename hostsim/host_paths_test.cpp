// Host-form paths: absolute or relative, normalised, taken from a model's folder.
#include "hostsim/host_paths.h"

#include <gtest/gtest.h>

namespace hostsim {
namespace {

TEST(HostPaths, AbsoluteMeansASeparatorOrADriveFirst) {
  const struct {
    const char* path;
    // Only the first one or two characters decide: "c:a" counts as absolute although no separator
    // follows the drive, while "1:\a" does not, because a drive must be a letter.
    bool absolute;
  } cases[] = {{"\\work\\a", true}, {"/work/a", true}, {"C:\\a", true}, {"c:a", true},
               {"..\\profdb\\", false}, {"testdata\\profdb\\", false}, {"", false}, {"1:\\a", false}};
  for (const auto& c : cases) EXPECT_EQ(host_path_is_absolute(c.path), c.absolute) << c.path;
}

// The first case traced: the elements work, wt, x, testdata and models are collected, ".." pops
// models, profdb follows, and the closing separator is put back because the input ended in one.
TEST(HostPaths, NormalFormHasBackslashesOneSeparatorAndNoDotElements) {
  const struct {
    const char* path;
    const char* normal;
  } cases[] = {
      {"/work/wt/x/testdata/models/../profdb/", "\\work\\wt\\x\\testdata\\profdb\\"},
      {"testdata\\\\profdb\\.\\cr", "testdata\\profdb\\cr"},
      {"\\\\server\\share\\a\\..\\b", "\\\\server\\share\\b"},
      {"C:/a/b/../../c", "C:\\c"},
      {"\\..\\a", "\\a"},            // nothing lies above the root
      {"..\\..\\a\\", "..\\..\\a\\"},  // a relative path keeps what climbs out of it
      {"a\\..", "."},
      {"\\", "\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(host_path_normal(c.path), c.normal) << c.path;
}

TEST(HostPaths, ARelativePathIsTakenFromTheFolderAndAnAbsoluteOneStays) {
  const std::string models = "\\src\\testdata\\models";
  // The join gives "\src\testdata\models\..\profdb\", and normalising it lets ".." take back
  // models.
  EXPECT_EQ(host_path_from(models, "..\\profdb\\"), "\\src\\testdata\\profdb\\");
  EXPECT_EQ(host_path_from(models, "inquiry_joint"), "\\src\\testdata\\models\\inquiry_joint");
  EXPECT_EQ(host_path_from(models, "/data/profdb/"), "/data/profdb/");  // as the model gives it
  EXPECT_EQ(host_path_from(models, ""), "");
  // With no folder the path returns before any normalising, so its forward slashes stay.
  EXPECT_EQ(host_path_from("", "testdata/profdb/"), "testdata/profdb/");
}

// The folder of a bare name depends on where the test runs, so only its being absolute is checked.
TEST(HostPaths, TheFolderOfAFileIsAbsolute) {
  const std::string folder = host_folder_of_file("some_model.json");
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(host_path_is_absolute(folder)) << folder;
  EXPECT_EQ(host_folder_of_file("/a/b/model.json"), "\\a\\b");
  // The only separator is at index 0 and is kept, since cutting it off would leave an empty
  // string, which means failure.
  EXPECT_EQ(host_folder_of_file("/model.json"), "\\");
}

}  // namespace
}  // namespace hostsim
