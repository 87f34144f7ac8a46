// Detail 5, the stay cleats; see stay_cleat_detail.h.
#include "applications/qelm-ron/cleats/stay_cleat_detail.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "applications/qelm-ron/cleats/web_measure.h"
#include "applications/qelm-ron/common/backmark_tables.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/part_values.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"
#include "tools/interface/tool_dstring.h"

namespace {

// Builds up to two cleats on the web faces of the joint's primary part and puts a bolt group
// through them. Unset parameters are filled first, then the plane is moved to the middle between
// the part and its twin, where the web is measured. The web's offset and thickness give the cleat
// lines, and the line of the cleat made last also carries the bolts. The parameter records arrive
// by value, so defaults filled in here do not reach the caller.
const char kDefaultCleatProfile[] = "BLL100*50*10";
constexpr double kDefaultCleatLength = 60.0;
constexpr double kDefaultBoltDiameter = 16.0;
constexpr double kStayBoltLength = 100.0;

// The parameter record's fields of the detail, by byte.
int& WhichCleats(qz_joint_parameters_s* p) {
  return p->ints[0];
}  // 0
double& RowOffset(qz_joint_parameters_s* p) {
  return p->doubles[6];
}  // 216
double& CentreAlongY(qz_joint_parameters_s* p) {
  return p->doubles[7];
}  // 224
double& CleatLength(qz_joint_parameters_s* p) {
  return p->doubles[52];
}  // 584
char* CleatProfile(qz_joint_parameters_s* p) {
  return p->texts80[2];
}  // 1524

// Numbering texts of the context (bytes 278, 338, 378, 398) and its material (258).
const char* ContextText(const qz_joint_s* joint, int byte) {
  // The texts lie 20 bytes apart from byte 258 on, so byte 338 is entry (338 - 258) / 20 = 4.
  return joint->texts20[(byte - 258) / 20];
}

}  // namespace

int RemoveZeroIds(int* ids, int count) {
  if (!ids || count <= 0) return 0;
  // The kept ids move to the front, and what lies behind the returned count has no meaning any
  // more: {11, 3001, 0, 12} gives 3.
  return static_cast<int>(std::remove(ids, ids + count, 0) - ids);
}

void TwinMidCoordSystem(int part, int twin, double* distance, qz_plane_s* coords) {
  TwinMidSystemBy(kPartQueries, part, twin, distance, coords);
}

int MeasureWeb(int part, double* webOffset, double* webThick) {
  return MeasureWebBy(kPartQueries, part, webOffset, webThick);
}

int StayCleatDetail5(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s bolt, qz_weld_parameters_s) {
  if (!joint) return 0;
  // An unset choice is both cleats; any other value outside 0 to 2 makes nothing.
  if (WhichCleats(&par) == QZ_DEFAULT) WhichCleats(&par) = 0;
  if (WhichCleats(&par) < 0 || WhichCleats(&par) > 2) return 0;

  if (CleatProfile(&par)[0] == '\0') std::strcpy(CleatProfile(&par), kDefaultCleatProfile);
  MemberBackMark CleatBackmarks{};
  // Needs the final profile name, because an unset row offset falls back to this profile's first
  // back mark.
  ReadBackmarks(CleatProfile(&par), &CleatBackmarks);
  if (qz_unset(RowOffset(&par))) RowOffset(&par) = CleatBackmarks.BackMarks[0];
  if (qz_unset(CentreAlongY(&par))) CentreAlongY(&par) = 0.0;
  if (qz_unset(CleatLength(&par))) CleatLength(&par) = kDefaultCleatLength;
  const double L = CleatLength(&par);

  int DiagonId[2] = {joint->primary, 0};
  FindTwinPart(joint->primary, &DiagonId[1]);
  qz_plane_s DiagonCoords[2] = {};
  qz_part_coord_system(DiagonId[0], &DiagonCoords[0]);
  if (DiagonId[1]) qz_part_coord_system(DiagonId[1], &DiagonCoords[1]);
  if (!DiagonCoords[0].origin || !DiagonCoords[0].x_point || !DiagonCoords[0].y_point) return 0;

  const CrWorkPlaneKeeper entryPlane;
  // The new x axis runs along the old z, and y keeps its direction. With z values 0 and 20 the
  // plane goes to 10; without a twin it goes to 0.
  const double zc =
      DiagonId[1] && DiagonCoords[1].x_point ? (DiagonCoords[0].origin->z + DiagonCoords[1].x_point->z) / 2.0 : 0.0;
  qz_set_plane(NewPoint(0.0, 0.0, zc), NewPoint(0.0, 0.0, zc + 1000.0), NewPoint(0.0, 1000.0, zc));

  double WebOffset = 0.0, WebThick = 0.0;
  if (!MeasureWeb(DiagonId[0], &WebOffset, &WebThick)) return 0;
  // The two tests flip the sign independently, so when both hold the measured sign stands.
  if (DiagonCoords[0].origin->z > DiagonCoords[0].x_point->z) WebOffset = -WebOffset;
  if (BeyondRounding(DiagonCoords[0].y_point->y, 0.0)) WebOffset = -WebOffset;

  // Texts 398 and 378 are used as a pair: if either is empty, both give way to 338 and 278.
  const bool numbered = tool_strlen(ContextText(joint, 378)) > 0 && tool_strlen(ContextText(joint, 398)) > 0;
  const char* first = ContextText(joint, numbered ? 398 : 338);
  const char* second = ContextText(joint, numbered ? 378 : 278);
  qz_part_attributes(first, second, "STAY CLEAT", ContextText(joint, 258), joint->group, joint->field6);

  const int XFactor[2] = {1, -1};
  int ID_Cleat[2] = {0, 0};
  geo_point_s* PlateLine[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    // Choice 1 leaves out the cleat on the plus side of the web, choice 2 the one on the minus
    // side.
    if ((i == 1 && WhichCleats(&par) == 2) || (i == 0 && WhichCleats(&par) == 1)) continue;
    const double f = XFactor[i];
    const double cx = WebOffset + f * WebThick / 2.0, cy = CentreAlongY(&par);
    // The second line runs the opposite way, so one set of position codes serves both faces. With
    // offset 0, web 10, length 60 and centre 0, the lines are x = 5 from y = -30 to 30 and x = -5
    // from y = 30 to -30.
    PlateLine[0] = NewPoint(cx, cy - f * L / 2.0, 0.0);
    PlateLine[1] = NewPoint(cx, cy + f * L / 2.0, 0.0);
    qz_position(0.0, 0.0, kInPlaneRE, 0.0, kRotationHI, 0.0, kDepthHI, 0.0);
    ID_Cleat[i] = qz_beam(CleatProfile(&par), PlateLine[0], PlateLine[1]);
    if (ID_Cleat[i] == 0) {
      qz_joint_message(STAY_MSG_CLEAT_NOT_CREATED, 1);
      return 0;
    }
  }
  qz_profile_data_s section{};
  qz_section_data(CleatProfile(&par), &section);

  if (qz_unset(qz_screw_diameter(&bolt))) qz_screw_diameter(&bolt) = kDefaultBoltDiameter;
  // The unset mark is passed in place of the record's own tolerance, so the diameter decides the
  // result and must be filled by now.
  BoltTolerance(&bolt) = DefaultTwoOrThree(qz_screw_diameter(&bolt), QZ_DEFAULT_DOUBLE);
  qz_screw_nw(&bolt) = 1;
  qz_screw_nb(&bolt) = 1;
  qz_screw_lwtyp(&bolt) = 2;
  qz_screw_lbtyp(&bolt) = 2;
  qz_screw_w_offset(&bolt) = RowOffset(&par);
  qz_screw_b_offset(&bolt) = L / 2.0;
  bolt.lw[1] = 0.0;
  bolt.lb[1] = 0.0;
  bolt.rw[1] = 0.0;
  bolt.rb[1] = 0.0;
  qz_screw_attributes(BoltSizeType(&bolt), qz_screw_diameter(&bolt), kStayBoltLength, JointBoltStandard(joint),
                      BoltTolerance(&bolt), BoltAssemblyType(&bolt), BoltSlot1(&bolt), BoltSlot2(&bolt),
                      JointBoltGroup(joint), BoltKind(&bolt), BoltOtherLength(&bolt), BoltThreadIn(&bolt));
  qz_screw_positions_s BoltPos{};
  qz_screw_placing(3, ID_Cleat[0], 0, &bolt, nullptr, &BoltPos, QZ_DEFAULT_DOUBLE);

  // The list has to follow the order along the bolt. Without a twin the swap may put the 0 ahead
  // of the member, and RemoveZeroIds drops it in either place.
  if (ClearlyBelow(DiagonCoords[0].origin->z, 0.0)) std::swap(DiagonId[0], DiagonId[1]);
  int PartList[4] = {ID_Cleat[0], DiagonId[0], DiagonId[1], ID_Cleat[1]};
  const int count = RemoveZeroIds(PartList, 4);
  qz_position(L / 2.0, 0.0, kInPlaneMI, 0.0, kRotationUN, 0.0, kDepthMI, 0.0);
  qz_screws(PlateLine[0], PlateLine[1], count, PartList, BoltPos);
  return 1;
}
