// The default merge over the parameter, bolt and weld records.
#include "libJointSub/qz_default_merge.h"

#include <cstring>
#include <memory>

#include "hostlink/host_commands.h"

namespace {

// Completes a joint's records with values from a named attribute set of the host. The read
// functions fetch the set into zeroed scratch records and, if the host delivers it, pass them with
// the caller's records to qz_merge_defaults. That picks the fields to fill, record by record, and
// the small merge overloads decide for each field: a set value stays, an unset one takes the
// default. Fields outside the listed indices and names are not touched.
void merge(int& target, int value) {
  if (target == QZ_DEFAULT) target = value;
}
// Exact comparison is right here, because unset is one particular stored value. 0 counts as set
// and stays.
void merge(double& target, double value) {
  if (target == QZ_DEFAULT_DOUBLE) target = value;
}
// A text is unset when it is empty. At most W - 1 characters are taken and the rest is zeroed, so
// the result is terminated even if the source fills its whole field: 24 characters without a zero
// give 23.
template <std::size_t W>
void merge(char (&target)[W], const char (&value)[W]) {
  if (target[0]) return;
  std::size_t n = 0;
  while (n < W - 1 && value[n]) ++n;
  std::memcpy(target, value, n);
  std::memset(target + n, 0, W - n);
}

// Lists in the parameter doubles: first element, length, elements merged 1..last.
struct list_s {
  int start, last;
};
// {15, 2} merges doubles 16 and 17 and leaves 15, the list's element 0. {27, 10} merges 28 to 37,
// so 38 is left alone too, as the next list starts at 39.
constexpr list_s k_parameter_lists[] = {{15, 2}, {18, 2}, {21, 2}, {24, 2}, {27, 10}, {39, 10}, {51, 10},
                                        {63, 5}, {69, 5}, {75, 5},  {81, 5},  {87, 5},  {93, 5},  {99, 5},
                                        {105, 5}, {141, 5}};
// The gaps count: ints 4, 5, 8, 14, 15 and those above 20 keep the caller's value even when the
// set has one.
constexpr int k_parameter_ints[] = {0, 1, 2, 3, 6, 7, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20};

void merge_parameters(qz_joint_parameters_s& t, const qz_joint_parameters_s& d) {
  for (int i : k_parameter_ints) merge(t.ints[i], d.ints[i]);
  for (int i = 0; i <= 14; ++i) merge(t.doubles[i], d.doubles[i]);
  for (const list_s& l : k_parameter_lists)
    for (int k = 1; k <= l.last; ++k) merge(t.doubles[l.start + k], d.doubles[l.start + k]);
  merge(t.text20a, d.text20a);
  for (int i = 0; i < 4; ++i) merge(t.texts80[i], d.texts80[i]);
  merge(t.text20b, d.text20b);
  merge(t.text20c, d.text20c);
}

void merge_screw(qz_screw_parameters_s& t, const qz_screw_parameters_s& d) {
  for (int i = 0; i <= 8; ++i) merge(t.ints[i], d.ints[i]);
  for (int i = 0; i < 10; ++i) merge(t.doubles[i], d.doubles[i]);
  // Elements 0 and 100 of the spacing lists are left out, as is element 0 of the edge distances
  // below.
  for (int i = 1; i <= 99; ++i) {
    merge(t.lw[i], d.lw[i]);
    merge(t.lb[i], d.lb[i]);
  }
  for (int i = 1; i <= 2; ++i) {
    merge(t.rw[i], d.rw[i]);
    merge(t.rb[i], d.rb[i]);
  }
  merge(t.text10, d.text10);
  merge(t.text80, d.text80);
}

// Each field of the ten slots is decided separately, so one weld can end up with the caller's type
// and the default's size.
void merge_weld(qz_weld_parameters_s& t, const qz_weld_parameters_s& d) {
  for (int i = 0; i < 10; ++i) {
    merge(t.type[i], d.type[i]);
    merge(t.type2[i], d.type2[i]);
    merge(t.ftype[i], d.ftype[i]);
    merge(t.ftype2[i], d.ftype2[i]);
    merge(t.wtype[i], d.wtype[i]);
    merge(t.around[i], d.around[i]);
    merge(t.finish[i], d.finish[i]);
    merge(t.finish2[i], d.finish2[i]);
    merge(t.size[i], d.size[i]);
    merge(t.size2[i], d.size2[i]);
    merge(t.angle[i], d.angle[i]);
    merge(t.angle2[i], d.angle2[i]);
    merge(t.root_face_thick[i], d.root_face_thick[i]);
    merge(t.text[i], d.text[i]);
  }
}

void set_name(char (&buffer)[80], const char* name) {
  // Zeroing first and copying at most 79 characters keeps a long name terminated. A null name
  // becomes the empty name.
  std::memset(buffer, 0, sizeof buffer);
  if (name) std::strncpy(buffer, name, sizeof buffer - 1);
}

}  // namespace

int qz_get_joint_attributes(int number, const char* name, qz_joint_parameters_s* parameters,
                            qz_screw_parameters_s* screw1, qz_screw_parameters_s* screw2,
                            qz_weld_parameters_s* weld) {
  char set[80];
  set_name(set, name);
  return ucmd_get_joint_attr_by_attr_name(number, set, parameters, screw1, screw2, weld);
}

int qz_get_joint_attributes_n_bolts(int number, const char* name, qz_joint_parameters_s* parameters,
                                    qz_screw_parameters_s* screws, qz_weld_parameters_s* weld) {
  char set[80];
  set_name(set, name);
  return ucmd_get_joint_attr_by_attr_name_n_bolts(number, set, parameters, screws, weld);
}

void qz_merge_defaults(qz_joint_parameters_s* parameters, qz_screw_parameters_s* screws, qz_weld_parameters_s* weld,
                       const qz_joint_parameters_s* default_parameters, const qz_screw_parameters_s* default_screws,
                       const qz_weld_parameters_s* default_weld) {
  if (parameters && default_parameters) merge_parameters(*parameters, *default_parameters);
  // All ten records are visited on both sides, however many the joint uses, so both pointers must
  // lead to ten. A null on either side skips the bolts altogether.
  if (screws && default_screws)
    for (int i = 0; i < 10; ++i) merge_screw(screws[i], default_screws[i]);
  if (weld && default_weld) merge_weld(*weld, *default_weld);
}

int qz_read_default_attributes(int number, const char* name, qz_joint_parameters_s* parameters,
                               qz_screw_parameters_s* screw1, qz_screw_parameters_s* screw2,
                               qz_weld_parameters_s* weld) {
  // Large records: kept off the stack of a run that may nest deeply.
  struct scratch_s {
    qz_joint_parameters_s parameters;
    qz_screw_parameters_s screws[10];
    qz_weld_parameters_s weld;
    qz_screw_parameters_s work[10];
  };
  auto s = std::make_unique<scratch_s>();  // value-initialised: all zero
  if (qz_get_joint_attributes(number, name, &s->parameters, &s->screws[0], &s->screws[1], &s->weld)) {
    // The merge wants ten consecutive bolt records, but the caller has two separate ones, either
    // of which may be null. They are copied into work, merged there and copied back; the other
    // eight are merged too and dropped.
    if (screw1) s->work[0] = *screw1;
    if (screw2) s->work[1] = *screw2;
    qz_merge_defaults(parameters, s->work, weld, &s->parameters, s->screws, &s->weld);
    if (screw1) *screw1 = s->work[0];
    if (screw2) *screw2 = s->work[1];
  }
  // The answer is 1 even when the host has no such set, so a caller cannot tell whether anything
  // was filled.
  return 1;
}

int qz_read_default_attributes_n_bolts(int number, const char* name, qz_joint_parameters_s* parameters,
                                       qz_screw_parameters_s* screws, qz_weld_parameters_s* weld) {
  struct scratch_s {
    qz_joint_parameters_s parameters;
    qz_screw_parameters_s screws[10];
    qz_weld_parameters_s weld;
  };
  // A default record the host does not write stays 0, and that 0 is then merged into unset fields
  // like any other value.
  auto s = std::make_unique<scratch_s>();  // value-initialised: all zero
  // screws goes straight to the merge without a work copy, so it must be null or lead to ten
  // records.
  if (qz_get_joint_attributes_n_bolts(number, name, &s->parameters, s->screws, &s->weld))
    qz_merge_defaults(parameters, screws, weld, &s->parameters, s->screws, &s->weld);
  return 1;
}
