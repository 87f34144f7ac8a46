// The cleat and stiffener tables: entries of a head followed by as many rows
// as the head's last field declares, all one token stream.
//   "Cleat.dat":     name1 name2 across along diameter tolerance thickness n(%i)
//                    then n pairs "first second"
//   "Stiffener.dat": profile thickness n(%i) then n rows "x y letter(%c)"
// A head that does not convert whole ends the search; a row that does not
// convert is skipped (reported) and counts as read. At most 50 rows are
// stored; further rows are read and dropped. Results: 0 found, 1 not found.
#pragma once

#include <string>
#include <vector>

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "applications/qelm-ron/common/table_records.h"

// Where a record was read: the table's path and the line of its head, so that
// a joint that finds the record cannot be built can report it there.
struct TableSource {
  std::string path;
  int line = 0;
};

// A head matches when name (80 characters of the caller's) equals its first
// or its second name exactly; name then becomes the second name. The spread
// is |largest - smallest| of the stored second values, both starting at 0.
// A found record's source is set when one is asked for.
int ReadCleatData(char* name, Cleat* out, TableSource* source = nullptr);
int LoadCleatData(ManufacturerCode code, char* name, Cleat* out, TableSource* source = nullptr);

// True when the record outlines a plate (its tab): at least three outline points enclosing an area (corners all on
// one line, as a damaged column of 0s gives, outline none) and a thickness above 0. An
// upright cleat takes its rafter bolts, and a Y-section cleat its column bolt, through that plate.
bool OutlinesAPlate(const Cleat& record);

// A bolt hole through the tab: its centre in the outline's own frame (where the joint sets its bolts) and its
// diameter (the bolt's with its tolerance).
struct TabHole {
  double x;
  double y;
  double diameter;
};

// True when every hole lies inside the record's outline with at least its own diameter of plate from its centre
// to each side (half a hole of plate round it). Otherwise the first hole that does not is reported against the
// record's source, naming the entry (`name`) and the outline's points, and the record is not to be used: the
// tab would stand beside the bolts that should pass through it (an outline mirrored, or shifted by a stray field).
bool TabHoldsHoles(const Cleat& record, const TableSource& source, const char* name, const std::vector<TabHole>& holes);

int ReadStiffenerData(const char* profile, Stiffener* out, TableSource* source = nullptr);
int LoadStiffenerData(ManufacturerCode code, const char* profile, StiffenerTableRow* out,
                      TableSource* source = nullptr);

// True when a stiffener row's points (x across the angle cleat from the inner face of its upright leg, toward the
// other leg below 0) stand it against that leg from inside the angle: it is 1 mm across or more, the largest x
// reaches the inner face (at least 0) and none passes the leg's outer face (x above the leg's thickness), where
// the member the leg is fixed to stands. Otherwise reported against the row's source, naming the profile, and the row
// is not to be used (a row with its x values negated stood the stiffener outside the angle, into the sleeve). Fewer
// than three points outline no plate, where it stands does not matter: true.
bool StiffenerStandsOnItsLeg(const double* x, int32_t count, double legThickness, const TableSource& source,
                             const char* profile);
