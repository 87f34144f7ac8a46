// Logical lines (nested block comments, line comments, keep-empty) and the
// read-ahead character of the file layer.
#include "libfilesystem/tool_sys_io.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/temp_dir_for_tests.h"
#include "tools/interface/tool_memory.h"

namespace {

std::vector<std::string> logical_lines(const std::string& path, int flags, int keep_empty) {
  std::vector<std::string> lines;
  TOOL_FILE* f = tool_fopen(path.c_str(), "rb");
  EXPECT_NE(f, nullptr);
  char* line = nullptr;
  while ((line = tool_read_logical_line(f, nullptr, flags, keep_empty)) != nullptr) {
    lines.push_back(line);
    tool_free(line, "test", __LINE__);
  }
  tool_sys_io_close(&f);
  return lines;
}

using Lines = std::vector<std::string>;

struct LineCase {
  const char* text;
  int flags;
  int keep_empty;
  Lines expect;
};

TEST(LogicalLines, CommentsAndEmptyLines) {
  const LineCase cases[] = {
      {"a/*\nb*/c\n", 7, 0, {"ac"}},                         // block comment spans the line end
      {"a /* x /* y */ still */ b\n", 7, 0, {"a  b"}},       // nested
      {"a /* x // y */ z\n b */ c\n", 7, 0, {"a  c"}},       // '//' inside a block eats its line
      {"x // c\ny\n", 7, 0, {"x ", "y"}},
      {"x # c\n#only\ny", 7, 0, {"x ", "y"}},
      {"# only\n\nz\n", 7, 1, {"", "z"}},                    // keep-empty: comment lines still go
      {"// only\n\n\nz\n", 7, 1, {"", "", "z"}},
      {"/* c */\n\nz\n", 7, 1, {"", "z"}},
      {"\n\nz\n\n", 7, 0, {"z"}},
      {"a // b # c\n", 0, 0, {"a // b # c"}},              // no flags: nothing is a comment
      {"a /* b */ c // d # e\n", 2, 0, {"a /* b */ c "}},   // only '//'
      {"a /* b */ c # e\n", 4, 0, {"a /* b */ c "}},        // only '#'
      {"a/b*c/\n", 7, 0, {"a/b*c/"}},
      {"a\r\nb\r\n", 7, 0, {"a", "b"}},
      {"a\rb\n", 7, 0, {"a\rb"}},                            // a lone CR is text
      {"last", 7, 0, {"last"}},
      {"a /* open to the end\nb\n", 7, 0, {"a "}},
      {"x //", 7, 0, {"x "}},
  };
  TempDirForTests dir;
  int n = 0;
  for (const LineCase& c : cases) {
    std::string path = dir.file("case" + std::to_string(n++));
    std::ofstream(path, std::ios::binary) << c.text;
    EXPECT_EQ(logical_lines(path, c.flags, c.keep_empty), c.expect) << "text: " << c.text;
  }
}

TEST(LogicalLines, GzipFileAndReusedBuffer) {
  TempDirForTests dir;
  gzFile gz = gzopen(dir.file("t.gz").c_str(), "wb");
  gzputs(gz, "# header\nA 1\n/* note */B 2\n");
  gzclose(gz);
  TOOL_FILE* f = tool_fopen(dir.win("t.gz").c_str(), "r");
  ASSERT_NE(f, nullptr);
  char* line = nullptr;
  std::vector<std::string> got;
  // A buffer handed in comes back empty at the end, then null releases it.
  while ((line = tool_read_logical_line(f, line, 7, 0)) != nullptr) got.push_back(line);
  EXPECT_EQ(got, (Lines{"A 1", "B 2", ""}));
  EXPECT_EQ(tool_read_logical_line(nullptr, nullptr, 7, 0), nullptr);
  tool_sys_io_close(&f);

  // A long line grows the buffer.
  std::string long_line(1000, 'k');
  std::ofstream(dir.file("long.txt"), std::ios::binary) << long_line << "\n";
  EXPECT_EQ(logical_lines(dir.file("long.txt"), 7, 0), (Lines{long_line}));
}

// Physical lines come in pieces of 4096 bytes: comment starts, line ends and
// comments that straddle a piece's end, lines longer than a piece, zero bytes
// in the text; plain and gzip files alike.
TEST(LogicalLines, PiecesOfLongLinesAndZeroBytes) {
  const std::string a(4094, 'a');  // a piece holds 4095 bytes
  const struct {
    std::string text;
    Lines expect;
  } cases[] = {
      {a + "/*x*/b\nc\n", {a + "b", "c"}},                 // "/*" across the pieces' border
      {a + "\r\nz\n", {a, "z"}},                           // CR LF across it
      {"x//" + std::string(5000, 'y') + "\nz\n", {"x", "z"}},  // a line comment longer than a piece
      {a + a + "q", {a + a + "q"}},                         // a line of more than two pieces
      {std::string("a\0b\nc\n", 6), {"a", "c"}},           // a zero byte ends the text as C sees it
  };
  TempDirForTests dir;
  int n = 0;
  for (const auto& c : cases) {
    const std::string plain = dir.file("plain" + std::to_string(n)), packed = dir.file("packed" + std::to_string(n));
    ++n;
    std::ofstream(plain, std::ios::binary) << c.text;
    gzFile gz = gzopen(packed.c_str(), "wb");
    gzwrite(gz, c.text.data(), static_cast<unsigned>(c.text.size()));
    gzclose(gz);
    EXPECT_EQ(logical_lines(plain, 7, 0), c.expect) << "case " << n;
    EXPECT_EQ(logical_lines(packed, 7, 0), c.expect) << "gzip case " << n;
  }

  // A character handed back before the call is read first.
  const std::string path = dir.file("plain0");
  TOOL_FILE* f = tool_fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  tool_sys_io_ungetc('#', f);
  char* line = tool_read_logical_line(f, nullptr, 7, 0);  // the whole first line is a comment now
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line, "c");
  tool_free(line, "test", __LINE__);
  tool_sys_io_close(&f);
}

TEST(ReadAhead, OneCharacterForOneHandle) {
  TempDirForTests dir;
  std::ofstream(dir.file("a"), std::ios::binary) << "abc";
  std::ofstream(dir.file("b"), std::ios::binary) << "xyz";
  TOOL_FILE* a = tool_fopen(dir.file("a").c_str(), "rb");
  TOOL_FILE* b = tool_fopen(dir.file("b").c_str(), "rb");
  EXPECT_EQ(tool_sys_io_getc(a), 'a');
  EXPECT_EQ(tool_sys_io_ungetc('Q', a), 'Q');
  EXPECT_EQ(tool_sys_io_getc(b), 'x');  // another handle leaves it alone
  EXPECT_EQ(tool_sys_io_getc(a), 'Q');
  EXPECT_EQ(tool_sys_io_getc(a), 'b');

  // '\r' not followed by '\n' keeps the next character for the next read.
  EXPECT_FALSE(tool_is_line_end('\r', b));
  EXPECT_EQ(tool_sys_io_getc(b), 'y');
  EXPECT_FALSE(tool_is_block_comment_end('*', b));
  EXPECT_EQ(tool_sys_io_getc(b), 'z');
  int at_end = 0;
  EXPECT_FALSE(tool_skip_to_line_end('q', b, &at_end));
  EXPECT_EQ(at_end, 1);
  EXPECT_TRUE(tool_skip_to_line_end('q', b, nullptr));

  // Closing forgets the read-ahead of that handle.
  tool_sys_io_ungetc('R', a);
  tool_sys_io_close(&a);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(tool_sys_io_getc(b), -1);
  tool_sys_io_close(&b);

  int kind = 0;
  EXPECT_TRUE(tool_is_comment_start('#', nullptr, 4, &kind));
  EXPECT_EQ(kind, 4);
  EXPECT_FALSE(tool_is_comment_start('#', nullptr, 3, &kind));
  EXPECT_TRUE(tool_is_line_end('\n', nullptr));
}

}  // namespace
