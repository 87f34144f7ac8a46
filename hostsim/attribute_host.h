// hostsim's user attributes, translated messages and project record over the
// link.
//
// The host's conventions here:
// - Attributes are typed values per object, keyed by name cut to 19
//   characters. Insert refuses a name the object has; update refuses one it
//   lacks, except on a joint, where it inserts; delete refuses a missing one.
//   Types 0 (int; the record's double is truncated toward zero), 1 (real) and
//   2 (text, at most 79 characters) are stored; any other type is refused.
//   Reading answers the stored kind's type, or host_type when the model set one.
// - Translated messages: by group and message name (the model's dictionary,
//   which a model file can fill), and by group and number; an unknown one
//   answers 0 and leaves the answer text alone.
// - Project record (912 bytes): int id at 0, int object type at 4, then eleven
//   82-byte texts from 8: number, name, builder, object, address, designer,
//   start date, end date, info 1 to 3.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/hostsim_link.h"
#include "hostsim/model.h"

namespace hostsim {

struct ProjectInfo {
  int id = 1;
  std::string texts[11];  // project_no, name, builder, object, address, designer, start, end, info1..3
};

class AttributeHost {
 public:
  explicit AttributeHost(Model* model) : model_(model) {}

  void set_translation(const std::string& group, const std::string& name, const std::string& text) {
    model_->set_translation(group, name, text);
  }
  void set_translation(const std::string& group, int number, const std::string& text) {
    by_number_[{group, number}] = text;
  }
  ProjectInfo& project() { return project_; }

  bool answer(HostCall& call, HostReply& reply);
  // Tries answer, then next (when set).
  Responder responder(Responder next = Responder());

 private:
  Model* model_;
  std::map<std::pair<std::string, int>, std::string> by_number_;
  ProjectInfo project_;
};

// The attribute key: at most 19 characters of name.
std::string attribute_key(const std::string& name);

}  // namespace hostsim
