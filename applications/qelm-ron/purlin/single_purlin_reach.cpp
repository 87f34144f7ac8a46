// A single purlin's reach at its rafter; see single_purlin_reach.h.
#include "applications/qelm-ron/purlin/single_purlin_reach.h"

#include <algorithm>
#include <cmath>

#include "applications/qelm-ron/common/cr_compare.h"

PurlinReach ReachAlongX(const qz_plane_s& system) {
  PurlinReach reach;
  // With either point missing, both ends stay 0 and located stays false, which the other functions
  // test before using them.
  if (!system.origin || !system.x_point) return reach;
  reach.located = true;
  reach.lo = std::min(system.origin->x, system.x_point->x);
  reach.hi = std::max(system.origin->x, system.x_point->x);
  return reach;
}

bool StopsShortOnOneSide(const PurlinReach& reach) {
  // Negating lo lets one comparison serve both sides: ends 500 and 4000 give -500, clearly below
  // 0.
  return reach.located && (ClearlyBelow(reach.hi, 0.0) || ClearlyBelow(-reach.lo, 0.0));
}

bool HoldsBolt(const PurlinReach& reach, double x, double r) {
  return reach.located && OnOrBeyond(x - r, reach.lo) && OnOrBeyond(reach.hi, x + r);
}

double BoltAxisOff(const PurlinReach& reach, double x) {
  // This 0 also means "on the purlin", so a caller must check located to tell them apart.
  if (!reach.located) return 0.0;
  if (ClearlyBelow(x, reach.lo)) return reach.lo - x;
  if (BeyondRounding(x, reach.hi)) return x - reach.hi;
  return 0.0;
}

PurlinReach FittedAt(const PurlinReach& reach, double x) {
  PurlinReach fitted = reach;
  if (!reach.located) return fitted;
  // On a tie the lower end moves. With ends -4000 and 300, x = 50 is 4050 and 250 away, so hi
  // becomes 50.
  if (std::fabs(x - reach.lo) <= std::fabs(x - reach.hi))
    fitted.lo = x;
  else
    fitted.hi = x;
  if (fitted.lo > fitted.hi) std::swap(fitted.lo, fitted.hi);
  return fitted;
}
