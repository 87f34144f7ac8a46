// Paired cleat bolts and rail holes of the rail cleat joint.
#include "applications/qelm-ron/cleats/rail_cleat_finish.h"

#include "applications/qelm-ron/cleats/rail_cleat_steps.h"
#include "applications/qelm-ron/common/cr_compare.h"
#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_work_plane.h"

namespace {

// Profile type for which CreateRailHoles takes its depth from dims[4] and the wall thickness
// rather than from half the width.
constexpr int kSigmaRail = 23;

// An id of 0 or below gives an all-zero record, so the dimensions of an absent cleat count as 0.
qz_profile_data_s ProfileIfAny(int part) {
  qz_profile_data_s data{};
  if (part > 0) qz_profile_data(part, &data);
  return data;
}

geo_extrema_s ExtremaIfAny(int part) {
  geo_extrema_s box{};
  if (part > 0) qz_part_extrema(part, &box);
  return box;
}

// The parts and length of one end's bolt: the rail, w, and the WK1 cleat on
// that end (xmin above 0 for the first end, below 0 for the second).
struct PairedEnd {
  int parts[3];
  int count;
  double length;
};
// The boxes are read in the current plane, so the caller must first put the origin at the middle
// of w; the sign of ids[0]'s xmin then tells its end. With two cleats the second is taken for the
// other end without a test of its own. With one, the opposite end's bolt holds only the rail and
// w.
PairedEnd ChooseEnd(int rail, int w, const int ids[2], double base, double tK40, bool first) {
  PairedEnd end{{rail, w, 0}, 2, base};
  const double xmin = ExtremaIfAny(ids[0]).xmin;
  const bool onThisEnd = first ? xmin > 0.0 : xmin < 0.0;
  if (ids[0] > 0 && ids[1] > 0) {
    end.length += tK40;
    end.count = 3;
    end.parts[2] = onThisEnd ? ids[0] : ids[1];
  } else if (ids[0] > 0 && ids[1] == 0 && onThisEnd) {
    end.count = 3;
    end.parts[2] = ids[0];
  }
  end.length += 100.0;
  return end;
}

}  // namespace

int BoltPairedCleats(int rail, int w, const int cleat_ids[2]) {
  const RailPlane saved;
  const qz_profile_data_s wData = ProfileIfAny(w), railData = ProfileIfAny(rail), kData = ProfileIfAny(cleat_ids[0]);
  SetPlaneToPart(w);
  // Read in w's own system, so this has to come before the plane moves to the middle of w.
  const double lw = ExtremaIfAny(w).xmax;
  qz_set_turned_plane(lw / 2.0, -wData.dims[0] / 2.0, 0.0, 0, 0, 4);
  geo_point_s* p1 = RailPoint(0.0, 0.0, 0.0);
  geo_point_s* p2 = RailPoint(lw / 2.0, 0.0, 0.0);
  // With a rail value of 2, a w value of 8 and a tK40 of 8, base is 20 and ChooseEnd returns 20 +
  // 8 + 100 = 128 when both cleats exist.
  const double base = railData.dims[2] + wData.dims[3] + 10.0;
  const double tK40 = kData.dims[3];
  // Each bolt sits 18 in from its end of w, measured from the middle: a length of 200 gives +82
  // and -82.
  const double at = lw / 2.0 - 18.0;

  const PairedEnd first = ChooseEnd(rail, w, cleat_ids, base, tK40, true);
  CreateRailBoltGroup({"Cleat-Strut Bolts", 12.0, first.length, RAIL_BOLTS}, p1, p2, kRotationHI, first.count,
                      first.parts, {{at, 0.0}});
  const PairedEnd second = ChooseEnd(rail, w, cleat_ids, base, tK40, false);
  CreateRailBoltGroup({"Cleat-VerSection Bolts", 12.0, second.length, RAIL_BOLTS}, p1, p2, kRotationHI, second.count,
                      second.parts, {{-at, 0.0}});
  saved.restore();
  return 1;
}

int CreateRailHoles(int rail, int section, int mode, int sides, double distance) {
  const RailPlane joint;
  SetPlaneToPart(rail);
  MoveTo(joint.origin()->x, joint.origin()->y, 0.0);
  const geo_extrema_s box = ExtremaIfAny(section);
  const double middle = (box.zmin + box.zmax) / 2.0;
  if (box.zmax > 0.0)
    MoveTo(0.0, box.zmin + 10.0, middle);
  else
    MoveTo(0.0, box.zmax - 10.0, middle);
  // The first point met on the section decides which way x runs, so the side that `sides` selects
  // follows the section and not only the rail's own direction.
  const qz_polygon_s cut = CutPartWithLine(section, -150.0, 0.0, 0.0, 150.0, 0.0, 0.0);
  if (cut.count > 0 && ClearlyBelow(cut.points[0]->x, 0.0)) TurnAboutZ(3);
  // The joint's origin is read again in the plane as it now stands, which undoes the moves made
  // for the probe but keeps the turn.
  MoveTo(joint.origin()->x, joint.origin()->y, joint.origin()->z);

  const geo_extrema_s railBox = ExtremaIfAny(rail);
  const qz_profile_data_s data = ProfileIfAny(rail);
  const double hR = data.dims[0], wR = data.dims[1], tR32 = data.dims[2], r48 = data.dims[4];
  const double mid = (railBox.ymin + railBox.ymax) / 2.0;
  // With wR 60, r48 20 and tR32 2 the plane goes to z = -((30 - 20) + 2) = -12; for another
  // profile type it goes to -30.
  if (data.type == kSigmaRail)
    MoveTo(0.0, mid, -((wR / 2.0 - r48) + tR32));
  else
    MoveTo(0.0, mid, -wR / 2.0);

  const int n = sides == 0 ? 2 : 1;
  double e = sides == 1 ? 1.0 : -1.0;
  const RailBoltGroup hole = {"Cleat-VerSection Bolts", 12.0, tR32 + 100.0, RAIL_HOLES};
  for (int k = 0; k < n; ++k, e = -e) {
    if (mode == 1) {
      CreateRailBoltGroup(hole, RailPoint(e * distance, 0.0, 0.0), RailPoint(e * distance, hR / 2.0, 0.0), kRotationVO,
                          1, &rail, {{0.0, 0.0}});
    } else {
      // Both groups start from the point at y = 30 and run down the line: offset 0 stays there,
      // offset 60 lands at y = -30.
      geo_point_s* p1 = RailPoint(e * distance, 30.0, 0.0);
      geo_point_s* p2 = RailPoint(e * distance, -30.0, 0.0);
      CreateRailBoltGroup(hole, p1, p2, kRotationVO, 1, &rail, {{60.0, 0.0}});
      CreateRailBoltGroup(hole, p1, p2, kRotationVO, 1, &rail, {{0.0, 0.0}});
    }
  }
  return 1;
}
