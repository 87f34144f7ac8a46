// Notch analysis of a supported member's end and the joint design file.
#include "applications/qelm-ron/cleats/notch_analysis.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/cr_lines.h"
#include "applications/qelm-ron/common/cr_points.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_run_outcome.h"
#include "libJointSub/qz_search_path.h"
#include "platform/file_replacement.h"
#include "platform/file_status.h"

namespace {

// Measures the notches already cut in a supported member's end, manages the joint's design text
// file, and prints a few geometric checks. The notch measurements compare the member's bounding
// box with the points where test lines pierce it, all in the work plane current on entry. A design
// file lives from OpenJointDesignFile to CloseJointDesignFile in a shared list of writers, and
// only the close puts it in place. Most results are also printed to standard output.
constexpr double kTopNotchFrom = 0.05, kBottomNotchFrom = 0.5;

void PrintExtrema(const geo_extrema_s& e) {
  std::printf(" Extrema of secondary \n mins %lf, %lf, %lf\n maxs %lf, %lf, %lf\n", e.xmin, e.ymin, e.zmin, e.xmax,
              e.ymax, e.zmax);
}

// The points where the line pierces the part, in the line's order.
qz_polygon_s Pierce(int part, double x1, double y1, double x2, double y2, bool print) {
  geo_point_s *a = nullptr, *b = nullptr;
  qz_point(&a, x1, y1, 0.0);
  qz_point(&b, x2, y2, 0.0);
  qz_polygon_s cut{};
  double flag = 0;
  qz_part_with_line_cut(part, a, b, &cut, &flag);
  if (print) {
    std::printf(" No. of points %d, Flag %lf \n", cut.count, flag);
    for (int i = 0; i < cut.count; ++i) {
      std::printf(" cut-point %d", i);
      PrintPoint(" ", cut.points[i]);
    }
  }
  return cut;
}

// The notch length along the flange line at y: measured from the member's end
// nearer the origin to where the flange begins.
double NotchLength(int part, const geo_extrema_s& E, double y) {
  const qz_polygon_s cut = Pierce(part, E.xmax + 10, y, E.xmin - 10, y, true);
  if (E.xmin < 0) return cut.count > 0 ? std::fabs(E.xmax - cut.points[0]->x) : 0.0;
  return cut.count > 1 ? std::fabs(E.xmin - cut.points[1]->x) : 0.0;
}

// The design file's path; empty when the host gives no folder (or one that does not fit its field), so that no
// design file is written outside the model folder.
std::string DesignFilePath(int joint_id) {
  char directory[QZ_DATABASE_DIRECTORY_SIZE] = {};
  char name[QZ_DATABASE_SECOND_SIZE] = {};
  qz_get_database_directory(directory, name);
  std::printf("DataBase = %s, Directory = '%s'\n", name, directory);
  if (!directory[0]) return std::string();
  // Room for the whole folder (up to 1023 characters) and the name.
  const int size = std::snprintf(nullptr, 0, "%s/j%i.txt", directory, joint_id);
  std::vector<char> path(static_cast<size_t>(size) + 1);
  std::snprintf(path.data(), path.size(), "%s/j%i.txt", directory, joint_id);
  return path.data();
}

// The design files open for writing, each the safe writer's that puts it in
// place when closed.
std::vector<std::unique_ptr<PlatFileReplacement>>& OpenDesignFiles() {
  static std::vector<std::unique_ptr<PlatFileReplacement>> files;
  return files;
}

}  // namespace

int ReportSupportedMemberNotches(int supporting, int supported, NotchReport* report) {
  geo_extrema_s P{}, E{};
  qz_part_extrema(supporting, &P);
  PrintExtrema(P);
  qz_part_extrema(supported, &E);
  PrintExtrema(E);

  const double xe = E.xmin < 0 ? E.xmax - 1 : E.xmin + 1;
  // The line climbs in y, so points[0] is the underside and points[1] the next point above it. The
  // box covers the whole member, so its uncut length gives the reference level: ymax 100 with the
  // end pierced at 70 means a notch 30 deep.
  const qz_polygon_s depth = Pierce(supported, xe, -1000, xe, 1000, true);

  NotchReport found;
  std::memset(&found, 0, sizeof found);
  // A depth line that meets the member in fewer than two points gives no
  // top or bottom to measure.
  if (depth.count > 1 && std::fabs(E.ymax - depth.points[1]->y) > kTopNotchFrom) {
    found.topNotched = found.topNotched2 = 1;
    found.topDepth = found.topDepth2 = std::fabs(E.ymax - depth.points[1]->y);
    // Taken 1 mm below the top so that the line passes through the flange instead of grazing its
    // face.
    found.topLength = found.topLength2 = NotchLength(supported, E, E.ymax - 1);
  }
  const qz_polygon_s again = Pierce(supported, xe, -1000, xe, 1000, false);
  if (again.count > 1 && std::fabs(E.ymin - again.points[0]->y) > kBottomNotchFrom) {
    found.bottomNotched = found.bottomNotched2 = 1;
    found.bottomDepth = found.bottomDepth2 = std::fabs(E.ymin - again.points[0]->y);
    found.bottomLength = found.bottomLength2 = NotchLength(supported, E, E.ymin + 1);
  }
  // Bytes 0 to 23 of the caller's report are left as they were; the rest is overwritten, with
  // zeros for a side that is not notched.
  if (report)
    std::memcpy(reinterpret_cast<unsigned char*>(report) + 24, reinterpret_cast<unsigned char*>(&found) + 24,
                sizeof found - 24);

  if (found.topNotched == 1) {
    std::printf("Top of Supported member is NOTCHED\n");
    std::printf("    Depth = %lf\n    Length = %lf\n", found.topDepth, found.topLength);
  } else {
    std::printf("Top of Supported member is Not Notched.\n");
  }
  if (found.bottomNotched == 1) {
    std::printf("Bottom of Supported member is NOTCHED, depth %lf ", found.bottomDepth);
    // The return value is the character count of the last printf, not a notch status.
    return std::printf("length = %lf\n", found.bottomLength);
  }
  return std::printf("Bottom of Supported member is Not Notched.\n");
}

// The stream belongs to its writer in OpenDesignFiles, so it must be ended with
// CloseJointDesignFile and not with fclose.
FILE* OpenJointDesignFile(int* joint_id) {
  if (!joint_id) return nullptr;
  const std::string path = DesignFilePath(*joint_id);
  std::printf("%s\n", path.c_str());
  if (path.empty()) {
    qz_run_output_lost("the design file", "the host names no model folder");
    return nullptr;
  }
  auto file = std::make_unique<PlatFileReplacement>(path, PlatFileReplacement::Named::kByProcess);
  FILE* stream = file->stream();
  if (stream)
    OpenDesignFiles().push_back(std::move(file));
  else
    qz_run_output_lost(path.c_str(), file->error().c_str());
  return stream;
}

int CloseJointDesignFile(FILE* stream) {
  std::vector<std::unique_ptr<PlatFileReplacement>>& files = OpenDesignFiles();
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i]->stream() != stream) continue;
    // Moved out before the erase so that the writer outlives its list entry and can still commit
    // and report its error. The entry is gone even when the commit fails, so a second close of the
    // same stream finds nothing and returns -1.
    const std::unique_ptr<PlatFileReplacement> file = std::move(files[i]);
    files.erase(files.begin() + static_cast<long>(i));
    if (file->commit()) return 0;
    qz_run_output_lost("the design file", file->error().c_str());
    return -1;
  }
  return -1;
}

int RemoveJointDesignFile(int* joint_id) {
  if (!joint_id) return -1;
  const std::string path = DesignFilePath(*joint_id);
  return path.empty() ? -1 : plat_remove(path.c_str());
}

int ReportScalarProduct(int supporting, int supported1, int supported2) {
  qz_plane_s A{}, B{}, C{};
  qz_part_coord_system(supporting, &A);
  qz_part_coord_system(supported1, &B);
  if (supported2) qz_part_coord_system(supported2, &C);
  if (!A.origin || !A.x_point || !A.y_point) return 0;
  geo_point_s* normal = nullptr;
  qz_vector_product(&normal, A.origin, A.y_point, A.origin, A.x_point);
  // The result rests on the x offset between the support's origin and its y point, in either
  // direction, and not on the product printed below. An incomplete support system has already
  // returned 0.
  const int result = std::fabs(A.origin->x - A.y_point->x) > 0.5 ? 1 : 0;
  geo_point_s *O = nullptr, *X = nullptr;
  qz_point(&O, 0.0, 0.0, 0.0);
  qz_point_add(&X, O, 1000.0, 0.0, 0.0);
  const double s = DotOfDifferences(O, X, A.origin, A.y_point);
  std::printf("--------------------------------------------\n");
  std::printf("Scalar Product : %lf\n", s);
  std::printf("--------------------------------------------\n");
  return result;
}

double RoundedHalfThickness(int part) {
  qz_profile_data_s profile{};
  qz_profile_data(part, &profile);
  // Half the thickness rounded to the nearest whole number, plus 2: a thickness of 6 gives
  // floor(5.5) = 5, and 5 gives floor(5.0) = 5.
  return std::floor(profile.dims[2] / 2 + 2.5);
}

double ReportRealX(int supporting, int supported, double x) {
  geo_extrema_s P{}, S{};
  qz_part_extrema(supporting, &P);
  qz_part_extrema(supported, &S);
  // A gap between the support's far face and the member's start is added to x, an overlap is taken
  // off: xmax 5, xmin 20 and x 30 give 30 - (5 - 20) = 45.
  const double r = x - (P.xmax - S.xmin);
  std::printf("prim x max = %lf\n", P.xmax);
  std::printf("sec x min  = %lf\n", S.xmin);
  std::printf("sec x min - prim x max = %lf\n", P.xmax - S.xmin);
  std::printf("Real_X = %lf\n", r);
  return r;
}
