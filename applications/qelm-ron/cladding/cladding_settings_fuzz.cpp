// Fuzz target: arbitrary bytes as the settings file "HorizontalCladding.xml",
// loaded and looked up as the cladding macros do. The first byte chooses the
// manufacturer, cladding type, column position and ends; the rest is the
// file. Its reports on standard error are not what is tested: libFuzzer is
// told to close standard error (its own and the sanitizers' reports still
// reach the log), so thousands of inputs fit a minute.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "applications/qelm-ron/cladding/cladding_settings.h"
#include "applications/qelm-ron/common/fuzz_data_folder_for_tests.h"
#include "platform/fuzz_quiet_for_tests.h"

namespace {

const char* const kManufacturers[] = {"QELMRON", "HALVANE", "TERNIK", ""};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  QuietFuzzerStandardError(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = FuzzDataFolder({"cr", "cr/HalvaneSettings"});
  if (size == 0) return 0;
  const unsigned char choice = data[0];
  const char* manufacturer = kManufacturers[choice % 4];
  const std::string path =
      folder + (choice % 4 == 1 ? "/cr/HalvaneSettings/HorizontalCladding.xml" : "/cr/HorizontalCladding.xml");
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(data + 1, 1, size - 1, f);
  std::fclose(f);

  const int type = (choice >> 2) % 3;
  const double depth[2] = {200.0, 145.0};
  const int kinds[2] = {choice & 16 ? 1 : 0, 2};
  const int shortCleat[2] = {choice & 32 ? 1 : 0, 0};
  const int profileTypes[2] = {1, 2};
  CladdingCleatData cleats{};
  ReadCladdingSettings(manufacturer, type, (choice >> 6) & 1, depth, kinds, shortCleat, choice >> 7, &cleats, 0,
                       choice & 1);
  int directions[2] = {0, 1};
  GetDefaultCleatDirections(manufacturer, shortCleat, profileTypes, (choice >> 6) & 1, type, directions, "Rail",
                            "EavesBeam");
  GetTieWireBoltOffsetSetting(manufacturer, type);
  ReleaseHorizontalCladdingSettings();
  return 0;
}
