// The firm's side-rail cladding: the generic class with the firm's data
// provider (manufacturer code 111), its strut positions from "PJRat" and
// "HCSat", its tie-wire ends and finish, and the firm's rules for the number
// of struts, strut and cleat profile names, strut offsets, cleat dimension
// attributes and tie-wire angles.
#pragma once

#include "applications/qelm-ron/cladding/horizontal_cladding.h"
#include "applications/qelm-ron/common/qelmron_data.h"
#include "libJointSub/qz_dynamic_list.h"

class Qelmron_HorizontalCladding : public cr_HorizontalCladding {
 public:
  // Reads "PJRat", "HCSat", "TieType" and "TieFinish" of the macro object.
  explicit Qelmron_HorizontalCladding(int macroId);
  ~Qelmron_HorizontalCladding();

  void ReadWireAttributes(int railCount) override;
  double GetPcrCleatAllowance() override { return PcrCleatAllowance; }
  int GetManufacturerCode() override { return 111; }
  // The settings' name; a "QELM-RON-FN...XP5" cleat gets "A" (facing not 0)
  // or "B".
  void GetCleatName(tools::DString& out, const CladdingCleatData* data, int end, int facing) override;
  // "QELM-RON-FN<length>XP6" when the clear length less StrutEndClearance
  // snaps to one of the firm's strut lengths, else the angle rule.
  void GetStrutProfile(tools::DString& out, double from, double to, const qz_profile_data_s* member,
                       const qz_profile_data_s* cleat) override;
  bool UseBackMarkHoles(int claddingType, int, int, bool, bool flag) override { return claddingType == 1 && flag; }
  // Dim_A and Dim_B, and "Dim_Y" and "Cleat_Angle" too.
  void SetCleatDimensions(int part, geo_point_s* a, geo_point_s* b, int member, double angle) override;
  int GetNumberOfStruts(double bayLength, int* count) override;
  // 1 for every strut when only "HCSat" lists positions, else 1 for the
  // positions it lists.
  int GetStrutCladdingType(int strut) override;
  bool UseStrutPosition(int) override { return true; }
  const char* GetDiagonalStiffenerProfile() override { return "QELM-RON-DIAG-STIFF"; }
  int CheckTieWireAngle(double angle, bool warnOnly) override;
  void ReportTieWireResult(int result) override;
  double GetTopStrutVertOffset(int end, int member, int shortFlag, int cleatKind, int packerPlate,
                               const CladdingCleatData* data) override;
  double SelectCleatZOffset(int, double memberZ, double) override { return memberZ; }
  // "ProfileType0" whatever the cladding type.
  int GetRailProfileType(int claddingType) override;
  ICrData* GetData() override { return &Data; }
  const char* GetTieWireProfile() override { return GetTieRodProfile(); }
  const char* GetTieRodProfile() override { return TieType == 1 ? "QELM-RON-DXFMP" : "QELM-RON-MKP"; }
  double GetTieWireClearance() override { return TieWireClearance; }
  // The firm's tie wires after strut q of n: from the columns at the first
  // and last strut where "Wire" lists the rail position, and between struts
  // where "Wire2" does and the bay has more than two.
  void PlaceStrut(const int columns[2], const int rails[], geo_point_s* points[2][4], geo_point_s* previous[2][4],
                  int n, int q, int flag) override;
  // The generic bolting, then, away from a column, shop bolts either side of
  // the points where tie wires end on the members.
  void BoltCleatToRails(const int pair[2], int end, int cleat, geo_point_s* const points[4], double topGauge,
                        double bottomGauge, int packer, const int codes[4], const char* grade, double diameter,
                        const CladdingCleatData* data) override;

  // The upper strut offset of a column run: "TopStrutVertOffset" plus base
  // when set, else 40 for cladding type 1 up to a depth of 205, else 30.
  double GetTopStrutVertOffsetSetting(double base, int claddingType, double depth);
  // The first of the firm's strut lengths (175, 205, 235, 265, 305, 350)
  // within 1.01 replaces the distance: true; none: false.
  static bool SnapStrutDistance(double* distance);

  int GetWire2Flag(int i) const { return i >= 0 && i < kCladdingWireFlagCount ? Wire2Flags[i] : 0; }
  const qz_dynamic_list_s& GetPjrPositions() const { return PjrPositions; }
  const qz_dynamic_list_s& GetHcsPositions() const { return HcsPositions; }

 private:
  void ReadPositionAttributes();
  void SetTieFinish(int value);

  int MaxStruts = 5;
  int TieType;
  double StrutEndClearance = 6.0;
  Qelmron_Data Data;
  qz_dynamic_list_s PjrPositions{};
  qz_dynamic_list_s HcsPositions{};
  double PcrCleatAllowance = 3.0;
  double TieWireClearance = 8.0;
};
