// The stay of a sleeve joint: its options and the sleeve's hand-over; see sleeve_stay.h.
#include "applications/qelm-ron/purlin/sleeve_stay.h"

#include <cstring>
#include <string>

#include "applications/qelm-ron/common/parameter_fields.h"
#include "libJointSub/qz_bolt_record.h"

namespace {

void TakeWhenSet(double value, double* field) {
  if (!qz_unset(value)) *field = value;
}

// A record text of the given width, never read past it.
void TakeText(const char* text, size_t width, tools::DString* field) {
  if (text[0]) *field = std::string(text, strnlen(text, width - 1));
}

}  // namespace

void StayOptions::ReadParameters(qz_joint_parameters_s p) {
  TakeWhenSet(ParamDouble<392>(p), &PlateThickness);
  TakeWhenSet(ParamDouble<488>(p), &PlateWidth);
  TakeWhenSet(ParamDouble<584>(p), &PlateDepth);
  TakeWhenSet(ParamDouble<368>(p), &StayPosition);
  TakeWhenSet(ParamDouble<504>(p), &HalfWidthValue);
  TakeWhenSet(ParamDouble<600>(p), &HalfDepthValue);
  TakeWhenSet(ParamDouble<264>(p), &PlateExtra);
  TakeWhenSet(ParamDouble<592>(p), &CleatLength);
  TakeWhenSet(ParamDouble<800>(p), &BoltDiameter);
  TakeText(ParamText<1444>(p), 80, &StayProfile);
  TakeText(ParamText<1524>(p), 80, &CleatKey);
  const double mode = ParamDouble<376>(p);
  for (int m = 0; m <= 3; ++m)
    if (mode == static_cast<double>(m)) Mode = m;
  const double haunch = ParamDouble<728>(p);
  if (haunch == 0.0) HaunchSearchOff = 0;
  if (haunch == 1.0) HaunchSearchOff = 1;
}

cr_Stay::cr_Stay(const qz_joint_s* joint, qz_weld_parameters_s weld) : Weld(weld) {
  if (joint) {
    Joint = *joint;
    JointObjectId = joint->field1;
    SecondaryCount = joint->secondary_count;
  }
}

void cr_Stay::SetSleeveStayBoltId(int index, int id) {
  if (index == 0 || index == 1) SleeveStayBolts[index] = id;
}

int cr_Stay::GetSleeveStayBoltId(int index) const {
  return index == 0 || index == 1 ? SleeveStayBolts[index] : QZ_DEFAULT;
}

bool cr_Stay::InitialiseStay(SleeveTableRow* sleeveRow, ExtendedFirewall* firewallRow, int rafter, int purlin1,
                             int purlin2, bool firewall) {
  RafterId = rafter;
  PurlinId1 = purlin1;
  PurlinId2 = purlin2;
  SleeveRow = sleeveRow;
  FirewallRow = firewallRow;
  if (Options.GetMode() == 0) return true;
  // The stays themselves are not built yet: every Mode makes no stay.
  Firewall = firewall;
  return true;
}
