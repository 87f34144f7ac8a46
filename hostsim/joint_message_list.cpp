// Looking up the joint message list: one table of rows, searched by number and entry.
#include "hostsim/joint_message_list.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace hostsim {

namespace {

// Finds the text for a joint message by its number and by the requests that may have shown it.
// Each row pairs a number with a space-separated list of entry keys, and a number may have several
// rows. shown_message_text asks the model's dictionary first and searches the rows only for the
// group "joint" and a well-formed key.
struct Row {
  int number;
  const char* entries;
  const char* text;
};

const Row kRows[] = {
#define JOINT_MESSAGE(number, entries, text) {number, entries, text},
#include "hostsim/joint_message_list.def"
#undef JOINT_MESSAGE
};

bool names_entry(const char* entries, const std::string& key) {
  std::istringstream in(entries);
  std::string word;
  // Compares whole words, so the key j1 does not match a row listed for j10.
  while (in >> word)
    if (word == key) return true;
  return false;
}

}  // namespace

std::string entry_key(bool macro, int number) {
  // Drops the prefix part: 30001042 becomes 1042 and gives d42, while exactly 1000 still counts as
  // a joint and gives j1000.
  const int n = number % 10000000;
  if (macro) return "m" + std::to_string(n);
  return n > 1000 ? "d" + std::to_string(n - 1000) : "j" + std::to_string(n);
}

bool joint_message_number(const std::string& key, int* number) {
  const std::string prefix = "joint_msg_";
  if (key.compare(0, prefix.size(), prefix) != 0 || key.size() == prefix.size()) return false;
  char* end = nullptr;
  const long n = std::strtol(key.c_str() + prefix.size(), &end, 10);
  // Trailing characters or a value outside the int range refuse the key, and number is then left
  // unwritten.
  if (*end != '\0' || n < -2147483647L - 1 || n > 2147483647L) return false;
  *number = static_cast<int>(n);
  return true;
}

std::string listed_message_text(int number, const std::vector<std::string>& entries) {
  // The entries form the outer loop, so their order decides and not the order of the rows.
  for (const std::string& key : entries)
    for (const Row& r : kRows)
      if (r.number == number && names_entry(r.entries, key)) return r.text;
  const Row* first = nullptr;
  for (const Row& r : kRows) {
    if (r.number != number) continue;
    // A "*" row wins even over earlier rows of the number, so first serves only after the whole
    // table has been searched.
    if (std::strcmp(r.entries, "*") == 0) return r.text;
    if (!first) first = &r;
  }
  return first ? first->text : std::string();
}

std::string shown_message_text(const Model& model, const std::string& group, const std::string& key,
                               const std::vector<std::string>& entries) {
  if (const std::string* own = model.translation(group, key)) return *own;
  int number = 0;
  return group == "joint" && joint_message_number(key, &number) ? listed_message_text(number, entries)
                                                                : std::string();
}

}  // namespace hostsim
