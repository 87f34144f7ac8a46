// The cladding builders in a served call. Each strut position has a work plane
// of its own, set from the members wherever the bay stands: its origin X along
// the rails from the column's origin, x along the rails, z up and y level
// across the rails (z x x); on the sample bay that is global (X, 0, 0)
// with the global axes. The four hole points of an end lie on the rail's face
// toward the other member: x -+35, y 174.1 and 234.1 (60 apart about the
// rail's centre line at 204.1).
#include "tests/harness/cladding_harness_entries.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "applications/qelm-ron/cladding/cladding_settings.h"
#include "applications/qelm-ron/cladding/qelmron_horizontal_cladding.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_user_points.h"
#include "libJointSub/qz_work_plane.h"
#include "tests/harness/harness_picks.h"

namespace {

constexpr double kHoleX = 35.0, kHoleY0 = 174.1, kHoleY1 = 234.1;

// The plane of the strut position x along the rail from the column.
void PlaneAt(int column, int rail, double x) {
  qz_set_global_plane();
  qz_plane_s c{}, r{};
  qz_part_coord_system(column, &c);
  qz_part_coord_system(rail, &r);
  double dx = r.x_point->x - r.origin->x, dy = r.x_point->y - r.origin->y;
  const double length = std::hypot(dx, dy);
  dx /= length;
  dy /= length;
  const double ox = c.origin->x + x * dx, oy = c.origin->y + x * dy, oz = c.origin->z;
  geo_point_s *origin = nullptr, *xPoint = nullptr, *yPoint = nullptr;
  qz_point(&origin, ox, oy, oz);
  qz_point(&xPoint, ox + 1000.0 * dx, oy + 1000.0 * dy, oz);
  qz_point(&yPoint, ox - 1000.0 * dy, oy + 1000.0 * dx, oz);
  qz_set_plane(origin, xPoint, yPoint);
}

// The four hole points of an end at level z of the current plane.
struct HolePoints {
  geo_point_s* p[4] = {nullptr, nullptr, nullptr, nullptr};
  explicit HolePoints(double z) {
    qz_point(&p[0], -kHoleX, kHoleY0, z);
    qz_point(&p[1], -kHoleX, kHoleY1, z);
    qz_point(&p[2], kHoleX, kHoleY0, z);
    qz_point(&p[3], kHoleX, kHoleY1, z);
  }
};

// A cleat record of the settings for one connection of cladding type 0.
CladdingCleatData* Settings(const char* manufacturer, int column, const double depths[2], int kind0, int kind1,
                            int shortCleat, int eaves) {
  CladdingCleatData* data = nullptr;
  AllocCleatData(&data);
  if (!data) return nullptr;
  const int kinds[2] = {kind0, kind1};
  const int shorts[2] = {shortCleat, shortCleat};
  const int found = ReadCladdingSettings(manufacturer, 0, column, depths, kinds, shorts, eaves, data, 0, 0);
  std::printf("settings%d%d%d%d=%d %s %s %s\n", column, kind0, kind1, eaves, found, data->StrutProfile,
              data->CleatProfile[0], data->CleatProfile[1]);
  // Without the settings a builder places its cleat by defaults that leave it off its rail: nothing is built.
  if (!found) {
    std::free(data);
    return nullptr;
  }
  return data;
}

void CleatAttributes(const cr_HorizontalCladding& c) {
  qz_part_attributes("CR\\1", "QW\\1", "CLEAT", c.GetMaterial(), c.GetGroup(), 0);
}

// A part picked twice among the inputs (the column given again as a rail, a rail twice, ...), each input's every
// part: true when refused before anything is made (harness_picks.h).
bool RefuseMembersPickedTwice(const qz_macro_s* macro) {
  static const char* const kInputs[] = {"the column", "the first rail", "the second rail", "the third rail",
                                        "the eaves beam"};
  std::vector<int> picks;
  std::vector<const char*> names;
  for (int input = 1; input <= 5; ++input)
    for (int n = 1, id = 0; n <= 100 && qz_get_macro_input_item(macro->id, input, n, &id); ++n) {
      picks.push_back(id);
      names.push_back(kInputs[input - 1]);
    }
  return RefusePartPickedTwice(macro, picks, [&](int k) { return std::string(names[k]); });
}

}  // namespace

int HarnessCladdingBuilders93(qz_macro_s* macro) {
  const int id = macro->id;
  if (RefuseMembersPickedTwice(macro)) return 0;
  // Inputs: 1 the column, 2 to 4 the rails from the bottom up, 5 the eaves beam.
  int column = 0, rail = 0, upper = 0, top = 0, eaves = 0;
  qz_get_macro_input_first(id, 1, &column);
  qz_get_macro_input_first(id, 2, &rail);
  qz_get_macro_input_first(id, 3, &upper);
  qz_get_macro_input_first(id, 4, &top);
  qz_get_macro_input_first(id, 5, &eaves);
  Qelmron_HorizontalCladding c(id);
  const char* manufacturer = c.GetData()->GetManufacturerName();
  const double rail205[2] = {205.0, 205.0}, underEaves[2] = {205.0, 230.0};
  CladdingCleatData* across = Settings(manufacturer, 0, rail205, 0, 0, 0, 0);
  CladdingCleatData* along = Settings(manufacturer, 0, rail205, 1, 1, 0, 0);
  CladdingCleatData* onColumn = Settings(manufacturer, 1, rail205, 2, 2, 1, 0);
  CladdingCleatData* pcrPair = Settings(manufacturer, 0, underEaves, 0, 3, 0, 1);
  CladdingCleatData* pcr = Settings(manufacturer, 0, underEaves, 3, 0, 0, 0);
  CladdingCleatData* pcrTop = Settings(manufacturer, 0, rail205, 0, 3, 0, 0);
  if (!across || !along || !onColumn || !pcrPair || !pcr || !pcrTop) {
    for (CladdingCleatData* data : {across, along, onColumn, pcrPair, pcr, pcrTop}) std::free(data);
    return 0;
  }
  // Levels: the lower rail's upper face and the upper rail's lower face (rails 65 wide about z 1500, 3000, 4500,
  // their webs on top), where the struts end. A cleat under a member at the gauges hangs from its web inside it,
  // where the flows' test line leaves the web: the upper rail's at 3032.5 - 1.6, the eaves beam's (flanges 80 and
  // 100, its box as wide as the wider about z 6000, web on top, 1.8 thick) at 6050 - 1.8.
  const double low = 1532.5, high = 2967.5, topRail = 4532.5, sheeting = 306.6;
  const double upperWeb = 3030.9, eavesWeb = 6048.2;
  int packer0 = 0, packer1 = 0;

  // x 1000: long across-rail cleats, notched, the left one below and the right one above, and the strut.
  PlaneAt(column, rail, 1000.0);
  {
    HolePoints lower(low), upperEnd(high);
    CleatAttributes(c);
    const int cleat0 = c.CreateAcrossRailCleat(lower.p, 205.0, across, 0, low, 0, 0, &packer0, 0);
    CleatAttributes(c);
    const int cleat1 = c.CreateAcrossRailCleat(upperEnd.p, 205.0, across, 1, high, 1, 0, &packer0, 0);
    const double levels[2] = {low, high}, offsets[2] = {41.0, 41.0};
    const int strut = c.CreateStrut("CR\\1", "QW\\1", sheeting, levels, offsets, 0, across);
    std::printf("at1000=%d %d %d\n", cleat0, cleat1, strut);
    // The strut's foot to a point 300 along and up at the upper rail, measured in the lower rail's system.
    geo_point_s *a = nullptr, *b = nullptr;
    qz_point(&a, 0.0, sheeting, low);
    qz_point(&b, 300.0, sheeting, high);
    c.SetCleatDimensions(cleat0, a, b, rail, 45.0);
  }

  // x 2000: countersunk short cleats on packers; the lower packer's profile has a back mark in the table, the upper
  // one (for a 235 deep rail) has none.
  PlaneAt(column, rail, 2000.0);
  {
    HolePoints lower(low), upperEnd(high);
    CleatAttributes(c);
    const int cleat0 = c.CreateAcrossRailCleat(lower.p, 205.0, across, 0, low, 0, 1, &packer0, 1);
    CleatAttributes(c);
    const int cleat1 = c.CreateAcrossRailCleat(upperEnd.p, 235.0, across, 1, high, 1, 1, &packer1, 1);
    std::printf("at2000=%d %d %d %d\n", cleat0, packer0, cleat1, packer1);
  }

  // x 3000: along-rail cleats at the sheeting line less the strut's web.
  PlaneAt(column, rail, 3000.0);
  {
    HolePoints lower(low), upperEnd(high);
    CleatAttributes(c);
    const int cleat0 = c.CreateAlongRailCleat(lower.p, along, 0, low, sheeting);
    CleatAttributes(c);
    const int cleat1 = c.CreateAlongRailCleat(upperEnd.p, along, 1, high, sheeting);
    std::printf("at3000=%d %d\n", cleat0, cleat1);
  }

  // x 150: cleats on the column's face, below the upper rail and above the lower one; the settings' angle does
  // not span the gap to the rail's far face and is replaced in the record.
  PlaneAt(column, rail, 150.0);
  {
    HolePoints lower(low), upperEnd(high);
    CleatAttributes(c);
    const int cleat0 = c.CreateColumnCleat(lower.p, onColumn, 0, rail, 0, column, low, 10.0, 0);
    std::printf("column_record=%s %s\n", onColumn->CleatProfile[0], onColumn->CleatProfile[1]);
    CleatAttributes(c);
    const int cleat1 = c.CreateColumnCleat(upperEnd.p, onColumn, 0, upper, 1, column, high, 10.0, 0);
    const int none = c.CreateColumnCleat(upperEnd.p, onColumn, 0, upper, 1, 0, high, 10.0, 0);
    // A strut at the column's position, drawn from the upper end with the flag set; its foot on the lower rail.
    const double levels[2] = {low, high}, offsets[2] = {0.0, 30.0};
    const int strut = c.CreateStrut("HC\\7", "HS\\3", sheeting, levels, offsets, 1, onColumn);
    std::printf("at150=%d %d %d %d\n", cleat0, cleat1, none, strut);
  }

  // x 4000: the PCR pair under the eaves beam and a notched PCR cleat on the top rail.
  PlaneAt(column, rail, 4000.0);
  {
    HolePoints below(eavesWeb), onTop(topRail);
    CleatAttributes(c);
    int second = 0;
    const int first = c.CreateSpecialPcrCleatPair(below.p, 230.0, pcrPair, eavesWeb, &second);
    const int none = c.CreateSpecialPcrCleat(onTop.p[1], pcr, 0, 52.0, topRail, 66.0, 60.0, -1);
    const int cleat = c.CreateSpecialPcrCleat(onTop.p[1], pcr, 0, 52.0, topRail, 66.0, 60.0, 0);
    std::printf("at4000=%d %d %d %d\n", first, second, none, cleat);
  }

  // x 5000: a notched PCR cleat under the upper rail, and a long across-rail cleat of a profile the host does not
  // know, which leaves nothing behind (no cleat, no notch plate).
  PlaneAt(column, rail, 5000.0);
  {
    HolePoints upperEnd(high), lower(low);
    const int cleat = c.CreateSpecialPcrCleat(upperEnd.p[3], pcrTop, 1, 52.0, upperWeb, 66.0, 60.0, 0);
    CladdingCleatData unknown = *across;
    std::snprintf(unknown.CleatProfile[0], sizeof unknown.CleatProfile[0], "QELM-RON-NOSUCH");
    CleatAttributes(c);
    const int missing = c.CreateAcrossRailCleat(lower.p, 205.0, &unknown, 0, low, 0, 0, &packer0, 0);
    std::printf("at5000=%d %d\n", cleat, missing);
  }
  std::printf("members=%d %d %d %d %d\n", column, rail, upper, top, eaves);
  for (CladdingCleatData* data : {across, along, onColumn, pcrPair, pcr, pcrTop}) std::free(data);
  ReleaseHorizontalCladdingSettings();
  qz_set_global_plane();
  return 1;
}
