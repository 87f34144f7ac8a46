// What the purlin cleat joint keeps from one run to the next: plain process-
// wide values, never reset between runs (one thread runs every joint).
//  - FireRatedMode: rewritten at the start of every run (1 fire-rated, else 0).
//  - FirewallSettings: filled only by fire-rated runs, so a fire-rated run
//    whose purlin has no "Firewall.dat" row works with what an earlier run
//    left (all zero before the first one).
//  - FireSlotParts, FireBoltAllowance: set by the purlin bolt groups.
//  - UnsetNumberText: rewritten at the start of every run; the part
//    numbering of the cleat pieces.
#pragma once

#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/common/table_records.h"

struct PurlinCleatProcessState {
  int FireRatedMode = 0;
  ::FirewallSettings FirewallSettings{};
  int FireSlotParts[2] = {0, 0};
  double FireBoltAllowance = 0.0;
  char UnsetNumberText[CR_NUMBERING_TEXT_SIZE] = {};
};

PurlinCleatProcessState& PurlinCleatState();
