// The cladding class pair built from a macro object of the linked test host,
// and its attribute and rule steps: construction, accessors, the number of
// struts, strut and cleat names, offsets, cleat kinds, the attribute
// overrides of the cleat data, wire flags and tie-wire angles. The firm's
// settings file and side-rail table are the fixtures of testdata/profdb/cr.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "applications/qelm-ron/cladding/cladding_settings.h"
#include "applications/qelm-ron/cladding/cleat_data_for_tests.h"
#include "applications/qelm-ron/cladding/qelmron_horizontal_cladding.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_work_plane.h"
#include "platform/temp_dir_for_tests.h"
#include "tests/support/qz_test_link.h"

namespace horizontal_cladding_test {

using cladding_test::Describe;

// Base id of the macro objects. Cases that need different attributes take kMacro, kMacro + 1 and
// so on, so that one host can hold all of them side by side during a single linked run.
constexpr int kMacro = 5001;

// The kind has to be set together with the matching value field, since it tells which of i, d and
// s holds the value. Int(0) is therefore an attribute that is set to zero, which several cases
// below tell apart from one that is not set.
hostsim::AttrValue Int(int v) {
  hostsim::AttrValue a;
  a.kind = hostsim::AttrValue::Int;
  a.i = v;
  return a;
}
hostsim::AttrValue Dbl(double v) {
  hostsim::AttrValue a;
  a.kind = hostsim::AttrValue::Double;
  a.d = v;
  return a;
}
hostsim::AttrValue Text(const std::string& v) {
  hostsim::AttrValue a;
  a.kind = hostsim::AttrValue::Text;
  a.s = v;
  return a;
}
using Attributes = std::map<std::string, hostsim::AttrValue>;

// The linked host with the fixture data folders.
struct CladdingHost : qz_test::ModelHost {
  // The two variables are set before any run starts, so the linked code finds the fixture tables
  // from its first lookup. CountStruts replaces QZ_PROFDB after this constructor to point at other
  // tables.
  CladdingHost() {
    model.set_variable("QZ_PROFDB", hostsim::source_dir() + "\\testdata\\profdb\\");
    model.set_variable("QZ_APPLICATIONS", hostsim::source_dir() + "\\testdata\\applications");
  }
  // Has to be called before host.run, because the cladding objects built inside the run read these
  // attributes by the same macro id.
  void Give(int id, const Attributes& attributes) {
    for (const auto& kv : attributes) model.set_attribute(id, kv.first, kv.second);
  }
  // The messages shown, as "number" texts.
  std::vector<std::string> Messages() const {
    std::vector<std::string> shown;
    // Takes the text between "joint_msg_", which is 10 characters long, and the next blank. With
    // no blank after it, the oversized length is cut by substr and the rest of the message is
    // taken. Messages without the mark are left out, and the order shown is kept.
    for (const std::string& m : model.messages()) {
      const size_t at = m.find("joint_msg_");
      if (at != std::string::npos) shown.push_back(m.substr(at + 10, m.find(' ', at) - at - 10));
    }
    return shown;
  }
};

// The generic class with the firm's data provider and nothing else.
class GenericCladding : public cr_HorizontalCladding {
 public:
  // The code is set in the body and not through the base, because data_ is a member of this class
  // and is built after the base class. The accessor checks expect 111 back from
  // GetManufacturerCode.
  explicit GenericCladding(int macroId) : cr_HorizontalCladding(macroId) { data_.SetManufacturerCode(111); }
  ICrData* GetData() override { return &data_; }
  const char* GetTieWireProfile() override { return "WIRE"; }
  const char* GetTieRodProfile() override { return "ROD"; }
  double GetTieWireClearance() override { return 0.0; }

 private:
  // Owned by the cladding object, so the pointer from GetData is good for as long as that object
  // lives.
  Qelmron_Data data_;
};

// The firm class as the column-rails flow runs it.
class ColumnRunCladding : public Qelmron_HorizontalCladding {
 public:
  // The flag is what sets this class apart from a plain Qelmron_HorizontalCladding on the same
  // macro. StrutEndOffsets relies on it: upper end, short cleat, depth 205 gives 40 with the flag
  // and the cut-back 41 without it.
  explicit ColumnRunCladding(int macroId) : Qelmron_HorizontalCladding(macroId) { ColumnRun = true; }
};

// Joins the entries with single blanks and puts none before the first, so an empty list prints as
// "()" in the construction cases.
std::string ListText(const qz_dynamic_list_s& list) {
  std::string text;
  for (int i = 0; i < list.count; ++i) text += (i ? " " : "") + std::to_string(list.items[i]);
  return text;
}

// Each case has its own macro id and one linked run prints a "case<k>=" line for each, which is
// compared after the run. Unset attributes leave finish 3, empty lists, no cladded strut and the
// MKP rod.
TEST(HorizontalCladding, ConstructionFromTheMacroObject) {
  // The table fixes the mappings. TieFinish 1, 2 and 3 become finish 3, 2 and 4. In "3 3 -1 5" the
  // repeat and the negative entry drop out, leaving 3 and 5. HCS positions 2 and 4 alone mark all
  // five struts, but once a PJR position is present just struts 2 and 4 are marked, giving 01010.
  const struct {
    const char* label;
    Attributes attributes;
    const char* expected;  // finish, PJR and HCS positions, cladding types of struts 1 to 5, tie rod
  } cases[] = {
      {"nothing set", {}, "finish=3 pjr=() hcs=() types=00000 rod=QELM-RON-MKP"},
      {"TieFinish 2", {{"TieFinish", Int(2)}}, "finish=2 pjr=() hcs=() types=00000 rod=QELM-RON-MKP"},
      {"TieFinish 3", {{"TieFinish", Int(3)}}, "finish=4 pjr=() hcs=() types=00000 rod=QELM-RON-MKP"},
      {"TieFinish 1", {{"TieFinish", Int(1)}}, "finish=3 pjr=() hcs=() types=00000 rod=QELM-RON-MKP"},
      {"negative and repeated positions", {{"PJRat", Text("3 3 -1 5")}},
       "finish=3 pjr=(3 5) hcs=() types=00000 rod=QELM-RON-MKP"},
      {"HCS positions alone: every strut", {{"HCSat", Text("2 4")}},
       "finish=3 pjr=() hcs=(2 4) types=11111 rod=QELM-RON-MKP"},
      {"HCS and PJR positions", {{"HCSat", Text("2 4")}, {"PJRat", Text("1")}},
       "finish=3 pjr=(1) hcs=(2 4) types=01010 rod=QELM-RON-MKP"},
      {"TieType 1", {{"TieType", Int(1)}}, "finish=3 pjr=() hcs=() types=00000 rod=QELM-RON-DXFMP"},
      {"TieType 2", {{"TieType", Int(2)}}, "finish=3 pjr=() hcs=() types=00000 rod=QELM-RON-MKP"},
  };
  CladdingHost host;
  for (size_t k = 0; k < std::size(cases); ++k) host.Give(kMacro + static_cast<int>(k), cases[k].attributes);
  qz_test::LinkRun run = host.run([&cases] {
    for (size_t k = 0; k < std::size(cases); ++k) {
      Qelmron_HorizontalCladding c(kMacro + static_cast<int>(k));
      std::string types;
      // Strut numbers start at 1, and each type is a single digit here, so the five answers can be
      // joined without separators.
      for (int strut = 1; strut <= 5; ++strut) types += std::to_string(c.GetStrutCladdingType(strut));
      std::printf("case%zu=finish=%d pjr=(%s) hcs=(%s) types=%s rod=%s\n", k, c.GetFinishCode(),
                  ListText(c.GetPjrPositions()).c_str(), ListText(c.GetHcsPositions()).c_str(), types.c_str(),
                  c.GetTieRodProfile());
    }
    return 1;
  });
  // Stops the test when the linked run gave no reply, showing its output, since the comparisons
  // below would otherwise fail one by one for the same reason.
  ASSERT_TRUE(run.replied) << run.output;
  for (size_t k = 0; k < std::size(cases); ++k)
    EXPECT_EQ(qz_test::value_of(run.output, "case" + std::to_string(k)), cases[k].expected) << cases[k].label;
}

// No attributes are given to the macro, so everything printed here is a constructor default or a
// fixed answer of the class. The firm and the generic class are built on the same id to show which
// answers differ.
TEST(HorizontalCladding, DefaultsAndAccessors) {
  CladdingHost host;
  qz_test::LinkRun run = host.run([] {
    Qelmron_HorizontalCladding c(kMacro);
    // The bolt offset is asked for before ReadWireAttributes has run, so it comes out as the large
    // negative unset value, which %g shortens to -2.14748e+09. After the reading,
    // WireFlagsAndAttributeSteps expects 45 and 55 instead. SelectCleatZOffset returns the first
    // of its two offsets, 11, for the firm.
    std::printf("firm=%g %s %d %g %g %d %d %d %g %g %d %d %g %g %s %s %g\n", c.GetAngleStrutClearance(),
                c.GetMaterial(), c.GetGroup(), c.GetBoltDiameter(), c.GetHoleDiameter(), c.GetCurrentRail(),
                c.GetRailCount(), c.GetColumnId(), c.GetSheetingToColumnDist(), c.GetTieWireBoltOffset(0),
                c.GetManufacturerCode(), c.GetData()->GetManufacturerCode(), c.GetPcrCleatAllowance(),
                c.GetTieWireClearance(), c.GetDiagonalStiffenerProfile(), c.GetTieWireProfile(),
                c.SelectCleatZOffset(0, 11.0, 22.0));
    // Index 2 lies outside the range that is kept: the 5.0 is dropped and reading it gives 0,
    // while index 1 keeps its 7.5. GetWireFlag likewise answers 0 for 99 and for -1.
    c.SetRailBottomZ(2, 5.0);
    c.SetRailBottomZ(1, 7.5);
    c.SetMaterial("S350");
    std::printf("edges=%d %d %g %g %g %s %d\n", c.GetWireFlag(99), c.GetWireFlag(-1), c.GetRailBottomZ(2),
                c.GetRailBottomZ(1), c.GetRailBottomZ(0), c.GetMaterial(), c.Self() == &c);
    GenericCladding g(kMacro);
    // The generic class has an empty stiffener name, which is why the expected text has two blanks
    // in a row after the allowance 0. It picks the second offset, 22, where the firm picked 11.
    std::printf("generic=%g %g %s %d %g\n", g.GetAngleStrutClearance(), g.GetPcrCleatAllowance(),
                g.GetDiagonalStiffenerProfile(), g.GetManufacturerCode(), g.SelectCleatZOffset(0, 11.0, 22.0));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "firm"),
            "21 43A 99 16 16 1 0 0 0 -2.14748e+09 111 111 3 8 QELM-RON-DIAG-STIFF QELM-RON-MKP 11");
  EXPECT_EQ(qz_test::value_of(run.output, "edges"), "0 0 0 7.5 0 S350 1");
  EXPECT_EQ(qz_test::value_of(run.output, "generic"), "22 0  111 22");
}

// One bay's number of struts on a host of its own: the result, the count,
// what was printed and the messages and status it left.
struct StrutCount {
  // Starts with the returned code and the count, as in "1 2". Any known line printed by the step
  // follows after " | ", with its own trailing blank and newline, so the expected texts carry
  // these too.
  std::string line;
  std::vector<std::string> messages;
  int status;
};
// Each call builds a fresh host because messages and status stay with the model, and a shared one
// would mix the results of different cases.
StrutCount CountStruts(bool firm, double bayLength, const Attributes& attributes, const std::string& profdb = "") {
  CladdingHost host;
  // An empty path keeps the fixture tables that the host's constructor has set.
  if (!profdb.empty()) host.model.set_variable("QZ_PROFDB", profdb);
  host.Give(kMacro, attributes);
  qz_test::LinkRun run = host.run([firm, bayLength] {
    // The count starts at -1 so that a call which leaves it alone can be recognised. Without a
    // table the cases expect "0 -1": result 0 and the count untouched.
    int count = -1;
    int result = 0;
    if (firm) {
      Qelmron_HorizontalCladding c(kMacro);
      result = c.GetNumberOfStruts(bayLength, &count);
    } else {
      GenericCladding c(kMacro);
      result = c.GetNumberOfStruts(bayLength, &count);
    }
    std::printf("struts=%d %d\n", result, count);
    return 1;
  });
  // This has to be EXPECT_TRUE, as the ASSERT macros return without a value and cannot be used in
  // a function that returns a StrutCount.
  EXPECT_TRUE(run.replied) << run.output;
  StrutCount out{qz_test::value_of(run.output, "struts"), host.Messages(), host.model.last_status()};
  // The lines of the step itself, without the table's path.
  for (const char* line : {"Default (or user selected) number of struts is Zero. \n", "Max number of Struts is 5. \n"})
    if (run.output.find(line) != std::string::npos) out.line += std::string(" | ") + line;
  return out;
}

// The generic class lets nopanelrail replace the table's count, while the firm class ignores it
// and works from the positions in PJRat and HCSat. Both classes report a bad count through the
// returned code.
TEST(HorizontalCladding, NumberOfStruts) {
  TempDirForTests zero;
  std::filesystem::create_directories(zero.path() + "/cr");
  // The same limits as in the fixture's row but with every count zero, so the table itself can
  // yield no struts. The stream is a temporary and closes at the end of this statement, so the
  // file is complete before a run reads it.
  std::ofstream(zero.file("cr/Qelmron_Siderail.dat")) << "P 2 4500 0 6500 0 9000 0 12000 0\n";
  TempDirForTests none;
  // The fixture's row: P 2 4500 1 6500 2 9000 3 12000 4.
  const struct {
    const char* label;
    bool firm;
    // Compared with the limits of the row: 4000 is within 4500 and gives 1, 6000 is past 4500 but
    // within 6500 and gives 2, and 13000 is past the last limit and keeps the last count, 4.
    double bay;
    Attributes attributes;
    std::string profdb;
    // Code 1 means a usable count. 100 struts gives 101405 with the count still 100, and zero
    // struts gives 101408, also when nopanelrail is set to 0, which is not the same as leaving it
    // unset. For the firm, position 3 gives three struts where the table has two, and position 7
    // is cut to 5 with message 210003.
    const char* line;
    std::vector<std::string> messages;
    // Without a table both classes show message 101553, but the generic class also leaves status 2
    // where the firm class leaves 0.
    int status;
  } cases[] = {
      {"generic: the table", false, 6000, {}, "", "1 2", {}, 0},
      {"generic: beyond the last limit", false, 13000, {}, "", "1 4", {}, 0},
      {"generic: nopanelrail", false, 6000, {{"nopanelrail", Int(7)}}, "", "1 7", {}, 0},
      {"generic: 99 struts", false, 6000, {{"nopanelrail", Int(99)}}, "", "1 99", {}, 0},
      {"generic: 100 struts", false, 6000, {{"nopanelrail", Int(100)}}, "", "101405 100", {}, 0},
      {"generic: none", false, 6000, {{"nopanelrail", Int(0)}}, "",
       "101408 0 | Default (or user selected) number of struts is Zero. \n", {}, 0},
      {"generic: no table", false, 6000, {}, none.path(), "0 -1", {"101553"}, 2},
      {"firm: the table", true, 4000, {}, "", "1 1", {}, 0},
      {"firm: nopanelrail is not read", true, 6000, {{"nopanelrail", Int(0)}}, "", "1 2", {}, 0},
      {"firm: the largest position", true, 6000, {{"PJRat", Text("3 1")}, {"HCSat", Text("2")}}, "", "1 3", {}, 0},
      {"firm: at most five", true, 6000, {{"HCSat", Text("7")}}, "", "1 5 | Max number of Struts is 5. \n",
       {"210003"}, 0},
      {"firm: none", true, 6000, {}, zero.path(), "101408 0 | Default (or user selected) number of struts is Zero. \n",
       {}, 0},
      {"firm: no table, no status", true, 6000, {}, none.path(), "0 -1", {"101553"}, 0},
  };
  for (const auto& c : cases) {
    const StrutCount got = CountStruts(c.firm, c.bay, c.attributes, c.profdb);
    EXPECT_EQ(got.line, c.line) << c.label;
    EXPECT_EQ(got.messages, c.messages) << c.label;
    EXPECT_EQ(got.status, c.status) << c.label;
  }
}

TEST(HorizontalCladding, StrutAndCleatNames) {
  // A null pointer is answered with false, and the function is static, so these checks need no
  // linked run.
  EXPECT_EQ(Qelmron_HorizontalCladding::SnapStrutDistance(nullptr), false);
  const struct {
    double value;
    bool snapped;
    // A distance close enough to a nominal size becomes exactly that size: 174.0 is 1 away from
    // 175 and snaps, 173.9 is 1.1 away and does not. When nothing is near, as with 209 and 400,
    // the value is left as it was, hence the exact comparison.
    double result;
  } snaps[] = {{205.5, true, 205}, {174.0, true, 175}, {173.9, false, 173.9}, {350.9, true, 350},
               {209.0, false, 209.0}, {400, false, 400}};
  for (const auto& s : snaps) {
    double d = s.value;
    EXPECT_EQ(Qelmron_HorizontalCladding::SnapStrutDistance(&d), s.snapped) << s.value;
    EXPECT_EQ(d, s.result) << s.value;
  }
  CladdingHost host;
  qz_test::LinkRun run = host.run([] {
    Qelmron_HorizontalCladding firm(kMacro);
    GenericCladding generic(kMacro);
    // Both records are zeroed first, so only the fields set here carry data. For the angle,
    // dims[1] is the leg 60 and dims[3] the thickness 6 that appear in names such as L194*60*6.
    qz_profile_data_s angle{}, lipped{};
    angle.type = 2;
    angle.dims[1] = 60;
    angle.dims[3] = 6;
    lipped.type = 16;
    tools::DString name;
    const struct {
      cr_HorizontalCladding* c;
      // The length is the difference of the two. The firm takes 6 off and tries to snap; failing
      // that, or with an angle cleat, it takes off its angle clearance 21, where the generic class
      // takes 22. Fractions are dropped, 182.5 - 21 = 161.5 giving L161, but 184 - 3e-9 still
      // gives 184.
      double from, to;
      // May be null. The firm then works as with the lipped cleat, so 182 - 6 = 176 snaps to 175,
      // and the angle falls back to 66*3.
      const qz_profile_data_s* cleat;
    } struts[] = {{&firm, 0, 211.5, &lipped},   {&firm, 0, 215.0, &lipped}, {&firm, 100, 315.0, &angle},
                  {&firm, 0, 182.0, nullptr},   {&firm, 0, 182.5, nullptr}, {&generic, 0, 211.5, &lipped},
                  {&generic, 0, 215.0, &angle}, {&firm, 101.6, 306.6 - 3e-9, &angle}};
    for (size_t k = 0; k < std::size(struts); ++k) {
      struts[k].c->GetStrutProfile(name, struts[k].from, struts[k].to, nullptr, struts[k].cleat);
      std::printf("strut%zu=%s\n", k, name.c_str());
    }
    CladdingCleatData data;
    InitCleatData(&data);
    const char* cleats[] = {"QELM-RON-FN205XP5", "QELM-RON-FN205XP6", "QELM-RON-WL120", "QELM-RON-FN"};
    for (size_t k = 0; k < std::size(cleats); ++k) {
      // Only entry 1 is rewritten on each pass, and it is the entry the calls below ask for with
      // their index 1. The size limit is that of the array, so a longer name would be cut and not
      // overrun it.
      std::snprintf(data.CleatProfile[1], sizeof data.CleatProfile[1], "%s", cleats[k]);
      tools::DString a, b, base;
      // The last argument picks the hand: 1 adds "A" and 0 adds "B". Among these four names just
      // FN205XP5 takes the letter, and the generic class returns the stored name unchanged for all
      // four.
      firm.GetCleatName(a, &data, 1, 1);
      firm.GetCleatName(b, &data, 1, 0);
      generic.GetCleatName(base, &data, 1, 1);
      std::printf("cleat%zu=%s %s %s\n", k, a.c_str(), b.c_str(), base.c_str());
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  const char* struts[] = {
      "QELM-RON-FN205XP6",  // 211.5 - 6 = 205.5 snaps to 205
      "L194*66*3",          // 209 snaps to nothing: 215 - 21 with the plain angle's legs
      "L194*60*6",          // an angle cleat gives its second leg and thickness
      "QELM-RON-FN175XP6",  // 176 is within 1.01 of 175
      "L161*66*3",          // 176.5 is not
      "L189*66*3",          // the generic class: 211.5 - 22, no snapping
      "L193*60*6",
      "L184*60*6",  // a column face to a sheeting line 205 away, measured on a model turned and moved: 184 - 3e-9
  };
  for (size_t k = 0; k < std::size(struts); ++k)
    EXPECT_EQ(qz_test::value_of(run.output, "strut" + std::to_string(k)), struts[k]) << k;
  EXPECT_EQ(qz_test::value_of(run.output, "cleat0"), "QELM-RON-FN205XP5A QELM-RON-FN205XP5B QELM-RON-FN205XP5");
  EXPECT_EQ(qz_test::value_of(run.output, "cleat1"), "QELM-RON-FN205XP6 QELM-RON-FN205XP6 QELM-RON-FN205XP6");
  EXPECT_EQ(qz_test::value_of(run.output, "cleat2"), "QELM-RON-WL120 QELM-RON-WL120 QELM-RON-WL120");
  EXPECT_EQ(qz_test::value_of(run.output, "cleat3"), "QELM-RON-FN QELM-RON-FN QELM-RON-FN");
}

TEST(HorizontalCladding, TieWireAngles) {
  CladdingHost host;
  qz_test::LinkRun run = host.run([] {
    Qelmron_HorizontalCladding firm(kMacro);
    GenericCladding generic(kMacro);
    const struct {
      cr_HorizontalCladding* c;
      double angle;
      // Turns a failure into a warning: 29.94 gives 1 with this set and 2 without it, and the
      // printed text changes from "Failed" to "Warning". It makes no odds for an angle within the
      // range.
      bool warnOnly;
    } checks[] = {{&firm, 29.96, false},   {&firm, 60.04, false},    {&firm, 29.94, true},
                  {&firm, 29.94, false},   {&firm, 60.06, false},    {&generic, 24.96, false},
                  {&generic, 65.04, false}, {&generic, 24.94, true}, {&generic, 65.06, false}};
    for (size_t k = 0; k < std::size(checks); ++k) {
      std::printf("check%zu\n", k);
      // Sends the marker out before the call writes anything. The checks below look for marker,
      // message and result as one unbroken text, so the order of the output matters.
      std::fflush(stdout);
      const int r = checks[k].c->CheckTieWireAngle(checks[k].angle, checks[k].warnOnly);
      std::printf("result%zu=%d\n", k, r);
    }
    firm.ReportTieWireResult(0);
    firm.ReportTieWireResult(1);
    generic.ReportTieWireResult(2);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  const int results[] = {0, 0, 1, 2, 2, 0, 0, 1, 2};
  for (size_t k = 0; k < std::size(results); ++k)
    EXPECT_EQ(qz_test::value_of(run.output, "result" + std::to_string(k)), std::to_string(results[k])) << k;
  EXPECT_NE(run.output.find("check2\nTie Wire Warning, The diagonal tie is outside the recommended angle \n"
                            "Recommended Angle Range 30 to 60 degrees, Your angle = 29.940000\nresult2=1"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("check4\nTie Wire Failed, The diagonal tie is outside the recommended angle \n"
                            "Recommended Angle Range 30 to 60 degrees, Your angle = 60.060000\nresult4=2"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("check8\nTie Wire Failed, The diagonal tie is outside the recommended angle \n"
                            "Recommended Angle Range 25 to 65 degrees, Your angle = 65.060000\nresult8=2"),
            std::string::npos)
      << run.output;
  // The whole run, the nine angle checks included, must leave just these two messages in this
  // order. The angle texts are printed output and do not count as messages.
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"100756", "101357"}));
  EXPECT_EQ(host.model.last_status(), 2);
}

TEST(HorizontalCladding, StrutEndOffsets) {
  CladdingHost host;
  // Real parts are needed here because the offset depends on the rail's depth, 205 or 235, and for
  // a long cleat also on its flange width.
  const int rail205 = host.add_part("QELM-RON-W20516", {0, 0, 0}, {6000, 0, 0});
  const int rail235 = host.add_part("QELM-RON-W23518", {0, 0, 500}, {6000, 0, 500});
  host.Give(kMacro, {{"CladdingType", Int(1)}});
  host.Give(kMacro + 1, {{"CladdingType", Int(0)}});
  host.Give(kMacro + 2, {{"CladdingType", Int(1)}, {"TopStrutVertOffset", Dbl(12)}});
  qz_test::LinkRun run = host.run([rail205, rail235] {
    CladdingCleatData data;
    InitCleatData(&data);
    // The two ends get different cut-backs so that a result shows which one was used. The fixed
    // offsets 40 and 30 of the column run do not contain the 41 at all, whereas 53 is 41 + 12 and
    // 106 is 41 + 65.
    data.CutBack[0] = 13;
    data.CutBack[1] = 41;
    ColumnRunCladding type1(kMacro), type0(kMacro + 1), set(kMacro + 2);
    // Built on the same macro as type1, so the attributes are equal and any difference in the
    // offsets comes from the class or from ColumnRun.
    Qelmron_HorizontalCladding bay(kMacro);
    GenericCladding generic(kMacro);
    const struct {
      cr_HorizontalCladding* c;
      // The end is 0 for the lower and 1 for the upper one and also picks the cut-back. In the
      // generic class a packer of 1 adds 8, so the lower end with a long cleat gives 13 + 1.6 + 8
      // = 22.6.
      int end, member, shortFlag, packer;
    } cases[] = {
        {&type1, 1, rail205, 1, 0},    // a column run, upper short end, type 1, depth 205: 40
        {&type1, 1, rail235, 1, 0},    // depth 235: 30
        {&type0, 1, rail205, 1, 0},    // type 0: 30
        {&set, 1, rail205, 1, 0},      // "TopStrutVertOffset" 12 on the cut-back 41: 53
        {&type1, 0, rail205, 1, 0},    // the lower end: its cut-back
        {&type1, 1, rail205, 0, 0},    // a long cleat: cut-back + flange width 65
        {&bay, 1, rail205, 1, 8},      // not a column run: the cut-back; the firm adds no packer
        {&generic, 0, rail205, 0, 1},  // generic: cut-back + thickness 1.6 + packer 8
        {&generic, 1, rail205, 1, 0},
    };
    for (size_t k = 0; k < std::size(cases); ++k)
      std::printf("offset%zu=%g\n", k,
                  cases[k].c->GetTopStrutVertOffset(cases[k].end, cases[k].member, cases[k].shortFlag, 0,
                                                    cases[k].packer, &data));
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  const char* expected[] = {"40", "30", "30", "53", "13", "106", "41", "22.6", "41"};
  for (size_t k = 0; k < std::size(expected); ++k)
    EXPECT_EQ(qz_test::value_of(run.output, "offset" + std::to_string(k)), expected[k]) << k;
}

// A chosen attribute from 1 to 3 is stored as the kind one lower, so 3 becomes 2 and 1 becomes 0.
// Zero counts as not chosen. The defaults are filled in unless both ends are chosen, and a chosen
// end then overwrites its own entry.
TEST(HorizontalCladding, CleatKindsFromAttributesAndDefaults) {
  const struct {
    const char* label;
    Attributes attributes;
    int shortFlags[2];
    const char* kinds;
  } cases[] = {
      // Defaults between columns for rails of type 23: long and short 0 (across the rail) at both ends.
      {"defaults", {}, {0, 0}, "0 0"},
      {"zero means the defaults", {{"PJRBtmCleatType", Int(0)}, {"PJRTopCleatType", Int(0)}}, {1, 1}, "0 0"},
      {"both chosen", {{"PJRBtmCleatType", Int(3)}, {"PJRTopCleatType", Int(1)}}, {0, 0}, "2 0"},
      {"one chosen, the defaults first", {{"PJRBtmCleatType", Int(2)}}, {1, 1}, "1 0"},
      // Both set: no defaults; 4 leaves the bottom kind as it was.
      {"a value outside 1 to 3 keeps the kind", {{"PJRBtmCleatType", Int(4)}, {"PJRTopCleatType", Int(2)}}, {1, 1},
       "-1 1"},
  };
  CladdingHost host;
  for (size_t k = 0; k < std::size(cases); ++k) host.Give(kMacro + static_cast<int>(k), cases[k].attributes);
  qz_test::LinkRun run = host.run([&cases] {
    for (size_t k = 0; k < std::size(cases); ++k) {
      Qelmron_HorizontalCladding c(kMacro + static_cast<int>(k));
      // The -1 marks an entry that was not written. It shows through in the last case, where both
      // attributes are set, so no defaults are filled in, and 4 is not a valid choice.
      int kinds[2] = {-1, -1};
      const int railTypes[2] = {23, 23};
      const char* const members[2] = {"Rail", "Rail"};
      c.GetCleatTypes(0, 0, kinds, cases[k].shortFlags, railTypes, members);
      std::printf("kinds%zu=%d %d\n", k, kinds[0], kinds[1]);
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  for (size_t k = 0; k < std::size(cases); ++k)
    EXPECT_EQ(qz_test::value_of(run.output, "kinds" + std::to_string(k)), cases[k].kinds) << cases[k].label;
}

// The first two macros carry different halves of the overrides and the third carries none. Each
// attribute must change its own end of the record and leave the other end at the value it had.
TEST(HorizontalCladding, AttributeOverridesOfTheCleatData) {
  CladdingHost host;
  // One edge distance attribute fills both EdgeDist1 and EdgeDist2 of its end. Naming a cleat
  // profile also sets that end's CleatProfileFromSettings to 0. TopStrutVertOffset replaces the
  // upper cut-back here, 40 becoming 9, whereas GetTopStrutVertOffset on a column run adds it to
  // the cut-back.
  host.Give(kMacro, {{"cProf", Text("QELM-RON-FN235XP6")},
                     {"lprof", Text("QELM-RON-WL150")},
                     {"BtmCleatBackMark", Dbl(33)},
                     {"TopCleatEdgeDist", Dbl(18)},
                     {"BtmCleatBoltCenters", Dbl(66)},
                     {"TopStrutVertOffset", Dbl(9)}});
  // A negative offset is accepted as it is, so the lower cut-back becomes -5.
  host.Give(kMacro + 1, {{"prof", Text("QELM-RON-LR")},
                         {"TopCleatBackMark", Dbl(21)},
                         {"BtmCleatEdgeDist", Dbl(0)},
                         {"TopCleatBoltCenters", Dbl(44)},
                         {"BtmStrutVertOffset", Dbl(-5)},
                         {"cProf", Text("   ")}});
  qz_test::LinkRun run = host.run([] {
    for (int k = 0; k < 3; ++k) {
      Qelmron_HorizontalCladding c(kMacro + k);
      CladdingCleatData data;
      InitCleatData(&data);
      // These fields are filled before the reading, as a record would be by then, so that record2
      // can prove that a macro without attributes changes nothing.
      std::snprintf(data.StrutProfile, sizeof data.StrutProfile, "QELM-RON-FN205XP6");
      data.CutBack[0] = 41;
      data.CutBack[1] = 40;
      c.ReadCleatAttributes(&data);
      // Describe leaves out fields that still have their initial values, which is why record2
      // lists just the strut profile and the cut-backs.
      std::printf("record%d=%s\n", k, Describe(data).c_str());
    }
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "record0"),
            "StrutProfile=QELM-RON-FN235XP6 CleatProfile=QELM-RON-WL150/ BackMark=33/0 EdgeDist1=0/18 EdgeDist2=0/18 "
            "CutBack=41/9 CleatBoltCentres=66/-1 CleatProfileFromSettings=0/1");
  // A blank text is no attribute.
  EXPECT_EQ(qz_test::value_of(run.output, "record1"),
            "StrutProfile=QELM-RON-FN205XP6 CleatProfile=/QELM-RON-LR BackMark=0/21 CutBack=-5/40 "
            "CleatBoltCentres=-1/44 CleatProfileFromSettings=1/0");
  EXPECT_EQ(qz_test::value_of(run.output, "record2"), "StrutProfile=QELM-RON-FN205XP6 CutBack=41/40");
}

// The steps that read attributes have to run before the getters that report them. Two macros are
// used: the first sets most attributes, the second leaves many out so that the defaults show.
TEST(HorizontalCladding, WireFlagsAndAttributeSteps) {
  CladdingHost host;
  host.Give(kMacro, {{"Wire", Text("0 2 2 7")},
                     {"Wire2", Text("1 3 4")},
                     {"CladdingType", Int(1)},
                     {"CladdingType1", Int(1)},
                     {"ProfileType0", Int(23)},
                     {"ProfileType1", Int(16)},
                     {"Factory", Int(1)},
                     {"leftright", Int(0)}});
  host.Give(kMacro + 1, {{"CladdingType2", Int(1)}, {"boltgrade", Text("8.8XOX")}, {"topboltgrade", Text("4.6CSK")},
                         {"Bottomboltgrade", Text("4.6XOX")}, {"mat", Text("S390GD")}, {"group", Int(7)},
                         {"prefix_pos4", Text("HC")}, {"startno_pos4", Int(5)}});
  qz_test::LinkRun run = host.run([] {
    Qelmron_HorizontalCladding c(kMacro);
    // The argument is the number of rails and bounds the positions that are accepted. The loop
    // below reads one index past the last of them, so a stray flag at 5 would show up.
    c.ReadWireAttributes(5);
    std::string wire, wire2;
    for (int i = 0; i < 6; ++i) {
      wire += std::to_string(c.GetWireFlag(i));
      wire2 += std::to_string(c.GetWire2Flag(i));
    }
    std::printf("wires=%s %s %g %g\n", wire.c_str(), wire2.c_str(), c.GetTieWireBoltOffset(0),
                c.GetTieWireBoltOffset(1));
    // g shares its macro with the firm object c. With the same attributes, GetRailProfileType(1)
    // gives 16 from ProfileType1 in the generic class but 23 in the firm class.
    GenericCladding g(kMacro), h(kMacro + 1);
    g.ReadWireAttributes(5);
    std::printf("types=%d %d %d %d %d %d %d %d | %d %d %d %d %d %d\n", g.GetCladdingType(), g.GetStrutCladdingType(1),
                g.GetStrutCladdingType(2), g.GetProfileType0(), g.ReadProfileTypes(1), g.GetRailProfileType(1),
                c.GetRailProfileType(1), g.GetFactoryFlag(), h.GetCladdingType(), h.GetStrutCladdingType(1),
                h.GetStrutCladdingType(2), h.GetFactoryFlag(), h.GetLeftRight(1, true), h.GetLeftRight(1, false));
    // The attribute wins when it is set, even to zero: g gives 0 for the same arguments that give
    // 1 for h, where leftright is missing and the flag passed in decides.
    std::printf("leftright=%d %d\n", g.GetLeftRight(1, false), g.GetWireFlag(2));
    char standard[kCladdingBoltGradeSize], top[kCladdingBoltGradeSize], bottom[kCladdingBoltGradeSize];
    char assm[CR_POSITION_TEXT_SIZE], part[CR_POSITION_TEXT_SIZE];
    // Besides filling the five texts, the call stores material and group in the object, so the
    // getters below return S390GD and 7. The assembly position is built from prefix and start
    // number as HC\5, and the part position has no attributes and falls back to QW\1.
    const int group = h.ReadBoltAttributes(standard, top, bottom, assm, part);
    std::printf("bolts=%d %s %s %s %s %s %s %d\n", group, standard, top, bottom, assm, part, h.GetMaterial(),
                h.GetGroup());
    // The buffers still hold the texts read from h. The empty standard grade in the result shows
    // that a missing attribute clears the buffer and does not leave the earlier "8.8XOX" in it.
    const int defaults = g.ReadBoltAttributes(standard, top, bottom, assm, part);
    std::printf("defaults=%d [%s] %s %s [%s]\n", defaults, standard, assm, part, g.GetMaterial());
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // Five rails: positions 1 to 4; "0" and "7" lie outside, "2" counts once.
  EXPECT_EQ(qz_test::value_of(run.output, "wires"), "001000 010110 45 55");
  EXPECT_EQ(qz_test::value_of(run.output, "types"), "1 1 0 23 16 16 23 1 | 0 0 1 0 0 1");
  EXPECT_EQ(qz_test::value_of(run.output, "leftright"), "0 1");
  EXPECT_EQ(qz_test::value_of(run.output, "bolts"), "7 8.8XOX 4.6CSK 4.6XOX HC\\5 QW\\1 S390GD 7");
  EXPECT_EQ(qz_test::value_of(run.output, "defaults"), "99 [] CR\\1 QW\\1 []");
}

// Steps that need a work plane or points but create no parts, run one after the other on a single
// object. The rail does not start at the origin, so a step that mixed up global and rail
// coordinates would give other numbers.
TEST(HorizontalCladding, SmallGeometricSteps) {
  CladdingHost host;
  const int rail = host.add_part("QELM-RON-W20516", {1000, 0, 0}, {7000, 0, 0});
  qz_test::LinkRun run = host.run([rail] {
    Qelmron_HorizontalCladding c(kMacro);
    // Sets the plane before the points are made, so that their coordinates are global ones.
    qz_set_global_plane();
    // The rail's system: origin (1000, 0, 0), x global x, y global z, z global -y; the copies on its y = 0 lie
    // 300 apart in its z.
    geo_point_s *p0 = nullptr, *p1 = nullptr;
    qz_point(&p0, 1500, 100, 50);
    qz_point(&p1, 2000, 400, 70);
    // The default value stands for an offset that is not set and counts as 0. Used as a number it
    // would throw the second point far away.
    const double offsets[2] = {40, QZ_DEFAULT_DOUBLE};
    double dx = 0, dz = 0;
    // p1 lies further along x: the second offset is negated (unset: 0), the first moves p0 by +40.
    geo_point_s* pair[2] = {p0, p1};
    const double d = c.MeasureDiagonal(rail, pair, offsets, &dx, &dz);
    // MeasureDiagonal changes the caller's points as well: p0->x has gone from 1500 to 1540, again
    // in global coordinates, and p1 stays at 2000.
    std::printf("diagonal=%g %g %g %g %g\n", d, dx, dz, p0->x, p1->x);
    geo_point_s* points[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int k = 0; k < 4; ++k) qz_point(&points[k], 100, k, 0);
    CladdingCleatData data;
    InitCleatData(&data);
    data.BoltOffset[1] = 15;
    // The first two points move back by 15 and the last two forward, from 100 to 85 and 115.
    c.ApplyBoltOffset(points, &data, 1);
    std::printf("spread=%g %g %g %g\n", points[0]->x, points[1]->x, points[2]->x, points[3]->x);
    // With 0 the direction is turned round. Applied to the points already moved, 85 + 15 and 115 -
    // 15 bring all of them back to 100, which also shows that the step works on the points'
    // current places.
    data.StdBoltPair = 0;
    c.ApplyBoltOffset(points, &data, 1);
    std::printf("back=%g %g\n", points[0]->x, points[3]->x);
    qz_polygon_s cut{};
    std::string rails;
    // Gives one digit for each pair of count and code, in the order 2/15, 2/23, 4/15, 4/23, 3/15,
    // 3/23. The expected 101100 means that four points need a cut with both codes, two points with
    // code 15 but not 23, and three points with neither.
    for (int count : {2, 4, 3})
      for (int code : {15, 23}) {
        cut.count = count;
        rails += std::to_string(c.NeedsRailCut(&cut, code));
      }
    std::printf("railcut=%s %d\n", rails.c_str(), c.IsProfileTypeInListC(15));
    double top = 0, bottom = 0, f1 = 0, f2 = 0, depth = 0;
    // Success is 0 here, unlike GetNumberOfStruts, where it is 1. The row spacing of 0 makes the
    // top and bottom lines equal, both -52.5.
    const int found = c.ReadSideRailData(rail, &top, &bottom, &f1, &f2, &depth);
    std::printf("siderail=%d %g %g %g %g %g %s\n", found, top, bottom, f1, f2, depth, c.GetRailMemberType(rail));
    int codes[2] = {0, 0};
    // Called twice with the same rail and codes, and only the state after the second call is
    // checked: both codes at 100000 and the text on the rail.
    c.SetFactoryFit(rail, codes, 1);
    c.SetFactoryFit(rail, codes, 1);
    std::printf("factory=%d %d\n", codes[0], codes[1]);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  // |2000 - 1540| = 460, 300: distance 549.18...
  EXPECT_EQ(qz_test::value_of(run.output, "diagonal"), "549.181 460 300 1540 2000");
  EXPECT_EQ(qz_test::value_of(run.output, "spread"), "85 85 115 115");
  EXPECT_EQ(qz_test::value_of(run.output, "back"), "100 100");
  EXPECT_EQ(qz_test::value_of(run.output, "railcut"), "101100 1");
  // The rail's row of the cladding sleeve table (code 111): lower web line 50 - 102.5, row spacing 0, flanges
  // half the width 65.
  EXPECT_EQ(qz_test::value_of(run.output, "siderail"), "0 -52.5 -52.5 32.5 32.5 205 Rail");
  EXPECT_EQ(qz_test::value_of(run.output, "factory"), "100000 100000");
  const hostsim::AttrValue* fit = host.model.attribute(rail, "FACTORY_FIT");
  ASSERT_NE(fit, nullptr);
  EXPECT_EQ(fit->s, "Factory Assembled");
}

// Both classes get the same points and rail but a cleat each, so the attributes they write can be
// compared. The cleats stand at different places, yet Dim_A and Dim_B agree, as these come from
// the two points.
TEST(HorizontalCladding, CleatDimensionAttributes) {
  CladdingHost host;
  const int rail = host.add_part("QELM-RON-W20516", {1000, 0, 0}, {7000, 0, 0});
  const int firmCleat = host.add_part("QELM-RON-WL120", {1500, 0, 100}, {1500, 0, 300});
  const int genericCleat = host.add_part("QELM-RON-WL120", {2500, 0, 100}, {2500, 0, 300});
  qz_test::LinkRun run = host.run([rail, firmCleat, genericCleat] {
    Qelmron_HorizontalCladding firm(kMacro);
    GenericCladding generic(kMacro);
    qz_set_global_plane();
    geo_point_s *a = nullptr, *b = nullptr;
    qz_point(&a, 1500, 100, 50);
    qz_point(&b, 2000, 400, 70);
    // The angle 38.5 is passed to both classes, but just the firm writes it, as Cleat_Angle,
    // together with Dim_Y.
    firm.SetCleatDimensions(firmCleat, a, b, rail, 38.5);
    generic.SetCleatDimensions(genericCleat, a, b, rail, 38.5);
    // The work plane is the global one again.
    std::printf("after=%g %g %g\n", a->x, a->y, a->z);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "after"), "1500 100 50");
  // In the rail's system (x global x, y global z, z -global y): a (500, 50, -100), b (1000, 70, -400).
  auto value = [&host](int part, const char* name) {
    // Returns -1 when the attribute is missing or has another kind, a value that none of the
    // expected dimensions can equal.
    const hostsim::AttrValue* v = host.model.attribute(part, name);
    return v && v->kind == hostsim::AttrValue::Double ? v->d : -1.0;
  };
  EXPECT_DOUBLE_EQ(value(firmCleat, "Dim_A"), 500.0);
  EXPECT_DOUBLE_EQ(value(firmCleat, "Dim_B"), 300.0);
  // "TieType" unset: sqrt((300 - 108 - 28)^2 + (500 - 85 - 57)^2) + 33.
  EXPECT_NEAR(value(firmCleat, "Dim_Y"), std::sqrt(164.0 * 164.0 + 358.0 * 358.0) + 33.0, 1e-9);
  EXPECT_DOUBLE_EQ(value(firmCleat, "Cleat_Angle"), 38.5);
  EXPECT_DOUBLE_EQ(value(genericCleat, "Dim_A"), 500.0);
  EXPECT_DOUBLE_EQ(value(genericCleat, "Dim_B"), 300.0);
  EXPECT_EQ(host.model.attribute(genericCleat, "Dim_Y"), nullptr);
  EXPECT_EQ(host.model.attribute(genericCleat, "Cleat_Angle"), nullptr);
}

TEST(HorizontalCladding, GaugePackerPlateWithoutBackMarksMakesNothingAndKeepsThePlane) {
  CladdingHost host;
  const int column = host.add_part("UC203*203*46", {0, 0, 0}, {0, 0, 6000});
  const int rail = host.add_part("QELM-RON-W20516", {0, 200, 1500}, {6000, 200, 1500});
  // Counted after the column and the rail have been added, so an equal count at the end means that
  // the call made no part.
  const size_t parts = host.model.parts().size();
  qz_test::LinkRun run = host.run([column, rail] {
    Qelmron_HorizontalCladding c(kMacro);
    qz_set_global_plane();
    geo_point_s* point = nullptr;
    qz_point(&point, 300, 200, 1500);
    // The column has no row in the firm's back-mark tables.
    const int members[2] = {column, rail};
    c.CreateGaugePackerPlate(members, 0, point);
    // Unchanged coordinates show that the early way out also puts the global work plane back.
    std::printf("after=%g %g %g\n", point->x, point->y, point->z);
    return 1;
  });
  ASSERT_TRUE(run.replied) << run.output;
  EXPECT_EQ(qz_test::value_of(run.output, "after"), "300 200 1500");
  EXPECT_EQ(host.model.parts().size(), parts);
}

}  // namespace

// The PCR pair's hole points: closer than twice the back mark (25) they go apart about their middle to twice the
// back mark plus the strut's width (50), so the cleats stand back to back on the strut's faces; at twice the back
// mark or more they stay.
TEST(HorizontalCladding, PcrPairHolesGoApartOnlyWhereTheCleatsWouldMeet) {
  struct Case {
    // The wanted values follow from a spread of 2 * 25 + 50 = 100, half of it to each side of the
    // middle. Two points at 10 go to 10 - 50 = -40 and 10 + 50 = 60. A gap of exactly 50 is not
    // closer than twice the back mark, so -25 and 25 stay.
    double a, b, wantA, wantB;
  };
  const Case cases[] = {
      {10, 10, -40, 60},    // one x, as the top-and-bottom flow gives them
      {-15, 15, -50, 50},   // 30 apart
      {-25, 25, -25, 25},   // heels meet: stays
      {-40, 40, -40, 40},   // the column flow's cleat holes: stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    // The first two points share one hole line and the last two the other. Different y values and
    // a common z let the loop check that the points move along x alone.
    geo_point_s p[4] = {{c.a, 1, 5}, {c.a, 2, 5}, {c.b, 1, 5}, {c.b, 2, 5}};
    geo_point_s* points[4] = {&p[0], &p[1], &p[2], &p[3]};
    SetPcrPairHolesApart(points, 25, 50);
    for (int k = 0; k < 4; ++k) {
      EXPECT_DOUBLE_EQ(p[k].x, k < 2 ? c.wantA : c.wantB) << k;
      EXPECT_DOUBLE_EQ(p[k].y, k % 2 == 0 ? 1 : 2);
      EXPECT_DOUBLE_EQ(p[k].z, 5);
    }
  }
}
