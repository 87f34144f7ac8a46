// The member queries of the welded plate detail; see girder_members.h.
#include "applications/qelm-ron/cleats/girder_members.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "applications/qelm-ron/cleats/web_measure.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"

namespace {

// Lets the detail treat three separate plates as one I-section member. FindGirderPlates fills
// g_plates, and the member queries then look at slot 0: zero passes the call on to the host,
// anything else builds the answer from the plates. The web plate's system is the frame in which
// directions are decided, and a plane keeper puts the caller's work plane back where a query moves
// it. The slots are shared by the whole process, so they must be set for the current member before
// a query is made.
constexpr int kGirderPlateType = 5;  // part-record byte 344 of a girder's plates
constexpr int kAssemblyAt = 32;      // object-record byte

int g_plates[3] = {0, 0, 0};

// Needs both the kind somewhere in the part's name and the girder plate type; a part that cannot
// be selected is no plate.
bool IsGirderPlate(int part, const char* kind) {
  qz_part_info_s info{};
  if (!qz_select_part(part, &info)) return false;
  char name[24] = {};
  qz_part_info_text(&info, QZ_PART_INFO_NAME, 22, name, sizeof name);
  return std::strstr(name, kind) && qz_part_info_int(&info, 344) == kGirderPlateType;
}

bool Girder() {
  return g_plates[0] != 0;
}

}  // namespace

int* GirderPlates() {
  return g_plates;
}

// Slot 0 holds part even when the search returns 0, so the queries keep taking the girder branch
// until GirderPlates()[0] is cleared.
int FindGirderPlates(int part) {
  g_plates[0] = part;
  g_plates[1] = g_plates[2] = 0;
  if (IsGirderPlate(part, "FLANGE")) {
    unsigned char object[64] = {};
    qz_select_object(part, object);
    int assembly = 0;
    std::memcpy(&assembly, object + kAssemblyAt, sizeof assembly);
    // 40 kB each: kept off the stack.
    const auto parts = std::make_unique<qz_id_list_s>();
    const auto mains = std::make_unique<qz_id_list_s>();
    qz_get_assembly_list(assembly, parts.get(), mains.get());
    const int count = std::min(parts->count, static_cast<int>(QZ_ID_LIST_CAPACITY));
    for (int i = 0; i < count; ++i) {
      const int id = parts->ids[i];
      if (id == part) continue;
      const int slot = IsGirderPlate(id, "FLANGE") ? 2 : IsGirderPlate(id, "WEB") ? 1 : 0;
      if (!slot) continue;
      // A second candidate makes the slot ambiguous: with flanges A and B besides part, A fills
      // slot 2, B empties it again, and the return value becomes 0.
      if (g_plates[slot]) {
        g_plates[slot] = 0;
        break;
      }
      g_plates[slot] = id;
    }
  }
  return g_plates[1] && g_plates[2] ? 1 : 0;
}

int MemberCoordSystem(int part, qz_plane_s* out) {
  if (!Girder()) return qz_part_coord_system(part, out);
  const CrWorkPlaneKeeper saved;
  qz_plane_s web{};
  if (!qz_part_coord_system(g_plates[1], &web) || !web.origin || !web.y_point) return 0;
  SetPlaneToPart(g_plates[1]);
  qz_plane_s main{};
  qz_part_coord_system(g_plates[0], &main);
  out->origin = web.origin;
  out->x_point = web.x_point;
  out->y_point = web.y_point;
  // Read in the web's plane, main.origin->y tells on which side the main flange lies. Unless it is
  // clearly positive, y is turned to the web's -y.
  if (!main.origin || !BeyondRounding(main.origin->y, 0.0)) qz_point(&out->y_point, 0.0, -1000.0, 0.0);
  return 1;
}

int MemberExtrema(int part, geo_extrema_s* out) {
  if (!Girder()) return qz_part_extrema(part, out);
  for (int k = 0; k < 3; ++k) {
    geo_extrema_s box{};
    qz_part_extrema(g_plates[k], &box);
    // The first box seeds out; a merge with the caller's old contents could keep stale limits.
    if (k == 0) {
      *out = box;
      continue;
    }
    out->xmin = std::min(out->xmin, box.xmin);
    out->ymin = std::min(out->ymin, box.ymin);
    out->zmin = std::min(out->zmin, box.zmin);
    out->xmax = std::max(out->xmax, box.xmax);
    out->ymax = std::max(out->ymax, box.ymax);
    out->zmax = std::max(out->zmax, box.zmax);
  }
  return 1;
}

int MemberLineCut(int part, geo_point_s* p1, geo_point_s* p2, qz_polygon_s* out, double* aux) {
  if (!Girder()) return qz_part_with_line_cut(part, p1, p2, out, aux);
  if (!p1 || !p2 || !out) return 0;
  const CrWorkPlaneKeeper saved;
  SetPlaneToPart(g_plates[1]);
  const bool fromAbove = BeyondRounding(p1->y, 0.0);
  for (int k = 0; k < 3; ++k) {
    qz_polygon_s cut{};
    double along = 0.0;
    // Plates are pierced in the order 0, 1, 2 when p1 lies at positive y in the web's system, else
    // 2, 1, 0.
    qz_part_with_line_cut(g_plates[fromAbove ? k : 2 - k], p1, p2, &cut, &along);
    for (int i = 0; i < cut.count && i < QZ_POLYGON_MAX && out->count < QZ_POLYGON_MAX; ++i)
      if (cut.points[i]) out->points[out->count++] = cut.points[i];
  }
  return 1;
}

int MemberProfileData(int part, qz_profile_data_s* out) {
  if (!Girder()) return qz_profile_data(part, out);
  qz_profile_data_s web{}, other{};
  qz_profile_data(g_plates[0], out);
  qz_profile_data(g_plates[1], &web);
  qz_profile_data(g_plates[2], &other);
  // Copied first because dims[0] is overwritten before main.dims[0] is needed as the flange width.
  const qz_profile_data_s main = *out;
  // Overall depth: a 400 web with flanges 12 and 10 thick gives 422. dims[3] keeps the main
  // flange's thickness.
  out->dims[0] = web.dims[0] + main.dims[3] + other.dims[3];  // 16
  out->dims[1] = main.dims[0];                                // 24
  out->dims[2] = web.dims[3];                                 // 32
  out->dims[6] = other.dims[0];                               // 64
  out->dims[8] = other.dims[3];                               // 80
  return 1;
}

namespace {

const MemberQueries kMemberQueries{MemberCoordSystem, MemberExtrema, MemberLineCut};

}  // namespace

int TwinMidMemberSystem(int part, int twin, double* gap, qz_plane_s* out) {
  TwinMidSystemBy(kMemberQueries, part, twin, gap, out);
  return twin ? 1 : 0;
}

int MeasureMemberWeb(int part, double* offset, double* thickness) {
  return MeasureWebBy(kMemberQueries, part, offset, thickness);
}
