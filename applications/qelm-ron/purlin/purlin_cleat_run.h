// One run of the purlin cleat joint: what its checks find and its building
// sequence uses (the body's own locals, kept off the stack as one record).
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "applications/qelm-ron/purlin/purlin_cleat_bolts.h"
#include "applications/qelm-ron/purlin/purlin_cleat_tables.h"
#include "geometry/geo_extrema.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"

struct PurlinCleatRun {
  int variant = 0;
  qz_joint_s* joint = nullptr;
  qz_joint_parameters_s P{};   // the body's own copy; stages given it by reference write into it
  qz_screw_parameters_s bolt{};  // scratch of the fire settings
  qz_weld_parameters_s weld{};
  int purlinCount = 0;
  int rafter = 0;
  int purlin[2] = {0, 0};

  Sleeve sleeve[2]{};  // the purlins' sleeve-table lines
  char sleeveProfileName[2][kTableTextSize] = {};
  char rafterProfile[kTableTextSize] = {};
  char purlinProfile[kTableTextSize] = {};
  char sleeveProfile[kTableTextSize] = {};
  EndBay endBay{};
  Stub stub{};
  Cleat cleat{};  // zeroed: the stiffener reads its plate thickness even when no row was read
  Stiffener stiffener{};
  ZCleatChoices zCleat{};
  CleatHolesPos holes{};
  bool holesFound = false;

  qz_profile_data_s rafterData{}, purlinData[2]{}, cleatData{}, sleeveData{};
  qz_plane_s rafterSystem{}, purlinSystem[2]{};
  geo_extrema_s rafterBox{}, twinBox{};
  int twin = 0;

  int sleevePart = 0, stubPart = 0, cleatPart = 0;
  int sleeveGroups[2] = {0, 0};
  int stayPlates[2] = {0, 0};  // the landings of the stays (one per purlin, or both of one purlin)
  int haunchAtStays = 0;       // 1 when a stay measured a haunch step
  PurlinBoltGroupList purlinGroups;

  int connectionType = 0;  // purlin 0's sleeve sub-type
  int upside = 1;          // purlin 0: -1 upside down
  int sign = 1;            // joint direction sign
  int throughPurlin = 0;
  int cleatOnlyRafterBolts = 0;
  double sleeveDepth = 0.0;
  double rafterGap = 0.0;
  double middleX = 0.0;
  int result = 0;
};

// Steps 1 to 15: defaults, checks, data and the joint's work plane; false
// when the joint stopped.
bool PreparePurlinCleat(PurlinCleatRun& run);
// Steps 16 to 30: the building sequence; the joint's result.
int BuildPurlinCleat(PurlinCleatRun& run);
