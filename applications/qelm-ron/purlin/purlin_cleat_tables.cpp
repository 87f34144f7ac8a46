// The purlin cleat joint's own table readers; see purlin_cleat_tables.h.
#include "applications/qelm-ron/purlin/purlin_cleat_tables.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/open_data_table.h"
#include "tools/interface/tool_dstring.h"

namespace {

// The comparison is strict: a depth 0.0009 off the key matches, while 200.001 does not match a key
// of 200.
constexpr double kDepthTolerance = 0.001;
// One more than the 1199 characters a line may have, which leaves room for the closing zero.
constexpr int kHolesLineBuffer = 1200;

// A cleat's length; 0 where the depth has no cleat of that kind.
TableField CleatLength(double* length) { return DoubleField(length).Count("cleat length"); }

bool SameDepth(double a, double b) { return std::fabs(a - b) < kDepthTolerance; }

}  // namespace

int ReadZCleatData(ZCleatChoices* out, double depth) {
  if (!out) return 1;
  return ReadDataTable("ZCleat.dat", [&](TableFile& table) {
    double key = 0.0;
    ZCleatChoice* c = out->Choices;
    // The purlin depth the row is for, and each choice's cleat: how it stands (2 upright, any other along the
    // purlin, as the joint reads the sleeve line's cleat kind) and its length.
    auto kind = [](int32_t* k) { return DecimalField(k); };
    // One record is 13 fields: the depth, then name, kind and length four times over, so the order
    // here must stay that of the table.
    const TableField fields[] = {DoubleField(&key).Size("purlin depth"),
                                 TextField(c[0].CleatName), kind(&c[0].CleatKind), CleatLength(&c[0].CleatLength),
                                 TextField(c[1].CleatName), kind(&c[1].CleatKind), CleatLength(&c[1].CleatLength),
                                 TextField(c[2].CleatName), kind(&c[2].CleatKind), CleatLength(&c[2].CleatLength),
                                 TextField(c[3].CleatName), kind(&c[3].CleatKind), CleatLength(&c[3].CleatLength)};
    TableScanner scanner = table.Tokens();
    // The condition runs after a record has been scanned, so key holds that record's depth by the
    // time it is compared.
    const int found = FindTokenRecordWhere(&scanner, fields, [&] { return SameDepth(depth, key); });
    // Path and line are set on a miss as well. Without a table this block is not run and out keeps
    // what the caller put there.
    out->Path = scanner.Path();
    out->Line = scanner.RecordLine();
    return found;
  });
}

int ReadTernikCleatData(double depth, int weldedFlag, char* cleatName, char* secondName, double* secondLength) {
  if (!cleatName || !secondName || !secondLength) return 1;
  return ReadDataTable("TernikCleat.dat", [&](TableFile& table) {
    double key = 0.0;
    // Both names go into local buffers first, because cleatName may change only on a hit. The
    // bolted name comes before the welded one in the record.
    char bolted[kTableTextSize] = {}, welded[kTableTextSize] = {};
    const TableField fields[] = {DoubleField(&key), TextField(bolted), TextField(welded),
                                 TextField(secondName, kTableTextSize), DoubleField(secondLength).Count("cleat length")};
    TableScanner scanner = table.Tokens();
    if (FindTokenRecordWhere(&scanner, fields, [&] { return SameDepth(depth, key); }) != 0) return 1;
    tool_strlcpy(cleatName, weldedFlag == 0 ? welded : bolted, kTableTextSize);
    return 0;
  });
}

int ReadCleatHolesPosData(const char* purlinProfile, CleatHolesPos* out, double selector) {
  if (!out || !purlinProfile) return 0;
  // The comparison is with exactly 0.0, so a selector of 0.5 asks for 'S' just as 1.0 does.
  const char wanted = selector != 0.0 ? 'S' : 'D';
  TableFile table;
  if (!OpenDataTable("zZcleatHolesPos.dat", &table, nullptr)) return 0;
  const TableField fields[] = {TextField(out->PurlinProfile),       TextField(out->CleatName),
                               DecimalField(&out->HoleDistances[0]), DecimalField(&out->HoleDistances[1]),
                               DecimalField(&out->HoleDistances[2]), DecimalField(&out->HoleDistances[3]),
                               DecimalField(&out->HoleDistances[4])};
  TableLine line;
  while (table.NextLine(kHolesLineBuffer, &line)) {
    if (line.text.empty() || line.text[0] == '#') continue;
    // "%c" takes the line's first character as it is, a blank included.
    out->Letter = line.text[0];
    // Scanning starts one character in, since the letter has been taken already. The seven fields
    // left are two texts and five distances.
    TableScanner scanner(table.Path(), line.text.data() + 1, line.text.data() + line.text.size(), line.number);
    const int n = scanner.Scan(fields);
    // The profile must match exactly, upper and lower case included.
    const bool hit = out->Letter == wanted && std::strcmp(out->PurlinProfile, purlinProfile) == 0;
    // The letter is not counted in n, hence the n + 1 in the report: a letter, two texts and one
    // distance give n = 3 and are reported as 4 fields of 8. The report comes before the return so
    // that a short line taken as the hit is reported too.
    if (n >= 0 && n < 7)
      ReportBadTable(table.Path(), line.number, hit ? "a record of %d fields, 8 expected, is taken as found"
                                                    : "a line of %d fields, 8 expected",
                     n + 1);
    if (hit) return 1;
  }
  return 0;
}
