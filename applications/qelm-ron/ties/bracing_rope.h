// Steps that the diagonal bracing macro and the wire-rope flow share: the
// picked bolt groups and their records, the rope end at a bolt face, the rope
// beam, the even-spacing check and the finishing (finished lengths and the
// tie-end sub-joints that the rope passes).
#pragma once

#include <string>
#include <vector>

#include "libJointSub/qz_user_points.h"

enum : int { kWireRopeKind = 0, kRodKind = 1, kTieRodKind = 2 };
enum : int { kPurlinHoleKind = 100000, kBoltKind = 110 };

// Fields of the host's bolt group record that the bracing reads.
struct BoltRecord {
  bool ok = false;
  std::string standard;
  double diameter = 0, hole = 0, slot2 = 0;
  int kind = 0, count = 0;
  std::vector<geo_point_s> positions;  // at most 100, in the group's system
};
BoltRecord ReadBolt(int group);

struct BracingPick {
  int id = 0, index = 0, kind = 0, purlin = 0;
  BoltRecord bolt;
};

// The picks of input 1 of the macro object into picks[1 ..] (picks[0] holds
// no pick), the bolt index by the host's pick rule; an object that is not a
// bolt group gets id 0. The count, also of picks beyond 99 (never kept).
int ReadBracingPicks(int macroObject, std::vector<BracingPick>* picks);

// Checks picks 1 .. count: each a bolt group with the picked bolt, a hole,
// and the first bolting a purlin. 0 when all pass, else the message to show.
// With console set the wire-rope flow's lines are printed as it goes.
int CheckBracingPicks(std::vector<BracingPick>* picks, int count, bool console);

// The rope end at a bolt group, in that group's system (z along the bolt):
// the face of the stack that looks toward the other group.
geo_point_s* FacingEnd(const geo_point_s* in, const geo_point_s* out, const geo_point_s* otherIn);

const char* RopeProfile(int kind, int picks, bool countersunk);

// The rope as a beam of whole 10 mm less 130, centred between its ends (both
// moved by the end offsets of the attribute object); -1 when the angle check
// refuses it.
int MakeRope(const char* profile, geo_point_s* p1, geo_point_s* p2, int lengthPurlin, int anglePurlin, int object,
             const char* assembly, const char* part);

// Groups 2 and 3 as far from group 2 as from 1 on every axis (within 2 mm).
bool EvenlySpaced(int g1, int g2, int g3);

// Finishing for each pick in order: the finished lengths onto the first rope
// and the owning tie-end sub-joint rebuilt. tieNeeded: a sub-joint is rebuilt
// only when its tie on the rope's side was found.
void FinishBracing(const std::vector<BracingPick>& picks, int count, int rope, const geo_point_s* end1,
                   const geo_point_s* end2, int kind, bool finishedLengths, bool tieNeeded);
