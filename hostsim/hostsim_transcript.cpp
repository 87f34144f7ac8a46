// Renders transcript entries for people.
#include "hostsim/hostsim_transcript.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "libRPC/rpclib.h"

namespace {

const char* type_name(int type) {
  switch (type) {
    case MESSAGE_CALL:
      return "CALL";
    case MESSAGE_RETURN:
      return "RETURN";
    case MESSAGE_EXIT:
      return "EXIT";
    default:
      return "?";
  }
}

// Stops at the first zero byte or after n bytes, so text without a terminator is never read past
// its element. Bytes outside 32 to 126 become dots, which keeps a line break in the text from
// splitting the output line.
std::string printable(const unsigned char* p, int n) {
  std::string s;
  for (int i = 0; i < n && p[i]; ++i) s += (p[i] >= 32 && p[i] < 127) ? static_cast<char>(p[i]) : '.';
  return s;
}

}  // namespace

std::string hostsim_describe(const hostsim::TranscriptEntry& e) {
  std::string out = e.from_host ? "hostsim -> joints  " : "joints  -> hostsim ";
  out += type_name(e.type);
  out += " ";
  out += e.name;
  out += "\n";
  const unsigned char* p = e.payload.data();
  int length = static_cast<int>(e.payload.size());
  int offset = 0;
  char line[512];
  // Each element is a 4-byte head, kind in the top 8 bits and size in the low 24, then size bytes:
  // 0x02000010 is kind 2 with 16 bytes, so offset moves on by 20.
  while (offset + 4 <= length) {
    std::uint32_t word;
    std::memcpy(&word, p + offset, 4);
    int kind = static_cast<int>(word >> 24);
    int size = static_cast<int>(word & 0xFFFFFFu);
    // A size running past the payload ends the walk with offset still at that head, so the check
    // after the loop counts it.
    if (size > length - offset - 4) break;
    const unsigned char* d = p + offset + 4;
    static const char letters[] = "?ispr";
    char letter = kind >= 1 && kind <= 4 ? letters[kind] : '?';
    if (kind == RPC_ATTR_RESULT) {
      std::int32_t r;
      std::memcpy(&r, d, 4);
      std::snprintf(line, sizeof line, "    result %d\n", r);
    } else if (kind == RPC_ATTR_VALUE && size == 4) {
      std::int32_t v;
      std::memcpy(&v, d, 4);
      std::snprintf(line, sizeof line, "    %c%d %d\n", letter, size, v);
    } else if (kind == RPC_ATTR_STRING) {
      std::snprintf(line, sizeof line, "    %c%d \"%s\"\n", letter, size, printable(d, size).c_str());
    } else {
      std::snprintf(line, sizeof line, "    %c%d (%d bytes)\n", letter, size, size);
    }
    out += line;
    offset += 4 + size;
  }
  // Ten bytes holding one 4-byte element leave offset at 8, reported as 2 bytes.
  if (offset != length) {
    std::snprintf(line, sizeof line, "    (%d bytes that are no whole element)\n", length - offset);
    out += line;
  }
  return out;
}
