// Test support for the cladding tests (header only, never in the library):
// a cleat data record described by the fields that differ from its initial
// values.
#pragma once

#include <cstdio>
#include <string>

#include "applications/qelm-ron/cladding/cladding_cleat_data.h"

namespace cladding_test {

// The fields that differ from the record's initial values, in declaration
// order: "Name=v" or, for a pair, "Name=v0/v1".
inline std::string Describe(const CladdingCleatData& d) {
  // Comparing with a freshly initialised record keeps this in step with InitCleatData when a
  // default changes.
  CladdingCleatData initial;
  InitCleatData(&initial);
  std::string out;
  // Shared by the helpers below; add copies it into out before the next one overwrites it. A
  // longer text is cut off, not overrun.
  char text[2200];
  auto add = [&](const char* name, const char* value) {
    if (!out.empty()) out += ' ';
    out += name;
    out += '=';
    out += value;
  };
  // One differing value prints both: 45/50 against an initial 50/50 gives "Name=45/50". The
  // comparison is exact but %g keeps six significant digits, so a tiny difference is listed though
  // its text may look like the initial value.
  auto pair = [&](const char* name, const double* v, const double* i) {
    if (v[0] == i[0] && v[1] == i[1]) return;
    std::snprintf(text, sizeof text, "%g/%g", v[0], v[1]);
    add(name, text);
  };
  auto intPair = [&](const char* name, const int* v, const int* i) {
    if (v[0] == i[0] && v[1] == i[1]) return;
    std::snprintf(text, sizeof text, "%d/%d", v[0], v[1]);
    add(name, text);
  };
  auto one = [&](const char* name, double v, double i) {
    if (v == i) return;
    std::snprintf(text, sizeof text, "%g", v);
    add(name, text);
  };
  // Profile texts are tested for being empty, not against the initial record.
  if (d.StrutProfile[0]) add("StrutProfile", d.StrutProfile);
  // Either end is enough to print both, so a profile at end 1 alone leaves nothing before the
  // slash.
  if (d.CleatProfile[0][0] || d.CleatProfile[1][0]) {
    std::snprintf(text, sizeof text, "%s/%s", d.CleatProfile[0], d.CleatProfile[1]);
    add("CleatProfile", text);
  }
  // The order of these calls is the order in the text, which an exact string comparison depends
  // on. A field added to the record needs its own call here, or its changes go unnoticed.
  pair("BackMark", d.BackMark, initial.BackMark);
  pair("EdgeDist1", d.EdgeDist1, initial.EdgeDist1);
  pair("EdgeDist2", d.EdgeDist2, initial.EdgeDist2);
  pair("BoltCenters", d.BoltCenters, initial.BoltCenters);
  pair("CutBack", d.CutBack, initial.CutBack);
  pair("CleatOffset", d.CleatOffset, initial.CleatOffset);
  pair("HoleExtraLength", d.HoleExtraLength, initial.HoleExtraLength);
  pair("CleatBoltCentres", d.CleatBoltCentres, initial.CleatBoltCentres);
  pair("BoltDiameter", d.BoltDiameter, initial.BoltDiameter);
  pair("BoltTolerance", d.BoltTolerance, initial.BoltTolerance);
  pair("BoltOffset", d.BoltOffset, initial.BoltOffset);
  one("ColumnCleatHoleSpread", d.ColumnCleatHoleSpread, initial.ColumnCleatHoleSpread);
  one("StrutOffset", d.StrutOffset, initial.StrutOffset);
  one("StrutOffset2", d.StrutOffset2, initial.StrutOffset2);
  one("StrutOffsetFlag", d.StrutOffsetFlag, initial.StrutOffsetFlag);
  one("StrutRotation", d.StrutRotation, initial.StrutRotation);
  one("StdBoltPair", d.StdBoltPair, initial.StdBoltPair);
  intPair("CleatProfileFromSettings", d.CleatProfileFromSettings, initial.CleatProfileFromSettings);
  pair("SecondRowDistance", d.SecondRowDistance, initial.SecondRowDistance);
  pair("FlangeEdgeDist", d.FlangeEdgeDist, initial.FlangeEdgeDist);
  pair("FlangeBackMark", d.FlangeBackMark, initial.FlangeBackMark);
  pair("WebEdgeDist", d.WebEdgeDist, initial.WebEdgeDist);
  pair("WebBackMark", d.WebBackMark, initial.WebBackMark);
  pair("NotchWidth", d.NotchWidth, initial.NotchWidth);
  pair("NotchDepth", d.NotchDepth, initial.NotchDepth);
  // Empty when no listed field differs.
  return out;
}

}  // namespace cladding_test
