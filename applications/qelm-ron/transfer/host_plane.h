// The host's current plane, in which its geometry answers are given: saved
// and set back around a transfer check, and set to an object's own system
// in between. The process's own work plane and user points are not touched.
#pragma once

#include "geometry/geo_point.h"
#include "hostlink/vq_records.h"

class HostPlaneScope {
 public:
  HostPlaneScope();
  ~HostPlaneScope();
  HostPlaneScope(const HostPlaneScope&) = delete;
  HostPlaneScope& operator=(const HostPlaneScope&) = delete;

  // The object's coordinate system (a part's or a bolt group's) becomes the
  // host's plane. False when the host cannot give or take it.
  bool SetToObject(int object_id);
  // The saved plane again.
  void Restore();

 private:
  vq_plane_s saved_;
  bool have_saved_ = false;
};

// An object's coordinate system in the host's current plane: origin, x-axis
// point and a point in its xy plane.
bool HostObjectSystem(int object_id, geo_point_s out[3]);
