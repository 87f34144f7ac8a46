// The stay of a sleeve joint: a flat bar from a plate or cleat on the rafter
// up to the purlin, on one or both sides of the rafter. The sleeve owns it,
// fills its options while it reads its own record and runs it last. The
// firm's stay (Qelmron_Stay) supplies the data provider and two defaults.
//
// So far the stay takes the sleeve's inputs and answers for Mode 0 (no stay);
// any other Mode also makes no stay yet.
#pragma once

#include "applications/qelm-ron/common/cr_data.h"
#include "applications/qelm-ron/common/table_records.h"
#include "libJointSub/qz_joint_records.h"
#include "tools/interface/tool_string.h"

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
  tools::DString GetCleatKey() const { return CleatKey; }
  int GetMode() const { return Mode; }
  void SetMode(int mode) { Mode = mode; }
  int GetHaunchSearchOff() const { return HaunchSearchOff; }
  double GetPlateThickness() const { return PlateThickness; }
  double GetPlateWidth() const { return PlateWidth; }
  double GetPlateDepth() const { return PlateDepth; }
  double GetStayPosition() const { return StayPosition; }
  double GetHalfWidthValue() const { return HalfWidthValue; }
  double GetHalfDepthValue() const { return HalfDepthValue; }
  double GetPlateExtra() const { return PlateExtra; }
  double GetCleatLength() const { return CleatLength; }
  double GetBoltDiameter() const { return BoltDiameter; }
  Stay* StayRow() { return &StayRow_; }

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
  bool GetFirewall() const { return Firewall; }

  // Takes the sleeve's inputs; with Mode 0 answers true at once, no stay.
  virtual bool InitialiseStay(SleeveTableRow* sleeveRow, ExtendedFirewall* firewallRow, int rafter, int purlin1,
                              int purlin2, bool firewall);
  virtual double GetDefaultPlateThickness() = 0;
  virtual double GetDefaultCleatLength() = 0;
  virtual ICrData* GetData() = 0;

 private:
  int PartInteger = 99;
  int JointObjectId = 0;
  int SleevePartId = 0;
  int RafterId = 0, PurlinId1 = 0, PurlinId2 = 0;
  int SleeveStayBolts[2] = {0, 0};
  int SecondaryCount = 0;
  bool Firewall = false;
  tools::DString BoltStandard{"4.6XOX"};
  qz_joint_s Joint{};
  StayOptions Options;
  SleeveTableRow* SleeveRow = nullptr;
  ExtendedFirewall* FirewallRow = nullptr;
  qz_weld_parameters_s Weld{};
};
