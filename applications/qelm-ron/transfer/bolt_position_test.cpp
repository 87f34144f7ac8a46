// Faces and directions of holes as one table (web, flange, end return,
// skewed), and the extent checks: 0.4 beyond the end passes, 0.6 does not.
#include "applications/qelm-ron/transfer/bolt_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "applications/qelm-ron/transfer/transfer_host_for_tests.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "libJointSub/qz_point_ops.h"

namespace bolt_position_test {

using hostsim::Vec;
using transfer_test::TransferHost;

// Runs CheckBoltPosition over a table of bolts in one simulated member and compares face,
// direction, centre, status, host plane and log. The bolt groups are made first, then one run in
// the model folder checks them in table order and prints a line per case. Afterwards each line is
// looked up by the case's name, so every row needs a name of its own. The rows' log texts are
// joined in the same order and compared with the whole error log, so an unexpected message fails
// the test as well.
const double kTilt10 = 10 * M_PI / 180, kTilt2 = 2 * M_PI / 180;

// One bolt with its expected findings. An empty log text also means that the status is expected to
// stay as it was.
struct PositionCase {
  const char* what;
  Vec at;            // the bolt, global (the member runs along x from 0 to 6000, its web at y = 0)
  Vec x_dir, y_dir;  // the group's axes; the bolt runs along x_dir × y_dir
  const char* face;
  int direction;    // 7: left as it was
  const char* log;  // the line logged, "" for none
};

const PositionCase kCases[] = {
    {"web", {100, 0, 0}, transfer_test::kUp, transfer_test::kAlong, "W ", 1, ""},
    {"web, bolt the other way", {200, 0, 0}, transfer_test::kAlong, transfer_test::kUp, "W ", -1, ""},
    {"top flange", {300, 30, 99.2}, transfer_test::kAcross, transfer_test::kBack, "F ", 1, ""},
    {"flange, bolt down", {400, -30, -99.2}, transfer_test::kBack, transfer_test::kAcross, "F ", -1, ""},
    {"end return", {0, 0, 30}, transfer_test::kAcross, transfer_test::kUp, "A ", 1, ""},
    {"web tilted 2 degrees", {500, 0, 0}, {0, -std::sin(kTilt2), std::cos(kTilt2)}, transfer_test::kAlong, "W ", 1, ""},
    {"web tilted 10 degrees",
     {600, 0, 0},
     {0, -std::sin(kTilt10), std::cos(kTilt10)},
     transfer_test::kAlong,
     "  ",
     7,
     "FATAL    : Invalid Bolt Position. ( A1). ( Z20016).\r\n"},
    {"0.4 before the start", {-0.4, 0, 0}, transfer_test::kUp, transfer_test::kAlong, "W ", 1, ""},
    {"0.6 before the start",
     {-0.6, 0, 0},
     transfer_test::kUp,
     transfer_test::kAlong,
     "W ",
     1,
     "FATAL    : Bolt is outside the Member. ( A1). (Z20016).\r\n"},
    {"0.6 beyond the end",
     {6000.6, 0, 0},
     transfer_test::kUp,
     transfer_test::kAlong,
     "W ",
     1,
     "FATAL    : Bolt is outside the Member. ( A1). (Z20016).\r\n"},
    {"end return far beyond the end", {-50, 0, 30}, transfer_test::kAcross, transfer_test::kUp, "A ", 1, ""},
    {"below the web",
     {700, 0, -100.5},
     transfer_test::kUp,
     transfer_test::kAlong,
     "W ",
     1,
     "FATAL    : Bolt is Below the Member. ( A1). (Z20016).\r\n"},
    {"above the web",
     {800, 0, 100.5},
     transfer_test::kUp,
     transfer_test::kAlong,
     "W ",
     1,
     "FATAL    : Bolt is Above the Member. ( A1).(Z20016).\r\n"},
    {"below the return",
     {0, 0, -101},
     transfer_test::kAcross,
     transfer_test::kUp,
     "A ",
     1,
     "FATAL    : Bolt is Below the Members Kantrel. ( A1).(Z20016).\r\n"},
    {"above the return",
     {0, 0, 101},
     transfer_test::kAcross,
     transfer_test::kUp,
     "A ",
     1,
     "FATAL    : Bolt is Above the Members Kanterl. ( A1).(Z20016).\r\n"},
    {"skewed beyond the end: only x is tested",
     {6001, 0, 150},
     {0, -std::sin(kTilt10), std::cos(kTilt10)},
     transfer_test::kAlong,
     "  ",
     7,
     "FATAL    : Invalid Bolt Position. ( A1). ( Z20016).\r\nFATAL    : Bolt is outside the "
     "Member. ( A1). (Z20016).\r\n"},
};

TEST(BoltPosition, FacesDirectionsAndExtents) {
  TransferHost host;
  const int member = host.part("QELM-RON-Z20016", {0, 0, 0}, {6000, 0, 0});
  std::vector<int> groups;
  // Groups are added in table order, so groups[i] belongs to kCases[i] in the run below.
  for (const PositionCase& c : kCases) groups.push_back(host.bolts({member}, 14, {c.at}, c.x_dir, c.y_dir));
  auto run = host.run_in_folder([member, groups] {
    for (size_t i = 0; i < groups.size(); ++i) {
      HoleEntry hole{};
      hole.bolt_group = groups[i];
      // The check itself sets only +1 or -1, so a 7 that survives proves the direction was left
      // alone.
      hole.direction = 7;
      hole.global_centre = kCases[i].at;
      char status = kStatusTransferred;
      CheckBoltPosition(member, &hole, "A1", &status, "Z20016");
      // The probe comes back as 1, 2, 3 only if the check has put the host's global plane back;
      // with the member's plane still set, its y and z would change.
      qz_point_list_s probe{};
      probe.count = 1;
      probe.points[0] = geo_point_s(1, 2, 3);
      qz_transform_points_to_local(&probe);
      std::printf("position %s=[%s] %d %.3f %.3f %.3f %c plane=%g %g %g\n", kCases[i].what, hole.face, hole.direction,
                  hole.centre.x, hole.centre.y, hole.centre.z, status, probe.points[0].x, probe.points[0].y,
                  probe.points[0].z);
    }
    return 1;
  });
  // Asserted first, because without a reply there are no lines to look up.
  ASSERT_TRUE(run.replied) << run.output;
  std::string log;
  for (const PositionCase& c : kCases) {
    // The centre in the member's system: x along, y up, z toward global -y.
    char expected[160];
    // Adding 0.0 turns the -0.0 of a bolt at y 0 into 0.0, which would otherwise print as
    // "-0.000". The top flange bolt at (300, 30, 99.2) is expected at 300, 99.2, -30.
    std::snprintf(expected, sizeof expected, "[%s] %d %.3f %.3f %.3f %c plane=1 2 3", c.face, c.direction, c.at.x,
                  c.at.z, -c.at.y + 0.0, c.log[0] ? 'N' : 'T');
    EXPECT_EQ(qz_test::value_of(run.output, std::string("position ") + c.what), expected) << c.what;
    log += c.log;
  }
  // Compares the complete file; the last row adds two lines to it, since an undecided face does
  // not end the check.
  EXPECT_EQ(host.file(kTransferErrorLog), log);
}

}  // namespace
