// The packed cleat joints' member checks; see packed_cleat_checks.h.
#include "applications/qelm-ron/purlin/packed_cleat_checks.h"

#include <cmath>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_lines.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/twin_profiles.h"
#include "applications/qelm-ron/purlin/packed_cleat_records.h"
#include "applications/qelm-ron/purlin/packed_cleat_state.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"
#include "tools/interface/tool_dstring.h"

namespace {

// Compares profile data, twin lookups and the axes of the parts' coordinate systems, and answers
// through flags. The section check also writes to the shared PackedCleatState and may reorder the
// caller's secondaries, so anything indexed by secondary must be worked out after it. The position
// check reads a twin pair through a system midway between its two parts, so that the pair is
// compared as one member.
constexpr double kMatchTolerance = 0.5;
constexpr double kPackedLevelTolerance = 1.0;

bool TypeIn(int type, std::initializer_list<int> types) {
  for (int t : types)
    if (t == type) return true;
  return false;
}

}  // namespace

int TwinPairCoordSystem(int part, int twin, double* separation, qz_plane_s* system) {
  qz_part_coord_system(part, system);
  if (!twin) {
    *separation = 0.0;
    return 0;
  }
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(part);
  qz_plane_s d{}, e{};
  qz_part_coord_system(part, &d);
  qz_part_coord_system(twin, &e);
  *separation = std::fabs(d.origin->z - e.x_point->z);
  // Both z values are read in the part's own plane, where z runs across the pair: 0 and 12 give a
  // separation of 12 and a middle of 6. All three points take the same z, so the system shifts
  // without tilting.
  const double middle = (d.origin->z + e.x_point->z) / 2.0;
  system->origin->z = middle;
  system->x_point->z = middle;
  system->y_point->z = middle;
  return 1;
}

int CheckPackedCleatSections(int primary, int* secondaries, int count, int* twin) {
  PackedCleatState& s = PackedCleat();
  int ok = 1;
  char name0[64] = {};
  qz_part_profile(secondaries[0], name0);
  const qz_profile_data_s prim = ProfileOfPart(primary);
  const qz_profile_data_s sec0 = ProfileOfPart(secondaries[0]);
  int twin0 = 0;
  FindTwinPart(secondaries[0], &twin0);
  *twin = twin0 ? 1 : 0;

  if (count >= 2) {
    const qz_profile_data_s sec1 = ProfileOfPart(secondaries[1]);
    if (sec1.type != sec0.type || std::fabs(sec1.dims[kProfileDepth] - sec0.dims[kProfileDepth]) > kMatchTolerance)
      ok = 0;
    // Webs of 1.5 and 2.0 change places here. The type in sec0 and the answer in *twin still come
    // from the secondary passed first; they hold for both, because a difference in type or twin
    // clears ok.
    if (sec1.dims[kProfileWeb] > sec0.dims[kProfileWeb]) {
      const int t = secondaries[0];
      secondaries[0] = secondaries[1];
      secondaries[1] = t;
    }
    int twin1 = 0;
    FindTwinPart(secondaries[1], &twin1);
    int twinFirst = 0;
    FindTwinPart(secondaries[0], &twinFirst);
    if ((twinFirst != 0) != (twin1 != 0)) ok = 0;
  }

  if (s.Variant != kPackedWelded) {
    if (TypeIn(prim.type, {1, 4, 15, 26})) {
    } else if (TypeIn(prim.type, {9, 16, 18})) {
      // The flag is set here but not cleared, so the state must be reset before the check runs for
      // another joint.
      if (s.Variant == kPackedMordax) s.SingleFlangePrimary = 1;
    } else if (s.Variant == kPackedMordax && s.MordaxPrimary) {
      if (s.MordaxPrimaryKind == 1 || s.MordaxPrimaryKind == 2) s.SingleFlangePrimary = 1;
    } else {
      ok = 0;
    }
    const bool secOk = TypeIn(sec0.type, {9, 15, 16, 17, 18, 26}) ||
                       (s.Variant == kPackedMordax && s.MordaxSecondaryKind[0] >= 1 && s.MordaxSecondaryKind[0] <= 3) ||
                       (s.Variant == kPackedFlm && tool_strnicmp(name0, "FLM-", 4) == 0);
    if (!secOk) ok = 0;
  } else if (!TypeIn(prim.type, {1, 9, 16})) {
    ok = 0;
  }
  return ok;
}

int CheckSecondaryPositions(int primary, const int* secondaries, int count, double toleranceDegrees, int* toWeb) {
  CrWorkPlaneKeeper keeper;
  qz_plane_s p{}, s0{};
  qz_part_coord_system(primary, &p);
  qz_part_coord_system(secondaries[0], &s0);
  // The dot product over both lengths is the cosine of the angle between the axes, so no angle has
  // to be computed. A tolerance of 0.5 degree gives c = 0.0087: axes at 89 degrees have a cosine
  // of 0.0175 and fail.
  const double c = std::cos((90.0 - toleranceDegrees) * M_PI / 180.0);
  const double lp = PointDistance(p.origin, p.x_point), ls = PointDistance(s0.origin, s0.x_point);
  const double d = DotOfDifferences(s0.origin, s0.x_point, p.origin, p.x_point);
  int ok = 1;
  *toWeb = 1;
  if (std::fabs(d) >= c * lp * ls) ok = 0;

  SetPlaneFromPoints(s0.origin, s0.x_point, s0.y_point);
  qz_plane_s axis0 = s0;
  if (ok && count >= 2) {
    qz_plane_s s1{};
    qz_part_coord_system(secondaries[1], &s1);
    int twin0 = 0, twin1 = 0;
    FindTwinPart(secondaries[0], &twin0);
    FindTwinPart(secondaries[1], &twin1);
    // Pairs are compared by their middles and separations. If only secondary 0 has a twin, sep1
    // comes back as 0 and the separation test fails for a sep0 above 0.5.
    if (twin0) {
      double sep0 = 0, sep1 = 0;
      TwinPairCoordSystem(secondaries[0], twin0, &sep0, &axis0);
      TwinPairCoordSystem(secondaries[1], twin1, &sep1, &s1);
      if (std::fabs(sep0 - sep1) > kMatchTolerance) ok = 0;
    } else {
      // A secondary running against secondary 0 may be the same member turned half round about z,
      // which reverses its y as well as its x. Changing the sign lets it match: -100 on a reversed
      // member counts as 100.
      double y1 = s1.y_point->y;
      if (s1.origin->x > s1.x_point->x) y1 = -y1;
      if (std::fabs(y1 - axis0.y_point->y) > kMatchTolerance) ok = 0;
    }
    if (std::fabs(axis0.origin->z - s1.origin->z) > kMatchTolerance ||
        std::fabs(axis0.origin->y - s1.origin->y) > kMatchTolerance)
      ok = 0;
  }
  if (ok) {
    SetPlaneFromPoints(p.origin, p.x_point, p.y_point);
    // Magnitudes: a member running toward -y or -z is no different.
    const double dy = std::fabs(axis0.origin->y - axis0.x_point->y);
    const double dz = std::fabs(axis0.origin->z - axis0.x_point->z);
    // The secondary has to run along one axis of the primary's section. Mostly along y it meets a
    // flange face, where only a single secondary is accepted; along z it meets the web.
    if (dz > kMatchTolerance && dy > kMatchTolerance) ok = 0;
    if (dy > dz) {
      *toWeb = 0;
      if (count >= 2) ok = 0;
    }
  }
  return ok;
}

// Coordinates are read in the plane current at the call, and no plane is set here, so the caller
// must set the one the sides refer to. Entries past the second secondary are not written.
int ClassifySecondarySides(int primary, const int* secondaries, int* sides, int* directions, int count) {
  if (count < 1 || primary == 0 || secondaries[0] == 0) return 0;
  qz_plane_s p{};
  qz_part_coord_system(primary, &p);
  const geo_point_s P0 = *p.origin, P1 = *p.x_point, P2 = *p.y_point;
  for (int i = 0; i < count && i < 2; ++i) {
    qz_plane_s sys{};
    qz_part_coord_system(secondaries[i], &sys);
    const geo_point_s S0 = *sys.origin, S1 = *sys.x_point;
    int s;
    if (BeyondRounding(S1.x, S0.x)) {
      s = S1.x > P0.x ? 1 : -1;
      directions[i] = 0;
    } else {
      s = S0.x > P0.x ? 1 : -1;
      directions[i] = 1;
    }
    // t tells whether the primary's own z axis points along +x or -x of the current plane, derived
    // from its running direction and its y point. A level primary running toward +y with its y
    // point above gives 1; running toward -y it gives -1.
    int t;
    if (std::fabs(P0.z - P1.z) < kPackedLevelTolerance) {
      if (P1.y > P0.y)
        t = BeyondRounding(P2.z, P0.z) ? 1 : -1;
      else
        t = BeyondRounding(P2.z, P0.z) ? -1 : 1;
    } else if (P1.z > P0.z) {
      t = BeyondRounding(P2.y, P0.y) ? -1 : 1;
    } else {
      t = BeyondRounding(P2.y, P0.y) ? 1 : -1;
    }
    // Side 0 is thus the primary's own +z side. A secondary at greater x (s = 1) is on side 0 when
    // t is 1, and on side 1 once the primary is turned round.
    sides[i] = s * t > 0 ? 0 : 1;
  }
  return 1;
}
