// Reading, checking and cleaning up the KanTrel end attributes.
#include "applications/qelm-ron/transfer/kantrel_notches.h"

#include <cmath>
#include <memory>
#include <string>

#include "applications/qelm-ron/transfer/part_record.h"
#include "hostlink/host_records.h"
#include "libJointSub/qz_attribute.h"
#include "libJointSub/qz_selection.h"

namespace {

// Copies both ends' attributes into the tail, then works out from the part's sub-objects and
// joints which ends have a cut plate and a joint. The verdict compares flags with plates, and only
// after it are ends cleared and attributes deleted, because clearing blanks the flags that the
// verdict reads.
enum : int { kNotchPartUnion = 38 };

// The attributes of one end, as the notched end joints name them.
struct EndAttributes {
  const char* ret;
  const char* in_out;
  const char* top_depth;
  const char* top_length;
  const char* bottom_depth;
  const char* bottom_length;
  const char* joint;
};

const EndAttributes kEnds[2] = {
    {"Point0Return", "Point0InOut", "Point0TopNotchDepth", "Point0TopNotchLen", "Point0BottomNotchDepth2",
     "Point0BottomNotchLen", "Joint ID 0"},
    {"Point1Return", "Point1InOut", "Point1TopNotchDepth", "Point1TopNotchLen", "Point1BottomNotchDepth2",
     "Point1BottomNotchLen", "Joint ID 1"},
};

// One end of the tail's end block.
struct EndFields {
  double* ret;
  char* flag;
  PlenstripNotch* top;
  PlenstripNotch* bottom;
  double* joint;
};

// An absent attribute reads 0.
double value_of(const char* name, int part_id) {
  double v = 0.0;
  return qz_get_attribute_double(name, part_id, &v) ? v : 0.0;
}

void clear(const EndFields& e) {
  *e.ret = 0.0;
  *e.flag = ' ';
  *e.top = {0.0, 0.0};
  *e.bottom = {0.0, 0.0};
}

}  // namespace

int ReadKantrelNotches(int part_id, const geo_point_s system[3], PlenstripTail* tail) {
  // The tail stays untouched here, and the caller cannot tell this 0 from a mismatch.
  if (!tail || !system) return 0;
  const EndFields ends[2] = {
      {&tail->end0_return, &tail->end0_flag, &tail->end0_top, &tail->end0_bottom, &tail->joint_id0},
      {&tail->end1_return, &tail->end1_flag, &tail->end1_top, &tail->end1_bottom, &tail->joint_id1},
  };
  for (int k = 0; k < 2; ++k) {
    const EndAttributes& a = kEnds[k];
    const EndFields& e = ends[k];
    *e.ret = value_of(a.ret, part_id);
    // A blank flag means the attribute is absent, which differs from a stored 0: 0.3 gives 'O',
    // -0.7 gives 'I'.
    double in_out = 0.0;
    *e.flag = !qz_get_attribute_double(a.in_out, part_id, &in_out) ? ' ' : std::fabs(in_out) < 0.5 ? 'O' : 'I';
    *e.top = {value_of(a.top_depth, part_id), value_of(a.top_length, part_id)};
    *e.bottom = {value_of(a.bottom_depth, part_id), value_of(a.bottom_length, part_id)};
    *e.joint = value_of(a.joint, part_id);
  }

  auto subobjects = std::make_unique<qz_id_list_s>();
  // The call's result is ignored, so the count must start at 0 for the loop below.
  subobjects->count = 0;
  qz_get_subobjects(part_id, 1, subobjects.get());
  auto joints = std::make_unique<qz_id_list_s>();
  joints->count = 0;
  int joint_count = 0;
  qz_get_part_joints(part_id, &joint_count, joints.get());

  // Cut plates: plates joined to the part whose two points lie square to its length.
  bool cut_plate[2] = {false, false};
  // Plates are assigned by half: with ends at x 0 and 5000, one at 0.8 belongs to end 0 and one at
  // 4999.2 to end 1.
  const double middle = (system[0].x + system[1].x) / 2.0;
  for (int i = 0; i < qz_id_list_count(*subobjects); ++i) {
    const int id = subobjects->ids[i];
    int type = 0;
    if (!qz_get_object_type(id, &type) || type != kNotchPartUnion || ReadPartRecord(id).name != "PLATE") continue;
    geo_point_s p1, p2;
    // Square means nearly equal x: points at 2.0 and 7.0 are skipped.
    if (!qz_select_part_points(id, &p1, &p2) || std::fabs(p1.x - p2.x) >= 0.1) continue;
    cut_plate[p1.x < middle ? 0 : 1] = true;
  }

  bool present[2] = {false, false};
  const int listed = qz_id_list_count(*joints);
  for (int k = 0; k < 2; ++k) {
    const double id = *ends[k].joint;
    // Id 0 matches the first listed joint, whichever it is; with no joints listed the loop never
    // runs and even id 0 is absent.
    for (int j = 0; j < listed && !present[k]; ++j) present[k] = id == 0.0 || id == static_cast<double>(joints->ids[j]);
  }

  int result = 1;
  for (int k = 0; k < 2; ++k) {
    // A flag without a plate counts only while the joint exists, since a stale end is cleaned up
    // below. A plate without a flag always counts.
    const bool flag = *ends[k].flag != ' ';
    if ((!flag && cut_plate[k]) || (flag && !cut_plate[k] && present[k])) result = 0;
  }
  for (int k = 0; k < 2; ++k) {
    if (!present[k]) {
      // The joint id stays in the tail, although its attribute is deleted from the part.
      clear(ends[k]);
      const EndAttributes& a = kEnds[k];
      for (const char* name : {a.ret, a.in_out, a.top_depth, a.top_length, a.joint, a.bottom_depth, a.bottom_length})
        qz_delete_attribute_double(name, part_id);
    }
    // Only the tail is cleared here; the part keeps its attributes because the joint still exists.
    if (*ends[k].flag != ' ' && !cut_plate[k]) clear(ends[k]);
  }
  return result;
}
