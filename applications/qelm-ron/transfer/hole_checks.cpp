// The holes of a part as the class-based pass checks them: one record per
// bolt of the part's bolt groups with its hole code, its face (web or
// flange) and its place in the part's own coordinates, and the check of
// those places against the standard hole positions of the part's profile.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/tolerance_comparators.h"
#include "applications/qelm-ron/transfer/bolt_group_record.h"
#include "applications/qelm-ron/transfer/cleat_geometry.h"
#include "applications/qelm-ron/transfer/file_transfer.h"
#include "applications/qelm-ron/transfer/hole_list.h"
#include "applications/qelm-ron/transfer/host_plane.h"
#include "applications/qelm-ron/transfer/part_record.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"

namespace {

// Parts pierced when ordering the parts along a bolt.
enum : int { kBoltGroupType = 10, kHoleCleatType = 38, kBoltOrderPartsAlong = 21 };
// Inclusive allowance for hole distances, so a hole 1.0 off its standard place matches and one
// 1.02 off does not. The same figure decides when a hole size or a slot value is small enough to
// count as none.
constexpr double kSameHole = 1.01;

// Takes a point given along the bolt group's own axes to the coordinates in which s was read: s[0]
// is the origin, s[1] a point on the x axis and s[2] a point on the y axis. The third axis is the
// cross product x by y. An axis of no length becomes a zero vector, which avoids a division by
// zero and drops that share of the offset.
geo_point_s along_axes(const geo_point_s s[3], const geo_point_s& local) {
  auto axis = [&](const geo_point_s& to) {
    const double dx = to.x - s[0].x, dy = to.y - s[0].y, dz = to.z - s[0].z;
    const double n = std::sqrt(dx * dx + dy * dy + dz * dz);
    return n > 0 ? geo_point_s(dx / n, dy / n, dz / n) : geo_point_s(0, 0, 0);
  };
  const geo_point_s ex = axis(s[1]), ey = axis(s[2]);
  const geo_point_s ez(ex.y * ey.z - ex.z * ey.y, ex.z * ey.x - ex.x * ey.z, ex.x * ey.y - ex.y * ey.x);
  return geo_point_s(s[0].x + local.x * ex.x + local.y * ey.x + local.z * ez.x,
                     s[0].y + local.x * ex.y + local.y * ey.y + local.z * ez.y,
                     s[0].z + local.x * ex.z + local.y * ey.z + local.z * ez.z);
}

bool begins_with(const char* text, const char* start) { return std::strncmp(text, start, std::strlen(start)) == 0; }

}  // namespace

// Sizes are cut to whole numbers, not rounded, so 18.9 gives "18". With nearly equal slot values
// the hole is an enlarged round one: 18 with 30 and 30 gives "48". Without a size only the slot is
// named, as in "22*60", and unequal slots with a size give "18D(22*60)". MatchStandardHole
// compares these texts exactly, so a change of form here stops holes from matching.
std::string HoleSizeCode(double size, double slotX, double slotY) {
  char code[64];
  if (slotX == 0 && slotY == 0)
    std::snprintf(code, sizeof code, "%i", static_cast<int>(size));
  else if (std::fabs(size) > kSameHole && std::fabs(slotX - slotY) < kSameHole)
    std::snprintf(code, sizeof code, "%i", static_cast<int>(size + slotX));
  else if (std::fabs(size) <= kSameHole)
    std::snprintf(code, sizeof code, "%i*%i", static_cast<int>(slotX), static_cast<int>(slotY));
  else
    std::snprintf(code, sizeof code, "%iD(%i*%i)", static_cast<int>(size), static_cast<int>(slotX),
                  static_cast<int>(slotY));
  return code;
}

void cr_fileTransfer::CollectBolts(int partId, std::vector<int>* bolts) {
  bolts->clear();
  qz_id_list_s list{};
  qz_get_subobjects(partId, kBoltGroupType, &list);
  for (int i = 0; i < qz_id_list_count(list); ++i) bolts->push_back(list.ids[i]);
}

int cr_fileTransfer::CollectHoleRecords(int partId, std::vector<HoleRecord>* holes) {
  std::vector<int> bolts;
  CollectBolts(partId, &bolts);
  return CollectHoleRecords(bolts, holes, partId);
}

// The plane stays set to the part for the whole loop, so the bolt systems, and the points built
// from them, come out in the part's coordinates. A group whose system cannot be read adds no
// holes.
int cr_fileTransfer::CollectHoleRecords(const std::vector<int>& bolts, std::vector<HoleRecord>* holes, int partId) {
  holes->clear();
  HostPlaneScope plane;
  plane.SetToObject(partId);
  for (int boltId : bolts) {
    geo_point_s system[3];
    if (!HostObjectSystem(boltId, system)) continue;
    BoltGroupRecord bolt = ReadBoltGroupRecord(boltId);
    // The slot values change places when the group's x axis advances along the part's x by the
    // allowance or more, so the code follows the part's direction and not the group's. Slots 60
    // and 22 then give "22*60". This has to come before the code is built.
    if (std::fabs(system[0].x - system[1].x) >= kSameHole) std::swap(bolt.slot1, bolt.slot2);
    ApplySlottedHoleParts(&bolt, boltId, partId);
    BuildHoleCodes(bolt, holes, boltId, system, partId);
  }
  // In the part's coordinates, by the sort value and then the point's y.
  std::stable_sort(holes->begin(), holes->end(), [](const HoleRecord& a, const HoleRecord& b) {
    // Every record still has -1 as its sort value here, so y decides the order, and the stable
    // sort leaves equal holes in bolt order.
    const BoltDataKey ka{a.along, a.point.y}, kb{b.along, b.point.y};
    return CompareBoltDataAscending(&ka, &kb) < 0;
  });
  holes->erase(std::remove_if(holes->begin(), holes->end(),
                              [](const HoleRecord& h) { return std::strncmp(h.code, "  ", 2) == 0; }),
               holes->end());
  return static_cast<int>(holes->size());
}

// Bit k of slotted_parts stands for part k along the bolt, counted from 0, for the first five
// parts. With the value 2 only the second part keeps its slots; for another part both are zeroed
// and HoleSizeCode gives a plain round code. A value of 0 leaves the slots as they are for every
// part.
void cr_fileTransfer::ApplySlottedHoleParts(BoltGroupRecord* bolt, int boltId, int partId) {
  if (bolt->slotted_parts == 0 || (std::fabs(bolt->slot1) <= kSameHole && std::fabs(bolt->slot2) <= kSameHole))
    return;
  std::vector<int> parts;
  OrderPartsAlongBolt(boltId, &parts);
  for (size_t k = 0; k < parts.size() && k < 5; ++k)
    if ((bolt->slotted_parts >> k & 1) && parts[k] == partId) return;
  bolt->slot1 = bolt->slot2 = 0;
}

// Answers 0 when the order was found, else 1 after a warning in this pass's own log. Each call
// that fails warns again, so the number of calls shows in the warning count.
int cr_fileTransfer::OrderPartsAlongBolt(int boltId, std::vector<int>* parts) {
  const BoltOrderResult result = FindPartOrderOnBolt(boltId, kBoltOrderPartsAlong, parts);
  if (result == kBoltOrdered) return 0;
  LogMessage(kTransferWarning, BoltOrderWarning(result));
  return 1;
}

void cr_fileTransfer::BuildHoleCodes(const BoltGroupRecord& bolt, std::vector<HoleRecord>* holes, int boltId,
                                     const geo_point_s system[3], int partId) {
  const std::string code = HoleSizeCode(bolt.hole, bolt.slot1, bolt.slot2);
  // The list may already hold the holes of earlier groups. This index marks where the present
  // group starts and pairs its records with the points in global.
  const size_t first = holes->size();
  qz_point_list_s global{};
  global.count = bolt.count;
  for (int k = 0; k < bolt.count; ++k) {
    HoleRecord h{};
    h.boltId = boltId;
    h.holeIndex = k;
    h.along = -1.0;
    h.across = -1.0;
    h.point = along_axes(system, bolt.positions[k]);
    global.points[k] = h.point;
    holes->push_back(h);
  }
  // Needs the plane still set to the part, since the points are in its coordinates. ClassifyHole
  // later starts from these global points.
  qz_transform_points_to_global(&global);
  const bool countersunk = bolt.standard.find("CSK") != std::string::npos;
  for (size_t k = first; k < holes->size(); ++k) {
    HoleRecord& h = (*holes)[k];
    h.globalPoint = global.points[k - first];
    std::string own = code;
    // The order is asked for each countersunk bolt, so each one whose order
    // cannot be found logs its warning.
    if (countersunk && CountersinkIsInPart(boltId, partId)) {
      // The empty name keeps a slanted bolt from logging a fatal message. Such a bolt has a blank
      // face and its code ends at "C", while the others get "O" or "I" from the direction, as in
      // "14CO".
      ClassifyHole(partId, &h, "");
      own += "C";
      if (h.face[0] != ' ') own += h.direction == 1 ? "O" : "I";
      // The face served only to choose the letter; CheckPartHoles classifies the hole again.
      h.face[0] = '\0';
    }
    std::snprintf(h.code, sizeof h.code, "%s", own.c_str());
  }
}

// The countersink lies in the first part along the bolt, or in the second
// when both are of the "WS-" range and the first a thin sheet under it.
bool cr_fileTransfer::CountersinkIsInPart(int boltId, int partId) {
  std::vector<int> parts;
  if (OrderPartsAlongBolt(boltId, &parts) != 0 || parts.empty()) return false;
  if (parts[0] == partId) return true;
  if (parts.size() < 2 || parts[1] != partId || parts[0] <= 0) return false;
  const HostPartRecord under = ReadPartRecord(parts[0]);
  const int t = under.profile_type;
  const bool thin = (t == 16 || t == 15 || t == 9 || t == 2) && under.further < 6.0;
  return thin && begins_with(under.profile.c_str(), "WS-") &&
         begins_with(ReadPartRecord(partId).profile.c_str(), "WS-");
}

// Finds the bolt axis as the cross product of the group's x and y axes in the part's coordinates.
// An axis along the part's y gives a flange hole and one along z a web hole; one along x counts as
// web only for names that AcceptsWebHoles takes. Any other axis leaves the face blank, which
// callers test by its first character.
void cr_fileTransfer::ClassifyHole(int partId, HoleRecord* hole, const char* name) {
  HostPlaneScope plane;
  plane.SetToObject(partId);
  geo_point_s b[3];
  HostObjectSystem(hole->boltId, b);
  const geo_point_s x(b[1].x - b[0].x, b[1].y - b[0].y, b[1].z - b[0].z);
  const geo_point_s y(b[2].x - b[0].x, b[2].y - b[0].y, b[2].z - b[0].z);
  const geo_point_s axis(x.y * y.z - x.z * y.y, x.z * y.x - x.x * y.z, x.x * y.y - x.y * y.x);
  // The allowance is 5 percent of the axis length, because the axis is not a unit vector. For (0,
  // 10000, 400) it is about 500, so the 400 along z is ignored and the hole is in the flange.
  const double tol = 0.05 * std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  const double ax = std::fabs(axis.x), ay = std::fabs(axis.y), az = std::fabs(axis.z);
  if (ay > tol && ax < tol && az < tol) {
    std::memcpy(hole->face, "F ", 3);
    hole->direction = axis.y >= 0 ? -1 : 1;
  } else if ((AcceptsWebHoles(name) && ax > tol && az < tol && ay < tol) || (az > tol && ax < tol && ay < tol)) {
    std::memcpy(hole->face, "W ", 3);
    hole->direction = axis.z >= 0 ? -1 : 1;
  } else {
    std::memcpy(hole->face, "  ", 3);
    if (name && name[0]) LogFormatted(kTransferFatal, "Invalid Bolt Position. ( %s )\n", name);
  }
  hole->along = -1.0;
  hole->across = -1.0;
  double local[3];
  ToPlanePoint(hole->globalPoint, local);
  // The point is worked out anew from the global one, so classifying a hole twice gives the same
  // place.
  hole->point = geo_point_s(local[0], local[1], local[2]);
}

// Tests the code, then the distance across, then the distance along. A standard value of 0 or less
// for either distance accepts any place in that direction. Side X measures from the far end, M
// from the near end, and B or E from either. With the far end at 3000, a hole at x 2954 is 46 from
// it and still matches a standard 45.
bool cr_fileTransfer::MatchStandardHole(const StandardHole& s, HoleRecord* hole, double origin, double farX,
                                        double nearX) {
  const double value = s.face == 1 ? hole->point.y : hole->point.z;
  const double x = hole->point.x;
  const bool from_far = s.side == 'B' || s.side == 'X' || s.side == 'E';
  const bool from_near = s.side == 'B' || s.side == 'M' || s.side == 'E';
  bool match = std::strcmp(hole->code, s.code) == 0;
  if (match && s.across > 0) match = std::fabs(value - origin - s.across) <= kSameHole;
  if (match && s.along > 0)
    match = (from_far && std::fabs(farX - x - s.along) <= kSameHole) ||
            (from_near && std::fabs(x - nearX - s.along) <= kSameHole);
  // Written on a miss too, since the caller's messages print both values. An unmatched hole
  // therefore shows the figures of the last standard hole tried on its face.
  hole->along = s.side == 'M' || s.side == 'E' ? x - nearX : farX - x;
  hole->across = value - origin;
  return match;
}

// Classifies each hole, matches it against the profile's standard row and hands the matched ones
// to BuildHolePositions. Answers the number of positions, or -1 when the profile has no row or the
// row's required count is not met. The slots and markAndDrill counts are added to, not reset, so
// the caller must start them.
int cr_fileTransfer::CheckPartHoles(int partId, int kind, std::vector<HoleRecord>* holes, int* slots,
                                    int* markAndDrill, std::vector<HolePosition>* positions, const char* name) {
  const HostPartRecord part = ReadPartRecord(partId);
  const StandardDataRow* row = FindStandardRow(part.profile.c_str());
  if (!row) return -1;
  HostPlaneScope plane;
  plane.SetToObject(partId);
  const double depth = part.height;
  const double wide = std::fmax(part.width, part.second_width);
  const double width = (kind == 1 || kind == '1') ? part.further : kind == 3 ? part.second_width : wide;
  int type = 0;
  qz_get_object_type(partId, &type);
  const bool cleat = type == kHoleCleatType;
  geo_extrema_s box{};
  // A cleat's box comes from its own system and section sizes, centred on the axis in y and z,
  // instead of from the host's extents.
  if (cleat) {
    geo_point_s own[3];
    HostObjectSystem(partId, own);
    box = {std::fmin(own[0].x, own[1].x), -depth / 2, -wide / 2, std::fmax(own[0].x, own[1].x), depth / 2, wide / 2};
  } else {
    qz_part_extrema(partId, &box);
  }
  const double nearX = box.xmin, farX = box.xmax;
  std::vector<HoleRecord> kept;
  for (HoleRecord& h : *holes) {
    ClassifyHole(partId, &h, name);
    if (h.face[0] == ' ') continue;
    const bool web = h.face[0] == 'W';
    // For a cleat, web holes nearer the axis than half the depth are left out altogether, as are
    // flange holes not below the axis.
    if (web && cleat && std::fabs(h.point.y) < depth / 2) continue;
    if (!web && cleat && OnOrBeyond(h.point.y, 0.0)) continue;
    // Distances across are measured from the lower edge: with a depth of 200 a web hole at y -55
    // is 45 across.
    const double origin = web ? -depth / 2 : -width / 2;
    // Face 1 is the web, 2 the flange at or above the axis and 3 the flange below it.
    const int face = web ? 1 : ClearlyBelow(h.point.y, 0.0) ? 3 : 2;
    const bool negate = face == 2 && (kind == 1 || kind == '1');
    // For kind 1 the upper flange is matched with z mirrored. The sign is turned back after the
    // loop, so the outside check and the kept record use the real z.
    if (negate) h.point.z = -h.point.z;
    bool matched = false;
    for (const StandardHole& s : row->holes)
      if (s.face == face && MatchStandardHole(s, &h, origin, farX, nearX)) {
        // The side letter goes into the last byte of the code, behind the end of its text, where
        // BuildHolePositions reads it to choose the end to measure from. The first matching
        // standard hole wins.
        h.code[sizeof h.code - 1] = s.side;
        matched = true;
        break;
      }
    if (negate) h.point.z = -h.point.z;
    if (!cleat) {
      const double across = web ? h.point.y : h.point.z;
      const double half = web ? depth / 2 : width / 2;
      const char* form = web ? "WEB Hole, '%s' in part '%s', is OutSide Part at ( %.0f, %.0f )\n"
                             : "FLANGE Hole, '%s' in part '%s', is OutSide Partat ( %.0f, %.0f )\n";
      // Length and width are tested apart, so a hole outside in both logs two fatal messages.
      // Cleats get none of these messages, but their unmatched holes are still counted below.
      if (h.point.x < box.xmin || h.point.x > box.xmax) LogFormatted(kTransferFatal, form, h.code, name, h.along, h.across);
      if (across < -half || across > half) LogFormatted(kTransferFatal, form, h.code, name, h.along, h.across);
      if (!matched)
        LogFormatted(kTransferWarning,
                     web ? "WEB Hole, '%s' in part '%s' at ( %.0f, %.0f ), is NOT Standard\n"
                         : "FLANGE Hole, '%s' in part '%s' at ( %.0f, %.0f ), is NOT Standard\n",
                     h.code, name, h.along, h.across);
    }
    if (!matched) {
      ++*(std::strchr(h.code, '*') ? slots : markAndDrill);
      continue;
    }
    kept.push_back(h);
  }
  const int found = BuildHolePositions(kind, kept, nearX, farX, positions);
  // A required count of 0 means no demand. On a mismatch the positions stay filled although the
  // answer is -1.
  if (row->requiredHoles > 0 && found != row->requiredHoles) {
    if (name && name[0])
      LogFormatted(kTransferWarning, "%i Hole(s) required in part '%s', %i found in standard positions\n",
                   row->requiredHoles, name, found);
    return -1;
  }
  return found;
}

// Only the digit characters count: the number 1 is not '1', and BuildHolePositions treats the two
// differently.
bool cr_fileTransfer::IsHoleCodeKind(int kind) { return kind >= '0' && kind <= '3'; }

// For kinds '0' to '3' the size picks the letter, so "18" gives E, "18C" gives C, "14" gives F and
// "14C" gives B; another size gives Y, countersunk or not. Other kinds tell only countersunk (X)
// from plain (Y).
char cr_fileTransfer::GetHoleLetter(int kind, const char* code) {
  const bool countersunk = std::strchr(code, 'C') != nullptr;
  if (!IsHoleCodeKind(kind)) return countersunk ? 'X' : 'Y';
  if (begins_with(code, "18")) return countersunk ? 'C' : 'E';
  if (begins_with(code, "14")) return countersunk ? 'B' : 'F';
  return 'Y';
}

// Starts from all N and changes at most one place: 0 flange below the axis, 1 web below, 2 web
// above, 3 flange above. A countersunk 18 flange hole at y 30 gives "NNNCN" for kind '0'. Only
// kind '0' has a fifth place, for a web hole on the axis; other holes on the axis leave all N.
// Kind '2' has just web and flange.
void cr_fileTransfer::SetKindHoleCode(const HoleRecord& hole, HolePosition* position, char letter, int kind) {
  const bool web = hole.face[0] == 'W';
  const double y = hole.point.y;
  if (kind == '2') {
    std::snprintf(position->code, sizeof position->code, "NN");
    position->code[web ? 0 : 1] = letter;
    return;
  }
  std::snprintf(position->code, sizeof position->code, kind == '0' ? "NNNNN" : "NNNN");
  if (y > 0.001)
    position->code[web ? 2 : 3] = letter;
  else if (y < -0.001)
    position->code[web ? 1 : 0] = letter;
  else if (kind == '0' && web && begins_with(hole.code, "25"))
    position->code[4] = 'T';
  else if (kind == '0' && web && std::strcmp(hole.code, "32*72") == 0)
    position->code[4] = 'S';
}

// Gives one position for each hole that has a code, in the order received, so the answer can be
// less than the number of holes.
int cr_fileTransfer::BuildHolePositions(int kind, const std::vector<HoleRecord>& holes, double nearX, double farX,
                                        std::vector<HolePosition>* positions) {
  positions->clear();
  for (const HoleRecord& h : holes) {
    if (!h.code[0]) continue;
    HolePosition p{};
    const char side = h.code[sizeof h.code - 1];
    // Sides M and E measure from the near end, anything else from the far end. With ends at 100
    // and 3100, a hole at x 400 is 300 along for M and 2700 for X.
    p.along = side == 'M' || side == 'E' ? h.point.x - nearX : farX - h.point.x;
    const char letter = GetHoleLetter(kind, h.code);
    const bool web = h.face[0] == 'W';
    if (IsHoleCodeKind(kind)) {
      SetKindHoleCode(h, &p, letter, kind);
    } else if (kind == 4) {
      std::snprintf(p.code, sizeof p.code, "NN");
      p.code[web ? 0 : 1] = letter;
    } else {
      std::snprintf(p.code, sizeof p.code, "NNNN");
      // These kinds have no middle case: y 0 counts as below, while 0.0005, which SetKindHoleCode
      // takes as on the axis, already counts as above.
      p.code[BeyondRounding(h.point.y, 0.0) ? (web ? 2 : 3) : (web ? 1 : 0)] = letter;
    }
    positions->push_back(p);
  }
  return static_cast<int>(positions->size());
}
