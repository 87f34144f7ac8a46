// The design-check report and its check line, written to a temporary file in
// served calls of the linked test host on testdata/models/two_member_support.json
// (main part 1001 IPE300 S355, members 1011 and 1012 QELM-RON-B20520 S350)
// with two end plates added as fittings (PL90*80 S275); the text is compared with what the
// formats give, worked by hand. The numeric routines run directly.
#include "applications/qelm-ron/cleats/design_report.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "applications/qelm-ron/common/sample_model_for_tests.h"
#include "libJointSub/qz_joint_records.h"
#include "platform/temp_dir_for_tests.h"

namespace {

// Binary mode returns the bytes exactly as they were written. A file that could not be opened
// gives an empty string, so a report that was never written shows up as a text mismatch in the
// caller.
std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The sample with the two fittings.
struct ReportHost : cr_test::SampleHost {
  // Ids of the two added plates, in the order of ConnectionDesign::Fittings, so that TwoSidedPlate
  // can refer to parts that are not in the json file.
  int fitting[2];
  ReportHost() : cr_test::SampleHost("two_member_support.json") {
    for (int i = 0; i < 2; ++i) {
      hostsim::Part p;
      p.profile = "PL90*80";
      p.material = "S275";
      // The plates stand on either side of x = 0, the first at +7.55 and the second at -7.55, both
      // 200 mm long. The report expects lengths of 230 and 180 instead, which shows that Length
      // and Tos come from the design and not from the modelled part.
      p.points = {{i ? -7.55 : 7.55, 0, 2950}, {i ? -7.55 : 7.55, 0, 3150}};
      fitting[i] = model.add_part(p);
    }
  }
};

// What the body wrote to the report stream, opened on a temporary file.
std::string Report(ReportHost& host, const std::function<void()>& body) {
  // Declared before the run so that the directory outlives both the writing and the reading of the
  // file.
  TempDirForTests dir;
  const std::string path = dir.file("report.txt");
  const qz_test::LinkRun run = host.run([&] {
    DesignReportStream = std::fopen(path.c_str(), "w");
    body();
    // Closing flushes the buffered text, so it has to happen before ReadFile opens the same path.
    std::fclose(DesignReportStream);
    // The writers do not test the stream, so the closed pointer is dropped here, and each later
    // run opens its own file.
    DesignReportStream = nullptr;
    return 1;
  });
  // This check does not stop the test: the text is still read and compared, and a failed run also
  // prints the host's output.
  EXPECT_TRUE(run.replied) << run.output;
  return ReadFile(path);
}

// Base design that the other report tests alter field by field. It keeps the addresses of joint
// and pitches and changes what they point to, so both must outlive the returned design, and the
// caller should pass them zeroed.
ConnectionDesign TwoSidedPlate(const ReportHost& host, qz_joint_s* joint, qz_screw_parameters_s* pitches) {
  ConnectionDesign d;
  // Clears everything before the fields are set. What is not assigned below, such as the tie
  // forces, the supported-leg pointers and the second bolt group's diameter, therefore reads as
  // zero or null.
  std::memset(&d, 0, sizeof d);
  d.MainPart = 1001;
  d.MainKind = kMainBeam;
  d.Sides = kTwoSided;
  d.ConnectedTo = kConnectedToWeb;
  // Between them the two members use all five valid cut codes, 0 to 4. The 9 at the second
  // member's bottom right is out of range on purpose and must print as "error".
  d.Members[0] = {1011, nullptr, {{1, 40, 100}, {0, 0, 0}, {1, 30, 80}, {4, 0, 0}}};
  d.Members[1] = {1012, nullptr, {{2, 10.5, 50}, {3, 5, 5}, {0, 0, 0}, {9, 0, 0}}};
  d.Fittings[0] = {host.fitting[0], 230, 3150};
  d.Fittings[1] = {host.fitting[1], 180, 3100};
  d.Reaction[0] = 45.5;
  d.Reaction[1] = 30.25;
  d.EndGap[0] = 10;
  d.EndGap[1] = 12.5;
  // The report prints the product of the two counts: 2 x 4 = 8 bolts for the first member and,
  // below, 2 x 3 = 6 for the second.
  d.MemberBolts[0].ints[0] = 2;
  d.MemberBolts[0].ints[1] = 4;
  // The array doubles starts at byte 48 of the record, so index 0 is the diameter and index 6, at
  // 48 + 6 x 8 = 96, is the top end distance. Diameter and bolt centres are set for the first
  // group only, as the report prints one value of each.
  d.MemberBolts[0].doubles[0] = 20;
  d.MemberBolts[0].doubles[6] = 40;
  d.MemberBolts[0].lw[0] = 90;
  d.MemberBolts[1].ints[0] = 2;
  d.MemberBolts[1].ints[1] = 3;
  d.MemberBolts[1].doubles[6] = 35;
  // Spacings count from index 1, as in DefaultEndBoltLayout; slot 0 stays unused.
  for (int i = 1; i <= 10; ++i) pitches->lb[i] = 70;
  d.PitchBolts = pitches;
  // Eleven gives 11 - 1 = 10 pitches, more than the seven that fit on a line, so the expected text
  // has a continuation line with the other three.
  d.PitchCount = 11;
  d.WeldStrength = 220;
  d.WeldLeg = 6;
  // Neither of the two known edges, so this base design prints ERROR; PlateEdgesAndCutNames covers
  // the valid values.
  d.PlateEdge = 2;
  std::strcpy(joint->text80, "8.8XOX");
  d.Joint = joint;
  d.FittingTypeName = "End Plate";
  d.FittingKind = kPlateFitting;
  return d;
}

// Compares the whole text, so column widths, blank lines and section order are all fixed by this
// test. Any change to a format in the writer needs the same change here.
TEST(DesignReport, TwoSidedPlateBeamToBeamWeb) {
  ReportHost host;
  qz_joint_s joint{};
  qz_screw_parameters_s pitches{};
  const ConnectionDesign d = TwoSidedPlate(host, &joint, &pitches);
  const std::string text = Report(host, [&] { WriteConnectionReport(d); });
  EXPECT_EQ(text,
            "===============================================================\n"
            "Connection type : Beam to Beam web - two sided\n"
            "Fitting type    : End Plate\n"
            "\n"
            "Main Part       : IPE300\n"
            "Mark            : \n"
            "Grade           :        S355\n"
            "\n"
            "Secondary Parts       First              Second\n"
            "\n"
            "Section Size  : QELM-RON-B20520     QELM-RON-B20520\n"
            "Mark          : \n"
            "Grade         :        S350                S350\n"
            "Reaction      :       45.50               30.25\n"
            "End Gap       :       10.00               12.50\n"
            "\n"
            "Top Flange        Left    Right        Left    right\n"
            "----------------------------------------------------\n"
            "  Cut Type       notch     none        trim  chamfer\n"
            "     Depth        40.0      0.0        10.5      5.0\n"
            "    Length       100.0      0.0        50.0      5.0\n"
            "\n"
            "Btm Flange        Left    Right        Left    right\n"
            "----------------------------------------------------\n"
            "  Cut Type       notch    strip        none    error\n"
            "     Depth        30.0      0.0         0.0      0.0\n"
            "    Length        80.0      0.0         0.0      0.0\n"
            "\n"
            "End Plate Details\n"
            "-----------------\n"
            "              :        PL90*80             PL90*80\n"
            "Grade         :        S275                S275\n"
            "Length        :         230 mm              180 mm\n"
            "TOS           :        3150 mm             3100 mm\n"
            "Edge of Plate :          ERROR\n"
            "\n"
            "Bolt Group Details\n"
            "------------------\n"
            "\n"
            "Bolt Diameter :          20\n"
            "Bolt Grade    :      8.8XOX\n"
            "Bolt centres  :          90\n"
            "No. of Bolts  :           8                   6\n"
            "Top end dist  :          40                  35\n"
            "Pitches       :  70.0  70.0  70.0  70.0  70.0  70.0  70.0\n"
            "              :  70.0  70.0  70.0\n"
            "\n"
            "Weld Details\n"
            "------------\n"
            "\n"
            "Leg Length    :           6\n"
            "Design Str    :         220\n"
            "\n");
}

// Takes the other branch of each choice in the report: column, flange, one side, cleats. The
// second member, fitting and reaction stay filled in from the base design, so their absence from
// the text proves that Sides decides what is printed. Cleats also drop the plate edge, the weld
// section and the single bolt centres line.
TEST(DesignReport, SingleSidedAngleCleatsBeamToColumnFlange) {
  ReportHost host;
  qz_joint_s joint{};
  qz_screw_parameters_s pitches{}, supported{};
  ConnectionDesign d = TwoSidedPlate(host, &joint, &pitches);
  // Only the fifth value counts. With the gauge of 30 set below, the supporting-leg bolt centres
  // are 2 x 30 + 55 = 115.0. The design keeps a pointer to this array, so it must live until the
  // report is written.
  const double leg[5] = {0, 0, 0, 0, 55};
  d.MainKind = kMainColumn;
  d.ConnectedTo = kConnectedToFlange;
  d.Sides = 1;
  d.Members[0] = {1011, leg, {}};
  d.TieForce[0] = 75;
  // Eight gives seven pitches, exactly one full line, and no empty continuation line may follow.
  d.PitchCount = 8;
  d.MemberBolts[0].doubles[5] = 30;
  supported.doubles[5] = 45;
  // Small enough to count as no bolt centres: the expected line ends in blanks instead of a
  // number.
  supported.lw[1] = 0.01;
  d.SupportedLegBolts[0] = &supported;
  d.FittingTypeName = "Angle Cleats";
  d.FittingKind = kAngleCleats;
  const std::string text = Report(host, [&] { WriteConnectionReport(d); });
  EXPECT_EQ(text,
            "===============================================================\n"
            "Connection type : Beam to Column flange - single sided\n"
            "Fitting type    : Angle Cleats\n"
            "\n"
            "Main Part       : IPE300\n"
            "Mark            : \n"
            "Grade           :        S355\n"
            "\n"
            "Section Size  : QELM-RON-B20520\n"
            "Mark          : \n"
            "Grade         :        S350\n"
            "Reaction      :       45.50\n"
            "Tie Force     :       75.00\n"
            "End Gap       :       10.00\n"
            "\n"
            "Top Flange        Left    Right\n"
            "-------------------------------\n"
            "  Cut Type        none     none\n"
            "     Depth         0.0      0.0\n"
            "    Length         0.0      0.0\n"
            "\n"
            "Btm Flange        Left    Right\n"
            "-------------------------------\n"
            "  Cut Type        none     none\n"
            "     Depth         0.0      0.0\n"
            "    Length         0.0      0.0\n"
            "\n"
            "Angle Cleats Details\n"
            "-------------------\n"
            "              :        PL90*80\n"
            "Grade         :        S275\n"
            "Length        :         230 mm\n"
            "TOS           :        3150 mm\n"
            "\n"
            "Bolt Group Details\n"
            "------------------\n"
            "\n"
            "Bolt Diameter :          20\n"
            "Bolt Grade    :      8.8XOX\n"
            "No. of Bolts  :           8\n"
            "Top end dist  :          40\n"
            "Pitches       :  70.0  70.0  70.0  70.0  70.0  70.0  70.0\n"
            "Supporting Leg,\n"
            " Bolt Centres :       115.0\n"
            "Supported Leg,\n"
            " Backmark     :          45\n"
            " Bolt Centres :            \n");
}

TEST(DesignReport, PlateEdgesAndCutNames) {
  ReportHost host;
  qz_joint_s joint{};
  qz_screw_parameters_s pitches{};
  ConnectionDesign d = TwoSidedPlate(host, &joint, &pitches);
  // Both texts are right-aligned in 15 characters, hence the different leading blanks. Searching
  // for the one line is enough, since the full layout is compared in the tests above.
  for (const auto& c : {std::make_pair(0, "    rolled/sawn"), std::make_pair(1, "   sheared/hand")}) {
    d.PlateEdge = c.first;
    const std::string text = Report(host, [&] { WriteConnectionReport(d); });
    EXPECT_NE(text.find(std::string("Edge of Plate :") + c.second + "\n"), std::string::npos) << text;
  }
  const char* names[] = {"none", "notch", "trim", "chamfer", "strip", "error", "error"};
  // 5 and -1 lie just outside the valid range on either side, so both bounds of the lookup are
  // tested.
  const int codes[] = {0, 1, 2, 3, 4, 5, -1};
  for (int i = 0; i < 7; ++i) EXPECT_STREQ(FlangeCutName(codes[i]), names[i]) << codes[i];
}

// One check line in a model of the given units.
std::string CheckLine(bool imperial, const char* label1, double F, const char* unit1, double S, const char* unit2,
                      int* result) {
  // Each line gets a fresh host, and its units are set before the run because WriteCheckLine
  // chooses its conversion by the model's units. The printed text is returned and the pass or fail
  // code goes out through result.
  cr_test::SampleHost host("two_member_support.json");
  host.creation.imperial = imperial;
  TempDirForTests dir;
  const std::string path = dir.file("line.txt");
  const qz_test::LinkRun run = host.run([&] {
    DesignReportStream = std::fopen(path.c_str(), "w");
    const int r = WriteCheckLine(label1, F, unit1, "Capacity", S, unit2);
    std::fclose(DesignReportStream);
    DesignReportStream = nullptr;
    return r;
  });
  EXPECT_TRUE(run.replied) << run.output;
  *result = run.result;
  return ReadFile(path);
}

// F and S are given in model units, while the expected line shows them converted and rounded. The
// ratio is taken from the printed values: 6 mm against 50.8 mm gives 0.5 / 2.0 = 0.250, not 6 /
// 50.8 = 0.118.
TEST(DesignReport, CheckLinesRoundToATenthBeforeTheRatio) {
  struct Case {
    bool imperial;
    double F;
    const char* unit;
    double S;
    int result;
    const char* line;
  } cases[] = {
      // 10.04 and 10.0 both print 10.0: equal, passes at 1.000; 10.06 is 10.1: fails at 1.010.
      {false, 10.04, "kN", 10.0, kCheckPass, "             Shear    10.0 kN Capacity    10.0 kN   1.000 PASS\n"},
      {false, 10.06, "kN", 10.0, kCheckFail, "             Shear    10.1 kN Capacity    10.0 kN   1.010 FAIL\n"},
      {false, 10.01, "kN", 10.0, kCheckPass, "             Shear    10.0 kN Capacity    10.0 kN   1.000 PASS\n"},
      // 1000.1 / 1000.0 = 1.0001: a failure never prints below 1.001.
      {false, 1000.1, "kN", 1000.0, kCheckFail, "             Shear  1000.1 kN Capacity  1000.0 kN   1.001 FAIL\n"},
      // No capacity: fails against a load, passes against none, with a finite ratio.
      {false, 5.0, "kN", 0.0, kCheckFail, "             Shear     5.0 kN Capacity     0.0 kN 999.999 FAIL\n"},
      {false, 0.0, "kN", 0.0, kCheckPass, "             Shear     0.0 kN Capacity     0.0 kN   0.000 PASS\n"},
      // Imperial: 6 mm is 0.236 in, raised to 0.5; 50.8 mm is 2 in.
      {true, 6.0, "in", 50.8, kCheckPass, "             Shear     0.5 in Capacity     2.0 in   0.250 PASS\n"},
      // 44.4474 kN is 10 kips by the firm's constant (4.44822 would give 9.99); 1.1302 kN m is 10 kip-in.
      {true, 44.4474, "Kips, ", 88.8948, kCheckPass,
       "             Shear    10.0 Kips, Capacity    20.0 Kips, 0.500 PASS\n"},
      {true, 1.1302, "Kip-in", 2.2604, kCheckPass,
       "             Shear    10.0 Kip-inCapacity    20.0 Kip-in0.500 PASS\n"},
      // Another unit in an imperial model prints both as 0.0.
      {true, 5.0, "kN", 10.0, kCheckPass, "             Shear     0.0 kN Capacity     0.0 kN   0.000 PASS\n"},
  };
  for (const Case& c : cases) {
    // The initial -1 is neither kCheckPass nor kCheckFail. One unit serves both F and S, and the
    // message names the case that failed.
    int result = -1;
    EXPECT_EQ(CheckLine(c.imperial, "Shear", c.F, c.unit, c.S, c.unit, &result), c.line) << c.F << " " << c.unit;
    EXPECT_EQ(result, c.result) << c.F << " " << c.unit;
  }
}

// Feeding each constant to its own conversion must give one unit. This guards against replacing
// them with the usual values: with 4.44822 the first result would be 0.9992 and the test would
// fail.
TEST(DesignReport, UnitConstantsAreTheFirmsOwn) {
  double out = 0;
  EXPECT_EQ(KilonewtonsToKips(4.44474, &out), 1.0);
  EXPECT_DOUBLE_EQ(out, 1.0);
  EXPECT_EQ(KilonewtonMetresToKipInches(0.11302, &out), 1.0);
  EXPECT_DOUBLE_EQ(out, 1.0);
  EXPECT_EQ(MillimetresToInches(25.4, &out), 1.0);
  EXPECT_DOUBLE_EQ(out, 1.0);
}

TEST(DesignReport, BuiltUpSectionModulus) {
  // Symmetric I: flanges 100 x 10, web 200 x 6: y = m = 110, I = 2 (100 10^3 / 12 + 1000 x 105^2) + 200^3 x 6 / 12
  // = 26066666.7 mm^4 = 26066.667 (/ 1000); Z = I / 110.
  EXPECT_NEAR(BuiltUpSectionModulus(10, 50, 50, 50, 50, 6, 200), 26066.6667 / 110, 1e-4);
  // No first flange: y = (1200 x 110 + 1000 x 215) / 2200 = 157.7273, m = 62.2727, I = 10021.970; the first
  // modulus from the web's end, I / (y - 10) = 67.841, smaller than I / m = 160.937.
  EXPECT_NEAR(BuiltUpSectionModulus(10, 0, 0, 50, 50, 6, 200), 67.84103, 1e-4);
}

// With b = 5 the ceiling is 25; the three values lie above it, below it and exactly on it.
TEST(DesignReport, LimitToFiveTimes) {
  EXPECT_EQ(LimitToFiveTimes(30, 5), 25);
  EXPECT_EQ(LimitToFiveTimes(20, 5), 20);
  EXPECT_EQ(LimitToFiveTimes(25, 5), 25);
}

}  // namespace
