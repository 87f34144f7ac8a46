// The joint design-file inquiry; see design_file_inquiry.h.
#include "applications/qelm-ron/common/design_file_inquiry.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "applications/qelm-ron/common/part_assembly.h"
#include "applications/qelm-ron/common/table_file.h"
#include "libJointSub/qz_modify.h"
#include "libJointSub/qz_search_path.h"
#include "libJointSub/qz_selection.h"
#include "libJointSub/qz_sub_joints.h"
#include "platform/file_error_text.h"
#include "platform/file_paths.h"
#include "platform/file_replacement.h"
#include "platform/file_status.h"
#include "platform/text_mode.h"

namespace {

constexpr int kJointObjectType = 3;
constexpr std::size_t kLineWidth = 80;
constexpr int kSecondMarkEndsAt = 45;
constexpr int kMaterialWidth = 22;
constexpr int kAssemblyPrefixWidth = 24;
constexpr int kMaxSecondaries = 100;

std::string Format(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string out(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(&out[0], out.size() + 1, format, again);
  va_end(again);
  return out;
}

void Show(const std::string& line) { qz_add_info_text(line.c_str()); }

// What the file says of a member and what the host says of it now.
struct Member {
  bool hasGrade = false;
  std::string grade;  // the part record's material
  bool hasMark = false;
  std::string prefix;    // the assembly's
  long long number = 0;  // position number + start number - 1
};

Member ReadMember(int part_id) {
  Member m;
  qz_part_info_s info;
  std::memset(&info, 0, sizeof info);
  if (qz_select_part(part_id, &info)) {
    char material[kMaterialWidth] = {};
    qz_part_info_text(&info, QZ_PART_INFO_MATERIAL, kMaterialWidth, material, sizeof material);
    m.hasGrade = true;
    m.grade = material;
  }
  vq_assembly_s assembly;
  if (!ReadPartAssembly(part_id, &assembly)) return m;
  m.hasMark = true;
  m.prefix.assign(assembly.prefix, strnlen(assembly.prefix, kAssemblyPrefixWidth - 1));
  m.number = static_cast<long long>(assembly.pos_no) + assembly.start_no - 1;
  return m;
}

// The joint's main part and its first two secondaries, as far as it has them.
struct JointMembers {
  int main_id = 0;
  int secondaries = 0;
  Member members[3];  // main, first secondary, second secondary
};

JointMembers ReadJointMembers(int joint_id) {
  JointMembers j;
  int value = 0, count = 0;
  int ids[kMaxSecondaries] = {};
  qz_get_joint_prim_and_secs(joint_id, &value, &j.main_id, &count, ids);
  j.secondaries = count < 0 ? 0 : count > kMaxSecondaries ? kMaxSecondaries : count;
  j.members[0] = ReadMember(j.main_id);
  for (int k = 0; k < 2 && k < j.secondaries; ++k) j.members[1 + k] = ReadMember(ids[k]);
  return j;
}

// The lines of the design file, 80 characters at a time, without line ends. A design file that leads out of the
// model folder (a link planted at its name) is not read: its contents are not the joint's to show or to write
// back, so it counts as no design file, with a line on standard error. It is read as the data tables are
// (ReadWholeTable): only a plain file of at most kLargestTableBytes, so a pipe at its name never holds the
// inquiry; anything else there (a folder, a pipe, a device) is named on standard error and counts as no design
// file, and the inquiry goes on to the next name.
bool ReadDesignFile(const std::string& path, const std::string& folder, std::vector<std::string>* lines) {
  if (plat_access(path.c_str(), 0) != 0) return false;
  if (!plat_path_within(path.c_str(), folder.c_str())) {
    std::fprintf(stderr, "%s: the design file leads out of the model folder (a link) and is not read\n",
                 path.c_str());
    std::fflush(stderr);
    return false;
  }
  std::string text;
  if (!ReadWholeTable(path.c_str(), "r", &text)) {
    const int error = errno;
    const std::string why = error == EFBIG ? "it is larger than any design file" : plat_file_error_text(error);
    std::fprintf(stderr, "%s: the design file cannot be read (%s); the inquiry goes on without it\n", path.c_str(),
                 why.c_str());
    std::fflush(stderr);
    return false;
  }
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::size_t piece = start;
    do {
      lines->push_back(text.substr(piece, std::min(kLineWidth, end - piece)));
      piece += kLineWidth;
    } while (piece < end);
    start = end + 1;
  }
  return true;
}

// The whitespace-separated words of a text.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

bool HasKey(const std::string& line, const char* key) {
  const std::vector<std::string> words = Words(line);
  return !words.empty() && words[0] == key;
}

// The i-th word after the first ':' ("" when there is none).
std::string GradeWord(const std::string& line, std::size_t i) {
  const std::size_t colon = line.find(':');
  if (colon == std::string::npos) return "";
  const std::vector<std::string> words = Words(line.substr(colon + 1));
  return i < words.size() ? words[i] : "";
}

bool Differs(const Member& m, const std::string& word) { return m.hasGrade && word != m.grade; }

// Only the first two "Grade" lines count; a joint without secondaries stops
// at the first.
bool GradesChanged(const std::vector<std::string>& lines, const JointMembers& j) {
  bool changed = false;
  int seen = 0;
  for (const std::string& line : lines) {
    if (!HasKey(line, "Grade")) continue;
    if (++seen == 1) {
      changed = changed || Differs(j.members[0], GradeWord(line, 0));
      if (j.secondaries == 0) break;
    } else {
      changed = changed || Differs(j.members[1], GradeWord(line, 0));
      if (j.secondaries >= 2) changed = changed || Differs(j.members[2], GradeWord(line, 1));
      break;
    }
  }
  return changed;
}

// A "Mark" line with the marks of the members; kept when one of them is not
// known or it has no ':'.
std::string RebuildMark(const std::string& line, const Member* const* marks, int count) {
  const std::size_t colon = line.find(':');
  if (colon == std::string::npos || count == 0) return line;
  for (int i = 0; i < count; ++i)
    if (!marks[i]->hasMark) return line;
  std::string out = line.substr(0, colon + 1);
  out = Format("%s%10s/%lld", out.c_str(), marks[0]->prefix.c_str(), marks[0]->number);
  if (count > 1) {
    const int width = kSecondMarkEndsAt - static_cast<int>(std::strlen(out.c_str()));
    out = Format("%s%*s/%lld", out.c_str(), width, marks[1]->prefix.c_str(), marks[1]->number);
  }
  // Cut so that the next inquiry reads it as one line again.
  if (out.size() > kLineWidth) out.resize(kLineWidth);
  return out;
}

std::vector<std::string> RewriteMarks(const std::vector<std::string>& lines, const JointMembers& j) {
  std::vector<std::string> out;
  int seen = 0;
  for (const std::string& line : lines) {
    if (!HasKey(line, "Mark")) {
      out.push_back(line);
      continue;
    }
    const Member* marks[2] = {&j.members[0], nullptr};
    int count = 1;
    if (++seen > 1) {
      marks[0] = &j.members[1];
      marks[1] = &j.members[2];
      count = j.secondaries == 0 ? 0 : j.secondaries == 1 ? 1 : 2;
    }
    out.push_back(RebuildMark(line, marks, count));
  }
  return out;
}

// Whether the design file can be opened for writing, without changing it.
bool OpensForWriting(const std::string& path) {
  if (plat_access(path.c_str(), 2) != 0) return false;
  FILE* f = plat_fopen_regular(path.c_str(), "r+");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// The new text replaces the design file only once complete (the safe writer,
// platform/file_replacement.h), so a failure on the way leaves the old text
// whole and a link at its name is never written through.
void ReplaceDesignFile(const std::string& path, const std::vector<std::string>& lines) {
  if (!OpensForWriting(path)) {
    std::fprintf(stderr, "%s: the design file cannot be opened for writing and keeps its text\n", path.c_str());
    std::fflush(stderr);
    return;
  }
  PlatFileReplacement file(path, PlatFileReplacement::Named::kByProcess);
  FILE* f = file.stream();
  bool written = f != nullptr;
  for (const std::string& line : lines)
    written = written && std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fputc('\n', f) != EOF;
  if (written && file.commit()) return;
  std::fprintf(stderr, "%s: the design file keeps its text: %s\n", path.c_str(),
               file.error().empty() ? "it could not be written" : file.error().c_str());
  std::fflush(stderr);
}

}  // namespace

int InquireJointDesignInfo(int id, int type) {
  if (type != kJointObjectType) return 1;
  char folder[QZ_DATABASE_DIRECTORY_SIZE] = {};
  char database[QZ_DATABASE_SECOND_SIZE] = {};
  qz_get_database_directory(folder, database);
  std::string path = Format("%s/DesignFiles/j%i.dat", folder, id);
  std::vector<std::string> lines;
  if (!ReadDesignFile(path, folder, &lines)) {
    path = Format("%s/j%i.txt", folder, id);
    if (!ReadDesignFile(path, folder, &lines)) {
      Show("");
      Show(Format("No Design Information for Joint %i.", id));
      return 1;
    }
  }
  const JointMembers joint = ReadJointMembers(id);
  if (GradesChanged(lines, joint)) {
    Show("");
    Show("One or More members has changed grade.");
    Show("");
    Show("Joint Must Be reapplied");
    return 1;
  }
  if (qz_numbering_up_to_date(joint.main_id) == 0) {
    Show("");
    Show("Numbering Not Up to date.");
  }
  Show("");
  const std::vector<std::string> rewritten = RewriteMarks(lines, joint);
  for (const std::string& line : rewritten) Show(line);
  ReplaceDesignFile(path, rewritten);
  return 1;
}
