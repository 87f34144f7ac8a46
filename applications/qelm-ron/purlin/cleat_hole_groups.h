// The extra hole rows of a purlin cleat from the cleat hole table.
#pragma once

#include "applications/qelm-ron/purlin/purlin_cleat_tables.h"
#include "libJointSub/qz_joint_records.h"

// For each hole distance d above 0 and each of the purlin bolt groups given
// (whose box does not lie 17 or d + 17 below the cleat's top), one hole
// through the cleat d + 17 below its top, as far along the purlin as the
// first group lies (with one purlin on the side of the group's far end).
// Bolt kind 100000, 12 mm, standard "4.6XOX", hole tolerance 1.0.
void CreateCleatHoleGroups(const qz_joint_s* joint, int cleat, int count, const int* groups,
                           const CleatHolesPos& holes);
