// ICrData: what the class-based connections ask of a section manufacturer
// (data-table code, joint numbers, names, bolt standards, part profiles, data
// file names, version texts, dimension constants, profile-type lists).
// Qelmron_Data (qelmron_data.h) is the firm's answer. The slot order below is
// the interface's own and stays as it is.
#pragma once

#include "libJointSub/qz_dynamic_list.h"
#include "tools/interface/tool_string.h"

class ICrData {
 public:
  virtual ~ICrData() = default;  // slot 0

  // Slots 1 to 3: true when the part's host profile type code is in the list.
  virtual bool IsProfileTypeInListA(int part_id) = 0;
  virtual bool IsProfileTypeInListC(int part_id) = 0;
  virtual bool IsProfileTypeInListB(int part_id) = 0;
  // Slots 4 to 11: dimension constants in mm.
  virtual double GetClearanceAllowance() = 0;
  virtual double GetStrutOffsetAllowance() = 0;
  virtual double GetSpareLengthA() = 0;
  virtual double GetSpareLengthB() = 0;
  virtual double GetSpareDifferenceA() = 0;
  virtual double GetSpareDifferenceB() = 0;
  virtual double GetSpareLengthC() = 0;
  virtual double GetBoltDiameter() = 0;
  // Slot 12: the sleeve joint's number (with slot 26's prefix, its JointNumber).
  virtual int GetSleeveJointNumber() = 0;
  // Slots 13 to 18: texts owned by the provider, never null.
  virtual const char* GetManufacturerName() = 0;
  virtual const char* GetBoltStandard() = 0;
  virtual const char* GetCountersunkBoltStandard() = 0;
  virtual const char* GetPackerProfile() = 0;
  virtual const char* GetPackerPlateProfile() = 0;
  virtual const char* GetEavesBeamStiffenerProfile() = 0;
  // Slots 19 to 21: copies the caller owns.
  virtual tools::DString GetEavesBeamPackerProfile() = 0;
  virtual tools::DString GetStandardDataFileName() = 0;
  virtual tools::DString GetTransferDataFileName() = 0;
  // Slot 22: owned by the provider, never null.
  virtual const char* GetSpareProfile() = 0;
  // Slots 23 to 25: copies of the application's version texts for file headers.
  virtual tools::DString GetVersionText() = 0;
  virtual tools::DString GetDateText() = 0;
  virtual tools::DString GetBuildText() = 0;
  // Slot 26: this application's joint-number prefix; slot 27: the
  // ManufacturerCode that picks the data tables.
  virtual int GetJointNumberPrefix() = 0;
  virtual int GetManufacturerCode() = 0;
  // Slots 28 to 30: the profile-type lists, owned by the provider.
  virtual const qz_dynamic_list_s* GetProfileTypeListA() = 0;
  virtual const qz_dynamic_list_s* GetProfileTypeListB() = 0;
  virtual const qz_dynamic_list_s* GetProfileTypeListC() = 0;

  // The names the sleeve and cladding stages give three of the slots: the
  // member flange bolts' diameter (slot 11), and the strut packer plates'
  // thickness (slot 5) and extension (slot 6). A firm overrides the slots.
  double GetFlangeBoltDiameter() { return GetBoltDiameter(); }
  double GetPackerPlateThickness() { return GetStrutOffsetAllowance(); }
  double GetPackerPlateExtension() { return GetSpareLengthA(); }
};
