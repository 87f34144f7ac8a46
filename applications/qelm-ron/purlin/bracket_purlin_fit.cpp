// One purlin's wing plate, fitting and bolts; see bracket_purlin_fit.h.
#include "applications/qelm-ron/purlin/bracket_purlin_fit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "applications/qelm-ron/common/bolt_groups.h"
#include "applications/qelm-ron/common/bolt_records.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/flat_bars.h"
#include "applications/qelm-ron/common/parameter_fields.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/purlin/bracket_geometry.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_imperial.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Makes one purlin's wing plate, trims plate and purlin, and bolts the two together.
// FitPurlinToBracket sets a work plane at the purlin's near end, and FindWingPosition then gives
// the plate's definition and cut lines. The bolt distances, counted back from the plate's outer
// end, give the one x where the purlin is cut and the bolt line stands. BoltAttributes has to run
// before the bolts it describes. The bolt and parameter records are copies and are changed for
// this purlin only.
constexpr double kFittingOverreach = 20.0;
constexpr double kBoltAllowance = 25.0;

// The per-purlin doubles of the record lie 8 bytes apart.
double& PerPurlin(qz_joint_parameters_s& p, int firstByte, int i) {
  // With firstByte 400 and i = 1 this is the double at byte 408, which CreateBracketParts reads as
  // the second wing thickness.
  return p.doubles[(firstByte - parameter_fields::kDoublesAt) / 8 + i];
}

void BoltAttributes(const qz_joint_s* joint, qz_screw_parameters_s& b, double length, double slot1, double slot2,
                    int kind) {
  qz_screw_attributes(BoltSizeType(&b), qz_screw_diameter(&b), length, b.text86, BoltTolerance(&b),
                      BoltAssemblyType(&b), slot1, slot2, joint->group, kind, BoltOtherLength(&b), BoltThreadIn(&b));
  qz_set_bolt_options(BoltOption1(&b), BoltOption2(&b));
  qz_position(qz_screw_b_offset(&b), 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthMI, 0.0);
}

}  // namespace

int FitPurlinToBracket(const BracketPurlinInput& in, qz_joint_parameters_s par, qz_joint_s* joint,
                       qz_screw_parameters_s b, geo_point_s* cutLine[2], int* wingPlate) {
  const int i = in.index;
  const int purlin = joint->secondary[i];
  const double h = in.data.dims[0], t = in.data.dims[2], flange = in.data.dims[1];
  // Turning the purlin over counts the offset from the other edge: with h 200, offset 50 and
  // spacing 80 it becomes 70, so rows at 50 and 130 stay in place as 150 and 70.
  if (in.upside == -1) qz_screw_b_offset(&b) = h - qz_screw_b_offset(&b) - b.lb[1];

  qz_plane_s P{};
  qz_part_coord_system(purlin, &P);
  geo_point_s *web0 = nullptr, *web1 = nullptr, *web2 = nullptr;
  // Takes whichever of the two axis points lies nearer x = 0 in the plane current on entry, so it
  // has to come before the plane is changed.
  qz_point_copy(&web0, std::fabs(P.x_point->x) > std::fabs(P.origin->x) ? P.origin : P.x_point);
  // These are plain differences held by value, so they do not move with the plane set below.
  const geo_point_s along = *P.x_point - *P.origin, up = *P.y_point - *P.origin;
  if (in.upside == 1) {
    qz_point_add(&web1, web0, along.x, along.y, along.z);
    qz_point_add(&web2, web0, up.x, up.y, up.z);
  } else {
    // Upside -1 reverses y. Reversing x as well keeps the direction of z, while form 13 keeps x
    // and so turns z round.
    qz_point_add(&web2, web0, -up.x, -up.y, -up.z);
    if (in.overlapForm == 13)
      qz_point_add(&web1, web0, along.x, along.y, along.z);
    else
      qz_point_add(&web1, web0, -along.x, -along.y, -along.z);
  }
  qz_set_plane(web0, web1, web2);

  BracketPurlin geometry{};
  geometry.sectionCode = in.sectionCode;
  geometry.upside = in.upside;
  geometry.P = P;
  qz_part_coord_system(joint->primary, &geometry.R);
  const geo_point_s* far = std::fabs(P.x_point->x) > std::fabs(P.origin->x) ? P.x_point : P.origin;
  // The sign tells to which side of the new origin the purlin runs; the plate, the cut and the
  // bolts below are mirrored by it.
  const int s = BeyondRounding(far->x, 0.0) ? 1 : -1;
  geometry.side = s;
  geometry.data = in.data;
  geometry.bracketThickness = ParamDouble<392>(par);
  geometry.webOffset = in.webOffset;
  const double thickness = PerPurlin(par, 400, i), width = PerPurlin(par, 496, i);
  WingPosition wing;
  FindWingPosition(geometry, &PerPurlin(par, 968, i), b, thickness, width, &PerPurlin(par, 592, i), &wing);
  cutLine[0] = wing.cutLine[0];
  cutLine[1] = wing.cutLine[1];

  double flatWidth = width;
  char profile[kFlatBarNameSize] = {};
  MakeFlatBarProfileName(thickness, &flatWidth, 0, profile);
  qz_part_attributes("", joint->texts20[2], "PLATE", joint->texts20[0], joint->group, joint->field6);
  qz_position(0.0, 0.0, s < 0 ? kInPlaneLI : kInPlaneRE, 0.0, kRotationVO, 0.0, wing.outPlaneFlag, 0.0);
  *wingPlate = wing.defLine[0] && wing.defLine[1] ? qz_beam(profile, wing.defLine[0], wing.defLine[1]) : 0;
  if (wing.cutLine[0] && wing.cutLine[1]) qz_fitting(*wingPlate, wing.cutLine[0], wing.cutLine[1]);

  // Uses the offset with its given sign, so it has to come before the change of sign for s < 0
  // below.
  const double reach = b.rw[1] + qz_spacing_total(qz_screw_nw(&b), b.lw) + qz_screw_w_offset(&b);
  double e = 0.0;
  if (wing.defLine[0] && wing.defLine[1])
    e = s > 0 ? std::max(wing.defLine[0]->x, wing.defLine[1]->x) - reach
              : std::min(wing.defLine[0]->x, wing.defLine[1]->x) + reach;
  geo_point_s *fit1 = nullptr, *fit2 = nullptr;
  // The cut line passes both edges of the purlin by 20: h = 200 gives -120 to 120.
  qz_point(&fit1, e, -h / 2.0 - kFittingOverreach, 0.0);
  qz_point_add(&fit2, fit1, 0.0, h + 2.0 * kFittingOverreach, 0.0);
  qz_fitting(purlin, fit1, fit2);

  // For a 2 mm web and an 8 mm wing plate this gives 2 + 8 + 25 = 35.
  const double length = t + thickness + kBoltAllowance;
  const int parts[2] = {purlin, *wingPlate};
  geo_point_s* corners[5] = {};
  qz_part_box_plane_intersection(purlin, fit1, fit2, corners);
  qz_screw_section_s section{corners[0], corners[1], corners[2], corners[3], corners[4]};
  double z = 0.0;
  if (in.sectionCode == 2 || in.sectionCode == 3 || in.sectionCode == 12) z = in.webOffset;
  // A flange of 65 and t = 2 give z = -31.5; section codes in neither list keep z = 0.
  if (in.sectionCode == 11 || in.sectionCode == 13 || in.sectionCode == 14) z = -(flange - t) / 2.0;
  geo_point_s *line1 = nullptr, *line2 = nullptr;
  qz_point(&line1, e, h / 2.0, z);
  qz_point(&line2, e, -h / 2.0, z);
  if (s < 0) {
    if (qz_screw_nw(&b) > 1) {
      // On the negative side the line is reversed, and 4 - x swaps types 1 and 3 and leaves 2. A
      // single column only needs its offset negated. Both have to be done before the positions are
      // worked out from b.
      qz_screw_lbtyp(&b) = 4 - qz_screw_lbtyp(&b);
      std::swap(line1, line2);
    } else {
      qz_screw_w_offset(&b) = -qz_screw_w_offset(&b);
    }
  }
  qz_screw_positions_s positions{};
  qz_screw_positions(4, joint->primary, purlin, &b, &section, &positions, QZ_DEFAULT_DOUBLE);
  BoltAttributes(joint, b, length, BoltSlot1(&b), BoltSlot2(&b), BoltKind(&b));
  if (in.overlapForm == 0) return qz_screws(line1, line2, 2, parts, positions);

  // In the overlap case the purlin gets its own group with the slots, and the wing plate a second
  // one at the same positions, without slots and of the marked kind.
  qz_screws(line1, line2, 1, parts, positions);
  BoltAttributes(joint, b, length, 0.0, 0.0, kMarkedBoltKind);
  int made = qz_screws(line1, line2, 1, parts + 1, positions);

  // The copy is cut down to a single bolt and keeps the changes already made to b.
  qz_screw_parameters_s flange_bolt = b;
  qz_screw_nw(&flange_bolt) = qz_screw_nb(&flange_bolt) = 1;
  // s * e measures away from the origin on either side: e = -20 with s = -1 gives 20, and a
  // BoltDistance2 of 50 then gives 70.
  const double x = s * e + in.overlap.BoltDistance2;
  const double offsets[2] = {x, x};
  CreateCleatBoltGroup(in.overlapForm, joint, parts[0], parts[1], flange_bolt, in.data, in.overlap, offsets, s,
                       in.upside);
  return made;
}
