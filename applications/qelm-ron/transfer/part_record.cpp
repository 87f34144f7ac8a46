// Reading the host's part record.
#include "applications/qelm-ron/transfer/part_record.h"

#include <cstring>

#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_selection.h"

namespace {

// The host fills a raw block of bytes, and the code copies single values out of it at fixed byte
// offsets into a HostPartRecord. The offsets must match the host's layout, as nothing here checks
// them.
enum : int {
  kObjectType = 4,
  kProfileType = 344,
  kHeight = 352,
  kWidth = 360,
  kFurther = 368,
  kSecondWidth = 400,
  kAngle = 408,
};

std::string text_at(const qz_part_info_s& info, int offset, int width) {
  const char* field = reinterpret_cast<const char*>(info.bytes + offset);
  // Reads at most width - 1 characters and stops earlier at a zero byte, so a field of 22 yields
  // up to 21 characters even without a terminator.
  return std::string(field, strnlen(field, static_cast<size_t>(width - 1)));
}

}  // namespace

HostPartRecord ReadPartRecord(int part_id) {
  HostPartRecord r;
  qz_part_info_s info;
  std::memset(&info, 0, sizeof info);
  // On failure the record goes back with its defaults and read still false, so callers can tell it
  // from a real but empty one.
  if (!qz_select_part(part_id, &info)) return r;
  r.read = true;
  r.object_type = qz_part_info_int(&info, kObjectType);
  r.prefix = text_at(info, QZ_PART_INFO_PART_PREFIX, 22);
  r.start = qz_part_info_int(&info, QZ_PART_INFO_PART_START);
  r.position = qz_part_info_int(&info, QZ_PART_INFO_POSITION_NUMBER);
  r.name = text_at(info, QZ_PART_INFO_NAME, 22);
  r.profile = text_at(info, QZ_PART_INFO_PROFILE, 62);
  r.finish = text_at(info, QZ_PART_INFO_FINISH, 62);
  r.profile_type = qz_part_info_int(&info, kProfileType);
  r.height = qz_part_info_double(&info, kHeight);
  r.width = qz_part_info_double(&info, kWidth);
  r.further = qz_part_info_double(&info, kFurther);
  r.second_width = qz_part_info_double(&info, kSecondWidth);
  r.angle = qz_part_info_double(&info, kAngle);
  return r;
}
