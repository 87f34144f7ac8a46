// The stay's bolts: one at the rafter end through the stay and its landing,
// one at the purlin end through the purlin, the stay and, where it reaches,
// the sleeve; see sleeve_stay.h.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "applications/qelm-ron/common/bolt_groups.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/hole_bolts.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/member_back_marks.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/purlin/sleeve_stay.h"
#include "applications/qelm-ron/purlin/stay_bolt_record.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"

namespace {

constexpr int kStayBoltKind = 110;
constexpr int kMarkedHoleKind = 100000;
constexpr int kMaxBoltedParts = 4;
constexpr JointMessageId kMsgNoPurlinBackMarks = 101161;

// Strictly between the part's x extrema.
bool InsideAlongX(int part, double x) {
  geo_extrema_s box{};
  qz_part_extrema(part, &box);
  return x > box.xmin && x < box.xmax;
}

}  // namespace

void cr_Stay::StayBoltSettings(qz_screw_parameters_s* b) {
  qz_screw_attributes(BoltSizeType(b), qz_screw_diameter(b), 100.0, BoltStandard.c_str(), BoltTolerance(b),
                      BoltAssemblyType(b), BoltSlot1(b), BoltSlot2(b), PartInteger, BoltKind(b), BoltOtherLength(b),
                      BoltThreadIn(b));
  qz_set_bolt_options(BoltOption1(b), BoltOption2(b));
}

int cr_Stay::FindBoltedPurlin(qz_line_s* line) {
  if (std::fabs(line->p2->x) > std::fabs(line->p1->x)) std::swap(line->p1, line->p2);
  if (!PurlinId2) return PurlinId1;
  const double x = line->p1->x;
  if (InsideAlongX(PurlinId1, x)) return PurlinId1;
  if (InsideAlongX(PurlinId2, x)) return PurlinId2;
  std::printf("Error In Stay Bolts to purlin.\n");
  return 0;
}

int cr_Stay::CollectBoltedParts(int* parts, int purlin, int stay, const geo_point_s* first, const geo_point_s*) {
  // On a firewall joint the bolt leaves out a part the firewall groups slot: the purlins for kind 1, the sleeve for
  // kinds 2 and 4. Their slots lie only at the sleeve bolts, so it does so only where it takes the place of the
  // sleeve-end bolt it replaces, at the sleeve's own stay position; anywhere else it drills them as a plain joint
  // does: left out there, the part the bolt crosses would have no hole.
  const bool fire = Firewall && FirewallRow && UseSleeveStayPosition && ReplacedSleeveBolt(purlin) != 0;
  const int kind = fire ? FirewallRow->Kind : 0;
  const bool purlinAllowed = kind != 1;
  const bool sleeveAllowed = kind != 2 && kind != 4;
  int count = 0;
  const bool beyondSleeve = SleevePartId == 0 || Options.StayRow()->PurlinOffset > SleeveRow->SleeveLength / 2.0;
  if (beyondSleeve) {
    if (purlinAllowed) parts[count++] = purlin;
    parts[count++] = stay;
    return count;
  }
  if (purlin == PurlinId1 ? InsideAlongX(PurlinId1, first->x) && purlinAllowed : purlinAllowed)
    parts[count++] = purlin;
  parts[count++] = stay;
  if (sleeveAllowed) parts[count++] = SleevePartId;
  return count;
}

int cr_Stay::ReplacedSleeveBolt(int purlin) const {
  const char type = Options.StayRow()->StayType;
  if (type != 'B' && type != 'K') return 0;
  return SleeveStayBolts[SecondaryCount <= 1 || purlin == PurlinId1 ? 0 : 1];
}

int cr_Stay::StayGroupTakenAt(int side) const {
  // The purlin under the stay's purlin end, as FindBoltedPurlin finds it (a second purlin only where the first
  // does not hold the end).
  const double x = (side == 1 ? -1.0 : 1.0) * Options.StayRow()->PurlinOffset;
  const int purlin = PurlinId2 && !InsideAlongX(PurlinId1, x) && InsideAlongX(PurlinId2, x) ? PurlinId2 : PurlinId1;
  return ReplacedSleeveBolt(purlin);
}

int cr_Stay::BoltStayToPurlin(int stay, qz_line_s* line, int) {
  const int purlin = FindBoltedPurlin(line);
  const Stay* row = Options.StayRow();
  double diameter = row->BoltDiameter, tolerance = row->BoltTolerance;
  const int replaced = ReplacedSleeveBolt(purlin);
  if (row->StayType == 'B' || row->StayType == 'K') {
    diameter = SleeveRow->StayBoltDiameter;
    tolerance = DefaultTwoOrThreeCr(diameter, QZ_DEFAULT_DOUBLE);
  }
  if (!purlin) return 0;
  qz_screw_parameters_s bolt = StayBoltRecord(diameter, tolerance);
  BoltKind(&bolt) = PurlinBoltFlag ? kStayBoltKind : kMarkedHoleKind;
  if (Firewall && FirewallRow) BoltOtherLength(&bolt) = FirewallRow->BoltOffset;
  qz_screw_positions_s positions{};
  qz_screw_placing(3, stay, 0, &bolt, nullptr, &positions, QZ_DEFAULT_DOUBLE);
  StayBoltSettings(&bolt);
  const bool kl = row->StayType == 'K' || row->StayType == 'L';
  qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthHI, kl ? -row->DepthOffset : 0.0);
  int parts[kMaxBoltedParts] = {};
  const int count = CollectBoltedParts(parts, purlin, stay, line->p1, line->p2);
  const int group = qz_screws(line->p1, line->p2, count, parts, positions);
  // The sleeve's own group goes only once its replacement exists.
  if (group && replaced) qz_delete_object(replaced);
  return group;
}

bool cr_Stay::BoltStayToRafterPlate(int stay, qz_line_s line, int side) {
  // The landing the stay's end was set out from, whichever side of the rafter centre it stands on.
  const int plate = LandingOfSide(side);
  if (plate <= 0) {
    std::printf("Error In Rafter Stay Plate Bolts.\n");
    return false;
  }
  const Stay* row = Options.StayRow();
  qz_screw_parameters_s bolt = StayBoltRecord(row->BoltDiameter, row->BoltTolerance);
  qz_screw_positions_s positions{};
  qz_screw_placing(3, plate, 0, &bolt, nullptr, &positions, QZ_DEFAULT_DOUBLE);
  StayBoltSettings(&bolt);
  qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthHI, 0.0);
  if (std::fabs(line.p2->x) < std::fabs(line.p1->x)) std::swap(line.p1, line.p2);
  const int parts[2] = {stay, plate};
  return qz_screws(line.p1, line.p2, 2, parts, positions) != 0;
}

int cr_Stay::PurlinWithBackMarks(qz_line_s* line, BackMarkLines* marks) {
  const int purlin = FindBoltedPurlin(line);
  if (!FillBackMarkRecord(GetData()->GetManufacturerCode(), purlin, marks)) {
    ShowJointMessage(kMsgNoPurlinBackMarks);
    return 0;
  }
  return purlin;
}

bool cr_Stay::CreateWebBoltsToPurlin(qz_line_s line) {
  BackMarkLines marks{};
  const int purlin = PurlinWithBackMarks(&line, &marks);
  if (!purlin) return false;
  // A firewall's bolts sit in from the stay's end by half its stub bolt offset.
  const double length = qz_line_length(line.p1, line.p2);
  const double f = Firewall && FirewallRow && length > 0.0 ? FirewallRow->StubBoltOffset / 2.0 / length : 0.0;
  geo_point_s* at = nullptr;
  qz_point(&at, line.p1->x + (line.p2->x - line.p1->x) * f, line.p1->y + (line.p2->y - line.p1->y) * f,
             line.p1->z + (line.p2->z - line.p1->z) * f);
  const double gauges[2] = {marks.firstLine, marks.secondLine};
  CreateWebBoltsWhereNoHole(purlin, at, GetData()->GetBoltDiameter(), 0.0, 0.0, gauges);
  return true;
}

bool cr_Stay::CreateMemberBoltsToPurlin(qz_line_s line) {
  BackMarkLines marks{};
  const int purlin = PurlinWithBackMarks(&line, &marks);
  if (!purlin) return false;
  // Measured from the purlin's nearer end inwards, the distance lands at the
  // stay point's own x in the purlin's system, whichever end that is.
  AddMemberBoltGroup(purlin, line.p1, marks.firstLine, kMarkedHoleKind, 0, nullptr, GetData()->GetBoltStandard(),
                     GetData()->GetBoltDiameter(), 0.0, GetData()->GetPackerProfile());
  return true;
}
