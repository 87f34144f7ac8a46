// The joint API's position codes (qz_position) under the host's position
// words: in plane "MI", "LI", "RE"; rotation "VO", "OB", "HI", "UN"; depth
// "MI", "VO", "HI".
#pragma once

enum : int {
  kInPlaneMI = 0,
  kInPlaneLI = 1,
  kInPlaneRE = 2,
  kRotationVO = 0,
  kRotationOB = 1,
  kRotationHI = 2,
  kRotationUN = 3,
  kDepthMI = 0,
  kDepthVO = 1,
  kDepthHI = 2,
};
