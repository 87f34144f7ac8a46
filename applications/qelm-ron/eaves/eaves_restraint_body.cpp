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

// The end of a cleat line on the member's upper gauge line. The packer and the stiffener hang down from a point
// above it, so they cover both bolt lines whichever line the cleat started from (hung from the line's end where it
// started on the upper line, the packer lay below that line, whose bolt missed it by 60 mm).
const geo_point_s* UpperEnd(const qz_line_s& line) { return line.p2->y >= line.p1->y ? line.p2 : line.p1; }

// Where a packer goes across the member from the cleat's line: in the gap the allowances leave between the member's
// web and the cleat, next to the web (the stiffener, where there is one, between the packer and the cleat). The plate
// is drawn with its thickness toward +z, so on a face toward +z (the cleat moved out by the allowances) it starts
// their sum back from the cleat, and on a face toward -z (the cleat moved out toward -z) the stiffener's allowance
// past the cleat's line. Taken back by the sum on either face, on a -z face the packer lay in the cleat and the
// strut, 6 deep, and the member stood 6 off it along both bolts: the gap made for it stayed empty.
double PackerAcross(int zDir, double allowances, double stiffenerAllowance) {
  return zDir > 0 ? -allowances : stiffenerAllowance;
}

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

// The eaves cleat's profile and end distance: the first cleat profile of the row, or for the Mordax range the one
// its face rules choose, with their shift of the face added to *zShift.
CleatChoice EavesCleat(const Call& k, const char (*cleatProfile)[kRestraintFieldSize], double endDistance, int eavesZDir,
                       const qz_profile_data_s& eavesProfile, double* zShift) {
  if (k.range != Range::Mordax) return CleatChoice{cleatProfile[0], endDistance};
  const bool second = ((k.type == 7 || k.type == 8) && eavesZDir == 1 && eavesProfile.type == kZType) ||
                      (eavesZDir == -1 && eavesProfile.type == kCType);
  return MordaxCleat(second ? cleatProfile[1] : cleatProfile[0], endDistance, k.eavesBoltStandard, eavesZDir,
                     eavesProfile, k.eavesBoltStandard, k.texts.name, false, zShift);
}

// Types 4 and 8 bolt the strut to the eaves member's bottom flange through the foot joined to it: two rows of the
// flange bolts (BoltEavesStiffener) at the flange's back mark. The foot lies under the flange along x about the
// strut's line, (43 + its end distance) either way, and across it from the line toward -z of the eaves member's
// system (type 4, "UN" "HI", set off by the purlin cleat's thickness, its first dimension across) or toward +z
// (type 8, "VO" "VO", set off by the strut's thickness, its second dimension across). Where the purlin stands so
// that the foot lies off the bolts' holes, the bolts would miss the strut they bolt: how far the farthest hole
// reaches past the foot (0 when every hole lies on it). In the eaves member's system, relative to its origin.
struct FlangeFoot {
  double x, z;             // the strut's line at the underside
  double reach;            // along x either way
  double from, to;         // across, from the line
};
struct FlangeBolts {
  double x[2], z, radius;
};
double FootMissesFlangeBolts(const FlangeFoot& foot, const FlangeBolts& bolts) {
  double miss = 0.0;
  const double zLo = foot.z + std::min(foot.from, foot.to), zHi = foot.z + std::max(foot.from, foot.to);
  for (double x : bolts.x) {
    miss = std::max(miss, (foot.x - foot.reach) - (x - bolts.radius));
    miss = std::max(miss, (x + bolts.radius) - (foot.x + foot.reach));
  }
  miss = std::max(miss, zLo - (bolts.z - bolts.radius));
  miss = std::max(miss, (bolts.z + bolts.radius) - zHi);
  return BeyondRounding(miss, 0.0) ? miss : 0.0;
}

// Before anything is made: how far the flange bolts of types 4 and 8 would miss the foot, for the strut's line from
// the purlin's hole moved by rise along y at face z of the purlin's system (the work plane, as it is again
// afterwards). The eaves member's face and cleat are looked up as the course finds them later. A miss is reported
// on standard error.
double FlangeFootMiss(const Call& k, const RestraintSystem& purlinSystem, const RestraintSystem& eavesSystem,
                      const qz_profile_data_s& eavesProfile, const Gauges& eavesGauges, const geo_point_s* purlinHole,
                      double rise, double faceZ, const char* strutProfile, const char* purlinCleatProfile,
                      const char (*cleatProfile)[kRestraintFieldSize], double endDistance) {
  geo_point_s* line = nullptr;
  qz_point(&line, purlinHole->x, purlinHole->y + rise, faceZ);
  SetPlaneToPart(k.eaves);
  geo_point_s* setting = nullptr;
  qz_point(&setting, k.pick->x, eavesGauges.bottom, 0.0);
  geo_point_s* eavesHole = nullptr;
  int group = 0;
  FindWebHole(k.eaves, setting, 0.5, eavesGauges.top, eavesGauges.bottom, &eavesHole, &group);
  int eavesZDir = 0;
  double faceAt = 0.0, miss = 0.0;
  // Without a face the course stops later, as the tables say; nothing to measure here.
  if (FindPartFaceAlongZ(k.eaves, eavesHole->x, eavesHole->y, purlinSystem.origin->z, &eavesZDir, &faceAt) == 0) {
    const CleatChoice foot = EavesCleat(k, cleatProfile, endDistance, eavesZDir, eavesProfile, &faceAt);
    qz_profile_data_s strut{}, purlinCleat{}, footSection{};
    qz_section_data(strutProfile, &strut);
    qz_section_data(purlinCleatProfile, &purlinCleat);
    qz_section_data(foot.profile.c_str(), &footSection);
    FlangeFoot f{line->x - eavesSystem.origin->x, line->z - eavesSystem.origin->z,
                 kFlangeCleatReach + foot.endDistance, 0.0, 0.0};
    if (k.type == 8) {
      f.from = strut.dims[2];
      f.to = f.from + footSection.dims[1];
    } else {
      f.from = -purlinCleat.dims[2];
      f.to = f.from - footSection.dims[0];
    }
    const double rowsAt = eavesHole->x - eavesSystem.origin->x + EavesFlangeBoltShift(eavesProfile);
    const double pitch = EavesFlangeBoltPitch(eavesProfile);
    const FlangeBolts bolts{{rowsAt - pitch / 2, rowsAt + pitch / 2},
                            eavesGauges.bottomFlange - eavesProfile.dims[1] / 2,
                            (EavesFlangeBoltDiameter(eavesProfile) + kHoleClearance) / 2};
    miss = FootMissesFlangeBolts(f, bolts);
    if (miss > 0.0)
      std::fprintf(stderr,
                   "Restraint type %d: the strut's foot %s under the eaves member would lie from z %.1f to %.1f and "
                   "x %.1f to %.1f of its system, and its flange bolts (holes %.0f) at z %.1f and x %.1f, %.1f "
                   "would miss it by %.1f mm: the purlin stands off the bolts; nothing is made\n",
                   k.type, foot.profile.c_str(), f.z + std::min(f.from, f.to), f.z + std::max(f.from, f.to),
                   f.x - f.reach, f.x + f.reach, 2 * bolts.radius, bolts.z, bolts.x[0], bolts.x[1], miss);
  }
  SetPlaneToPart(k.purlin);
  return miss;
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
  if (IsFlangeType(type)) {
    const double miss = FlangeFootMiss(k, purlinSystem, eavesSystem, eavesProfile, eavesGauges, purlinHole,
                                       purlinSide * strutOffset, zShift + purlinEndShift, strutProfile,
                                       purlinCleat.profile.c_str(), cleatProfile, endDistance);
    if (miss > 0.0) return kRestraintFootOffTheBolts;
  }
  int cleatId[2] = {0, 0}, packerId[2] = {0, 0};
  qz_line_s cleatLine{}, purlinCleatLine{};
  double cleatThickness = 0.0;
  // The row's Double shortens the Ternik purlin cleat to the strut offset, and the line it no longer reaches
  // bolts the purlin alone. The Mordax range bolts the strut (or drills it) on both lines whatever Double says,
  // so its cleat always spans the gauge spacing: shortened, the far line's bolt missed the strut by 48 mm.
  cleatId[1] = CreateRestraintCleat(1, purlinCleat.profile.c_str(), purlinHole, mordax ? 0 : Double,
                                    purlinCleat.endDistance,
                                    backMark, strutOffset, zShift, purlinZDir, purlinSide, k.referenceX,
                                    purlinGauges.spacing(), &cleatLine, &cleatThickness, k.flags[1]);
  purlinCleatLine = cleatLine;
  if (!mordax && purlinCskPacker) {
    geo_point_s* at = nullptr;
    qz_point_add(&at, UpperEnd(cleatLine), 0.0, kPackerRise, PackerAcross(purlinZDir, kPurlinPackerDrop, 0.0));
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
  const CleatChoice eavesCleat = EavesCleat(k, cleatProfile, endDistance, eavesZDir, eavesProfile, &zShift);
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
    // The strut comes straight down from the connect line's start to the eaves member's underside, where a foot of
    // the first cleat profile takes it: a line from that point + (43 + EndDist) along x to - (43 + EndDist), "LI"
    // (below the line so drawn), set off across by the strut's thickness (type 8, "VO" "VO") or by minus the purlin
    // cleat's (type 4, "UN" "HI"). The strut takes the side opposite the purlin side. Where the eaves stiffener
    // stands at the web (made here, or found in the eaves hole's group: its allowance is set), its lower flange
    // lies under the bottom flange across the flange bolts, so the foot comes under that flange, the allowance (the
    // stiffener's thickness) lower: at the underside the foot and the strut ran 6 mm into the stiffener's flange,
    // both on the flange bolts' shafts.
    SetPlaneToPart(k.eaves);
    qz_point(&connectLine.p2, connectLine.p1->x,
             eavesSystem.origin->y - eavesGauges.depth / 2 - stiffenerAllowance, connectLine.p1->z);
    const double reach = kFlangeCleatReach + eavesCleat.endDistance;
    geo_point_s *a = nullptr, *b = nullptr;
    qz_point_add(&a, connectLine.p2, reach, 0.0, 0.0);
    qz_point_add(&b, connectLine.p2, -reach, 0.0, 0.0);
    if (type == 8)
      qz_position(0.0, 0.0, kInPlaneLI, 0.0, kRotationVO, 0.0, kDepthVO, strutSection.dims[2]);
    else
      qz_position(0.0, 0.0, kInPlaneLI, 0.0, kRotationUN, 0.0, kDepthHI, -cleatThickness);
    cleatId[0] = qz_beam(eavesCleat.profile.c_str(), a, b);
    strutSide = -purlinSide;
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
    qz_point_add(&at, UpperEnd(cleatLine), 0.0, kPackerRise,
                 PackerAcross(eavesZDir, stiffenerAllowance + packerAllowance, stiffenerAllowance));
    packerId[0] = CreatePackerPlate(PackerSize(eavesGauges.spacing(), strutOffset), at, k.attributeObject,
                                    k.texts.material, k.partAttribute);
  }
  // The stiffener hangs from the cleat line's upper end, as the packer does: from its end on the lower line (a plane
  // turned toward the purlin starts the line on the upper one) it lay below the upper line's bolts, which missed it
  // by 44 mm. It is drawn with its web's thickness toward +z, so it fills the allowance's gap between the web and the
  // cleat by starting the allowance back from the cleat's face on a +z face and at the cleat's face on a -z face:
  // moved back there too, it lay 6 mm inside the cleat and the strut, and the gap made for it stayed empty.
  geo_point_s* stiffenerPoint = nullptr;
  qz_point_add(&stiffenerPoint, UpperEnd(cleatLine), 0.0, 0.0, eavesZDir > 0 ? -stiffenerAllowance : 0.0);
  int stiffener = 0;
  MemberBackMark stiffenerMarks{};
  double stiffenerDepth = 0.0;
  if (stiffenerAttribute == 1 && k.stiffenerOption) {
    stiffener = CreateEavesStiffener(eavesGauges.depth, stiffenerPoint, k.attributeObject, k.texts.material,
                                     k.partAttribute, &stiffenerMarks, &stiffenerDepth);
    if (stiffener == 0) return kRestraintNoStiffener;
  }

  // Bolts. A turned cleat's leg on the member moves along that member's own x, so each member's bolts follow it
  // along its own x, away from the reference x there: the purlin's moved along the eaves member's x went the other
  // way where the two are drawn from opposite ends, and missed the strut by 55 mm.
  const double cleatShift = 2 * backMark - cleatThickness;
  auto awayFromReference = [&](const geo_point_s* hole) {
    return BeforeReference(hole->x, k.referenceX) ? -cleatShift : cleatShift;
  };
  const double eavesShift = awayFromReference(purlinHole);  // in the eaves member's system, the current plane
  if (k.flags[1]) {
    SetPlaneToPart(k.purlin);
    qz_point_add(&purlinHole, purlinHole, awayFromReference(purlinHole), 0.0, 0.0);
    SetPlaneToPart(k.eaves);
  }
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
    if (k.flags[0]) qz_point_add(&eavesHole, eavesHole, eavesShift, 0.0, 0.0);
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
  if (IsFlangeType(type))
    BoltEavesStiffener(k.eaves, eavesProfile, stiffenerPoint, stiffener, stiffenerDepth,
                       stiffenerMarks.BackMarks[0], strut, eavesSystem, eavesGauges.bottomFlange, stiffenerStandard);
  else if (k.stiffenerOption && stiffenerAllowance > 0)
    BoltEavesStiffener(k.eaves, eavesProfile, stiffenerPoint, stiffener, stiffenerDepth,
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
