// The tie run along a bay: the tie settings of the first purlin's section
// from the firm's roof or wall table and the number of tie positions from
// the anti-sag table (the macro object's attributes may override both), one
// tie between each pair of neighbouring purlins at every position, then one
// tie-end sub-joint per purlin and position for the host to bolt and fit the
// ties. Settings that ask for struts hand the bay to the strut rows.
#pragma once

#include <string>

#include "applications/qelm-ron/common/table_records.h"

// What the run reports back for its caller to show.
enum : int {
  kMsgTieTables = 101152,          // a table without the section or the bay, or more positions than fit
  kMsgNoTiePositions = 101408,     // the settings give no tie position
  kMsgWiredStrutCleat = 100507,    // a listed wire pair meets a side-rail strut cleat
  kMsgRailsTooFarAcross = 100506,  // side rails stand further apart across than their strut cleat reaches
  kStrutRowsRefused = -2,          // settings that ask for struts: the strut rows refused the bay, their message shown
};

// Tie positions and purlin slots of the tie and strut cleat tables.
enum : int { kTiePositions = 100, kTieSlots = 100 };

// A word in the macro object's "section" replaces both tie profiles.
void ApplyTieSectionAttribute(int macro, Tie* tie);

// The first pair b (rail b + 1 over member b) whose strut cleat would not hold
// the end of a straight tie drawn at z' zOff of the bay work plane (the
// current plane), 0 when every one holds it: rails standing further apart
// across than the cleat reaches.
int PairOffItsStrutCleat(const int rafters[2], const int* purlins, double zOff);

// kind as OrderBayPurlins answers; rafters and purlins as the macro read and
// ordered them (purlins counted); tie holds the slope already. Settings
// missing from the tables clear the section texts, inset and spacing (see
// LoadTieSectionData). The strut cleats made for side rails land in
// strutCleats at [position x 100 + purlin slot]. Attributes of the macro
// object: "ignore", "number", "section", "tietype", "leftright", "Wire" and
// the tie's numbering "tieassem"/"tieassemnum" ("CR"), "tiepartstring"/
// "tiepartnum" ("WK"), "tiegrade", "group". 0 when done, else one of the
// messages above (nothing is made for 101152, 101408 and 100506), or
// kStrutRowsRefused when the strut rows (settings that ask for struts)
// refused the bay: nothing made, their message shown already. Straight
// ties on a wall whose rails stand offset across each other by more than
// the strut cleat reaches (see StrutCleatHoldsTieEnd) give 100506 before
// any tie or cleat is made. For 101152 a line
// on standard error names the table that gave the first purlin nothing (a
// table missing or faulty, or without its row, its bay's count, or with a
// count beyond 100) and *tablesFailed (when given) becomes true; a "number"
// of the user's beyond 100 gives 101152 with *tablesFailed false. The work
// plane is the caller's again afterwards.
int PlaceBayTies(int kind, const int rafters[2], const int* purlins, double bayLength, Tie* tie, int macro,
                 int* strutCleats, bool* tablesFailed = nullptr);

// The lines on standard error for a tie table, named by its path, that gives
// the member of this profile no row, or no tie count for the bay: no tie is
// made.
void ReportNoTieRow(const std::string& table, const std::string& profile);
void ReportNoTieCount(const std::string& table, const std::string& profile, double bayLength);

// The tie-end sub-joints of every position of a run, purlin by purlin from
// the first: ties and strutCleats at [position x 100 + purlin slot], wire the
// wire flag of each purlin slot, side +1 or -1 ("leftright"), kind the bay
// kind. 0 when every one was asked for; kMsgWiredStrutCleat as soon as a
// straight tie's purlin with a strut cleat has wire flag 0 (after its own).
int CreateBayTieEndJoints(const int* purlins, const Tie& tie, const int* ties, const int* strutCleats,
                          const int* wire, int side, int macro, int kind);
