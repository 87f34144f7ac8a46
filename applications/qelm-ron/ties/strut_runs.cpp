// Strut runs of a tiled roof.
#include "applications/qelm-ron/ties/strut_runs.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/position_numbers.h"
#include "applications/qelm-ron/ties/macro_part_numbering.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "applications/qelm-ron/ties/strut_end_joint.h"
#include "applications/qelm-ron/ties/strut_end_plates.h"
#include "applications/qelm-ron/ties/strut_end_sub_joint.h"
#include "applications/qelm-ron/ties/strut_run_rods.h"
#include "applications/qelm-ron/ties/strut_run_state.h"
#include "applications/qelm-ron/ties/tiled_roof_table.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"

namespace {

constexpr double kStrutEndAllowance = 120.0;  // along the bay, at the two strut ends
constexpr double kPurlinAllowance = 210.0;    // up the rafter
constexpr int kStrutProfileSize = 20;         // a strut profile of 19 characters
const char kDebugLine[] = "DEBUG----------------------------------\n";

struct SpacesRule {
  double upTo;
  int spaces;
};
constexpr SpacesRule kSpaces[] = {{4000, 2}, {6000, 3}, {10000, 4}};
constexpr int kMostSpaces = 5;
constexpr int kMostRuns = 99;

// Spaces across the bay by the spacing of the rafters.
int SpacesFor(double w) {
  for (const SpacesRule& r : kSpaces)
    if (w < r.upTo || NearlyEqual(w, r.upTo)) return r.spaces;
  return kMostSpaces;
}

// The angle check; false when the angle lies outside the limits.
bool StrutAngleAccepted(const Runs& runs, double bayLength, int spaces, int purlin1, int purlin2) {
  SetPlaneToPart(purlin1);
  const double xDiff = bayLength / spaces - kStrutEndAllowance;
  const double yDiff = std::fabs(PartOrigin(purlin2)->z - PartOrigin(purlin1)->z) - kPurlinAllowance;
  const double angle = xDiff != 0 && yDiff != 0 ? std::atan(yDiff / xDiff) * 180.0 / M_PI : 90.0;
  std::printf("%s", kDebugLine);
  std::printf("Actual Angle     = %lf\n", angle);
  std::printf("YDiff         = %lf\n", yDiff);
  std::printf("XDiff         = %lf\n", xDiff);
  std::printf("Minimum_Angle = %lf\n", runs.Minimum_Angle);
  std::printf("Maximum_Angle = %lf\n", runs.Maximum_Angle);
  if (angle < runs.Minimum_Angle || angle > runs.Maximum_Angle) {
    std::printf("ERROR: Invalid Tie Angle\n");
    std::printf("%s", kDebugLine);
    return false;
  }
  std::printf("%s", kDebugLine);
  return true;
}

// The run plane: rafter 1's system with y turned away from the purlins and
// x growing from purlin 1 toward purlin 2.
void SetRunPlane(int rafter1, int purlin1, int purlin2) {
  SetPlaneToPart(rafter1);
  qz_plane_s plane{};
  qz_get_current_plane_points(&plane);
  if (PartOrigin(purlin1)->y > 0) {
    plane.y_point->y = -plane.y_point->y;
    qz_set_plane(plane.origin, plane.x_point, plane.y_point);
  }
  if (PartOrigin(purlin1)->x > PartOrigin(purlin2)->x) {
    plane.x_point->x = -plane.x_point->x;
    qz_set_plane(plane.origin, plane.x_point, plane.y_point);
  }
}

// Which code table serves a strut: 0 the last bay of a group, 1 its first,
// 2 its second, more the others.
const char (*CodeTable(const Runs& runs, int c))[kRunCodeColumns] {
  return c == 0 ? runs.TopRun : c == 1 ? runs.FirstRun : c == 2 ? runs.SecondRun : runs.OtherRun;
}

char RunCode(const Runs& runs, int c, int row, int column) {
  if (row < 0 || row >= kRunCodeRows || column < 0 || column >= kRunCodeColumns) return ' ';
  const char code = c <= 2 ? CodeTable(runs, c)[row][column] : ' ';
  return code != ' ' ? code : runs.OtherRun[row][column];
}

// The profile of the first section of the code; false when none has it.
bool SectionProfile(const Runs& runs, char code, char* profile) {
  if (code == ' ') return false;
  for (int k = 0; k < runs.SectionCount && k < kRunSections; ++k)
    if (runs.Sections[k].Code == code) {
      std::snprintf(profile, kStrutProfileSize, "%.*s", kStrutProfileSize - 1, runs.Sections[k].Profile);
      return true;
    }
  return false;
}

// Whether the strut end joint will take every strut where it starts (strut i starts at purlin i + 1): it refuses
// an "LR" or "XQ" strut starting at a purlin without its row of "Strut.dat", and by then the struts would stand in
// the model. False after the joint's line on standard error, for the first purlin that has no row.
bool StrutEndsAccepted(const int* purlins, int N, const std::vector<std::vector<std::string>>& profiles) {
  for (int i = 1; i < N; ++i)
    for (const std::vector<std::string>& run : profiles)
      if (StrutStartNeedsItsRow(run[i].c_str())) {
        if (!StrutStartHasItsRow(purlins[i + 1], run[i].c_str())) return false;
        break;  // the purlin's row serves every strut starting there
      }
  return true;
}

}  // namespace

int CreateStrutRuns(const int rafters[2], const int* purlins, double bayLength, const void*, int attributeSource) {
  if (!rafters || !purlins) return kMsgTooFewPurlins;
  const int N = purlins[0] > 99 ? 99 : purlins[0];
  if (N < 2) return kMsgTooFewPurlins;
  std::snprintf(StrutRunState().purlinProfile, kRunPurlinProfileSize, "%s", PartProfileName(purlins[1]).c_str());
  CrWorkPlaneKeeper keep;

  Runs runs;
  std::memset(&runs, 0, sizeof runs);
  if (ReadTiledRoofData("QELM-RON", &runs) == 1) return kMsgTiledRoofTable;

  int number = QZ_DEFAULT;
  qz_get_attribute_int("number", attributeSource, &number);
  // A negative count would divide the bay by zero or less, and more runs than
  // a bay's table holds cannot be laid; unset is the automatic choice.
  if (number != QZ_DEFAULT && (number < 0 || number > kMostRuns)) return kMsgStrutRowCount;
  SetPlaneToPart(rafters[0]);
  const int n = number == QZ_DEFAULT || number == 0 ? SpacesFor(std::fabs(PartOrigin(rafters[1])->z)) : number + 1;
  if (!StrutAngleAccepted(runs, bayLength, n, purlins[1], purlins[2])) return kMsgStrutAngle;

  SetRunPlane(rafters[0], purlins[1], purlins[2]);
  const double step = (PartOrigin(rafters[1])->z > PartOrigin(rafters[0])->z ? 1.0 : -1.0) * bayLength / n;
  double offset = step;
  const int runCount = n - 1;
  // profiles[r][i]: the profile of the strut of run r in bay i (between purlins i and i + 1), chosen by its place
  // in the group of bays; a code that names no section keeps the previous strut's profile.
  std::vector<std::vector<std::string>> profiles(runCount, std::vector<std::string>(N + 1));
  char profile[kStrutProfileSize] = {};
  for (int r = 0; r < runCount; ++r) {
    int groupFirst = 1, c = 0;
    for (int i = 1; i < N; ++i) {
      const double groupX = PartOrigin(purlins[groupFirst])->x, nextX = PartOrigin(purlins[i + 1])->x;
      if (runs.RodDiagonalsEvery > std::fabs(groupX - nextX)) {
        ++c;
        if (i + 2 <= N && std::fabs(groupX - PartOrigin(purlins[i + 2])->x) > runs.RodDiagonalsEvery && c != 1) c = 0;
      } else {
        groupFirst = i;
        c = 1;
      }
      const char code = RunCode(runs, c, n - 2, r);
      if (!SectionProfile(runs, code, profile))
        std::fprintf(stderr, "TiledRoof.dat: no section for the run code '%c'; the strut keeps the profile '%s'\n",
                     code, profile);
      profiles[r][i] = profile;
    }
  }
  if (!StrutEndsAccepted(purlins, N, profiles)) {
    qz_set_joint_status(CR_STATUS_FAILED);
    return kMsgStrutEndRefused;
  }

  // struts[r][i]: the strut of run r in bay i.
  std::vector<std::vector<int>> struts(runCount, std::vector<int>(N + 1, 0));
  for (int r = 0; r < runCount; ++r) {
    for (int i = 1; i < N; ++i) {
      const geo_point_s here = *PartOrigin(purlins[i]), next = *PartOrigin(purlins[i + 1]);
      const MacroPartNumbering numbering = ReadMacroPartNumbering(
          attributeSource, {"tiegrade", "tieassem", "tieassemnum", "tiepartstring", "tiepartnum"});
      qz_part_attributes(numbering.assembly, numbering.part, "STRUT", numbering.material, numbering.group, 0);
      geo_point_s* from = PointAt(next.x, next.y, offset);
      geo_point_s* to = PointAt(here.x, here.y, offset);
      qz_position(0, 0, 0, 0, 3, 0, 0, 0);
      const int strut = qz_beam(profiles[r][i].c_str(), from, to);
      struts[r][i] = strut;
      if (strut > 0) {
        qz_insert_attribute_string("PurlinProf", strut, StrutRunState().purlinProfile);
        const double centre = std::fabs(here.x - next.x);
        qz_insert_attribute_double("PurlinCentre", strut, &centre);
      }
    }
    offset += step;
  }

  for (int r = 0; r < runCount; ++r)
    for (int i = 1; i <= N; ++i) {
      const int starting = i > 1 ? struts[r][i - 1] : 0, ending = i < N ? struts[r][i] : 0;
      const int plate = ChooseStrutEndPlate(purlins[i], starting, ending, rafters[0], attributeSource);
      CreateStrutEndSubJoint(purlins[i], starting, ending, plate, 2, attributeSource);
    }

  for (int i = 1; i < N; ++i) {
    CreateStrutRunRod(purlins[i + 1], struts[0][i], 0, rafters[0], attributeSource);
    for (int r = 0; r + 1 < runCount; ++r)
      CreateStrutRunRod(purlins[i + 1], struts[r][i], struts[r + 1][i], 0, attributeSource);
    CreateStrutRunRod(purlins[i + 1], struts[runCount - 1][i], 0, rafters[1], attributeSource);
  }
  return 0;
}
