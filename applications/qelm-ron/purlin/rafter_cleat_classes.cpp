// The rafter cleat joint's connection classes; see rafter_cleat_classes.h.
#include "applications/qelm-ron/purlin/rafter_cleat_classes.h"

#include <cmath>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/purlin/purlin_webs.h"
#include "applications/qelm-ron/purlin/rafter_cleat_messages.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_sub_joints.h"

int GetRafterConnectionType(const qz_joint_s* joint, const qz_joint_parameters_s& parameters,
                            const qz_plane_s& rafterSystem, const qz_plane_s purlinSystems[2],
                            const qz_profile_data_s purlinData[2], const Overlap overlap[2], RafterCleatClass* out) {
  const int count = joint->secondary_count > 1 ? 2 : 1;
  if (count == 2) {
    if (std::fabs(purlinData[0].dims[0] - purlinData[1].dims[0]) > 1.0) {
      qz_joint_message(kMsgRafterCleatDepthsDiffer, 1);
      return 0;
    }
    if (overlap[0].SubType != overlap[1].SubType) {
      qz_joint_message(kMsgRafterCleatClassesDiffer, 1);
      return 0;
    }
  }
  int type = overlap[0].SubType;

  // Orientation of each purlin: -1 when its y axis points towards the
  // rafter's origin, seen from the first purlin's system.
  int t[2] = {1, 1};
  {
    CrWorkPlaneKeeper kept;
    SetPlaneFromPoints(purlinSystems[0].origin, purlinSystems[0].x_point, purlinSystems[0].y_point);
    for (int i = 0; i < count; ++i)
      t[i] = purlinSystems[i].y_point->y * rafterSystem.origin->y > 0.0 ? -1 : 1;
  }

  const double cantilever = ParamDouble<976>(parameters);
  const bool hasCantilever = !qz_unset(cantilever) && cantilever > 0.0;
  if (type == 14) {
    if (count == 1)
      type = hasCantilever ? 13 : 12;
    else if (t[0] == t[1])
      type = 11;
  } else if (type == 1) {
    if (count == 1) {
      type = hasCantilever ? 3 : 2;
    } else if (t[0] != t[1]) {
      qz_joint_message(kMsgRafterCleatNotInLine, 1);
      return 0;
    }
  }
  // Butting purlins (classes 1 and 11) share the cleat's bolt line and its foot on the rafter: their webs must face
  // the same way, and a Z must not be the other's mirror (its bottom flange would lie over the cleat's foot).
  if (count == 2 && (type == 1 || type == 11) &&
      PurlinWebsFaceApart(purlinSystems[0], purlinData[0], purlinSystems[1], purlinData[1])) {
    ReportPurlinWebsFaceApart(kMsgRafterCleatNotInLine, joint->secondary[0], purlinData[0], joint->secondary[1],
                              purlinData[1]);
    qz_joint_message(kMsgRafterCleatNotInLine, 1);
    return 0;
  }
  out->connectType = type;
  out->upside = t[0];
  const int rowType = overlap[0].Type;
  out->cleatType = (type % 10 == 1 || rowType == 2 || rowType == 4 || rowType == 5 || rowType == 9) ? 1 : 0;
  return 1;
}
