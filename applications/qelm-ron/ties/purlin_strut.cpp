// A strut between two purlins.
#include "applications/qelm-ron/ties/purlin_strut.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "applications/qelm-ron/ties/strut_end_joint.h"
#include "applications/qelm-ron/ties/strut_end_plates.h"
#include "applications/qelm-ron/ties/strut_end_sub_joint.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Places a strut between two purlins and prepares its ends. CreatePurlinStrut classes how the
// purlins lie to each other by piercing the second one with lines, refuses combinations the strut
// type does not allow, and swaps the purlins in one case. It then makes the strut and ends it
// either with welded plates and bolts (type 6) or with a sub-joint at each purlin. The helpers
// work in planes derived from the purlin or strut and restore the caller's plane on return. This
// table is indexed by type - kFirstType, so its order has to follow the type numbers.
const char* const kStrutProfiles[] = {"QELM-RON-XQ", "QELM-RON-LR", "QELM-RON-LV", "QELM-RON-XQS"};
constexpr int kFirstType = 3, kLastType = 6;
const char kLR[] = "QELM-RON-LR";
constexpr int kBoltThrough = 110, kHoleOnly = 100000;
constexpr int kTurnHalf = 3, kTurnQuarter = 4;

const struct {
  int depth;
  const char* plate;
} kBackingPlates[] = {{145, "QELM-RON-LDA2"}, {175, "QELM-RON-LDA3"}, {205, "QELM-RON-LDA4"}, {235, "QELM-RON-LDA5"},
                      {265, "QELM-RON-LDA6"}, {300, "QELM-RON-LDA7"}, {350, "QELM-RON-LDA8"}};

// The plate for a purlin depth (whole mm); empty for a depth not listed.
const char* BackingPlateFor(double depth) {
  // The depth is cut to whole millimetres, not rounded: 145.9 finds the 145 row, while 144.9
  // becomes 144 and finds none.
  for (const auto& row : kBackingPlates)
    if (row.depth == static_cast<int>(depth)) return row.plate;
  return "";
}

// The double at byte 40 of a profile record (a plate's thickness).
double Byte40(const qz_profile_data_s& p) {
  return p.dims[3];
}
double Byte40Of(const char* profile) {
  qz_profile_data_s p{};
  qz_profile_data_by_name(profile, &p);
  return Byte40(p);
}

bool Pierced(int part, double x1, double y1, double z1, double x2, double y2, double z2, qz_polygon_s* hits) {
  double flag = 0;
  return qz_part_with_line_cut(part, PointAt(x1, y1, z1), PointAt(x2, y2, z2), hits, &flag) && hits->count > 0;
}

// How far inside a member's end face a pierce that would run along that face starts.
constexpr double kInsideEndFace = 1.0;

// The point `distance` along the system's x axis from its origin (the origin itself for a system of no length).
geo_point_s AlongAxis(const qz_plane_s& system, double distance) {
  const geo_point_s& o = *system.origin;
  const geo_point_s& x = *system.x_point;
  const double length = std::sqrt((x.x - o.x) * (x.x - o.x) + (x.y - o.y) * (x.y - o.y) + (x.z - o.z) * (x.z - o.z));
  if (length <= 0.0) return o;
  // Scales the axis to the wanted distance: with the x point 1000 away, a distance of 1 gives f =
  // 0.001.
  const double f = distance / length;
  return geo_point_s(o.x + f * (x.x - o.x), o.y + f * (x.y - o.y), o.z + f * (x.z - o.z));
}

// Types 3 and 4 cannot be used in case 2, type 6 only in case 3, and type 5 in each case.
bool Refused(int type, int c) {
  if (type < kFirstType || type > kLastType) return true;
  if ((type == 3 || type == 4) && c == 2) return true;
  return type == 6 && c != 3;
}

}  // namespace

int CreatePurlinStrut(int purlinA, int purlinB, int type, const geo_point_s* point, int macro) {
  CrWorkPlaneKeeper keep;
  // Kept as a user point, so its x can be read again in whichever purlin's plane is current.
  geo_point_s* at = PointAt(point->x, point->y, point->z);
  SetPlaneToPart(purlinA);
  qz_set_turned_plane(at->x, 0, 0, 0, 0, 0);

  qz_polygon_s hits{};
  // The line runs from A's axis towards positive z, 1000 further than the size of B's lowest z: a
  // zmin of -2400 gives a reach of 3400.
  const bool towardB = Pierced(purlinB, 0, 0, 0, 0, 0, std::fabs(PartBox(purlinB).zmin) + 1000, &hits);
  const qz_plane_s systemB = PartSystem(purlinB);
  const geo_point_s* ob = systemB.origin;
  const double away = ClearlyBelow(ob->z, 0.0) ? -1000.0 : 1000.0;
  // B's origin lies on its end face, so a pierce from there would run along that face and meet B or not as the
  // rounding of where the model stands falls: it starts kInsideEndFace along B's axis instead.
  const geo_point_s inB = AlongAxis(systemB, kInsideEndFace);
  const bool beyondB = Pierced(purlinB, inB.x, inB.y, inB.z, inB.x, inB.y, inB.z + away, &hits);
  // Both lines meeting B is case 2, the first alone case 1, the second alone case 4, neither case
  // 3.
  const int c = towardB ? (beyondB ? 2 : 1) : (beyondB ? 4 : 3);
  if (Refused(type, c)) return -1;
  int a = purlinA, b = purlinB;
  // Case 4 is handled with the purlins exchanged. The plane has to follow, because the strut's end
  // points below are given in the plane of a.
  if (c == 4) {
    a = purlinB, b = purlinA;
    SetPlaneToPart(a);
    qz_set_turned_plane(at->x, 0, 0, 0, 0, 0);
  }
  // The strut starts at B; its end there needs B's row of the strut end table for an "LR" or "XQ" strut. Without
  // it the strut is refused as a refused case is, before anything is made, rather than left without its end.
  if (type != 6 && !StrutStartHasItsRow(b, kStrutProfiles[type - kFirstType])) return -1;
  std::printf("\nCazul=%d\n", c);

  const geo_point_s* oB = PartOrigin(b);
  // The strut starts at the level of b and ends at a, an order the end sub-joints below rely on.
  geo_point_s* from = PointAt(0, 0, oB->z);
  geo_point_s* to = PointAt(0, 0, 0);
  int leftright = QZ_DEFAULT, group = QZ_DEFAULT;
  qz_get_attribute_int("leftright", macro, &leftright);
  qz_get_attribute_int("group", macro, &group);
  char grade[CR_ATTRIBUTE_TEXT_SIZE] = {}, assembly[CR_POSITION_TEXT_SIZE], part[CR_POSITION_TEXT_SIZE];
  ReadTextAttribute(macro, "tiegrade", "", grade);
  BuildPositionNumber(macro, "tieassem", "tieassemnum", "CR", assembly);
  BuildPositionNumber(macro, "tiepartstring", "tiepartnum", "WK", part);
  qz_part_attributes(assembly, part, "STRUT", grade, group, 0);
  qz_position(0, 0, 0, 0, leftright == 0 ? 1 : 3, 0, 0, 0);
  const int strut = qz_beam(kStrutProfiles[type - kFirstType], from, to);

  qz_insert_attribute_string("PurlinProf", strut, PartProfileName(a).c_str());
  const double centre = std::fabs(PartOrigin(a)->z - PartOrigin(b)->z);
  qz_insert_attribute_double("PurlinCentre", strut, &centre);

  if (type == 6) {
    // The plates are united with the strut before bolting, so the bolts, which name only purlin
    // and strut, take in the plates as well.
    qz_part_union(CreatePurlinStrutPlate(a, strut), strut);
    qz_part_union(CreatePurlinStrutPlate(b, strut), strut);
    BoltStrutToPurlin(a, strut);
    BoltStrutToPurlin(b, strut);
  } else {
    qz_set_turned_plane(0, 0, 0, 0, kTurnQuarter, 0);
    // The strut ends at a and starts at b, so it is passed in the second strut place for a and in
    // the first for b, with 0 in the other.
    int plate = ChooseStrutEndPlate(a, 0, strut, 0, macro);
    CreateStrutEndSubJoint(a, 0, strut, plate, 2, macro);
    plate = ChooseStrutEndPlate(b, strut, 0, 0, macro);
    CreateStrutEndSubJoint(b, strut, 0, plate, 2, macro);
  }
  if (type == 4 || type == 5) CreateStrutHoles(strut);
  return strut;
}

int CreatePurlinStrutPlate(int purlin, int strut) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(purlin);
  const geo_point_s* so = PartOrigin(strut);
  qz_set_turned_plane(so->x, so->y, 0, 0, 0, 0);
  const qz_profile_data_s p = PartProfile(purlin);
  const double d = SectionHeight(p), w = SectionWidth(p);
  const double zmin = PartBox(strut).zmin;
  qz_polygon_s hits{};
  // Looks for the strut's side 25 beyond the purlin's width. A hit turns the plane so that x runs
  // along the strut and y towards that side, and the box read next is measured in that plane.
  if (Pierced(strut, -250, 0, -(w + 25), 250, 0, -(w + 25), &hits))
    SetPlaneFromPoints(PointAt(0, 0, 0), PointAt(0, 0, zmin), hits.points[0]);
  const geo_extrema_s s = PartBox(strut);
  const char* profile = BackingPlateFor(d);
  const double t = Byte40Of(profile);
  qz_part_attributes("CR\\1", "ss", "BACKING PLATE", "S450", 99, 1);
  qz_position(0, 0, 2, 0, 1, 0, 1, 0);
  // The plate stops 2 short of the purlin's depth at both ends: a depth of 145 puts it between z
  // 70.5 and -70.5.
  const int plate = qz_beam(profile, PointAt(w / 2, s.ymax + t, d / 2 - 2), PointAt(w / 2, s.ymax + t, -(d / 2 - 2)));

  CrWorkPlaneKeeper corners;
  const geo_extrema_s own = PartBox(plate);
  qz_set_turned_plane(w / 2, own.ymax, (own.zmin + own.zmax) / 2, 0, 0, kTurnQuarter);
  const geo_extrema_s e = PartBox(plate);
  const double L = e.xmax - e.xmin, W = e.ymax - e.ymin;
  // Takes 70 by 70 off both corners at the far end. With W 200, this line runs from (L, 30) to (L
  // - 70, 100). The second line is drawn in the opposite sense so that its corner lies on the same
  // hand of the line.
  qz_line_cut(plate, PointAt(L, W / 2 - 70, 0), PointAt(L - 70, W / 2, 0));
  qz_line_cut(plate, PointAt(L - 70, -W / 2, 0), PointAt(L, -(W / 2 - 70), 0));
  corners.restore();
  qz_set_turned_plane(w / 2, 0, 0, 0, 0, 0);
  // Trims the strut at half the purlin's width, the same x at which the plate was placed.
  qz_fitting(strut, PointAt(0, -100, 0), PointAt(0, 100, 0));
  return plate;
}

int BoltStrutToPurlin(int purlin, int strut) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(purlin);
  const qz_profile_data_s p = PartProfile(purlin);
  const double d = SectionHeight(p), w = SectionWidth(p);
  qz_set_turned_plane(PartOrigin(strut)->x, 0, -w / 2, 0, 0, 0);
  const double length = Byte40(p) + Byte40Of("QELM-RON-LDA2") + 100;
  geo_point_s* p1 = PointAt(0, d / 2, 0);
  geo_point_s* p2 = PointAt(0, -d / 2, 0);
  const int both[2] = {purlin, strut};
  qz_screw_attributes("Cleat_Purlin_Bolts", 12.0, length, "8.8XOX", 2.0, 0, 0.0, 0.0, 0, kBoltThrough, 0.0, 1);
  qz_position(0, 0, 0, 0, 2, 0, 0, 0);
  // Distances run from p1 across the depth, so the bolts sit 20 from both edges: at 20 and 125 for
  // a depth of 145.
  for (double x : {20.0, d - 20}) {
    qz_screw_positions_s at{};
    at.number = 1;
    at.x[0] = x;
    qz_screws(p1, p2, 2, both, at);
  }
  qz_screw_attributes("Cleat_Purlin_Bolts", 12.0, length, "8.8XOX", 2.0, 0, 0.0, 0.0, 0, kHoleOnly, 0.0, 1);
  qz_position(0, 0, 0, 0, 2, 0, 0, 0);
  qz_screw_positions_s hole{};
  hole.number = 1;
  hole.x[0] = (d - 2) / 2;
  // Only the strut gets this hole near mid-depth; the purlin is left out of the part list.
  qz_screws(p1, p2, 1, &strut, hole);
  return 1;
}

int CreateStrutHoles(int strut) {
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(strut);
  const geo_extrema_s box = PartBox(strut);
  // An "LR" strut is measured from its other end, with the plane turned so that x still runs into
  // the strut.
  if (PartProfileName(strut) == kLR)
    qz_set_turned_plane(box.xmax, 0, 0, kTurnHalf, 0, 0);
  else
    qz_set_turned_plane(box.xmin, 0, 0, 0, 0, 0);
  qz_polygon_s hits{};
  // Finds the face to drill 20 in from the end. If the line misses the strut, no holes are made
  // and the answer is 0.
  if (!Pierced(strut, 20, 0, -500, 20, 0, 500, &hits)) return 0;
  qz_set_turned_plane(0, 0, hits.points[0]->z, 0, 0, 0);
  geo_point_s* p1 = PointAt(0, 0, 0);
  geo_point_s* p2 = PointAt(80, 0, 0);
  int result = 0;
  // Each hole is its own group, 55 along and 80 to either side of the axis; the id returned is
  // that of the second.
  for (double y : {80.0, -80.0}) {
    qz_screw_attributes("Cleat_Purlin_Bolts", 16.0, 100.0, "4.6XOX", 2.0, 0, 0.0, 0.0, 0, kHoleOnly, 0.0, 1);
    qz_position(0, 0, 0, 0, 2, 0, 0, 0);
    qz_screw_positions_s at{};
    at.number = 1;
    at.x[0] = 55.0;
    at.y[0] = y;
    result = qz_screws(p1, p2, 1, &strut, at);
  }
  return result;
}
