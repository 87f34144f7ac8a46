// The face a hole lies in (web, flange or end return), decided from the
// direction of its bolt relative to the part, the side the bolt points to,
// and whether the hole lies within the part.
#pragma once

#include "applications/qelm-ron/transfer/transfer_records.h"

// Sets the hole's face ("W ", "F ", "A ", or "  " for a bolt along none of
// the part's axes), its direction (left as it was for an undecided face) and
// its centre in the part's system. Every finding is a FATAL line of the error
// log with the mark and the section, and fails the status. The host's plane
// is the same before and after.
void CheckBoltPosition(int part_id, HoleEntry* hole, const char* mark, char* status, const char* section);
