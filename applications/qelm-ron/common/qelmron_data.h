// Qelmron_Data: the firm's data provider. Every value is fixed at
// construction except the manufacturer code (1; the sleeve joint and the
// side-rail cladding set 111). Firm classes hold one by value and hand it to
// their generic base as its ICrData. Not copyable: it owns its lists.
#pragma once

#include "applications/qelm-ron/common/cr_data.h"

// Answers the generic code's questions about sizes, profile names, data files and part types by
// overriding the getters of ICrData. The inline getters return literals or read the members
// initialised below, and the remaining ones are defined out of line. A const char* taken from a
// member points into this object and must not be used after it is destroyed, while a DString
// result is a value the caller keeps.
class Qelmron_Data : public ICrData {
 public:
  Qelmron_Data();
  ~Qelmron_Data() override;
  Qelmron_Data(const Qelmron_Data&) = delete;
  Qelmron_Data& operator=(const Qelmron_Data&) = delete;

  // Stores the code without checking it. Among the inline getters only GetManufacturerCode reads
  // it, so a call here changes no size, name or list pointer.
  void SetManufacturerCode(int code) { manufacturerCode = code; }

  // Takes a part id, not a type code. The tests expect false from all three membership queries for
  // id 0 and for an id no part has.
  bool IsProfileTypeInListA(int part_id) override;
  bool IsProfileTypeInListC(int part_id) override;
  bool IsProfileTypeInListB(int part_id) override;
  double GetClearanceAllowance() override { return clearanceAllowance; }
  double GetStrutOffsetAllowance() override { return strutOffsetAllowance; }
  double GetSpareLengthA() override { return spareLengthA; }
  double GetSpareLengthB() override { return spareLengthA; }
  // Worked out from two members at each call: 36.0 - 12.0 = 24.0. Changing the bolt diameter
  // therefore moves both differences too.
  double GetSpareDifferenceA() override { return spareBaseLength - boltDiameter; }
  double GetSpareDifferenceB() override { return spareBaseLength - boltDiameter; }
  double GetSpareLengthC() override { return spareLengthC; }
  double GetBoltDiameter() override { return boltDiameter; }
  int GetSleeveJointNumber() override { return sleeveJointNumber; }
  const char* GetManufacturerName() override { return "QELMRON"; }
  const char* GetBoltStandard() override;
  const char* GetCountersunkBoltStandard() override;
  const char* GetPackerProfile() override { return packerProfile.c_str(); }
  const char* GetPackerPlateProfile() override { return packerPlateProfile.c_str(); }
  const char* GetEavesBeamStiffenerProfile() override { return eavesBeamStiffenerProfile.c_str(); }
  tools::DString GetEavesBeamPackerProfile() override { return eavesBeamPackerProfile; }
  tools::DString GetStandardDataFileName() override { return "QelmronStandard.dat"; }
  tools::DString GetTransferDataFileName() override { return "QELM-RONTransfer.dat"; }
  const char* GetSpareProfile() override { return spareProfile.c_str(); }
  tools::DString GetVersionText() override;
  tools::DString GetDateText() override;
  tools::DString GetBuildText() override;
  int GetJointNumberPrefix() override { return jointNumberPrefix; }
  int GetManufacturerCode() override { return manufacturerCode; }
  // Hands out the address of a member, so the caller neither owns nor frees the list and must drop
  // the pointer before the provider goes.
  const qz_dynamic_list_s* GetProfileTypeListA() override { return &profileTypesA; }
  const qz_dynamic_list_s* GetProfileTypeListB() override { return &profileTypesB; }
  const qz_dynamic_list_s* GetProfileTypeListC() override { return &profileTypesC; }

 private:
  int sleeveJointNumber = 120;
  double boltDiameter = 12.0;
  double spareBaseLength = 36.0;
  double spareLengthC = 6.0;
  double strutOffsetAllowance = 8.0;
  double clearanceAllowance = 8.0;
  double spareLengthA = 30.0;
  tools::DString packerProfile{"QELM-RON-GG"};
  tools::DString eavesBeamStiffenerProfile{"QELM-RON-AKL"};
  tools::DString spareProfile;
  tools::DString boltStandard;             // empty: "4.6XOX"
  tools::DString countersunkBoltStandard;  // empty: "4.6CSK"
  tools::DString eavesBeamPackerProfile{"QELM-RON-AK-PACKER"};
  tools::DString packerPlateProfile{"QELM-RON-GG"};
  int jointNumberPrefix = 23;
  int manufacturerCode = 1;
  // The braces zero the three lists before the constructor body runs, so it never starts from
  // indeterminate contents.
  qz_dynamic_list_s profileTypesA{};
  qz_dynamic_list_s profileTypesB{};
  qz_dynamic_list_s profileTypesC{};
};
