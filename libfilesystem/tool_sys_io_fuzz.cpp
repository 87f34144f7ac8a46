// Fuzz target: arbitrary file contents (plain, or turned into a damaged gzip
// stream) read through the file layer's character, line and comparison
// readers, and arbitrary text through the splitters and the value reader.
// The first byte chooses the comment flags, keep-empty and the gzip form.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "libfilesystem/tool_sys_io.h"
#include "libfilesystem/tool_text.h"
#include "platform/child_process.h"
#include "platform/file_status.h"
#include "tools/interface/tool_memory.h"

namespace {

std::string g_folder;
std::string g_file;

void remove_scratch() {
  std::remove(g_file.c_str());
  plat_rmdir(g_folder.c_str());
}

// One file in a folder of this process's own, removed at exit.
const std::string& scratch_file() {
  if (g_file.empty()) {
    std::string tmpl = plat_make_temp_folder("qz_fuzz");
    if (tmpl.empty()) abort();
    g_folder = tmpl;
    g_file = tmpl + "/input.dat";
    atexit(remove_scratch);
  }
  return g_file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  int mode = data[0];
  std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string& path = scratch_file();

  FILE* out = fopen(path.c_str(), "wb");
  if (!out) return 0;
  if (mode & 0x10) {
    // A gzip header followed by the input: zlib meets whatever follows.
    static const unsigned char header[] = {31, 139, 8, 0, 0, 0, 0, 0, 0, 3};
    fwrite(header, 1, sizeof header, out);
  }
  fwrite(body.data(), 1, body.size(), out);
  fclose(out);

  TOOL_FILE* f = tool_fopen(path.c_str(), (mode & 0x20) ? "rb" : "r");
  if (f) {
    char* line = (mode & 0x40) ? static_cast<char*>(tool_calloc(4, "fuzz", __LINE__)) : nullptr;
    int guard = 0;
    while ((line = tool_read_logical_line(f, line, mode & 7, (mode >> 3) & 1)) != nullptr && ++guard < 100000) {
    }
    tool_free(line, "fuzz", __LINE__);
    tool_ferror(f);
    tool_sys_io_close(&f);
  }
  tool_file_size_by_reading(path.c_str());
  tool_compare_files(path.c_str(), path.c_str());

  std::vector<std::string> pieces;
  tools::SplitQuoted(body, pieces, (mode & 0x80) ? ' ' : ',');
  tools::Split(body, ';', mode & 1);
  tools::DString value;
  tools::ExtractValue(tools::DString(body.c_str()), "name", value, " ;");
  return 0;
}
