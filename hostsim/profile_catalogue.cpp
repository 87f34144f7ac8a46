// Reading the profile catalogue and answering profile names as the host does.
#include "hostsim/profile_catalogue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "hostsim/host_conventions.h"
#include "hostsim/text_file.h"

namespace hostsim {

namespace {

// Fields of a line are split at blanks, so a name writes its own blank as "\s": "A\sB" becomes "A
// B". Any other backslash is kept.
std::string unescape_name(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 's') {
      out += ' ';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The whole text must be one finite number, so "10mm" and "inf" fail. v may be null when only the
// test is wanted.
bool is_number(const std::string& s, double* v) {
  if (s.empty()) return false;
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  if (end == s.c_str() || *end != '\0' || !std::isfinite(d)) return false;
  if (v) *v = d;
  return true;
}

bool is_token(const std::string& s) {
  return s == "$1" || s == "$2" || s == "$3" || s == "$max" || s == "$min";
}

}  // namespace

bool ProfileCatalogue::parse_line(const std::string& line, Entry* out, bool* is_pattern, std::string* why) {
  std::istringstream in(line);
  std::vector<std::string> f;
  std::string w;
  while (in >> w) f.push_back(w);
  *is_pattern = false;
  // Taken off before the fields are counted, so a bent entry has the same 12 fields as any other
  // with ten dimensions.
  out->bent = !f.empty() && f.back() == kBentWord;
  if (out->bent) f.pop_back();
  size_t i = 0;
  if (!f.empty() && f[0] == "pattern") {
    *is_pattern = true;
    i = 1;
  }
  // Counts without the keyword: 7 is a name, a type and five dimensions, 12 the same with ten.
  size_t n = f.size() - i;
  // A word before a name that is not "pattern" (a misspelt keyword): the type code then stands third.
  if (!*is_pattern && (f.size() == 8 || f.size() == 13) && !is_number(f[1], nullptr) && is_number(f[2], nullptr)) {
    *why = "unknown key '" + f[0] + "' (an entry is NAME TYPE d16 ... or pattern NAME TYPE d16 ...)";
    return false;
  }
  if (n != 7 && n != 12) {
    *why = "expected a name, a type and 5 or 10 dimensions, got " + std::to_string(n) + " fields";
    return false;
  }
  out->name = unescape_name(f[i]);
  // Read as a double so that a code such as 2.5 or one too large for an int can be told and
  // refused, not cut short.
  double t = 0;
  // Checked before the conversion: a code outside int has no int value.
  if (!is_number(f[i + 1], &t) || t < 1 || t > std::numeric_limits<int>::max() || t != std::floor(t)) {
    *why = "bad type code '" + f[i + 1] + "'";
    return false;
  }
  out->type = static_cast<int>(t);
  for (size_t k = 0; k < n - 2; ++k) {
    const std::string& d = f[i + 2 + k];
    out->numeric[k] = is_number(d, &out->number[k]);
    // A token is accepted only in a pattern, since an exact name yields no numbers to put in its
    // place.
    bool ok = out->numeric[k] || (*is_pattern && is_token(d));
    if (!ok) {
      *why = "bad dimension '" + d + "'";
      return false;
    }
    out->dims[k] = d;
  }
  // Positions 0 to 4 are copied to 5 to 9 with their parsed values, so resolve() can always read
  // ten.
  if (n == 7)
    for (int k = 0; k < 5; ++k) {
      out->dims[5 + k] = out->dims[k];
      out->numeric[5 + k] = out->numeric[k];
      out->number[5 + k] = out->number[k];
    }
  if (out->bent && (out->type != 2 || n != 12)) {
    *why = "'bent' ends only an angle's entry (type 2) with 10 dimensions";
    return false;
  }
  if (out->name.size() >= 60) {
    *why = "name longer than 59 characters";
    return false;
  }
  return true;
}

bool ProfileCatalogue::load_text(const std::string& text, const std::string& origin, std::string* error) {
  // Entries are gathered here and added only after the last line has been read, so a bad line
  // leaves the catalogue as it was.
  std::vector<Entry> exact, patterns;
  std::istringstream in(text);
  std::string line;
  int lineno = 0;
  while (std::getline(in, line)) {
    ++lineno;
    // getline leaves the carriage return of a Windows line end in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    Entry e;
    bool pattern = false;
    std::string why;
    if (!parse_line(line, &e, &pattern, &why)) {
      if (error) *error = origin + ":" + std::to_string(lineno) + ": " + why;
      return false;
    }
    (pattern ? patterns : exact).push_back(e);
  }
  exact_.insert(exact_.end(), exact.begin(), exact.end());
  patterns_.insert(patterns_.end(), patterns.begin(), patterns.end());
  return true;
}

bool ProfileCatalogue::load(const std::string& path, std::string* error) {
  std::string text;
  if (!read_text_file(path, "profile catalogue", kLargestCatalogueBytes, &text, error)) return false;
  // Read into a catalogue of its own, so that the check for an empty file counts this file's
  // entries and not those loaded earlier.
  ProfileCatalogue read;
  if (!read.load_text(text, path, error)) return false;
  // Without a profile every part of every model would be refused, each as a profile of its own unknown.
  if (read.size() == 0) {
    if (error)
      *error = path + ": the profile catalogue holds no profile (a line \"NAME TYPE d16 d24 d32 d40 d48 ...\" each, "
               "hostsim/profile_catalogue.h)";
    return false;
  }
  exact_.insert(exact_.end(), read.exact_.begin(), read.exact_.end());
  patterns_.insert(patterns_.end(), read.patterns_.begin(), read.patterns_.end());
  return true;
}

// Each '%' takes as many digits as it can and never gives any back. A dot joins the number only
// when a digit follows it: "PL10.5*100" against "PL%*%" gives 10.5 and 100. The whole name must be
// used up, so trailing text is no match.
bool ProfileCatalogue::match_pattern(const std::string& pattern, const std::string& name, std::vector<double>* numbers) {
  size_t pi = 0, ni = 0;
  numbers->clear();
  while (pi < pattern.size()) {
    if (pattern[pi] == '%') {
      size_t start = ni;
      while (ni < name.size() && std::isdigit(static_cast<unsigned char>(name[ni]))) ++ni;
      if (ni == start) return false;
      if (ni + 1 < name.size() && name[ni] == '.' && std::isdigit(static_cast<unsigned char>(name[ni + 1]))) {
        ++ni;
        while (ni < name.size() && std::isdigit(static_cast<unsigned char>(name[ni]))) ++ni;
      }
      numbers->push_back(std::strtod(name.substr(start, ni - start).c_str(), nullptr));
      ++pi;
    } else {
      if (ni >= name.size() || name[ni] != pattern[pi]) return false;
      ++pi;
      ++ni;
    }
  }
  return ni == name.size();
}

// Turns an entry's dimensions into numbers. For 5 and 100 from a name, "$1" gives 5, "$2" and
// "$max" give 100 and "$min" gives 5. It fails when a token asks for a number the name did not
// have.
bool ProfileCatalogue::resolve(const Entry& e, const std::vector<double>& numbers, Profile* out) {
  out->type = e.type;
  out->bent = e.bent;
  for (int k = 0; k < 10; ++k) {
    const std::string& d = e.dims[k];
    double v = 0;
    if (e.numeric[k]) {
      v = e.number[k];
    } else if (d == "$max" || d == "$min") {
      if (numbers.empty()) return false;
      v = d == "$max" ? *std::max_element(numbers.begin(), numbers.end())
                      : *std::min_element(numbers.begin(), numbers.end());
    } else {
      // "$1" to "$3" become indices 0 to 2. Only these tokens reach this branch, as parse_line()
      // refuses anything else.
      size_t idx = static_cast<size_t>(d[1] - '1');
      if (idx >= numbers.size()) return false;
      v = numbers[idx];
    }
    out->dims[k] = v;
  }
  return true;
}

// The order is what lets an exact entry override a pattern that would match the same name. out may
// be null when only the answer is wanted, and is written only on success.
bool ProfileCatalogue::find(const std::string& name, Profile* out) const {
  if (name.empty()) return false;
  for (const Entry& e : exact_) {
    if (e.name == name) {
      Profile p;
      p.name = name;
      if (!resolve(e, {}, &p)) return false;
      if (out) *out = p;
      return true;
    }
  }
  std::vector<double> numbers;
  for (const Entry& e : patterns_) {
    if (!match_pattern(e.name, name, &numbers)) continue;
    Profile p;
    p.name = name;
    // A pattern that matches but cannot be resolved does not end the search; a later one may still
    // fit.
    if (!resolve(e, numbers, &p)) continue;
    // A size of zero is no profile.
    if (p.dims[0] <= 0) continue;
    if (out) *out = p;
    return true;
  }
  return false;
}

// Copies byte by byte, so rec needs no particular alignment, but it must have room for the last
// dimension.
void ProfileCatalogue::fill_record(const Profile& p, unsigned char* rec) {
  int32_t type = p.type;
  std::memcpy(rec + kProfTypeOffset, &type, 4);
  for (int k = 0; k < kProfDimCount; ++k) std::memcpy(rec + kProfDim1Offset + 8 * k, &p.dims[k], 8);
}

}  // namespace hostsim
