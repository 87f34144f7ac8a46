// The strut end joint: fittings, fitting parts and bolts of each strut end.
#include "applications/qelm-ron/ties/strut_end_joint.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "applications/qelm-ron/ties/strut_bolts.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"

namespace {

enum StrutKind { kOtherStrut, kStrutLR, kStrutLV, kStrutXQ };

StrutKind KindOf(const std::string& name) {
  return name == "QELM-RON-LR"   ? kStrutLR
         : name == "QELM-RON-LV" ? kStrutLV
         : name == "QELM-RON-XQ" ? kStrutXQ
                                 : kOtherStrut;
}
StrutKind KindOf(int part) {
  return part > 0 ? KindOf(PartProfileName(part)) : kOtherStrut;
}

const char kCleatProfile[] = "L60*80*2.7";
constexpr double kFitHalfLength = 60.0;
constexpr double kEndBoltDiameter = 12.0;
constexpr int kPartRecordWidthAt = 360;
constexpr double kTouchRounding = 0.5;  // mm: an extra part this near the purlin's web lies against it
// Position codes of qz_position.
enum : int { kMiddle = 0, kLeft = 1, kRight = 2 };
enum : int { kFront = 0, kTop = 1 };
enum : int { kDepthMiddle = 0, kDepthFront = 1 };

std::string ShortText(const char (&text)[20]) {
  return std::string(text, strnlen(text, sizeof text));
}

// The fitting part of a strut end: its line and the bolt row along it.
struct EndFitting {
  int part = 0;
  geo_point_s* from = nullptr;
  geo_point_s* to = nullptr;
  double firstBolt = 0.0;
  int rotation = kFront;
  int bolts = 0;
  double spacing = 0.0;
};

// The strut fitted to the purlin's face (the extra part's, when given) at the joint origin, moved by D along the
// joint's x: the fitting line runs 60 either side of that point along the joint's y. Without an extra part the
// purlin's face is its web's -z face where a line across its middle leaves it: a lipped C has it at the box's side,
// but a Z's flange tip stands there, 60 off the web, and the angle's bolts fitted there reach no web.
void FitToFace(int purlin, int strut, int extraPart, double D) {
  geo_point_s* jointOrigin = PointAt(0, 0, 0);
  geo_point_s* base = nullptr;
  {
    CrWorkPlaneKeeper keep;
    SetPlaneToPart(purlin);
    double z = PartBox(extraPart > 0 ? extraPart : purlin).zmin;
    qz_polygon_s cut{};
    double along = 0.0;
    if (extraPart <= 0 &&
        qz_part_with_line_cut(purlin, PointAt(jointOrigin->x, 0, 500), PointAt(jointOrigin->x, 0, -500), &cut,
                              &along) > 0 &&
        cut.count >= 2)
      z = cut.points[1]->z;
    base = PointAt(jointOrigin->x, jointOrigin->y, z);
  }
  qz_fitting(strut, PointAt(base->x + D, base->y + kFitHalfLength, base->z),
             PointAt(base->x + D, base->y - kFitHalfLength, base->z));
}

// The strut fitted where the line along its axis (from its origin toward its x point, or the reverse), lengthened
// by the purlin's profile width, first meets the pierced part: the line (x1, +-60, 0) across the joint's y at the
// joint x of that point; at D along the joint's x when the part is not pierced twice.
void FitToPierce(int strut, int pierced, bool fromOrigin, double purlinWidth, double D) {
  const qz_plane_s s = PartSystem(strut);
  geo_point_s* a = fromOrigin ? s.origin : s.x_point;
  geo_point_s* b = fromOrigin ? s.x_point : s.origin;
  geo_point_s* beyond = nullptr;
  qz_point_extension(&beyond, a, b, purlinWidth);
  qz_polygon_s cut{};
  double along = 0.0;
  double x = D;
  if (qz_part_with_line_cut(pierced, a, beyond, &cut, &along) > 0 && cut.count >= 2) x = cut.points[0]->x;
  qz_fitting(strut, PointAt(x, kFitHalfLength, 0), PointAt(x, -kFitHalfLength, 0));
}

// 1 when the strut starts at the purlin (its x-axis point lies farther from the purlin's xy plane than its
// origin), else 2 (it ends there). The current plane is kept.
int SideAt(int purlin, int strut) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(purlin);
  const qz_plane_s s = PartSystem(strut);
  return std::fabs(s.x_point->z) > std::fabs(s.origin->z) ? 1 : 2;
}

// An "LR" or "XQ" strut starting at the purlin gets an angle across it as wide as the purlin's row says.
bool NeedsCleatWidth(StrutKind kind, int side) {
  return (kind == kStrutLR || kind == kStrutXQ) && side == 1;
}

// The line on standard error for a purlin without its row, naming the table by its path, ending with what is
// therefore not made.
void ReportNoStrutRow(const std::string& table, const std::string& purlinProfile, const std::string& notMade) {
  std::fprintf(stderr, "%s: no usable row for the purlin profile '%s': %s\n", table.c_str(), purlinProfile.c_str(),
               notMade.c_str());
}

// How far, in mm, the extra part stands off the purlin's web where the struts meet it, 0 when it lies against
// the web: in the purlin's system the gap between the part's box and the web's faces (where a line across the
// purlin's middle at the joint origin passes the web), or the joint origin's distance outside the part's box
// along the purlin and across its depth, whichever is greater. A part off the web (a purlin drawn from its other
// end mirrors its section, while the part stays where it was drawn) gives the struts no face to fit to and the
// bolts listing it and the purlin would miss both. -1 when the line finds no web.
double ExtraPartGapToWeb(int purlin, int extraPart) {
  geo_point_s* jointOrigin = PointAt(0, 0, 0);
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(purlin);
  qz_polygon_s cut{};
  double along = 0.0;
  if (qz_part_with_line_cut(purlin, PointAt(jointOrigin->x, 0, 500), PointAt(jointOrigin->x, 0, -500), &cut,
                            &along) <= 0 ||
      cut.count < 2)
    return -1.0;
  const double webLow = std::fmin(cut.points[0]->z, cut.points[1]->z);
  const double webHigh = std::fmax(cut.points[0]->z, cut.points[1]->z);
  const geo_extrema_s box = PartBox(extraPart);
  const auto outside = [](double v, double low, double high) { return std::fmax(0.0, std::fmax(low - v, v - high)); };
  return std::fmax(std::fmax(box.zmin - webHigh, webLow - box.zmax),
                   std::fmax(outside(jointOrigin->x, box.xmin, box.xmax), outside(jointOrigin->y, box.ymin, box.ymax)));
}

std::string FormatMm(double mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", mm);
  return text;
}

double PartRecordWidth(int part) {
  qz_part_info_s info;
  std::memset(&info, 0, sizeof info);
  qz_select_part(part, &info);
  return qz_part_info_double(&info, kPartRecordWidthAt);
}

}  // namespace

int StrutEndJoint(int purlin, int strut, int otherStrut, int extraPart, double offset, const StrutEndRow& row,
                  const qz_joint_s* joint) {
  if (!joint) return 1;
  CrWorkPlaneKeeper keep;  // the joint's plane, current on entry
  const int side = SideAt(purlin, strut);
  double D = offset;
  {
    const qz_plane_s s = PartSystem(strut);
    if ((side == 1 ? s.x_point->x : s.origin->x) < 0) D = -D;
  }
  const StrutKind kind = KindOf(strut), otherKind = KindOf(otherStrut);
  const std::string numbering = ShortText(joint->texts20[4]), material = ShortText(joint->texts20[0]);
  qz_part_attributes(numbering.c_str(), UnsetStartNumberText(), "PLATE", material.c_str(), joint->group, joint->field6);

  char hole = row.Hole;
  EndFitting f;
  const double width = PartRecordWidth(purlin);
  if ((kind == kStrutLR || kind == kStrutXQ) && side == 1) {
    FitToFace(purlin, strut, extraPart, D);
    SetPlaneToPart(strut);
    const geo_extrema_s box = PartBox(strut);
    f.from = PointAt(box.xmin, 0, row.DimB / 2);
    f.to = PointAt(box.xmin, 0, -row.DimB / 2);
    qz_position(0, 0, kMiddle, -3, kFront, 0, kDepthFront, 0);
    f.part = qz_beam(kCleatProfile, f.from, f.to);
    f.firstBolt = (row.DimB - row.DimC) / 2;
    f.rotation = kFront;
    f.bolts = 2;
    f.spacing = row.DimC;
  } else if ((kind == kStrutLR && side == 2) || (kind == kStrutLV && side == 1)) {
    // Ending here, pierced from its origin through the purlin; starting here (an "LV"), from its x point through
    // the extra part when given, else the purlin.
    FitToPierce(strut, side == 2 || extraPart <= 0 ? purlin : extraPart, side == 2, width, D);
    SetPlaneToPart(strut);
    const geo_extrema_s box = PartBox(strut);
    const double x = side == 2 ? box.xmax : box.xmin, y = side == 2 ? 110 : -110;
    f.from = PointAt(x, y, 0);
    f.to = PointAt(x, -y, 0);
    qz_position(0, 0, kRight, 0, kTop, 0, kDepthMiddle, -3);
    f.part = qz_beam(kCleatProfile, f.from, f.to);
    f.firstBolt = 30;
    f.rotation = kTop;
    if (hole == 'Y') {
      f.bolts = 2;
      f.spacing = 160;
      hole = 'N';
    } else {
      f.bolts = 3;
      f.spacing = 80;
    }
  } else if ((kind == kStrutLV || kind == kStrutXQ) && side == 2) {
    FitToPierce(strut, purlin, true, width, D);
    SetPlaneToPart(strut);
    const geo_extrema_s box = PartBox(strut);
    f.from = PointAt(box.xmax, 30, 0);
    f.to = PointAt(box.xmax, -30, 0);
    qz_position(0, 0, kRight, 0, kTop, 0, kDepthMiddle, 0);
    f.part = qz_plate(60, 2, f.from, f.to);
    f.firstBolt = 30;
    f.rotation = kTop;
    f.bolts = 1;
  } else {
    return 1;  // a strut of another profile
  }
  qz_part_union(f.part, strut);

  if (kind == kStrutLV && side == 1 && otherStrut == 0) return 1;
  std::vector<int> parts = {purlin, strut};
  if (otherStrut) parts.push_back(otherStrut);
  if (extraPart > 0) parts.push_back(extraPart);
  qz_screw_attributes("M", kEndBoltDiameter, 100, joint->text80, 2, QZ_DEFAULT, 0, 0, joint->group, QZ_DEFAULT, 0,
                      QZ_DEFAULT);

  std::vector<int> main;
  if (side == 1) {
    main = {purlin, strut};
  } else if (hole == 'Y') {
    // the extra bolt alone holds the strut end
  } else if (otherKind == kStrutLV) {
    main = parts;
  } else if (kind == kStrutLR &&
             (otherKind == kStrutXQ || (otherKind == kStrutLR && SideAt(purlin, otherStrut) == 1))) {
    // A partner with its own angle across it (an "XQ", or an "LR" starting here) is held by that angle's two
    // bolts; this angle's outer bolts, 80 either side of its middle, pass beside that angle (DimB wide, 100 on a
    // 145 purlin), so the partner stays out of this group.
    main = {purlin, strut};
    if (extraPart > 0) main.push_back(extraPart);
  } else {
    main = {purlin, strut};
    if (extraPart > 0) main.push_back(parts[2]);
  }
  if (!main.empty()) {
    qz_position(f.firstBolt, 0, kMiddle, 0, f.rotation, 0, kDepthMiddle, 0);
    qz_screws(f.from, f.to, static_cast<int>(main.size()), main.data(),
              StrutBoltRow(strut, kEndBoltDiameter, f.bolts, f.spacing));
  }
  if (row.Hole == 'Y' && (side == 2 || otherStrut == 0)) {
    const geo_extrema_s box = PartBox(strut);
    const double x = side == 1 ? box.xmin : box.xmax;
    qz_position(30, 0, kMiddle, 0, kFront, 0, kDepthMiddle, 0);
    qz_screws(PointAt(x, 0, 30), PointAt(x, 0, -30), static_cast<int>(parts.size()), parts.data(),
              StrutBoltRow(strut, kEndBoltDiameter, 1, 0.0));
  }
  return 1;
}

int StrutEndJoint24(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s, qz_weld_parameters_s) {
  if (!joint) return 1;
  const int purlin = joint->primary;
  const int first = joint->secondary_count >= 1 ? joint->secondary[0] : 0;
  const int second = joint->secondary_count >= 2 ? joint->secondary[1] : 0;
  const int extraPart = parameters.ints[9];
  StrutEndRow row;
  const std::string profile = PartProfileName(purlin);
  std::string table;
  // Without the purlin's row an angle laid across a strut starting here would be of no width: the joint is
  // refused before it fits or makes anything (the other ends need no row and run with no hole).
  if (ReadStrutData(profile.c_str(), &row, false, &table) != 0)
    for (const int strut : {first, second})
      if (strut > 0 && NeedsCleatWidth(KindOf(strut), SideAt(purlin, strut))) {
        ReportNoStrutRow(table, profile, "the cleat across strut " + std::to_string(strut) +
                                             " would have no width; the strut end joint makes nothing");
        qz_set_joint_status(CR_STATUS_FAILED);
        return 1;
      }
  // An extra part off the purlin's web is refused as a purlin without its row is: before anything is fitted or
  // made, the joint failed.
  if (extraPart > 0) {
    const double gap = ExtraPartGapToWeb(purlin, extraPart);
    if (gap < 0.0 || gap > kTouchRounding) {
      const std::string off = gap < 0.0 ? "no web found at the joint" : FormatMm(gap) + " mm off";
      std::fprintf(stderr, "the extra part %d does not lie against the web of purlin %d (%s): the strut end joint "
                   "makes nothing\n", extraPart, purlin, off.c_str());
      qz_set_joint_status(CR_STATUS_FAILED);
      return 1;
    }
  }
  CrWorkPlaneKeeper keep;
  StrutEndJoint(purlin, first, second, extraPart, 0.0, row, joint);
  if (second != 0) StrutEndJoint(purlin, second, first, extraPart, SectionWall(PartProfile(purlin)), row, joint);
  return 1;
}

bool StrutStartHasItsRow(int purlin, const char* strutProfile) {
  if (!strutProfile || !NeedsCleatWidth(KindOf(strutProfile), 1)) return true;
  StrutEndRow row;
  const std::string profile = PartProfileName(purlin);
  std::string table;
  if (ReadStrutData(profile.c_str(), &row, true, &table) == 0) return true;
  ReportNoStrutRow(table, profile, std::string("a ") + strutProfile + " strut starting at purlin " +
                                       std::to_string(purlin) + " would get a cleat of no width; no strut is made");
  return false;
}
