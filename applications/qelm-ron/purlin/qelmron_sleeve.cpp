// The firm's sleeve joint; see qelmron_sleeve.h.
#include "applications/qelm-ron/purlin/qelmron_sleeve.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "libJointSub/qz_bolt_record.h"

namespace {

// Builds joint 120 by running the base class's creation with this firm's rules supplied as
// overrides. SleeveJoint120 constructs the sleeve, which makes and owns its stay, then sets the
// manufacturer code on both data providers and the tolerance before Create() starts the work.
// Choices read from the parameter record, such as stayKind, wait in members until a later override
// uses them.
constexpr int kFirmSleeveCode = 111;
constexpr double kJointTolerance = 4.01;

}  // namespace

Qelmron_Stay::Qelmron_Stay(const qz_joint_s* joint, qz_weld_parameters_s weld, qz_joint_parameters_s parameters)
    : cr_Stay(joint, weld) {
  const double sides = ParamDouble<376>(parameters);
  // The range is tested before truncation, so 3.9 gives mode 3, while 4.0, -1.0 and an unset value
  // leave the mode as it was.
  if (!qz_unset(sides) && sides >= 0.0 && sides < 4.0) GetOptions()->SetMode(static_cast<int>(sides));
}

Qelmron_Sleeve::Qelmron_Sleeve(qz_joint_s* joint, qz_weld_parameters_s weld, qz_joint_parameters_s parameters)
    : cr_Sleeve(joint, weld, parameters) {
  // A stay that cannot be allocated leaves the sleeve without one.
  stay = new (std::nothrow) Qelmron_Stay(joint, weld, parameters);
  SetSleevePrefix("SA");
}

Qelmron_Sleeve::~Qelmron_Sleeve() { delete stay; }

bool Qelmron_Sleeve::InitialiseFromRecord(qz_joint_parameters_s p) {
  // The base result is passed on unchanged, and the stay kind and finish are set even when it is
  // false.
  const bool result = cr_Sleeve::InitialiseFromRecord(p);
  if (ParamDouble<296>(p) == 2.0) stayKind = 2;
  SetFinishFromRecord(ParamInt<40>(p));
  return result;
}

void Qelmron_Sleeve::SetFinishFromRecord(int value) { SetFinishCode(value == 2 ? 2 : value == 3 ? 4 : 3); }

bool Qelmron_Sleeve::CopyStayOptions(qz_joint_s* context) {
  if (!stay) return true;
  StayOptions* options = stay->GetOptions();
  // Reads at most 19 characters, so a text with no terminator among them is cut there.
  auto text = [&](int i) { return std::string(context->texts20[i], strnlen(context->texts20[i], 19)); };
  if (context->texts20[2][0]) options->SetDetailNumbering(text(2));
  if (context->texts20[3][0]) options->SetStaySecondNumbering(text(3));
  if (context->texts20[4][0]) options->SetStayFirstNumbering(text(4));
  return true;
}

bool Qelmron_Sleeve::CheckInput() {
  if (!cr_Sleeve::CheckInput()) return false;
  // GetSleeveSizeNumber would turn an unset option into 12, so it is refused here.
  if (qz_unset(GetCleatSizeOption())) {
    SetJointFailed(210002);
    return false;
  }
  return true;
}

int Qelmron_Sleeve::GetSleeveSizeNumber() const {
  const int option = GetCleatSizeOption();
  return option == 0 ? 8 : option == 1 ? 10 : 12;
}

bool Qelmron_Sleeve::SnapRailDepth(double* depth) {
  for (double rail : {205.0, 235.0, 265.0, 305.0, 350.0}) {
    // The rails stand at least 30 apart, so at most one can match: 234.0 becomes 235, while 233.9
    // misses it by 1.1.
    if (std::fabs(*depth - rail) < 1.01) {
      *depth = rail;
      return true;
    }
  }
  return false;
}

tools::DString Qelmron_Sleeve::GetCleatProfileEqualDepths() {
  tools::DString name;
  name.format("%s%d", currentRow.CleatName, GetSleeveSizeNumber());
  return name;
}

tools::DString Qelmron_Sleeve::GetCleatProfileUnequalDepths() {
  double depth = Height() + GetPurlinToRafterGap(Rafter(), firstPurlinSystem, firstPurlinData) -
                 currentRow.CleatLengthDeduction;
  // A height of 200, a gap of 40 and a deduction of 5 give 235, which with size 10 names
  // QELM-RON-FN235KPW10; a depth near no rail falls back to the row's name.
  if (!SnapRailDepth(&depth)) return GetCleatProfileEqualDepths();
  tools::DString name;
  name.format("QELM-RON-FN%dKPW%d", static_cast<int>(depth), GetSleeveSizeNumber());
  return name;
}

bool Qelmron_Sleeve::CheckSectionLimits(double height, double gap, double) {
  if (std::fabs(height - 145.0) < 1.01 && gap < 35.9) {
    SetJointFailed(210004);
    return false;
  }
  return true;
}

bool Qelmron_Sleeve::CheckPurlinOrientation() { return CheckPurlinOrientationWithin(tolerance); }

bool Qelmron_Sleeve::ResolveCleatLength() {
  if (!qz_unset(GetCleatLength())) return true;
  qz_profile_data_s data{};
  // The data starts zeroed, so a lookup that fills nothing in leads to SecondCleatLength.
  qz_section_data(GetCleatProfile().c_str(), &data);
  SetCleatLength(data.type == 2 ? currentRow.CleatLength : currentRow.SecondCleatLength);
  return true;
}

void Qelmron_Sleeve::PrepareStay() {
  if (stayKind == 2) std::strncpy(currentRow.StayName, "QELM-RON-XHKP", kTableTextSize - 1);
}

int SleeveJoint120(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s,
                   qz_weld_parameters_s weld) {
  Qelmron_Sleeve sleeve(joint, weld, parameters);
  if (Qelmron_Stay* stay = static_cast<Qelmron_Stay*>(sleeve.GetStay()))
    static_cast<Qelmron_Data*>(stay->GetData())->SetManufacturerCode(kFirmSleeveCode);
  static_cast<Qelmron_Data*>(sleeve.GetData())->SetManufacturerCode(kFirmSleeveCode);
  sleeve.SetTolerance(kJointTolerance);
  return sleeve.Create() ? 1 : 0;
}
