// The command table, generated from the command list; the C types of the
// list are the process's business and are dropped here.
#include "hostsim/host_command_table.h"

#include "libRPC/rpclib.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

namespace hostsim {
namespace {

#define HC_V(bytes, type) {RPC_ATTR_VALUE, bytes}
#define HC_S(bytes, type) {RPC_ATTR_STRING, bytes}
#define HC_P(bytes, type) {RPC_ATTR_POINTER, bytes}
#define HOST_COMMAND(name, result, ...) constexpr HostElementSpec elements_##name[] = {__VA_ARGS__};
#define HOST_COMMAND0(name, result)
#define HOST_COMMAND_VARIABLE(name, result)
#include "hostlink/host_commands.def"

constexpr bool answers_int = true;
constexpr bool answers_void = false;
#define HC_ANSWERS(result) answers_##result

#define HC_V(bytes, type)
#define HC_S(bytes, type)
#define HC_P(bytes, type)
#define HOST_COMMAND(name, result, ...)                                                       \
  {#name, HC_ANSWERS(result), false,                                                          \
   static_cast<int>(sizeof(elements_##name) / sizeof(elements_##name[0])), elements_##name},
#define HOST_COMMAND0(name, result) {#name, HC_ANSWERS(result), false, 0, nullptr},
#define HOST_COMMAND_VARIABLE(name, result) {#name, HC_ANSWERS(result), true, 0, nullptr},
constexpr HostCommandSpec kCommands[] = {
#include "hostlink/host_commands.def"
};

constexpr int kCommandCount = static_cast<int>(sizeof(kCommands) / sizeof(kCommands[0]));

const std::unordered_map<std::string_view, const HostCommandSpec*>& by_name() {
  static const auto* map = [] {
    auto* m = new std::unordered_map<std::string_view, const HostCommandSpec*>();
    for (const HostCommandSpec& c : kCommands) m->emplace(c.name, &c);
    return m;
  }();
  return *map;
}

}  // namespace

const HostCommandSpec* host_commands() { return kCommands; }
int host_command_count() { return kCommandCount; }

const HostCommandSpec* find_host_command(const char* name) {
  if (name == nullptr) return nullptr;
  const auto& map = by_name();
  auto it = map.find(std::string_view(name, strnlen(name, RPC_NAME_SIZE)));
  return it == map.end() ? nullptr : it->second;
}

}  // namespace hostsim
