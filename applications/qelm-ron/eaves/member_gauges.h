// A purlin's or eaves member's web gauges, flange back marks and depth, from
// its row of "Zsleeve.dat", else of "Backmarks" (both keyed by the exact
// profile name).
#pragma once

#include "applications/qelm-ron/common/table_records.h"

// Gauges are measured from the section's mid-depth. The depth (byte 16) is
// written first, whatever the lookup finds. 0 when a table holds the
// profile; 1 when neither does, the four other outputs then untouched. Given
// a bolt diameter (and its hole), lines from a back-mark row must also lie on
// the section's web and flange for that bolt (back_mark_fit.h): a row whose
// lines do not is reported with its line and answers 1, the outputs written.
int GetMemberGauges(int part_id, double* TopGauge, double* BottomGauge, double* TopFlangeBack, double* BotFlangeBack,
                    double* depth, double boltDiameter = 0.0, double hole = 0.0);
