// The rafter cleat joint's laps from the span table and its purlin end
// fittings, the latter in the linked test host on a level rafter along
// global y with Z200 purlins across it along global x.
#include "applications/qelm-ron/purlin/rafter_cleat_laps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/purlin/purlin_planes_for_tests.h"
#include "libJointSub/qz_bolt_record.h"
#include "applications/qelm-ron/purlin/rafter_cleat_for_tests.h"
#include "tests/support/qz_test_link.h"

namespace rafter_cleat_laps_test {

Overlap RowOf(int type, std::vector<double> laps) {
  Overlap row{};
  row.Type = type;
  row.SubType = 14;
  const double limits[5] = {4000, 6000, 8000, 10000, 12000};
  for (int k = 0; k < 5; ++k) {
    row.LapValues[k] = laps[k];
    row.SpanLimits[k] = limits[k];
  }
  row.BoltDistance1 = 40.0;
  row.BoltDistance2 = 30.0;
  row.BoltDiameter = 12.0;
  return row;
}

TEST(RafterLapLength, SpanTableLookupAndRounding) {
  const struct {
    const char* name;
    int type;
    std::vector<double> laps;
    double span, lap;
  } cases[] = {
      {"7000 falls in the third band", 3, {500, 600, 700, 800, 900}, 7000.0, 350.0},
      {"4001 less 1.0 is not above the first limit", 3, {500, 600, 700, 800, 900}, 4001.0, 250.0},
      {"4001.5 passes the first limit", 3, {500, 600, 700, 800, 900}, 4001.5, 300.0},
      {"beyond the last limit: the fifth value", 3, {500, 600, 700, 800, 900}, 13000.0, 450.0},
      {"type 2: 0.1 of whole metres", 2, {0.1, 0.1, 0.1, 0.1, 0.1}, 7200.5, 800.0},
      {"type 2: 0.115 rounded up to 50", 2, {0.115, 0.115, 0.115, 0.115, 0.115}, 7200.5, 950.0},
      {"type 3: a plain fraction", 3, {0.1, 0.1, 0.1, 0.1, 0.1}, 7200.5, 720.05},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(RafterLapLength(RowOf(c.type, c.laps), c.span), c.lap, 1e-9);
  }
}

struct FitCase {
  const char* name;
  int connectType;
  int purlins;
  double x0a, x0b, x1a, x1b;  // the purlins' ends along global x
  std::vector<double> laps;   // the row's lap values (type 2)
  double givenLap;            // double at byte 984
  double cantilever;          // double at byte 976
  int isMiddleIn;
  std::string fits;           // "x,yLow" of each purlin's fitting, purlin 0 first; "-" for none
  std::string laps984992;     // the laps after the stage
  int isMiddle;
  int cleatType = 1;          // a type-2 row's
  int result = 1;             // of the stage
  std::string messages = "";  // the joint messages shown
};

constexpr double kNone = QZ_DEFAULT_DOUBLE;

std::string FitOf(const hostsim::Model& model, int id) {
  const hostsim::Part* p = model.part(id);
  if (!p || p->plane_cuts.empty()) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f,%.2f", p->plane_cuts[0].p[0].x, p->plane_cuts[0].p[0].z - 3250.0);
  return text;
}

// The web plane as the joint sets it for purlin 0 coming from -x: origin on
// the purlin's axis above the rafter, x along global +x, sign -1. Bolt
// distances 40 and 30, M12: a single purlin's bolts at the rafter stand at
// x = -70 (cleat type 1, the side it lies on; the other side's at +70) or on
// the rafter's centre (cleat type 0); a butting pair's first purlin is fitted
// at -40, so a single purlin fitted there holds its bolts at -70 whole
// (-76 .. -64) and never one on the centre.
TEST(FitPurlinEndsAtRafter, LapsButtingEndsAndCantilevers) {
  const std::vector<double> tenth = {0.1, 0.1, 0.1, 0.1, 0.1};
  const FitCase cases[] = {
      // Spans 9000 and 9200: laps 1000 (from 9200) and 900; fitted at -sign(lap + 30).
      {"lap pair", 14, 2, -7500, 1500, -1500, 7700, tenth, kNone, kNone, 0, "1030.00,-120.00 -930.00,-120.00",
       "1000.00 900.00", 0},
      {"lap pair, lap given", 14, 2, -7500, 1500, -1500, 7700, tenth, 600.0, kNone, 0, "330.00,-120.00 -330.00,-120.00",
       "300.00 300.00", 0},
      {"lap pair, fixed laps: the larger of the two", 14, 2, -7500, 1500, -1500, 7700, {500, 600, 700, 800, 900}, kNone,
       kNone, 0, "430.00,-120.00 -430.00,-120.00", "400.00 400.00", 0},
      {"butt pair", 1, 2, -4000, 0, 0, 4000, tenth, kNone, kNone, 0, "-40.00,-120.00 40.00,-120.00", "unset unset", 0},
      {"cantilever 300", 3, 1, -4000, 300, 0, 0, tenth, kNone, 300.0, 0, "300.00,-80.00", "unset unset", 1},
      {"cantilever 50", 3, 1, -4000, 300, 0, 0, tenth, kNone, 50.0, 0, "50.00,-80.00", "unset unset", 0},
      {"through purlin", 2, 1, -4000, 4000, 0, 0, tenth, kNone, kNone, 0, "-", "unset unset", 1},
      {"purlin ending on the rafter", 2, 1, -4000, 0, 0, 0, tenth, kNone, kNone, 0, "-", "unset unset", 0},
      {"already in the middle", 2, 1, -4000, 0, 0, 0, tenth, kNone, kNone, 1, "-", "unset unset", 1},
      {"500 short: fitted as a butting pair's first purlin", 12, 1, -4000, -500, 0, 0, tenth, kNone, kNone, 0,
       "-40.00,-120.00", "unset unset", 0},
      {"500 short, drawn from its near end", 12, 1, -500, -4000, 0, 0, tenth, kNone, kNone, 0, "-40.00,-120.00",
       "unset unset", 0},
      {"50 short: its bolts at -70 lie whole in it", 12, 1, -4000, -50, 0, 0, tenth, kNone, kNone, 0, "-",
       "unset unset", 0},
      {"overhanging 500, drawn from its near end: through it on both sides", 12, 1, 500, -4000, 0, 0, tenth, kNone,
       kNone, 0, "-", "unset unset", 1},
      {"500 short, a cantilever of 300 given", 13, 1, -4000, -500, 0, 0, tenth, kNone, 300.0, 0, "300.00,-80.00",
       "unset unset", 1},
      {"cleat type 0, ending on the rafter's centre: its bolts there", 2, 1, -4000, 0, 0, 0, tenth, kNone, kNone, 0,
       "-", "unset unset", 0, 0},
      {"cleat type 0, 1 short: no fitting reaches the centre", 2, 1, -4000, -1, 0, 0, tenth, kNone, kNone, 0, "-",
       "unset unset", 0, 0, 0, "joint_msg_25906 1"},
      {"cleat type 0, a cantilever of -50 given", 2, 1, -4000, 0, 0, 0, tenth, kNone, -50.0, 0, "-", "unset unset", 0,
       0, 0, "joint_msg_25906 1"},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    qz_test::ModelHost host;
    const int rafter = host.add_part("IPE300", {0, 0, 3000}, {0, 6000, 3000});
    const int p0 = host.add_part("QELM-RON-Z20016", {c.x0a, 2000, 3250}, {c.x0b, 2000, 3250});
    int p1 = 0;
    if (c.purlins == 2) {
      hostsim::Part second;
      second.profile = "QELM-RON-Z20016";
      second.points = {{c.x1a, 2000, 3250}, {c.x1b, 2000, 3250}};
      if (c.connectType == 14) second.pos.rotation = 3;
      p1 = host.model.add_part(second);
    }
    qz_test::LinkRun run = host.run([&] {
      UprightPlaneAlongX(2000, 3250);
      const qz_joint_s joint = RafterJointOf(rafter, {p0, p1}, c.purlins);
      qz_joint_parameters_s P{};
      ParamDouble<984>(P) = c.givenLap;
      ParamDouble<992>(P) = kNone;
      ParamDouble<976>(P) = c.cantilever;
      ParamDouble<744>(P) = 1.0;
      qz_plane_s systems[2]{};
      qz_part_coord_system(p0, &systems[0]);
      if (p1) qz_part_coord_system(p1, &systems[1]);
      qz_profile_data_s data{};
      data.dims[0] = 200.0;
      int isMiddle = c.isMiddleIn;
      const int result = FitPurlinEndsAtRafter(c.connectType, c.cleatType, &joint, &P, data, systems,
                                               RowOf(2, c.laps), -1, 0, &isMiddle);
      auto text = [](double v) {
        char t[32];
        if (qz_unset(v)) return std::string("unset");
        std::snprintf(t, sizeof t, "%.2f", v);
        return std::string(t);
      };
      std::printf("laps=%s %s\nmiddle=%d\nresult=%d\n", text(ParamDouble<984>(P)).c_str(),
                  text(ParamDouble<992>(P)).c_str(), isMiddle, result);
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    std::string fits = FitOf(host.model, p0);
    if (p1) fits += " " + FitOf(host.model, p1);
    EXPECT_EQ(fits, c.fits);
    EXPECT_EQ(qz_test::value_of(run.output, "laps"), c.laps984992);
    EXPECT_EQ(qz_test::value_of(run.output, "middle"), std::to_string(c.isMiddle));
    EXPECT_EQ(qz_test::value_of(run.output, "result"), std::to_string(c.result));
    EXPECT_EQ(JointMessagesShown(host.model), c.messages);
  }
}

}  // namespace

namespace rafter_cleat_laps_test {

// Laps 800 and 800 on the purlins' gauges 1.6 (purlin 0) and 2.0: the
// heavier purlin 1 takes the side at byte 992.
TEST(RafterHeavyEndBay, LengthensTheHeavierSideOnlyWhenItApplies) {
  const struct {
    const char* name;
    const char* profile0;
    const char* profile1;
    int lapsGiven, sizesDiffer;
    double endBaySwitch;  // double at byte 744
    const char* laps;
    const char* message;
  } cases[] = {
      {"factor 1.5", "TRN-Z20016", "ZL20020", 0, 1, 0.0, "800.0 1200.0", ""},
      {"length 600", "PLY-Z20016", "ZL20020", 0, 1, 0.0, "800.0 600.0", ""},
      {"heavier purlin 0: side 984", "ZL20020", "TRN-Z20016", 0, 1, 0.0, "800.0 800.0", "joint_msg_25908 1"},
      {"laps given", "TRN-Z20016", "ZL20020", 1, 1, 0.0, "800.0 800.0", ""},
      {"gauges alike", "TRN-Z20016", "ZL20020", 0, 0, 0.0, "800.0 800.0", ""},
      {"switched off (joint 19)", "TRN-Z20016", "ZL20020", 0, 1, 1.0, "800.0 800.0", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qz_test::ModelHost host;
    host.model.set_variable("QZ_PROFDB", hostsim::source_dir() + "\\testdata\\rafter_cleat_profdb\\");
    const int p0 = host.add_part(c.profile0, {-4000, 2000, 3250}, {500, 2000, 3250});
    const int p1 = host.add_part(c.profile1, {-500, 2000, 3250}, {4000, 2000, 3250});
    qz_test::LinkRun run = host.run([&] {
      const qz_joint_s joint = RafterJointOf(0, {p0, p1}, 2);
      qz_joint_parameters_s P{};
      ParamDouble<984>(P) = 800.0;
      ParamDouble<992>(P) = 800.0;
      ParamDouble<744>(P) = c.endBaySwitch;
      std::printf("result=%d\n", ApplyHeavyEndBay(c.lapsGiven, &joint, &P, c.sizesDiffer));
      std::printf("laps=%.1f %.1f\n", ParamDouble<984>(P), ParamDouble<992>(P));
      return 1;
    });
    ASSERT_TRUE(run.replied) << run.output;
    EXPECT_EQ(qz_test::value_of(run.output, "result"), "0");
    EXPECT_EQ(qz_test::value_of(run.output, "laps"), c.laps);
    EXPECT_EQ(JointMessagesShown(host.model), c.message);
  }
}

}  // namespace
