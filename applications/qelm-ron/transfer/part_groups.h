// Groups of like parts in the sorted part list, each of which becomes one
// record with a quantity, and the bolt groups of a part.
#pragma once

#include "hostlink/host_records.h"
#include "libJointSub/qz_dynamic_list.h"

// From the part at *index on: how many consecutive parts share its part
// mark (mode 1: and its assembly mark). Record codes "VB" and "JW" group
// twin parts, whose twins must share one mark too. The group's mark goes to
// mark (kTransferMarkSize): the part mark in mode 0, else the assembly mark.
// *index is left on the last part of the group. An index outside the list
// gives 0 and stays.
int CountPartsWithMark(const qz_dynamic_list_s* parts, int* index, int mode, char* mark, const char* record_code);

// The part's sub-objects that are bolt groups, in the host's order.
void CollectBoltGroups(int part_id, qz_id_list_s* groups);
