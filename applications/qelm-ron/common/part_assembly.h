// The assembly a part belongs to, as the host keeps it: the part's object
// record names the assembly (its id at byte 32), and the assembly's record
// holds the prefix, start number and position number of its mark.
#pragma once

#include "hostlink/vq_records.h"

// True, with *out filled, when the host gives both records; false leaves a
// zeroed record.
bool ReadPartAssembly(int part_id, vq_assembly_s* out);
