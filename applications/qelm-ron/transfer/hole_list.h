// A part's hole list for the transfer: one entry per bolt of its bolt
// groups with its production hole code, countersinks, pairs of slots and web
// holes that must come in pairs, checked against the section, in order along
// the part.
#pragma once

#include <vector>

#include "applications/qelm-ron/transfer/transfer_records.h"
#include "hostlink/host_records.h"

enum : int { kBoltOrderParts = 20 };

// The holes of the part's bolt groups; the record code is the head's type.
// Every finding is a FATAL line of the error log and fails the status; the
// list is still given. The host's plane is the same before and after.
// Answers the number of entries in *holes (0 when memory is short).
int BuildHoleList(const qz_id_list_s& groups, std::vector<HoleEntry>* holes, const char* mark, int part_id,
                  const TransferHeader& head, char* status, const char* section);

// The parts a bolt group connects (at most 20), in order along its bolt from
// the group's +z side: 0 when ordered, 1 when not (a warning to the named log).
int OrderPartsOnBolt(int bolt_group, int parts[kBoltOrderParts], const char* log_name);

// What both passes share of that order: the connected parts, the first
// max_parts of them pierced by the line through the group's first bolt (50
// either side) and sorted deepest first (ComparePartDistanceDescending).
// Logs nothing: a failure gives the warning its caller logs to its own log.
enum BoltOrderResult : int { kBoltOrdered = 0, kBoltNoParts, kBoltOrderUnknown };
BoltOrderResult FindPartOrderOnBolt(int bolt_group, int max_parts, std::vector<int>* parts);
const char* BoltOrderWarning(BoltOrderResult result);

// (part id, depth) pairs, greatest depth first; equal within 0.05.
struct PartDepth {
  int part;
  double depth;
};
int CompareCutDepth(const PartDepth& a, const PartDepth& b);
