// Bolt rows of the strut ends and rods.
#include "applications/qelm-ron/ties/strut_bolts.h"

#include "applications/qelm-ron/common/bolt_records.h"

// Turns a count and a spacing into bolt positions; gaps are stored from index 1, so 4 bolts at 60
// fill lb[1] to lb[3].
qz_screw_positions_s StrutBoltRow(int part, double diameter, int count, double spacing) {
  qz_screw_parameters_s record{};
  InitBoltRecord(&record, diameter);
  qz_screw_nb(&record) = count;
  for (int i = 1; i < count && i <= 100; ++i) record.lb[i] = spacing;
  qz_screw_positions_s grid{};
  qz_screw_placing(3, part, 0, &record, nullptr, &grid, QZ_DEFAULT_DOUBLE);
  return grid;
}
