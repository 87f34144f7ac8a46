// The rafter cleat joint's stay sizes; see rafter_cleat_stays.h.
#include "applications/qelm-ron/purlin/rafter_cleat_stays.h"

#include <algorithm>
#include <cmath>

#include "applications/qelm-ron/common/parameter_fields.h"
#include "libJointSub/qz_bolt_record.h"

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
constexpr double kDefaultPlateThickness = 10.0;
constexpr double kStayCleatClearance = 20.0;
constexpr double kPlateClearance = 15.0;
constexpr double kLandingStep = 5.0;
constexpr int kOwnHoleKind = 100000;
constexpr int kBoltKind = 10;

double RoundUpToStep(double v) { return std::ceil(v / kLandingStep) * kLandingStep; }

bool HasTwoFaces(int rafterType) { return rafterType == 4 || rafterType == 9 || rafterType == 16 || rafterType == 18; }

}  // namespace

void SetRafterStayReach(const qz_joint_parameters_s& parameters, Overlap* row, int boltIds[2]) {
  const double given = ParamDouble<368>(parameters);
  const double lap1 = ParamDouble<984>(parameters), lap2 = ParamDouble<992>(parameters);
  if (!qz_unset(given)) {
    boltIds[0] = boltIds[1] = 0;
    row->StayReach = given;
  } else if (!qz_unset(lap1) && lap1 > 1.0 && row->Type != 5) {
    row->StayReach = std::min(lap1, lap2);
  }
}

double SetRafterStayPlateThicknesses(qz_joint_parameters_s* sub, int stayCleat) {
  double& first = ParamDouble<392>(*sub);
  double& second = ParamDouble<400>(*sub);
  if (qz_unset(first)) first = kDefaultPlateThickness;
  second = first;
  const double lift = stayCleat ? 0.0 : first;
  const double sides = ParamDouble<376>(*sub);
  if (sides == 2.0) first = 0.0;
  if (sides == 3.0) second = 0.0;
  return lift;
}

double RafterStayRun(double reach, int rafterType, double rafterFlange, double rafterWeb) {
  return rafterType == 8 ? reach - (rafterFlange - rafterWeb) / 2.0 : reach;
}

double RafterStayRise(double depth, double gap, int rule, double purlinDepth, double value13, double step) {
  double inPurlin = purlinDepth - value13;
  if (rule == 0)
    inPurlin = value13;
  else if (rule == 1)
    inPurlin = purlinDepth / 2.0;
  return depth + gap + inPurlin + step;
}

double RafterStayAngle(double rise, double run) {
  return run == 0.0 ? 0.0 : std::atan(rise / run) * kDegreesPerRadian;
}

double RafterStayTopY(int rule, double purlinDepth, double value12, double value13, double lowerY) {
  const double base = -purlinDepth / 2.0 + value13;
  switch (rule) {
    case 0: return base;
    case 1: return base + value12 / 2.0;
    case 2: return base + value12;
    default: return lowerY;
  }
}

RafterStayLanding RafterStayLandingSize(const RafterStaySection& rafter, const RafterStayLegs& legs, double rise,
                                        double run, int stayCleat, double drop) {
  RafterStayLanding landing;
  const double clearance = stayCleat ? kStayCleatClearance : kPlateClearance;
  for (int k = -1; k <= 1; k += 2) {
    const double half = HasTwoFaces(rafter.type) ? k * (rafter.flange - rafter.web) / 2.0 : 0.0;
    double phi = 0.0;
    if (run != 0.0) {
      const double across = run + half;
      phi = across != 0.0 ? std::atan(rise / across) : std::copysign(std::acos(0.0), rise);
    }
    landing.width = std::max(landing.width, std::sin(phi) * legs.legB + std::cos(phi) * legs.endAllowance + clearance);
    landing.height =
        std::max(landing.height, std::cos(phi) * legs.legA + std::sin(phi) * legs.endAllowance + clearance + drop);
  }
  return landing;
}

void RoundRafterStayLanding(int rowType, double theta, double rise, double run, const RafterStaySection& rafter,
                            RafterStayLanding* landing) {
  if (rowType == 0 && theta <= 45.0 && rise != 0.0) {
    landing->height = RoundUpToStep(landing->height);
    landing->width = (landing->height + rafter.flangeThickness) * run / rise - rafter.web / 2.0;
  } else if (rowType == 0 && theta > 45.0) {
    landing->width = RoundUpToStep(landing->width);
    landing->height = (rafter.web / 2.0 + landing->width) * rise / run - rafter.flangeThickness;
  } else {
    landing->height = RoundUpToStep(landing->height);
    landing->width = RoundUpToStep(landing->width);
  }
}

int RafterStayHoleKind(int notH, int parameterInt144) {
  if (!notH) return kOwnHoleKind;
  return parameterInt144 == 1 ? kBoltKind : QZ_DEFAULT;
}
