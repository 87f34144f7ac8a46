// Sub-objects of parts, master connections, part points and the numbering
// fields of the records, as hostsim answers them; and the model-file keys
// that carry them.
#include "hostsim/model_subobjects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hostsim/attribute_host.h"
#include "hostsim/host_call_for_tests.h"
#include "hostsim/host_conventions.h"
#include "hostsim/model_json.h"
#include "hostsim/model_responder.h"
#include "hostsim/part_modify_host.h"
#include "hostsim/selection_host.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {
namespace {

// Reads an id list as the host lays it out: a 32-bit count at byte 0, then the ids from byte 4 on,
// four bytes apart, so the third id sits at byte 12. A count of 0 gives an empty vector.
std::vector<int> ids_of(const Element& list) {
  std::vector<int> ids;
  for (int i = 0; i < list.get<int32_t>(0); ++i) ids.push_back(list.get<int32_t>(4 + 4 * i));
  return ids;
}

// Builds one purlin shaped in each way the model knows (fitting, line cut, part cut, union, weld
// cut) and bolted by two groups, then sends host calls through the chained responders. The tests
// compare ids, so they rely on the order in which SetUp creates things and on the ids it stores.
class SubObjects : public ::testing::Test {
 protected:
  // The model must stay the first member: members are built in the order of their declaration, and
  // the hosts below take its address.
  Model model{&test_catalogue()};
  AttributeHost attributes{&model};
  SelectionHost selection{&model};
  PartModifyHost parts{&model};
  // Each host wraps the responder passed to it, with the plain model responder innermost. It is
  // built from the three hosts, so it has to be declared after them.
  Responder responder = attributes.responder(selection.responder(parts.responder(model_responder(&model))));
  int member = 0, plate = 0, cutter = 0, joint = 0, fitting = 0, line_cut = 0, cut = 0, joined = 0, bolts = 0,
      own_bolts = 0, assembly = 0;

  // Prefix and start number are the same for all parts made here; only the position number
  // differs, so a test can tell from it whose record came back.
  int add(const std::string& profile, Vec a, Vec b, const std::string& name, int position) {
    Part p;
    p.profile = profile;
    p.points = {a, b};
    p.name = name;
    p.part_prefix = "P";
    p.part_start = 3;
    p.position_number = position;
    return model.add_part(p);
  }
  // Makes a group with a single bolt along y. The order of the parts in "on" matters: the first
  // one is the part that lists the group among its master connections.
  int group(std::vector<int> on, Vec at) {
    BoltGroup g;
    g.standard = "4.6XOX";
    g.hole = 14;
    g.parts = on;
    g.positions = {at};
    g.axis = {0, 1, 0};
    return model.add_bolt_group(g);
  }
  // The add calls for cuts and fittings answer only success, so the id is read back as the highest
  // key. This holds only directly after a call that made a sub-object, and at least one must
  // exist.
  int newest() const { return model.subobjects().rbegin()->first; }

  void SetUp() override {
    member = add("QELM-RON-Z20016", {0, 0, 0}, {6000, 0, 0}, "PURLIN", 2);
    model.part(member)->pos.rotation = 2;  // HI: a quarter turn
    plate = add("PL200*8", {1000, -4.8, 0}, {1200, -4.8, 0}, "PLATE", 4);
    cutter = add("PL200*8", {3000, 0, 90}, {3200, 0, 90}, "NOTCH", 5);
    Assembly a;
    a.prefix = "A";
    a.start = 5;
    a.position_number = 3;
    a.parts = {member, plate};
    assembly = model.add_assembly(a);
    Joint j;
    j.number = 230000020;
    j.primary = member;
    joint = model.add_joint(j);
    // While the joint is on the running stack, what is created is recorded as its work. Only the
    // fitting is made between push and pop, so the joint becomes the fitting's father and the line
    // cut, made later, has none.
    model.push_running_joint(joint);
    const Vec square[3] = {{5900, 0, 0}, {5900, 1000, 0}, {5900, 0, 1000}};
    // The plane's x runs along y and its y along z, so the normal is +x. The side the normal
    // points to is cut off: the purlin of 6000 now ends at x 5900.
    EXPECT_TRUE(model.add_fitting(member, square, false));
    fitting = newest();
    model.pop_running_joint();
    // A skew line cut that trims the start: drawn from (200, 1000) to (100, 0), its normal points to -x, so it
    // keeps the +x side.
    const Vec skew[3] = {{200, 1000, 0}, {100, 0, 0}, {200, 1000, 1000}};
    EXPECT_TRUE(model.add_fitting(member, skew, true));
    line_cut = newest();
    // The last argument decides what the plate does to the purlin: 11 gives a part cut here, 38 a
    // union and 39 a weld cut. Since 39 makes no sub-object, newest() must not be read after it.
    EXPECT_TRUE(model.add_part_cut(cutter, member, 11));
    cut = newest();
    EXPECT_TRUE(model.add_part_cut(plate, member, 38));
    joined = newest();
    EXPECT_TRUE(model.add_part_cut(plate, member, 39));  // a weld cut is no object
    // The plate comes first, so this group is a master connection of the plate and not of the
    // purlin, though both parts list it as a sub-object. The next group has the purlin as its
    // first part.
    bolts = group({plate, member}, {1100, 0, 0});
    own_bolts = group({member}, {2000, 0, 0});
  }
};

// Bolt groups lead the list although they were made last, because part_subobjects takes them first
// and then appends the fittings, cuts and unions in the order they came.
TEST_F(SubObjects, APartListsItsBoltGroupsThenWhatShapesIt) {
  Call all("ucmd_get_subobjects");
  all[0].set<int32_t>(member);
  // With 1 here the answer holds sub-objects of every type; with an object type, as in the next
  // call, it holds those of that type alone.
  all[1].set<int32_t>(1);
  all.run(responder);
  EXPECT_EQ(ids_of(all[2]), (std::vector<int>{bolts, own_bolts, fitting, line_cut, cut, joined}));
  Call unions("ucmd_get_subobjects");
  unions[0].set<int32_t>(member);
  unions[1].set<int32_t>(kObjUnion);
  unions.run(responder);
  EXPECT_EQ(ids_of(unions[2]), (std::vector<int>{joined}));
  const std::pair<int, int> types[] = {{fitting, kObjFitting}, {line_cut, kObjLineCut}, {cut, kObjPartCut},
                                       {joined, kObjUnion},    {bolts, kObjBoltGroup},  {member, kObjPart}};
  for (const auto& t : types) {
    Call type("ucmd_get_object_type");
    type[0].set<int32_t>(t.first);
    EXPECT_EQ(type.run(responder), 1);
    EXPECT_EQ(type[1].get<int32_t>(), t.second) << t.first;
  }
  // Fathers: the part (kind 2) and the joint that made it (kind 3).
  const std::pair<std::pair<int, int>, int> fathers[] = {
      {{fitting, kObjJoint}, joint}, {{line_cut, kObjJoint}, 0}, {{joined, kObjPart}, member}};
  // The second input picks which father is asked for. The line cut has no joint, which is answered
  // with 0 and not with the part it belongs to.
  for (const auto& f : fathers) {
    Call father("ucmd_get_object_father");
    father[0].set<int32_t>(f.first.first);
    father[1].set<int32_t>(f.first.second);
    EXPECT_EQ(father.run(responder), f.second) << f.first.first;
  }
}

TEST_F(SubObjects, SystemsExtremaRecordsAndPoints) {
  Call system("ucmd_vq_select_coordsys");
  system[0].set<int32_t>(fitting);
  EXPECT_EQ(system.run(responder), 1);
  // Four points of three doubles, 24 bytes apart: origin, x point, y point, and a fourth that lies
  // 1000 from the origin along the normal. Here y cross z is +x, so the fourth is 5900 + 1000 =
  // 6900.
  const Vec fitting_system[4] = {{5900, 0, 0}, {5900, 1000, 0}, {5900, 0, 1000}, {6900, 0, 0}};
  for (int i = 0; i < 4; ++i) EXPECT_LT(norm(system.point_at(1, 24 * i) - fitting_system[i]), 1e-9) << i;
  // A union answers with the system of the part it holds: the plate's first point is the origin
  // and its last point the x point.
  Call joined_system("ucmd_vq_select_coordsys");
  joined_system[0].set<int32_t>(joined);
  EXPECT_EQ(joined_system.run(responder), 1);
  EXPECT_LT(norm(joined_system.point_at(1, 0) - Vec(1000, -4.8, 0)), 1e-9);
  EXPECT_LT(norm(joined_system.point_at(1, 24) - Vec(1200, -4.8, 0)), 1e-9);

  // The union's box is that of the plate alone, not of the purlin it is joined to. The plate is 8
  // thick about y -4.8, so y runs from -4.8 - 4 = -8.8 to -4.8 + 4 = -0.8.
  geo_extrema_s box{};
  ASSERT_TRUE(model.extrema(joined, &box));
  EXPECT_NEAR(box.xmin, 1000, 1e-9);
  EXPECT_NEAR(box.xmax, 1200, 1e-9);
  EXPECT_NEAR(box.ymin, -8.8, 1e-9);
  EXPECT_NEAR(box.ymax, -0.8, 1e-9);
  // A plane cut has no solid of its own. The values expected here agree with its three frame
  // points: x is 5900 in all of them and the greatest y is 1000.
  ASSERT_TRUE(model.extrema(fitting, &box));
  EXPECT_NEAR(box.xmin, 5900, 1e-9);
  EXPECT_NEAR(box.ymax, 1000, 1e-9);

  // The record of a union mixes two sources: id and type are the union's own, while name and
  // position number are those of the plate it holds.
  Call record("ucmd_select_part");
  record[0].set<int32_t>(joined);
  EXPECT_EQ(record.run(responder), 1);
  EXPECT_EQ(record[1].get<int32_t>(part_info::kId), joined);
  EXPECT_EQ(record[1].get<int32_t>(part_info::kObjType), kObjUnion);
  EXPECT_STREQ(reinterpret_cast<const char*>(record[1].data + part_info::kName), "PLATE");
  EXPECT_EQ(record[1].get<int32_t>(part_info::kPositionNo), 4);
  // A fitting holds no part shape, so there is no part record to fill and the call answers 0.
  Call fitting_record("ucmd_select_part");
  fitting_record[0].set<int32_t>(fitting);
  EXPECT_EQ(fitting_record.run(responder), 0);

  // select_part_points falls back to the shape held by a part cut or union when the id is no
  // part's. A line cut has no such shape, so the last call answers 0 and leaves both points
  // unwritten.
  Call points("ucmd_select_part_points");
  points[0].set<int32_t>(joined);
  EXPECT_EQ(points.run(responder), 1);
  EXPECT_LT(norm(points.point_at(1) - Vec(1000, -4.8, 0)), 1e-9);
  EXPECT_LT(norm(points.point_at(2) - Vec(1200, -4.8, 0)), 1e-9);
  Call none("ucmd_select_part_points");
  none[0].set<int32_t>(line_cut);
  EXPECT_EQ(none.run(responder), 0);
}

TEST_F(SubObjects, MasterConnectionsOfBoltGroupsAndParts) {
  Call of_group("ucmd_get_master_connections");
  of_group[0].set<int32_t>(bolts);
  // master_connections reads only the id in element 0 and writes the list to element 2, so the 10
  // passed here has no effect on its answer.
  of_group[1].set<int32_t>(10);
  EXPECT_EQ(of_group.run(responder), 1);
  EXPECT_EQ(ids_of(of_group[2]), (std::vector<int>{plate, member}));
  Call of_part("ucmd_get_master_connections");
  of_part[0].set<int32_t>(member);
  of_part[1].set<int32_t>(10);
  EXPECT_EQ(of_part.run(responder), 1);
  // Three of the purlin's six sub-objects are left out: the group whose first part is the plate,
  // and the fitting and line cut, whose types are no master connections.
  EXPECT_EQ(ids_of(of_part[2]), (std::vector<int>{own_bolts, cut, joined}));
  Call of_nothing("ucmd_get_master_connections");
  of_nothing[0].set<int32_t>(fitting);
  // An id that is neither a part nor a bolt group answers 0, but the list is still written, with a
  // count of 0.
  EXPECT_EQ(of_nothing.run(responder), 0);
  EXPECT_TRUE(ids_of(of_nothing[2]).empty());
}

TEST_F(SubObjects, NumberingFieldsAndTheRotationAngle) {
  Call record("ucmd_select_part");
  record[0].set<int32_t>(member);
  record.run(responder);
  EXPECT_EQ(record[1].get<int32_t>(part_info::kPositionNo), 2);
  // Rotation 2 gives 90 degrees. Rotation 0 stands at 270, so with the extra 5 degrees set below
  // the same call answers 270 + 5 = 275.
  EXPECT_EQ(record[1].get<double>(part_info::kRotationAngle), 90.0);
  model.part(member)->pos.rotation = 0;  // VO
  model.part(member)->pos.drot = 5;
  // The call is run again to read the changed part; the record is filled anew from the model on
  // each run.
  record.run(responder);
  EXPECT_EQ(record[1].get<double>(part_info::kRotationAngle), 275.0);
  Call object("ucmd_select_object");
  object[0].set<int32_t>(member);
  object.run(responder);
  // Byte 32 of the object record holds the id of the assembly the part belongs to. In the assembly
  // record below, byte 32 is the start number and byte 36 the position number.
  EXPECT_EQ(object[1].get<int32_t>(32), assembly);
  Call assembly_record("ucmd_vq_select_assembly");
  assembly_record[0].set<int32_t>(assembly);
  assembly_record.run(responder);
  EXPECT_EQ(assembly_record[1].get<int32_t>(32), 5);
  EXPECT_EQ(assembly_record[1].get<int32_t>(36), 3);
  Call vq_part("ucmd_vq_select_part");
  vq_part[0].set<int32_t>(plate);
  vq_part.run(responder);
  EXPECT_EQ(vq_part[1].get<int32_t>(part_info::kPositionNo), 4);
}

// The meaning of the first list depends on the id: an assembly's id lists its parts and leaves the
// second list empty; otherwise it lists the assemblies, and the second list gives the first part
// of each. The result is the length of the first list.
TEST_F(SubObjects, AnAssemblysListHoldsItsPartsAndAnyOtherValueEveryAssembly) {
  Assembly other;
  other.parts = {cutter};
  const int second = model.add_assembly(other);
  Call one("ucmd_get_assembly_list");
  one[0].set<int32_t>(assembly);
  EXPECT_EQ(one.run(responder), 2);
  EXPECT_EQ(ids_of(one[1]), (std::vector<int>{member, plate}));
  EXPECT_TRUE(ids_of(one[2]).empty());
  Call every("ucmd_get_assembly_list");
  every[0].set<int32_t>(0);
  EXPECT_EQ(every.run(responder), 2);
  EXPECT_EQ(ids_of(every[1]), (std::vector<int>{assembly, second}));
  // Same order as the assemblies: the purlin leads the first one and the notch plate is alone in
  // the second. The plate of the first assembly does not appear.
  EXPECT_EQ(ids_of(every[2]), (std::vector<int>{member, cutter}));
  // A part's id is no assembly's.
  Call part("ucmd_get_assembly_list");
  part[0].set<int32_t>(member);
  EXPECT_EQ(part.run(responder), 2);
  EXPECT_EQ(ids_of(part[1]), (std::vector<int>{assembly, second}));
}

TEST_F(SubObjects, AMovedPartTakesItsPlaneCutsAlong) {
  // Both planes contain the z direction, so a move along z does not change where they trim the
  // purlin. Only their frames show whether they went along: each origin must rise from z 0 to 500.
  ASSERT_TRUE(model.move_object(member, {0, 0, 500}));
  Vec frame[3];
  ASSERT_TRUE(model.object_frame(fitting, frame));
  EXPECT_LT(norm(frame[0] - Vec(5900, 0, 500)), 1e-9);
  ASSERT_TRUE(model.object_frame(line_cut, frame));
  EXPECT_LT(norm(frame[0] - Vec(200, 1000, 500)), 1e-9);
}

// What shapes a part goes with it, and the joint's list of created objects loses the fitting too,
// so it keeps no id of a removed object. The plate is a part in its own right and stays, although
// it was joined to the purlin.
TEST_F(SubObjects, ARemovedPartTakesWhatShapedItAlong) {
  ASSERT_TRUE(model.remove_object(member));
  for (int id : {fitting, line_cut, cut, joined}) EXPECT_EQ(model.object_type(id), 0) << id;
  EXPECT_TRUE(model.joint(joint)->created.empty());
  EXPECT_EQ(model.object_type(plate), kObjPart);
}

// Removing what shapes a part leaves the part shaped without it (a joint run again removes its fittings so).
TEST_F(SubObjects, ARemovedSubObjectNoLongerShapesItsPart) {
  // The box is taken before and after, because dropping the object is not enough: the part's own
  // plane cut must go too, or the purlin would still end at x 5900.
  geo_extrema_s before{};
  ASSERT_TRUE(model.extrema(member, &before));
  ASSERT_TRUE(model.remove_object(fitting));
  EXPECT_EQ(model.object_type(fitting), 0);
  EXPECT_TRUE(model.joint(joint)->created.empty());
  ASSERT_EQ(model.part(member)->plane_cuts.size(), 1u);  // the line cut stays
  EXPECT_EQ(model.part(member)->plane_cuts[0].id, line_cut);
  geo_extrema_s after{};
  ASSERT_TRUE(model.extrema(member, &after));
  EXPECT_GT(after.xmax, before.xmax);  // no longer fitted at x 5900
  // The part keeps its cuts and unions by the other part's id, not by the sub-object's. Both lists
  // end up empty, so the weld cut from SetUp left no entry in them either.
  for (int id : {cut, joined}) ASSERT_TRUE(model.remove_object(id));
  EXPECT_TRUE(model.part(member)->cuts.empty());
  EXPECT_TRUE(model.part(member)->unions.empty());
  // The id was removed in the loop above; removing it a second time answers false.
  EXPECT_FALSE(model.remove_object(joined));
  EXPECT_EQ(model.object_type(plate), kObjPart);
}

TEST_F(SubObjects, AModelFileKeepsThemAndTheirIds) {
  model.set_database("Shed.db1");
  // Writing, loading and writing again must give the same text, so whatever the file carries
  // survives the trip, ids included. The ids matter because joints name what they created by id.
  const std::string first = model_to_json(model);
  Model again(&test_catalogue());
  std::string error;
  ASSERT_TRUE(load_model_json(first, "written", &again, &error)) << error;
  EXPECT_EQ(model_to_json(again), first);
  for (int id : {fitting, line_cut, cut, joined}) EXPECT_EQ(again.object_type(id), model.object_type(id)) << id;
  EXPECT_EQ(again.database(), "Shed.db1");
  // The cutting part may be gone: the cut keeps its solid.
  ASSERT_TRUE(model.remove_object(cutter));
  Model without(&test_catalogue());
  // The file is written after the cutter is gone, so the new model can't build the cut from a part
  // and has to take the solid stored with the cut.
  ASSERT_TRUE(load_model_json(model_to_json(model), "written", &without, &error)) << error;
  EXPECT_EQ(without.object_type(cut), kObjPartCut);
  EXPECT_EQ(without.part(member)->cuts.size(), 1u);
}

TEST(SubObjectFiles, CutsByIdAndBoltGroupsWithSlots) {
  // Part 1 names parts 2 and 3, which come later in the text, so references can't depend on the
  // order of the parts. An entry given as a bare part id, such as the 2 in "cut_by", brings no id
  // for its sub-object; the object form keeps the id it states.
  const char* text = R"({"parts": [
      {"id": 1, "profile": "QELM-RON-Z20016", "points": [[0, 0, 0], [6000, 0, 0]], "position_number": 7,
       "cut_by": [2], "joined_with": [{"id": 50, "part": 3}],
       "fittings": [{"plane": [[5000, 0, 0], [5000, 1000, 0], [5000, 0, 1000]], "id": 40}]},
      {"id": 2, "profile": "PL200*8", "points": [[3000, 0, 90], [3200, 0, 90]]},
      {"id": 3, "profile": "PL200*8", "points": [[1000, -4.8, 0], [1200, -4.8, 0]], "name": "PLATE"}],
    "bolt_groups": [{"id": 9, "standard": "4.6XOX", "hole": 14, "parts": [1], "slots": [14, 4], "slotted_parts": 5,
       "positions": [[100, 0, 30], [100, 0, -30]],
       "coordinate_system": {"origin": [100, 0, 30], "x_point": [100, 0, 1030], "y_point": [1100, 0, 30]}}],
    "assemblies": [{"id": 20, "prefix": "A", "position_number": 2, "parts": [1]}]})";
  Model m(&test_catalogue());
  std::string error;
  ASSERT_TRUE(load_model_json(text, "inline", &m, &error)) << error;
  EXPECT_EQ(m.object_type(40), kObjFitting);
  EXPECT_EQ(m.object_type(50), kObjUnion);
  EXPECT_EQ(m.part_subobjects(1).size(), 4u);  // the bolt group, the fitting, the cut, the union
  EXPECT_EQ(m.part(1)->position_number, 7);
  EXPECT_EQ(m.assemblies().at(20).position_number, 2);
  Responder r = model_responder(&m);
  Call screw("ucmd_select_screw");
  screw[0].set<int32_t>(9);
  EXPECT_EQ(screw.run(r), 1);
  EXPECT_EQ(screw[1].get<int32_t>(screw_info::kSlotted), 5);
  EXPECT_EQ(screw[1].get<double>(screw_info::kSlot1), 14.0);
  EXPECT_EQ(screw[1].get<double>(screw_info::kSlot2), 4.0);
  EXPECT_EQ(screw[1].get<int32_t>(screw_info::kCount), 2);
  // The second bolt in the group's own system: 60 down its x.
  EXPECT_NEAR(screw[1].get<double>(screw_info::kPositions + 24), -60.0, 1e-9);
  // The group's x runs along model z and its y along model x, from the origin (100, 0, 30). The
  // second bolt differs from the origin by (0, 0, -60), which gives x -60 and y 0. Each position
  // takes 24 bytes, so its y is at 24 + 8 = 32.
  EXPECT_NEAR(screw[1].get<double>(screw_info::kPositions + 32), 0.0, 1e-9);
  Call directory("ucmd_get_database_directory");
  m.set_folder("/models/shed");
  EXPECT_EQ(directory.run(r), 1);
  // Despite the folder set above, the text is only the database's file name. The JSON names no
  // database, so this is the name a model has by default.
  EXPECT_EQ(directory[1].text(), "model.db1");
  // The first text is cut by a part 77 that it doesn't contain; the second gives a number where
  // the database name should be a string. Each is loaded into a fresh model, so one failed load
  // can't influence the next.
  const char* bad[] = {
      R"({"parts": [{"id": 1, "profile": "PL200*8", "points": [[0, 0, 0], [200, 0, 0]], "cut_by": [77]}]})",
      R"({"database": 3})"};
  for (const char* b : bad) {
    Model n(&test_catalogue());
    EXPECT_FALSE(load_model_json(b, "bad", &n, &error)) << b;
  }
}

// A part's sub-objects follow every change: a bolt group's parts changed, a group, a fitting or the part removed.
TEST(SubObjectFiles, APartsSubObjectsFollowChangesToTheModel) {
  // Group 9 stands before group 8 in the text and holds the parts of both; the expectations below
  // show that a part lists its groups by ascending id, not by their order in the file.
  const char* text = R"({"parts": [
      {"id": 1, "profile": "QELM-RON-Z20016", "points": [[0, 0, 0], [6000, 0, 0]],
       "fittings": [{"plane": [[5000, 0, 0], [5000, 1000, 0], [5000, 0, 1000]], "id": 40}]},
      {"id": 2, "profile": "QELM-RON-Z20016", "points": [[0, 500, 0], [6000, 500, 0]]}],
    "bolt_groups": [{"id": 9, "standard": "4.6XOX", "hole": 14, "parts": [1, 2], "positions": [[100, 0, 30]]},
                    {"id": 8, "standard": "4.6XOX", "hole": 14, "parts": [2], "positions": [[200, 0, 30]]}]})";
  Model m(&test_catalogue());
  std::string error;
  ASSERT_TRUE(load_model_json(text, "inline", &m, &error)) << error;
  EXPECT_EQ(m.part_subobjects(1), (std::vector<int>{9, 40}));
  EXPECT_EQ(m.part_subobjects(2), (std::vector<int>{8, 9}));
  // Group 8 gains part 1 and group 9 loses it, so part 1 swaps 9 for 8. Part 2 is in both groups
  // before and after, so its list must neither change nor hold a group twice.
  ASSERT_TRUE(m.set_bolt_parts(8, {1, 2}));
  ASSERT_TRUE(m.set_bolt_parts(9, {2}));
  EXPECT_EQ(m.part_subobjects(1), (std::vector<int>{8, 40}));
  EXPECT_EQ(m.part_subobjects(2), (std::vector<int>{8, 9}));
  EXPECT_FALSE(m.set_bolt_parts(77, {1}));
  ASSERT_TRUE(m.remove_object(8));
  ASSERT_TRUE(m.remove_object(40));
  // Part 1 still exists here and simply has nothing left. After part 2 is removed below, its list
  // is empty for another reason: part_subobjects answers an unknown part with no ids.
  EXPECT_TRUE(m.part_subobjects(1).empty());
  EXPECT_EQ(m.part_subobjects(2), (std::vector<int>{9}));
  ASSERT_TRUE(m.remove_object(2));
  EXPECT_TRUE(m.part_subobjects(2).empty());
}

// Cuts and fittings that a model file lists among a joint's "created" answer that joint as their father (kind 3);
// one made by hand answers 0.
TEST(SubObjectFiles, CutsAndFittingsAnswerTheJointThatMadeThem) {
  // The cut is written in the object form so that it has an id, 50, which the joint can name in
  // "created". Line cut 41 is not named there, so it has a part as father but no joint.
  const char* text = R"({"parts": [
      {"id": 1, "profile": "QELM-RON-Z20016", "points": [[0, 0, 0], [6000, 0, 0]], "cut_by": [{"id": 50, "part": 3}],
       "fittings": [{"plane": [[5000, 0, 0], [5000, 1000, 0], [5000, 0, 1000]], "id": 40},
                    {"plane": [[100, 0, 0], [200, 1000, 0], [100, 0, 1000]], "line_cut": true, "id": 41}]},
      {"id": 3, "profile": "PL200*8", "points": [[3000, 0, 90], [3200, 0, 90]]}],
    "joints": [{"id": 7, "number": 230000020, "primary": 1, "created": [40, 50]}]})";
  Model m(&test_catalogue());
  std::string error;
  ASSERT_TRUE(load_model_json(text, "inline", &m, &error)) << error;
  SelectionHost selection(&m);
  Responder responder = selection.responder(model_responder(&m));
  const std::pair<std::pair<int, int>, int> fathers[] = {
      {{40, kObjJoint}, 7}, {{50, kObjJoint}, 7}, {{41, kObjJoint}, 0}, {{41, kObjPart}, 1}};
  for (const auto& f : fathers) {
    Call father("ucmd_get_object_father");
    father[0].set<int32_t>(f.first.first);
    father[1].set<int32_t>(f.first.second);
    EXPECT_EQ(father.run(responder), f.second) << f.first.first;
  }
}

TEST(TypedAttributes, AnIntReadAsADoubleAndDeletedAsOne) {
  Model m(&test_catalogue());
  Part p;
  p.profile = "PL200*8";
  p.points = {{0, 0, 0}, {200, 0, 0}};
  const int id = m.add_part(p);
  AttrValue v;
  // The attribute is stored as an int and then both read and deleted as a double, so a difference
  // in the number's kind must not hide it.
  v.kind = AttrValue::Int;
  v.i = 4001;
  m.set_attribute(id, "Joint ID 0", v);
  AttributeHost attributes(&m);
  Responder r = attributes.responder(model_responder(&m));
  Call get("ucmd_get_attribute_value");
  get[0].set_text("Joint ID 0");
  get[1].set<int32_t>(id);
  EXPECT_EQ(get.run(r), 1);
  EXPECT_EQ(get[2].get<int32_t>(28), 0);  // the host's int, its value as a double
  EXPECT_EQ(get[2].get<double>(112), 4001.0);
  Call remove("ucmd_delete_attribute");
  // In this element the name starts at byte 4, the object's id is at byte 24 and the kind at byte
  // 28. The ten bytes copied are the characters alone, without a closing zero.
  std::memcpy(remove[0].data + 4, "Joint ID 0", 10);
  remove[0].set<int32_t>(id, 24);
  remove[0].set<int32_t>(1, 28);  // asked as a double
  EXPECT_EQ(remove.run(r), 1);
  EXPECT_EQ(m.attribute(id, "Joint ID 0"), nullptr);
}

}  // namespace
}  // namespace hostsim
