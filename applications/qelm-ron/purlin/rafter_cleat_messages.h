// The joint messages of the rafter cleat joint, each with the case that
// shows it and what the run does then ("stop": result 0, nothing made).
#pragma once

enum : int {
  kMsgRafterCleatDepthsDiffer = 25901,     // two purlins whose depths differ by more than 1.0: stop
  kMsgRafterCleatClassesDiffer = 25902,    // two purlins whose overlap rows differ in sub-type: stop
  kMsgRafterCleatTooManyPurlins = 25903,   // more than two purlins: stop before anything is made
  kMsgRafterCleatNoOverlapRow = 25904,     // a purlin's profile is not in "overlap.dat": stop
  kMsgRafterCleatRafterNotSquare = 25905,  // the rafter is not square to the web plane: stop
  kMsgRafterCleatNotInLine = 25906,        // purlins not in line, butting purlins of opposite orientation, or a
                                           // single purlin that no fitting brings to its bolts: stop
  kMsgRafterCleatNoHeavyEndBay = 25908,    // heavy end bay asked, purlin 0 not in "HEndBay.dat": goes on
};
