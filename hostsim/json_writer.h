// A JSON writer that streams: each value is formatted once, straight into a buffer that goes to the stream in
// large blocks, so that writing a model of any size costs little more than writing its bytes and holds no tree
// of it. The layout is the usual pretty print with an indent of two spaces ("key": value, one element per line,
// [] and {} when empty), but for a row: an array of a few numbers (a point, a plane) on one line, [1.0, 2.0, 3.0],
// a list of numbers (ids), which a model file holds by the hundred thousand. Numbers: integers as they are; a double in its shortest form that reads back the same
// value, with ".0" when it would read as an integer, and null for NaN and infinities. Texts are escaped as JSON
// asks (quote, backslash and the control characters below 0x20); a text form, when given, may replace any text,
// key or value, before it is written, but for the keys spelt out in the code as literals, which are plain. The
// caller keeps the structure well-formed: inside an object, key() before each value.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hostsim {

class JsonWriter {
 public:
  // Answers true, with the replacement, for a text that is not written as it is.
  using TextForm = bool (*)(std::string_view text, std::string* replacement);
  explicit JsonWriter(std::ostream& out, TextForm form = nullptr) : out_(out), form_(form) {}
  ~JsonWriter() { flush(); }
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  JsonWriter& begin_object() { return open('{'); }
  JsonWriter& end_object() { return close('}'); }
  JsonWriter& begin_array() { return open('['); }
  JsonWriter& end_array() { return close(']'); }
  // An array on one line, its elements apart by ", "; what it holds is on that line too. end_array() closes it.
  JsonWriter& begin_row();
  // The next member's name; the value follows.
  JsonWriter& key(std::string_view name);
  // A name spelt out in the code: plain ASCII with nothing to escape and no text form to take, so it is copied
  // as it is (a model's parts repeat a few dozen such names each).
  template <std::size_t N>
  JsonWriter& key(const char (&name)[N]) {
    next_element();
    put('"');
    put(name, N - 1);
    put("\": ", 3);
    after_key_ = true;
    return *this;
  }

  JsonWriter& value(std::int64_t v);
  JsonWriter& value(int v) { return value(static_cast<std::int64_t>(v)); }
  JsonWriter& value(double v);
  JsonWriter& value(bool v);
  JsonWriter& value(std::string_view text);
  JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
  JsonWriter& value(const char* text) { return value(std::string_view(text)); }
  JsonWriter& null();
  // A list of numbers (as a row) or texts (one a line), as an array.
  template <typename T>
  JsonWriter& value(const std::vector<T>& items) {
    if (std::is_arithmetic<T>::value)
      begin_row();
    else
      begin_array();
    for (const T& item : items) value(item);
    return end_array();
  }
  // key(name), then value(v).
  template <typename T>
  JsonWriter& member(std::string_view name, const T& v) {
    key(name);
    return value(v);
  }
  template <std::size_t N, typename T>
  JsonWriter& member(const char (&name)[N], const T& v) {
    key(name);
    return value(v);
  }

  // Ends the document with a line break and hands everything to the stream.
  void finish();
  void flush();

 private:
  JsonWriter& open(char bracket);
  JsonWriter& close(char bracket);
  // Before a value or key: the separator and the indent of a new element (nothing after a key).
  void next_element();
  void text(std::string_view s);
  // Copies into the block, which goes to the stream when full; what is larger than a block goes straight on.
  void put(const char* s, std::size_t n) {
    if (n > kBlock - used_) {
      flush();
      if (n > kBlock) {
        out_.write(s, static_cast<std::streamsize>(n));
        return;
      }
    }
    std::memcpy(block_.get() + used_, s, n);
    used_ += n;
  }
  void put(std::string_view s) { put(s.data(), s.size()); }
  void put(char c) { put(&c, 1); }
  // A line break and the indent of the current depth.
  void new_line();

  static constexpr std::size_t kBlock = 1 << 16;
  std::ostream& out_;
  TextForm form_;
  std::unique_ptr<char[]> block_{new char[kBlock]};
  std::size_t used_ = 0;
  std::string replacement_;
  std::vector<int> counts_;  // elements so far in each open container
  std::size_t row_depth_ = 0;  // the depth of the outermost open row (0: none)
  bool after_key_ = false;
};

}  // namespace hostsim
