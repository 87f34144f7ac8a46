// Listing the haunches of an assembly through the host.
#include "applications/qelm-ron/common/haunches.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"

namespace {

constexpr int kObjectAssembly = 32;  // the object record's assembly id

int g_haunches[kHaunchTableSize + 1];
int g_haunchesCr[kHaunchTableSize + 1];

bool NamedHaunch(int part_id) {
  qz_part_info_s info{};
  qz_select_part(part_id, &info);
  return std::strncmp(reinterpret_cast<const char*>(info.bytes + QZ_PART_INFO_NAME), "HAUNCH", 7) == 0;
}

// y of the first point less y of the second where the line along y at x = 0
// and height z pierces the part; false with fewer than two points.
bool PiercedDepth(int part_id, const geo_extrema_s& box, double z, double* depth) {
  geo_point_s *from = nullptr, *to = nullptr;
  qz_point(&from, 0, box.ymax + 1000, z);
  qz_point(&to, 0, box.ymin - 1000, z);
  qz_polygon_s cut{};
  double along = 0;
  qz_part_with_line_cut(part_id, from, to, &cut, &along);
  if (cut.count <= 1) return false;
  *depth = cut.points[0]->y - cut.points[1]->y;
  return true;
}

// Deeper where the box is low than where it is high.
bool Tapered(int part_id) {
  geo_extrema_s box{};
  qz_part_extrema(part_id, &box);
  double upper = 0, lower = 0;
  if (!PiercedDepth(part_id, box, box.zmax - 10, &upper) || !PiercedDepth(part_id, box, box.zmin + 10, &lower))
    return false;
  return lower - upper > 0.001;
}

const int* FillHaunchTable(int part_id, int* table) {
  std::fill(table, table + kHaunchTableSize + 1, 0);
  std::printf("\n");
  std::printf("Test qz_get_assembly_list \n\n");
  std::fflush(stdout);
  unsigned char object[64] = {};
  qz_select_object(part_id, object);
  int assembly = 0;
  std::memcpy(&assembly, object + kObjectAssembly, sizeof assembly);
  auto parts = std::make_unique<qz_id_list_s>();
  auto second = std::make_unique<qz_id_list_s>();
  qz_get_assembly_list(assembly, parts.get(), second.get());
  const int n = std::min(std::max(parts->count, 0), static_cast<int>(QZ_ID_LIST_CAPACITY));
  int listed = 0;
  for (int i = 0; i < n; ++i) {
    const int id = parts->ids[i];
    if (id == part_id) continue;
    if (!NamedHaunch(id) && !Tapered(id)) continue;
    if (listed == kHaunchTableSize) {
      std::fprintf(stderr, "ListHaunches: the table holds %d haunches; haunch %d is not listed\n", kHaunchTableSize,
                   id);
      continue;
    }
    table[listed++] = id;
  }
  std::printf("\nHaunch Ids,\n");
  for (int i = 0; i < listed; ++i) std::printf("  Haunch Id = %i\n", table[i]);
  std::printf("\n");
  std::fflush(stdout);
  return table;
}

}  // namespace

const int* ListHaunches(int part_id) { return FillHaunchTable(part_id, g_haunches); }
const int* ListHaunchesCr(int part_id) { return FillHaunchTable(part_id, g_haunchesCr); }
