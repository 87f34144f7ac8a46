// The connection analysis routines end to end: hostsim runs the requests of testdata/models/two_member_support.json
// in the joints harness (entries 186 to 188), and what they print, the design file and the bolt groups in the
// model after the run are compared with values worked out by hand.
//
// The sample: supporting beam 1001 IPE300 (h 300, b 150, web 7.1) along global y at x = 0, its axis at z = 3000.
// Member 1011 QELM-RON-B20520 (h 205, b 70, t 2) from x = 11.55 along +x, axis at z = 3047.5 (its top level with
// the beam's, 3150), its web on y 33..35; cut by two boxes (cuts 1101: x 1.55..111.55, z 3110..3200, y +-40; 1102:
// x 1.55..91.55, z 2885..2975) whose parts are gone: a top notch 40 deep and 100 long, a bottom notch 30 deep and 80
// long. hostsim numbers what a run makes from the highest id of the model on, 1103. Member 1012, the same profile from
// x = -11.55 along -x, axis at z = 2997.5 (top 3100, bottom 2895), its web on y -35..-33. The joint plane of the
// requests: origin (3.55, 0, 3047.5) where 1011's axis enters the beam's web, x = +x, y = +z, z = -y. So a point (x, y,
// z) of the plane is global (3.55 + x, -z, 3047.5 + y).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e_sample_run.h"
#include "tests/harness/joints_harness_path.h"
#include "tests/support/expect_bolt_group.h"

namespace {

const char kModel[] = "two_member_support.json";

class ConnectionDesign : public ::testing::Test {
 protected:
  TempDirForTests tmp;
  hostsim::ProfileCatalogue cat;
  std::string folder = tmp.path() + "/model";

  void SetUp() override {
    std::string err;
    ASSERT_TRUE(cat.load(e2e::source_dir() + "/testdata/hostsim/profiles.txt", &err)) << err;
    std::filesystem::create_directories(folder);
  }
  // Request k alone (0: every request), the model folder given.
  e2e::SampleRun Run(int k, const std::string& model_folder) {
    std::string extra = "--folder '" + model_folder + "'";
    if (k) extra += " --request " + std::to_string(k);
    e2e::SampleRun r = e2e::run_sample(cat, tmp.path(), kModel, harness_program(), extra);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("not modelled"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("not modelled"), std::string::npos) << r.err;
    return r;
  }
  e2e::SampleRun Run(int k) { return Run(k, folder); }
  // Request k of a variant of the sample, its model file changed by edit first.
  e2e::SampleRun RunVariant(int k, const std::function<void(nlohmann::json*)>& edit) {
    nlohmann::json m = nlohmann::json::parse(e2e::slurp(e2e::source_dir() + "/testdata/models/" + kModel));
    e2e::anchor_sample_folders(&m);
    edit(&m);
    const std::string path = tmp.path() + "/variant.json";
    std::ofstream(path) << m.dump(2);
    e2e::SampleRun r = e2e::run_model(cat, tmp.path(), path, harness_program(),
                                      "--folder '" + folder + "' --request " + std::to_string(k));
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    return r;
  }
  // The parts of the sample's model file: 0 the beam, 1 and 2 the members.
  static void MovePart(nlohmann::json* m, int index, nlohmann::json a, nlohmann::json b) {
    (*m)["parts"][index]["points"] = nlohmann::json::array({a, b});
  }
  // The level from which the top cut of the first member reaches up and to which the bottom cut reaches down
  // (the half-spaces -z <= -from and z <= to of their boxes).
  static void SetNotchLevels(nlohmann::json* m, double top_from, double bottom_to) {
    (*m)["parts"][1]["cut_by"][0]["solid"][0][3][3] = -top_from;
    (*m)["parts"][1]["cut_by"][1]["solid"][0][2][3] = bottom_to;
  }
  // A folder as the host hands it to the process: in the system's own form, so with backslashes on Windows.
  static std::string Shown(std::string path) {
#ifdef _WIN32
    for (char& c : path)
      if (c == '/') c = '\\';
#endif
    return path;
  }
  static void ExpectSaw(const e2e::SampleRun& r, const std::string& text) {
    EXPECT_NE(r.out.find(text), std::string::npos) << "missing:\n" << text << "\nin:\n" << r.out;
  }
};

TEST_F(ConnectionDesign, NotchedMemberMeasuredAtItsEndInThePlaneThroughItsWeb) {
  // The plane moved to z = -34 (global y = 34, the web's middle). Beam box: x -75 - 3.55 .. 75 - 3.55, y 2850 -
  // 3047.5 .. 3150 - 3047.5, z -1500 + 34 .. 1500 + 34. Member: x 8 .. 1996.45, y +-102.5, z -35 + 34 .. 35 + 34.
  // Depth line at x = 8 + 1: the web from the bottom notch (2975 - 3047.5) to the top one (3110 - 3047.5), the
  // flag the distance from (9, -1000) to the first point. Top line at y = 101.5 from x = 2006.45: the web ends
  // at 1996.45 and at the notch, 111.55 - 3.55 = 108; length |8 - 108|. Bottom at y = -101.5: 91.55 - 3.55 = 88.
  const e2e::SampleRun r = Run(1);
  ExpectSaw(r,
            " Extrema of secondary \n mins -78.550000, -197.500000, -1466.000000\n"
            " maxs 71.450000, 102.500000, 1534.000000\n"
            " Extrema of secondary \n mins 8.000000, -102.500000, -1.000000\n"
            " maxs 1996.450000, 102.500000, 69.000000\n"
            " No. of points 2, Flag 927.500000 \n"
            " cut-point 0  9.000000 -72.500000 0.000000\n"
            " cut-point 1  9.000000 62.500000 0.000000\n"
            " No. of points 2, Flag 10.000000 \n"
            " cut-point 0  1996.450000 101.500000 0.000000\n"
            " cut-point 1  108.000000 101.500000 0.000000\n"
            " No. of points 2, Flag 10.000000 \n"
            " cut-point 0  1996.450000 -101.500000 0.000000\n"
            " cut-point 1  88.000000 -101.500000 0.000000\n"
            "Top of Supported member is NOTCHED\n"
            "    Depth = 40.000000\n"
            "    Length = 100.000000\n"
            "Bottom of Supported member is NOTCHED, depth 30.000000 length = 80.000000\n");
  // Both copies of each finding; the record's first 24 bytes are the caller's.
  ExpectSaw(r, "notch head_kept=1 top=1 40.000 100.000 1 40.000 100.000 bottom=1 30.000 80.000 1 30.000 80.000\n");
  // Real x of 5: 5 - (71.45 - 8); the difference line prints prim x max - sec x min under its label.
  ExpectSaw(r,
            "prim x max = 71.450000\nsec x min  = 8.000000\nsec x min - prim x max = 63.450000\n"
            "Real_X = -58.450000\nrealx=-58.450\n");
  // The beam's y axis is global z: square to the plane's x, its origin and y point one above the other.
  ExpectSaw(r,
            "--------------------------------------------\nScalar Product : 0.000000\n"
            "--------------------------------------------\nscalar=0\n");
  // floor(7.1 / 2 + 2.5) and floor(2 / 2 + 2.5).
  ExpectSaw(r, "half_thickness=6.000 3.000\n");
  // Both members beside the origin: their box tops where they begin (x 8.1 and -15.2), 102.5 and 3100 - 3047.5.
  ExpectSaw(r, "level=102.500 52.500\n");
  // The beam's y (global z) and x (global y) axes are square to the member's (global x); mode 3 asks nothing;
  // the members' x axes run opposite ways.
  ExpectSaw(r, "perpendicular=1 1 0 0\n");
}

TEST_F(ConnectionDesign, TopNotchedFromFiveHundredthsBottomFromAHalf) {
  // Cutters 0.3 into the top (from z 3149.7) and the bottom (up to 2945.3): the web at x = 9 runs from -102.2 to
  // 102.2. The top, 0.3 below 102.5, counts as notched; the flange line at 101.5 lies below the notch and meets
  // the web all along, to the member's end at 8: length 0. The bottom, 0.3 above -102.5, does not count.
  const e2e::SampleRun r = RunVariant(1, [](nlohmann::json* m) { SetNotchLevels(m, 3149.7, 2945.3); });
  ExpectSaw(r,
            " No. of points 2, Flag 897.800000 \n"
            " cut-point 0  9.000000 -102.200000 0.000000\n"
            " cut-point 1  9.000000 102.200000 0.000000\n"
            " No. of points 2, Flag 10.000000 \n"
            " cut-point 0  1996.450000 101.500000 0.000000\n"
            " cut-point 1  8.000000 101.500000 0.000000\n"
            "Top of Supported member is NOTCHED\n"
            "    Depth = 0.300000\n"
            "    Length = 0.000000\n"
            "Bottom of Supported member is Not Notched.\n");
}

TEST_F(ConnectionDesign, DepthLineBesideTheMemberFindsNoNotch) {
  // The plane moved to z = 500, clear of the member: the depth line meets nothing, so there is no top or bottom
  // to measure (and no point read that the host did not give).
  const e2e::SampleRun r =
      RunVariant(1, [](nlohmann::json* m) { (*m)["requests"][0]["params"]["set"][0]["double"] = 500.0; });
  ExpectSaw(r,
            " No. of points 0, Flag 0.000000 \n"
            "Top of Supported member is Not Notched.\n"
            "Bottom of Supported member is Not Notched.\n");
  ExpectSaw(r, "notch head_kept=1 top=0 0.000 0.000 0 0.000 0.000 bottom=0 0.000 0.000 0 0.000 0.000\n");
}

TEST_F(ConnectionDesign, RealXOfAMemberTenBeyondTheSupport) {
  // The plane moved to x = -28.55 (global x -25): the beam's x maximum 75 + 25 = 100; the member begun at global
  // x 85, its x minimum 110. 5 - (100 - 110) = 15, the difference line printing 100 - 110.
  const e2e::SampleRun r = RunVariant(1, [](nlohmann::json* m) {
    MovePart(m, 1, {85.0, 0.0, 3047.5}, {2000.0, 0.0, 3047.5});
    (*m)["requests"][0]["params"]["set"].push_back({{"at", 168}, {"double", -28.55}});
  });
  ExpectSaw(r,
            "prim x max = 100.000000\nsec x min  = 110.000000\nsec x min - prim x max = -10.000000\n"
            "Real_X = 15.000000\nrealx=15.000\n");
}

TEST_F(ConnectionDesign, ScalarProductOfAPlaneTurnedAboutZ) {
  // Turned with code 2 the plane's x is the joint's y (global z), the beam's y axis: its origin and y point lie
  // 1000 apart in x, and the product is 1000 x 1000.
  const e2e::SampleRun r = RunVariant(1, [](nlohmann::json* m) {
    (*m)["requests"][0]["params"]["set"].push_back({{"at", 8}, {"int", 2}});
  });
  ExpectSaw(r,
            "--------------------------------------------\nScalar Product : 1000000.000000\n"
            "--------------------------------------------\nscalar=1\n");
}

TEST_F(ConnectionDesign, PlainMemberOnTheNegativeSideMeasuredAtItsXMaximum) {
  // 1012 in the same joint plane, moved to z = 34 (global y = -34): x -2000 - 3.55 .. -11.55 - 3.55, y 2895 -
  // 3047.5 .. 3100 - 3047.5. The depth line at xmax - 1 meets its whole web: neither end notched.
  const e2e::SampleRun r = Run(2);
  ExpectSaw(r,
            " Extrema of secondary \n mins -2003.550000, -152.500000, -69.000000\n"
            " maxs -15.100000, 52.500000, 1.000000\n"
            " No. of points 2, Flag 847.500000 \n"
            " cut-point 0  -16.100000 -152.500000 0.000000\n"
            " cut-point 1  -16.100000 52.500000 0.000000\n"
            "Top of Supported member is Not Notched.\n"
            "Bottom of Supported member is Not Notched.\n");
  ExpectSaw(r, "notch head_kept=1 top=0 0.000 0.000 0 0.000 0.000 bottom=0 0.000 0.000 0 0.000 0.000\n");
  ExpectSaw(r, "sec x min - prim x max = 2075.000000\nReal_X = -2070.000000\n");
}

TEST_F(ConnectionDesign, DesignFileReplacedWholeThenRemoved) {
  // Run alone, request 3 makes the run's first object, the joint 1103.
  const std::string path = folder + "/j1103.txt";
  { std::ofstream(path) << "an older design that was much longer than the new one\n"; }
  const e2e::SampleRun r = Run(3);
  ExpectSaw(r, "DataBase = Support.db1, Directory = '" + Shown(folder) + "'\n" + Shown(folder) + "/j1103.txt" +
                   "\ndesign open=1 close=0\n");
  // Written in text mode, as the host's system writes it; nothing left beside it.
  EXPECT_EQ(e2e::slurp_bytes(path), "design of joint 1103\r\n");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

  // Every request: request 3's joint comes third (1105) and request 6 runs it again and deletes its file.
  std::filesystem::remove(path);
  const e2e::SampleRun all = Run(0);
  ExpectSaw(all, Shown(folder) + "/j1105.txt\ndesign open=1 close=0\n");
  // Removing prints no path.
  ExpectSaw(all, "Directory = '" + Shown(folder) + "'\ndesign remove=0\n");
  EXPECT_FALSE(std::filesystem::exists(folder + "/j1105.txt"));
}

TEST_F(ConnectionDesign, DesignFileInAFolderOfAThousandCharacters) {
  // Folders of 99 characters below the temporary one, up to 1000 characters in all.
  std::string deep = tmp.path();
  while (deep.size() + 100 <= 1000) deep += "/" + std::string(99, 'd');
  deep += "/" + std::string(1000 - deep.size() - 1, 'e');
  ASSERT_EQ(deep.size(), 1000u);
  std::filesystem::create_directories(deep);
  const e2e::SampleRun r = Run(3, deep);
  ExpectSaw(r, Shown(deep) + "/j1103.txt\ndesign open=1 close=0\n");
  EXPECT_EQ(e2e::slurp_bytes(deep + "/j1103.txt"), "design of joint 1103\r\n");
}

TEST_F(ConnectionDesign, TwoMemberRowsOfLayoutType1AndTheirBoltGroup) {
  // Defaults: gaps 0, plates max(8, 8) (both widths 70 below 200); sections at x = 0 + 8 (T1 102.5, B1 -102.5)
  // and x = -(7.1 + 8 + 0) (T2 3100 - 3047.5 = 52.5, B2 -152.5); H = 102.5 + 152.5 = 255; top difference 50.
  // Bolt: d 16, tolerance 2, 2 across at 90, edges 1.5 d = 24. No clear heights: no member offsets yet.
  // Single-side rows (count 4 kept): e 40, p 50, s 90; spacings 3.0 sum 9: q = 255 - 50 - 80 - 9 = 116,
  // r = 255 - 50 - 116 = 89, end 89 - 9 - 40 = 40. Spacings 3.0 x 16 = 48 -> 50.
  // Alignment (none given): o272 = o328 = 116 (B1 above B2), o328 = -152.5 + 102.5 + 116 = 66; T1 above T2:
  // o264 = 52.5 - 102.5 + 50 = 0.
  // Split from the top, e = 90: 102.5 - 90 = 12.5 is not above 52.5 - 0 nor 102.5 - 50: no upper rows; first 90,
  // end 90 - 50. Common while above max(-102.5 + 66, -152.5 + 116) = -36.5: one (12.5), then -37.5. None
  // below min(...) = -36.5. Four asked: three more rows below from the spacings after the first.
  const e2e::SampleRun r = Run(4);
  ExpectSaw(r,
            "In Common            = 1\nNon Common at top    = 0\nNon Common at bottom = 3\n"
            "analysed=count 1 across 2 type 1 first 90.000 end 40.000 40.000 edge 24.000 24.000 cross 90.000 spacings\n"
            "upper=count 0 across 2 type 1 first 90.000 end 40.000 40.000 edge 24.000 24.000 cross 90.000 spacings\n"
            "lower=count 3 across 2 type 1 first 140.000 end 40.000 40.000 edge 24.000 24.000 cross 90.000 spacings "
            "50.000 50.000\n"
            "offsets=50.000 66.000 0.000 116.000 clear=89.000 -2147483648.000 plates=8.000 8.000 "
            "top_difference=50.000\n");
  // The line: T1 - 50 = 52.5 is not above T2 - 0, so member 2 carries it: the first member's line from B1 to T1
  // shifted to x = 8 - (7.1 + 8 + 0), global (-3.55, 0, 3047.5 - 102.5 = 2945) upward; first offset 90 along it
  // (z 3035, within 1012's 2895 to 3100), two bolts across at +-45 (2 x 1 of the split). The routine is handed
  // the end plates as its members (below), and the first plate, 194.3 tall, has its section at its end face
  // x = 8 measured about the joint's line: B1 = -194.3 / 2 = -97.15, so the line starts at 3047.5 - 97.15 and
  // the bolts lie at 2950.35 + 90 = 3040.35 (still within 1012 and its plate).
  // Turned OB about the line: bolts along +x, their y along -y. Length 0 + 8 + 20 + 100. The first group has
  // the host's joint standard (no group before it), the second the standard the first group carries.
  // The entry hands the routine the end plates on the members' ends, 8 thick against the web's faces (x 3.55
  // to 11.55 and -3.55 to -11.55), 205 wide as the members' sections there and as tall, save that they stop
  // at the primary's flanges (3150 - 10.7 at the top, 2850 + 10.7 at the bottom): member 1011 (2945 to 3150)
  // gets 3139.3 - 2945 = 194.3, member 1012 (2895 to 3100) its whole 205. Joint 1103 first, then plates 1104
  // and 1105; the groups bolt the second plate (member 2) to the primary through its web and on through the first
  // plate on the web's other face: the row is one the two members share (in common), so the bolts go through
  // both members' parts, first along the bolt the second plate (x -11.55 to -3.55), the web, then the first.
  ExpectSaw(r, "end plates=1 1\n");
  ASSERT_TRUE(r.after->parts().count(1104) && r.after->parts().count(1105));
  EXPECT_EQ(r.after->parts().at(1104).profile, "PL205*194.3");
  EXPECT_EQ(r.after->parts().at(1105).profile, "PL205*205");
  ExpectSaw(r, "0\tx=0.000000\ty=45.000000\n1\tx=0.000000\ty=-45.000000\nDefine Bolt\nBolt Defined\n");
  ExpectSaw(r, "group1=");
  ExpectSaw(r, " member=2 standard=\n");
  ExpectSaw(r, " member=2 standard=8.8XOX\n");
  // The entry removes the first group after the second round laid the same bolts: one group stays.
  ExpectSaw(r, "group1 removed=1\n");
  std::vector<const hostsim::BoltGroup*> groups;
  for (const auto& kv : r.after->bolt_groups()) groups.push_back(&kv.second);
  ASSERT_EQ(groups.size(), 1u);
  for (const hostsim::BoltGroup* g : groups) {
    EXPECT_EQ(g->standard, "8.8XOX");
    qz_test::expect_bolt_group(*g,
                               {110, 16, 18, 128, {1105, 1001, 1104}, {{-3.55, -45, 3040.35}, {-3.55, 45, 3040.35}}});
  }
}

TEST_F(ConnectionDesign, TwoMemberRowsOfLayoutType3) {
  // As type 1, measured from the bottom. Single-side rows from the bottom edge q = 328: e 40, 328 = 50, first 90,
  // 320 = 255 - 50 - 80 - 9 = 116, clear height 89. Alignment: 264 = 52.5 - 102.5 + 116 = 66 (T2 below T1),
  // 320 stays 102.5 - 52.5 + 66; B2 below B1: 272 = 328 = 50 (not given), then 328 = -152.5 + 102.5 + 50 = 0 and
  // first = 0 + 40. Split up from B1 + 40 = -62.5: no rows below (-102.5 is not above it, nor is it below
  // -102.5 + 0); common below min(52.5 - 66, 102.5 - 116) = -13.5: one (-62.5; then -12.5); none above.
  const e2e::SampleRun r = Run(7);
  ExpectSaw(r,
            "In Common            = 1\nNon Common at top    = 0\nNon Common at bottom = 0\n"
            "analysed=count 1 across 2 type 3 first 40.000 end 40.000 40.000 edge 24.000 24.000 cross 90.000 spacings\n"
            "upper=count 0 across 2 type 3 first 90.000 end 40.000 40.000 edge 24.000 24.000 cross 90.000 spacings\n"
            "lower=count 0 across 2 type 3 first 90.000 end 40.000 40.000 edge 24.000 24.000 cross 90.000 spacings\n"
            "offsets=116.000 0.000 66.000 50.000 clear=89.000 -2147483648.000 plates=8.000 8.000 "
            "top_difference=50.000\n");
}

TEST_F(ConnectionDesign, TwoMemberRowsOfLayoutType2CentredOnTheMembers) {
  // d 20 (tolerance 2, edges 30), three bolts at 60: S = 120, free height F = 205 - 120 = 85; end offsets 40;
  // no offsets given: clear height 120 + 2 x 40 = 200, so 320 = 328 = (205 - 200) / 2 = 2.5; first 85 / 2 - 0.
  // Alignment (both given): 272 = -102.5 + 152.5 + 2.5 = 52.5, 264 = 52.5 - 102.5 + 2.5 = -47.5. First = F / 2
  // = 42.5. Split from the top: 60 is not above 100: no upper rows; end 42.5 - 2.5. Common above -100: 60, 0,
  // -60 (then -120). Three asked, three found. Recentred: (205 - 120) / 2 - 42.5 = 0; the upper copy, taken
  // before the plan, keeps its unset first offset: 102.5 - (-2147483648); the lower 102.5 - 222.5.
  const e2e::SampleRun r = Run(8);
  ExpectSaw(r,
            "lb[ 1 ] = 60.000000\nlb[ 2 ] = 60.000000\nlb[ 3 ] = 60.000000\n"
            "In Common            = 3\nNon Common at top    = 0\nNon Common at bottom = 0\n"
            "analysed=count 3 across 2 type 2 first 0.000 end 40.000 40.000 edge 30.000 30.000 cross 90.000 spacings "
            "60.000 60.000\n"
            "upper=count 0 across 2 type 2 first 2147483750.500 end -2147483648.000 -2147483648.000 edge 30.000 "
            "30.000 cross 90.000 spacings\n"
            "lower=count 0 across 2 type 2 first -120.000 end -2147483648.000 -2147483648.000 edge 30.000 30.000 "
            "cross 90.000 spacings\n"
            "offsets=2.500 2.500 -47.500 52.500 clear=200.000 -2147483648.000 plates=8.000 8.000 "
            "top_difference=50.000\n");
}

TEST_F(ConnectionDesign, EndPlateOfOneRow) {
  // One row across: L = 0 + ceil((20 + 40) / 5) x 5 = 60; 100 - 60 >= 2 x 16: length 100, edge 40; thickness 6 is
  // the second column of FLTPROPS.inp, whose widths (line 3) hold 100.
  const e2e::SampleRun r = Run(5);
  ExpectSaw(r, "File Name = " + e2e::host_source_dir() +
                  "\\testdata\\profdb\\FLTPROPS.inp\nend_plate=FLT6*100 length 100.000 edges 60.000 40.000\n");
}

}  // namespace
