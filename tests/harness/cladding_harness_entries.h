// Harness entry for the side-rail cladding builders: macro 93 reads the
// cladding settings for a few connections and calls the strut, packer, cleat
// and cleat-dimension builders of the firm's cladding class at fixed strut
// positions of the bay it is given, printing the ids it gets as "key=values"
// lines.
#pragma once

#include "libJointSub/macro_sfun.h"

int HarnessCladdingBuilders93(qz_macro_s* macro);

#define QZ_CLADDING_HARNESS_MACRO_ENTRIES(X) X(93, HarnessCladdingBuilders93)
