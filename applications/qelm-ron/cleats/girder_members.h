// The member of the welded plate detail as one section: a rolled or
// cold-rolled member as the host answers it, or a girder built up of three
// plates named "FLANGE", "WEB" and "FLANGE" in one assembly, seen through its
// web's system with the profile of an I-section made of the three.
#pragma once

#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_user_points.h"

// The plates of the girder the detail runs on: [0] the main flange plate (0:
// the member is no girder), [1] the web plate, [2] the other flange plate.
// Process-wide, set by FindGirderPlates and by every run of the detail.
int* GirderPlates();

// GirderPlates = (part, 0, 0), then the web and the other flange of the part's
// assembly when the part is a flange plate of a girder. 1 when both are found
// (each exactly once).
int FindGirderPlates(int part);

// The four queries of the member: the host's own when GirderPlates()[0] is 0,
// the girder's otherwise. The caller's plane is unchanged afterwards; points
// come in it.
int MemberCoordSystem(int part, qz_plane_s* out);
int MemberExtrema(int part, geo_extrema_s* out);
// Appends the points where the line pierces the member to out (at most 100).
int MemberLineCut(int part, geo_point_s* p1, geo_point_s* p2, qz_polygon_s* out, double* aux);
int MemberProfileData(int part, qz_profile_data_s* out);

// The part's member system moved to the middle of a back-to-back pair and the
// gap across it (web_measure.h), through the member's queries: 1 with a
// twin, 0 (gap 0, the plain member system) without.
int TwinMidMemberSystem(int part, int twin, double* gap, qz_plane_s* out);
// The web's middle and thickness across the member or its pair
// (MeasureWebBy with the member's queries): 1, or 0 and message 30054.
int MeasureMemberWeb(int part, double* offset, double* thickness);
