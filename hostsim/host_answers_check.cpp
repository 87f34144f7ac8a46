// What hostsim will answer, checked before a run; see host_answers_check.h.
#include "hostsim/host_answers_check.h"

#include <filesystem>

#include "platform/file_paths.h"

namespace hostsim {

namespace {

// The fields of the link that carry the host's texts (hostlink/host_commands.def).
constexpr std::size_t kModelFolderField = 1024;  // ucmd_get_database_directory, first text
constexpr std::size_t kDatabaseField = 255;      // ucmd_get_database_directory, second text
constexpr std::size_t kVariableField = 2048;     // ucmdGetEnvironmentVariable, the value

// A long text named by its start and end.
std::string shortened(const std::string& text) {
  return text.size() <= 80 ? text : text.substr(0, 40) + "..." + text.substr(text.size() - 30);
}

std::string not_fitting(const std::string& what, const std::string& text, std::size_t field) {
  if (text.size() <= longest_whole_text(field)) return "";
  return what + " " + shortened(text) + " has " + std::to_string(text.size()) +
         " characters; the process takes at most " + std::to_string(longest_whole_text(field)) +
         " there, and would read it cut";
}

}  // namespace

std::string answer_not_fitting(const Model& m) {
  if (!m.folder().empty()) {
    const std::string why = not_fitting("the model folder", m.resolved_folder(m.folder()), kModelFolderField);
    if (!why.empty()) return why;
    const std::string name = not_fitting("the model's database name", m.database(), kDatabaseField);
    if (!name.empty()) return name;
  }
  for (const auto& kv : m.variables()) {
    std::string value;
    if (!m.host_variable(kv.first, &value)) continue;
    const std::string why = not_fitting("the host variable " + kv.first + " =", value, kVariableField);
    if (!why.empty()) return why;
  }
  return "";
}

std::vector<std::string> missing_data_folders(const Model& m) {
  std::vector<std::string> out;
  for (const auto& kv : m.variables()) {
    std::string value;
    if (!Model::is_folder_variable(kv.first) || !m.host_variable(kv.first, &value) || value.empty()) continue;
    std::error_code ec;
    if (!std::filesystem::is_directory(plat_system_path(value.c_str()), ec))
      out.push_back("the model's data folder " + kv.first + " = " + value +
                    " is no folder here: the process finds no table there");
  }
  return out;
}

}  // namespace hostsim
