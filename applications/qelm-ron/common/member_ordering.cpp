// Member ordering and pairing; see member_ordering.h.
#include "applications/qelm-ron/common/member_ordering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "applications/qelm-ron/common/cr_planes.h"
#include "hostlink/host_records.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_sub_joints.h"

namespace {

constexpr double kVerticalWithin = 5.0;  // degrees
constexpr double kSamePlaceAlong = 0.1;  // purlins closer than this along the rafter
constexpr double kSameLevel = 0.01;      // rails of one level on a column
constexpr int kOrderingMessageType = 1;

// A counted list's count, never negative.
int CountOf(const int* list) { return list && list[0] > 0 ? list[0] : 0; }

// -1, 0 or 1 as a is below, equal to or above b.
int CompareKeys(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

// The points in global coordinates (as many as a point list holds).
std::vector<geo_point_s> ToGlobal(const std::vector<geo_point_s>& points) {
  std::vector<geo_point_s> out;
  auto list = std::make_unique<qz_point_list_s>();
  for (std::size_t start = 0; start < points.size(); start += QZ_POINT_LIST_CAPACITY) {
    const std::size_t n = std::min<std::size_t>(QZ_POINT_LIST_CAPACITY, points.size() - start);
    list->count = static_cast<int>(n);
    for (std::size_t i = 0; i < n; ++i) list->points[i] = points[start + i];
    qz_transform_points_to_global(list.get());
    out.insert(out.end(), list->points, list->points + n);
  }
  return out;
}

// A part's origin, x-axis point and y-axis point in the current work plane.
struct Frame {
  geo_point_s origin, x_point, y_point;
};
Frame FrameOf(int part_id) {
  geo_point_s c[3];
  qz_part_coord_values(part_id, c);
  return {c[0], c[1], c[2]};
}

// The member's system made the work plane, and where its axis points.
struct MemberAxis {
  double angle = 0.0;  // to the vertical, degrees
  bool vertical = false;
  bool originAbove = false;  // its origin above its x-axis point (global z)
};
MemberAxis SetPlaneToMember(int member_id) {
  MemberAxis axis;
  qz_plane_s system{};
  if (!qz_part_coord_system(member_id, &system)) return axis;
  SetPlaneFromPoints(system.origin, system.x_point, system.y_point);
  const double length = qz_point_distance(system.origin, system.x_point);
  const std::vector<geo_point_s> global = ToGlobal({*system.origin, *system.x_point, *system.y_point});
  const double r = 1000.0 * (global[1].z - global[0].z) / (1000.0 * length);
  // A member of no length gives no ratio (0/0): it counts as upright, as a
  // ratio beyond 1 does.
  axis.angle = std::fabs(r) <= 1.0 ? std::acos(r) * 180.0 / M_PI : 0.0;
  axis.vertical = std::fabs(axis.angle) < kVerticalWithin || std::fabs(axis.angle) > 180.0 - kVerticalWithin;
  axis.originAbove = global[0].z > global[1].z;
  return axis;
}

// The x along the z axis of a part's system: +1 or -1.
int FacingOf(const Frame& f) {
  const double ay = f.x_point.y - f.origin.y, az = f.x_point.z - f.origin.z;
  const double by = f.y_point.y - f.origin.y, bz = f.y_point.z - f.origin.z;
  return ay * bz - az * by > 0.0 ? 1 : -1;
}

// 2 when all face one way, 3 when they strictly alternate (an even count), 0 otherwise.
int FacingResult(const std::vector<int>& facing) {
  if (facing.empty()) return 2;
  if (std::all_of(facing.begin(), facing.end(), [&](int f) { return f == facing.front(); })) return 2;
  if (facing.size() % 2 != 0) return 0;
  for (std::size_t i = 1; i < facing.size(); ++i)
    if (facing[i] == facing[i - 1]) return 0;
  return 3;
}

// Orders the ids of a counted list by keys, keeping the order of equal keys.
void OrderByKeys(int* list, const std::vector<double>& keys, bool reversed) {
  const int count = CountOf(list);
  std::vector<int> order(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return CompareKeys(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]) < 0;
  });
  if (reversed) std::reverse(order.begin(), order.end());
  std::vector<int> ids(list + 1, list + 1 + count);
  for (int i = 0; i < count; ++i) list[1 + i] = ids[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
}

std::vector<double> OriginXs(const int* ids, int count) {
  std::vector<double> xs;
  for (int i = 0; i < count; ++i) xs.push_back(FrameOf(ids[i]).origin.x);
  return xs;
}

std::vector<double> OriginHeights(const int* ids, int count) {
  std::vector<geo_point_s> origins;
  for (int i = 0; i < count; ++i) origins.push_back(FrameOf(ids[i]).origin);
  std::vector<double> heights;
  for (const geo_point_s& p : ToGlobal(origins)) heights.push_back(p.z);
  return heights;
}

}  // namespace

int OrderPurlinsOnRafter(int rafter_id, qz_dynamic_list_s purlins, int facingTest, double* angle) {
  qz_dynamic_list_sort(&purlins, 1, 0);
  const int count = purlins.items && purlins.count > 0 ? purlins.count : 0;
  CrWorkPlaneKeeper keeper;
  const MemberAxis axis = SetPlaneToMember(rafter_id);
  if (angle) *angle = std::fabs(90.0 - axis.angle);
  int result = axis.vertical ? 1 : 0;

  // Each OrderPurlins takes the purlin with the smallest x beyond the last OrderPurlins's
  // (the first found of equals); a OrderPurlins that finds none keeps the purlin it
  // was copied with.
  std::vector<Frame> frames;
  for (int i = 0; i < count; ++i) frames.push_back(FrameOf(purlins.items[i]));
  double limit = 0.0;
  for (const Frame& f : frames) limit = std::max(limit, f.origin.x);
  limit += 1.0;
  std::vector<int> OrderPurlins(static_cast<std::size_t>(count));
  for (int s = 0; s < count; ++s) {
    OrderPurlins[static_cast<std::size_t>(s)] = s;
    const bool first = s == 0;
    const double previous =
        first ? 0.0 : frames[static_cast<std::size_t>(OrderPurlins[static_cast<std::size_t>(s - 1)])].origin.x;
    double best = limit;
    for (int k = 0; k < count; ++k) {
      const double x = frames[static_cast<std::size_t>(k)].origin.x;
      if ((first || x > previous) && x < best) {
        best = x;
        OrderPurlins[static_cast<std::size_t>(s)] = k;
      }
    }
  }

  if (facingTest && !axis.vertical) {
    std::vector<int> facing;
    for (int k : OrderPurlins) facing.push_back(FacingOf(frames[static_cast<std::size_t>(k)]));
    result = FacingResult(facing);
  }

  // Written so that the list runs up the rafter.
  std::vector<int> written(OrderPurlins);
  if (axis.originAbove) std::reverse(written.begin(), written.end());
  std::vector<int> ids(purlins.items, purlins.items + count);
  double previous = limit;
  for (int i = 0; i < count; ++i) {
    const int k = written[static_cast<std::size_t>(i)];
    const double x = frames[static_cast<std::size_t>(k)].origin.x;
    if (std::fabs(x - previous) < kSamePlaceAlong) result = -1;
    previous = x;
    purlins.items[i] = ids[static_cast<std::size_t>(k)];
  }
  return result;
}

int OrderPartsAlongMember(int member_id, int* list) {
  if (!list) return 0;
  RemoveDuplicateIds(list);
  CrWorkPlaneKeeper keeper;
  const MemberAxis axis = SetPlaneToMember(member_id);
  std::printf("\nAngle from Vertical = %lf\n", axis.angle);
  std::fflush(stdout);
  OrderByKeys(list, OriginXs(list + 1, CountOf(list)), axis.originAbove);
  return axis.vertical ? 1 : 0;
}

int OrderRailsByHeight(int* list) {
  if (!list) return 0;
  RemoveDuplicateIds(list);
  CrWorkPlaneKeeper keeper;
  OrderByKeys(list, OriginHeights(list + 1, CountOf(list)), false);
  return 0;
}

int PairMembersOnColumn(int column_id, int* rails, int* pairs) {
  if (!rails || !pairs) return 0;
  OrderPartsAlongMember(column_id, rails);
  SetPlaneToPart(column_id);
  const int count = CountOf(rails);
  const std::vector<double> xs = OriginXs(rails + 1, count);
  if (pairs[0] < 0) pairs[0] = 0;
  const auto add = [pairs](int a, int b) {
    pairs[1 + 2 * pairs[0]] = a;
    pairs[2 + 2 * pairs[0]] = b;
    ++pairs[0];
  };
  int i = 1;
  while (i < count) {
    if (std::fabs(xs[static_cast<std::size_t>(i - 1)] - xs[static_cast<std::size_t>(i)]) < kSameLevel) {
      add(rails[i], rails[i + 1]);
      i += 2;
    } else {
      add(rails[i], rails[i]);
      i += 1;
    }
  }
  if (i == count) add(rails[i], rails[i]);
  if (pairs[0] > 1) return 1;
  qz_joint_message(CR_MSG_TOO_FEW_RAIL_PAIRS, kOrderingMessageType);
  return 0;
}

void RemoveDuplicateIds(int* list) {
  if (!list) return;
  std::vector<int> kept;
  for (int i = 1; i <= CountOf(list); ++i)
    if (std::find(kept.begin(), kept.end(), list[i]) == kept.end()) kept.push_back(list[i]);
  list[0] = static_cast<int>(kept.size());
  std::copy(kept.begin(), kept.end(), list + 1);
}

int CheckSameProfileType(const int* list, int value) {
  const int count = CountOf(list);
  if (count < 2) return 0;
  qz_profile_data_s first{};
  qz_profile_data(list[1], &first);
  for (int i = 2; i <= count; ++i) {
    qz_profile_data_s other{};
    qz_profile_data(list[i], &other);
    if (other.dims[0] != first.dims[0]) return -5;
  }
  return value;
}

bool CheckMembersFaceOneSide(int rafter_id, int count, const int* ids) {
  if (!ids || count <= 0) return true;
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(rafter_id);
  const bool firstPositive = FrameOf(ids[0]).y_point.y > 0.0;
  for (int i = 1; i < count; ++i)
    if ((FrameOf(ids[i]).y_point.y > 0.0) != firstPositive) return false;
  return true;
}

void SelectRailCleatNames(char names[2][CR_RAIL_CLEAT_NAME_SIZE], const char* general, const char* last,
                          const char* first, int n, int m) {
  if (!names) return;
  const auto put = [](char* slot, const char* text) {
    std::snprintf(slot, CR_RAIL_CLEAT_NAME_SIZE, "%s", text ? text : "");
  };
  put(names[0], general);
  put(names[1], general);
  if (n == 1) put(names[0], first);
  if (n == m - 1) put(names[1], last);
}

int CompareOriginX(const int* a, const int* b) { return CompareKeys(FrameOf(*a).origin.x, FrameOf(*b).origin.x); }

int CompareOriginHeights(const int* a, const int* b) {
  const std::vector<geo_point_s> global = ToGlobal({FrameOf(*a).origin, FrameOf(*b).origin});
  return CompareKeys(global[0].z, global[1].z);
}
