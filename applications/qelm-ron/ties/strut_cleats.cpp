// Side-rail strut cleats and their bolts.
#include "applications/qelm-ron/ties/strut_cleats.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Makes cleats that hold a tie's end on a side rail, and bolts them. CleatRail decides which rail
// takes the cleat and leaves the work plane there; CreateStrutCleat and StrutCleatHoldsTieEnd both
// build on it, so the check judges the same cleat that would be made. CreateStrutCleat also moves
// the tie line's end onto the cleat, so it must run before the tie is drawn from that line. The
// two bolting functions come later, as they need the finished cleats, and CreateCleatStrutBolts
// the tie too.
constexpr double kInOnePlane = 1.0;  // mm
constexpr double kStrutCleatInset = 2.0;  // the cleat stops short of the rail's flanges
constexpr double kBoltFromEnd = 18.0, kBoltFromCentre = 50.0;
constexpr double kTieShortOfCleat = 3.0;
constexpr double kBoltDiameter = 12.0;
const char kBoltText[] = "Cleat-Strut Bolts";

struct CleatSize {
  int depth;
  const char* profile;
};
constexpr CleatSize kCleats[] = {
    {145, "QELM-RON-JLJ145"}, {175, "QELM-RON-JLJ175"}, {205, "QELM-RON-JLJ205"}, {235, "QELM-RON-JLJ235"},
    {265, "QELM-RON-JLJ265"}, {300, "QELM-RON-JLJ300"}, {350, "QELM-RON-JLJ350"},
};

const char* CleatProfile(double railDepth) {
  // The fraction is dropped and the rest must match exactly: 145.9 finds the 145 cleat, 144.9
  // finds none.
  const int depth = static_cast<int>(railDepth);
  for (const CleatSize& c : kCleats)
    if (c.depth == depth) return c.profile;
  return nullptr;
}

// The work plane of the part's system with its origin moved to the point.
void SetPlaneToPartAt(int part_id, const geo_point_s* at) {
  // The plane goes to the part first, so that the point's coordinates are read in the part's
  // system before they serve as the shift.
  SetPlaneToPart(part_id);
  qz_set_turned_plane(at->x, at->y, at->z, 0, 0, 0);
}

// The rail that takes the pair's cleat (0 for none: rails in one plane, facing 2, or a rail depth outside the
// table), with *where its side and the work plane set on that rail at the tie line's point there.
int CleatRail(int lowerRail, int upperRail, const qz_line_s& tieLine, int facing, int* where) {
  *where = kNoStrutCleat;
  SetPlaneToPart(lowerRail);
  // In the lower rail's system y is the upper rail's offset across the rails' plane; up to 1 mm
  // counts as one plane.
  if (std::fabs(PartOrigin(upperRail)->y) <= kInOnePlane) return 0;
  int rail = 0;
  if (facing == 1) {
    rail = lowerRail;
    *where = kCleatOnLowerRail;
    SetPlaneToPartAt(rail, tieLine.p1);
  } else if (facing == 3 || facing == 4) {
    rail = upperRail;
    *where = kCleatOnUpperRail;
    SetPlaneToPartAt(rail, tieLine.p2);
  } else {
    return 0;  // neither rail: no cleat, the tie stays as drawn
  }
  // Tested once the rail is chosen, since only that rail's depth matters; the side is reset so
  // that it never names a rail without a cleat.
  if (!CleatProfile(SectionHeight(PartProfile(rail)))) {
    *where = kNoStrutCleat;
    return 0;
  }
  return rail;
}

// One bolt group of one bolt at (x, y) along the line.
int OneBolt(geo_point_s* from, geo_point_s* to, double x, double y, int partCount, const int* parts) {
  qz_screw_positions_s grid{};
  grid.number = 1;
  grid.x[0] = x;
  grid.y[0] = y;
  return qz_screws(from, to, partCount, parts, grid);
}

}  // namespace

int CreateStrutCleat(int lowerRail, int upperRail, qz_line_s* tieLine, int facing, int* side) {
  if (side) *side = kNoStrutCleat;
  if (!tieLine || !tieLine->p1 || !tieLine->p2) return 0;
  CrWorkPlaneKeeper keep;
  // Marks the caller's origin before CleatRail moves the plane. Its y, read later in the rail's
  // system, decides which way the cleat runs.
  geo_point_s* callerOrigin = PointAt(0, 0, 0);
  int where = kNoStrutCleat;
  const int rail = CleatRail(lowerRail, upperRail, *tieLine, facing, &where);
  if (!rail) return 0;
  const qz_profile_data_s section = PartProfile(rail);
  const char* profile = CleatProfile(SectionHeight(section));

  qz_part_attributes("CL\\1", "JLJ\\1", "JLJ Cleat", "FE50", 99, 0);
  // Half the rail's depth less the inset: a 205 rail gives 100.5, so the cleat is 201 long and
  // centred on the tie line's point.
  const double d = SectionHeight(section) / 2 - kStrutCleatInset, w = SectionWidth(section);
  const double sign = callerOrigin->y > 0 ? 1.0 : -1.0;
  geo_point_s* a = PointAt(0, sign * d, -w / 2);
  geo_point_s* b = PointAt(0, -sign * d, -w / 2);
  qz_position(0, 0, 0, 0, 1, 0, 2, 0);
  const int cleat = qz_beam(profile, a, b);

  qz_profile_data_s own{};
  // The cleat's own depth comes from its profile, as the back edge lies that far beyond the rail's
  // face.
  qz_section_data(profile, &own);
  const double c = SectionHeight(own);
  geo_point_s* backA = PointAt(a->x, a->y, a->z - c);
  geo_point_s* backB = PointAt(b->x, b->y, b->z - c);
  geo_point_s* foot = nullptr;
  if (where == kCleatOnLowerRail) {
    // The tie's far end is dropped square onto the cleat's back, and the near end is replaced by
    // that foot. The line gets a new point; the old one is not moved.
    qz_point_projection(&foot, backA, backB, tieLine->p2);
    tieLine->p1 = foot;
  } else {
    qz_point_projection(&foot, backA, backB, tieLine->p1);
    tieLine->p2 = foot;
  }
  if (side) *side = where;
  return cleat;
}

bool StrutCleatHoldsTieEnd(int lowerRail, int upperRail, const qz_line_s& tieLine, int facing) {
  if (!tieLine.p1 || !tieLine.p2) return true;
  CrWorkPlaneKeeper keep;
  int where = kNoStrutCleat;
  const int rail = CleatRail(lowerRail, upperRail, tieLine, facing, &where);
  // Without a cleat the tie's end is not moved, so there is nothing to miss.
  if (!rail) return true;
  // The cleat runs d/2 - 2 each side of the rail's axis along the rail's y; the foot of the perpendicular from the
  // tie's far point onto its back lies at that point's y.
  const geo_point_s* far = where == kCleatOnLowerRail ? tieLine.p2 : tieLine.p1;
  // For a 205 rail the reach is 100.5: a far point at y 90 still lands on the cleat, one at 120
  // lies past its end.
  const double reach = SectionHeight(PartProfile(rail)) / 2 - kStrutCleatInset;
  return !BeyondRounding(std::fabs(far->y), reach);
}

int BoltStrutCleats(const int* purlins, const Tie* tie, const int* strutCleatTable) {
  if (!purlins || !tie || !strutCleatTable) return 1;
  CrWorkPlaneKeeper keep;
  const int positions = std::min(tie->count, static_cast<int>(kStrutCleatPositions));
  // Column b of the table belongs to purlins[b] and column 0 is unused, so the last slot is one
  // less than the row's width. Both limits keep the index inside the table.
  const int slots = std::min(purlins[0], static_cast<int>(kStrutCleatSlots) - 1);
  for (int p = 0; p < positions; ++p)
    for (int b = 1; b <= slots; ++b) {
      const int cleat = strutCleatTable[p * kStrutCleatSlots + b];
      // An entry of 0 or less means that this rail has no cleat at this position.
      if (cleat <= 0) continue;
      const int rail = purlins[b];
      SetPlaneToPart(cleat);
      const double c = SectionHeight(PartProfile(cleat));
      const geo_extrema_s box = PartBox(cleat);
      const double L = box.xmax - box.xmin;
      qz_set_turned_plane(L / 2, c / 2, 0, 0, 0, 4);
      qz_screw_attributes(kBoltText, kBoltDiameter, SectionWall(PartProfile(rail)) + 100, "8.8XOX", 2.0, 0, 0.0, 0.0, 0,
                          110, 0.0, 1);
      qz_position(0, 0, 0, 0, 0, 0, 0, 0);
      const int parts[2] = {cleat, rail};
      // Four groups of one bolt each, 18 from either end and 50 to both sides of the line: on a
      // cleat 201 long they stand at 18 and 183.
      const double along[2] = {kBoltFromEnd, L - kBoltFromEnd};
      for (double x : along)
        for (double y : {kBoltFromCentre, -kBoltFromCentre})
          OneBolt(PointAt(L / 2, 0, 0), PointAt(-L / 2, 0, 0), x, y, 2, parts);
    }
  return 1;
}

int CreateCleatStrutBolts(int rail, int tie, int cleat) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(cleat);
  const double c = SectionHeight(PartProfile(cleat));
  const geo_extrema_s tieBox = PartBox(tie);
  // Only a tie lying wholly on the negative y side is trimmed. With a cleat 60 deep it ends at y
  // -33, 3 clear of the edge.
  if (tieBox.ymax < 0 && tieBox.ymin < 0)
    qz_fitting(tie, PointAt(100, -c / 2 - kTieShortOfCleat, 0), PointAt(-100, -c / 2 - kTieShortOfCleat, 0));
  const geo_extrema_s cleatBox = PartBox(cleat);
  const double L = cleatBox.xmax - cleatBox.xmin;
  qz_set_turned_plane(0, -c / 2, 0, 0, 0, 4);
  // Read again because the plane has just been moved and turned; the hole goes to the middle of
  // the tie's extent along the new x.
  const geo_extrema_s along = PartBox(tie);
  const double hole = (along.xmin + along.xmax) / 2;
  qz_screw_attributes(kBoltText, kBoltDiameter, SectionWall(PartProfile(rail)) + 100, "4.6XOX", 2.0, 0, 0.0, 0.0, 0,
                      100000, 0.0, 1);
  qz_position(0, 0, 0, 0, 0, 0, 0, 0);
  // The parts list holds the cleat alone, so the group does not take in the tie or the rail.
  OneBolt(PointAt(0, 0, 0), PointAt(L, 0, 0), hole, 0.0, 1, &cleat);

  // Back to the unturned plane, where the tie's extent in y is its length away from the cleat.
  SetPlaneToPart(cleat);
  const geo_extrema_s box = PartBox(tie);
  // For a tie from y -33 to -1033 this stores 1000 + 2 = 1002. The hole's place is stored on the
  // cleat as measured in the turned plane.
  PutDoubleAttribute("PurlinCentre", tie, std::fabs(std::fabs(box.ymax) - std::fabs(box.ymin)) + 2);
  PutDoubleAttribute("Dim_X", cleat, hole);
  return 1;
}
