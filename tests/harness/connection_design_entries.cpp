// The connection analysis entries; see connection_design_entries.h.
#include "tests/harness/connection_design_entries.h"

#include <cstdio>

#include "applications/qelm-ron/cleats/design_report.h"
#include "applications/qelm-ron/cleats/notch_analysis.h"
#include "applications/qelm-ron/cleats/two_member_bolting.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_bolt_record.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_work_plane.h"

namespace {

double Or(double v, double otherwise) {
  return v == QZ_DEFAULT_DOUBLE ? otherwise : v;
}

// Parameter doubles from byte 168 on.
double ParamAt(const qz_joint_parameters_s& p, int byte) {
  return p.doubles[(byte - 168) / 8];
}

void PrintBolt(const char* label, const qz_screw_parameters_s& b) {
  std::printf("%s=count %d across %d type %d first %.3f end %.3f %.3f edge %.3f %.3f cross %.3f spacings", label,
              b.ints[1], b.ints[0], b.ints[4], b.doubles[6], b.rb[1], b.rb[2], b.rw[1], b.rw[2], b.lw[1]);
  const int n = b.ints[1] < 1 ? 0 : b.ints[1] > 20 ? 20 : b.ints[1];
  for (int i = 1; i < n; ++i) std::printf(" %.3f", b.lb[i]);
  std::printf("\n");
}

// The bottom and top (y) of a part's box cut by the plane x in the joint's plane; false when the plane misses it.
bool SectionAt(int part, double x, double* bottom, double* top, double* z = nullptr) {
  geo_point_s *a = nullptr, *b = nullptr, *points[5] = {};
  qz_point(&a, x, -1000.0, 0.0);
  qz_point(&b, x, 1000.0, 0.0);
  if (!qz_part_box_plane_intersection(part, a, b, points) || !points[1] || !points[2]) return false;
  *bottom = points[1]->y;
  *top = points[2]->y;
  if (z) *z = points[0]->z;
  return true;
}

// The end plate welded to a member's end, from x0 to x1 in the joint's plane along the member (as the members
// run, so its section at x1 is the member's there): as wide as the member's section at x1 is tall, and as tall,
// save that it stops at the supporting member's flanges (between `clear_bottom` and `clear_top`), as an end
// plate against a web sits between them.
int EndPlateAt(int member, double x0, double x1, double clear_bottom, double clear_top) {
  double bottom = 0, top = 0, z = 0;
  if (!SectionAt(member, x1, &bottom, &top, &z)) return 0;
  const double width = top - bottom;
  bottom = bottom > clear_bottom ? bottom : clear_bottom;
  top = top < clear_top ? top : clear_top;
  if (top <= bottom) return 0;
  geo_point_s *a = nullptr, *b = nullptr;
  qz_point(&a, x0, (bottom + top) / 2, z);
  qz_point(&b, x1, (bottom + top) / 2, z);
  return qz_plate(width, top - bottom, a, b);
}

}  // namespace

int HarnessNotchAnalysis186(qz_joint_s* c, qz_joint_parameters_s par, qz_screw_parameters_s, qz_weld_parameters_s) {
  const int turn = par.ints[2] == QZ_DEFAULT ? 0 : par.ints[2];
  qz_set_turned_plane(Or(ParamAt(par, 168), 0.0), 0.0, Or(ParamAt(par, 176), 0.0), turn, 0, 0);
  NotchReport report;
  for (unsigned char& b : report.head) b = 0xAB;
  report.topNotched = report.bottomNotched2 = 7;
  const int member = c->secondary[par.ints[0] == 1 ? 1 : 0];
  ReportSupportedMemberNotches(c->primary, member, &report);
  int head = 1;
  for (unsigned char b : report.head) head &= b == 0xAB;
  std::printf("notch head_kept=%d top=%d %.3f %.3f %d %.3f %.3f bottom=%d %.3f %.3f %d %.3f %.3f\n", head,
              report.topNotched, report.topDepth, report.topLength, report.topNotched2, report.topDepth2,
              report.topLength2, report.bottomNotched, report.bottomDepth, report.bottomLength, report.bottomNotched2,
              report.bottomDepth2, report.bottomLength2);
  std::printf("realx=%.3f\n", ReportRealX(c->primary, member, Or(ParamAt(par, 184), 5.0)));
  std::printf("scalar=%d\n",
              ReportScalarProduct(c->primary, c->secondary[0], c->secondary_count > 1 ? c->secondary[1] : 0));
  std::printf("half_thickness=%.3f %.3f\n", RoundedHalfThickness(c->primary), RoundedHalfThickness(member));
  if (c->secondary_count > 1) {
    std::printf("level=%.3f %.3f\n", PartLevelAtOrigin(c->secondary[0]), PartLevelAtOrigin(c->secondary[1]));
    std::printf("perpendicular=%d %d %d %d\n", AxesPerpendicular(c->primary, member, 5, 1),
                AxesPerpendicular(c->primary, member, 5, 2), AxesPerpendicular(c->primary, member, 5, 3),
                AxesPerpendicular(c->secondary[0], c->secondary[1], 5, 2));
  }
  return 1;
}

int HarnessDesignFile187(qz_joint_s* c, qz_joint_parameters_s par, qz_screw_parameters_s, qz_weld_parameters_s) {
  int id = c->field1;
  if (par.ints[0] == 1) {
    std::printf("design remove=%d\n", RemoveJointDesignFile(&id));
    return 1;
  }
  FILE* f = OpenJointDesignFile(&id);
  if (f) std::fprintf(f, "design of joint %d\n", id);
  std::printf("design open=%d close=%d\n", f ? 1 : 0, f ? CloseJointDesignFile(f) : -1);
  return 1;
}

int HarnessTwoMemberBolting188(qz_joint_s* c, qz_joint_parameters_s par, qz_screw_parameters_s bolt,
                               qz_weld_parameters_s) {
  qz_joint_parameters_s plate_par = par;
  qz_screw_parameters_s plate_bolt = bolt;
  qz_screw_parameters_s upper{}, lower{};
  AnalyseTwoMemberBolting(&bolt, c, &par, &upper, &lower);
  PrintBolt("analysed", bolt);
  PrintBolt("upper", upper);
  PrintBolt("lower", lower);
  std::printf("offsets=%.3f %.3f %.3f %.3f clear=%.3f %.3f plates=%.3f %.3f top_difference=%.3f\n", ParamAt(par, 320),
              ParamAt(par, 328), ParamAt(par, 264), ParamAt(par, 272), ParamAt(par, 584), ParamAt(par, 624),
              ParamAt(par, 392), ParamAt(par, 432), TwoMemberBolting().topDifference);
  if (par.ints[1] == 1) {
    // The bolts run through the primary's web and the end plates on the two members' ends, as in the real joint.
    qz_profile_data_s primary{};
    qz_profile_data(c->primary, &primary);
    const double t = primary.dims[2], flange = primary.dims[3], gap1 = ParamAt(par, 208), gap2 = ParamAt(par, 680);
    geo_extrema_s box{};
    double bottom = -1e9, top = 1e9;
    if (qz_part_extrema(c->primary, &box)) {
      bottom = box.ymin + flange;
      top = box.ymax - flange;
    }
    const int list[3] = {0, EndPlateAt(c->secondary[0], gap1, gap1 + ParamAt(par, 392), bottom, top),
                         EndPlateAt(c->secondary[1], -(t + gap2), -(t + gap2 + ParamAt(par, 432)), bottom, top)};
    std::printf("end plates=%d %d\n", list[1] ? 1 : 0, list[2] ? 1 : 0);
    const int flag = par.ints[2] == QZ_DEFAULT ? 0 : par.ints[2];
    int first = 0;
    for (int round = 1; round <= 2; ++round) {
      const int group = DefineTwoMemberBolts(&bolt, c, &par, flag, list);
      std::printf("group%d=%d member=%d standard=%s\n", round, group, TwoMemberBolting().boltLineMember, c->text80);
      if (round == 1) first = group;
    }
    // The second round shows what the first group leaves it (its standard) and lays the same bolts: the first group
    // is removed after it, so the model holds each bolt once, as the host drills each hole once.
    if (first) std::printf("group1 removed=%d\n", qz_delete_object(first));
  }
  char name[80] = {};
  MakeEndPlateProfileName(&plate_bolt, &plate_par, name);
  std::printf("end_plate=%s length %.3f edges %.3f %.3f\n", name, ParamAt(plate_par, 488), plate_bolt.rw[1],
              plate_bolt.rw[2]);
  return 1;
}
