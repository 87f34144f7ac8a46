// Detail 1, the welded stiffener plates; see welded_plate_detail.h.
#include "applications/qelm-ron/cleats/welded_plate_detail.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/cleats/girder_members.h"
#include "applications/qelm-ron/cleats/stay_cleat_detail.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/flat_bars.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/part_values.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_imperial.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_weld.h"
#include "libJointSub/qz_work_plane.h"

namespace {

constexpr double kDefaultThickness = 10.0;
constexpr double kNoPlate = 0.25;
constexpr double kMinSnipe = 15.0;
constexpr double kReach = 1000.0;
const char kChannelPlateProfile[] = "QELM-RON-HK3";
// Detail 1, as the host numbers it among the joints (n + 1000).
constexpr int kDetailNumber = 1001;

// The parameter record's fields of the detail, by byte.
int& Shape(qz_joint_parameters_s* p) {
  return p->ints[0];
}  // 0
double& Snipe(qz_joint_parameters_s* p) {
  return p->doubles[12];
}  // 264
double& Thickness(qz_joint_parameters_s* p, int k) {
  return p->doubles[28 + k];
}  // 392, 400
double& Width(qz_joint_parameters_s* p, int k) {
  return p->doubles[40 + k];
}  // 488, 496
double& Length(qz_joint_parameters_s* p, int k) {
  return p->doubles[52 + k];
}  // 584, 592
double& Clearance(qz_joint_parameters_s* p) {
  return p->doubles[142];
}  // 1304

bool IsChannelType(int type) {
  return type == 4 || type == 9 || type == 16 || type == 18;
}
bool IsSupportedType(int type) {
  return type == 1 || IsChannelType(type) || type == 8 || type == 51;
}
constexpr int kWeldedGirderPlateType = 5;

// A lipped C takes the fixed angle with its outstanding leg square to the web, between the flanges and inside
// the lips. Where the C is narrower inside (web to lip: the width less web and lip, less the clearance) than
// that leg, the angle would stand through both lips: no such plate can be made, so the detail refuses the
// member before anything is made (the firm's QELM-RON-B30025 and B35030 are wide enough, the narrower ones not).
double InsideTheLips(double b, double tw, double s) { return b - 2.0 * tw - s; }
bool LippedCTakesTheAngle(double b, double tw, double s, double* leg) {
  qz_profile_data_s angle{};
  if (!qz_section_data(kChannelPlateProfile, &angle)) return true;
  *leg = angle.dims[1];
  return angle.dims[1] <= InsideTheLips(b, tw, s);
}

// Both unset: the default; one unset takes the other.
void PairDefaults(double* a, double* b, double both) {
  if (qz_unset(*a) && qz_unset(*b)) {
    *a = *b = both;
  } else if (qz_unset(*a)) {
    *a = *b;
  } else if (qz_unset(*b)) {
    *b = *a;
  }
}

qz_polygon_s Pierce(int part, double x, double y1, double y2, double z) {
  qz_polygon_s cut{};
  double along = 0.0;
  MemberLineCut(part, NewPoint(x, y1, z), NewPoint(x, y2, z), &cut, &along);
  if (cut.count < 0) cut.count = 0;
  return cut;
}

// The y of the outline's points: entry into the first flange, under it, over the second.
struct Outline {
  double y[3];
};

// One record of the outline search: the side line and, with two points, the middle line at x = u.
bool CompleteOutline(int part, const qz_polygon_s& side, double u, double yTop, double yBottom, double z,
                     Outline* out) {
  for (int i = 0; i < 3 && i < side.count; ++i) out->y[i] = side.points[i] ? side.points[i]->y : 0.0;
  if (side.count >= 4) return true;
  const qz_polygon_s middle = Pierce(part, u, yTop, yBottom, z);
  if (middle.count != 2 || !middle.points[0] || !middle.points[1]) return false;
  if (std::fabs(middle.points[0]->y - out->y[0]) < 0.5) {
    out->y[2] = middle.points[1]->y;
  } else {
    out->y[1] = middle.points[0]->y;
    out->y[2] = out->y[0];
  }
  return true;
}

void Weld(int partner, int plate, qz_weld_parameters_s* w, int i, int direction) {
  if (!plate || !partner || (w->type[i] == 0 && w->type2[i] == 0)) return;
  char text[QZ_WELD_TEXT_SIZE + 1];
  std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof w->text[i]), w->text[i]);
  qz_welding_attributes(w->type[i], w->size[i], 0.0, 0.0, w->angle[i], w->finish[i], w->type2[i], w->size2[i], 0.0, 0.0,
                        w->angle2[i], w->finish2[i], text, w->around[i], w->wtype[i], 0);
  qz_weld_position_s position{};
  qz_welding_direction(direction, &position);
  qz_welding(partner, 1, &plate, &position);
}

}  // namespace

int WeldedPlateDetail1(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s, qz_weld_parameters_s weld) {
  if (!joint) return 0;
  AddMarkPrefix(joint->texts20[1], CR_MARK_PREFIX_F);
  const int member = joint->primary;
  qz_profile_data_s pd{};
  qz_profile_data(member, &pd);
  int twin = 0;
  FindTwinPart(member, &twin);
  int* girder = GirderPlates();
  girder[0] = girder[1] = girder[2] = 0;
  if (pd.type == kWeldedGirderPlateType && FindGirderPlates(member)) {
    MemberProfileData(member, &pd);
  } else if (!IsSupportedType(pd.type)) {
    girder[0] = 0;
    qz_joint_message(PLATE_MSG_UNSUPPORTED_MEMBER, 1);
    return 0;
  }
  const double b = pd.dims[1], tw = pd.dims[2];

  qz_plane_s sys{}, twinSys{};
  MemberCoordSystem(member, &sys);
  if (!sys.origin || !sys.x_point || !sys.y_point) {
    qz_joint_message(PLATE_MSG_UNSUPPORTED_MEMBER, 1);
    return 0;
  }
  if (std::fabs(sys.y_point->z - sys.origin->z) > 0.25) {
    qz_joint_message(PLATE_MSG_MEMBER_ROLLED, 1);
    return 0;
  }
  if (std::fabs(sys.x_point->x - sys.origin->x) < 50.0) {
    qz_joint_message(PLATE_MSG_AXIS_TOO_STEEP, 1);
    return 0;
  }

  if (qz_unset(Clearance(&par))) Clearance(&par) = 0.0;
  const double s = Clearance(&par);
  double leg = 0.0;
  if (pd.type == 16 && !LippedCTakesTheAngle(b, tw, s, &leg)) {
    // Message 12 names a member type the detail does not support; the type is one it takes, its size is not.
    char profile[QZ_PROFILE_NAME_SIZE] = {};
    qz_part_profile(member, profile);
    ReportRunCause("detail", RunningRequestNumber(kDetailNumber), "nothing is made",
                   "the lipped C %d (%s) is %g mm wide inside its lips, too narrow for the %g mm leg of the angle %s",
                   member, profile, InsideTheLips(b, tw, s), leg, kChannelPlateProfile);
    qz_joint_message(PLATE_MSG_UNSUPPORTED_MEMBER, 1);
    return 0;
  }
  PairDefaults(&Thickness(&par, 0), &Thickness(&par, 1), kDefaultThickness);
  const double open = IsChannelType(pd.type) ? b - tw - s : (b - tw - s) / 2.0;
  PairDefaults(&Width(&par, 0), &Width(&par, 1), qz_round_to_step(open, -10.0));
  if (qz_unset(Length(&par, 0)) && qz_unset(Length(&par, 1))) {
    Length(&par, 0) = Width(&par, 0);
    Length(&par, 1) = Width(&par, 1);
  } else {
    PairDefaults(&Length(&par, 0), &Length(&par, 1), 0.0);
  }
  if (qz_unset(Snipe(&par))) {
    const double slope = std::atan2(sys.x_point->y - sys.origin->y, sys.x_point->x - sys.origin->x);
    Snipe(&par) = std::fmax(qz_round_to_step(pd.dims[4] / std::fabs(std::cos(slope)), 5.0), kMinSnipe);
  }
  const double c = Snipe(&par);
  for (int i = 0; i < 3; ++i) {
    if (weld.type[i] == QZ_DEFAULT) weld.type[i] = 10;
    if (weld.type2[i] == QZ_DEFAULT) weld.type2[i] = 10;
    if (qz_unset(weld.size[i])) weld.size[i] = 6.0;
    if (qz_unset(weld.size2[i])) weld.size2[i] = 6.0;
    if (qz_unset(weld.angle[i])) weld.angle[i] = 0.0;
    if (qz_unset(weld.angle2[i])) weld.angle2[i] = 0.0;
  }

  double h = tw / 2.0 + s;
  const double XF[2] = {1.0, -1.0};
  const int inPlane[2] = {kInPlaneRE, kInPlaneLI};
  const int webWeldDirection[2] = {2, 1};

  if (twin) MemberCoordSystem(twin, &twinSys);
  const double zc = twin && twinSys.x_point ? (sys.origin->z + twinSys.x_point->z) / 2.0 : 0.0;
  qz_set_plane(NewPoint(0.0, 0.0, zc), NewPoint(0.0, 0.0, zc + 1000.0), NewPoint(0.0, 1000.0, zc));
  if (twin) {
    double offset = 0.0, m = 0.0;
    h = MeasureMemberWeb(member, &offset, &m) ? m / 2.0 + s : (tw / 2.0 + s) / 2.0 + s;
  }

  for (int k = 0; k < 2; ++k) {
    const double t = Thickness(&par, k);
    if (!(t > kNoPlate)) continue;
    const double w = Width(&par, k), L = Length(&par, k);
    geo_extrema_s E{};
    MemberExtrema(member, &E);
    double u = 0.0;
    if (IsChannelType(pd.type) && !twin) {
      u = -(b - tw) / 2.0;
      if (Pierce(member, u, E.ymax + kReach, E.ymin - kReach, 0.0).count > 2) u = (b - tw) / 2.0;
    } else if (pd.type == 8) {
      u = (b - tw) * XF[k] / 2.0;
    }

    Outline R0{}, R1{};
    int attempt = 0;
    bool found = false;
    for (; attempt < 2 && !found; ++attempt) {
      const double xf = attempt == 0 ? XF[k] : -XF[k];
      const bool i51 = pd.type == 51;
      const double x = i51 ? 0.0 : (h + 5.0) * xf + u;
      const double y1 = i51 ? E.ymin - kReach : E.ymax + kReach, y2 = i51 ? E.ymax + kReach : E.ymin - kReach;
      const qz_polygon_s r0 = Pierce(member, x, y1, y2, -t / 2.0), r1 = Pierce(member, x, y1, y2, t / 2.0);
      const bool two = r0.count == 2 && r1.count == 2, four = r0.count >= 4 && r1.count >= 4;
      if (!two && !four) continue;
      found =
          CompleteOutline(member, r0, u, y1, y2, -t / 2.0, &R0) && CompleteOutline(member, r1, u, y1, y2, t / 2.0, &R1);
    }
    if (!found) {
      qz_joint_message(PLATE_MSG_NO_OUTLINE, 1);
      return 0;
    }
    const int a = twin ? 0 : attempt - 1;
    const double yA = std::fmin(R0.y[1], R1.y[1]) - s, yB = std::fmax(R0.y[2], R1.y[2]) + s;
    const double H = std::fabs(yA - yB);

    const double hp = pd.type == 51 ? b / 2.0 + s : h;
    const double x = hp * XF[k] + u;
    geo_point_s *P1 = nullptr, *P2 = nullptr;
    if (L > 0.0) {
      P2 = NewPoint(x, yA, 0.0);
      P1 = NewPoint(x, yA - L, 0.0);
    } else {
      P1 = NewPoint(x, yB, 0.0);
      P2 = NewPoint(x, yB - L, 0.0);
    }

    qz_part_attributes("", joint->texts20[1], "PLATE", joint->texts20[0], joint->group, joint->field6);
    char profile[kFlatBarNameSize] = {};
    if (pd.type == 16) {
      // The angle stands on its side's face of the web like a flat plate ("RE" for side 0, "LI" for side 1):
      // one position for both would stand side 0's angle through the web on top of side 1's, and its snipe
      // would take the angle's body instead of the corner at the web face and the flange.
      std::snprintf(profile, sizeof profile, "%s", kChannelPlateProfile);
      qz_position(0.0, 0.0, inPlane[k], 0.0, kRotationUN, 0.0, kDepthHI, 0.0);
    } else {
      double width = w;
      MakeFlatBarProfileName(t, &width, 0, profile);
      qz_position(0.0, 0.0, inPlane[k], 0.0, kRotationVO, 0.0, kDepthMI, 0.0);
    }
    const int plate = qz_beam(profile, P1, P2);

    if (plate && c > kNoPlate && a == 0 && pd.type != 8) {
      const double f = XF[k];
      if (L > 0.0 || std::fabs(L) > H - c) {
        geo_point_s* A = NewPoint((h - 50.0) * f + u, yA - c - 50.0, 0.0);
        geo_point_s* B = NewPoint(A->x + (c + 100.0) * f, A->y + c + 100.0, 0.0);
        f > 0.0 ? qz_line_cut(plate, B, A) : qz_line_cut(plate, A, B);
      }
      if (L < 0.0 || std::fabs(L) > H - c) {
        geo_point_s* C = NewPoint((h - 50.0) * f + u, yB + c + 50.0, 0.0);
        geo_point_s* D = NewPoint(C->x + (c + 100.0) * f, C->y - (c + 100.0), 0.0);
        f > 0.0 ? qz_line_cut(plate, C, D) : qz_line_cut(plate, D, C);
      }
    }
    if (plate && Shape(&par) == 0) {
      const double f = XF[k];
      const geo_point_s* far = L > 0.0 ? P2 : P1;
      const geo_point_s* near = L > 0.0 ? P1 : P2;
      geo_point_s* T1 = NewPoint(far->x + 1.5 * w * f, far->y + 0.5 * L, 0.0);
      geo_point_s* T0 = NewPoint(near->x - 0.5 * w * f, near->y - 0.5 * L, 0.0);
      // A line cut keeps the side away from its normal (its direction x the plane's z). From T0 to T1 that is the
      // web and flange corner's side for a plate hanging from the first flange on side 0; a plate standing on the
      // second flange (L below 0) has its corner on the other side of the same line, so the order turns with the
      // sign of L as well as with the side, or the cut would keep the outer triangle.
      (f > 0.0) == (L > 0.0) ? qz_line_cut(plate, T0, T1) : qz_line_cut(plate, T1, T0);
    }

    // Each plate is welded to the member of the pair whose web it stands against: side 0 lies at +x of the
    // plate plane, so it takes the member when the member lies there.
    int partner = member;
    if (twin) partner = (BeyondRounding(sys.origin->x, 0.0)) == (k == 0) ? member : twin;
    // A girder's plates take the welds each: the web, the other flange and the main flange.
    const bool built = girder[0] != 0;
    Weld(built ? girder[1] : partner, plate, &weld, 0, webWeldDirection[k]);
    const bool rectangular = Shape(&par) != 0;
    if (a == 0 && (L > 0.0 || (rectangular && std::fabs(L) > H))) Weld(built ? girder[2] : partner, plate, &weld, 1, 3);
    if (a == 0 && (L < 0.0 || (rectangular && std::fabs(L) > H))) Weld(built ? girder[0] : partner, plate, &weld, 2, 4);
  }
  return 1;
}
