// Harness entry for the side-rail cladding builders: macro 93 reads the
// cladding settings for a few connections and calls the strut, packer, cleat
// and cleat-dimension builders of the firm's cladding class at fixed strut
// positions of the bay it is given, printing the ids it gets as "key=values"
// lines. A part picked twice among its inputs (the column given again as a
// rail, ...) is refused before anything is made, as the bay entries 91 and 98
// refuse it: its cause on standard error, message 101153, the status failed
// and the answer 0.
#pragma once

#include "libJointSub/macro_sfun.h"

int HarnessCladdingBuilders93(qz_macro_s* macro);

#define QZ_CLADDING_HARNESS_MACRO_ENTRIES(X) X(93, HarnessCladdingBuilders93)
