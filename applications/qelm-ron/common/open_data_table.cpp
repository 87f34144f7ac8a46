// The two forms of opening a data table; see open_data_table.h.
#include "applications/qelm-ron/common/open_data_table.h"

#include <cerrno>
#include <cstdio>

#include "applications/qelm-ron/common/file_tools.h"

const char kCanNotFindLine[] = "Can Not find QZ_PROFDB or QZ_APPLICATIONS\n";
const char kCanNotFindInLine[] = "Can Not find in QZ_PROFDB or QZ_APPLICATIONS\n";

namespace {

// One folder of the older form: prints (unless silent) and tries folder + suffix + name.
bool TryFolder(const char* variable, const char* suffix, const char* name, TableFile* table, bool* tried,
               bool silent) {
  const char* value = DataFolderVariable(variable);
  if (!value) return false;
  *tried = true;
  // A copy of its own: the shared answer buffer of the host is never written.
  const tools::DString path = tools::DString(value) + suffix + name;
  if (!silent) {
    std::printf("File Name = %s\n", path.c_str());
    std::fflush(stdout);
  }
  if (table->Open(path.c_str())) return true;
  // A table that is there but does not open (a folder, a link loop) is
  // reported under its own path, with its own reason, before the next is tried.
  if (table->OpenError() != ENOENT) table->ReportNotOpened();
  return false;
}

bool OpenOlderForm(const char* name, TableFile* table, bool silent, const char* notFoundLine) {
  bool tried = false;
  if (TryFolder("QZ_PROFDB", "\\cr\\", name, table, &tried, silent)) return true;
  if (TryFolder("QZ_APPLICATIONS", "\\cold_rolled\\", name, table, &tried, silent)) return true;
  if (notFoundLine) {
    std::fputs(notFoundLine, stdout);
    std::fflush(stdout);
  }
  if (tried && table->OpenError() == ENOENT)
    table->ReportNotOpened();
  else if (!tried)
    ReportBadTable(name, 0, "no data folder is set (QZ_PROFDB, QZ_APPLICATIONS)");
  return false;
}

}  // namespace

bool OpenDataTable(const char* name, TableFile* table, const char* notFoundLine) {
  return OpenOlderForm(name, table, false, notFoundLine);
}

bool OpenDataTableSilently(const char* name, TableFile* table) {
  return OpenOlderForm(name, table, true, kCanNotFindLine);
}

bool OpenDataTableUnseen(const char* name, TableFile* table) { return OpenOlderForm(name, table, true, nullptr); }

bool OpenManufacturerTable(const tools::DString& path, TableFile* table, const char* notFoundLine) {
  if (path.length() == 0) {
    std::fputs(notFoundLine, stdout);
    std::fflush(stdout);
    return false;
  }
  std::printf("\bFile Name = %s\n", path.c_str());
  std::fflush(stdout);
  if (table->Open(path.c_str())) return true;
  table->ReportNotOpened();
  return false;
}

bool OpenManufacturerTableWhenPresent(const tools::DString& path, TableFile* table) {
  if (!table->Open(path.c_str())) {
    table->ReportNotOpened();
    return false;
  }
  std::printf("\bFile Name = %s\n", path.c_str());
  std::fflush(stdout);
  return true;
}
