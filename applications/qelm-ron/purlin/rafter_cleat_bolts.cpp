// The rafter cleat joint's purlin bolts; see rafter_cleat_bolts.h.
#include "applications/qelm-ron/purlin/rafter_cleat_bolts.h"

#include <cmath>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "tools/interface/tool_dstring.h"

namespace {


// Makes the purlin bolts of a rafter cleat joint, one bolt group for each part and row.
// SetRafterBoltDefaults fills the bolt record first; the makers of cleat bolts, flange holes and
// lap bolts then work on their own copies of it, setting row distances, offset across and lengths.
// Each maker describes its parts in a RafterBoltStage and hands it with the record to
// CreatePartBoltGroups, which does the placing. Group ids come back through arrays in which 0
// means that no group was made.
double& SecondRowDistance(qz_screw_parameters_s* bolt) { return bolt->lb[1]; }

// A stage of the bolt record copy: single rows along the line (codes 1).
void OneByOne(qz_screw_parameters_s* bolt) {
  qz_screw_lwtyp(bolt) = 1;
  qz_screw_lbtyp(bolt) = 1;
}

// For class 14 the turned part is the last one when upside is 1 and the first when it is -1, so a
// lone part counts as turned either way. Class 13 turns only its first part and class 11 all of
// them, both only at -1; other classes turn none.
bool RowsFromOtherFlange(const RafterBoltStage& s, int i) {
  const int ct = s.connectType;
  return (ct == 14 && i == s.count - 1 && s.upside == 1) || (ct == 14 && i == 0 && s.upside == -1) ||
         (ct == 13 && i == 0 && s.upside == -1) || (ct == 11 && s.upside == -1);
}

// The row offset of part i: measured from the other flange where the purlin
// (or this part of an overlapping pair) lies upside down. The parts of one line
// share its bolts: where some of them lie upside down and others not, the turned
// rows meet the others' holes only when the rows stand symmetric about the
// section's middle, so every part there takes its holes where the unturned
// parts' bolts pass (for symmetric rows the same place).
double RowOffsetOf(const RafterBoltStage& s, int i, double depth, const qz_screw_parameters_s& bolt) {
  const double first = bolt.doubles[6], second = bolt.lb[1];
  bool turned = true;
  for (int k = 0; k < s.count; ++k) turned = turned && RowsFromOtherFlange(s, k);
  // Taking off the second distance as well makes the result the lower of the two mirrored rows:
  // with depth 200, rows at 50 and 110 become 90 and 150.
  return turned && RowsFromOtherFlange(s, i) ? depth - second - first : first;
}

}  // namespace

void SetRafterBoltDefaults(qz_joint_s* joint, const qz_joint_parameters_s& P, qz_screw_parameters_s* bolt,
                           const Overlap& row) {
  tool_strlcpy(BoltSizeType(bolt), "M", sizeof bolt->text10);
  // A bolt standard in the parameter record wins over the row's.
  tool_strlcpy(joint->text80, ParamText<1604>(P)[0] ? ParamText<1604>(P) : row.BoltStandard, sizeof joint->text80);
  qz_screw_diameter(bolt) = row.BoltDiameter;
  BoltTolerance(bolt) = row.BoltTolerance;
  BoltAssemblyType(bolt) = QZ_DEFAULT;
  BoltKind(bolt) = ParamInt<144>(P) == 1 ? kFireBoltKind : row.BoltKind;
  BoltThreadIn(bolt) = row.SecondBoltInt;
  BoltSlot1(bolt) = row.SlotLength6;
  BoltSlot2(bolt) = row.SlotLength7;
  // Each group holds a single bolt; the second row is made as a further group, not by raising
  // these counts.
  qz_screw_nw(bolt) = 1;
  qz_screw_nb(bolt) = 1;
  bolt->rw[1] = QZ_DEFAULT_DOUBLE;
  bolt->rb[1] = QZ_DEFAULT_DOUBLE;
  bolt->lw[1] = 0.0;
}

void CreatePartBoltGroups(const RafterBoltStage& s, qz_screw_parameters_s bolt, const qz_profile_data_s& purlin,
                          const SpecialPurlin& special, int ids[2]) {
  // Cleared before the early return, so an empty stage also reports no groups.
  ids[0] = ids[1] = 0;
  if (s.count <= 0) return;
  const double D = purlin.dims[0];
  geo_point_s *low = nullptr, *high = nullptr;
  // The line runs 10 past the section at both ends: for D 200 from -110 to 110.
  qz_point(&low, s.lineX, -D / 2.0 - 10.0, 0.0);
  qz_point_add(&high, low, 0.0, D + 20.0, 0.0);
  geo_point_s* box[5] = {};
  // A lone part is measured on the first purlin, not on itself, because it may be the cleat, as in
  // the last case of CreateCleatPurlinBolts.
  qz_part_box_plane_intersection(s.count == 1 ? s.joint->secondary[0] : s.parts[0], low, high, box);
  const double h = -0.5 * (s.connectType <= 3 ? purlin.dims[1] : purlin.dims[2]);
  geo_point_s *from = nullptr, *to = nullptr;
  if (box[1]) qz_point_add(&from, box[1], 0.0, 0.0, h);
  if (box[2]) qz_point_add(&to, box[2], 0.0, 0.0, h);
  qz_screw_section_s section{box[0], box[1], box[2], box[3], box[4]};
  qz_screw_positions_s positions{};
  qz_screw_positions(4, s.joint->primary, s.parts[0], &bolt, &section, &positions, QZ_DEFAULT_DOUBLE);
  const double second = SecondRowDistance(&bolt);

  for (int i = 0; i < s.count; ++i) {
    const bool ownKind = i == s.kindIndex && s.kindFlag;
    const int kind = ownKind ? BoltKind(&bolt) : kMarkedBoltKind;
    double x = RowOffsetOf(s, i, D, bolt);
    double slot1 = BoltSlot1(&bolt), slot2 = BoltSlot2(&bolt);
    if (!s.slotted[i]) {
      slot1 = special.Values[1];
      slot2 = special.Values[2];
      // Only a part with neither its own slots nor special ones is shifted by the extra offset.
      if (slot1 == 0.0 && slot2 == 0.0) x += s.extraOffset;
    }
    auto attributes = [&](int k) {
      qz_screw_attributes(BoltSizeType(&bolt), qz_screw_diameter(&bolt), s.length, JointBoltStandard(s.joint),
                          BoltTolerance(&bolt), BoltAssemblyType(&bolt), slot1, slot2, JointBoltGroup(s.joint), k,
                          BoltOtherLength(&bolt), BoltThreadIn(&bolt));
    };
    auto group = [&](double dx1) {
      qz_position(dx1, 0.0, 0, 0.0, 0, 0.0, 0, 0.0);
      if (!from || !to) return 0;
      const int made = qz_screws(from, to, 1, &s.parts[i], positions);
      // A failed call is reported as 0, the same answer as for a missing end point.
      return made > 0 ? made : 0;
    };
    // These attributes also serve the second row unless they are set again below.
    attributes(kind);
    const int first = group(x);
    if (i == 0) ids[0] = first;
    if (second == 0.0) continue;
    // Without the kind flag the chosen part had the marker kind in its first row, so its second
    // row may take the record's kind instead. With the flag set, both rows already have it.
    if (i == s.kindIndex && !s.kindFlag) attributes(s.secondRowKind ? BoltKind(&bolt) : kMarkedBoltKind);
    const int next = group(x + second);
    if (i == 0) ids[1] = next;
  }
}

void CreateCleatPurlinBolts(int connectType, int cleatType, const qz_joint_s* joint, qz_screw_parameters_s bolt,
                            const qz_profile_data_s& purlin, const Overlap& row, const qz_profile_data_s& cleat,
                            int cleatId, int sign, int upside, int isMiddle, const SpecialPurlin& special,
                            int directionUp) {
  OneByOne(&bolt);
  // A special purlin replaces both distances together, so a zero in Values[4] leaves a single row
  // even if the overlap row has two.
  if (special.Values[3] != 0.0) {
    qz_screw_b_offset(&bolt) = special.Values[3];
    SecondRowDistance(&bolt) = special.Values[4];
  } else {
    double second = row.SecondRowDistance;
    // Shortens the second distance by what the table value exceeds the real cleat depth: a table
    // value of 160 on a 150 cleat turns 60 into 50. CleatInts chooses which of the two table
    // values is compared.
    if (cleat.type == 5 && directionUp) {
      const double depth = cleat.dims[0];
      if (row.SecondCleatValues[cleatType] > depth && row.CleatInts[cleatType] == 1)
        second -= row.SecondCleatValues[cleatType] - depth;
      else if (row.CleatValues[cleatType] > depth && row.CleatInts[cleatType] == 2)
        second -= row.CleatValues[cleatType] - depth;
    }
    qz_screw_b_offset(&bolt) = row.FirstRowOffset;
    SecondRowDistance(&bolt) = second;
  }
  // A type 1 cleat is bolted on both sides of the middle, at -80 and then 80 for sign 1 and
  // distances of 30 and 50; other types get one line at 0.
  const double across = cleatType == 1 ? -sign * (row.BoltDistance2 + row.BoltDistance1) : 0.0;
  qz_screw_w_offset(&bolt) = across;

  const int first = joint->secondary[0];
  const int other = joint->secondary_count > 1 ? joint->secondary[1] : 0;
  const double t = purlin.dims[2];
  RafterBoltStage s;
  s.joint = joint;
  s.extraOffset = row.ExtraOffset;
  s.length = 2.0 * cleat.dims[2] + 40.0;
  // Index 1 is the cleat in every list below that has a purlin, so the cleat's group carries the
  // record's kind and the purlins' groups the marker kind.
  s.kindIndex = 1;
  s.kindFlag = 1;
  s.secondRowKind = 1;
  s.connectType = connectType;
  s.upside = upside;
  auto parts = [&s](std::initializer_list<std::pair<int, int>> list) {
    s.count = 0;
    for (const auto& p : list) {
      s.parts[s.count] = p.first;
      s.slotted[s.count++] = p.second;
    }
  };
  int ids[2] = {};
  if (connectType == 14) {
    BoltOtherLength(&bolt) = 2.0 * t;
    parts({{first, 1}, {cleatId, 0}, {other, 1}});
  } else {
    BoltOtherLength(&bolt) = t;
    parts({{first, 1}, {cleatId, 0}});
  }
  CreatePartBoltGroups(s, bolt, purlin, special, ids);
  if (cleatType != 1) return;

  qz_screw_w_offset(&bolt) = -across;
  if (other > 0) {
    if (connectType == 14) {
      BoltOtherLength(&bolt) = 2.0 * t;
      parts({{other, 1}, {cleatId, 0}, {first, 1}});
      // The purlins have swapped places in the list, so the sign is swapped too and the same
      // purlin still counts as the turned one.
      s.upside = -upside;
    } else {
      BoltOtherLength(&bolt) = t;
      parts({{other, 1}, {cleatId, 0}});
    }
  } else if (isMiddle == 1) {
    BoltOtherLength(&bolt) = t;
    parts({{first, 1}, {cleatId, 0}});
  } else {
    // The cleat alone: it takes the slots, and the kind part lies beyond the list.
    parts({{cleatId, 1}});
  }
  CreatePartBoltGroups(s, bolt, purlin, special, ids);
}

void CreateFlangeHoles(int connectType, const qz_joint_s* joint, const qz_joint_parameters_s& P,
                       qz_screw_parameters_s bolt, const qz_profile_data_s& purlin, const Overlap& row, int sign,
                       int upside, const SpecialPurlin& special) {
  OneByOne(&bolt);
  qz_screw_b_offset(&bolt) = row.FirstRowOffset;
  SecondRowDistance(&bolt) = row.SecondRowDistance;
  BoltOtherLength(&bolt) = 0.0;
  // A cantilever of 300 with BoltDistance2 of 30 puts the holes 270 from the middle, on the side
  // given by sign.
  qz_screw_w_offset(&bolt) = sign * (ParamDouble<976>(P) - row.BoltDistance2);
  RafterBoltStage s;
  s.joint = joint;
  s.length = 2.0 * purlin.dims[2] + 40.0;
  s.count = 1;
  s.parts[0] = joint->secondary[0];
  s.slotted[0] = 1;
  // The only part has index 0, so no group matches this index and both rows get the marker kind.
  s.kindIndex = 1;
  s.kindFlag = 0;
  s.secondRowKind = 1;
  s.connectType = connectType;
  s.upside = upside;
  int ids[2] = {};
  CreatePartBoltGroups(s, bolt, purlin, special, ids);
}

void CreateLapBolts(int connectType, const qz_joint_s* joint, const qz_joint_parameters_s& P,
                    qz_screw_parameters_s bolt, const qz_profile_data_s& purlin, const Overlap& row, int boltIds[2],
                    int sign, int upside, const SpecialPurlin& special) {
  OneByOne(&bolt);
  qz_screw_b_offset(&bolt) = row.FirstRowOffset;
  SecondRowDistance(&bolt) = row.SecondRowDistance;
  BoltOtherLength(&bolt) = purlin.dims[2];
  const double lap1 = ParamDouble<984>(P), lap2 = ParamDouble<992>(P);
  RafterBoltStage s;
  s.joint = joint;
  s.length = 2.0 * purlin.dims[2] + 40.0;
  s.count = 2;
  s.parts[0] = joint->secondary[0];
  s.parts[1] = joint->secondary_count > 1 ? joint->secondary[1] : 0;
  s.slotted[0] = s.slotted[1] = 1;
  s.kindIndex = 0;
  // The flag is off only for class 14 with a second row and row type 0; there the second row, not
  // the first, takes the record's kind.
  s.kindFlag = connectType != 14 || row.SecondRowDistance == 0.0 || row.Type != 0 ? 1 : 0;
  s.connectType = connectType;
  s.upside = upside;

  // Which way the further group of a special purlin lies: away from the rafter.
  qz_plane_s a{}, b{};
  qz_part_coord_system(s.parts[0], &a);
  if (s.parts[1] > 0) qz_part_coord_system(s.parts[1], &b);
  const double further = special.Values[0];
  // If either origin is missing or the second part does not start at a greater x, the step is
  // reversed.
  const double away = a.origin && b.origin && b.origin->x > a.origin->x ? further : -further;

  int left[2] = {}, right[2] = {};
  auto side = [&](double across, double furtherStep, int ids[2]) {
    qz_screw_w_offset(&bolt) = across;
    s.secondRowKind = 1;
    CreatePartBoltGroups(s, bolt, purlin, special, ids);
    if (further == 0.0) return;
    // The further group's ids replace the side's, so that the stays may take it.
    qz_screw_w_offset(&bolt) = across + furtherStep;
    s.secondRowKind = 0;
    CreatePartBoltGroups(s, bolt, purlin, special, ids);
  };
  // The steps have opposite signs so that both further groups move outward: with sign 1, lap2 400
  // and away 50, the left side gets -400 and -450.
  side(-sign * lap2, -away, left);
  side(sign * lap1, away, right);
  // When the laps differ, only the shorter side keeps its ids for the stays: with laps of 300 and
  // 400 the 400 side is cleared, though its bolts remain.
  if (std::fabs(lap1 - lap2) > 0.01) {
    int* longer = lap2 > lap1 ? left : right;
    longer[0] = longer[1] = 0;
  }
  // 0 hands over the first rows, 2 the second rows and 1 none; any other value leaves boltIds as
  // the caller set it.
  switch (ParamInt<24>(P)) {
    case 0: boltIds[0] = left[0], boltIds[1] = right[0]; break;
    case 1: boltIds[0] = boltIds[1] = 0; break;
    case 2: boltIds[0] = left[1], boltIds[1] = right[1]; break;
    default: break;
  }
}
