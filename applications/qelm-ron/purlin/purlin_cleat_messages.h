// The joint messages of the purlin cleat joint, each with the case that
// shows it and what the run does then ("stop": result 0, what was made stays).
#pragma once

enum : int {
  kMsgCleatProfileUnknown = 10,          // the named cleat profile is not in the catalogue: no cleat
  kMsgRafterNotSquare = 501,             // the rafter is not square to purlin 0: stop
  kMsgPurlin0UpsideDown = 502,           // purlin 0 upside down where not allowed: stop (purlin i: 502 + 3i)
  kMsgPurlinsNotLevel = 504,             // two purlins whose tops or sides differ by 0.15 or more: stop
  kMsgPurlin1UpsideDown = 505,           // purlin 1 upside down where not allowed: stop
  kMsgNoSleeveRow = 506,                 // a purlin's profile is not in "Zsleeve.dat": stop (the rafter's, for
                                         // the stays of a lipped-C rafter: no stays, the joint's result kept)
  kMsgTooManyPurlins = 509,              // more than two purlins: stop before anything is made
  kMsgNoCleatHoleRow = 524,              // extra cleat holes asked, no cleat hole row: result 0, goes on
  kMsgNegativeStubOffset = 548,          // joint 28 end bay with a negative (or no) stub offset: stop
  kMsgNoStubRow = 549,                   // stub asked, the purlin not in "Stub.dat": stop
  kMsgNoCleatRowNorBoltValues = 550,     // no "Cleat.dat" row and no rafter bolt values: result 0, goes on
  kMsgCleatRafterBoltsFailed = 551,      // the cleat-to-rafter bolts failed: result 0, goes on
  kMsgNoStiffenerRow = 552,              // no "Stiffener.dat" row, sleeve type not 2: result 0, goes on
  kMsgStiffenerFailed = 553,             // the stiffener stage failed: stop
  kMsgNoStayRow = 554,                   // the stay profile not in "Stay.dat": no stays, the joint's result kept
  kMsgNestedDetailFailed = 25201,        // a stay landing's nested detail failed: no stays, what was made stays
  kMsgFireBoltTooLarge = 25204,          // fire-rated: bolt and hole larger than the slotted hole: stop
  kMsgCutPurlinsWithTwoPurlins = 25310,  // two purlins with cut purlins asked: stop
  kMsgCleatTooHigh = 25315,              // a cleat taller than 450: stop (sleeve and cleat stay); a cleat short
                                         // of the purlins' bolts, up or along them: stop, sleeve and cleat
                                         // taken back
  kMsgPurlinNotUsable = 30051,           // a purlin's profile is not the firm's: stop
  kMsgEndBayWithTwoPurlins = 26401,      // joint 28 end bay with two purlins: warning, the kind is chosen again
  kMsgWeldedFireCleatUnnamed = 104611,   // welded fire-rated cleat of sleeve type 3 without a name: no cleat
};
