// Building the host's request records byte for byte.
#include "hostsim/host_records.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "hostsim/host_conventions.h"

namespace hostsim {

namespace {

using Kind = RecordRun::Kind;

// The records' runs of ints and doubles, each once.
const RecordRun kParameterRuns[] = {
    {0, 42, Kind::Int, true},   {168, 147, Kind::Double, true},  // the joint's own fields
    {3024, 6, Kind::Int, true}, {3048, 8, Kind::Double, true},   // the first notch
    {3112, 6, Kind::Int, true}, {3136, 8, Kind::Double, true},   // the second notch
    {3200, 2, Kind::Int, true}, {3208, 9, Kind::Double, true},   // the first rat hole
    {3280, 2, Kind::Int, true}, {3288, 9, Kind::Double, true},   // the second rat hole
    {3360, 1, Kind::Int, true}, {3544, 1, Kind::Int, true},     {3552, 3, Kind::Double, true},
};
// The 11 ints end at byte 44 and the doubles begin at 48, so the four bytes between belong to no
// run and start at 0.
const RecordRun kScrewRuns[] = {{0, 11, Kind::Int, true}, {48, 218, Kind::Double, true}};
// The runs are not contiguous: the 100 doubles from 488 end at 1288, and the bytes from there to
// 1528 stay 0. The last run ends at 1848 + 20 * 4 = 1928, the record's end.
const RecordRun kWeldRuns[] = {
    {0, 2, Kind::Int, false},       {8, 120, Kind::Int, true},   {488, 100, Kind::Double, true},
    {1528, 40, Kind::Double, true}, {1848, 20, Kind::Int, true},
};
const RecordRun kJointAttributeRuns[] = {{0, joint_attr::kIntSlots, Kind::Int, true},
                                         {joint_attr::kDoubleBase, joint_attr::kDoubleSlots, Kind::Double, true}};
// Ids and counts; the name text at 68; the position type; the up direction.
const RecordRun kJointRecordRuns[] = {
    {0, 13, Kind::Int, false}, {60, 1, Kind::Int, false}, {1020, 1, Kind::Int, false}, {1024, 3, Kind::Double, false}};

// Repeats a record's runs for records laid end to end, moving copy k by k * stride. In the second
// of ten bolt-group records the doubles begin at 1968 + 48 = 2016.
template <size_t N>
std::vector<RecordRun> runs_of(const RecordRun (&runs)[N], size_t copies = 1, size_t stride = 0) {
  std::vector<RecordRun> out;
  for (size_t k = 0; k < copies; ++k)
    for (const RecordRun& r : runs) out.push_back({r.at + k * stride, r.count, r.kind, r.starts_unset});
  return out;
}

// Copies as many bytes as T has, with no bounds check, so the caller keeps at + sizeof v within
// the record. memcpy also makes unaligned offsets valid.
template <class T>
void put(std::vector<uint8_t>* r, size_t at, const T& v) {
  std::memcpy(r->data() + at, &v, sizeof v);
}

// The whole field is cleared first so that no tail of a longer earlier text survives. At most
// width - 1 characters are copied, which keeps a closing zero; width must be at least 1, or the
// subtraction wraps.
void put_text(std::vector<uint8_t>* r, size_t at, size_t width, const std::string& s) {
  size_t n = std::min(s.size(), width - 1);
  std::memset(r->data() + at, 0, width);
  std::memcpy(r->data() + at, s.data(), n);
}

}  // namespace

// The size alone identifies the record, so two kinds of equal size could not be told apart here.
std::vector<RecordRun> record_runs(size_t size) {
  switch (size) {
    case size_t(kJointParamsSize):
      return runs_of(kParameterRuns);
    case size_t(kScrewParamsSize):
      return runs_of(kScrewRuns);
    case size_t(10 * kScrewParamsSize):
      return runs_of(kScrewRuns, 10, kScrewParamsSize);
    case size_t(kWeldParamsSize):
      return runs_of(kWeldRuns);
    case size_t(kJointAttrSize):
      return runs_of(kJointAttributeRuns);
    case size_t(kJointRecordSize):
      return runs_of(kJointRecordRuns);
    default:
      return {};
  }
}

std::vector<uint8_t> initial_record(size_t size) {
  std::vector<uint8_t> r(size, 0);
  for (const RecordRun& run : record_runs(size))
    for (size_t i = 0; i < run.count && run.starts_unset; ++i) {
      // put takes its width from the constant's type, which must therefore match the step of 4 or
      // 8 bytes.
      if (run.kind == Kind::Int)
        put(&r, run.at + 4 * i, kUnsetInt);
      else
        put(&r, run.at + 8 * i, kUnsetDouble);
    }
  return r;
}

std::vector<uint8_t> unset_joint_parameters() {
  return initial_record(kJointParamsSize);
}

std::vector<uint8_t> unset_screw_parameters() {
  return initial_record(kScrewParamsSize);
}

std::vector<uint8_t> unset_weld_parameters() {
  return initial_record(kWeldParamsSize);
}

std::vector<uint8_t> unset_joint_attributes() {
  return initial_record(kJointAttrSize);
}

std::vector<uint8_t> joint_request_record(const Joint& j, const Vec& up) {
  std::vector<uint8_t> r(kJointRecordSize, 0);
  // A stored record serves as the base only if its size is exact; bytes not written below then
  // keep its values.
  if (j.record.size() == r.size()) r = j.record;
  put<int32_t>(&r, 0, j.id);
  put<int32_t>(&r, 4, j.primary);
  // All ten slots are written, with 0 past the end of the list, so ids from a stored record cannot
  // linger.
  for (size_t i = 0; i < 10; ++i) put<int32_t>(&r, 8 + 4 * i, i < j.secondaries.size() ? j.secondaries[i] : 0);
  // This is the length of the whole list: 12 secondaries give ten ids and a count of 12.
  put<int32_t>(&r, 48, static_cast<int32_t>(j.secondaries.size()));
  put<int32_t>(&r, 60, j.number);
  // An empty name leaves the base record's text in place.
  if (!j.name.empty()) put_text(&r, 68, 82, j.name);
  put<int32_t>(&r, 1020, j.position_type);
  put<double>(&r, 1024, up.x);
  put<double>(&r, 1032, up.y);
  put<double>(&r, 1040, up.z);
  return r;
}

std::vector<uint8_t> macro_request_record(int macro_object_id, int number) {
  std::vector<uint8_t> r(kMacroRecordSize, 0);
  put<int32_t>(&r, 0, macro_object_id);
  put<int32_t>(&r, 16, number);
  return r;
}

}  // namespace hostsim
