// The streaming JSON writer (see the header).
#include "hostsim/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace hostsim {

// The post-increment of the open container's counter both tells whether a separator is due and
// counts the new element, so this must run once per element. For a pair, key() makes that call and
// sets after_key_; the value's own call then only clears the flag.
void JsonWriter::next_element() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  // A value at the top level has no container, so it gets neither a separator nor a line break.
  if (counts_.empty()) return;
  if (row_depth_ && counts_.size() >= row_depth_) {
    if (counts_.back()++) put(", ", 2);
    return;
  }
  if (counts_.back()++) put(',');
  new_line();
}

void JsonWriter::new_line() {
  static const char spaces[] = "\n                                                                ";
  std::size_t indent = 2 * counts_.size();
  // Leaves out the leading line break and the terminating null, so this is the number of spaces
  // alone.
  const std::size_t most = sizeof spaces - 2;
  put(spaces, 1 + std::min(indent, most));
  for (indent -= std::min(indent, most); indent > 0; indent -= std::min(indent, most))
    put(spaces + 1, std::min(indent, most));
}

JsonWriter& JsonWriter::open(char bracket) {
  next_element();
  put(bracket);
  counts_.push_back(0);
  return *this;
}

JsonWriter& JsonWriter::begin_row() {
  open('[');
  // Only the outermost row records its depth. A row inside it leaves the depth alone, so closing
  // the inner one does not end the one-line layout.
  if (!row_depth_) row_depth_ = counts_.size();
  return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
  const int count = counts_.empty() ? 0 : counts_.back();
  // Read before the depth is reset below, so that the bracket closing the outermost row still
  // stays on its line.
  const bool in_row = row_depth_ && counts_.size() >= row_depth_;
  if (row_depth_ == counts_.size()) row_depth_ = 0;
  if (!counts_.empty()) counts_.pop_back();
  // The container is already popped here, which puts the closing bracket at its parent's indent.
  // With a count of 0 the bracket follows the opening one directly.
  if (count > 0 && !in_row) new_line();
  put(bracket);
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  next_element();
  text(name);
  put(": ");
  after_key_ = true;
  return *this;
}

JsonWriter& JsonWriter::value(std::int64_t v) {
  next_element();
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof digits, v);
  put(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
  return *this;
}

JsonWriter& JsonWriter::value(double v) {
  // Tested before next_element(), because null() makes that call itself and the element would be
  // counted twice.
  if (!std::isfinite(v)) return null();
  next_element();
  char digits[40];
  const auto r = std::to_chars(digits, digits + sizeof digits - 2, v);
  std::string_view s(digits, static_cast<std::size_t>(r.ptr - digits));
  // Shortest digits of a whole number carry neither a point nor an exponent.
  bool whole = true;
  // 3000.0 comes out as "3000" and gets ".0" below, while "1e+20" stays as it is.
  for (const char c : s) whole = whole && c != '.' && c != 'e';
  put(s);
  if (whole) put(".0");
  return *this;
}

JsonWriter& JsonWriter::value(bool v) {
  next_element();
  put(v ? "true" : "false");
  return *this;
}

JsonWriter& JsonWriter::null() {
  next_element();
  put("null");
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view s) {
  next_element();
  text(s);
  return *this;
}

void JsonWriter::text(std::string_view s) {
  static const char hex[] = "0123456789abcdef";
  if (form_ && form_(s, &replacement_)) s = replacement_;
  put('"');
  std::size_t plain = 0;  // start of the characters not yet copied
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass for control
    // characters without this cast.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    put(s.data() + plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"': put("\\\""); break;
      case '\\': put("\\\\"); break;
      case '\b': put("\\b"); break;
      case '\f': put("\\f"); break;
      case '\n': put("\\n"); break;
      case '\r': put("\\r"); break;
      case '\t': put("\\t"); break;
      default: {
        const char u[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
        put(u, sizeof u);
      }
    }
  }
  put(s.data() + plain, s.size() - plain);
  put('"');
}

void JsonWriter::finish() {
  put("\n");
  flush();
}

void JsonWriter::flush() {
  // After finish() the destructor flushes again and finds nothing left to write.
  if (used_ == 0) return;
  out_.write(block_.get(), static_cast<std::streamsize>(used_));
  used_ = 0;
}

}  // namespace hostsim
