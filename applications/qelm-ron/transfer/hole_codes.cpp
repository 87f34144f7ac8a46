// The hole code table.
#include "applications/qelm-ron/transfer/hole_codes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// How a row's code is chosen.
enum class Rule {
  kPlain,          // the code as given
  kPackerOnly,     // only for sections whose text begins with "GG" (packer plates)
  kLongAcross,     // 14 x 18: "OA" in "WJ", "18" in "CR", else "OV"
  kLongAlong,      // 18 x 14: "18" in "CR", else "OV"
  kRoundOrSlot30,  // 30 x 30: "30" for a 30 diameter hole, else "Y1"
  kPaired,         // a slot that must come in pairs
};

struct HoleCodeRow {
  double d1, d2;
  const char* code;
  Rule rule;
};

const HoleCodeRow kRows[] = {
    {7.9, 7.9, "08", Rule::kPlain}, {36, 36, "36", Rule::kPackerOnly},    {9.1, 9.1, "09", Rule::kPlain},
    {12, 12, "12", Rule::kPlain},   {14, 14, "14", Rule::kPlain},         {14, 18, "OV", Rule::kLongAcross},
    {14, 28, "S2", Rule::kPaired},  {14, 54, "S3", Rule::kPaired},        {18, 54, "SA", Rule::kPaired},
    {18, 18, "18", Rule::kPlain},   {18, 14, "OV", Rule::kLongAlong},     {22, 22, "22", Rule::kPlain},
    {28, 14, "S1", Rule::kPaired},  {30, 30, "Y1", Rule::kRoundOrSlot30}, {30, 50, "Y2", Rule::kPlain},
    {30, 66, "Y3", Rule::kPlain},   {45, 45, "45", Rule::kPlain},         {50, 100, "Y5", Rule::kPlain},
    {65, 65, "65", Rule::kPlain},   {75, 75, "75", Rule::kPlain},         {80, 80, "80", Rule::kPlain},
    {100, 100, "Z1", Rule::kPlain}, {150, 150, "Z3", Rule::kPlain},       {115, 115, "Z4", Rule::kPlain},
    {130, 130, "Z5", Rule::kPlain},
};

bool within(double value, double target) { return std::fabs(value - target) < 0.1; }

bool record_is(const char* record_code, const char* code) { return record_code && std::strcmp(record_code, code) == 0; }

}  // namespace

HoleCodeLookup LookUpHoleCode(double d1, double d2, double diameter, const char* record_code, const char* section) {
  HoleCodeLookup result;
  for (const HoleCodeRow& row : kRows) {
    if (!within(d1, row.d1) || !within(d2, row.d2)) continue;
    const char* code = row.code;
    switch (row.rule) {
      case Rule::kPackerOnly:
        if (!section || std::strncmp(section, "GG", 2) != 0) continue;
        break;
      case Rule::kLongAcross:
        code = record_is(record_code, "WJ") ? "OA" : record_is(record_code, "CR") ? "18" : "OV";
        break;
      case Rule::kLongAlong:
        code = record_is(record_code, "CR") ? "18" : "OV";
        break;
      case Rule::kRoundOrSlot30:
        code = within(diameter, 30) ? "30" : "Y1";
        break;
      case Rule::kPaired:
        result.paired = true;
        break;
      case Rule::kPlain:
        break;
    }
    result.found = true;
    std::snprintf(result.code, sizeof result.code, "%s", code);
    return result;
  }
  return result;
}
