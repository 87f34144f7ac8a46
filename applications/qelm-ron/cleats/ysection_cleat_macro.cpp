// Macro 11, the Y-section cleat; see ysection_cleat_macro.h.
#include "applications/qelm-ron/cleats/ysection_cleat_macro.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/cleats/rail_cleat_steps.h"
#include "applications/qelm-ron/common/cleat_tables.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/profile_checks.h"
#include "applications/qelm-ron/common/table_file.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_weld.h"

namespace {

const char kYSection[] = "QELM-RON-Y140/150";
constexpr int kYObjectTypePart = 2;
constexpr double kMaxCleatLength = 450.0;
constexpr double kStandardShortLength = 126.0;
constexpr double kEndClearance = 3.0;
constexpr double kDefaultBackmark = 50.0;
constexpr double kYOnFace = 0.01;
constexpr int kTurnCode2 = 2, kTurnCode4 = 4;
// The two bolts into the Y-section's web stand at these distances along P y from its edge, wherever the cleat
// lies, in holes this much wider than the bolt.
constexpr double kYSectionBolts[2] = {20.0, 100.0};
constexpr double kYSectionBoltTolerance = 2.0;
// The end cut of a standard cleat runs this far along P y over the cleat's width.
constexpr double kEndCutAlong = 20.0;

// The macro object's attributes.
struct YSectionAttributes {
  double cleatLength, boltBackmark, bendLength;
  int boltedWelded, boltSize, columnBoltedWelded;
  char boltStandard[QZ_ATTRIBUTE_VALUE_TEXT_SIZE], cleatProfile[QZ_ATTRIBUTE_VALUE_TEXT_SIZE];

  explicit YSectionAttributes(int macro) {
    qz_get_attribute_double("CleatLength", macro, &cleatLength);
    qz_get_attribute_int("BoltedWelded", macro, &boltedWelded);
    qz_get_attribute_int("BoltSize", macro, &boltSize);
    qz_get_attribute_string("BoltStandard", macro, boltStandard, sizeof boltStandard);
    qz_get_attribute_string("CleatProfile", macro, cleatProfile, sizeof cleatProfile);
    qz_get_attribute_double("BoltBackmark", macro, &boltBackmark);
    qz_get_attribute_double("BendLength", macro, &bendLength);
    qz_get_attribute_int("ColumnBoltedWelded", macro, &columnBoltedWelded);
  }
  bool bolted() const { return boltedWelded == 0 || boltedWelded == 2; }
  // The sixth bolt attribute of the Y-section bolts.
  int boltOption() const { return boltedWelded == 2 ? 1 : 0; }
};

int Refuse(const RailPlane& saved, const char* printed, int message) {
  if (printed) std::fputs(printed, stdout);
  saved.restore();
  qz_joint_message(message, 1);
  return 0;
}

bool IsPart(int id) {
  int type = 0;
  return id > 0 && qz_get_object_type(id, &type) && type == kYObjectTypePart;
}

bool AxesParallel(int a, int b) {
  qz_plane_s pa{}, pb{};
  qz_part_coord_system(a, &pa);
  qz_part_coord_system(b, &pb);
  return qz_lines_parallel(qz_line_s{pa.origin, pa.x_point}, qz_line_s{pb.origin, pb.x_point}) != 0;
}

// Where the holes of the Y-section bolts lie against the cleat's leg on the web, which runs along P y from
// y1 - Lc (plus the run of a standard cleat's end cut across the leg's thickness) to the column face at y1, where a
// bolted standard cleat's tab, `tab` thick, closes the angle's end across the bolts' line.
enum class BoltFit { kOnTheCleat, kBeyondTheFace, kBeforeTheCleat };
BoltFit BoltsOnTheCleat(double y1, double Lc, double endCut, double tab, double hole) {
  const double first = kYSectionBolts[0] - hole / 2, last = kYSectionBolts[1] + hole / 2;
  // The far hole must end before the face (and the tab) however long the cleat: the column stands too near.
  if (ClearlyBelow(y1 - tab, last)) {
    std::fprintf(stderr,
                 "Y-section cleat: the column face at %.1f from the Y-section's edge (less a tab %.1f thick) leaves "
                 "no room for the bolt hole reaching %.1f; nothing is made\n",
                 y1, tab, last);
    return BoltFit::kBeyondTheFace;
  }
  const double start = y1 - Lc + endCut;
  if (BeyondRounding(start, first)) {
    std::fprintf(stderr,
                 "Y-section cleat: a cleat %.1f long from the column face at %.1f starts at %.1f, after the bolt "
                 "hole from %.1f; \"CleatLength\" of at least %.1f holds both bolts; nothing is made\n",
                 Lc, y1, start, first, y1 - first + endCut);
    return BoltFit::kBeforeTheCleat;
  }
  return BoltFit::kOnTheCleat;
}

void CleatPartAttributes(const char* second) {
  qz_part_attributes("Cleat\\1", second, "Cleat", "S450", 99, 1);
}

// One bolt group along (0, 0, 0)-(0, length, 0) of the current plane: bolts at the given x along it, across 0.
void BoltsAlongY(double length, int count, const double* xs, int part_count, const int* parts) {
  qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthMI, 0.0);
  qz_screw_positions_s positions{};
  for (int i = 0; i < count; ++i) positions.x[positions.number++] = xs[i];
  qz_screws(RailPoint(0.0, 0.0, 0.0), RailPoint(0.0, length, 0.0), part_count, parts, positions);
}

}  // namespace

int YSectionCleatMacro11(qz_macro_s* request) {
  if (!request) return 0;
  const RailPlane saved;
  const int macro = request->id;
  int ysection = 0, column = 0;
  qz_get_macro_input_first(macro, 1, &ysection);
  qz_get_macro_input_first(macro, 2, &column);
  const YSectionAttributes at(macro);
  if (!CheckPartProfileAllowed(ysection)) return Refuse(saved, nullptr, CR_MSG_PART_NOT_USABLE);
  const bool userCleat = at.cleatProfile[0] != '\0';
  const double D = at.boltSize == 0 ? 12.0 : 16.0;

  char yName[QZ_PROFILE_NAME_SIZE + 4] = {};
  qz_part_profile(ysection, yName);
  if (!IsPart(ysection) || !IsPart(column) || std::strcmp(yName, kYSection) != 0)
    return Refuse(saved, "No valid members selected\n", YSECTION_MSG_NO_VALID_MEMBERS);
  if (!AxesParallel(ysection, column))
    return Refuse(saved, "Secondary not parallel to primary\n", YSECTION_MSG_NOT_PARALLEL);
  // The Y-section picked as the column too: no column face stands before it, so refused before anything is made
  // as a column the line along P y misses is, the cause on standard error.
  const int picks[2] = {ysection, column};
  if (qz_id_given_twice(picks, 2, nullptr, nullptr)) {
    ReportRunCause("macro", request->number, "nothing is made",
                   "%d is picked twice, as the Y-section and as the column", ysection);
    return Refuse(saved, "ERROR: Invalid members Position\n", YSECTION_MSG_INVALID_POSITION);
  }

  qz_profile_data_s yd{}, columnData{};
  qz_profile_data(ysection, &yd);
  qz_profile_data(column, &columnData);
  const double d = yd.dims[0], b = yd.dims[1], tY = yd.dims[2], tf = columnData.dims[3];
  SetPlaneToPart(ysection);
  geo_point_s picked{};
  qz_get_macro_input_point(macro, 3, &picked);
  MoveTo(picked.x, -d / 2.0, -b / 2.0);
  const RailPlane P;

  const qz_polygon_s face = CutPartWithLine(column, 0.0, 0.0, 0.0, 0.0, 1000.0, 0.0);
  if (face.count < 1 || !face.points[0])
    return Refuse(saved, "ERROR: Invalid members Position\n", YSECTION_MSG_INVALID_POSITION);
  // The cleat runs from the face back along P y to the Y-section's edge at P y 0, so the column must stand wholly in
  // front of that edge. A Y-section drawn the other way up turns its section, and P y then points away from the
  // column: the line starts in (or behind) the column and its first point is a back face, not the face toward the
  // Y-section, which would make a cleat too short for its bolts. Refused as when the line misses the column.
  geo_extrema_s columnBox{};
  qz_part_extrema(column, &columnBox);
  if (ClearlyBelow(columnBox.ymin, 0.0))
    return Refuse(saved, "ERROR: Invalid members Position\n", YSECTION_MSG_INVALID_POSITION);
  const geo_point_s F = *face.points[0];
  const double y1 = F.y;
  // Where the face ends along -z: the first crossing of the line down the face. The line starts on the face, and a
  // crossing there is the face itself, not its end.
  const qz_polygon_s down = CutPartWithLine(column, F.x, F.y, F.z, F.x, F.y - 0.5, F.z - 450.0);
  const geo_point_s* G0 = nullptr;
  for (int i = 0; i < down.count && i < QZ_POLYGON_MAX && !G0; ++i)
    if (down.points[i] && std::fabs(down.points[i]->z - F.z) > kYOnFace) G0 = down.points[i];
  const bool k = G0 != nullptr;
  const bool bendSet = !qz_unset(at.bendLength);
  if (userCleat && bendSet && k && at.bendLength > std::fabs(G0->z))
    return Refuse(saved, "ERROR: Bend Length illegal\n", YSECTION_MSG_BEND_LENGTH);

  double Lc = at.cleatLength;
  if (qz_unset(Lc) && !NearlyEqual(y1, kStandardShortLength)) Lc = y1 - kEndClearance;
  // Unset here only with the face at 126: no length to make a cleat of.
  if (qz_unset(Lc) || (userCleat ? std::fabs(Lc) : Lc) > kMaxCleatLength)
    return Refuse(saved, "ERROR: Maximum cleat length is 450 mm\n", YSECTION_MSG_TOO_LONG);

  char profile[QZ_ATTRIBUTE_VALUE_TEXT_SIZE + 4] = {}, second[QZ_ATTRIBUTE_VALUE_TEXT_SIZE + 4] = {};
  if (userCleat) {
    std::snprintf(profile, sizeof profile, "%s", at.cleatProfile);
    std::snprintf(second, sizeof second, "%s\\1", at.cleatProfile);
  } else {
    const bool shortCleat = NearlyEqual(Lc, kStandardShortLength);
    const char* family = shortCleat ? (at.bolted() ? "WL120K" : "WL120") : (at.bolted() ? "WL120KR" : "WL120R");
    std::snprintf(profile, sizeof profile, "QELM-RON-%s", family);
    std::snprintf(second, sizeof second, "%s\\1", family);
  }
  qz_profile_data_s cd{};
  qz_profile_data_by_name(profile, &cd);
  const double bc = cd.dims[1], tc = cd.dims[2];
  // A bolted standard cleat's record gives its tab, which closes the angle's end at the column face.
  Cleat record{};
  const bool tabbed = at.bolted() && !userCleat;
  TableSource source;
  bool recordRead = tabbed && ReadCleatData(profile, &record, &source) == 0;
  // The column bolt passes through the tab square to it, the record's bolt position from the tab's edge on the
  // column face (the outline's y = 0) into the tab (toward -y) on the tab's middle line (x = 0): a tab that does
  // not hold it (mirrored, or shifted by a stray field) is no tab of the table, and the cleat goes on as without
  // its record.
  if (recordRead && OutlinesAPlate(record) &&
      !TabHoldsHoles(record, source, profile,
                     {{0.0, -record.ColumnBoltPosition, record.ColumnBoltDiameter + record.ColumnBoltTolerance}})) {
    recordRead = false;
    record = Cleat{};
  }
  const double tabThickness = recordRead && OutlinesAPlate(record) ? record.TabThickness : 0.0;
  switch (BoltsOnTheCleat(y1, Lc, userCleat ? 0.0 : kEndCutAlong * tc / bc, tabThickness,
                          D + kYSectionBoltTolerance)) {
    case BoltFit::kBeyondTheFace:
      return Refuse(saved, "ERROR: Invalid members Position\n", YSECTION_MSG_INVALID_POSITION);
    case BoltFit::kBeforeTheCleat:
      return Refuse(saved, nullptr, YSECTION_MSG_TOO_LONG);
    case BoltFit::kOnTheCleat:
      break;
  }

  CleatPartAttributes(second);
  qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthHI, 0.0);
  int cleat = 0;
  if (!userCleat) {
    cleat = qz_beam(profile, RailPoint(0.0, y1, 0.0), RailPoint(0.0, y1 - Lc, 0.0));
    MoveTo(0.0, y1 - Lc, 0.0);
    geo_point_s* A = RailPoint(0.0, 0.0, 0.0);
    geo_point_s* B = RailPoint(0.0, 20.0, -bc);
    TurnAboutY(kTurnCode2);
    qz_line_cut(cleat, A, B);
    P.restore();
  } else {
    geo_point_s* Q[3] = {RailPoint(0.0, y1 - Lc, 0.0), RailPoint(0.0, y1, 0.0), nullptr};
    if (at.bolted()) {
      if (k) {
        Q[2] = RailPoint(0.0, G0->y, bendSet ? -at.bendLength : G0->z);
      } else {
        Q[2] = RailPoint(0.0, columnBox.ymin, bendSet ? -at.bendLength : columnBox.zmin);
      }
    }
    qz_polygon_s polygon{};
    qz_polygon(at.bolted() ? 3 : 2, Q, &polygon);
    cleat = qz_polybeam(profile, &polygon);
  }

  bool columnBolt = at.bolted();
  if (tabbed) {
    if (!recordRead) {
      // Without its record the cleat has no tab and the column bolt no size: neither is made.
      std::fprintf(stderr, "Y-section cleat: no \"Cleat.dat\" record for %s: no tab and no column bolt\n", profile);
      columnBolt = false;
    }
    MoveTo(0.0, y1, -tc);
    TurnAboutX(kTurnCode4);
    geo_point_s* outline[kTablePairCount] = {};
    const int n = record.PointCount < kTablePairCount ? record.PointCount : kTablePairCount;
    for (int i = 0; i < n; ++i) outline[i] = RailPoint(record.OutlineA[i], record.OutlineB[i], 0.0);
    CleatPartAttributes(second);
    qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthVO, 0.0);
    qz_polygon_s polygon{};
    qz_polygon(n, outline, &polygon);
    const int tab = n > 0 ? qz_polygon_plate(record.TabThickness, &polygon) : 0;
    P.restore();
    if (tab) qz_part_union(tab, cleat);
    // The column bolt goes through the tab: a record of no tab (thickness 0 or no outline) leaves it nothing to
    // pass through, so it is not made.
    if (columnBolt && !OutlinesAPlate(record)) {
      ReportBadTable(source.path.c_str(), source.line,
                     "the record of %s outlines no tab for the Y-section cleat's column bolt: none made", profile);
      columnBolt = false;
    }
  } else if (!at.bolted()) {
    qz_welding_attributes(10, 6.0, 0.0, 0.0, 0.0, 0, 0, 6.0, 0.0, 0.0, 0.0, 0, "", 0, 1, 0);
    qz_weld_position_s direction{};
    qz_welding_direction(3, &direction);
    qz_welding(column, 1, &cleat, &direction);
  }

  // Two bolts into the Y-section's web.
  MoveTo(0.0, 0.0, -tc);
  qz_screw_attributes("Cleat_YSection", D, tY + tc + 100.0, at.boltStandard, kYSectionBoltTolerance, at.boltOption(),
                      0.0, 0.0, 0, QZ_DEFAULT, 0.0, 1);
  const int toYSection[2] = {cleat, ysection};
  BoltsAlongY(Lc, 2, kYSectionBolts, 2, toYSection);
  P.restore();

  if (columnBolt) {
    // One bolt into the column face, through the tab (its thickness) or the user cleat's bend.
    const double e = record.TabThickness;
    MoveTo(0.0, y1 - e, -tc);
    TurnAboutX(kTurnCode2);
    if (userCleat) {
      qz_screw_attributes("Cleat_YSection", D, tY + tc + 100.0, at.boltStandard, 0.0, at.boltOption(), 0.0, 0.0, 0,
                          QZ_DEFAULT, 0.0, 1);
    } else {
      qz_screw_attributes("Cleat_YSection", static_cast<int>(record.ColumnBoltDiameter), tY + tc + 100.0,
                          at.boltStandard, record.ColumnBoltTolerance, at.columnBoltedWelded, 0.0, 0.0, 0, QZ_DEFAULT,
                          0.0, 1);
    }
    const double x =
        userCleat ? (qz_unset(at.boltBackmark) ? kDefaultBackmark : at.boltBackmark) : record.ColumnBoltPosition;
    const int toColumn[2] = {column, cleat};
    BoltsAlongY(e + tf + 50.0, 1, &x, 2, toColumn);
    P.restore();
  }

  qz_insert_attribute_string("PurlinProf", cleat, yName);
  saved.restore();
  return 1;
}
