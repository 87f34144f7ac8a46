// The end-bay readers: "HEndBay.dat" only in the profdb folder, "IEndBay.dat"
// only in the applications folder of testdata/.
#include "applications/qelm-ron/common/end_bay_tables.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "applications/qelm-ron/common/data_folders_for_tests.h"

namespace {

// One call of one reader, with the console text, result and record it must give.
struct EndBayCase {
  const char* what;
  // The older readers fit this signature as they are; the newer ones also take a manufacturer
  // code, so a lambda in the row fixes it.
  std::function<int(const char*, EndBay*)> read;
  const char* profile;
  int result;
  const char* out;  // P and A stand for the fixture folders
  const char* sleeveProfile;
  double sleeveLength, value2;
  const char* errLine;
};

const EndBayCase kEndBayCases[] = {
    {"heavy, older", ReadHeavyEndBayData, "QELM-RON-Z23518", 0, "File Name = P\\cr\\HEndBay.dat\n",
     "QELM-RON-Z26520", 1700, 0, ""},
    {"heavy, newer", [](const char* p, EndBay* r) { return LoadHeavyEndBayData(kQelmronCode, p, r); },
     "QELM-RON-Z20016", 0, "\bFile Name = P\\cr\\HEndBay.dat\n", "QELM-RON-Z20520", 1500, 0, ""},
    {"inner, older, second folder", ReadInnerEndBayData, "QELM-RON-Z20016", 0,
     "File Name = P\\cr\\IEndBay.dat\nFile Name = A\\cold_rolled\\IEndBay.dat\n", "QELM-RON-Z20016", 1300, 10, ""},
    {"inner, newer, second folder", [](const char* p, EndBay* r) { return LoadInnerEndBayData(kHalvaneCode, p, r); },
     "QELM-RON-Z20016", 0, "\bFile Name = A\\cold_rolled\\IEndBay.dat\n", "QELM-RON-Z20016", 1300, 10, ""},
    {"heavy, case differs", ReadHeavyEndBayData, "qelm-ron-z23518", 1, "File Name = P\\cr\\HEndBay.dat\n", "", 0, 0,
     ":3: a record of 2 fields, 4 expected"},
    {"heavy, after a malformed line", [](const char* p, EndBay* r) { return LoadHeavyEndBayData(kQelmronCode, p, r); },
     "QELM-RON-Z30025", 1, "\bFile Name = P\\cr\\HEndBay.dat\n", "", 0, 0, ":3: a record of 2 fields, 4 expected"},
};

TEST(EndBayTables, EachCaseReadsTheFixtureLineItNames) {
  DataFoldersForTests folders;
  folders.UseFixtures();
  for (const EndBayCase& c : kEndBayCases) {
    SCOPED_TRACE(c.what);
    EndBay r{};
    const ReaderRun run = CaptureReader([&] { return c.read(c.profile, &r); });
    std::string out = c.out;
    for (auto [letter, folder] : {std::pair<std::string, std::string>{"P\\cr", DataFoldersForTests::FixtureProfdb() + "\\cr"},
                                  {"A\\cold", DataFoldersForTests::FixtureApplications() + "\\cold"}}) {
      // Searching for the letter together with the start of its subfolder keeps other capitals in
      // the text from matching. One replacement per folder is enough, because no row names a
      // folder twice.
      const size_t at = out.find(letter);
      if (at != std::string::npos) out.replace(at, letter.size(), folder);
    }
    EXPECT_EQ(run.out, out);
    EXPECT_EQ(run.result, c.result);
    ExpectReport(run, c.errLine);
    // On a miss there is no row to compare, so the empty name and zeros in those cases are only
    // fillers.
    if (c.result != 0) continue;
    EXPECT_STREQ(r.SleeveProfile, c.sleeveProfile);
    EXPECT_EQ(r.SleeveLength, c.sleeveLength);
    EXPECT_EQ(r.Value2, c.value2);
  }
}

}  // namespace
