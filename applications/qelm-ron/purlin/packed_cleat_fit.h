// The packed cleat joints' end fit and setting-out point: each secondary is
// cut square at a gap from the primary, and the cleat's setting-out point is
// found where the secondary's web plane meets the primary's face on its side.
// Each operation gives the work plane back as it found it.
#pragma once

#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_user_points.h"

enum : int { kPackedMsgWebCut = 30054 };

// Always 1; the fit is asked of the host whatever it answers.
int FitSecondaryAtPrimary(int primary, int secondary, double gap);
// True when the secondary's box meets the primary's flange zone: its bottom
// or top within the flange thickness below the outer face (c1 = h/2,
// c2 = h/2 - t).
bool IsOnToe(double ymin, double ymax, double c1, double c2);
// Web offset and thickness of the member (a twin pair: 0 and the distance of
// the outer faces); false after message 30054, nothing written.
bool MeasureWebOffset(int member, const Sleeve& sleeve, double* offset, double* thickness);
// The setting-out point as a new user point; *point stays null where the
// operation stops without one.
void SetOutCleatAtFlange(int primary, int secondary, const Sleeve& sleeve, geo_point_s** point, double* thickness);
void SetOutCleatAtWeb(int primary, int secondary, const Sleeve& sleeve, geo_point_s** point, double* thickness);

// The global coordinates of a point of the current plane, and back.
geo_point_s PointToGlobal(const geo_point_s& local);
