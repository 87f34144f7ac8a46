// Stand-in for the design-file inquiry until it is built; it is replaced in
// this one place, nothing else defines it.
#pragma once

int InquireJointDesignInfo(int id, int type);
