// Test entries for the cold-rolled common services.
#include "tests/harness/common_entries.h"

#include <cstdio>

#include "applications/qelm-ron/common/axis_bars.h"
#include "applications/qelm-ron/common/internal_joint.h"
#include "libJointSub/qz_work_plane.h"

int HarnessInternalJoint161(qz_joint_s* context, qz_joint_parameters_s parameters, qz_screw_parameters_s,
                            qz_weld_parameters_s) {
  // The parameter int at byte 8, when set, stands for the primary (a refusal can be asked for).
  const int primary = parameters.ints[2] == QZ_DEFAULT ? context->primary : parameters.ints[2];
  const int r = CreateInternalJoint109(23, parameters.ints[1], primary, context->secondary[0],
                                       context->secondary[1], context->secondary_count, &parameters, context->field1);
  std::printf("internal=%d\n", r);
  return r;
}

int HarnessAxisBars162(qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  qz_set_global_plane();
  const int axes = DrawPlaneAxes(1000);
  const geo_point_s a{3000, 500, 3400}, b{3000, 1500, 3400};
  const int bar = DrawBarBetween(&a, &b, 5, "between");
  std::printf("bars=%d %d\n", axes, bar);
  return 1;
}
