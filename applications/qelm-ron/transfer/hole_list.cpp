// Building a part's hole list.
#include "applications/qelm-ron/transfer/hole_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/tolerance_comparators.h"
#include "applications/qelm-ron/transfer/bolt_group_record.h"
#include "applications/qelm-ron/transfer/bolt_position.h"
#include "applications/qelm-ron/transfer/hole_codes.h"
#include "applications/qelm-ron/transfer/host_plane.h"
#include "applications/qelm-ron/transfer/record_checks.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_user_points.h"

namespace {

// Turns the bolts of a part's groups into coded hole entries, then checks and thins them. Each
// group is read in its own plane and its centres go through global coordinates into the part's
// plane, where holes of different groups can be compared. The order of the parts on a bolt decides
// whether a slot or countersink belongs to this part. Pair checks mark a dropped entry with a code
// of two blanks, and one sweep at the end removes these, so indices hold meanwhile. Findings are
// logged and fail the shared status, but the list is still returned.
void fatal(char* status, const char* format, const char* mark, const char* section) {
  LogTransferFormatted(kTransferFatal, kTransferErrorLog, format, mark ? mark : "", section ? section : "");
  if (status) *status = kStatusFailed;
}

bool hole_code_is(const HoleEntry& h, const char* code) { return std::strcmp(h.code, code) == 0; }
bool code_starts(const HoleEntry& h, const char* start) { return std::strncmp(h.code, start, 2) == 0; }

// Reads the second character only when the first is not the end of the text, so an empty code
// gives an empty field.
void set_code(char (&field)[3], const char* code) {
  field[0] = code[0];
  field[1] = code[0] ? code[1] : '\0';
  field[2] = '\0';
}

// Points of a list between the work plane and global coordinates, asked of
// the host in one call per 1000.
void convert(std::vector<geo_point_s>* points, bool to_global) {
  auto list = std::make_unique<qz_point_list_s>();
  for (size_t first = 0; first < points->size(); first += QZ_POINT_LIST_CAPACITY) {
    // The last batch takes what is left: at 1000 a batch, 2300 points go as 1000, 1000 and 300. An
    // empty list makes no call.
    const int n = static_cast<int>(std::min<size_t>(QZ_POINT_LIST_CAPACITY, points->size() - first));
    list->count = n;
    for (int i = 0; i < n; ++i) list->points[i] = (*points)[first + static_cast<size_t>(i)];
    if (to_global)
      qz_transform_points_to_global(list.get());
    else
      qz_transform_points_to_local(list.get());
    for (int i = 0; i < n; ++i) (*points)[first + static_cast<size_t>(i)] = list->points[i];
  }
}

// Every hole's centre in the work plane from its global centre.
void centres_in_plane(std::vector<HoleEntry>* holes) {
  std::vector<geo_point_s> points;
  for (const HoleEntry& h : *holes) points.push_back(h.global_centre);
  // The result is in whatever work plane is current, so the caller must have set the part's plane
  // first.
  convert(&points, false);
  for (size_t i = 0; i < holes->size(); ++i) (*holes)[i].centre = points[i];
}

// Each "S1" slot and the one 100 further along make one entry at their middle.
void merge_s1_pairs(std::vector<HoleEntry>* holes, const char* mark, char* status) {
  for (size_t i = 0; i < holes->size(); ++i) {
    HoleEntry& h = (*holes)[i];
    if (!hole_code_is(h, "S1")) continue;
    bool found = false;
    // Looks only forward, which relies on the list being sorted. A slot already blanked no longer
    // matches "S1", so it cannot serve twice: of slots at 500, 600 and 700 the first two merge at
    // 550 and the third is reported as unpaired.
    for (size_t j = i + 1; j < holes->size() && !found; ++j) {
      HoleEntry& other = (*holes)[j];
      if (!hole_code_is(other, "S1") || std::fabs(std::fabs(other.centre.x - h.centre.x) - 100.0) >= 0.05) continue;
      found = true;
      set_code(other.code, "  ");
      h.centre.x = (h.centre.x + other.centre.x) / 2.0;
      // The global centre must follow the moved one, or the two positions of the entry would
      // disagree.
      std::vector<geo_point_s> centre = {h.centre};
      convert(&centre, true);
      h.global_centre = centre[0];
    }
    if (!found) {
      LogTransferFormatted(kTransferFatal, kTransferErrorLog, "S1 Bolt Must Go in Pairs. ( %s)\n", mark ? mark : "");
      if (status) *status = kStatusFailed;
    }
  }
}

// "WK" web holes: a 14 hole 30 off the centre line needs its partner on the
// other side (the partner's entry is dropped), a hole on a standard line a
// partner at the same place along the part.
void check_purlin_web_holes(std::vector<HoleEntry>* holes, int part_id, double height, const char* mark, char* status,
                            const char* section) {
  // The standard lines lie 20 in from each edge: a height of 200 puts them 80 either side of the
  // centre line.
  const double line = height / 2.0 - 20.0;
  for (size_t i = 0; i < holes->size(); ++i) {
    HoleEntry& h = (*holes)[i];
    if (!code_starts(h, "14")) continue;
    // The entry is passed by pointer, so its face, code and centre are read only after this call.
    CheckBoltPosition(part_id, &h, mark, status, section);
    if (h.face[0] != 'W' || NearlyEqual(h.centre.y, 0.0)) continue;
    const double y = h.centre.y;
    const bool on_line = std::fabs(y - line) < 1.1 || std::fabs(y + line) < 1.1;
    // The standard line rule comes first. At a height of 100 the line itself lies at 30, and a
    // hole there is treated as on the line.
    if (!on_line && std::fabs(std::fabs(y) - 30.0) < 0.05 && !hole_code_is(h, "  ")) {
      bool found = false;
      for (size_t j = 0; j < holes->size() && !found; ++j) {
        HoleEntry& other = (*holes)[j];
        if (j == i || std::fabs(other.centre.x - h.centre.x) >= 1.1 ||
            std::fabs(std::fabs(other.centre.y) - 30.0) >= 0.05)
          continue;
        found = true;
        // The blank code fails the "14" test above, so the partner is passed over in its own turn
        // instead of being asked for a partner.
        set_code(other.code, "  ");
      }
      if (!found) {
        fatal(status, "G17 Bolt Must Go in Pairs. ( %s). (%s).\n", mark, section);
        return;
      }
    } else if (on_line) {
      // Here the partner keeps its entry, and its place along the part decides: holes at 1000 and
      // 1000.9 are a pair.
      bool found = false;
      for (size_t j = 0; j < holes->size() && !found; ++j)
        found = j != i && std::fabs((*holes)[j].centre.x - h.centre.x) < 1.01;
      if (!found) {
        fatal(status, "14 diam Bolt Must Go in Pairs. ( %s). (%s).\n", mark, section);
        // Ends the whole check, so later holes are not looked at: a lone hole at 2000 hides
        // another at 3000.
        return;
      }
    }
  }
}

// "WJ" web holes: edge distances by code, and the spacing of countersunk
// holes and of holes across the web.
void check_compound_web_holes(std::vector<HoleEntry>* holes, int part_id, double height, const char* mark, char* status,
                              const char* section) {
  for (size_t i = 0; i < holes->size(); ++i) {
    HoleEntry& h = (*holes)[i];
    CheckBoltPosition(part_id, &h, mark, status, section);
    if (h.face[0] != 'W') continue;
    const double x = h.centre.x, y = h.centre.y;
    // Distance to the nearer edge, the same on both sides of the centre line: at height 200, y =
    // 80 and y = -80 both give 20.
    const double edge = std::fabs(height / 2.0 - std::fabs(y));
    // Also true for a hole whose countersink lies in another part, because its plain code is then
    // two blanks and not empty.
    const bool countersunk = h.plain_code[0] != '\0';
    if (hole_code_is(h, "S2") || hole_code_is(h, "S3") || hole_code_is(h, "SA")) {
      // At a height of 200 this places "S2" and "S3" 80 from the centre line and "SA" 57.5 from
      // it, each with just under 1 to spare.
      const double wanted = hole_code_is(h, "SA") ? 42.5 : 20.0;
      if (std::fabs(edge - wanted) >= 0.99999) {
        fatal(status, "Holes not available in section - refer to technical handbook.( %s).(%s).\n", mark, section);
        return;
      }
      // These slots are held to the edge distance alone and skip the spacing rules below.
      continue;
    }
    // The limits are 24 and 19 less 0.01, so that exact values pass. At height 200 a plain hole at
    // 81 has 19 and passes, one at 81.5 has 18.5 and fails.
    if (edge < (countersunk ? 23.99 : 18.99)) {
      fatal(status, "Holes not available in section - refer to technical handbook.( %s). (%s).\n", mark, section);
      return;
    }
    // A hole on the centre line starts no spacing search, but it still counts as the other hole
    // for those off the line.
    if (NearlyEqual(y, 0.0)) continue;
    for (size_t j = 0; j < holes->size(); ++j) {
      if (j == i) continue;
      const HoleEntry& other = (*holes)[j];
      const double xj = other.centre.x, yj = other.centre.y;
      bool close = false;
      if (countersunk && other.plain_code[0] != '\0') {
        // Stays at -1 when the two holes share no line across or along the web, and such a pair
        // passes. Holes at y = 40 and 75 with equal x are 35 apart and fail the 50 limit.
        double spacing = -1.0;
        if (NearlyEqual(std::fabs(x), std::fabs(xj)))
          spacing = std::fabs(y - yj);
        else if (NearlyEqual(y, yj))
          spacing = std::fabs(x - xj);
        close = spacing > 0.0 && spacing < 50.0 && !NearlyEqual(spacing, 50.0);
      } else if (!countersunk && NearlyEqual(x, xj)) {
        const double spacing = std::fabs(y - yj);
        // NearlyEqual lets through a spacing that rounding puts just under 30. Holes at 40 and 70
        // pass, at 40 and 65 they fail.
        close = spacing < 30.0 && !NearlyEqual(spacing, 30.0);
      }
      if (close) {
        fatal(status, "Holes not available in section - refer to technical handbook.( %s).(%s).\n", mark, section);
        return;
      }
    }
  }
}

}  // namespace

// A negative answer puts a first: 11.0 against 10.0 gives -1, while 10.0 against 10.04 gives 0.
int CompareCutDepth(const PartDepth& a, const PartDepth& b) {
  if (std::fabs(a.depth - b.depth) < 0.05) return 0;
  return a.depth > b.depth ? -1 : 1;
}

// The list is cleared at the start and filled only once the order is known, so it is empty after
// either failure.
BoltOrderResult FindPartOrderOnBolt(int bolt_group, int max_parts, std::vector<int>* parts) {
  parts->clear();
  auto connected = std::make_unique<qz_id_list_s>();
  connected->count = 0;
  qz_get_master_connections(bolt_group, 10, connected.get());
  const int count = qz_id_list_count(*connected);
  if (count == 0) return kBoltNoParts;
  if (count == 1) {
    parts->push_back(connected->ids[0]);
    return kBoltOrdered;
  }
  HostPlaneScope plane;
  // Bolt positions and cut depths are wanted in the group's plane, where z runs along the bolt.
  plane.SetToObject(bolt_group);
  const BoltGroupRecord group = ReadBoltGroupRecord(bolt_group);
  const geo_point_s first = group.count > 0 ? group.positions[0] : geo_point_s();
  geo_point_s above(first.x, first.y, first.z + 50.0), below(first.x, first.y, first.z - 50.0);
  std::vector<PartDistance> depths;
  for (int i = 0; i < count && i < max_parts; ++i) {
    qz_polygon_s cut{};
    double flag = 0;
    qz_part_with_line_cut(connected->ids[i], &above, &below, &cut, &flag);
    // Two points are the line's way in and out of the part; any other count gives no usable depth.
    // The depth is read before the points are freed, and they are freed before the early return.
    const bool two = cut.count == 2;
    const double depth = two ? cut.points[0]->z : 0.0;
    qz_free_points(cut.count, cut.points);
    if (!two) return kBoltOrderUnknown;
    depths.push_back({connected->ids[i], depth});
  }
  // Deepest first; parts at one depth keep the host's order.
  std::stable_sort(depths.begin(), depths.end(), [](const PartDistance& a, const PartDistance& b) {
    return ComparePartDistanceDescending(&a, &b) < 0;
  });
  for (const PartDistance& d : depths) parts->push_back(d.part);
  return kBoltOrdered;
}

// Meant for failures only: every result other than kBoltNoParts gets the second text.
const char* BoltOrderWarning(BoltOrderResult result) {
  return result == kBoltNoParts ? "No Parts Detected.\n" : "Unable to Determine Order of Parts.\n";
}

int OrderPartsOnBolt(int bolt_group, int parts[kBoltOrderParts], const char* log_name) {
  std::vector<int> order;
  const BoltOrderResult result = FindPartOrderOnBolt(bolt_group, kBoltOrderParts, &order);
  if (result != kBoltOrdered) {
    LogTransferMessage(kTransferWarning, BoltOrderWarning(result), log_name);
    return 1;
  }
  // Only the places found are written, and none after a failure, so the caller must clear the
  // array to recognise unused places.
  std::copy(order.begin(), order.end(), parts);
  return 0;
}

int BuildHoleList(const qz_id_list_s& groups, std::vector<HoleEntry>* holes, const char* mark, int part_id,
                  const TransferHeader& head, char* status, const char* section) {
  if (!holes) return 0;
  holes->clear();
  HostPlaneScope plane;
  const int group_count = qz_id_list_count(groups);
  try {
    // Counting the bolts first brings a memory shortage to light here, before any group is worked
    // on.
    int bolts = 0;
    for (int g = 0; g < group_count; ++g) bolts += ReadBoltGroupRecord(groups.ids[g]).count;
    holes->reserve(static_cast<size_t>(bolts) + 1);
  } catch (const std::bad_alloc&) {
    LogTransferMessage(kTransferFatal, "Unable to Allocate Memory for the Bolt Data.", kTransferErrorLog);
    return 0;
  }
  const char* record_code = head.type;
  bool paired[4] = {};  // "S1", "S2", "S3", "SA" given
  plane.SetToObject(part_id);
  for (int g = 0; g < group_count; ++g) {
    const int id = groups.ids[g];
    geo_point_s system[3];
    // Read while the part's plane is set, so a difference in x shows that the group's x axis runs
    // along the part. A failed read counts as not along.
    const bool along = HostObjectSystem(id, system) && std::fabs(system[1].x - system[0].x) >= 0.1;
    plane.SetToObject(id);
    // Read again in the group's plane, because the centres below add the bolt positions to this
    // origin.
    HostObjectSystem(id, system);
    BoltGroupRecord group = ReadBoltGroupRecord(id);
    // The lookup wants the size across the part first. A 14 hole with a slot of 4 along the part
    // must arrive as 14 x 18, not 18 x 14.
    if (along) std::swap(group.slot1, group.slot2);
    // Asked anew wherever the order is needed, so each countersunk bolt whose
    // order cannot be found logs its own warning.
    int order[kBoltOrderParts] = {};
    auto order_parts = [&]() {
      // OrderPartsOnBolt leaves the array alone when it fails, so without this an earlier answer
      // would be taken for the new one.
      std::fill(order, order + kBoltOrderParts, 0);
      OrderPartsOnBolt(id, order, kTransferErrorLog);
    };
    if (group.slotted_parts != 0 && (std::fabs(group.slot1) > 0.1 || std::fabs(group.slot2) > 0.1)) {
      order_parts();
      bool mine = false;
      // Bit k stands for the part at place k on the bolt: a value of 2 slots the second part only.
      // For a part that is not slotted the hole turns round, so 14 x 18 becomes 14 x 14.
      for (int k = 0; k < 5; ++k)
        if ((group.slotted_parts >> k & 1) && order[k] == part_id) mine = true;
      if (!mine) group.slot1 = group.slot2 = 0.0;
    }
    std::vector<geo_point_s> centres;
    for (int b = 0; b < group.count; ++b)
      centres.push_back(geo_point_s(system[0].x + group.positions[b].x, system[0].y + group.positions[b].y,
                                    system[0].z + group.positions[b].z));
    std::vector<geo_point_s> global = centres;
    // Must run while the group's plane is still set, as the centres are expressed in it.
    convert(&global, true);
    const bool csk = group.standard.find("CSK") != std::string::npos;
    for (int b = 0; b < group.count; ++b) {
      HoleEntry h{};
      h.bolt_group = id;
      h.bolt_index = b;
      h.centre = centres[static_cast<size_t>(b)];
      h.global_centre = global[static_cast<size_t>(b)];
      const double d1 = group.hole + group.slot1, d2 = group.hole + group.slot2;
      const HoleCodeLookup code = LookUpHoleCode(d1, d2, group.hole, record_code, section);
      if (!code.found) {
        LogTransferFormatted(kTransferFatal, kTransferErrorLog, "Invalid Bolt Shape: %.0f x %.0f (%.0f). (%s). (%s).\n",
                             d1, d2, group.hole, mark ? mark : "", section ? section : "");
        if (status) *status = kStatusFailed;
      }
      set_code(h.code, code.code);
      static const char* const kPaired[4] = {"S1", "S2", "S3", "SA"};
      // Gathered over all groups, so that each pair check later runs only if its code occurs.
      for (int k = 0; k < 4; ++k) paired[k] = paired[k] || hole_code_is(h, kPaired[k]);
      if ((hole_code_is(h, "14") || hole_code_is(h, "18")) && csk) {
        std::snprintf(h.plain_code, sizeof h.plain_code, "%s", h.code);
        set_code(h.code, "CI");
        h.countersunk = 1;
        order_parts();
        h.countersink_part = order[0];
        // The countersink belongs to the first part on the bolt. For another part, or an unknown
        // order, the code is restored from the plain code before that is overwritten with blanks.
        if (h.countersink_part != part_id) {
          h.countersink_part = 0;
          set_code(h.code, h.plain_code);
          std::snprintf(h.plain_code, sizeof h.plain_code, "  ");
        }
      }
      holes->push_back(h);
    }
    // The next group's direction test needs the part's plane, and so do the centres and checks
    // after the last group.
    plane.SetToObject(part_id);
  }

  SortHolesAlongPart(holes->data(), static_cast<int>(holes->size()));
  // Until now each centre is in the plane of its own group, and the checks compare holes across
  // groups.
  centres_in_plane(holes);
  if (paired[0]) merge_s1_pairs(holes, mark, status);
  if (paired[1]) CheckBoltPairs(holes->data(), static_cast<int>(holes->size()), status, mark, "S2");
  if (paired[2]) CheckBoltPairs(holes->data(), static_cast<int>(holes->size()), status, mark, "S3");
  if (paired[3]) CheckBoltPairs(holes->data(), static_cast<int>(holes->size()), status, mark, "SA");

  qz_profile_data_s profile;
  std::memset(&profile, 0, sizeof profile);
  qz_profile_data(part_id, &profile);
  const double height = profile.dims[0];
  if (std::strcmp(record_code, "WK") == 0)
    check_purlin_web_holes(holes, part_id, height, mark, status, section);
  else if (std::strcmp(record_code, "WJ") == 0 && !(section && section[0] == 'Y'))
    check_compound_web_holes(holes, part_id, height, mark, status, section);

  // An invalid shape has an empty code, not two blanks, so its entry stays in the list.
  holes->erase(std::remove_if(holes->begin(), holes->end(), [](const HoleEntry& h) { return code_starts(h, "  "); }),
               holes->end());
  return static_cast<int>(holes->size());
}
