// The KanTrel end data of a compound section: the end block from the
// attributes, the check against the cut plates, and the stale attributes of
// an end whose joint is gone removed from hostsim's model.
#include "applications/qelm-ron/transfer/kantrel_notches.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "applications/qelm-ron/transfer/host_plane.h"
#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"

namespace kantrel_notches_test {

using transfer_test::TransferHost;

const char* const kEnd0[] = {"Point0Return",        "Point0InOut",         "Point0TopNotchDepth", "Point0TopNotchLen",
                             "Point0BottomNotchDe", "Point0BottomNotchLe", "Joint ID 0"};
const char* const kEnd1[] = {"Point1Return",        "Point1InOut",         "Point1TopNotchDepth", "Point1TopNotchLen",
                             "Point1BottomNotchDe", "Point1BottomNotchLe", "Joint ID 1"};

struct Section : TransferHost {
  int member = 0;
  Section() { member = part("QELM-RON-B20016", {0, 0, 0}, {5000, 0, 0}, "J", 1, "PLENSTRIP"); }
  // The notched end joint's attributes of one end (the joint id written as an int, as the joint
  // writes it).
  void end(int k, double ret, double in_out, double top_depth, double top_length, double bottom_depth,
           double bottom_length, int joint) {
    const char* const* names = k == 0 ? kEnd0 : kEnd1;
    const double values[] = {ret, in_out, top_depth, top_length, bottom_depth, bottom_length};
    for (int i = 0; i < 6; ++i) number(member, names[i], values[i]);
    whole(member, names[6], joint);
  }
  int joint() {
    hostsim::Joint j;
    j.number = 230000020;
    j.primary = member;
    return model.add_joint(j);
  }
  // A return plate joined at an end: its two points square to the member, or not.
  void plate(double x, const std::string& name = "PLATE", double skew = 0) {
    hostsim::Part p;
    p.profile = "PL60*1.6";
    p.name = name;
    p.points = {{x, 0, -55}, {x + skew, 0, 55}};
    p.pos.rotation = 2;
    const int id = model.add_part(p);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(model.add_part_cut(id, member, 38));
  }
  std::string read() {
    const int id = member;
    auto run = run_in_folder([id] {
      HostPlaneScope plane;
      plane.SetToObject(id);
      geo_point_s system[3];
      HostObjectSystem(id, system);
      PlenstripTail tail{};
      const int r = ReadKantrelNotches(id, system, &tail);
      std::printf("kantrel=%d %g%c %g%c %g/%g %g/%g %g/%g %g/%g ids %g %g\n", r, tail.end0_return, tail.end0_flag,
                  tail.end1_return, tail.end1_flag, tail.end0_top.depth, tail.end0_top.length, tail.end1_top.depth,
                  tail.end1_top.length, tail.end0_bottom.depth, tail.end0_bottom.length, tail.end1_bottom.depth,
                  tail.end1_bottom.length, tail.joint_id0, tail.joint_id1);
      return 1;
    });
    EXPECT_TRUE(run.replied) << run.output;
    return qz_test::value_of(run.output, "kantrel");
  }
  int attributes_left(const char* const* names) const {
    int n = 0;
    for (int i = 0; i < 7; ++i) n += model.attribute(member, names[i]) != nullptr;
    return n;
  }
};

TEST(KantrelNotches, BothEndsOfALiveJointAgreeWithTheirCutPlates) {
  Section s;
  const int j = s.joint();
  s.end(0, 60, 1.0, 45, 120, 40, 110, j);
  s.end(1, 50, 0.3, 30, 80, 0, 0, 0);  // joint id 0 counts as present while the part has a joint
  s.plate(0.8);
  s.plate(4999.2);
  EXPECT_EQ(s.read(), "1 60I 50O 45/120 30/80 40/110 0/0 ids " + std::to_string(j) + " 0");
  EXPECT_EQ(s.attributes_left(kEnd0), 7);
  EXPECT_EQ(s.attributes_left(kEnd1), 7);
}

TEST(KantrelNotches, AnEndWhoseJointIsGoneIsClearedAndItsAttributesDeleted) {
  Section s;
  const int j = s.joint();
  s.end(0, 60, -0.7, 45, 120, 40, 110, j);  // -0.7 is in
  s.end(1, 50, 0.3, 30, 80, 0, 0, 999999);
  s.plate(0.8);
  EXPECT_EQ(s.read(), "1 60I 0  45/120 0/0 40/110 0/0 ids " + std::to_string(j) + " 999999");
  EXPECT_EQ(s.attributes_left(kEnd0), 7);
  EXPECT_EQ(s.attributes_left(kEnd1), 0);
}

TEST(KantrelNotches, APartWithoutJointsLosesEveryEndAttribute) {
  Section s;
  s.end(0, 60, 1.0, 45, 120, 40, 110, 0);
  s.end(1, 50, 0.3, 30, 80, 0, 0, 0);
  EXPECT_EQ(s.read(), "1 0  0  0/0 0/0 0/0 0/0 ids 0 0");
  EXPECT_EQ(s.attributes_left(kEnd0) + s.attributes_left(kEnd1), 0);
}

TEST(KantrelNotches, ACutPlateWithoutAttributesIsInconsistent) {
  Section s;
  const int j = s.joint();
  s.end(0, 60, 1.0, 45, 120, 40, 110, j);
  s.plate(0.8);
  s.plate(4999.2);
  EXPECT_EQ(s.read(), "0 60I 0  45/120 0/0 40/110 0/0 ids " + std::to_string(j) + " 0");
}

TEST(KantrelNotches, AFlagWithoutACutPlateIsInconsistentAndClearedButKept) {
  Section s;
  const int j = s.joint();
  s.end(0, 60, 1.0, 45, 120, 40, 110, j);
  s.plate(0.8, "CLEAT");     // not a cut plate: another name
  s.plate(2.0, "PLATE", 5);  // not a cut plate: not square to the member
  EXPECT_EQ(s.read(), "0 0  0  0/0 0/0 0/0 0/0 ids " + std::to_string(j) + " 0");
  EXPECT_EQ(s.attributes_left(kEnd0), 7);
}

}  // namespace
