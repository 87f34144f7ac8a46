// The purlin cleat joint's bolt groups between purlins, sleeve, stub and
// cleat: most are single bolts placed by rows and columns of the purlin's
// sleeve-table line. All work in the work plane of the purlin the joint set
// last: origin on the rafter's centre line, x along the purlin, y up, z
// across; the joint direction sign s says on which side of x = 0 a stage puts
// which purlin (purlin 0's bolts at -s, purlin 1's at +s).
//
// A stage called for purlin index i with the two-purlin flag set makes only
// that purlin's groups; with the flag clear (one purlin) it makes them all.
#pragma once

#include <vector>

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"

// What every purlin bolt group of one stage call reads.
struct PurlinBoltSetting {
  qz_joint_s* joint = nullptr;
  qz_joint_parameters_s parameters{};  // the joint's record (read only here)
  qz_profile_data_s purlin{};          // h at byte 16, w1 at 24, w2 at 32
  Sleeve sleeve{};                     // the purlin's sleeve-table line
  int connectionType = 0;              // its sub-type
  int sign = 1;                        // the joint direction sign
  int throughPurlin = 0;
  int sleevePart = 0;
};

// The purlin groups recorded for the extra cleat holes: at most kMaxPurlinBoltGroups ids.
enum : int { kMaxPurlinBoltGroups = 10 };
struct PurlinBoltGroupList {
  int count = 0;
  int ids[kMaxPurlinBoltGroups] = {};
  // Records the id while there is room; a full list keeps its ids.
  void Add(int id);
};

// One bolt group through the parts at x = a: the bolt line across the
// section part's box (the first listed part when sectionPart is 0) at a, or
// for sleeve type 3 with a cleat along the cleat. In fire-rated mode the
// parts among FireSlotParts get a slotted group of their own half a slot
// length away. The id of the group through the other parts, 0 when none.
int CreatePurlinBoltGroup(const PurlinBoltSetting& setting, qz_screw_parameters_s bolt, double a, double length,
                          int count, const int* parts, int sectionPart, int cleatPart);

// How far from the rafter centre the cleat bolts of a purlin with this sleeve
// line stand (E): the end gap (column 4, the fire end gap when the cleat and
// sleeve are slotted) plus the cleat bolt distance (column 8).
double CleatBoltDistance(const Sleeve& sleeve);
// Where the slotted holes of a group at x = a stand in fire-rated mode: half
// a slot from the plain group, away from the rafter centre for the cleat and
// sleeve (slot mode 3), toward it for the purlins on the +x side (mode 1).
double SlottedHoleX(double a);

// Where BoltPurlinsToCleat (the same call) puts each group through the cleat,
// along the purlin: the x of its bolt or hole through the purlin it lists
// (purlin index, -1 for none) and through the cleat, slotted holes where the
// fire settings slot them. None for a welded cleat of sleeve type 3, whose
// bolts run along the cleat's own axis.
struct CleatBoltStation {
  int purlin = -1;
  double purlinX = 0.0;
  double cleatX = 0.0;
  bool cleatSlotted = false;  // the cleat's is a fire-rated slotted hole
};
std::vector<CleatBoltStation> PurlinCleatBoltStations(const PurlinBoltSetting& setting, int stubPart, int cleatPart,
                                                      int index, int twoPurlins);

// The purlin, sleeve and stub bolts through the cleat on both sides of the
// rafter; groups recorded for the extra cleat holes go to *recorded.
void BoltPurlinsToCleat(PurlinBoltSetting setting, const qz_plane_s& purlinSystem, const Stub& stub, int stubPart,
                        const qz_profile_data_s& cleat, int cleatPart, int index, int twoPurlins,
                        PurlinBoltGroupList* recorded);

// The sleeve bolted to the purlin(s) near both sleeve ends; the first-row
// group of each end becomes sleeveGroups[0] or [1].
void BoltSleeveToPurlins(PurlinBoltSetting setting, int index, int twoPurlins, int sleeveGroups[2]);
// The length of those bolts: twice the purlin's byte 32 and 40, centred on the purlin's web.
double SleeveBoltLength(const qz_profile_data_s& purlin);

// Holes through the purlin(s) at the stay positions (joint 28).
void BoltPurlinsAtStays(PurlinBoltSetting setting, const qz_plane_s& purlinSystem, int index, int twoPurlins,
                        int sleeveGroups[2]);

// The four bolts of the stub along the line P1 to P2 (moved across by the
// stub's second table value); the group's id.
int CreateStubBolts(const geo_point_s* P1, const geo_point_s* P2, const Stub& stub, qz_joint_s* joint, int stubPart);
