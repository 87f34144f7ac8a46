// Path texts: combining, normalising, splitting into parent, name and extension.
#include <cctype>
#include <cwctype>
#include <regex>

#include "libfilesystem/tool_filesystem.h"
#include "platform/file_status.h"

// Works on paths as texts: it joins and normalises them, takes them apart, and changes case, trims
// and escapes. Most functions return a new text and leave the disk alone; only the search for a
// path's folder asks whether that folder exists. Joining ends in normalising, so joined paths have
// backslashes only. The functions that cut paths accept both separators, and the extension is
// taken from the file name, so a dot in a folder name doesn't count.
std::string tool_normalize_path(const std::string& path) {
  std::string p(path);
  for (char& c : p)
    if (c == '/') c = '\\';
  // Noted before the runs are shrunk, because the loop below also cuts the leading pair to one
  // backslash; the insert afterwards puts the second one back.
  bool network = p.size() >= 2 && p[0] == '\\' && p[1] == '\\';
  std::string out;
  out.reserve(p.size());
  for (char c : p)
    if (!(c == '\\' && !out.empty() && out.back() == '\\')) out += c;
  if (network) out.insert(out.begin(), '\\');
  return out;
}

std::string tool_combine_path(const std::string& folder, const std::string& name) {
  if (folder.empty()) return tool_normalize_path(name);
  return tool_normalize_path(folder + "\\" + name);
}

bool tool_replace_all(std::string& text, const std::string& what, const std::string& by) {
  // An empty text is found at every position, so the loop would never end.
  if (what.empty()) return false;
  bool any = false;
  size_t pos = 0;
  while ((pos = text.find(what, pos)) != std::string::npos) {
    text.replace(pos, what.size(), by);
    // Steps over the inserted text so that it isn't searched again. Replacing a by ba in "aaa"
    // goes on at 2, 4 and 6 and ends with "bababa".
    pos += by.size();
    any = true;
  }
  return any;
}

tools::DString tool_parent_folder(const tools::DString& path) {
  std::string p(path.c_str());
  for (char& c : p)
    if (c == '/') c = '\\';
  while (!p.empty() && p.back() == '\\') p.pop_back();
  size_t cut = p.rfind('\\');
  // A single part has no parent: "file.txt" gives an empty text.
  if (cut == std::string::npos) return tools::DString("");
  return tools::DString(p.substr(0, cut).c_str());
}

std::string tool_folder_of(const std::string& path) {
  // An existing folder is its own folder; without this test "c:\data" would be cut to "c:" even
  // when it is a folder.
  if (path.empty() || tool_is_directory(path)) return path;
  size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(0, cut);
}

std::string tool_file_name(const std::string& path) {
  size_t cut = path.find_last_of("\\/");
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  return name == "." ? std::string() : name;
}

std::string tool_file_extension(const std::string& path) {
  std::string name = tool_file_name(path);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string tool_remove_extension(const std::string& path) {
  size_t dot = path.rfind('.');
  if (dot == std::string::npos) return path;
  size_t sep = path.rfind('\\');
  if (sep == std::string::npos) sep = path.rfind('/');
  // A dot before the last separator belongs to a folder, so "dir.v2\file" stays whole.
  if (sep != std::string::npos && dot < sep) return path;
  return path.substr(0, dot);
}

std::string tool_to_lower(const std::string& text) {
  std::string out(text);
  // The cast to unsigned char is needed because tolower isn't defined for negative values other
  // than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::u16string tool_to_lower(const std::u16string& text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c < 0xD800 || c > 0xDFFF) c = static_cast<char16_t>(std::towlower(static_cast<wint_t>(c)));
  return out;
}

std::string tool_regex_escape(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  // In the replacement $& stands for the character found, so each special character gets a
  // backslash in front.
  return std::regex_replace(text, special, R"(\$&)");
}

std::string tool_trim_left(const std::string& text, const std::function<bool(char)>& drop) {
  size_t i = 0;
  while (i < text.size() && drop(text[i])) ++i;
  return text.substr(i);
}

std::string tool_trim_right(const std::string& text, const std::function<bool(char)>& drop) {
  size_t n = text.size();
  while (n > 0 && drop(text[n - 1])) --n;
  return text.substr(0, n);
}

std::string tool_trim(const std::string& text, const std::function<bool(char)>& drop) {
  // When every character is dropped, the right side already leaves an empty text and the left side
  // has nothing to do.
  return tool_trim_left(tool_trim_right(text, drop), drop);
}

std::string tool_trim(const std::string& text) {
  return tool_trim(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}
