// Twin lookup through the host and the separation of twin pairs from a list.
#include "applications/qelm-ron/common/twin_profiles.h"

#include <cmath>

#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_served_handlers.h"
#include "libJointSub/vq_forwarders.h"
#include "tools/interface/tool_dstring.h"

namespace {

constexpr double kLevel = 0.1;  // positions and levels of the pair

bool twins_looked_up() {
  const char* value = qz_getenv("QZ_IGNORE_TWIN_PROFILES_FOR_COLDROLLED");
  return value && tool_stricmp(value, "FALSE") == 0;
}

bool is_twinned_type(int type) { return type == 16 || type == 17 || type == 18; }

// The part's coordinate system (origin, x point, y point) in the host's plane.
struct CoordSys {
  vq_coordsys_s record{};
  const geo_point_s& origin() const { return record.points[0]; }
  const geo_point_s& x_point() const { return record.points[1]; }
  const geo_point_s& y_point() const { return record.points[2]; }
};

// In the part's own plane: the twin lies at the part's height, level, behind
// its web within the band below the flange width w, over the same span in
// either direction.
bool lies_back_to_back(const CoordSys& part, const CoordSys& twin, double w) {
  const geo_point_s& o = twin.origin();
  const geo_point_s& x = twin.x_point();
  bool kept = std::fabs(o.y - part.origin().y) <= kLevel;
  kept = std::fabs(o.z - x.z) < kLevel && o.z > -(w + 20.0) && o.z < 1.0 - w && kept;
  if (x.x > o.x)
    kept = std::fabs(o.x) <= kLevel && std::fabs(x.x - part.x_point().x) <= kLevel && kept;
  else
    kept = std::fabs(x.x) <= kLevel && std::fabs(o.x - part.x_point().x) <= kLevel && kept;
  return std::fabs(o.z - twin.y_point().z) <= kLevel && kept;
}

// The twin lying with the part, or 0; leaves the part's plane as the host's.
int twin_lying_with(int part_id) {
  qz_profile_data_s member{};
  qz_profile_data(part_id, &member);
  if (!is_twinned_type(member.type)) return 0;
  CoordSys part;
  vq_select_coordsys(part_id, &part.record);
  vq_set_plane_d(&part.record.points[0], &part.record.points[1], &part.record.points[2]);
  vq_select_coordsys(part_id, &part.record);
  int diagon = 0;
  FindTwinPart(part_id, &diagon);
  if (diagon <= 0 || diagon == part_id) return 0;
  CoordSys twin;
  if (!vq_select_coordsys(diagon, &twin.record)) return 0;
  return lies_back_to_back(part, twin, member.dims[1]) ? diagon : 0;
}

}  // namespace

void FindTwinPart(int part_id, int* twin) {
  if (!twin) return;
  const bool ask = twins_looked_up();
  *twin = 0;
  if (!ask) return;
  int temp_id = part_id;
  int error = 0;
  qz_ruz_find_diagon(&temp_id, twin, &error);
  // The host answers in either slot: a changed part slot is the twin.
  if (temp_id != part_id) *twin = temp_id;
}

void FindTwinPartCr(int part_id, int* twin) { FindTwinPart(part_id, twin); }
void LookupTwinPart(int part_id, int* twin) { FindTwinPart(part_id, twin); }
void GetTwinPart(int part_id, int* twin) { LookupTwinPart(part_id, twin); }

void SeparateTwinParts(qz_dynamic_list_s* source, qz_dynamic_list_s* target) {
  if (!source || !target) return;
  qz_dynamic_list_destroy(target);
  vq_plane_s original_plane{};
  vq_current_plane(&original_plane);
  qz_dynamic_list_s diagon_list{};
  // After a removal the entry that moved up is examined at the same place;
  // a twin already taken is never examined as a part of its own.
  int i = 0;
  while (i < source->count) {
    const int id = source->items[i];
    if (id != 0 && !qz_dynamic_list_contains(id, &diagon_list)) {
      const int diagon = twin_lying_with(id);
      if (diagon) {
        qz_dynamic_list_add(id, target);
        qz_dynamic_list_remove(id, source);
        qz_dynamic_list_add(diagon, &diagon_list);
        continue;
      }
    }
    ++i;
  }
  for (int k = 0; k < diagon_list.count; ++k)
    if (qz_dynamic_list_contains(diagon_list.items[k], source)) qz_dynamic_list_remove(diagon_list.items[k], source);
  qz_dynamic_list_destroy(&diagon_list);
  vq_goto_plane(&original_plane);
}
