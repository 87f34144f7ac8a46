// Eaves stanchion table readers; see eaves_stanchion_tables.h.
#include "applications/qelm-ron/common/eaves_stanchion_tables.h"

#include <cmath>
#include <cstring>

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/open_data_table.h"

namespace {

// The comparisons below are strict: a row of depth 200 answers a request for 198.5 or 201.9, but
// not for 198 or 202.
constexpr double kDepthTolerance = 2.0;

// The letter that a variant asks for; 0 (none) for a variant other than 0 and 1.
char VariantLetter(int variant) { return variant == 1 ? 'C' : variant == 0 ? 'N' : '\0'; }

// Scans records of the fields (depth, name, letters...) until match() holds;
// the name is copied out then.
template <std::size_t N, typename Match>
int FindStanchion(const tools::DString& path, const TableField (&fields)[N], const char* found,
                  char (&name)[kTableTextSize], Match match) {
  return ReadManufacturerTable(path, [&](TableFile& table) {
    TableScanner scanner = table.Tokens();
    if (FindTokenRecordWhere(&scanner, fields, match) != 0) return 1;
    // Copies the whole buffer, so found must point to at least kTableTextSize chars; without a
    // matching record, name keeps what the caller had in it.
    std::memcpy(name, found, kTableTextSize);
    return 0;
  });
}

}  // namespace

int LoadEavesStanchionName(ManufacturerCode code, double depth, char (&name)[kTableTextSize], int kind, int variant) {
  double rowDepth = 0.0;
  char partName[kTableTextSize] = {};
  char kindLetter = 0, variantLetter = 0;
  // The fields point at the locals above and the match lambda captures them by reference, so each
  // test sees the row just scanned. Their order here is the column order of a record.
  const TableField fields[] = {DoubleField(&rowDepth).Size("depth"), TextField(partName), CharField(&kindLetter),
                               CharField(&variantLetter)};
  // Any kind other than 0 asks for 'W', unlike variant, where only 0 and 1 have a letter.
  const char wantKind = kind == 0 ? 'B' : 'W';
  return FindStanchion(FileTools().EavesStanchionFileName(code), fields, partName, name, [&] {
    return std::fabs(rowDepth - depth) < kDepthTolerance && kindLetter == wantKind &&
           variantLetter == VariantLetter(variant);
  });
}

int LoadEavesStanchion1Name(ManufacturerCode code, double depth, char (&name)[kTableTextSize], int variant) {
  double rowDepth = 0.0;
  char partName[kTableTextSize] = {};
  char variantLetter = 0;
  // Records here have three fields, without a kind letter, so depth and variant alone decide the
  // match.
  const TableField fields[] = {DoubleField(&rowDepth).Size("depth"), TextField(partName), CharField(&variantLetter)};
  return FindStanchion(FileTools().EavesStanchion1FileName(code), fields, partName, name, [&] {
    return std::fabs(rowDepth - depth) < kDepthTolerance && variantLetter == VariantLetter(variant);
  });
}
