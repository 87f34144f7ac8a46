// A purlin's or eaves member's web gauges, flange back marks and depth, from
// its row of "Zsleeve.dat", else of "Backmarks" (both keyed by the exact
// profile name).
#pragma once

// Gauges are measured from the section's mid-depth. The depth (byte 16) is
// written first, whatever the lookup finds. 0 when a table holds the
// profile; 1 when neither does, the four other outputs then untouched.
int GetMemberGauges(int part_id, double* TopGauge, double* BottomGauge, double* TopFlangeBack, double* BotFlangeBack,
                    double* depth);
