// What the strut runs of a tiled roof keep process-wide: the profile of the
// run's first purlin, set at the start of every CreateStrutRuns call and
// read by the struts and rods that call makes ("PurlinProf"). It lives as
// long as the process; each call overwrites it.
#pragma once

enum : int { kRunPurlinProfileSize = 80 };

struct StrutRunText {
  char purlinProfile[kRunPurlinProfileSize];
};

StrutRunText& StrutRunState();
