// Test entries for the ties and struts.
#include "tests/harness/ties_harness_entries.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/member_checks.h"
#include "applications/qelm-ron/common/member_ordering.h"
#include "applications/qelm-ron/common/number_lists.h"
#include "applications/qelm-ron/common/table_records.h"
#include "applications/qelm-ron/ties/bay_checks.h"
#include "applications/qelm-ron/ties/bay_ordering.h"
#include "applications/qelm-ron/ties/bay_tie_run.h"
#include "applications/qelm-ron/ties/diagonal_bracing.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "applications/qelm-ron/ties/nut_washer_plates.h"
#include "applications/qelm-ron/ties/purlin_strut.h"
#include "applications/qelm-ron/ties/strut_cleats.h"
#include "applications/qelm-ron/ties/strut_rows.h"
#include "applications/qelm-ron/ties/strut_runs.h"
#include "applications/qelm-ron/ties/tie_end_joint.h"
#include "applications/qelm-ron/ties/wire_rope_bracing.h"
#include "applications/qelm-ron/ties/wire_ropes.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"
#include "tests/harness/harness_picks.h"

namespace {

// The bay's members as the tie macros read them.
struct Bay {
  int rafters[2] = {0, 0};
  int purlins[100] = {0};
};

Bay ReadBay(int macro) {
  Bay bay;
  qz_get_macro_input_first(macro, 1, &bay.rafters[0]);
  qz_get_macro_input_first(macro, 2, &bay.rafters[1]);
  int id = 0;
  while (bay.purlins[0] < 99 && qz_get_macro_input_item(macro, 3, bay.purlins[0] + 1, &id))
    bay.purlins[++bay.purlins[0]] = id;
  return bay;
}

int IntAttribute(int macro, const char* name, int absent) {
  int v = QZ_DEFAULT;
  qz_get_attribute_int(name, macro, &v);
  return v == QZ_DEFAULT ? absent : v;
}

double DoubleAttribute(int macro, const char* name) {
  double v = QZ_DEFAULT_DOUBLE;
  qz_get_attribute_double(name, macro, &v);
  return v == QZ_DEFAULT_DOUBLE ? 0.0 : v;
}

// A part picked twice (a rafter or column as both, or as a purlin or rail too, a purlin or rail twice): refused
// before anything is made (harness_picks.h). member names inputs 1 and 2, across input 3's parts. True when refused.
bool RefuseBayPickedTwice(const qz_macro_s* macro, const Bay& bay, const char* member, const char* across) {
  std::vector<int> picks = {bay.rafters[0], bay.rafters[1]};
  picks.insert(picks.end(), bay.purlins + 1, bay.purlins + 1 + bay.purlins[0]);
  return RefusePartPickedTwice(macro, picks, [&](int k) {
    return k < 2 ? std::string(k == 0 ? "the first " : "the second ") + member
                 : std::string(across) + " " + std::to_string(k - 1);
  });
}

}  // namespace

int HarnessStrutCleats91(qz_macro_s* macro) {
  Bay bay = ReadBay(macro->id);
  if (RefuseBayPickedTwice(macro, bay, "column", "rail")) return 0;
  const int n = bay.purlins[0];
  static int table[kStrutCleatPositions * kStrutCleatSlots];
  static int ties[kTiePositions * kTieSlots];
  for (int& c : table) c = 0;
  for (int& t : ties) t = 0;
  int wire[kTieSlots] = {1};
  double at = DoubleAttribute(macro->id, "harness_at");
  {
    qz_plane_s saved{};
    qz_get_current_plane_points(&saved);
    SetBayWorkPlane(bay.rafters[0], bay.purlins[1]);
    // Measured from the first column toward the second, as the tie run measures its positions.
    if (PartOrigin(bay.rafters[1])->z < PartOrigin(bay.rafters[0])->z) at = -at;
    // As the tie run does, before anything is made: rails too far apart across for their cleat refuse the bay.
    if (const int b = PairOffItsStrutCleat(bay.rafters, bay.purlins, at)) {
      std::printf("pair %d: the cleat does not hold the tie's end\n", b);
      qz_set_plane(saved.origin, saved.x_point, saved.y_point);
      qz_joint_message(kMsgRailsTooFarAcross, 1);
      return 0;
    }
    for (int b = 1; b < n; ++b) {
      wire[b] = 1;
      const geo_point_s* o1 = PartOrigin(bay.purlins[b]);
      const geo_point_s* o2 = PartOrigin(bay.purlins[b + 1]);
      geo_point_s *p1 = nullptr, *p2 = nullptr;
      qz_point(&p1, o1->x, o1->y, at);
      qz_point(&p2, o2->x, o2->y, at);
      qz_line_s line{p1, p2};
      int facing = 0, side = kNoStrutCleat, cleat = 0;
      if (PartProfile(bay.purlins[b + 1]).type == 23) {
        facing =
            GetPurlinPairFacing(bay.purlins[b], bay.purlins[b + 1], bay.purlins[1], bay.purlins[n], bay.rafters[0]);
        cleat = CreateStrutCleat(bay.purlins[b], bay.purlins[b + 1], &line, facing, &side);
      }
      // The tie run's wire flags with no "Wire" list: every purlin of a pair 1.
      const int slot = side == kCleatOnLowerRail ? b : b + 1;
      wire[slot] = 1;
      if (cleat) table[slot] = cleat;
      qz_part_attributes("CR\\1", "WK\\1", "TIE", "S275", 99, 0);
      qz_position(0, 0, 0, 0, 1, 0, 0, 0);
      ties[b] = qz_beam("QELM-RON-DXFM", line.p1, line.p2);
      std::printf("pair %d facing %d side %d cleat %d tie %d\n", b, facing, side, cleat, ties[b]);
    }
    qz_set_plane(saved.origin, saved.x_point, saved.y_point);
  }
  // As the bay ties macro goes on: the tie-end sub-joints of the one position (straight ties, no spacing or inset,
  // a wall bay), then the cleats' bolts.
  Tie tie{};
  tie.count = 1;
  tie.tieKind = 'T';
  std::printf("tie_end_joints=%d\n", CreateBayTieEndJoints(bay.purlins, tie, ties, table, wire, 1, macro->id, kBayWall));
  BoltStrutCleats(bay.purlins, &tie, table);
  return 1;
}

int HarnessStrutRuns98(qz_macro_s* macro) {
  const Bay bay = ReadBay(macro->id);
  if (RefuseBayPickedTwice(macro, bay, "rafter", "purlin")) return 0;
  const double length = GetBayLength(bay.rafters, bay.purlins[1]);
  std::printf("bay_length=%.3f\n", length);
  const int refusal = CreateStrutRuns(bay.rafters, bay.purlins, length, nullptr, macro->id);
  std::printf("strut_runs=%d\n", refusal);
  if (refusal == 0) return 1;
  // Shown as the strut rows show it: a table the runs need fails the run; nothing was made.
  if (refusal == kMsgTiledRoofTable)
    SetJointFailed(refusal);
  else
    qz_joint_message(refusal, 1);
  return 0;
}

int HarnessTieEndJoint99(qz_macro_s* macro) {
  const int m = macro->id;
  char kind[80] = {};
  qz_get_attribute_string("harness_kind", m, kind, sizeof kind);
  const int id = CreateTieEndJoint(IntAttribute(m, "harness_purlin", 0), IntAttribute(m, "harness_below", 0),
                                   IntAttribute(m, "harness_above", 0), IntAttribute(m, "harness_cleat", 0),
                                   DoubleAttribute(m, "harness_offset"), DoubleAttribute(m, "harness_inset"), kind[0],
                                   m, IntAttribute(m, "harness_bay", 0), IntAttribute(m, "harness_wire", 0));
  std::printf("tie_end_joint=%d\n", id);
  return id ? 1 : 0;
}

int HarnessBayOrdering100(qz_macro_s* macro) {
  Bay bay = ReadBay(macro->id);
  double slope = 0.0;
  const int kind = OrderBayPurlins(bay.rafters, bay.purlins, IntAttribute(macro->id, "harness_order_flag", 1), &slope,
                                   IntAttribute(macro->id, "tietype", 0));
  std::string order, facing;
  const int n = bay.purlins[0];
  for (int i = 1; i <= n; ++i) order += (i > 1 ? " " : "") + std::to_string(bay.purlins[i]);
  for (int i = 1; i < n; ++i)
    facing += (i > 1 ? " " : "") + std::to_string(GetPurlinPairFacing(bay.purlins[i], bay.purlins[i + 1],
                                                                      bay.purlins[1], bay.purlins[n], bay.rafters[0]));
  std::printf("kind=%d\nslope=%.3f\norder=%s\nfacing=%s\n", kind, slope, order.c_str(), facing.c_str());
  std::printf("perpendicular=%d\n", CheckBayMembersPerpendicular(bay.rafters, bay.purlins));
  std::printf("bay_length=%.3f\n", GetBayLength(bay.rafters, bay.purlins[1]));
  std::printf("same_depth=%d\n", CheckSameProfileType(bay.purlins, kind));
  std::printf("eaves_beam=%d\n", HasEavesBeam(bay.purlins));
  return 1;
}

namespace {

std::string TextAttribute(int macro, const char* name) {
  char text[80] = {};
  qz_get_attribute_string(name, macro, text, sizeof text);
  return text;
}

int RunWireRopeBracing(int m) {
  std::istringstream words(TextAttribute(m, "harness_bolts"));
  std::vector<int> list;
  for (int id = 0; words >> id;) list.push_back(id);
  list.push_back(0);
  const int refusal = CreateWireRopeBracing(list.data(), m);
  std::printf("wire_rope_bracing=%d\n", refusal);
  return refusal == 0 ? 1 : 0;
}

// PlaceWireRopes answers nothing: what the ropes came to is read from the run (harness_answers.h).
int RunWireRopes(int m) {
  Bay bay = ReadBay(m);
  double slope = 0.0;
  OrderBayPurlins(bay.rafters, bay.purlins, 1, &slope, 0);
  const double length = GetBayLength(bay.rafters, bay.purlins[1]);
  std::printf("bay_length=%.3f\n", length);
  int pairs[kIndexListSize + 1] = {0};
  ParseIndexList(TextAttribute(m, "harness_wire").c_str(), bay.purlins[0], pairs);
  PlaceWireRopes(pairs, bay.purlins, bay.rafters, length, IntAttribute(m, "harness_ties", 0), m,
                 IntAttribute(m, "harness_spacing", 0));
  return 1;
}

// The holes found, none among them, are the flow's result; a part the model does not hold has none to look for.
int RunHolesNear(int m) {
  std::vector<BoltHoleEntry> entries(kBoltHoleEntries);
  const std::string kind = TextAttribute(m, "harness_kind");
  const int part = IntAttribute(m, "harness_part", 0);
  int type = 0;
  if (!qz_get_object_type(part, &type)) {
    std::printf("holes_near: no part %d\n", part);
    return 0;
  }
  const int n = FindBoltHolesNear(part, DoubleAttribute(m, "harness_at"), DoubleAttribute(m, "harness_tolerance"),
                                  kind.empty() ? 'W' : kind[0], entries.data());
  std::printf("holes=%d first=%d\n", n, entries[0].id);
  for (int i = 0; i < n; ++i)
    std::printf("hole %d %d %.3f %.3f %.3f\n", entries[i].id, entries[i].index, entries[i].x, entries[i].y,
                entries[i].z);
  std::printf("wire_hole=%d\n", PickWireHole(n, entries.data()));
  return n >= 0 ? 1 : 0;
}

int RunPurlinStrut(int m) {
  int a = 0, b = 0;
  qz_get_macro_input_first(m, 1, &a);
  qz_get_macro_input_first(m, 2, &b);
  qz_set_global_plane();
  geo_point_s* at = nullptr;
  qz_point(&at, DoubleAttribute(m, "harness_x"), DoubleAttribute(m, "harness_y"), DoubleAttribute(m, "harness_z"));
  const int strut = CreatePurlinStrut(a, b, IntAttribute(m, "tietype", 0), at, m);
  std::printf("purlin_strut=%d\n", strut);
  return strut < 0 ? 0 : 1;
}

// BoltAxisEndPoints answers 1 whatever it found: its result is the points, left as they were when the group has no
// such bolt or its axis meets no part.
int RunBoltAxis(int m) {
  qz_set_global_plane();
  geo_point_s *entry = nullptr, *exit = nullptr;
  qz_point(&entry, 0, 0, 0);
  qz_point(&exit, 0, 0, 0);
  const geo_point_s* before[2] = {entry, exit};
  const int answered =
      BoltAxisEndPoints(IntAttribute(m, "harness_group", 0), &entry, &exit, IntAttribute(m, "harness_index", 1));
  std::printf("entry %.3f %.3f %.3f exit %.3f %.3f %.3f\n", entry->x, entry->y, entry->z, exit->x, exit->y, exit->z);
  const bool found = entry != before[0] || exit != before[1];
  if (!found) std::printf("bolt_axis: no end points\n");
  return answered && found ? 1 : 0;
}

// A plate at the point harness_x/_y/_z, laid level with its x toward the point harness_toward_x/_y/_z, so that it
// turns with the model. 0 when no plate was made.
int RunRoundPlate(int m, bool nut) {
  qz_set_global_plane();
  const double x = DoubleAttribute(m, "harness_x"), y = DoubleAttribute(m, "harness_y"),
               z = DoubleAttribute(m, "harness_z");
  const double dx = DoubleAttribute(m, "harness_toward_x") - x, dy = DoubleAttribute(m, "harness_toward_y") - y;
  geo_point_s *origin = nullptr, *xPoint = nullptr, *yPoint = nullptr, *at = nullptr;
  qz_point(&origin, x, y, z);
  qz_point(&xPoint, x + dx, y + dy, z);
  qz_point(&yPoint, x - dy, y + dx, z);
  qz_set_plane(origin, xPoint, yPoint);
  qz_point(&at, 0, 0, 0);
  const double r = DoubleAttribute(m, "harness_r"), t = DoubleAttribute(m, "harness_t");
  const int plate = nut ? CreateNutPlate(at, r, t) : CreateWasherPlate(at, r, t);
  std::printf("%s=%d\n", nut ? "nut_plate" : "washer_plate", plate);
  return plate ? 1 : 0;
}

}  // namespace

int HarnessBracing94(qz_macro_s* macro) {
  const int m = macro->id;
  const std::string flow = TextAttribute(m, "harness_flow");
  if (flow == "strut_rows") {
    const int refusal = PlaceStrutRows(m);
    std::printf("strut_rows=%d\n", refusal);
    return refusal == 0 ? 1 : 0;
  }
  if (flow == "wire_rope_bracing") return RunWireRopeBracing(m);
  if (flow == "purlin_strut") return RunPurlinStrut(m);
  if (flow == "wire_ropes") return RunWireRopes(m);
  if (flow == "holes_near") return RunHolesNear(m);
  if (flow == "bolt_axis") return RunBoltAxis(m);
  if (flow == "nut_plate" || flow == "washer_plate") return RunRoundPlate(m, flow == "nut_plate");
  // A flow the entry does not know ran nothing.
  std::printf("no such flow: '%s'\n", flow.c_str());
  return 0;
}
