// Ancillary member records.
#include "applications/qelm-ron/transfer/ancillary_records.h"

#include <cctype>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "applications/qelm-ron/transfer/drawings_list.h"
#include "applications/qelm-ron/transfer/hole_list.h"
#include "applications/qelm-ron/transfer/part_groups.h"
#include "applications/qelm-ron/transfer/part_record.h"
#include "applications/qelm-ron/transfer/record_head.h"
#include "applications/qelm-ron/transfer/report_tables.h"
#include "applications/qelm-ron/transfer/trans_size_table.h"
#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "geometry/geo_extrema.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"

namespace {

// Turns a group of like parts into one production record. The part's mark, length and holes are
// read first; then the finished length is worked out, codes are appended to the section, the
// length is checked and the further values are joined into the tail text. One Member carries all
// this between the steps, and their order matters: the size code and the check both use the
// finished length. A finding is logged against the record's status but does not end the run, so
// later steps must cope with values left at 0.
enum : int {
  kObjectJoint = 3,
  kPartUnion = 38,
  kWordSize = 30,
  kTextSize = 100,
};

constexpr double kCleatTolerance = 1.01;
constexpr double kDegrees = 180.0 / 3.14159265358979323846;

// The standard tie lengths a diagonal is cut to.
constexpr int kTieLengths[] = {700, 1400, 1550, 1700, 1850, 2000, 2150, 2300, 2450, 2600, 2750, 2900, 3050, 3200, 3500};

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
// An empty word and "NONE" both mean that the row leaves the value out.
bool given(const char* word) { return word[0] && std::strcmp(word, "NONE") != 0; }

// One member's record in the making.
struct Member {
  int id = 0;
  char mark[kTransferMarkSize] = {};
  TransferHeader head{};
  double length = 0.0;      // of the part, in its own system
  // Set before finished_length runs; value_of clears it when a word resolves to the part's own
  // length.
  double deduction = 0.0;   // taken from the finished length of deep purlins' struts
  std::string section;      // as it grows by the tie length and size codes

};

// An unresolved word keeps value 0, so callers can log it and still calculate.
struct WordValue {
  bool valid = false;
  double value = 0.0;
};

// A number, a part attribute, or the part's length ("LENGTH" that is no
// attribute; it drops the deduction).
WordValue value_of(const char* word, Member* m) {
  // The cast keeps isalpha defined for characters with a negative char value. An empty word also
  // takes this way and gives 0.
  if (!std::isalpha(static_cast<unsigned char>(word[0]))) return {true, std::atof(word)};
  double v = 0.0;
  // The attribute is tried first, so a part that has its own "LENGTH" attribute uses that and
  // keeps the deduction.
  if (qz_get_attribute_double(word, m->id, &v)) return {true, v};
  if (std::strcmp(word, "LENGTH") == 0) {
    m->deduction = 0.0;
    return {true, m->length};
  }
  return {};
}

double attribute_or_zero(const char* name, int id) {
  double v = 0.0;
  return qz_get_attribute_double(name, id, &v) ? v : 0.0;
}

// An eaves stay's two "14" holes must rise at 17 to 45 degrees.
void check_stay_angle(Member* m, const std::vector<HoleEntry>& holes) {
  RecordPlane plane;
  plane.ToObject(m->id);
  double centres[2][3] = {};
  int found = 0;
  for (const HoleEntry& h : holes) {
    if (std::strcmp(h.code, "14") != 0) continue;
    // Only two centres fit the array, but counting goes on, so a third "14" hole makes the count 3
    // and the check is skipped.
    if (found < 2) ToPlanePoint(h.global_centre, centres[found]);
    ++found;
  }
  if (found != 2) return;
  // atan(0.6) is about 30.96 degrees, so 14 either way gives about 16.96 to 44.96. Holes 300 apart
  // in y and 500 in z measure 30.96 and pass.
  const double standard = std::atan(0.6) * kDegrees;
  const double dy = std::fabs(centres[1][1] - centres[0][1]), dz = std::fabs(centres[1][2] - centres[0][2]);
  // atan2: two holes on one spot read as flat, not as no angle at all.
  const double measured = std::atan2(dy, dz) * kDegrees;
  if (measured < standard - 14.0 || measured > standard + 14.0)
    LogRecordFinding(&m->head.status, kTransferFatal,
                     "Angle of strut %s is too shallow/steep at %f. The normal range is 17.0 to 45.0 degrees.",
                     m->head.section_text, measured);
}

// At most two cleats, each standing square on the strut.
bool standard_strut_cleats(int strut) {
  // The cleat systems are compared in the strut's system. Square means that the cleat's x axis
  // runs along the strut's z, so origin and x_point share x and y, and that its y axis stays at
  // one z. A strut without cleats passes, and a cleat whose system cannot be read counts towards
  // the two but is not tested for squareness.
  auto subobjects = std::make_unique<qz_id_list_s>();
  subobjects->count = 0;
  qz_get_subobjects(strut, 1, subobjects.get());
  RecordPlane plane;
  plane.ToObject(strut);
  int cleats = 0;
  bool square = true;
  for (int i = 0; i < qz_id_list_count(*subobjects); ++i) {
    int type = 0;
    qz_get_object_type(subobjects->ids[i], &type);
    if (type != kPartUnion) continue;
    ++cleats;
    qz_plane_s s{};
    if (qz_part_coord_system(subobjects->ids[i], &s))
      square = square && std::fabs(s.origin->y - s.x_point->y) <= kCleatTolerance &&
               std::fabs(s.origin->x - s.x_point->x) <= kCleatTolerance &&
               std::fabs(s.origin->z - s.y_point->z) <= kCleatTolerance;
    geo_point_s* points[3] = {s.origin, s.x_point, s.y_point};
    qz_free_points(3, points);
  }
  return cleats <= 2 && square;
}

// The finished length from word 6.
void finished_length(Member* m, const char* word) {
  // Without a word the length set earlier stays in the head; the record gets a fatal finding.
  if (!given(word)) {
    LogRecordFinding(&m->head.status, kTransferFatal, "No finished length for part %s. (%s).", m->mark,
                     m->head.report_text);
    return;
  }
  const SignedTerms terms = SplitSignedTerms(word);
  double values[2] = {0.0, 0.0};
  const char* words[2] = {terms.first, terms.second};
  for (int k = 0; k < 2; ++k) {
    // A missing second term stays 0, so a single value passes through unchanged.
    if (!words[k][0]) continue;
    const WordValue v = value_of(words[k], m);
    if (!v.valid)
      LogRecordFinding(&m->head.status, kTransferFatal, "'%s' is not a valid attribute for part %s. (%s).", words[k],
                       m->mark, m->head.report_text);
    values[k] = v.value;
  }
  // The deduction is read after both terms, so "LENGTH" in either one cancels it. With a part
  // length of 1500 and a deduction of 20, "LENGTH-40" gives 1460, while an attribute of 1500 in
  // its place gives 1440.
  m->head.length = terms.sign * values[1] + values[0] - m->deduction;
}

// Takes the first standard length not below the diagonal, which relies on kTieLengths rising.
// Dim_A 1200 and Dim_B 900 give 1500, so "1550" is appended; 400 and 300 give 500, so "0700". A
// missing dimension or a diagonal above 3500 leaves the section as it is.
void tie_length_code(Member* m) {
  double a = 0.0, b = 0.0;
  if (!qz_get_attribute_double("Dim_A", m->id, &a) || !qz_get_attribute_double("Dim_B", m->id, &b)) return;
  const double diagonal = std::sqrt(a * a + b * b);
  for (int standard : kTieLengths) {
    if (standard < diagonal) continue;
    char code[8];
    std::snprintf(code, sizeof code, "%04d", standard);
    m->section += code;
    return;
  }
}

// The purlin's size letters, such as "1700" in "QELM-RON-1700".
std::string third_piece(const std::string& purlin) {
  char first[80] = {}, second[80] = {}, third[80] = {};
  // Each width of 79 leaves room for the end mark in its 80-character buffer. A name with fewer
  // than three pieces gives an empty string.
  std::sscanf(purlin.c_str(), "%79[^-]-%79[^-]-%79[^-]", first, second, third);
  return third;
}

// Gives the position from 1 in the list, so 1700 gives 3; 0 means that the size is not listed.
int size_letter_code(int size) {
  static const int kSizes[] = {1400, 1550, 1700, 1850, 2000, 2150, 2300};
  for (int k = 0; k < 7; ++k)
    if (kSizes[k] == size) return k + 1;
  return 0;
}

void size_code(Member* m, const char* attribute, int method, const std::string& purlin) {
  double present = 0.0;
  if (qz_get_attribute_double(attribute, m->id, &present)) {
    // The lookup uses the section as it stands, including a tie length code appended before. When
    // it finds no size, the finished length is cut to a whole number, 1234.9 to 1234.
    int size = FindRequiredSize(m->section.c_str(), m->head.length);
    if (size == 0) size = static_cast<int>(m->head.length);
    if (method != 14) {
      m->section += std::to_string(size);
      return;
    }
    // Method 14 writes the size's position and up to four characters of the purlin's third piece:
    // size 1700 on "QELM-RON-1700" appends "31700". An unlisted size with a third piece appends
    // nothing and falls through to the warning below, as a missing attribute does.
    std::string piece = third_piece(purlin);
    const int code = size_letter_code(size);
    if (piece.empty() || code != 0) {
      m->section += std::to_string(code) + piece.substr(0, 4);
      return;
    }
  }
  LogRecordFinding(&m->head.status, kTransferWarning, "Unable to get '%s' for ancillary Member ( %s, %s ) ", attribute,
                   m->section.c_str(), m->mark);
}

// Blanks the operators in word itself, so the caller must pass a writable copy.
void length_check(Member* m, char* word) {
  if (!given(word)) return;
  int op = 0;
  // The order here decides between combined signs, since a later match overwrites an earlier one:
  // ">=600" ends as '>' and "!=600" as '!'. Both characters are blanked, and the scan below skips
  // the blanks to reach "600".
  const std::pair<char, int> operators[] = {{'=', 1}, {'<', 3}, {'>', 2}, {'!', 4}};
  for (const auto& o : operators) {
    if (char* at = std::strchr(word, o.first)) {
      op = o.second;
      *at = ' ';
    }
  }
  char c[kWordSize] = {};
  std::sscanf(word, "%29s", c);
  const WordValue v = value_of(c, m);
  if (!v.valid)
    LogRecordFinding(&m->head.status, kTransferFatal, "'%s' is not a valid attribute for part %s. (%s).", c, m->mark,
                     m->head.section_text);
  const double f = m->head.length;
  const char* section_text = m->head.section_text;
  switch (op) {
    case 1:
      if (std::fabs(f - v.value) > 0.05)
        LogRecordFinding(&m->head.status, kTransferFatal,
                         "Finished Lenth is NOT in Range ( %s ).( %s).( %.0f != %.0f )\n", m->mark, m->section.c_str(),
                         f, v.value);
      break;
    case 2:
      // The limit itself passes: with ">600" a length of 600 is accepted and 599 is not. The '<'
      // case below treats its limit the same way.
      if (v.value > f)
        LogRecordFinding(&m->head.status, kTransferFatal,
                         "Finished Lenth is NOT in Range ( %s ).( %s).( %.0f < %.0f \n", m->mark, section_text, f,
                         v.value);
      break;
    case 3:
      if (f > v.value)
        LogRecordFinding(&m->head.status, kTransferFatal,
                         "Finished Lenth is NOT in Range ( %s ).( %s).( %.0f > %.0f \n", m->mark, section_text, f,
                         v.value);
      break;
    case 4:
      // Lengths are doubles, so "equal" means within 0.05, matching the '=' case.
      if (std::fabs(f - v.value) < 0.05)
        LogRecordFinding(&m->head.status, kTransferFatal,
                         "Finished Lenth is NOT in Range ( %s ).( %s).( %.0f == %.0f \n", m->mark, section_text, f,
                         v.value);
      break;
    default:
      // A check the table does not spell: the user is warned, the record fails.
      LogTransferFormatted(kTransferWarning, kTransferErrorLog, "Invalid Check In the datafile for %s, (%s)\n", m->mark,
                           section_text);
      FailRecord(&m->head.status);
      break;
  }
}

std::string further_values(Member* m, const TransferDataRow& row) {
  std::string text;
  for (int n = 8; n <= kTransferLastWord; ++n) {
    const char* word = row.Word(n);
    if (!given(word)) continue;
    const WordValue v = value_of(word, m);
    if (!v.valid)
      LogRecordFinding(&m->head.status, kTransferFatal, "'%s' is not a valid attribute for part %s, ( %s)", word,
                       m->mark, m->head.report_text);
    char value[64];
    // Values are rounded to whole numbers and parted by a blank: 120 and 45.6 give "120 46". The
    // blank depends on the word number, so when word 8 is left out the text starts with a blank.
    std::snprintf(value, sizeof value, n == 8 ? "%.0f" : " %.0f", v.value);
    text += value;
  }
  return text;
}

}  // namespace

void TransferAncillaryRecord(const qz_dynamic_list_s* parts, int* index, const TransferDataRow& row,
                             int macro_object, const std::vector<TransferDataRow>& rows) {
  if (!parts || !index || *index < 0 || *index >= parts->count) return;
  const int method = row.method;
  const bool cleat_record = method == 12 || method == 13;
  RecordPlane plane;
  Member m;
  // The id must be taken before CountPartsWithMark, which moves *index on to the last part of the
  // group.
  m.id = parts->items[*index];
  const int quantity = CountPartsWithMark(parts, index, method == 11 || method == 12 ? 0 : 1, m.mark, "");
  const char* section = row.Word(3);
  StartRecordHead(&m.head, cleat_record ? "CT" : "AN", macro_object, quantity, m.mark, row.Word(4), section);
  {
    RecordPlane own;
    own.ToObject(m.id);
    geo_extrema_s box{};
    qz_part_extrema(m.id, &box);
    // The extent along x in the part's own system, which "LENGTH" stands for in the words from 6
    // on.
    m.length = std::fabs(box.xmax - box.xmin);
  }
  auto groups = std::make_unique<qz_id_list_s>();
  CollectBoltGroups(m.id, groups.get());
  std::vector<HoleEntry> holes;
  BuildHoleList(*groups, &holes, m.mark, m.id, m.head, &m.head.status, m.head.report_text);
  if (has(section, "HK2")) check_stay_angle(&m, holes);

  const HostPartRecord record = ReadPartRecord(m.id);
  if (has(section, "DXFM")) m.head.angle = attribute_or_zero("Cleat_Angle", m.id);
  if (has(section, "JLJ")) {
    // finished_length replaces this value whenever word 6 gives a length.
    m.head.length = attribute_or_zero("Dim_X", m.id);
    // A part that belongs to no joint counts as non-standard and is put on the list of required
    // drawings.
    if (qz_get_object_father(m.id, kObjectJoint) == 0) {
      LogRecordFinding(&m.head.status, kTransferWarning,
                       "Part mark is non-standard. Please supply a drawing. %s. (%s).", m.mark, m.head.report_text);
      char scratch[kTransferMarkSize] = {};
      AddRequiredDrawing(m.id, scratch);
    }
  }
  char purlin[QZ_ATTRIBUTE_TEXT_SIZE] = {};
  qz_get_attribute_string("PurlinProf", m.id, purlin, sizeof purlin);
  SetRecordSection(&m.head, section);
  PutText(m.head.report_text, PurlinReportText(rows, purlin).c_str());
  m.section = section;

  if (std::strcmp(section, "XQS") == 0 && !standard_strut_cleats(m.id))
    LogRecordFinding(&m.head.status, kTransferFatal, "%s' has Non Standard Cleats\n", m.mark);
  qz_profile_data_s purlin_data;
  std::memset(&purlin_data, 0, sizeof purlin_data);
  // Clears the data again after a failed read, so the height is 0 and no deduction follows.
  if (!qz_section_data(purlin, &purlin_data)) std::memset(&purlin_data, 0, sizeof purlin_data);
  const double purlin_height = purlin_data.dims[0];
  const bool strut =
      std::strcmp(section, "LR") == 0 || std::strcmp(section, "XQS") == 0 || std::strcmp(section, "XQ") == 0;
  // A strut at a purlin 300 high is finished 20 shorter unless its length word uses the part's own
  // length.
  m.deduction = purlin_height > 299.0 && strut ? 20.0 : 0.0;

  char length_word[kWordSize];
  PutText(length_word, row.Word(6));
  // The table's answer replaces the keyword. A failed lookup becomes "NONE", which finished_length
  // reports as a missing length.
  if (std::strcmp(length_word, "ONSECTIONDATA") == 0 &&
      ReadTransSize(section, static_cast<int>(purlin_height), length_word, sizeof length_word) != 0)
    PutText(length_word, "NONE");
  finished_length(&m, length_word);

  // Runs before size_code, so the tie length stands ahead of the size in the section.
  if (has(section, "DXFM")) tie_length_code(&m);
  if (given(row.Word(5))) size_code(&m, row.Word(5), method, purlin);
  char check_word[kWordSize];
  // A copy, because length_check writes into its word.
  PutText(check_word, row.Word(7));
  length_check(&m, check_word);

  std::string text = further_values(&m, row);
  const bool finish_coded = has(row.profile, "QELM-RON-FN") || has(row.profile, "QELM-RON-DXFMP") ||
                            has(row.profile, "QELM-RON-MKP");
  // The finish code replaces the further values altogether; they are still evaluated above, so
  // their findings are logged.
  if (finish_coded && !record.finish.empty()) {
    const char* code = record.finish.compare(0, 4, "GALV") == 0    ? "g "
                       : record.finish.compare(0, 5, "POWDE") == 0 ? "c "
                                                                   : "b ";
    char coded[40];
    // A cleat record's text holds 21 characters: the code stands at its end there.
    std::snprintf(coded, sizeof coded, cleat_record ? "%21.21s" : "%34.34s", code);
    // The code is padded from the left: "g " fills the last two of 21 places in a cleat record, or
    // of 34 in the other kind.
    text = coded;
  } else if (cleat_record && text.size() > 21) {
    // Reached only without a finish code, as coded text has exactly 21 characters here.
    LogRecordFinding(&m.head.status, kTransferFatal, "Values do not fit the cleat record: %s. ( %s). (%s).\n",
                     text.c_str(), m.mark, m.head.report_text);
  }
  // The head takes the section only now, when both codes have been appended.
  PutText(m.head.section, m.section.c_str());
  plane.Restore();
  if (cleat_record) {
    CleatTail tail{};
    // A cleat record repeats the finished length in its tail; the other kind puts only text there.
    tail.first = m.head.length;
    PutText(tail.text, text.c_str());
    WriteTransferRecord(&m.head, tail, false);
  } else {
    AncillaryTail tail{};
    PutText(tail.text, text.c_str());
    WriteTransferRecord(&m.head, tail, false);
  }
}
