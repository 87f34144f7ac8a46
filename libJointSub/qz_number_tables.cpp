// Range checks of the number tables in front of their entries.
#include "libJointSub/qz_number_tables.h"

#include <cstdio>

#include "libJointSub/jointsub_pending.h"

int qz_user_joints(int, int n, qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  if (n < 1 || n > 200) {
    std::printf("Joint error: Unknown joint type %d\n", n);
    return 0;
  }
  return qz_number_table_entry();
}

int qz_user_joints_2(int, int n, qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_screw_parameters_s,
                     qz_weld_parameters_s) {
  if (n < 1 || n > 200) {
    std::printf("Joint error: Unknown joint type %d\n", n);
    return 0;
  }
  return qz_number_table_entry();
}

int qz_user_joints_n_bolts(int, int n, qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s*,
                           qz_weld_parameters_s) {
  if (n < 1 || n > 200) {
    std::printf("Joint error: Unknown joint type %d\n", n);
    return 0;
  }
  return 0;  // no bolt-list entry makes anything
}

int qz_user_details(int, int d, qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  if (d < 1 || d > 60) {
    std::printf("Detail error: Unknown detail type %d\n", d);
    return 0;
  }
  return qz_number_table_entry();
}

int qz_detail2(qz_joint_s*, int, qz_joint_parameters_s, qz_screw_parameters_s, qz_screw_parameters_s,
               qz_weld_parameters_s) {
  std::printf("qz_detail2 not done yet !!!!!!!!!!!\n");
  return 1;
}

int qz_unprefixed_detail(int, qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  return 0;
}
int qz_unprefixed_joint(int, qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_weld_parameters_s) {
  return 0;
}
int qz_unprefixed_joint_2(int, qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s, qz_screw_parameters_s,
                          qz_weld_parameters_s) {
  return 0;
}
int qz_unprefixed_joint_n_bolts(int, qz_joint_s*, qz_joint_parameters_s, qz_screw_parameters_s*,
                                qz_weld_parameters_s) {
  return 0;
}
