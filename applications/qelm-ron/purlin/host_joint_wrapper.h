// Joint 105: levels the joint system of a purlin connection, fills the bolt
// record from the joint's attributes and the secondary's sleeve-table line,
// and hands the connection to the host's own joint 103 (application 0).
#pragma once

#include "libJointSub/qz_joint_records.h"

enum : int { kHostJointMsgFailed = 30251 };

// Exactly the host's success flag (1 or 0, message 30251 after 0).
int HostJointWrapper105(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolts,
                        qz_weld_parameters_s welds);
