// The Ternik and Mordax eaves restraint bodies, one course with the range's
// differences; see restraint_bodies.h.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/object_relations.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/table_file.h"
#include "applications/qelm-ron/eaves/eaves_host_codes.h"
#include "applications/qelm-ron/eaves/member_gauges.h"
#include "applications/qelm-ron/eaves/restraint_bodies.h"
#include "applications/qelm-ron/eaves/restraint_bolts.h"
#include "applications/qelm-ron/eaves/restraint_data.h"
#include "applications/qelm-ron/eaves/restraint_geometry.h"
#include "applications/qelm-ron/eaves/restraint_parts.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"

namespace {

constexpr int kTextSize = 80;
constexpr double kAllowance = 6.0;
constexpr double kPackerRise = 30.0;
constexpr double kPurlinPackerDrop = 6.0;
constexpr double kFlangeCleatReach = 43.0;
constexpr double kCskEndDistance = 21.0;
constexpr double kMdxCskShift = 5.0;
constexpr double kHoleClearance = 2.0;  // a restraint bolt's hole over its diameter

bool Has(const char* text, const char* part) { return std::strstr(text, part) != nullptr; }

// The member's gauges, flange back marks and depth.
struct Gauges {
  double top = 0, bottom = 0, topFlange = 0, bottomFlange = 0, depth = 0;
  double spacing() const { return top - bottom; }
};

// With the bolt that goes through the member's lines, whose lines from a back-mark row must lie on its web and
// flange (reported with the row's line when they do not).
bool ReadGauges(int part, double boltDiameter, Gauges* g) {
  return GetMemberGauges(part, &g->top, &g->bottom, &g->topFlange, &g->bottomFlange, &g->depth, boltDiameter,
                         boltDiameter + kHoleClearance) == 0;
}

// The member's plane turned about its x toward the other member's origin; the
// factor 1 / cos of its y point's angle. *turned when the turn reversed y.
double TurnTowards(int member, const RestraintSystem& own, const geo_point_s* other, bool* turned) {
  SetPlaneToPart(member);
  *turned = TurnPlaneSquareTo(other->y, other->z);
  return 1.0 / std::cos(std::atan2(own.yPoint->z, own.yPoint->y));
}

// The profile's "CSK" form where a countersunk bolt meets a face toward +z of
// a lipped C: the face moves by the flange lip less the wall, the end
// distance grows by 21.
struct CleatChoice {
  std::string profile;
  double endDistance;
};

enum class Range { Ternik, Mordax };

struct Call {
  Range range;
  int eaves, purlin;
  const geo_point_s* pick;
  const double* referenceX;
  int attributeObject, type, stiffenerOption;
  RestraintStrutTexts texts;
  int partAttribute;
  int holeSelector;
  const char* eavesBoltStandard;
  const char* purlinBoltStandard;
  int* flags;
};

bool IsFlangeType(int type) { return type == 4 || type == 8; }

// The purlin side of a hole on the purlin's upper line (above its axis): its cleat runs down from it.
constexpr int kUpperLineSide = -1;

// Types 4 and 8 stand the strut on the purlin's line down to the eaves member's bottom flange and bolt its foot
// cleat there through the flange, at the flange's back mark. Type 4's strut, and type 8's on the purlin's near face,
// bears on the purlin cleat's flat leg (its line moved off the web by the cleat's thickness). Type 4's stops its first
// DeltaX above the flange's underside; its foot's flat leg lies under the flange from the web face's line toward -z of
// the eaves member's system, and its upright leg rises beside the flange against the strut's outer face
// (Type4FootFlatLeg). Type 8's strut stops above the flange (its eaves-end offset), so its foot stands on the flange's
// inner face with its upright leg against the strut's outer face on the line (its upright leg beyond the line, as type
// 4's), and its flat leg runs from there under the strut toward the flange bolts (Type8FootTowardPlusZ). Whether the
// flange bolts' holes lie within that leg, for the line from the purlin's hole moved by rise along y at face z (the
// purlin's system, the work plane, as it is again afterwards): a purlin standing beside the flange on the leg's far
// side puts the foot off the bolts.
struct FlangeFoot {
  int type;
  double leg, beyond, boltLevel, holeRadius;
};

// Whether the strut of the flange types bears on the purlin cleat's flat leg: type 4's always; type 8's on the
// purlin's near face, where the cleat lies on the web the strut's line starts from (on the far face the strut's
// line is set off by the row's DeltaX instead).
bool StrutBearsOnThePurlinCleat(int type, bool purlinFarFace) {
  return type == 4 || (type == 8 && !purlinFarFace);
}

// Type 4's foot (an angle drawn "UN", so its flat leg runs along its profile's first dimension with the second's
// thickness, its upright leg along the second with the fourth's): how far its flat leg reaches across the flange.
// Either type's foot: how far past the strut's line its upright leg stands (its fourth dimension, else its third;
// type 8's, drawn "VO", has its flat leg along the second dimension).
double Type4FootFlatLeg(const qz_profile_data_s& foot) { return foot.dims[0]; }
double FootUprightThickness(const qz_profile_data_s& foot) {
  return foot.dims[3] > 0 ? foot.dims[3] : foot.dims[2];
}

// The line's z in the eaves member's system, for the line from the purlin's hole moved by rise along y at face z
// of the purlin's system (the work plane, as it is again afterwards).
double LineAcrossEaves(int purlin, int eaves, const RestraintSystem& eavesSystem, const geo_point_s* hole,
                       double rise, double faceZ) {
  geo_point_s* start = nullptr;
  qz_point(&start, hole->x, hole->y + rise, faceZ);
  SetPlaneToPart(eaves);
  const double line = start->z - eavesSystem.origin->z;
  SetPlaneToPart(purlin);
  return line;
}

// Type 8's foot runs from the strut's line toward the flange bolts, whichever side of the line they stand on (a
// member drawn from either end, or seen from either side, gets the same foot).
bool Type8FootTowardPlusZ(double line, double boltLevel) { return OnOrBeyond(boltLevel, line); }

bool FootTakesFlangeBolts(const FlangeFoot& foot, double line) {
  double legStart = line + foot.beyond - foot.leg;
  if (foot.type == 8)
    legStart = Type8FootTowardPlusZ(line, foot.boltLevel) ? line - foot.beyond : line + foot.beyond - foot.leg;
  return OnOrBeyond(foot.boltLevel - foot.holeRadius, legStart) &&
         OnOrBeyond(legStart + foot.leg, foot.boltLevel + foot.holeRadius);
}

// Whether the line from a to b (the current work plane) meets any of the part's material.
bool LineMeetsPart(int part, geo_point_s* a, geo_point_s* b) {
  qz_polygon_s cut{};
  double flag = 0.0;
  qz_part_with_line_cut(part, a, b, &cut, &flag);
  return cut.count != 0;
}

// Type 8's foot lies on the bottom flange's inner face, its flat leg from the strut's line toward the flange bolts.
// That leg must meet nothing of the member on its way: where the web stands in from the flange's edge and the
// strut comes down behind it, the bolts lie beyond the web and the foot cannot reach them. For the line from the
// purlin's hole moved by rise along y at face z of the purlin's system (the work plane, as it is again afterwards).
bool Type8FootLegIsClear(int purlin, int eaves, const qz_profile_data_s& eavesProfile,
                         const RestraintSystem& eavesSystem, const geo_point_s* hole, double rise, double faceZ,
                         const FlangeFoot& foot) {
  geo_point_s* start = nullptr;
  qz_point(&start, hole->x, hole->y + rise, faceZ);
  SetPlaneToPart(eaves);
  const double line = start->z - eavesSystem.origin->z;
  const double toward = Type8FootTowardPlusZ(line, foot.boltLevel) ? 1.0 : -1.0;
  const double level = eavesSystem.origin->y - eavesProfile.dims[0] / 2 + eavesProfile.dims[2] + 1.0;
  geo_point_s *a = nullptr, *b = nullptr;
  // From just inside the foot's outer face, its upright leg's thickness beyond the line (a face lying on the web is
  // no crossing), to the leg's end.
  qz_point(&a, start->x, level, start->z + (0.5 - foot.beyond) * toward);
  qz_point(&b, start->x, level, start->z + (foot.leg - foot.beyond) * toward);
  const bool clear = !LineMeetsPart(eaves, a, b);
  SetPlaneToPart(purlin);
  return clear;
}

// The strut of types 4 and 8 comes down from the purlin to the eaves member's bottom flange, its section standing
// out from its line on the purlin's face by `reach` toward the face side. It must pass both members, not run
// through them: vertical lines through the section's span must meet none of the eaves member's material (its top
// flange, lip or web) from above the member down to just over the bottom flange's inner face, nor any of the
// purlin's (a lipped C whose flanges face the eaves member would hold the strut between them) from the line's start
// down to there. The purlin's system is the work plane, as it is again afterwards.
bool StrutPassesBothMembers(int purlin, int eaves, const qz_profile_data_s& eavesProfile, const geo_point_s* hole,
                            double rise, double faceZ, double reach) {
  geo_point_s *near = nullptr, *far = nullptr;
  qz_point(&near, hole->x, hole->y + rise, faceZ);
  qz_point(&far, hole->x, hole->y + rise, faceZ + reach);
  SetPlaneToPart(eaves);
  const double top = eavesProfile.dims[0] / 2 + 10.0, low = -eavesProfile.dims[0] / 2 + eavesProfile.dims[2] + 1.0;
  // From just inside the strut's face on the line (a face lying on the member's edge is no crossing) to its far
  // edge, every 5 mm or less.
  const double from = near->z + (far->z > near->z ? 0.5 : -0.5), span = far->z - from;
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(span) / 5.0)));
  bool clear = true;
  for (int i = 0; i <= steps && clear; ++i) {
    const double z = from + span * i / steps;
    for (int member : {eaves, purlin}) {
      geo_point_s *a = nullptr, *b = nullptr;
      qz_point(&a, near->x, member == eaves ? top : near->y, z);
      qz_point(&b, near->x, low, z);
      clear = clear && !LineMeetsPart(member, a, b);
    }
  }
  SetPlaneToPart(purlin);
  return clear;
}

// With one bolt line on the purlin there is no second line for the cleat to span: the strut stands off the line by
// its offset and its upright leg (the section's first dimension) reaches back toward the line and past it. On a
// section whose flange and lip face the strut that leg can cross them on its way out. Whether lines along z at each
// level of the leg, from just off the web's face (face z, toward zDir) out past the purlin's widest flange, meet
// none of the purlin's material; the leg from level `line` to `end` (the purlin's system, the work plane), each
// end taken from just inside (a leg face lying on a flange's inner face is no crossing).
bool StrutLegLeavesThePurlin(int purlin, const qz_profile_data_s& purlinProfile, double x, double line, double end,
                             double faceZ, int zDir) {
  const double reach = 2.0 * std::max(purlinProfile.dims[1], purlinProfile.dims[6]) + 10.0;
  const double toward = end > line ? 1.0 : -1.0, from = line + 0.5 * toward, span = end - 0.5 * toward - from;
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(span) / 5.0)));
  for (int i = 0; i <= steps; ++i) {
    geo_point_s *a = nullptr, *b = nullptr;
    qz_point(&a, x, from + span * i / steps, faceZ + 0.5 * zDir);
    qz_point(&b, x, from + span * i / steps, faceZ + reach * zDir);
    if (LineMeetsPart(purlin, a, b)) return false;
  }
  return true;
}

// The stiffener is a channel laid on the web's face, its flanges over the top flange and under the bottom one. Where
// the bottom flange reaches behind the web (the firm's eaves beam has its web set in), no channel can pass under
// it: the stiffener then bears on the web and stops on that flange, cut at the flange's inner face, which a
// vertical line through the stiffener's web finds from below. Answers whether it was cut. The eaves member's
// system is the work plane.
bool StopStiffenerOnTheBottomFlange(int eaves, int stiffener, const geo_point_s* point,
                                    const RestraintSystem& eavesSystem, double depth) {
  qz_profile_data_s section{};
  qz_profile_data(stiffener, &section);
  const double z = point->z + section.dims[2] / 2;  // the stiffener's web is drawn from the point toward +z
  geo_point_s *below = nullptr, *middle = nullptr;
  qz_point(&below, point->x, eavesSystem.origin->y - depth / 2 - 10.0, z);
  qz_point(&middle, point->x, eavesSystem.origin->y, z);
  qz_polygon_s cut{};
  double flag = 0.0;
  qz_part_with_line_cut(eaves, below, middle, &cut, &flag);
  if (cut.count < 2) return false;
  geo_point_s *a = nullptr, *b = nullptr;
  // Drawn toward +x, the cut keeps the side above the flange's inner face.
  qz_point(&a, point->x - 100.0, cut.points[1]->y, z);
  qz_point(&b, point->x + 100.0, cut.points[1]->y, z);
  return qz_line_cut(stiffener, a, b) != 0;
}

// The end of a cleat line on the member's upper gauge line. The packer and the stiffener hang down from a point
// above it, so they cover both bolt lines whichever line the cleat started from.
const geo_point_s* UpperEnd(const qz_line_s& line) { return line.p2->y >= line.p1->y ? line.p2 : line.p1; }

// The Mordax face rules of one cleat (purlin or eaves end).
CleatChoice MordaxCleat(const char* profile, double endDistance, const char* ownStandard, int zDir,
                        const qz_profile_data_s& member, const char* otherStandard, const char* strutName,
                        bool purlinEnd, double* zShift) {
  CleatChoice c{profile, endDistance};
  if (Has(ownStandard, "CSK") && zDir == 1 && member.type == kCType) {
    *zShift += member.dims[6] - member.dims[2];
    c.endDistance += kCskEndDistance;
    c.profile += "CSK";
  }
  const char* names[] = {"PURLIN-TIE", "STRUT", "ANTI_SAG", "APEX_CHANNEL"};
  bool named = false;
  for (const char* n : names)
    if (std::strcmp(strutName, n) == 0 && (purlinEnd || std::strcmp(n, "ANTI_SAG") == 0)) named = true;
  if (c.profile.compare(0, 3, "MDX") == 0 && Has(otherStandard, "CSK") && named) {
    *zShift += kMdxCskShift;
    c.profile += "CSK";
  }
  return c;
}

int Run(const Call& k) {
  CrWorkPlaneKeeper saved;
  const bool mordax = k.range == Range::Mordax;
  const int type = k.type;
  int factory = 0;
  if (mordax) qz_get_attribute_int("Factory", k.attributeObject, &factory);
  RestraintSystem purlinSystem = RestraintSystemOf(k.purlin), eavesSystem = RestraintSystemOf(k.eaves);
  qz_profile_data_s purlinProfile{}, eavesProfile{};
  qz_profile_data(k.purlin, &purlinProfile);
  qz_profile_data(k.eaves, &eavesProfile);
  if (mordax) {
    if (purlinProfile.type == 0) purlinProfile.type = kZType;
    if (eavesProfile.type == 0) eavesProfile.type = kZType;
  }
  SetPlaneToPart(k.purlin);
  const double diameter = mordax ? 12.0 : 16.0;

  char boltGrade[kTextSize] = {}, eavesBoltGrade[kTextSize] = {};
  if (!mordax) qz_get_attribute_string("boltgrade", k.attributeObject, boltGrade, sizeof boltGrade);
  const bool eavesGradeSet =
      qz_get_attribute_string("eavesboltgrade", k.attributeObject, eavesBoltGrade, sizeof eavesBoltGrade) != 0;
  if (mordax) {
    if (!eavesGradeSet || k.stiffenerOption == 0) eavesBoltGrade[0] = '\0';
  } else if (!eavesGradeSet ||
             (k.stiffenerOption == 0 && purlinProfile.type != kCType && eavesProfile.type != kCType)) {
    std::snprintf(eavesBoltGrade, sizeof eavesBoltGrade, "%s", boltGrade);
  }
  const char* purlinStandard = mordax ? k.purlinBoltStandard : boltGrade;
  const char* eavesStandard = mordax ? k.eavesBoltStandard : eavesBoltGrade;
  const bool keepFlags = mordax ? (type == 2 || type == 3 || type == 7 || type == 10) : type == 2;
  if (!keepFlags) k.flags[0] = k.flags[1] = 0;

  // The purlin.
  Gauges purlinGauges, eavesGauges;
  if (!ReadGauges(k.purlin, diameter, &purlinGauges)) return kRestraintNoGauges;
  const MemberBackMark purlinRow = LastMemberGaugeRow();
  geo_point_s* purlinHole = nullptr;
  int purlinGroup = 0;
  FindWebHole(k.purlin, k.pick, diameter, purlinGauges.top, purlinGauges.bottom, &purlinHole, &purlinGroup);
  char strutProfile[kRestraintFieldSize] = {};
  char cleatProfile[2][kRestraintFieldSize] = {};
  int Double = 0;
  double endDistance = 0, backMark = 0, strutOffset = 0, deltaX[3] = {};
  if (ReadRestraintData(mordax ? "MORDAX_Restraint.dat" : "TERNIK_Restraint.dat", purlinGauges.depth, type,
                        kRestraintRows, strutProfile, cleatProfile, &Double, &endDistance, &backMark, &strutOffset,
                        deltaX) != 0)
    return kRestraintNoRow;
  // The eaves member's lines too, before anything is made.
  if (!ReadGauges(k.eaves, diameter, &eavesGauges)) return kRestraintNoGauges;

  int boltStruct[2] = {kOrdinaryBoltKind, kOrdinaryBoltKind};
  const int purlinSide = purlinHole->y > 0 ? -1 : 1;
  if (mordax) {
    if (type != 7 && k.holeSelector == 1) boltStruct[0] = kMarkedBoltKind;
    if (type != 7 && k.holeSelector == 0) boltStruct[1] = kMarkedBoltKind;
  } else if (Double == 1) {
    boltStruct[purlinSide < 0 ? 1 : 0] = kMarkedBoltKind;
  }

  int purlinZDir = 0;
  double zShift = 0.0;
  if (FindPartFaceAlongZ(k.purlin, purlinHole->x, purlinHole->y, eavesSystem.origin->z, &purlinZDir, &zShift) != 0)
    return kRestraintNoFace;
  const bool purlinCskPacker = Has(boltGrade, "CSK") && purlinProfile.type == kCType;
  if (purlinCskPacker) zShift += kAllowance * purlinZDir;
  purlinHole->z = zShift;

  // The purlin cleat.
  const bool purlinFarFace = (purlinZDir == -1 && purlinProfile.type == kZType) ||
                             (purlinZDir == 1 && purlinProfile.type == kCType);
  CleatChoice purlinCleat{cleatProfile[1], endDistance};
  if (mordax) {
    const char* chosen = (type == 7 || type == 8) && purlinFarFace ? cleatProfile[0] : cleatProfile[1];
    purlinCleat = MordaxCleat(chosen, endDistance, k.purlinBoltStandard, purlinZDir, purlinProfile,
                              k.eavesBoltStandard, k.texts.name, true, &zShift);
  }
  // The strut's shift at the purlin end: types 7 and 8 on the purlin's far face.
  double purlinEndShift = 0.0;
  if ((type == 7 || type == 8) && purlinFarFace) {
    const double csk = mordax && Has(k.purlinBoltStandard, "CSK") ? purlinProfile.dims[6] : 0.0;
    purlinEndShift = purlinZDir * (deltaX[2] - deltaX[1] - csk);
  }
  // Types 4 and 8: a purlin standing so far beside the eaves member that the strut's foot would miss the flange
  // bolts, or so that the strut would run through the member, gets nothing (the answer of a member without a face
  // to meet), before any part is made.
  if (IsFlangeType(type)) {
    const Gauges& eaves = eavesGauges;
    qz_profile_data_s strut{}, foot{}, purlinCleatSection{};
    qz_section_data(strutProfile, &strut);
    qz_section_data(cleatProfile[0], &foot);
    qz_section_data(purlinCleat.profile.c_str(), &purlinCleatSection);
    const FlangeFoot flangeFoot{type, type == 4 ? Type4FootFlatLeg(foot) : foot.dims[1], FootUprightThickness(foot),
                                eaves.bottomFlange - eavesProfile.dims[1] / 2,
                                (EavesFlangeBoltDiameter(eavesProfile) + kHoleClearance) / 2};
    // The strut's line: on the purlin cleat's flat leg where the strut bears on it.
    const double rise = purlinSide * strutOffset;
    const double faceZ =
        zShift + purlinEndShift +
        (StrutBearsOnThePurlinCleat(type, purlinFarFace) ? purlinZDir * purlinCleatSection.dims[2] : 0.0);
    if (!FootTakesFlangeBolts(flangeFoot, LineAcrossEaves(k.purlin, k.eaves, eavesSystem, purlinHole, rise, faceZ)))
      return kRestraintNoFace;
    if (!StrutPassesBothMembers(k.purlin, k.eaves, eavesProfile, purlinHole, rise, faceZ,
                                   purlinZDir * std::max(strut.dims[0], strut.dims[1])))
      return kRestraintNoFace;
    if (type == 8 &&
        !Type8FootLegIsClear(k.purlin, k.eaves, eavesProfile, eavesSystem, purlinHole, rise, faceZ, flangeFoot))
      return kRestraintNoFace;
  }
  if (OneBoltLine(purlinGauges.spacing(), 0.0)) {
    qz_profile_data_s strut{};
    qz_section_data(strutProfile, &strut);
    const double line = purlinHole->y + purlinSide * strutOffset;
    if (!StrutLegLeavesThePurlin(k.purlin, purlinProfile, purlinHole->x, line, line - purlinSide * strut.dims[0],
                                 zShift + purlinEndShift, purlinZDir)) {
      char profile[QZ_PROFILE_NAME_SIZE] = {};
      qz_part_profile(k.purlin, profile);
      ReportBadTable(purlinRow.table.empty() ? "Zsleeve.dat" : purlinRow.table.c_str(), purlinRow.line,
                     "%s has one bolt line: the strut standing %g off it runs into the purlin; nothing is made",
                     profile, strutOffset);
      return kRestraintNoFace;
    }
  }
  int cleatId[2] = {0, 0}, packerId[2] = {0, 0};
  qz_line_s cleatLine{}, purlinCleatLine{};
  double cleatThickness = 0.0;
  // The row's Double shortens the Ternik purlin cleat to the strut offset, and the line it no longer reaches
  // bolts the purlin alone. The Mordax range bolts the strut (or drills it) on both lines whatever Double says,
  // so its cleat always spans the gauge spacing: a short cleat would leave the far line's bolts in the air.
  cleatId[1] = CreateRestraintCleat(1, purlinCleat.profile.c_str(), purlinHole, mordax ? 0 : Double,
                                    purlinCleat.endDistance,
                                    backMark, strutOffset, zShift, purlinZDir, purlinSide, k.referenceX,
                                    purlinGauges.spacing(), &cleatLine, &cleatThickness, k.flags[1]);
  purlinCleatLine = cleatLine;
  if (!mordax && purlinCskPacker) {
    geo_point_s* at = nullptr;
    qz_point_add(&at, UpperEnd(cleatLine), 0.0, kPackerRise, -kPurlinPackerDrop);
    packerId[1] = CreatePackerPlate(PackerSize(purlinGauges.spacing(), strutOffset), at, k.attributeObject,
                                    k.texts.material, k.partAttribute);
  }

  // The strut's start.
  double offset = strutOffset, shift = 0.0, purlinEndOffset = deltaX[1];
  qz_profile_data_s strutSection{};
  qz_section_data(strutProfile, &strutSection);
  bool turned = false;
  if (type == 5 || type == 6) {
    const double factor = TurnTowards(k.purlin, purlinSystem, eavesSystem.origin, &turned);
    purlinEndOffset = deltaX[1] * factor;
    if (type == 6) offset -= strutSection.dims[0] / 2 * factor;
  }
  if ((type == 7 || type == 8) && purlinFarFace) shift = purlinEndShift;
  // The strut comes down past the purlin cleat's flat leg, so it bears on that leg's face, not in it.
  if (StrutBearsOnThePurlinCleat(type, purlinFarFace)) shift += purlinZDir * cleatThickness;
  qz_line_s connectLine{};
  qz_point_add(&connectLine.p1, cleatLine.p1, 0.0, purlinSide * offset, shift);

  // The eaves member.
  SetPlaneToPart(k.eaves);
  geo_point_s* setting = nullptr;
  qz_point(&setting, k.pick->x, turned ? eavesGauges.top : eavesGauges.bottom, 0.0);
  geo_point_s* eavesHole = nullptr;
  int eavesGroup = 0;
  FindWebHole(k.eaves, setting, 0.5, eavesGauges.top, eavesGauges.bottom, &eavesHole, &eavesGroup);
  const int eavesSide = turned ? -1 : 1;
  int eavesZDir = 0;
  if (FindPartFaceAlongZ(k.eaves, eavesHole->x, eavesHole->y, purlinSystem.origin->z, &eavesZDir, &zShift) != 0)
    return kRestraintNoFace;
  eavesHole->z = zShift;

  double packerAllowance = 0.0, stiffenerAllowance = 0.0;
  int stiffenerAttribute = 0, packerFlag = 0;
  const bool eavesC = eavesProfile.type == kCType;
  if (k.stiffenerOption || (!mordax && eavesC)) {
    if (k.stiffenerOption && !qz_get_attribute_int("stiffener", k.attributeObject, &stiffenerAttribute))
      stiffenerAttribute = 0;
    packerFlag = Has(eavesBoltGrade, "CSK") ? 1 : 0;
    if (eavesGroup)
      for (int part : MasterConnections(eavesGroup)) {
        if (part == k.eaves) continue;
        char name[QZ_PROFILE_NAME_SIZE] = {};
        qz_part_profile(part, name);
        if (Has(name, "TRN-GG")) {
          packerAllowance = kAllowance;
          packerFlag = 0;
        }
        if (Has(name, "TRN-AKL")) {
          stiffenerAllowance = kAllowance;
          stiffenerAttribute = 0;
          packerFlag = 0;
        }
      }
    if (stiffenerAttribute == 1) stiffenerAllowance = kAllowance;
    if (packerFlag == 1) packerAllowance = kAllowance;
    zShift += eavesZDir * (stiffenerAllowance + packerAllowance);
  }

  // The eaves cleat.
  CleatChoice eavesCleat{cleatProfile[0], endDistance};
  if (mordax) {
    const bool second = ((type == 7 || type == 8) && eavesZDir == 1 && eavesProfile.type == kZType) ||
                        (eavesZDir == -1 && eavesC);
    eavesCleat = MordaxCleat(second ? cleatProfile[1] : cleatProfile[0], endDistance, k.eavesBoltStandard,
                             eavesZDir, eavesProfile, k.eavesBoltStandard, k.texts.name, false, &zShift);
  }
  cleatId[0] = CreateRestraintCleat(IsFlangeType(type) ? 0 : 1, eavesCleat.profile.c_str(), eavesHole, 2,
                                    eavesCleat.endDistance, backMark, strutOffset, zShift, eavesZDir, eavesSide,
                                    k.referenceX, eavesGauges.spacing(), &cleatLine, &cleatThickness, k.flags[0]);

  // The strut's end.
  offset = strutOffset;
  shift = 0.0;
  double eavesEndOffset = deltaX[0];
  int strutSide = purlinSide;
  if (((type == 7 || type == 8) && eavesZDir == -1 && eavesProfile.type == kZType) || (eavesZDir == 1 && eavesC)) {
    const double csk = mordax && Has(k.eavesBoltStandard, "CSK") ? eavesProfile.dims[6] : 0.0;
    shift = eavesZDir * (deltaX[2] - eavesEndOffset - csk);
  }
  int invert = 0;
  const int lineType = mordax && type == 10 ? 3 : type;
  if (type == 5 || type == 6) {
    bool eavesTurned = false;
    const double factor = TurnTowards(k.eaves, eavesSystem, purlinSystem.origin, &eavesTurned);
    eavesEndOffset = deltaX[0] * factor;
    if (type == 6) offset -= strutSection.dims[0] / 2 * factor;
    SetPlaneToPart(k.eaves);
    qz_point_add(&connectLine.p2, cleatLine.p1, 0.0, eavesSide * offset, 0.0);
    SetConnectLineEnd(lineType, 0, k.attributeObject, cleatLine.p1, cleatLine.p2, purlinSystem, eavesSystem,
                      eavesProfile, eavesZDir, &connectLine, &invert, shift);
    TurnTowards(k.purlin, purlinSystem, eavesSystem.origin, &turned);
  } else if (IsFlangeType(type)) {
    SetPlaneToPart(k.eaves);
    // Type 8's foot stands on the bottom flange's inner face (see FlangeFoot); type 4's lies under its outer face.
    const double footLevel = type == 8 ? eavesProfile.dims[2] : 0.0;
    qz_point(&connectLine.p2, connectLine.p1->x, eavesSystem.origin->y - eavesGauges.depth / 2 + footLevel,
             connectLine.p1->z);
    const double reach = kFlangeCleatReach + eavesCleat.endDistance;
    qz_profile_data_s footSection{};
    qz_section_data(eavesCleat.profile.c_str(), &footSection);
    geo_point_s *a = nullptr, *b = nullptr;
    if (type == 8) {
      // Its upright leg stands beyond the line against the strut's outer face, its flat leg under the strut: the
      // box moved off the bolts by the upright leg's thickness (depth offset along +z of the upright frame, the
      // eaves member's z). Set off toward the bolts instead, the upright leg would cross the strut's leg that
      // stands from the line toward the member.
      qz_point_add(&a, connectLine.p2, -reach, 0.0, 0.0);
      qz_point_add(&b, connectLine.p2, reach, 0.0, 0.0);
      const bool towardPlusZ = Type8FootTowardPlusZ(connectLine.p2->z - eavesSystem.origin->z,
                                                    eavesGauges.bottomFlange - eavesProfile.dims[1] / 2);
      const double beyond = FootUprightThickness(footSection);
      qz_position(0.0, 0.0, kInPlaneLI, 0.0, kRotationVO, 0.0, towardPlusZ ? kDepthVO : kDepthHI,
                  towardPlusZ ? -beyond : beyond);
    } else {
      // A foot hanging below the flange would leave the strut, which stops its DeltaX above the underside, in the
      // air: the flat leg lies under the flange (its line a flat leg's thickness below the underside, drawn toward
      // +x so that "LI" boxes it upward), and the upright leg rises against the strut's outer face beside the flange.
      qz_point_add(&a, connectLine.p2, -reach, -footSection.dims[2], 0.0);
      qz_point_add(&b, connectLine.p2, reach, -footSection.dims[2], 0.0);
      qz_position(0.0, 0.0, kInPlaneLI, 0.0, kRotationUN, 0.0, kDepthHI, FootUprightThickness(footSection));
    }
    cleatId[0] = qz_beam(eavesCleat.profile.c_str(), a, b);
    // Both struts stand on the purlin cleat's side of the line, against its standing leg and off the purlin's web
    // (type 4 reaches it from the other side of the cleat's drawn line than type 8). The cleat lies there whichever
    // of the purlin's lines the hole was taken on (the lower one of two, or the one line of a section with a single
    // line), so the strut's side is the one it takes from the upper line: a side that followed the hole's line
    // turned the strut over into the purlin, across its bottom flange, and into the eaves member and stiffener.
    strutSide = type == 4 ? kUpperLineSide : -kUpperLineSide;
    SetPlaneToPart(k.purlin);
  } else {
    SetConnectLineEnd(lineType, 0, k.attributeObject, cleatLine.p1, cleatLine.p2, purlinSystem, eavesSystem,
                      eavesProfile, eavesZDir, &connectLine, &invert, shift);
    SetPlaneToPart(k.purlin);
  }

  // The strut, joined to both cleats.
  const int strut =
      CreateRestraintStrut(k.attributeObject, k.texts.material, strutProfile, k.texts.assembly, k.texts.partPosition,
                           k.texts.name, k.partAttribute, cleatThickness, connectLine, strutSide, purlinZDir,
                           k.referenceX, invert, purlinEndOffset, eavesEndOffset, backMark, type);
  if (mordax && (type == 0 || type == 5 || type == 6)) {
    geo_point_s* up = nullptr;
    qz_point_add(&up, connectLine.p2, 0.0, 1000.0, 0.0);
    SetPlaneFromPoints(connectLine.p1, connectLine.p2, up);
    geo_point_s *a = nullptr, *b = nullptr;
    const double eavesSide1 = cleatLine.p1->y > cleatLine.p2->y ? -deltaX[1] : deltaX[1];
    qz_point_parallel(&a, &b, cleatLine.p1, cleatLine.p2, eavesSide1);
    qz_fitting(strut, a, b);
    const double purlinSide1 = purlinCleatLine.p1->y > purlinCleatLine.p2->y ? deltaX[0] : -deltaX[0];
    qz_point_parallel(&a, &b, purlinCleatLine.p1, purlinCleatLine.p2, purlinSide1);
    qz_fitting(strut, a, b);
  }
  int unionId[2];
  unionId[0] = qz_part_union(cleatId[0], strut);
  unionId[1] = qz_part_union(cleatId[1], strut);
  // The host's union results stand in for the cleats, as the firm's code has it.
  if (mordax && (type == 7 || type == 8)) SetStrutFactoryFit(strut, unionId, "4.6XOX", factory);

  // Packer and stiffener at the eaves member.
  SetPlaneToPart(k.eaves);
  if (packerFlag == 1 && (k.stiffenerOption || (!mordax && eavesC))) {
    geo_point_s* at = nullptr;
    qz_point_add(&at, UpperEnd(cleatLine), 0.0, kPackerRise, -(stiffenerAllowance + packerAllowance));
    packerId[0] = CreatePackerPlate(PackerSize(eavesGauges.spacing(), strutOffset), at, k.attributeObject,
                                    k.texts.material, k.partAttribute);
  }
  // The stiffener fills the web height from the upper gauge line (a plane turned toward the purlin starts the
  // cleat line on the upper gauge), and the allowance's gap between the web and the cleat: it is drawn with its
  // thickness toward +z, so on a -z face it starts at the cleat's face.
  geo_point_s* stiffenerPoint = nullptr;
  qz_point_add(&stiffenerPoint, UpperEnd(cleatLine), 0.0, 0.0, eavesZDir > 0 ? -stiffenerAllowance : 0.0);
  int stiffener = 0;
  MemberBackMark stiffenerMarks{};
  double stiffenerDepth = 0.0;
  bool stiffenerUnderFlange = true;
  if (stiffenerAttribute == 1 && k.stiffenerOption) {
    stiffener = CreateEavesStiffener(eavesGauges.depth, stiffenerPoint, k.attributeObject, k.texts.material,
                                     k.partAttribute, &stiffenerMarks, &stiffenerDepth);
    if (stiffener == 0) return kRestraintNoStiffener;
    if (StopStiffenerOnTheBottomFlange(k.eaves, stiffener, stiffenerPoint, eavesSystem, eavesGauges.depth))
      stiffenerUnderFlange = false;
  }

  // Bolts.
  double boltShift = 2 * backMark - cleatThickness;
  if (*k.referenceX > purlinHole->x) boltShift = -boltShift;
  if (k.flags[1]) qz_point_add(&purlinHole, purlinHole, boltShift, 0.0, 0.0);
  std::vector<int> parts{strut};
  if (packerId[1]) parts.push_back(packerId[1]);
  BoltAtGaugeLines(k.purlin, purlinHole, purlinGauges.top, purlinGauges.bottom, boltStruct,
                   static_cast<int>(parts.size()), parts.data(), purlinStandard, diameter);
  if (mordax)
    BoltFactoryLines(strut, k.purlin, purlinHole, purlinGauges.top, purlinGauges.bottom, boltStruct, 0, nullptr,
                     purlinStandard, diameter, type);
  // The eaves hole selector marks a line of the eaves web bolts; types 4 and
  // 8 bolt the strut under the flange and keep both lines bolted.
  boltStruct[0] = boltStruct[1] = kOrdinaryBoltKind;
  const bool eavesMarks = mordax && type != 7 && !IsFlangeType(type);
  if (eavesMarks && k.holeSelector == -1) boltStruct[1] = kMarkedBoltKind;
  if (eavesMarks && k.holeSelector == -2) boltStruct[0] = kMarkedBoltKind;
  parts.clear();
  if (!IsFlangeType(type)) {
    if (k.flags[0]) qz_point_add(&eavesHole, eavesHole, boltShift, 0.0, 0.0);
    parts.push_back(strut);
  }
  if (packerId[0]) parts.push_back(packerId[0]);
  if (stiffener) parts.push_back(stiffener);
  if (!IsFlangeType(type) || !parts.empty()) {
    BoltAtGaugeLines(k.eaves, eavesHole, eavesGauges.top, eavesGauges.bottom, boltStruct,
                     static_cast<int>(parts.size()), parts.data(), eavesStandard, diameter);
    if (mordax && !IsFlangeType(type))
      BoltFactoryLines(strut, k.eaves, eavesHole, eavesGauges.top, eavesGauges.bottom, boltStruct, 0, nullptr,
                       eavesStandard, diameter, type);
  }
  const char* stiffenerStandard = mordax ? eavesBoltGrade : boltGrade;
  // A stiffener stopped on the bottom flange keeps no lower flange to drill.
  const int drilledStiffener = stiffenerUnderFlange ? stiffener : 0;
  if (IsFlangeType(type))
    BoltEavesStiffener(k.eaves, eavesProfile, stiffenerPoint, drilledStiffener, stiffenerDepth,
                       stiffenerMarks.BackMarks[0], strut, eavesSystem, eavesGauges.bottomFlange, stiffenerStandard);
  else if (k.stiffenerOption && stiffenerAllowance > 0)
    BoltEavesStiffener(k.eaves, eavesProfile, stiffenerPoint, drilledStiffener, stiffenerDepth,
                       stiffenerMarks.BackMarks[0], 0, eavesSystem, eavesGauges.bottomFlange, stiffenerStandard);
  return 0;
}

}  // namespace

int TernikEavesRestraint(int eaves, int purlin, const geo_point_s* pick, const double* referenceX,
                         int attributeObject, int type, int stiffenerOption, RestraintStrutTexts strut,
                         int partAttribute, int flags[2]) {
  if (!pick || !referenceX || !flags) return kRestraintNoGauges;
  return Run({Range::Ternik, eaves, purlin, pick, referenceX, attributeObject, type, stiffenerOption, strut,
              partAttribute, 0, "", "", flags});
}

int MordaxEavesRestraint(int eaves, int purlin, const geo_point_s* pick, const double* referenceX,
                         int attributeObject, int type, int stiffenerOption, RestraintStrutTexts strut,
                         int partAttribute, int holeSelector, const char* eavesBoltStandard,
                         const char* purlinBoltStandard, int flags[2]) {
  if (!pick || !referenceX || !flags) return kRestraintNoGauges;
  return Run({Range::Mordax, eaves, purlin, pick, referenceX, attributeObject, type, stiffenerOption, strut,
              partAttribute, holeSelector, eavesBoltStandard ? eavesBoltStandard : "",
              purlinBoltStandard ? purlinBoltStandard : "", flags});
}
