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
// The bracing's refusals: picks not as the bracing needs them, three groups not evenly spaced.
enum : int { kMsgBracingPicks = 100751, kMsgBracingSpacing = 100755 };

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

// The rope end at bolt group 1 (in[1], out[1]) facing group 2 (in[2]), in
// group 1's system, moved half the slot of group 1 away from group 2.
void PickRopeEndPoint(geo_point_s* const* in, geo_point_s* const* out, geo_point_s** end, const BoltRecord& bolt1);

// Where each picked bolt's axis enters and leaves its parts, and the rope's
// ends; user points, so they follow the work plane.
struct BracingLine {
  geo_point_s* in[4] = {};
  geo_point_s* out[4] = {};
  geo_point_s *end1 = nullptr, *end2 = nullptr;
  bool countersunk = false;  // the second group's standard holds "CSK"
};
// The first rope's ends between groups 1 and 2, after the even-spacing check
// of three groups in group 1's system (false: refused, message 100755
// shown). slotted: rope end 1 moves by half the first group's slot.
bool FirstRopeLine(const std::vector<BracingPick>& picks, int count, bool slotted, BracingLine* line);
// The first rope between the line's ends, numbered by the position texts of
// kinds "pos4" (assembly, "CR") and "pos1" (part, "WK") of the object; its
// id, -1 when the angle check refused it.
int MakeFirstRope(const std::vector<BracingPick>& picks, const char* profile, int object, BracingLine* line);
// The second rope of three groups, from group 3 back to group 2 (rope end 1
// moved by half the third group's slot when slotted), joined to the first
// rope when both exist. Its id, -1 when the angle check refused it.
int MakeSecondRope(const std::vector<BracingPick>& picks, const char* profile, int object, bool slotted, int rope,
                   BracingLine* line);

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
// only when its tie on the rope's side was found. The sub-joint made anew for
// each pick (index 1 to count; 0 where none was).
std::vector<int> FinishBracing(const std::vector<BracingPick>& picks, int count, int rope, const geo_point_s* end1,
                               const geo_point_s* end2, int kind, bool finishedLengths, bool tieNeeded);
