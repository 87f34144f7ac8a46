// Fuzz target: arbitrary bytes as a model file. Reading refuses or loads, never crashes, reads past its input or
// recurses without bound; a model that loads is written, read back and written again, and the two writings are
// the same (texts that are not UTF-8 included).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hostsim/model_json.h"
#include "hostsim/profile_catalogue.h"

namespace {

// An I section, a Z and a plate pattern (lines of the project's catalogue), so that parts load with solids.
const hostsim::ProfileCatalogue& catalogue() {
  static const hostsim::ProfileCatalogue c = [] {
    hostsim::ProfileCatalogue cat;
    std::string error;
    if (!cat.load_text("IPE400 1 400 180 8.6 13.5 21\n"
                       "QELM-RON-Z20016 15 200 62 1.6 18 0 200 68 90 18 0\n"
                       "pattern QELM-RON-WL% 2 $1 60 6 6 0\n",
                       "fuzz", &error))
      std::abort();
    return cat;
  }();
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  hostsim::Model model(&catalogue());
  std::string error;
  std::vector<std::string> warnings;
  if (!hostsim::load_model_json(text, "fuzz", &model, &error, &warnings)) return 0;
  const std::string first = hostsim::model_to_json(model);
  hostsim::Model again(&catalogue());
  if (!hostsim::load_model_json(first, "written", &again, &error)) std::abort();
  if (hostsim::model_to_json(again) != first) std::abort();
  return 0;
}
