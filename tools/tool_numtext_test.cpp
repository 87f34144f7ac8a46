// Tests of number text, named characters, bit arrays and number checks.
#include "tools/interface/tool_numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

// Runs the number readers, formatters, bit helpers and number checks on fixed inputs and compares
// exact results. Several tests loop over a local Case table, so a new case is one more row. Where
// the loop prints the text on failure, null input is checked separately after it. The formatters
// return static buffers, so each result is compared before the same function is called again.
TEST(ToolNumtext, Atoi) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"0x1F", 31},      {"0X1f", 31},      {"o17", 15},      {"O17", 15},
        {"12abc", 12},     {"abc", 0},        {"", 0},          {"  -42", -42},
        {"+7", 7},         {"0xFFFFFFFF", -1}, {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(tool_atoi(c.text), c.value) << c.text;
    EXPECT_EQ(tool_atoi(nullptr), 0);
    EXPECT_DOUBLE_EQ(tool_atof(" 2.5e1"), 25.0);
    EXPECT_DOUBLE_EQ(tool_atof("x"), 0.0);
    EXPECT_DOUBLE_EQ(tool_atof(nullptr), 0.0);
}

TEST(ToolNumtext, IntegerAndFormattedText) {
    // INT_MIN is spelled as a subtraction because 2147483648 does not fit an int before the minus
    // is applied.
    EXPECT_STREQ(tool_itoa(-2147483647 - 1), "-2147483648");
    EXPECT_STREQ(tool_itoa_format(nullptr, 5), "5");
    EXPECT_STREQ(tool_itoa_format("%03d", 5), "005");
    // A long format is cut at the buffer's end.
    std::string wide = "%0300d";
    // The format asks for 300 characters; the 200-byte buffer keeps 199 and the terminator.
    EXPECT_EQ(std::strlen(tool_itoa_format(wide.c_str(), 1)), 199u);
    EXPECT_STREQ(tool_ftoa_format(nullptr, 1.23456), "1.235");
    EXPECT_STREQ(tool_ftoa_format("%d", 1.5), "1.500");
    // 1.25 is exact in binary, so this is a true tie, and it rounds to the even digit.
    EXPECT_STREQ(tool_ftoa_format("%.1f mm", 1.25), "1.2 mm");
}

TEST(ToolNumtext, FtoaTrimming) {
    struct Case {
        int min_decimals, decimals;
        double x;
        const char* text;
    } cases[] = {
        {0, 12, 2.5, "2.5"}, {0, 12, 3.0, "3"},    {1, 3, 1.0, "1.0"},   {0, 12, 2.0, "2"},
        {0, 12, 0.1, "0.1"}, {0, 0, 100.0, "100"}, {-1, 0, 100.0, "100"}, {0, 2, -0.5, "-0.5"},
        {2, 4, 1.5, "1.50"}, {0, 3, 1000.0, "1000"},
    };
    // The 1000.0 row prints "1000.000" and must lose only the three fraction zeros and the point.
    // The rows with 0 decimals have no point, so nothing is trimmed from "100".
    for (const auto& c : cases)
        EXPECT_STREQ(tool_ftoa(c.min_decimals, c.decimals, c.x), c.text) << c.x;
    // 1e250 has 251 integer digits, more than the buffer holds, so the text is cut.
    EXPECT_LT(std::strlen(tool_ftoa(0, 12, 1e250)), 200u);
}

TEST(ToolNumtext, ParseInts) {
    int out[3] = {0, 0, 0};
    EXPECT_EQ(tool_parse_ints("12,34", "0123456789", 3, out), 2);
    EXPECT_EQ(out[0], 12);
    EXPECT_EQ(out[1], 34);
    int few[2] = {0, 0};
    EXPECT_EQ(tool_parse_ints("1 2 3 4", "0123456789", 2, few), 4);  // counts beyond max
    EXPECT_EQ(few[1], 2);
    // Letters outside the set end a run just as a comma does.
    EXPECT_EQ(tool_parse_ints("x123456y", "0123456789", 3, out), 1);
    EXPECT_EQ(out[0], 123456);
    EXPECT_EQ(tool_parse_ints("", "0", 3, out), 0);
    EXPECT_EQ(tool_parse_ints("1", nullptr, 3, out), 0);
    EXPECT_EQ(tool_parse_ints("1", "1", 3, nullptr), 0);
}

TEST(ToolNumtext, CharFromName) {
    struct Case {
        const char* name;
        char c;
    } cases[] = {
        {"none", '?'}, {"NONE", '?'},         {"x", 'x'},         {"phi", '\xf8'},
        {"PHI", '\xd8'}, {"Phi", 'P'},        {"unicode:65", 'A'}, {"UNICODE:0x42", 'B'},
        {"\\67", 'C'},  {"unicode", 'u'},     {nullptr, '?'},
    };
    // The name is not printed on failure, since one row holds null.
    for (const auto& c : cases) EXPECT_EQ(tool_char_from_name(c.name, '?'), c.c);
}

TEST(ToolNumtext, Bits) {
    unsigned char bits[2] = {0x01, 0x02};  // bits 0 and 9 set
    testing::internal::CaptureStdout();
    tool_print_bits("b:", 10, bits);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "b:1000000001\n");
    EXPECT_EQ(tool_reverse_bits(12, bits), bits);  // bit 0 -> 11, bit 9 -> 2
    // Bits 2 and 11 are now set: 1 << 2 in the first byte and 1 << 3 in the second.
    EXPECT_EQ(bits[0], 0x04);
    EXPECT_EQ(bits[1], 0x08);
    EXPECT_EQ(tool_reverse_bits(3, nullptr), nullptr);
}

// No row expects both checks to pass, because integer text has no point and real text needs one.
TEST(ToolNumtext, NumberChecks) {
    struct Case {
        const char* text;
        int integer, real;
    } cases[] = {
        {"1.5", 0, 1},  {"-.5", 0, 1},  {"5.", 0, 1},     {"1.5e-3", 0, 1}, {"1e5", 0, 0},
        {".", 0, 0},    {"1.5e", 0, 0}, {"1.2.3", 0, 0},  {"-12", 1, 0},    {"+", 0, 0},
        {"1-2", 0, 0},  {" 1", 0, 0},   {"1.5e3.0", 0, 0}, {".e5", 0, 0},   {"2.5E+10", 0, 1},
        {"", 0, 0},     {"7", 1, 0},    {"1.5e3e3", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tool_is_integer_text(c.text), c.integer) << c.text;
        EXPECT_EQ(tool_is_real_text(c.text), c.real) << c.text;
    }
    EXPECT_EQ(tool_is_integer_text(nullptr), 0);
    EXPECT_EQ(tool_is_real_text(nullptr), 0);
}
