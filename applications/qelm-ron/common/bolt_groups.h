// The shared bolt groups of the cold-rolled connections: the purlin cleat
// bolts on both flanges, one row of bolts along a line, the sleeve bolt
// group of the class-based joints, a member bolt group at a point and the
// bolts of packer plates. Each sets the current bolt attributes and position
// of the joint API before it creates a group, and gives the work plane back
// as it found it. A host refusal to create a group is not reported.
#pragma once

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_part_query.h"

// The parts of one bolt group as the helpers collect them: at most 20 ids;
// an id beyond them is left out and a standard-error line says so.
enum : int { kBoltPartListSize = 20 };
struct BoltPartList {
  int count = 0;
  int ids[kBoltPartListSize] = {};
  // False (with the line, once per list) when the list is full.
  bool Add(int id, const char* who);
 private:
  bool reported_ = false;
};

// The plain grid of the record (layout 3) for the part.
qz_screw_positions_s LayoutGridPositions(int part_id, qz_screw_parameters_s* bolt);

// One row of bolts through one part, from P1 toward P2, the end distance
// from P1 (stored in the record's byte 96): nothing for an end distance of
// 0.1 or less. Positions by layout 3; position "MI", "VO", "MI".
void CreateBoltsAlongLine(int part_id, double endDistance, qz_screw_parameters_s bolt, double length,
                          geo_point_s* p1, geo_point_s* p2);

// The bolts of a purlin cleat on the upper and the lower flange, rows by the
// type code: 13 one row on each flange through part 0; a code ending in 1
// adds a row on each flange through part 1; 14 four rows on each flange.
// The purlin's profile gives h (byte 16), b (24), c (32) and b2 (64); the
// overlap record its values 15 and 16 as the rows' end distances (side -1
// takes them the other way round); offsets[0] and [1] with the sign place
// the rows along the purlin. The rows cross the flanges along the current
// plane's z, the bolts along its y.
void CreateCleatBoltGroup(int typeCode, const qz_joint_s* joint, int part0, int part1, qz_screw_parameters_s bolt,
                          qz_profile_data_s purlin, Overlap overlap, const double offsets[2], int sign, int side);

// The sleeve class's bolt group: between the box's first and second point,
// both raised by dz, through the parts, positions of type 4 for the joint's
// primary part and the member within the box. The last three fields are the
// head of the extended firewall row the sleeve class hands over: its first
// 16 bytes are not read here, and its firewall width is the second slot
// length of the holes.
struct SleeveBoltGroupSpec {
  qz_screw_section_s box;
  double dz;
  const qz_joint_s* joint;
  qz_screw_parameters_s bolt;
  qz_screw_positions_s positions;  // filled here
  int partCount;
  const int* parts;
  int member;
  double length;
  double unread[2];
  double slot2;
};
// True when the host created the group.
bool CreateSleeveBoltGroup(SleeveBoltGroupSpec spec);

// A member bolt group: one bolt line in the member's system from
// (point x, offset, point z) toward the member's axis (40 mm long when the
// offset is within 0.1 of 0), through the member and the parts, or through
// the member alone for bolt kind 100000. Packer plates among the parts get
// bolts of their own (BoltPackerPlatesCr). `optionValue` is the record's
// byte 20; with `flag` set, a value of 0 sets bolt option 1 and bolts no
// packer, a value of 1 takes the parts even for kind 100000.
void CreateMemberBoltGroup(int member, const geo_point_s* point, double offset, int kind, int partCount,
                           const int* parts, const char* standard, double diameter, double packerTolerance,
                           const char* packerCode, int optionValue, int flag);
// The same with the value unset and the flag clear.
void AddMemberBoltGroup(int member, const geo_point_s* point, double offset, int kind, int partCount,
                        const int* parts, const char* standard, double diameter, double packerTolerance,
                        const char* packerCode);

// Packer plates: parts whose profile name holds "TRN-GG" (the newer form:
// the packer code) or whose name begins with "PACK". Each gets a group of
// its own between the two points with the positions: standard "4.6XOX",
// a 36 mm hole (the newer form: the given tolerance), kind 100000, the
// record's size, diameter, sixth value and slots, the given length. The
// attributes are then set back to the record's with the given standard,
// ninth value and kind. The newer form also takes each bolted packer out of
// the list (later ids move up, the count drops).
void BoltPackerPlates(int partCount, const int* parts, const qz_screw_parameters_s* bolt, geo_point_s* p1,
                      geo_point_s* p2, qz_screw_positions_s positions, const char* standard, int group, int kind,
                      double length);
void BoltPackerPlatesCr(int* partCount, int* parts, const qz_screw_parameters_s* bolt, geo_point_s* p1,
                        geo_point_s* p2, qz_screw_positions_s positions, const char* standard, int group, int kind,
                        double length, double tolerance, const char* packerCode);
