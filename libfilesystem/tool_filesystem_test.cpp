// Paths, search paths, listings, simple file operations, the temporary folder
// and comment-free text lines, in a temporary folder per test.
#include "libfilesystem/tool_filesystem.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/temp_dir_for_tests.h"
#include "tools/interface/tool_strlist.h"
#include "platform/file_status.h"
#include "platform/environment.h"

namespace tool_filesystem_test {

using Names = std::vector<std::string>;

// The copy is sorted, so the caller's list stays as it was. Order is by byte value, which puts
// "Purlin.DAT" before "cleat.dat".
Names sorted(Names n) {
  std::sort(n.begin(), n.end());
  return n;
}

// Reads in binary so that a stored "\r\n" shows up as two bytes. A file that can't be opened gives
// an empty text.
std::string raw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Sets TMPDIR for one test and puts the old value back.
class ScopedTmpDir {
 public:
  explicit ScopedTmpDir(const std::string& value) {
    const char* old = getenv("TMPDIR");
    // Keeps "not set" apart from "set to an empty text", since the destructor has to unset the
    // variable in the first case only.
    had_ = old != nullptr;
    // The text is copied before the variable changes, because the pointer from getenv may not
    // outlast the next change of the environment.
    if (had_) old_ = old;
    plat_set_env("TMPDIR", value.c_str());
  }
  // Runs on every way out of the scope, also when a failed ASSERT_ returns early, so later tests
  // see the old value.
  ~ScopedTmpDir() {
    if (had_) plat_set_env("TMPDIR", old_.c_str());
    else plat_unset_env("TMPDIR");
  }

 private:
  bool had_ = false;
  std::string old_;
};

// GoogleTest builds a new fixture for each test, so every test starts with its own folder. The
// tests mostly give dir.file() paths to the plat_ and standard calls and dir.win() paths to the
// functions under test.
class FileSystem : public ::testing::Test {
 protected:
  // A failed ASSERT_ in a helper leaves only the helper; the test itself goes on.
  void make_dir(const std::string& name) { ASSERT_EQ(plat_mkdir(dir.file(name).c_str()), 0); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the next call looks for it.
  void touch(const std::string& name, const std::string& text = "") {
    std::ofstream(dir.file(name), std::ios::binary) << text;
  }
  TempDirForTests dir;
};

TEST(PathTexts, SplittingAndNormalisation) {
  EXPECT_EQ(tool_normalize_path("c:/a//b"), "c:\\a\\b");
  // Runs of separators shrink to one, but the leading pair survives because it marks a network
  // path.
  EXPECT_EQ(tool_normalize_path("\\\\server\\\\share//x"), "\\\\server\\share\\x");
  EXPECT_EQ(tool_normalize_path("//server/share"), "\\\\server\\share");
  EXPECT_EQ(tool_normalize_path("a\\\\\\b"), "a\\b");
  // An empty folder adds no separator; a leading one would turn the name into a path from the
  // root.
  EXPECT_EQ(tool_combine_path("", "x//y"), "x\\y");
  EXPECT_EQ(tool_combine_path("c:\\data\\", "t.dat"), "c:\\data\\t.dat");
  EXPECT_EQ(tool_combine_path("c:/data", "t.dat"), "c:\\data\\t.dat");

  // A separator at the end is dropped before the last part is cut off, so the parent is c:\a and
  // not c:\a\b.
  EXPECT_STREQ(tool_parent_folder(tools::DString("c:\\a\\b\\")).c_str(), "c:\\a");
  EXPECT_STREQ(tool_parent_folder(tools::DString("c:/a/b.txt")).c_str(), "c:\\a");
  EXPECT_STREQ(tool_parent_folder(tools::DString("file.txt")).c_str(), "");
  EXPECT_STREQ(tool_parent_folder(tools::DString("")).c_str(), "");

  struct Case {
    const char* path;
    const char* name;
    const char* ext;
    const char* stem;
  };
  // Each row holds a path, then the expected name, extension and stem. In "a\." the name "."
  // counts as empty, yet the stem is still cut at that dot.
  const Case cases[] = {
      {"c:\\a\\b.txt", "b.txt", ".txt", "c:\\a\\b"},
      {"a/b.tar.gz", "b.tar.gz", ".gz", "a/b.tar"},
      {"dir.v2\\file", "file", "", "dir.v2\\file"},  // the only dot is in a folder
      {"dir.v2/file", "file", "", "dir.v2/file"},
      {"a\\.", "", "", "a\\"},
      {"noext", "noext", "", "noext"},
      {"a\\b\\", "", "", "a\\b\\"},
  };
  for (const Case& c : cases) {
    // The path is added to the message so that a failure tells which row it came from.
    EXPECT_EQ(tool_file_name(c.path), c.name) << c.path;
    EXPECT_EQ(tool_file_extension(c.path), c.ext) << c.path;
    EXPECT_EQ(tool_remove_extension(c.path), c.stem) << c.path;
  }
  // Either kind of separator ends the folder part. Without one the text comes back whole, as the
  // next line expects.
  EXPECT_EQ(tool_folder_of("a\\b/c.txt"), "a\\b");
  EXPECT_EQ(tool_folder_of("plain"), "plain");
  EXPECT_EQ(tool_folder_of(""), "");

  EXPECT_EQ(tool_regex_escape("a.b*(c)[d]{e}+?^$|\\"), "a\\.b\\*\\(c\\)\\[d\\]\\{e\\}\\+\\?\\^\\$\\|\\\\");
  std::string text = "aaa";
  EXPECT_TRUE(tool_replace_all(text, "a", "ba"));
  EXPECT_EQ(text, "bababa");  // the search goes on after each replacement
  // An empty search text is refused, and a text that isn't found also gives false.
  EXPECT_FALSE(tool_replace_all(text, "", "x"));
  EXPECT_FALSE(tool_replace_all(text, "zz", "x"));
  EXPECT_EQ(tool_to_lower("AbC.DAT"), "abc.dat");
  EXPECT_EQ(tool_to_lower(std::u16string(u"ABC.Dat")), u"abc.dat");
  EXPECT_EQ(tool_trim("  a b \t\n"), "a b");
  // Only the run at the named end goes; an x on the far side of the a stays.
  EXPECT_EQ(tool_trim_left("xxaxx", [](char c) { return c == 'x'; }), "axx");
  EXPECT_EQ(tool_trim_right("xxaxx", [](char c) { return c == 'x'; }), "xxa");
}

TEST(Lists, AppendSplitAndDifference) {
  tools::DString list;
  EXPECT_TRUE(tool_append_to_list(list, "a", ';'));
  EXPECT_TRUE(tool_append_to_list(list, "b", ';'));
  // Empty and null items and a zero separator are refused and leave the list alone, so it still
  // reads "a;b" below.
  EXPECT_FALSE(tool_append_to_list(list, "", ';'));
  EXPECT_FALSE(tool_append_to_list(list, nullptr, ';'));
  EXPECT_FALSE(tool_append_to_list(list, "c", '\0'));
  EXPECT_STREQ(list.c_str(), "a;b");

  Names pieces;
  // Quotes protect the separator inside them and are dropped from the piece.
  EXPECT_TRUE(tool_split_list("x;\"y;z\"", pieces, ';'));
  EXPECT_EQ(pieces, (Names{"x", "y;z"}));
  // The text has two empty pieces, between the semicolons and after the last one, and both are
  // left out.
  EXPECT_EQ(tool_split("a;;b;", ';'), (Names{"a", "b"}));
  tools::Array<tools::DString> array;
  // The array starts with one entry to show that splitting appends: the result 2 counts the new
  // pieces, while the size becomes 3.
  array.Add(tools::DString("first"));
  EXPECT_EQ(tool_split_to_array("p q", array, ' '), 2);
  ASSERT_EQ(array.GetSize(), 3);
  EXPECT_STREQ(array[2].c_str(), "q");
  tool_strlist strlist{0, nullptr};
  EXPECT_TRUE(tool_split_to_strlist("d1;d2", &strlist));
  // Nothing to split gives false and keeps the two items of the call before.
  EXPECT_FALSE(tool_split_to_strlist("", &strlist));
  ASSERT_EQ(strlist.count, 2);
  EXPECT_STREQ(strlist.items[1], "d2");
  tool_strlist_free(&strlist);
  // Every copy of an item in the second list goes, here both b's, and the rest keep their order.
  EXPECT_EQ(tool_list_difference({"a", "b", "c", "b"}, {"b"}), (Names{"a", "c"}));
}

TEST_F(FileSystem, SearchPathFirstHitWins) {
  make_dir("one");
  make_dir("two");
  make_dir("three");
  touch("two/t.dat", "2");
  touch("three/t.dat", "3");
  // Folder "one" lacks the file, so the search has to move on. The piece for "two" ends in a
  // backslash to check that none is doubled in the result.
  std::string search = dir.win("one") + ";" + dir.win("two") + "\\;" + dir.win("three");
  tools::DString found;
  EXPECT_TRUE(tool_find_file_in_search_path(search.c_str(), "t.dat", &found));
  EXPECT_STREQ(found.c_str(), (dir.win("two") + "\\t.dat").c_str());  // one backslash between
  std::string reversed = dir.win("three") + ";" + dir.win("two");
  // The lookup ignores case, but the result keeps the spelling that was asked for.
  EXPECT_TRUE(tool_find_file_in_search_path(reversed.c_str(), "T.DAT", &found));
  EXPECT_STREQ(found.c_str(), (dir.win("three") + "\\T.DAT").c_str());

  EXPECT_FALSE(tool_find_file_in_search_path(search.c_str(), "none.dat", &found));
  EXPECT_STREQ(found.c_str(), "none.dat");  // the bare name stays
  EXPECT_FALSE(tool_find_file_in_search_path(search.c_str(), nullptr, &found));
  EXPECT_FALSE(tool_find_file_in_search_path(search.c_str(), "t.dat", nullptr));
  // Without a search path the name is tested as given.
  std::string full = dir.win("two\\t.dat");
  EXPECT_TRUE(tool_find_file_in_search_path("", full.c_str(), &found));
  EXPECT_TRUE(tool_find_file_in_search_path(nullptr, full.c_str(), &found));
  // The bare name is looked up from the current directory, where the test has put no such file.
  EXPECT_FALSE(tool_find_file_in_search_path("", "t.dat", &found));

  // The folder comes back just as the search path spells it, with its closing backslash.
  EXPECT_EQ(tool_find_folder_in_search_path(search, "t.dat"), dir.win("two") + "\\");
  EXPECT_EQ(tool_find_folder_in_search_path(search, "x"), "");
  // A miss must leave the output alone, so it starts with a text that can be recognised.
  tools::DString folder("unchanged");
  EXPECT_FALSE(tool_find_folder_in_search_path(search.c_str(), "x", &folder));
  EXPECT_STREQ(folder.c_str(), "unchanged");
  EXPECT_TRUE(tool_find_folder_in_search_path(reversed.c_str(), "t.dat", &folder));
  EXPECT_STREQ(folder.c_str(), dir.win("three").c_str());
  // The order of the list decides: "one" has no such file, so "three" wins over "two".
  EXPECT_EQ(tool_find_in_folders({dir.win("one"), dir.win("three"), dir.win("two")}, "t.dat"),
            dir.win("three") + "\\t.dat");
  EXPECT_EQ(tool_find_in_folders({dir.win("one")}, "t.dat"), "");
}

TEST_F(FileSystem, ListingsByWildcardAndRegex) {
  make_dir("a");
  make_dir("b");
  make_dir("a/Sub");
  touch("a/Purlin.DAT");
  touch("a/cleat.dat");
  touch("a/notes.txt");
  touch("b/purlin.dat");
  touch("b/Stay.dat");
  EXPECT_EQ(sorted(tool_list_folder(dir.win("a"), "*.dat")), (Names{"Purlin.DAT", "cleat.dat"}));
  // The wildcard listing holds folders as well as files, hence "Sub".
  EXPECT_EQ(sorted(tool_list_folder(dir.win("a"), "*")), (Names{"Purlin.DAT", "Sub", "cleat.dat", "notes.txt"}));
  EXPECT_EQ(tool_list_subfolders(dir.win("a")), (Names{"Sub"}));
  EXPECT_EQ(sorted(tool_list_folder_regex(dir.win("a"), "p.*\\.dat")), (Names{"Purlin.DAT"}));
  EXPECT_TRUE(tool_list_folder_regex(dir.win("a"), "P.*").empty());  // names are lower-cased first
  EXPECT_TRUE(tool_list_folder_regex(dir.win("a"), "(").empty());     // unreadable expression
  std::string both = dir.win("a") + ";" + dir.win("b");
  EXPECT_EQ(tool_list_files_regex(both, ".*\\.dat"), (Names{"cleat.dat", "purlin.dat", "stay.dat"}));

  tools::Array<tools::DString> names;
  // Folder a yields Purlin.DAT and b yields purlin.dat; in lower case they are one name, so four
  // matches leave three entries.
  EXPECT_TRUE(tool_collect_files(both, "*.DAT", names));
  Names got;
  for (int i = 0; i < names.GetSize(); ++i) got.push_back(names[i].c_str());
  EXPECT_EQ(sorted(got), (Names{"cleat.dat", "purlin.dat", "stay.dat"}));
  EXPECT_FALSE(tool_collect_files(dir.win("missing"), "*", names));

  tools::Array<tools::DString> timed;
  tools::Array<int64_t> times;
  EXPECT_EQ(tool_collect_files_with_times(dir.win("a"), "*.dat", timed, times), 2);
  // The second call finds the same two names already in the array, and the result is the size of
  // the array, not the number added.
  EXPECT_EQ(tool_collect_files_with_times(dir.win("a"), "*.dat", timed, times), 2);  // no repeats
  // Stops the test here if the sizes differ, since times[0] below needs an entry.
  ASSERT_EQ(times.GetSize(), 2);
  EXPECT_GT(times[0], 0);
}

TEST_F(FileSystem, SimpleFileOperations) {
  EXPECT_TRUE(tool_create_directory(dir.win("d")));
  EXPECT_FALSE(tool_create_directory(dir.win("d")));
  EXPECT_TRUE(tool_is_directory(dir.win("D")));
  EXPECT_TRUE(tool_path_exists(dir.win("d")));
  EXPECT_EQ(tool_folder_of(dir.win("d")), dir.win("d"));  // an existing folder is its own
  EXPECT_TRUE(tool_remove_directory(dir.win("d")));
  EXPECT_FALSE(tool_remove_directory(dir.win("d")));

  EXPECT_TRUE(tool_create_empty_file(dir.win("e.txt")));
  EXPECT_FALSE(tool_create_empty_file(dir.win("e.txt")));
  const std::string narrow = dir.win("w.txt");
  // Widening char by char is right only while the path is plain ASCII.
  std::u16string wide(narrow.begin(), narrow.end());
  EXPECT_TRUE(tool_create_empty_file(wide));
  EXPECT_TRUE(tool_path_exists(wide));
  EXPECT_TRUE(tool_create_text_file(dir.win("t.txt"), "a\nb\n"));
  EXPECT_EQ(raw(dir.file("t.txt")), "a\r\nb\r\n");  // written in text mode
  // An existing file is refused rather than overwritten.
  EXPECT_FALSE(tool_create_text_file(dir.win("t.txt"), "again"));

  EXPECT_TRUE(tool_delete_file(dir.win("e.txt")));
  EXPECT_FALSE(tool_delete_file(dir.win("e.txt")));
  // A plain try block is used because the text of the exception is checked too.
  try {
    tool_delete_file_or_throw(dir.win("e.txt"));
    // Without this line the test would pass when nothing is thrown.
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "File deletion failed: " + dir.win("e.txt"));
  }
  EXPECT_NO_THROW(tool_delete_file_or_throw(dir.win("t.txt")));

  tools::DString when = tool_file_time_text(tools::DString(dir.win("w.txt").c_str()));
  EXPECT_NE(when.find(':'), -1);
  EXPECT_NE(when.find(' '), -1);
}

TEST_F(FileSystem, TempDirectoriesAreNewAndUnique) {
  // Declared after the fixture's folder exists and destroyed before it, so TMPDIR never outlives
  // the folder it names.
  ScopedTmpDir tmp(dir.path());
  EXPECT_EQ(tool_temp_path(), dir.win() + "\\");
  std::string a = tool_create_temp_directory();
  std::string b = tool_create_temp_directory();
  // Checked first, since two failed calls would both give an empty text.
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  EXPECT_TRUE(tool_is_directory(a));
  EXPECT_EQ(tool_file_name(a).substr(0, 4), "qz_t");
  EXPECT_EQ(a.substr(0, dir.win().size()), dir.win());
  EXPECT_NE(a.find("_r"), std::string::npos);
  EXPECT_NE(a.find("_c"), std::string::npos);
}

TEST_F(FileSystem, UnusableTempFolderGivesUpAtOnce) {
  touch("plain_file");
  // One parent is a plain file and the other doesn't exist, so no folder can be made below either.
  for (std::string bad : {dir.file("plain_file/below"), dir.file("missing/deeper")}) {
    // Lives for one round of the loop, so the old TMPDIR is back before the next value is set.
    ScopedTmpDir tmp(bad);
    EXPECT_EQ(tool_create_temp_directory(), "") << bad;
  }
}

TEST_F(FileSystem, ReadLineWithoutComments) {
  std::istringstream in("  a /* c */ b  \n/* whole */\n// line\n# hash\n x // y\n\n  last");
  // Two spaces remain in the middle, one from each side of the removed comment; only the ends are
  // trimmed.
  EXPECT_EQ(tool_read_line(in, 7), "a  b");
  // The three lines between hold nothing but comments and are skipped, not returned as empty
  // texts.
  EXPECT_EQ(tool_read_line(in, 7), "x");
  EXPECT_EQ(tool_read_line(in, 7), "last");
  // As blank lines are skipped, an empty result here means the end of the input.
  EXPECT_EQ(tool_read_line(in, 7), "");
  std::istringstream open_comment("a /* runs on\nb */ c\n");
  EXPECT_EQ(tool_read_line(open_comment, 1), "a");  // never followed across lines
  EXPECT_EQ(tool_read_line(open_comment, 1), "b */ c");
  std::istringstream plain("  # kept  \n");
  // With 0 the # text is kept, but the ends are still trimmed.
  EXPECT_EQ(tool_read_line(plain, 0), "# kept");

  std::ofstream(dir.file("lines.txt"), std::ios::binary) << "  one \r\n\r\n two\r\n";
  EXPECT_EQ(tool_read_lines(dir.win("LINES.txt")), (Names{"one", "two"}));
  gzFile gz = gzopen(dir.file("lines.gz").c_str(), "wb");
  gzputs(gz, "g1\n\n  g2\n");
  // Closing writes out the remaining compressed data; the file has to be complete before it is
  // read back.
  gzclose(gz);
  EXPECT_EQ(tool_read_lines(dir.win("lines.gz")), (Names{"g1", "g2"}));
  EXPECT_TRUE(tool_read_lines(dir.win("missing.txt")).empty());
}

}  // namespace
