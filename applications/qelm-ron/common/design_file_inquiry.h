// The answer to the host's inquiry of a joint: the joint's design file shown
// line by line in the host's inquiry text, a warning when a member's grade no
// longer matches the file or the numbering is out of date, and the file's
// "Mark" lines rewritten with the members' current assembly marks.
//
// The design file of joint id lies in the model folder (the host's first
// database-directory text): "<folder>/DesignFiles/j<id>.dat", else
// "<folder>/j<id>.txt". Its lines are taken 80 characters at a time (a longer
// line comes out split); a line's key is its first word. A design file that
// leads out of the model folder (a link to a file elsewhere) is not read and
// counts as none, with a line on standard error: another file's contents are
// never shown nor written into a new design file. A link within the folder is
// followed. A design file is read as the data tables are (table_file.h): only
// a plain file opens; a folder, pipe or device at its name is named on
// standard error with why and counts as none (a pipe is never opened, so the
// inquiry never waits on it), and the next name is tried.
//  - "Grade" lines (the first two count): the words after the first ':'. The
//    first word of the first is the main member's grade; the first and second
//    words of the second are the first and second secondary's. Words and
//    grades (the part record's material) are compared whole and exactly.
//  - "Mark" lines: everything after the first ':' is replaced, on the first by
//    the main member's mark, on every later one by the first secondary's mark
//    and, with two or more secondaries, the second's, its prefix ending at
//    column 45. A mark is the assembly's prefix, '/', and position number +
//    start number - 1. A rebuilt line is cut at 80 characters; a "Mark" line
//    without ':' is kept.
// A member the host gives no record for is not compared, and the "Mark" lines
// that would take its mark are kept as they are; so are the later "Mark"
// lines of a joint without secondaries.
#pragma once

// Type 3 (a joint), with its design file and matching grades: an optional
// empty line and "Numbering Not Up to date.", an empty line, then the file's
// lines with the current marks; the new text is written to a file of its
// own beside the design file and renamed over it once complete
// (platform/file_replacement.h), unless the
// design file cannot be opened for writing (it then keeps its text). Without
// a design file: an empty line and "No Design Information for Joint <id>.".
// A grade that changed: an empty line, "One or More members has changed
// grade.", an empty line, "Joint Must Be reapplied", the file untouched. Any
// other type: nothing. Always 1; never a joint message.
int InquireJointDesignInfo(int id, int type);
