// Strut rows of a bay whose tie settings ask for struts: the bay is read
// again from the macro's inputs (input 1 and 2 the rafters, input 3 the
// purlins), checked as the bay ties macro checks it, and handed whole to
// the strut runs of a tiled roof.
#pragma once

// Answers 0 always; refusals are joint messages: 101401 (fewer than 2 or
// more than 99 purlins), 101154 (a bay neither a wall nor facing one way),
// 104056 ("number" 5 or more), or what the strut runs report; 100701, a
// table the runs need missing or faulty ("TiledRoof.dat", or "Strut.dat"
// where a strut's end needs its row), also sets the status failed (2): none
// of the struts asked for was made. A bay that fails the perpendicularity
// checks is left without a message.
int PlaceStrutRows(int macro);
