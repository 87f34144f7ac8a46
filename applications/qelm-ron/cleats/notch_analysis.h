// Analysis of a connection between a supporting member and the members it
// carries, printed on standard output: whether a supported member's top and
// bottom are notched at its end, how its x extent relates to the supporting
// member's, the scalar product of the joint's x axis and the supporting
// member's y axis, and the per-joint design file "<database directory>/j<id>.txt".
// All geometry is in the current work plane.
#pragma once

#include <cstddef>
#include <cstdio>

// What ReportSupportedMemberNotches finds; the leading 24 bytes are the
// caller's and stay untouched. Each finding is kept twice.
struct NotchReport {
  unsigned char head[24];
  int topNotched;  // 24
  double topDepth, topLength;
  int topNotched2;  // 48
  double topDepth2, topLength2;
  int bottomNotched;  // 72
  double bottomDepth, bottomLength;
  int bottomNotched2;  // 96
  double bottomDepth2, bottomLength2;
};
static_assert(offsetof(NotchReport, topNotched) == 24 && offsetof(NotchReport, topNotched2) == 48 &&
                  offsetof(NotchReport, bottomNotched) == 72 && offsetof(NotchReport, bottomLength2) == 112,
              "notch report layout");

// Finds and prints the notches of the supported member's end nearer the
// plane's origin in x (its x maximum when it lies on the negative side). The
// top counts as notched from 0.05 below the member's top, the bottom from 0.5
// above its bottom. The result is that of the last print.
int ReportSupportedMemberNotches(int supporting, int supported, NotchReport* report);

// Opens the joint's design file for writing, which empties it or creates it
// when the stream is closed with CloseJointDesignFile: the text goes to a file
// of its own beside it (the safe writer, platform/file_replacement.h) that
// replaces it only then, so a run that fails half way leaves the previous
// file, and a link at its name is replaced, never written through. Null when
// the file cannot be written, which fails the run (qz_run_output_lost).
FILE* OpenJointDesignFile(int* joint_id);
// Closes a stream of OpenJointDesignFile and puts the file in place; 0 when
// done, -1 when it could not be (the earlier file then stays, and the run
// fails as above).
int CloseJointDesignFile(FILE* stream);
// Deletes the joint's design file; 0 when deleted.
int RemoveJointDesignFile(int* joint_id);

// Prints the scalar product of the plane's x axis (1000 long) and the
// supporting member's y axis; 1 when that member's origin and y point differ
// by more than 0.5 in x, else 0. supported2 may be 0.
int ReportScalarProduct(int supporting, int supported1, int supported2);
// floor(t / 2 + 2.5) of the part's thickness t (profile double at byte 32).
double RoundedHalfThickness(int part);
// x - (supporting xmax - supported xmin), printed with both extrema.
double ReportRealX(int supporting, int supported, double x);
