// Test entries for member ordering, the tie and further tables, tangent
// points and text comparison.
#include "tests/harness/ordering_harness_entries.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/bolt_strength_table.h"
#include "applications/qelm-ron/common/eaves_stanchion_tables.h"
#include "applications/qelm-ron/common/member_ordering.h"
#include "applications/qelm-ron/common/purlin_design_tables.h"
#include "applications/qelm-ron/common/restraint_tables.h"
#include "applications/qelm-ron/common/tangent_points.h"
#include "applications/qelm-ron/common/text_comparison.h"
#include "applications/qelm-ron/common/tie_tables.h"
#include "applications/qelm-ron/common/z_cleat_tables.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Joins ids with commas, so 7 and 8 give "7,8"; a count of 0 gives an empty text.
std::string Ids(const int* ids, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += (i ? "," : "") + std::to_string(ids[i]);
  return s;
}

// Stops at ten ids even if the context's count is larger.
std::vector<int> Secondaries(const qz_joint_s* c) {
  std::vector<int> ids;
  for (int i = 0; i < c->secondary_count && i < 10; ++i) ids.push_back(c->secondary[i]);
  return ids;
}

// A counted list of the joint's secondaries.
std::vector<int> Counted(const qz_joint_s* c) {
  // Puts the count in front of the ids: secondaries 11 and 12 become 2, 11, 12.
  std::vector<int> list = Secondaries(c);
  list.insert(list.begin(), static_cast<int>(list.size()));
  return list;
}

// To 3 decimals, a tiny negative shown as 0.
double Rounded(double v) { return std::round(v * 1000.0) / 1000.0 + 0.0; }

// Prints the load's result beside the record. A code or kind of zero is shown as "-", since %c
// would otherwise write a zero byte into the output.
void PrintTie(const char* label, int result, const Tie& t) {
  std::printf("%s=%d %d %c %s %s %g %g %s %s %c\n", label, result, t.count, t.tableCode ? t.tableCode : '-', t.section,
              t.section2, t.inset, t.spacing, t.wallSection, t.wallSection2, t.tieKind ? t.tieKind : '-');
}

}  // namespace

// Runs three member checks on the secondaries and prints their results; it answers 1 whatever they
// find.
int HarnessMembersOnRafter196(qz_joint_s* c, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  const std::vector<int> ids = Secondaries(c);
  qz_dynamic_list_s list{};
  for (int id : ids) qz_dynamic_list_add(id, &list);
  double angle = 0.0;
  const int r = OrderPurlinsOnRafter(c->primary, list, 1, &angle);
  // Printed from the list after the call, so the line shows the order it then holds.
  std::printf("rafter_order=%d %.6f %s\n", r, angle, Ids(list.items, list.count).c_str());
  // The items belong to the list, so it is destroyed only after they are printed.
  qz_dynamic_list_destroy(&list);
  // Uses the ids in the order of the request, not the list handed to the ordering above.
  std::printf("face_one_side=%d\n", CheckMembersFaceOneSide(c->primary, static_cast<int>(ids.size()), ids.data()));
  std::vector<int> counted = Counted(c);
  // This check takes the counted form, with the number of ids in element 0.
  std::printf("same_height=%d\n", CheckSameProfileType(counted.data(), 1));
  return 1;
}

// Each of the three calls gets a freshly built list, so what one does to its list cannot reach the
// next.
int HarnessRailsOnColumn197(qz_joint_s* c, qz_joint_parameters_s p, qz_screw_parameters_s, qz_weld_parameters_s) {
  // Parameter double 0, k above 0, repeats secondary k at the end of the list: the joint run refuses a request
  // naming a part twice, so a repeat for the ordering to drop comes this way.
  auto counted = [c, &p] {
    std::vector<int> list = Counted(c);
    const int k = static_cast<int>(p.doubles[0]);
    // Outside 1 to the count the list stays as it is. With 11, 12, 13 and k = 1 it becomes 4, 11,
    // 12, 13, 11, the count raised with the added id.
    if (k >= 1 && k <= list[0]) {
      list.push_back(list[static_cast<size_t>(k)]);
      ++list[0];
    }
    return list;
  };
  std::vector<int> along = counted();
  const int vertical = OrderPartsAlongMember(c->primary, along.data());
  // The length is read back from element 0 after the call, so ids the ordering dropped are not
  // printed.
  std::printf("along=%d %s\n", vertical, Ids(along.data() + 1, along[0]).c_str());
  std::vector<int> heights = counted();
  OrderRailsByHeight(heights.data());
  std::printf("heights=%s\n", Ids(heights.data() + 1, heights[0]).c_str());
  std::vector<int> rails = counted();
  // Room for the pair count and two ids a pair. Three rails make a counted list of 4, hence 2 * 4
  // + 1 = 9 numbers, more than three pairs would need.
  std::vector<int> pairs(2 * rails.size() + 1, 0);
  const int paired = PairMembersOnColumn(c->primary, rails.data(), pairs.data());
  std::printf("pairs=%d %d %s\n", paired, pairs[0], Ids(pairs.data() + 1, 2 * pairs[0]).c_str());
  geo_point_s system[3];
  // The column is read again after the calls, in whatever plane they left, so a plane not put back
  // shows in these coordinates.
  qz_part_coord_values(c->primary, system);
  std::printf("column_after=%.3f %.3f %.3f / %.3f %.3f %.3f\n", Rounded(system[0].x), Rounded(system[0].y),
              Rounded(system[0].z), Rounded(system[1].x), Rounded(system[1].y), Rounded(system[1].z));
  // The cleats between level k and k + 1 of the pairs.
  for (int k = 1; k < pairs[0]; ++k) {
    char names[2][CR_RAIL_CLEAT_NAME_SIZE];
    // The names are chosen by level and number of pairs: three pairs give turns 1 and 2, while one
    // pair or none gives no line.
    SelectRailCleatNames(names, "boltgrade", "topboltgrade", "Bottomboltgrade", k, pairs[0]);
    std::printf("cleat_names_%d=%s %s\n", k, names[0], names[1]);
  }
  return paired;
}

// Loads the tie tables for the primary one after another. The record is emptied before each load,
// so a value left by an earlier table cannot pass for a result.
int HarnessTieTables198(qz_joint_s* c, qz_joint_parameters_s p, qz_screw_parameters_s, qz_weld_parameters_s) {
  const double bay = p.doubles[0];
  const double slope = p.doubles[1];
  Tie t{};
  // PrintTie takes t by reference and reads it in its body, after its arguments are evaluated, so
  // the line shows the record as loaded.
  PrintTie("normal_roof", LoadNormalRoofData(kQelmronCode, c->primary, &t), t);
  t = Tie{};
  PrintTie("flat_roof", LoadFlatRoofData(kQelmronCode, c->primary, &t), t);
  t = Tie{};
  PrintTie("wall", LoadWallData(kQelmronCode, c->primary, &t), t);
  for (int kind = 1; kind <= 5; ++kind) {
    t = Tie{};
    const std::string label = "kind_" + std::to_string(kind);
    PrintTie(label.c_str(), LoadTieSectionData(kind, c->primary, &t), t);
  }
  t = Tie{};
  // The slope is an input to the load below and has to be set after the reset, which would wipe
  // it.
  t.slope = slope;
  PrintTie("anti_sag", LoadAntiSagData(kQelmronCode, &t, c->primary, bay), t);
  t = Tie{};
  PrintTie("flat_anti_sag", LoadFlatAntiSagData(kQelmronCode, &t, c->primary, bay), t);
  t = Tie{};
  const int ties = LoadPurlinTiesData(kQelmronCode, 0, c->primary, &t);
  // The brackets keep an empty section text visible in the output.
  std::printf("purlin_ties=%d [%s] %g %s\n", ties, t.section2, t.purlinTiesValue, t.purlinTiesText);
  return 1;
}

// Looks up fixed keys, one table after another, and uses nothing from the request. A failed lookup
// shows in the printed result; the answer stays 1.
int HarnessFurtherTables199(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  // The records here start zeroed, so fields a lookup does not fill print as 0 or empty text.
  BoltStrength strength{};
  const int s = ReadBoltStrengthData("M16", 16, &strength);
  std::printf("bolt_strength=%d %g %g %g\n", s, strength.StrboltValues[0], strength.Diameter,
              strength.BoltdiamValues[1]);
  double a = 0, b = 0, v8 = 0;
  // The last output is passed as null, as only the first two values are printed.
  const int pypbs = ReadPypbsValues("Z14014", 1500, &a, &b, nullptr);
  const int eight = ReadPypbsValue8("Z14014", &v8);
  std::printf("pypbs=%d %g %g %d %g\n", pypbs, a, b, eight, v8);
  BeamData beam{};
  const int beamFound = ReadBeamData("B235X", &beam);
  std::printf("beam=%d %g %g\n", beamFound, beam.Value2, beam.Value3);
  RestraintRecord restraint{};
  const int r = LoadRestraintRecord(kMordaxCode, 265, 2, 3, &restraint);
  std::printf("restraint=%d %s %g\n", r, restraint.Text3, restraint.Values7To11[4]);
  EavesRestraintRecord eaves{};
  const int e = LoadEavesRestraintData(kTernikCode, 1, 1500, 200, &eaves);
  std::printf("eaves_restraint=%d %s %g\n", e, eaves.Texts4To7[2], eaves.Values9To16[7]);
  char name[kTableTextSize] = "";
  const int n = LoadEavesStanchionName(kQelmronCode, 170, name, 1, 0);
  std::printf("stanchion=%d %s\n", n, name);
  CleatHolePositions holes{};
  const int h = LoadCleatHolePositions(kQelmronCode, "QELM-RON-WL170", &holes, 0);
  std::printf("cleat_holes=%d %c %s %d\n", h, holes.Letter, holes.Text3, holes.Ints4To8[4]);
  FirewallCleatSet cleats{};
  const int z = LoadZCleatData(kQelmronCode, &cleats, 235);
  std::printf("z_cleat=%d %s %g\n", z, cleats.CleatName1, cleats.CleatLength4);

  // A circle of radius 60 about (100, 0, 0) from the origin of a turned plane.
  geo_point_s *o = nullptr, *x = nullptr, *y = nullptr, *outer = nullptr, *centre = nullptr, *first = nullptr,
              *second = nullptr;
  qz_point(&o, 0, 0, 0);
  qz_point(&x, 0, 1000, 0);
  qz_point(&y, -1000, 0, 0);
  // The new x runs along the old y and the new y along the old -x, a quarter turn about z. The
  // points for the tangents are made after this and so are measured in the turned plane.
  qz_set_plane(o, x, y);
  qz_point(&outer, 0, 0, 0);
  qz_point(&centre, 100, 0, 0);
  // Distance 100 and radius 60 give a tangent length of 80, as 100² - 60² = 80². The tangent
  // points then lie at x = 80² / 100 = 64 and y = 48 or -48, by 60 * 80 / 100.
  const int t = CircleTangentPoints(centre, outer, 60, &first, &second);
  // A tangent point that was not made is null and prints as 0.
  std::printf("tangents=%d %.3f %.3f / %.3f %.3f\n", t, first ? first->x : 0.0, first ? first->y : 0.0,
              second ? second->x : 0.0, second ? second->y : 0.0);
  // Two letters match without regard to case, giving 0. With three, c comes before D, so the
  // result is negative; only its sign is tested, which prints 1.
  std::printf("texts=%d %d\n", CompareTextsNoCaseN("abc", "ABD", 2), CompareTextsNoCaseN("abc", "ABD", 3) < 0);
  return 1;
}
