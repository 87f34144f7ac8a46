// The parts connected to a bolt group or member, asked of the host.
#include "applications/qelm-ron/common/connected_parts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/object_relations.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"

namespace {

constexpr double kDetectReach = 150.0;

void PrintTriple(const char* format, const geo_point_s* p) { std::printf(format, p->x, p->y, p->z); }

// Drops every occurrence of leaveOut and keeps the rest in the order MasterConnections gave them.
// That order matters to the callers, since it settles ties between crossing points and which
// matching part is the first.
std::vector<int> ConnectedPartsBut(int object_id, int leaveOut) {
  std::vector<int> parts = MasterConnections(object_id);
  parts.erase(std::remove(parts.begin(), parts.end(), leaveOut), parts.end());
  return parts;
}

}  // namespace

int FindNearestCrossingPoints(int group_id, geo_point_s* entry, geo_point_s* exit, int bolt, int leaveOut) {
  CrWorkPlaneKeeper keep;
  BoltGroupRecord group;
  // Bolts count from 1 while positions is indexed from 0, so the range is checked here, before
  // positions[bolt - 1] is read. A failed read ends the test before group.count is looked at.
  if (!ReadBoltGroup(group_id, &group) || bolt < 1 || bolt > group.count) {
    std::fprintf(stderr, "FindNearestCrossingPoints: bolt group %d has no bolt %d\n", group_id, bolt);
    return 0;
  }
  qz_plane_s system{};
  qz_part_coord_system(group_id, &system);
  // The bolt positions are offsets in the group's own system, so that system must be the work
  // plane before qz_point_add applies them from the origin.
  SetPlaneFromPoints(system.origin, system.x_point, system.y_point);
  geo_point_s *normal = nullptr, *line = nullptr;
  // The product of the group's x and y directions runs along the bolts. It supplies the x axis of
  // the second plane, set once the bolt's point is made.
  qz_vector_product(&normal, system.origin, system.x_point, system.origin, system.y_point);
  const double* at = group.positions[bolt - 1];
  qz_point_add(&line, system.origin, at[0], at[1], at[2]);
  PrintTriple("Line Point1 = %lf,%lf,%lf\n", line);
  // The bolt's axis becomes x.
  SetPlaneFromPoints(system.origin, normal, system.x_point);
  geo_point_s *detect1 = nullptr, *detect2 = nullptr;
  // These offsets are taken along x of the plane just set, so they follow the bolt's axis. Made
  // before the plane change, they would run across the bolts.
  qz_point_add(&detect1, line, kDetectReach, 0, 0);
  qz_point_add(&detect2, line, -kDetectReach, 0, 0);
  geo_point_s *lowest = nullptr, *highest = nullptr;
  for (int part : ConnectedPartsBut(group_id, leaveOut)) {
    std::printf("Part ( %i )\n", part);
    geo_extrema_s box{};
    // The box only feeds the two printed lines; whether the part counts is decided by the line cut
    // below.
    qz_part_extrema(part, &box);
    std::printf("    xmax : %lf, ymax : %lf, zmax : %lf\n", box.xmax, box.ymax, box.zmax);
    std::printf("    xmin : %lf, ymin : %lf, zmin : %lf\n", box.xmin, box.ymin, box.zmin);
    qz_polygon_s cut{};
    double along = 0;
    qz_part_with_line_cut(part, detect1, detect2, &cut, &along);
    PrintTriple("    Detect Line 1 : %lf,%lf,%lf\n", detect1);
    PrintTriple("    Detect Line 2 : %lf,%lf,%lf\n", detect2);
    // A part pierced fewer than twice has no entry and exit pair, and the loop below reads points
    // 0 and 1 without further checks.
    if (cut.count <= 1) continue;
    for (int i = 0; i < 2; ++i) {
      geo_point_s* p = cut.points[i];
      PrintTriple("    Cut Point = %lf,%lf,%lf\n", p);
      // For bolt group 2007 of the sample model, one purlin gives -0.8 and -2.4, and the cleat
      // ends at 10.8, so lowest settles at -2.4 and highest at 10.8.
      if (!lowest || p->x < lowest->x) lowest = p;
      if (!highest || p->x > highest->x) highest = p;
    }
  }
  // The points follow the current work plane, so the caller's plane must be back before they are
  // copied out. In the sample, -2.4 along the axis then reads as y 2997.6.
  keep.restore();
  if (!lowest || !highest) return 0;
  if (entry) *entry = *lowest;
  if (exit) *exit = *highest;
  PrintTriple("Point1 = %lf,%lf,%lf\n", lowest);
  PrintTriple("Point2 = %lf,%lf,%lf\n", highest);
  return 1;
}

int FindPartPairWithinPurlinDepth(int member, int, const int purlins[2], int unions[2]) {
  if (!purlins || !unions) return 0;
  CrWorkPlaneKeeper keep;
  for (int connection : MasterConnections(member)) {
    // A connection may be a union rather than a part; the unions are then looked up on its father,
    // and that father is what is returned.
    const int object = ObjectType(connection) == kObjectTypeUnion ? qz_get_object_father(connection, 2) : connection;
    const std::vector<int> joined = SubObjectsOfType(object, kObjectTypeUnion);
    // Written before the depth test, so the contents belong to the answer only when the result is
    // not 0; a rejected connection leaves its unions here.
    for (size_t i = 0; i < joined.size() && i < 2; ++i) unions[i] = joined[i];
    if (joined.size() < 2) continue;
    // Sets the plane before the three systems are read, so that all their z values are measured in
    // purlin 0's system and can be compared.
    SetPlaneToPart(purlins[0]);
    qz_plane_s first{}, second{}, candidate{};
    qz_part_coord_system(purlins[0], &first);
    qz_part_coord_system(purlins[1], &second);
    qz_part_coord_system(object, &candidate);
    qz_profile_data_s profile0{}, profile1{};
    qz_profile_data(purlins[0], &profile0);
    qz_profile_data(purlins[1], &profile1);
    const double z0 = first.origin->z, z1 = second.origin->z;
    const double w0 = profile0.dims[1] / 2, w1 = profile1.dims[1] / 2;
    // With half depths of 31 and purlin 1 at z -1500, the band is -1531 to 31; with purlin 1 at
    // +1500 it is -31 to 1531.
    const double low = z1 < 0 ? z1 - w1 : z0 - w0, high = z1 < 0 ? z0 + w0 : z1 + w1;
    auto inside = [&](double z) { return z > low && z < high; };
    // Both points must pass: a strut whose origin lies at z 200 is rejected against an upper limit
    // of 31, wherever its x point lies.
    if (inside(candidate.origin->z) && inside(candidate.x_point->z)) return object;
  }
  return 0;
}

int FindSleevedPart(ManufacturerCode code, int member, double* value) {
  for (int part : MasterConnections(member)) {
    char profile[QZ_PROFILE_NAME_SIZE] = {};
    qz_part_profile(part, profile);
    SleeveTableRow row{};
    char sleeveProfile[kTableTextSize] = {};
    // LoadSleeveData answers 0 when it finds a row, so any other result moves on to the next part.
    // Without a match, value keeps what the caller put there.
    if (LoadSleeveData(code, profile, &row, sleeveProfile) != 0) continue;
    if (value) *value = row.RowSpacing;
    return part;
  }
  return 0;
}

bool FindPartWithNameInConnections(int member, const tools::DString& text, double* value) {
  for (int part : ConnectedPartsBut(member, member)) {
    char profile[QZ_PROFILE_NAME_SIZE] = {};
    qz_part_profile(part, profile);
    // A case-sensitive search anywhere in the name; an empty text matches the first part.
    if (!std::strstr(profile, text.c_str())) continue;
    qz_part_info_s info{};
    qz_select_part(part, &info);
    if (value) *value = qz_part_info_double(&info, 368);
    return true;
  }
  return false;
}
