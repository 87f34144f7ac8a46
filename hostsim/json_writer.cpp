// The streaming JSON writer (see the header).
#include "hostsim/json_writer.h"

#include <charconv>
#include <cmath>

namespace hostsim {

void JsonWriter::next_element() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (counts_.empty()) return;
  put(counts_.back()++ ? ",\n" : "\n");
  buffer_.append(2 * counts_.size(), ' ');
}

JsonWriter& JsonWriter::open(char bracket) {
  next_element();
  put(std::string_view(&bracket, 1));
  counts_.push_back(0);
  return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
  const int count = counts_.empty() ? 0 : counts_.back();
  if (!counts_.empty()) counts_.pop_back();
  if (count > 0) {
    put("\n");
    buffer_.append(2 * counts_.size(), ' ');
  }
  put(std::string_view(&bracket, 1));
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
  if (!std::isfinite(v)) return null();
  next_element();
  char digits[40];
  const auto r = std::to_chars(digits, digits + sizeof digits - 2, v);
  std::string_view s(digits, static_cast<std::size_t>(r.ptr - digits));
  put(s);
  if (s.find_first_of(".e") == std::string_view::npos) put(".0");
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
  buffer_ += '"';
  std::size_t plain = 0;  // start of the characters not yet copied
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    buffer_.append(s.data() + plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"': buffer_ += "\\\""; break;
      case '\\': buffer_ += "\\\\"; break;
      case '\b': buffer_ += "\\b"; break;
      case '\f': buffer_ += "\\f"; break;
      case '\n': buffer_ += "\\n"; break;
      case '\r': buffer_ += "\\r"; break;
      case '\t': buffer_ += "\\t"; break;
      default:
        buffer_ += "\\u00";
        buffer_ += hex[c >> 4];
        buffer_ += hex[c & 15];
    }
  }
  buffer_.append(s.data() + plain, s.size() - plain);
  put("\"");
}

void JsonWriter::finish() {
  put("\n");
  flush();
}

void JsonWriter::flush() {
  if (buffer_.empty()) return;
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

}  // namespace hostsim
