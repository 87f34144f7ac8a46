// The gzip-transparent file layer: 'z' modes and levels, transparent reading,
// read errors on damaged gzip files, byte counts, comparison, formatted output,
// Windows paths and text mode through the layer.
#include "libfilesystem/tool_sys_io.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/temp_dir_for_tests.h"
#include "platform/file_status.h"

namespace tool_sys_io_test {

// Reads past the layer, so tests see the bytes on disk: gzip stays packed and CR LF stays as it
// is.
std::string raw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_raw(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Packs with zlib directly, so the reading tests do not depend on the layer's own writer. ASSERT
// needs a void function and leaves only this helper, not the test that called it.
void write_gzip(const std::string& path, const std::string& text) {
  gzFile gz = gzopen(path.c_str(), "wb6");
  ASSERT_NE(gz, nullptr);
  ASSERT_EQ(gzwrite(gz, text.data(), static_cast<unsigned>(text.size())), static_cast<int>(text.size()));
  gzclose(gz);
}

// The loop ends at -1, which a read error gives as well as the end of the file; callers that care
// must ask tool_ferror afterwards.
std::string read_all(TOOL_FILE* f) {
  std::string s;
  int c;
  while ((c = tool_sys_io_getc(f)) != -1) s += static_cast<char>(c);
  return s;
}

std::string read_file(const std::string& path, const char* mode = "r") {
  TOOL_FILE* f = tool_fopen(path.c_str(), mode);
  EXPECT_NE(f, nullptr) << path;
  if (!f) return std::string();
  std::string s = read_all(f);
  EXPECT_EQ(tool_ferror(f), 0);
  tool_sys_io_close(&f);
  return s;
}

const char kText[] = "line one\nline two\n\tand three\n";

class FileLayer : public ::testing::Test {
 protected:
  TempDirForTests dir;
};

TEST_F(FileLayer, ZModeWritesGzipAtLevelOneOrTheLevelAsked) {
  struct Case {
    const char* mode;
    unsigned char xfl;  // gzip header's compression hint: 4 fastest, 2 best
  };
  // Without a digit the level is 1, which zlib marks as fastest; the digit 9 asks for the best
  // compression.
  for (const Case& c : {Case{"wz", 4}, Case{"wbz", 4}, Case{"wz9", 2}}) {
    std::string name = std::string("out_") + c.mode + ".txt";
    TOOL_FILE* f = tool_fopen(dir.win(name).c_str(), c.mode);
    ASSERT_NE(f, nullptr) << c.mode;
    EXPECT_TRUE(tool_gz_is_registered(f));
    tool_fprintf(f, "%s", kText);
    // The close comes before the raw read because buffered output and the gzip trailer reach the
    // file only then.
    EXPECT_EQ(tool_fclose(f), 0);
    std::string bytes = raw(dir.file(name));
    ASSERT_GT(bytes.size(), 10u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 31);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 139);
    // Byte 8 of a gzip header holds the compression hint, so the level can be checked without
    // comparing packed data.
    EXPECT_EQ(static_cast<unsigned char>(bytes[8]), c.xfl) << c.mode;
    EXPECT_EQ(read_file(dir.file(name), "r"), kText);
    // The register decides whether a handle is read through zlib or the C library. An entry left
    // after the close could send a later plain stream at the same address to the wrong one.
    EXPECT_FALSE(tool_gz_is_registered(f));
  }
}

TEST_F(FileLayer, AnyGzipFileIsReadTransparentlyWhateverItsName) {
  write_gzip(dir.file("Table.dat"), kText);
  EXPECT_TRUE(tool_is_gzip_file(dir.win("Table.dat").c_str()));
  EXPECT_EQ(read_file(dir.win("Table.dat")), kText);
  EXPECT_EQ(read_file(dir.win("Table.dat"), "rb"), kText);
  // The size by reading is the uncompressed size.
  EXPECT_EQ(tool_file_size_by_reading(dir.win("Table.dat").c_str()), static_cast<long>(strlen(kText)));

  // Only the first two bytes decide: 31 followed by anything else is plain.
  const std::string not_gzip = std::string("\x1f", 1) + "xyz";
  // The name ends in .gz but the contents do not start as gzip, so the bytes must come back
  // unchanged.
  write_raw(dir.file("plain.gz"), not_gzip);
  EXPECT_FALSE(tool_is_gzip_file(dir.win("plain.gz").c_str()));
  EXPECT_EQ(read_file(dir.win("plain.gz"), "rb"), not_gzip);

  // Missing or empty files count as gzip only when the mode asks for it.
  write_raw(dir.file("empty"), "");
  EXPECT_FALSE(tool_is_gzip_file(dir.win("empty").c_str()));
  EXPECT_TRUE(tool_is_gzip_file(dir.win("empty").c_str(), "rz"));
  EXPECT_TRUE(tool_is_gzip_file(dir.win("missing").c_str(), "rz"));
  EXPECT_FALSE(tool_is_gzip_file(nullptr, "r"));
  // Counting as gzip does not make a missing file readable: the open still fails.
  EXPECT_EQ(tool_fopen(dir.win("missing").c_str(), "rz"), nullptr);
  EXPECT_EQ(tool_fopen(dir.win("missing").c_str(), "r"), nullptr);
}

TEST_F(FileLayer, GzipAppendAddsAMember) {
  TOOL_FILE* f = tool_fopen(dir.win("log.gz").c_str(), "wz");
  tool_fprintf(f, "one\n");
  tool_fclose(f);
  // The mode has no 'z' here; the file's existing gzip contents decide. The new text becomes a
  // second member, and zlib reads the members on as one text.
  f = tool_fopen(dir.win("log.gz").c_str(), "a");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(tool_gz_is_registered(f));
  tool_fprintf(f, "two\n");
  tool_fclose(f);
  EXPECT_EQ(read_file(dir.win("log.gz")), "one\ntwo\n");
}

TEST_F(FileLayer, ReadCountsBytesForGzipAndItemsForPlain) {
  std::string forty(40, 'x');
  write_gzip(dir.file("g"), forty);
  write_raw(dir.file("p"), forty);
  char buf[64];
  TOOL_FILE* g = tool_fopen(dir.win("g").c_str(), "rb");
  TOOL_FILE* p = tool_fopen(dir.win("p").c_str(), "rb");
  // The gzip handle reports 4 * 10 = 40 bytes, the plain one 10 items as fread does. Callers that
  // need one meaning for both, such as tool_file_size_by_reading, pass an item size of 1.
  EXPECT_EQ(tool_fread(buf, 4, 10, g), 40u);
  EXPECT_EQ(tool_fread(buf, 4, 10, p), 10u);
  EXPECT_EQ(tool_ftell(g), 40);
  // A gzip seek returns the new position, as gzseek does, and a plain one returns 0, as fseek
  // does.
  EXPECT_EQ(tool_fseek(g, 4, SEEK_SET), 4);
  EXPECT_EQ(tool_fseek(p, 4, SEEK_SET), 0);
  EXPECT_EQ(tool_fgetc(g), 'x');
  EXPECT_EQ(tool_fwrite("y", 1, 1, g), 0u);  // read-only gzip handle
  tool_fclose(g);
  tool_fclose(p);
}

TEST_F(FileLayer, StreamsCompareEqualAcrossPlainAndGzip) {
  write_raw(dir.file("plain.txt"), kText);
  write_gzip(dir.file("packed.txt"), kText);
  write_raw(dir.file("longer.txt"), std::string(kText) + "Z");
  EXPECT_EQ(tool_compare_files(dir.win("plain.txt").c_str(), dir.win("packed.txt").c_str()), 0);
  // The shorter stream gives -1 at its end while the longer one gives 'Z', which is 90: the
  // difference is -91, and 91 with the sides exchanged.
  EXPECT_EQ(tool_compare_files(dir.win("packed.txt").c_str(), dir.win("longer.txt").c_str()), -1 - 'Z');
  EXPECT_EQ(tool_compare_files(dir.win("longer.txt").c_str(), dir.win("plain.txt").c_str()), 'Z' + 1);
  // A file that does not open becomes a null stream, which sorts before a present one.
  EXPECT_EQ(tool_compare_files(dir.win("missing").c_str(), dir.win("plain.txt").c_str()), -1);
  EXPECT_EQ(tool_compare_streams(nullptr, nullptr, -1), 0);

  // A count limits the comparison.
  write_raw(dir.file("other.txt"), "line onX");
  TOOL_FILE* a = tool_fopen(dir.win("plain.txt").c_str(), "rb");
  TOOL_FILE* b = tool_fopen(dir.win("other.txt").c_str(), "rb");
  // The first seven characters, "line on", are equal. Both streams then stand at the eighth, so
  // the unlimited call goes on from there and meets 'e' against 'X', a difference of 13.
  EXPECT_EQ(tool_compare_streams(a, b, 7), 0);
  EXPECT_EQ(tool_compare_streams(a, b, -1), 'e' - 'X');
  tool_sys_io_close(&a);
  tool_sys_io_close(&b);
}

TEST_F(FileLayer, DamagedGzipGivesAReadErrorNotACrash) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "row " + std::to_string(i) + " of the table\n";
  write_gzip(dir.file("good.gz"), text);
  std::string bytes = raw(dir.file("good.gz"));
  write_raw(dir.file("truncated.gz"), bytes.substr(0, bytes.size() / 2));
  std::string corrupt = bytes;
  // The changes start past the ten-byte header, so the file is still recognised as gzip and fails
  // only while unpacking.
  for (size_t i = 20; i < 60; ++i) corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5A);
  write_raw(dir.file("corrupt.gz"), corrupt);
  // The last eight bytes hold the checksum and the length. With zeros there the packed data is
  // whole and only the closing check fails.
  write_raw(dir.file("crc.gz"), bytes.substr(0, bytes.size() - 8) + std::string(8, '\0'));

  for (const char* name : {"truncated.gz", "corrupt.gz", "crc.gz"}) {
    TOOL_FILE* f = tool_fopen(dir.win(name).c_str(), "r");
    ASSERT_NE(f, nullptr) << name;
    std::string got = read_all(f);
    EXPECT_NE(tool_ferror(f), 0) << name;
    EXPECT_LE(got.size(), text.size()) << name;
    tool_sys_io_close(&f);

    // A fresh handle is needed, since the first one already stands at its error.
    f = tool_fopen(dir.win(name).c_str(), "r");
    // The same buffer goes back in on each call. The reader releases it when it returns null, so
    // nothing is left to free after the loop.
    char* line = nullptr;
    int lines = 0;
    while ((line = tool_read_logical_line(f, line, 7, 0)) != nullptr) ++lines;
    EXPECT_LE(lines, 2000);
    EXPECT_NE(tool_ferror(f), 0) << name;
    tool_sys_io_close(&f);

    // The -1 keeps a damaged file apart from an empty or missing one, which gives 0.
    EXPECT_EQ(tool_file_size_by_reading(dir.win(name).c_str()), -1) << name;
    // Even where the unpacked text matches to the last character, the comparison must not give 0:
    // tool_compare_streams asks for a read error once both sides have ended.
    EXPECT_NE(tool_compare_files(dir.win("good.gz").c_str(), dir.win(name).c_str()), 0) << name;
  }
}

TEST_F(FileLayer, FormattedOutputIsCutAtTheBufferAndEmptyWritesNothing) {
  TOOL_FILE* f = tool_fopen(dir.win("big.txt").c_str(), "wb");
  std::string huge(40000, 'q');
  // The result is 0 although only part of the 40000 characters is written, so it does not tell the
  // caller about the cut.
  EXPECT_EQ(tool_fprintf(f, "%s", huge.c_str()), 0);
  EXPECT_EQ(tool_fprintf(f, "%s", ""), 0);
  EXPECT_EQ(tool_fprintf(f, nullptr), 0);
  tool_fclose(f);
  // The whole size comes from the first call; the empty text and the null format add nothing.
  EXPECT_EQ(raw(dir.file("big.txt")).size(), 32767u);
}

TEST_F(FileLayer, WindowsPathsAndTextModeThroughTheLayer) {
  ASSERT_EQ(plat_mkdir(dir.file("Data").c_str()), 0);
  write_raw(dir.file("Data/ZSleeve.dat"), "a\r\nb\r\n");
  // Backslashes and a name that differs only in case.
  EXPECT_EQ(read_file(dir.win("data\\Zsleeve.dat")), "a\nb\n");
  // The binary mode keeps the CR that the text mode above drops.
  EXPECT_EQ(read_file(dir.win("DATA\\zsleeve.DAT"), "rb"), "a\r\nb\r\n");
  TOOL_FILE* f = tool_fopen(dir.win("Data\\out.txt").c_str(), "w");
  tool_fprintf(f, "x\ny\n");
  tool_fclose(f);
  // Text mode puts a CR before each LF on the way out, which only the raw bytes can show.
  EXPECT_EQ(raw(dir.file("Data/out.txt")), "x\r\ny\r\n");
  // Gzip streams are never translated.
  f = tool_fopen(dir.win("Data\\out.gz").c_str(), "wz");
  tool_fprintf(f, "x\ny\n");
  tool_fclose(f);
  EXPECT_EQ(read_file(dir.win("data\\OUT.gz")), "x\ny\n");
}

TEST(FileLayerNull, NullHandlesGiveTheStatedValues) {
  char buf[4];
  EXPECT_EQ(tool_fopen(nullptr, "r"), nullptr);
  EXPECT_EQ(tool_fopen("x", nullptr), nullptr);
  EXPECT_EQ(tool_fclose(nullptr), 0);
  EXPECT_EQ(tool_ferror(nullptr), -1);
  EXPECT_EQ(tool_feof(nullptr), -1);
  EXPECT_EQ(tool_fflush(nullptr), 0);
  EXPECT_EQ(tool_fread(buf, 1, 1, nullptr), 0u);
  EXPECT_EQ(tool_fwrite(buf, 1, 1, nullptr), 0u);
  EXPECT_EQ(tool_fseek(nullptr, 0, SEEK_SET), -1);
  EXPECT_EQ(tool_ftell(nullptr), -1);
  EXPECT_EQ(tool_fgets(buf, 4, nullptr), nullptr);
  EXPECT_EQ(tool_fgetc(nullptr), -1);
  EXPECT_EQ(tool_fputc('a', nullptr), -1);
  EXPECT_EQ(tool_sys_io_open(nullptr, "r"), nullptr);
  TOOL_FILE* none = nullptr;
  // Closing sets the caller's handle to null, so a second close lands here and gives false; a null
  // address is the other case that is refused.
  EXPECT_FALSE(tool_sys_io_close(&none));
  EXPECT_FALSE(tool_sys_io_close(nullptr));
  EXPECT_EQ(tool_file_size_by_reading(nullptr), 0);
  EXPECT_EQ(tool_file_size_by_reading("/no/such/file"), 0);
  EXPECT_EQ(tool_fopen("x", "wwwwwwwwwwwwwwwwwwwwwwwz"), nullptr);  // mode too long
}

}  // namespace
