// The stay of a sleeve joint: a flat bar or angle from a plate or cleat on the
// rafter up to the purlin, on one or both sides of the rafter. The sleeve owns
// it, fills its options while it reads its own record and runs it last. The
// firm's stay (Qelmron_Stay) supplies the data provider and two defaults.
//
// Coordinates are those of the plane current when the sleeve runs the stay (x
// along the purlins, side 1 towards negative x, y up, z along the rafter). The
// landings are made by the welded plate (detail 1) or stay cleat (detail 5) of
// this application, run nested; the stay takes them as the last parts the
// joint made.
#pragma once

#include "applications/qelm-ron/common/cr_data.h"
#include "applications/qelm-ron/common/table_records.h"
#include "applications/qelm-ron/purlin/stay_position.h"
#include "libJointSub/qz_joint_records.h"
#include "libJointSub/qz_user_points.h"
#include "tools/interface/tool_string.h"

struct BackMarkLines;

// The stay's options: doubles start unset, texts empty unless named.
class StayOptions {
 public:
  // The fields that the joint's parameter record gives, each only when set
  // there. Mode takes only the exact values 0.0 to 3.0.
  void ReadParameters(qz_joint_parameters_s parameters);

  tools::DString GetDetailNumbering() const { return DetailNumbering; }
  void SetDetailNumbering(const tools::DString& text) { DetailNumbering = text; }
  tools::DString GetStaySecondNumbering() const { return StaySecondNumbering; }
  void SetStaySecondNumbering(const tools::DString& text) { StaySecondNumbering = text; }
  tools::DString GetStayFirstNumbering() const { return StayFirstNumbering; }
  void SetStayFirstNumbering(const tools::DString& text) { StayFirstNumbering = text; }
  tools::DString GetStayProfile() const { return StayProfile; }
  void SetStayProfile(const tools::DString& text) { StayProfile = text; }
  tools::DString GetCleatKey() const { return CleatKey; }
  int GetMode() const { return Mode; }
  void SetMode(int mode) { Mode = mode; }
  int GetHaunchSearchOff() const { return HaunchSearchOff; }
  double GetCleatBackmark() const { return CleatBackmark; }
  void SetCleatBackmark(double v) { CleatBackmark = v; }
  double GetPlateThickness() const { return PlateThickness; }
  void SetPlateThickness(double v) { PlateThickness = v; }
  double GetPlateWidth() const { return PlateWidth; }
  void SetPlateWidth(double v) { PlateWidth = v; }
  double GetPlateDepth() const { return PlateDepth; }
  void SetPlateDepth(double v) { PlateDepth = v; }
  double GetStayPosition() const { return StayPosition; }
  double GetHalfWidthValue() const { return HalfWidthValue; }
  void SetHalfWidthValue(double v) { HalfWidthValue = v; }
  double GetHalfDepthValue() const { return HalfDepthValue; }
  void SetHalfDepthValue(double v) { HalfDepthValue = v; }
  double GetPlateExtra() const { return PlateExtra; }
  double GetCleatLength() const { return CleatLength; }
  void SetCleatLength(double v) { CleatLength = v; }
  double GetBoltDiameter() const { return BoltDiameter; }
  Stay* StayRow() { return &StayRow_; }
  const Stay* StayRow() const { return &StayRow_; }
  // Field by field; texts cut to 80 characters.
  void SetStayRow(Stay row);

 private:
  double CleatBackmark = QZ_DEFAULT_DOUBLE;
  double PlateThickness = QZ_DEFAULT_DOUBLE;
  double PlateWidth = QZ_DEFAULT_DOUBLE;
  double PlateDepth = QZ_DEFAULT_DOUBLE;
  double StayPosition = QZ_DEFAULT_DOUBLE;
  double HalfWidthValue = QZ_DEFAULT_DOUBLE;
  double HalfDepthValue = QZ_DEFAULT_DOUBLE;
  double PlateExtra = QZ_DEFAULT_DOUBLE;
  double CleatLength = QZ_DEFAULT_DOUBLE;
  double BoltDiameter = QZ_DEFAULT_DOUBLE;
  tools::DString DetailNumbering;
  tools::DString StayProfile;
  tools::DString StaySecondNumbering;
  tools::DString StayFirstNumbering{"CR\\1"};
  tools::DString CleatKey;
  int Mode = 0;
  int HaunchSearchOff = 1;
  Stay StayRow_{};
};

class cr_Stay {
 public:
  cr_Stay(const qz_joint_s* joint, qz_weld_parameters_s weld);
  virtual ~cr_Stay() = default;

  StayOptions* GetOptions() { return &Options; }
  // Index 0 or 1; other indexes are ignored (the getter answers unset).
  void SetSleeveStayBoltId(int index, int id);
  int GetSleeveStayBoltId(int index) const;
  void SetBoltStandard(const tools::DString& standard) { BoltStandard = standard; }
  const tools::DString& GetBoltStandard() const { return BoltStandard; }
  void SetSleevePartId(int id) { SleevePartId = id; }
  int GetSleevePartId() const { return SleevePartId; }
  int GetRafterId() const { return RafterId; }
  int GetPurlinId1() const { return PurlinId1; }
  int GetPurlinId2() const { return PurlinId2; }
  void SetRafterId(int id) { RafterId = id; }
  void SetPurlinId1(int id) { PurlinId1 = id; }
  void SetPurlinId2(int id) { PurlinId2 = id; }
  bool GetFirewall() const { return Firewall; }
  void SetFirewall(bool on) { Firewall = on; }
  bool GetRafterCleat() const { return RafterCleat; }
  void SetRafterCleat(bool on) { RafterCleat = on; }
  bool GetPurlinBoltFlag() const { return PurlinBoltFlag; }
  void SetPurlinBoltFlag(bool on) { PurlinBoltFlag = on; }
  int GetHaunchId() const { return HaunchId; }
  void SetHaunchId(int id) { HaunchId = id; }
  void SetCleatOffset(double v) { CleatOffset = v; }
  int GetStayId(int side) const { return side == 1 ? StayId1 : StayId2; }
  int GetPlateId(int index) const { return index == 1 ? PlateId1 : PlateId2; }
  double GetPlateHalfWidth() const { return PlateHalfWidth; }
  double GetPlateHalfDepth() const { return PlateHalfDepth; }
  double GetHaunchDepth() const { return HaunchDepth; }
  bool GetUseSleeveStayPosition() const { return UseSleeveStayPosition; }
  void SetUseSleeveStayPosition(bool on) { UseSleeveStayPosition = on; }

  // slot 0: the stays of the sides that Mode asks for; nothing stops it.
  virtual bool CreateStays();
  // slot 1: half the rafter's flange width for channel-like rafters, else 0.
  virtual double GetHalfProfileDimension();
  virtual double GetDefaultPlateThickness() = 0;  // slot 2
  virtual double GetDefaultCleatLength() = 0;     // slot 3
  // Slot 3 under the name the sleeve joint's entry gives it.
  double GetDefaultStayCleatSize() { return GetDefaultCleatLength(); }
  // slot 4: the parts a purlin-end stay bolt passes through; the count.
  virtual int CollectBoltedParts(int* parts, int purlin, int stay, const geo_point_s* first,
                                 const geo_point_s* second);
  // slot 5: after a side is bolted; true and nothing else.
  virtual bool OnStayCreated(int stay, qz_line_s line);
  // slot 6: takes the sleeve's inputs, loads and defaults the data and runs
  // slot 0. Mode 0 answers true at once; otherwise whether the stay row was
  // found (without it no stay is made).
  virtual bool InitialiseStay(SleeveTableRow* sleeveRow, ExtendedFirewall* firewallRow, int rafter, int purlin1,
                              int purlin2, bool firewall);
  // slots 7 and 8: a nested detail; a failed one shows 25201, status 2, false.
  virtual bool RunStayDetail(qz_joint_s* joint, int prefix, int detail, qz_joint_parameters_s parameters,
                             qz_screw_parameters_s bolt, qz_weld_parameters_s weld);
  virtual bool RunStayDetailOwnWeld(qz_joint_s* joint, int prefix, int detail, qz_joint_parameters_s parameters,
                                    qz_screw_parameters_s bolt);
  virtual ICrData* GetData() = 0;  // slot 9

  // The steps, public for their tests.
  bool LoadStayRow();
  void ReadRafterSleeveRow();
  void PrepareStay();
  void ApplyBackmarkDefaults();
  void ApplyPlateDefaults();
  void CalcPlateHalfSizes();
  double StayAngle(double allowance);
  double HaunchRise();
  void FindHaunchDepth();
  double PlateCentreOffset();
  double StayEndZ();
  bool RunRafterPlateDetail();
  bool RunRafterCleatDetail();
  void FindRafterPlates();
  // The stay part of side s (1 or 2) and its stay line (rafter end to purlin
  // end; purlin end first for side 2).
  int CreateStayPart(int side, qz_line_s* line);
  int FindBoltedPurlin(qz_line_s* line);
  // The sleeve-end bolt group whose place a 'B' or 'K' stay's bolt at the purlin takes (0: none, or another
  // letter).
  int ReplacedSleeveBolt(int purlin) const;
  int BoltStayToPurlin(int stay, qz_line_s* line, int side);
  // The bolt at the rafter end of side s's stay, through the stay and the
  // landing its end was set out from (LandingOfSide).
  bool BoltStayToRafterPlate(int stay, qz_line_s line, int side);
  // PlateId1 for side 1; for side 2 PlateId2 when both sides have a landing
  // (Mode 1), else PlateId1, the only one.
  int LandingOfSide(int side) const;
  // Bolts through the purlin at the stay's outer point that no joint asks
  // for: web bolts on the purlin's back-mark lines that have no marked hole
  // there, or one member bolt group (kind 100000) at the stay point.
  // Both work in the purlin's system (the bolt helpers set it and give the
  // plane back) and show message 101161 and answer false when the purlin has
  // no back marks.
  bool CreateWebBoltsToPurlin(qz_line_s line);
  bool CreateMemberBoltsToPurlin(qz_line_s line);

 private:
  void StayBoltSettings(qz_screw_parameters_s* bolt);
  // The purlin at the line and its back marks; 0 after message 101161.
  int PurlinWithBackMarks(qz_line_s* line, BackMarkLines* marks);
  double PurlinHeightAboveRafter();
  double StayEndX(int side);
  double StayEndY();
  // Whether side s's stay can stand at its purlin end (stay_position.h): out from the rafter centre, its bolt
  // there through nothing the joint made but the sleeve; names the cause on standard error when not.
  bool PurlinEndStands(int side);
  // Side s's stay leg as CreateStayPart draws it (stay_position.h): its ends, its face, its leg's widths either
  // side of its bolt line and its purlin end's allowance.
  StayLeg StayLegOfSide(int side);
  // The sleeve bolt group side s's stay bolt takes the place of at its purlin end (ReplacedSleeveBolt of the
  // purlin under that end); 0 for none.
  int StayGroupTakenAt(int side) const;
  // The parameter record's detail-run form of the joint copy: reference
  // point, x direction and up of the rafter-side details.
  void SetDetailFrame();

  int PartInteger = 99;
  int StayId1 = 0, StayId2 = 0;
  int JointObjectId = 0;
  int PlateId1 = 0, PlateId2 = 0;
  int HaunchId = 0;
  int SleevePartId = 0;
  int RafterId = 0, PurlinId1 = 0, PurlinId2 = 0;
  int SleeveStayBolts[2] = {0, 0};
  int SecondaryCount = 0;
  bool UseSleeveStayPosition = true;
  bool Firewall = false;
  bool RafterCleat = false;
  bool PurlinBoltFlag = true;
  double HaunchDepth = 0.0;
  double PlateHalfWidth = 0.0;
  double PlateHalfDepth = 0.0;
  double CleatOffset = QZ_DEFAULT_DOUBLE;
  tools::DString Material{"S275"};
  tools::DString PartName{"STAY"};
  tools::DString BoltStandard{"4.6XOX"};
  qz_joint_s Joint{};
  StayOptions Options;
  SleeveTableRow RafterSleeveRow{};
  SleeveTableRow* SleeveRow = nullptr;
  ExtendedFirewall* FirewallRow = nullptr;
  qz_weld_parameters_s Weld{};
};
