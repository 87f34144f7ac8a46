// The purlin profile text of the tie macros, kept process-wide: the macros
// set it as they lay their ties and the tie clamp joint, run back by the host
// in the same process, writes it on its clamp plates as "PurlinProf". Empty
// until a macro sets it.
#pragma once

enum : int { kTiePurlinProfileSize = 80 };

char* TiePurlinProfileText();
