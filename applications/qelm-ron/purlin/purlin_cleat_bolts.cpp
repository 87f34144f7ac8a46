// The purlin cleat joint's purlin, sleeve, stay and stub bolt groups; see purlin_cleat_bolts.h.
#include "applications/qelm-ron/purlin/purlin_cleat_bolts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/common/text_comparison.h"
#include "applications/qelm-ron/purlin/purlin_cleat_state.h"
#include "applications/qelm-ron/purlin/purlin_shared.h"
#include "applications/qelm-ron/purlin/purlin_sleeve.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"

namespace {

constexpr int kFireRatedSleeveBoltKind = 11110;
constexpr double kStayClearance = 3.0;
constexpr double kStubBoltDiameter = 12.0;
constexpr double kStubBoltTolerance = 2.0;
constexpr double kStubBoltLength = 100.0;

using PartList = std::vector<int>;

// A record cleared to zero, then given the cleared-record values.
qz_screw_parameters_s ClearedBolt() {
  qz_screw_parameters_s bolt;
  std::memset(&bolt, 0, sizeof bolt);
  ClearBoltRecord(&bolt);
  return bolt;
}

double& RowOffset(qz_screw_parameters_s* bolt) { return qz_screw_b_offset(bolt); }
double& BoltX(qz_screw_parameters_s* bolt) { return qz_screw_w_offset(bolt); }

// The code of a stage for purlin `purlin` runs in a call for that purlin, or
// in every call of a joint with one purlin.
bool Guard(int purlin, int index, int twoPurlins) { return (index == purlin && twoPurlins == 1) || twoPurlins == 0; }

// Purlin 1, 0 when the joint has one purlin.
int SecondPurlin(const qz_joint_s* joint) { return joint->secondary_count > 1 ? joint->secondary[1] : 0; }

double Width1(const qz_profile_data_s& p) { return p.dims[1]; }
double Byte40(const qz_profile_data_s& p) { return p.dims[3]; }

// The bolt line across the section part's box at x = a: its first two points
// (raised by zoff across), and the section that the positions are placed in.
struct BoltLine {
  geo_point_s* from = nullptr;
  geo_point_s* to = nullptr;
  qz_screw_section_s section{};
};

BoltLine SectionBoltLine(int part, double a, double h, double zoff) {
  geo_point_s *low = nullptr, *high = nullptr;
  qz_point(&low, a, -h / 2.0 - 10.0, 0.0);
  qz_point(&high, a, h / 2.0 + 10.0, 0.0);
  geo_point_s* points[5] = {};
  qz_part_box_plane_intersection(part, low, high, points);
  BoltLine line;
  line.section = {points[0], points[1], points[2], points[3], points[4]};
  if (points[1]) qz_point_add(&line.from, points[1], 0.0, 0.0, zoff);
  if (points[2]) qz_point_add(&line.to, points[2], 0.0, 0.0, zoff);
  return line;
}

// One group of the purlin bolts with the joint's current bolt settings.
int MakeGroup(const PurlinBoltSetting& s, qz_screw_parameters_s bolt, const BoltLine& line, int first, double length,
              int kind, double extra, const PartList& parts) {
  qz_screw_positions_s positions{};
  qz_screw_section_s section = line.section;
  qz_screw_positions(4, s.joint->primary, first, &bolt, &section, &positions, QZ_DEFAULT_DOUBLE);
  qz_screw_attributes(BoltSizeType(&bolt), qz_screw_diameter(&bolt), length, JointBoltStandard(s.joint),
                      BoltTolerance(&bolt), BoltAssemblyType(&bolt), BoltSlot1(&bolt), BoltSlot2(&bolt),
                      JointBoltGroup(s.joint), kind, extra, BoltThreadIn(&bolt));
  qz_set_bolt_options(BoltOption1(&bolt), BoltOption2(&bolt));
  qz_position(RowOffset(&bolt), 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthMI, 0.0);
  if (!line.from || !line.to) return 0;
  return qz_screws(line.from, line.to, static_cast<int>(parts.size()), parts.data(), positions);
}

PartList Parts(std::initializer_list<int> ids) {
  PartList list;
  for (int id : ids)
    if (id > 0) list.push_back(id);
  return list;
}

// The slot modes of the fire settings whose parts take the slotted holes.
bool CleatSlotted() {
  const PurlinCleatProcessState& state = PurlinCleatState();
  return state.FireRatedMode == 1 && state.FirewallSettings.SlotMode == kSlotModeCleatAndSleeve;
}
bool PurlinsSlotted() {
  const PurlinCleatProcessState& state = PurlinCleatState();
  return state.FireRatedMode == 1 && state.FirewallSettings.SlotMode == kSlotModePurlins;
}

// The cleat's profile as the host's part record gives it.
void CleatProfileText(int cleatPart, char (&text)[QZ_PART_INFO_FINISH - QZ_PART_INFO_PROFILE + 1]) {
  qz_part_info_s record{};
  qz_select_part(cleatPart, &record);
  std::memset(text, 0, sizeof text);
  std::memcpy(text, record.bytes + QZ_PART_INFO_PROFILE, sizeof text - 1);
}

}  // namespace

void PurlinBoltGroupList::Add(int id) {
  if (count < kMaxPurlinBoltGroups) ids[count++] = id;
}

double CleatBoltDistance(const Sleeve& col) {
  const double gap = CleatSlotted() ? PurlinCleatState().FirewallSettings.FireEndGap : col.PurlinEndGap;
  return gap + col.CleatBoltDistance;
}

double SlottedHoleX(double a) {
  const FirewallSettings& fire = PurlinCleatState().FirewallSettings;
  // Half a slot from the plain group, on its own side of the rafter: a purlin running through is there on both
  // sides, so its near-side slots stay beside their plain bolts.
  if ((a > 0.0 && fire.SlotMode == kSlotModePurlins) || (a < 0.0 && fire.SlotMode == kSlotModeCleatAndSleeve))
    return a - fire.SlotLength / 2.0;
  return a + fire.SlotLength / 2.0;
}

std::vector<CleatBoltStation> PurlinCleatBoltStations(const PurlinBoltSetting& s, int stubPart, int cleatPart,
                                                      int index, int twoPurlins) {
  std::vector<CleatBoltStation> stations;
  const Sleeve& col = s.sleeve;
  if (cleatPart <= 0) return stations;
  qz_plane_s C{};
  qz_part_coord_system(cleatPart, &C);
  qz_profile_data_s cleat{};
  qz_profile_data(cleatPart, &cleat);
  // Sleeve type 3 runs the bolt line along the cleat: a welded cleat's own axis (always on it; not listed here),
  // else across at the bolt's x from the cleat's origin less half its length, where a slotted hole moves half a
  // slot toward the rafter centre instead.
  const bool alongCleat = col.SleeveType == 3 && C.origin;
  if (alongCleat && ParamInt<12>(s.parameters) == 1 && cleat.type != 2) return stations;
  const double slot = PurlinCleatState().FirewallSettings.SlotLength;
  auto lineX = [&](double a) { return alongCleat ? C.origin->x + a - ParamDouble<968>(s.parameters) / 2.0 : a; };
  auto slottedX = [&](double a) {
    return lineX(alongCleat ? (a < 0.0 ? a + slot / 2.0 : a - slot / 2.0) : SlottedHoleX(a));
  };
  char cleatProfile[QZ_PART_INFO_FINISH - QZ_PART_INFO_PROFILE + 1];
  CleatProfileText(cleatPart, cleatProfile);
  const bool plate = ParamInt<64>(s.parameters) == 1, longCleat = BeginsWith(cleatProfile, "QELM-RON-WL");
  const int rows = col.RowSpacing > 1.0 && col.SubType != 4 ? 2 : 1;
  const double E = CleatBoltDistance(col);
  // A group at a holes the parts the fire settings slot at their slotted x, the others on its line.
  auto add = [&](int purlin, double a) {
    stations.push_back(
        {purlin, PurlinsSlotted() ? slottedX(a) : lineX(a), CleatSlotted() ? slottedX(a) : lineX(a), CleatSlotted()});
  };
  double x = longCleat ? 0.0 : -s.sign * E;
  for (int r = 0; r < rows; ++r) {
    if (plate) {
      add(0, 0.0);
      continue;
    }
    if (Guard(0, index, twoPurlins)) add(0, x);
    if (stubPart) x = -s.sign * E;
  }
  if (plate || longCleat) return stations;
  for (int r = 0; r < rows; ++r) {
    if (!twoPurlins) {
      // The far side holes the cleat beside purlin 0 (the section it is placed in) or, running through, bolts
      // both on the rafter centre unless the cleat is slotted.
      if (s.throughPurlin)
        add(0, CleatSlotted() ? s.sign * E : 0.0);
      else
        add(-1, s.sign * E);
    } else if (Guard(1, index, twoPurlins)) {
      add(1, s.sign * E);
    }
  }
  return stations;
}

int CreatePurlinBoltGroup(const PurlinBoltSetting& s, qz_screw_parameters_s bolt, double a, double length,
                          int count, const int* parts, int sectionPart, int cleatPart) {
  if (count <= 0 || !parts) return 0;
  const PurlinCleatProcessState& state = PurlinCleatState();
  const qz_joint_parameters_s& P = s.parameters;
  const int first = parts[0];
  qz_plane_s C{};
  qz_profile_data_s cleat{}, sleeve{};
  if (cleatPart) {
    qz_part_coord_system(cleatPart, &C);
    qz_profile_data(cleatPart, &cleat);
  }
  if (s.sleevePart) qz_profile_data(s.sleevePart, &sleeve);

  PartList plain, slotted;
  for (int i = 0; i < count; ++i) {
    const bool slots = state.FireRatedMode == 1 && (parts[i] == state.FireSlotParts[0] || parts[i] == state.FireSlotParts[1]);
    (slots ? slotted : plain).push_back(parts[i]);
  }

  const int ct = s.connectionType;
  double zoff = 0.0;
  if (ct == 11 || ct == 13 || ct == 14) {
    zoff = -(Width1(s.purlin) - Width2(s.purlin)) / 2.0;
    if (s.sleeve.SleeveType == 2 && s.sleevePart) zoff += 2.0 * Byte40(sleeve);
  } else if (ct == 2 || ct == 12) {
    zoff = s.sleeve.SleeveEdge;
  }
  // The bolt line: across the section, or along the cleat of sleeve type 3. A cleat lying along the purlin
  // (bolted, or an angle) takes it up its face from its middle, moved to the bolt's x.
  const bool alongCleat = s.sleeve.SleeveType == 3 && cleatPart && C.origin;
  const bool lyingCleat = alongCleat && (ParamInt<12>(P) != 1 || cleat.type == 2);
  auto line_at = [&](double x) {
    if (alongCleat) {
      BoltLine line = SectionBoltLine(sectionPart ? sectionPart : first, x, Height(s.purlin), zoff);
      if (lyingCleat) {
        const double d = ParamDouble<968>(P), dy = -Height(cleat) / 2.0, dz = Width1(cleat) / 2.0;
        qz_point_add(&line.from, C.origin, x - d / 2.0, dy, dz);
        qz_point_add(&line.to, C.y_point, x - d / 2.0, dy, dz);
      } else {
        line.from = C.origin;
        line.to = C.x_point;
      }
      return line;
    }
    return SectionBoltLine(sectionPart ? sectionPart : first, x, Height(s.purlin), zoff);
  };

  int kind = BoltKind(&bolt);
  if (s.sleeve.SleeveType == 9 && ParamInt<144>(P) == 1 && kind != kMarkedBoltKind) kind = kSleeveType9BoltKind;
  if (sectionPart && count == 1) kind = kMarkedBoltKind;
  double extra = state.FireRatedMode == 1 ? state.FireBoltAllowance : 0.0;
  if (s.sleevePart) extra += Width2(s.purlin);

  int group = 0;
  if (!plain.empty()) group = MakeGroup(s, bolt, line_at(a), first, length, kind, extra, plain);
  if (!slotted.empty()) {
    const double slot = state.FirewallSettings.SlotLength;
    // Along the cleat the bolt itself moves half a slot toward 0: on the lying cleat's line, or on the record
    // along the welded cleat's own axis.
    const double alongX = a < 0.0 ? a + slot / 2.0 : a - slot / 2.0;
    if (alongCleat && !lyingCleat) BoltX(&bolt) += BoltX(&bolt) < 0.0 ? slot / 2.0 : -slot / 2.0;
    a = lyingCleat ? alongX : SlottedHoleX(a);
    qz_screw_parameters_s holes = bolt;
    BoltSlot2(&holes) = slot;
    MakeGroup(s, holes, line_at(a), first, length, kMarkedBoltKind, QZ_DEFAULT_DOUBLE, slotted);
  }
  return group;
}

void BoltPurlinsToCleat(PurlinBoltSetting s, const qz_plane_s& purlinSystem, const Stub& stub, int stubPart,
                        const qz_profile_data_s& cleat, int cleatPart, int index, int twoPurlins,
                        PurlinBoltGroupList* recorded) {
  PurlinCleatProcessState& state = PurlinCleatState();
  const qz_joint_parameters_s& P = s.parameters;
  const int purlin0 = s.joint->secondary[0], purlin1 = SecondPurlin(s.joint);
  Sleeve& col = s.sleeve;
  const double R = GetGapBelowPurlin(s.joint->primary, purlinSystem, s.purlin);
  const double onType3 = col.SleeveType == 3 ? R : 0.0;

  qz_part_info_s cleatRecord{};
  qz_select_part(cleatPart, &cleatRecord);
  char cleatProfile[QZ_PART_INFO_FINISH - QZ_PART_INFO_PROFILE + 1];
  CleatProfileText(cleatPart, cleatProfile);

  qz_screw_parameters_s bolt = ClearedBolt();
  qz_screw_diameter(&bolt) = col.StayBoltDiameter;
  BoltTolerance(&bolt) = DefaultTwoOrThree(col.StayBoltDiameter, QZ_DEFAULT_DOUBLE);
  qz_screw_nw(&bolt) = 1;
  qz_screw_nb(&bolt) = 1;
  qz_screw_lbtyp(&bolt) = 1;
  qz_screw_lwtyp(&bolt) = 1;
  const double firstRow = col.StayHeight + onType3 + (col.SubType == 4 ? col.RowSpacing / 2.0 : 0.0);
  bolt.lb[1] = col.RowSpacing;
  int rows = col.RowSpacing > 1.0 && col.SubType != 4 ? 2 : 1;
  bolt.rw[1] = QZ_DEFAULT_DOUBLE;
  bolt.rb[1] = QZ_DEFAULT_DOUBLE;
  state.FireBoltAllowance = 0.0;
  const bool thirdRow = col.SleeveType == 8 && s.purlin.type == 26 && Height(s.purlin) >= 171.0;
  if (thirdRow) rows = 3;

  if (state.FireRatedMode == 1) {
    BoltKind(&bolt) = kFireRatedSleeveBoltKind;
    if (state.FirewallSettings.SlotMode == kSlotModePurlins) {
      state.FireSlotParts[0] = purlin0;
      state.FireSlotParts[1] = purlin1;
      state.FireBoltAllowance = Width2(s.purlin);
    } else if (state.FirewallSettings.SlotMode == kSlotModeCleatAndSleeve) {
      state.FireSlotParts[0] = cleatPart;
      state.FireSlotParts[1] = s.sleevePart;
      state.FireBoltAllowance = qz_part_info_double(&cleatRecord, 368);
    } else {
      state.FireSlotParts[0] = s.sleevePart;
      state.FireSlotParts[1] = 0;
    }
  }
  // With the cleat and sleeve slotted the purlin ends lie at the fire end gap.
  const double E = CleatBoltDistance(col);
  const bool longCleat = BeginsWith(cleatProfile, "QELM-RON-WL");
  double x = longCleat ? 0.0 : -s.sign * E;
  const double length = 2.0 * Width2(s.purlin) + Width2(cleat) + 40.0;
  const int kindBefore = BoltKind(&bolt);
  auto row_offset = [&](int r) {
    return r == 0 ? firstRow : col.StayHeight + col.RowSpacing + onType3 + (r - 1) * col.RowSpacing;
  };
  // The third row of sleeve type 8 holes the purlin only: kind 100000, the cleat left out.
  auto group = [&](qz_screw_parameters_s b, int r, double at, double len, PartList parts, int section) {
    if (thirdRow && r == 2) {
      BoltKind(&b) = kMarkedBoltKind;
      if (!parts.empty()) parts.pop_back();
    }
    return CreatePurlinBoltGroup(s, b, at, len, static_cast<int>(parts.size()), parts.data(), section, cleatPart);
  };

  PartList parts = Parts({purlin0, s.sleevePart, cleatPart});
  for (int r = 0; r < rows; ++r) {
    RowOffset(&bolt) = row_offset(r);
    if (ParamInt<64>(P) == 1) {
      x = 0.0;
      group(bolt, r, x, length, parts, 0);
      continue;
    }
    if (Guard(0, index, twoPurlins)) recorded->Add(group(bolt, r, x, length, parts, 0));
    if (stubPart) {
      parts = Parts({purlin0, stubPart, cleatPart});
      x = -s.sign * E;
    }
  }

  if (ParamInt<64>(P) != 0 || longCleat) return;
  BoltKind(&bolt) = kindBefore;
  parts = Parts({purlin0, s.sleevePart, cleatPart});
  qz_profile_data_s sleeve{};
  if (s.sleevePart) qz_profile_data(s.sleevePart, &sleeve);
  const double sg = stub.Value0, sp = stub.FirstValue, sl = stub.Value3;
  for (int r = 0; r < rows; ++r) {
    RowOffset(&bolt) = row_offset(r);
    if (!twoPurlins) {
      if (s.throughPurlin) {
        x = s.sign * E;
        // On the rafter centre, where the purlin running on and the cleat both are; with the cleat and sleeve
        // slotted, mirrored on the near side's bolts, so that the slots beside them stay on the cleat.
        const double a = CleatSlotted() ? x : 0.0;
        recorded->Add(group(bolt, r, a, length, parts, 0));
      } else if (s.sleevePart) {
        RowOffset(&bolt) = r * col.RowSpacing + col.StayHeight - col.InPlaneOffset +
                           (Height(sleeve) - Height(s.purlin)) / 2.0 +
                           (col.SleeveType == 3 ? R + col.InPlaneOffset : 0.0);
        x = s.sign * E;
        group(bolt, r, x, Width2(s.purlin) + Width2(cleat) + 40.0, Parts({s.sleevePart, cleatPart}), 0);
      } else if (stubPart) {
        x = s.sign * E;
        if (r == 0) {
          group(bolt, r, x, length, Parts({cleatPart}), purlin0);
        } else {
          group(bolt, r, x, length, Parts({stubPart, cleatPart}), purlin0);
          const double m = sg / 2.0 + sl + sp, o = m - 2.0 * (sg + sp);
          group(bolt, r, s.sign * (E + o), length, Parts({stubPart}), purlin0);
          group(bolt, r, s.sign * (E + o + sg), length, Parts({stubPart}), purlin0);
        }
      } else {
        RowOffset(&bolt) = r * col.RowSpacing + col.StayHeight + onType3;
        x = s.sign * E;
        group(bolt, r, x, length, Parts({cleatPart}), purlin0);
      }
    } else {
      if (r == 0) {
        x = -x;
        if (!parts.empty()) parts[0] = purlin1;
      }
      if (Guard(1, index, twoPurlins)) recorded->Add(group(bolt, r, x, length, parts, 0));
    }
    if (stubPart && !parts.empty()) parts = Parts({parts[0], stubPart, cleatPart});
  }
}

double SleeveBoltLength(const qz_profile_data_s& purlin) {
  return 2.0 * Width2(purlin) + 40.0;
}

void BoltSleeveToPurlins(PurlinBoltSetting s, int index, int twoPurlins, int sleeveGroups[2]) {
  PurlinCleatProcessState& state = PurlinCleatState();
  const qz_joint_parameters_s& P = s.parameters;
  const Sleeve& col = s.sleeve;
  const int purlin0 = s.joint->secondary[0], purlin1 = SecondPurlin(s.joint);
  const double xb = col.SleeveLength / 2.0 - col.EndDistance;

  qz_screw_parameters_s bolt = ClearedBolt();
  qz_screw_diameter(&bolt) = col.StayBoltDiameter;
  BoltTolerance(&bolt) = QZ_DEFAULT_DOUBLE;
  int kind = TruncatedInt(ParamDouble<736>(P)) == 1 && !s.sleevePart ? kMarkedBoltKind : QZ_DEFAULT;
  const int columns = col.BoltColumns;
  int rows = col.BoltRows;
  qz_screw_lbtyp(&bolt) = 1;
  bolt.lb[1] = col.RowSpacing;
  bolt.rw[1] = QZ_DEFAULT_DOUBLE;
  bolt.rb[1] = QZ_DEFAULT_DOUBLE;
  state.FireBoltAllowance = 0.0;
  if (state.FireRatedMode == 1) {
    kind = kFireRatedSleeveBoltKind;
    state.FireBoltAllowance = Width2(s.purlin);
  }
  const bool extraRow = col.SleeveType == 8 && s.purlin.type == 26 && Height(s.purlin) >= 171.0;
  if (extraRow) {
    bolt.lb[2] = bolt.lb[1];
    ++rows;
  }
  qz_screw_lwtyp(&bolt) = 1;
  bolt.lw[1] = col.ColumnSpacing;
  const double length = SleeveBoltLength(s.purlin);
  qz_screw_nw(&bolt) = 1;
  qz_screw_nb(&bolt) = 1;

  // One end of the sleeve: a group per row and column from x0; the first
  // row's group in the end's outer column becomes the recorded one.
  auto end = [&](double x0, const PartList& parts, int* recordedId) {
    if (columns == 2 && x0 > 0.0) x0 -= col.ColumnSpacing;
    double y = col.StayHeight;
    for (int r = 0; r < rows && r < 100; ++r) {
      double x = x0;
      for (int c = 0; c < columns && c < 100; ++c) {
        qz_screw_parameters_s b = bolt;
        RowOffset(&b) = y;
        BoltKind(&b) = extraRow && r >= 2 ? kMarkedBoltKind : kind;
        const int id = CreatePurlinBoltGroup(s, b, x, length, static_cast<int>(parts.size()), parts.data(), 0, 0);
        x += bolt.lw[c + 1];
        if (r == 0 && ((c == 0 && x <= 0.0) || (c == columns - 1 && x > 0.0))) *recordedId = id;
      }
      y += bolt.lb[r + 1];
    }
  };

  if (Guard(0, index, twoPurlins)) end(-s.sign * xb, Parts({purlin0, s.sleevePart}), &sleeveGroups[0]);
  if (twoPurlins && Guard(1, index, twoPurlins))
    end(s.sign * xb, Parts({purlin1, s.sleevePart}), &sleeveGroups[1]);
  if (!twoPurlins && s.throughPurlin) {
    const double cut = ParamDouble<976>(P);
    if (qz_unset(cut) || !(xb + col.StayBoltDiameter / 2.0 > cut))
      end(s.sign * xb, Parts({purlin0, s.sleevePart}), &sleeveGroups[1]);
  }
}

void BoltPurlinsAtStays(PurlinBoltSetting s, const qz_plane_s& purlinSystem, int index, int twoPurlins,
                        int sleeveGroups[2]) {
  const PurlinCleatProcessState& state = PurlinCleatState();
  const qz_joint_parameters_s& P = s.parameters;
  const Sleeve& col = s.sleeve;
  const int purlin0 = s.joint->secondary[0], purlin1 = SecondPurlin(s.joint);
  const int SM = TruncatedInt(ParamDouble<376>(P));
  const int T = TruncatedInt(ParamDouble<752>(P));
  const int FM = TruncatedInt(ParamDouble<344>(P));
  const double xb = col.SleeveLength / 2.0 - col.EndDistance;
  const double slot = state.FirewallSettings.SlotLength;
  double d = ParamDouble<368>(P);
  if ((ParamDouble<736>(P) != 0.0 || ParamInt<0>(P) == 2) && (qz_unset(d) || d == xb)) return;
  if (qz_unset(d)) d = xb - slot / 2.0;

  qz_screw_parameters_s bolt = ClearedBolt();
  qz_screw_diameter(&bolt) = col.StayBoltDiameter;
  BoltTolerance(&bolt) = QZ_DEFAULT_DOUBLE;
  BoltKind(&bolt) = kMarkedBoltKind;
  bolt.lb[1] = col.RowSpacing;
  bolt.lw[1] = col.ColumnSpacing;
  qz_screw_nw(&bolt) = 1;
  qz_screw_nb(&bolt) = 1;
  if (FM == 1) BoltSlot2(&bolt) = slot;
  const double length = 2.0 * Width2(s.purlin) + 40.0;
  const double cut = ParamDouble<976>(P);
  const double limit = qz_unset(cut) ? 0.0 : cut;
  const double clearance = col.StayBoltDiameter + kStayClearance;
  const bool fireSides = FM == 1 && SM > 0;
  const double O = purlinSystem.origin ? purlinSystem.origin->x : 0.0;
  const double X = purlinSystem.x_point ? purlinSystem.x_point->x : 0.0;
  // A hole of purlin 0 goes only where the purlin is: clear of both its ends by the clearance, or within the
  // reach of its cut-back past the rafter.
  const double low = std::min(O, X), high = std::max(O, X);
  auto onPurlin0 = [&](double at) {
    return (at - clearance > low && at + clearance < high) || std::fabs(at) + clearance < limit;
  };

  auto make = [&](double x, double rowOffset, const PartList& parts) {
    qz_screw_parameters_s b = bolt;
    RowOffset(&b) = rowOffset;
    return CreatePurlinBoltGroup(s, b, x, length, static_cast<int>(parts.size()), parts.data(), 0, 0);
  };
  // Rows k = 0, 1 at column 12 and column 12 + column 10, row 0 only when SM
  // is 0; `made` decides each row's group, and in fire mode with stay sides a
  // second group at row offset column 12 follows where it was made.
  auto rows = [&](double x, const PartList& parts, int* recordedId, auto made, bool movesAway) {
    for (int k = 0; k < 2; ++k) {
      if (k == 0 && SM != 0) continue;
      if (movesAway && fireSides) x += x < 0.0 ? -slot / 2.0 : slot / 2.0;
      if (!made(x)) continue;
      *recordedId = make(x, col.StayHeight + k * col.RowSpacing, parts);
      if (fireSides) make(x, col.StayHeight, parts);
    }
  };

  if (Guard(0, index, twoPurlins)) {
    if (SM == 1 || SM == 3 || (SM == 0 && T == 1)) {
      double x = -d;
      if (fireSides) x -= s.sign * slot / 2.0;
      if (T == 1 && SM == 0 && FM == 0 && s.sign == -1) x += slot;
      rows(x, Parts({purlin0}), &sleeveGroups[0], onPurlin0, false);
    }
    if (SM == 1 || SM == 2 || (SM == 0 && T == 1)) {
      double x = d;
      if (fireSides) x -= s.sign * slot / 2.0;
      if (T == 1 && SM == 0 && FM == 1 && s.sign == 1) x -= slot;
      rows(x, Parts({purlin0}), &sleeveGroups[0], onPurlin0, false);
    }
  }
  if (twoPurlins && SM < 3 && Guard(1, index, twoPurlins))
    rows(s.sign * d, Parts({purlin1}), &sleeveGroups[1], [](double) { return true; }, true);
}

int CreateStubBolts(const geo_point_s* P1, const geo_point_s* P2, const Stub& stub, qz_joint_s* joint, int stubPart) {
  const double sg = stub.Value0, sp = stub.FirstValue, sq = stub.SecondValue, sl = stub.Value3;
  geo_point_s *B1 = nullptr, *B2 = nullptr;
  qz_point_add(&B1, P1, 0.0, 0.0, sq);
  qz_point_add(&B2, P2, 0.0, 0.0, sq);
  const double m = sg / 2.0 + sl + sp;
  qz_screw_parameters_s bolt = ClearedBolt();
  qz_screw_nw(&bolt) = 1;
  qz_screw_nb(&bolt) = 4;
  qz_screw_lwtyp(&bolt) = 0;
  qz_screw_lbtyp(&bolt) = 1;
  qz_screw_diameter(&bolt) = kStubBoltDiameter;
  BoltTolerance(&bolt) = kStubBoltTolerance;
  BoltX(&bolt) = 0.0;
  RowOffset(&bolt) = 0.0;
  bolt.lw[1] = 0.0;
  bolt.rw[1] = 0.0;
  bolt.rb[1] = 0.0;
  bolt.lb[1] = sg;
  bolt.lb[2] = m - 2.0 * (sg + sp);
  bolt.lb[3] = sg;
  qz_screw_positions_s positions{};
  qz_screw_placing(3, stubPart, 0, &bolt, nullptr, &positions, QZ_DEFAULT_DOUBLE);
  qz_screw_attributes(BoltSizeType(&bolt), kStubBoltDiameter, kStubBoltLength, JointBoltStandard(joint),
                      kStubBoltTolerance, BoltAssemblyType(&bolt), BoltSlot1(&bolt), BoltSlot2(&bolt),
                      JointBoltGroup(joint), kMarkedBoltKind, BoltOtherLength(&bolt), BoltThreadIn(&bolt));
  qz_position(sp, 0.0, kInPlaneMI, 0.0, kRotationOB, 0.0, kDepthMI, 0.0);
  return qz_screws(B1, B2, 1, &stubPart, positions);
}
