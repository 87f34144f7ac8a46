// One purlin of the purlin bracket joint: its wing plate against the purlin
// web, fitted at the bracket face, the purlin end fitted short of the
// bracket, and the bolts through purlin and wing plate (in the overlap case
// two groups on the same positions and the flange bolts).
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"

struct BracketPurlinInput {
  int sectionCode;
  int index;   // 0 or 1
  int upside;  // +1 or -1
  qz_profile_data_s data;
  int overlapForm;  // 0 sleeve case, 3 or 13 overlap case
  Overlap overlap;
  double webOffset;
};

// The wing plate's fitting line goes to cutLine and its id to wingPlate;
// the work plane is left on the purlin end. Answers the last creation's
// result.
int FitPurlinToBracket(const BracketPurlinInput& in, qz_joint_parameters_s parameters, qz_joint_s* joint,
                       qz_screw_parameters_s bolt, geo_point_s* cutLine[2], int* wingPlate);
