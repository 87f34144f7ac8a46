// The stand-in host's profile catalogue: names to host type codes and the ten dimensions of the profile record.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace hostsim {

struct Profile {
  std::string name;
  int type = 0;
  std::array<double, 10> dims{};  // bytes 16, 24, ..., 88 of the profile record
  // An angle drawn as the firm's bent rod cleat (section.h); the host's record does not tell it apart.
  bool bent = false;

  double height() const { return dims[0]; }
  double width() const { return dims[1]; }
};

// A catalogue file holds one entry a line; '#' at the start of a line begins a comment.
//   NAME TYPE d16 d24 d32 d40 d48 [d56 d64 d72 d80 d88]
//   pattern NAME-WITH-% TYPE v16 ... 
//   NAME 2 d16 ... d88 bent          (an angle drawn as the firm's bent rod cleat; also after a pattern's)
// Five dimensions mean the second group mirrors the first. In a pattern every '%' stands for a number in the
// name (digits, optionally with a decimal part); a dimension may then be $1, $2, $3 (the numbers in order),
// $max or $min (of the numbers). "\s" in a name stands for a blank. Exact names win over patterns; patterns
// are tried in file order.
class ProfileCatalogue {
 public:
  // Reads a catalogue file; false with a message naming the file and line on any bad line, or the file when it
  // holds no profile (nothing is kept then).
  bool load(const std::string& path, std::string* error);
  // Adds entries from text in the same format (for tests and embedded defaults).
  bool load_text(const std::string& text, const std::string& origin, std::string* error);

  // The profile of a name; false for a name the catalogue does not know (the host refuses it).
  bool find(const std::string& name, Profile* out) const;

  // Fills a 136-byte profile record the way the host answers: type at 0, dimensions at 16..88; bytes 4..15
  // (reserved and the reference length) and 96..135 are left as the caller had them.
  static void fill_record(const Profile& p, unsigned char* record136);

  size_t size() const { return exact_.size() + patterns_.size(); }

 private:
  struct Entry {
    std::string name;  // for patterns: with '%' placeholders
    int type = 0;
    std::array<std::string, 10> dims;  // numbers or $-tokens
    // The dimensions that are numbers, read once when the line is read (parts ask for their profile often).
    std::array<bool, 10> numeric{};
    std::array<double, 10> number{};
    bool bent = false;
  };
  static constexpr const char* kBentWord = "bent";
  static bool parse_line(const std::string& line, Entry* out, bool* is_pattern, std::string* why);
  static bool match_pattern(const std::string& pattern, const std::string& name, std::vector<double>* numbers);
  static bool resolve(const Entry& e, const std::vector<double>& numbers, Profile* out);

  std::vector<Entry> exact_;
  std::vector<Entry> patterns_;
};

}  // namespace hostsim
