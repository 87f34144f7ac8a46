// The web of a member measured across it: the system of a back-to-back pair
// moved to the middle between the part and its twin, and the web's middle
// and thickness along that system's z. The member is seen through a set of
// queries: the host's own for a plain part, or those that take a girder of
// three plates as one section (girder_members.h).
#pragma once

#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_user_points.h"

struct MemberQueries {
  int (*coordSystem)(int part, qz_plane_s* out);
  int (*extrema)(int part, geo_extrema_s* out);
  int (*lineCut)(int part, geo_point_s* p1, geo_point_s* p2, qz_polygon_s* out, double* aux);
};

// The host's own queries of a part.
extern const MemberQueries kPartQueries;

// The part's system (read in the part's own system) moved along its z to the
// mean of the z of its origin and of the twin's x point, and the distance
// between those two; twin 0 gives the plain system and 0. The caller's plane
// is kept.
void TwinMidSystemBy(const MemberQueries& queries, int part, int twin, double* distance, qz_plane_s* coords);

// In the middle system of the part and its twin (FindTwinPart), the line
// across the member at half its x point, reaching 50 past its extent in z,
// must pierce it exactly twice: then the web's middle (0 with a twin) and its
// thickness (across both webs with a twin), 1. Otherwise message 30054, 0,
// outputs untouched. The caller's plane is restored on every path.
int MeasureWebBy(const MemberQueries& queries, int part, double* webOffset, double* webThick);
