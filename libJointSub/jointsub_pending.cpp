// Stand-in until the design-file inquiry is built: it answers the result its
// callers rely on and makes nothing.
#include "libJointSub/jointsub_pending.h"

int InquireJointDesignInfo(int, int) { return 1; }
