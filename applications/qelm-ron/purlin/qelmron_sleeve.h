// The firm's sleeve joint (joint 120): the firm's sleeve and stay classes
// over the generic ones, with the firm's data provider, cleat names by rail
// depth and size number, cleat length, finish codes, two input checks and
// the orientation tolerance.
#pragma once

#include "applications/qelm-ron/common/qelmron_data.h"
#include "applications/qelm-ron/purlin/sleeve_class.h"
#include "applications/qelm-ron/purlin/sleeve_stay.h"

class Qelmron_Stay : public cr_Stay {
 public:
  Qelmron_Stay(const qz_joint_s* joint, qz_weld_parameters_s weld, qz_joint_parameters_s parameters);
  double GetDefaultPlateThickness() override { return plateThickness; }
  double GetDefaultCleatLength() override { return cleatSize; }
  ICrData* GetData() override { return &data; }

 private:
  double cleatSize = 60.0;
  double plateThickness = 10.0;
  Qelmron_Data data;
};

class Qelmron_Sleeve : public cr_Sleeve {
 public:
  Qelmron_Sleeve(qz_joint_s* joint, qz_weld_parameters_s weld, qz_joint_parameters_s parameters);
  ~Qelmron_Sleeve() override;

  tools::DString GetCleatProfileUnequalDepths() override;
  tools::DString GetCleatProfileEqualDepths() override;
  bool CheckInput() override;
  bool CheckSectionLimits(double height, double gap, double standardDrop) override;
  bool CheckPurlinOrientation() override;
  bool ResolveCleatLength() override;
  void PrepareStay() override;
  bool InitialiseFromRecord(qz_joint_parameters_s parameters) override;
  ICrData* GetData() override { return &data; }
  cr_Stay* GetStay() override { return stay; }
  bool CopyStayOptions(qz_joint_s* joint) override;

  void SetTolerance(double value) { tolerance = value; }
  double GetTolerance() const { return tolerance; }
  int GetStayKind() const { return stayKind; }
  // 205, 235, 265, 305 or 350 when the depth lies within 1.01 of it (the
  // first that does); false and the depth unchanged otherwise.
  static bool SnapRailDepth(double* depth);
  // 8, 10 or 12 for the cleat size option 0, 1 or anything else.
  int GetSleeveSizeNumber() const;
  // Finish value 2 gives finish code 2, 3 gives 4, anything else 3.
  void SetFinishFromRecord(int value);

 private:
  Qelmron_Data data;
  Qelmron_Stay* stay = nullptr;
  double tolerance = 1.01;
  int stayKind = 1;
};

// The joint-120 entry of the one-bolt-record table (the two-bolt and
// bolt-list tables' entries of number 120 make nothing and answer 0).
int SleeveJoint120(qz_joint_s* joint, qz_joint_parameters_s parameters, qz_screw_parameters_s bolt,
                   qz_weld_parameters_s weld);
