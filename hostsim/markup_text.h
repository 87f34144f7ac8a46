// Text put into SVG or HTML: the characters markup gives a meaning to, written as entities.
#pragma once

#include <string>

namespace hostsim {

inline std::string markup_text(const std::string& s) {
  std::string o;
  o.reserve(s.size());
  for (char c : s) {
    if (c == '<') o += "&lt;";
    else if (c == '>') o += "&gt;";
    else if (c == '&') o += "&amp;";
    else if (c == '"') o += "&quot;";
    else o += c;
  }
  return o;
}

}  // namespace hostsim
