// Data folders of the cold-rolled tables: FileTools holds the two folder
// values the host gives (QZ_PROFDB, QZ_APPLICATIONS) and names each table's
// full path for a manufacturer code. A table is looked for as
//   QZ_PROFDB + "\cr\" + name, else QZ_APPLICATIONS + "\cold_rolled\" + name;
// the Halvane tables carry their settings folder as a prefix of the name
// ("\HalvaneSettings\Cleat.dat"), so two backslashes meet in the path.
// Nothing is cached: each FileTools asks the host again when it is made.
#pragma once

#include "applications/qelm-ron/common/manufacturer_code.h"
#include "tools/interface/tool_string.h"

// Tables with one name, and the name manufacturer code 8 reads in its place
// (null: code 8 reads the first name too): X(function, name, name for code 8).
#define QZ_DATA_TABLE_NAMES(X)                                                                        \
  X(AntiSagFileName, "AntiSag.dat", nullptr)                                                          \
  X(BackmarksFileName, "Backmarks", "\\HalvaneSettings\\Backmarks")                                   \
  X(CleatFileName, "Cleat.dat", "\\HalvaneSettings\\Cleat.dat")                                       \
  X(EavesStanchion1FileName, "EavesStanchion1.dat", "\\HalvaneSettings\\EavesStanchion1.dat")         \
  X(EavesStanchionFileName, "EavesStanchion.dat", "\\HalvaneSettings\\EavesStanchion.dat")            \
  X(ExtendedFirewallFileName, "ExtendedFirewall.dat", "\\HalvaneSettings\\ExtendedFirewall.dat")      \
  X(FirewallCleatsFileName, "FirewallCleats.dat", nullptr)                                            \
  X(FirewallFileName, "Firewall.dat", "\\HalvaneSettings\\Firewall.dat")                              \
  X(FlatAntiSagFileName, "Flat_AntiSag.dat", nullptr)                                                 \
  X(FlatRoofFileName, "FlatRoof.dat", "\\HalvaneSettings\\FlatRoof.dat")                              \
  X(HeavyEndBayFileName, "HEndBay.dat", nullptr)                                                      \
  X(InnerEndBayFileName, "IEndBay.dat", nullptr)                                                      \
  X(CleatHolesPosFileName, "zZcleatHolesPos.dat", "\\HalvaneSettings\\zZcleatHolesPos.dat")           \
  X(NormalRoofFileName, "NormRoof.dat", "\\HalvaneSettings\\NormRoof.dat")                            \
  X(OverlapFileName, "overlap.dat", nullptr)                                                          \
  X(SpecialPurlinFileName, "SpecPurlin.dat", nullptr)                                                 \
  X(StayFileName, "Stay.dat", "\\HalvaneSettings\\Stay.dat")                                          \
  X(StiffenerFileName, "Stiffener.dat", "\\HalvaneSettings\\Stiffener.dat")                           \
  X(StubFileName, "Stub.dat", "\\HalvaneSettings\\Stub.dat")                                          \
  X(PurlinTiesFileName, "purlin_ties.dat", nullptr)                                                   \
  X(WallFileName, "Wall.dat", "\\HalvaneSettings\\Wall.dat")                                          \
  X(ZCleatFileName, "ZCleat.dat", nullptr)

class FileTools {
 public:
  // Asks the host for QZ_PROFDB, then for QZ_APPLICATIONS, copying each value
  // before the next question (an unset variable gives an empty folder).
  FileTools();
  ~FileTools() = default;
  FileTools(const FileTools&) = delete;
  FileTools& operator=(const FileTools&) = delete;

  // The folder value followed by "\cr\" or "\cold_rolled\".
  tools::DString GetProfdbDataFolder() const;
  tools::DString GetApplicationsDataFolder() const;
  // True when the file at the path opens for reading (closed at once).
  static bool CanOpenFile(const char* path);
  // The QZ_PROFDB candidate when that file opens, else the QZ_APPLICATIONS
  // candidate whether or not it exists. Prints nothing.
  tools::DString FindDataFile(const char* name) const;

#define QZ_DECLARE_NAME_FUNCTION(function, name, halvane) tools::DString function(ManufacturerCode code) const;
  QZ_DATA_TABLE_NAMES(QZ_DECLARE_NAME_FUNCTION)
#undef QZ_DECLARE_NAME_FUNCTION

  // The sleeve table and the number of fields its lines must have (24, or 26
  // for the Pellory layout of code 6).
  tools::DString SleeveFileName(ManufacturerCode code, int* fieldCount) const;
  // The restraint table and its field count (11 for codes 3, 10 and 12, else 10).
  tools::DString RestraintFileName(ManufacturerCode code, int* fieldCount) const;
  // Codes 2 and 3 only; any other code gives an empty path.
  tools::DString EavesRestraintFileName(ManufacturerCode code) const;
  tools::DString SideRailFileName(ManufacturerCode code) const;
  tools::DString ReportFileName(ManufacturerCode code) const;
  // QZ_PROFDB followed by "\Fltprops": no second folder, not tested for existence.
  tools::DString FltpropsFileName() const;

 private:
  tools::DString applicationsFolder;
  tools::DString profdbFolder;
};

// Tests only: where FileTools and OpenDataTable ask for host variables
// (the answer as qz_getenv gives it: null when unset). Null restores the host.
using HostVariableSource = const char* (*)(const char* name);
void SetHostVariableSourceForTests(HostVariableSource source);
// The value of a host variable from the current source.
const char* DataFolderVariable(const char* name);
