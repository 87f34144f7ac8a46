// The eaves strut's builders and angle checks; see strut_builders.h.
//
// One function per form walks the geometry once; in the check pass it stops
// at the strut line and creates nothing, so the check and the build cannot
// drift apart.
#include "applications/qelm-ron/eaves/eaves_host_codes.h"
#include "applications/qelm-ron/eaves/strut_builders.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "applications/qelm-ron/common/cr_planes.h"
#include "applications/qelm-ron/common/position_codes.h"
#include "applications/qelm-ron/eaves/eaves_stanchion_table.h"
#include "applications/qelm-ron/eaves/strut_bolts.h"
#include "applications/qelm-ron/eaves/strut_parts.h"
#include "geometry/geo_extrema.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_cut.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_point_ops.h"
#include "libJointSub/qz_work_plane.h"

namespace {

constexpr double kStrutFaceTolerance = 0.05;
constexpr double kDetectReach = 100.0;
constexpr double kFinThickness = 5.0;

enum class Pass { Build, Check };

// The common start, in the eaves member's system: the face x of the
// purlin-side cleat and the side sign, with the eaves member's data.
struct Start {
  int inout;
  double X, s;
  geo_extrema_s E;
  qz_profile_data_s eaves;
  bool type27;
  double e16() const { return eaves.dims[0]; }
  double e32() const { return eaves.dims[2]; }
  double e48() const { return eaves.dims[4]; }
  double e80() const { return eaves.dims[8]; }
};

// The caller keeps the work plane. False when the line through the
// purlin-side cleat does not cross it twice: there is no face to work from.
bool CommonStart(int eaves, int purlinCleat, int macro, Start* st) {
  SetPlaneToPart(eaves);
  geo_extrema_s C{};
  qz_part_extrema(purlinCleat, &C);
  const double y = (C.ymin + C.ymax) / 2, z = (C.zmin + C.zmax) / 2;
  qz_line_s detect = StrutLine(C.xmax + kDetectReach, y, z, C.xmin - kDetectReach, y, z);
  qz_polygon_s cut{};
  double flag = 0.0;
  qz_part_with_line_cut(purlinCleat, detect.p1, detect.p2, &cut, &flag);
  if (cut.count < 2 || !cut.points[0] || !cut.points[1]) {
    std::printf("Eaves strut: the line through cleat %d crosses it %d times; no strut there\n", purlinCleat,
                cut.count);
    return false;
  }
  st->inout = MacroInt(macro, "inout");
  st->X = (st->inout == 0 ? cut.points[1] : cut.points[0])->x;
  const double reference = std::fabs(cut.points[0]->x - C.xmax) <= kStrutFaceTolerance ? C.xmin : C.xmax;
  st->s = std::fabs(st->X - reference) <= kStrutFaceTolerance ? -1.0 : 1.0;
  if (st->inout == 0) st->s = -st->s;
  st->eaves = qz_profile_data_s{};
  qz_profile_data(eaves, &st->eaves);
  st->type27 = st->eaves.type == kEavesProfileType;
  st->E = geo_extrema_s{};
  qz_part_extrema(eaves, &st->E);
  return true;
}

// Where the strut meets the purlin-side cleat, as a point of the current
// plane: 20 along the cleat, at its heel, 40 in from its toe.
geo_point_s FixPoint(int purlinCleat) {
  geo_point_s* fix = nullptr;
  {
    CrWorkPlaneKeeper keeper;
    SetPlaneToPart(purlinCleat);
    qz_profile_data_s cleat{};
    qz_profile_data(purlinCleat, &cleat);
    qz_point(&fix, 20.0, -cleat.dims[0] / 2, -cleat.dims[1] / 2 + 40.0);
  }
  return *fix;
}

// The eaves-side cleat along the line, its part attributes set first.
int EavesCleat(int macro, const char* profile, const qz_line_s& line) {
  SetStrutPartAttributes(macro, "CLEAT");
  return qz_beam(profile, line.p1, line.p2);
}

// A plate along the line joined to the cleat.
int JoinedPlate(double width, double thickness, const char* name, const qz_line_s& line, int cleat) {
  SetStrutPlateAttributes(name);
  const int plate = qz_plate(width, thickness, line.p1, line.p2);
  qz_part_union(plate, cleat);
  return plate;
}

// After the plates: the cleat's "PurlinProf", and the strut's attributes.
void FinishCleat(int macro, int eaves, int cleat) {
  WriteEavesProfile(cleat, eaves);
  SetStrutPartAttributes(macro, "CLEAT");
}

// How a strut is placed: its profile, the overlap dx at both ends, its
// in-plane and rotation codes, and whether it is made in the eaves system
// turned so that its web stands square to the eaves member's x.
struct StrutForm {
  const char* profile;
  double dx;
  int inPlane, rotation;
  bool turned;
};

// The type-27 strut: HL, 20 over each end, right of its line, turned.
StrutForm Type27Strut(int rotation) { return {"QELM-RON-HL", 20.0, kInPlaneRE, rotation, true}; }

// The strut along the line, with the eaves member's profile as "PurlinProf";
// "inout" 1 (reversed) creates it from the far end.
int PlaceStrut(const StrutForm& form, qz_line_s line, bool reversed, int eaves) {
  qz_position(-form.dx, form.dx, form.inPlane, 0.0, form.rotation, 0.0, kDepthMI, 0.0);
  if (reversed) std::swap(line.p1, line.p2);
  int strut = 0;
  if (form.turned) {
    CrWorkPlaneKeeper keeper;
    qz_set_turned_plane(0.0, 0.0, 0.0, 0, 4, 0);
    qz_set_turned_plane(0.0, 0.0, 0.0, 0, 0, 2);
    strut = qz_beam(form.profile, line.p1, line.p2);
  } else {
    strut = qz_beam(form.profile, line.p1, line.p2);
  }
  WriteEavesProfile(strut, eaves);
  return strut;
}

// The strut line from start to the fixing point on the purlin-side cleat, at
// the start's x.
qz_line_s StrutLineTo(const geo_point_s& start, int purlinCleat) {
  const geo_point_s fix = FixPoint(purlinCleat);
  return StrutLine(start.x, start.y, start.z, start.x, fix.y, fix.z);
}

// Both checks measure the rise with its sign: a strut falling toward the
// purlin has a negative angle, which no inclined form accepts.
double PrintedAngle(const qz_line_s& line) {
  const double a = StrutLineAngle(line.p1, line.p2, false);
  std::printf("\nStrut Angle Value:%f", a);
  return a;
}

// Level form. In the check pass *angle gets the strut's angle; false when
// there is no face to work from.
bool LevelStrut(int eaves, int purlinCleat, int macro, Pass pass, double* angle) {
  CrWorkPlaneKeeper keeper;
  Start st{};
  if (!CommonStart(eaves, purlinCleat, macro, &st)) return false;
  const geo_extrema_s& E = st.E;
  double s = st.s;
  const double D = s;
  if (MacroInt(macro, "ak1rot") == 1) s = -s;
  const double w = 47.0 + 2.5 * s;
  double X = st.X + s * w;
  if (st.inout == 1) X -= 5.0 * D;
  const geo_point_s P = st.type27 ? geo_point_s(X, E.ymin + st.e16() - 92.5, E.zmin + st.e32() + st.e48())
                                  : geo_point_s(X, E.ymin + st.e16() + st.e80() - 83.0, E.zmin + st.e32());
  const qz_line_s cleatLine = StrutLine(P.x, P.y, P.z, P.x - 145.0 * s, P.y, P.z);
  int cleat = 0;
  if (pass == Pass::Build) {
    qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthVO, 0.0);
    cleat = EavesCleat(macro, st.type27 ? "QELM-RON-HK1" : "QELM-RON-AK1", cleatLine);
    BoltLevelStrutCleat(cleatLine.p1, cleatLine.p2, eaves, cleat, macro, kStrutBoltStandard);
  }
  X += 2.5 * D;
  const geo_point_s Q(X - s * w, P.y + 40.0, P.z + 5.0);
  if (pass == Pass::Build) {
    const qz_line_s plateLine = StrutLine(Q.x, Q.y, Q.z, Q.x, Q.y - 80.0, Q.z);
    qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationOB, 0.0, kDepthVO, 0.0);
    JoinedPlate(st.type27 ? 102.0 : 125.0, 5.0, "", plateLine, cleat);
    FinishCleat(macro, eaves, cleat);
  }
  if (st.inout == 1) X += 5.0 * D;
  const double xt = X - s * (w + 2.5 * s);
  const qz_line_s strutLine = StrutLineTo(geo_point_s(xt, Q.y - 40.0, Q.z + (st.type27 ? 29.0 : 52.0)), purlinCleat);
  if (pass == Pass::Check) {
    *angle = PrintedAngle(strutLine);
    return true;
  }
  // Made in the turned plane, as the type-27 HL is. A level strut runs along or near the eaves system's z; exactly
  // along it the host stands a member by its fixed tie-break, which the plates drawn along that z ("VO") need and
  // which would lay the AL's leg flat across its plate. In the turned plane the strut runs square to the plane's z,
  // and "RE" "OB" stand it as "LI" "UN" did in the eaves system at every slope off level: its leg on the plate's face.
  const StrutForm form =
      st.type27 ? Type27Strut(kRotationOB) : StrutForm{"QELM-RON-AL", 25.0, kInPlaneRE, kRotationOB, true};
  const int strut = PlaceStrut(form, strutLine, st.inout == 1, eaves);
  BoltStrutEnds(strutLine.p1, strutLine.p2, eaves, cleat, purlinCleat, strut, macro, 0);
  return true;
}

// The six corners of the type-27 fin plate, as (y, z) from its base corner.
constexpr double kFinCorners[6][2] = {
    {0.0, 5.72},    {0.0, 17.38}, {52.487135506003426, 87.47855917667238 + 17.38},
    {104.18, 73.96}, {59.46, 0.0}, {9.46, 0.0},
};

// Counter-formed form; the inclined check follows it. *found is false when
// the table has no cleat for the eaves member.
bool CounterFormedStrut(int eaves, int purlinCleat, int macro, Pass pass, double* angle, bool* found) {
  CrWorkPlaneKeeper keeper;
  *found = true;
  Start st{};
  if (!CommonStart(eaves, purlinCleat, macro, &st)) return false;
  const geo_extrema_s& E = st.E;
  const double s = st.s;
  const double X = st.X + (st.type27 ? 50.0 : 75.0) * s;
  char profile[EAVES_PROFILE_SIZE] = {};
  if (FindEavesStrutCleatProfile(st.e16(), profile, st.type27 ? 0 : 1) != 0) {
    *found = false;
    return true;
  }
  const geo_point_s start = st.type27 ? geo_point_s(X, E.ymin + 2.0, E.zmin + 23.0)
                                      : geo_point_s(X, E.ymin + st.e32() + st.e80(), E.zmin + st.e32() + 5.0);
  qz_line_s cleatLine =
      StrutLine(start.x, start.y, start.z, start.x - (st.type27 ? 100.0 : 150.0) * s, start.y, start.z);
  if (st.inout == 1) std::swap(cleatLine.p1, cleatLine.p2);
  const geo_point_s P = *cleatLine.p1;
  int cleat = 0;
  double hc = 0.0, tc = 0.0;
  if (pass == Pass::Build) {
    qz_position(0.0, 0.0, kInPlaneLI, 0.0, kRotationVO, 0.0, kDepthVO, 0.0);
    cleat = EavesCleat(macro, profile, cleatLine);
    BoltCounterFormedCleat(cleatLine.p1, cleatLine.p2, eaves, cleat, macro, kStrutBoltStandard);
    qz_profile_data_s cleatProfile{};
    qz_profile_data(cleat, &cleatProfile);
    hc = cleatProfile.dims[0];
    tc = cleatProfile.dims[2];
  }
  // The strut starts level with the fin plate's line; the check of another
  // type has no cleat to measure and keeps the cleat line's.
  geo_point_s Q = P;
  if (st.type27) {
    Q = geo_point_s(X - 50.0 * s, P.y + 48.0, P.z);
    if (pass == Pass::Build) {
      const double Y0 = E.ymin + 2.0 + tc, Z0 = E.zmin + tc + 23.0;
      qz_polygon_s polygon{};
      geo_point_s* corners[6] = {};
      for (int k = 0; k < 6; ++k) qz_point(&corners[k], Q.x, Y0 + kFinCorners[k][0], Z0 + kFinCorners[k][1]);
      qz_polygon(6, corners, &polygon);
      SetStrutPlateAttributes("FINPLATE");
      // Its own position, not what the cleat's bolting left current.
      qz_position(0.0, 0.0, 0, 0.0, 0, 0.0, 0, 0.0);
      int fin = 0;
      {
        CrWorkPlaneKeeper turned;
        qz_set_turned_plane(0.0, 0.0, 0.0, 1, 4, 1);
        fin = qz_polygon_plate(kFinThickness, &polygon);
      }
      qz_position(0.0, 0.0, 0, 0.0, 0, 0.0, 0, 0.0);
      qz_part_union(fin, cleat);
    }
  } else if (pass == Pass::Build) {
    Q = geo_point_s(X - 75.0 * s, P.y + hc - 58.0, P.z + tc);
    const qz_line_s plateLine = StrutLine(Q.x, Q.y, Q.z, Q.x, Q.y, Q.z + 125.0);
    qz_position(0.0, 0.0, 0, 0.0, 0, 0.0, 0, 0.0);
    JoinedPlate(80.0, kFinThickness, "FINPLATE", plateLine, cleat);
  }
  if (pass == Pass::Build) FinishCleat(macro, eaves, cleat);
  // The JAL is made where it is bolted, on the fin plate's face toward s: set out at X - 125.5 s its bolted leg
  // stood 19-22 beyond every strut-end shaft.
  const double xt = st.type27 ? X - 91.0 * s : X - (75.0 - kFinThickness / 2) * s;
  const qz_line_s strutLine = StrutLineTo(geo_point_s(xt, Q.y, E.zmin + (st.type27 ? 57.0 : 65.0)), purlinCleat);
  if (pass == Pass::Check) {
    *angle = PrintedAngle(strutLine);
    return true;
  }
  const StrutForm form =
      st.type27 ? Type27Strut(kRotationUN) : StrutForm{"QELM-RON-JAL", 25.0, kInPlaneLI, kRotationOB, false};
  const int strut = PlaceStrut(form, strutLine, st.inout == 1, eaves);
  // Bolted at the fin plate (for the JAL, where it was made).
  strutLine.p1->x = strutLine.p2->x = X - 72.5 * s;
  BoltStrutEnds(strutLine.p1, strutLine.p2, eaves, cleat, purlinCleat, strut, macro, 0);
  return true;
}

}  // namespace

bool LevelStrutAngleValid(double degrees) { return degrees >= -18.0 && degrees <= 18.0; }
bool InclinedStrutAngleValid(double degrees) { return degrees >= 17.0 && degrees <= 45.0; }

void BuildInclinedStrut(int eaves, int purlinCleat, int macro) {
  CrWorkPlaneKeeper keeper;
  Start st{};
  if (!CommonStart(eaves, purlinCleat, macro, &st)) return;
  const geo_extrema_s& E = st.E;
  const double s = st.s;
  const double X = st.X + 50.0 * s;
  const geo_point_s P(X, E.ymin + st.e32() + st.e80(), E.zmin + 85.0);
  const qz_line_s cleatLine = StrutLine(P.x, P.y, P.z, P.x - 150.0 * s, P.y, P.z);
  qz_position(0.0, 0.0, st.inout == 1 ? kInPlaneRE : kInPlaneLI, 0.0, kRotationOB, 0.0, kDepthMI, 0.0);
  const int cleat = EavesCleat(macro, "QELM-RON-AK2", cleatLine);
  BoltInclinedStrutCleat(cleatLine.p1, cleatLine.p2, eaves, cleat, macro);

  qz_position(0.0, 0.0, kInPlaneMI, 0.0, kRotationVO, 0.0, kDepthMI, 0.0);
  const double y = P.y + 52.5;
  geo_point_s Q;
  for (double along : {52.5, 97.5}) {
    Q = geo_point_s(X - along * s, y, E.zmin + 30.0);
    JoinedPlate(105.0, 5.0, "", StrutLine(Q.x, Q.y, Q.z, Q.x, Q.y, E.zmin + 140.0), cleat);
  }
  FinishCleat(macro, eaves, cleat);
  const double xt = X - 50.0 * s;
  const qz_line_s strutLine = StrutLineTo(geo_point_s(xt, Q.y - 7.5, E.zmin + 60.0), purlinCleat);
  const StrutForm form{"QELM-RON-AL", 25.0, kInPlaneLI, kRotationVO, false};
  const int strut = PlaceStrut(form, strutLine, st.inout == 1, eaves);
  BoltStrutEnds(strutLine.p1, strutLine.p2, eaves, cleat, purlinCleat, strut, macro, static_cast<int>(s));
}

void BuildCounterFormedStrut(int eaves, int purlinCleat, int macro) {
  double angle = 0.0;
  bool found = true;
  CounterFormedStrut(eaves, purlinCleat, macro, Pass::Build, &angle, &found);
}

void BuildLevelStrut(int eaves, int purlinCleat, int macro) {
  double angle = 0.0;
  LevelStrut(eaves, purlinCleat, macro, Pass::Build, &angle);
}

int CheckLevelStrutAngle(int eaves, int purlinCleat, int macro) {
  double angle = 0.0;
  return LevelStrut(eaves, purlinCleat, macro, Pass::Check, &angle) && LevelStrutAngleValid(angle) ? 1 : 0;
}

int CheckInclinedStrutAngle(int eaves, int purlinCleat, int macro) {
  double angle = 0.0;
  bool found = true;
  if (!CounterFormedStrut(eaves, purlinCleat, macro, Pass::Check, &angle, &found)) return 0;
  return !found || InclinedStrutAngleValid(angle) ? 1 : 0;
}
