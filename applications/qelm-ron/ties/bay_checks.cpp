// Bay checks and the bay work plane.
#include "applications/qelm-ron/ties/bay_checks.h"

#include "applications/qelm-ron/common/cr_lines.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/member_checks.h"
#include "applications/qelm-ron/common/member_ordering.h"
#include "applications/qelm-ron/ties/member_frames.h"

namespace {
constexpr int kEavesBeamType = 27;
}

void SetBayWorkPlane(int rafter, int purlin) {
  const qz_plane_s r = PartSystem(rafter);
  const qz_plane_s p = PartSystem(purlin);
  SetPlaneAlongDirection(r.origin, r.x_point, nullptr, p.origin, nullptr, p.y_point);
}

int CheckBayMembersPerpendicular(const int* rafters, const int* purlins) {
  // An empty list leaves here, because purlins[1] is read below without another test of the count.
  if (!rafters || !purlins || purlins[0] < 1) return 0;
  {
    // The keeper lives only in this inner block, so the caller's work plane is back before
    // CheckMembersPerpendicular runs.
    CrWorkPlaneKeeper keep;
    for (int k = 0; k < 2; ++k) {
      SetBayWorkPlane(rafters[k], purlins[1]);
      // The first failure ends the check, so a purlin without extent is reported once and not
      // again for the second rafter.
      if (!CheckPartHasExtent(purlins[1])) return 0;
    }
  }
  return CheckMembersPerpendicular(rafters, purlins);
}

int HasEavesBeam(const int* purlins) {
  if (!purlins) return 0;
  // The count is capped at 99, the most ids a purlin list holds, so a larger count in list[0] is
  // not followed past that.
  for (int i = 1; i <= purlins[0] && i <= 99; ++i)
    if (PartProfile(purlins[i]).type == kEavesBeamType) return 1;
  return 0;
}

int CheckSameDepth(const int* purlins, int kind) {
  return CheckSameProfileType(purlins, kind);
}

int LinesSquareWithin(const geo_point_s* a1, const geo_point_s* a2, const geo_point_s* b1, const geo_point_s* b2,
                      double t) {
  return LinesWithinAngleOfSquare(a1, a2, b1, b2, t) ? 1 : 0;
}
