// Sleeve and overlap table readers; see sleeve_tables.h.
#include "applications/qelm-ron/common/sleeve_tables.h"

#include <cstring>
#include <string>

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/open_data_table.h"

namespace {

constexpr int kSleeveLineBuffer = 500;

// The fields of a sleeve line in their columns' order.
struct SleeveLineFields {
  TableField fields[26];
  int count = 0;
  void Add(TableField f) { fields[count++] = f; }
};

// Both sleeve records name their fields alike; only the Pellory layout (the
// newer record) has the two extra columns.
template <typename Record>
SleeveLineFields SleeveFields(char* key, int32_t* code, char* sleeveProfile, Record* r, double* extraA = nullptr,
                              double* extraB = nullptr) {
  SleeveLineFields s;
  // The code is the sleeve type x 100 + the sub-type: 1 to 99 are sleeves of type 0, 100 and above of their type. A
  // code of 0 or below names no connection (it once ran the joint's sleeve course with a type no course is written
  // for, into the rafter).
  for (TableField f : {TextField(key, kTableTextSize), IntField(code).Within("connection code", 1, kLargestTableNumber),
                       TextField(sleeveProfile, kTableTextSize),
                       DoubleField(&r->PurlinEndGap).Count("purlin end gap"),
                       DoubleField(&r->StayBoltDiameter).Size("bolt diameter"),
                       // A sleeve is bolted to its purlins: at least one row and one column of bolts, each a
                       // distance out from the purlin's end (0 puts the bolt on the end's edge).
                       DecimalField(&r->BoltRows).Within("bolt rows", 1, kLargestTableNumber),
                       DecimalField(&r->BoltColumns).Within("bolt columns", 1, kLargestTableNumber),
                       DoubleField(&r->CleatBoltDistance).Size("cleat bolt distance"),
                       DoubleField(&r->EndDistance).Count("end distance"),
                       DoubleField(&r->RowSpacing).Count("row spacing")})
    s.Add(f);
  if (extraA) s.Add(DoubleField(extraA));
  s.Add(DoubleField(&r->ColumnSpacing).Count("column spacing"));
  // The first bolt row stands this far up from the section's lower edge (0 on it): below it the row lies off the
  // section, and its bolts miss purlin, sleeve and cleat by as much.
  s.Add(DoubleField(&r->StayHeight).Count("stay height"));
  if (extraB) s.Add(DoubleField(extraB));
  // A sleeve length of 0 is a joint without a sleeve. The in-plane and depth offsets move the sleeve either way
  // off where its course sets it: any number.
  for (TableField f :
       {DoubleField(&r->SleeveLength).Count("sleeve length"), DoubleField(&r->InPlaneOffset),
        DoubleField(&r->DepthOffset), TextField(r->CleatName), DoubleField(&r->CleatLength).Size("cleat length"),
        // How the cleat stands: 2 upright, any other lying along the purlin, as the joints read it.
        DecimalField(&r->CleatKind), DoubleField(&r->SecondCleatLength).Count("second cleat length"),
        DoubleField(&r->CleatLengthDeduction).Count("cleat length deduction"),
        // The bolt line's shift across the web, either way: any number.
        DoubleField(&r->SleeveEdge), TextField(r->StayName), CharField(&r->StayTypeLetter),
        // Where the stay meets its purlin, out from the rafter's centre: any number. Only the stays read it,
        // and their stage refuses a position where a stay cannot stand.
        DoubleField(&r->StayPositionValue)})
    s.Add(f);
  return s;
}

// Two rows (or columns) of bolts or more stand apart by the row (column) spacing: 0 puts them into one another. False,
// reported with the line, when a record's spacing cannot hold its bolts.
template <typename Record>
bool SpacingsHoldTheBolts(const char* path, int line, const Record& r) {
  const struct {
    int32_t count;
    double spacing;
    const char *bolts, *spacingName;
  } lines[] = {{r.BoltRows, r.RowSpacing, "bolt rows", "row spacing"},
               {r.BoltColumns, r.ColumnSpacing, "bolt columns", "column spacing"}};
  for (const auto& l : lines)
    if (l.count >= 2 && !(l.spacing > 0.0)) {
      ReportBadTable(path, line, "the %s %g cannot be for %d %s (it must be above 0); the record is not used",
                     l.spacingName, l.spacing, l.count, l.bolts);
      return false;
    }
  return true;
}

template <typename Record>
void SplitCode(int32_t code, Record* r) {
  r->SleeveType = code / 100;
  r->SubType = code % 100;
}

int ScanOverlap(TableFile& table, const char* profile, Overlap* r, bool decimalCode) {
  char key[kTableTextSize] = {};
  int32_t code = 0;
  const TableField fields[] = {
      // The connection code (type x 100 + sub-type) names a kind of connection: there is none below 1.
      TextField(key),
      (decimalCode ? DecimalField(&code) : IntField(&code)).Within("connection code", 1, kLargestTableNumber),
      TextField(r->BoltStandard), DoubleField(&r->BoltDiameter).Size("bolt diameter"),
      DoubleField(&r->BoltTolerance).Count("bolt tolerance"), DoubleField(&r->SlotLength6).Count("slot length"),
      DoubleField(&r->SlotLength7).Count("slot length"), DecimalField(&r->BoltKind), DecimalField(&r->SecondBoltInt),
      // The bolts' distances: a bolt on the edge cannot be. The first row stands its offset up the section from
      // its edge, 0 on the edge; below it the row lies off the section and its bolts miss purlin and cleat by as
      // much. The second row stands its distance on from the first, either way, and 0 is no second row.
      DoubleField(&r->BoltDistance1).Size("bolt distance"), DoubleField(&r->BoltDistance2).Size("bolt distance"),
      DoubleField(&r->SecondRowDistance), DoubleField(&r->FirstRowOffset).Count("first row offset"),
      DoubleField(&r->ExtraOffset), DoubleField(&r->Value15),
      // Each of the two cleats: its length, how it stands (2 upright, any other lying, as the joint reads it) and
      // its second length.
      DoubleField(&r->Value16), TextField(r->CleatNames[0]), DoubleField(&r->CleatValues[0]).Size("cleat length"),
      DecimalField(&r->CleatInts[0]), DoubleField(&r->SecondCleatValues[0]), TextField(r->CleatNames[1]),
      DoubleField(&r->CleatValues[1]).Size("cleat length"), DecimalField(&r->CleatInts[1]),
      DoubleField(&r->SecondCleatValues[1]), DoubleField(&r->Value25), DoubleField(&r->LapValues[0]),
      DoubleField(&r->SpanLimits[0]), DoubleField(&r->LapValues[1]), DoubleField(&r->SpanLimits[1]),
      DoubleField(&r->LapValues[2]), DoubleField(&r->SpanLimits[2]), DoubleField(&r->LapValues[3]),
      DoubleField(&r->SpanLimits[3]), DoubleField(&r->LapValues[4]), DoubleField(&r->SpanLimits[4]),
      TextField(r->StayName), CharField(&r->Flag37),
      // Where the stay meets its purlin, out from the rafter's centre: any number. Only the stays read it, and
      // their stage refuses a reach where a stay cannot stand.
      DoubleField(&r->StayReach)};
  static_assert(sizeof fields / sizeof fields[0] == 38, "overlap records have 38 fields");
  TableScanner scanner = table.Tokens();
  if (FindTokenRecord(&scanner, fields, profile) != 0) return 1;
  r->Type = code / 100;
  r->SubType = code % 100;
  return 0;
}

// One record a line; see LoadSleeveData.
int ScanSleeveLines(TableFile& table, int expected, const char* profile, SleeveTableRow* out, char* sleeveProfile) {
  char key[kTableTextSize] = {};
  char ownProfile[kTableTextSize];
  int32_t connection = 0;
  const bool pellory = expected == 26;
  const SleeveLineFields s = SleeveFields(key, &connection, sleeveProfile ? sleeveProfile : ownProfile, out,
                                          pellory ? &out->ExtraValueA : nullptr, pellory ? &out->ExtraValueB : nullptr);
  int last = expected;
  bool refused = false, outOfRange = false;
  TableLine line;
  while (last == expected || last == -1) {
    if (!table.NextLine(kSleeveLineBuffer, &line)) return 1;
    if (line.text.find('#') != std::string::npos) {
      last = expected;
      continue;
    }
    TableScanner scanner = table.LineScanner(line);
    last = scanner.Scan(s.fields, s.count);
    refused = scanner.Refused();
    outOfRange = scanner.OutOfRange();
    // A line of a number its field cannot hold (reported with its line) is not a record: it is skipped, and the
    // search goes on at the next line.
    if (refused && scanner.Passed() == expected) {
      last = expected;
      continue;
    }
    // Compared whatever the count: a short line whose key matches is a hit. A line that ended at a number its
    // field cannot hold or no table can mean (reported with its line) is not a record: it is not taken, and the
    // search stops there as at any line of too few fields.
    if (last >= 1 && !refused && !outOfRange && profile && std::strcmp(key, profile) == 0) {
      // A short record is taken as found, its missing fields keeping what the record held, unless one of those
      // cannot be (a size the record holds as 0): then it is not a record either.
      for (int i = last; i < s.count; ++i)
        if (!TableFieldHoldsPossible(s.fields[i])) {
          ReportBadTable(table.Path(), line.number,
                         "a record of %d fields, %d expected, gives no %s; the record is not used", last, expected,
                         s.fields[i].name);
          return 1;
        }
      // A whole line whose spacings cannot hold its bolts (reported) is skipped as a refused one is.
      if (!SpacingsHoldTheBolts(table.Path(), line.number, *out)) {
        if (last == expected) continue;
        return 1;
      }
      SplitCode(connection, out);
      if (last != expected)
        ReportBadTable(table.Path(), line.number, "a record of %d fields, %d expected, is taken as found", last,
                       expected);
      return 0;
    }
  }
  // A number that cannot be, or that no table can mean, was reported with the line already.
  if (!refused && !outOfRange)
    ReportBadTable(table.Path(), line.number, "a line of %d fields, %d expected; the search stops here", last,
                   expected);
  return 1;
}

}  // namespace

int ReadSleeveData(const char* profile, Sleeve* out, char* sleeveProfile) {
  if (!out) return 1;
  return ReadDataTable("Zsleeve.dat", [&](TableFile& table) {
    char key[kTableTextSize] = {};
    char ownProfile[kTableTextSize];
    int32_t code = 0;
    const SleeveLineFields s = SleeveFields(key, &code, sleeveProfile ? sleeveProfile : ownProfile, out);
    TableScanner scanner = table.Tokens();
    // A record whose spacings cannot hold its bolts (reported) is skipped as a refused one is.
    if (FindTokenRecordWhere(&scanner, s.fields, s.count, s.count, [&] {
          return profile && std::strcmp(key, profile) == 0 &&
                 SpacingsHoldTheBolts(table.Path(), scanner.RecordLine(), *out);
        }) != 0)
      return 1;
    SplitCode(code, out);
    return 0;
  });
}

int LoadSleeveData(ManufacturerCode code, const char* profile, SleeveTableRow* out, char* sleeveProfile) {
  if (!out) return 1;
  int expected = 24;
  const tools::DString path = FileTools().SleeveFileName(code, &expected);
  return ReadManufacturerTable(
      path, [&](TableFile& table) { return ScanSleeveLines(table, expected, profile, out, sleeveProfile); });
}

int ReadOverlapData(const char* profile, Overlap* out) {
  if (!out) return 1;
  return ReadDataTable("overlap.dat", [&](TableFile& table) { return ScanOverlap(table, profile, out, false); });
}

int LoadOverlapData(ManufacturerCode code, const char* profile, Overlap* out) {
  if (!out) return 1;
  return ReadManufacturerTable(FileTools().OverlapFileName(code),
                               [&](TableFile& table) { return ScanOverlap(table, profile, out, true); });
}
