// The AKJ1, WDJ and WK1 cleats of the rail cleat joint.
#include "applications/qelm-ron/cleats/rail_cleat_builders.h"

#include <cmath>
#include <cstdio>

#include "applications/qelm-ron/cleats/rail_cleat_steps.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/part_values.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Equals the span from y = 2 to y = 88 of the beam line in CreateRailCleatType1; change them
// together, because the bolts to the section are set out from half this length.
constexpr double kAkj1Length = 86.0;
constexpr double kStripAngle = 30.0;  // degrees
constexpr double kStripStart = 30.359;
// Equals the span from y = 2 to y = 67 of the beam lines in CreateWk1CleatPart, and must stay
// above kStripStart for the strip to rise.
constexpr double kWk1Length = 65.0;

// Profile record bytes 16, 24, 32 and 40.
double Height(const qz_profile_data_s& d) {
  return d.dims[0];
}
double Width(const qz_profile_data_s& d) {
  return d.dims[1];
}
double Thickness32(const qz_profile_data_s& d) {
  return d.dims[2];
}
double Thickness40(const qz_profile_data_s& d) {
  return d.dims[3];
}

// qz_beam takes no attributes of its own, so this has to run before the beam it is meant for.
void CleatAttributes(const char* numbering, const CleatsPropsVal* props) {
  qz_part_attributes("CL\\1", numbering, "Cleat", "S450", props->CleatAttributeValue, 1);
}

}  // namespace

// Works by moving the current plane step by step: onto the section's outer face, along to the
// rail, then to the rail's corner. Every coordinate is read in the plane of that moment, so the
// order of moves matters. Returns the cleat's id, or RAIL_CLEAT_NO_FACE with nothing made.
int CreateRailCleatType1(int rail, int section, const CleatsPropsVal* props) {
  const RailPlane saved;
  const qz_profile_data_s sectionData = ProfileOf(section), railData = ProfileOf(rail);
  const double hR = Height(railData), wR = Width(railData);
  const geo_extrema_s box = Extrema(section);
  MoveTo(box.xmin + 100.0, 0.0, 0.0);
  const qz_polygon_s face = CutPartWithLine(section, 0.0, 0.0, 1000.0, 0.0, 0.0, -1000.0);
  // Of the first two piercings the one farther from z = 0 is taken: 3 and -40 give -40.
  const double z0 = face.count < 2                                                ? 0.0
                    : std::fabs(face.points[0]->z) > std::fabs(face.points[1]->z) ? face.points[0]->z
                                                                                  : face.points[1]->z;
  // No face, or a face on the joint's own z: no side to set the cleat on.
  if (face.count < 2 || z0 == 0.0) {
    // The origin was already shifted for the probe, so the caller's plane is put back before
    // leaving.
    saved.restore();
    return RAIL_CLEAT_NO_FACE;
  }
  const double s = z0 > 0.0 ? 1.0 : -1.0;
  // The sign s puts the third point beyond the face, away from z = 0: a face at -40 gives -50.
  qz_set_plane(RailPoint(0.0, 0.0, z0), RailPoint(box.xmax, 0.0, z0), RailPoint(0.0, 0.0, z0 + 10.0 * s));

  qz_plane_s railSystem{};
  qz_part_coord_system(rail, &railSystem);
  // Only x and z follow the rail; y stays at 0 so that the origin does not leave the line found so
  // far.
  if (railSystem.origin) MoveTo(railSystem.origin->x, 0.0, railSystem.origin->z);
  TurnAboutX(4);
  // d records on which side the rail lies. If the probe along +y meets it, the plane is turned and
  // d becomes -1; the beam direction, position codes and bolt offsets below all follow d.
  double d = 1.0;
  if (CutPartWithLine(rail, 0.0, 0.0, 0.0, 0.0, 1000.0, 0.0).count > 0) {
    TurnAboutX(3);
    d = -1.0;
  }
  MoveTo(hR / 2.0, -wR / 2.0, 0.0);

  CleatAttributes("AKJ\\1", props);
  geo_point_s *start = nullptr, *end = nullptr;
  if (d > 0.0) {
    start = RailPoint(0.0, 88.0, 0.0);
    end = RailPoint(0.0, 2.0, 0.0);
    qz_position(0.0, 0.0, kInPlaneLI, 0.0, kRotationUN, 0.0, kDepthHI, 0.0);
  } else {
    start = RailPoint(0.0, 2.0, 0.0);
    end = RailPoint(0.0, 88.0, 0.0);
    qz_position(0.0, 0.0, kInPlaneRE, 0.0, kRotationOB, 0.0, kDepthVO, 0.0);
  }
  const int cleat = qz_beam("QELM-RON-AKJ1", start, end);

  TurnAboutY(d > 0.0 ? 2 : 4);
  const qz_profile_data_s cleatData = ProfileOf(cleat);
  const double holeLength = Thickness40(cleatData) + Thickness40(railData) + 20.0;
  const int rotation = d > 0.0 ? kRotationVO : kRotationHI;
  const int cleatOnly[1] = {cleat}, cleatAndRail[2] = {cleat, rail};
  geo_point_s* p1 = RailPoint(0.0, 2.0, 0.0);
  geo_point_s* p2 = RailPoint(0.0, 88.0, 0.0);
  // The first group passes through the cleat alone and the second through cleat and rail. The rows
  // at 28 and 58 are 30 apart, and the offsets of 25 and 125 change sign with d.
  CreateRailBoltGroup({"Holes", 16.0, holeLength, RAIL_HOLES}, p1, p2, rotation, 1, cleatOnly,
                      {{28.0, -25.0 * d}, {28.0, -125.0 * d}});
  CreateRailBoltGroup({"Holes", 16.0, holeLength, RAIL_BOLTS}, p1, p2, rotation, 2, cleatAndRail,
                      {{58.0, -25.0 * d}, {58.0, -125.0 * d}});

  SetPlaneToPart(cleat);
  MoveTo(kAkj1Length / 2.0, -Height(cleatData) / 2.0, -Width(cleatData) / 2.0);
  TurnAboutX(4);
  const int sectionAndCleat[2] = {section, cleat};
  // These offsets need no d: they are measured in the cleat's own system and lie evenly at 25 on
  // both sides of its middle.
  CreateRailBoltGroup(
      {"Cleat-VerSection Bolts", 12.0, Thickness40(cleatData) + Thickness40(sectionData) + 100.0, RAIL_BOLTS},
      RailPoint(0.0, 0.0, 0.0), RailPoint(0.0, Width(cleatData), 0.0), kRotationHI, 2, sectionAndCleat,
      {{60.0, 25.0}, {60.0, -25.0}});
  saved.restore();
  return cleat;
}

// Returns the cleat's id, or 0 with nothing made when the rail is not flush with the section or
// the probe line misses it. bolt_flag governs only the bolts to the rail; those to the section are
// made either way.
int CreateRailCleatType2(int rail, int section, const CleatsPropsVal* props, int bolt_flag) {
  const RailPlane saved;
  const qz_profile_data_s railData = ProfileOf(rail), sectionData = ProfileOf(section);
  const double hR = Height(railData), wR = Width(railData), hS = Height(sectionData), wS = Width(sectionData);
  SetPlaneToPart(rail);
  qz_plane_s sectionSystem{};
  qz_part_coord_system(section, &sectionSystem);
  if (sectionSystem.origin) MoveTo(sectionSystem.origin->x, sectionSystem.origin->y, 0.0);

  const geo_extrema_s sectionBox = Extrema(section), railBox = Extrema(rail);
  // The extents are measured from the section's axis, so this asks for a rail edge level with a
  // section edge: a section 200 high needs the rail to end near 100 on one side.
  if (!NearlyEqual(std::fabs(railBox.ymax), hS / 2.0) && !NearlyEqual(std::fabs(railBox.ymin), hS / 2.0)) {
    saved.restore();
    return 0;
  }
  MoveTo(0.0, 0.0, sectionBox.zmax);
  if (CutPartWithLine(section, 0.0, 0.0, 0.0, 1000.0, 0.0, 0.0).count == 0) TurnAboutZ(3);
  qz_plane_s railSystem{};
  qz_part_coord_system(rail, &railSystem);
  if (railSystem.origin) MoveTo(0.0, railSystem.origin->y, railSystem.origin->z);
  const qz_polygon_s across = CutPartWithLine(rail, 0.0, 0.0, -1000.0, 0.0, 0.0, 1000.0);
  // The cleat's plane needs a point of the rail on this line.
  if (across.count < 1) {
    saved.restore();
    return 0;
  }
  qz_set_plane(RailPoint(0.0, 0.0, 0.0), RailPoint(10.0, 0.0, 0.0), across.points[0]);
  TurnAboutX(4);

  char profile[80];
  // The rail's height picks the profile, with its fraction dropped: 200.7 gives QELM-RON-WDJ200.
  std::snprintf(profile, sizeof profile, "QELM-RON-WDJ%d", static_cast<int>(std::trunc(hR)));
  CleatAttributes("WDJ\\1", props);
  qz_position(0.0, 0.0, kInPlaneLI, 0.0, kRotationUN, 0.0, kDepthHI, 0.0);
  // The beam stops 2 short of the rail's edge at both ends, so a 200 high rail gets a 196 long
  // cleat.
  const int cleat =
      qz_beam(profile, RailPoint(wS / 2.0, hR / 2.0 - 2.0, -wR / 2.0), RailPoint(wS / 2.0, -hR / 2.0 + 2.0, -wR / 2.0));
  const qz_profile_data_s cleatData = ProfileOf(cleat);

  {
    const geo_extrema_s s = Extrema(section), c = Extrema(cleat);
    const bool lowFlush = NearlyEqual(std::fabs(s.ymin), hR / 2.0);
    if (lowFlush) MoveTo(c.xmin, s.ymin, c.zmax);
    // Skipped for equal heights, where both edges can be flush: s and c were read before the first
    // move, and a second one would add to it.
    if (hR != hS && NearlyEqual(std::fabs(s.ymax), hR / 2.0)) MoveTo(c.xmin, s.ymax, c.zmax);
  }
  double d = 1.0;
  // Measured again because the origin has moved to the flush edge. From the low edge the cleat
  // starts at y = 2; from the high edge it ends at -2, and the plane is turned and d reversed.
  const geo_extrema_s c = Extrema(cleat);
  if (c.ymax < 0.0 || c.ymin < 0.0) {
    TurnAboutX(3);
    TurnAboutY(3);
    d = -1.0;
  }
  if (bolt_flag) {
    const int railAndCleat[2] = {rail, cleat};
    const RailBoltGroup group = {"Cleat-Rail Bolts", 12.0, Thickness40(cleatData) + Thickness40(railData) + 100.0,
                                 RAIL_BOLTS};
    geo_point_s* p1 = RailPoint(0.0, 0.0, 0.0);
    geo_point_s* p2 = RailPoint(0.0, hR, 0.0);
    CreateRailBoltGroup(group, p1, p2, kRotationHI, 2, railAndCleat, {{20.0, 20.0 * d}});
    CreateRailBoltGroup(group, p1, p2, kRotationHI, 2, railAndCleat, {{hR - 20.0, 20.0 * d}});
  }
  TurnAboutY(d > 0.0 ? 2 : 4);
  const int cleatAndSection[2] = {cleat, section};
  const RailBoltGroup group = {"Cleat-Rail Bolts", 12.0, Thickness40(cleatData) + Thickness40(sectionData) + 100.0,
                               RAIL_BOLTS};
  // With equal heights of 200 the bolts sit at 20 and 180; with unequal heights the second one
  // stays at 100.
  const double x2 = hR == hS ? hR - 20.0 : 100.0;
  geo_point_s* p1 = RailPoint(0.0, 0.0, 0.0);
  geo_point_s* p2 = RailPoint(0.0, hR, 0.0);
  CreateRailBoltGroup(group, p1, p2, kRotationVO, 2, cleatAndSection, {{20.0, -40.0 * d}});
  CreateRailBoltGroup(group, p1, p2, kRotationVO, 2, cleatAndSection, {{x2, -40.0 * d}});
  SetPurlinProfAttribute(cleat, rail);
  saved.restore();
  return cleat;
}

// Returns 1 when done and 0 when neither section edge is flush with the rail; the ids come back
// through cleat_ids. The second entry is written only for equal heights, so a caller that reads it
// must set it beforehand.
int CreateRailCleatType3(int rail, int section, const CleatsPropsVal* props, int cleat_ids[2], int bolt_flag) {
  const RailPlane saved;
  const qz_profile_data_s railData = ProfileOf(rail), sectionData = ProfileOf(section);
  const double hR = Height(railData), hS = Height(sectionData);
  qz_plane_s railSystem{}, sectionSystem{};
  qz_part_coord_system(rail, &railSystem);
  qz_part_coord_system(section, &sectionSystem);
  if (railSystem.origin && sectionSystem.origin)
    MoveTo(railSystem.origin->x, railSystem.origin->y, sectionSystem.origin->z);

  const geo_extrema_s box = Extrema(section);
  const bool topFlush = NearlyEqual(std::fabs(box.ymax), hR / 2.0);
  const bool bottomFlush = NearlyEqual(std::fabs(box.ymin), hR / 2.0);
  if (!topFlush && !bottomFlush) {
    saved.restore();
    return 0;
  }
  // A flush edge on the +y side turns the plane, because the cleat's origin is set at y = -hR / 2
  // further down.
  if (topFlush && box.ymax > 0.0) TurnAboutX(3);
  if (hR != hS && bottomFlush && box.ymin > 0.0) TurnAboutX(3);
  // Keeps the turned plane while the probe below moves the origin to the section's end.
  const RailPlane q;
  {
    const geo_extrema_s again = Extrema(section);
    qz_part_coord_system(section, &sectionSystem);
    MoveTo(again.xmin, sectionSystem.origin ? sectionSystem.origin->y : 0.0, 0.0);
  }
  // Side 1 means that the section is met toward +z from its own line; it selects WK1K, and side 0
  // selects WK1E.
  int side = CutPartWithLine(section, 0.0, 0.0, 0.0, 0.0, 0.0, 1000.0).count > 0 ? 1 : 0;
  q.restore();
  MoveTo(0.0, -hR / 2.0, 0.0);
  cleat_ids[0] = CreateWk1CleatPart(rail, section, props, side, bolt_flag);
  if (hR == hS) {
    side = 1 - side;
    // The second cleat starts from the opposite edge in a turned plane, which is why the side is
    // swapped first.
    qz_set_turned_plane(0.0, hR, 0.0, 0, 0, 3);
    cleat_ids[1] = CreateWk1CleatPart(rail, section, props, side, bolt_flag);
  }
  saved.restore();
  return 1;
}

// Expects the current plane's origin at the rail's edge, as CreateRailCleatType3 leaves it. The
// cleat is made as a beam, trimmed, joined with a sloping strip plate, notched and then bolted,
// and its id is returned.
int CreateWk1CleatPart(int rail, int section, const CleatsPropsVal* props, int side, int bolt_flag) {
  const RailPlane saved;
  const qz_profile_data_s railData = ProfileOf(rail), sectionData = ProfileOf(section);
  const double hR = Height(railData), wR = Width(railData), hS = Height(sectionData), wS = Width(sectionData);
  const double x0 = -wR / 2.0 + Thickness32(railData) + 0.01;
  const double d = side == 1 ? 1.0 : -1.0;
  int cleat = 0;
  if (side == 1) {
    qz_position(0.0, 0.0, kInPlaneLI, 0.0, kRotationVO, 0.0, kDepthVO, 0.0);
    CleatAttributes("WK1K\\1", props);
    cleat = qz_beam("QELM-RON-WK1K", RailPoint(x0, 67.0, wS / 2.0), RailPoint(x0, 2.0, wS / 2.0));
  } else {
    qz_position(0.0, 0.0, kInPlaneRE, 0.0, kRotationHI, 0.0, kDepthHI, 0.0);
    CleatAttributes("WK1E\\1", props);
    cleat = qz_beam("QELM-RON-WK1E", RailPoint(x0, 2.0, -wS / 2.0), RailPoint(x0, 67.0, -wS / 2.0));
  }
  const qz_profile_data_s cleatData = ProfileOf(cleat);
  const double hC = Height(cleatData), wC = Width(cleatData), tC40 = Thickness40(cleatData);
  SetPlaneToPart(cleat);
  MoveTo(0.0, -hC / 2.0, 0.0);
  // On side 1 the beam was drawn from 67 down to 2, so its own origin is at the other end. Moving
  // by the length and turning lets the strip and notch be measured from the y = 2 end on both
  // sides.
  if (side == 1) qz_set_turned_plane(kWk1Length, 0.0, 0.0, 0, 3, 0);

  // The strip rising at 30 degrees from the cleat's base line to its far end.
  const double rad = M_PI / 180.0;
  // (65 - 30.359) * tan 30 gives a rise of 20.
  const double rise = (kWk1Length - kStripStart) * std::tan(kStripAngle * rad);
  // Dividing by sine and cosine keeps the strip tC40 thick square to its slope: a thickness of 2
  // needs 4 along the base and about 2.31 upright at the far end.
  geo_point_s* strip[4] = {RailPoint(kStripStart - tC40 / std::sin(kStripAngle * rad), 0.0, 0.0),
                           RailPoint(kStripStart, 0.0, 0.0), RailPoint(kWk1Length, rise, 0.0),
                           RailPoint(kWk1Length, tC40 / std::cos(kStripAngle * rad) + rise, 0.0)};
  // The cleat is trimmed along the strip's outer edge before the union, so the cut does not touch
  // the strip plate.
  qz_line_cut(cleat, strip[0], strip[3]);
  qz_part_attributes("CL\\1", props->StripPlateNumbering, "Cleat", "S450", props->CleatAttributeValue, 1);
  qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthMI, 0.0);
  qz_polygon_s outline{};
  qz_polygon(4, strip, &outline);
  const int plate = qz_polygon_plate(wC, &outline);
  // From here on the joined part is addressed by the cleat's id; the plate's id is not used again.
  qz_part_union(plate, cleat);

  // The notch: cut by a plate made for the purpose and deleted again.
  MoveTo(0.0, 0.0, 20.0 * d);
  // The status stays on for later objects until it is reset, so it encloses just the making, use
  // and deletion of the cutter.
  qz_set_temporary_object_status(1);
  geo_point_s* notch[4] = {RailPoint(0.0, 43.0, 0.0), RailPoint(20.0, 43.0, 0.0), RailPoint(20.0, 81.0, 0.0),
                           RailPoint(0.0, 81.0, 0.0)};
  qz_polygon_s rectangle{};
  qz_polygon(4, notch, &rectangle);
  // The cutter is 5 thicker than the cleat's own thickness.
  const int cutter = qz_polygon_plate(tC40 + 5.0, &rectangle);
  qz_cut(cutter, cleat);
  qz_delete_object(cutter);
  qz_set_temporary_object_status(0);

  const int rotation = d > 0.0 ? kRotationHI : kRotationVO;
  const int cleatAndSection[2] = {cleat, section};
  const RailBoltGroup strut = {"Cleat-Strut Bolts", 12.0, tC40 + Thickness32(railData) + 100.0, RAIL_BOLTS};
  geo_point_s* p1 = RailPoint(33.0, 0.0, 0.0);
  geo_point_s* p2 = RailPoint(33.0, hC, 0.0);
  CreateRailBoltGroup(strut, p1, p2, rotation, 2, cleatAndSection, {{hC - 18.0, 15.0 * d}});
  CreateRailBoltGroup(strut, p1, p2, rotation, 2, cleatAndSection, {{hC - 18.0, -15.0 * d}});
  if (bolt_flag) {
    TurnAboutX(d > 0.0 ? 2 : 4);
    const RailBoltGroup group = {"Cleat-Rail Bolts", 12.0, tC40 + Thickness40(sectionData) + 100.0, RAIL_BOLTS};
    geo_point_s* r1 = RailPoint(0.0, 0.0, 0.0);
    geo_point_s* r2 = RailPoint(40.0, 0.0, 0.0);
    const int cleatAndRail[2] = {cleat, rail};
    CreateRailBoltGroup(group, r1, r2, rotation, 2, cleatAndRail, {{18.0, -20.0 * d}});
    // Only for unequal heights does the rail get this group by itself near its other edge; with
    // equal heights CreateRailCleatType3 sets a second cleat there, which brings its own bolts.
    if (std::fabs(hR - hS) >= 0.005) CreateRailBoltGroup(group, r1, r2, rotation, 1, &rail, {{hR - 22.0, -20.0 * d}});
  }
  SetPurlinProfAttribute(cleat, rail);
  saved.restore();
  return cleat;
}
