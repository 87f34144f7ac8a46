// Setting out a notched member end and the default notch lengths: both look
// at the supporting member (P) and the supported member (S) together, in the
// joint coordinate system (the work plane current on entry, x along the
// supported member away from the support) and in the members' own systems,
// and give the work plane back as they found it.
#pragma once

#include "libJointSub/qz_joint_records.h"

enum : int { kTopNotch = 0, kBottomNotch = 1, kBothNotches = 2 };
constexpr double kTrimmedNotchLength = 11.0;  // the flange only trimmed
constexpr double kFullNotchLength = 123.0;    // the flange notched over the support's flange

// Tests that S meets P square within the angle (degrees) and level within
// 1 mm, and turns the setting distance (parameter byte 216) into the joint x
// of S's end: the joint origin moved along P's depth or width by the
// distance (toward S; on a twinned support past the twin's web), then, when
// `derived` (no distance was given), S's own nearer end pulled to within
// about 1 mm of it, keeping its fraction of a millimetre. 1 when square;
// 0 when not square (the distance still written) or not level (not written).
int SetOutMemberEnd(int P, int S, qz_joint_parameters_s* par, double angle, int derived);

// The derived end position: S's ends at lo and hi along the joint x (lo <=
// hi), the moved origin at x.
double RoundDerivedEndPosition(double lo, double hi, double x);

// The notch length when none is given: kFullNotchLength when S's top
// (which kTopNotch), bottom (kBottomNotch) or either (kBothNotches) flange
// would meet the flange of P (or of P's twin, on the twin's side) and must
// be notched over it, else kTrimmedNotchLength. Writes to the trace log
// whether the members meet beam to beam or beam to column.
double DefaultNotchLength(int P, int S, int which);
