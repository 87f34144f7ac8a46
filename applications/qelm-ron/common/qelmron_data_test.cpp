// The firm's data provider: list membership from the host's type codes, the
// manufacturer code as the one value that changes, texts never null, copies
// that outlive the provider.
#include "applications/qelm-ron/common/qelmron_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/about_texts.h"
#include "tests/support/qz_test_link.h"

namespace {

// Every answer of the provider that needs no host, as text, slot by slot.
std::vector<std::string> answers(ICrData& d) {
  // std::to_string writes a double with six decimals, 12.0 as "12.000000", so a difference smaller
  // than that would not show in a comparison.
  auto number = [](double v) { return std::to_string(v); };
  // The manufacturer code is left out on purpose, since it is the value allowed to differ. Only
  // items[0] of each list is read, so all three lists need at least one entry.
  return {number(d.GetClearanceAllowance()),        number(d.GetStrutOffsetAllowance()),
          number(d.GetSpareLengthA()),              number(d.GetSpareLengthB()),
          number(d.GetSpareDifferenceA()),          number(d.GetSpareDifferenceB()),
          number(d.GetSpareLengthC()),              number(d.GetBoltDiameter()),
          std::to_string(d.GetSleeveJointNumber()), d.GetManufacturerName(),
          d.GetBoltStandard(),                      d.GetCountersunkBoltStandard(),
          d.GetPackerProfile(),                     d.GetPackerPlateProfile(),
          d.GetEavesBeamStiffenerProfile(),         d.GetEavesBeamPackerProfile().c_str(),
          d.GetStandardDataFileName().c_str(),      d.GetTransferDataFileName().c_str(),
          d.GetSpareProfile(),                      d.GetVersionText().c_str(),
          d.GetDateText().c_str(),                  d.GetBuildText().c_str(),
          std::to_string(d.GetJointNumberPrefix()), std::to_string(d.GetProfileTypeListA()->items[0]),
          std::to_string(d.GetProfileTypeListB()->items[0]), std::to_string(d.GetProfileTypeListC()->items[0])};
}

TEST(QelmronData, TheManufacturerCodeIsTheOneValueThatChanges) {
  Qelmron_Data fresh, changed;
  changed.SetManufacturerCode(111);
  EXPECT_EQ(fresh.GetManufacturerCode(), 1);
  EXPECT_EQ(changed.GetManufacturerCode(), 111);
  // Compares slot by slot; a getter that started to depend on the manufacturer code would show up
  // here as a differing element.
  EXPECT_EQ(answers(fresh), answers(changed));
}

TEST(QelmronData, TextsAreNeverNullAndCopiesOutliveTheProvider) {
  // Held on the heap so that the provider can be destroyed in the middle of the test while the
  // copied texts stay in scope.
  auto data = std::make_unique<Qelmron_Data>();
  ICrData& d = *data;
  for (const char* text : {d.GetManufacturerName(), d.GetBoltStandard(), d.GetCountersunkBoltStandard(),
                           d.GetPackerProfile(), d.GetPackerPlateProfile(), d.GetEavesBeamStiffenerProfile(),
                           d.GetSpareProfile()})
    EXPECT_NE(text, nullptr);
  EXPECT_STREQ(d.GetSpareProfile(), "");
  // The unset standards take the firm's defaults; the sums follow the members.
  EXPECT_STREQ(d.GetBoltStandard(), "4.6XOX");
  EXPECT_STREQ(d.GetCountersunkBoltStandard(), "4.6CSK");
  // Expects 24, the spare base length less the bolt diameter, and so fails if either member
  // changes alone.
  EXPECT_EQ(d.GetSpareDifferenceA(), 36.0 - 12.0);
  // Both copies must be taken before the reset below, because d refers to the provider that it
  // destroys.
  tools::DString packer = d.GetEavesBeamPackerProfile();
  tools::DString version = d.GetVersionText();
  // From here on d dangles; only the two DString values may still be read.
  data.reset();
  EXPECT_STREQ(packer.c_str(), "QELM-RON-AK-PACKER");
  EXPECT_STREQ(version.c_str(), GetVersionLabel());
}

TEST(QelmronData, ListMembershipFollowsTheHostsTypeCodes) {
  qz_test::ModelHost host;
  // The test needs one part for each list: the E section is expected in list A, the B section in
  // list B and the Z section in list C.
  const int eaves = host.add_part("QELM-RON-E17016", {0, 0, 0}, {0, 5000, 0});
  const int z = host.add_part("QELM-RON-Z20016", {0, 0, 500}, {5000, 0, 500});
  const int c = host.add_part("QELM-RON-B20016", {0, 0, 1000}, {5000, 0, 1000});
  // One id of 0 makes the product 0 and ends the test here, before the lists are queried with a
  // part that was not created.
  ASSERT_GT(eaves * z * c, 0);
  // The ids are captured by value, and the answers come back as printed "partN=..." text that
  // value_of looks up by key.
  qz_test::LinkRun run = host.run([eaves, z, c] {
    Qelmron_Data data;
    for (int id : {eaves, z, c, 999999, 0})
      std::printf("part%d=%d%d%d\n", id, data.IsProfileTypeInListA(id), data.IsProfileTypeInListB(id),
                  data.IsProfileTypeInListC(id));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // The three digits are the answers for lists A, B and C in that order, so "100" means list A
  // alone.
  EXPECT_EQ(qz_test::value_of(run.output, "part" + std::to_string(eaves)), "100");
  EXPECT_EQ(qz_test::value_of(run.output, "part" + std::to_string(c)), "010");
  EXPECT_EQ(qz_test::value_of(run.output, "part" + std::to_string(z)), "001");
  EXPECT_EQ(qz_test::value_of(run.output, "part999999"), "000");
  EXPECT_EQ(qz_test::value_of(run.output, "part0"), "000");
}

}  // namespace
