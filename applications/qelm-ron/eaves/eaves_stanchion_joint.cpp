// Joint 27, the eaves stanchion joint; see eaves_stanchion_joint.h.
#include "applications/qelm-ron/eaves/eaves_stanchion_joint.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_lines.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/profile_checks.h"
#include "applications/qelm-ron/eaves/eaves_host_codes.h"
#include "applications/qelm-ron/eaves/eaves_stanchion_bolts.h"
#include "applications/qelm-ron/eaves/eaves_stanchion_table.h"
#include "geometry/geo_vector_math.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_weld.h"

namespace {

constexpr double kSquareTolerance = 0.05;  // degrees
// The cleat line runs from fx - 75 to fx + 75, so it is 150 long. The bolt columns in
// eaves_stanchion_bolts.cpp start 25 and 125 along it, which puts them at fx - 50 and fx + 50;
// change one of these values and the others must follow.
constexpr double kHalfCleat = 75.0;
constexpr double kFittingGap = 5.0;
constexpr double kFittingReach = 100.0;
constexpr double kCutLineReach = 50.0;
constexpr double kPlateThickness = 10.0;
constexpr double kPlateWidth = 150.0;
// The plate's bolt columns start at 30 and are 100 apart along its line, so they fall at 30 and
// 130 and leave 30 to the far end of the 160.
constexpr double kPlateLength = 160.0;
constexpr double kDimEAllowance = 3.0;
constexpr int kBoltedVariant = 1;
constexpr int kCounterFormed = 1;
constexpr int kWeldDirectionPlusY = 3;
// The angle cleat's second numbering text: this number written with "%d".
constexpr unsigned kAngleNumbering = 0x80000003u;
const char kAngleProfile[] = "L100*75*8";
const char kDefaultFlangeBolt[] = "8.8XOX";

// Position codes.
enum : int { kMI = 0, kLI = 1, kRE = 2 };                 // in plane
enum : int { kVO = 0, kHI = 2 };                          // rotation

// A fixed text field of the host's records as a C string of at most N - 1
// characters, whether or not the field holds its zero.
template <std::size_t N>
struct FieldText {
  char text[N];
  // At most N - 1 characters are taken, so the closing zero has room even when the field is full:
  // with N and width both 20, 19 are kept. The text is a copy inside this object, and pointers to
  // it last only as long as the object does.
  FieldText(const char* field, std::size_t width) {
    const std::size_t n = width < N ? width : N - 1;
    std::size_t k = 0;
    while (k < n && field[k]) ++k;
    std::memcpy(text, field, k);
    text[k] = '\0';
  }
};

// The line through two new user points.
qz_line_s Line(double x1, double y1, double z1, double x2, double y2, double z2) {
  qz_line_s line{};
  qz_point(&line.p1, x1, y1, z1);
  qz_point(&line.p2, x2, y2, z2);
  return line;
}

// Cuts both beams back at the stanchion: the one on the -x side of beam 1's
// system ends at fx - 5, the other starts at fx + 5.
void FitBeamsAtStanchion(int eaves1, int eaves2, const qz_plane_s& beam1, double fx, const geo_extrema_s& box) {
  // The axis point of beam 1 farther from the stanchion shows which side that beam is on. With the
  // origin at x 0, x_point at 6000 and fx 6000, far is the origin; fx > 0 then gives beam 1 the
  // cut at 5995, and beam 2 gets the one at 6005.
  const geo_point_s* far = std::fabs(beam1.x_point->x - fx) > std::fabs(beam1.origin->x - fx) ? beam1.x_point
                                                                                              : beam1.origin;
  const qz_line_s before =
      Line(fx - kFittingGap, box.ymax + kFittingReach, 0.0, fx - kFittingGap, box.ymin - kFittingReach, 0.0);
  qz_fitting(fx > far->x ? eaves1 : eaves2, before.p1, before.p2);
  const qz_line_s after =
      Line(fx + kFittingGap, box.ymax + kFittingReach, 0.0, fx + kFittingGap, box.ymin - kFittingReach, 0.0);
  qz_fitting(far->x > fx ? eaves1 : eaves2, after.p1, after.p2);
}

void WeldCleatToStanchion(int stanchion, int cleat, qz_weld_parameters_s welds) {
  // Fields left at the host's default marker get this joint's own weld values. The record is
  // passed by value, so the caller's copy keeps its markers.
  if (welds.type[0] == QZ_DEFAULT) welds.type[0] = 10;
  if (welds.type2[0] == QZ_DEFAULT) welds.type2[0] = 0;
  if (welds.size[0] == QZ_DEFAULT_DOUBLE) welds.size[0] = 6.0;
  if (welds.size2[0] == QZ_DEFAULT_DOUBLE) welds.size2[0] = 6.0;
  const FieldText<QZ_WELD_TEXT_SIZE> text(welds.text[0], sizeof welds.text[0]);
  qz_welding_attributes(welds.type[0], welds.size[0], 0.0, 0.0, 0.0, 0, welds.type2[0], welds.size2[0], 0.0, 0.0, 0.0,
                        0, text.text, welds.around[0], welds.wtype[0], 0);
  qz_weld_position_s direction{};
  qz_welding_direction(kWeldDirectionPlusY, &direction);
  qz_welding(stanchion, 1, &cleat, &direction);
}

// "Dim_E", updated when the cleat has it, and "PurlinProf", beam 1's profile.
void WriteCleatAttributes(int cleat, int eaves1) {
  geo_extrema_s box{};
  qz_part_extrema(cleat, &box);
  // The extent is along z of beam 1's plane, which is in force again here, and is taken once the
  // angle and any plate have been united to the cleat. An extent from 23 to 220 gives 197 + 3 =
  // 200.
  double dimE = std::fabs(box.zmax - box.zmin) + kDimEAllowance;
  double existing = 0.0;
  // The read only tells whether the attribute is there; the value it fetches is not used.
  if (qz_get_attribute_double("Dim_E", cleat, &existing))
    qz_update_attribute_double("Dim_E", cleat, &dimE);
  else
    qz_insert_attribute_double("Dim_E", cleat, &dimE);
  qz_part_info_s info{};
  qz_select_part(eaves1, &info);
  const FieldText<QZ_ATTRIBUTE_TEXT_SIZE> profile(reinterpret_cast<const char*>(info.bytes + QZ_PART_INFO_PROFILE), 62);
  qz_insert_attribute_string("PurlinProf", cleat, profile.text);
}

}  // namespace

bool LinesArePerpendicular(const geo_point_s* p1, const geo_point_s* p2, const geo_point_s* p3, const geo_point_s* p4,
                           double toleranceDegrees) {
  return LinesWithinAngleOfSquare(p1, p2, p3, p4, toleranceDegrees);
}

// The side is measured from the beam's system and the stanchion's origin
// (the joint's Fitting), both in the current work plane.
bool EavesBeamOpensTowardStanchion(const qz_plane_s& beam, const qz_plane_s& post) {
  using geo_math::Cross;
  using geo_math::Dot;
  using geo_math::Sq;
  using geo_math::Sub;
  // The beam's z axis is the cross product of its x and y directions. Dividing by its length below
  // turns the dot product into a plain distance: for axes along x and y and a stanchion origin at
  // (6000, 40, 120) from the beam's origin, the result is 120, which counts as open. A negative
  // distance is refused.
  const geo_point_s z = Cross(Sub(*beam.x_point, *beam.origin), Sub(*beam.y_point, *beam.origin));
  const double length = std::sqrt(Sq(z));
  // Axis points that coincide or lie on one line give no z direction, so the beam is refused
  // before the division by zero.
  if (length <= 0.0) return false;
  return BeyondRounding(Dot(Sub(*post.origin, *beam.origin), z) / length, 0.0);
}

// Returns the first end of the cleat line in beam 1's system, 75 before fx and raised from the low
// corner of the beam's box. Type 27 uses fixed offsets and ignores temp. Otherwise a depth above
// 220 adds 3 + t80 in y, and a depth of 220 or less adds t32 + t80; with t32 2 and t80 8 that is
// 11 against 10.
geo_point_s EavesCleatStart(double fx, const geo_extrema_s& box, const qz_profile_data_s& profile, bool type27,
                            double temp) {
  const double depth = profile.dims[0], t32 = profile.dims[2], t80 = profile.dims[8];
  if (type27) return geo_point_s(fx - kHalfCleat, box.ymin + 2.0, box.zmin + 23.0);
  if (depth > 220.0) return geo_point_s(fx - kHalfCleat, box.ymin + 3.0 + t80, box.zmin + 3.0 + temp);
  return geo_point_s(fx - kHalfCleat, box.ymin + t32 + t80, box.zmin + 3.0 + temp);
}

// Builds the joint after EavesStanchionJoint27 has checked its input; joint must not be null, and
// eaves2 is 0 for a single beam. The table is read before the first cut or part, so a missing row
// returns 0 with nothing made. After that the order matters: cut the beams, make and bolt the
// cleat, find the stanchion's face, run the angle to it, then fix the cleat by plate and bolts or
// by weld.
int EavesStanchionJoint(int stanchion, int eaves1, int eaves2, qz_joint_s* joint, qz_joint_parameters_s parameters,
                        qz_weld_parameters_s welds) {
  CrWorkPlaneKeeper keeper;
  qz_plane_s beam1{}, beam2{}, post{};
  qz_part_coord_system(eaves1, &beam1);
  if (eaves2) qz_part_coord_system(eaves2, &beam2);
  qz_part_coord_system(stanchion, &post);

  SetPlaneFromPoints(post.origin, post.x_point, post.y_point);
  const FieldText<EAVES_PROFILE_SIZE> userBolt(parameters.texts80[4], sizeof parameters.texts80[4]);  // byte 1684
  const char* flangeUserBolt = userBolt.text[0] ? userBolt.text : kDefaultFlangeBolt;

  qz_profile_data_s profile{};
  qz_profile_data(eaves1, &profile);
  const bool type27 = profile.type == kEavesProfileType;
  // This must come before both the table lookup and the counterFormed test, which read the same
  // value. Only the local copy of the parameters changes.
  if (type27 && parameters.ints[1] != 0) parameters.ints[1] = 0;

  char cleatProfile[EAVES_PROFILE_SIZE] = {};
  if (ReadEavesStanchionData(profile.dims[0], cleatProfile, parameters.ints[0], parameters.ints[1]) != 0) {
    SetJointFailed(EAVES_MSG_NO_TABLE_ROW);
    return 0;
  }

  geo_point_s* fitting = nullptr;
  // The point is made at the stanchion's origin, but its x is read only after beam 1's plane is
  // set, because fx has to be the stanchion's position along beam 1.
  qz_point(&fitting, 0.0, 0.0, 0.0);
  SetPlaneFromPoints(beam1.origin, beam1.x_point, beam1.y_point);
  geo_extrema_s box{};
  qz_part_extrema(eaves1, &box);
  const double fx = fitting->x;
  if (eaves2) FitBeamsAtStanchion(eaves1, eaves2, beam1, fx, box);

  const bool counterFormed = parameters.ints[1] == kCounterFormed;
  const FieldText<EAVES_PROFILE_SIZE> jointBolt(JointBoltStandard(joint), sizeof joint->text80);
  // Both bolt texts point into userBolt and jointBolt, which must outlive the bolting calls. The
  // choice also moves the flange row: a vertical standard containing "CSK" lowers its offset from
  // 57 to 52.
  const char* vertBoltStd = counterFormed ? userBolt.text : jointBolt.text;
  double temp = counterFormed ? 5.0 : type27 ? 20.0 : 0.0;

  const geo_point_s start = EavesCleatStart(fx, box, profile, type27, temp);
  const qz_line_s cleatLine = Line(start.x, start.y, start.z, fx + kHalfCleat, start.y, start.z);
  const FieldText<20> material(joint->texts20[0], sizeof joint->texts20[0]);   // byte 258
  const FieldText<20> numbering(joint->texts20[1], sizeof joint->texts20[1]);  // byte 278
  qz_part_attributes("", numbering.text, "CLEAT", material.text, joint->group, joint->field6);
  qz_position(0.0, 0.0, kLI, 0.0, kVO, 0.0, kDepthVO, 0.0);
  const int cleat = qz_beam(cleatProfile, cleatLine.p1, cleatLine.p2);

  // Bolting follows the cuts because BoltEavesCleat measures beam 1 again to see which cleat ends
  // lie on it. With beam 1 running from 0 to 5995 and the cleat line from 5925 to 6075, only p1 is
  // inside, so beam 1 takes the first column and eaves2 the second.
  BoltEavesCleat(cleat, eaves1, eaves2, cleatLine.p1, cleatLine.p2, joint, vertBoltStd, flangeUserBolt, type27);

  // The stanchion's face toward the cleat: where a line across at the
  // cleat's height first enters it.
  qz_profile_data_s cleatData{};
  qz_profile_data(cleat, &cleatData);
  geo_extrema_s post_box{};
  qz_part_extrema(stanchion, &post_box);
  const double y1 = cleatLine.p1->y, z1 = cleatLine.p1->z;
  const double midY = (cleatLine.p1->y + cleatLine.p2->y) / 2.0;
  const qz_line_s cutLine = Line(fx, midY, z1, fx, midY, post_box.zmax + kCutLineReach);
  qz_polygon_s pierced{};
  // The earlier value of temp has already gone into the cleat's start and is not needed again, so
  // the variable can be handed over here.
  qz_part_with_line_cut(stanchion, cutLine.p1, cutLine.p2, &pierced, &temp);
  // If the line gives fewer than two points, the low z side of the stanchion's box stands in for
  // the face.
  double face = pierced.count > 1 ? pierced.points[0]->z : post_box.zmin;
  const bool bolted = parameters.ints[0] == kBoltedVariant;
  // The angle stops short by the plate's thickness: a face at 150 becomes 140, leaving 10 for the
  // plate.
  if (bolted) face -= kPlateThickness;

  const double top = y1 + cleatData.dims[0];
  const qz_line_s angleLine = Line(fx, top, z1, fx, top, face);
  char angleNumbering[20];
  std::snprintf(angleNumbering, sizeof angleNumbering, "%d", static_cast<int>(kAngleNumbering));
  qz_part_attributes("", angleNumbering, "CLEAT", material.text, joint->group, joint->field6);
  // Attributes and position are set again because the cleat's values, and those set by the bolt
  // groups since, would otherwise apply to the angle.
  qz_position(0.0, 0.0, kRE, 0.0, kHI, 0.0, kDepthHI, 0.0);
  const int angle = qz_beam(kAngleProfile, angleLine.p1, angleLine.p2);
  // From here on the later steps pass only the cleat, which stands for the united parts.
  qz_part_union(angle, cleat);

  if (bolted) {
    const qz_line_s plateLine = Line(fx, top, face, fx, top - kPlateLength, face);
    qz_position(0.0, 0.0, kMI, 0.0, kHI, 0.0, kDepthVO, 0.0);
    const int plate = qz_plate(kPlateWidth, kPlateThickness, plateLine.p1, plateLine.p2);
    qz_part_union(plate, cleat);
    BoltCleatPlateToStanchion(plateLine.p1, plateLine.p2, stanchion, eaves1, cleat, joint);
  } else {
    WeldCleatToStanchion(stanchion, cleat, welds);
  }

  WriteCleatAttributes(cleat, eaves1);
  return 1;
}

// Every check comes before the building step, so a refused joint leaves the model as it was. A
// null joint returns 0 without a message, while the other refusals also mark the joint as failed.
int EavesStanchionJoint27(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s,
                          qz_weld_parameters_s welds) {
  if (!joint) return 0;
  if (joint->secondary_count != 1 && joint->secondary_count != 2) {
    SetJointFailed(EAVES_MSG_SECONDARY_COUNT);
    return 0;
  }
  // A zero second beam is how the rest of the code recognises a single beam, so a leftover value
  // must not survive. This writes to the caller's record.
  if (joint->secondary_count == 1) joint->secondary[1] = 0;
  const int stanchion = joint->primary, eaves1 = joint->secondary[0], eaves2 = joint->secondary[1];

  qz_plane_s beams[2] = {}, post{};
  qz_part_coord_system(eaves1, &beams[0]);
  if (eaves2) qz_part_coord_system(eaves2, &beams[1]);
  qz_part_coord_system(stanchion, &post);

  if ((eaves2 && !CheckPartProfileAllowed(eaves2)) || !CheckPartProfileAllowed(eaves1)) {
    SetJointFailed(CR_MSG_PART_NOT_USABLE);
    return 0;
  }
  // Each beam's y runs along the stanchion and its length is square to it.
  for (int k = 0; k < (eaves2 ? 2 : 1); ++k) {
    const qz_plane_s& b = beams[k];
    // Parallel is tested on the beam's y and square on its x, both against the stanchion's length.
    // The 0.05 degrees allow a drift of about 0.9 over a length of 1000.
    if (!LinesAreParallel(b.origin, b.y_point, post.origin, post.x_point) ||
        !LinesArePerpendicular(b.origin, b.x_point, post.origin, post.x_point, kSquareTolerance)) {
      SetJointFailed(EAVES_MSG_NOT_SQUARE);
      return 0;
    }
  }
  // Each beam opens toward the stanchion; a beam whose web faces it is
  // refused with the message of a beam turned about its axis, before
  // anything is made.
  for (int k = 0; k < (eaves2 ? 2 : 1); ++k) {
    if (!EavesBeamOpensTowardStanchion(beams[k], post)) {
      ReportMessageCause(EAVES_MSG_NOT_SQUARE, "nothing is made",
                         "eaves beam %d is square to stanchion %d but turns its web toward it: the joint takes a beam "
                         "that opens toward the stanchion",
                         k == 0 ? eaves1 : eaves2, stanchion);
      SetJointFailed(EAVES_MSG_NOT_SQUARE);
      return 0;
    }
  }
  return EavesStanchionJoint(stanchion, eaves1, eaves2, joint, parameters, welds);
}
