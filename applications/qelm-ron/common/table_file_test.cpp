// Scanning table text as the C library's scanf family would, with the two
// mends (a text cut to its field, a line cut to its buffer), and the broken
// tables of testdata/tables/bad through the readers: each gives the reader's
// result and console lines and one standard-error line naming file and line.
#include "applications/qelm-ron/common/table_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <filesystem>
#include <string>
#include <utility>

#include "applications/qelm-ron/common/cleat_tables.h"
#include "applications/qelm-ron/common/data_folders_for_tests.h"
#include "applications/qelm-ron/common/end_bay_tables.h"
#include "applications/qelm-ron/common/firewall_tables.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/common/stay_tables.h"
#include "applications/qelm-ron/common/stub_tables.h"
#include "platform/temp_dir_for_tests.h"

namespace {

TableScanner ScannerOf(TableFile& table, const std::string& text) {
  table.SetText("t.dat", text);
  return table.Tokens();
}

TEST(TableScanner, ConvertsLikeScanf) {
  TableFile table;
  int32_t i = 0, d = 0;
  double x = 0;
  char c = 0;
  char text[8] = {};

  const struct {
    const char* what;
    const char* text;
    TableField::Kind kind;
    int count;
    double value;  // of the second field
  } numbers[] = {
      {"%i hexadecimal", "k 0x1A", TableField::kInt, 2, 26},
      {"%i octal", "k 010", TableField::kInt, 2, 8},
      {"%i decimal", "k 10", TableField::kInt, 2, 10},
      {"%d ignores the leading zero", "k 010", TableField::kDecimal, 2, 10},
      {"%lf", "k -2.5e1", TableField::kDouble, 2, -25},
      {"not a number", "k x", TableField::kDouble, 1, 0},
      {"nothing after the first", "k  \n ", TableField::kDouble, 1, 0},
  };
  for (const auto& n : numbers) {
    i = d = 0;
    x = 0;
    TableField fields[] = {TextField(text),
                           n.kind == TableField::kInt       ? IntField(&i)
                           : n.kind == TableField::kDecimal ? DecimalField(&d)
                                                            : DoubleField(&x)};
    TableScanner s = ScannerOf(table, n.text);
    EXPECT_EQ(s.Scan(fields), n.count) << n.what;
    EXPECT_EQ(i + d + x, n.value) << n.what;
  }

  // A double ends where its conversion ends: "12.5" read as a double then a letter.
  TableScanner s = ScannerOf(table, "12.5 Q");
  const TableField split[] = {DoubleField(&x), CharField(&c)};
  EXPECT_EQ(s.Scan(split), 2);
  EXPECT_EQ(x, 12.5);
  EXPECT_EQ(c, 'Q');
  // Only white space left: -1, as at the end of a file.
  EXPECT_EQ(s.Scan(split), -1);
  // " %c" takes one character and leaves the rest of the token.
  s = ScannerOf(table, "  AB 3");
  const TableField letterFirst[] = {CharField(&c), TextField(text)};
  EXPECT_EQ(s.Scan(letterFirst), 2);
  EXPECT_EQ(c, 'A');
  EXPECT_STREQ(text, "B");
}

TEST(TableScanner, ATextLongerThanItsFieldIsCutAndItsRestDropped) {
  TableFile table;
  char small[5] = {};
  double x = 0;
  const TableField fields[] = {TextField(small), DoubleField(&x)};
  TableScanner s = ScannerOf(table, "\n\nABCDEFGH 7\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(s.Scan(fields), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "t.dat:3: a text of 8 characters is cut to its field of 4\n");
  EXPECT_STREQ(small, "ABCD");
  EXPECT_EQ(x, 7) << "the rest of the text is not the next field";
  EXPECT_EQ(s.RecordLine(), 3);
  EXPECT_EQ(s.TextsCut(), 1);
  // The count is the last scan's.
  EXPECT_EQ(s.Scan(fields), -1);
  EXPECT_EQ(s.TextsCut(), 0);
}

// A whole-number field takes a whole token or nothing: "1e300" in a count is not 1 with "e300" for the next
// field, nor "12.5" 12 with ".5" after it. The token is reported with its line, the scan converts nothing (no
// reader takes the record, not even one that takes a short record) and the field keeps what it held.
TEST(TableScanner, AWholeNumberFieldThatIsNotWhollyANumberIsReportedAndTheRecordNotUsed) {
  const struct {
    const char* token;
    TableField::Kind kind;
    const char* read;  // the digits "%i" or "%d" would read
  } cases[] = {
      {"1e300", TableField::kInt, "1"},     {"1e300", TableField::kDecimal, "1"},
      {"12.5", TableField::kDecimal, "12"}, {"08", TableField::kInt, "0"},
      {"3x", TableField::kInt, "3"},        {"-7,", TableField::kDecimal, "-7"},
  };
  for (const auto& c : cases) {
    TableFile table;
    char key[8] = {};
    int32_t whole = 11, after = 22;
    const TableField fields[] = {TextField(key), c.kind == TableField::kInt ? IntField(&whole) : DecimalField(&whole),
                                 DecimalField(&after)};
    TableScanner s = ScannerOf(table, std::string("\nk ") + c.token + " 5\n");
    testing::internal::CaptureStderr();
    const int n = s.Scan(fields);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(n, 0) << c.token;
    EXPECT_TRUE(s.Refused()) << c.token;
    EXPECT_EQ(err, std::string("t.dat:2: the whole number \"") + c.token + "\" is not one (only \"" + c.read +
                       "\" of it reads); the record is not used\n")
        << c.token;
    EXPECT_EQ(whole, 11) << c.token;
    EXPECT_EQ(after, 22) << c.token;
  }
}

// Numbers that no table can mean are bad input: reported with their line, never stored, and the record stops
// there as at a word where a number belongs. The largest magnitudes that are numbers pass.
TEST(TableScanner, ANumberOutOfRangeIsReportedAndNotRead) {
  const struct {
    const char* token;
    TableField::Kind kind;
    bool read;
  } cases[] = {
      {"nan", TableField::kDouble, false},         {"-inf", TableField::kDouble, false},
      {"INFINITY", TableField::kDouble, false},    {"1e308", TableField::kDouble, false},
      {"-2147483648", TableField::kDouble, false}, {"2147483647", TableField::kDouble, true},
      {"-2147483647", TableField::kDouble, true},  {"1e9", TableField::kDouble, true},
      {"99999999999", TableField::kInt, false},    {"0x80000000", TableField::kInt, false},
      {"-2147483648", TableField::kDecimal, true}, {"2147483648", TableField::kDecimal, false},
      {"0x7fffffff", TableField::kInt, true},
  };
  for (const auto& c : cases) {
    TableFile table;
    char key[8] = {};
    int32_t whole = 11, after = 0;
    double value = 11;
    const TableField fields[] = {TextField(key),
                                 c.kind == TableField::kInt       ? IntField(&whole)
                                 : c.kind == TableField::kDecimal ? DecimalField(&whole)
                                                                  : DoubleField(&value),
                                 DecimalField(&after)};
    TableScanner s = ScannerOf(table, std::string("\nk ") + c.token + " 5\n");
    testing::internal::CaptureStderr();
    const int n = s.Scan(fields);
    const std::string err = testing::internal::GetCapturedStderr();
    if (c.read) {
      EXPECT_EQ(n, 3) << c.token;
      EXPECT_EQ(err, "") << c.token;
    } else {
      EXPECT_EQ(n, 1) << c.token;
      EXPECT_EQ(err, std::string("t.dat:2: the number ") + c.token + " is out of range and is not read\n") << c.token;
      EXPECT_EQ(whole, 11) << c.token;
      EXPECT_EQ(value, 11) << c.token;
    }
  }
}

// A number its field cannot hold (a size of 0 or less, a count below 0, a value beyond the stated range) is
// reported with the file, line and the field's name; the scan converts nothing then, so no reader takes the record
// (not even one that takes a short record whose key matches), and the field keeps what it held.
TEST(TableScanner, ANumberItsFieldCannotHoldIsReportedAndTheRecordNotUsed) {
  int32_t count = 0;
  double value = 0;
  const struct {
    const char* token;
    TableField field;
    const char* err;  // "" when read
  } cases[] = {
      {"12", DoubleField(&value).Size("bolt diameter"), ""},
      {"0.5", DoubleField(&value).Size("bolt diameter"), ""},
      {"-12", DoubleField(&value).Size("bolt diameter"),
       "t.dat:2: the bolt diameter -12 cannot be (it must be above 0); the record is not used\n"},
      {"0", DoubleField(&value).Size("bolt diameter"),
       "t.dat:2: the bolt diameter 0 cannot be (it must be above 0); the record is not used\n"},
      {"-0", DoubleField(&value).Size("cleat length"),
       "t.dat:2: the cleat length -0 cannot be (it must be above 0); the record is not used\n"},
      {"0", DecimalField(&count).Count("bolt rows"), ""},
      {"-1", DecimalField(&count).Count("bolt rows"),
       "t.dat:2: the bolt rows -1 cannot be (it must be at least 0); the record is not used\n"},
      {"0x10", IntField(&count).Count("point count"), ""},
      {"-0x10", IntField(&count).Count("point count"),
       "t.dat:2: the point count -0x10 cannot be (it must be at least 0); the record is not used\n"},
      {"90", DoubleField(&value).Within("angle", -90, 90), ""},
      {"90.5", DoubleField(&value).Within("angle", -90, 90),
       "t.dat:2: the angle 90.5 cannot be (it must be from -90 to 90); the record is not used\n"},
      {"-7", DoubleField(&value), ""},  // a field without a bound takes any number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    TableFile table;
    char key[8] = {};
    int32_t after = 0;
    value = 11;
    count = 11;
    const TableField fields[] = {TextField(key), c.field, DecimalField(&after)};
    TableScanner s = ScannerOf(table, std::string("\nk ") + c.token + " 5\n");
    testing::internal::CaptureStderr();
    const int n = s.Scan(fields);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    if (c.err[0] == '\0') {
      EXPECT_EQ(n, 3);
      EXPECT_FALSE(s.Refused());
    } else {
      EXPECT_EQ(n, 0);
      EXPECT_TRUE(s.Refused());
      EXPECT_EQ(value, 11);
      EXPECT_EQ(count, 11);
    }
  }
  // The token-stream search skips the record, with no second line of its own, and finds the records after it.
  TableFile table;
  char key[8] = {};
  double diameter = 0;
  const TableField fields[] = {TextField(key), DoubleField(&diameter).Size("bolt diameter")};
  TableScanner s = ScannerOf(table, "A 12\nB -12\nC 16\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(FindTokenRecord(&s, fields, "C"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "t.dat:2: the bolt diameter -12 cannot be (it must be above 0); the record is not used\n");
  EXPECT_EQ(diameter, 16);
}

// A refused record is read to its end: the scan stands after it, having read through its fields (the refused ones
// included, only the first reported), and a record cut short after its refusal ends the search there.
TEST(TableScanner, ARefusedRecordIsReadThroughToItsEnd) {
  const struct {
    const char* text;
    int passed, refusedField;
    const char* next;  // the key of the record after it ("" none)
    const char* err;
  } cases[] = {
      {"B -12 5 C 1 2", 3, 1, "C",
       "t.dat:1: the bolt diameter -12 cannot be (it must be above 0); the record is not used\n"},
      {"B 12 -5 C 1 2", 3, 2, "C",
       "t.dat:1: the bolt rows -5 cannot be (it must be at least 0); the record is not used\n"},
      {"B -12 -5\nC 1 2", 3, 1, "C",
       "t.dat:1: the bolt diameter -12 cannot be (it must be above 0); the record is not used\n"},
      {"B -12", 2, 1, "", "t.dat:1: the bolt diameter -12 cannot be (it must be above 0); the record is not used\n"},
      {"B -12 x C 1 2", 2, 1, "",
       "t.dat:1: the bolt diameter -12 cannot be (it must be above 0); the record is not used\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TableFile table;
    char key[8] = {};
    double diameter = 7;
    int32_t rows = 7;
    const TableField fields[] = {TextField(key), DoubleField(&diameter).Size("bolt diameter"),
                                 DecimalField(&rows).Count("bolt rows")};
    TableScanner s = ScannerOf(table, c.text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(s.Scan(fields), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    EXPECT_TRUE(s.Refused());
    EXPECT_EQ(s.Passed(), c.passed);
    EXPECT_EQ(s.RefusedField(), c.refusedField);
    if (c.refusedField == 1) {
      EXPECT_EQ(diameter, 7) << "the refused field keeps what it held";
    }
    key[0] = '\0';
    const int next = s.Scan(fields);
    if (*c.next) {
      EXPECT_EQ(next, 3);
      EXPECT_STREQ(key, c.next);
    } else {
      EXPECT_NE(next, 3);
    }
  }
}

// One number of a table's text through the same conversion and bounds (the readers that split their own lines).
TEST(TableScanner, ReadTableNumberConvertsOneWholeNumber) {
  const TableField mark = DoubleField(nullptr).Count("back mark");
  const struct {
    const char* text;
    bool read;
    const char* err;
  } cases[] = {
      {" 55\n", true, ""},
      {"0", true, ""},
      {"-5", false, "B:3: the back mark -5 cannot be (it must be at least 0); the record is not used\n"},
      {"nan", false,
       "B:3: the number nan is out of range and is not read\nB:3: the back mark \"nan\" is not a number; the record "
       "is not used\n"},
      {"1e300", false,
       "B:3: the number 1e300 is out of range and is not read\nB:3: the back mark \"1e300\" is not a number; the "
       "record is not used\n"},
      {"55x", false, "B:3: the back mark \"55x\" is not a number; the record is not used\n"},
      {"55 60", false, "B:3: the back mark \"55 60\" is not a number; the record is not used\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double value = 11;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadTableNumber("B", 3, c.text, mark, &value), c.read);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    if (!c.read) {
      EXPECT_EQ(value, 11);
    }
  }
}

// A token-stream record whose line holds too few of its fields is read on from the lines after it, as the
// connections' readers take a stream of words; the record taken is reported as short, the records passed over are not.
TEST(TableScanner, AShortRecordTakenIsReported) {
  TableFile table;
  char key[8] = {};
  double a = 0, b = 0;
  const TableField fields[] = {TextField(key), DoubleField(&a), DoubleField(&b)};
  const std::string text = "P 1\n2\nQ 3 4\nR 5\n6\n";
  for (const auto& c : {std::make_pair("Q", ""),
                        std::make_pair("R",
                                       "t.dat:4: a record of 2 fields, 3 expected, on its line is taken: the rest "
                                       "is read from the lines after it\n")}) {
    TableScanner s = ScannerOf(table, text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(FindTokenRecord(&s, fields, c.first), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.second) << c.first;
  }
  EXPECT_EQ(a + b, 11) << "R 5 6";
}

// In a text handed to the scanner itself (a table's lines hold none: see below).
TEST(TableScanner, AZeroByteSeparatesFields) {
  char a[8] = {}, b[8] = {};
  const TableField fields[] = {TextField(a), TextField(b)};
  const std::string text("AB\0CD", 5);
  TableScanner s("t.dat", text.data(), text.data() + text.size(), 1);
  EXPECT_EQ(s.Scan(fields), 2);
  EXPECT_STREQ(a, "AB");
  EXPECT_STREQ(b, "CD");
}

// A zero byte in a line of a table: fgets and strtok would end the line there and read "50" as the whole row, the
// token scan would read "5" and "0" as two fields. The line is reported and read as an empty line, its number and
// those after it kept, by the line, the piece and the token reader alike, from a file as from a text.
TEST(TableFile, ALineHoldingAZeroByteIsReportedAndReadAsAnEmptyLine) {
  using namespace std::string_literals;
  const std::string text = "K 1 2\n50\0 60 80\nK 5\0"s + "0 6\n\0\nK 7 8"s;
  const std::string reports =
      "t.dat:2: a zero byte at character 3 of the line: the line is not read\n"
      "t.dat:3: a zero byte at character 4 of the line: the line is not read\n"
      "t.dat:4: a zero byte at character 1 of the line: the line is not read\n";
  const std::pair<std::string, int> lines[] = {{"K 1 2\n", 1}, {"\n", 2}, {"\n", 3}, {"\n", 4}, {"K 7 8", 5}};
  for (const bool pieces : {false, true}) {
    SCOPED_TRACE(pieces ? "pieces" : "lines");
    TableFile table;
    testing::internal::CaptureStderr();
    table.SetText("t.dat", text);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), reports);
    TableLine line;
    for (const auto& l : lines) {
      ASSERT_TRUE(pieces ? table.NextPiece(10, &line) : table.NextLine(10, &line));
      EXPECT_EQ(line.text, l.first);
      EXPECT_EQ(line.number, l.second);
    }
    EXPECT_FALSE(table.NextLine(10, &line));
  }

  TableFile table;
  testing::internal::CaptureStderr();
  table.SetText("t.dat", text);
  testing::internal::GetCapturedStderr();
  char key[4] = {};
  int32_t a = 0, b = 0;
  const TableField fields[] = {TextField(key), DecimalField(&a), DecimalField(&b)};
  TableScanner s = table.Tokens();
  ASSERT_EQ(s.Scan(fields), 3);
  EXPECT_EQ(a * 10 + b, 12);
  ASSERT_EQ(s.Scan(fields), 3) << "the lines between hold no token";
  EXPECT_EQ(a * 10 + b, 78);
  EXPECT_EQ(s.RecordLine(), 5);

  // Read from a file: the same reports, with the file's path.
  TempDirForTests dir;
  const std::string path = dir.file("z.dat");
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  testing::internal::CaptureStderr();
  ASSERT_TRUE(table.Open(path.c_str()));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), ReplaceAll(reports, "t.dat", path));
  TableLine line;
  ASSERT_TRUE(table.NextLine(10, &line));
  ASSERT_TRUE(table.NextLine(10, &line));
  EXPECT_EQ(line.text, "\n");
}

// A line longer than any row (a runaway number or text) is reported once, when the table is read, with its number
// and length, and is no row: a line reader meets it as an empty line; in a token stream it is one record that
// converts nothing, refused as a record a bound refuses, so the records after it keep their places (a row of a
// group that a reader counts is not taken from the row after it). Met within a record, it cuts that record short.
TEST(TableFile, ALineTooLongToBeARowIsReportedOnceAndRefusedAsARecord) {
  const std::string huge = std::string(kLongestTableRow + 1, '7');
  const std::string text = "K 1 2\nK " + huge + " 3\nK 5 6\nK 8\n" + huge + "\nK 7 9";
  const std::string reports =
      "t.dat:2: a line of " + std::to_string(kLongestTableRow + 5) +
      " characters is too long to be a row (a row holds at most " + std::to_string(kLongestTableRow) +
      "): it is not read\n"
      "t.dat:5: a line of " + std::to_string(kLongestTableRow + 1) +
      " characters is too long to be a row (a row holds at most " + std::to_string(kLongestTableRow) +
      "): it is not read\n";
  TableFile table;
  testing::internal::CaptureStderr();
  table.SetText("t.dat", text);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), reports);

  char key[4] = {};
  int32_t a = 0, b = 0;
  const TableField fields[] = {TextField(key), DecimalField(&a), DecimalField(&b)};
  TableScanner s = table.Tokens();
  testing::internal::CaptureStderr();
  ASSERT_EQ(s.Scan(fields), 3);
  EXPECT_EQ(a * 10 + b, 12);
  EXPECT_EQ(s.Scan(fields), 0) << "line 2 is a record of its own, refused";
  EXPECT_TRUE(s.Refused());
  EXPECT_EQ(s.Passed(), 3);
  EXPECT_EQ(s.RecordLine(), 2);
  ASSERT_EQ(s.Scan(fields), 3) << "the record after it keeps its place";
  EXPECT_EQ(a * 10 + b, 56);
  EXPECT_EQ(s.RecordLine(), 3);
  EXPECT_EQ(s.Scan(fields), 0) << "line 5 cuts short the record of line 4, which would run into it";
  EXPECT_TRUE(s.Refused());
  EXPECT_EQ(s.Passed(), 2);
  ASSERT_EQ(s.Scan(fields), 3);
  EXPECT_EQ(a * 10 + b, 79);
  EXPECT_EQ(s.RecordLine(), 6);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "each line was reported once, when read";

  const std::pair<std::string, int> lines[] = {{"K 1 2\n", 1}, {"\n", 2}, {"K 5 6\n", 3},
                                               {"K 8\n", 4},    {"\n", 5}, {"K 7 9", 6}};
  TableLine line;
  for (const auto& l : lines) {
    ASSERT_TRUE(table.NextLine(255, &line));
    EXPECT_EQ(line.text, l.first);
    EXPECT_EQ(line.number, l.second);
  }

  // A table of one such line holds no row, which is all that is said of it.
  testing::internal::CaptureStderr();
  table.SetText("t.dat", huge);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), ReplaceAll(reports.substr(reports.find("t.dat:5")), ":5:", ":1:"));
  TableScanner one = table.Tokens();
  EXPECT_EQ(one.Scan(fields), 0);
  EXPECT_TRUE(one.Refused());
  EXPECT_EQ(one.Scan(fields), -1);

  // A line of the longest a row may be is a row.
  testing::internal::CaptureStderr();
  table.SetText("t.dat", "K 4 " + std::string(kLongestTableRow - 6, ' ') + "2");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  TableScanner longest = table.Tokens();
  ASSERT_EQ(longest.Scan(fields), 3);
  EXPECT_EQ(a * 10 + b, 42);
}

TEST(TableLines, EachLineAsAReaderBufferHoldsIt) {
  TableFile table;
  table.SetText("t.dat", "abc\n" + std::string(9, 'x') + "\n" + std::string(12, 'y') + "\nlast");
  TableLine line;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(table.NextLine(10, &line));
  EXPECT_EQ(line.text, "abc\n");
  ASSERT_TRUE(table.NextLine(10, &line));
  EXPECT_EQ(line.text, std::string(9, 'x')) << "fits without its line end";
  ASSERT_TRUE(table.NextLine(10, &line));
  EXPECT_EQ(line.text, std::string(9, 'y'));
  EXPECT_EQ(line.number, 3);
  ASSERT_TRUE(table.NextLine(10, &line));
  EXPECT_EQ(line.text, "last");
  EXPECT_EQ(line.number, 4) << "the cut line's rest is not a line of its own";
  EXPECT_FALSE(table.NextLine(10, &line));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "t.dat:3: a line of 12 characters is cut to the 9 the reader holds\n");
}

TEST(TableFile, PiecesOfALongLineComeAsFgetsGivesThem) {
  TableFile table;
  table.SetText("t.dat", "abc\n" + std::string(9, 'x') + "\n" + std::string(12, 'y') + "\nlast");
  TableLine line;
  testing::internal::CaptureStderr();
  const std::pair<std::string, int> pieces[] = {{"abc\n", 1},
                                                {std::string(9, 'x'), 2},
                                                {"\n", 2},
                                                {std::string(9, 'y'), 3},
                                                {"yyy\n", 3},
                                                {"last", 4}};
  for (const auto& p : pieces) {
    ASSERT_TRUE(table.NextPiece(10, &line));
    EXPECT_EQ(line.text, p.first);
    EXPECT_EQ(line.number, p.second) << p.first;
  }
  EXPECT_FALSE(table.NextPiece(10, &line));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "t.dat:3: a line of 12 characters is read in pieces of 9\n");
}

// The broken tables: QZ_PROFDB and QZ_APPLICATIONS both name
// testdata/tables/bad, so "B\cr\" and "B\cold_rolled\" below are its folders.
struct BadCase {
  const char* what;
  std::function<int()> read;
  int result;
  const char* out;
  const char* err;
};

char g_sleeveProfile[80];
char g_name[80];

const BadCase kBadCases[] = {
    {"missing, older form",
     [] {
       Stub r{};
       return ReadStubData("QELM-RON-Z20016", &r);
     },
     1,
     "File Name = B\\cr\\Stub.dat\nFile Name = B\\cold_rolled\\Stub.dat\n"
     "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n",
     "B\\cold_rolled\\Stub.dat: the table cannot be opened (No such file or directory)\n"},
    {"missing, newer form",
     [] {
       StubTableRow r{};
       return LoadStubData(kQelmronCode, "QELM-RON-Z20016", &r);
     },
     1, "\bFile Name = B\\cold_rolled\\Stub.dat\n",
     "B\\cold_rolled\\Stub.dat: the table cannot be opened (No such file or directory)\n"},
    {"empty",
     [] {
       char key[80] = "QELM-RON-LR";
       Stay r{};
       return LoadStayData(kQelmronCode, key, &r);
     },
     1, "\bFile Name = B\\cr\\Stay.dat\n", "B\\cr\\Stay.dat:1: the table is empty\n"},
    {"a folder named like the table, older form",
     [] {
       EndBay r{};
       return ReadHeavyEndBayData("QELM-RON-Z20016", &r);
     },
     1,
     "File Name = B\\cr\\HEndBay.dat\nFile Name = B\\cold_rolled\\HEndBay.dat\n"
     "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n",
     "B\\cold_rolled\\HEndBay.dat: the table cannot be opened (Is a directory)\n"},
    {"a folder named like the table, newer form",
     [] {
       EndBay r{};
       return LoadHeavyEndBayData(kQelmronCode, "QELM-RON-Z20016", &r);
     },
     1, "\bFile Name = B\\cold_rolled\\HEndBay.dat\n",
     "B\\cold_rolled\\HEndBay.dat: the table cannot be opened (Is a directory)\n"},
    {"a text longer than its field, older form",
     [] {
       Sleeve r{};
       return ReadSleeveData("QELM-RON-Z20016", &r, g_sleeveProfile) == 0 && r.StayPositionValue == 600 ? 0 : 2;
     },
     0, "File Name = B\\cr\\Zsleeve.dat\n",
     "B\\cr\\Zsleeve.dat:1: a text of 100 characters is cut to its field of 79\n"},
    {"a text longer than its field, newer form",
     [] {
       SleeveTableRow r{};
       return LoadSleeveData(kTernikCode, "QELM-RON-Z20016", &r, g_sleeveProfile) == 0 && r.StayPositionValue == 600
                  ? 0
                  : 2;
     },
     0, "\bFile Name = B\\cr\\ZSleeve.dat\n",
     "B\\cr\\ZSleeve.dat:1: a text of 100 characters is cut to its field of 79\n"},
    {"a line longer than the buffer: its start is read",
     [] {
       ExtendedFirewall r{};
       return LoadExtendedFirewallData(kQelmronCode, "QELM-RON-Z20016", &r) == 0 && r.EndDistance == 45 ? 0 : 2;
     },
     0, "\bFile Name = B\\cr\\ExtendedFirewall.dat\n",
     "B\\cr\\ExtendedFirewall.dat:1: a line of 352 characters is cut to the 254 the reader holds\n"},
    {"a line longer than the buffer: its rest is no line of its own",
     [] {
       ExtendedFirewall r{};
       return LoadExtendedFirewallData(kQelmronCode, "QELM-RON-Z99999", &r);
     },
     1, "\bFile Name = B\\cr\\ExtendedFirewall.dat\n",
     "B\\cr\\ExtendedFirewall.dat:1: a line of 352 characters is cut to the 254 the reader holds\n"},
    {"a record cut short at the end",
     [] {
       Overlap r{};
       return ReadOverlapData("QELM-RON-Z20016", &r);
     },
     1, "File Name = B\\cr\\overlap.dat\n",
     "B\\cr\\overlap.dat:1: a record of 20 fields, 38 expected; the search stops here\n"},
    {"an entry cut short at the end: found with the rows it has",
     [] {
       std::strcpy(g_name, "QELM-RON-WL120");
       Cleat r{};
       return LoadCleatData(kQelmronCode, g_name, &r) == 0 && r.OutlineB[0] == 10 ? 0 : 2;
     },
     0, "\bFile Name = B\\cr\\Cleat.dat\n", "B\\cr\\Cleat.dat:1: the entry declares 3 rows; the table ends after 1\n"},
};

std::string WithFolder(std::string text) {
  const std::string folder = DataFoldersForTests::BadTables();
  for (size_t at = text.find("B\\"); at != std::string::npos; at = text.find("B\\", at + folder.size()))
    text.replace(at, 1, folder);
  return text;
}

#ifndef _WIN32  // links need a privilege on Windows, and the reasons are the C library's texts
// A table in the first data folder that is there but does not open (a folder, a link to itself) is reported under
// its own path with its own reason, before the second folder is tried, in either form of the data-folder rule.
TEST(BadTables, ATableThatIsThereButDoesNotOpenIsReportedUnderItsOwnPath) {
  TempDirForTests dir;
  ASSERT_TRUE(std::filesystem::create_directories(dir.file("cr/Stub.dat")));
  std::filesystem::create_symlink("Stay.dat", dir.file("cr/Stay.dat"));
  DataFoldersForTests folders;
  folders.Set("QZ_PROFDB", dir.path());
  folders.Set("QZ_APPLICATIONS", dir.file("none"));
  const std::string first = dir.path() + "\\cr\\", second = dir.file("none") + "\\cold_rolled\\";
  const std::string missing = ": the table cannot be opened (No such file or directory)\n";
  const ReaderRun older = CaptureReader([] {
    Stub r{};
    return ReadStubData("QELM-RON-Z20016", &r);
  });
  EXPECT_EQ(older.result, 1);
  EXPECT_EQ(older.err,
            first + "Stub.dat: the table cannot be opened (Is a directory)\n" + second + "Stub.dat" + missing);
  const ReaderRun newer = CaptureReader([] {
    char key[80] = "QELM-RON-LR";
    Stay r{};
    return LoadStayData(kQelmronCode, key, &r);
  });
  EXPECT_EQ(newer.result, 1);
  EXPECT_EQ(newer.err, first + "Stay.dat: the table cannot be opened (Too many levels of symbolic links)\n" + second +
                           "Stay.dat" + missing);
}
#endif

TEST(BadTables, EachGivesItsResultItsConsoleLinesAndOneReport) {
  DataFoldersForTests folders;
  folders.Set("QZ_PROFDB", DataFoldersForTests::BadTables());
  folders.Set("QZ_APPLICATIONS", DataFoldersForTests::BadTables());
  for (const BadCase& c : kBadCases) {
    SCOPED_TRACE(c.what);
    const ReaderRun run = CaptureReader(c.read);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.out, WithFolder(c.out));
    EXPECT_EQ(run.err, WithFolder(c.err));
  }
  // The long sleeve profile, cut to its 80-character field.
  EXPECT_EQ(std::string(g_sleeveProfile), std::string("QELM-RON-SLEEVE-") + std::string(63, 'X'));
}

}  // namespace
