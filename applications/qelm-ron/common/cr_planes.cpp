// Keeping and setting the work plane.
#include "applications/qelm-ron/common/cr_planes.h"

#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

// Sets the work plane and puts the caller's plane back. A keeper reads the current plane's points
// when it is built, so it must exist before the first plane change. The setters end in
// qz_set_plane and leave the plane alone when a point copy or the part's system can't be had.
CrWorkPlaneKeeper::CrWorkPlaneKeeper() { qz_get_current_plane_points(&saved_); }

void CrWorkPlaneKeeper::restore() {
  if (!pending_) return;
  // Cleared first, so after an explicit restore the destructor does nothing and can't undo a plane
  // set since.
  pending_ = false;
  if (saved_.origin && saved_.x_point && saved_.y_point) qz_set_plane(saved_.origin, saved_.x_point, saved_.y_point);
}

void SetPlaneFromPoints(const geo_point_s* origin, const geo_point_s* x_point, const geo_point_s* y_point) {
  geo_point_s *o = nullptr, *x = nullptr, *y = nullptr;
  if (!qz_point_copy(&o, origin) || !qz_point_copy(&x, x_point) || !qz_point_copy(&y, y_point)) return;
  qz_set_plane(o, x, y);
}

void SetPlaneToPart(int part_id) {
  qz_plane_s system{};
  if (!qz_part_coord_system(part_id, &system)) return;
  SetPlaneFromPoints(system.origin, system.x_point, system.y_point);
}

void SetPlaneAlongDirection(const geo_point_s* P, const geo_point_s* Q, const geo_point_s*, const geo_point_s* R,
                            const geo_point_s*, const geo_point_s* S) {
  geo_point_s *o = nullptr, *x = nullptr, *y = nullptr;
  if (!qz_point_copy(&o, P) || !qz_point_copy(&x, Q)) return;
  // P (100, 0, 0), R (0, 0, 0) and S (0, 0, 1000) give y at (100, 0, 1000).
  if (!R || !S || !qz_point(&y, P->x + S->x - R->x, P->y + S->y - R->y, P->z + S->z - R->z)) return;
  qz_set_plane(o, x, y);
}
void SetPlaneAlongDirectionCr(const geo_point_s* P, const geo_point_s* Q, const geo_point_s* unused1,
                              const geo_point_s* R, const geo_point_s* unused2, const geo_point_s* S) {
  SetPlaneAlongDirection(P, Q, unused1, R, unused2, S);
}
