// Strut rows of a bay whose tie settings ask for struts: the bay is read
// again from the macro's inputs (input 1 and 2 the rafters, input 3 the
// purlins), checked as the bay ties macro checks it, and handed whole to
// the strut runs of a tiled roof.
#pragma once

// 0 when the rows were laid. A refusal answers the joint message it showed:
// 101401 (fewer than 2 or more than 99 purlins), 101154 (a bay neither a
// wall nor facing one way), 104056 ("number" 5 or more), or what the strut
// runs report; 100701, a table the runs need missing or faulty
// ("TiledRoof.dat", or "Strut.dat" where a strut's end needs its row), also
// sets the status failed (2): none of the struts asked for was made. A bay
// that fails the perpendicularity checks answers kStrutRowsNotSquare, without
// a message. The caller answers the host 0 after any refusal: nothing was
// made.
enum : int { kStrutRowsNotSquare = -1 };
int PlaceStrutRows(int macro);
