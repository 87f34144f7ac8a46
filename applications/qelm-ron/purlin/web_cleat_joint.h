// The web cleat joint (109): the end of a ZL or ZJ secondary cut back from a
// primary's web and joined to it by a bent cleat of two mitred legs, bolted
// to the secondary and to the primary with single-bolt groups. A cleat on the
// other face of the same web shares the primary's bolt groups.
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"

// The joint's record of the secondary in hand.
struct WebCleatData {
  int primary = 0;
  int group = 0;
  int leftRight = 0;
  char secondaryProfile[kTableTextSize] = {};
  char primaryProfile[kTableTextSize] = {};
  double lowerBoltOffset = 0.0;
  double upperBoltOffset = 0.0;
  double cutback = 0.0;
  double cleatWidth = 0.0;
  double cleatLeg = 0.0;
  double primaryBoltDiameter = 0.0;
  double secondaryBoltDiameter = 0.0;
  double primaryLegLength = 0.0;
  double secondaryLegLength = 0.0;
  double secondaryBoltDistance = 0.0;
  Sleeve sleeve{};
  qz_plane_s secondarySystem{};
  qz_plane_s primarySystem{};
  qz_profile_data_s primaryData{};
  qz_profile_data_s secondaryData{};
};

// The entry of the one-bolt-record joint table (applications/application_entries.def).
int WebCleatJoint109(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolt,
                     qz_weld_parameters_s weld);

// The body: 1 built; 0 after its message (30052, 30053, 30054) or with no secondary.
int WebCleatJoint(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s primaryBolt,
                  qz_screw_parameters_s secondaryBolt, qz_weld_parameters_s weld);

// 1 when the secondary's sleeve row was found; the other fields are filled either way.
int ReadWebCleatData(const qz_joint_s* joint, int secondary, WebCleatData* data,
                     const qz_joint_parameters_s* parameters);

// The id of a bolt group of the primary with a bolt at the point (within 2.0
// in the primary's x and y and 30.0 in its z); -1 when a bolt lies nearer
// than the cleat leaves room for; 0 otherwise.
int FindBoltAtPoint(const WebCleatData& data, const geo_point_s* point);
