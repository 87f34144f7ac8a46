// The generic side-rail cladding class: it connects horizontal side rails
// (and an eaves beam at the top) to columns and to each other with struts,
// cleats, packers, tie wires and bolts. A macro entry builds the firm's
// subclass (qelmron_horizontal_cladding.h) on its stack, runs one flow and
// destroys it; nothing of the object outlives the macro run. The firm class
// supplies the data provider (slot GetData) and its own variants of some
// steps.
//
// Every attribute the class reads is an attribute of the macro object
// (MacroId): a missing int reads as QZ_DEFAULT, a missing double as
// QZ_DEFAULT_DOUBLE, a missing or blank text as empty.
//
// Coordinates handed to the builders are in the current work plane, which
// the caller sets for the strut position: x along the rails, y across them,
// z along the strut. Hole points: four per end, 0 and 1 on the lower-x side,
// 2 and 3 on the upper-x side. End 0 is the lower member, end 1 the upper.
#pragma once

#include "applications/qelm-ron/cladding/cladding_cleat_data.h"
#include "applications/qelm-ron/common/cr_data.h"
#include "applications/qelm-ron/common/part_holes.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_part_record.h"
#include "libJointSub/qz_user_points.h"
#include "tools/interface/tool_string.h"

enum : int {
  kCladdingWireFlagCount = 100,
  kCladdingBoltGradeSize = 82,  // bolt standard texts of the flows
};

// Joint messages of the cladding steps.
enum : int {
  kMsgNoSideRailDivisions = 101553,
  kMsgTooManyStruts = 101405,
  kMsgNoStruts = 101408,
  kMsgStrutsCapped = 210003,
  kMsgTieWireAngle = 101357,
  kMsgFirmTieWireAngle = 100756,
  kMsgRailCount = 101401,
  kMsgMembersUnusable = 101153,
  kMsgColumnNotVertical = 101552,
  kMsgColumnCleatPlane = 125051,
  kMsgNoColumnCleat = 125052,
  kMsgHolePoints = 125053,
  kMsgNoSideRailData = 125054,
  kMsgStrutNotCreated = 125057,
  kMsgTooFewLevels = 125059,
  kMsgTieBoltTooLarge = 101351,
  kMsgTieNoMember = 101352,
  kMsgTieNoHole = 101353,
  kMsgTieEndBolts = 101354,
};

enum : int {
  kCladdingRailListSize = 100,  // count in entry 0, then up to 99 ids
};

// The standard of the bolts between a strut and its cleats.
constexpr const char* kStrutBoltStandard = "8.8XOX";

// One strut connection as a flow hands it to the worker. RailIds: the lower
// member (or the lower level's pair) in 0 and 1, the upper in 2 and 3.
// HolePoint: four points per end (0 the lower member). BoltGrade: the bolt
// standard of each end.
struct StrutConnectionRequest {
  int ColumnId;  // 0 without a column
  int CladdingType;
  int* RailIds;
  geo_point_s* (*HolePoint)[4];
  int* HoleId;
  int* ToRail;
  double* Z_PCR_Cleat;
  const char* PartPos;
  const char* AssmPos;
  char (*BoltGrade)[kCladdingBoltGradeSize];
  int LeftRight;
  int ProfileType;
};

class cr_HorizontalCladding {
 public:
  explicit cr_HorizontalCladding(int macroId);
  // Not virtual: objects are never destroyed through a base pointer.
  ~cr_HorizontalCladding();
  cr_HorizontalCladding(const cr_HorizontalCladding&) = delete;
  cr_HorizontalCladding& operator=(const cr_HorizontalCladding&) = delete;

  // ---- virtual steps, in slot order --------------------------------------
  // Wire flags of rail positions 1 to railCount - 1 from "Wire", and the
  // tie-wire bolt offsets of cladding types 0 and 1 from the settings.
  virtual void ReadWireAttributes(int railCount);
  virtual double GetPcrCleatAllowance() { return 0.0; }
  virtual int GetManufacturerCode() { return GetData()->GetManufacturerCode(); }
  // The cleat profile of the end.
  virtual void GetCleatName(tools::DString& out, const CladdingCleatData* data, int end, int facing);
  // "CladdingType"; 0 when missing.
  virtual int GetCladdingType();
  // True: the cleats are joined to the strut.
  virtual bool ShouldJoinParts() { return true; }
  virtual int CreateExtraCleat(int strut, int cleat, const char* boltStandard, int cleatKind);
  virtual void AdjustCleatHoles(geo_point_s* points[4], double width);
  // "ProfileType0"; 0 when missing.
  virtual int GetProfileType0();
  // "Factory"; 0 when missing.
  virtual int GetFactoryFlag();
  // "BtmStrutVertOffset" and "TopStrutVertOffset", when present, replace the
  // cut-backs of ends 0 and 1. Answers 1.
  virtual int ReadStrutVertOffsets(CladdingCleatData* data);
  // The texts "boltgrade", "topboltgrade" and "Bottomboltgrade" (fields of
  // kCladdingBoltGradeSize), Material from "mat", Group from "group" (unset:
  // 99), the position texts of "pos4" (prefix "CR") and "pos1" ("QW") in
  // fields of CR_POSITION_TEXT_SIZE. Answers the group.
  virtual int ReadBoltAttributes(char* standard, char* top, char* bottom, char* assmPos, char* partPos);
  // The profile of a strut or angle spanning from y = from to y = to:
  // "L<leg>*<leg2>*<t>" with leg = to - from - AngleStrutClearance, the cleat
  // profile's second leg and thickness for an angle cleat (type 2), else 66
  // and 3. The member's record is not read here.
  virtual void GetStrutProfile(tools::DString& out, double from, double to, const qz_profile_data_s* member,
                               const qz_profile_data_s* cleat);
  // A packer plate under a countersunk tie-wire end on members[k], at its
  // gauge lines at the point's x. The work plane is kept.
  virtual void CreateGaugePackerPlate(const int members[2], int k, geo_point_s* point);
  virtual bool UseBackMarkHoles(int claddingType, int end, int leftRight, bool eavesAtTop, bool flag);
  // "leftright" when set; else 0 for cladding type 1 with the flag, else 1.
  virtual int GetLeftRight(int claddingType, bool flag);
  // "Dim_A" and "Dim_B" of the part: the distances of a and b (user points)
  // in x and z of the member's system. The work plane is kept.
  virtual void SetCleatDimensions(int part, geo_point_s* a, geo_point_s* b, int member, double angle);
  // The member's gauges, flange back marks and depth (CalcMemberBackMarks
  // with the provider's code); 0 when found.
  virtual int ReadSideRailData(int member, double* topGauge, double* bottomGauge, double* topFlangeBack,
                               double* bottomFlangeBack, double* depth);
  // The number of struts of a bay: 1 with the count, 0 (after message
  // 101553) when the side-rail file has no row, 101405 for 100 or more,
  // 101408 for none.
  virtual int GetNumberOfStruts(double bayLength, int* count);
  // "CladdingType1" for odd strut numbers, "CladdingType2" for even ones.
  virtual int GetStrutCladdingType(int strut);
  virtual bool UseStrutPosition(int) { return true; }
  virtual const char* GetDiagonalStiffenerProfile() { return ""; }
  // In the part's system: the two points (which move) with their offsets
  // along x, and the distance between their copies on y = 0; dx and dz its
  // parts. The work plane is kept.
  virtual double MeasureDiagonal(int part, geo_point_s* points[2], const double offsets[2], double* dx, double* dz);
  // 0 inside the recommended range, else 1 (warnOnly) or 2, with the lines.
  virtual int CheckTieWireAngle(double angle, bool warnOnly);
  virtual void ReportTieWireResult(int result);
  // How far the strut end stands off the cleat at the end.
  virtual double GetTopStrutVertOffset(int end, int member, int shortFlag, int cleatKind, int packerPlate,
                                       const CladdingCleatData* data);
  virtual double SelectCleatZOffset(int toRail, double memberZ, double pcrZ) { return toRail != 0 ? memberZ : pcrZ; }
  // "ProfileType<claddingType>"; 0 when missing.
  virtual int GetRailProfileType(int claddingType);
  // "ProfileType<index>"; 0 when missing.
  virtual int ReadProfileTypes(int index);
  // True when the cut found 4 points, or 2 and the type code is in list C.
  virtual bool NeedsRailCut(const qz_polygon_s* cutPoints, int profileTypeCode);
  virtual ICrData* GetData() = 0;
  virtual const char* GetTieWireProfile() = 0;
  virtual const char* GetTieRodProfile() = 0;
  virtual double GetTieWireClearance() = 0;
  // Spreads the end's points by twice its bolt offset (against the standard
  // pair: the other way).
  virtual void ApplyBoltOffset(geo_point_s* points[4], const CladdingCleatData* data, int end);
  virtual double AdjustCleatZOffset(int, double z, const CladdingCleatData*, int) { return z; }
  // Bolts the end's cleat (and its packer) to the two members of the pair at
  // their gauge lines, with the four assembly codes (0 and 1 on the first
  // member at point 0, 2 and 3 on the second at point 2).
  virtual void BoltCleatToRails(const int pair[2], int end, int cleat, geo_point_s* const points[4], double topGauge,
                                double bottomGauge, int packer, const int codes[4], const char* grade, double diameter,
                                const CladdingCleatData* data);
  // The facing of both members (1 short cleat, 0 long cleat; unchanged for a
  // member of no list), RailBottomZ and EavesBeamAtTop. members: the part read
  // for extent and profile, then the part whose system is read, per member.
  // False when the lower member is an eaves beam.
  virtual bool DetermineRailFacing(const int members[4], int facing[2], int profileTypes[2]);
  // The plane of a strut at the picked point on rail 1, its y toward the
  // face of larger y (a == 0) or smaller; 0 (no plane) when the rail's cut
  // does not suit.
  virtual int SetPlaneAtPickedPoint(int a, const geo_point_s* picked, int rail1, int rail2);
  // Diagonal tie wires of the bay after strut q of n (columns, rails with
  // the count in 0, this position's hole points, the previous position's).
  virtual void PlaceStrut(const int columns[2], const int rails[], geo_point_s* points[2][4],
                          geo_point_s* previous[2][4], int n, int q, int flag);

  // ---- flows -----------------------------------------------------------------
  // Macro 31: the struts of every rail pair of a bay, then the settings are
  // released. 1, 0 after a message, or the message number of the strut count.
  // A part picked twice (a column as both, or as a rail, a rail twice) is
  // refused before anything is made: 101153, its cause on standard error.
  int RunBayMacro();
  int RunBays();
  // Macro 34: one strut connection between the members of inputs 1 and 2 at
  // the picked point of input 3. 1, or 0 after a message; one member picked
  // as both is refused before anything is made: 101153, its cause on
  // standard error.
  int RunTopBottom();
  // parts: count 2, the lower and the upper member. 0 when the lower one is
  // an eaves beam or the two do not run parallel.
  int CheckTopBottomParts(const int parts[3]);
  // Inputs 1 and 2: the columns; input 3: the rails (2 to 99). 1, or 0 after
  // message 101401. A slot: a firm may take its members otherwise.
  virtual int GetMacroInputParts(int columns[2], int rails[kCladdingRailListSize]);
  // 1, or 0 after 101552 (column not vertical) or 101153 (two rails at one
  // place).
  int CheckRailOrder(const int columns[2], int rails[kCladdingRailListSize]);

  // Macro 33: one strut connection per pair of neighbouring levels of rails
  // at the column of input 1. 1, or 0 after a message. A rail picked twice
  // counts once; the column picked as a rail too is refused before anything
  // is made, as too few levels are (125059, no status), its cause on
  // standard error, as is a repeat that leaves too few levels.
  int RunColumnRails();

  // ---- hole search -----------------------------------------------------------
  // The holes of the member's bolt groups on one face ('W': bolts along the
  // plane's z, 'F': along its y) whose x lies within |tolerance| of x, in
  // the current plane; at most kHoleListSize.
  int CollectMemberHoles(int member, double x, double tolerance, char face, HoleRecord* out);
  // The same in the reference part's system, at the point's x there.
  int CollectMemberHolesInPartSystem(int member, int reference, const geo_point_s* point, double tolerance, char face,
                                     HoleRecord* out);
  // The group of the member's web hole within 1.01 of the point in x and y;
  // 0 when none.
  int FindHoleAtPoint(int member, const geo_point_s* point);
  // The cleat that the sleeve joint of the column and rail 1 made, and the
  // four holes at the column (bolt 0 of each group) in the current plane;
  // the cleat id, 0 when none (after message 125051 when the holes are not
  // found).
  int FindColumnCleatHoles(int column, int rail1, int rail2, int ids[4], geo_point_s* points[4]);
  // The four points' values in the order of CompareHolePoints.
  static void SortHolePoints(geo_point_s* points[4]);
  // Sorts both ends' points and hands each hole id on to the point that the
  // previous point of the same place moved to.
  static void MatchPreviousHoleIds(geo_point_s* points[2][4], geo_point_s* previous[2][4], int ids[8],
                                   const int previousIds[8]);
  // Each pair ordered by its members' largest x.
  void OrderRailPairsByExtent(int pairs[4]);
  // The plane of a level pair at the column cleat: 1, or 0 when hole point 0
  // of either end is missing.
  int SetColumnCleatPlane(const int cleats[2], int pairs[4], int ids[8], geo_point_s* points[2][4]);
  // Copies of the eight points (new user points) and ids.
  static void KeepPreviousHoles(geo_point_s* points[2][4], geo_point_s* previous[2][4], const int ids[8],
                                int previousIds[8]);
  // The upper end's points from the lower end's, on the member's origin in
  // x of the column's system.
  void CopyHolePointsToRail(int column, int member, geo_point_s* points[2][4]);
  // The four member ids of one strut position: the lower end's two, the
  // upper end's two.
  static void SetRailIds(int railIds[4], int a, int b, int c, int d) {
    railIds[0] = a;
    railIds[1] = b;
    railIds[2] = c;
    railIds[3] = d;
  }

  // ---- diagonal tie wires --------------------------------------------------
  // From the column cleat's hole on the upper rail to the strut's hole at the
  // point on the lower rail. 0 after message 101353 when the column has no
  // cleat for the rail.
  int CreateColumnTieWire(int column, int lower, int first, int upper, geo_point_s* point, double offset, int flag,
                          int single);
  // Between the holes of two members at the two points.
  int CreateStrutTieWire(int member1, int member2, geo_point_s* point1, geo_point_s* point2, double offset, int flag,
                         int last);
  // The tie between the bolt groups G[0] and G[1] (offsets O: an end with an
  // offset is bolted anew at its gauges, one without keeps its group as a
  // tie end). 0, or 1 when the second member's gauges are unknown.
  int CreateDiagonalTie(int kind, int G[4], double O[2], int count, const char* partPos, const char* assmPos,
                        int flag);
  // Bolts at the member's gauge lines at the rope end. 0, or 1 when the
  // member's gauges are unknown.
  int BoltTieEndAtGauges(int group, int member, geo_point_s* point);

  // ---- strut position geometry -------------------------------------------
  // Four hole points per member at its gauge lines, w apart along x, in the
  // current plane; 0 and 2 the ones of smaller y.
  void SetHolePointsAtGauges(int member0, int member1, double w, geo_point_s* points[2][4]);
  // The levels where vertical lines through points 1 and 3 of both ends leave
  // the members (A the members the cleats sit on, B the level pairs). 1, or
  // 0 when a cut gives an unexpected number of points.
  int FindStrutEndLevels(const int A[2], const int B[4], geo_point_s* points[2][4], double levels[2], int flags[2]);
  // The levels where the line through points 1 of both ends leaves each
  // member (the upper one met from above). 1, or 0 likewise.
  int FindRailFaceLevels(int member0, int member1, geo_point_s* points[2][4], double levels[2], int flags[2]);
  // The plane of strut q of n equally spaced between the columns; the bay
  // length between them. 0 when the rail's cut does not suit.
  int SetStrutPlane(int column1, int column2, int rail1, int rail2, int n, int q, double* bayLength);

  // ---- the worker and its bolts ---------------------------------------------
  // Cleats, strut, attributes, bolts and unions of one place: 1, or the
  // message number for the flow to show (125054, 101153, 125057).
  int CreateStrutConnection(StrutConnectionRequest request);
  // Hole groups in the end's cleat (and under an eaves beam in the rails),
  // then the rail bolting. The last group id. A slot.
  virtual int CreateConnectionHoles(int end, const int pair[2], int packer, double topGauge, double bottomGauge,
                                    geo_point_s* const points[4], int kind, int cleat, const CladdingCleatData* data,
                                    const char* grade, int leftRight);
  // The cleat's hole points from the end's points by the cleat bolt centres.
  void ComputeCleatHolePoints(int kind, geo_point_s* out[4], geo_point_s* const points[4],
                              const CladdingCleatData* data, int end);
  // Shop (100000) or site (110) for the four bolt places of the rail bolting.
  static void SetHoleAssemblyCodes(int kind, int leftRight, int stdBoltPair, int codes[4]);
  int CreateCleatHolePair(const geo_point_s* A, const geo_point_s* B, const qz_screw_parameters_s& bolt, int part,
                          const char* grade);
  int CreateRailHolePair(const geo_point_s* A, const geo_point_s* B, const qz_screw_parameters_s& bolt,
                         const int pair[2], int second, const char* grade);
  int CreateCleatHoleGroup(geo_point_s* A, geo_point_s* B, qz_screw_parameters_s bolt, int part, const char* grade,
                           double length);
  int CreateRailHoleGroup(geo_point_s* A, geo_point_s* B, qz_screw_parameters_s bolt, int first, int second,
                          const char* grade, double length);
  // Two 12 mm bolts through the strut at the cleat's flange, shop or site by
  // "Factory" (which also marks the strut).
  void BoltStrutToCleat(int strut, int cleat, const char* standard, const CladdingCleatData* data, int end);
  void BoltStrutToCleatPair(int strut, int cleat1, int cleat2, const char* standard, const CladdingCleatData* data,
                            int end);
  // Two groups, opposite ways on one line, through column and cleat.
  void CreateColumnCleatBolts(geo_point_s* const points[4], int column, int cleat, const CladdingCleatData* data,
                              int end, const char* standard, double level, double offset, int sideFlag,
                              double diameter);

  // ---- attribute and rule steps --------------------------------------------
  // "CladdingType1" and "CladdingType2"; 0 when missing.
  void ReadCladdingTypes(int out[2]);
  // The attribute overrides of the settings: "cProf", "lprof", "prof",
  // back marks, edge distances and bolt centres of both ends, then the
  // strut vertical offsets.
  void ReadCleatAttributes(CladdingCleatData* data);
  // The cleat kinds of both ends: "PJRBtmCleatType" and "PJRTopCleatType"
  // (1, 2, 3 give kinds 0, 1, 2); when either is unset or 0 the settings'
  // defaults come first.
  void GetCleatTypes(int column, int claddingType, int cleatKind[2], const int shortFlags[2], const int railTypes[2],
                     const char* const memberTexts[2]);
  // "EavesBeam" for a member of list A, else "Rail".
  const char* GetRailMemberType(int member);
  bool IsProfileTypeInListC(int code);
  // True when key is among items 1 to list[0].
  static bool IsInIndexList(const int* list, int key);
  void SetFactoryFit(int part, int codes[2], int factory);
  // SetFactoryFit by the macro's "Factory" flag (slot 12).
  void MarkFactoryFit(int part, int codes[2]);
  void RefreshCleatBoltParts(const int ids[4]);

  // ---- creation ------------------------------------------------------------
  // The strut between the end levels on the sheeting line; 0 when the host
  // does not make it.
  int CreateStrut(const char* assmPos, const char* partPos, double sheetingY, const double levels[2],
                  const double offsets[2], int leftRight, const CladdingCleatData* data);
  // A packer plate of the provider's packer profile for the depth on the
  // line A-B moved by -s times its back mark, with two bolts on A-B; *z moves
  // by the packer thickness toward the far face (down at end 1, up at end
  // 0). 0 when the host does not make it.
  int CreatePackerPlate(double depth, int end, const geo_point_s* A, const geo_point_s* B, double s, double* z);
  // The five strut-end cleats; each answers the cleat id, 0 when the host
  // does not make it.
  int CreateAcrossRailCleat(geo_point_s* const points[4], double railDepth, CladdingCleatData* data, int end, double z,
                            int leftRight, int countersunk, int* packerId, int eCleatType);
  int CreateAlongRailCleat(geo_point_s* const points[4], CladdingCleatData* data, int end, double z, double sheetingY);
  // Changes the record's cleat profile of the end when the settings' one
  // does not fit between column and rail; later uses see the new one.
  int CreateColumnCleat(geo_point_s* const points[4], CladdingCleatData* data, int claddingType, int rail, int end,
                        int column, double level, double offset, int leftRight);
  int CreateSpecialPcrCleatPair(geo_point_s* const points[4], double railDepth, CladdingCleatData* data, double z,
                                int* second);
  int CreateSpecialPcrCleat(const geo_point_s* point, CladdingCleatData* data, int end, double a, double z, double b,
                            double gaugeDistance, int eCleatType);
  // Temporary plates that notch the end of a long cleat; 0 for no notch.
  int CreateNotchPlate(int eCleatType, int end, const CladdingCleatData* data, const qz_line_s* cleatLine);
  int CreateNotchPlateAtPoint(int eCleatType, int end, const CladdingCleatData* data, const geo_point_s* point);

  // ---- accessors -------------------------------------------------------------
  double GetBoltDiameter() const { return BoltDiameter; }
  void SetBoltDiameter(double value) { BoltDiameter = value; }
  double GetHoleDiameter() const { return HoleDiameter; }
  void SetHoleDiameter(double value) { HoleDiameter = value; }
  double GetAngleStrutClearance() const { return AngleStrutClearance; }
  void SetAngleStrutClearance(double value) { AngleStrutClearance = value; }
  const char* GetMaterial() const { return Material.c_str(); }
  void SetMaterial(const char* text) { Material = text; }
  int GetGroup() const { return Group; }
  void SetGroup(int value) { Group = value; }
  int GetRailCount() const { return RailCount; }
  void SetRailCount(int value) { RailCount = value; }
  int GetCurrentRail() const { return CurrentRail; }
  int GetColumnId() const { return ColumnId; }
  double GetSheetingToColumnDist() const { return SheetingToColumnDist; }
  int GetFinishCode() const { return FinishCode; }
  void SetFinishCode(int value) { FinishCode = value; }
  bool IsEavesBeamAtTop() const { return EavesBeamAtTop; }
  void SetEavesBeamAtTop(bool value) { EavesBeamAtTop = value; }
  bool IsColumnRun() const { return ColumnRun; }
  int GetMacroId() const { return MacroId; }
  // The full number of the macro request (23 x 10,000,000 + n), which names it in a cause on standard error; the
  // entries set it, 0 until then.
  int GetMacroNumber() const { return MacroNumber; }
  void SetMacroNumber(int number) { MacroNumber = number; }
  // 0 for a position outside 0 to 98.
  int GetWireFlag(int i) const { return i >= 0 && i <= 98 ? WireFlags[i] : 0; }
  // The offset of cladding type 1 for i = 1, else of type 0.
  double GetTieWireBoltOffset(int i) const { return i == 1 ? TieWireBoltOffset[1] : TieWireBoltOffset[0]; }
  // 0.0 (and no store) outside 0 and 1.
  double GetRailBottomZ(int i) const { return i == 0 || i == 1 ? RailBottomZ[i] : 0.0; }
  void SetRailBottomZ(int i, double z) {
    if (i == 0 || i == 1) RailBottomZ[i] = z;
  }
  cr_HorizontalCladding* Self() { return this; }
  void Idle() {}

 protected:
  // AddGaugeLineBolts on both members of the pair, the packer (when not 0)
  // joined.
  void BoltPairAtGauges(const int pair[2], geo_point_s* const points[4], const double gauges[2], int packer,
                        const int codes[4], const char* grade, double diameter);
  // The gauges in the order of the member's y axis in the work plane: top
  // first when it points up.
  static void GaugeOrder(int member, double topGauge, double bottomGauge, double gauges[2]);
  // Shop bolts at the gauges at point moved by +w and by -w along x.
  void ShopBoltsBeside(int member, const geo_point_s* point, double w, const double gauges[2], const char* grade,
                       double diameter);
  void StrutBolts(int strut, const char* standard, geo_point_s* a1, geo_point_s* b1, const int parts1[2],
                  geo_point_s* a2, geo_point_s* b2, const int parts2[2], int rotation);
  void AdjustPcrCleatOffset(int end, double* zPcrCleat);
  // SheetingToColumnDist for the sheeting line at y: y less the column's
  // largest y; 0 without a column.
  void CalcSheetingToColumnDist(double y);
  void AlignHolePointsToRail(geo_point_s* const points[4], int member, double offset, double depth);
  bool CutRailForPlane(int rail1, int rail2, qz_plane_s* system1, qz_plane_s* system2, qz_polygon_s* cut);
  void SetPlaneAcross(double sx, double y, const qz_plane_s& system1, const qz_plane_s& system2);

  // The int attribute; the fallback when missing or unset.
  int IntAttribute(const char* name, int fallback) const;
  // The double attribute; false when missing or unset.
  bool DoubleAttribute(const char* name, double* value) const;
  // Fills flags[1 .. railCount - 1] from the index list of a text attribute.
  void ReadIndexFlags(const char* name, int railCount, int* flags);
  // The bounds check of the tie-wire angle with the range text.
  static int CheckAngleRange(double angle, bool warnOnly, double low, double high, const char* rangeLine);
  // Dim_A and Dim_B of SetCleatDimensions, in the member's system.
  void CleatDimensions(geo_point_s* a, geo_point_s* b, int member, double* dimA, double* dimB);

  int MacroId;
  int MacroNumber = 0;
  int WireFlags[kCladdingWireFlagCount] = {};
  int ColumnId = 0;
  bool ColumnRun = false;
  double TieWireBoltOffset[2];
  double SheetingToColumnDist = 0.0;
  double BoltDiameter = 16.0;
  double HoleDiameter = 16.0;
  int CurrentRail = 1;
  int RailCount = 0;
  double RailBottomZ[2] = {0.0, 0.0};
  tools::DString Material{"43A"};
  int Group = 99;
  int FinishCode = 0;
  double AngleStrutClearance = 22.0;
  bool EavesBeamAtTop = false;
  int Wire2Flags[kCladdingWireFlagCount] = {};  // written by the firm class only
};

// The order of hole points: by x, by y when the x values lie within 0.1, and
// equal (0) when both do; -1 or 1.
int CompareHolePoints(const geo_point_s* a, const geo_point_s* b);
// Moves points 0 and 1 by -w/2 and points 2 and 3 by +w/2 along x.
void SpreadHolePoints(geo_point_s* points[4], double w);
// The hole points of a PCR cleat pair under an eaves beam set apart, about
// their middle, to twice the back mark plus the strut's width when they lie
// closer than twice the back mark (where the pair's cleats would run into each
// other); points that already keep the cleats apart stay.
void SetPcrPairHolesApart(geo_point_s* points[4], double backMark, double strutWidth);
