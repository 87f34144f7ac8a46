// The strut runs of a tiled roof: between two rafters and over a list of
// purlins, lines of struts parallel to the rafters at equal fractions of the
// bay, one strut between each pair of neighbouring purlins, with a strut end
// sub-joint (and, where needed, a strut end plate) on every purlin of every
// run and the diagonal rods of each bay. The firm's rules come from the
// "QELM-RON" block of "TiledRoof.dat" (tiled_roof_table.h).
//
// Attributes of the attribute source: "number" (runs; unset or 0 chooses by
// the rafter spacing: up to 4000 two spaces, 6000 three, 10000 four, else
// five, each limit within 0.005), "group", "tiegrade", "tieassem"/
// "tieassemnum" ("CR"), "tiepartstring"/"tiepartnum" ("WK"). Every strut
// records "PurlinProf" and "PurlinCentre".
#pragma once

enum : int {
  kMsgTiledRoofTable = 100701,  // "TiledRoof.dat" missing or faulty
  kMsgStrutAngle = 101805,      // the strut angle outside the table's limits
  kMsgStrutRowCount = 104056,   // a number of runs that cannot be laid
  kMsgTooFewPurlins = 101401,
  // The strut end joint would refuse a strut where it starts (an "LR" or "XQ" strut at a purlin without its row
  // of "Strut.dat"): its line on standard error names the table and the purlin's profile, the status is failed
  // (2), and there is no numbered message to show.
  kMsgStrutEndRefused = -1,
};

// purlins: count, then the ids, first purlin first; bayLength the distance
// between the rafters along the purlins. 0 when done, else the message
// number for the caller to show, or kMsgStrutEndRefused; nothing is made
// then. Every strut's profile is chosen, and every strut end that the strut
// end joint would refuse is found, before the first strut is made. The DEBUG
// block of the angle check is printed on standard output. The work plane is
// kept.
int CreateStrutRuns(const int rafters[2], const int* purlins, double bayLength, const void* unused,
                    int attributeSource);
