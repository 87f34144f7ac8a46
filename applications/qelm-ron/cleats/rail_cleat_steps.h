// The work-plane steps the rail cleat joint is written in: a plane kept for
// restoring (more than once), moves and quarter turns of the current plane,
// line cuts of a part, and the single-bolt groups its cleats carry.
#pragma once

#include <initializer_list>

#include "applications/qelm-ron/common/part_line_cuts.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_user_points.h"

// The plane current at construction; restore() makes it current again, as
// often as asked. Its points follow every later plane change.
class RailPlane {
 public:
  RailPlane();
  void restore() const;
  const geo_point_s* origin() const { return plane_.origin; }

 private:
  qz_plane_s plane_{};
};

// The plane through (x, y, z) of the current plane, axes kept.
void MoveTo(double x, double y, double z);
// Quarter turns at the current origin by the joint API's turn codes.
void TurnAboutZ(int code);
void TurnAboutY(int code);
void TurnAboutX(int code);

// A new user point.
geo_point_s* RailPoint(double x, double y, double z);

// One bolt group of the cleats: standard "8.8XOX", tolerance 2, placed along
// the line from p1 to p2 with the rotation code (other codes and offsets 0).
struct RailBoltGroup {
  const char* size_text;
  double diameter;
  double length;
  int structure;
};
enum : int { RAIL_BOLTS = 110, RAIL_HOLES = 100000 };
struct RailBolt {
  double x, y;
};
int CreateRailBoltGroup(const RailBoltGroup& group, geo_point_s* p1, geo_point_s* p2, int rotation, int part_count,
                        const int* parts, std::initializer_list<RailBolt> bolts);
