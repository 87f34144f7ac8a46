// The restraint body entry; see restraint_harness_entries.h.
#include "tests/harness/restraint_harness_entries.h"

#include <cmath>
#include <cstdio>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/joint_messages.h"
#include "applications/qelm-ron/eaves/restraint_bodies.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Runs one restraint body on the request's members, then prints its result and whether the work
// plane came back unchanged. Parameter ints equal to QZ_DEFAULT are first replaced by fallbacks.
// The purlin's plane is made current before the pick point is created and before the first plane
// sample, since both are taken in the current plane. A nonzero result goes to SetJointFailed.
int IntOr(int v, int otherwise) { return v == QZ_DEFAULT ? otherwise : v; }
// Takes the byte offsets the header lists: 168 is doubles[0], and 184 gives (184 - 168) / 8 = 2.
// An unset double is passed on as it stands.
double DoubleAt(const qz_joint_parameters_s& p, int byte) { return p.doubles[(byte - 168) / 8]; }

// The current plane's origin and axis points in global coordinates.
qz_point_list_s GlobalPlane() {
  // points[0] keeps its zeros from this initialisation and so serves as the plane's origin.
  qz_point_list_s list{};
  list.count = 3;
  list.points[1] = geo_point_s{1000, 0, 0};
  list.points[2] = geo_point_s{0, 1000, 0};
  qz_transform_points_to_global(&list);
  return list;
}

}  // namespace

int HarnessRestraint178(qz_joint_s* c, qz_joint_parameters_s par, qz_screw_parameters_s, qz_weld_parameters_s) {
  const int body = IntOr(par.ints[0], 0);
  const int type = IntOr(par.ints[1], 0);
  const int stiffener = IntOr(par.ints[2], 0);
  const int selector = IntOr(par.ints[3], 2);
  int flags[2] = {IntOr(par.ints[4], 0), IntOr(par.ints[5], 0)};
  const int object = IntOr(par.ints[6], 3001);
  const int eaves = c->primary, purlin = c->secondary[0];
  // 0 when the request has a single secondary; only body 2 is handed it.
  const int rafter = c->secondary_count > 1 ? c->secondary[1] : 0;
  SetPlaneToPart(purlin);
  geo_point_s* pick = nullptr;
  qz_point(&pick, DoubleAt(par, 168), DoubleAt(par, 176), 0.0);
  const double referenceX = DoubleAt(par, 184);
  const RestraintStrutTexts texts = {"ST\\1", "S\\1", "STRUT", "S350"};
  const qz_point_list_s before = GlobalPlane();
  int result = 0;
  if (body == 1) {
    char eavesBolt[80] = {}, purlinBolt[80] = {};
    qz_get_attribute_string("harness_eaves_bolt", object, eavesBolt, sizeof eavesBolt);
    qz_get_attribute_string("harness_purlin_bolt", object, purlinBolt, sizeof purlinBolt);
    result = MordaxEavesRestraint(eaves, purlin, pick, &referenceX, object, type, stiffener, texts, 5, selector,
                                  eavesBolt, purlinBolt, flags);
  } else if (body == 2) {
    result = TernikRafterRestraint(eaves, purlin, pick, &referenceX, object, type, texts, 5, rafter);
  } else {
    result = TernikEavesRestraint(eaves, purlin, pick, &referenceX, object, type, stiffener, texts, 5, flags);
  }
  const qz_point_list_s after = GlobalPlane();
  bool kept = true;
  // The origin reveals a shifted plane, the two points 1000 out along the axes a turned one; each
  // must stay within 1e-6.
  for (int i = 0; i < 3; ++i) kept = kept && qz_point_distance(&before.points[i], &after.points[i]) < 1e-6;
  std::printf("restraint=%d\n", result);
  std::printf("plane_kept=%d\n", kept ? 1 : 0);
  if (result == 0) return 1;
  // As a joint ends on a body's refusal: its message shown, the run failed (what was made stays).
  SetJointFailed(result);
  return 0;
}
