// The model's own indexes: every object's type by id and the parts in id order follow every object that comes or
// goes (a refused part, a removed joint with what it made, a removed part with what shaped it), and a copied or
// moved model answers from its own parts.
#include "hostsim/model.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "hostsim/host_conventions.h"
#include "hostsim/test_catalogue.h"

namespace hostsim {
namespace {

int add_part(Model& m, int id, double x, const std::string& profile = "IPE400") {
  Part p;
  p.id = id;
  p.profile = profile;
  p.points = {{x, 0, 0}, {x + 6000, 0, 0}};
  return m.add_part(p);
}

// The parts in id order are the map's own entries, one for one.
void ExpectPartsInIdOrder(const Model& m) {
  std::vector<const Part*> entries;
  for (const auto& kv : m.parts()) entries.push_back(&kv.second);
  EXPECT_EQ(m.parts_in_id_order(), entries);
}

TEST(ModelIndexes, TypesAndPartOrderFollowEveryObjectThatComesOrGoes) {
  Model m(&test_catalogue());
  ExpectPartsInIdOrder(m);
  // Parts with ids given out of order, and with free ids.
  for (int id : {2005, 2001, 2003}) EXPECT_EQ(add_part(m, id, id), id);
  const int free_id = add_part(m, 0, 0);
  EXPECT_EQ(add_part(m, 2001, 0), 0);                // the id is taken
  EXPECT_EQ(add_part(m, 2002, 0, "NO-SUCH"), 0);     // refused
  EXPECT_EQ(m.object_type(2002), 0);
  ExpectPartsInIdOrder(m);
  EXPECT_EQ(m.parts_in_id_order().size(), 4u);
  BoltGroup g;
  g.parts = {2001, 2003};
  g.positions = {{100, 0, 0}};
  const int group = m.add_bolt_group(g);
  Weld w;
  w.main_part = 2001;
  w.secondary_part = 2003;
  const int weld = m.add_weld(w);
  const int point = m.add_point({1, 2, 3});
  Assembly a;
  a.parts = {2001};
  const int assembly = m.add_assembly(a);
  Joint j;
  j.number = 230000004;
  j.primary = 2001;
  const int joint = m.add_joint(j);
  m.push_running_joint(joint);
  const int made = add_part(m, 0, 9000);
  const Vec plane[3] = {{500, 0, 0}, {500, 1000, 0}, {500, 0, 1000}};
  EXPECT_TRUE(m.add_fitting(2005, plane, false));
  const int fitting = m.subobjects().rbegin()->first;
  m.pop_running_joint();
  EXPECT_TRUE(m.add_part_cut(2003, 2001, kObjPartCut));
  const int cut = m.subobjects().rbegin()->first;
  const std::pair<int, int> types[] = {{2001, kObjPart},       {free_id, kObjPart},  {group, kObjBoltGroup},
                                       {weld, kObjWeld},       {point, kObjPoint},   {assembly, kObjAssembly},
                                       {joint, kObjJoint},     {made, kObjPart},     {fitting, kObjFitting},
                                       {cut, kObjPartCut}};
  for (const auto& t : types) EXPECT_EQ(m.object_type(t.first), t.second) << t.first;
  ExpectPartsInIdOrder(m);

  // A copy answers from its own parts, and changes to either leave the other alone.
  Model copy = m;
  ExpectPartsInIdOrder(copy);
  for (const auto& t : types) EXPECT_EQ(copy.object_type(t.first), t.second) << t.first;
  // The joint goes with what it made; the part cut goes with the part it shaped.
  EXPECT_TRUE(m.remove_object(joint));
  EXPECT_TRUE(m.remove_object(2001));
  for (int gone : {joint, made, fitting, 2001, cut}) EXPECT_EQ(m.object_type(gone), 0) << gone;
  EXPECT_EQ(m.object_type(2005), kObjPart);
  ExpectPartsInIdOrder(m);
  EXPECT_EQ(copy.object_type(made), kObjPart);
  EXPECT_EQ(copy.parts_in_id_order().size(), 5u);
  ExpectPartsInIdOrder(copy);
  // A moved model keeps its order; a part added to it afterwards takes its place.
  Model moved = std::move(copy);
  ExpectPartsInIdOrder(moved);
  EXPECT_EQ(add_part(moved, 2004, 0), 2004);
  ExpectPartsInIdOrder(moved);
  copy = m;  // assigned again: its order is its own
  ExpectPartsInIdOrder(copy);
  EXPECT_EQ(copy.object_type(2004), 0);
}

}  // namespace
}  // namespace hostsim
