// Test entry for the cold-rolled data tables.
#include "tests/harness/tables_harness_entries.h"

#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/backmark_tables.h"
#include "applications/qelm-ron/common/cleat_tables.h"
#include "applications/qelm-ron/common/end_bay_tables.h"
#include "applications/qelm-ron/common/firewall_tables.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "applications/qelm-ron/common/special_purlin_table.h"
#include "applications/qelm-ron/common/stay_tables.h"
#include "applications/qelm-ron/common/stub_tables.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"

// Looks up the rows of the cold-rolled tables for the joint's two parts and prints each lookup's
// return value with a few fields. Most tables are queried twice, by a Read function given the key
// alone and by a Load function that also takes a code. The secondary's profile name is the usual
// key, but the cleat, stiffener and stay keys come from the loaded sleeve row, so that lookup must
// come first. Several records are filled by two or more calls in turn, so each is printed before
// the next call.
int HarnessDataTables195(qz_joint_s* joint, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  char purlin[60] = {}, rafter[60] = {};
  qz_part_profile(joint->secondary[0], purlin);
  qz_part_profile(joint->primary, rafter);
  std::printf("profiles=%s %s\n", purlin, rafter);

  char sleeveProfile[80] = {};
  Sleeve sleeve{};
  int r = ReadSleeveData(purlin, &sleeve, sleeveProfile);
  std::printf("ReadSleeveData=%d %d %d %s %g %g %s %s %c\n", r, sleeve.SleeveType, sleeve.SubType, sleeveProfile,
              sleeve.InPlaneOffset, sleeve.DepthOffset, sleeve.CleatName, sleeve.StayName, sleeve.StayTypeLetter);
  SleeveTableRow row{};
  // This row, not the Sleeve filled above, supplies the cleat and stay names used further down.
  r = LoadSleeveData(kQelmronCode, purlin, &row, sleeveProfile);
  std::printf("LoadSleeveData=%d %d %d %s %g %g %s %s %c\n", r, row.SleeveType, row.SubType, sleeveProfile,
              row.InPlaneOffset, row.DepthOffset, row.CleatName, row.StayName, row.StayTypeLetter);
  Overlap overlap{};
  r = ReadOverlapData(purlin, &overlap);
  std::printf("ReadOverlapData=%d %d %d %s %g\n", r, overlap.Type, overlap.SubType, overlap.CleatNames[1],
              overlap.SpanLimits[4]);
  // Fills the same Overlap again without clearing it, so a field this call did not set would print
  // as ReadOverlapData left it.
  r = LoadOverlapData(kQelmronCode, purlin, &overlap);
  std::printf("LoadOverlapData=%d %d %d\n", r, overlap.Type, overlap.SubType);

  char cleatName[80];
  Cleat cleat{};
  // The lookups get a local array instead of the row's own text, and the print after the call
  // shows the array as it then stands.
  std::snprintf(cleatName, sizeof cleatName, "%s", row.CleatName);
  r = ReadCleatData(cleatName, &cleat);
  std::printf("ReadCleatData=%d %s %d %g %g\n", r, cleatName, cleat.PointCount, cleat.OutlineB[0],
              cleat.OutlineSpread);
  // Copied afresh so that the second lookup starts from the row's name whatever the first did to
  // the array. The stiffener lookups below use it as this call leaves it.
  std::snprintf(cleatName, sizeof cleatName, "%s", row.CleatName);
  r = LoadCleatData(kQelmronCode, cleatName, &cleat);
  std::printf("LoadCleatData=%d %s %g\n", r, cleatName, cleat.TabThickness);
  Stiffener stiffener{};
  r = ReadStiffenerData(cleatName, &stiffener);
  std::printf("ReadStiffenerData=%d %d %g %c\n", r, stiffener.PointCount, stiffener.PointY[1],
              stiffener.PointLetters[1]);
  StiffenerTableRow stiffenerRow{};
  r = LoadStiffenerData(kQelmronCode, cleatName, &stiffenerRow);
  std::printf("LoadStiffenerData=%d %d %g\n", r, stiffenerRow.PointCount, stiffenerRow.Thickness);

  Stub stub{};
  r = ReadStubData(purlin, &stub);
  std::printf("ReadStubData=%d %s %g %g\n", r, stub.StubProfile, stub.FirstValue, stub.SecondValue);
  StubTableRow stubRow{};
  r = LoadStubData(kQelmronCode, purlin, &stubRow);
  std::printf("LoadStubData=%d %s %g\n", r, stubRow.StubProfile, stubRow.FirstValue);

  char stayKey[80];
  Stay stay{};
  // The limit of 76 characters makes the key fit exactly: 76 + 3 for "@12" + 1 for the terminator
  // = 80. A longer stay name is cut, but the suffix is kept.
  std::snprintf(stayKey, sizeof stayKey, "%.76s@12", row.StayName);
  r = ReadStayData(stayKey, &stay);
  std::printf("ReadStayData=%d %s %g %g %g %c %s %d\n", r, stayKey, stay.BoltDiameter, stay.DepthOffset,
              stay.EndOffset, stay.StayKind, stay.BoltText, stay.StayInt);
  r = LoadStayData(kQelmronCode, stayKey, &stay);
  std::printf("LoadStayData=%d %g\n", r, stay.EdgeDistance);

  EndBay endBay{};
  r = ReadHeavyEndBayData(purlin, &endBay);
  std::printf("ReadHeavyEndBayData=%d %s %g\n", r, endBay.SleeveProfile, endBay.SleeveLength);
  r = LoadHeavyEndBayData(kQelmronCode, purlin, &endBay);
  std::printf("LoadHeavyEndBayData=%d %s\n", r, endBay.SleeveProfile);
  // The inner end bay goes into the record that already held the heavy one, so SleeveProfile and
  // SleeveLength here replace the values printed above.
  r = ReadInnerEndBayData(purlin, &endBay);
  std::printf("ReadInnerEndBayData=%d %s %g %g\n", r, endBay.SleeveProfile, endBay.SleeveLength, endBay.Value2);
  r = LoadInnerEndBayData(kQelmronCode, purlin, &endBay);
  std::printf("LoadInnerEndBayData=%d %g\n", r, endBay.SleeveLength);

  SpecialPurlin special{};
  r = ReadSpecialPurlinData(purlin, &special);
  std::printf("ReadSpecialPurlinData=%d %g %g\n", r, special.Values[0], special.Values[4]);
  // Keyed by the primary's profile, unlike the Read call before it, so the two printed lines can
  // differ because the parts do.
  r = LoadSpecialPurlinData(kQelmronCode, rafter, &special);
  std::printf("LoadSpecialPurlinData=%d %g %g\n", r, special.Values[0], special.Values[4]);

  FirewallSettings firewall{};
  r = ReadFirewallData(purlin, &firewall);
  std::printf("ReadFirewallData=%d %g %g %d\n", r, firewall.FireEndGap, firewall.SlotLength, firewall.SlotMode);
  ExtendedFirewall extended{};
  r = LoadFirewallData(kQelmronCode, purlin, &extended);
  std::printf("LoadFirewallData=%d %d %g %g\n", r, extended.Kind, extended.FirewallWidth, extended.StubBoltOffset);
  r = LoadExtendedFirewallData(kQelmronCode, purlin, &extended);
  std::printf("LoadExtendedFirewallData=%d %d %s %g %g %g\n", r, extended.Kind, extended.SleeveProfile,
              extended.SleeveLength, extended.Value7, extended.EndDistance);
  qz_profile_data_s section{};
  qz_profile_data(joint->secondary[0], &section);
  FirewallCleatSet cleats{};
  // Keyed by the first section dimension of the secondary instead of its profile name, and the one
  // Load call here made with kTernikCode.
  r = LoadFirewallCleatData(kTernikCode, &cleats, section.dims[0]);
  std::printf("LoadFirewallCleatData=%d %s %s %g\n", r, cleats.CleatName1, cleats.CleatName4, cleats.CleatLength4);

  MemberBackMark marks{};
  r = ReadBackmarks(purlin, &marks);
  std::printf("ReadBackmarks=%d %g %g %g %g\n", r, marks.BackMarks[0], marks.BackMarks[1], marks.BackMarks[2],
              marks.BackMarks[3]);
  r = LoadBackmarks(kQelmronCode, rafter, &marks);
  std::printf("LoadBackmarks=%d %g %g %g %g\n", r, marks.BackMarks[0], marks.BackMarks[1], marks.BackMarks[2],
              marks.BackMarks[3]);
  // Answers 1 whatever the lookups returned; their outcomes show only in the first number of each
  // printed line.
  return 1;
}
