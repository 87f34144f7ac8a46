// The haunches of a rafter's assembly: its parts named "HAUNCH", and parts
// that are deeper at the bottom of their box than at its top in the current
// work plane (a tapered plate under the rafter).
#pragma once

enum : int { kHaunchTableSize = 20 };

// The haunches among the parts of the part's assembly, in assembly order,
// the part itself left out: a table of kHaunchTableSize ids cleared at each
// call, always ending with a 0 after them (a further haunch is not listed;
// a standard-error line says so). The table is the program's own, one for
// each form; the next call of the same form overwrites it.
const int* ListHaunches(int part_id);
const int* ListHaunchesCr(int part_id);
