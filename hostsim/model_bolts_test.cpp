// hostsim's bolt groups: the bolt-group record made beside a created group,
// masked modification, the bolted parts and the catalogue.
#include "hostsim/model_bolts.h"
#include "hostsim/request_report.h"
#include "hostsim/model_responder.h"

#include <gtest/gtest.h>

#include <cstring>

#include "hostsim/host_call_for_tests.h"
#include "hostsim/host_conventions.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {
namespace {

class BoltResponder : public ::testing::Test {
 protected:
  Model model{&test_catalogue()};
  Responder responder = model_responder(&model);
  int plate1 = 0, plate2 = 0;

  void SetUp() override {
    Part p;
    p.profile = "IPE400";
    p.points = {{0, 0, 0}, {0, 6000, 0}};
    plate1 = model.add_part(p);
    p.points = {{500, 0, 0}, {500, 6000, 0}};
    plate2 = model.add_part(p);
    ASSERT_GT(plate1, 0);
    ASSERT_GT(plate2, 0);
  }

  // The modify command for bolt group `id`, its record filled as the host selects it.
  Call modification_of(int id) {
    Call sel("ucmd_select_screw");
    sel[0].set<int32_t>(id);
    EXPECT_EQ(sel.run(responder), 1);
    Call mod("ucmd_modify_screw_object");
    std::memcpy(mod[0].data, sel[1].data, kScrewInfoSize);
    return mod;
  }

  // A bolt record as the joint API fills it: three bolts, standard, sizes.
  Call creation(const std::string& name, int count, std::vector<int> parts) {
    Call c(name);
    Element& r = c[0];
    r.set<int32_t>(10, 4);
    r.set<int32_t>(65, 9352);
    std::memcpy(r.data + 9206, "8.8XOX", 6);
    std::memcpy(r.data + 9012, "99", 2);
    r.set<int32_t>(count, 8908);
    for (int k = 0; k < count && k < 100; ++k) {
      r.set<double>(100.0 * k, 1584 + 72 * k);
      r.set<double>(-30.0, 1584 + 72 * k + 8);
    }
    r.set<double>(20.0, 8848);
    r.set<double>(22.0, 8856);
    r.set<double>(60.0, 8864);
    r.set<double>(60.0, 8872);
    r.set<int32_t>(110, 8820);
    r.set<double>(5.0, 9088);  // dz2: does not move the bolts
    c[1].set<int32_t>(33, 4);
    c[1].set<int32_t>(10, 8);
    c[1].set<int32_t>(static_cast<int32_t>(parts.size()), 12);
    for (size_t i = 0; i < parts.size(); ++i) c[1].set<int32_t>(parts[i], 16 + 4 * static_cast<int>(i));
    c[2].set(1000.0, 0);  // line from (1000, 0, 0) to (1000, 500, 0) of the current plane
    c[3].set(1000.0, 0);
    c[3].set(500.0, 8);
    return c;
  }
};

TEST_F(BoltResponder, CreatesAGroupInTheLinesSystem) {
  // Work plane: origin (0, 0, 100), x along global y, y along global -x.
  ASSERT_TRUE(model.plane().set_from_global(Vec(0, 0, 100), Vec(0, 1000, 100), Vec(-1000, 0, 100)));
  Call c = creation("ucmd_create_screw", 3, {plate1, plate2});
  const int id = c.run(responder);
  ASSERT_GT(id, 0);
  const BoltGroup& g = model.bolt_groups().at(id);
  EXPECT_EQ(g.standard, "8.8XOX");
  EXPECT_EQ(g.parts, (std::vector<int>{plate1, plate2}));
  EXPECT_EQ(g.diameter, 20.0);
  EXPECT_EQ(g.hole, 22.0);
  ASSERT_EQ(g.positions.size(), 3u);
  // Line start (1000, 0) of the plane is global (0, 1000, 100); the line's x runs along global -x;
  // y (left of x in the plane) runs along global -y.
  const Vec expected[3] = {{0, 1030, 100}, {-100, 1030, 100}, {-200, 1030, 100}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(g.positions[k].x, expected[k].x, 1e-9) << k;
    EXPECT_NEAR(g.positions[k].y, expected[k].y, 1e-9) << k;
    EXPECT_NEAR(g.positions[k].z, expected[k].z, 1e-9) << k;
  }
  Call sel("ucmd_select_screw");
  sel[0].set<int32_t>(id);
  EXPECT_EQ(sel.run(responder), 1);
  EXPECT_EQ(sel[1].get<int32_t>(0), id);
  EXPECT_EQ(sel[1].get<int32_t>(236), 3);
  EXPECT_EQ(sel[1].get<double>(240 + 24), 100.0);
  EXPECT_EQ(sel[1].get<double>(80), 5.0);
}

TEST_F(BoltResponder, RefusesWhatTheHostWouldNot) {
  EXPECT_EQ(creation("ucmd_create_bolt", 101, {plate1}).run(responder), 0);
  EXPECT_EQ(creation("ucmd_create_bolt", 0, {plate1}).run(responder), 0);
  EXPECT_EQ(creation("ucmd_create_bolt", 2, {plate1, 99999}).run(responder), 0);
  EXPECT_EQ(creation("ucmd_create_bolt", 2, {}).run(responder), 0);
  Call no_line = creation("ucmd_create_bolt", 2, {plate1});
  no_line[3].set(1000.0, 0);
  no_line[3].set(0.0, 8);
  EXPECT_EQ(no_line.run(responder), 0);
  EXPECT_TRUE(model.bolt_groups().empty());
}

// As a host does, a standard the catalogue does not hold is no bolt: refused at creation (a group of holes only
// carries none to check), and a change to it leaves the group as it was; the refusal names the standard, a byte
// outside printable ASCII as \xhh. The firm's standards that the process and the sample tables name are held.
TEST_F(BoltResponder, AStandardTheCatalogueDoesNotHoldIsRefused) {
  for (const char* held : {"8.8XOX", "4.6CSK", "8.8CSK", "8.8HDG", "4.6FIRE", "10.9XOX", "10.9HV", "NELSON"})
    EXPECT_TRUE(in_screw_catalogue(held)) << held;
  Call bad = creation("ucmd_create_screw", 2, {plate1});
  std::memcpy(bad[0].data + 9206, "DEF\xb0\0", 5);
  EXPECT_EQ(bad.run(responder), 0);
  EXPECT_TRUE(model.bolt_groups().empty());
  EXPECT_EQ(model.messages().back(),
            "hostsim: ucmd_create_screw refused: bolt standard 'DEF\\xb0' is not in the catalogue");
  Call holes = creation("ucmd_create_screw", 2, {plate1});
  std::memcpy(holes[0].data + 9206, "HOLES\0", 6);
  holes[0].set<int32_t>(kHolesOnlyKind, 8820);
  EXPECT_GT(holes.run(responder), 0);

  const int id = creation("ucmd_create_screw", 2, {plate1}).run(responder);
  ASSERT_GT(id, 0);
  Call mod = modification_of(id);
  std::memcpy(mod[0].data + 8, "8.8xox", 7);  // letter case counts
  mod[1].set<int32_t>(1);
  EXPECT_EQ(mod.run(responder), 0);
  EXPECT_EQ(model.bolt_groups().at(id).standard, "8.8XOX");
  EXPECT_EQ(model.messages().back(), "hostsim: ucmd_modify_screw_object refused: bolt group " + std::to_string(id) +
                                         ": bolt standard '8.8xox' is not in the catalogue");
}

TEST_F(BoltResponder, ModificationTakesOnlyTheMaskedFields) {
  const int id = creation("ucmd_create_bolt", 2, {plate1}).run(responder);
  ASSERT_GT(id, 0);
  struct Case {
    int mask;
    bool standard, structure, settings, position;
  } cases[] = {{0, false, false, false, false}, {1, true, false, false, false}, {2, false, true, false, false},
               {4, false, false, true, false},  {8, false, false, false, true},  {15, true, true, true, true}};
  for (const Case& k : cases) {
    Call sel("ucmd_select_screw");
    sel[0].set<int32_t>(id);
    ASSERT_EQ(sel.run(responder), 1);
    std::vector<unsigned char> before(sel[1].data, sel[1].data + 2640);
    Call mod("ucmd_modify_screw_object");
    std::memcpy(mod[0].data, before.data(), 2640);
    std::memcpy(mod[0].data + 8, "10.9", 5);
    mod[0].set<int32_t>(k.mask * 1000 + 7, 228);
    mod[0].set<double>(24.0 + k.mask, 192);
    mod[0].set<double>(-50.0 - k.mask, 96);
    mod[0].set<int32_t>(42, 1000);  // a byte of the host's own: never taken
    mod[1].set<int32_t>(k.mask);
    EXPECT_EQ(mod.run(responder), 1);
    Call after("ucmd_select_screw");
    after[0].set<int32_t>(id);
    after.run(responder);
    const Element& a = after[1];
    EXPECT_EQ(a.get<int32_t>(1000), 0) << k.mask;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.data + 8)) == "10.9", k.standard) << k.mask;
    EXPECT_EQ(a.get<int32_t>(228) == k.mask * 1000 + 7, k.structure) << k.mask;
    EXPECT_EQ(a.get<double>(192) == 24.0 + k.mask, k.settings) << k.mask;
    EXPECT_EQ(a.get<double>(96) == -50.0 - k.mask, k.position) << k.mask;
    // Put the group back as it was for the next case.
    Call undo("ucmd_modify_screw_object");
    std::memcpy(undo[0].data, before.data(), 2640);
    undo[1].set<int32_t>(15);
    undo.run(responder);
  }
  Call none("ucmd_modify_screw_object");
  none[0].set<int32_t>(424242, 0);
  none[1].set<int32_t>(15);
  EXPECT_EQ(none.run(responder), 0);
}

TEST_F(BoltResponder, BoltedPartsAndCatalogue) {
  const int id = creation("ucmd_create_bolt", 2, {plate1}).run(responder);
  Call parts("ucmd_modify_bolt_parts");
  parts[0].set<int32_t>(id);
  parts[1].set<int32_t>(2);
  parts[2].set<int32_t>(plate2, 0);
  parts[2].set<int32_t>(plate1, 4);
  EXPECT_EQ(parts.run(responder), 1);
  EXPECT_EQ(model.bolt_groups().at(id).parts, (std::vector<int>{plate2, plate1}));
  parts[1].set<int32_t>(101);
  EXPECT_EQ(parts.run(responder), 0);

  Call standard("ucmd_get_jointbolt_standard");
  EXPECT_EQ(standard.run(responder), 1);
  EXPECT_EQ(standard[0].text(), "8.8XOX");
  Call stud("ucmdCheckIsStudStandard");
  stud[0].set_text("NELSON");
  EXPECT_EQ(stud.run(responder), 1);
  stud[0].set_text("8.8XOX");
  EXPECT_EQ(stud.run(responder), 0);
  Call size("ucmdGetJointStudSize");
  size[0].set_text("NELSON");
  EXPECT_EQ(size.run(responder), 1);
  EXPECT_EQ(size[1].get<double>(), 19.0);
  Call length("ucmdGetJointStudLength");
  length[0].set_text("NELSON");
  length[1].set(16.0);
  EXPECT_EQ(length.run(responder), 1);
  EXPECT_EQ(length[2].get<double>(), 90.0);
  Call item("ucmd_get_screw_item_from_screwdb");
  item[1].set(20.0);
  item[2].set_text("8.8XOX");
  item[3].set(60.0);
  EXPECT_EQ(item.run(responder), 1);
  EXPECT_EQ(item[0].get<double>(0), 20.0);
  EXPECT_EQ(item[0].get<int32_t>(64), 1);
  Call type("ucmd_get_screw_type");
  type[0].set<int32_t>(id);
  EXPECT_EQ(type.run(responder), 1);
}

TEST_F(BoltResponder, AGroupsOwnSystemStartsAtItsOffsetFirstPoint) {
  // Work plane: origin (0, 0, 100), x along global y, y along global -x.
  ASSERT_TRUE(model.plane().set_from_global(Vec(0, 0, 100), Vec(0, 1000, 100), Vec(-1000, 0, 100)));
  Call c = creation("ucmd_create_screw", 3, {plate1});
  c[0].set<double>(10.0, 9128);  // dx1
  const int id = c.run(responder);
  ASSERT_GT(id, 0);
  // The line starts at global (0, 1000, 100) and runs along global -x; dx1 moves the origin 10 along it.
  Call cs("ucmd_coordsys");
  cs[0].set<int32_t>(id);
  cs.run(responder);
  const double expected[9] = {1000, 10, 0, 1000, 1010, 0, 0, 10, 0};  // origin, x point, y point in the plane
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(cs[1 + i].get<double>(), expected[i], 1e-9) << i;
  // Bolt k = origin + the record's (x_k, y_k) in that system: global (-10 - 100 k, 1030, 100).
  EXPECT_NEAR(model.bolt_groups().at(id).positions[2].x, -210, 1e-9);
  EXPECT_NEAR(model.bolt_groups().at(id).positions[2].y, 1030, 1e-9);
}

TEST_F(BoltResponder, TheDepthOffsetMovesTheGroupAlongThePlanesZWhateverItsTurn) {
  // Plane: global; the line runs along global y from (1000, 0, 0): the plane's z made square to it is +z, and
  // y = z x x = -x before the turn, +x after half a turn. dlz moves the start 40 along global +z, whatever the turn.
  Call c = creation("ucmd_create_screw", 2, {plate1});
  c[0].set<int32_t>(2, 9064);    // rotation code 2: y and z turned half a turn about x
  c[0].set<double>(40.0, 9040);  // dlz
  const int id = c.run(responder);
  ASSERT_GT(id, 0);
  const BoltGroup& g = model.bolt_groups().at(id);
  // Turned half a turn y = +x: bolt k at (1000 - 30, 100 k, 0) + 40 z.
  EXPECT_LT(norm(g.positions[0] - Vec(970, 0, 40)), 1e-9);
  EXPECT_LT(norm(g.positions[1] - Vec(970, 100, 40)), 1e-9);
  EXPECT_LT(norm(g.frame[0] - Vec(1000, 0, 40)), 1e-9);
}

TEST_F(BoltResponder, AGroupAlongThePlanesZTakesThePlanesYAsItsY) {
  // Plane: global; the line runs along global z from (1000, 0, 0) to (1000, 0, 500): y = the plane's y (+y),
  // z = x x y = -x, so the bolts stand 30 along -y of the line, their axis along -x; a quarter turn (code 1)
  // brings y to the z of before (-x: the bolts at +30 x) and z to -y.
  for (int code : {0, 1}) {
    SCOPED_TRACE(code);
    Call c = creation("ucmd_create_screw", 2, {plate1});
    c[3].set(0.0, 8);
    c[3].set(500.0, 16);
    c[0].set<int32_t>(code, 9064);
    const int id = c.run(responder);
    ASSERT_GT(id, 0);
    const BoltGroup& g = model.bolt_groups().at(id);
    const Vec across = code == 0 ? Vec(0, -30, 0) : Vec(30, 0, 0);
    EXPECT_LT(norm(g.positions[1] - (Vec(1000, 0, 100) + across)), 1e-9);
    EXPECT_LT(norm(g.axis - (code == 0 ? Vec(-1, 0, 0) : Vec(0, -1, 0))), 1e-9);
  }
}

TEST_F(BoltResponder, ANewPositionMovesTheBoltsByTheChangeOfTheStartOffsets) {
  // Plane: global; the line runs along global y from (1000, 0, 0): x = +y, bolt axis z = +z, y = z x x = -x.
  Call c = creation("ucmd_create_screw", 2, {plate1});
  c[0].set<double>(10.0, 9128);  // dx1
  const int id = c.run(responder);
  ASSERT_GT(id, 0);
  Call sel("ucmd_select_screw");
  sel[0].set<int32_t>(id);
  ASSERT_EQ(sel.run(responder), 1);
  Call mod("ucmd_modify_screw_object");
  std::memcpy(mod[0].data, sel[1].data, kScrewInfoSize);
  mod[0].set<double>(25.0, 40);  // dx1: 15 further along x
  mod[0].set<double>(4.0, 48);   // dy1: 4 along y
  mod[0].set<double>(2.0, 56);   // dz1: 2 along the bolt axis
  mod[0].set<double>(99.0, 64);  // dx2: kept in the record only
  mod[1].set<int32_t>(8);
  EXPECT_EQ(mod.run(responder), 1);
  // Bolt 1 stood at (1000 + 30, 10 + 100, 0); it moves by (-4, 15, 2).
  const BoltGroup& g = model.bolt_groups().at(id);
  EXPECT_LT(norm(g.positions[1] - Vec(1026, 125, 2)), 1e-9);
  EXPECT_LT(norm(g.frame[0] - Vec(996, 25, 2)), 1e-9);
  // The record's positions stay in the group's own system; only the settings mask leaves the bolts.
  sel.run(responder);
  EXPECT_EQ(sel[1].get<double>(240 + 24), 100.0);
  mod[0].set<double>(50.0, 40);
  mod[1].set<int32_t>(4);
  mod.run(responder);
  EXPECT_LT(norm(g.positions[1] - Vec(1026, 125, 2)), 1e-9);
}

TEST_F(BoltResponder, AGroupFromAModelFileHasASystemAndPositionsInIt) {
  BoltGroup g;
  g.positions = {{5950, 4950, 3200}, {6050, 4950, 3200}, {5950, 5050, 3200}, {6050, 5050, 3200}};
  g.axis = {0, 0, 1};
  g.standard = "4.6XOX";
  const int id = model.add_bolt_group(g);
  Call cs("ucmd_coordsys");
  cs[0].set<int32_t>(id);
  cs.run(responder);
  const double expected[9] = {5950, 4950, 3200, 6950, 4950, 3200, 5950, 5950, 3200};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(cs[1 + i].get<double>(), expected[i], 1e-9) << i;
  Call sel("ucmd_select_screw");
  sel[0].set<int32_t>(id);
  EXPECT_EQ(sel.run(responder), 1);
  EXPECT_EQ(sel[1].get<int32_t>(236), 4);
  const double local[4][3] = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {100, 100, 0}};
  for (int k = 0; k < 4; ++k)
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(sel[1].get<double>(240 + 24 * k + 8 * a), local[k][a], 1e-9) << k;
  // A group that moves takes its system along.
  ASSERT_TRUE(model.move_object(id, {0, 0, 50}));
  cs.run(responder);
  EXPECT_NEAR(cs[3].get<double>(), 3250, 1e-9);
  // An id that is neither a part nor a bolt group: nothing is answered.
  Call none("ucmd_coordsys");
  none[0].set<int32_t>(999999);
  none[1].set(-7.0);
  none.run(responder);
  EXPECT_EQ(none[1].get<double>(), -7.0);
}

TEST_F(BoltResponder, AssemblyRecordsOfTheCatalogueByExactName) {
  struct Case {
    const char* standard;
    int result, kind, diameters;
  } cases[] = {{"4.6XOX", 1, 1, 7}, {"4.6CSK", 1, 1, 7}, {"8.8XOX", 1, 1, 7}, {"NELSON", 1, 2, 4},
               {"4.6xox", 0, 0, 0}, {"4.6XOXX", 0, 0, 0}, {"", 0, 0, 0}};
  for (const Case& c : cases) {
    Call a("ucmd_get_screw_ass_by_ass_standard");
    a[0].set_text(c.standard);
    a[1].set<int32_t>(-1, 32);  // an unknown name leaves the record alone
    EXPECT_EQ(a.run(responder), c.result) << c.standard;
    if (!c.result) {
      EXPECT_EQ(a[1].get<int32_t>(32), -1) << c.standard;
      continue;
    }
    EXPECT_EQ(a[1].text(), c.standard);
    EXPECT_EQ(a[1].get<int32_t>(bolt_assembly::kKind), c.kind);
    EXPECT_EQ(a[1].get<int32_t>(bolt_assembly::kDiameterCount), c.diameters);
    EXPECT_EQ(a[1].get<double>(bolt_assembly::kDiameters), c.kind == 1 ? 10.0 : 13.0);
  }
  // The firm's standards are bolts of the item catalogue too.
  Call item("ucmd_get_screw_item_from_screwdb");
  item[1].set(12.0);
  item[2].set_text("4.6CSK");
  item[3].set(40.0);
  EXPECT_EQ(item.run(responder), 1);
}

// A group read from a model file answers its record made from its fields each time it is selected, and keeps
// one only from its first change on: selecting thousands of groups leaves the model as it was.
TEST_F(BoltResponder, AGroupFromTheModelFileKeepsARecordOnlyOnceChanged) {
  namespace si = screw_info;
  BoltGroup g;
  g.standard = "4.6XOX";
  g.diameter = 12;
  g.hole = 14;
  g.length = 50;
  g.kind = 110;
  g.axis = {1, 0, 0};
  g.positions = {{-20, 1000, 0}, {-20, 1100, 0}};
  g.parts = {plate1};
  const int id = model.add_bolt_group(g);
  for (int round = 0; round < 2; ++round) {
    Call sel("ucmd_select_screw");
    sel[0].set<int32_t>(id);
    ASSERT_EQ(sel.run(responder), 1);
    EXPECT_EQ(sel[1].get<int32_t>(si::kId), id);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sel[1].data + si::kStandard)), "4.6XOX");
    EXPECT_EQ(sel[1].get<int32_t>(si::kCount), 2);
    EXPECT_EQ(sel[1].get<double>(si::kBoltDiameter), 12.0);
    EXPECT_TRUE(model.bolt_group(id)->info.empty()) << round;
  }
  Call mod = modification_of(id);
  mod[0].set<double>(77.0, si::kOffsets + 24);  // dx2: the record's own from now on
  mod[1].set<int32_t>(8);
  ASSERT_EQ(mod.run(responder), 1);
  EXPECT_EQ(model.bolt_group(id)->info.size(), static_cast<size_t>(kScrewInfoSize));
  Call after("ucmd_select_screw");
  after[0].set<int32_t>(id);
  after.run(responder);
  EXPECT_EQ(after[1].get<double>(si::kOffsets + 24), 77.0);
}

}  // namespace
}  // namespace hostsim
