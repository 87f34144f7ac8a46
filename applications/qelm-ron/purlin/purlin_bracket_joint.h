// The purlin bracket joint (joint 8): one or two purlins that end at a
// rafter get a bracket on the rafter's top flange and a wing plate each,
// welded to the bracket and bolted to the purlin web; the purlin ends are
// fitted short of the bracket, and the bracket is welded or bolted to the
// rafter. The purlin's data come from the sleeve table, or from the overlap
// table for a purlin the sleeve table does not list.
#pragma once

#include "libJointSub/qz_joint_records.h"

// One bolt record: it fills both bolt sets, whose bolt fields then come
// from the joint's attributes ("diameter", "screwdin", "tolerance",
// "thread_in", "assembly_type", and the same with "2" for the second set).
int PurlinBracketJoint8(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolt,
                        qz_weld_parameters_s weld);
// Two bolt records, used as received.
int PurlinBracketJoint8TwoBolts(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s first,
                                qz_screw_parameters_s second, qz_weld_parameters_s weld);
// (The bolt-list table's entry of joint 8 is one of the number tables' own
// empty entries: it builds nothing and answers 0.)

// The body: 1 built, 0 after a message or when a wing plate or the bracket
// part its class asks for was not made.
int PurlinBracketJoint(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s first,
                       qz_screw_parameters_s second, qz_weld_parameters_s weld);

// The five bolt fields of a bolt set from the joint's attributes (suffix
// "" or "2"); a missing attribute leaves the field unset (the standard
// empty).
void ReadBracketBoltAttributes(int jointObject, const char* suffix, qz_screw_parameters_s* bolt);

// The bracket class from the record (5, 10, the type code of a named
// section, or 0 when the named section is unknown), with the bracket sizes
// it completes and the rafter connection (int at byte 12) made definite.
int GetBracketType(qz_joint_parameters_s* parameters);

// Bracket joint messages.
enum : int {
  kBracketMsgTooManyPurlins = 509,
  kBracketMsgNoTableRow = 506,
  kBracketMsgBadClass = 101172,
  kBracketMsgHeightsDiffer = 25901,
  kBracketMsgOverlapCodesDiffer = 25902,
  kBracketMsgProfilesDiffer = 510,
  kBracketMsgSleeveHeightsDiffer = 511,
};
