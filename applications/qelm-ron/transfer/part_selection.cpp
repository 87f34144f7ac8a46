// The middle of the class-based pass: the selection made into a sorted list
// of parts, the transfer data matched by profile, one record per group of
// like parts checked and held back, and the held records merged by kind and
// mark and written.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/file_tools.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/open_data_table.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/transfer/file_transfer.h"
#include "applications/qelm-ron/transfer/host_plane.h"
#include "applications/qelm-ron/transfer/part_record.h"
#include "applications/qelm-ron/transfer/transfer_data.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"

namespace {

// The code takes the user's selection to finished transfer records. PrepareSelection filters and
// sorts the parts; TransferSelectedParts then finds each part's row in the transfer table and
// hands it to TransferPart, which collapses a run of like parts into one record, checks it and
// passes it to HoldRecord. Held records wait in heldRecords until WriteHeldRecords sorts them,
// adds up equal ones and writes them. The selection index is passed by pointer along this path,
// because grouping moves it past the parts it has consumed.
enum : int { kSelectionPartType = 2, kMarkRoom = 40 };

std::string part_position(int id) {
  char text[QZ_OBJECT_VALUE_TEXT_SIZE] = {};
  qz_get_object_value_string(id, "PART_POS", text);
  // The length is bounded, so at most kMarkRoom characters are taken from the host's text.
  return std::string(text, strnlen(text, kMarkRoom));
}

std::string twin_position(int id) {
  int twin = 0;
  LookupTwinPart(id, &twin);
  // A part without a twin gives empty text.
  return twin > 0 ? part_position(twin) : std::string();
}

template <size_t N>
void put_text(char (&field)[N], const char* text) {
  // Cuts the text to the size of the array, taken from its type, keeps the terminator, and treats
  // a null pointer as empty text.
  std::snprintf(field, N, "%.*s", static_cast<int>(N - 1), text ? text : "");
}

}  // namespace

bool cr_fileTransfer::LoadStandardData() {
  if (ReadStandardDataFile()) return true;
  FreeStandardData();
  LogMessage(kTransferFatal, "Unable to read in the Standard Data file.\n");
  return false;
}

int cr_fileTransfer::ReadStandardDataFile() {
  standardData.clear();
  FileTools tools;
  const tools::DString path = tools.FindDataFile(GetData()->GetStandardDataFileName().c_str());
  if (path.length() == 0) {
    std::printf("Can Not find in QZ_PROFDB or QZ_APPLICATIONS\n");
    return 1;
  }
  std::printf("\bFile Name = %s\n", path.c_str());
  std::fflush(stdout);
  if (!FileTools::CanOpenFile(path.c_str())) {
    std::printf("Could not locate standard file\n");
    return 0;
  }
  return ReadStandardDataTable(path.c_str(), &standardData);
}

void cr_fileTransfer::FreeStandardData() {
  standardData.clear();
}

void cr_fileTransfer::PrepareSelection() {
  LoadStandardData();
  qz_get_all_selected_objects(&selection);
  bool stopped = false;
  // The index advances only when an object is kept, because a removal shifts the next object into
  // the same place.
  for (int i = 0; i < selection.count;) {
    int type = 0;
    qz_get_object_type(selection.items[i], &type);
    if (type != kSelectionPartType) {
      // Removes the object; the one that moves into its place comes next.
      std::copy(selection.items + i + 1, selection.items + selection.count, selection.items + i);
      --selection.count;
      continue;
    }
    // Records are grouped by mark, so a part whose numbering is out of date stops the preparation
    // and leaves the selection unsorted.
    if (!qz_numbering_up_to_date(selection.items[i])) {
      std::printf("ERROR: Numbering is not up to date!\n");
      LogMessage(kTransferFatal, "Numbering is not up to date!\n");
      stopped = true;
      break;
    }
    ++i;
  }
  // Sorting puts parts of equal mark next to each other, which CountPartGroup depends on, since it
  // counts only neighbours.
  if (!stopped && selection.count > 0) SortPartsByMark(&selection);
}

int cr_fileTransfer::LoadTransferData(std::vector<TransferDataEntry>* entries, const char* fileName) {
  entries->clear();
  FileTools tools;
  const tools::DString path = tools.FindDataFile(fileName);
  if (path.length() == 0) {
    std::printf("Can Not find in QZ_PROFDB or QZ_APPLICATIONS\n");
    return 1;
  }
  TableFile table;
  if (!OpenManufacturerTable(path, &table)) return 0;
  std::vector<TransferDataRow> rows;
  if (!ScanTransferData(&table, &rows)) return 0;
  // The path is kept so that later messages about a row can name the table it came from.
  transferDataPath_ = table.Path();
  for (const TransferDataRow& row : rows) {
    TransferDataEntry e;
    std::memset(&e, 0, sizeof e);
    e.method = row.method;
    e.line = row.line;
    put_text(e.profile, row.profile);
    put_text(e.word3, row.word3);
    put_text(e.word4, row.Word(4));
    // The row's words from 5 to 14 land in words[0] to words[9], so words[0] is word 5 and
    // words[1] is word 6.
    for (int w = 0; w < 10; ++w) put_text(e.words[w], row.Word(5 + w));
    entries->push_back(e);
  }
  return 1;
}

bool cr_fileTransfer::CheckDiscontinued(TransferDataEntry* entry, const char* profile) {
  if (entry->method != 0) return false;
  LogFormatted(kTransferFatal, "Profile %s (%s) no longer manufactured", entry->word3, profile);
  ReportBadTable(transferDataPath_.c_str(), entry->line, "method 0: profile %s is no longer manufactured, which fails "
                 "the transfer", entry->profile);
  return true;
}

void cr_fileTransfer::CheckNonPreferred(TransferDataEntry* entry, const char* profile) {
  if (entry->method >= 0) return;
  LogFormatted(kTransferWarning, "Profile %s (%s) is a Non-Preferred Profile", entry->word3, profile);
  // A negative method marks a non-preferred profile and its absolute value is the real method: -2
  // warns and then becomes 2. The entry itself is changed, so later parts that match the same row
  // do not warn again.
  entry->method = -entry->method;
}

int cr_fileTransfer::TransferSelectedParts() {
  std::vector<TransferDataEntry> entries;
  if (!LoadTransferData(&entries, GetData()->GetTransferDataFileName().c_str())) {
    LogMessage(kTransferFatal, "Unable to read Transfer Data File.");
    SetJointFailed(0);
    return 1;
  }
  // The called transfer methods may move i forward. TransferPart leaves it on the last part of its
  // group, so the increment here starts the next group.
  for (int i = 0; i < selection.count; ++i) {
    const int id = selection.items[i];
    int type = 0;
    qz_get_object_type(id, &type);
    if (type != kSelectionPartType) continue;
    const std::string profile = ReadPartRecord(id).profile;
    CheckCompoundDrawings(id, profile.c_str());
    bool exact = false;
    for (TransferDataEntry& e : entries) {
      if (profile != e.profile) continue;
      exact = true;
      // A discontinued row is passed over and the search goes on with the rows after it, though
      // the profile still counts as found.
      if (CheckDiscontinued(&e, profile.c_str())) continue;
      CheckNonPreferred(&e, profile.c_str());
      if (IsCheckedMethod(e.method))
        TransferPart(&i, &e);
      else if (HandlesTransferMethod(e.method))
        ApplyTransferMethod(&i, &e, 0);
      break;
    }
    if (exact) continue;
    for (TransferDataEntry& e : entries) {
      const size_t length = std::strlen(e.profile);
      if (!std::strchr(e.profile, '?') || length == 0) continue;
      // The last character of the pattern is left out of the comparison: "Z200?" compares only
      // "Z200", so "Z20016" matches.
      if (profile.compare(0, length - 1, e.profile, length - 1) != 0) continue;
      if (CheckDiscontinued(&e, profile.c_str())) continue;
      CheckNonPreferred(&e, profile.c_str());
      break;
    }
  }
  // Writing waits until the whole selection is done, because records from separate groups can
  // still merge.
  WriteHeldRecords();
  return 0;
}

double cr_fileTransfer::GetPartLength(int partId) {
  HostPlaneScope plane;
  // The extents depend on the current plane, so it is set to the part first and the x extent then
  // runs along the part's own axis.
  plane.SetToObject(partId);
  geo_extrema_s box{};
  qz_part_extrema(partId, &box);
  return box.xmax - box.xmin;
}

int cr_fileTransfer::CountPartGroup(int* index, bool byPartPosition, char* mark, bool withTwins) {
  // The reference marks come from the part at the starting index, and every part in the run is
  // compared with them and not with its neighbour.
  const std::string pos = part_position(selection.items[*index]);
  const std::string twinPos = withTwins ? twin_position(selection.items[*index]) : std::string();
  if (byPartPosition) {
    std::snprintf(mark, kMarkRoom, "%s", pos.c_str());
  } else if (!AssemblyMark(selection.items[*index], mark)) {
    // Without an assembly mark there is nothing to compare: the quantity is 0 and the index stays
    // where it was.
    mark[0] = '\0';
    return 0;
  }
  mark[kMarkRoom - 1] = '\0';
  int count = 0;
  int i = *index;
  while (i < selection.count) {
    const int id = selection.items[i];
    if (part_position(id) != pos) break;
    if (!byPartPosition) {
      char here[kTransferMarkSize] = {};
      if (!AssemblyMark(id, here)) break;
      // This mark is cut at the same place as the reference mark, as otherwise a long mark would
      // not equal its own shortened copy.
      here[kMarkRoom - 1] = '\0';
      if (std::strcmp(here, mark) != 0) break;
    }
    if (withTwins) {
      int twin = 0;
      LookupTwinPart(id, &twin);
      // A part without a twin does not end the group; only a twin with another position does.
      if (twin > 0 && part_position(twin) != twinPos) break;
    }
    ++count;
    ++i;
  }
  *index = i - 1;
  std::printf("Found %i cases of %s\n", count, mark);
  return count;
}

void cr_fileTransfer::TransferPart(int* index, TransferDataEntry* entry) {
  HostPlaneScope plane;
  // The id is taken before CountPartGroup moves the index, so the length, attributes and checks
  // all belong to the first part of the group.
  const int id = selection.items[*index];
  plane.SetToObject(id);
  TransferGroupRecord record;
  std::memset(&record, 0, sizeof record);
  char mark[kTransferMarkSize] = {};
  record.quantity = CountPartGroup(index, false, mark, true);
  put_text(record.mark, mark);
  const double length = GetPartLength(id);
  geo_point_s system[3];
  const bool have_system = HostObjectSystem(id, system);
  // This is the signed x distance between the first two points of the part's system, and 0 when
  // the host gives no system.
  const double dx = have_system ? system[1].x - system[0].x : 0.0;
  record.dimA = length;
  record.dimB = dx;
  const int length_check = CheckPartLength(id, length, record.mark);
  // A part without the attribute reads it as unset, which is not 0: right-hand.
  qz_get_attribute_int("FACING_DIRECTION", id, &record.direction);
  double end_value = 0;
  // The value goes through a local variable, so a missing attribute leaves the zero from the
  // memset in place.
  if (qz_get_attribute_double("SHEETING_TO_COLUMN_DIST", id, &end_value)) record.endValue = end_value;
  put_text(record.section, entry->word3);
  const int checks = CheckPart(id, entry->method, &record);
  int kind = entry->method;
  if (checks != 0 || length_check != 0) {
    // When the length check fails, the record carries the absolute system distance in place of the
    // extent: with dx of -6000, dimA becomes 6000.
    if (length_check != 0) record.dimA = dx < 0 ? -dx : dx;
    // Either failed check turns the kind into its failed counterpart, which makes WriteRecord ask
    // for a drawing.
    kind = entry->method == kKindPlus ? kKindPlusFailed : kKindMinusFailed;
  }
  // The mark passed here is word 4 of the table row, not the group's assembly mark, which is
  // already in the record.
  HoldRecord(kind, &record, id, entry->word4, entry->words);
  plane.Restore();
}

void cr_fileTransfer::HoldRecord(int kind, const TransferGroupRecord* data, int partId, const char* mark,
                                 const char (*words)[30]) {
  // Such a record goes straight to the file, so it precedes the held ones and is not merged with
  // equal records.
  if (std::strcmp(words[1], "WRITE_NOW") == 0) {
    WriteRecord(kind, data, partId, mark, words[0]);
    return;
  }
  HeldRecord held;
  std::memset(&held, 0, sizeof held);
  held.kind = kind;
  held.partId = partId;
  put_text(held.mark, mark);
  put_text(held.word5, words[0]);
  // The caller's record is a local variable, so the list keeps its own copy, which FreeHeldRecords
  // deletes. Copies of a HeldRecord share that pointer, so nothing else may delete it.
  if (data) held.data = new TransferGroupRecord(*data);
  // The mark is also the merge key, so giving records the table's mark lets groups with different
  // assembly marks add up to one record.
  if (std::strcmp(words[1], "FIXED_MARK") == 0 && kind != kKindDrawing && held.data)
    FixRecordMark(kind, held.data, mark);
  heldRecords.push_back(held);
}

void cr_fileTransfer::FixRecordMark(int, TransferGroupRecord* data, const char* mark) {
  put_text(data->mark, mark);
}

size_t cr_fileTransfer::GetRecordSize(int) {
  return sizeof(TransferGroupRecord);
}

int cr_fileTransfer::GetRecordQuantity(int, const TransferGroupRecord* data) {
  return data ? data->quantity : 0;
}

void cr_fileTransfer::SetRecordQuantity(int, TransferGroupRecord* data, int quantity) {
  if (data) data->quantity = quantity;
}

std::string GetRecordKey(int, const TransferGroupRecord* data) {
  return data ? data->mark : "";
}

int CompareHeldRecords(const HeldRecord* a, const HeldRecord* b) {
  // Records are ordered by kind first and by mark within a kind. A result of 0 means that two
  // records will be merged.
  if (a->kind != b->kind) return a->kind < b->kind ? -1 : 1;
  return GetRecordKey(a->kind, a->data).compare(GetRecordKey(b->kind, b->data));
}

int CompareSelectedParts(const int* a, const int* b) {
  return ComparePartMarks(a, b);
}

void cr_fileTransfer::WriteHeldRecords() {
  if (heldRecords.empty()) return;
  // The sort is stable, so equal records keep the order in which they were held.
  std::stable_sort(heldRecords.begin(), heldRecords.end(),
                   [](const HeldRecord& a, const HeldRecord& b) { return CompareHeldRecords(&a, &b) < 0; });
  auto close = [&](HeldRecord& last, int quantity) {
    SetRecordQuantity(last.kind, last.data, quantity);
    WriteRecord(last.kind, last.data, last.partId, last.mark, last.word5);
  };
  int quantity = 0;
  size_t current = 0;
  for (size_t i = 0; i < heldRecords.size(); ++i) {
    const HeldRecord& h = heldRecords[i];
    if (CompareHeldRecords(&h, &heldRecords[current]) != 0) {
      // A run is written through its last record with the summed quantity. Quantities of 3 and 2
      // under one kind and mark give one record of 5, with the part id and table words of the
      // second.
      close(heldRecords[i - 1], quantity);
      current = i;
      quantity = 0;
    }
    quantity += GetRecordQuantity(h.kind, h.data);
  }
  // The loop closes a run only when the next one begins, so the last run is closed here. The early
  // return above guarantees that there is one.
  close(heldRecords.back(), quantity);
}

void cr_fileTransfer::FreeHeldRecords() {
  for (HeldRecord& h : heldRecords) delete h.data;
  heldRecords.clear();
}

const StandardDataRow* cr_fileTransfer::FindStandardRow(const char* profile) const {
  return FindStandardRowIn(standardData, profile);
}

int cr_fileTransfer::GetLengthLimitResult(int partId, double length) const {
  const StandardDataRow* row = FindStandardRow(ReadPartRecord(partId).profile.c_str());
  // The value 2 stands for a profile without a row in the standard data, so no limits are known.
  // CheckPartLength reports it separately, and TransferPart treats it as a failed check like any
  // other nonzero result.
  return row ? LengthLimitOf(*row, length) : 2;
}

int cr_fileTransfer::CheckPartLength(int partId, double length, const char* mark) {
  const int result = GetLengthLimitResult(partId, length);
  if (result == 1) LogFormatted(kTransferFatal, "Part %s is to Long\n", mark);
  if (result == -1) LogFormatted(kTransferFatal, "Part %s is to Short\n", mark);
  if (result == 2) LogFormatted(kTransferFatal, "Part %s can not get back Minimum and Maximum lengths\n", mark);
  return result;
}

int cr_fileTransfer::MatchCleatPair(StandardDataRow* row, int* typeOut, const char* startName, const char* endName) {
  // Both names are cleared first, so a row used for an earlier part does not keep its old cleats
  // when nothing matches.
  row->startCleat[0] = '\0';
  row->endCleat[0] = '\0';
  for (const PjrType& t : row->pjrTypes) {
    // The first type whose two patterns both match wins, so the order of pjrTypes matters when
    // patterns overlap.
    if (!CleatPatternMatches(t.startPattern, startName) || !CleatPatternMatches(t.endPattern, endName)) continue;
    put_text(row->startCleat, t.startPattern);
    put_text(row->endCleat, t.endPattern);
    const int read = ReadPjrClearances(row, startName, endName);
    *typeOut = t.number;
    // Success is 0 here, the reverse of ReadPjrClearances, which returns nonzero when it has found
    // the clearances.
    return read ? 0 : 1;
  }
  return 1;
}

int cr_fileTransfer::ReadPjrClearances(StandardDataRow* row, const char* startName, const char* endName) {
  // The table is opened once per object. A failed attempt is remembered too, so later calls report
  // the failure without opening it again.
  if (!clearancesRead) {
    TableFile table;
    clearancesFound = OpenDataTable(kClearanceTable, &table, "");
    if (clearancesFound) LoadClearances(&table, &clearances);
    clearancesRead = true;
  }
  if (!clearancesFound) {
    LogMessage(kTransferFatal, "Unable to read in the Clearance Data file.\n");
    std::printf("%s", kCanNotFindLine);
    return 0;
  }
  return FindClearances(clearances, row, startName, endName);
}
