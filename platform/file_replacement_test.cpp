// Replacing a file whole: the target holds the old contents or the new, never a part or nothing; unwritable
// targets are refused before anything is written; nothing is left beside the target.
#include "platform/file_replacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/temp_dir_for_tests.h"

namespace file_replacement_test {

auto text(const std::string& s) {
  return [s](std::ostream& o) { o << s; };
}

TEST(FileReplacement, WritesANewFileAndReplacesAnOldOne) {
  TempDirForTests dir;
  const std::string path = dir.file("model.json");
  {
    PlatFileReplacement r(path);
    ASSERT_TRUE(r.ready()) << r.error();
    ASSERT_TRUE(r.write(text("first")));
  }
  EXPECT_EQ(read_file_for_tests(path), "first");
  {
    PlatFileReplacement r(path);
    ASSERT_TRUE(r.ready()) << r.error();
    // The temporary file stands beside the target until the rename; the target is untouched meanwhile.
    EXPECT_EQ(names_in_folder_for_tests(dir.path()).size(), 2u);
    EXPECT_EQ(read_file_for_tests(path), "first");
    ASSERT_TRUE(r.write(text("second, longer")));
    EXPECT_FALSE(r.write(text("third")));  // once only
  }
  EXPECT_EQ(read_file_for_tests(path), "second, longer");
  EXPECT_EQ(names_in_folder_for_tests(dir.path()), std::vector<std::string>{"model.json"});
}

// A writer that throws or a stream that fails half-way: the old file stays byte for byte.
TEST(FileReplacement, AFailedWriteLeavesTheTargetAsItWas) {
  TempDirForTests dir;
  const std::string path = dir.file("model.json");
  std::ofstream(path) << "the input, kept";
  {
    PlatFileReplacement r(path);
    EXPECT_FALSE(r.write([](std::ostream& o) {
      o << "half";
      throw std::runtime_error("invalid UTF-8 byte");
    }));
    EXPECT_EQ(r.error(), "invalid UTF-8 byte");
  }
  {
    PlatFileReplacement r(path);
    EXPECT_FALSE(r.write([](std::ostream& o) {
      o << "half";
      o.setstate(std::ios::badbit);
    }));
    EXPECT_FALSE(r.error().empty());
  }
  {
    PlatFileReplacement abandoned(path);  // made, never written
  }
  EXPECT_EQ(read_file_for_tests(path), "the input, kept");
  EXPECT_EQ(names_in_folder_for_tests(dir.path()), std::vector<std::string>{"model.json"});
}

TEST(FileReplacement, AFolderAMissingFolderAndAReadOnlyFileAreRefusedBeforeAnythingIsWritten) {
  TempDirForTests dir;
  PlatFileReplacement folder(dir.path());
  EXPECT_FALSE(folder.ready());
  EXPECT_EQ(folder.error(), "it is a folder");
  PlatFileReplacement missing(dir.file("no/such/folder/m.json"));
  EXPECT_FALSE(missing.ready());
  EXPECT_NE(missing.error().find("cannot make a file in"), std::string::npos) << missing.error();
  EXPECT_FALSE(missing.write(text("x")));
  PlatFileReplacement nothing("");
  EXPECT_FALSE(nothing.ready());
  const std::string locked = dir.file("locked.json");
  std::ofstream(locked) << "old";
  // The read-only attribute on Windows; elsewhere the permissions, which a superuser passes (see the POSIX test).
  std::filesystem::permissions(locked, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                           std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
#ifdef _WIN32
  PlatFileReplacement read_only(locked);
  EXPECT_FALSE(read_only.ready());
  EXPECT_EQ(read_file_for_tests(locked), "old");
#endif
  std::filesystem::permissions(locked, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

// Written in pieces: the earlier file stays whole until the commit, and a discard or a commit that cannot rename
// (a folder put at the name meanwhile) leaves it or the folder as they were, with nothing beside them.
TEST(FileReplacement, PiecesReachTheTargetOnlyAtTheCommit) {
  TempDirForTests dir;
  const std::string path = dir.file("log.txt");
  std::ofstream(path) << "earlier";
  {
    PlatFileReplacement r(dir.win("log.txt"), PlatFileReplacement::Named::kByProcess);
    std::fputs("dropped\n", r.stream());
    EXPECT_EQ(read_file_for_tests(path), "earlier");
    r.discard();
    EXPECT_FALSE(r.commit());
  }
  EXPECT_EQ(read_file_for_tests(path), "earlier");
  EXPECT_EQ(names_in_folder_for_tests(dir.path()), std::vector<std::string>{"log.txt"});
  {
    PlatFileReplacement r(dir.win("new.txt"), PlatFileReplacement::Named::kByProcess);
    std::fputs("binary\n", r.stream(true));
    ASSERT_TRUE(std::filesystem::create_directory(dir.file("new.txt")));
    EXPECT_FALSE(r.commit());
    EXPECT_FALSE(r.error().empty());
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("new.txt")));
  EXPECT_EQ(names_in_folder_for_tests(dir.path()).size(), 2u);
  PlatFileReplacement folder(dir.win("new.txt"), PlatFileReplacement::Named::kByProcess);
  EXPECT_EQ(folder.error(), "it is a folder");
  EXPECT_EQ(folder.stream(), nullptr);
  PlatFileReplacement never_written(dir.win("other.txt"), PlatFileReplacement::Named::kByProcess);
  EXPECT_FALSE(never_written.commit());
  EXPECT_FALSE(std::ifstream(dir.file("other.txt")).good());
}

}  // namespace
