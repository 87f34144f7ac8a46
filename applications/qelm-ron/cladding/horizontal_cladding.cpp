// Construction of the generic cladding class, its attribute readers and the
// steps that do nothing or answer a fixed value.
#include "applications/qelm-ron/cladding/horizontal_cladding.h"

#include "applications/qelm-ron/common/number_lists.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_joint_records.h"

cr_HorizontalCladding::cr_HorizontalCladding(int macroId) : MacroId(macroId) {
  TieWireBoltOffset[0] = TieWireBoltOffset[1] = QZ_DEFAULT_DOUBLE;
}

cr_HorizontalCladding::~cr_HorizontalCladding() = default;

int cr_HorizontalCladding::IntAttribute(const char* name, int fallback) const {
  int value = QZ_DEFAULT;
  qz_get_attribute_int(name, MacroId, &value);
  return value == QZ_DEFAULT ? fallback : value;
}

bool cr_HorizontalCladding::DoubleAttribute(const char* name, double* value) const {
  double read = QZ_DEFAULT_DOUBLE;
  if (!qz_get_attribute_double(name, MacroId, &read) || read == QZ_DEFAULT_DOUBLE) return false;
  *value = read;
  return true;
}

void cr_HorizontalCladding::ReadIndexFlags(const char* name, int railCount, int* flags) {
  char text[QZ_ATTRIBUTE_VALUE_TEXT_SIZE] = {};
  qz_get_attribute_string(name, MacroId, text, sizeof text);
  int list[kIndexListSize + 1] = {};
  ParseIndexListCr(text, railCount, list);
  for (int i = 1; i < railCount && i < kCladdingWireFlagCount; ++i) flags[i] = IsInIndexList(list, i) ? 1 : 0;
}

bool cr_HorizontalCladding::IsInIndexList(const int* list, int key) {
  if (!list) return false;
  for (int i = 1; i <= list[0] && i <= kIndexListSize; ++i)
    if (list[i] == key) return true;
  return false;
}

int cr_HorizontalCladding::CreateExtraCleat(int, int, const char*, int) { return 1; }

void cr_HorizontalCladding::AdjustCleatHoles(geo_point_s*[4], double) {}

bool cr_HorizontalCladding::UseBackMarkHoles(int, int, int, bool, bool) { return false; }

void SpreadHolePoints(geo_point_s* points[4], double w) {
  for (int k = 0; k < 4; ++k)
    if (points[k]) points[k]->x += k < 2 ? -w / 2 : w / 2;
}

// The pair's first cleat stands the back mark past the holes of points 0 and
// 1 with its flat leg back over them, the second likewise short of points 2
// and 3: the two stand back to back only while their holes lie at least twice
// the back mark apart. Closer (the top-and-bottom flow gives both sides one x)
// their flat legs would fill the same space under the eaves beam, so the holes
// go apart until the heels stand the strut's width apart: each upright leg on
// one face of the strut, each flat leg outward over its own bolt.
void SetPcrPairHolesApart(geo_point_s* points[4], double backMark, double strutWidth) {
  if (!points[0] || !points[2]) return;
  const double apart = points[2]->x - points[0]->x;
  if (apart >= 2 * backMark) return;
  SpreadHolePoints(points, 2 * backMark + strutWidth - apart);
}
