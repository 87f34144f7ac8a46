// The model's own indexes: every object's type by id, the parts in id order and the joint that made each object
// follow every object that comes or goes (a refused part, a removed joint with what it made, a removed part with
// what shaped it, a joint exploded into its runner), and a copied or moved model answers from its own parts.
#include "hostsim/model.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Every object's maker answered from the index is the one a walk over the joints finds (the lowest joint id
// whose made list names it), and no made list names an object that is gone.
void ExpectMakersAsAWalkFindsThem(const Model& m, int up_to) {
  for (int id = 1; id <= up_to; ++id) {
    int walked = 0;
    for (const auto& kv : m.joints()) {
      const std::vector<int>& c = kv.second.created;
      if (std::find(c.begin(), c.end(), id) != c.end()) {
        walked = kv.first;
        break;
      }
    }
    EXPECT_EQ(m.joint_that_made(id), walked) << id;
  }
  for (const auto& kv : m.joints())
    for (int made : kv.second.created) EXPECT_NE(m.object_type(made), 0) << made << " in joint " << kv.first;
}

TEST(ModelIndexes, MadeListsFollowEveryRemovalWithoutAWalk) {
  Model m(&test_catalogue());
  for (int k = 0; k < 100; ++k) add_part(m, 0, 1000.0 * k);  // 1001 to 1100, given
  Joint a;
  a.number = 230000004;
  a.primary = 1001;
  const int ja = m.add_joint(a);
  m.push_running_joint(ja);
  const int p1 = add_part(m, 0, 0), p2 = add_part(m, 0, 500);
  BoltGroup g;
  g.parts = {p1, 1001};
  g.positions = {{100, 0, 0}};
  const int group = m.add_bolt_group(g);
  const Vec plane[3] = {{500, 0, 0}, {500, 1000, 0}, {500, 0, 1000}};
  ASSERT_TRUE(m.add_fitting(1010, plane, false));
  const int fitting = m.subobjects().rbegin()->first;
  Joint b;  // a sub-joint the run made, with a part of its own
  b.number = 230000027;
  b.primary = p1;
  const int jb = m.add_joint(b);
  m.push_running_joint(jb);
  const int q1 = add_part(m, 0, 900);
  m.pop_running_joint();
  m.pop_running_joint();
  // A joint read from a file that names what the first one made as well.
  Joint c;
  c.number = 230000004;
  c.primary = 1002;
  c.created = {p1, p2};
  const int jc = m.add_joint(c);
  const int up_to = jc + 10;
  EXPECT_EQ(m.joint_that_made(p1), ja);
  EXPECT_EQ(m.joint_that_made(q1), jb);
  EXPECT_EQ(m.joint_that_made(jb), ja);
  EXPECT_EQ(m.joint_that_made(fitting), ja);
  ExpectMakersAsAWalkFindsThem(m, up_to);

  // A made part goes off both lists that name it; a given part takes its fitting off the list of the run.
  EXPECT_TRUE(m.remove_object(p1));
  EXPECT_EQ(m.joint(jc)->created, std::vector<int>{p2});
  EXPECT_TRUE(m.remove_object(1010));
  EXPECT_EQ(m.object_type(fitting), 0);
  ExpectMakersAsAWalkFindsThem(m, up_to);
  // The sub-joint exploded into its runner: its part counts among what the runner made.
  const std::vector<int> exploded = m.take_created(jb);
  EXPECT_EQ(exploded, std::vector<int>{q1});
  EXPECT_EQ(m.joint_that_made(q1), 0);
  EXPECT_TRUE(m.remove_object(jb));
  m.add_created(ja, exploded);
  EXPECT_EQ(m.joint_that_made(q1), ja);
  ExpectMakersAsAWalkFindsThem(m, up_to);
  // One taken off by hand (a temporary part) is no longer the joint's.
  m.forget_created(ja, group);
  EXPECT_EQ(m.joint_that_made(group), 0);
  EXPECT_EQ(m.object_type(group), kObjBoltGroup);
  // The handed-over part removed: off the runner's list.
  EXPECT_TRUE(m.remove_object(q1));
  ExpectMakersAsAWalkFindsThem(m, up_to);
  // The run removed with what it made; the file's joint keeps none of it.
  EXPECT_TRUE(m.remove_object(ja));
  EXPECT_EQ(m.object_type(p2), 0);
  EXPECT_TRUE(m.joint(jc)->created.empty());
  ExpectMakersAsAWalkFindsThem(m, up_to);
  // Parts removed far from the end of the id order and near it leave the order as the map holds it.
  for (int id : {1020, 1099, 1050}) {
    EXPECT_TRUE(m.remove_object(id));
    ExpectPartsInIdOrder(m);
  }
  EXPECT_EQ(add_part(m, 1020, 0), 1020);
  ExpectPartsInIdOrder(m);
}

}  // namespace
}  // namespace hostsim
