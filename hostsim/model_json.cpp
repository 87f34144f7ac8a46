// Reading and writing model files with nlohmann::json.
#include "hostsim/model_json.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iomanip>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "hostsim/attribute_host.h"
#include "hostsim/host_conventions.h"
#include "hostsim/host_paths.h"
#include "hostsim/host_records.h"
#include "hostsim/json_writer.h"
#include "hostsim/text_file.h"
#include "platform/file_replacement.h"

namespace hostsim {

namespace {

// ---- The reading machinery ----
//
// Numbers and texts are taken from the tree through checked conversions: a boolean, a text, a fraction or a
// number outside the target's range where an integer belongs, and anything but a number or a text where one
// belongs, is refused. A refusal carries the value it refused, and the reader's message names where that value
// stands in the file (its keys and array indexes). The tree is walked in place, never copied.

struct BadModel : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A value of the tree refused: what was expected of it.
struct BadValue : std::runtime_error {
  BadValue(const void* value, const std::string& what) : std::runtime_error(what), at(value) {}
  const void* at;
};

template <typename T, typename = void>
struct CheckedSerializer : nlohmann::adl_serializer<T> {};

// The value as the file shows it, cut short.
template <typename Json>
std::string shown(const Json& j) {
  std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

template <typename T>
struct CheckedSerializer<T, std::enable_if_t<std::is_arithmetic<T>::value>> : nlohmann::adl_serializer<T> {
  template <typename Json>
  static void from_json(const Json& j, T& v) {
    if constexpr (std::is_same<T, bool>::value) {
      if (!j.is_boolean()) throw BadValue(&j, "true or false, got " + shown(j));
      v = *j.template get_ptr<const typename Json::boolean_t*>();
    } else if constexpr (std::is_floating_point<T>::value) {
      if (!j.is_number()) throw BadValue(&j, "a number, got " + shown(j));
      v = static_cast<T>(j.is_number_float() ? *j.template get_ptr<const typename Json::number_float_t*>()
                         : j.is_number_unsigned()
                             ? static_cast<double>(*j.template get_ptr<const typename Json::number_unsigned_t*>())
                             : static_cast<double>(*j.template get_ptr<const typename Json::number_integer_t*>()));
    } else {
      using limits = std::numeric_limits<T>;
      const std::string expected = "a whole number from " + std::to_string(limits::min()) + " to " +
                                   std::to_string(limits::max()) + ", got " + shown(j);
      if (j.is_number_unsigned()) {
        const auto u = *j.template get_ptr<const typename Json::number_unsigned_t*>();
        if (u > static_cast<unsigned long long>(limits::max())) throw BadValue(&j, expected);
        v = static_cast<T>(u);
      } else if (j.is_number_integer()) {
        const auto i = *j.template get_ptr<const typename Json::number_integer_t*>();
        if (i < static_cast<long long>(limits::min()) ||
            (i > 0 && static_cast<unsigned long long>(i) > static_cast<unsigned long long>(limits::max())))
          throw BadValue(&j, expected);
        v = static_cast<T>(i);
      } else if (j.is_number_float()) {
        // A whole number written with a point (3.0) is that number. The bounds are exact in double: min is 0 or
        // -2^n, and max + 1 is 2^n.
        const double d = *j.template get_ptr<const typename Json::number_float_t*>();
        if (!(d >= static_cast<double>(limits::min()) && d < static_cast<double>(limits::max()) + 1.0) ||
            d != std::trunc(d))
          throw BadValue(&j, expected);
        v = static_cast<T>(d);
      } else {
        throw BadValue(&j, expected);
      }
    }
  }
};

template <>
struct CheckedSerializer<std::string> : nlohmann::adl_serializer<std::string> {
  template <typename Json>
  static void from_json(const Json& j, std::string& v) {
    if (!j.is_string()) throw BadValue(&j, "a text, got " + shown(j));
    v = *j.template get_ptr<const std::string*>();
  }
};

using json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, double,
                                  std::allocator, CheckedSerializer>;

// Deeper nesting is refused before parsing: nothing in a model file nests more than a dozen levels, and the
// tree's own operations recurse.
constexpr int kMaxNesting = 64;
// Object ids a model file may give: from 1 to this, leaving the ids above for what a run makes.
constexpr int kMaxObjectId = 2000000000;

// The line on which the text first nests deeper than kMaxNesting (brackets inside texts do not count); 0 when it
// never does.
size_t too_deep_line(const std::string& text) {
  int depth = 0;
  size_t line = 1;
  bool in_text = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') ++line;
    if (in_text) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        in_text = false;
    } else if (c == '"') {
      in_text = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) return line;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return 0;
}

// Where value stands below node, as "parts[3].id"; false when it is not in node's tree.
bool path_to(const json& node, const void* value, std::string* path) {
  if (&node == value) return true;
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it)
      if (path_to(it.value(), value, path)) {
        *path = "." + it.key() + *path;
        return true;
      }
  } else if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i)
      if (path_to(node[i], value, path)) {
        *path = "[" + std::to_string(i) + "]" + *path;
        return true;
      }
  }
  return false;
}

const json& empty_list() {
  static const json empty = json::array();
  return empty;
}

const json& empty_object() {
  static const json empty = json::object();
  return empty;
}

// The value under key, null when the object has none.
const json& member(const json& object, const char* key) {
  static const json none;
  auto it = object.find(key);
  return it == object.end() ? none : *it;
}

// The value under key, which the object must have.
const json& required(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) throw BadValue(&object, std::string("lacks \"") + key + "\"");
  return *it;
}

// The list under key (an empty one when there is none); anything else there is refused.
const json& list_at(const json& object, const char* key) {
  const json& j = member(object, key);
  if (j.is_null()) return empty_list();
  if (!j.is_array()) throw BadValue(&j, "a list [...], got " + shown(j));
  return j;
}

// The list under key, each item an object.
const json& objects_at(const json& object, const char* key) {
  const json& list = list_at(object, key);
  for (const json& item : list)
    if (!item.is_object()) throw BadValue(&item, "an object {...}, got " + shown(item));
  return list;
}

// The object under key (an empty one when there is none).
const json& object_at(const json& object, const char* key) {
  const json& j = member(object, key);
  if (j.is_null()) return empty_object();
  if (!j.is_object()) throw BadValue(&j, "an object {...}, got " + shown(j));
  return j;
}

// The whole numbers of the list under key.
std::vector<int> ints_at(const json& object, const char* key) {
  std::vector<int> v;
  for (const json& x : list_at(object, key)) v.push_back(x.get<int>());
  return v;
}

bool is_object_id(long long id) { return id >= 1 && id <= kMaxObjectId; }

// An object's own id under key; 0 when there is none (the model gives one).
int id_at(const json& object, const char* key) {
  const json& j = member(object, key);
  if (j.is_null()) return 0;
  long long id = 0;  // anything but a whole number is no id either
  try {
    id = j.get<long long>();
  } catch (const BadValue&) {
  }
  if (!is_object_id(id))
    throw BadValue(&j, "an object id from 1 to " + std::to_string(kMaxObjectId) + ", got " + shown(j));
  return static_cast<int>(id);
}

// ---- Texts that are not UTF-8 ----
//
// JSON texts are UTF-8, but the process may hand over any bytes (an attribute, a name, a message). Such a text,
// as key or value, is written as kRawMark followed by its bytes in hex, and read back as those bytes; so is a text
// that happens to begin with kRawMark.
const std::string kRawMark("\0hex:", 5);

// True when s is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool is_utf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // the bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (i + len > n || p[i + 1] < lo || p[i + 1] > hi) return false;
    for (size_t k = 2; k < len; ++k)
      if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
    i += len;
  }
  return true;
}

// Bytes as hex (records, and texts that are not UTF-8), two digits a byte.
template <typename Bytes>
std::string hex_of(const Bytes& bytes) {
  static const char* d = "0123456789abcdef";
  std::string s;
  s.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    s += d[c >> 4];
    s += d[c & 15];
  }
  return s;
}

int nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes a written text stands for: itself, unless it is kRawMark and hex.
bool raw_bytes_of(const std::string& s, std::string* bytes) {
  if (s.compare(0, kRawMark.size(), kRawMark) != 0 || (s.size() - kRawMark.size()) % 2) return false;
  std::string b;
  for (size_t i = kRawMark.size(); i < s.size(); i += 2) {
    const int h = nibble(s[i]), l = nibble(s[i + 1]);
    if (h < 0 || l < 0) return false;
    b += static_cast<char>(h * 16 + l);
  }
  *bytes = std::move(b);
  return true;
}

bool needs_mark(std::string_view s) { return s.substr(0, kRawMark.size()) == kRawMark || !is_utf8(s); }

// Every text of the tree, keys included, replaced by what change(text, &replacement) gives when it answers true.
template <typename Change>
void change_texts(json& node, const Change& change) {
  std::string replacement;
  if (node.is_string()) {
    std::string& text = *node.get_ptr<std::string*>();
    if (change(text, &replacement)) text = std::move(replacement);
  } else if (node.is_array()) {
    for (json& item : node) change_texts(item, change);
  } else if (node.is_object()) {
    std::vector<std::pair<std::string, std::string>> renamed;
    for (auto it = node.begin(); it != node.end(); ++it) {
      change_texts(it.value(), change);
      if (change(it.key(), &replacement)) renamed.push_back({it.key(), std::move(replacement)});
    }
    for (const auto& r : renamed) {
      json value = std::move(node[r.first]);
      node.erase(r.first);
      node[r.second] = std::move(value);
    }
  }
}

void unmark_raw_texts(json& root) {
  change_texts(root, raw_bytes_of);
}

// ---- Reading piece by piece ----
//
// The tree of a big model (tens of thousands of parts and bolt groups) is many times the size of its file. So the
// objects of the model's long lists are not kept in the tree: each is packed (MessagePack, a fraction of the tree's
// size) as soon as it has been parsed, an empty object standing in its place, and unpacked again, one at a time,
// when the reader comes to it. Everything is still parsed, and its syntax checked, before anything is read.

// The model's lists of objects that are packed.
bool is_packed_list(const std::string& key) {
  static const std::set<std::string> lists = {"parts",  "bolt_groups", "welds",           "assemblies",
                                              "points", "joints",      "forwarded_joints", "joint_attribute_sets"};
  return lists.count(key) > 0;
}

// The packed objects of one list, in order, in blocks of about kPackedBlockBytes: within a block, object k is bytes
// [ends[k - 1], ends[k]). Blocks let a reader that reads the list once free each block as soon as it has built the
// block's objects, so the packed list and the model built from it are never both whole in memory.
constexpr size_t kPackedBlockBytes = size_t(1) << 20;
struct PackedBlock {
  std::vector<std::uint8_t> bytes;
  std::vector<size_t> ends;
};
struct PackedList {
  std::vector<PackedBlock> blocks;
};

using PackedLists = std::map<std::string, PackedList>;

// Builds the tree from the parser's events (nlohmann-json's SAX interface), packing each object of a long list
// into *packed as soon as it is complete; a discarded value (which no parse yields) stands in its place.
class PackingTreeBuilder {
 public:
  explicit PackingTreeBuilder(PackedLists* packed) : packed_(packed) {}
  json& root() { return root_; }

  bool null() { return put(nullptr); }
  bool boolean(bool v) { return put(v); }
  bool number_integer(json::number_integer_t v) { return put(v); }
  bool number_unsigned(json::number_unsigned_t v) { return put(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return put(v); }
  bool string(json::string_t& v) { return put(std::move(v)); }
  bool binary(json::binary_t& v) { return put(json::binary(std::move(v))); }
  bool start_object(std::size_t) {
    if (stack_.size() == 1) list_ = nullptr;
    stack_.push_back(put_place(json::object()));
    return true;
  }
  bool key(json::string_t& k) {
    if (stack_.size() == 1) {
      std::string bytes;
      top_key_ = raw_bytes_of(k, &bytes) ? std::move(bytes) : k;
    }
    slot_ = &(*stack_.back())[k];  // a key given twice: its last value holds
    return true;
  }
  bool end_object() {
    if (stack_.size() == 3 && list_) {
      if (list_->blocks.empty() || list_->blocks.back().bytes.size() >= kPackedBlockBytes) {
        list_->blocks.emplace_back();
        list_->blocks.back().bytes.reserve(kPackedBlockBytes);
      }
      PackedBlock& block = list_->blocks.back();
      json::to_msgpack(*stack_.back(), block.bytes);
      block.ends.push_back(block.bytes.size());
      *stack_.back() = json(json::value_t::discarded);
    }
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    if (stack_.size() == 1) list_ = is_packed_list(top_key_) ? &((*packed_)[top_key_] = PackedList()) : nullptr;
    stack_.push_back(put_place(json::array()));
    return true;
  }
  bool end_array() {
    if (stack_.size() == 2) list_ = nullptr;
    stack_.pop_back();
    return true;
  }
  template <typename Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    throw e;  // as the parser without events reports it
  }

 private:
  json* put_place(json&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    if (stack_.back()->is_array()) {
      stack_.back()->push_back(std::move(v));
      return &stack_.back()->back();
    }
    *slot_ = std::move(v);
    return slot_;
  }
  bool put(json&& v) {
    put_place(std::move(v));
    return true;
  }
  PackedLists* packed_;
  json root_;
  std::vector<json*> stack_;
  json* slot_ = nullptr;
  std::string top_key_;
  PackedList* list_ = nullptr;  // the packed list being parsed
};

// The model's tree with the objects of its long lists packed into *packed.
json parse_packing(const std::string& text, PackedLists* packed) {
  PackingTreeBuilder builder(packed);
  json::sax_parse(text, &builder);
  return std::move(builder.root());
}

// Calls read(item, index) for every object of the list under key, each unpacked in turn, and then lets the packed
// list go unless it is read again. A value refused in an object is named by its place in the file, as in the tree.
enum class ReadAgain { no, yes };
template <typename Read>
void read_objects(const json& root, const char* key, PackedLists& packed, const Read& read,
                  ReadAgain again = ReadAgain::no) {
  const json& list = list_at(root, key);
  for (const json& item : list)
    if (!item.is_object() && !item.is_discarded()) throw BadValue(&item, "an object {...}, got " + shown(item));
  const auto found = packed.find(key);
  if (found == packed.end()) {
    for (size_t i = 0; i < list.size(); ++i) read(list[i], i);
    return;
  }
  size_t i = 0;
  for (PackedBlock& block : found->second.blocks) {
    for (size_t k = 0; k < block.ends.size() && i < list.size(); ++k, ++i) {
      const size_t begin = k ? block.ends[k - 1] : 0;
      json item = json::from_msgpack(block.bytes.begin() + begin, block.bytes.begin() + block.ends[k]);
      unmark_raw_texts(item);
      try {
        read(item, i);
      } catch (const BadValue& e) {
        std::string path;
        if (!path_to(item, e.at, &path)) throw;
        throw BadModel(std::string(key) + "[" + std::to_string(i) + "]" + path + ": " + e.what());
      }
    }
    if (again == ReadAgain::no) block = PackedBlock();
  }
  if (again == ReadAgain::no) packed.erase(found);
}

Vec to_vec(const json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
    throw BadModel(where + ": a point is three numbers");
  return Vec(j[0].get<double>(), j[1].get<double>(), j[2].get<double>());
}

int code_from(const json& j, const char* const* names, int count, const std::string& where) {
  if (j.is_number_integer()) return j.get<int>();
  if (!j.is_string()) throw BadModel(where + ": a position code is a text or a number");
  std::string s = j.get<std::string>().substr(0, 2);
  for (int i = 0; i < count; ++i)
    if (s == names[2 * i] || s == names[2 * i + 1]) return i;
  throw BadModel(where + ": unknown position code '" + j.get<std::string>() + "'");
}

const char* const kInPlane[] = {"MI", "MI", "LE", "LI", "RI", "RE"};
const char* const kRotation[] = {"FR", "VO", "TO", "OB", "BA", "HI", "BE", "UN"};
const char* const kDepth[] = {"MI", "MI", "FR", "VO", "BE", "HI"};

// The unset form of a record of this size: as the host initialises it (parameter, ten bolt-group, weld or joint
// attribute record); zeros for others.
std::vector<uint8_t> unset_record(size_t size) {
  return initial_record(size);
}

std::vector<uint8_t> record_from(const json& j, size_t size, bool unset_base, const std::string& where) {
  std::vector<uint8_t> r = unset_base ? unset_record(size) : std::vector<uint8_t>(size, 0);
  if (j.is_null()) return r;
  if (!j.is_object()) throw BadModel(where + ": a record is an object");
  if (j.contains("hex")) {
    std::string h = j.at("hex").get<std::string>();
    if (h.size() != size * 2) throw BadModel(where + ": hex record must be " + std::to_string(size) + " bytes");
    for (size_t i = 0; i < size; ++i) {
      const int high = nibble(h[2 * i]), low = nibble(h[2 * i + 1]);
      if (high < 0 || low < 0) throw BadModel(where + ": bad hex digit");
      r[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return r;
  }
  std::string base = j.value("base", std::string(unset_base ? "unset" : "zero"));
  if (base == "unset") {
    r = unset_record(size);
  } else if (base == "zero") {
    r.assign(size, 0);
  } else {
    throw BadModel(where + ": base is \"unset\" or \"zero\"");
  }
  // True when n bytes from at lie inside the record (no overflow for any at or n).
  auto fits = [size](size_t at, size_t n) { return at <= size && n <= size - at; };
  for (const json& s : objects_at(j, "set")) {
    if (!s.contains("at") || !s.at("at").is_number_unsigned()) throw BadModel(where + ": \"at\" is a byte offset");
    size_t at = s.at("at").get<size_t>();
    if (s.contains("int")) {
      if (!fits(at, 4)) throw BadModel(where + ": int at " + std::to_string(at) + " is outside the record");
      int32_t v = s.at("int").get<int32_t>();
      std::memcpy(&r[at], &v, 4);
    } else if (s.contains("double")) {
      if (!fits(at, 8)) throw BadModel(where + ": double at " + std::to_string(at) + " is outside the record");
      double v = s.at("double").get<double>();
      std::memcpy(&r[at], &v, 8);
    } else if (s.contains("text")) {
      size_t width = s.value("width", size_t(80));
      if (width == 0 || !fits(at, width)) throw BadModel(where + ": text at " + std::to_string(at) + " is outside the record");
      std::string t = s.at("text").get<std::string>();
      size_t n = std::min(t.size(), width - 1);
      std::memset(&r[at], 0, width);
      std::memcpy(&r[at], t.data(), n);
    } else {
      std::string unknown;
      for (auto it = s.begin(); it != s.end(); ++it)
        if (it.key() != "at" && it.key() != "width") unknown += " '" + it.key() + "'";
      throw BadModel(where + ": a set entry holds an int, a double or a text" +
                     (unknown.empty() ? std::string() : "; unknown key" + unknown));
    }
  }
  return r;
}

AttrValue attr_from(const json& j, const std::string& where) {
  AttrValue v;
  if (j.is_number_integer()) {
    v.kind = AttrValue::Int;
    v.i = j.get<int32_t>();
  } else if (j.is_number()) {
    v.kind = AttrValue::Double;
    v.d = j.get<double>();
  } else if (j.is_string()) {
    v.kind = AttrValue::Text;
    v.s = j.get<std::string>();
  } else {
    throw BadModel(where + ": an attribute is a number or a text");
  }
  return v;
}

// Keys of an object that the reader does not know: a warning each, so a misspelt key is seen.
// The known keys are a short list of literals: looked through in place, as a set of them built for every object of
// a big model cost more than the rest of reading it.
void warn_unknown_keys(const json& j, std::initializer_list<std::string_view> known, const std::string& where,
                       std::vector<std::string>* warnings) {
  if (!warnings || !j.is_object()) return;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(known.begin(), known.end(), std::string_view(it.key())) == known.end())
      warnings->push_back(where + "unknown key '" + it.key() + "' ignored");
}

void load_attributes(const json& j, int id, Model* m, const std::string& where) {
  if (!j.is_object()) throw BadModel(where + ": attributes are an object");
  // Stored under the host's key (the name cut to 19 characters), as the host keeps every attribute.
  for (auto it = j.begin(); it != j.end(); ++it)
    m->set_attribute(id, attribute_key(it.key()), attr_from(it.value(), where + "." + it.key()));
}

void load_part(const json& j, size_t index, Model* m, std::vector<std::string>* warnings) {
  std::string where = "parts[" + std::to_string(index) + "]";
  warn_unknown_keys(j, {"id", "form", "profile", "material", "finish", "name", "class", "part_prefix", "part_start",
                        "assembly_prefix", "assembly_start", "position_number", "numbering_up_to_date", "points",
                        "plane_x", "plane_z", "position", "fittings", "cut_by", "joined_with", "attributes",
                        "coordinate_system"},
                    where + ": ", warnings);
  Part p;
  p.id = id_at(j, "id");
  if (!part_form_from_name(j.value("form", std::string("beam")), &p.form)) throw BadModel(where + ": unknown form");
  p.profile = j.value("profile", std::string());
  p.material = j.value("material", std::string());
  p.finish = j.value("finish", std::string());
  p.name = j.value("name", std::string());
  p.klass = j.contains("class") && j["class"].is_number() ? std::to_string(j["class"].get<int>()) : j.value("class", std::string());
  p.part_prefix = j.value("part_prefix", std::string());
  p.part_start = j.value("part_start", 1);
  p.assembly_prefix = j.value("assembly_prefix", std::string());
  p.assembly_start = j.value("assembly_start", 1);
  p.position_number = j.value("position_number", 0);
  p.numbering_up_to_date = j.value("numbering_up_to_date", true);
  for (const json& q : list_at(j, "points")) p.points.push_back(to_vec(q, where + ".points"));
  if (j.contains("plane_x")) p.plane_x = to_vec(j["plane_x"], where + ".plane_x");
  if (j.contains("plane_z")) p.plane_z = to_vec(j["plane_z"], where + ".plane_z");
  if (j.contains("position")) {
    const json& o = object_at(j, "position");
    warn_unknown_keys(o, {"in_plane", "dly", "rotation", "drot", "depth", "dlz", "dx1", "dy1", "dz1", "dx2", "dy2",
                          "dz2"},
                      where + ".position: ", warnings);
    Placement& pl = p.pos;
    pl.dx1 = o.value("dx1", 0.0);
    pl.dy1 = o.value("dy1", 0.0);
    pl.dz1 = o.value("dz1", 0.0);
    pl.dx2 = o.value("dx2", 0.0);
    pl.dy2 = o.value("dy2", 0.0);
    pl.dz2 = o.value("dz2", 0.0);
    pl.dly = o.value("dly", 0.0);
    pl.drot = o.value("drot", 0.0);
    pl.dlz = o.value("dlz", 0.0);
    if (o.contains("in_plane")) pl.in_plane = code_from(o["in_plane"], kInPlane, 3, where);
    if (o.contains("rotation")) pl.rotation = code_from(o["rotation"], kRotation, 4, where);
    if (o.contains("depth")) pl.depth = code_from(o["depth"], kDepth, 3, where);
  }
  std::string err;
  int id = m->add_part(p, &err);
  if (!id) throw BadModel(where + ": " + err);
  for (const json& f : objects_at(j, "fittings")) {
    warn_unknown_keys(f, {"plane", "line_cut", "id"}, where + ".fittings: ", warnings);
    const json& pl = required(f, "plane");
    if (!pl.is_array() || pl.size() != 3) throw BadModel(where + ": a fitting plane is three points");
    Vec pts[3] = {to_vec(pl[0], where), to_vec(pl[1], where), to_vec(pl[2], where)};
    if (!m->add_fitting(id, pts, f.value("line_cut", false), id_at(f, "id")))
      throw BadModel(where + ": fitting refused");
  }
  if (j.contains("attributes")) load_attributes(j["attributes"], id, m, where + ".attributes");
}

Solid solid_from(const json& j, const std::string& where) {
  Solid s;
  if (!j.is_array()) throw BadModel(where + ": a list of pieces");
  for (const json& piece : j) {
    ConvexPiece cp;
    if (!piece.is_array()) throw BadModel(where + ": a piece is a list of planes");
    for (const json& h : piece) {
      if (!h.is_array() || h.size() != 4) throw BadModel(where + ": a plane is [nx, ny, nz, d]");
      cp.planes.push_back({Vec(h[0].get<double>(), h[1].get<double>(), h[2].get<double>()), h[3].get<double>()});
    }
    s.pieces.push_back(cp);
  }
  return s;
}

// "cut_by" (part cuts) and "joined_with" (unions) of a part: a part id (that part cuts or joins now) or the cut
// as written after a run, with its own id, its part's record and points, its system and its solid.
void load_part_cuts(const json& j, size_t index, Model* m) {
  const std::string where = "parts[" + std::to_string(index) + "]";
  const int id = id_at(j, "id");
  const std::pair<const char*, int> lists[] = {{"cut_by", kObjPartCut}, {"joined_with", kObjUnion}};
  for (const auto& list : lists) {
    for (const json& c : list_at(j, list.first)) {
      const std::string at = where + "." + list.first;
      if (c.is_number_integer()) {
        if (!m->add_part_cut(c.get<int>(), id, list.second)) throw BadModel(at + ": refused");
        continue;
      }
      if (!c.is_object()) throw BadValue(&c, "a part id or a cut {...}, got " + shown(c));
      PartSubObject sub;
      sub.id = id_at(c, "id");
      sub.type = list.second;
      sub.part = id;
      sub.other = c.value("part", 0);
      if (!c.contains("solid")) {
        if (!m->add_part_cut(sub.other, id, list.second, sub.id)) throw BadModel(at + ": refused");
        continue;
      }
      sub.solid = solid_from(c["solid"], at + ".solid");
      const json& shape = object_at(c, "shape");
      sub.shape.id = sub.other;
      sub.shape.name = shape.value("name", std::string());
      sub.shape.profile = shape.value("profile", std::string());
      sub.shape.material = shape.value("material", std::string());
      sub.shape.finish = shape.value("finish", std::string());
      sub.shape.part_prefix = shape.value("part_prefix", std::string());
      sub.shape.part_start = shape.value("part_start", 1);
      sub.shape.position_number = shape.value("position_number", 0);
      for (const json& q : list_at(shape, "points")) sub.shape.points.push_back(to_vec(q, at + ".points"));
      const json& cs = object_at(c, "coordinate_system");
      const char* keys[3] = {"origin", "x_point", "y_point"};
      for (int k = 0; k < 3; ++k)
        if (cs.contains(keys[k])) sub.frame[k] = to_vec(cs[keys[k]], at + ".coordinate_system");
      if (!m->restore_part_cut(sub)) throw BadModel(at + ": refused");
    }
  }
}

MacroInput macro_input_from(const json& mi, const std::string& where, std::vector<std::string>* warnings) {
  if (!mi.is_object()) throw BadModel(where + ": a macro input is an object");
  warn_unknown_keys(mi, {"kind", "items", "second"}, where + ": ", warnings);
  MacroInput in;
  in.kind = mi.value("kind", 0);
  in.items = ints_at(mi, "items");
  in.second = ints_at(mi, "second");
  if (in.items.size() > 100 || in.second.size() > 100) throw BadModel(where + ": at most 100 items");
  return in;
}

const char* request_key(Request::Kind kind) {
  return kind == Request::Joint ? "joint" : kind == Request::Macro ? "macro" : "inquire";
}

Request request_from(const json& r, const std::string& where, std::vector<std::string>* warnings) {
  if (!r.is_object()) throw BadModel(where + ": a request is an object");
  warn_unknown_keys(r, {"title", "joint", "macro", "inquire", "primary", "secondaries", "mode", "up", "at", "inputs",
                        "attributes", "params", "bolts", "weld", "rerun", "host_joint_result", "nothing_because"},
                    where + ": ", warnings);
  Request q;
  if (int(r.contains("joint")) + int(r.contains("macro")) + int(r.contains("inquire")) != 1)
    throw BadModel(where + ": a request names a joint or a macro, or an object to inquire");
  q.kind = r.contains("joint") ? Request::Joint : r.contains("macro") ? Request::Macro : Request::Inquire;
  const json& number = r.at(request_key(q.kind));
  if (!number.is_number_integer()) throw BadModel(where + ": the number is an integer");
  q.number = number.get<int>();
  if (q.number <= 0) throw BadModel(where + ": the number is positive");
  q.title = r.value("title", std::string());
  if (r.contains("nothing_because")) {
    if (!r["nothing_because"].is_string()) throw BadModel(where + ".nothing_because: a text");
    q.nothing_because = r["nothing_because"].get<std::string>();
  }
  q.primary = r.value("primary", 0);
  q.secondaries = ints_at(r, "secondaries");
  q.mode = r.value("mode", 1);
  if (r.contains("up")) q.up = to_vec(r["up"], where + ".up");
  if (r.contains("at")) q.at = to_vec(r["at"], where + ".at");
  size_t k = 0;
  for (const json& mi : list_at(r, "inputs"))
    q.inputs.push_back(macro_input_from(mi, where + ".inputs[" + std::to_string(k++) + "]", warnings));
  if (q.kind == Request::Joint && q.primary <= 0) throw BadModel(where + ": a joint request names its primary");
  if (q.kind != Request::Macro && !q.inputs.empty()) throw BadModel(where + ": inputs belong to a macro request");
  if (q.kind != Request::Joint && r.contains("at")) throw BadModel(where + ": \"at\" belongs to a joint request");
  if (r.contains("attributes")) {
    const json& a = r["attributes"];
    if (q.kind == Request::Inquire) throw BadModel(where + ": attributes belong to a macro or joint request");
    if (!a.is_object()) throw BadModel(where + ".attributes: an object");
    for (auto it = a.begin(); it != a.end(); ++it)
      q.attributes[attribute_key(it.key())] = attr_from(it.value(), where + ".attributes." + it.key());
  }
  const bool records = r.contains("params") || r.contains("bolts") || r.contains("weld");
  if (records && q.kind != Request::Joint) throw BadModel(where + ": records belong to a joint request");
  if (r.contains("rerun")) {
    if (!r["rerun"].is_boolean()) throw BadModel(where + ".rerun: true or false");
    if (q.kind != Request::Joint) throw BadModel(where + ": rerun belongs to a joint request");
    q.rerun = r["rerun"].get<bool>();
  }
  if (r.contains("host_joint_result")) {
    if (q.kind != Request::Joint) throw BadModel(where + ": host_joint_result belongs to a joint request");
    q.host_joint_result = r.value("host_joint_result", 1);
  }
  if (r.contains("params")) q.records.params = record_from(r["params"], kJointParamsSize, true, where + ".params");
  if (r.contains("bolts")) q.records.bolts = record_from(r["bolts"], 10 * kScrewParamsSize, true, where + ".bolts");
  if (r.contains("weld")) q.records.weld = record_from(r["weld"], kWeldParamsSize, true, where + ".weld");
  return q;
}

// The programs a model may name: the shipped process and the joints harness (a test build with test entries).
bool is_program_name(const std::string& name) { return name == "joints" || name == "joints_harness"; }

void load_all(const json& root, PackedLists& packed, Model* m, std::vector<std::string>* warnings) {
  if (!root.is_object())
    throw BadModel("the file holds " + shown(root) +
                   ", not a model: a model is one JSON object {...} of named lists (hostsim/model_json.h)");
  warn_unknown_keys(root,
                    {"variables", "parts", "attributes", "joint_attribute_sets", "selection", "macro_inputs",
                     "bolt_groups", "welds", "points", "assemblies", "joints", "messages", "status", "requests",
                     "twin_pairs", "dictionary", "database", "folder", "numbering_up_to_date", "info_text",
                     "forwarded_joints", "program"},
                    "", warnings);
  const json& variables = object_at(root, "variables");
  for (auto it = variables.begin(); it != variables.end(); ++it) {
    if (!it.value().is_string()) throw BadModel("variables." + it.key() + ": a text");
    m->set_variable(it.key(), it.value().get<std::string>());
  }
  if (root.contains("program")) {
    const json& program = root["program"];
    if (!program.is_string()) throw BadModel("program: a text");
    if (!is_program_name(program.get<std::string>())) throw BadModel("program: \"joints\" or \"joints_harness\"");
    m->set_program(program.get<std::string>() == "joints" ? "" : program.get<std::string>());
  }
  if (root.contains("folder")) {
    if (!root["folder"].is_string()) throw BadModel("folder: a text");
    m->set_folder(root["folder"].get<std::string>());
  }
  if (root.contains("numbering_up_to_date")) {
    if (!root["numbering_up_to_date"].is_boolean()) throw BadModel("numbering_up_to_date: true or false");
    m->set_numbering_up_to_date(root["numbering_up_to_date"].get<bool>());
  }
  for (const json& line : list_at(root, "info_text")) {
    if (!line.is_string()) throw BadModel("info_text: texts");
    m->info_text().push_back(line.get<std::string>());
  }
  if (root.contains("database")) {
    if (!root["database"].is_string()) throw BadModel("database: a text");
    m->set_database(root["database"].get<std::string>());
  }
  read_objects(root, "parts", packed, [&](const json& p, size_t i) { load_part(p, i, m, warnings); }, ReadAgain::yes);
  read_objects(root, "parts", packed, [&](const json& p, size_t i) { load_part_cuts(p, i, m); });
  read_objects(root, "bolt_groups", packed, [&](const json& b, size_t i) {
    warn_unknown_keys(b, {"id", "standard", "diameter", "hole", "length", "kind", "axis", "positions", "parts",
                          "slots", "slotted_parts", "other_length", "coordinate_system"},
                      "bolt_groups[" + std::to_string(i) + "]: ", warnings);
    BoltGroup g;
    g.id = id_at(b, "id");
    g.standard = b.value("standard", std::string());
    g.diameter = b.value("diameter", 0.0);
    g.hole = b.value("hole", 0.0);
    g.length = b.value("length", 0.0);
    g.kind = b.value("kind", 0);
    if (b.contains("axis")) g.axis = to_vec(b["axis"], "bolt_groups.axis");
    for (const json& q : list_at(b, "positions")) g.positions.push_back(to_vec(q, "bolt_groups.positions"));
    g.parts = ints_at(b, "parts");
    if (b.contains("slots")) {
      const json& sl = b["slots"];
      if (!sl.is_array() || sl.size() != 2) throw BadModel("bolt_groups.slots: two lengths");
      g.slot1 = sl[0].get<double>();
      g.slot2 = sl[1].get<double>();
    }
    g.slotted_parts = b.value("slotted_parts", 0);
    g.other_length = b.value("other_length", 0.0);
    if (b.contains("coordinate_system")) {
      const json& cs = object_at(b, "coordinate_system");
      const char* keys[3] = {"origin", "x_point", "y_point"};
      for (int k = 0; k < 3; ++k) g.frame[k] = to_vec(required(cs, keys[k]), "bolt_groups.coordinate_system");
      g.framed = true;
    }
    m->add_bolt_group(g);
  });
  read_objects(root, "welds", packed, [&](const json& w, size_t i) {
    warn_unknown_keys(w, {"id", "main_part", "secondary_part", "size", "type", "points"},
                      "welds[" + std::to_string(i) + "]: ", warnings);
    Weld x;
    x.id = id_at(w, "id");
    x.main_part = w.value("main_part", 0);
    x.secondary_part = w.value("secondary_part", 0);
    x.size = w.value("size", 0.0);
    x.type = w.value("type", 0);
    for (const json& q : list_at(w, "points")) x.points.push_back(to_vec(q, "welds.points"));
    m->add_weld(x);
  });
  read_objects(root, "assemblies", packed, [&](const json& a, size_t i) {
    warn_unknown_keys(a, {"id", "prefix", "name", "start", "position_number", "parts"},
                      "assemblies[" + std::to_string(i) + "]: ", warnings);
    Assembly x;
    x.id = id_at(a, "id");
    x.prefix = a.value("prefix", std::string());
    x.name = a.value("name", std::string());
    x.start = a.value("start", 1);
    x.position_number = a.value("position_number", 0);
    x.parts = ints_at(a, "parts");
    m->add_assembly(x);
  });
  read_objects(root, "points", packed, [&](const json& p, size_t i) {
    warn_unknown_keys(p, {"id", "at"}, "points[" + std::to_string(i) + "]: ", warnings);
    m->add_point(to_vec(required(p, "at"), "points.at"), id_at(p, "id"));
  });
  read_objects(root, "joints", packed, [&](const json& jj, size_t i) {
    warn_unknown_keys(jj, {"id", "number", "primary", "secondaries", "name", "position_type", "up", "record",
                           "attribute_record", "params", "created", "status"},
                      "joints[" + std::to_string(i) + "]: ", warnings);
    Joint jt;
    jt.id = id_at(jj, "id");
    jt.number = jj.value("number", 0);
    jt.primary = jj.value("primary", 0);
    jt.secondaries = ints_at(jj, "secondaries");
    jt.name = jj.value("name", std::string());
    jt.position_type = jj.value("position_type", 0);
    if (jj.contains("up")) jt.up = to_vec(jj["up"], "joints.up");
    if (jj.contains("record")) jt.record = record_from(jj["record"], kJointRecordSize, false, "joints.record");
    if (jj.contains("attribute_record")) jt.attributes = record_from(jj["attribute_record"], kJointAttrSize, false, "joints.attribute_record");
    if (jj.contains("params")) jt.params = record_from(jj["params"], kJointParamsSize, true, "joints.params");
    jt.created = ints_at(jj, "created");
    jt.status = jj.value("status", 0);
    m->add_joint(jt);
  });
  read_objects(root, "forwarded_joints", packed, [&](const json& f, size_t i) {
    warn_unknown_keys(f, {"prefix", "number", "up", "xdir", "refer_point", "record", "params", "bolts",
                          "bolt_records", "result"},
                      "forwarded_joints[" + std::to_string(i) + "]: ", warnings);
    ForwardedJoint fj;
    fj.prefix = f.value("prefix", 0);
    fj.number = f.value("number", 0);
    if (f.contains("up")) fj.up = to_vec(f["up"], "forwarded_joints.up");
    if (f.contains("xdir")) fj.xdir = to_vec(f["xdir"], "forwarded_joints.xdir");
    if (f.contains("refer_point")) fj.refer_point = to_vec(f["refer_point"], "forwarded_joints.refer_point");
    if (f.contains("record")) fj.joint_record = record_from(f["record"], kJointRecordSize, false, "forwarded_joints.record");
    if (f.contains("params")) fj.params = record_from(f["params"], kJointParamsSize, false, "forwarded_joints.params");
    if (f.contains("bolts")) fj.bolts = record_from(f["bolts"], 10 * kScrewParamsSize, false, "forwarded_joints.bolts");
    fj.bolt_records = f.value("bolt_records", 0);
    fj.result = f.value("result", 0);
    m->forwarded_joints().push_back(fj);
  });
  const json& attributes = object_at(root, "attributes");
  for (auto it = attributes.begin(); it != attributes.end(); ++it) {
    long long id = 0;
    size_t used = 0;
    try {
      id = std::stoll(it.key(), &used);
    } catch (...) {
      used = 0;
    }
    if (used == 0 || used != it.key().size() || !is_object_id(id))
      throw BadModel("attributes: '" + it.key() + "' is not an object id (1 to " + std::to_string(kMaxObjectId) +
                     ")");
    load_attributes(it.value(), static_cast<int>(id), m, "attributes." + it.key());
  }
  read_objects(root, "joint_attribute_sets", packed, [&](const json& s, size_t i) {
    std::string where = "joint_attribute_sets[" + std::to_string(i) + "]";
    warn_unknown_keys(s, {"number", "name", "params", "bolts", "weld"}, where + ": ", warnings);
    JointAttrSet set;
    set.params = record_from(member(s, "params"), kJointParamsSize, true, where + ".params");
    set.bolts = record_from(member(s, "bolts"), 10 * kScrewParamsSize, true, where + ".bolts");
    set.weld = record_from(member(s, "weld"), kWeldParamsSize, true, where + ".weld");
    m->set_joint_attr_set(required(s, "number").get<int>(), s.value("name", std::string("default")), std::move(set));
  });
  m->selection() = ints_at(root, "selection");
  size_t i = 0;
  for (const json& mi : list_at(root, "macro_inputs"))
    m->macro_inputs().push_back(macro_input_from(mi, "macro_inputs[" + std::to_string(i++) + "]", warnings));
  i = 0;
  for (const json& r : list_at(root, "requests"))
    m->requests().push_back(request_from(r, "requests[" + std::to_string(i++) + "]", warnings));
  i = 0;
  for (const json& t : objects_at(root, "twin_pairs")) {
    const std::string where = "twin_pairs[" + std::to_string(i++) + "]";
    warn_unknown_keys(t, {"part", "twin", "slot"}, where + ": ", warnings);
    TwinPair pair;
    pair.part = t.value("part", 0);
    pair.twin = t.value("twin", 0);
    const std::string slot = t.value("slot", std::string("twin"));
    if (slot != "twin" && slot != "part") throw BadModel(where + ": slot is \"twin\" or \"part\"");
    pair.through_part_slot = slot == "part";
    if (pair.part <= 0 || pair.twin <= 0) throw BadModel(where + ": part and twin are object ids");
    m->twin_pairs().push_back(pair);
  }
  if (root.contains("dictionary")) {
    const json& d = root["dictionary"];
    if (!d.is_object()) throw BadModel("dictionary: an object of groups");
    for (auto g = d.begin(); g != d.end(); ++g) {
      if (!g.value().is_object()) throw BadModel("dictionary." + g.key() + ": an object of keys");
      for (auto k = g.value().begin(); k != g.value().end(); ++k) {
        if (!k.value().is_string()) throw BadModel("dictionary." + g.key() + "." + k.key() + ": a text");
        m->set_translation(g.key(), k.key(), k.value().get<std::string>());
      }
    }
  }
  for (const json& line : list_at(root, "messages")) m->log(line.get<std::string>());
  m->set_last_status(root.value("status", 0));
}

}  // namespace

namespace {

// Lets a parsed tree go. The JSON library frees a tree through a stack that takes every child of an array at once,
// several MiB for a big model's long arrays (ids, stand-ins of packed objects) just when the model is whole; the
// top-level arrays are emptied in place first, so that stack stays small.
void free_tree(json& root) {
  if (root.is_object())
    for (json& value : root)
      if (value.is_array()) value.get_ref<json::array_t&>().clear();
  root = json();
}

// Loads the model from text; a file's own copy of its text (owned, the same string) is let go once parsed.
bool load_model_text(const std::string& text, std::string* owned, const std::string& origin, Model* model,
                     std::string* error, std::vector<std::string>* warnings) {
  auto fail = [&](const std::string& why) {
    if (error) *error = origin + ": " + why;
    return false;
  };
  if (const size_t line = too_deep_line(text))
    return fail("nested deeper than " + std::to_string(kMaxNesting) + " levels on line " + std::to_string(line));
  json root;
  try {
    PackedLists packed;
    root = parse_packing(text, &packed);
    if (owned) std::string().swap(*owned);
    unmark_raw_texts(root);
    std::vector<std::string> found;
    load_all(root, packed, model, &found);
    free_tree(root);
    if (warnings)
      for (const std::string& w : found) warnings->push_back(origin + ": " + w);
    return true;
  } catch (const BadValue& e) {
    std::string path;
    if (!path_to(root, e.at, &path) || path.empty()) return fail(e.what());
    return fail((path[0] == '.' ? path.substr(1) : path) + ": " + e.what());
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

}  // namespace

bool load_model_json(const std::string& text, const std::string& origin, Model* model, std::string* error,
                     std::vector<std::string>* warnings) {
  return load_model_text(text, nullptr, origin, model, error, warnings);
}

bool read_model_requests(const std::string& text, std::vector<Request>* requests) {
  requests->clear();
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return false;
  const auto list = root.find("requests");
  if (list == root.end()) return true;
  if (!list->is_array()) return false;
  try {
    size_t i = 0;
    for (const json& r : *list) requests->push_back(request_from(r, "requests[" + std::to_string(i++) + "]", nullptr));
  } catch (const std::exception&) {
    requests->clear();
    return false;
  }
  return true;
}

bool load_model_file(const std::string& path, Model* model, std::string* error, std::vector<std::string>* warnings) {
  std::string text;
  if (!read_text_file(path, "model", kLargestModelBytes, &text, error)) return false;
  model->set_base_folder(host_folder_of_file(path));
  return load_model_text(text, &text, path, model, error, warnings);
}

namespace {

// The same bits: what is left out must read back as it was, not merely near it.
// Equal as written: a zero's sign counts, as the writer prints -0.0 apart from 0.0.
bool exactly(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }
bool exactly(const Vec& a, const Vec& b) { return exactly(a.x, b.x) && exactly(a.y, b.y) && exactly(a.z, b.z); }

void put_vec(JsonWriter& w, const Vec& v) { w.begin_row().value(v.x).value(v.y).value(v.z).end_array(); }

void put_points(JsonWriter& w, const std::vector<Vec>& points) {
  w.begin_row();
  for (const Vec& q : points) put_vec(w, q);
  w.end_array();
}

void put_frame(JsonWriter& w, const Vec* frame) {
  w.begin_object();
  w.key("origin"), put_vec(w, frame[0]);
  w.key("x_point"), put_vec(w, frame[1]);
  w.key("y_point"), put_vec(w, frame[2]);
  w.end_object();
}

void put_attr(JsonWriter& w, const AttrValue& v) {
  if (v.kind == AttrValue::Int)
    w.value(v.i);
  else if (v.kind == AttrValue::Double)
    w.value(v.d);
  else
    w.value(v.s);
}

void put_hex(JsonWriter& w, const char* key, const std::vector<uint8_t>& bytes) {
  w.key(key).begin_object().member("hex", hex_of(bytes)).end_object();
}

// One entry of a record's "set" list, as the reader applies it.
struct RecordEntry {
  enum Kind { Int, Double, Text } kind = Int;
  size_t at = 0;
  int32_t i = 0;
  double d = 0.0;
  std::string text;
};

template <class T>
T bytes_at(const std::vector<uint8_t>& r, size_t at) {
  T v;
  std::memcpy(&v, r.data() + at, sizeof v);
  return v;
}

bool printable(uint8_t c) {
  return c >= 0x20 && c < 0x7f;
}

// The entries that turn base into r, each writing r's own bytes, so that applied in any order they give r byte
// for byte: an int or double of the record's runs where its slot differs (a double that no JSON number holds, NaN
// or an infinity, as the ints of its two words); elsewhere a text of printable characters up to the zero that ends
// it, written with that zero as its width, else the int of each aligned word that differs. Records are whole words
// long and their runs start on words, so no word lies across a run's edge.
std::vector<RecordEntry> record_entries(const std::vector<uint8_t>& r, const std::vector<uint8_t>& base) {
  const size_t size = r.size();
  std::vector<uint8_t> slot(size, 0);  // 4 or 8 at the start of an int or double of a run, 1 inside one
  for (const RecordRun& run : record_runs(size)) {
    const size_t width = run.kind == RecordRun::Int ? 4 : 8;
    for (size_t k = 0; k < run.count && run.at + width * (k + 1) <= size; ++k) {
      std::fill(slot.begin() + run.at + width * k, slot.begin() + run.at + width * (k + 1), uint8_t(1));
      slot[run.at + width * k] = static_cast<uint8_t>(width);
    }
  }
  std::vector<RecordEntry> out;
  auto entry = [&](RecordEntry::Kind kind, size_t at) -> RecordEntry& {
    out.emplace_back();
    out.back().kind = kind;
    out.back().at = at;
    return out.back();
  };
  auto int_at = [&](size_t at) { entry(RecordEntry::Int, at).i = bytes_at<int32_t>(r, at); };
  size_t at = 0;
  while (at < size) {
    if (slot[at] == 4 || slot[at] == 8) {
      const size_t width = slot[at];
      if (std::memcmp(r.data() + at, base.data() + at, width) != 0) {
        if (width == 4) {
          int_at(at);
        } else if (std::isfinite(bytes_at<double>(r, at))) {
          entry(RecordEntry::Double, at).d = bytes_at<double>(r, at);
        } else {
          int_at(at);
          int_at(at + 4);
        }
      }
      at += width;
      continue;
    }
    if (r[at] == base[at]) {
      ++at;
      continue;
    }
    size_t n = 0;
    while (at + n < size && slot[at + n] == 0 && printable(r[at + n])) ++n;
    if (n > 0 && at + n < size && slot[at + n] == 0 && r[at + n] == 0) {
      entry(RecordEntry::Text, at).text.assign(reinterpret_cast<const char*>(r.data() + at), n);
      at += n + 1;
      continue;
    }
    const size_t word = at & ~size_t(3);
    if (word + 4 > size) break;  // a record is whole words long
    int_at(word);
    at = word + 4;
  }
  return out;
}

// A record under key. The full form writes it whole, in hex; the needed form writes the base it differs least
// from ("base" only where that is not the reader's default: unset_default tells which the reader takes) and the
// entries that make it from that base, and leaves the record out when it is the reader's default and the reader
// takes the record so when its key is missing (omissible). A record of another size than the reader's is written
// whole, so that the reader refuses it as it would the original.
void put_record(JsonWriter& w, const char* key, const std::vector<uint8_t>& bytes, size_t size, bool unset_default,
                bool omissible, ModelFileForm form) {
  if (form == ModelFileForm::full || bytes.size() != size) {
    put_hex(w, key, bytes);
    return;
  }
  const std::vector<uint8_t> unset = unset_record(size), zero(size, 0);
  std::vector<RecordEntry> from_unset = record_entries(bytes, unset), from_zero = record_entries(bytes, zero);
  const size_t by_default = unset_default ? from_unset.size() : from_zero.size();
  const size_t by_other = unset_default ? from_zero.size() : from_unset.size();
  const bool use_unset = by_other < by_default ? !unset_default : unset_default;
  const std::vector<RecordEntry>& entries = use_unset ? from_unset : from_zero;
  if (omissible && entries.empty() && use_unset == unset_default) return;
  w.key(key).begin_object();
  if (use_unset != unset_default) w.member("base", use_unset ? "unset" : "zero");
  if (!entries.empty()) {
    w.key("set").begin_array();
    for (const RecordEntry& e : entries) {
      w.begin_object().member("at", static_cast<int64_t>(e.at));
      if (e.kind == RecordEntry::Int) {
        w.member("int", e.i);
      } else if (e.kind == RecordEntry::Double) {
        w.member("double", e.d);
      } else {
        w.member("text", e.text);
        if (e.text.size() + 1 != 80) w.member("width", static_cast<int64_t>(e.text.size() + 1));
      }
      w.end_object();
    }
    w.end_array();
  }
  w.end_object();
}

void put_solid(JsonWriter& w, const Solid& s) {
  w.begin_array();
  for (const ConvexPiece& piece : s.pieces) {
    w.begin_array();
    for (const HalfSpace& h : piece.planes) w.begin_row().value(h.n.x).value(h.n.y).value(h.n.z).value(h.d).end_array();
    w.end_array();
  }
  w.end_array();
}

void put_inputs(JsonWriter& w, const std::vector<MacroInput>& inputs) {
  w.begin_array();
  for (const MacroInput& in : inputs)
    w.begin_object().member("kind", in.kind).member("items", in.items).member("second", in.second).end_object();
  w.end_array();
}

// A part cut or union as written after a run: its own id, the other part's record and points, its system, its solid.
void put_subobject(JsonWriter& w, const PartSubObject& c) {
  w.begin_object().member("id", c.id).member("part", c.other);
  w.key("shape").begin_object();
  w.member("name", c.shape.name).member("profile", c.shape.profile).member("material", c.shape.material);
  w.member("finish", c.shape.finish).member("part_prefix", c.shape.part_prefix);
  w.member("part_start", c.shape.part_start).member("position_number", c.shape.position_number);
  w.key("points"), put_points(w, c.shape.points);
  w.end_object();
  w.key("coordinate_system"), put_frame(w, c.frame);
  w.key("solid"), put_solid(w, c.solid);
  w.end_object();
}

// Writes a member unless the form leaves out what the reader takes when it is missing (its default).
class Members {
 public:
  Members(JsonWriter& w, ModelFileForm form) : w_(w), full_(form == ModelFileForm::full) {}
  template <std::size_t N, typename T>
  Members& put(const char (&name)[N], const T& value, const T& when_missing) {
    if (full_ || !(value == when_missing)) w_.member(name, value);
    return *this;
  }
  template <std::size_t N>
  Members& put(const char (&name)[N], const std::string& value) { return put(name, value, std::string()); }
  // A key whose value the caller writes next, given when the form writes it.
  bool key_if(const char* name, bool needed) {
    if (!full_ && !needed) return false;
    w_.key(std::string_view(name));
    return true;
  }
  bool full() const { return full_; }

 private:
  JsonWriter& w_;
  bool full_;
};

void put_placement(JsonWriter& w, const Placement& pl, ModelFileForm form) {
  static const Placement unset;
  const bool full = form == ModelFileForm::full;
  if (!full && pl.in_plane == unset.in_plane && pl.dly == unset.dly && pl.rotation == unset.rotation &&
      pl.drot == unset.drot && pl.depth == unset.depth && pl.dlz == unset.dlz && pl.dx1 == unset.dx1 &&
      pl.dy1 == unset.dy1 && pl.dz1 == unset.dz1 && pl.dx2 == unset.dx2 && pl.dy2 == unset.dy2 && pl.dz2 == unset.dz2)
    return;
  w.key("position").begin_object();
  Members m(w, form);
  m.put("in_plane", pl.in_plane, unset.in_plane).put("dly", pl.dly, unset.dly);
  m.put("rotation", pl.rotation, unset.rotation).put("drot", pl.drot, unset.drot);
  m.put("depth", pl.depth, unset.depth).put("dlz", pl.dlz, unset.dlz).put("dx1", pl.dx1, unset.dx1);
  m.put("dy1", pl.dy1, unset.dy1).put("dz1", pl.dz1, unset.dz1).put("dx2", pl.dx2, unset.dx2);
  m.put("dy2", pl.dy2, unset.dy2).put("dz2", pl.dz2, unset.dz2);
  w.end_object();
}

void put_part(JsonWriter& w, const Model& m, const Part& p, const std::vector<const PartSubObject*>& shaping,
              ModelFileForm form) {
  static const Part unset;
  Members put(w, form);
  w.begin_object();
  w.member("id", p.id);
  put.put("form", std::string(part_form_name(p.form)), std::string(part_form_name(unset.form)));
  w.member("profile", p.profile);
  put.put("material", p.material).put("finish", p.finish).put("name", p.name).put("class", p.klass);
  put.put("part_prefix", p.part_prefix).put("part_start", p.part_start, unset.part_start);
  put.put("assembly_prefix", p.assembly_prefix).put("assembly_start", p.assembly_start, unset.assembly_start);
  put.put("position_number", p.position_number, unset.position_number);
  if (!p.numbering_up_to_date) w.member("numbering_up_to_date", false);
  w.key("points"), put_points(w, p.points);
  if (put.key_if("plane_x", !exactly(p.plane_x, unset.plane_x))) put_vec(w, p.plane_x);
  if (put.key_if("plane_z", !exactly(p.plane_z, unset.plane_z))) put_vec(w, p.plane_z);
  put_placement(w, p.pos, form);
  if (put.key_if("fittings", !p.plane_cuts.empty())) {
    w.begin_array();
    for (const PlaneCut& c : p.plane_cuts) {
      w.begin_object().key("plane").begin_array();
      for (const Vec& q : c.p) put_vec(w, q);
      w.end_array().member("line_cut", c.line_cut).member("id", c.id).end_object();
    }
    w.end_array();
  }
  for (int type : {kObjPartCut, kObjUnion}) {
    const bool any = std::any_of(shaping.begin(), shaping.end(), [type](const PartSubObject* c) { return c->type == type; });
    if (!put.key_if(type == kObjPartCut ? "cut_by" : "joined_with", any)) continue;
    w.begin_array();
    for (const PartSubObject* c : shaping)
      if (c->type == type) put_subobject(w, *c);
    w.end_array();
  }
  // The part's own system follows from the part; only the full form writes it.
  PartFrame f;
  if (put.full() && m.part_frame(p.id, &f)) {
    w.key("coordinate_system").begin_object();
    w.key("origin"), put_vec(w, f.origin);
    w.key("x_point"), put_vec(w, f.x_point);
    w.key("y_point"), put_vec(w, f.y_point);
    w.member("length", f.length).end_object();
  }
  w.end_object();
}

// Every text, key or value, that a model file cannot hold as it is goes as kRawMark and its bytes in hex.
bool raw_text_form(std::string_view text, std::string* marked) {
  if (!needs_mark(text)) return false;
  *marked = kRawMark + hex_of(text);
  return true;
}

// A bolt group's own system unless it is the one the reader derives from its bolts.
bool derived_bolt_frame(const BoltGroup& b) {
  BoltGroup again;
  again.axis = b.axis;
  again.positions = b.positions;
  derive_bolt_frame(&again);
  return exactly(again.frame[0], b.frame[0]) && exactly(again.frame[1], b.frame[1]) &&
         exactly(again.frame[2], b.frame[2]);
}

}  // namespace

void write_model_json(const Model& m, std::ostream& out, ModelFileForm form) {
  write_model_json(m, out, m.base_folder(), form);
}

void write_model_json(const Model& m, std::ostream& out, const std::string& folder, ModelFileForm form) {
  // Written to another folder than the one it was read from, the model keeps naming the same folders.
  const bool moved = !m.base_folder().empty() && host_path_normal(folder) != host_path_normal(m.base_folder());
  auto folder_text = [&](const std::string& given) { return moved ? m.resolved_folder(given) : given; };
  JsonWriter w(out, raw_text_form);
  Members put(w, form);
  // A list the model does not hold is left out of the needed form: the reader takes it as empty.
  auto listed = [&](const char* key, bool any) { return put.key_if(key, any); };
  w.begin_object();
  if (listed("variables", !m.variables().empty())) {
    w.begin_object();
  for (const auto& v : m.variables())
      w.member(v.first, Model::is_folder_variable(v.first) ? folder_text(v.second) : v.second);
    w.end_object();
  }
  if (!m.program().empty()) w.member("program", m.program());
  // The part cuts and unions of each part, found in one pass.
  std::map<int, std::vector<const PartSubObject*>> shaping;
  for (const auto& kv : m.subobjects())
    if (kv.second.type == kObjPartCut || kv.second.type == kObjUnion) shaping[kv.second.part].push_back(&kv.second);
  static const std::vector<const PartSubObject*> none;
  if (listed("parts", !m.parts().empty())) {
    w.begin_array();
    for (const auto& kv : m.parts()) {
      const auto found = shaping.find(kv.first);
      put_part(w, m, kv.second, found == shaping.end() ? none : found->second, form);
    }
    w.end_array();
  }
  if (listed("bolt_groups", !m.bolt_groups().empty())) {
    static const BoltGroup unset;
    w.begin_array();
    for (const auto& kv : m.bolt_groups()) {
      const BoltGroup& b = kv.second;
      w.begin_object().member("id", b.id);
      put.put("standard", b.standard).put("diameter", b.diameter, unset.diameter).put("hole", b.hole, unset.hole);
      put.put("length", b.length, unset.length).put("kind", b.kind, unset.kind);
      w.key("axis"), put_vec(w, b.axis);
      w.key("positions"), put_points(w, b.positions);
      w.member("parts", b.parts);
      if (put.key_if("slots", b.slot1 != unset.slot1 || b.slot2 != unset.slot2))
        w.begin_row().value(b.slot1).value(b.slot2).end_array();
      put.put("slotted_parts", b.slotted_parts, unset.slotted_parts);
      put.put("other_length", b.other_length, unset.other_length);
      if (put.key_if("coordinate_system", !derived_bolt_frame(b))) put_frame(w, b.frame);
      w.end_object();
    }
    w.end_array();
  }
  if (listed("welds", !m.welds().empty())) {
    w.begin_array();
    for (const auto& kv : m.welds()) {
      const Weld& wd = kv.second;
      w.begin_object().member("id", wd.id).member("main_part", wd.main_part).member("secondary_part", wd.secondary_part);
      w.member("size", wd.size).member("type", wd.type);
      w.key("points"), put_points(w, wd.points);
      w.end_object();
    }
    w.end_array();
  }
  if (listed("points", !m.points().empty())) {
    w.begin_array();
    for (const auto& kv : m.points()) {
      w.begin_object().member("id", kv.first);
      w.key("at"), put_vec(w, kv.second.p);
      w.end_object();
    }
    w.end_array();
  }
  if (listed("assemblies", !m.assemblies().empty())) {
    w.begin_array();
    for (const auto& kv : m.assemblies())
      w.begin_object()
          .member("id", kv.first)
          .member("prefix", kv.second.prefix)
          .member("name", kv.second.name)
          .member("start", kv.second.start)
          .member("position_number", kv.second.position_number)
          .member("parts", kv.second.parts)
          .end_object();
    w.end_array();
  }
  if (listed("joints", !m.joints().empty())) {
    w.begin_array();
    for (const auto& kv : m.joints()) {
      const Joint& jt = kv.second;
      w.begin_object().member("id", jt.id).member("number", jt.number).member("primary", jt.primary);
      w.member("secondaries", jt.secondaries).member("name", jt.name).member("position_type", jt.position_type);
      w.key("up"), put_vec(w, jt.up);
      w.member("created", jt.created).member("status", jt.status);
      if (!jt.record.empty()) put_record(w, "record", jt.record, kJointRecordSize, false, false, form);
      if (!jt.attributes.empty()) put_record(w, "attribute_record", jt.attributes, kJointAttrSize, false, false, form);
      if (!jt.params.empty()) put_record(w, "params", jt.params, kJointParamsSize, true, false, form);
      w.end_object();
    }
    w.end_array();
  }
  if (listed("forwarded_joints", !m.forwarded_joints().empty())) {
    w.begin_array();
    for (const ForwardedJoint& f : m.forwarded_joints()) {
      w.begin_object().member("prefix", f.prefix).member("number", f.number);
      w.key("up"), put_vec(w, f.up);
      w.key("xdir"), put_vec(w, f.xdir);
      w.key("refer_point"), put_vec(w, f.refer_point);
      put_record(w, "record", f.joint_record, kJointRecordSize, false, false, form);
      put_record(w, "params", f.params, kJointParamsSize, false, false, form);
      put_record(w, "bolts", f.bolts, 10 * kScrewParamsSize, false, false, form);
      w.member("bolt_records", f.bolt_records).member("result", f.result).end_object();
    }
    w.end_array();
  }
  if (listed("attributes", !m.attributes().empty())) {
    w.begin_object();
    for (const auto& kv : m.attributes()) {
      w.key(std::to_string(kv.first)).begin_object();
      for (const auto& av : kv.second) w.key(av.first), put_attr(w, av.second);
      w.end_object();
    }
    w.end_object();
  }
  if (listed("joint_attribute_sets", !m.joint_attr_sets().empty())) {
    w.begin_array();
    for (const auto& kv : m.joint_attr_sets()) {
      w.begin_object().member("number", kv.first.first).member("name", kv.first.second);
      put_record(w, "params", kv.second.params, kJointParamsSize, true, true, form);
      put_record(w, "bolts", kv.second.bolts, 10 * kScrewParamsSize, true, true, form);
      put_record(w, "weld", kv.second.weld, kWeldParamsSize, true, true, form);
      w.end_object();
    }
    w.end_array();
  }
  if (listed("selection", !m.selection().empty())) w.value(m.selection());
  if (listed("macro_inputs", !m.macro_inputs().empty())) put_inputs(w, m.macro_inputs());
  if (listed("requests", !m.requests().empty())) {
    w.begin_array();
    for (const Request& q : m.requests()) {
      w.begin_object().member("title", q.title).member(request_key(q.kind), q.number);
      if (q.kind == Request::Joint) {
        w.member("primary", q.primary).member("secondaries", q.secondaries).member("mode", q.mode);
        w.key("up"), put_vec(w, q.up);
        w.key("at"), put_vec(w, q.at);
      }
      if (!q.inputs.empty()) w.key("inputs"), put_inputs(w, q.inputs);
      if (!q.attributes.empty()) {
        w.key("attributes").begin_object();
        for (const auto& a : q.attributes) w.key(a.first), put_attr(w, a.second);
        w.end_object();
      }
      if (!q.records.params.empty()) put_record(w, "params", q.records.params, kJointParamsSize, true, false, form);
      if (!q.records.bolts.empty()) put_record(w, "bolts", q.records.bolts, 10 * kScrewParamsSize, true, false, form);
      if (!q.records.weld.empty()) put_record(w, "weld", q.records.weld, kWeldParamsSize, true, false, form);
      if (q.rerun) w.member("rerun", true);
      if (!q.nothing_because.empty()) w.member("nothing_because", q.nothing_because);
      if (q.kind == Request::Joint && q.host_joint_result != 1) w.member("host_joint_result", q.host_joint_result);
      w.end_object();
    }
    w.end_array();
  }
  if (listed("twin_pairs", !m.twin_pairs().empty())) {
    w.begin_array();
    for (const TwinPair& t : m.twin_pairs())
      w.begin_object()
          .member("part", t.part)
          .member("twin", t.twin)
          .member("slot", t.through_part_slot ? "part" : "twin")
          .end_object();
    w.end_array();
  }
  if (listed("dictionary", !m.translations().empty())) {
    w.begin_object();
    const std::string* group = nullptr;
    for (const auto& kv : m.translations()) {
      if (!group || *group != kv.first.first) {
        if (group) w.end_object();
        group = &kv.first.first;
        w.key(*group).begin_object();
      }
      w.member(kv.first.second, kv.second);
    }
    if (group) w.end_object();
    w.end_object();
  }
  put.put("database", m.database(), std::string(Model::kDefaultDatabase));
  if (!m.folder().empty()) w.member("folder", folder_text(m.folder()));
  put.put("numbering_up_to_date", m.numbering_up_to_date(), true);
  if (listed("info_text", !m.info_text().empty())) w.value(m.info_text());
  // What the last run said and answered, written whatever it is.
  w.member("messages", m.messages()).member("status", m.last_status());
  w.end_object();
  w.finish();
}

std::string model_to_json(const Model& model, ModelFileForm form) {
  std::ostringstream out;
  write_model_json(model, out, form);
  return out.str();
}

bool write_model_file(const Model& model, const std::string& path, std::string* error, ModelFileForm form) {
  PlatFileReplacement file(path);
  const std::string folder = host_folder_of_file(path);
  if (file.write([&](std::ostream& out) { write_model_json(model, out, folder, form); })) return true;
  if (error) *error = "cannot write model " + path + ": " + file.error();
  return false;
}

}  // namespace hostsim
