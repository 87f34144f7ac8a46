// Saving, setting and restoring the host's plane.
#include "applications/qelm-ron/transfer/host_plane.h"

#include <cstring>

#include "libJointSub/vq_forwarders.h"

// Reads the host's plane when built and sets it back when destroyed, so a move to an object's
// system lasts no longer than the scope.
HostPlaneScope::HostPlaneScope() {
  std::memset(&saved_, 0, sizeof saved_);
  have_saved_ = vq_current_plane(&saved_) != 0;
}

HostPlaneScope::~HostPlaneScope() { Restore(); }

bool HostPlaneScope::SetToObject(int object_id) {
  geo_point_s system[3];
  return HostObjectSystem(object_id, system) && vq_set_plane_d(&system[0], &system[1], &system[2]) != 0;
}

void HostPlaneScope::Restore() {
  // Without a successful first read there is no plane to go back to.
  if (have_saved_) vq_goto_plane(&saved_);
}

bool HostObjectSystem(int object_id, geo_point_s out[3]) {
  vq_coordsys_s record{};
  if (!vq_select_coordsys(object_id, &record)) return false;
  for (int i = 0; i < 3; ++i) out[i] = record.points[i];
  return true;
}
