// Cleat and stiffener table readers; see cleat_tables.h.
#include "applications/qelm-ron/common/cleat_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/open_data_table.h"
#include "geometry/geo_line.h"
#include "geometry/geo_point_in_polygon.h"
#include "geometry/geo_point_ops.h"
#include "libJointSub/qz_hostvar.h"

namespace {

constexpr double kLeastTwiceOutlineArea = 2.0;  // an outline of less than 1 mm2 is no plate
constexpr double kLegTouch = 1e-6;              // how near a stiffener's edge counts as on a face of the leg
constexpr double kLeastStiffenerWidth = 1.0;    // a stiffener less than 1 mm across the angle is no plate

// Reads the n rows after a head; store(i) takes row i when all its fields
// converted. A row that fails is skipped whole, so the next row and the next
// head are read from their own tokens.
// A count below 0 is read as none (and reported). Rows of the entry taken
// (taken) are reported when short, as its head is.
template <std::size_t N, typename Store>
void ReadEntryRows(TableScanner* scanner, int n, const TableField (&row)[N], bool taken, Store store) {
  const int headLine = scanner->RecordLine();
  if (n < 0 && taken) ReportBadTable(scanner->Path(), headLine, "the entry declares %d rows: it has none", n);
  for (int i = 0; i < n; ++i) {
    const int k = scanner->Scan(row);
    if (k == static_cast<int>(N)) {
      if (taken) scanner->ReportIfShort();
      store(i);
      continue;
    }
    const int rowLine = scanner->RecordLine();
    bool more = k != -1;
    for (int skip = k; more && skip < static_cast<int>(N); ++skip) more = scanner->SkipToken();
    if (!more) {
      ReportBadTable(scanner->Path(), headLine, "the entry declares %d rows; the table ends after %d", n, i);
      return;
    }
    ReportBadTable(scanner->Path(), rowLine, "a row that does not convert is skipped");
  }
}

// The head of the next entry: NextRecord, and past a head a bound refused
// (reported) also its rows, by the count it declares (none when the count is
// what was refused), so the search goes on at the next head.
template <std::size_t H, std::size_t N>
bool NextHead(TableScanner* scanner, const TableField (&head)[H], const int32_t& declaredRows,
              const TableField (&row)[N]) {
  const int countField = static_cast<int>(H) - 1;  // the count of rows ends every head
  return NextRecordSkipping(scanner, head, static_cast<int>(H), static_cast<int>(H), [&] {
    if (scanner->RefusedField() != countField) ReadEntryRows(scanner, declaredRows, row, false, [](int) {});
    return true;
  });
}

int ScanCleat(TableFile& table, char* name, Cleat* r, TableSource* source) {
  char first[kTableTextSize] = {};
  char second[kTableTextSize] = {};
  const TableField head[] = {TextField(first), TextField(second), DoubleField(&r->FirstValue),
                             // Where the rafter bolts stand along the cleat's seat: below 0 they stand off it,
                             // missing the cleat by as much.
                             DoubleField(&r->ColumnBoltPosition).Count("column bolt position"),
                             DoubleField(&r->ColumnBoltDiameter).Size("bolt diameter"),
                             DoubleField(&r->ColumnBoltTolerance).Count("bolt tolerance"),
                             DoubleField(&r->TabThickness).Count("tab thickness"),  // 0: no tab
                             IntField(&r->PointCount).Count("point count")};
  double a = 0.0, b = 0.0;
  const TableField pair[] = {DoubleField(&a), DoubleField(&b)};
  TableScanner scanner = table.Tokens();
  while (NextHead(&scanner, head, r->PointCount, pair)) {
    if (!name || (std::strcmp(name, first) != 0 && std::strcmp(name, second) != 0)) {
      ReadEntryRows(&scanner, r->PointCount, pair, false, [](int) {});
      continue;
    }
    scanner.ReportIfShort();
    if (source) *source = TableSource{scanner.Path(), scanner.RecordLine()};
    qz_copy_text(name, second, kTableTextSize);
    double largest = 0.0, smallest = 0.0;
    ReadEntryRows(&scanner, r->PointCount, pair, true, [&](int i) {
      if (i >= kTablePairCount) return;
      r->OutlineA[i] = a;
      r->OutlineB[i] = b;
      if (b > largest) largest = b;
      if (b < smallest) smallest = b;
    });
    r->OutlineSpread = std::fabs(largest - smallest);
    return 0;
  }
  return 1;
}

template <typename Record>
int ScanStiffener(TableFile& table, const char* profile, Record* r, TableSource* source) {
  char key[kTableTextSize] = {};
  const TableField head[] = {TextField(key), DoubleField(&r->Thickness).Size("thickness"),
                             IntField(&r->PointCount).Count("point count")};
  double x = 0.0, y = 0.0;
  char letter = 0;
  const TableField row[] = {DoubleField(&x), DoubleField(&y), CharField(&letter)};
  TableScanner scanner = table.Tokens();
  while (NextHead(&scanner, head, r->PointCount, row)) {
    if (!profile || std::strcmp(profile, key) != 0) {
      ReadEntryRows(&scanner, r->PointCount, row, false, [](int) {});
      continue;
    }
    scanner.ReportIfShort();
    if (source) *source = TableSource{scanner.Path(), scanner.RecordLine()};
    ReadEntryRows(&scanner, r->PointCount, row, true, [&](int i) {
      if (i >= kTablePairCount) return;
      r->PointX[i] = x;
      r->PointY[i] = y;
      r->PointLetters[i] = letter;
    });
    return 0;
  }
  return 1;
}

}  // namespace

int ReadCleatData(char* name, Cleat* out, TableSource* source) {
  if (!out) return 1;
  return ReadDataTable("Cleat.dat", [&](TableFile& table) { return ScanCleat(table, name, out, source); });
}

int LoadCleatData(ManufacturerCode code, char* name, Cleat* out, TableSource* source) {
  if (!out) return 1;
  return ReadManufacturerTable(FileTools().CleatFileName(code),
                               [&](TableFile& table) { return ScanCleat(table, name, out, source); });
}

int ReadStiffenerData(const char* profile, Stiffener* out, TableSource* source) {
  if (!out) return 1;
  return ReadDataTable("Stiffener.dat", [&](TableFile& table) { return ScanStiffener(table, profile, out, source); });
}

int LoadStiffenerData(ManufacturerCode code, const char* profile, StiffenerTableRow* out, TableSource* source) {
  if (!out) return 1;
  return ReadManufacturerTable(FileTools().StiffenerFileName(code),
                               [&](TableFile& table) { return ScanStiffener(table, profile, out, source); });
}

bool OutlinesAPlate(const Cleat& record) {
  if (record.PointCount < 3 || !(record.TabThickness > 0.0)) return false;
  // Twice the area the corners enclose (the shoelace sum): corners all on one line outline no plate.
  const int n = std::min<int>(record.PointCount, kTablePairCount);
  double twiceArea = 0.0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    twiceArea += record.OutlineA[i] * record.OutlineB[j] - record.OutlineA[j] * record.OutlineB[i];
  }
  return std::fabs(twiceArea) > kLeastTwiceOutlineArea;
}

bool TabHoldsHoles(const Cleat& record, const TableSource& source, const char* name,
                   const std::vector<TabHole>& holes) {
  const int n = std::max(0, std::min<int>(record.PointCount, kTablePairCount));
  std::vector<geo_point_s> outline(n);
  for (int i = 0; i < n; ++i) {
    outline[i].x = record.OutlineA[i];
    outline[i].y = record.OutlineB[i];
  }
  for (const TabHole& hole : holes) {
    const double centre[2] = {hole.x, hole.y};
    geo_point_s at;
    at.x = hole.x;
    at.y = hole.y;
    double nearest = geometry::kDoubleMax;
    for (int i = 0; i < n; ++i) {
      const geometry::Line_s side{outline[i], outline[(i + 1) % n]};
      nearest = std::min(nearest, geometry::PointSegmentDistanceXY(&side, &at));
    }
    const bool inside =
        n >= 3 && geometry::PointPolygonRelationXY(centre, n, outline.data(), 0.0) == geometry::kPolygonInside;
    if (inside && nearest >= hole.diameter - 1e-6) continue;
    std::string points;
    for (int i = 0; i < n; ++i) {
      char pair[64];
      std::snprintf(pair, sizeof pair, "%s(%g, %g)", i ? " " : "", outline[i].x + 0.0, outline[i].y + 0.0);
      points += pair;
    }
    ReportBadTable(source.path.c_str(), source.line,
                   "the outline of %s, %s, %s the bolt hole %g across at (%g, %g)%s; the record is not used", name,
                   points.c_str(), inside ? "holds" : "leaves out", hole.diameter, hole.x + 0.0, hole.y + 0.0,
                   inside ? " nearer its edge than the hole's diameter" : "");
    return false;
  }
  return true;
}

bool StiffenerStandsOnItsLeg(const double* x, int32_t count, double legThickness, const TableSource& source,
                             const char* profile) {
  const int n = std::max(0, std::min<int>(count, kTablePairCount));
  if (n < 3) return true;  // no plate at all, as the host answers when it refuses to make one
  const double largest = *std::max_element(x, x + n), smallest = *std::min_element(x, x + n);
  if (largest - smallest < kLeastStiffenerWidth) {
    ReportBadTable(source.path.c_str(), source.line,
                   "the stiffener of %s runs from x %g to x %g: it has no width across the angle; the row is not "
                   "used",
                   profile, smallest + 0.0, largest + 0.0);
    return false;
  }
  if (largest >= -kLegTouch && largest <= legThickness + kLegTouch) return true;
  ReportBadTable(source.path.c_str(), source.line,
                 "the stiffener of %s reaches x %g at most: %s (%g thick); the row is not used", profile, largest + 0.0,
                 largest < 0.0 ? "it stands off the inner face of the cleat's upright leg"
                               : "it passes the outer face of the cleat's upright leg into the member beside it",
                 legThickness);
  return false;
}
