// Rebar record conversions: rooms, cut texts and the members a record lacks.
#include "libJointSub/qz_rebar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Exercises the rebar conversions on plain byte buffers, without a host. Records are built or read
// at literal offsets through int_at and double_at, so a changed place in the layout tables shows
// up here. The last test stays with input that is turned away before a command is chosen.
int int_at(const std::vector<unsigned char>& r, int at) {
  int v;
  std::memcpy(&v, r.data() + at, 4);
  return v;
}
double double_at(const std::vector<unsigned char>& r, int at) {
  double v;
  std::memcpy(&v, r.data() + at, 8);
  return v;
}

TEST(Rebar, GroupCarriesAtMostItsRoomAndCutsLongTexts) {
  auto b = std::make_unique<qz_rebar_s>();
  qz_rebar_clear(b.get());
  b->first_count = 150;
  // Each value is its index plus one, so the last double that fits, at index 98, must read 99.0.
  for (int i = 0; i < 150; ++i) b->first[i] = i + 1;
  std::memset(b->text41, 'x', 40);  // 40 characters and the member's zero
  std::vector<unsigned char> group(QZ_REBAR_GROUP_RECORD_SIZE, 0);
  ASSERT_EQ(qz_rebar_to_group(group.data(), b.get()), 1);
  EXPECT_EQ(int_at(group, 24440), 99);
  EXPECT_EQ(double_at(group, 24448 + 8 * 98), 99.0);
  // A 100th double would land at 24448 + 99 * 8 = 25240, on value16.
  EXPECT_EQ(int_at(group, 25240), 0);  // the room ends where the next member starts
  EXPECT_EQ(int_at(group, 424), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(group.data() + 12)), std::string(40, 'x'));
  EXPECT_EQ(group[12 + 40], 0);
  EXPECT_EQ(qz_rebar_to_group(nullptr, b.get()), 0);
  EXPECT_EQ(qz_rebar_to_group(group.data(), nullptr), 0);
}

TEST(Rebar, CountsFromTheHostRecordAreBoundedBothWays) {
  std::vector<unsigned char> single(QZ_REBAR_SINGLE_RECORD_SIZE, 0);
  // Far above either room, so the smaller one decides: 100 for the points, and 204 rather than 400
  // for the first doubles.
  const int huge = 1 << 30;
  std::memcpy(single.data() + 368, &huge, 4);   // points: room 100
  std::memcpy(single.data() + 2776, &huge, 4);  // first doubles: room 204, member 400
  auto b = std::make_unique<qz_rebar_s>();
  qz_rebar_clear(b.get());
  ASSERT_EQ(qz_rebar_from_single(b.get(), single.data()), 1);
  EXPECT_EQ(b->point_count, 100);
  EXPECT_EQ(b->first_count, 204);
  // Appending behind a full host count adds nothing.
  std::vector<unsigned char> again(QZ_REBAR_SINGLE_RECORD_SIZE, 0);
  const int full = 100;
  std::memcpy(again.data() + 368, &full, 4);
  b->point_count = 5;
  qz_rebar_to_single(again.data(), b.get());
  EXPECT_EQ(int_at(again, 368), 100);
}

TEST(Rebar, MeshLeavesTheEightDoublesAndSetsBothPoints) {
  std::vector<unsigned char> mesh(QZ_REBAR_MESH_RECORD_SIZE, 0);
  const double p[6] = {1, 2, 3, 4, 5, 6};
  // Six doubles fill both points, 24 bytes each: p[2] becomes first_point.z and p[3]
  // second_point.x.
  std::memcpy(mesh.data() + 11528, p, sizeof p);
  auto b = std::make_unique<qz_rebar_s>();
  qz_rebar_clear(b.get());
  b->kind = QZ_REBAR_MESH;
  // The mesh record has no place for these doubles, so the value must outlive the conversion.
  b->doubles8[0] = 7.5;
  ASSERT_EQ(qz_rebar_from_mesh(b.get(), mesh.data()), 1);
  EXPECT_EQ(b->doubles8[0], 7.5);
  EXPECT_EQ(b->kind, QZ_REBAR_MESH);
  EXPECT_EQ(b->first_point.z, 3.0);
  EXPECT_EQ(b->second_point.x, 4.0);
}

TEST(Rebar, OtherKindsSendNothing) {
  auto b = std::make_unique<qz_rebar_s>();
  qz_rebar_clear(b.get());
  // The first value past QZ_REBAR_MESH, for which layout_of answers null.
  b->kind = 3;
  EXPECT_EQ(qz_select_rebar(b.get()), 0);
  EXPECT_EQ(qz_create_rebar(nullptr), 0);
}

}  // namespace
