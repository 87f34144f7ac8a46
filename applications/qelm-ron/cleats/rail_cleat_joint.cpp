// Joint 21, the rail cleat joint; see rail_cleat_joint.h.
#include "applications/qelm-ron/cleats/rail_cleat_joint.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "applications/qelm-ron/cleats/rail_cleat_builders.h"
#include "applications/qelm-ron/cleats/rail_cleat_finish.h"
#include "applications/qelm-ron/cleats/rail_cleat_steps.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/part_values.h"
#include "applications/qelm-ron/common/profile_checks.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"

namespace {

constexpr double kDefaultGap = 5.0;
constexpr double kDefaultHoleDistance = 50.0;
constexpr int kDefaultCleatInteger = 99;
constexpr int kRailObjectTypePart = 2;
constexpr int kChildrenMadeByJoint = 3;

const char kInvalidPosition[] = "ERROR: Invalid members Position\n";
const char kTooHighForWk1[] = "ERROR: 300 and 350 ranges do not work with WK1E and WK1K cleats\n";

// Matches by substring, so a short family such as QELM-RON-W accepts any longer name that contains
// it. The buffer starts zeroed: if the query writes nothing, the empty name matches no family and
// the part is rejected.
bool ProfileContainsAny(int part, std::initializer_list<const char*> families) {
  char name[QZ_PROFILE_NAME_SIZE + 4] = {};
  qz_part_profile(part, name);
  for (const char* family : families)
    if (std::strstr(name, family)) return true;
  return false;
}

// Returns 0 so that the joint's entry can return the call directly as its refused result; a null
// text shows the message without printing.
int Refuse(const char* printed, JointMessageId message) {
  if (printed) std::fputs(printed, stdout);
  ShowJointMessage(message);
  return 0;
}

// Only the unset marker gives 5; an entered 0 stays 0 and fits the section with no gap.
double GapOrDefault(int value) {
  return value == QZ_DEFAULT ? kDefaultGap : static_cast<double>(value);
}

// The extrema box of a part in the current plane.
double Sign(double v) {
  return v > 0.0 ? 1.0 : v < 0.0 ? -1.0 : 0.0;
}

// The x of the joint plane's origin in the part's system, the part's system
// then current.
double JointXInPart(int part, const RailPlane& joint) {
  SetPlaneToPart(part);
  return joint.origin()->x;
}

// Fits the section across x = -at when its box reaches below -reach, else across x = at when it reaches above
// reach; the fitting's line spans `span` in y.
void FitBeyond(int section, double reach, double at, double span) {
  // The low side is tested first and at most one fitting is made. With reach 60 and at 35, a box
  // from -2000 to 20 is cut at x = -35, one from -20 to 2000 at x = 35, and one from -50 to 50 is
  // left as it is.
  const geo_extrema_s box = Extrema(section);
  double x = 0.0;
  if (box.xmin < 0.0 && box.xmin < -reach)
    x = -at;
  else if (box.xmax > 0.0 && box.xmax > reach)
    x = at;
  else
    return;
  qz_fitting(section, RailPoint(x, span / 2.0, 0.0), RailPoint(x, -span / 2.0, 0.0));
}

}  // namespace

// The message is written only on failure and may be null. A missing rail or first section is
// refused before any profile name is read.
int CheckRailCleatMembers(int rail, int section1, int section2, int* message) {
  int valid = 1;
  if (rail == 0 || section1 == 0) {
    valid = 0;
  } else {
    const auto sectionFamilies = {"QELM-RON-B", "QELM-RON-Y", "QELM-RON-W"};
    if (!ProfileContainsAny(rail, {"QELM-RON-A", "QELM-RON-W", "QELM-RON-B"})) valid = 0;
    if (!ProfileContainsAny(section1, sectionFamilies)) valid = 0;
    if (section2 > 0 && !ProfileContainsAny(section2, sectionFamilies)) valid = 0;
  }
  if (!valid && message) *message = RAIL_MSG_INVALID_MEMBERS;
  return valid;
}

void ReadCleatsPropsVal(CleatsPropsVal* props, const qz_joint_parameters_s* par) {
  const double value = par->doubles[0];  // byte 168
  // A value no int holds (or no number at all) counts as unset.
  const bool fits = std::isfinite(value) && std::fabs(value) < 2147483647.0;
  props->CleatAttributeValue =
      value == QZ_DEFAULT_DOUBLE || value == 0.0 || !fits ? kDefaultCleatInteger : static_cast<int>(std::trunc(value));
}

// Works from the plane current at the call, so the joint plane must be set beforehand; it is put
// back before returning. The second argument is not used.
int ClassifyRailCleatType(int rail, int) {
  const RailPlane saved;
  qz_plane_s system{};
  qz_part_coord_system(rail, &system);
  if (system.origin) MoveTo(system.origin->x, system.origin->y, 0.0);
  int type = RAIL_CLEAT_NONE;
  // Each wall crossed gives two points, so 4 means the line passes two walls and 2 means one. With
  // two walls, a second line from the origin towards +x decides: nothing met gives WK1, a wall met
  // gives WDJ. Any other count leaves RAIL_CLEAT_NONE.
  const int across = CutPartWithLine(rail, 0.0, 1500.0, 0.0, 0.0, -1500.0, 0.0).count;
  if (across == 4)
    type = CutPartWithLine(rail, 0.0, 0.0, 0.0, 1500.0, 0.0, 0.0).count == 0 ? RAIL_CLEAT_WK1 : RAIL_CLEAT_WDJ;
  else if (across == 2)
    type = RAIL_CLEAT_AKJ1;
  saved.restore();
  return type;
}

// Looks for a cleat by geometry: it takes the child parts of the other joints on the rail and
// pierces them with two lines beside the section. The search ends at the first hit, and `other`
// may be null.
int FindRailCleatOfOtherJoint(int joint_id, int section, int rail, int* other) {
  const RailPlane saved;
  SetPlaneToPart(rail);
  qz_plane_s sectionSystem{};
  qz_part_coord_system(section, &sectionSystem);
  if (sectionSystem.origin) MoveTo(sectionSystem.origin->x, 0.0, 0.0);
  const geo_extrema_s box = Extrema(section);
  // Probes 10 inside the section's lower z end. If the first point met has a negative x, the plane
  // is turned, so the test positions below depend on how the section faces.
  const qz_polygon_s probe = CutPartWithLine(section, -1000.0, 0.0, box.zmin + 10.0, 1000.0, 0.0, box.zmin + 10.0);
  if (probe.count > 0 && ClearlyBelow(probe.points[0]->x, 0.0)) TurnAboutY(3);
  qz_profile_data_s railData{}, sectionData{};
  qz_profile_data(rail, &railData);
  qz_profile_data(section, &sectionData);
  const double hR = railData.dims[0], wS = sectionData.dims[1];

  // 40 kB each: kept off the stack.
  const auto joints = std::make_unique<qz_id_list_s>();
  const auto children = std::make_unique<qz_id_list_s>();
  int unused = 0;
  qz_get_part_joints(rail, &unused, joints.get());
  int found = 0;
  // The count is checked against the capacity as well, so ids past the end of the fixed array are
  // not read.
  for (int j = 0; j < joints->count && j < QZ_ID_LIST_CAPACITY && !found; ++j) {
    const int candidate = joints->ids[j];
    // The joint's own cleats must not count, or running it again would make it refuse itself.
    if (candidate == joint_id) continue;
    *children = qz_id_list_s{};
    qz_get_object_children(candidate, kChildrenMadeByJoint, children.get());
    int number = 0, primary = 0, count = 0, secondaries[100] = {};
    qz_get_joint_prim_and_secs(candidate, &number, &primary, &count, secondaries);
    if (number != RAIL_CLEAT_JOINT_NUMBER) continue;
    for (int c = 0; c < children->count && c < QZ_ID_LIST_CAPACITY && !found; ++c) {
      const int child = children->ids[c];
      int type = 0;
      qz_get_object_type(child, &type);
      if (type != kRailObjectTypePart || !ProfileContainsAny(child, {"QELM-RON-WDJ", "QELM-RON-WK"})) continue;
      // The lines run along z, 20 beyond the section's half width and 20 inside the rail's top and
      // bottom: wS 60 and hR 200 give x = 50 and y = 80 or -80. Meeting the child on either one is
      // enough.
      const double x = wS / 2.0 + 20.0;
      const bool hit = CutPartWithLine(child, x, hR / 2.0 - 20.0, -1000.0, x, hR / 2.0 - 20.0, 1000.0).count > 0 ||
                       CutPartWithLine(child, x, -hR / 2.0 + 20.0, -1000.0, x, -hR / 2.0 + 20.0, 1000.0).count > 0;
      if (hit) {
        found = candidate;
        if (other) *other = secondaries[0];
      }
    }
  }
  saved.restore();
  return found;
}

// The type decides which rail dimension faces the section: the width W for WDJ and WK1, the height
// H for AKJ1. The fitting lies half that dimension plus the gap from the rail's axis, so W 60 with
// gap 5 gives 35. sections[1] is read only for count 2.
int FitVerticalSections(int rail, const int* sections, int count, double gap1, double gap2) {
  const int type = ClassifyRailCleatType(rail, sections[0]);
  if (type == RAIL_CLEAT_AKJ1) std::printf("\nAKJ1 cleat connection\n");
  if (type == RAIL_CLEAT_WDJ || type == RAIL_CLEAT_WK1) std::printf("\nWK1 or WDJ cleat connection\n");

  const RailPlane saved;
  const double jointX = JointXInPart(rail, saved);
  qz_profile_data_s railData{};
  qz_profile_data(rail, &railData);
  const double H = railData.dims[0], W = railData.dims[1];
  MoveTo(jointX, 0.0, 0.0);
  if (CutPartWithLine(rail, 0.0, 0.0, 0.0, 0.0, 0.0, 1000.0).count > 0) MoveTo(3.0, 0.0, 0.0);
  // Kept so that the second section's fitting starts from this plane and not from the one turned
  // for the first.
  const RailPlane atRail;

  if (type == RAIL_CLEAT_WDJ || type == RAIL_CLEAT_WK1) {
    TurnAboutY(4);
    FitBeyond(sections[0], W, W / 2.0 + gap1, H);
  } else {
    TurnAboutX(4);
    TurnAboutY(4);
    FitBeyond(sections[0], H, H / 2.0 + gap1, W);
  }
  if (count == 2) {
    atRail.restore();
    TurnAboutY(4);
    FitBeyond(sections[1], W / 2.0, W / 2.0 + gap2, H);
  }
  saved.restore();
  return 1;
}

// Both boxes are read in the first section's system with the origin at the joint. Each section is
// then pierced near its joint end, and the signs of the z values found there are compared.
int CompareVerticalSectionSides(int section1, int section2) {
  const RailPlane saved;
  MoveTo(JointXInPart(section1, saved), 0.0, 0.0);
  double z[2] = {};
  const int sections[2] = {section1, section2};
  geo_extrema_s boxes[2] = {Extrema(section1), Extrema(section2)};
  int result = 0;
  for (int k = 0; k < 2; ++k) {
    const geo_extrema_s& b = boxes[k];
    // Takes the end nearer the joint and steps 10 further into the section: a box from 35 to 2000
    // is tested at x = 45, one from -2000 to -35 at x = -45.
    double x = std::fabs(b.xmin) > std::fabs(b.xmax) ? b.xmax : b.xmin;
    x += 10.0 * Sign(b.xmax);
    const qz_polygon_s cut = CutPartWithLine(sections[k], x, 0.0, 1500.0, x, 0.0, -1500.0);
    // No wall where one must be: the sections do not stand as the joint expects.
    if (cut.count < 1)
      result = -1;
    else
      z[k] = cut.points[0]->z;
  }
  // A z of exactly 0 agrees with neither sign and so counts as different sides. A -1 set in the
  // loop is kept.
  if (result == 0) result = (z[0] > 0.0 && z[1] > 0.0) || (z[0] < 0.0 && z[1] < 0.0) ? 0 : 1;
  saved.restore();
  return result;
}

// Runs in a fixed order: member checks, parameters, fittings, cleats, then the optional holes.
// Nothing is modelled until the checks pass, but later refusals come after the fittings. With no
// secondary s1 is 0, which CheckRailCleatMembers refuses.
int RailCleatJoint21(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s, qz_weld_parameters_s) {
  if (!joint) return 0;
  const RailPlane jointPlane;
  const int rail = joint->primary;
  const int count = joint->secondary_count;
  const int s1 = count >= 1 ? joint->secondary[0] : 0;
  const int s2 = count >= 2 ? joint->secondary[1] : 0;

  if (!CheckPartProfileAllowed(rail) || !CheckPartProfileAllowed(s1) || (s2 != 0 && !CheckPartProfileAllowed(s2)))
    return Refuse(nullptr, CR_MSG_PART_NOT_USABLE);
  int message = 0;
  if (!CheckRailCleatMembers(rail, s1, s2, &message)) return Refuse("No valid members selected\n", message);

  CleatsPropsVal props{};
  ReadCleatsPropsVal(&props, &par);
  const double gap1 = GapOrDefault(par.ints[1]);  // byte 4
  const double gap2 = GapOrDefault(par.ints[2]);  // byte 8
  // An unset mode asks for no holes, as 0 does.
  const int holeMode = par.ints[9] == QZ_DEFAULT ? 0 : par.ints[9];                                           // byte 36
  const int holeSides = par.ints[10];                                                                         // byte 40
  const double holeDistance = par.doubles[10] == QZ_DEFAULT_DOUBLE ? kDefaultHoleDistance : par.doubles[10];  // 248

  const int sections[2] = {s1, s2};
  FitVerticalSections(rail, sections, count, gap1, gap2);

  qz_profile_data_s railData{};
  qz_profile_data(rail, &railData);
  const double h = railData.dims[0];

  // Stays RAIL_CLEAT_NONE for two sections, which lets the hole test at the end pass for them.
  int type = RAIL_CLEAT_NONE;
  int cleatIds[2] = {0, 0};
  if (count == 1) {
    type = ClassifyRailCleatType(rail, s1);
    const bool wdjOrWk1 = type == RAIL_CLEAT_WDJ || type == RAIL_CLEAT_WK1;
    if (wdjOrWk1 && FindRailCleatOfOtherJoint(joint->field1, s1, rail, nullptr) > 0)
      return Refuse(nullptr, RAIL_MSG_CLEAT_IN_PLACE);
    if (type == RAIL_CLEAT_AKJ1) {
      std::printf("\nAKJ1 cleat connection\n");
      // Compared with RAIL_CLEAT_NO_FACE and not with 0, because an id of 0 here means the host
      // made no cleat, not that the position is invalid.
      if (CreateRailCleatType1(rail, s1, &props) == RAIL_CLEAT_NO_FACE)
        return Refuse(kInvalidPosition, RAIL_MSG_INVALID_POSITION);
    } else if (type == RAIL_CLEAT_WDJ) {
      std::printf("\nWDJ cleat connection\n");
      jointPlane.restore();
      if (CreateRailCleatType2(rail, s1, &props, 1) == 0) return Refuse(kInvalidPosition, RAIL_MSG_INVALID_POSITION);
    } else if (type == RAIL_CLEAT_WK1) {
      std::printf("\nWK1 cleat connection\n");
      jointPlane.restore();
      if (h >= 300.0) return Refuse(kTooHighForWk1, RAIL_MSG_INVALID_MEMBERS);
      if (CreateRailCleatType3(rail, s1, &props, cleatIds, 1) == 0)
        return Refuse(kInvalidPosition, RAIL_MSG_INVALID_POSITION);
    }
  } else {
    // Two sections always need WK1 cleats on one of them, so the rail's height is tested before
    // any cleat is made and without classifying the rail.
    if (h > 299.0) return Refuse(kTooHighForWk1, RAIL_MSG_INVALID_MEMBERS);
    const int sides = CompareVerticalSectionSides(s1, s2);
    if (sides < 0) return Refuse(kInvalidPosition, RAIL_MSG_INVALID_POSITION);
    // With both sections on one side the builders get flag 0, and BoltPairedCleats later sets
    // shared bolts through both cleats; on different sides each builder gets flag 1.
    const int boltFlag = sides != 0 ? 1 : 0;
    const double jointX = JointXInPart(rail, jointPlane);
    MoveTo(jointX, 0.0, 0.0);
    if (CutPartWithLine(rail, 0.0, 0.0, 0.0, 0.0, 0.0, 1000.0).count > 0) TurnAboutZ(3);
    const geo_extrema_s first = Extrema(s1);
    int w = 0, k = 0;
    // Reading the first section's box moved the plane into the rail's system, so the joint plane
    // has to be put back before the builders run.
    jointPlane.restore();
    // The side of the first section assigns the roles: reaching above z = 0 it takes the WK1
    // cleats and the second the WDJ. Otherwise they swap, and the plane is turned about y before
    // the WK1 cleats are built.
    if (first.zmax > 0.0) {
      w = CreateRailCleatType2(rail, s2, &props, boltFlag);
      k = CreateRailCleatType3(rail, s1, &props, cleatIds, boltFlag);
    } else {
      w = CreateRailCleatType2(rail, s1, &props, boltFlag);
      TurnAboutY(3);
      k = CreateRailCleatType3(rail, s2, &props, cleatIds, boltFlag);
    }
    if (w == 0 || k == 0) return Refuse(kInvalidPosition, RAIL_MSG_INVALID_POSITION);
    // Has to follow both builders, since it needs the WDJ's id and the WK1 ids they return.
    if (sides == 0) BoltPairedCleats(rail, w, cleatIds);
  }
  // Holes are left out only for AKJ1; a single section for which no cleat type applied still gets
  // them when a mode is set.
  if (holeMode != 0 && type != RAIL_CLEAT_AKJ1) CreateRailHoles(rail, s1, holeMode, holeSides, holeDistance);
  return 1;
}
