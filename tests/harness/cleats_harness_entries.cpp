// The nested stay landing; see cleats_harness_entries.h.
#include "tests/harness/cleats_harness_entries.h"

#include <cstdio>
#include <initializer_list>

#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_user_points.h"

int HarnessStayLanding156(qz_joint_s* c, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  geo_point_s* marker = nullptr;
  qz_point(&marker, 100.0, 200.0, 300.0);
  for (int detail : {5, 1}) {
    qz_joint_s sub = *c;
    qz_point(&sub.up, 0.0, 1000.0, 0.0);  // the outer plane's y: up along the member's depth
    // Along the member from its start (the outer origin): detail 5 at 1000, detail 1 at 1500.
    qz_point(&sub.refer_point, detail == 5 ? 1000.0 : 1500.0, 0.0, 0.0);
    sub.xdir = nullptr;
    qz_joint_parameters_s par;
    qz_screw_parameters_s bolts;
    qz_weld_parameters_s welds;
    qz_initialize_joint_parameters(&par);
    qz_initialize_screw_parameters(&bolts);
    qz_initialize_weld_parameters(&welds);
    const int result = qz_detail(&sub, 23, detail, par, bolts, welds);
    const int last = qz_last_joint_object_id(c->field1, 2);
    const int previous = qz_previous_joint_object_id(c->field1, 2, last);
    std::printf("landing detail=%d result=%d last=%d previous=%d point=%.3f,%.3f,%.3f\n", detail, result, last,
                previous, marker->x, marker->y, marker->z);
  }
  return 1;
}
