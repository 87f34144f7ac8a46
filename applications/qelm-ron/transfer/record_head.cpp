// The shared start of every record builder.
#include "applications/qelm-ron/transfer/record_head.h"

#include <cstdarg>
#include <cstring>

#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Fills the common head of a transfer record and keeps the caller's work plane while an object's
// own plane is in use. RecordPlane takes the current plane's points on construction, and Restore
// sets and frees them once. StartRecordHead clears the whole header, so a builder's own fields
// must be written after it. The status helpers only let a status get worse.
void free_plane(qz_plane_s* plane) {
  geo_point_s* points[3] = {plane->origin, plane->x_point, plane->y_point};
  qz_free_points(3, points);
  *plane = qz_plane_s{};
}

}  // namespace

RecordPlane::RecordPlane() { qz_get_current_plane_points(&saved_); }

void RecordPlane::ToObject(int object_id) {
  qz_plane_s system{};
  // If the object gives no coordinate system, the current plane stays as it is.
  if (qz_part_coord_system(object_id, &system)) qz_set_plane(system.origin, system.x_point, system.y_point);
  free_plane(&system);
}

void RecordPlane::Restore() {
  // The destructor calls Restore too; the flag keeps it from using points an earlier call has
  // freed.
  if (!pending_) return;
  pending_ = false;
  if (saved_.origin && saved_.x_point && saved_.y_point) qz_set_plane(saved_.origin, saved_.x_point, saved_.y_point);
  free_plane(&saved_);
}

void SetRecordSection(TransferHeader* head, const char* section) {
  PutText(head->section, section);
  PutText(head->section_text, section);
  PutText(head->report_text, section);
}

void StartRecordHead(TransferHeader* head, const char* type, int macro_object, int quantity, const char* mark,
                     const char* second_text, const char* section) {
  std::memset(head, 0, sizeof *head);
  PutText(head->type, type);
  ReadProjectTexts(head, macro_object);
  head->quantity = quantity;
  PutText(head->mark, mark);
  PutText(head->mark2, mark);
  PutText(head->second_text, second_text);
  head->length = 0.0;
  head->angle = 0.0;
  head->status = kStatusTransferred;
  SetRecordSection(head, section);
}

std::string PurlinReportText(const std::vector<TransferDataRow>& rows, const char* purlin_profile) {
  const char* found = nullptr;
  for (const TransferDataRow& row : rows)
    if (purlin_profile && std::strcmp(row.profile, purlin_profile) == 0) found = row.word3;
  // An empty word in the last matching row gives the profile, even if an earlier match had a word.
  // A null profile gives "".
  return found && found[0] ? found : (purlin_profile ? purlin_profile : "");
}

void FailRecord(char* status) {
  if (status) *status = kStatusFailed;
}

void WarnRecord(char* status) {
  if (status && *status != kStatusFailed) *status = kStatusWarning;
}

void LogRecordFinding(char* status, int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  LogTransferFormattedV(level, kTransferErrorLog, format, args);
  va_end(args);
  // Any level other than fatal counts as a warning.
  if (level == kTransferFatal)
    FailRecord(status);
  else
    WarnRecord(status);
}
