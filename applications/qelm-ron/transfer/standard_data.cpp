// Reading and looking up the firm's standard data and cleat clearances.
#include "applications/qelm-ron/transfer/standard_data.h"

#include <cstring>
#include <string>

#include "applications/qelm-ron/common/table_file.h"
#include "tools/interface/tool_dstring.h"
#include "tools/interface/tool_string.h"

namespace {

// Reads the standard data of profiles, each a head line followed by its block of hole and PJRTYPE
// lines, and finds the row that serves a profile. Cleat clearances come from a table the caller
// has opened: LoadClearances keeps its lines in file order, and FindClearances copies the start
// and end cleats' values into the caller's row. Both tables are read in pieces of the same size.
constexpr int kStandardLineBuffer = 255;  // pieces of at most 254 characters

bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The block's side from its first hole line ('B' counts as 'X', 'E' as 'M').
char block_side(char letter) { return letter == 'B' ? 'X' : letter == 'E' ? 'M' : letter; }

// With side 'X', the letters 'X' and 'B' agree while 'M' and 'E' do not.
bool side_agrees(char side, char letter) {
  if (letter == 'B') return side == 'X';
  if (letter == 'E') return side == 'M';
  return side == letter;
}

}  // namespace

// Returns 1 only when the whole table was read. A table that cannot be opened, a refused head line
// or a side mismatch gives 0 and no rows; a table that ends inside a block gives 0 but keeps the
// rows so far, the unfinished one included.
int ReadStandardDataTable(const char* path, std::vector<StandardDataRow>* rows) {
  rows->clear();
  TableFile table;
  if (!table.Open(path)) return 0;
  TableLine line;
  char side = ' ';
  auto next_line = [&](TableLine* l) {
    // Serves head lines and block lines alike, so comments and blank lines inside a block do not
    // use up its line count. Only a '#' in the first column makes a comment here.
    while (table.NextPiece(kStandardLineBuffer, l))
      if (l->text[0] != '#' && !blank(l->text)) return true;
    return false;
  };
  while (next_line(&line)) {
    StandardDataRow row;
    int32_t lines = 0;
    // A length or count that cannot be; -1 is "no requirement" of the holes.
    TableField head[] = {TextField(row.profile),
                         DoubleField(&row.minLength).Count("minimum length"),
                         DoubleField(&row.maxLength).Count("maximum length"),
                         IntField(&lines).Count("number of lines"),
                         IntField(&row.requiredHoles).Within("required holes", -1, kLargestTableNumber),
                         TextField(row.startCleat),
                         TextField(row.endCleat),
                         DoubleField(&row.startClearance1),
                         DoubleField(&row.startFromBack1),
                         CharField(&row.flag)};
    TableScanner scanner = table.LineScanner(line);
    // The scan's count tells which fields are present, so the order of this list and the defaults
    // below must change together.
    const int n = scanner.Scan(head);
    if (scanner.Refused()) {
      // Its block cannot be told from the lines after it: the table fails.
      rows->clear();
      return 0;
    }
    if (n < 1) continue;
    // Defaults of the fields the line lacks; a line of fewer than four fields
    // is a block without lines and limits.
    if (n < 2) row.minLength = 0;
    if (n < 3) row.maxLength = 0;
    if (n < 4) lines = 0;
    if (n < 5) row.requiredHoles = -1;
    if (n < 6) row.startCleat[0] = '\0';
    if (n < 7) row.endCleat[0] = '\0';
    // For example, a line of 7 fields keeps both cleats and gets -1 for the two clearance values
    // and 'Y' as flag.
    if (n < 8) row.startClearance1 = -1.0;
    if (n < 9) row.startFromBack1 = -1.0;
    if (n < 10) row.flag = 'Y';
    if (n < 4) ReportBadTable(table.Path(), line.number, "a profile line of %d fields: a block without lines", n);
    // Only a line that is kept advances k; a skipped hole line is not counted, and the loop reads
    // on.
    for (int k = 0; k < lines;) {
      TableLine item;
      if (!next_line(&item)) {
        ReportBadTable(table.Path(), line.number, "the table ends inside the block of %s", row.profile);
        rows->push_back(row);
        return 0;
      }
      TableScanner s = table.LineScanner(item);
      if (item.text.find("PJRTYPE") != std::string::npos) {
        PjrType t{};
        char word[30] = {};
        double v[4] = {0, 0, 0, 0};
        TableField f[] = {TextField(word),     IntField(&t.number), TextField(t.startPattern), TextField(t.endPattern),
                          DoubleField(&v[0]), DoubleField(&v[1]),  DoubleField(&v[2]),       DoubleField(&v[3])};
        s.Scan(f);
        // The last two numbers of the line come first: 10 20 30 40 is stored as 30 40 10 20.
        t.values[0] = v[2];
        t.values[1] = v[3];
        t.values[2] = v[0];
        t.values[3] = v[1];
        row.pjrTypes.push_back(t);
        ++k;
        continue;
      }
      StandardHole h{};
      int32_t face = 0;
      // Faces: 1 the web, 2 and 3 the flanges; a hole of any other face is one no hole of a part matches.
      TableField f[] = {TextField(h.code), IntField(&face), DoubleField(&h.across), DoubleField(&h.along),
                        CharField(&h.side)};
      const int got = s.Scan(f);
      // A hole line without a side letter counts as 'X', so it must be set before the side is
      // compared.
      if (got == 4) h.side = 'X';
      if (got != 4 && got != 5) {
        // A refused number has already been reported by the scan; only a wrong field count is
        // reported here.
        if (!s.Refused()) ReportBadTable(table.Path(), item.number, "a hole line of %d fields is skipped", got);
        continue;
      }
      h.face = face;
      if (k == 0) side = block_side(h.side);
      // One disagreeing hole fails the whole table, so the rows of earlier blocks are dropped as
      // well.
      if (!side_agrees(side, h.side)) {
        ReportBadTable(table.Path(), item.number, "side letter %c disagrees with the block's side", h.side);
        row.holeCount = static_cast<int>(row.holes.size());
        rows->clear();
        return 0;
      }
      row.holes.push_back(h);
      ++k;
    }
    row.holeCount = static_cast<int>(row.holes.size());
    row.pjrTypeCount = static_cast<int>(row.pjrTypes.size());
    rows->push_back(row);
  }
  return 1;
}

// An exact name wins wherever it stands; otherwise the longest text before a '?' decides, and the
// earlier row wins a tie. For Z20016, "Z200?" (4 characters) beats "Z?" (1). A name that starts
// with '?' matches only as an exact name. The result points into rows, so it is valid only while
// that vector is unchanged; null means no row fits.
const StandardDataRow* FindStandardRowIn(const std::vector<StandardDataRow>& rows, const char* profile) {
  const StandardDataRow* best = nullptr;
  size_t best_length = 0;
  for (const StandardDataRow& row : rows) {
    if (std::strcmp(row.profile, profile) == 0) return &row;
    const char* q = std::strchr(row.profile, '?');
    if (!q) continue;
    const size_t length = static_cast<size_t>(q - row.profile);
    if (length > best_length && std::strncmp(row.profile, profile, length) == 0) {
      best = &row;
      best_length = length;
    }
  }
  return best;
}

int LengthLimitOf(const StandardDataRow& row, double length) {
  int result = 0;
  if (row.minLength > 0.1 && length - row.minLength < -0.01) result = -1;
  if (row.maxLength > 0.1 && row.maxLength - length < -0.01) result = 1;
  return result;
}

bool CleatPatternMatches(const char* pattern, const char* name) {
  // Tested before '!', so a '!' in front of the '?' is compared as a plain character. "CL?"
  // matches "CL" and "CL12", and "?" alone matches every name.
  if (const char* q = std::strchr(pattern, '?'))
    return std::strncmp(pattern, name, static_cast<size_t>(q - pattern)) == 0;
  if (std::strchr(pattern, '!')) {
    std::string wild = pattern;
    for (char& c : wild)
      if (c == '!') c = '*';
    return tools::DString(name).matches(wild.c_str(), 1);
  }
  return std::strcmp(pattern, name) == 0;
}

void LoadClearances(TableFile* opened, ClearanceTable* out) {
  TableFile& table = *opened;
  out->path = table.Path();
  out->lines.clear();
  TableLine line;
  while (table.NextPiece(kStandardLineBuffer, &line)) {
    // A '#' anywhere drops the whole line, unlike in the standard data, where it must come first.
    if (line.text.find('#') != std::string::npos) continue;
    char name[60] = {};
    ClearanceLine entry{};
    double* v = entry.values;
    TableField f[] = {TextField(name), DoubleField(&v[0]), DoubleField(&v[1]), DoubleField(&v[2]),
                      DoubleField(&v[3])};
    TableScanner s = table.LineScanner(line);
    entry.bad = s.Scan(f) < 5;
    entry.name = name;
    entry.lineNumber = line.number;
    out->lines.push_back(entry);
    // The bad line is stored as the last entry, so that FindClearances meets it in file order and
    // reports it only if the search gets that far.
    if (entry.bad) return;
  }
}

// Returns 1 only when both cleats were found. On 0 the row may already hold the values of one of
// them. While the other is still being sought, a later line of the same name overwrites the
// earlier values.
int FindClearances(const ClearanceTable& table, StandardDataRow* row, const char* startName, const char* endName) {
  bool start_found = false, end_found = false;
  for (const ClearanceLine& line : table.lines) {
    if (line.bad) {
      ReportBadTable(table.path.c_str(), line.lineNumber, "a clearance line of fewer than 5 fields ends the read");
      return 0;
    }
    const double* v = line.values;
    // One line can serve both cleats.
    auto store = [v](double* clearance1, double* clearance2, double* fromBack1, double* fromBack2) {
      *clearance1 = v[0];
      *clearance2 = v[1];
      *fromBack1 = v[2];
      *fromBack2 = v[3];
      return true;
    };
    if (tool_stricmp(line.name.c_str(), startName) == 0)
      start_found = store(&row->startClearance1, &row->startClearance2, &row->startFromBack1, &row->startFromBack2);
    if (tool_stricmp(line.name.c_str(), endName) == 0)
      end_found = store(&row->endClearance1, &row->endClearance2, &row->endFromBack1, &row->endFromBack2);
    // Stopping here means that a bad line further down does not spoil a finished search.
    if (start_found && end_found) return 1;
  }
  return 0;
}

// Reads the opened table on from where it stands. To look up several pairs of cleats, load the
// lines once with LoadClearances and call FindClearances for each pair.
int ReadClearances(TableFile* table, StandardDataRow* row, const char* startName, const char* endName) {
  ClearanceTable read;
  LoadClearances(table, &read);
  return FindClearances(read, row, startName, endName);
}
