// The purlin bracket's parts, welds and base bolts; see bracket_parts.h.
#include "applications/qelm-ron/purlin/bracket_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/flat_bars.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/purlin/bracket_bolts.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_imperial.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_weld.h"

namespace {

// Sizes the bracket between purlins and rafter from the wing plates' cut lines, creates its parts
// and then welds or bolts them. CreateBracketParts works in the rafter's plane: the cut lines give
// the middle, width and height, the bracket class picks the parts, and the connection value
// decides how they are held to the rafter. Part, position and weld settings act on the creation
// calls that follow them, so their order matters. The parameter, weld and bolt records are copies,
// so defaults filled in here do not reach the caller.
constexpr double kExtentStart = 10.0;
constexpr double kSizeStep = 5.0;
constexpr double kDefaultBaseWidth = 100.0;
constexpr int kRafterWeld = 1, kBaseWeld = 2;
constexpr int kDirectionDown = 4, kDirectionAcross = 5;

void Attributes(const qz_joint_s* joint, const char* numbering, const char* name) {
  qz_part_attributes("", numbering, name, joint->texts20[0], joint->group, joint->field6);
}

// Runs from (x, y) by (dx, dy) at z = 0 of the current plane, with the part attributes and
// position set before the call.
int Member(const char* profile, double x, double y, double dx, double dy) {
  geo_point_s *a = nullptr, *b = nullptr;
  qz_point(&a, x, y, 0.0);
  qz_point(&b, x + dx, y + dy, 0.0);
  return qz_beam(profile, a, b);
}

}  // namespace

void BracketWeldAttributes(qz_weld_parameters_s* w, int k) {
  if (qz_unset(w->type[k])) w->type[k] = 10;
  if (qz_unset(w->type2[k])) w->type2[k] = 10;
  if (qz_unset(w->size[k])) w->size[k] = 6.0;
  if (qz_unset(w->size2[k])) w->size2[k] = 6.0;
  if (qz_unset(w->angle[k])) w->angle[k] = 0.0;
  if (qz_unset(w->angle2[k])) w->angle2[k] = 0.0;
  // The record's text may fill its field without an ending zero, so the copy is one byte longer
  // and the precision stops the read at the field's end.
  char text[sizeof w->text[k] + 1];
  std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof w->text[k]), w->text[k]);
  qz_welding_attributes(w->type[k], w->size[k], 0.0, 0.0, w->angle[k], w->finish[k], w->type2[k], w->size2[k], 0.0, 0.0,
                        w->angle2[k], w->finish2[k], text, w->around[k], w->wtype[k], 0);
}
// A 0 on one side alone still leaves a weld: type 10 with type2 0 is wanted.
bool BracketWeldWanted(const qz_weld_parameters_s& w, int k) {
  return !(w.type[k] == 0 && w.type2[k] == 0);
}

// The weld takes the attributes set last, so BracketWeldAttributes has to run first; the two wing
// plate welds share one such call.
int WeldInDirection(int main, int other, int direction) {
  qz_weld_position_s position{};
  qz_welding_direction(direction, &position);
  return qz_welding(main, 1, &other, &position);
}

BracketParts CreateBracketParts(qz_profile_data_s rafter, qz_joint_parameters_s par, const qz_joint_s* joint,
                                geo_point_s* const cutLines[2][2], const int wingPlates[2], int bracketClass,
                                qz_weld_parameters_s weld, qz_screw_parameters_s baseBolt) {
  // Points follow a change of plane, so the cut lines read below are in rafter coordinates only
  // once this plane is set.
  SetPlaneToPart(joint->primary);
  qz_plane_s R{};
  qz_part_coord_system(joint->primary, &R);
  const double yTop = rafter.dims[0] / 2.0 + R.origin->y;

  const double wingThickness[2] = {ParamDouble<400>(par), ParamDouble<408>(par)};
  double xMax = 0.0, xMin = 0.0, H = 0.0;
  bool first = true;
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 2; ++k) {
      const geo_point_s* p = cutLines[i][k];
      if (!p) continue;
      // The first line starts the extent inside out, so that its own limits replace both values: x
      // = 50 with thickness 8 starts at 40 and 60 and becomes 58 and 42.
      if (first) xMax = p->x - kExtentStart, xMin = p->x + kExtentStart, first = false;
      xMax = std::max(xMax, p->x + wingThickness[i]);
      xMin = std::min(xMin, p->x - wingThickness[i]);
      H = std::max(H, p->y - yTop);
    }
  // The thickness counts on both sides of each line: lines at -40 (8 thick) and 40 (12 thick) span
  // -48 to 52, which gives a middle of 2 and a width of 100.
  const double xMid = (xMax + xMin) / 2.0;
  double& height = ParamDouble<920>(par);
  double& B = ParamDouble<872>(par);
  if (qz_unset(height)) height = qz_round_to_step(H, kSizeStep);

  int& connection = ParamInt<12>(par);
  if (qz_unset(B)) {
    const int n = qz_screw_nb(&baseBolt);
    if (connection == 2 && !qz_unset(n) && !qz_unset(baseBolt.rb[1]) && !qz_unset(baseBolt.lb[1])) {
      // An unset spacing takes the one before it, so a single given spacing of 70 serves all rows;
      // the second limit keeps k at 100 or less.
      for (int k = 2; k <= n - 1 && k < 101; ++k)
        if (qz_unset(baseBolt.lb[k])) baseBolt.lb[k] = baseBolt.lb[k - 1];
      B = qz_spacing_total(n, baseBolt.lb) + 2.0 * baseBolt.rb[1];
    } else {
      // Without usable bolt data the bracket covers the wing plates and is never narrower than it
      // is high, so height has to be settled first.
      B = std::max(qz_round_to_step(xMax - xMin, kSizeStep), height);
    }
  }

  BracketParts made;
  const char* section = ParamText<1444>(par);
  const double T = ParamDouble<392>(par);
  geo_point_s *baseStart = nullptr, *baseEnd = nullptr;
  // A named section fills only made.second; made.first stays 0, and the wing plate weld further
  // down is passed over.
  if (bracketClass == kBracketTee && section[0]) {
    Attributes(joint, joint->texts20[1], "PLATE");
    qz_position(0.0, 0.0, kInPlaneLI, 0.0, kRotationHI, 0.0, kDepthMI, 0.0);
    qz_point(&baseStart, xMid - B / 2.0, yTop, 0.0);
    qz_point_add(&baseEnd, baseStart, B, 0.0, 0.0);
    made.second = qz_beam(section, baseStart, baseEnd);
  } else if (bracketClass == kBracketPlate || bracketClass == kBracketTee) {
    double& length = ParamDouble<584>(par);
    double& plateHeight = ParamDouble<488>(par);
    const double base = ParamDouble<416>(par);
    length = B;
    double startY = yTop;
    if (bracketClass == kBracketPlate) {
      plateHeight = height;
      // connection refers into par, so this sends a plate to the weld branch at the end whatever
      // value came in.
      connection = 1;
    } else {
      // The base plate's thickness comes out of the upstand, so the top stays put: height 150 on a
      // base of 10 gives an upstand of 140 that starts 10 above the rafter.
      plateHeight = height - base;
      startY = yTop + base;
    }
    char profile[kFlatBarNameSize] = {};
    double plateWidth = plateHeight;
    MakeFlatBarProfileName(T, &plateWidth, 0, profile);
    Attributes(joint, joint->texts20[1], "PLATE");
    qz_position(0.0, 0.0, kInPlaneLI, 0.0, kRotationVO, 0.0, kDepthMI, 0.0);
    if (T > 0.0) made.first = Member(profile, xMid - length / 2.0, startY, length, 0.0);
    if (bracketClass == kBracketTee) {
      double& baseWidth = ParamDouble<512>(par);
      double& baseLength = ParamDouble<608>(par);
      if (qz_unset(baseWidth)) baseWidth = kDefaultBaseWidth;
      baseLength = length;
      double width = baseWidth;
      MakeFlatBarProfileName(base, &width, 0, profile);
      Attributes(joint, joint->texts20[1], "PLATE");
      qz_position(0.0, 0.0, kInPlaneLI, 0.0, kRotationOB, 0.0, kDepthMI, 0.0);
      qz_point(&baseStart, xMid - baseLength / 2.0, yTop, 0.0);
      qz_point_add(&baseEnd, baseStart, baseLength, 0.0, 0.0);
      made.second = qz_beam(profile, baseStart, baseEnd);
      if (BracketWeldWanted(weld, kBaseWeld)) {
        BracketWeldAttributes(&weld, kBaseWeld);
        WeldInDirection(made.first, made.second, kDirectionAcross);
      }
    }
  } else if (bracketClass == kBracketPost) {
    // The post is drawn from its top down to the rafter's top face, and the depth offset moves it
    // back by half of T.
    qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthVO, -T / 2.0);
    Attributes(joint, joint->texts20[3], "BEAM");
    made.first = Member(section, xMid, yTop + height, 0.0, -height);
  }

  if (made.first && BracketWeldWanted(weld, kWingWeld)) {
    BracketWeldAttributes(&weld, kWingWeld);
    for (int i = 0; i < 2; ++i)
      if (wingPlates[i]) WeldInDirection(made.first, wingPlates[i], kDirectionUp);
  }
  // The connection value alone decides this weld; BracketWeldWanted is asked only for the wing
  // plate and base welds.
  if (connection == 1) {
    BracketWeldAttributes(&weld, kRafterWeld);
    if (bracketClass == kBracketTee) WeldInDirection(joint->primary, made.second, kDirectionAcross);
    if (bracketClass == kBracketPost) WeldInDirection(joint->primary, made.first, kDirectionUp);
    if (bracketClass == kBracketPlate) WeldInDirection(joint->primary, made.first, kDirectionDown);
  } else if (bracketClass == kBracketTee) {
    // The bolts are laid out between baseStart and baseEnd, which only the two tee branches set.
    CreateBracketBaseBolts(joint, made.second, baseBolt, baseStart, baseEnd);
  }
  return made;
}
