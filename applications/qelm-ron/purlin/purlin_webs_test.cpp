// Which way each purlin of a pair faces: lipped C and Z pairs drawn the same way, from the far end, upside down.
#include "applications/qelm-ron/purlin/purlin_webs.h"

#include <gtest/gtest.h>

namespace purlin_webs_test {

struct Frame {
  geo_point_s origin, x, y;
};

struct FacingCase {
  const char* name;
  int firstType, secondType;
  Frame second;  // the first purlin runs along +x with its y axis up: origin 0, x point (1, 0, 0), y point (0, 0, 1)
  bool apart;
};

// Worked by hand: the first purlin's z axis is x cross y = (1,0,0) x (0,0,1) = (0,-1,0).
// - drawn from its far end, y up: x (-1,0,0), z = (-1,0,0) x (0,0,1) = (0,1,0): z apart, x apart;
// - upside down, drawn the same way: x (1,0,0), y (0,0,-1), z = (0,1,0): z apart, x along;
// - far end and upside down: x (-1,0,0), y (0,0,-1), z = (0,-1,0): z along, x apart.
// A C's web follows its z axis; a Z's flanges turn with its section, which is mirrored only when x is reversed.
TEST(PurlinWebs, CPairsFaceApartByTheirWebsZPairsByTheirMirror) {
  const Frame same{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  const Frame farEnd{{0, 0, 0}, {-1, 0, 0}, {0, 0, 1}};
  const Frame upsideDown{{0, 0, 0}, {1, 0, 0}, {0, 0, -1}};
  const Frame farEndUpsideDown{{0, 0, 0}, {-1, 0, 0}, {0, 0, -1}};
  const FacingCase cases[] = {
      {"lipped C, drawn the same way", 16, 16, same, false},
      {"lipped C, drawn from its far end", 16, 16, farEnd, true},
      {"lipped C, upside down", 16, 16, upsideDown, true},
      {"lipped C, from its far end and upside down", 16, 16, farEndUpsideDown, false},
      {"Z, drawn the same way", 15, 15, same, false},
      {"Z, drawn from its far end", 15, 15, farEnd, true},
      {"Z, upside down (the same Z)", 15, 15, upsideDown, false},
      {"Z, from its far end and upside down", 15, 15, farEndUpsideDown, true},
      {"Z and lipped C: neither rule", 15, 16, farEnd, false},
      {"I sections: neither rule", 1, 1, farEnd, false},
  };
  for (const FacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Frame first{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    Frame second = c.second;
    const qz_plane_s a{&first.origin, &first.x, &first.y}, b{&second.origin, &second.x, &second.y};
    qz_profile_data_s pa{}, pb{};
    pa.type = c.firstType;
    pb.type = c.secondType;
    EXPECT_EQ(PurlinWebsFaceApart(a, pa, b, pb), c.apart);
    EXPECT_EQ(PurlinWebsFaceApart(b, pb, a, pa), c.apart);
  }
}

// A plane the host did not answer is not read.
TEST(PurlinWebs, AnUnansweredPlaneIsNeverApart) {
  Frame f{{0, 0, 0}, {-1, 0, 0}, {0, 0, 1}};
  const qz_plane_s answered{&f.origin, &f.x, &f.y}, unanswered{};
  qz_profile_data_s z{};
  z.type = 15;
  EXPECT_FALSE(PurlinWebsFaceApart(answered, z, unanswered, z));
}

}  // namespace purlin_webs_test
