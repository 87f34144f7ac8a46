// The stay's uncalled purlin bolts; see purlin_harness_entries.h.
#include "tests/harness/purlin_harness_entries.h"

#include <cstdio>

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/purlin/qelmron_sleeve.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_user_points.h"
#include "libJointSub/qz_work_plane.h"

// Builds a stay from the joint's parameters, initialises it on the primary and up to two
// secondaries, and asks it for one set of purlin bolts along a line read from six parameter
// doubles. The manufacturer code and the initialisation must come before the bolts are asked for.
int HarnessStayPurlinBolts158(qz_joint_s* c, qz_joint_parameters_s par, qz_screw_parameters_s,
                              qz_weld_parameters_s weld) {
  qz_set_global_plane();
  Qelmron_Stay stay(c, weld, par);
  static_cast<Qelmron_Data*>(stay.GetData())->SetManufacturerCode(kQelmronCode);
  SleeveTableRow row{};
  ExtendedFirewall firewall{};
  // One parameter serves twice: being set at all turns the firewall on, and its value is the stub
  // bolt offset.
  const bool onFirewall = !qz_unset(ParamDouble<216>(par));
  if (onFirewall) firewall.StubBoltOffset = ParamDouble<216>(par);
  stay.InitialiseStay(&row, &firewall, c->primary, c->secondary[0], c->secondary_count > 1 ? c->secondary[1] : 0,
                      onFirewall);
  stay.SetFirewall(onFirewall);  // with no stay sides asked the stay stops before taking it
  geo_point_s *outer = nullptr, *inner = nullptr;
  qz_point(&outer, ParamDouble<168>(par), ParamDouble<176>(par), ParamDouble<184>(par));
  qz_point(&inner, ParamDouble<192>(par), ParamDouble<200>(par), ParamDouble<208>(par));
  qz_line_s line{outer, inner};
  // 2 picks the member bolts, and any other value the web bolts.
  const int which = ParamInt<0>(par);
  const bool made = which == 2 ? stay.CreateMemberBoltsToPurlin(line) : stay.CreateWebBoltsToPurlin(line);
  std::printf("stay purlin bolts %d answered %d\n", which, made ? 1 : 0);
  return 1;
}
