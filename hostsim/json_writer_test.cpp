// The streaming JSON writer: its layout, numbers that read back as written, escapes, the text form, and blocks
// handed to the stream.
#include "hostsim/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace hostsim {
namespace {

TEST(JsonWriter, PrettyPrintsWithTwoSpacesAndEmptyContainersOnOneLine) {
  std::ostringstream out;
  {
    JsonWriter w(out);
    w.begin_object().member("a", 1).key("b").begin_array().value(2).begin_array().end_array();
    w.begin_object().end_object().begin_object().member("c", true).end_object().end_array();
    // An empty list of numbers is opened as a row and closed with a count of 0, so it gives []
    // like any other empty array.
    w.member("d", std::vector<int>{}).key("e").null().end_object();
    w.finish();
  }
  EXPECT_EQ(out.str(),
            "{\n"
            "  \"a\": 1,\n"
            "  \"b\": [\n"
            "    2,\n"
            "    [],\n"
            "    {},\n"
            "    {\n"
            "      \"c\": true\n"
            "    }\n"
            "  ],\n"
            "  \"d\": [],\n"
            "  \"e\": null\n"
            "}\n");
}

// A row and what it holds stay on one line; the container after it is laid out as usual again.
TEST(JsonWriter, ARowIsWrittenOnOneLineWithWhatItHolds) {
  std::ostringstream out;
  {
    JsonWriter w(out);
    // The literal's type picks the overload: 1.0 goes through the double form and keeps its ".0",
    // while 3 is an int and is written bare.
    w.begin_object().key("p").begin_row().value(1.0).value(-2.5).value(3).end_array();
    // The outer row holds two more rows. The ", " expected between them shows that closing the
    // first inner row does not end the one-line layout.
    w.key("s").begin_array().begin_row().begin_row().value(1).value(2).end_array().begin_row().end_array();
    // The array "q" comes after two outermost rows have closed, so its element on a line of its
    // own shows that the row depth went back to 0.
    w.end_array().end_array().key("e").begin_row().end_array().key("q").begin_array().value(4).end_array();
    w.end_object().finish();
  }
  EXPECT_EQ(out.str(),
            "{\n"
            "  \"p\": [1.0, -2.5, 3],\n"
            "  \"s\": [\n"
            "    [[1, 2], []]\n"
            "  ],\n"
            "  \"e\": [],\n"
            "  \"q\": [\n"
            "    4\n"
            "  ]\n"
            "}\n");
  EXPECT_EQ(nlohmann::json::parse(out.str())["s"][0][0][1], 2);
}

TEST(JsonWriter, NumbersAreWrittenShortAndReadBackTheSame) {
  // The list takes in a negative zero, whole numbers with and without an exponent in their
  // shortest form, the smallest subnormal and the largest finite double.
  const std::vector<double> doubles = {0.0,    -0.0,   3000.0,  0.1,     1.0 / 3.0,  1e20,  1e15,
                                       1.5e-7, -2.75,  6.02e23, 5e-324,  1.7976931348623157e308};
  std::ostringstream out;
  {
    JsonWriter w(out);
    w.begin_array();
    for (double d : doubles) w.value(d);
    w.value(std::numeric_limits<double>::quiet_NaN()).value(std::numeric_limits<double>::infinity());
    // The subtraction keeps the lowest 32-bit value an int, since 2147483648 alone does not fit
    // one; the second number needs the 64-bit overload.
    w.value(-2147483647 - 1).value(std::int64_t{1} << 40).end_array();
  }
  const nlohmann::json back = nlohmann::json::parse(out.str());
  // The four extra elements are NaN, infinity and the two integers.
  ASSERT_EQ(back.size(), doubles.size() + 4);
  for (size_t i = 0; i < doubles.size(); ++i) {
    EXPECT_TRUE(back[i].is_number_float()) << i << ": " << back[i];  // never read back as an integer
    EXPECT_EQ(back[i].get<double>(), doubles[i]) << i;
    // -0.0 compares equal to 0.0, so the comparison above would not notice a lost sign.
    EXPECT_EQ(std::signbit(back[i].get<double>()), std::signbit(doubles[i])) << i;
  }
  EXPECT_TRUE(back[doubles.size()].is_null());      // NaN
  EXPECT_TRUE(back[doubles.size() + 1].is_null());  // infinity
  EXPECT_EQ(back[doubles.size() + 2].get<std::int64_t>(), -2147483648LL);
  EXPECT_EQ(back[doubles.size() + 3].get<std::int64_t>(), 1LL << 40);
  // The shortest forms, written once.
  EXPECT_NE(out.str().find("\n  3000.0,\n  0.1,\n  0.3333333333333333,\n  1e+20,"), std::string::npos) << out.str();
}

TEST(JsonWriter, TextsAreEscapedAndTheTextFormReplacesKeysAndValues) {
  // The null is added as a string of one character, because inside the literal it would end the
  // conversion to std::string. 0x7f and the two UTF-8 bytes are not below 0x20 and must pass
  // through unescaped.
  const std::string tricky = std::string("q\"b\\s/\b\f\n\r\t\x01\x1f\x7f") + "\xc3\xa4" + std::string(1, '\0') + "end";
  std::ostringstream out;
  {
    // The lambda captures nothing, which lets it convert to the plain function pointer TextForm.
    JsonWriter w(out, [](std::string_view text, std::string* replacement) {
      if (text != "swap") return false;
      *replacement = "swapped";
      return true;
    });
    // A key the data gives goes through the text form; a name spelt out in the code is written as it is.
    w.begin_object().member(tricky, tricky).member(std::string("swap"), "swap").member("swap", 1).end_object();
  }
  EXPECT_NE(out.str().find(R"("q\"b\\s/\b\f\n\r\t\u0001\u001f)"), std::string::npos) << out.str();
  const nlohmann::json back = nlohmann::json::parse(out.str());
  EXPECT_EQ(back.at(tricky).get<std::string>(), tricky);
  // Key and value were both replaced here, as the std::string key takes the string_view overload.
  // The literal key "swap" takes the array overload, so the object holds both names.
  EXPECT_EQ(back.at("swapped").get<std::string>(), "swapped");
  EXPECT_EQ(back.at("swap").get<int>(), 1);
}

// Counts how often the stream is written to.
class CountingBuffer : public std::stringbuf {
 public:
  int writes = 0;

 protected:
  // ostream::write() reaches the buffer through this call, so each block the writer hands over
  // counts as one write.
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    ++writes;
    return std::stringbuf::xsputn(s, n);
  }
};

TEST(JsonWriter, TheStreamGetsLargeBlocksAndEverythingByTheEnd) {
  CountingBuffer buffer;
  std::ostream out(&buffer);
  {
    JsonWriter w(out);
    w.begin_array();
    for (int i = 0; i < 100000; ++i) w.value(i * 0.5);
    w.end_array();
  }  // the rest goes with the writer
  const std::string text = buffer.str();
  EXPECT_EQ(nlohmann::json::parse(text).size(), 100000u);
  // The text is some 1.08 million bytes, which makes 17 blocks of 65536, under the bound of 17 + 2
  // = 19. Writing each number on its own would take over 100000 writes.
  EXPECT_LT(buffer.writes, static_cast<int>(text.size() / 60000) + 2) << text.size() << " bytes";
}

TEST(JsonWriter, DeepNestingIsIndentedInFullAndTextsLongerThanABlockArriveWhole) {
  std::ostringstream out;
  // The two escaped characters cut the text into plain stretches of 70000, 69999 and 9999
  // characters. The first two are larger than a block and go straight to the stream, after what
  // the block already holds; the last is copied into the block.
  std::string long_text(150000, 'a');
  long_text[70000] = '"';
  long_text[140000] = '\n';
  {
    JsonWriter w(out);
    // At this depth the indent takes more than one piece from new_line(), so its loop runs as
    // well.
    for (int depth = 0; depth < 40; ++depth) w.begin_array();
    w.value(long_text);
    for (int depth = 0; depth < 40; ++depth) w.end_array();
    w.finish();
  }
  const std::string text = out.str();
  // The text sits 40 deep: a line break, 80 spaces, its opening quote.
  EXPECT_NE(text.find("\n" + std::string(80, ' ') + "\"aaa"), std::string::npos);
  // One space more must not occur on any line, so the pieces add up to exactly 80.
  EXPECT_EQ(text.find("\n" + std::string(81, ' ')), std::string::npos);
  nlohmann::json back = nlohmann::json::parse(text);
  for (int depth = 0; depth < 40; ++depth) {
    ASSERT_TRUE(back.is_array());
    ASSERT_EQ(back.size(), 1u);
    // The element lives inside back, so it is copied to a value of its own before back is
    // overwritten.
    back = nlohmann::json(back[0]);
  }
  EXPECT_EQ(back.get<std::string>(), long_text);
}

}  // namespace
}  // namespace hostsim
