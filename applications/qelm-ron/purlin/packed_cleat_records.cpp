// The packed cleat joints' record tools; see packed_cleat_records.h.
#include "applications/qelm-ron/purlin/packed_cleat_records.h"

// Adds up bolt spacings and fetches section records into zeroed structures; index 0 is skipped, so
// three rows at 60 give 60 + 60 = 120.
double SpacingsUp(const qz_screw_parameters_s& r, int count) {
  double sum = 0.0;
  for (int k = 1; k < count && k <= 100; ++k) sum += r.lb[k];
  return sum;
}

qz_profile_data_s ProfileByName(const char* name) {
  qz_profile_data_s data{};
  qz_section_data(name, &data);
  return data;
}

qz_profile_data_s ProfileOfPart(int part) {
  qz_profile_data_s data{};
  qz_profile_data(part, &data);
  return data;
}
