// The purlin bracket joint's entries, body, bracket class and purlin pair
// checks; see purlin_bracket_joint.h.
#include "applications/qelm-ron/purlin/purlin_bracket_joint.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/common/profile_checks.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/purlin/bracket_bolts.h"
#include "applications/qelm-ron/purlin/bracket_geometry.h"
#include "applications/qelm-ron/purlin/bracket_parts.h"
#include "applications/qelm-ron/purlin/bracket_purlin_fit.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Builds a bracket with a wing plate for each of up to two purlins. The entries prepare two bolt
// sets and pass them to PurlinBracketJoint, which settles the bracket class, looks up each purlin
// in the tables, checks that a pair matches and fills in missing sizes. Each purlin is then fitted
// before the bracket is made, because the bracket takes the cut lines and wing plates that the
// fits return. BracketRun carries the purlin data between these steps, while the point pools are
// shared state that must be reset for each run.
constexpr double kHeightTolerance = 1.0;
constexpr double kDefaultThickness = 10.0;
constexpr int kProfileNameSize = 80;

// Working data of one run. The overlap rows are kept per purlin, but there is one sleeve row, so a
// second sleeve purlin reads into the same place as the first.
struct BracketRun {
  qz_joint_s* joint;
  int count;
  qz_plane_s purlinSystem[2];
  qz_profile_data_s purlinData[2];
  char profile[2][kProfileNameSize];
  int upside[2] = {1, 1};
  Overlap overlap[2];
  bool overlapFound[2] = {false, false};
  Sleeve sleeve;
  bool sleeveCase = false;
};

// In the rafter's plane, a purlin whose origin lies above its y point is
// upside down.
void SetUpsides(BracketRun& run) {
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(run.joint->primary);
  for (int i = 0; i < run.count; ++i) {
    qz_plane_s s{};
    qz_part_coord_system(run.joint->secondary[i], &s);
    // Equal heights count as upright, so the sign is always 1 or -1.
    run.upside[i] = s.origin->y > s.y_point->y ? -1 : 1;
  }
}

bool HeightsDiffer(const BracketRun& run) {
  // The limit itself passes: heights 200 and 201 match, 200 and 201.5 do not.
  return std::fabs(run.purlinData[0].dims[0] - run.purlinData[1].dims[0]) > kHeightTolerance;
}

bool CheckOverlapPurlins(BracketRun& run) {
  if (run.count == 2) {
    if (HeightsDiffer(run)) return Refuse(kBracketMsgHeightsDiffer);
    // This branch is reached with two purlins only when the last one came from the overlap table,
    // so only the first needs the found test. It stops a pair whose first purlin came from the
    // sleeve table.
    if (!run.overlapFound[0] || run.overlap[0].SubType != run.overlap[1].SubType)
      return Refuse(kBracketMsgOverlapCodesDiffer);
  }
  SetUpsides(run);
  return true;
}

bool CheckSleevePurlins(BracketRun& run, int code) {
  // Done before the return for a single purlin, which needs its sign for the fit as well.
  SetUpsides(run);
  if (run.count < 2) return true;
  qz_part_profile(run.joint->secondary[1], run.profile[1]);
  const char* a = run.profile[0];
  const char* b = run.profile[1];
  bool match;
  // The sleeve code decides how much of the two names must agree. With code 2, names that differ
  // only from the eighth character on still match; codes without a prefix length compare the
  // profile type instead.
  if (code == 2 || code == 11)
    match = std::strncmp(a, b, 7) == 0;
  else if (code == 3)
    match = std::strncmp(a, b, 9) == 0;
  else if (code == 4)
    match = std::strncmp(a, b, 12) == 0;
  else
    match = run.purlinData[0].type == run.purlinData[1].type;
  if (!match) return Refuse(kBracketMsgProfilesDiffer);
  if (HeightsDiffer(run)) return Refuse(kBracketMsgSleeveHeightsDiffer);
  return true;
}

}  // namespace

void ReadBracketBoltAttributes(int joint, const char* suffix, qz_screw_parameters_s* b) {
  char name[32];
  // Every call rewrites the same buffer, so a returned name must be used before the next one is
  // built. Suffix "2" turns "diameter" into "diameter2".
  auto named = [&](const char* base) {
    std::snprintf(name, sizeof name, "%s%s", base, suffix);
    return name;
  };
  qz_get_attribute_double(named("diameter"), joint, &qz_screw_diameter(b));
  qz_get_attribute_string(named("screwdin"), joint, b->text86, static_cast<int>(sizeof b->text86));
  qz_get_attribute_double(named("tolerance"), joint, &BoltTolerance(b));
  qz_get_attribute_int(named("thread_in"), joint, &BoltThreadIn(b));
  qz_get_attribute_int(named("assembly_type"), joint, &BoltAssemblyType(b));
}

int GetBracketType(qz_joint_parameters_s* p) {
  int bracketClass = 0;
  const int source = ParamInt<40>(*p);
  double& T = ParamDouble<392>(*p);
  if (source == 1) {
    qz_profile_data_s section{};
    // An empty name or a failed lookup leaves the class at 0, which PurlinBracketJoint refuses.
    if (ParamText<1444>(*p)[0] && qz_section_data(ParamText<1444>(*p), &section)) {
      bracketClass = section.type;
      T = section.dims[2];
      ParamDouble<872>(*p) = section.dims[0];
    }
  } else if (source == 2) {
    bracketClass = kBracketTee;
    // The thickness must be settled first because an unset base thickness copies it. With both
    // unset and a plate height of 120, each becomes 10 and the total height is 130.
    if (qz_unset(T)) T = kDefaultThickness;
    if (qz_unset(ParamDouble<416>(*p))) ParamDouble<416>(*p) = T;
    ParamDouble<872>(*p) = ParamDouble<584>(*p);
    // An unset height stays unset; adding the base thickness to the marker value would make it
    // look like a given size.
    ParamDouble<920>(*p) =
        qz_unset(ParamDouble<488>(*p)) ? QZ_DEFAULT_DOUBLE : ParamDouble<488>(*p) + ParamDouble<416>(*p);
  } else {
    bracketClass = kBracketPlate;
    if (qz_unset(T)) T = kDefaultThickness;
    ParamDouble<872>(*p) = ParamDouble<584>(*p);
    ParamDouble<920>(*p) = ParamDouble<488>(*p);
  }
  if (qz_unset(ParamInt<12>(*p))) ParamInt<12>(*p) = bracketClass == kBracketTee ? 2 : 1;
  return bracketClass;
}

int PurlinBracketJoint(qz_joint_s* joint, qz_joint_parameters_s P, qz_screw_parameters_s primBolt,
                       qz_screw_parameters_s secBolt, qz_weld_parameters_s weld) {
  if (!joint) return 0;
  // A connection of 0 counts as not given, so GetBracketType later replaces it with the default of
  // the class. The record is a copy, so the caller's own stays as it was.
  if (ParamInt<12>(P) == 0) ParamInt<12>(P) = QZ_DEFAULT;
  if (joint->secondary_count > 2) return Refuse(kBracketMsgTooManyPurlins);
  BracketRun run{};
  run.joint = joint;
  run.count = joint->secondary_count < 0 ? 0 : joint->secondary_count;
  for (int i = 0; i < run.count; ++i)
    if (!CheckPartProfileAllowed(joint->secondary[i])) return Refuse(CR_MSG_PART_NOT_USABLE);

  // The pools outlive a run and their counts only suit two purlins, so they start afresh before
  // any fit takes points from them.
  BracketPools() = BracketPointPools{};
  geo_point_s *origin = nullptr, *xAxis = nullptr, *yAxis = nullptr;
  qz_point(&origin, 0.0, 0.0, 0.0);
  qz_point(&xAxis, 1000.0, 0.0, 0.0);
  qz_point(&yAxis, 0.0, 1000.0, 0.0);
  for (int k = 1; k <= 3; ++k) AddMarkPrefix(joint->texts20[k], CR_MARK_PREFIX_F);

  const int bracketClass = GetBracketType(&P);
  if (bracketClass != kBracketPlate && bracketClass != kBracketTee && bracketClass != kBracketPost)
    return Refuse(kBracketMsgBadClass);

  qz_profile_data_s rafterData{};
  qz_plane_s rafterSystem{};
  qz_profile_data(joint->primary, &rafterData);
  qz_part_coord_system(joint->primary, &rafterSystem);

  int sleeveCode = 0;
  for (int i = 0; i < run.count; ++i) {
    qz_part_coord_system(joint->secondary[i], &run.purlinSystem[i]);
    qz_profile_data(joint->secondary[i], &run.purlinData[i]);
    qz_part_profile(joint->secondary[i], run.profile[i]);
    char sleeveProfile[kProfileNameSize] = {};
    // A result of 0 means the row was found. The sleeve table is asked first and the overlap table
    // only after it fails; with two purlins, the last one decides which case the run follows.
    if (ReadSleeveData(run.profile[i], &run.sleeve, sleeveProfile) == 0) {
      run.sleeveCase = true;
      sleeveCode = run.sleeve.SubType;
    } else if (ReadOverlapData(run.profile[i], &run.overlap[i]) == 0) {
      run.overlapFound[i] = true;
      run.sleeveCase = false;
    } else {
      return Refuse(kBracketMsgNoTableRow);
    }
  }

  double& firstThickness = ParamDouble<400>(P);
  if (qz_unset(firstThickness)) firstThickness = kDefaultThickness;
  // Any value given for the second thickness is replaced, so both sides use the first.
  ParamDouble<408>(P) = firstThickness;

  int sectionCode = sleeveCode, overlapForm = 0;
  double webOffset = 0.0;
  if (!run.sleeveCase) {
    if (!CheckOverlapPurlins(run)) return 0;
    DefaultWingBoltsFromOverlap(joint, run.overlap[0], &primBolt, firstThickness, &ParamDouble<496>(P));
    // Subtype 11 gives section code 1 and overlap form 13; subtype 10 gives 13 and 3.
    const bool wide = run.overlap[0].SubType >= 11;
    sectionCode = wide ? 1 : 13;
    overlapForm = wide ? 13 : 3;
  } else {
    if (!CheckSleevePurlins(run, sleeveCode)) return 0;
    DefaultBoltStandard(joint->text80, 1);
    DefaultWingBoltsFromSleeve(sleeveCode, run.sleeve, &primBolt, &ParamDouble<496>(P));
    webOffset = run.sleeve.SleeveEdge;
    if (run.sleeve.SleeveType == 9 && ParamInt<144>(P) == 1) BoltKind(&primBolt) = BoltKind(&secBolt) = kPackerBoltKind;
  }
  // Copied only after the bolt defaults had their chance to fill the first width, otherwise an
  // unset value could be passed on.
  ParamDouble<504>(P) = ParamDouble<496>(P);

  geo_point_s* cutLines[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
  int wingPlates[2] = {0, 0};
  for (int i = 0; i < run.count; ++i) {
    BracketPurlinInput in{sectionCode, i, run.upside[i], run.purlinData[i], overlapForm, run.overlap[i], webOffset};
    FitPurlinToBracket(in, P, joint, primBolt, cutLines[i], &wingPlates[i]);
    // Sets the plane from the points made at the start, so the next purlin and the bracket do not
    // depend on the plane the fit leaves behind.
    qz_set_plane(origin, xAxis, yAxis);
  }
  const BracketParts bracket =
      CreateBracketParts(rafterData, P, joint, cutLines, wingPlates, bracketClass, weld, secBolt);

  BracketPointPools& pools = BracketPools();
  pools.wingPositions = pools.crossings = pools.planes = 0;

  // A part the class asks for that the host did not make leaves the joint
  // unbuilt, whatever else was made.
  for (int i = 0; i < run.count; ++i)
    if (!wingPlates[i]) return 0;
  const bool laidSection = bracketClass == kBracketTee && ParamText<1444>(P)[0];
  // A tee laid as a named section has no separate upstand, so only its second part is required. A
  // plate 10 thick requires the first part, and a tee made of plates requires both.
  const bool upstandWanted = ParamDouble<392>(P) > 0.0 && !laidSection;
  if (upstandWanted && !bracket.first) return 0;
  if (bracketClass == kBracketTee && !bracket.second) return 0;
  return 1;
}

int PurlinBracketJoint8(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolt,
                        qz_weld_parameters_s weld) {
  if (!joint) return 0;
  // Both sets start as copies of the one record, so whatever the attributes do not cover is the
  // same in each.
  qz_screw_parameters_s primBolt = bolt, secBolt = bolt;
  ReadBracketBoltAttributes(joint->field1, "", &primBolt);
  ReadBracketBoltAttributes(joint->field1, "2", &secBolt);
  return PurlinBracketJoint(joint, parameters, primBolt, secBolt, weld);
}

int PurlinBracketJoint8TwoBolts(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s first,
                                qz_screw_parameters_s second, qz_weld_parameters_s weld) {
  // No null test is needed before this call, because nothing is read from the joint here and the
  // body tests it first.
  return PurlinBracketJoint(joint, parameters, first, second, weld);
}
