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
#include "geometry/geo_vector_math.h"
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

// The strut's end fitted in the plane through the point (in the joint's coordinates, current here) parallel to
// the purlin's web: the end is cut to the face it is bolted to, also where the strut leans against the web (struts
// axis to axis between purlins of different depths), rather than square to the strut with one corner in the web.
// The fitting line runs 60 either side of the point along the joint's y laid into the web; for a strut square to
// the web that is the line (x, +-60, 0) across the joint's y, and the same plane.
void FitFlushToWeb(int strut, int purlin, const geo_point_s* at) {
  const qz_plane_s p = PartSystem(purlin);
  const geo_point_s w = geo_math::Cross(geo_math::Sub(*p.x_point, *p.origin), geo_math::Sub(*p.y_point, *p.origin));
  const double n = std::sqrt(geo_math::Sq(w));
  const geo_point_s normal = n > 1e-9 ? geo_point_s(w.x / n, w.y / n, w.z / n) : geo_point_s(1, 0, 0);
  const geo_point_s y(-normal.y * normal.x, 1.0 - normal.y * normal.y, -normal.y * normal.z);  // (0, 1, 0) in the web
  const double k = std::sqrt(geo_math::Sq(y));
  if (n <= 1e-9 || k <= 1e-9) {  // no web to follow: across the joint's y, as for a square strut
    qz_fitting(strut, PointAt(at->x, at->y + kFitHalfLength, at->z), PointAt(at->x, at->y - kFitHalfLength, at->z));
    return;
  }
  // The plane's x along the web's normal and y along the line: its z, with the line, spans the web.
  CrWorkPlaneKeeper keep;
  SetPlaneFromPoints(at, PointAt(at->x + normal.x, at->y + normal.y, at->z + normal.z),
                     PointAt(at->x + y.x / k, at->y + y.y / k, at->z + y.z / k));
  qz_fitting(strut, PointAt(0, kFitHalfLength, 0), PointAt(0, -kFitHalfLength, 0));
}

// The strut fitted to the face it meets first (of the purlin's web, or of the extra part, the backing plate on the
// web, when given) at the joint origin, moved by D along the joint's x. The face is found on a line across the
// purlin's middle from the strut's side: a strut starting on the web's back meets the web's -z face (or the plate
// on it), one starting on the purlin's open side, between its flanges, meets the web's +z face. Taking the -z face
// whatever the side ran such a strut through the web and laid its angle a wall into it. A lipped C has the web's -z
// face at the box's side, but a Z's flange tip stands there, 60 off the web; the line across the middle meets the
// web alone. When the line meets neither part the face is the -z side of the box (the extra part's when given).
void FitToFace(int purlin, int strut, int extraPart, double D) {
  geo_point_s* jointOrigin = PointAt(0, 0, 0);
  geo_point_s* base = nullptr;
  {
    CrWorkPlaneKeeper keep;
    SetPlaneToPart(purlin);
    const qz_plane_s s = PartSystem(strut);
    const double side = s.x_point->z > s.origin->z ? 1.0 : -1.0;  // the strut starts here and runs toward this side
    double z = PartBox(extraPart > 0 ? extraPart : purlin).zmin, nearest = 0.0;
    bool found = false;
    for (const int faced : {purlin, extraPart}) {
      if (faced <= 0) continue;
      qz_polygon_s cut{};
      double flag = 0.0;
      if (qz_part_with_line_cut(faced, PointAt(jointOrigin->x, 0, 500 * side), PointAt(jointOrigin->x, 0, -500 * side),
                                &cut, &flag) <= 0 ||
          cut.count < 2)
        continue;
      const double from = 500 - cut.points[0]->z * side;  // how far along the line the part is met
      if (!found || from < nearest) {
        z = cut.points[0]->z;
        nearest = from;
        found = true;
      }
    }
    base = PointAt(jointOrigin->x, jointOrigin->y, z);
  }
  FitFlushToWeb(strut, purlin, PointAt(base->x + D, base->y, base->z));
}

// The strut fitted where the line along its axis (from its origin toward
// its x point, or the reverse), lengthened by the purlin's width, first
// meets the purlin or the extra part (the backing plate on the purlin's
// face), whichever it meets first: a strut that ends on the plate's side
// stops at the plate's face, as its bolts hold it there, rather than inside
// the plate; one on the other side stops at the purlin. At D along the
// joint's x when neither is pierced twice.
void FitToPierce(int strut, int purlin, int extraPart, bool fromOrigin, double purlinWidth, double D) {
  const qz_plane_s s = PartSystem(strut);
  geo_point_s* a = fromOrigin ? s.origin : s.x_point;
  geo_point_s* b = fromOrigin ? s.x_point : s.origin;
  geo_point_s* beyond = nullptr;
  qz_point_extension(&beyond, a, b, purlinWidth);
  double nearest = 0.0;
  const geo_point_s* met = nullptr;
  for (const int pierced : {purlin, extraPart}) {
    if (pierced <= 0) continue;
    qz_polygon_s cut{};
    double along = 0.0;
    if (qz_part_with_line_cut(pierced, a, beyond, &cut, &along) > 0 && cut.count >= 2 && (!met || along < nearest)) {
      met = cut.points[0];
      nearest = along;
    }
  }
  if (met)
    FitFlushToWeb(strut, purlin, met);
  else
    qz_fitting(strut, PointAt(D, kFitHalfLength, 0), PointAt(D, -kFitHalfLength, 0));
}

// The strut's own plane, turned about the end of its axis at this purlin (its origin on side 1, its x point on side
// 2) so that its x axis is the purlin web's normal (the purlin's z, on the side the strut runs toward) and its y is
// the strut's y laid into the web's plane. The fitting parts are made in it: an angle or plate bolted to the web
// lies flat on the web face the strut end was fitted to, also where the strut leans against the web (struts axis to
// axis between purlins of different depths); made square to such a strut, the angle's back leg ran into the web at
// its far end. A strut square to the web keeps its own axes (the builders read the fitted strut's box in the plane,
// so where its origin lies along the axis does not matter).
void SetPlaneToStrutOnWeb(int strut, int purlin, int side) {
  using geo_math::Cross;
  using geo_math::Dot;
  using geo_math::Sub;
  const qz_plane_s s = PartSystem(strut), p = PartSystem(purlin);  // both in the current plane
  const geo_point_s along = Sub(*s.x_point, *s.origin), strutY = Sub(*s.y_point, *s.origin);
  const geo_point_s normal = Cross(Sub(*p.x_point, *p.origin), Sub(*p.y_point, *p.origin));
  const double n = std::sqrt(geo_math::Sq(normal)), toward = Dot(normal, along);
  if (n < 1e-9 || std::fabs(toward) < 1e-9) {
    SetPlaneToPart(strut);
    return;
  }
  const double k = (toward < 0 ? -1.0 : 1.0) / n, onNormal = Dot(strutY, normal) * k;
  const geo_point_s x(normal.x * k, normal.y * k, normal.z * k);
  const geo_point_s y(strutY.x - x.x * onNormal, strutY.y - x.y * onNormal, strutY.z - x.z * onNormal);
  const double across = std::sqrt(geo_math::Sq(y));
  if (across < 1e-9) {
    SetPlaneToPart(strut);
    return;
  }
  const geo_point_s* o = side == 2 ? s.x_point : s.origin;
  SetPlaneFromPoints(o, PointAt(o->x + x.x, o->y + x.y, o->z + x.z),
                     PointAt(o->x + y.x / across, o->y + y.y / across, o->z + y.z / across));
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
    SetPlaneToStrutOnWeb(strut, purlin, side);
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
    FitToPierce(strut, purlin, extraPart, side == 2, width, D);
    SetPlaneToStrutOnWeb(strut, purlin, side);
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
    FitToPierce(strut, purlin, extraPart, true, width, D);
    SetPlaneToStrutOnWeb(strut, purlin, side);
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
  } else if (kind == kStrutLR && otherKind == kStrutXQ) {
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
