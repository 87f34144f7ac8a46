// The return, the notches and the notch attributes of a member end.
#include "applications/qelm-ron/cleats/end_return.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/part_line_cuts.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"

namespace {

// Shapes a member's end at the setting point: trims it, welds on a plate as the return, cuts the
// top and bottom notches, and stores the dimensions on the member as attributes. Each public step
// moves the work plane to the member and keeps the former one for the caller, so coordinates here
// run along the member, over its depth and across its web. Which end is meant is worked out anew
// in each step from the setting point. The steps share no state beyond the model itself.
constexpr double kReturnAtEnd = 0.005;  // mm: the setting point at an end of the member

void NoIntersection() {
  std::printf("No Intersection Points\n");
  std::printf("\n");
  std::fflush(stdout);
}

// One notch cutter from (x, y, zmax + 1) to (x, y, zmin - 1), cut from M and
// deleted: depth + 1 deep from y toward the member's inside (inPlane), length
// + 1 long from x into the member (depth code).
void CutNotch(int M, qz_joint_s* joint, double length, double depth, int inPlane, int depthCode, double x, double y,
              const geo_extrema_s& E) {
  SetEndPartAttributes(joint, "NOTCH");
  qz_position(0, 0, inPlane, 0, length > depth ? kRotationOB : kRotationVO, 0, depthCode, 0);
  geo_point_s *a = nullptr, *b = nullptr;
  qz_point(&a, x, y, E.zmax + 1);
  qz_point(&b, x, y, E.zmin - 1);
  // The extra 1 makes up for a start 1 outside the member, so the cut comes out exact: for a depth
  // of 50 the plate is 51 wide and runs from ymax + 1 to ymax - 50.
  const int cutter = qz_plate(depth + 1, length + 1, a, b);
  qz_cut(cutter, M);
  // The cutter is only a tool; it may go once the cut has been made.
  qz_delete_object(cutter);
}

}  // namespace

void SetEndPartAttributes(qz_joint_s* joint, const char* name) {
  qz_part_attributes("", std::to_string(-2147483647).c_str(), name, JointMaterial(joint), joint->group,
                     joint->field6);
}

// Trims the member, reads its section from two piercing lines and joins a plate to it across the
// end. It gives 0 when the section cannot be read or InOut is neither 0 nor 1, and the trim stays
// in those cases; otherwise it gives the result of the union.
int FormEndReturn(int M, double Return, double TopNotchDepth, double BottomNotchDepth, qz_joint_s* joint,
                  geo_point_s* Setting, int InOut) {
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(M);
  geo_extrema_s E{};
  qz_part_extrema(M, &E);
  geo_point_s *f1 = nullptr, *f2 = nullptr;
  qz_point(&f1, Setting->x, E.ymax + 100, 0);
  qz_point(&f2, Setting->x, E.ymin - 100, 0);
  qz_fitting(M, f1, f2);
  // Measured again because the fitting has moved the end.
  qz_part_extrema(M, &E);
  const int endFlag = std::fabs(Setting->x - E.xmin) < kReturnAtEnd ? 0 : 1;
  // The section is probed 10 inside the end, where the line meets material and not just the cut
  // face.
  const double xi = endFlag == 0 ? E.xmin + 10 : E.xmax - 10;
  const double xe = endFlag == 0 ? E.xmin : E.xmax;

  // The flanges' outer faces along the depth, then the web's faces across it.
  const qz_polygon_s depth = CutPartWithLine(M, xi, E.ymin - 1000, 0, xi, E.ymax + 1000, 0);
  if (depth.count < 2) {
    NoIntersection();
    return 0;
  }
  // A line over the depth must cross two flanges, each with two faces. The first and last
  // crossings are then the outer faces.
  if (depth.count != 4) {
    std::printf("Section Is not a Plenstrip.\n");
    return 0;
  }
  const double c0 = depth.points[0]->y, c3 = depth.points[3]->y;
  // Halfway up the depth the second line meets the web clear of the flanges.
  const double ym = (E.ymin + E.ymax) / 2;
  const qz_polygon_s web = CutPartWithLine(M, xi, ym, E.zmax + 1000, xi, ym, E.zmin - 1000);
  if (web.count < 2) {
    NoIntersection();
    return 0;
  }
  const double z0 = web.points[0]->z, z1 = web.points[1]->z;
  double z;
  // 1 takes the web face nearer to z = 0 and 0 the farther one: faces at 28 and 30 give 28 and 30.
  // The two tests mirror each other, so even at equal distances the two flags pick different
  // faces.
  if (InOut == 1) {
    z = std::fabs(z1) < std::fabs(z0) ? z1 : z0;
  } else if (InOut == 0) {
    z = std::fabs(z0) > std::fabs(z1) ? z0 : z1;
  } else {
    std::printf("InOut Flag Not Valid ( %i )\n", InOut);
    std::fflush(stdout);
    return 0;
  }
  qz_line_s line{};
  // The plate fills only what the notches leave: faces at -102.5 and 102.5 with notches of 40 give
  // a line from -62.5 to 62.5.
  qz_point(&line.p1, xe, c0 + BottomNotchDepth, z);
  qz_point(&line.p2, xe, c3 - TopNotchDepth, z);

  SetEndPartAttributes(joint, "PLATE");
  const bool inside = InOut == 1;
  // The in-plane side swaps with the end as well as with the face, so changing both brings back
  // the same code.
  qz_position(0, 0, inside == (endFlag == 0) ? kInPlaneRE : kInPlaneLI, 0, kRotationOB, 0,
              inside ? kDepthVO : kDepthHI, 0);
  qz_profile_data_s profile{};
  qz_profile_data(M, &profile);
  const double t = profile.dims[2];
  // The inside plate starts a web thickness nearer the open side, so its width is cut by that
  // much: 60 with a 2 thick section gives 58. The outside plate keeps its width, but its line is
  // reversed.
  if (inside)
    Return -= t;
  else
    qz_line_reverse(&line, line.p1, line.p2);
  const int plate = qz_plate(Return, t, line.p1, line.p2);
  const int joined = qz_part_union(plate, M);
  if (!joined) std::printf("Unable to Joint Parts.\n");
  keeper.restore();
  std::fflush(stdout);
  return joined;
}

int CutEndNotches(int M, double TopNotchLen, double TopNotchDepth, double BottomNotchLen, double BottomNotchDepth,
                  qz_joint_s* joint, geo_point_s* Setting) {
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(M);
  geo_extrema_s E{};
  qz_part_extrema(M, &E);
  double xe, dir;
  // The setting point must lie within 0.005 of an extent of the member; at neither end nothing is
  // cut.
  if (std::fabs(Setting->x - E.xmin) < kReturnAtEnd) {
    xe = E.xmin;
    dir = -1;
  } else if (std::fabs(Setting->x - E.xmax) < kReturnAtEnd) {
    xe = E.xmax;
    dir = 1;
  } else {
    return 0;
  }
  const int depthCode = dir < 0 ? kDepthVO : kDepthHI;
  // dir points outward, so both cutters start 1 beyond the end and 1 beyond the flange; the
  // in-plane codes turn the top one downward and the bottom one upward.
  CutNotch(M, joint, TopNotchLen, TopNotchDepth, kInPlaneRE, depthCode, xe + dir, E.ymax + 1, E);
  CutNotch(M, joint, BottomNotchLen, BottomNotchDepth, kInPlaneLI, depthCode, xe + dir, E.ymin - 1, E);
  return 0;
}

int WriteEndNotchAttributes(int M, double Return, double TopNotchLen, double TopNotchDepth, double BottomNotchLen,
                            double BottomNotchDepth, int InOut, geo_point_s* Setting, int jointId) {
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(M);
  qz_plane_s own{};
  qz_part_coord_system(M, &own);
  // The nearer end of the member's own system names the set; a tie goes to Point1.
  const char* end = std::fabs(own.x_point->x - Setting->x) > std::fabs(own.origin->x - Setting->x) ? "Point0" : "Point1";
  const std::string e = end;
  // The attributes are written as doubles through a pointer, so the flag is converted first.
  const double inOut = InOut;
  const struct {
    const char* name;
    double value;
  } values[] = {{"Return", Return},
                {"TopNotchLen", TopNotchLen},
                {"TopNotchDepth", TopNotchDepth},
                {"BottomNotchLen", BottomNotchLen},
                {"BottomNotchDepth2", BottomNotchDepth},
                {"InOut", inOut}};
  double held = 0;
  // One attribute stands for all six: if Return is present the whole set is updated, otherwise it
  // is inserted. The six therefore have to be written together, as the loop does.
  const bool update = qz_get_attribute_double((e + "Return").c_str(), M, &held) != 0;
  int ok = 1;
  for (const auto& v : values) {
    const std::string name = e + v.name;
    const int done = update ? qz_update_attribute_double(name.c_str(), M, &v.value)
                            : qz_insert_attribute_double(name.c_str(), M, &v.value);
    // A failure is remembered but does not stop the remaining values from being written.
    if (!done) ok = 0;
  }
  // Updated when present: inserting again would leave the old id beside the
  // new one under one name, and the transfer would read the stale id.
  const std::string idName = std::string("Joint ID ") + (e == "Point0" ? "0" : "1");
  // Looked up by itself, not through update, since the id can be present or absent independently
  // of the dimensions. Only its presence matters, so no place for the value is passed.
  const int done = qz_get_attribute_int(idName.c_str(), M, nullptr) ? qz_update_attribute_int(idName.c_str(), M, &jointId)
                                                                     : qz_insert_attribute_int(idName.c_str(), M, &jointId);
  if (!done) ok = 0;
  return ok;
}
