// Directory handles, listings, path tests and parts, and the file-system
// changes of the file layer, in a temporary folder per test.
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "libfilesystem/tool_sys_io.h"
#include "platform/temp_dir_for_tests.h"
#include "tools/interface/tool_memory.h"
#include "tools/interface/tool_strlist.h"
#include "platform/file_status.h"

namespace tool_sys_io_dir_test {

using Names = std::vector<std::string>;

// The order of a listing is up to the file system, so names are sorted before comparing. The sort
// is by byte value: capitals come first, as in "A.dat", "Sub", "b.DAT".
Names sorted(const tool_strlist& list) {
  Names n(list.items, list.items + list.count);
  std::sort(n.begin(), n.end());
  return n;
}

// Copies a heap text and releases it, so that results can be compared inline. Null turns into
// "(null)", which keeps a missing result apart from an empty one.
std::string take(char* heap) {
  std::string s = heap ? heap : "(null)";
  tool_free(heap, "test", __LINE__);
  return s;
}

// Each test starts with A.dat (5 bytes), the empty b.DAT and c.txt, and the folder Sub with
// inner.dat in it. The counts in the tests rest on this set. Paths from dir.file go to the
// standard library and platform calls, those from dir.win to the file layer.
class SysIoDir : public ::testing::Test {
 protected:
  void SetUp() override {
    touch("A.dat", "12345");
    touch("b.DAT", "");
    touch("c.txt", "");
    ASSERT_EQ(plat_mkdir(dir.file("Sub").c_str()), 0);
    touch("Sub/inner.dat", "");
  }
  void touch(const std::string& name, const std::string& text) {
    std::ofstream(dir.file(name), std::ios::binary) << text;
  }
  TempDirForTests dir;
  // Must start as an empty list, because the listing functions release or extend what it holds;
  // TearDown releases what a test leaves.
  tool_strlist list{0, nullptr};
  void TearDown() override { tool_strlist_free(&list); }
};

TEST_F(SysIoDir, HandleListsEveryEntryWithDots) {
  tool_dir_s* d = tool_opendir(dir.win().c_str());
  ASSERT_NE(d, nullptr);
  Names names;
  while (tool_dirent_s* e = tool_readdir(d)) {
    EXPECT_EQ(e->namlen, static_cast<int>(strlen(e->name)));
    names.push_back(e->name);
  }
  // The handle stays on its empty record at the end, so reading on is allowed and gives null
  // again.
  EXPECT_EQ(tool_readdir(d), nullptr);
  EXPECT_EQ(tool_closedir(d), 0);
  std::sort(names.begin(), names.end());
  // The names are expected in the case they were created with, which holds while the handle's
  // lower is 0.
  EXPECT_EQ(names, (Names{".", "..", "A.dat", "Sub", "b.DAT", "c.txt"}));

  EXPECT_EQ(tool_opendir(dir.win("missing").c_str()), nullptr);
  EXPECT_EQ(tool_opendir(dir.win("c.txt").c_str()), nullptr);
  // 300 characters don't fit the 260-byte path field, so the open stops before asking the system.
  EXPECT_EQ(tool_opendir(std::string(300, 'a').c_str()), nullptr);
  EXPECT_EQ(tool_readdir(nullptr), nullptr);
  EXPECT_EQ(tool_closedir(nullptr), -1);
  // '/' and a trailing separator are accepted.
  d = tool_opendir((dir.path() + "/Sub/").c_str());
  ASSERT_NE(d, nullptr);
  tool_closedir(d);
}

TEST_F(SysIoDir, ListingsByWildcard) {
  // Both A.dat and b.DAT match "*.dat", since the wildcard ignores case.
  EXPECT_EQ(tool_list_files(&list, "*.dat", dir.win().c_str()), 2);
  EXPECT_EQ(sorted(list), (Names{"A.dat", "b.DAT"}));
  // '*' lists the dots; counting never counts them.
  EXPECT_EQ(tool_list_files(&list, "*", dir.win().c_str()), 6);
  EXPECT_EQ(tool_list_files(&list, nullptr, dir.win().c_str()), 6);
  // Of the six names listed above, the two dots fall away, which leaves 4; asking for regular
  // files only drops Sub as well and leaves 3.
  EXPECT_EQ(tool_count_files("*", dir.win().c_str()), 4);
  EXPECT_EQ(tool_count_files("*", dir.win().c_str(), 1), 3);
  EXPECT_EQ(tool_count_files("*.DAT", dir.win().c_str(), 1), 2);
  EXPECT_EQ(tool_list_files(nullptr, "*", dir.win().c_str()), 0);
  EXPECT_EQ(tool_list_files(&list, "*", nullptr), 6);  // count unchanged

  // tool_list_directories appends, unlike tool_list_files, so the list is emptied by hand before
  // each call.
  tool_strlist_free(&list);
  // The result 6 counts every entry read, dots and files included, although only Sub goes into the
  // list.
  EXPECT_EQ(tool_list_directories(&list, dir.win().c_str(), 0), 6);
  EXPECT_EQ(sorted(list), (Names{"Sub"}));
  tool_strlist_free(&list);
  tool_list_directories(&list, dir.win().c_str(), 1);
  EXPECT_EQ(sorted(list), (Names{".", "..", "Sub"}));
}

TEST_F(SysIoDir, RpcSocketFolderListsAsEmpty) {
  ASSERT_EQ(plat_mkdir(dir.file("my_rpc_socket").c_str()), 0);
  // With a file in the folder, the zeros below come from the folder's name and not from an empty
  // folder.
  touch("my_rpc_socket/x.dat", "");
  EXPECT_EQ(tool_list_files(&list, "*", dir.win("my_rpc_socket").c_str()), 0);
  EXPECT_EQ(tool_count_files("*", dir.win("my_rpc_socket").c_str()), 0);
}

// The list is kept across the calls. "Sub" is a folder, so its inner.dat is added; "nothing" is
// not, so the listing falls back to the outer folder and adds A.dat and b.DAT. The call with a
// null name reads that folder again and adds nothing, yet gives true because entries were read.
TEST_F(SysIoDir, CollectUniqueFilesAddsEachNameOnce) {
  EXPECT_TRUE(tool_collect_unique_files(&list, "*.dat", "Sub", dir.win().c_str()));
  EXPECT_EQ(sorted(list), (Names{"inner.dat"}));
  EXPECT_TRUE(tool_collect_unique_files(&list, "*.dat", "nothing", dir.win().c_str()));
  EXPECT_TRUE(tool_collect_unique_files(&list, "*.dat", nullptr, dir.win().c_str()));
  EXPECT_EQ(sorted(list), (Names{"A.dat", "b.DAT", "inner.dat"}));
  EXPECT_FALSE(tool_collect_unique_files(&list, "*", nullptr, dir.win("missing").c_str()));
}

TEST_F(SysIoDir, PathTests) {
  // The file was created as A.dat; the path test finds it in another case.
  EXPECT_TRUE(tool_file_exists(dir.win("a.DAT").c_str()));
  EXPECT_TRUE(tool_file_exists_in(dir.win().c_str(), "c.txt"));
  EXPECT_TRUE(tool_file_exists_in((dir.win() + "\\").c_str(), "c.txt"));
  EXPECT_TRUE(tool_file_exists_in_sub(dir.win().c_str(), "Sub", "inner.dat"));
  EXPECT_FALSE(tool_file_exists_in(dir.win().c_str(), nullptr));
  EXPECT_TRUE(tool_is_directory_path((dir.win("Sub") + "\\").c_str()));
  EXPECT_TRUE(tool_is_directory_in(dir.win().c_str(), "sub"));
  EXPECT_FALSE(tool_is_directory_in(dir.win().c_str(), "c.txt"));
  EXPECT_TRUE(tool_is_regular_file_in(dir.win().c_str(), "c.txt"));
  EXPECT_TRUE(tool_is_writable_directory(dir.win().c_str()));
  EXPECT_EQ(tool_file_size(dir.win("A.dat").c_str()), 5);
  // 0x4000 is the directory bit of the file mode (S_IFDIR).
  EXPECT_EQ(tool_file_mode(dir.win("Sub").c_str()) & 0x4000, 0x4000u);
  EXPECT_GT(tool_file_mtime(dir.win("A.dat").c_str()), 0);
  // A missing file gives 0, the same as an empty one, so the size alone can't tell whether a file
  // exists.
  EXPECT_EQ(tool_file_size(dir.win("none").c_str()), 0);

  // The file itself need not exist, but its folder must, as the next check shows.
  EXPECT_TRUE(tool_is_valid_path(dir.win("new.txt").c_str()));
  EXPECT_FALSE(tool_is_valid_path(dir.win("missing\\new.txt").c_str()));
  EXPECT_FALSE(tool_is_valid_path(dir.win("a?.txt").c_str()));
  // A colon is refused here because it stands after two letters and not after a single drive
  // letter.
  EXPECT_FALSE(tool_is_valid_path("ab:c\\x"));
  EXPECT_FALSE(tool_is_valid_relative_path("Sub\\"));  // empty file name
  EXPECT_FALSE(tool_is_valid_relative_path("c:x"));
  EXPECT_TRUE(tool_is_valid_relative_path("x.txt"));
  EXPECT_FALSE(tool_is_valid_relative_path(std::string(256, 'n').c_str()));

  // With a separator at the end, only that separator is cut off and the last folder stays.
  EXPECT_EQ(take(tool_folder_part((dir.win("Sub") + "\\").c_str())), dir.win("Sub"));
  // The cut is at the last separator of either kind, and earlier ones are kept as written.
  EXPECT_EQ(take(tool_folder_part("a\\b/c.txt")), "a\\b");
  EXPECT_EQ(take(tool_folder_part("plain")), "(null)");
}

TEST(SysIoPathParts, JoinAndStrip) {
  // An empty folder still gets a separator here, giving "\x", whereas tool_join_path_into gives
  // plain "x" for the same parts.
  EXPECT_EQ(take(tool_join_path("", "x")), "\\x");
  EXPECT_EQ(take(tool_join_path("a\\", "x")), "a\\x");
  EXPECT_EQ(take(tool_join_path("a", "x")), "a\\x");
  EXPECT_EQ(take(tool_join_path(nullptr, "x")), "(null)");
  char buf[8];
  EXPECT_EQ(tool_join_path_into(buf, sizeof buf, "", "x"), 0);
  EXPECT_STREQ(buf, "x");
  EXPECT_EQ(tool_join_path_into(buf, sizeof buf, "ab", "x"), 2);
  EXPECT_STREQ(buf, "ab\\x");
  // "folder\name" has 11 characters and the buffer takes 7 plus the terminator. The result is
  // still the folder's full length, 6, so it doesn't tell that the name was cut.
  EXPECT_EQ(tool_join_path_into(buf, sizeof buf, "folder", "name"), 6);
  EXPECT_STREQ(buf, "folder\\");  // cut to the buffer
  // An array and not a literal, because the text is cut in place.
  char path[] = "dir.v2\\file";
  EXPECT_EQ(tool_strip_extension(path), 1);
  EXPECT_STREQ(path, "dir");  // the last dot, wherever it lies
  char none[] = "abc";
  EXPECT_EQ(tool_strip_extension(none), 0);
  EXPECT_EQ(tool_make_string(nullptr), "");
}

TEST_F(SysIoDir, MkdirMakesParentsAndRenameReplaces) {
  std::string deep = dir.win("x\\y\\z");
  EXPECT_TRUE(tool_mkdir(deep.c_str(), 1));
  EXPECT_TRUE(tool_is_directory_status(deep.c_str()));
  EXPECT_FALSE(tool_mkdir(deep.c_str(), 1));  // exists already
  // Without parents the missing folder p makes the creation of p\q fail, and p isn't left behind:
  // the next line can still create it.
  EXPECT_FALSE(tool_mkdir(dir.win("p\\q").c_str(), 0));
  EXPECT_TRUE(tool_mkdir(dir.win("p").c_str(), 0));

  EXPECT_TRUE(tool_rename_replace(dir.win("A.dat").c_str(), dir.win("c.txt").c_str()));
  EXPECT_FALSE(tool_file_exists(dir.win("A.dat").c_str()));
  // c.txt was empty before, so 5 bytes prove that it now holds the contents of A.dat.
  EXPECT_EQ(tool_file_size(dir.win("c.txt").c_str()), 5);
  EXPECT_FALSE(tool_rename_replace(dir.win("A.dat").c_str(), dir.win("d.txt").c_str()));
}

// The meaning of 0 depends on the path: for a file it is success, for a folder failure. The checks
// therefore pair each result with the kind of path removed.
TEST_F(SysIoDir, RemovePathRecursiveAndResults) {
  touch("Sub/more.txt", "m");
  ASSERT_TRUE(tool_mkdir(dir.win("Sub\\deeper\\deepest").c_str(), 1));
  touch("Sub/deeper/deepest/f", "f");
  EXPECT_EQ(tool_remove_path(0, dir.win("c.txt").c_str()), 0);       // file deleted
  EXPECT_EQ(tool_remove_path(0, dir.win("c.txt").c_str()), -1);      // no longer there
  EXPECT_EQ(tool_remove_path(0, dir.win("Sub").c_str()), 0);         // folder not empty
  // The tree has files at two depths and nested folders, so contents must go before their folder;
  // the trailing separator must not matter.
  EXPECT_EQ(tool_remove_path(1, (dir.win("Sub") + "\\").c_str()), 1);
  EXPECT_FALSE(tool_file_exists(dir.win("Sub").c_str()));
  EXPECT_EQ(tool_remove_path(1, nullptr), -1);
}

// The link points to a folder outside the tree. A recursive removal has to delete the link itself,
// or keep.txt would go with the tree.
TEST_F(SysIoDir, RemovePathDoesNotFollowLinks) {
  TempDirForTests outside;
  std::ofstream(outside.file("keep.txt")) << "keep";
  ASSERT_TRUE(tool_mkdir(dir.win("tree").c_str(), 0));
  // With an error code the call reports failure instead of throwing, so the test can be skipped.
  std::error_code made;
  std::filesystem::create_directory_symlink(outside.path(), dir.file("tree/link"), made);
  // Windows lets only a privileged or developer-mode account make links.
  if (made) GTEST_SKIP() << "no symbolic link could be made here: " << made.message();
  EXPECT_EQ(tool_remove_path(1, dir.win("tree").c_str()), 1);
  EXPECT_TRUE(tool_file_exists(outside.win("keep.txt").c_str()));
}

// Numbers 001 and 002 are taken, so the three-digit search ends at 003. Without flag 8 the first
// candidate is "out1.log", a different name from "out001.log", and it is free at once.
TEST_F(SysIoDir, UniqueNamesFollowBaseNumberSuffix) {
  std::string base = dir.win("out");
  touch("out001.log", "");
  touch("out002.log", "");
  EXPECT_EQ(take(tool_unique_file_name(base.c_str(), ".log", "w", 4 | 8, 0)), base + "003.log");
  EXPECT_FALSE(tool_file_exists((base + "003.log").c_str()));  // the trial file went again
  EXPECT_EQ(take(tool_unique_file_name(base.c_str(), ".log", "w", 4, 0)), base + "1.log");
  std::string full = take(tool_unique_file_name(base.c_str(), ".log", "w", 4 | 8, 1));
  EXPECT_EQ(full, base + "003.log");  // already a full path
  // Flags 0 give exactly one candidate, so a name already in use yields null instead of a numbered
  // one.
  EXPECT_EQ(take(tool_unique_file_name(base.c_str(), "001.log", "w", 0, 0)), "(null)");  // exists
  EXPECT_EQ(take(tool_unique_file_name(base.c_str(), ".new", "w", 0, 0)), base + ".new");
  // Flag 2 without flag 4 gives no name, although "out.log" doesn't exist.
  EXPECT_EQ(take(tool_unique_file_name(base.c_str(), ".log", "w", 2, 0)), "(null)");
  // "a" leaves the empty file it tried.
  EXPECT_EQ(take(tool_unique_file_name(base.c_str(), ".app", "a", 0, 0)), base + ".app");
  EXPECT_TRUE(tool_file_exists((base + ".app").c_str()));
  // In a folder that doesn't exist no name can be opened.
  EXPECT_EQ(take(tool_unique_file_name(dir.win("none\\x").c_str(), ".log", "w", 4 | 8, 0)), "(null)");
}

TEST_F(SysIoDir, CanOpenByModeAndPermission) {
  EXPECT_TRUE(tool_can_open(dir.win("c.txt").c_str(), "r"));
  EXPECT_FALSE(tool_can_open(dir.win("missing").c_str(), "r"));
  // A null mode counts as "a", which the still writable c.txt allows.
  EXPECT_TRUE(tool_can_open(dir.win("c.txt").c_str(), nullptr));
  // Makes the file read-only, so that the next check fails on permission and not on a missing
  // path.
  ASSERT_EQ(chmod(dir.file("c.txt").c_str(), 0444), 0);
  EXPECT_FALSE(tool_can_open(dir.win("c.txt").c_str(), "w"));
  EXPECT_TRUE(tool_can_open(dir.win("new").c_str(), "w"));
  // Trying "w" on a missing path creates the file; the test function has to remove it again.
  EXPECT_FALSE(tool_file_exists(dir.win("new").c_str()));
  EXPECT_FALSE(tool_can_open(nullptr, "w"));
}

}  // namespace
