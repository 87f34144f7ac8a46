// Text files read line by line with comments and surrounding white space removed.
#include <sstream>

#include "libfilesystem/tool_filesystem.h"
#include "libfilesystem/tool_sys_io.h"

std::string tool_read_line(std::istream& in, int flags) {
  std::string line;
  do {
    if (!std::getline(in, line)) {
      line.clear();
      break;
    }
    if (flags & 1) {
      size_t open = line.find("/*");
      if (open != std::string::npos) {
        size_t close = line.find("*/", open + 2);
        line.erase(open, close == std::string::npos ? std::string::npos : close + 2 - open);
      }
    }
    if (flags & 2) {
      size_t cut = line.find("//");
      if (cut != std::string::npos) line.erase(cut);
    }
    if (flags & 4) {
      size_t cut = line.find('#');
      if (cut != std::string::npos) line.erase(cut);
    }
    line = tool_trim(line);
  } while (line.empty() && in.good());
  return line;
}

// Loads the whole file into memory first, then parses it with no flags, so comments stay in the
// lines while blank lines are dropped. A file that cannot be opened gives an empty list, just as
// an empty file does.
std::vector<std::string> tool_read_lines(const std::string& path) {
  std::vector<std::string> lines;
  // Through the file layer: Windows paths, text mode and gzip files.
  TOOL_FILE* f = tool_fopen(path.c_str(), "r");
  if (!f) return lines;
  std::string text;
  char buf[16384];
  size_t n;
  while ((n = tool_fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  tool_fclose(f);
  std::istringstream in(text);
  for (;;) {
    std::string line = tool_read_line(in, 0);
    if (line.empty()) break;
    lines.push_back(line);
  }
  return lines;
}
