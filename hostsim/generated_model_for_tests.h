// A generated model file of any size, for the benchmarks and the memory test of model files and pictures: bays
// of 6 m in rows of 100, each with a sloping IPE400 rafter or a level Z purlin, alternately.
#pragma once

#include <string>

namespace hostsim {

inline std::string generated_model_json(int parts) {
  auto point = [](int x, int y, int z) {
    return "[" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + "]";
  };
  std::string text = "{\"parts\": [\n";
  for (int i = 0; i < parts; ++i) {
    const int x = (i % 100) * 6000, y = (i / 100) * 6000;
    text += "{\"id\": " + std::to_string(1001 + i) + ", ";
    text += i % 2 == 0 ? "\"profile\": \"IPE400\", \"points\": [" + point(x, y, 3000) + ", " +
                             point(x, y + 6000, 4000) + "]}"
                       : "\"profile\": \"QELM-RON-Z20016\", \"position\": {\"rotation\": \"OB\"}, \"points\": [" +
                             point(x, y, 4000) + ", " + point(x + 6000, y, 4000) + "]}";
    text += i + 1 < parts ? ",\n" : "\n";
  }
  return text + "]}\n";
}

}  // namespace hostsim
