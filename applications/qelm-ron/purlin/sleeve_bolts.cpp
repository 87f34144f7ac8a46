// The sleeve joint's bolts: the sleeve bolt rows, firewall groups, sleeve-end
// bolts, the stub's bolts and the bolted cleat's plates and bolts; see
// sleeve_class.h.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "applications/qelm-ron/common/bolt_groups.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cleat_tables.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/hole_bolts.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/member_back_marks.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/common/table_file.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/purlin/cleat_seat.h"
#include "applications/qelm-ron/purlin/sleeve_class.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_dstring_forms.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// The cleat direction of a cleat standing upright on the rafter (1 lies along the purlin).
constexpr int kUprightCleatDirection = 2;
constexpr int kFirewallBoltKind = 11110;

// A cleared record with the given counts, layout codes 1 and 1.
qz_screw_parameters_s RowRecord(double diameter) {
  qz_screw_parameters_s bolt;
  std::memset(&bolt, 0, sizeof bolt);
  ClearBoltRecordCr(&bolt);
  qz_screw_nw(&bolt) = 1;
  qz_screw_nb(&bolt) = 1;
  qz_screw_lwtyp(&bolt) = 1;
  qz_screw_lbtyp(&bolt) = 1;
  qz_screw_diameter(&bolt) = diameter;
  BoltTolerance(&bolt) = DefaultTwoOrThreeCr(diameter, QZ_DEFAULT_DOUBLE);
  return bolt;
}

double& AlongOffset(qz_screw_parameters_s* bolt) { return qz_screw_w_offset(bolt); }
double& StartOffset(qz_screw_parameters_s* bolt) { return qz_screw_b_offset(bolt); }

}  // namespace

int cr_Sleeve::CreateBoltRow(qz_screw_parameters_s r, double x, double length, int count, const int* given,
                             int boxPart) {
  std::vector<int> parts;
  for (int i = 0; i < count; ++i) {
    const int id = given[i];
    if (firewall && (id == firewallRow.ExcludedPart1 || id == firewallRow.ExcludedPart2)) continue;
    parts.push_back(id);
  }
  const int reference = count > 0 ? given[0] : 0;
  const double h = Height();
  geo_point_s *p = nullptr, *q = nullptr;
  qz_point(&p, x, -h / 2.0 - 10.0, 0.0);
  qz_point(&q, x, -h / 2.0 - 10.0 + h + cleatEdgeDistance, 0.0);
  geo_point_s* box[5] = {};
  qz_part_box_plane_intersection(boxPart ? boxPart : reference, p, q, box);
  const double off = OffsetForProfileType(sleeveType, firstPurlinData, currentRow.SleeveEdge);
  geo_point_s *from = nullptr, *to = nullptr;
  if (box[1]) qz_point_add(&from, box[1], 0.0, 0.0, off);
  if (box[2]) qz_point_add(&to, box[2], 0.0, 0.0, off);
  qz_screw_section_s section{box[0], from, to, box[3], box[4]};
  qz_screw_positions_s positions{};
  qz_screw_positions(4, Rafter(), reference, &r, &section, &positions, QZ_DEFAULT_DOUBLE);
  if (boxPart && count == 1) BoltKind(&r) = kMarkedBoltKind;
  double extra = firewall ? firewallRow.BoltOffset : 0.0;
  if (sleevePart) extra += firstPurlinData.dims[2];
  qz_screw_attributes(BoltSizeType(&r), qz_screw_diameter(&r), length, boltStandard.c_str(), BoltTolerance(&r),
                      BoltAssemblyType(&r), BoltSlot1(&r), BoltSlot2(&r), joint->group, BoltKind(&r), extra,
                      BoltThreadIn(&r));
  qz_set_bolt_options(BoltOption1(&r), BoltOption2(&r));
  qz_position(StartOffset(&r), 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthMI, 0.0);
  if (parts.empty() || !from || !to) return 0;
  // The along offset places the bolts from the cut plane along the purlin.
  return qz_screws(from, to, static_cast<int>(parts.size()), parts.data(), positions);
}

double cr_Sleeve::GetHalfFirewallWidth(double width, int sense) {
  return sense == 1 ? -width / 2.0 : sense == 2 ? width / 2.0 : 0.0;
}

bool cr_Sleeve::CreateFirewallVariant(qz_screw_parameters_s bolt, double x, int member, double length, int part,
                                      int sense) {
  AlongOffset(&bolt) += GetHalfFirewallWidth(firewallRow.FirewallWidth, sense);
  BoltKind(&bolt) = kMarkedBoltKind;
  BoltOtherLength(&bolt) = QZ_DEFAULT_DOUBLE;
  const double h = Height();
  geo_point_s *p = nullptr, *q = nullptr;
  qz_point(&p, x, -h / 2.0 - 10.0, 0.0);
  qz_point(&q, x, h / 2.0 + 10.0, 0.0);
  geo_point_s* box[5] = {};
  qz_part_box_plane_intersection(member, p, q, box);
  SleeveBoltGroupSpec spec{};
  spec.box = {box[0], box[1], box[2], box[3], box[4]};
  spec.dz = OffsetForProfileType(sleeveType, firstPurlinData, currentRow.SleeveEdge);
  spec.joint = joint;
  spec.bolt = bolt;
  spec.partCount = 1;
  spec.parts = &part;
  spec.member = member;
  spec.length = length;
  // The holes are slots as long as the firewall is wide (the plain firewall table's slot length fills the same
  // field): set half the width off the bolt they free, each slot reaches back to that bolt.
  spec.slot2 = firewallRow.FirewallWidth;
  CreateSleeveBoltGroup(spec);
  return true;
}

bool cr_Sleeve::CreateFirewallBolts(qz_screw_parameters_s bolt, double x, int member, double length) {
  if (!firewall) return false;
  bool result = true;
  const int kind = firewallRow.Kind;
  if ((kind == 3 || kind == 4) && cleatPart) result = CreateCleatFirewallBolts(bolt, x, member, length);
  if ((kind == 2 || kind == 4) && sleevePart && result) result = CreateSleeveFirewallBolts(bolt, x, member, length);
  if (kind == 1 && result) result = CreatePurlinFirewallBolts(bolt, x, member, length);
  return result;
}

// Towards 0 by half the width, made only where the bolt lies within the cleat's reach along the purlins: its x
// extent in the sleeve plane. A cleat lying along the purlins is drawn from its +x end (origin) to its -x end (x
// point), so the extent is theirs; an upright cleat's origin and x point stand one above the other on the rafter
// centre, and its extent is its leg's across the bolts (measured at its system's points, no bolt would ever lie
// beyond them, and the rows, which leave the cleat out, would cross its leg undrilled).
bool cr_Sleeve::CreateCleatFirewallBolts(qz_screw_parameters_s bolt, double x, int member, double length) {
  const double s = AlongOffset(&bolt), d = qz_screw_diameter(&bolt) / 2.0;
  geo_extrema_s box{};
  qz_part_extrema(cleatPart, &box);
  const bool within = s > 0.0 ? x + s + d < box.xmax : x + s - d > box.xmin;
  if (within) CreateFirewallVariant(bolt, x, member, length, cleatPart, s > 0.0 ? 1 : 2);
  return true;
}

// Towards 0 by half the width.
bool cr_Sleeve::CreateSleeveFirewallBolts(qz_screw_parameters_s bolt, double x, int member, double length) {
  return CreateFirewallVariant(bolt, x, member, length, sleevePart, AlongOffset(&bolt) > 0.0 ? 1 : 2);
}

// Away from 0 by half the width; with the sleeve bolts on the rafter centre
// line (no offset to go away from) by the side: minus on side 1, else plus.
bool cr_Sleeve::CreatePurlinFirewallBolts(qz_screw_parameters_s bolt, double x, int member, double length) {
  const int sense = CentresSleeveBolts() ? (sideSign == 1 ? 1 : 2) : AlongOffset(&bolt) > 0.0 ? 2 : 1;
  return CreateFirewallVariant(bolt, x, member, length, member, sense);
}

void cr_Sleeve::CreateSleeveBoltRow(qz_screw_parameters_s* bolt, double length, int count, const int* parts) {
  const double along = sideSign * (currentRow.CleatBoltDistance + currentRow.PurlinEndGap);
  if (!firewall || firewallRow.Kind == 1) {
    AlongOffset(bolt) = along;
    CreateBoltRow(*bolt, 0.0, length, count, parts);
    if (firewall) CreateFirewallBolts(*bolt, sideSign * firewallRow.FirewallWidth, FirstPurlin(), length);
    return;
  }
  AlongOffset(bolt) = along - sideSign * firewallRow.FirewallWidth;
  CreateBoltRow(*bolt, 0.0, length, count, parts);
  AlongOffset(bolt) = along;
  CreateFirewallBolts(*bolt, sideSign * firewallRow.FirewallWidth, FirstPurlin(), length);
}

bool cr_Sleeve::CreateSleeveBolts() {
  const SleeveTableRow& row = currentRow;
  qz_screw_parameters_s bolt = RowRecord(row.StayBoltDiameter);
  StartOffset(&bolt) = row.StayHeight;
  bolt.lb[1] = row.RowSpacing;
  bolt.rw[1] = QZ_DEFAULT_DOUBLE;
  bolt.rb[1] = QZ_DEFAULT_DOUBLE;
  const int rows = GetSleeveBoltRowCount();
  firewallRow.BoltOffset = 0.0;
  AlongOffset(&bolt) = CentresSleeveBolts() ? 0.0 : GetSleeveBoltOffset();
  const int keptKind = BoltKind(&bolt);
  if (firewall) {
    BoltKind(&bolt) = kFirewallBoltKind;
    if (firewallRow.Kind == 1) {
      firewallRow.ExcludedPart1 = FirstPurlin();
      firewallRow.ExcludedPart2 = SecondPurlin();
      firewallRow.BoltOffset = firstPurlinData.dims[2];
    } else if (firewallRow.Kind == 3 || firewallRow.Kind == 4) {
      // The rows leave out what the kind's own groups slot: kind 3 the cleat alone, kind 4 the sleeve as well.
      // The kind-3 sleeve gets no firewall group, so the rows drill it: left out there too, no bolt of the joint
      // would find a hole in it, and the sleeve-end group through it alone would go through nothing.
      firewallRow.ExcludedPart1 = cleatPart;
      firewallRow.ExcludedPart2 = firewallRow.Kind == 4 ? sleevePart : 0;
      qz_part_info_s record{};
      qz_select_part(cleatPart, &record);
      firewallRow.BoltOffset = qz_part_info_double(&record, 368);
    } else {
      firewallRow.ExcludedPart1 = sleevePart;
      firewallRow.ExcludedPart2 = 0;
    }
  }
  const double L = 2.0 * firstPurlinData.dims[2] + cleatData.dims[2] + 40.0;
  auto baseParts = [&] {
    std::vector<int> parts{FirstPurlin()};
    if (sleevePart) parts.push_back(sleevePart);
    parts.push_back(cleatPart);
    return parts;
  };
  std::vector<int> parts = baseParts();
  for (int i = 0; i < rows; ++i) {
    CreateBoltRow(bolt, 0.0, L, static_cast<int>(parts.size()), parts.data());
    if (firewall) CreateFirewallBolts(bolt, 0.0, FirstPurlin(), L);
    if (!oneSided && stubPart) {
      parts = {FirstPurlin(), stubPart, cleatPart};
      AlongOffset(&bolt) = -sideSign * (row.CleatBoltDistance + row.PurlinEndGap);
    }
    if (i == 0) {
      StartOffset(&bolt) = row.StayHeight + row.RowSpacing;
    } else if (StepsLaterBoltRows()) {
      BoltKind(&bolt) = kMarkedBoltKind;
      StartOffset(&bolt) += row.RowSpacing;
      if (!parts.empty()) parts.pop_back();
    }
  }
  BoltKind(&bolt) = keptKind;
  StartOffset(&bolt) = row.StayHeight;
  parts = baseParts();
  if (oneSided || CentresSleeveBolts()) return true;
  const double along = sideSign * (row.CleatBoltDistance + row.PurlinEndGap);
  for (int i = 0; i < rows; ++i) {
    if (PurlinCount() == 2) {
      if (i == 0) AlongOffset(&bolt) = -AlongOffset(&bolt);
      parts[0] = SecondPurlin();
      CreateBoltRow(bolt, 0.0, L, static_cast<int>(parts.size()), parts.data());
      if (firewall) CreateFirewallBolts(bolt, 0.0, SecondPurlin(), L);
    } else if (longPurlinEnds || endFitting) {
      CreateSleeveBoltRow(&bolt, L, static_cast<int>(parts.size()), parts.data());
    } else if (sleevePart) {
      StartOffset(&bolt) = i * row.RowSpacing + row.StayHeight - row.InPlaneOffset + (sleeveData.dims[0] - Height()) / 2.0;
      AlongOffset(&bolt) = along;
      const int two[2] = {sleevePart, cleatPart};
      const double length = firstPurlinData.dims[2] + cleatData.dims[2] + 40.0;
      CreateBoltRow(bolt, 0.0, length, 2, two);
      if (firewall) CreateFirewallBolts(bolt, 0.0, FirstPurlin(), length);
    } else if (stubPart && parts.size() == 2) {
      AlongOffset(&bolt) = along;
      CreateBoltRow(bolt, 0.0, L, 1, &cleatPart, FirstPurlin());
      if (firewall) CreateFirewallBolts(bolt, 0.0, FirstPurlin(), L);
    } else if (stubPart && parts.size() == 3) {
      const double e = stubTableLength / 2.0 + stubLength + stubRow.FirstValue;
      const double f = e - 2.0 * (stubTableLength + stubRow.FirstValue);
      const int two[2] = {stubPart, cleatPart};
      AlongOffset(&bolt) = along;
      CreateBoltRow(bolt, 0.0, L, 2, two, FirstPurlin());
      if (firewall) CreateFirewallBolts(bolt, 0.0, FirstPurlin(), L);
      AlongOffset(&bolt) = sideSign * (row.CleatBoltDistance + row.PurlinEndGap + f);
      CreateBoltRow(bolt, 0.0, L, 1, &stubPart, FirstPurlin());
      if (firewall) CreateFirewallBolts(bolt, 0.0, FirstPurlin(), L);
      AlongOffset(&bolt) = sideSign * (row.CleatBoltDistance + row.PurlinEndGap + f + stubTableLength);
      CreateBoltRow(bolt, 0.0, L, 1, &stubPart, FirstPurlin());
      if (firewall) CreateFirewallBolts(bolt, 0.0, FirstPurlin(), L);
    } else {
      StartOffset(&bolt) = i * row.RowSpacing + row.StayHeight;
      AlongOffset(&bolt) = along;
      CreateBoltRow(bolt, 0.0, L, 1, &cleatPart, FirstPurlin());
    }
    if (stubPart) {
      const int first = parts[0];
      parts = {first, stubPart, cleatPart};
    }
    if (i == 0) StartOffset(&bolt) = row.StayHeight + row.RowSpacing;
  }
  return true;
}

bool cr_Sleeve::CreateSleeveEndBolts() {
  if (!sleevePart && !sleeveEndBoltOption) return true;
  SleeveTableRow& row = currentRow;
  if (firewall) row.EndDistance = firewallRow.EndDistance;
  qz_screw_parameters_s bolt = RowRecord(row.StayBoltDiameter);
  BoltKind(&bolt) = sleeveEndBoltOption && !sleevePart ? kMarkedBoltKind : QZ_DEFAULT;
  if (firewall && qz_unset(BoltKind(&bolt))) {
    BoltKind(&bolt) = kFirewallBoltKind;
    firewallRow.BoltOffset = firstPurlinData.dims[2];
  } else {
    firewallRow.BoltOffset = 0.0;
  }
  StartOffset(&bolt) = row.StayHeight;
  bolt.lb[1] = row.RowSpacing;
  bolt.lw[1] = row.ColumnSpacing;
  bolt.rw[1] = QZ_DEFAULT_DOUBLE;
  bolt.rb[1] = QZ_DEFAULT_DOUBLE;
  const int keptKind = BoltKind(&bolt);
  const double keptStart = StartOffset(&bolt);
  const double L = 2.0 * firstPurlinData.dims[2] + 40.0;
  auto startOffsetAlong = [&](double sense) {
    double o = sense * sideSign * (row.SleeveLength / 2.0 - row.EndDistance);
    if (row.BoltColumns == 2 && o > 0.0) o -= row.ColumnSpacing;
    return o;
  };
  // One end: rows by columns; each place makes its group by `make` (which
  // may leave g as it was) and the first row's group at the sleeve-end
  // distance becomes the stay group.
  auto end = [&](double sense, int member, int stayIndex, auto make) {
    StartOffset(&bolt) = keptStart;
    int g = 0;
    for (int r = 0; r < row.BoltRows; ++r) {
      double o = startOffsetAlong(sense);
      for (int c = 0; c < row.BoltColumns; ++c) {
        AlongOffset(&bolt) = o;
        make(o, &g);
        if (firewall) CreateFirewallBolts(bolt, 0.0, member, L);
        o += bolt.lw[c + 1];
        if (r == 0 && ((c == 0 && !(o > 0.0)) || (c == row.BoltColumns - 1 && o > 0.0))) stayBoltGroups[stayIndex] = g;
      }
      StartOffset(&bolt) += bolt.lb[r + 1];
    }
  };
  std::vector<int> parts{FirstPurlin()};
  if (sleevePart) parts.push_back(sleevePart);
  auto throughParts = [&](double, int* g) {
    *g = CreateBoltRow(bolt, 0.0, L, static_cast<int>(parts.size()), parts.data());
  };
  end(-1.0, FirstPurlin(), 0, throughParts);
  BoltKind(&bolt) = keptKind;
  StartOffset(&bolt) = keptStart;
  if (PurlinCount() == 2) {
    parts[0] = SecondPurlin();
    end(+1.0, SecondPurlin(), 1, throughParts);
  } else {
    end(+1.0, FirstPurlin(), 1, [&](double o, int* g) {
      if (!longPurlinEnds && !endFitting) {
        if (sleevePart && (!firewall || (firewallRow.Kind != 2 && firewallRow.Kind != 4))) {
          qz_screw_parameters_s alone = bolt;
          BoltKind(&alone) = kMarkedBoltKind;
          *g = CreateBoltRow(alone, 0.0, L, 1, &sleevePart);
        }
        return;
      }
      qz_screw_parameters_s moved = bolt;
      if (endFitting && firewall) AlongOffset(&moved) = o + (o > 0.0 ? 1.0 : -1.0) * firewallRow.FirewallWidth;
      *g = CreateBoltRow(moved, 0.0, L, static_cast<int>(parts.size()), parts.data());
    });
  }
  BoltKind(&bolt) = keptKind;
  return true;
}

bool cr_Sleeve::CreateMemberBolts() {
  // The member bolting mode is 0 unless a firm's step sets it.
  if (memberBoltingMode == 1 || memberBoltingMode == 3) BoltLeftMember();
  if (memberBoltingMode == 2 || (memberBoltingMode == 3 && PurlinCount() > 1)) BoltRightMember();
  return true;
}

void cr_Sleeve::GetLeftRightMembers(int* left, int* right) {
  *left = *right = FirstPurlin();
  if (PurlinCount() < 2) return;
  geo_extrema_s box{};
  qz_part_extrema(FirstPurlin(), &box);
  const bool firstNear = std::fabs(box.xmin) < std::fabs(box.xmax);
  const int nearer = firstNear ? FirstPurlin() : SecondPurlin(), farther = firstNear ? SecondPurlin() : FirstPurlin();
  *left = box.xmax < 0.0 ? farther : nearer;
  *right = box.xmax < 0.0 ? nearer : farther;
}

bool cr_Sleeve::BoltLeftMember() {
  int left = 0, right = 0;
  GetLeftRightMembers(&left, &right);
  return CreateMemberFlangeBolt(left);
}

bool cr_Sleeve::BoltRightMember() {
  int left = 0, right = 0;
  GetLeftRightMembers(&left, &right);
  return CreateMemberFlangeBolt(right);
}

bool cr_Sleeve::CreateMemberFlangeBolt(int member) {
  CrWorkPlaneKeeper keeper;
  geo_extrema_s box{};
  qz_part_extrema(member, &box);
  const bool atStart = std::fabs(box.xmin) >= std::fabs(box.xmax);
  SetPlaneToPart(member);
  qz_part_extrema(member, &box);
  const double x = atStart ? box.xmin + 30.0 : box.xmax - 30.0;
  BackMarkLines marks{};
  FillBackMarkRecord(static_cast<ManufacturerCode>(GetData()->GetManufacturerCode()), member, &marks);
  geo_point_s* at = nullptr;
  qz_point(&at, x, box.ymax, box.zmin + marks.firstFlange);
  qz_screw_parameters_s bolt;
  std::memset(&bolt, 0, sizeof bolt);
  InitBoltRecord(&bolt, 16.0);
  qz_screw_diameter(&bolt) = GetData()->GetFlangeBoltDiameter();
  BoltKind(&bolt) = kMarkedBoltKind;
  CreateFlangeBoltsOrJoinHole(member, at, box.ymax - box.ymin, bolt, 0, nullptr, "8.8XOX");
  return true;
}

bool cr_Sleeve::CreateStubBolts(geo_point_s* start, geo_point_s* end) {
  const double b = stubRow.SecondValue, tl = stubTableLength, so = stubRow.FirstValue;
  geo_point_s *from = nullptr, *to = nullptr;
  qz_point(&from, start->x, start->y, start->z + b);
  qz_point(&to, end->x, end->y, end->z + b);
  const double x0 = tl / 2.0 + stubLength + so;
  qz_screw_parameters_s bolt;
  std::memset(&bolt, 0, sizeof bolt);
  ClearBoltRecordCr(&bolt);
  qz_screw_nw(&bolt) = 1;
  qz_screw_nb(&bolt) = 4;
  qz_screw_lwtyp(&bolt) = 0;
  qz_screw_lbtyp(&bolt) = 1;
  qz_screw_diameter(&bolt) = 12.0;
  BoltTolerance(&bolt) = 2.0;
  qz_screw_w_offset(&bolt) = 0.0;
  qz_screw_b_offset(&bolt) = 0.0;
  bolt.lw[1] = 0.0;
  bolt.rw[1] = 0.0;
  bolt.rb[1] = 0.0;
  bolt.lb[1] = tl;
  bolt.lb[2] = x0 - 2.0 * (tl + so);
  bolt.lb[3] = tl;
  const qz_screw_positions_s positions = LayoutGridPositions(stubPart, &bolt);
  qz_screw_attributes(BoltSizeType(&bolt), 12.0, 100.0, boltStandard.c_str(), 2.0, BoltAssemblyType(&bolt),
                      BoltSlot1(&bolt), BoltSlot2(&bolt), joint->group, kMarkedBoltKind, BoltOtherLength(&bolt),
                      BoltThreadIn(&bolt));
  qz_position(so, 0.0, kInPlaneMI, 0.0, kRotationOB, 0.0, kDepthMI, 0.0);
  return qz_screws(from, to, 1, &stubPart, positions) != 0;
}

bool cr_Sleeve::ReadCleatBlock(TableSource* source) {
  char name[kTableTextSize] = {};
  std::strncpy(name, cleatProfile.c_str(), sizeof name - 1);
  const ManufacturerCode code = static_cast<ManufacturerCode>(GetData()->GetManufacturerCode());
  const bool found = LoadCleatData(code, name, &cleatBlock, source) == 0;
  // Only a matching row's record is used: the reader writes each head it reads straight into the block, so a row
  // it refused, or the last row of a table without this cleat, would leave its plate thickness there for the
  // stiffener to stand on (a line cut short lifted it 80 mm up the cleat). Without a row the block holds zeros.
  if (!found) cleatBlock = Cleat{};
  cleatProfile = name;
  return found;
}

void cr_Sleeve::SetDefaultCleatDimensions() {
  cleatBlock.FirstValue = 2.0 * (currentRow.PurlinEndGap + currentRow.CleatBoltDistance);
  cleatBlock.ColumnBoltPosition = 35.0;
  cleatBlock.ColumnBoltDiameter = currentRow.StayBoltDiameter;
  cleatBlock.ColumnBoltTolerance = DefaultTwoOrThreeCr(currentRow.StayBoltDiameter, QZ_DEFAULT_DOUBLE);
  cleatBlock.TabThickness = 0.0;
  cleatBlock.PointCount = 0;
  if (!qz_unset(cleatDimension1)) cleatBlock.FirstValue = cleatDimension1;
  if (!qz_unset(cleatDimension2)) cleatBlock.ColumnBoltPosition = cleatDimension2;
  if (qz_unset(cleatDimension1) && qz_unset(cleatDimension2)) SetJointWarning(550);
}

bool cr_Sleeve::BoltCleat() {
  if (cleatProfile.is_empty()) cleatProfile = currentRow.CleatName;
  const double d = GetPurlinToRafterGap(Rafter(), firstPurlinSystem, firstPurlinData);
  TableSource source;
  bool found = ReadCleatBlock(&source);
  if (found) {
    if (!qz_unset(cleatDimension1)) cleatBlock.FirstValue = cleatDimension1;
    if (!qz_unset(cleatDimension2)) cleatBlock.ColumnBoltPosition = cleatDimension2;
    // An upright cleat's rafter bolts pass through the tab the record outlines: a tab that holds none of them
    // (mirrored, or shifted by a stray field) is no cleat of the table, and the joint goes on as without its row.
    if (cleatDirection == kUprightCleatDirection && OutlinesAPlate(cleatBlock) &&
        !TabHoldsHoles(cleatBlock, source, cleatProfile.c_str(), RafterBoltHoles(cleatBlock, cleatData.dims[2]))) {
      found = false;
      cleatBlock = Cleat{};
    }
  }
  if (!found) SetDefaultCleatDimensions();
  // An upright cleat takes its rafter bolts through the plate its table row outlines; with no row, or a row that
  // outlines no plate (no points, or no thickness), bolts at the built spacing would stand beside the upright leg,
  // through neither cleat nor rafter.
  if ((!found || !OutlinesAPlate(cleatBlock)) && cleatDirection == kUprightCleatDirection) {
    if (found)
      ReportBadTable(source.path.c_str(), source.line,
                     "the row of %s outlines no plate for the upright cleat's rafter bolts: none made",
                     cleatProfile.c_str());
    SetJointWarning(551);
    return true;
  }
  if (!CreateCleats(d)) SetJointWarning(551);
  return true;
}

void cr_Sleeve::GetCleatHoleOffsets(double* dy, qz_plane_s c, const char* name, double* dz) {
  const double t = cleatData.dims[2], w = cleatData.dims[1];
  *dy = c.origin ? c.origin->y : 0.0;
  const double oz = c.origin ? c.origin->z : 0.0;
  *dz = std::strncmp(name, "TRN-KIJ", 7) == 0 || std::strncmp(name, "TRN-CIJ", 7) == 0 ? oz - t : w / 2.0 + oz - t;
  if (sleeveType == 3 && std::strstr(name, "FLM-QUAV")) {
    *dy = (c.x_point ? c.x_point->y : 0.0) - cleatLength;
    *dz -= cleatData.dims[6];
  }
  // The plate and the rafter bolts go through the cleat's foot: half its height below the origin of a cleat lying
  // on the rafter, plate or none (at the origin they stood 25 mm clear of a 150 cleat's foot and the rafter).
  if (cleatBlock.PointCount == 0 || CleatLiesAlong(c)) *dy -= cleatData.dims[0] / 2.0;
}

bool cr_Sleeve::CreateCleats(double) {
  qz_plane_s r{};
  qz_part_coord_system(Rafter(), &r);
  const bool upright = r.origin && r.y_point && std::fabs(r.y_point->y - r.origin->y) > 0.1;
  qz_plane_s c{};
  qz_part_coord_system(cleatPart, &c);
  tools::DString name;
  qz_part_profile_dstring(cleatPart, name);
  qz_plane_s kept{};
  qz_get_current_plane_points(&kept);
  double dy = 0.0, dz = 0.0;
  GetCleatHoleOffsets(&dy, c, name.c_str(), &dz);
  geo_point_s* reference = nullptr;
  qz_point(&reference, 0.0, 0.0, 0.0);
  if (GetCleatReferencePoint(Rafter(), cleatPart, reference)) dy = -reference->z;
  geo_point_s *o = nullptr, *x = nullptr, *y = nullptr;
  qz_point(&o, 0.0, 0.0, dz);
  qz_point(&x, 1000.0, 0.0, dz);
  qz_point(&y, 0.0, 0.0, 1000.0);
  qz_set_plane(o, x, y);
  // This plane's z is the sleeve plane's -y while dy is measured along its +y:
  // the depth offsets take -dy, else the plate and the rafter bolts land
  // mirrored about the purlin axis, above the cleat and clear of the rafter.
  const double depth = -dy;
  const int n = std::min(cleatBlock.PointCount, static_cast<int>(kTablePairCount));
  if (n > 0) {
    qz_polygon_s polygon{};
    for (int i = 0; i < n && i < QZ_POLYGON_MAX; ++i)
      qz_point(&polygon.points[polygon.count++], cleatBlock.OutlineA[i], cleatBlock.OutlineB[i], 0.0);
    qz_part_attributes("", UnsetStartNumberText(), "CLEAT", joint->texts20[0], joint->group, joint->field6);
    qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationHI, 0.0, kDepthHI, depth);
    const int plate = qz_polygon_plate(cleatBlock.TabThickness, &polygon);
    if (!qz_part_union(plate, cleatPart)) std::printf("qz_part_union FAILED\n");
  } else {
    SetCleatSpread();
  }
  const double a = cleatBlock.FirstValue;
  qz_screw_parameters_s bolt;
  std::memset(&bolt, 0, sizeof bolt);
  ClearBoltRecordCr(&bolt);
  qz_screw_diameter(&bolt) = cleatBlock.ColumnBoltDiameter;
  BoltTolerance(&bolt) = cleatBlock.ColumnBoltTolerance;
  qz_screw_nw(&bolt) = std::fabs(a) > 0.1 && !oneSided ? 2 : 1;
  qz_screw_lwtyp(&bolt) = 2;
  if (qz_screw_nw(&bolt) == 1) qz_screw_w_offset(&bolt) = -a / 2.0;
  bolt.lw[1] = a;
  qz_screw_nb(&bolt) = 1;
  qz_screw_lbtyp(&bolt) = 1;
  qz_screw_b_offset(&bolt) = 0.0;
  bolt.lb[1] = 0.0;
  bolt.rw[1] = 0.0;
  bolt.rb[1] = 0.0;
  LayoutGridPositions(Rafter(), &bolt);
  if (cleatBoltStandard.is_empty()) cleatBoltStandard = joint->text80;
  if (cleatConnection == 2) BoltAssemblyType(&bolt) = 1;
  qz_screw_attributes(BoltSizeType(&bolt), qz_screw_diameter(&bolt), 100.0, cleatBoltStandard.c_str(),
                      BoltTolerance(&bolt), BoltAssemblyType(&bolt), BoltSlot1(&bolt), BoltSlot2(&bolt), joint->group,
                      BoltKind(&bolt), BoltOtherLength(&bolt), BoltThreadIn(&bolt));
  qz_set_bolt_options(BoltOption1(&bolt), BoltOption2(&bolt));
  qz_position(cleatBlock.ColumnBoltPosition, 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthHI, depth);
  int twin = 0;
  FindTwinPartCr(Rafter(), &twin);
  bool result;
  if (twin <= 0)
    result = BoltCleatToRafter(bolt, depth);
  else if (upright)
    result = BoltCleatToUprightTwins(twin, bolt, o);
  else
    result = BoltCleatToFlatTwins(twin, bolt);
  qz_set_plane(kept.origin, kept.x_point, kept.y_point);
  return result;
}

bool cr_Sleeve::BoltCleatToRafter(qz_screw_parameters_s bolt, double depth) {
  if (cleatConnection == 1) return true;
  const qz_screw_positions_s positions = LayoutGridPositions(Rafter(), &bolt);
  qz_position(cleatBlock.ColumnBoltPosition, 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthHI, depth);
  BoltKind(&bolt) = QZ_DEFAULT;
  qz_screw_attributes(BoltSizeType(&bolt), qz_screw_diameter(&bolt), 100.0, cleatBoltStandard.c_str(),
                      BoltTolerance(&bolt), BoltAssemblyType(&bolt), BoltSlot1(&bolt), BoltSlot2(&bolt), joint->group,
                      BoltKind(&bolt), BoltOtherLength(&bolt), BoltThreadIn(&bolt));
  const double t = cleatData.dims[2], s = cleatBlock.OutlineSpread;
  geo_point_s *from = nullptr, *to = nullptr;
  qz_point(&from, 0.0, t, 0.0);
  qz_point(&to, 0.0, -s, 0.0);
  const int parts[2] = {Rafter(), cleatPart};
  qz_screws(from, to, 2, parts, positions);
  return true;
}

bool cr_Sleeve::BoltCleatToUprightTwins(int twin, qz_screw_parameters_s bolt, geo_point_s* origin) {
  const double a = cleatBlock.FirstValue, t = cleatData.dims[2], s = cleatBlock.OutlineSpread;
  geo_extrema_s box{};
  qz_part_extrema(Rafter(), &box);
  geo_point_s *p = nullptr, *q = nullptr;
  qz_point(&p, origin->x - a / 2.0, origin->y + (t - s) / 2.0, origin->z + box.zmax + 50.0);
  qz_point(&q, origin->x - a / 2.0, origin->y + (t - s) / 2.0, origin->z + box.zmin - 50.0);
  qz_polygon_s hits{};
  double at = 0.0;
  qz_part_with_line_cut(Rafter(), p, q, &hits, &at);
  const int first = hits.count > 0 ? Rafter() : twin, other = first == Rafter() ? twin : Rafter();
  qz_screw_nw(&bolt) = 1;
  const qz_screw_positions_s positions = LayoutGridPositions(Rafter(), &bolt);
  auto group = [&](double x, int member) {
    geo_point_s *from = nullptr, *to = nullptr;
    qz_point(&from, x, t, 0.0);
    qz_point(&to, x, -s, 0.0);
    const int parts[2] = {member, cleatPart};
    return qz_screws(from, to, 2, parts, positions) != 0;
  };
  return group(-a / 2.0, first) && group(a / 2.0, other);
}

bool cr_Sleeve::BoltCleatToFlatTwins(int twin, qz_screw_parameters_s bolt) {
  const double t = cleatData.dims[2], s = cleatBlock.OutlineSpread;
  const qz_screw_positions_s positions = LayoutGridPositions(Rafter(), &bolt);
  qz_plane_s r{}, w{};
  qz_part_coord_system(Rafter(), &r);
  qz_part_coord_system(twin, &w);
  const bool twinFirst = r.origin && w.origin && w.origin->z > r.origin->z;
  const int parts[3] = {twinFirst ? twin : Rafter(), twinFirst ? Rafter() : twin, cleatPart};
  geo_point_s *from = nullptr, *to = nullptr;
  qz_point(&from, 0.0, t, 0.0);
  qz_point(&to, 0.0, -s, 0.0);
  return qz_screws(from, to, 3, parts, positions) != 0;
}
