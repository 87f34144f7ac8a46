// The diagonal rods of a tiled roof's strut runs: in each bay a rod
// "QELM-RON-DXLG" ties a "QELM-RON-LR" strut to the "QELM-RON-LV" strut of
// the next run, or to the rafter, with a 40 mm angle cleat "L60*80*2.7" at
// each end joined to the rod and one M16 bolt at each end; where no rod is
// made, the struts of the two profiles get a single M16 hole near their
// ends. Numbering and grade from the attribute source: "assem"/"assemnum"
// ("CR"), "partstring"/"partnum" ("WK"), "grade", "group". The rod records
// "PurlinProf" (the run's purlin, strut_run_state.h) and "Dim_L".
#pragma once

// purlin: the bay's second purlin; strut S and either a second strut S2 or
// a rafter R (the other 0). The work plane is kept.
void CreateStrutRunRod(int purlin, int strut, int strut2, int rafter, int attributeSource);
