// append_tenths writes what "%.1f" writes: for the cases at the edges of its quick path and a sweep of many values.
#include "hostsim/tenths_text.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace {

std::string printf_tenths(double v) {
  char b[400];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

std::string tenths(double v) {
  std::string s;
  hostsim::append_tenths(s, v);
  return s;
}

TEST(TenthsText, WritesWhatPrintfWritesAtTheEdges) {
  const double cases[] = {0.0,     -0.0,    0.04,   -0.04,   0.05,   -0.05,   0.25,    -0.25,  0.35,
                          0.95,    -0.95,   1.05,   9.95,    99.95,  123.45,  -123.45, 0.15,   2.675,
                          1e10,    -1e10,   1e11,   1.5e12,  -7e15,  1e300,   5e-324,  -5e-324,
                          1234567.849999, 1234567.85, 1234567.850001, 0.1 + 0.2,
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::nan("")};
  for (double v : cases) EXPECT_EQ(tenths(v), printf_tenths(v)) << v;
}

TEST(TenthsText, WritesWhatPrintfWritesForPictureCoordinates) {
  std::mt19937_64 random(59);
  std::uniform_real_distribution<double> screen(-5000.0, 5000.0), huge(-1e12, 1e12);
  for (int i = 0; i < 200000; ++i) {
    const double v = i % 4 == 0 ? huge(random) : i % 4 == 1 ? std::round(screen(random) * 100) / 100 : screen(random);
    ASSERT_EQ(tenths(v), printf_tenths(v)) << v;
  }
}

// The texts kept for the numbers of a page: every one of them, a little either side of it, and past the last.
TEST(TenthsText, WritesWhatPrintfWritesForEveryTenthOfAPage) {
  for (long long w = 0; w <= hostsim::SmallTenths::kUpTo + 10; ++w)
    for (double off : {-0.03, 0.0, 0.03}) {
      const double v = (static_cast<double>(w) + off) / 10;
      ASSERT_EQ(tenths(v), printf_tenths(v)) << v;
    }
}

}  // namespace

// The picture keys a pixel by the same whole number of tenths that it writes: it must be lround's, halves away
// from zero, and "plain" only where the text is that number.
TEST(TenthsText, WholeTenthsAreLroundsAndPlainOnlyAwayFromTheMiddle) {
  struct Case {
    double v;
    long long whole;
    bool plain;
  };
  const Case cases[] = {{0.0, 0, true},         {-0.0, 0, true},      {0.04, 0, true},     {-0.04, 0, true},
                        {0.05, 1, false},       {-0.05, -1, false},   {0.25, 3, false},    {-0.25, -3, false},
                        {0.26, 3, true},        {-0.26, -3, true},    {1234.56, 12346, true}, {-1234.54, -12345, true},
                        {0.049999, 0, false},   {0.06, 1, true},      {99.99, 1000, true}, {1e10, 100000000000, false}};
  for (const Case& c : cases) {
    const hostsim::Tenths t = hostsim::tenths_of(c.v);
    EXPECT_EQ(t.whole, c.whole) << c.v;
    EXPECT_EQ(t.plain, c.plain) << c.v;
    EXPECT_EQ(t.negative, std::signbit(c.v)) << c.v;
  }
  std::mt19937_64 random(5959);
  std::uniform_real_distribution<double> screen(-70000.0, 70000.0);
  for (int i = 0; i < 200000; ++i) {
    const double v = i % 2 ? std::round(screen(random) * 20) / 20 : screen(random);
    ASSERT_EQ(hostsim::tenths_of(v).whole, std::lround(v * 10)) << v;
  }
}
