// Record codes, tolerances and small helpers that several files of the purlin library use alike, written once:
// the library compiles in unity batches, where a file's local names must differ from every other file's.
#pragma once

#include <cstring>
#include <string>

#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_sub_joints.h"
#include "tools/interface/tool_string.h"

// The bolt kind of the bolts through packers or fire-rated joints when field 144 asks for them (1).
constexpr int kPackerBoltKind = 10;
constexpr int kSleeveType9BoltKind = 10;
constexpr int kFireBoltKind = 10;
// Slot modes of the purlin and stay bolt groups: slots in the purlins only, or in the cleat and the sleeve.
constexpr int kSlotModePurlins = 1;
constexpr int kSlotModeCleatAndSleeve = 3;
// The stays' detail numbers, object type and plate profile type.
constexpr int kWeldedPlateDetail = 1;
constexpr int kStayCleatDetail = 5;
constexpr int kObjectTypePart = 2;
// Weld directions.
constexpr int kWeldDirectionMinusY = 4;
constexpr int kWeldDirectionMinusZ = 6;
constexpr int kWingWeld = 0;
constexpr int kDirectionUp = 3;
// A plane's second and third points this far out from its first.
constexpr double kPlanePoint = 1000.0;
constexpr double kSameX = 1e-6;  // corners closer along the purlin lie at one x
constexpr double kOneBolt = 1.0;
constexpr double kSquareTolerance = 1.0;
constexpr double kAngleTolerance = 0.5;
constexpr double kRafterBoltLength = 100.0;
constexpr double kPackerWidthAllowance = 56.0;
constexpr int kMsgNoBackmarks = 500;
constexpr int kNoTurn = 1;

// Shows the message and refuses the joint (0).
inline int Refuse(int message) {
  qz_joint_message(message, 1);
  return 0;
}

// A record text of the given width, never read past it; an empty one leaves the member.
inline void TakeText(const char* text, size_t width, tools::DString* member) {
  if (text[0]) *member = std::string(text, strnlen(text, width - 1));
}

inline double Height(const qz_profile_data_s& p) { return p.dims[0]; }
inline double Width2(const qz_profile_data_s& p) { return p.dims[2]; }
