// Folder listings by wildcard or regular expression over the directory handles.
#include <cstring>
#include <regex>
#include <set>

#include "libfilesystem/tool_filesystem.h"
#include "libfilesystem/tool_sys_io.h"
#include "libfilesystem/tool_text.h"
#include "tools/interface/tool_pattern.h"

namespace {

// Calls visit for every entry of the folder but "." and "..", in listing order.
template <class Visit>
bool for_each_entry(const std::string& folder, Visit visit) {
  tool_dir_s* dir = tool_opendir(folder.c_str());
  // A folder that can't be opened is told apart from an empty one, which gives true without a
  // single visit.
  if (!dir) return false;
  while (tool_dirent_s* e = tool_readdir(dir))
    if (!tool_is_dot_entry(e->name)) visit(e->name);
  tool_closedir(dir);
  return true;
}

// Looks through the whole array for each name, so the cost of collecting grows with the square of
// the number of names.
bool array_contains(tools::Array<tools::DString>& names, const std::string& name) {
  for (int i = 0; i < names.GetSize(); ++i)
    if (names[i] == name.c_str()) return true;
  return false;
}

}  // namespace

std::vector<std::string> tool_list_folder(const std::string& folder, const std::string& wildcard) {
  std::vector<std::string> names;
  for_each_entry(folder, [&](const char* name) {
    // The match ignores case: "*.dat" also takes "Purlin.DAT". The name is kept as the folder
    // spells it.
    if (tool_strmatch(wildcard.c_str(), name, 1)) names.push_back(name);
  });
  return names;
}

std::vector<std::string> tool_list_subfolders(const std::string& folder) {
  std::vector<std::string> names;
  for_each_entry(folder, [&](const char* name) {
    // The name is joined to its folder first; alone it would be looked up from the current
    // directory.
    if (tool_is_directory(tool_combine_path(folder, name))) names.push_back(name);
  });
  return names;
}

std::vector<std::string> tool_list_folder_regex(const std::string& folder, const std::string& regex) {
  std::vector<std::string> names;
  std::regex re;
  try {
    // The expression is read once, before the folder is opened, and then serves for every entry.
    re.assign(regex);
  } catch (const std::regex_error&) {
    // An expression that can't be read matches nothing.
    return names;
  }
  for_each_entry(folder, [&](const char* name) {
    // The whole name has to match, in lower case, so an expression with a capital letter such as
    // "P.*" finds nothing. The name is added in its own spelling.
    if (std::regex_match(tool_to_lower(name), re)) names.push_back(name);
  });
  return names;
}

std::vector<std::string> tool_list_files_regex(const std::string& folders, const std::string& regex) {
  // The set sorts the names and merges equal ones from different folders.
  std::set<std::string> all;
  std::vector<std::string> list;
  tools::SplitQuoted(folders, list, ';');
  for (const std::string& folder : list)
    for (const std::string& name : tool_list_folder_regex(folder, regex)) all.insert(tool_to_lower(name));
  return std::vector<std::string>(all.begin(), all.end());
}

bool tool_collect_files(const std::string& folders, const std::string& wildcard,
                        tools::Array<tools::DString>& names) {
  std::vector<std::string> list;
  tools::SplitQuoted(folders, list, ';');
  bool any = false;
  for (const std::string& folder : list) {
    for_each_entry(folder, [&](const char* name) {
      if (!tool_strmatch(wildcard.c_str(), name, 1)) return;
      // Set before the check for repeats, so a match counts even when its name is already in the
      // array.
      any = true;
      std::string lower = tool_to_lower(name);
      if (!array_contains(names, lower)) names.Add(tools::DString(lower.c_str()));
    });
  }
  return any;
}

int tool_collect_files_with_times(const std::string& folder, const std::string& wildcard,
                                  tools::Array<tools::DString>& names, tools::Array<int64_t>& times) {
  for_each_entry(folder, [&](const char* name) {
    // A repeated name is skipped before either array grows, which keeps names[i] and times[i] on
    // the same file.
    if (!tool_strmatch(wildcard.c_str(), name, 1) || array_contains(names, name)) return;
    names.Add(tools::DString(name));
    times.Add(tool_file_mtime(tool_combine_path(folder, name).c_str()));
  });
  // Counts the entries of earlier calls too, not just the new ones.
  return names.GetSize();
}
