// The data-folder rule and the table names per manufacturer code.
#include "applications/qelm-ron/common/file_tools.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "applications/qelm-ron/common/table_file.h"
#include "libJointSub/qz_hostvar.h"
#include "platform/text_mode.h"

namespace {

HostVariableSource g_source = nullptr;

// One row of a name function that chooses among several files.
struct CodeName {
  ManufacturerCode code;
  const char* name;
  int fieldCount;
};

// The row of the code, or the last row (any other code).
template <int N>
const CodeName& Choose(const CodeName (&rows)[N], ManufacturerCode code) {
  for (int i = 0; i + 1 < N; ++i)
    if (rows[i].code == code) return rows[i];
  return rows[N - 1];
}

constexpr int kAnyCode = -1;

const CodeName kSleeveNames[] = {
    {kPelloryCode, "PelloryZSleeve.dat", 26},
    {kQelmronCladdingCode, "QelmronHCSleeve.dat", 24},
    {kHalvaneCladdingCode, "\\HalvaneSettings\\HalvaneHCSleeve.dat", 24},
    {kHalvaneCode, "\\HalvaneSettings\\ZSleeve.dat", 24},
    {kAnyCode, "ZSleeve.dat", 24},
};
const CodeName kRestraintNames[] = {
    {kMordaxCode, "mordax_restraint2.dat", 11},
    {kVnCode, "VN_Restraint2.dat", 11},
    {kKestrowCode, "kest_restraint.dat", 11},
    {kAnyCode, "TERNIK_Restraint.dat", 10},
};
const CodeName kEavesRestraintNames[] = {
    {kTernikCode, "Ternik_EavesRestraint.dat", 0},
    {kMordaxCode, "mordax_EavesRestraint.dat", 0},
    {kAnyCode, nullptr, 0},
};
const CodeName kSideRailNames[] = {
    {kQelmronCode, "Qelmron_Siderail.dat", 0},
    {kQelmronCladdingCode, "Qelmron_Siderail.dat", 0},
    {kTernikCode, "TERNIK_SideRail.dat", 0},
    {kHalvaneCode, "\\HalvaneSettings\\Halvane_Siderail.dat", 0},
    {kHalvaneCladdingCode, "\\HalvaneSettings\\Halvane_Siderail.dat", 0},
    {kVnCode, "VN_SideRail.dat", 0},
    {kKestrowCode, "Kestrow_SideRail.dat", 0},
    {kAnyCode, "TERNIK_SideRail.dat", 0},
};
const CodeName kReportNames[] = {
    {kQelmronCode, "QelmronReport.dat", 0},
    {kQelmronCladdingCode, "QelmronReport.dat", 0},
    {kTernikCode, "TernikReport.dat", 0},
    {kHalvaneCode, "\\HalvaneSettings\\HalvaneReport.dat", 0},
    {kHalvaneCladdingCode, "\\HalvaneSettings\\HalvaneReport.dat", 0},
    {kAnyCode, "TernikReport.dat", 0},
};

}  // namespace

void SetHostVariableSourceForTests(HostVariableSource source) { g_source = source; }

const char* DataFolderVariable(const char* name) { return g_source ? g_source(name) : qz_getenv(name); }

// Each value is copied into its member before the next question overwrites
// the shared answer buffer.
FileTools::FileTools() {
  profdbFolder = DataFolderVariable("QZ_PROFDB");
  applicationsFolder = DataFolderVariable("QZ_APPLICATIONS");
}

tools::DString FileTools::GetProfdbDataFolder() const { return profdbFolder + "\\cr\\"; }

tools::DString FileTools::GetApplicationsDataFolder() const { return applicationsFolder + "\\cold_rolled\\"; }

bool FileTools::CanOpenFile(const char* path) {
  // A pipe or device at a table's name is refused unopened (a pipe would wait for a writer for ever).
  FILE* f = plat_fopen_regular(path, "r");
  if (!f) return false;
  std::fclose(f);
  return true;
}

tools::DString FileTools::FindDataFile(const char* name) const {
  tools::DString first;
  first.format("%s%s", GetProfdbDataFolder().c_str(), name);
  if (CanOpenFile(first.c_str())) return first;
  // A table that is there but does not open (a folder, a link loop) is
  // reported under its own path and reason; the second candidate is named.
  const int error = errno;
  if (error != ENOENT)
    ReportBadTable(first.c_str(), 0, "the table cannot be opened (%s)", std::strerror(error ? error : EIO));
  tools::DString second;
  second.format("%s%s", GetApplicationsDataFolder().c_str(), name);
  return second;
}

#define QZ_DEFINE_NAME_FUNCTION(function, name, halvane)                                  \
  tools::DString FileTools::function(ManufacturerCode code) const {                     \
    const char* forCode8 = halvane;                                                     \
    return FindDataFile(code == kHalvaneCode && forCode8 ? forCode8 : name);            \
  }
QZ_DATA_TABLE_NAMES(QZ_DEFINE_NAME_FUNCTION)
#undef QZ_DEFINE_NAME_FUNCTION

tools::DString FileTools::SleeveFileName(ManufacturerCode code, int* fieldCount) const {
  const CodeName& row = Choose(kSleeveNames, code);
  if (fieldCount) *fieldCount = row.fieldCount;
  return FindDataFile(row.name);
}

tools::DString FileTools::RestraintFileName(ManufacturerCode code, int* fieldCount) const {
  const CodeName& row = Choose(kRestraintNames, code);
  if (fieldCount) *fieldCount = row.fieldCount;
  return FindDataFile(row.name);
}

tools::DString FileTools::EavesRestraintFileName(ManufacturerCode code) const {
  const CodeName& row = Choose(kEavesRestraintNames, code);
  return row.name ? FindDataFile(row.name) : tools::DString();
}

tools::DString FileTools::SideRailFileName(ManufacturerCode code) const {
  return FindDataFile(Choose(kSideRailNames, code).name);
}

tools::DString FileTools::ReportFileName(ManufacturerCode code) const {
  return FindDataFile(Choose(kReportNames, code).name);
}

tools::DString FileTools::FltpropsFileName() const { return profdbFolder + "\\Fltprops"; }
