// Questions about the parts connected to a bolt group or member (its master
// connections): where they cross the axis of one bolt, which of them lies
// within the depth of two purlins, which has a sleeve-table row, which has a
// profile holding a text. Each keeps the work plane.
#pragma once

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "geometry/geo_point.h"
#include "tools/interface/tool_string.h"

// Along the axis of bolt `bolt` (from 1) of the group, 150 each way: of the
// first two points where each connected part (but the one left out) is
// pierced, when it gives two or more, the one lowest and the one highest
// along the axis (the first found wins a tie). 1 with both, written to the
// caller's two points in the caller's plane; else 0, the points untouched.
// Prints what it examines (see the source for the lines).
int FindNearestCrossingPoints(int group_id, geo_point_s* entry, geo_point_s* exit, int bolt, int leaveOut);

// For each connection of the member in turn (a union stands for its part):
// its first two unions go to `unions`; with two, the connection is the
// answer when its origin and x point lie strictly within the depth band of
// the two purlins in purlin 0's system: from the lower purlin's bottom to
// the upper one's top, each its origin z -/+ half its byte-24 value, purlin
// 1 the lower one when its origin z is negative. 0 when none.
int FindPartPairWithinPurlinDepth(int member, int unused, const int purlins[2], int unions[2]);

// The first connected part whose profile has a row in the manufacturer's
// sleeve table; the row's value 10 (row spacing) goes to `value`. 0 when none.
int FindSleevedPart(ManufacturerCode code, int member, double* value);

// The first connected part, the member left out, whose profile name holds
// the text: true, and the double at byte 368 of its part record in `value`.
bool FindPartWithNameInConnections(int member, const tools::DString& text, double* value);
