// Macro 16, the eaves strut macro; see eaves_strut_macro.h.
#include "applications/qelm-ron/eaves/eaves_strut_macro.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/cr_points.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/common/profile_checks.h"
#include "applications/qelm-ron/eaves/eaves_host_codes.h"
#include "applications/qelm-ron/eaves/eaves_stanchion_table.h"
#include "applications/qelm-ron/eaves/member_gauges.h"
#include "applications/qelm-ron/eaves/purlin_holes.h"
#include "applications/qelm-ron/eaves/strut_builders.h"
#include "applications/qelm-ron/eaves/strut_parts.h"
#include "geometry/geo_extrema.h"
#include "hostlink/joint_records.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_work_plane.h"

namespace {

constexpr int kPart = 2;
constexpr double kOffsetLimit = 200.0;
constexpr double kGaugeDepthLimit = 146.0;
constexpr double kPositionY = -50.0;
const std::string kRule(48, '~');

int ObjectTypeOf(int id) {
  int type = 0;
  if (id) qz_get_object_type(id, &type);
  return type;
}

int ProfileType(int part) {
  qz_profile_data_s profile{};
  qz_profile_data(part, &profile);
  return profile.type;
}

// A point or a bolt group where a part belongs.
bool IsPointLike(int id) {
  geo_point_s* unused = nullptr;
  return PointFromPickedObject(id, 0, &unused) == CR_PICKED_POINT_MADE;
}

// The macro's end after a refusal: the message, and the caller's plane back.
int Refuse(int message, CrWorkPlaneKeeper& plane) {
  plane.restore();
  qz_joint_message(message, 1);
  return 0;
}

// A refusal whose message shows a wider case (23359: inputs of the wrong kind, missing, or without a point): the
// cause on standard error first.
int RefuseBecause(const qz_macro_s* request, int message, CrWorkPlaneKeeper& plane, const char* cause, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 4, 5)))
#endif
    ;
int RefuseBecause(const qz_macro_s* request, int message, CrWorkPlaneKeeper& plane, const char* cause, ...) {
  va_list values;
  va_start(values, cause);
  ReportRunCauseV("macro", request->number, "no strut is made", cause, values);
  va_end(values);
  return Refuse(message, plane);
}

// Selection type 0: the purlin must span the eaves member.
bool EavesNotLonger(int purlin, int eaves) {
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(eaves);
  geo_extrema_s p{}, e{};
  qz_part_extrema(purlin, &p);
  qz_part_extrema(eaves, &e);
  const double purlinLength = p.xmax - p.xmin, eavesLength = e.xmax - e.xmin;
  return NearlyEqual(purlinLength, eavesLength) || eavesLength <= purlinLength;
}

// The counter form the inclined builders take: "CounterForm" (unset counts
// as set), always 0 on a type-27 eaves member.
int CounterFormOf(int eaves, int macro) {
  return ProfileType(eaves) == kEavesProfileType ? 0 : MacroInt(macro, "CounterForm");
}

// Whether the counter-formed builder has its eaves-side cleat: a member
// without a row in the stanchion table would get the purlin cleat and its
// bolt only, half a strut. Other forms need no row.
bool EavesCleatListed(int eaves, int macro, int VerHori) {
  const bool type27 = ProfileType(eaves) == kEavesProfileType;
  if (VerHori != 1 || (!type27 && CounterFormOf(eaves, macro) == 0)) return true;
  qz_profile_data_s data{};
  qz_profile_data(eaves, &data);
  char profile[EAVES_PROFILE_SIZE] = {};
  return FindEavesStrutCleatProfile(data.dims[0], profile, type27 ? 0 : 1) == 0;
}

// Whether the purlin lies on the +z side of the eaves member's own system, the side its section opens toward,
// from which the builders set out its cleat and strut (its -z face is where they measure from). An eaves member
// drawn from its other end with the same codes stands turned half round, its back to the purlin: the strut would
// run from a cleat on its far side through its web, its bolts missing what they fasten.
bool PurlinBeforeEavesFace(int purlin, int eaves) {
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(eaves);
  qz_plane_s purlinSystem{};
  qz_part_coord_system(purlin, &purlinSystem);
  return purlinSystem.origin && BeyondRounding(purlinSystem.origin->z, 0.0);
}

void BuildStrutAtHole(int VerHori, int eaves, StrutHole hole, int macro) {
  const bool type27 = ProfileType(eaves) == kEavesProfileType;
  if (VerHori == 1) {
    const int counterForm = CounterFormOf(eaves, macro);
    const int cleat = CreatePurlinCleat(hole, eaves, macro, VerHori, counterForm);
    if (counterForm == 0 && !type27)
      BuildInclinedStrut(eaves, cleat, macro);
    else
      BuildCounterFormedStrut(eaves, cleat, macro);
    return;
  }
  const int cleat = CreatePurlinCleat(hole, eaves, macro, VerHori, 0);
  BuildLevelStrut(eaves, cleat, macro);
}

// The trial at the first position; true when its angle is acceptable.
bool TrialStrutValid(int purlin, int eaves, int macro, const geo_point_s* position, double top, double bottom,
                     int VerHori) {
  qz_set_temporary_object_status(1);
  const StrutHole hole{CreateTrialPurlinHole(purlin, position, top, bottom, kStrutBoltStandard), 1};
  const int cleat = CreateTrialPurlinCleat(hole, eaves, macro, VerHori, 0);
  int valid = 0;
  if (VerHori == 0) {
    valid = CheckLevelStrutAngle(eaves, cleat, macro);
    std::printf("\nStrut Angle should be between -18 and 18 deg.");
  } else {
    valid = CheckInclinedStrutAngle(eaves, cleat, macro);
    std::printf("\nStrut Angle should be between: 17 and 45 deg.");
  }
  if (hole.group) qz_delete_object(hole.group);
  if (cleat) qz_delete_object(cleat);
  qz_set_temporary_object_status(0);
  return valid != 0;
}

}  // namespace

void GetEavesStrutInputs(int macro, int* purlin, int* eaves, int* object) {
  *purlin = *eaves = *object = 0;
  qz_get_macro_input_item(macro, 1, 1, object);
  qz_get_macro_input_item(macro, 1, 2, purlin);
  qz_get_macro_input_item(macro, 1, 3, eaves);
  if (ObjectTypeOf(*object) == kPart && *eaves == 0) {
    *eaves = *purlin;
    *purlin = *object;
    *object = 0;
  }
  if (*purlin == 0 && *eaves == 0) {
    int first = 0;
    qz_get_macro_input_first(macro, 1, &first);
    int* order[3] = {object, purlin, eaves};
    if (ObjectTypeOf(first) == kPart) {
      order[0] = purlin;
      order[1] = eaves;
      order[2] = object;
    }
    for (int k = 0; k < 3; ++k) qz_get_macro_input_first(macro, k + 1, order[k]);
  }
  if (ObjectTypeOf(*eaves) == kPart && ProfileType(*eaves) != kEavesProfileType && ObjectTypeOf(*purlin) == kPart &&
      ProfileType(*purlin) == kEavesProfileType)
    std::swap(*purlin, *eaves);
}

int CalcStrutPositions(int purlin, int eaves, double offset, qz_polygon_s* positions) {
  CrWorkPlaneKeeper keeper;
  SetPlaneToPart(eaves);
  geo_extrema_s box{};
  qz_part_extrema(eaves, &box);
  const double L = std::fabs(std::fabs(box.xmax) - std::fabs(box.xmin));
  if (offset < 0.0) qz_set_turned_plane(L, 0.0, 0.0, 0, 3, 0);
  const double start = std::fabs(offset);
  const double spacing = (L - start) / (positions->count + 1);
  qz_plane_s purlinSystem{};
  qz_part_coord_system(purlin, &purlinSystem);
  const double z0 = purlinSystem.origin ? purlinSystem.origin->z : 0.0;
  for (int i = 1; i <= positions->count && i <= QZ_POLYGON_MAX; ++i)
    qz_point(&positions->points[i - 1], start + i * spacing, kPositionY, z0);
  return 1;
}

int EavesStrutMacro16(qz_macro_s* request) {
  if (!request) return 0;
  const int macro = request->id;
  std::printf("%s", kRule.c_str());
  CrWorkPlaneKeeper oldPlane;

  int selectionType = MacroInt(macro, "selectiontype");
  const bool selectionUnset = selectionType == QZ_DEFAULT;
  if (selectionUnset) selectionType = 1;
  int purlin = 0, eaves = 0, object = 0;
  GetEavesStrutInputs(macro, &purlin, &eaves, &object);
  const int purlinType = ObjectTypeOf(purlin), eavesType = ObjectTypeOf(eaves), objectType = ObjectTypeOf(object);

  // One part picked as both members would be strutted to itself: refused before anything is made, as a member
  // missing from the picks is.
  if (purlin > 0 && purlin == eaves)
    return RefuseBecause(request, selectionType == 0 ? EAVES_STRUT_MSG_NOT_A_PART : EAVES_STRUT_MSG_BAD_INPUT,
                         oldPlane, "%d is picked twice, as the purlin and as the eaves member", purlin);
  if (IsPointLike(purlin) || IsPointLike(eaves))
    return RefuseBecause(request, EAVES_STRUT_MSG_BAD_INPUT, oldPlane, "the %s picked, %d, is a point",
                         IsPointLike(purlin) ? "purlin" : "eaves member", IsPointLike(purlin) ? purlin : eaves);
  if (!CheckPartProfileAllowed(purlin) || !CheckPartProfileAllowed(eaves))
    return Refuse(CR_MSG_PART_NOT_USABLE, oldPlane);
  if (selectionType == 0) {
    if (purlinType != kPart || eavesType != kPart) return Refuse(EAVES_STRUT_MSG_NOT_A_PART, oldPlane);
    if (!EavesNotLonger(purlin, eaves)) return Refuse(EAVES_STRUT_MSG_EAVES_LONGER, oldPlane);
  } else if (selectionType != 1) {
    // A selection type other than 0 and 1 would leave the strut's place open.
    return RefuseBecause(request, EAVES_STRUT_MSG_BAD_INPUT, oldPlane,
                         "the \"selectiontype\" attribute is %d: 0 spreads struts along the bay, 1 places one at a "
                         "picked point",
                         selectionType);
  } else if (!purlin || !eaves || purlinType != kPart || eavesType != kPart) {
    return RefuseBecause(request, EAVES_STRUT_MSG_BAD_INPUT, oldPlane,
                         "the picks give no purlin and eaves member that are parts (%d and %d)", purlin, eaves);
  } else if (!object) {
    return RefuseBecause(request, EAVES_STRUT_MSG_BAD_INPUT, oldPlane,
                         selectionUnset ? "the \"selectiontype\" attribute is not set, which places one strut at a "
                                          "picked point, and the picks give no object for the point beside the "
                                          "purlin %d and the eaves member %d"
                                        : "selection type 1 places one strut at a picked point, and the picks give no "
                                          "object for the point beside the purlin %d and the eaves member %d",
                         purlin, eaves);
  } else if (objectType == kPart) {
    return RefuseBecause(request, EAVES_STRUT_MSG_BAD_INPUT, oldPlane,
                         "the object picked for the strut's point, %d, is a part", object);
  }

  double offset = 0.0;
  if (!qz_get_attribute_double("offset", macro, &offset) || offset == QZ_DEFAULT_DOUBLE) offset = 0.0;
  int tiesAlongBay = MacroInt(macro, "tiesalongbay");
  if (tiesAlongBay == QZ_DEFAULT) tiesAlongBay = 1;
  if (offset > kOffsetLimit || offset < -kOffsetLimit) return Refuse(EAVES_STRUT_MSG_OFFSET, oldPlane);

  qz_polygon_s positions{};
  geo_point_s* position = nullptr;
  if (selectionType == 0) {
    if (tiesAlongBay < 1 || tiesAlongBay > EAVES_STRUT_MAX_POSITIONS) {
      std::printf("\nThe attribute \"tiesalongbay\" is %d; it must lie within 1 to %d\n", tiesAlongBay,
                  EAVES_STRUT_MAX_POSITIONS);
      return RefuseBecause(request, EAVES_STRUT_MSG_BAD_INPUT, oldPlane,
                           "the \"tiesalongbay\" attribute is %d: it must lie within 1 to %d", tiesAlongBay,
                           EAVES_STRUT_MAX_POSITIONS);
    }
    positions.count = tiesAlongBay;
    CalcStrutPositions(purlin, eaves, offset, &positions);
    qz_point_copy(&position, positions.points[0]);
  } else if (PointFromPickedObject(object, 0, &position) != CR_PICKED_POINT_MADE) {
    return RefuseBecause(request, EAVES_STRUT_MSG_BAD_INPUT, oldPlane,
                         "no point can be taken from the object picked for the strut's point, %d", object);
  }

  qz_profile_data_s purlinData{};
  qz_profile_data(purlin, &purlinData);
  const int positionOption = MacroInt(macro, "position");
  double topGauge = 0.0, botGauge = 0.0, topFlange = 0.0, botFlange = 0.0, purlinDepth = 0.0;
  int gauges = 0;
  if (purlinData.dims[0] > kGaugeDepthLimit) {
    if (positionOption != 0)
      gauges = GetMemberGauges(purlin, &topGauge, &botGauge, &topFlange, &botFlange, &purlinDepth);
  } else {
    gauges = GetMemberGauges(purlin, &topGauge, &botGauge, &topFlange, &botFlange, &purlinDepth);
    int one = 1;
    qz_update_attribute_int("position", macro, &one);
  }
  if (gauges != 0) return EAVES_STRUT_NO_GAUGES;

  SetPlaneToPart(purlin);
  position->y = kPositionY;
  position->z = 0.0;
  qz_plane_s eavesSystem{};
  qz_part_coord_system(eaves, &eavesSystem);
  if (eavesSystem.origin && BeyondRounding(eavesSystem.origin->z, 0.0))
    return Refuse(EAVES_STRUT_MSG_EAVES_SIDE, oldPlane);
  if (!PurlinBeforeEavesFace(purlin, eaves)) return Refuse(EAVES_STRUT_MSG_EAVES_SIDE, oldPlane);

  const int VerHori = MacroInt(macro, "VerHori");
  // Refused before anything is made, with the message of a profile the macro cannot use.
  if (!EavesCleatListed(eaves, macro, VerHori))
    return RefuseBecause(request, CR_MSG_PART_NOT_USABLE, oldPlane,
                         "the eaves strut cleat table lists no cleat for the eaves member %d, which the upright strut "
                         "(\"VerHori\" 1) bolts to",
                         eaves);
  if (!TrialStrutValid(purlin, eaves, macro, position, topGauge, botGauge, VerHori)) {
    std::printf("\nInvalid Strut Position");
    qz_joint_message(EAVES_STRUT_MSG_BAD_ANGLE, 1);
    std::printf("\n%s\n", kRule.c_str());
    return 0;
  }
  std::printf("\nValid Strut Position");

  if (selectionType == 1) {
    positions.count = 1;
    positions.points[0] = position;
  }
  for (int i = 0; i < positions.count; ++i) {
    const StrutHole hole{CreatePurlinHoles(purlin, positions.points[i], topGauge, botGauge, kStrutBoltStandard), 1};
    if (!eaves || !hole.group) return Refuse(EAVES_STRUT_MSG_BAD_INPUT, oldPlane);
    BuildStrutAtHole(VerHori, eaves, hole, macro);
  }
  oldPlane.restore();
  std::printf("%s\n", kRule.c_str());
  return 1;
}
