// Faces, directions and extents of a part's holes.
#include "applications/qelm-ron/transfer/bolt_position.h"

#include <cmath>
#include <cstring>

#include "applications/qelm-ron/transfer/host_plane.h"
#include "applications/qelm-ron/transfer/transfer_log.h"
#include "applications/qelm-ron/transfer/transfer_marks.h"
#include "geometry/geo_extrema.h"
#include "libJointSub/qz_part_query.h"

namespace {

// The bolt's direction as the normal of its group's xy plane.
struct BoltDirection {
  double x, y, z;
};

// Cross product of the group's two arms from its origin. It is not scaled to unit length, so
// axis_of measures its tolerance against the vector's own length.
BoltDirection direction_of(const geo_point_s system[3]) {
  const double ax = system[1].x - system[0].x, ay = system[1].y - system[0].y, az = system[1].z - system[0].z;
  const double bx = system[2].x - system[0].x, by = system[2].y - system[0].y, bz = system[2].z - system[0].z;
  return {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
}

// The one axis the direction runs along (0 x, 1 y, 2 z), -1 for none.
int axis_of(const BoltDirection& n) {
  // Five percent of the length: a bolt 2 degrees off an axis has a side component of 0.035 and
  // passes, one 10 degrees off has 0.174 and counts as skewed.
  const double tolerance = 0.05 * std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  const double a[3] = {std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)};
  for (int i = 0; i < 3; ++i)
    if (a[i] > tolerance && a[(i + 1) % 3] < tolerance && a[(i + 2) % 3] < tolerance) return i;
  // Also reached by a zero vector, since no component can exceed a tolerance of 0.
  return -1;
}

void fatal(const char* format, const char* mark, const char* section, char* status) {
  LogTransferFormatted(kTransferFatal, kTransferErrorLog, format, mark ? mark : "", section ? section : "");
  if (status) *status = kStatusFailed;
}

}  // namespace

void CheckBoltPosition(int part_id, HoleEntry* hole, const char* mark, char* status, const char* section) {
  if (!hole) return;
  HostPlaneScope plane;
  // Must come before the group's system and the centre are read, so that both are compared in the
  // part's own axes.
  plane.SetToObject(part_id);
  geo_point_s system[3] = {};
  HostObjectSystem(hole->bolt_group, system);
  const BoltDirection n = direction_of(system);
  char face = ' ';
  switch (axis_of(n)) {
    case 0:
      face = 'A';
      hole->direction = n.x >= 0 ? 1 : -1;
      break;
    case 1:
      face = 'F';
      hole->direction = n.y >= 0 ? 1 : -1;
      break;
    case 2:
      face = 'W';
      // The sense is reversed for the web alone: a bolt along the part's -z gives +1.
      hole->direction = n.z >= 0 ? -1 : 1;
      break;
    // The check goes on after this finding, so a skewed bolt can also be reported as lying outside
    // the member.
    default:
      fatal("Invalid Bolt Position. ( %s). ( %s).\n", mark, section, status);
      break;
  }
  hole->face[0] = face;
  hole->face[1] = ' ';
  hole->face[2] = '\0';

  geo_extrema_s box{};
  qz_part_extrema(part_id, &box);
  double c[3];
  ToPlanePoint(hole->global_centre, c);
  hole->centre = geo_point_s(c[0], c[1], c[2]);
  // Along x there is half a millimetre of slack and end-face holes are exempt; the height tests
  // below have no slack and leave out flange and undecided holes.
  if (face != 'A') {
    if (c[0] < box.xmin - 0.5) fatal("Bolt is outside the Member. ( %s). (%s).\n", mark, section, status);
    if (c[0] > box.xmax + 0.5) fatal("Bolt is outside the Member. ( %s). (%s).\n", mark, section, status);
  }
  if (face == 'W') {
    if (c[1] < box.ymin) fatal("Bolt is Below the Member. ( %s). (%s).\n", mark, section, status);
    if (c[1] > box.ymax) fatal("Bolt is Above the Member. ( %s).(%s).\n", mark, section, status);
  } else if (face == 'A') {
    if (c[1] < box.ymin) fatal("Bolt is Below the Members Kantrel. ( %s).(%s).\n", mark, section, status);
    if (c[1] > box.ymax) fatal("Bolt is Above the Members Kanterl. ( %s).(%s).\n", mark, section, status);
  }
}
