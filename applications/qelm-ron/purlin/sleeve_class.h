// The generic sleeve joint: one or two purlins meeting over a rafter, joined
// by a sleeve (or a stub), carried by a cleat on the rafter, with stiffeners,
// bolt rows, sleeve-end bolts, the cleat's welds or bolts and last the stay.
// Create runs a fixed sequence of virtual steps and stops at the first one
// that gives false; what was made before stays in the model. A firm subclass
// supplies the data provider and the stay and refines the steps it needs.
//
// Coordinates of the building steps are in the sleeve plane: origin on the
// rafter's centre line, x along the first purlin (turned by the orientation
// sign), y up its web, z along the rafter.
#pragma once

#include "applications/qelm-ron/common/cr_data.h"
#include "applications/qelm-ron/common/table_records.h"
#include "applications/qelm-ron/purlin/sleeve_stay.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_part_query.h"
#include "libJointSub/qz_user_points.h"
#include "tools/interface/tool_string.h"

struct TableSource;

// The gap between the purlin's bottom and the rafter's top (or its twin's,
// when the twin lies higher), in the current plane.
double GetPurlinToRafterGap(int rafter, qz_plane_s purlinSystem, qz_profile_data_s purlinData);

// The firewall cleat set's group a joint takes when no cleat profile is
// given: the name and kind of group 2 (welded) or 4 (bolted) with group 4's
// length for a fire-rated joint, else all of group 2 (welded) or group 3.
struct FirewallCleatChoice {
  const char* name;
  int kind;
  double length;
};
FirewallCleatChoice ChooseFirewallCleat(const FirewallCleatSet& set, bool firewall, int cleatConnection);

// Whether an upside-down purlin is refused: always for sleeve type 1, else
// when its hole pattern (first bolt, row pitch, first bolt from the other
// flange) misses its height by more than the tolerance.
bool RefusesUpsideDown(int sleeveType, double height, const SleeveTableRow& row, double tolerance);

// Sleeve kinds.
enum : int { kSleeveKindUnchosen = 0, kSleeveKindNone = 1, kSleeveKindSleeve = 2, kSleeveKindStub = 3 };

class cr_Sleeve {
 public:
  cr_Sleeve(qz_joint_s* joint, qz_weld_parameters_s weld, qz_joint_parameters_s parameters);
  virtual ~cr_Sleeve() = default;
  cr_Sleeve(const cr_Sleeve&) = delete;
  cr_Sleeve& operator=(const cr_Sleeve&) = delete;

  bool Create();

  // Virtual steps, in slot order.
  virtual tools::DString GetCleatProfileUnequalDepths();
  virtual tools::DString GetCleatProfileEqualDepths();
  virtual bool IsCleatStiffened() { return stiffeningOption == 0; }
  virtual bool NeedsCleatCut() { return false; }
  virtual bool CreateMemberBolts();
  virtual bool ReadExtendedFirewallData();
  virtual int CreateCleat(const StiffenerTableRow* corners, bool align, bool weld);
  virtual bool AcceptCleatPart() { return true; }
  virtual bool CreateStiffener();
  virtual bool CheckFurtherInput() { return true; }
  virtual bool StepsLaterBoltRows() { return false; }
  virtual int GetSleeveBoltRowCount() { return currentRow.RowSpacing > 0.1 ? 2 : 1; }
  virtual double GetSleeveBoltOffset() {
    return -sideSign * (currentRow.CleatBoltDistance + currentRow.PurlinEndGap);
  }
  virtual bool HasSleeveType13() { return sleeveType == 13; }
  virtual bool CreateCleatPart();
  virtual void SetDefaultSleeveKind();
  virtual bool ResolveCleatProfile();
  virtual bool CheckStubLength();
  virtual bool CheckInput();
  virtual bool SetPositionPrefixes();
  virtual bool SelectBoltStandard();
  virtual bool CheckGeometry();
  virtual bool CheckSectionLimits(double height, double gap, double standardDrop);
  virtual bool CheckPurlinOrientation();
  virtual bool ResolveSleeveSection();
  virtual void SetSleevePosition();
  virtual bool HasCleat() { return true; }
  virtual bool PrepareCleatGeometry();
  virtual bool ResolveCleatLength();
  virtual double ResolveCleatOffset();
  virtual bool CreateCleatLine();
  virtual bool SetCleatPosition();
  virtual bool IsCleatBolted() { return cleatConnection == 0 || cleatConnection == 2; }
  virtual bool WriteCleatAttributes();
  virtual bool CreateSleeveBolts();
  virtual void CreateSleeveBoltRow(qz_screw_parameters_s* bolt, double length, int count, const int* parts);
  virtual bool CreateSleeveEndBolts();
  virtual bool ConnectCleat();
  virtual bool CreateCleatWelds();
  virtual bool BoltCleat();
  virtual bool CentresSleeveBolts() { return false; }
  virtual void SetDefaultCleatDimensions();
  virtual bool CreateCleats(double cleatDrop);
  virtual void SetCleatSpread() { cleatBlock.OutlineSpread = cleatStartOffset; }
  virtual bool GetCleatReferencePoint(int, int, geo_point_s*) { return false; }
  virtual void GetCleatHoleOffsets(double* dy, qz_plane_s cleatSystem, const char* cleatProfileName, double* dz);
  virtual void PrepareStay() {}
  virtual void SetFinishCode(int code) { finishCode = code; }
  virtual double GetDefaultEndGap() { return 30.0; }
  virtual tools::DString GetCleatPlateProfile();
  virtual bool InitialiseFromRecord(qz_joint_parameters_s parameters);
  virtual ICrData* GetData() = 0;
  virtual cr_Stay* GetStay() = 0;
  virtual bool CopyStayOptions(qz_joint_s* joint) = 0;
  // Slots 0, 1 and 46 under the names the sleeve joint's entry gives them.
  tools::DString GetSleeveProfileUnequalDepths() { return GetCleatProfileUnequalDepths(); }
  tools::DString GetSleeveProfileEqualDepths() { return GetCleatProfileEqualDepths(); }
  void SetStayProfileByKind() { PrepareStay(); }

  // Accessors of the firm subclass.
  int GetCleatSizeOption() const { return cleatSizeOption; }
  double GetCleatLength() const { return cleatLength; }
  void SetCleatLength(double length) { cleatLength = length; }
  tools::DString GetCleatProfile() const { return cleatProfile; }
  void SetSleevePrefix(const tools::DString& prefix) { sleevePrefix = prefix; }
  int GetSleeveType() const { return sleeveType; }
  void SetOrientationSign(int sign) { orientationSign = sign; }
  SleeveTableRow* GetCurrentSleeveRow() { return &currentRow; }
  qz_joint_s* GetJointContext() const { return joint; }
  qz_plane_s GetFirstPurlinSystem() const { return firstPurlinSystem; }
  qz_plane_s GetSecondPurlinSystem() const { return secondPurlinSystem; }
  qz_plane_s GetRafterSystem() const { return rafterSystem; }
  qz_profile_data_s GetFirstPurlinData() const { return firstPurlinData; }
  qz_profile_data_s GetSecondPurlinData() const { return secondPurlinData; }
  SleeveTableRow GetFirstSleeveRow() const { return firstRow; }
  SleeveTableRow GetSecondSleeveRow() const { return secondRow; }
  int GetSleeveKind() const { return sleeveKind; }
  void SetSleeveKind(int kind) { sleeveKind = kind; }
  int GetCleatPart() const { return cleatPart; }
  int GetSleevePart() const { return sleevePart; }
  int GetStayBoltGroup(int index) const { return stayBoltGroups[index & 1]; }
  int GetFinishCode() const { return finishCode; }
  bool GetFirewall() const { return firewall; }
  const tools::DString& GetBoltStandard() const { return boltStandard; }
  int GetStiffeningOption() const { return stiffeningOption; }
  int GetCleatConnection() const { return cleatConnection; }
  int GetMemberBoltingMode() const { return memberBoltingMode; }
  void SetMemberBoltingMode(int mode) { memberBoltingMode = mode; }

 protected:
  // The orientation check with the given tolerance of the hole pattern's symmetry.
  bool CheckPurlinOrientationWithin(double tolerance);
  // Steps that are not slots.
  double GetRafterCentre();
  bool ReadSleeveData();
  bool ReadPartData();
  bool ReadSleeveTables();
  bool ReadFirewallCleatSet();
  bool ReadHeavyEndBay();
  bool SetSleevePlane(double rafterCentre);
  bool CheckRafterSquare();
  bool CheckPurlinPlanes();
  bool CheckLongPurlinEnds();
  bool CreateParts();
  bool ReadStubData();
  bool CreateStub();
  bool CreateStubBolts(geo_point_s* start, geo_point_s* end);
  bool CreateSleeve();
  bool CreateSleevePart(const tools::DString& profile, SleeveTableRow row);
  bool CreateCleatStep();
  bool FitPurlinEnds();
  // The three fittings of FitPurlinEnds, with the bolt offset it set.
  bool FitBothPurlinEnds();
  bool FitPurlinEndWithGap();
  bool FitPurlinEndAtSleeve();
  bool FitPart(int part, double x);
  // The corner cut of the cleat's end that slot 3 asks for.
  void CutCleat();
  bool CreateBolts();
  bool CreateStay();
  // A found record's source is set when one is asked for.
  bool ReadCleatBlock(TableSource* source = nullptr);
  int CreateBoltRow(qz_screw_parameters_s bolt, double x, double length, int count, const int* parts, int boxPart = 0);
  bool CreateFirewallBolts(qz_screw_parameters_s bolt, double x, int member, double length);
  bool CreateCleatFirewallBolts(qz_screw_parameters_s bolt, double x, int member, double length);
  bool CreateSleeveFirewallBolts(qz_screw_parameters_s bolt, double x, int member, double length);
  bool CreatePurlinFirewallBolts(qz_screw_parameters_s bolt, double x, int member, double length);
  // -width / 2 for sense 1, width / 2 for sense 2, 0 otherwise.
  static double GetHalfFirewallWidth(double width, int sense);
  // The group of one variant through the part, its along offset moved by
  // half the firewall width in the given sense.
  bool CreateFirewallVariant(qz_screw_parameters_s bolt, double x, int member, double length, int part, int sense);
  // The member bolts: the left and right members, and one flange bolt near
  // the member's end nearer the joint.
  void GetLeftRightMembers(int* left, int* right);
  bool BoltLeftMember();
  bool BoltRightMember();
  bool CreateMemberFlangeBolt(int member);
  bool BoltCleatToRafter(qz_screw_parameters_s bolt, double depth);
  bool BoltCleatToUprightTwins(int twin, qz_screw_parameters_s bolt, geo_point_s* plateOrigin);
  bool BoltCleatToFlatTwins(int twin, qz_screw_parameters_s bolt);
  int PurlinCount() const { return joint->secondary_count; }
  int Rafter() const { return joint->primary; }
  int FirstPurlin() const { return joint->secondary[0]; }
  int SecondPurlin() const { return joint->secondary_count > 1 ? joint->secondary[1] : 0; }
  double Height() const { return firstPurlinData.dims[0]; }

  int sleeveStartNumber = 1;
  int orientationSign = 1;
  int sleeveType = 0;
  int sideSign = 1;
  int sleevePart = 0;
  int cleatPart = 0;
  int stubPart = 0;
  int stayBoltGroups[2] = {0, 0};
  int cleatSizeOption = QZ_DEFAULT;
  bool oneSided = false;
  bool cleatExtended = false;
  int stiffeningOption = 2;
  bool sleeveEndBoltOption = false;
  bool heavyEndBayAllowed = true;
  bool firewall = false;
  bool longPurlinEnds = false;
  bool endFitting = false;
  double cleatCutDepth = 10.0;
  double cleatOffset = 0.0;
  double endGap = QZ_DEFAULT_DOUBLE;
  double cleatDimension1 = QZ_DEFAULT_DOUBLE;
  double cleatDimension2 = QZ_DEFAULT_DOUBLE;
  double planeTolerance = 0.15;
  double cleatLength = QZ_DEFAULT_DOUBLE;
  double cleatStartOffset = 0.0;
  double cleatDrop = 0.0;
  double cleatEdgeDistance = 20.0;
  tools::DString firstPurlinProfile, secondPurlinProfile, sleeveProfile, firstSleeveProfile, secondSleeveProfile;
  tools::DString cleatProfile, cleatSecondNumbering;
  tools::DString cleatMaterial{"Steel_Undefined"};
  tools::DString sleevePrefix, finishName, givenBoltStandard, cleatBoltStandard;
  tools::DString boltStandard{"8.8XOX"};
  tools::DString cleatFirstNumbering;
  qz_plane_s firstPurlinSystem{}, secondPurlinSystem{}, rafterSystem{};
  qz_profile_data_s firstPurlinData{}, secondPurlinData{}, rafterData{}, cleatData{}, sleeveData{};
  SleeveTableRow currentRow{}, firstRow{}, secondRow{};
  StubTableRow stubRow{};
  double stubTableLength = 0.0, stubLength = QZ_DEFAULT_DOUBLE;
  geo_point_s* cleatLineStart = nullptr;
  geo_point_s* cleatLineEnd = nullptr;
  int memberBoltingMode = 0;
  int cleatDirection = 0;
  int cleatConnection = 1;
  int sleeveKind = kSleeveKindUnchosen;
  qz_joint_s* joint;
  qz_joint_parameters_s parameters;
  qz_weld_parameters_s weld;
  ExtendedFirewall firewallRow{};
  Cleat cleatBlock{};
  int finishCode = 0;
  double rafterCentre = 0.0;
};
