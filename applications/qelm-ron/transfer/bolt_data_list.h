// The earlier form of a part's hole list, kept beside the production hole
// list: each hole described by its size in millimetres instead of a punch
// code, with its face, its place along the part and its distance from the
// nearest edge; holes in the part's end face are listed against the end
// fittings (cleats) that hold them. Nothing in the macro calls it; its
// messages go to "FileTranError.log" in the model folder.
#pragma once

#include <string>
#include <vector>

#include "geometry/geo_point.h"

constexpr const char* kBoltDataLog = "FileTranError.log";
enum : int { kMaxEndFittings = 4 };

struct BoltDataEntry {
  int id;          // the bolt group
  int index;       // the bolt in its group
  char face;       // 'F' flange, 'W' web, 'A' end face, ' ' undecided
  char position;   // 'T' top, 'B' bottom, 'M' middle
  char size[12];   // "18", "22*60", "18D(22*60)", "18CO"; "  " dropped
  geo_point_s centre;  // in the part's own system
  double along;        // from the reference end
  double edge;         // from the nearest edge
  int direction;       // +1 or -1
  double spare[2];     // -1.0
};

struct EndFitting {
  int id;
  std::string profile;
  double length;
  double angle;     // of its x axis from the part's y axis, degrees
  int inPlane;      // 1 when its x axis lies in the part's xy plane
};

// The part's holes, sorted along the part; end-face holes go to the lists of
// the fittings that hold them (counts[k] entries in fittings[k]). type is the
// member type number, end the reference end letter ('M' or 'E' measure from
// the start). Answers the number of entries kept.
int BuildBoltDataList(std::vector<BoltDataEntry>* entries, int part_id, std::vector<BoltDataEntry> fittings[4],
                      int counts[4], int type, char end);
// Face and direction of the entry's bolt in the part's system; an undecided
// face is logged (FATAL) when a message text is given.
void ClassifyBoltFace(int part_id, BoltDataEntry* entry, const char* message, int type);
// The part's end fittings (sub-objects of the cleat type), at most four: 1
// when there is one.
int CollectEndFittings(int part_id, std::vector<EndFitting>* fittings);
// A cleat's length along its own x; of any other object, its extent in x.
double FittingLength(int id);
// 1 (and a warning) when the object's assembly holds other parts too.
int CheckAssemblyAlone(int object_id, const char* mark);
// Ascending along the part, then by the centre's x; equal within 0.05.
int CompareBoltData(const BoltDataEntry& a, const BoltDataEntry& b);
