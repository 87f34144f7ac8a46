// What every record builder of the transfer starts from: the work plane it
// keeps for the caller, the head of a group's record, bounded copies into the
// head's fields, the report text of a purlin's cleats and members, and the
// status flag that checks fail or warn.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "applications/qelm-ron/transfer/transfer_data.h"
#include "applications/qelm-ron/transfer/transfer_records.h"
#include "libJointSub/qz_user_points.h"

// The caller's work plane, kept from construction and made current again by
// Restore() or the destructor; an object's coordinate system may be made
// current in between. The user points it makes are freed, so a long
// selection does not pile them up.
class RecordPlane {
 public:
  RecordPlane();
  ~RecordPlane() { Restore(); }
  RecordPlane(const RecordPlane&) = delete;
  RecordPlane& operator=(const RecordPlane&) = delete;

  // The object's coordinate system (a part's) becomes the work plane.
  void ToObject(int object_id);
  void Restore();

 private:
  qz_plane_s saved_{};
  bool pending_ = true;
};

// The text cut to the field.
template <std::size_t N>
void PutText(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%.*s", static_cast<int>(N - 1), text ? text : "");
}

// Section, section text and report text become the section.
void SetRecordSection(TransferHeader* head, const char* section);

// The head of a group's record: its code, the macro object's project texts,
// the quantity, the group's mark (its first 6 characters) as mark and
// mark2, the second text, length and angle 0, status 'T', and the section.
void StartRecordHead(TransferHeader* head, const char* type, int macro_object, int quantity, const char* mark,
                     const char* second_text, const char* section);

// Word 3 of the last row whose profile is the purlin's; the purlin profile
// itself when no row has it or that word is empty.
std::string PurlinReportText(const std::vector<TransferDataRow>& rows, const char* purlin_profile);

// A failed check: 'N'. A warning: 'W', unless a check already failed.
void FailRecord(char* status);
void WarnRecord(char* status);

// A finding of a record's check: the line formatted into the error log at its level, and the status failed
// for a fatal line or warned for a warning.
void LogRecordFinding(char* status, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
