// Strut end plates and their hole patterns.
#include "applications/qelm-ron/ties/strut_end_plates.h"

#include <string>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/ties/macro_part_numbering.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Decides whether a purlin gets a backing plate where struts meet it, then makes that plate and
// its hole pattern. ChooseStrutEndPlate turns the purlin's depth and the struts' profiles into one
// strut and a side code, which it hands to CreateStrutEndPlate. That function moves the work plane
// from the purlin to the web face and on to the plate's corner, and each coordinate holds only in
// the plane current at that step. FillHoles is plain arithmetic in the corner's coordinates, and
// its entries become bolts or holes there.
const char kPlateLR[] = "QELM-RON-LR", kPlateLV[] = "QELM-RON-LV", kPlateXQ[] = "QELM-RON-XQ";
constexpr int kDeepDepths[] = {205, 235, 265, 300, 350};
constexpr double kDeepPlateLength = 60.0;
constexpr int kPlateBoltThrough = 110, kPlateHoleOnly = 100000;

bool IsDeep(int depth) {
  for (int d : kDeepDepths)
    if (d == depth) return true;
  return false;
}

// One entry of the hole pattern: along the plate, across it, and whether it
// bolts plate and purlin (else a hole in the plate alone). Zero makes none.
struct PlateHole {
  double along;
  double across;
  bool throughPurlin;
};

// The nine entries (the fifth always empty) for the strut's profile, the
// side code and the plate length L.
void FillHoles(const std::string& strut, int c, double L, PlateHole holes[9]) {
  for (int i = 0; i < 9; ++i) holes[i] = {0, 0, false};
  const bool lr = strut == kPlateLR, lv = strut == kPlateLV, xq = strut == kPlateXQ;
  if (!lr && !lv && !xq) return;
  // Entries count from 1: 1 to 3 lie near the plate's start, 4 to 6 around its middle, 7 to 9
  // toward its far end, and each three run across at 20, 100 and 180.
  auto set = [&](int entry, double along, double across, bool through) { holes[entry - 1] = {along, across, through}; };
  set(1, 19, 20, true);
  set(3, 19, 180, true);
  if (lv || c == kPlateBothEnds) set(2, 19, 100, false);
  // Fixed and derived distances agree only on a 145 purlin: L is 143, so L / 2 is 71.5 and L - 19
  // is 124. With L at 173 the derived ones become 86.5 and 154, while the fixed ones stay.
  if (lr) {
    if (c != kPlateBothEnds) {
      set(4, L / 2, 20, false);
      set(6, 71.5, 180, false);
    }
    set(7, 124, 20, true);
    if (c == kPlateBothEnds) set(8, L - 19, 100, false);
    set(9, L - 19, 180, true);
  } else if (lv) {
    // The side code picks the middle holes: 0 gives both, 2 only the one at 180 across, 1 neither.
    if (c == kPlateBothEnds) set(4, L / 2, 20, false);
    if (c != kPlateStartAndEnd) set(6, L / 2, 180, false);
    set(7, L - 19, 20, true);
    set(8, L - 19, 100, false);
    set(9, L - 19, 180, true);
  } else {
    set(4, 71.5, 20, false);
    set(6, 71.5, 180, false);
    set(7, 124, 20, true);
    if (c == kPlateBothEnds) set(8, 124, 100, false);
    set(9, 124, 180, true);
  }
}

}  // namespace

int ChooseStrutEndPlate(int purlin, int strut1, int strut2, int rafter, int attributeSource) {
  if (strut1 == 0 && strut2 == 0) return 0;
  // The cast drops any fraction, so the rules below compare whole millimetres.
  const int depth = static_cast<int>(SectionHeight(PartProfile(purlin)));
  const std::string first = PartProfileName(strut1), second = PartProfileName(strut2);
  // With two struts the plate follows strut1, and strut2's profile only affects the side code and
  // the rules below. An "XQ" start with an "LR" end gives 0, an "LV" start with an "LR" end gives
  // 1.
  int strut = strut1, c = kPlateStartAndEnd;
  if (strut1 && strut2)
    c = second == kPlateLR && (first == kPlateLR || first == kPlateXQ) ? kPlateBothEnds : kPlateStartAndEnd;
  else if (strut1 == 0)
    strut = strut2, c = kPlateBothEnds;
  else
    c = kPlateStartOnly;

  // A depth outside these branches leaves this false and gets no plate. On a 175 purlin an "LV"
  // start with an "LR" end passes, and the plate is then drilled for the "LV" strut with side code
  // 1.
  bool make = false;
  if (depth == 145)
    make = true;
  else if (depth == 175)
    make = (strut1 == 0 && second == kPlateLV) || (strut1 && strut2 && first == kPlateLV && second == kPlateLR);
  else if (IsDeep(depth))
    make = strut1 == 0 && second == kPlateLV;
  return make ? CreateStrutEndPlate(rafter, purlin, strut, c, attributeSource) : 0;
}

int CreateStrutEndPlate(int rafter, int purlin, int strut, int sideCode, int attributeSource) {
  CrWorkPlaneKeeper keep;
  // Strut origin, rafter side and purlin box are read in the purlin's own system, before the plane
  // moves, because the shift below is given in those coordinates.
  SetPlaneToPart(purlin);
  const geo_point_s strutOrigin = *PartOrigin(strut);
  const geo_extrema_s purlinBox = PartBox(purlin);
  const std::string strutProfile = PartProfileName(strut);
  // Only the direction in which the plate is drawn depends on this; it stays centred on the
  // strut's origin along the purlin. No rafter counts as the positive side.
  const double s = rafter && PartOrigin(rafter)->y < 0 ? -1.0 : 1.0;
  qz_set_turned_plane(strutOrigin.x, 0, purlinBox.zmin, 0, 0, 0);

  const double height = SectionHeight(PartProfile(purlin));
  const int depth = static_cast<int>(height);
  const char* profile = nullptr;
  double L = height - 2;
  if (depth == 145) {
    profile = "QELM-RON-XQKG145";
  } else if (depth == 175) {
    profile = "QELM-RON-XQKG175";
  } else if (IsDeep(depth)) {
    profile = "QELM-RON-XQKG1";
    L = kDeepPlateLength;
  } else {
    return 0;
  }
  // On the web's -z face, found across the purlin's middle: a lipped C has it at the box's side, but a Z's
  // flange tip stands there, 60 off the web, and the plate's bolts would reach no web.
  qz_polygon_s cut{};
  // The line runs from +z to -z, so the second point is where it leaves the web. Its z is relative
  // to the plane just set, which is why it can serve directly as the next shift.
  double along = 0.0;
  if (!qz_part_with_line_cut(purlin, PointAt(0, 0, 500), PointAt(0, 0, -500), &cut, &along) || cut.count < 2)
    return 0;  // no web to put it on
  qz_set_turned_plane(0, 0, cut.points[1]->z, 0, 0, 0);

  const MacroPartNumbering n = ReadMacroPartNumbering(
      attributeSource, {"tiegrade", "tieassem", "tieassemnum", "clamppartstring", "clamppartnum"});
  qz_part_attributes(n.assembly, n.part, "BACKING PLATE", n.material, n.group, 0);
  qz_position(0, 0, 0, 0, 2, 0, 2, 0);
  const int plate = qz_beam(profile, PointAt(0, -s * L / 2, 0), PointAt(0, s * L / 2, 0));

  const qz_profile_data_s own = PartProfile(plate);
  // Moves the origin to the plate's corner, so that hole distances count from its edges. They
  // start at the -L / 2 end whichever way the plate was drawn: with L at 143, 124 along is 52.5
  // past the centre.
  qz_set_turned_plane(-SectionHeight(own) / 2, -L / 2, 0, 0, 0, 0);
  if (depth != 145 && depth != 175) return plate;
  PlateHole holes[9];
  FillHoles(strutProfile, sideCode, L, holes);
  for (const PlateHole& h : holes) {
    // A strut profile FillHoles does not know leaves all nine entries empty, so the plate stays
    // without holes.
    if (h.along == 0 || h.across == 0) continue;
    qz_screw_attributes("Holes", 12, SectionWidth(own) + 20, "8.8XOX", 2, 0, 0, 0, 0,
                        h.throughPurlin ? kPlateBoltThrough : kPlateHoleOnly, 0, 1);
    qz_position(0, 0, 0, 0, 2, 0, 2, 0);
    qz_screw_positions_s grid{};
    grid.number = 1;
    grid.x[0] = h.along;
    grid.y[0] = h.across;
    // The plate must come first: a count of 1 then leaves the purlin undrilled.
    const int parts[2] = {plate, purlin};
    qz_screws(PointAt(0, 0, 0), PointAt(0, L, 0), h.throughPurlin ? 2 : 1, parts, grid);
  }
  return plate;
}
