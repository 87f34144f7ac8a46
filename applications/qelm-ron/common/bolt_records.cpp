// Bolt-record defaults and the bolt group read back from the host.
#include "applications/qelm-ron/common/bolt_records.h"

#include <cstdio>
#include <cstring>

namespace {

// Copies the bytes out with memcpy because the host's record is read as raw bytes: an offset need
// not be aligned for T. The caller must name the type that is stored at that offset.
template <typename T>
T field(const qz_screw_info_s& info, int offset) {
  T value;
  std::memcpy(&value, info.bytes + offset, sizeof value);
  return value;
}

}  // namespace

// Clears only part of the record: diameter, hole tolerance, bolt counts, spacings and the two bolt
// options keep what the caller had in them.
qz_screw_parameters_s* ClearBoltRecord(qz_screw_parameters_s* bolt) {
  std::snprintf(BoltSizeType(bolt), sizeof bolt->text10, "M");
  BoltAssemblyType(bolt) = QZ_DEFAULT;
  BoltKind(bolt) = QZ_DEFAULT;
  BoltThreadIn(bolt) = QZ_DEFAULT;
  BoltSlot1(bolt) = QZ_DEFAULT_DOUBLE;
  BoltSlot2(bolt) = QZ_DEFAULT_DOUBLE;
  BoltOtherLength(bolt) = QZ_DEFAULT_DOUBLE;
  BoltCleared32(bolt) = 0;
  return bolt;
}

qz_screw_parameters_s* ClearBoltRecordCr(qz_screw_parameters_s* bolt) { return ClearBoltRecord(bolt); }

// Bytes 32, 36 and 40 are not written here, so a record that is not zeroed beforehand keeps its
// old bolt options.
void InitBoltRecord(qz_screw_parameters_s* bolt, double diameter) {
  BoltOtherLength(bolt) = 0.0;
  BoltAssemblyType(bolt) = QZ_DEFAULT;
  BoltKind(bolt) = kOrdinaryBoltKind;
  qz_screw_diameter(bolt) = diameter;
  BoltTolerance(bolt) = 2.0;
  BoltSlot1(bolt) = 0.0;
  BoltSlot2(bolt) = 0.0;
  qz_screw_lbtyp(bolt) = 1;
  qz_screw_lwtyp(bolt) = 2;
  qz_screw_b_offset(bolt) = 0.0;
  qz_screw_w_offset(bolt) = 0.0;
  bolt->lw[1] = 0.0;  // byte 136
  bolt->rw[1] = 0.0;  // byte 1752
  qz_screw_nw(bolt) = 1;
  qz_screw_nb(bolt) = 1;
  bolt->lb[1] = 0.0;  // bytes 944 and 952
  bolt->lb[2] = 0.0;
  bolt->rb[1] = 0.0;  // bytes 1776 and 1784
  bolt->rb[2] = 0.0;
  BoltThreadIn(bolt) = QZ_DEFAULT;
  std::snprintf(BoltSizeType(bolt), sizeof bolt->text10, "M");
}

qz_screw_parameters_s* InitBoltRecordWithMarker(qz_screw_parameters_s* bolt, double diameter) {
  InitBoltRecord(bolt, diameter);
  // Must follow InitBoltRecord, which sets the kind to 110 itself.
  BoltKind(bolt) = kMarkedBoltKind;
  return bolt;
}

void DefaultBoltStandard(char* standard, int gradeFlag) {
  if (!standard) return;
  // Either text takes 6 characters and the terminator, hence the 7 the caller must provide.
  if (standard[0] == 0 || std::strcmp(standard, "7990") == 0) std::strcpy(standard, gradeFlag == 1 ? "4.6XOX" : "8.8XOX");
}

double DefaultTwoOrThree(double diameter, double tolerance) {
  if (!qz_unset(tolerance)) return tolerance;
  // The limit itself belongs to the larger value: 24 gives 2.0, 24.5 gives 3.0.
  return diameter < 24.5 ? 2.0 : 3.0;
}

double DefaultTwoOrThreeCr(double diameter, double tolerance) { return DefaultTwoOrThree(diameter, tolerance); }

// After a failed read the record is all zero, with count 0 and an empty standard.
bool ReadBoltGroup(int group_id, BoltGroupRecord* out) {
  using namespace qz_screw_info;
  *out = BoltGroupRecord{};
  qz_screw_info_s info{};
  if (!qz_select_screw(group_id, &info)) return false;
  // The target is one byte longer than the copy and already zeroed, so the text stays terminated
  // even when the host fills the full width.
  std::memcpy(out->standard, info.bytes + kStandard, kStandardWidth);
  out->slot1 = field<double>(info, kSlot1);
  out->slot2 = field<double>(info, kSlot2);
  out->length = field<double>(info, kLength);
  out->diameter = field<double>(info, kDiameter);
  out->holeDiameter = field<double>(info, kHole);
  out->otherLength = field<double>(info, kOtherLength);
  out->threadIn = field<int>(info, kThreadIn);
  out->kind = field<int>(info, kStructure);
  out->assemblyType = field<int>(info, kAssemblyType);
  const int count = field<int>(info, kCount);
  // Keeps the count within the positions array, which the loop below relies on; a negative count
  // becomes 0.
  out->count = count < 0 ? 0 : count > QZ_MAX_SCREWS ? QZ_MAX_SCREWS : count;
  // Each bolt takes three doubles, 24 bytes: the third coordinate of the second bolt (i = 1, k =
  // 2) lies 40 bytes past kPositions.
  for (int i = 0; i < out->count; ++i)
    for (int k = 0; k < 3; ++k) out->positions[i][k] = field<double>(info, kPositions + 24 * i + 8 * k);
  return true;
}
