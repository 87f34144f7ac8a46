// Building the host's request records byte for byte.
#include "hostsim/host_records.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "hostsim/host_conventions.h"

namespace hostsim {

namespace {

void unset_ints(std::vector<uint8_t>* r, size_t at, size_t count) {
  for (size_t i = 0; i < count; ++i) std::memcpy(r->data() + at + 4 * i, &kUnsetInt, 4);
}

void unset_doubles(std::vector<uint8_t>* r, size_t at, size_t count) {
  for (size_t i = 0; i < count; ++i) std::memcpy(r->data() + at + 8 * i, &kUnsetDouble, 8);
}

template <class T>
void put(std::vector<uint8_t>* r, size_t at, const T& v) {
  std::memcpy(r->data() + at, &v, sizeof v);
}

void put_text(std::vector<uint8_t>* r, size_t at, size_t width, const std::string& s) {
  size_t n = std::min(s.size(), width - 1);
  std::memset(r->data() + at, 0, width);
  std::memcpy(r->data() + at, s.data(), n);
}

}  // namespace

std::vector<uint8_t> unset_joint_parameters() {
  std::vector<uint8_t> r(kJointParamsSize, 0);
  unset_ints(&r, 0, 42);
  unset_doubles(&r, 168, 147);
  for (size_t notch : {3024u, 3112u}) {
    unset_ints(&r, notch, 6);
    unset_doubles(&r, notch + 24, 8);
  }
  for (size_t rat : {3200u, 3280u}) {
    unset_ints(&r, rat, 2);
    unset_doubles(&r, rat + 8, 9);
  }
  unset_ints(&r, 3360, 1);
  unset_ints(&r, 3544, 1);
  unset_doubles(&r, 3552, 3);
  return r;
}

std::vector<uint8_t> unset_screw_parameters() {
  std::vector<uint8_t> r(kScrewParamsSize, 0);
  unset_ints(&r, 0, 11);
  unset_doubles(&r, 48, 218);
  return r;
}

std::vector<uint8_t> unset_weld_parameters() {
  std::vector<uint8_t> r(kWeldParamsSize, 0);
  unset_ints(&r, 8, 120);
  unset_doubles(&r, 488, 100);
  unset_doubles(&r, 1528, 40);
  unset_ints(&r, 1848, 20);
  return r;
}

std::vector<uint8_t> unset_joint_attributes() {
  std::vector<uint8_t> r(kJointAttrSize, 0);
  unset_ints(&r, 0, joint_attr::kIntSlots);
  unset_doubles(&r, joint_attr::kDoubleBase, joint_attr::kDoubleSlots);
  return r;
}

std::vector<uint8_t> joint_request_record(const Joint& j, const Vec& up) {
  std::vector<uint8_t> r(kJointRecordSize, 0);
  if (j.record.size() == r.size()) r = j.record;
  put<int32_t>(&r, 0, j.id);
  put<int32_t>(&r, 4, j.primary);
  for (size_t i = 0; i < 10; ++i) put<int32_t>(&r, 8 + 4 * i, i < j.secondaries.size() ? j.secondaries[i] : 0);
  put<int32_t>(&r, 48, static_cast<int32_t>(j.secondaries.size()));
  put<int32_t>(&r, 60, j.number);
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
