// Nut and washer plates.
#include "applications/qelm-ron/ties/nut_washer_plates.h"

#include <cmath>
#include <vector>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/ties/member_frames.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_selection.h"

namespace {

// Builds nuts and washers as flat polygon plates with a round hole. The two public functions only
// work out corner offsets around the centre; RoundPlate turns them into points, makes the plate
// and cuts it with a temporary bar.
struct Offset {
  double x, y;
};

int RoundPlate(const geo_point_s* centre, const std::vector<Offset>& corners, double t) {
  CrWorkPlaneKeeper keep;
  geo_point_s* c = PointAt(centre->x, centre->y, centre->z);
  std::vector<geo_point_s*> points;
  for (const Offset& o : corners) points.push_back(PointAt(c->x + o.x, c->y + o.y, c->z));
  qz_polygon_s polygon{};
  qz_polygon(static_cast<int>(points.size()), points.data(), &polygon);
  // The plate is made in the plane of its own first three corners, so at least three are needed.
  SetPlaneFromPoints(points[0], points[1], points[2]);
  const int plate = qz_polygon_plate(t, &polygon);
  // The hole: a temporary round bar through the plate cuts it and goes.
  qz_set_temporary_object_status(1);
  // Set only after the plate exists, so the plate keeps the caller's attributes and the bar alone
  // gets these.
  qz_part_attributes("Beam\\1", "DXFM\\1", "CutBeam", "S450", 99, 1);
  qz_position(0, 0, 0, 0, 1, 0, 0, 0);
  const int bar = qz_beam("D12", PointAt(c->x, c->y, c->z + t / 2), PointAt(c->x, c->y, c->z - t / 2));
  if (bar > 0) {
    qz_cut(bar, plate);
    qz_delete_object(bar);
  }
  // Switched back even when no bar was made, or later objects would be temporary too.
  qz_set_temporary_object_status(0);
  return plate;
}

}  // namespace

int CreateNutPlate(const geo_point_s* centre, double r, double t) {
  // Corners 60 degrees apart: r 10 gives h 5 and w 8.66, so the hexagon measures 17.32 across its
  // flats.
  const double h = r / 2, w = std::sqrt(3.0) * r / 2;
  return RoundPlate(centre, {{0, r}, {w, h}, {w, -h}, {0, -r}, {-w, -h}, {-w, h}}, t);
}

int CreateWasherPlate(const geo_point_s* centre, double r, double t) {
  const double h = r / 2, w = std::sqrt(3.0) * r / 2;
  return RoundPlate(centre,
                    {{0, r}, {h, w}, {w, h}, {r, 0}, {w, -h}, {h, -w}, {0, -r}, {-h, -w}, {-w, -h}, {-r, 0}, {-w, h},
                     {-h, w}},
                    t);
}
