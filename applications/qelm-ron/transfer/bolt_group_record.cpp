// Reading the host's bolt-group record.
#include "applications/qelm-ron/transfer/bolt_group_record.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "libJointSub/qz_bolt.h"

// Copies a bolt group out of the host's byte block by fixed offsets; when the host refuses the id,
// the answer keeps read false and no bolts.
BoltGroupRecord ReadBoltGroupRecord(int id) {
  BoltGroupRecord r;
  auto info = std::make_unique<qz_screw_info_s>();
  std::memset(info.get(), 0, sizeof *info);
  if (!qz_select_screw(id, info.get())) return r;
  // Values are copied bytewise because an offset into the block need not be aligned for its type.
  auto get_int = [&info](int at) {
    int v = 0;
    std::memcpy(&v, info->bytes + at, sizeof v);
    return v;
  };
  auto get_double = [&info](int at) {
    double v = 0;
    std::memcpy(&v, info->bytes + at, sizeof v);
    return v;
  };
  namespace si = qz_screw_info;
  r.read = true;
  const char* standard = reinterpret_cast<const char*>(info->bytes + si::kStandard);
  // A text that fills its field without a terminator still ends inside it.
  r.standard.assign(standard, strnlen(standard, si::kStandardWidth - 1));
  r.slotted_parts = get_int(si::kSlottedParts);
  r.slot1 = get_double(si::kSlot1);
  r.slot2 = get_double(si::kSlot2);
  r.hole = get_double(si::kHole);
  // Keeps the loop below inside positions: 130 becomes 100, a negative count 0.
  r.count = std::clamp(get_int(si::kCount), 0, static_cast<int>(kMaxBoltsInGroup));
  for (int i = 0; i < r.count; ++i)
    r.positions[i] = geo_point_s(get_double(si::kPositions + 24 * i), get_double(si::kPositions + 24 * i + 8),
                                 get_double(si::kPositions + 24 * i + 16));
  return r;
}
