// The tiled roof table reader.
#include "applications/qelm-ron/ties/tiled_roof_table.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "applications/qelm-ron/common/open_data_table.h"

namespace {

constexpr int kLineBuffer = 255;
constexpr int kWordSize = 30;           // words of statement lines: 29 characters
constexpr int kUnusedSectionWord = 20;  // the section line's second word: 19 characters

struct Words {
  char w[3][kWordSize] = {};
  int count = 0;
};

Words FirstWords(const TableFile& table, const TableLine& line) {
  Words words;
  TableScanner scanner = table.LineScanner(line);
  const TableField fields[] = {TextField(words.w[0]), TextField(words.w[1]), TextField(words.w[2])};
  words.count = scanner.Scan(fields);
  return words;
}

// The statements that set a number, by their leading words, with what the number can be: the strut's angle from
// the purlins' line lies between 0 and 90 degrees, and the rod diagonals' spacing is a distance along the rafter
// (0 or less would start a new group of bays at every bay).
struct NumberStatement {
  const char* words[3];
  double Runs::*field;
  TableField bound;
};
const NumberStatement kNumbers[] = {
    {{"MINIMUM", "ANGLE", nullptr}, &Runs::Minimum_Angle, DoubleField(nullptr).Within("minimum angle", 0, 90)},
    {{"MAXIMUM", "ANGLE", nullptr}, &Runs::Maximum_Angle, DoubleField(nullptr).Within("maximum angle", 0, 90)},
    {{"ROD", "DIAGONALS", "EVERY"}, &Runs::RodDiagonalsEvery, DoubleField(nullptr).Size("rod diagonals spacing")},
};

// The run statements and their code tables.
struct RunStatement {
  const char* word;
  char (Runs::*table)[kRunCodeRows][kRunCodeColumns];
};
const RunStatement kRunLines[] = {
    {"FIRST", &Runs::FirstRun},
    {"SECOND", &Runs::SecondRun},
    {"OTHER", &Runs::OtherRun},
    {"TOP", &Runs::TopRun},
};

// The value's first word as a number of the statement's field: false (reported with the file, line and field, the
// target left as it was) when it is none or one the field cannot hold; true when the value is empty, as "%lf"
// reads nothing there.
bool ReadNumber(const TableFile& table, int line, const char* value, const TableField& bound, double* out) {
  char word[kWordSize] = {};
  if (std::sscanf(value, "%29s", word) != 1) return true;
  return ReadTableNumber(table.Path(), line, word, bound, out);
}
// The run count of the run lines that follow: a C integer ("%li": "0x" hexadecimal, a leading "0" octal), 0 or
// more. 0 skips them, and so does a count above the code tables' rows (reported): no row holds them.
const TableField kBayNumber = IntField(nullptr).Count("bay number");

bool Leads(const Words& words, const char* const* keys) {
  for (int i = 0; i < 3 && keys[i]; ++i)
    if (i >= words.count || std::strcmp(words.w[i], keys[i]) != 0) return false;
  return true;
}

// Reads up to k codes of the value into the row: one character a code,
// blanks skipped. False when the value holds fewer.
bool ReadCodes(const char* value, int k, char* row) {
  for (int j = 0; j < k; ++j) {
    while (*value == ' ' || *value == '\t' || *value == '\n' || *value == '\r') ++value;
    if (!*value) return false;
    row[j] = *value++;
  }
  return true;
}

// The lines of a sections block up to its end line; false when the file
// ends first. The count is set either way.
bool ReadSections(TableFile& table, Runs* runs) {
  TableLine line;
  int entries = 0;
  while (table.NextLine(kLineBuffer, &line)) {
    char code[kWordSize] = {}, unused[kUnusedSectionWord] = {}, profile[kRunSectionProfileSize] = {};
    TableScanner scanner = table.LineScanner(line);
    const TableField fields[] = {TextField(code), TextField(unused), TextField(profile)};
    scanner.Scan(fields);
    if (std::strcmp(code, "END") == 0 || std::strcmp(unused, "SECTION") == 0) {
      runs->SectionCount = entries;
      return true;
    }
    if (entries < kRunSections) {
      RunSection& s = runs->Sections[entries++];
      s.Code = code[0];
      std::memcpy(s.Profile, profile, sizeof s.Profile);
    }
  }
  runs->SectionCount = entries;
  return false;
}

}  // namespace

int ReadTiledRoofData(const char* system, Runs* runs) {
  if (!system || !runs) return 1;
  for (auto table : {&Runs::FirstRun, &Runs::SecondRun, &Runs::OtherRun, &Runs::TopRun})
    std::memset(runs->*table, ' ', sizeof(runs->*table));
  return ReadDataTable("TiledRoof.dat", [&](TableFile& table) {
    int result = 0;
    bool inBlock = false;
    bool blockSeen = false;
    long bayNumber = 0;
    TableLine line;
    while (table.NextLine(kLineBuffer, &line)) {
      const std::size_t remark = line.text.find('#');
      if (remark != std::string::npos) line.text.erase(remark);
      const Words words = FirstWords(table, line);
      if (words.count < 1) continue;
      if (inBlock && std::strcmp(words.w[0], "SECTIONS") == 0) {
        if (!ReadSections(table, runs)) {
          ReportBadTable(table.Path(), line.number, "the sections block runs to the end of the file");
          result = 1;
        }
        continue;
      }
      const std::size_t colon = line.text.find(':');
      if (colon == std::string::npos) continue;  // a statement without a value
      const char* value = line.text.c_str() + colon + 1;
      if (std::strcmp(words.w[0], "SYSTEM") == 0) {
        char name[kWordSize] = {};
        TableScanner scanner(table.Path(), value, line.text.c_str() + line.text.size(), line.number);
        const TableField field[] = {TextField(name)};
        inBlock = scanner.Scan(field) == 1 && std::strcmp(name, system) == 0;
        blockSeen = blockSeen || inBlock;
        continue;
      }
      if (!inBlock) continue;
      // A number that cannot be makes the block faulty, as a short run line does.
      for (const NumberStatement& s : kNumbers)
        if (Leads(words, s.words) && !ReadNumber(table, line.number, value, s.bound, &(runs->*s.field))) result = 1;
      const char* const bayWords[] = {"BAY", "NUMBER", nullptr};
      double bay = static_cast<double>(bayNumber);
      if (Leads(words, bayWords)) {
        if (ReadNumber(table, line.number, value, kBayNumber, &bay)) {
          bayNumber = static_cast<long>(bay);
          if (bayNumber > kRunCodeRows)
            ReportBadTable(table.Path(), line.number, "bay number %ld: the run codes have rows for at most %d runs; "
                           "its run lines are skipped", bayNumber, static_cast<int>(kRunCodeRows));
        } else {
          bayNumber = 0;  // its run lines are not stored
          result = 1;
        }
      }
      for (const RunStatement& s : kRunLines) {
        const char* const runWords[] = {s.word, "RUN", nullptr};
        if (!Leads(words, runWords) || bayNumber <= 0 || bayNumber > kRunCodeRows) continue;
        if (!ReadCodes(value, static_cast<int>(bayNumber), (runs->*s.table)[bayNumber - 1])) {
          ReportBadTable(table.Path(), line.number, "fewer run codes than bay number %ld asks for", bayNumber);
          result = 1;
        }
      }
    }
    // Not an error of the file (another firm's table holds other systems), but the runs then have no angle range
    // and refuse every strut: the line says why.
    if (!blockSeen)
      ReportBadTable(table.Path(), 0, "no SYSTEM block names %s: its angles, spacing and run codes are not given",
                     system);
    return result;
  });
}
