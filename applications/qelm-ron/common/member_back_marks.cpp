// Back marks from the sleeve and back-mark tables, and paired web holes.
#include "applications/qelm-ron/common/member_back_marks.h"

#include <algorithm>
#include <cmath>

#include "applications/qelm-ron/common/backmark_tables.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/sleeve_tables.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"

namespace {

// For this type the two flanges have their own widths, so CalcMemberLines takes the second one
// from dims[6] instead of reusing dims[1].
constexpr int kZProfileType = 15;

// The part's row of the manufacturer's sleeve table; false when none.
bool SleeveRow(ManufacturerCode code, int part_id, SleeveTableRow* row) {
  char profile[QZ_PROFILE_NAME_SIZE] = {};
  qz_part_profile(part_id, profile);
  // LoadSleeveData also fills in a profile text. It needs the buffer, but nothing here reads it.
  char sleeveProfile[kTableTextSize] = {};
  return LoadSleeveData(code, profile, row, sleeveProfile) == 0;
}

// Adapts the sleeve table to the callback form of MemberLineTables. The loader's 0 for success
// becomes true, and both outputs stay untouched when there is no row.
bool LoadedSleeveLines(ManufacturerCode code, const char* profile, double* firstRowOffset, double* rowSpacing) {
  SleeveTableRow row{};
  char sleeveProfile[kTableTextSize] = {};
  if (LoadSleeveData(code, profile, &row, sleeveProfile) != 0) return false;
  *firstRowOffset = row.StayHeight;
  *rowSpacing = row.RowSpacing;
  return true;
}

bool LoadedBackMarks(ManufacturerCode code, const char* profile, MemberBackMark* marks) {
  return LoadBackmarks(code, profile, marks) == 0;
}

}  // namespace

int CalcMemberLines(const MemberLineTables& tables, ManufacturerCode code, int part_id, double* secondLine,
                    double* firstLine, double* firstFlange, double* secondFlange, double* depth) {
  // All five outputs are required, and a null one returns 1 before anything is written.
  if (!secondLine || !firstLine || !firstFlange || !secondFlange || !depth) return 1;
  qz_profile_data_s profile{};
  qz_profile_data(part_id, &profile);
  // The depth is stored before any table lookup, so a caller gets it even when the result is 1.
  const double h = profile.dims[0];
  *depth = h;
  char name[QZ_PROFILE_NAME_SIZE] = {};
  qz_part_profile(part_id, name);
  double firstRowOffset = 0.0, rowSpacing = 0.0;
  // Subtracting h/2 moves the table's offset to a zero at mid-depth. For a Z of h 200 with offset
  // 60 and spacing 70, the first line is 60 - 100 = -40 and the second -40 + 70 = 30. Flange
  // widths of 62 and 68 give 31 and 34.
  if (tables.sleeve(code, name, &firstRowOffset, &rowSpacing)) {
    *firstLine = firstRowOffset - h / 2;
    *secondLine = *firstLine + rowSpacing;
    *firstFlange = profile.dims[1] / 2;
    *secondFlange = (profile.type == kZProfileType ? profile.dims[6] : profile.dims[1]) / 2;
    return 0;
  }
  // Zeroed first because a short row leaves its missing marks at 0: "32.5,0,70" at h 200 puts both
  // lines at 70 - 100 = -30. Unlike the sleeve widths, the flange mark is used whole, not halved.
  MemberBackMark marks{};
  if (!tables.backMarks(code, name, &marks)) return 1;
  *firstLine = marks.BackMarks[2] - h / 2;
  *secondLine = *firstLine + marks.BackMarks[3];
  *firstFlange = marks.BackMarks[0];
  *secondFlange = marks.BackMarks[0];
  return 0;
}

int CalcMemberBackMarks(ManufacturerCode code, int part_id, double* secondLine, double* firstLine,
                        double* firstFlange, double* secondFlange, double* depth) {
  static const MemberLineTables kManufacturerTables = {LoadedSleeveLines, LoadedBackMarks};
  return CalcMemberLines(kManufacturerTables, code, part_id, secondLine, firstLine, firstFlange, secondFlange, depth);
}

bool FillBackMarkRecord(ManufacturerCode code, int part_id, BackMarkLines* lines) {
  if (!lines) return false;
  // On failure the record may already hold a new depth while its other fields keep their old
  // values, so use it only when the result is true.
  if (CalcMemberBackMarks(code, part_id, &lines->secondLine, &lines->firstLine, &lines->firstFlange,
                          &lines->secondFlange, &lines->depth) != 0)
    return false;
  lines->lineDistance = lines->secondLine - lines->firstLine;
  return true;
}

double PairedWebHoleDistance(int part_id) {
  // Must be constructed before the plane is changed, as it keeps the caller's plane across every
  // return.
  CrWorkPlaneKeeper keep;
  SetPlaneToPart(part_id);
  geo_point_s first{}, last{};
  qz_select_part_points(part_id, &first, &last);
  geo_extrema_s box{};
  qz_part_extrema(part_id, &box);
  // The farther face counts. With the first point on the axis of a 200 deep section both distances
  // are 100, so the depth test below fails and no table is read.
  double distance = std::max(std::fabs(box.ymax - first.y), std::fabs(first.y - box.ymin));
  qz_profile_data_s profile{};
  qz_profile_data(part_id, &profile);
  SleeveTableRow row{};
  // The distance comes near the full depth only when the first point lies close to the top or
  // bottom face. The row is looked up under code 10 whatever the member's own manufacturer is.
  if (IsWithinTolerance(profile.dims[0], distance, 1.01) && SleeveRow(kVnCode, part_id, &row))
    distance += row.CleatLengthDeduction;
  return distance;
}
