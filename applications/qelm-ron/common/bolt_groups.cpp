// The shared bolt-group creators.
#include "applications/qelm-ron/common/bolt_groups.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_work_plane.h"

namespace {

constexpr double kShortestEndDistance = 0.1;
constexpr double kPackerHole = 36.0;  // the older packer bolts' hole diameter
constexpr char kOlderPackerCode[] = "TRN-GG";

// The bolt attributes a record gives, with what the creator sets itself.
void SetRecordAttributes(qz_screw_parameters_s r, double length, const char* standard, double tolerance,
                         double slot2, int group, int kind) {
  // The record came by value, so the caller's copy stays as it was. Length, tolerance, second
  // slot, group and kind are the arguments, not what the record holds.
  qz_screw_attributes(BoltSizeType(&r), qz_screw_diameter(&r), length, standard, tolerance, BoltAssemblyType(&r),
                      BoltSlot1(&r), slot2, group, kind, BoltOtherLength(&r), BoltThreadIn(&r));
}

// The text field of the part record, zero-ended.
void PartText(const qz_part_info_s& info, int offset, int width, char* out) {
  // Copies the full field width whatever it holds, so out needs width + 1 bytes: 63 for the
  // 62-byte profile, 23 for the 22-byte name.
  std::memcpy(out, info.bytes + offset, static_cast<size_t>(width));
  out[width] = 0;
}

// Either sign is enough: the code found anywhere in the profile, or a name that begins with "PACK"
// in capitals. A part that cannot be selected counts as no packer.
bool IsPackerPlate(int part_id, const char* packerCode) {
  qz_part_info_s info{};
  if (!qz_select_part(part_id, &info)) return false;
  char profile[63], name[23];
  PartText(info, QZ_PART_INFO_PROFILE, 62, profile);
  PartText(info, QZ_PART_INFO_NAME, 22, name);
  // An empty code names no profile: only the name rule is left.
  const bool byProfile = packerCode && packerCode[0] && std::strstr(profile, packerCode);
  return byProfile || std::strncmp(name, "PACK", 4) == 0;
}

}  // namespace

qz_screw_positions_s LayoutGridPositions(int part_id, qz_screw_parameters_s* bolt) {
  qz_screw_positions_s grid{};
  qz_screw_placing(3, part_id, QZ_DEFAULT, bolt, nullptr, &grid, QZ_DEFAULT_DOUBLE);
  return grid;
}

// A full list refuses the id and returns false, but only the first refusal is printed, so one list
// gives one line at most. Duplicates are not looked for.
bool BoltPartList::Add(int id, const char* who) {
  if (count < kBoltPartListSize) {
    ids[count++] = id;
    return true;
  }
  if (!reported_)
    std::fprintf(stderr, "%s: a bolt group's part list holds %d ids; part %d and any after it are left out\n", who,
                 kBoltPartListSize, id);
  reported_ = true;
  return false;
}

void CreateBoltsAlongLine(int part_id, double endDistance, qz_screw_parameters_s bolt, double, geo_point_s* p1,
                          geo_point_s* p2) {
  // Written as a negation so that a NaN distance stops here too; exactly 0.1 also makes no bolts.
  if (!(endDistance > kShortestEndDistance)) return;
  // The same distance goes into the record for the grid and into the position as the start offset.
  // The record is a copy, so the caller's next row does not inherit it.
  qz_screw_b_offset(&bolt) = endDistance;
  qz_screw_positions_s grid = LayoutGridPositions(part_id, &bolt);
  qz_position(endDistance, 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthMI, 0.0);
  qz_screws(p1, p2, 1, &part_id, grid);
}

// Bolts the two flanges one after the other. Code 14 asks for four rows a flange, two in each
// part; a code ending in 1 asks for one row in each part; other codes ask for one row in part0
// alone. A row whose overlap value is 0.1 or less is left out by CreateBoltsAlongLine.
void CreateCleatBoltGroup(int typeCode, const qz_joint_s* joint, int part0, int part1, qz_screw_parameters_s bolt,
                          qz_profile_data_s purlin, Overlap overlap, const double offsets[2], int sign, int side) {
  if (!joint || !offsets) return;
  CrWorkPlaneKeeper keep;
  geo_point_s *o = nullptr, *x = nullptr, *y = nullptr;
  qz_point(&o, 0, 0, 0);
  qz_point(&x, 1000, 0, 0);
  qz_point(&y, 0, 0, -1000);
  // The new plane keeps the x direction and takes the old minus z as its y. The flange points are
  // made after this because their coordinates are meant in it.
  qz_set_plane(o, x, y);

  const double h = purlin.dims[0], b = purlin.dims[1], c = purlin.dims[2], b2 = purlin.dims[6];
  // Chooses which overlap value goes with which flange. With side -1 the upper row of part0 takes
  // Value16 and its lower row Value15; with another side it is the reverse.
  int sel = side == -1 ? 1 : 0;
  const double ov[2] = {overlap.Value15, overlap.Value16};
  const double e = sign, d0 = offsets[0], d1 = offsets[1];
  const bool four = typeCode == 14, endsInOne = typeCode % 10 == 1;
  qz_screw_lbtyp(&bolt) = 1;
  qz_screw_lwtyp(&bolt) = 1;
  BoltOtherLength(&bolt) = c;
  // For a dims[2] of 20 this gives 80.
  const double length = 2 * c + 40;
  const char* standard = JointBoltStandard(joint);
  auto attributes = [&](int kind) {
    SetRecordAttributes(bolt, length, standard, BoltTolerance(&bolt), BoltSlot2(&bolt), JointBoltGroup(joint), kind);
  };
  geo_point_s *a = nullptr, *z = nullptr;
  // Captures by reference, so each row uses the points, offset and overlap as they stand at the
  // call. The points and the w offset must therefore be set before the row they are for.
  auto row = [&](int part, double endDistance) { CreateBoltsAlongLine(part, endDistance, bolt, length, a, z); };

  // Upper flange.
  qz_point(&a, 0, -(typeCode >= 11 ? c : b) / 2, h / 2);
  // With b 60 and c 20, code 1 runs from y -30 to 30 and code 11 from -10 to 50. The lower flange
  // runs the other way, over b2 for codes from 11.
  qz_point_add(&z, a, 0, b, 0);
  attributes(kMarkedBoltKind);
  // Rows sit at either -e * d1 or e * d0: offsets 30 and 40 with sign 1 give -40 and 30, and sign
  // -1 mirrors them to 40 and -30.
  qz_screw_w_offset(&bolt) = -e * d1;
  row(part0, ov[sel]);
  if (four) {
    row(part1, ov[1 - sel]);
    qz_screw_w_offset(&bolt) = e * d0;
    row(part0, ov[sel]);
    row(part1, ov[1 - sel]);
  }
  if (endsInOne) {
    qz_screw_w_offset(&bolt) = e * d0;
    row(part1, ov[sel]);
  }

  // Lower flange.
  if (typeCode >= 11) {
    qz_point(&a, 0, c / 2, -h / 2);
    qz_point_add(&z, a, 0, -b2, 0);
  } else {
    qz_point(&a, 0, b / 2, -h / 2);
    qz_point_add(&z, a, 0, -b, 0);
  }
  // For code 14 the lower rows of part0 take the record's own kind; the marked kind is set again
  // before the rows of part1.
  if (four) attributes(BoltKind(&bolt));
  qz_screw_w_offset(&bolt) = e * d0;
  row(part0, ov[1 - sel]);
  if (four) {
    qz_screw_w_offset(&bolt) = -e * d1;
    row(part0, ov[1 - sel]);
  }
  attributes(kMarkedBoltKind);
  // For a code ending in 1 the upper row of part1 shared part0's overlap value, so its lower row
  // has to change over with part0. For code 14 the two parts use opposite values in each flange,
  // and sel already fits.
  if (endsInOne) sel = 1 - sel;
  if (four || endsInOne) {
    qz_screw_w_offset(&bolt) = -e * d1;
    row(part1, ov[sel]);
  }
  if (four) {
    qz_screw_w_offset(&bolt) = e * d0;
    row(part1, ov[sel]);
  }
}

bool CreateSleeveBoltGroup(SleeveBoltGroupSpec spec) {
  if (!spec.joint || !spec.box.p1 || !spec.box.p2) return false;
  geo_point_s *first = nullptr, *second = nullptr;
  // Only the bolt line is shifted by dz; the box goes to qz_screw_positions with its own points.
  qz_point_add(&first, spec.box.p1, 0, 0, spec.dz);
  qz_point_add(&second, spec.box.p2, 0, 0, spec.dz);
  qz_screw_positions(4, spec.joint->primary, spec.member, &spec.bolt, &spec.box, &spec.positions, QZ_DEFAULT_DOUBLE);
  SetRecordAttributes(spec.bolt, spec.length, JointBoltStandard(spec.joint), BoltTolerance(&spec.bolt), spec.slot2,
                      JointBoltGroup(spec.joint), kMarkedBoltKind);
  qz_set_bolt_options(BoltOption1(&spec.bolt), BoltOption2(&spec.bolt));
  qz_position(qz_screw_b_offset(&spec.bolt), 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthMI, 0.0);
  return qz_screws(first, second, spec.partCount, spec.parts, spec.positions) != 0;
}

void CreateMemberBoltGroup(int member, const geo_point_s* point, double offset, int kind, int partCount,
                           const int* parts, const char* standard, double diameter, double packerTolerance,
                           const char* packerCode, int optionValue, int flag) {
  if (!point) return;
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(member);
  geo_point_s *p0 = nullptr, *p1 = nullptr;
  qz_point(&p0, point->x, offset, point->z);
  // The line runs from the offset back to y 0, so 50 gives 50 to 0. An offset near 0 would leave
  // both points together and no direction, so the line then goes 40 to the minus side.
  qz_point_add(&p1, p0, 0, std::fabs(offset) < 0.1 ? -40.0 : -offset, 0);
  qz_screw_parameters_s bolt{};
  InitBoltRecord(&bolt, 16.0);
  // Replaces the 16 the record was started with, before the grid is laid out from it.
  qz_screw_diameter(&bolt) = diameter;
  BoltAssemblyType(&bolt) = optionValue;
  if (flag && optionValue == 0) qz_set_bolt_option(1);
  qz_screw_positions_s grid = LayoutGridPositions(member, &bolt);
  qz_screw_attributes("M", diameter, 120.0, standard, 2.0, optionValue, 0.0, 0.0, QZ_DEFAULT, kind, 0.0, QZ_DEFAULT);
  qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthMI, 0.0);
  BoltPartList list;
  list.Add(member, "CreateMemberBoltGroup");
  // The marked kind bolts the member alone, unless flag is set with option value 1; other kinds
  // take the given parts as well.
  if (kind != kMarkedBoltKind || (flag && optionValue == 1)) {
    for (int i = 0; parts && i < partCount; ++i) list.Add(parts[i], "CreateMemberBoltGroup");
    qz_screws(p0, p1, list.count, list.ids, grid);
    // Comes after the main group because it takes the packers out of the list, and the main group
    // needs them in it.
    if (!(flag && optionValue == 0))
      BoltPackerPlatesCr(&list.count, list.ids, &bolt, p0, p1, grid, standard, QZ_DEFAULT, kind, 50.0,
                         packerTolerance, packerCode);
  } else {
    qz_screws(p0, p1, 1, &member, grid);
  }
  // Puts the option back to unset, so that the 1 set above does not carry over to later bolts.
  qz_set_bolt_option(QZ_DEFAULT);
}

void AddMemberBoltGroup(int member, const geo_point_s* point, double offset, int kind, int partCount,
                        const int* parts, const char* standard, double diameter, double packerTolerance,
                        const char* packerCode) {
  CreateMemberBoltGroup(member, point, offset, kind, partCount, parts, standard, diameter, packerTolerance, packerCode,
                        QZ_DEFAULT, 0);
}

namespace {

// Both forms: bolts of their own for each packer plate of the list; the
// newer form takes each bolted packer out of the list.
void BoltPackers(int* partCount, int* parts, bool takeOut, const qz_screw_parameters_s* bolt, geo_point_s* p1,
                 geo_point_s* p2, const qz_screw_positions_s& positions, const char* standard, int group, int kind,
                 double length, double tolerance, const char* packerCode) {
  if (!partCount || !parts || !bolt) return;
  // The index moves on only past an entry that stays. When a packer at index 1 of three is taken
  // out, the third part slides to index 1 and is looked at next.
  for (int i = 0; i < *partCount;) {
    if (!IsPackerPlate(parts[i], packerCode)) {
      ++i;
      continue;
    }
    SetRecordAttributes(*bolt, length, "4.6XOX", tolerance, BoltSlot2Of(*bolt), QZ_DEFAULT, kMarkedBoltKind);
    qz_screws(p1, p2, 1, &parts[i], positions);
    // Puts the main bolts' standard, tolerance, group and kind back in force after the packer's
    // own, so what is created next does not get the packer's.
    SetRecordAttributes(*bolt, length, standard, BoltToleranceOf(*bolt), BoltSlot2Of(*bolt), group, kind);
    if (!takeOut) {
      ++i;
      continue;
    }
    std::memmove(parts + i, parts + i + 1, sizeof(int) * static_cast<size_t>(*partCount - i - 1));
    --*partCount;
  }
}

}  // namespace

void BoltPackerPlates(int partCount, const int* parts, const qz_screw_parameters_s* bolt, geo_point_s* p1,
                      geo_point_s* p2, qz_screw_positions_s positions, const char* standard, int group, int kind,
                      double length) {
  if (!bolt || !parts || partCount <= 0) return;
  // The older form leaves the caller's list as it is.
  std::vector<int> copy(parts, parts + partCount);
  // The tolerance makes up the difference to a fixed 36 hole: a 16 bolt gets 20, a 12 bolt 24.
  BoltPackers(&partCount, copy.data(), false, bolt, p1, p2, positions, standard, group, kind, length,
              kPackerHole - BoltDiameterOf(*bolt), kOlderPackerCode);
}

void BoltPackerPlatesCr(int* partCount, int* parts, const qz_screw_parameters_s* bolt, geo_point_s* p1,
                        geo_point_s* p2, qz_screw_positions_s positions, const char* standard, int group, int kind,
                        double length, double tolerance, const char* packerCode) {
  // The caller's count and list shrink by each packer bolted, so both must be writable.
  BoltPackers(partCount, parts, true, bolt, p1, p2, positions, standard, group, kind, length, tolerance, packerCode);
}
