// Table-driven checking and shaping of host-command replies for hostsim.
#include "hostsim/host_command_responder.h"

#include "hostsim/host_command_table.h"
#include "libRPC/rpclib.h"

#include <cstdio>
#include <string_view>

namespace hostsim {
namespace {

// Its number of elements varies with the names asked, so table_responder shapes its reply here
// before the model fills it.
constexpr const char* kObjectValues = "ucmd_get_object_values";
constexpr int kWord = 4;
// The bytes one value takes in a reply, with the word in front of it. kMaxObjectValues divides
// what the payload has left after the result element by this, rounding down.
constexpr int kValueElement = kWord + kObjectValueSize;
constexpr int kResultElement = kWord + RPC_RESULT_SIZE;
// Most values one reply can carry.
constexpr int kMaxObjectValues = (RPC_MAX_PAYLOAD - kResultElement) / kValueElement;

// Positions count from 0 in the code and from 1 in the messages, so position 0 prints as element
// 1.
std::string describe(const char* what, int position, int kind, int size) {
  char text[160];
  std::snprintf(text, sizeof text, "%s %d: kind %d, %d bytes", what, position + 1, kind, size);
  return text;
}

void check_element(const Element& seen, int position, int kind, int size, std::vector<std::string>* problems) {
  if (seen.kind == kind && seen.size == size) return;
  char text[200];
  std::snprintf(text, sizeof text, "element %d: expecting kind %d, %d bytes; seeing kind %d, %d bytes",
                position + 1, kind, size, seen.kind, seen.size);
  problems->push_back(text);
}

// Compares the elements both sides have, then reports the rest; at most one of the last two loops
// runs. With 3 expected and 5 seen, elements 1 to 3 are compared and 4 and 5 reported as extra.
void check_elements(const HostCall& call, const HostElementSpec* expected, int count,
                    std::vector<std::string>* problems) {
  const int seen = static_cast<int>(call.elements.size());
  for (int i = 0; i < count && i < seen; ++i) {
    check_element(call.elements[i], i, expected[i].kind, expected[i].size, problems);
  }
  for (int i = seen; i < count; ++i) problems->push_back(describe("missing element", i, expected[i].kind, expected[i].size));
  for (int i = count; i < seen; ++i) {
    problems->push_back(describe("extra element", i, call.elements[i].kind, call.elements[i].size));
  }
}

// The expected list is built as long as the call itself, so a name can be of the wrong kind or
// size but never missing. Only the two leading words can be missing: a call with one element
// reports element 2.
void check_object_values(const HostCall& call, std::vector<std::string>* problems) {
  static const HostElementSpec head[] = {{RPC_ATTR_VALUE, 4}, {RPC_ATTR_VALUE, 4}};
  const int seen = static_cast<int>(call.elements.size());
  // The element count, not the announced n, bounds the loop: n is the peer's word.
  const int names = seen > 2 ? seen - 2 : 0;
  std::vector<HostElementSpec> expected(head, head + 2);
  expected.resize(2 + names, HostElementSpec{RPC_ATTR_STRING, kObjectValueNameSize});
  check_elements(call, expected.data(), static_cast<int>(expected.size()), problems);
  if (seen >= 2) {
    const int n = call.elements[1].get<int>();
    if (n != names) {
      char text[120];
      std::snprintf(text, sizeof text, "%d names announced, %d sent", n, names);
      problems->push_back(text);
    }
  }
  // The same limit caps the reply in table_responder, so names beyond it get no value.
  if (names > kMaxObjectValues) {
    char text[120];
    std::snprintf(text, sizeof text, "%d names asked, at most %d values fit one reply", names, kMaxObjectValues);
    problems->push_back(text);
  }
}

}  // namespace

// The subtraction holds only while find_host_command returns a pointer into the array that
// host_commands gives.
int host_command_index(const std::string& name) {
  const HostCommandSpec* command = find_host_command(name.c_str());
  return command == nullptr ? -1 : static_cast<int>(command - host_commands());
}

// An empty list means the call fits. An unknown name ends the check at once, having no
// specification to compare with, while a malformed payload is noted and its elements are still
// compared.
std::vector<std::string> check_host_call(const HostCall& call) {
  std::vector<std::string> problems;
  const HostCommandSpec* command = find_host_command(call.name.c_str());
  if (command == nullptr) {
    problems.push_back("unknown host command");
    return problems;
  }
  if (call.malformed) problems.push_back("payload does not split into whole elements");
  if (command->variable) {
    check_object_values(call, &problems);
  } else {
    check_elements(call, command->elements, command->element_count, &problems);
  }
  return problems;
}

// A negative fits means not checked yet. The outcome is kept in the call, so a chain of responders
// checks it once; elements changed afterwards are not checked again.
bool call_fits(HostCall& call) {
  if (call.fits < 0) call.fits = check_host_call(call).empty() ? 1 : 0;
  return call.fits == 1;
}

std::vector<std::string> object_values_names(const HostCall& call) {
  std::vector<std::string> names;
  for (size_t i = 2; i < call.elements.size(); ++i) names.push_back(call.elements[i].text());
  return names;
}

// Null until table_responder has shaped the reply, and for an index past the capped number of
// values, so callers must test it. Slot i belongs to entry i of object_values_names.
HostReply::Owned* object_value_slot(HostReply& reply, int i) {
  if (!reply.replace_elements || i < 0 || i >= static_cast<int>(reply.elements.size())) return nullptr;
  return &reply.elements[i];
}

// Problems are printed but do not stop the call: the model still gets it and can consult
// call_fits, which reuses the outcome stored here.
Responder table_responder(Responder model) {
  return [model](HostCall& call, HostReply& reply) -> bool {
    const std::vector<std::string> problems = check_host_call(call);
    call.fits = problems.empty() ? 1 : 0;
    if (!problems.empty()) {
      for (const std::string& problem : problems)
        std::fprintf(stderr, "hostsim: %s: %s\n", call.name.c_str(), problem.c_str());
      std::fflush(stderr);
    }
    if (call.name != kObjectValues) return model ? model(call, reply) : false;

    // The reply echoes nothing of the request: one zeroed value per name
    // sent, as many as one reply can carry.
    int names = static_cast<int>(call.elements.size()) - 2;
    // A call with fewer than two elements would give a negative count.
    if (names < 0) names = 0;
    if (names > kMaxObjectValues) names = kMaxObjectValues;
    // Set before the model runs, because object_value_slot gives null without it.
    reply.replace_elements = true;
    reply.elements.clear();
    const std::vector<unsigned char> zero(kObjectValueSize, 0);
    for (int i = 0; i < names; ++i) reply.add(RPC_ATTR_STRING, zero.data(), kObjectValueSize);
    if (model && model(call, reply)) return true;
    // A command the model leaves unanswered still counts as answered, with result 0, so the caller
    // gets a reply of the expected shape.
    reply.result = 0;
    std::fprintf(stderr, "hostsim: not modelled: %s\n", call.name.c_str());
    std::fflush(stderr);
    return true;
  };
}

}  // namespace hostsim
