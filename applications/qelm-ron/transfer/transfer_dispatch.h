// The older pass's dispatch: every sorted part is looked up by its profile
// in the transfer data table and handed to the record builder of its
// transfer method. Parts that lie as twins are recorded as twin sections.
//
// Methods of the main list: 1 purlin or rail ("WK"), 2 Plenstrip ("WJ"; not
// a compound "QELM-RON-R" section, not a part of a failed notched end joint),
// 4 eaves beam, 6 Vardelt angle, 7 and 10 cleat, 9 plain cleat, 15 cleat with
// finish, 8 and 11 to 14 ancillary member; 43 and 45 are handled and get no
// record here; a negative method means the profile is no longer made; any
// other method is refused on the console. The first row of a profile counts.
// Twin list: only methods 1 ("VB") and 2 ("JW"), once for every row of the
// profile. A firm part ("QELM-RON" profile) left unhandled is warned about.
#pragma once

#include "libJointSub/qz_dynamic_list.h"

// 0 done; 1 when the transfer data table cannot be read (a FATAL line and
// message 100900; nothing is written, not even the "AA" record).
int TransferPartsByMethod(qz_dynamic_list_s* sorted_parts, int macro_object);
