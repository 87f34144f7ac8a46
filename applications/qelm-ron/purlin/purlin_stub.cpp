// The purlin cleat joint's stub; see purlin_stub.h.
#include "applications/qelm-ron/purlin/purlin_stub.h"

#include <cmath>

#include "applications/qelm-ron/common/part_attributes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/purlin/purlin_cleat_bolts.h"
#include "applications/qelm-ron/purlin/purlin_part_texts.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_part_record.h"

int CreatePurlinStub(qz_joint_s* joint, qz_joint_parameters_s& parameters, const qz_profile_data_s& purlin,
                     const Stub& stub, int connectionType) {
  const int purlin0 = joint->secondary[0];
  qz_profile_data_s profile{};
  qz_section_data(stub.StubProfile, &profile);
  const double t = profile.dims[2];
  qz_plane_s R{}, P{};
  qz_part_coord_system(joint->primary, &R);
  qz_part_coord_system(purlin0, &P);
  if (!R.origin || !P.origin) return 0;

  const double X = stub.Value0 / 2.0 + stub.FirstValue, L = stub.Value3;
  const double y = purlin.dims[0] / 2.0 + t, z = -(purlin.dims[1] / 2.0 + t);
  // Which side the stub's length lies on: from the purlin's run and whether
  // its y axis points away from the rafter.
  const bool rafterLevel = std::fabs(R.y_point->y - R.origin->y) <= 1.0;
  const double o = std::fabs(P.origin->x), xp = std::fabs(P.x_point->x);
  const bool a = rafterLevel ? o >= xp : o > xp;
  const bool b = P.y_point->y * R.origin->y > 0.0;
  geo_point_s *P1 = nullptr, *P2 = nullptr;
  qz_point(&P1, a == b ? -L : -X, y, z);
  qz_point(&P2, a == b ? X : L, y, z);

  char partText[CR_NUMBERING_TEXT_SIZE], assemblyText[CR_NUMBERING_TEXT_SIZE];
  PartPositionText(purlin0, partText);
  AssemblyPositionText(parameters, assemblyText);
  qz_part_attributes(assemblyText, partText, "STUB", joint->texts20[0], joint->group, joint->field6);
  // A quarter turn from the sleeve: the stub lies with its depth across the purlin, its corner on the line, the
  // purlin's top and b/2 out grown by the stub's wall (a cap over a C purlin, whose web face lies at b/2).
  qz_position(0.0, 0.0, kInPlaneRE, 0.0, connectionType >= 11 ? kRotationOB : kRotationUN, 0.0, kDepthVO, 0.0);
  const int id = qz_beam(stub.StubProfile, P1, P2);
  SetPurlinProfAttribute(id, purlin0);
  WriteDoubleAttribute(id, "StubLen", L);
  CreateStubBolts(P1, P2, stub, joint, id);
  return id;
}
