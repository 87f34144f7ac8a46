// Work-plane setters of the cold-rolled helpers and the way they keep the
// caller's plane: take the current plane's three points first and set them
// back when done. User points follow every change, so points made in between
// stay valid for the caller.
#pragma once

#include "libJointSub/qz_user_points.h"

// Keeps the current work plane from construction; restore() (or the
// destructor, once) makes it current again.
class CrWorkPlaneKeeper {
 public:
  CrWorkPlaneKeeper();
  ~CrWorkPlaneKeeper() { restore(); }
  CrWorkPlaneKeeper(const CrWorkPlaneKeeper&) = delete;
  CrWorkPlaneKeeper& operator=(const CrWorkPlaneKeeper&) = delete;
  void restore();

 private:
  qz_plane_s saved_{};
  bool pending_ = true;
};

// The plane through copies of the three points (so the given points stay
// usable) becomes the work plane.
void SetPlaneFromPoints(const geo_point_s* origin, const geo_point_s* x_point, const geo_point_s* y_point);
// The part's coordinate system becomes the work plane.
void SetPlaneToPart(int part_id);
// Origin P, x along P to Q, y toward P + (S - R); the third and fifth points
// are not read. The Cr form is the same.
void SetPlaneAlongDirection(const geo_point_s* P, const geo_point_s* Q, const geo_point_s* unused1,
                            const geo_point_s* R, const geo_point_s* unused2, const geo_point_s* S);
void SetPlaneAlongDirectionCr(const geo_point_s* P, const geo_point_s* Q, const geo_point_s* unused1,
                              const geo_point_s* R, const geo_point_s* unused2, const geo_point_s* S);
