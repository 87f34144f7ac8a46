// Twin profiles: a cold-rolled member modelled as a back-to-back pair, a part
// and its twin. The host knows the pairs; it is asked only when the host
// variable QZ_IGNORE_TWIN_PROFILES_FOR_COLDROLLED reads "FALSE" in any case
// (read afresh on every lookup). A twin id of 0 means none.
#pragma once

#include "libJointSub/qz_dynamic_list.h"

// The four entry points of the one lookup (joints; sleeve classes; helpers of
// the class-based code; production transfer). *twin is always written.
void FindTwinPart(int part_id, int* twin);
void FindTwinPartCr(int part_id, int* twin);
void LookupTwinPart(int part_id, int* twin);
void GetTwinPart(int part_id, int* twin);

// Moves every part of the source list that has a twin lying back to back
// with it (profile types 16 to 18, level, same span, either direction) to the
// target list, which is emptied first, and drops the twins from the source
// list; of each pair the target gets the part examined first. The other
// entries keep their order. The host's plane is restored before it returns.
void SeparateTwinParts(qz_dynamic_list_s* source, qz_dynamic_list_s* target);
