// The design-check report of a beam connection (beam to beam or beam to
// column, web or flange, one or two sided, plate or angle cleats), written as
// plain text to DesignReportStream, and the numeric and geometric routines a
// connection design step uses with it: the check line with its unit
// conversions, the modulus of a built-up section, the perpendicular-axes test,
// a part's level at the plane's origin and the bolt standard of a joint's last
// bolt group.
//
// Nothing in the program opens the stream or fills a ConnectionDesign: the
// caller opens the stream before writing and closes it after; the writers do
// not test it.
#pragma once

#include <cstdio>

#include "libJointSub/qz_joint_records.h"

// The report's stream; null until a caller opens one.
extern FILE* DesignReportStream;

// One cut of a flange end: code (FlangeCutName), depth and length.
struct FlangeCut {
  int code;
  double depth;
  double length;
};
enum : int { kTopLeftCut = 0, kTopRightCut = 1, kBottomLeftCut = 2, kBottomRightCut = 3 };

struct ConnectionMember {
  int PartId;
  const double* LegRecord;  // its fifth value enters the supporting-leg bolt centres
  FlangeCut FlangeCuts[4];  // top left, top right, bottom left, bottom right
};

struct ConnectionFitting {
  int PartId;
  double Length;
  double Tos;  // top of steel
};

enum : int { kMainBeam = 1, kMainColumn = 2 };
enum : int { kConnectedToWeb = 0, kConnectedToFlange = 1 };
enum : int { kTwoSided = 2 };
enum : int { kPlateFitting = 1, kAngleCleats = 2 };
enum : int { kEdgeRolledSawn = 0, kEdgeShearedHand = 1 };

// The leading fields of a design, all that the flange-cut table reads.
struct ConnectionHead {
  int MainPart;
  int MainKind;     // kMainBeam, kMainColumn
  int Sides;        // kTwoSided: a second member, fitting and bolt group
  int ConnectedTo;  // kConnectedToWeb, kConnectedToFlange
};

struct ConnectionDesign : ConnectionHead {
  ConnectionMember Members[2];
  ConnectionFitting Fittings[2];
  double Reaction[2];
  double TieForce[2];  // beam to column only
  double EndGap[2];
  // Per member: counts (ints at bytes 0 and 4), diameter (48), supporting-leg
  // gauge (88), top end distance (96), bolt centres (128).
  qz_screw_parameters_s MemberBolts[2];
  const qz_screw_parameters_s* PitchBolts;            // its spacings from byte 944 are the pitches
  int PitchCount;                                     // n: n - 1 pitches
  const qz_screw_parameters_s* SupportedLegBolts[2];  // backmark (88), bolt centres (136)
  double WeldStrength;
  double WeldLeg;
  int PlateEdge;            // kEdgeRolledSawn, kEdgeShearedHand, else an error
  const qz_joint_s* Joint;  // its bolt standard (byte 178) is printed as the bolt grade
  const char* FittingTypeName;
  int FittingKind;  // kPlateFitting, kAngleCleats
};

// The whole report; the result of the last write.
int WriteConnectionReport(ConnectionDesign design);
// The flange-cut table of one flange (top or bottom) of both members; the
// result of the last write.
int WriteFlangeCutTable(ConnectionHead head, int codeLeft1, int codeRight1, int codeLeft2, int codeRight2,
                        double depthLeft1, double depthRight1, double lengthLeft1, double lengthRight1,
                        double depthLeft2, double depthRight2, double lengthLeft2, double lengthRight2);
// "none", "notch", "trim", "chamfer", "strip" for 0 to 4, else "error"; a
// static buffer.
const char* FlangeCutName(int code);

enum : int { kCheckPass = 0, kCheckFail = 2 };
// One check line, the design value F against the capacity S, in the model's
// units; kCheckPass or kCheckFail. With S = 0 the check fails when F > 0
// (ratio printed as 999.999) and passes otherwise (ratio 0.000).
int WriteCheckLine(const char* label1, double F, const char* unit1, const char* label2, double S, const char* unit2);

// The firm's conversion constants (4.44474, 0.11302, 25.4); each returns 1.0.
double KilonewtonsToKips(double x, double* out);
double KilonewtonMetresToKipInches(double x, double* out);
double MillimetresToInches(double x, double* out);

// Elastic modulus (cm^3 for mm input) of a section of two flanges of
// thickness t (widths b1 + b2 and b3 + b4) and a web tw x hw: the smaller of
// the two extreme-fibre moduli; a side without flange measures from the web's
// end.
double BuiltUpSectionModulus(double t, double b1, double b2, double b3, double b4, double tw, double hw);
// min(a, 5 b).
double LimitToFiveTimes(double a, double b);
// Whether b's x axis is within angle (degrees) of square to a's y axis (mode
// 1) or x axis (mode 2); 0 for any other mode.
int AxesPerpendicular(int a, int b, double angle, int mode);
// The y of the part at the plane's origin, in the current plane.
double PartLevelAtOrigin(int part);
// The bolt standard of the joint's last bolt group; a static buffer of 32
// characters.
const char* LastBoltGroupText(int joint);
