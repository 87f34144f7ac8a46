// The design-check report and its numeric and geometric routines.
#include "applications/qelm-ron/cleats/design_report.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cmath>
#include <cstring>

#include "applications/qelm-ron/common/cr_lines.h"
#include "libJointSub/qz_bolt.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "libJointSub/qz_user_points.h"

// Writes a plain-text design report for a beam connection and single check lines with a PASS or
// FAIL verdict, and holds small section and geometry routines beside them. WriteConnectionReport
// reads the part texts from the host, then prints the head, the flange cuts, the fitting, the
// bolts and the leg or weld details in that order. WriteCheckLine converts, rounds and compares
// one load with one capacity. Both write to this shared stream, which the caller must set to an
// open file first; nothing here opens or closes it.
FILE* DesignReportStream = nullptr;

namespace {

constexpr int kProfileWidth = 62, kGradeWidth = 22;

// The profile and grade of a part as the host's part record holds them.
struct PartTexts {
  // Zero-filled, so a part that cannot be selected prints as blank text in its column.
  char profile[kProfileWidth] = {};
  char grade[kGradeWidth] = {};
};
PartTexts ReadPartTexts(int id) {
  PartTexts t;
  qz_part_info_s info{};
  if (qz_select_part(id, &info)) {
    qz_part_info_text(&info, QZ_PART_INFO_PROFILE, kProfileWidth, t.profile, sizeof t.profile);
    qz_part_info_text(&info, QZ_PART_INFO_MATERIAL, kGradeWidth, t.grade, sizeof t.grade);
  }
  return t;
}

// The attribute lets the compiler check the arguments against the format; it stands on a separate
// declaration because GCC does not accept it after the parameter list of a definition.
int Put(const char* format, ...) __attribute__((format(printf, 1, 2)));
int Put(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = std::vfprintf(DesignReportStream, format, args);
  va_end(args);
  return n;
}

// Bolt record fields: BoltCount (the product of the ints at bytes 0 and 4,
// as the host's ints multiply), Diameter (48), Gauge (88), TopEnd (96),
// Centres (128), CrossCentres (136).
int BoltCount(const qz_screw_parameters_s& b) {
  return static_cast<int>(static_cast<int64_t>(b.ints[0]) * b.ints[1]);
}
double Diameter(const qz_screw_parameters_s& b) {
  return b.doubles[0];
}
double Gauge(const qz_screw_parameters_s& b) {
  return b.doubles[5];
}
double TopEnd(const qz_screw_parameters_s& b) {
  return b.doubles[6];
}
double Centres(const qz_screw_parameters_s& b) {
  return b.lw[0];
}
double CrossCentres(const qz_screw_parameters_s& b) {
  return b.lw[1];
}

const char* PlateEdgeName(int edge) {
  return edge == kEdgeRolledSawn ? "rolled/sawn" : edge == kEdgeShearedHand ? "sheared/hand" : "ERROR";
}

double RoundedToTenth(double v) {
  // Adding a half before the floor sends halves upwards, below zero too: 2.34 gives 2.3 and -0.25
  // gives -0.2.
  return std::floor(10.0 * v + 0.5) / 10.0;
}

}  // namespace

const char* FlangeCutName(int code) {
  // Static, so the returned pointer outlives the call, but the next call overwrites the text.
  // Eight bytes just hold "chamfer" and its terminator.
  static char name[8];
  static const char* const kNames[] = {"none", "notch", "trim", "chamfer", "strip"};
  std::snprintf(name, sizeof name, "%s", code >= 0 && code <= 4 ? kNames[code] : "error");
  return name;
}

int WriteFlangeCutTable(ConnectionHead head, int codeLeft1, int codeRight1, int codeLeft2, int codeRight2,
                        double depthLeft1, double depthRight1, double lengthLeft1, double lengthRight1,
                        double depthLeft2, double depthRight2, double lengthLeft2, double lengthRight2) {
  const bool two = head.Sides == kTwoSided;
  if (two) Put("%12s%9s", "Left", "right");
  Put("\n");
  Put("-------------------------------");
  if (two) Put("---------------------");
  Put("\n");
  Put("  Cut Type ");
  // One name to a Put: two FlangeCutName calls in one argument list would return the same buffer
  // and print the same name twice.
  Put("%11s  ", FlangeCutName(codeLeft1));
  Put("%7s", FlangeCutName(codeRight1));
  if (two) {
    Put("%12s", FlangeCutName(codeLeft2));
    Put("%9s", FlangeCutName(codeRight2));
  }
  Put("\n");
  Put("     Depth ");
  Put("%11.1f  %7.1f", depthLeft1, depthRight1);
  if (two) Put("     %7.1f  %7.1f", depthLeft2, depthRight2);
  Put("\n");
  Put("    Length ");
  Put("%11.1f  %7.1f", lengthLeft1, lengthRight1);
  if (two) Put("     %7.1f  %7.1f", lengthLeft2, lengthRight2);
  return Put("\n");
}

// Second-side columns are printed just for a two-sided connection. The result is that of the last
// write: 1 for the closing newline, or negative when the output fails.
int WriteConnectionReport(ConnectionDesign d) {
  const bool two = d.Sides == kTwoSided;
  const bool angles = d.FittingKind == kAngleCleats;
  const bool plate = d.FittingKind == kPlateFitting;
  Put("===============================================================\n");
  const PartTexts main = ReadPartTexts(d.MainPart);
  const PartTexts member1 = ReadPartTexts(d.Members[0].PartId);
  const PartTexts fitting1 = ReadPartTexts(d.Fittings[0].PartId);
  // These stay blank for a single-sided connection, whose second part ids are not looked up.
  PartTexts member2, fitting2;
  if (two) {
    member2 = ReadPartTexts(d.Members[1].PartId);
    fitting2 = ReadPartTexts(d.Fittings[1].PartId);
  }
  const char* type_name = d.FittingTypeName ? d.FittingTypeName : "";

  Put("Connection type : Beam to ");
  Put(d.MainKind == kMainColumn ? "Column " : "Beam ");
  Put(d.ConnectedTo == kConnectedToFlange ? "flange - " : "web - ");
  Put(two ? "two sided\n" : "single sided\n");

  Put("Fitting type    : %s\n", type_name);
  Put("\n");
  Put("Main Part       : %s\n", main.profile);
  Put("Mark            : \n");
  Put("Grade           :%12s\n", main.grade);
  Put("\n");
  if (two) {
    Put("Secondary Parts%12s%20s\n", "First", "Second");
    Put("\n");
  }

  Put("Section Size  : %15s", member1.profile);
  if (two) Put("%20s", member2.profile);
  Put("\n");
  Put("Mark          : ");
  Put("\n");
  Put("Grade         :%12s", member1.grade);
  if (two) Put("%20s", member2.grade);
  Put("\n");
  Put("Reaction      :%12.2f", d.Reaction[0]);
  if (two) Put("%20.2f", d.Reaction[1]);
  Put("\n");
  if (d.MainKind == kMainColumn) {
    Put("Tie Force     :%12.2f", d.TieForce[0]);
    if (two) Put("%20.2f", d.TieForce[1]);
    Put("\n");
  }
  Put("End Gap       :%12.2f", d.EndGap[0]);
  if (two) Put("%20.2f", d.EndGap[1]);
  Put("\n");
  Put("\n");

  const FlangeCut* c1 = d.Members[0].FlangeCuts;
  const FlangeCut* c2 = d.Members[1].FlangeCuts;
  // Relies on the right-hand cut following its left-hand one directly in the FlangeCuts array. The
  // second member's cuts are passed in either case, and the table leaves them out when single
  // sided.
  for (int left : {kTopLeftCut, kBottomLeftCut}) {
    const int right = left + 1;
    Put(left == kTopLeftCut ? "Top Flange        Left    Right" : "Btm Flange        Left    Right");
    WriteFlangeCutTable(d, c1[left].code, c1[right].code, c2[left].code, c2[right].code, c1[left].depth,
                        c1[right].depth, c1[left].length, c1[right].length, c2[left].depth, c2[right].depth,
                        c2[left].length, c2[right].length);
    Put("\n");
  }

  Put("%s Details\n", type_name);
  Put("-----------------");
  if (angles) Put("--");
  Put("\n");
  Put("              :%15s", fitting1.profile);
  if (two) Put("%20s", fitting2.profile);
  Put("\n");
  Put("Grade         :%12s", fitting1.grade);
  if (two) Put("%20s", fitting2.grade);
  Put("\n");
  Put("Length        :%12.0f mm", d.Fittings[0].Length);
  if (two) Put("%17.0f mm", d.Fittings[1].Length);
  Put("\n");
  Put("TOS           :%12.0f mm", d.Fittings[0].Tos);
  if (two) Put("%17.0f mm", d.Fittings[1].Tos);
  Put("\n");
  if (plate) Put("Edge of Plate :%15s\n", PlateEdgeName(d.PlateEdge));
  Put("\n");

  const qz_screw_parameters_s& b1 = d.MemberBolts[0];
  const qz_screw_parameters_s& b2 = d.MemberBolts[1];
  Put("Bolt Group Details\n");
  Put("------------------\n");
  Put("\n");
  Put("Bolt Diameter :%12.0f\n", Diameter(b1));
  Put("Bolt Grade    :%12s\n", d.Joint ? d.Joint->text80 : "");
  if (!angles) Put("Bolt centres  :%12.0f\n", Centres(b1));
  Put("No. of Bolts  :%12i", BoltCount(b1));
  if (two) Put("%20i", BoltCount(b2));
  Put("\n");
  Put("Top end dist  :%12.0f", TopEnd(b1));
  if (two && plate) Put("%20.0f", TopEnd(b2));
  Put("\n");

  Put("Pitches       :");
  // Entry 0 of lb is not printed, so a PitchCount of 9 gives 8 pitches: seven on the first line
  // and one on the next, under a colon in the same column. The second half of the break test
  // avoids an empty line after exactly 7 or 14 pitches.
  const int pitches = d.PitchBolts ? std::min(d.PitchCount - 1, 100) : 0;
  for (int i = 1; i <= pitches; ++i) {
    Put("%6.1f", d.PitchBolts->lb[i]);
    if (i % 7 == 0 && i < pitches) {
      Put("\n");
      Put("%15s", ":");
    }
  }
  int last = Put("\n");

  if (angles) {
    const double leg = d.Members[0].LegRecord ? d.Members[0].LegRecord[4] : 0.0;
    Put("Supporting Leg,\n");
    // Twice the gauge plus the leg record's value: gauge 55 and value 10 print 120.0. Without a
    // record the value counts as 0.
    Put(" Bolt Centres :%12.1f\n", 2.0 * Gauge(b1) + leg);
    Put("Supported Leg,\n");
    const qz_screw_parameters_s* s1 = d.SupportedLegBolts[0];
    const qz_screw_parameters_s* s2 = d.SupportedLegBolts[1];
    Put(" Backmark     :%12.0f", s1 ? Gauge(*s1) : 0.0);
    if (two) Put("%20.0f", s2 ? Gauge(*s2) : 0.0);
    Put("\n");
    const double centres1 = s1 ? CrossCentres(*s1) : 0.0;
    // Centres that are practically zero, or a missing bolt record, leave a blank of the same
    // width, which keeps the second column in place.
    if (std::fabs(centres1) < 0.05)
      Put(" Bolt Centres :%12s", " ");
    else
      Put(" Bolt Centres :%12.0f", centres1);
    if (two) {
      const double centres2 = s2 ? CrossCentres(*s2) : 0.0;
      if (std::fabs(centres2) < 0.05)
        Put("%20s", " ");
      else
        Put("%20.0f", centres2);
    }
    last = Put("\n");
  } else {
    Put("\n");
    Put("Weld Details\n");
    Put("------------\n");
    Put("\n");
    Put("Leg Length    :%12.0f\n", d.WeldLeg);
    Put("Design Str    :%12.0f\n", d.WeldStrength);
    last = Put("\n");
  }
  return last;
}

// The converters take x by value and write through out, so WriteCheckLine can pass one variable as
// both. The converted figure is in out; the return value is a constant 1.0.
double KilonewtonsToKips(double x, double* out) {
  *out = x / 4.44474;
  return 1.0;
}
double KilonewtonMetresToKipInches(double x, double* out) {
  *out = x / 0.11302;
  return 1.0;
}
double MillimetresToInches(double x, double* out) {
  *out = x / 25.4;
  return 1.0;
}

int WriteCheckLine(const char* label1, double F, const char* unit1, const char* label2, double S, const char* unit2) {
  // A null text becomes an empty one before strcmp and strlen read it.
  label1 = label1 ? label1 : "";
  label2 = label2 ? label2 : "";
  unit1 = unit1 ? unit1 : "";
  unit2 = unit2 ? unit2 : "";
  if (qz_imperial_unit_used()) {
    // The unit text picks the conversion and must match exactly, including the comma and space
    // after "Kips".
    if (std::strcmp(unit1, "Kips, ") == 0) {
      KilonewtonsToKips(F, &F);
      KilonewtonsToKips(S, &S);
    } else if (std::strcmp(unit1, "Kip-in") == 0) {
      KilonewtonMetresToKipInches(F, &F);
      KilonewtonMetresToKipInches(S, &S);
    } else if (std::strcmp(unit1, "in") == 0) {
      MillimetresToInches(F, &F);
      MillimetresToInches(S, &S);
      F = std::max(F, 0.5);
      S = std::max(S, 0.5);
    } else {
      F = S = 0.0;
    }
  }
  // Rounding comes before the comparison so that the verdict agrees with the printed figures:
  // 100.04 against 100.0 prints as 100.0 and passes.
  F = RoundedToTenth(F);
  S = RoundedToTenth(S);
  // A zero capacity has no ratio: fails against any load, passes against none.
  double ratio = S != 0.0 ? F / S : F > 0.0 ? 999.999 : 0.0;
  const int result = S < F ? kCheckFail : kCheckPass;
  // Keeps a failure from printing a ratio that looks like a pass: 2000.1 against 2000.0 is
  // 1.00005, which would show as 1.000, so it is raised to 1.001.
  if (result == kCheckFail && !(ratio > 1.001)) ratio = 1.001;
  // The padding shrinks as the unit text grows, which keeps the columns aligned: a six-character
  // unit leaves 5 for the second label. The minimum of 1 keeps the width positive for long units.
  const int w1 = std::max(1, 11 - static_cast<int>(std::strlen(unit1)));
  const int w2 = std::max(1, 10 - static_cast<int>(std::strlen(unit2)));
  std::fprintf(DesignReportStream, "%18s%8.1f %s%*s%8.1f %s%*.3f %s\n", label1, F, unit1, w1, label2, S, unit2, w2,
               ratio, result == kCheckFail ? "FAIL" : "PASS");
  std::fflush(DesignReportStream);
  return result;
}

double BuiltUpSectionModulus(double t, double b1, double b2, double b3, double b4, double tw, double hw) {
  const double B = b1 + b2, T = b3 + b4;
  const double y = (B * t * t / 2 + tw * hw * (hw / 2 + t) + T * t * (t + hw + t / 2)) / ((B + T) * t + tw * hw);
  const double m = t + hw + t - y;
  const double I =
      (B * t * t * t / 12 + B * t * (y - t / 2) * (y - t / 2) + T * t * t * t / 12 + T * t * (m - t / 2) * (m - t / 2) +
       hw * hw * hw * tw / 12 + tw * hw * (y - t - hw / 2) * (y - t - hw / 2)) /
      1000;
  // Where a flange has no width the section ends at the web, so the distance to the outermost
  // fibre is shorter by t.
  const double Z1 = B != 0 ? I / y : I / (y - t);
  const double Z2 = T != 0 ? I / m : I / (m - t);
  return std::min(Z1, Z2);
}

double LimitToFiveTimes(double a, double b) {
  return std::min(a, 5 * b);
}

// Compares the x axis of b with the y axis of a (mode 1) or its x axis (mode 2). The result is 1
// when they are within angle degrees of square: for 5 the cosine must stay below cos 85, about
// 0.087. An unknown mode or an unreadable coordinate system gives 0.
int AxesPerpendicular(int a, int b, double angle, int mode) {
  if (mode != 1 && mode != 2) return 0;
  qz_plane_s pa{}, pb{};
  if (!qz_part_coord_system(a, &pa) || !qz_part_coord_system(b, &pb)) return 0;
  const geo_point_s* axis = mode == 1 ? pa.y_point : pa.x_point;
  const double limit = std::cos((90.0 - angle) * 3.14159265 / 180.0) * PointDistance(pb.origin, pb.x_point) *
                       PointDistance(pa.origin, axis);
  return std::fabs(DotOfDifferences(pb.origin, pb.x_point, pa.origin, axis)) < limit ? 1 : 0;
}

// Takes the level on the line x = 0 when the part clearly spans it, otherwise just inside the edge
// nearest to it. Failures also give 0.0, which a caller cannot tell from a real level of 0.
double PartLevelAtOrigin(int part) {
  geo_extrema_s box{};
  qz_part_extrema(part, &box);
  if (box.xmin < -0.1 && box.xmax > 0.1) {
    geo_point_s *p1 = nullptr, *p2 = nullptr;
    qz_point(&p1, 0.0, 1000.0, 0.0);
    qz_point(&p2, 0.0, -1000.0, 0.0);
    qz_polygon_s cut{};
    double flag = 0;
    if (!qz_part_with_line_cut(part, p1, p2, &cut, &flag)) std::printf("qz_part_with_line_cut FAILED\n");
    if (cut.count > 1) return cut.points[0]->y;
    std::printf("Non Valid Cut Points.\n");
    return 0.0;
  }
  // A box from 50 to 250 is cut at 50.1, and one from -250 to -50 at -50.1; the 0.1 keeps the line
  // inside the part's box instead of on its edge.
  const double x0 = box.xmax < 0 ? box.xmax - 0.1 : box.xmin + 0.1;
  geo_point_s *p1 = nullptr, *p2 = nullptr;
  qz_point(&p1, x0, -1000.0, 0.0);
  qz_point(&p2, x0, 1000.0, 0.0);
  geo_point_s* points[5] = {};
  if (!qz_part_box_plane_intersection(part, p1, p2, points) || !points[2]) return 0.0;
  return points[2]->y;
}

const char* LastBoltGroupText(int joint) {
  // Shared by successive calls, so a caller that needs the text later has to copy it. It is
  // emptied first, and a joint without a bolt group therefore gives an empty string, not the
  // previous result.
  static char text[32];
  text[0] = '\0';
  const int group = qz_last_joint_object_id(joint, 10);
  qz_screw_info_s info{};
  if (group && qz_select_screw(group, &info)) {
    // The record's text field ends at its width even when the host fills it.
    const char* standard = reinterpret_cast<const char*>(info.bytes + qz_screw_info::kStandard);
    const size_t n =
        strnlen(standard, std::min<size_t>(sizeof text - 1, QZ_SCREW_INFO_SIZE - qz_screw_info::kStandard));
    std::memcpy(text, standard, n);
    text[n] = '\0';
  }
  return text;
}
