// Joint 20, detail 3, their shared preparation and the empty entries of the
// notched end joints.
#include "applications/qelm-ron/cleats/notched_end_joints.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "applications/qelm-ron/cleats/end_bolting.h"
#include "applications/qelm-ron/cleats/end_limit_check.h"
#include "applications/qelm-ron/cleats/end_return.h"
#include "applications/qelm-ron/cleats/member_end_log.h"
#include "applications/qelm-ron/cleats/member_end_setting.h"
#include "applications/qelm-ron/cleats/notched_end_records.h"
#include "applications/qelm-ron/common/profile_checks.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_sub_joints.h"

namespace {

// Grade texts by selector: the joints' (then the head) and detail 3's.
struct GradeTexts {
  int grade;
  const char* joint;   // null: the field keeps its own text
  const char* detail;
};
// Selectors 3 and 4 have a text for detail 3 only; under the joints they act like a selector that
// has no row.
constexpr GradeTexts kGrades[] = {
    {0, "8.8", "8.8XOX"}, {1, "4.6", "4.6XOX"}, {2, "8.8", "8.8XOX"}, {3, nullptr, "4.6CSK"}, {4, nullptr, "8.8CSK"},
};

// The text into an 80-character field, cut to keep its terminating zero.
void PutStandard(char* field, const std::string& text) {
  // At most 79 characters are copied, so the zero lands at index 79 at the latest; a text of 85
  // loses its last 6.
  const size_t n = std::min(text.size(), static_cast<size_t>(kBoltStandardWidth - 1));
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

bool TypeIn(int type, std::initializer_list<int> accepted) {
  for (int t : accepted)
    if (t == type) return true;
  return false;
}

}  // namespace

MemberEndValues JointEndValues(qz_joint_parameters_s& par, int m, int P, int S) {
  MemberEndValues v{};
  v.topNotchDepth = SetOr(TopNotchDepth(par, m), kDefaultNotchDepth);
  v.bottomNotchDepth = SetOr(BottomNotchDepth(par, m), kDefaultNotchDepth);
  v.topNotchLength = TopNotchLength(par, m);
  // The default is worked out only when it is needed. SetOr would evaluate DefaultNotchLength even
  // for a given length.
  if (IsUnset(v.topNotchLength)) v.topNotchLength = DefaultNotchLength(P, S, kTopNotch);
  v.bottomNotchLength = BottomNotchLength(par, m);
  if (IsUnset(v.bottomNotchLength)) v.bottomNotchLength = DefaultNotchLength(P, S, kBottomNotch);
  // The return width has no member index, so both members of joint 22 get the same one. A given 0
  // counts as set and is kept.
  v.returnWidth = SetOr(ReturnWidth(par), kDefaultReturn);
  return v;
}

// The 0 serves both kinds of caller: the entries return it as their result, and in
// PrepareNotchedEnd it converts to false.
int RefuseNotchedEnd(int message) {
  qz_joint_message(message, 1);
  return 0;
}

void WriteNotchedEndBoltStandard(int grade, int counterForm, bool detail, char* boltStandard, char* jointStandard) {
  // Stays null for a selector without a row, such as the INT_MIN that TruncatedSelector gives for
  // an unset value.
  const GradeTexts* row = nullptr;
  for (const GradeTexts& g : kGrades)
    if (g.grade == grade) row = &g;
  if (detail) {
    if (!row) return;
    PutStandard(boltStandard, row->detail);
    PutStandard(jointStandard, row->detail);
    return;
  }
  const char* head = counterForm ? "XOX" : "CSK";
  for (char* field : {boltStandard, jointStandard}) {
    // Each field grows from its own text when the table has none: with selector 3 and the flag
    // clear, fields holding "8.8" and "4.6" become "8.8CSK" and "4.6CSK". A second call would
    // append the head again, so this must run once per joint.
    const std::string grown = (row && row->joint ? std::string(row->joint) : std::string(field)) + head;
    PutStandard(field, grown);
  }
}

bool PrepareNotchedEnd(qz_joint_s* joint, qz_joint_parameters_s* par, qz_screw_parameters_s* bolt, bool detail) {
  const int grade = TruncatedSelector(BoltGradeSelector(*par));
  // Truncation makes 0.7 count as 0 and so as 12 mm. Every other value, the unset marker included,
  // gives 16 mm below.
  const int size = TruncatedSelector(BoltSizeSelector(*par));
  int counterForm = CounterFormFlag(*par);
  BoltTolerance(bolt) = 2.0;
  if (qz_screw_lbtyp(bolt) == 0) qz_screw_lbtyp(bolt) = 1;
  qz_get_attribute_int("assembly_type", joint->field1, &BoltAssemblyType(bolt));
  // Arrangement 2 forces the counter-form in the local value, the record and the attribute alike.
  // This has to come before the countersunk test and the standard text, which both use the local
  // value.
  if (BoltArrangement(*par) == 2) {
    counterForm = 1;
    CounterFormFlag(*par) = 1;
    qz_update_attribute_int("cut2", joint->field1, &counterForm);
  }
  qz_screw_diameter(bolt) = size == 0 ? 12.0 : 16.0;
  // The joints can be refused from the flag alone, before either standard field is written.
  if (!detail && qz_screw_diameter(bolt) == 16.0 && counterForm == 0) return RefuseNotchedEnd(kMsgCountersunkM16);
  WriteNotchedEndBoltStandard(grade, counterForm, detail, BoltStandardText(bolt), JointStandardText(joint));
  // In detail 3 the head comes from the grade row and not from the flag, so the text must be
  // written before it can be tested: selector 3 gives "4.6CSK", refused with 16 mm bolts and
  // accepted with 12.
  if (detail && qz_screw_diameter(bolt) == 16.0 && std::strstr(BoltStandardText(bolt), "CSK"))
    return RefuseNotchedEnd(kMsgCountersunkM16);
  if (!CheckEndBoltDistances(joint, par, bolt, detail ? 0 : 1)) return RefuseNotchedEnd(kMsgEndLimits);
  return true;
}

int NotchedEndJoint20(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s bolt,
                      qz_weld_parameters_s) {
  MemberEndLog log("Kantrel.log");
  if (!PrepareNotchedEnd(joint, &par, &bolt, false)) return 0;
  const int P = joint->primary, S = joint->secondary[0];
  qz_profile_data_s primary{}, secondary{};
  qz_profile_data(P, &primary);
  qz_profile_data(S, &secondary);
  const int usable = CheckProfileNotExcluded(P);
  if (!CheckPartProfileAllowed(S) || !usable) return RefuseNotchedEnd(kMsgNotFirmProfile);
  // The support may be one of six profile types, the notched member only one of two.
  if (!TypeIn(primary.type, {1, 18, 9, 17, 10, 16})) return RefuseNotchedEnd(kMsgPrimaryType);
  if (!TypeIn(secondary.type, {18, 16})) return RefuseNotchedEnd(kMsgSecondaryType);
  int diagon = 0, mainDiagon = 0;
  FindTwinPart(S, &diagon);
  FindTwinPart(P, &mainDiagon);

  const MemberEndValues v = JointEndValues(par, 0, P, S);

  // Remembers that no distance was given, because the field holds a plain 0 from the next line on
  // and the setting-out is told which case it has.
  const int derived = IsUnset(SettingDistance(par)) ? 1 : 0;
  if (derived) SettingDistance(par) = 0.0;
  if (!SetOutMemberEnd(P, S, &par, kSquareWithin, derived)) return RefuseNotchedEnd(kMsgEndLimits);
  geo_point_s* setting = nullptr;
  qz_point(&setting, SettingDistance(par), 0, 0);
  // A member with a twin gets 1 whatever the selector says.
  const int inOut = ReturnSideSelector(par) != 0 || diagon > 0 ? 1 : 0;
  int arrangement = BoltArrangement(par);
  auto form = [&](int part) {
    FormEndReturn(part, v.returnWidth, v.topNotchDepth, v.bottomNotchDepth, joint, setting, inOut);
  };
  auto notch = [&](int part) {
    CutEndNotches(part, v.topNotchLength, v.topNotchDepth, v.bottomNotchLength, v.bottomNotchDepth, joint, setting);
    WriteEndNotchAttributes(part, v.returnWidth, v.topNotchLength, v.topNotchDepth, v.bottomNotchLength,
                            v.bottomNotchDepth, inOut, setting, joint->field1);
  };
  int list[kEndPartListSize] = {};
  int count = 0;
  // The list, count and arrangement are captured by reference, so each call bolts with what they
  // hold at that moment; they must be brought up to date before it.
  auto bolts = [&](int part) {
    BoltMemberEnd(part, joint, bolt, setting, v.topNotchDepth, v.bottomNotchDepth, list, count, arrangement, inOut);
  };

  form(S);
  // Bolted through the support (and its twin); arranged as holes from arrangement 2, the member left out.
  if (arrangement < 2) {
    list[0] = S;
    list[1] = P;
    list[2] = mainDiagon;
    count = mainDiagon > 0 ? 3 : 2;
  } else {
    list[0] = P;
    list[1] = mainDiagon;
    count = 2;
  }
  // The pierced parts are sorted out after the return is formed and before the notches are cut.
  // The count returned replaces the one handed in.
  count = KeepPiercedParts(S, list, count, inOut, joint, setting);
  if (arrangement >= 2) BoltKind(&bolt) = kMarkedBoltKind;
  notch(S);
  // Done before the first bolting, so the twin's branch below also sees 0 instead of the unset
  // marker.
  if (IsUnset(arrangement)) arrangement = 0;
  bolts(S);

  if (diagon > 0) {
    form(diagon);
    // The list is filled again from the start, since it now begins with the twin and the count
    // from S's pass no longer applies.
    if (arrangement < 2) {
      list[0] = diagon;
      list[1] = P;
      list[2] = mainDiagon;
      count = KeepPiercedParts(diagon, list, mainDiagon > 0 ? 3 : 2, inOut, joint, setting);
    } else {
      // Without a support twin, the list and count left from S's pass are used again for the
      // member's twin.
      if (mainDiagon > 0) {
        list[0] = mainDiagon;
        list[1] = P;
        count = 2;
      }
      BoltKind(&bolt) = kMarkedBoltKind;
    }
    bolts(diagon);
    notch(diagon);
  }
  return 1;
}

int NotchedEndDetail3(qz_joint_s* joint, qz_joint_parameters_s par, qz_screw_parameters_s bolt,
                      qz_weld_parameters_s) {
  MemberEndLog log("KanTrel.log");
  // Read before PrepareNotchedEnd, which sets the flag for arrangement 2. With arrangement 2 and a
  // received flag of 0 the record then says 1, yet the member is still bolted below.
  const int counterFormReceived = CounterFormFlag(par);
  if (!PrepareNotchedEnd(joint, &par, &bolt, true)) return 0;
  const int M = joint->primary;
  if (!CheckPartProfileAllowed(M)) return RefuseNotchedEnd(kMsgNotFirmProfile);
  qz_profile_data_s member{};
  qz_profile_data(M, &member);
  if (!TypeIn(member.type, {18, 16})) return RefuseNotchedEnd(kMsgPrimaryType);
  int diagon = 0;
  FindTwinPart(M, &diagon);

  // Without a return width given the flanges keep 30 mm, with one 11 mm.
  const double given = ReturnWidth(par);
  // A given width of 60 leads to 11. An unset width leads to 30 while the return itself becomes
  // 50, and a given 0 also leads to 30.
  const double defaultLength = !IsUnset(given) && given > 0 ? 11.0 : 30.0;
  MemberEndValues v{};
  v.topNotchDepth = SetOr(TopNotchDepth(par, 0), kDefaultNotchDepth);
  v.bottomNotchDepth = SetOr(BottomNotchDepth(par, 0), kDefaultNotchDepth);
  // No support is at hand to measure against, so the fixed length stands in for
  // DefaultNotchLength.
  v.topNotchLength = SetOr(TopNotchLength(par, 0), defaultLength);
  v.bottomNotchLength = SetOr(BottomNotchLength(par, 0), defaultLength);
  v.returnWidth = SetOr(given, kDefaultReturn);

  geo_point_s* setting = nullptr;
  // Zero offsets put the setting at the reference point itself; there is no setting distance and
  // no setting-out in this detail.
  qz_point_add(&setting, joint->refer_point, 0, 0, 0);
  const int inOut = ReturnSideSelector(par) != 0 || diagon > 0 ? 1 : 0;
  int arrangement = BoltArrangement(par);
  if (IsUnset(arrangement)) arrangement = 0;
  auto form = [&](int part) {
    FormEndReturn(part, v.returnWidth, v.topNotchDepth, v.bottomNotchDepth, joint, setting, inOut);
  };
  auto notch = [&](int part) {
    CutEndNotches(part, v.topNotchLength, v.topNotchDepth, v.bottomNotchLength, v.bottomNotchDepth, joint, setting);
    WriteEndNotchAttributes(part, v.returnWidth, v.topNotchLength, v.topNotchDepth, v.bottomNotchLength,
                            v.bottomNotchDepth, inOut, setting, joint->field1);
  };
  // Each end is bolted through itself alone.
  auto bolts = [&](int part) {
    // The remaining entries are zero and the count handed on is 1, so no list has to be kept
    // between the member and its twin.
    int list[kEndPartListSize] = {part};
    BoltMemberEnd(part, joint, bolt, setting, v.topNotchDepth, v.bottomNotchDepth, list, 1, arrangement, inOut);
  };
  form(M);
  notch(M);
  // The counter-form flag as received leaves the member itself without bolts; its twin gets them.
  if (counterFormReceived == 0) bolts(M);
  if (diagon > 0) {
    // The twin is bolted before its notches are cut, the member after; in both cases the return is
    // formed first.
    form(diagon);
    bolts(diagon);
    notch(diagon);
  }
  return 1;
}
