// Lists of names and ';'-separated search paths.
#include <algorithm>
#include <cstring>

#include "libfilesystem/tool_filesystem.h"
#include "libfilesystem/tool_text.h"
#include "platform/file_status.h"
#include "tools/interface/tool_strlist.h"

namespace {

// folder, '\' (left out when the folder ends in one), name.
std::string in_folder(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

// Mode 0 asks only whether the path exists, not whether it can be read or written; folders count
// too.
bool exists(const std::string& path) { return plat_access(path.c_str(), 0) == 0; }

}  // namespace

bool tool_append_to_list(tools::DString& list, const char* item, char separator) {
  if (!item || !*item || separator == 0) return false;
  // The separator goes between items only, so the first one is stored without it.
  if (list.is_empty()) {
    list = item;
  } else {
    list += tools::DString(separator);
    list += tools::DString(item);
  }
  return true;
}

bool tool_split_list(const std::string& text, std::vector<std::string>& list, char separator) {
  return tools::SplitQuoted(text, list, separator) > 0;
}

std::vector<std::string> tool_split(const std::string& text, char separator) {
  // The false leaves empty pieces out: "a;;b;" gives a and b.
  return tools::Split(text, separator, false);
}

int tool_split_to_array(const std::string& text, tools::Array<tools::DString>& array, char separator) {
  std::vector<std::string> pieces;
  int count = tools::SplitQuoted(text, pieces, separator);
  // Pieces go behind what the array already holds, and the count returned covers only those of
  // this text.
  for (const std::string& p : pieces) array.Add(tools::DString(p.c_str()));
  return count;
}

bool tool_split_to_strlist(const char* text, tool_strlist* list) {
  if (!text || !list) return false;
  std::vector<std::string> pieces;
  // Leaves before the list is touched, so a text without pieces keeps the earlier items.
  if (tools::SplitQuoted(text, pieces, ';') == 0) return false;
  for (const std::string& p : pieces) tool_strlist_add(list, p.c_str());
  return true;
}

std::vector<std::string> tool_list_difference(const std::vector<std::string>& list,
                                              const std::vector<std::string>& other) {
  std::vector<std::string> out;
  // Keeps the order of the first list and any repeats in it; {a, b, c, b} less {b} gives {a, c}.
  for (const std::string& item : list)
    if (std::find(other.begin(), other.end(), item) == other.end()) out.push_back(item);
  return out;
}

std::string tool_find_in_folders(const std::vector<std::string>& folders, const std::string& name) {
  for (const std::string& folder : folders) {
    // The result is a normalised path, whatever separators the folder was written with.
    std::string path = tool_combine_path(folder, name);
    if (tool_path_exists(path)) return path;
  }
  return std::string();
}

bool tool_find_file_in_search_path(const char* search_path, const char* name, tools::DString* result) {
  if (!name || !result) return false;
  *result = name;
  // Without a search path the name is tested as it stands, and the result already holds it.
  if (!search_path || !*search_path) return exists(name);
  std::vector<std::string> folders;
  if (tools::SplitQuoted(search_path, folders, ';') == 0) return false;
  for (const std::string& folder : folders) {
    // An empty piece stands for the root of the current drive.
    std::string path = in_folder(folder, name);
    // The first hit wins, so the order of the folders decides between files of the same name.
    // After a miss in all of them the result still holds the bare name.
    if (exists(path)) {
      *result = path.c_str();
      return true;
    }
  }
  return false;
}

std::string tool_find_folder_in_search_path(const std::string& search_path, const std::string& name) {
  std::vector<std::string> folders;
  tools::SplitQuoted(search_path, folders, ';');
  // A closing backslash in the folder only doubles the separator for the test; the folder is
  // returned as the list spells it.
  for (const std::string& folder : folders)
    if (exists(folder + "\\" + name)) return folder;
  return std::string();
}

bool tool_find_folder_in_search_path(const char* search_path, const char* name, tools::DString* folder) {
  if (!search_path || !name) return false;
  std::string found = tool_find_folder_in_search_path(std::string(search_path), std::string(name));
  // An empty text is the sign for a miss, and the caller's folder is then left unchanged.
  if (found.empty()) return false;
  // The output may be null when only the yes or no is wanted.
  if (folder) *folder = found.c_str();
  return true;
}
