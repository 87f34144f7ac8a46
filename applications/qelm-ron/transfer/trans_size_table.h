// The firm's table "QELM-RONTransSize.dat": for a check name (a section
// code) and a purlin size, the finished-length expression of the members
// whose transfer data says "ONSECTIONDATA".
//
// One row a line, found by the data-folder rule: check name, size (a C
// integer), value text; "#" starts a comment; lines read up to 254
// characters. The first row of the name whose size is at least the one
// asked gives the value.
#pragma once

constexpr const char* kTransSizeTable = "QELM-RONTransSize.dat";

// 0 and the value in text (of `size` bytes) when a row matched; 0 with the
// text unchanged when no data folder yields the table; 1 when it was read
// and no row matched.
int ReadTransSize(const char* check_name, int purlin_size, char* text, int size);
