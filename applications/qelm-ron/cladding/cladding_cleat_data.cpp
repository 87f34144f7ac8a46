// The cleat data record and its initial values.
#include "applications/qelm-ron/cladding/cladding_cleat_data.h"

#include <cstdlib>
#include <cstring>

#include "libJointSub/qz_joint_records.h"

// Gives a record its unread state: all zero first, then the fields whose unread value is not 0, so
// the zeroing has to come first. AllocCleatData runs it on new memory. A null record is left
// alone.
void InitCleatData(CladdingCleatData* data) {
  if (!data) return;
  std::memset(data, 0, sizeof *data);
  for (int i = 0; i < 2; ++i) {
    data->BoltCenters[i] = QZ_DEFAULT_DOUBLE;
    data->CleatBoltCentres[i] = -1.0;
    data->BoltDiameter[i] = -1.0;
    data->BoltTolerance[i] = -1.0;
    data->CleatProfileFromSettings[i] = 1;
  }
  data->StrutOffsetFlag = 2;
  data->StdBoltPair = 1;
}

void AllocCleatData(CladdingCleatData** out) {
  if (!out) return;
  *out = static_cast<CladdingCleatData*>(std::malloc(sizeof(CladdingCleatData)));
  // Runs even when malloc fails, as InitCleatData returns at once for null.
  InitCleatData(*out);
}
