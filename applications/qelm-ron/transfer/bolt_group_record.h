// The host's bolt-group record with the fields the transfer reads.
#pragma once

#include <string>

#include "geometry/geo_point.h"

enum : int { kMaxBoltsInGroup = 100 };

struct BoltGroupRecord {
  bool read = false;  // the host gave the record; otherwise a group of no bolts
  std::string standard;
  int slotted_parts = 0;  // bit k: the k-th part along the bolt has the slots
  double slot1 = 0, slot2 = 0, hole = 0;
  int count = 0;  // bolts, at most 100
  geo_point_s positions[kMaxBoltsInGroup];  // in the group's own system
};

BoltGroupRecord ReadBoltGroupRecord(int id);
