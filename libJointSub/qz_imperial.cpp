// Step rounding, plate thicknesses and their texts.
#include "libJointSub/qz_imperial.h"

#include <cmath>
#include <cstdio>

#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_joint_records.h"
#include "tools/interface/tool_numtext.h"

namespace {

// Five doublings of this base give exactly 25.4 (0.79375 * 32), so the doubled steps run into the
// whole inches without a gap.
constexpr double kInchBase = 0.79375;  // 1/32 inch
constexpr double kInch = 25.4;

char g_thickness_text[80];
char g_int_text[80];

// Only the presence of the variable counts: a value of "0" or an empty one also switches to
// inches. Each call asks the host and overwrites the buffer of qz_getenv.
bool imperial_input() { return qz_getenv("QZ_IMPERIAL_INPUT") != nullptr; }

// One standard size: a computed thickness strictly under `below` takes `gives`.
struct ThicknessRow {
  double below;
  double gives;
};

// The rows must stay in ascending order, since the first match wins. Each limit lies 0.01 above
// its size, so 8.005 still gives 8 while 8.01 goes on to 10.
constexpr ThicknessRow kMetric[] = {{8.01, 8},   {10.01, 10}, {12.01, 12}, {16.01, 16}, {20.01, 20}, {25.01, 25},
                                    {30.01, 30}, {35.01, 35}, {40.01, 40}, {45.01, 45}, {50.01, 50}};
// The same scheme in millimetres for inch sizes: 1/4 to 3/4 inch by sixteenths, then 7/8 and 1
// inch.
constexpr ThicknessRow kInchRows[] = {{6.36, 6.35},       {7.9475, 7.9375},   {9.535, 9.525},
                                      {11.1225, 11.1125}, {12.71, 12.7},      {14.2975, 14.2875},
                                      {15.885, 15.875},   {17.4725, 17.4625}, {19.06, 19.05},
                                      {22.235, 22.225},   {25.41, 25.4}};

}  // namespace

double qz_inch_step(double length) {
  double a = std::fabs(length);
  double b = kInchBase, c = kInchBase;
  // Walks up until c and b enclose the length. For 10 the steps run 0.79375, 1.5875, 3.175, 6.35,
  // 12.7 and stop with c = 6.35 and b = 12.7.
  while (b < a) {
    c = b;
    // The limit of 26 lets 25.4 double once more to 50.8; from there each step adds one inch, to
    // 76.2 and so on.
    b = b < 26.0 ? b * 2.0 : b + kInch;
  }
  // The nearer neighbour wins and a tie goes to the larger: 10 is 3.65 from 6.35 but 2.7 from
  // 12.7, so it gives 12.7. Lengths up to 0.79375, 0 included, give the base step.
  double r = (a - c < b - a) ? c : b;
  return length < 0 ? -r : r;
}

double qz_round_to_step(double value, double step) {
  // The caller's metric step is replaced by the nearest inch step with the same sign: 5 becomes
  // 6.35, -5 becomes -6.35.
  if (imperial_input()) step = qz_inch_step(step);
  double moved = value;
  // The shift of 0.001 absorbs small numeric noise: with step 5, a value of 10 becomes 9.999 and
  // comes out as 10 instead of jumping to 15.
  if (value != 0.0) moved = step >= 0.0 ? value - 0.001 : value + 0.001;
  // The margin keeps a tiny positive value positive after the shift: 0.0005 becomes -0.0005 but
  // still rounds up to +5 with step 5.
  double s = moved >= -0.002 ? 1.0 : -1.0;
  double a = std::fabs(moved);
  if (a == 0.0 || step == 0.0) return 0.0;
  // For 12 and step 5: 11.999 less the remainder 1.999 is 10, plus one step is 15.
  if (step > 0.0) return s * (a - std::fmod(a, step) + step);
  // A negative step rounds down to a multiple; the value keeps its sign.
  return s * (a - std::fmod(a, -step));
}

double qz_plate_thickness(double computed, double given) {
  if (given != QZ_DEFAULT_DOUBLE) return given < 0.0 ? 0.0 : given;
  if (imperial_input()) {
    for (const ThicknessRow& r : kInchRows)
      if (computed < r.below) return r.gives;
  } else {
    for (const ThicknessRow& r : kMetric)
      if (computed < r.below) return r.gives;
  }
  // Above the table the sizes go on in steps of 5, so 52 gives 55; in imperial input the step
  // turns into 6.35 and 30 gives 31.75.
  return qz_round_to_step(computed, 5.0);
}

const char* qz_plate_thickness_text(double thickness) {
  int decimals = 1;
  if (const char* v = qz_getenv("QZ_PLATE_ROUNDING_DECIMALS")) {
    int d = tool_atoi(v);
    // A count of 0 or below leaves the one decimal in force.
    if (d > 0) decimals = d;
  }
  // %.*f of a huge decimal count would only print noise digits.
  if (decimals > 20) decimals = 20;
  // The result is held in a field of its own, apart from the integer text, so the two kinds of
  // text don't overwrite each other.
  qz_copy_text(g_thickness_text, tool_ftoa(0, decimals, thickness), sizeof g_thickness_text);
  return g_thickness_text;
}

double qz_spacing_total(int count, const double* values) {
  if (!values) return 0.0;
  double sum = 0.0;
  // values[0] is never read: {0, 70, 80} with a count of 3 gives 150.
  for (int i = 1; i < count; ++i) sum += values[i];
  return sum;
}

int qz_join_profile_text(char* destination, const char* text1, const char* text2) {
  if (!destination) return 0;
  // Joined in a local field first, so destination may be the same buffer as text1 or text2. A
  // text1 of 79 characters or more leaves no room for text2.
  char joined[80] = {};
  qz_copy_text(joined, text1 ? text1 : "", sizeof joined);
  qz_append_text(joined, text2 ? text2 : "", sizeof joined);
  qz_copy_text(destination, joined, sizeof joined);
  return 1;
}

char* qz_int_text(int value, int, char* buffer) {
  if (!buffer) return nullptr;
  // The longest int, -2147483648, takes 11 characters and the zero, which is exactly the 12 bytes
  // asked of the caller.
  std::snprintf(buffer, 12, "%d", value);
  return buffer;
}

const char* qz_int_static_text(int value) {
  std::snprintf(g_int_text, sizeof g_int_text, "%d", value);
  return g_int_text;
}
