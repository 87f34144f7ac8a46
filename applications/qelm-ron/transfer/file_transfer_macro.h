// Macro 18, the production file transfer: the older pass, then (unless it
// failed) the class-based pass appending to the outputs the older pass
// started; their counts merged, the run's transfer file committed, the
// summary appended to the error log and one result message shown. Every
// output is put in place whole at the end (model_folder.h), the error log
// last. A run that could not write one of its outputs shows 100905 whatever
// the passes said, with a line on standard error for each such output; a
// run that shows 100905 leaves the earlier transfer file as it was and ends
// failed (status 2).
#pragma once

#include "hostlink/joint_records.h"

// 1 when the older pass failed, else 0.
int FileTransferMacro18(qz_macro_s* macro);
