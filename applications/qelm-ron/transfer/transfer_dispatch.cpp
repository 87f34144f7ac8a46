// Dispatch of the sorted parts by transfer method.
#include "applications/qelm-ron/transfer/transfer_dispatch.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/table_file.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/transfer/ancillary_records.h"
#include "applications/qelm-ron/transfer/beam_records.h"
#include "applications/qelm-ron/transfer/cleat_records.h"
#include "applications/qelm-ron/transfer/drawings_list.h"
#include "applications/qelm-ron/transfer/eaves_records.h"
#include "applications/qelm-ron/transfer/part_record.h"
#include "applications/qelm-ron/transfer/plenstrip_records.h"
#include "applications/qelm-ron/transfer/record_checks.h"
#include "applications/qelm-ron/transfer/transfer_data.h"
#include "applications/qelm-ron/transfer/transfer_file.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_messages.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "libJointSub/qz_sub_joints.h"

namespace {

// Sends each sorted part to the record builder that its profile's method in the transfer data
// table selects. The table is read first, then the twin parts are separated and the header record
// is written; the main list follows, and the twins come last. A main part uses the first row of
// its profile, a twin part every row. Builders get the list and the loop's index by pointer, and
// their true or false result decides whether a firm part is warned about. The table's path is kept
// for the whole file so that reports can name the row at fault.
enum : int { kDispatchPartType = 2 };

constexpr const char* kFirmPrefix = "QELM-RON";
constexpr const char* kCompoundSection = "QELM-RON-R";
constexpr size_t kFirmPrefixShown = 9;  // "QELM-RON-" is left out of the messages

using Rows = std::vector<TransferDataRow>;

// The profile less "QELM-RON-" (a shorter profile as it is).
const char* shown(const std::string& profile) {
  // "QELM-RON-Z20016" is shown as "Z20016". The pointer leads into the profile's own text, so it
  // is valid only as long as that string is.
  return profile.size() >= kFirmPrefixShown ? profile.c_str() + kFirmPrefixShown : profile.c_str();
}

// A profile shorter than the prefix simply compares unequal.
bool firm_profile(const std::string& profile) { return profile.compare(0, 8, kFirmPrefix) == 0; }

std::string assembly_mark(int part) {
  char mark[kTransferMarkSize] = {};
  AssemblyMark(part, mark);
  return mark;
}

// The table's path, for the lines on standard error that name the row whose method stops a part.
std::string transfer_table_path;

// The log names the profile, while the line on standard error also gives the table row that holds
// the negative method.
void no_longer_made(const TransferDataRow& row) {
  LogTransferFormatted(kTransferFatal, kTransferErrorLog, "Profile %s no longer manufactured", row.profile);
  ReportBadTable(transfer_table_path.c_str(), row.line, "method %d: profile %s is no longer manufactured, which fails "
                 "the transfer", row.method, row.profile);
}

void invalid_method(const TransferDataRow& row) {
  std::printf("ERROR: Invalid Method %d!\n", row.method);
  ReportBadTable(transfer_table_path.c_str(), row.line, "the method %d of profile %s is no transfer method; its parts "
                 "are not transferred", row.method, row.profile);
}

// The rows of the profile in file order, the first only or every one: a negative method is no longer made,
// any other goes to the builder. True when a builder handled the part.
template <typename Builder>
bool by_rows(const Rows& rows, const std::string& profile, bool every_row, Builder build) {
  bool handled = false;
  for (const TransferDataRow& row : rows) {
    // The whole name must match, letter case included. A profile without a row leaves handled
    // false.
    if (profile != row.profile) continue;
    // A negative row does not count as handled, so a firm part stopped here also gets the general
    // warning. The builder is called before the old result is looked at, so a later row is still
    // built after an earlier one succeeded.
    if (row.method < 0)
      no_longer_made(row);
    else
      handled = build(row) || handled;
    // The first matching row settles a main part even when its method is negative or invalid; a
    // later row of the profile is not tried instead.
    if (!every_row) break;
  }
  return handled;
}

// A firm part that reaches no record is warned about (a part of the main list with its id).
void not_transferred(int id, const std::string& profile, bool with_id) {
  // Parts of other profiles are passed over without a message.
  if (!firm_profile(profile)) return;
  if (with_id)
    LogTransferFormatted(kTransferWarning, kTransferErrorLog, "Section not transfered. ( %s). (%s) ID = (%d)",
                         assembly_mark(id).c_str(), shown(profile), id);
  else
    LogTransferFormatted(kTransferWarning, kTransferErrorLog, "Section not transfered. ( %s). (%s)",
                         assembly_mark(id).c_str(), shown(profile));
}

// A part of the main list by its row's method; true when handled.
bool main_part(qz_dynamic_list_s* parts, int* index, int part_id, const std::string& profile,
               const TransferDataRow& row, int macro_object, const Rows& rows) {
  // Negative methods are filtered out by by_rows and do not arrive here. A method without a case,
  // such as 0, 3 or 5, is reported as invalid.
  switch (row.method) {
    case 1:
      TransferBeamRecord(parts, index, row, macro_object, "WK");
      return true;
    case 2:
      // A compound section has already been put on the drawings list by the caller. Returning
      // false gives it the general warning and no record.
      if (profile.find(kCompoundSection) != std::string::npos) return false;
      // The fatal message already names the part, so it counts as handled and is not followed by a
      // second warning.
      if (IsFromFailedJoint(part_id)) {
        LogTransferFormatted(kTransferFatal, kTransferErrorLog, "Section not transfered. ( %s). (%s) ID = (%d)",
                             assembly_mark(part_id).c_str(), shown(profile), part_id);
        return true;
      }
      TransferPlenstripRecord(parts, index, row, macro_object, "WJ");
      return true;
    case 4:
      TransferEavesBeamRecord(parts, index, row, macro_object);
      return true;
    case 6:
      TransferVardeltRecord(parts, index, row, macro_object);
      return true;
    case 7:
    case 10:
      TransferCleatRecord(parts, index, row, macro_object, rows);
      return true;
    case 15:
      TransferFinishCleatRecord(parts, index, row, macro_object, rows);
      return true;
    case 9:
      TransferPlainCleatRecord(parts, index, row, macro_object, rows);
      return true;
    case 8:
    case 11:
    case 12:
    case 13:
    case 14:
      TransferAncillaryRecord(parts, index, row, macro_object, rows);
      return true;
    // These count as handled although nothing is written here; otherwise each such part would be
    // warned about.
    case 43:
    case 45:
      return true;  // recorded by the newer pass
    default:
      invalid_method(row);
      return false;
  }
}

// A part of the twin list by one of its rows; true when handled.
bool twin_part(qz_dynamic_list_s* twins, int* index, int part_id, const TransferDataRow& row, int macro_object) {
  // Twins have just two methods. One that is valid in the main list, such as 7, is reported as
  // invalid here.
  switch (row.method) {
    case 1:
      TransferBeamRecord(twins, index, row, macro_object, "VB");
      return true;
    case 2:
      if (IsFromFailedJoint(part_id))
        LogTransferMessage(kTransferFatal, "Plenstrip wasn't transferred as it comes from a failed joint",
                           kTransferErrorLog);
      else
        TransferPlenstripRecord(twins, index, row, macro_object, "JW");
      return true;
    default:
      invalid_method(row);
      return false;
  }
}

}  // namespace

// Returns 1 only when the table cannot be read. A null list gives 0, and so does a run in which
// single parts failed, since those are told in the log alone.
int TransferPartsByMethod(qz_dynamic_list_s* sorted_parts, int macro_object) {
  if (!sorted_parts) return 0;
  Rows rows;
  // Reading comes before the other steps, so an unreadable table ends the run with the list not
  // yet split and no header record written.
  if (!ReadTransferData(&rows, &transfer_table_path)) {
    LogTransferMessage(kTransferFatal, "Unable to read Transfer Data File.", kTransferErrorLog);
    qz_joint_message(kTransferMsgDataUnreadable, 1);
    return 1;
  }
  qz_dynamic_list_s twins{};
  SeparateTwinParts(sorted_parts, &twins);
  WriteTransferHeaderRecord();

  for (int i = 0; i < sorted_parts->count; ++i) {
    // The id is taken before a builder receives the index, so the messages below name the part
    // this turn began with.
    const int id = sorted_parts->items[i];
    const HostPartRecord part = ReadPartRecord(id);
    if (part.object_type != kDispatchPartType) continue;
    // This stands before the row lookup, so a compound part gets its drawing entry even when the
    // table has no row for it.
    if (part.profile.find(kCompoundSection) != std::string::npos) {
      LogTransferMessage(kTransferWarning, "Compound PlenStrip4 Require Drawings", kTransferErrorLog);
      char mark[kTransferMarkSize] = {};
      AssemblyMark(id, mark);
      AddRequiredDrawing(id, mark);
    }
    const bool handled = by_rows(rows, part.profile, false, [&](const TransferDataRow& row) {
      return main_part(sorted_parts, &i, id, part.profile, row, macro_object, rows);
    });
    if (!handled) not_transferred(id, part.profile, true);
  }

  for (int i = 0; i < twins.count; ++i) {
    const int id = twins.items[i];
    const HostPartRecord part = ReadPartRecord(id);
    // A profile listed twice with method 1, as QELM-RON-B20016 may be, goes to the beam builder
    // once for each row. One handled row is enough to prevent the warning.
    const bool handled = by_rows(rows, part.profile, true, [&](const TransferDataRow& row) {
      return twin_part(&twins, &i, id, row, macro_object);
    });
    if (!handled) not_transferred(id, part.profile, false);
  }
  // The twin list belongs to this function, and no return lies between its filling and this call.
  qz_dynamic_list_destroy(&twins);
  return 0;
}
