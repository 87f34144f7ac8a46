// Bolt-group creation, modification and bolt queries.
#include "libJointSub/qz_bolt.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "hostlink/host_commands.h"
#include "libJointSub/qz_bolt_settings.h"
#include "libJointSub/qz_joint_run.h"
#include "libJointSub/qz_part_record.h"

namespace {

// Fields of the part-creation record as a bolt group fills them.
namespace rec {
// Byte offsets into the flat creation record. Text fields carry a width, because the next field
// follows closely: the standard text at 9206 with 32 bytes ends at 9238, and the class text at
// 9012 with 22 bytes ends at 9034, just below kDlz at 9040.
constexpr int kKind = 4, kTag = 9352, kName = 9300, kStandard = 9206, kStandardWidth = 32;
constexpr int kDx1 = 9128, kDy1 = 9120, kDz1 = 9112, kDx2 = 9104, kDy2 = 9096, kDz2 = 9088;
constexpr int kInPlane = 9080, kDly = 9072, kRotation = 9064, kDrot = 9056, kDepth = 9048, kDlz = 9040;
// Bolt entries start at 1584 and are 72 bytes apart, so entry 2 begins at 1728 with its y at 1736.
// A hundred entries would end at 8784, below the next field used here, kThreadIn at 8816.
constexpr int kClass = 9012, kClassWidth = 22, kCount = 8908, kBolts = 1584, kBoltSize = 72;
constexpr int kSlotted = 8904, kOption2 = 224, kOption1 = 228, kOption = 132, kSlot1 = 8888, kSlot2 = 8896;
constexpr int kLength1 = 8864, kLength2 = 8872, kZeroLength = 8880, kDiameter = 8848, kHole = 8856;
constexpr int kThreadIn = 8816, kOtherLength = 8840, kStructure = 8820, kAssemblyType = 8824;
}  // namespace rec

// Callers spell out T because it fixes how many bytes are written. A double put at kSlotted (8904)
// would run over the bolt count at 8908. Copying bytes also avoids any alignment demand on the
// offset.
template <typename T>
void put(unsigned char* record, int offset, T value) {
  std::memcpy(record + offset, &value, sizeof value);
}

template <typename T>
T get(const unsigned char* record, int offset) {
  T value;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

// Cuts the text to width - 1 characters and always terminates it, so a long text cannot reach the
// next field. Null is stored as an empty text.
void put_text(unsigned char* record, int offset, int width, const char* text) {
  std::snprintf(reinterpret_cast<char*>(record + offset), static_cast<size_t>(width), "%s", text ? text : "");
}

// A null first argument matches nothing, so null position texts end up in the fallback of the code
// functions below.
bool same(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

// An unset position value is reported and sent as 0.
double checked(double value, const char* name) {
  // The magnitude is compared, so a marker of either sign is caught. The warning is printed
  // whether or not tracing is on.
  if (std::fabs(value) > 2147383648.0) {
    std::printf("  *** qz_screws: Warning: %s = QZ_DEFAULT\n", name);
    return 0;
  }
  return value;
}

}  // namespace

qz_bolt_position_s qz_current_bolt_position() {
  const qz_current_position_s& p = qz_current_position();
  // Values are matched by place, so this order must follow the members of qz_bolt_position_s: the
  // three texts stand before dly, drot and dlz. Two swapped doubles would still compile.
  return qz_bolt_position_s{p.dx1,      p.dy1,   p.dz1, p.dx2, p.dy2, p.dz2, p.in_plane, p.rotation,
                            p.depth,    p.dly,   p.drot, p.dlz};
}

// Turns a rotation text into the host's number, accepting two spellings for codes 0 to 2. The
// match is on the whole text and case-sensitive, so "fr" or "FRONT" gives the message and code 0,
// as null does.
int qz_rotation_code(const char* text) {
  if (same(text, "FR") || same(text, "VO")) return 0;
  if (same(text, "OB") || same(text, "TO")) return 1;
  if (same(text, "BA") || same(text, "HI")) return 2;
  if (same(text, "UN")) return 3;
  std::printf("making screws:unknown rotation definition=> put front \n");
  return 0;
}

// Works like qz_rotation_code but with its own numbering: "FR" is 1 here and 0 there, and the
// fallback 0 means middle. The two results must not be interchanged.
int qz_depth_code(const char* text) {
  if (same(text, "MI")) return 0;
  if (same(text, "FR") || same(text, "VO")) return 1;
  if (same(text, "BE") || same(text, "HI")) return 2;
  std::printf("making bolts:unknown zlage definition=> put middle \n");
  return 0;
}

// Fills r, which must hold QZ_BEAM_RECORD_SIZE bytes, from the position, the bolt coordinates and
// either the stud or the screw settings; the standard decides which. x and y must each hold count
// values and are not read when count is 0 or less.
int jt_construct_screw_struct(unsigned char* r, const char* standard, const qz_bolt_position_s& pos,
                              const char* group_text, int count, const double* x, const double* y) {
  // The caller reuses one record, so clearing it keeps bolts and settings of an earlier group out
  // of this one. The stud branch also relies on it for the fields it leaves unset.
  std::memset(r, 0, QZ_BEAM_RECORD_SIZE);
  put<int>(r, rec::kKind, 10);
  put<int>(r, rec::kTag, 65);
  put_text(r, rec::kName, 22, "SCREW");
  put_text(r, rec::kStandard, rec::kStandardWidth, standard);
  put<double>(r, rec::kDx1, pos.dx1);
  put<double>(r, rec::kDy1, pos.dy1);
  put<double>(r, rec::kDz1, pos.dz1);
  put<double>(r, rec::kDx2, pos.dx2);
  put<double>(r, rec::kDy2, pos.dy2);
  put<double>(r, rec::kDz2, pos.dz2);
  // pos.in_plane is not read when a group is created; qz_modify_screw_core does send the decoded
  // in-plane text.
  put<int>(r, rec::kInPlane, 0);
  put<double>(r, rec::kDly, pos.dly);
  put<int>(r, rec::kRotation, qz_rotation_code(pos.rotation));
  put<double>(r, rec::kDrot, pos.drot);
  put<int>(r, rec::kDepth, qz_depth_code(pos.depth));
  put<double>(r, rec::kDlz, pos.dlz);
  put_text(r, rec::kClass, rec::kClassWidth, group_text);
  // qz_screws_core has already refused counts above QZ_MAX_SCREWS, so the upper limit matters only
  // to direct callers. A negative count becomes an empty group.
  const int n = count < 0 ? 0 : count > QZ_MAX_SCREWS ? QZ_MAX_SCREWS : count;
  put<int>(r, rec::kCount, n);
  for (int i = 0; i < n; ++i) {
    put<double>(r, rec::kBolts + rec::kBoltSize * i, x[i]);
    put<double>(r, rec::kBolts + rec::kBoltSize * i + 8, y[i]);
  }

  // The host check gets a writable local copy, at most 79 characters long, instead of the caller's
  // const text.
  char check[80] = {};
  std::snprintf(check, sizeof check, "%s", standard ? standard : "");
  if (ucmdCheckIsStudStandard(check) != 0) {
    // Studs leave early: hole, slots, options, thread and structure stay 0 from the clearing
    // above. Only here do the two length fields differ, one taking the requested length and the
    // other the actual one.
    const qz_stud_settings_s& stud = qz_current_stud_attributes();
    put<double>(r, rec::kDiameter, stud.diameter);
    put<double>(r, rec::kLength1, stud.requested_length);
    put<double>(r, rec::kLength2, stud.length);
    put<double>(r, rec::kOtherLength, stud.length);
    put<int>(r, rec::kAssemblyType, stud.assembly_type);
    return 1;
  }
  qz_screw_attributes_s& s = qz_current_screw_attributes();
  // This writes through the reference into the current settings, so an unset value becomes 0 for
  // later calls too, not just for this record.
  if (s.slotted_parts == QZ_DEFAULT) s.slotted_parts = 0;
  put<int>(r, rec::kSlotted, s.slotted_parts);
  put<int>(r, rec::kOption1, s.options[0]);
  put<int>(r, rec::kOption2, s.options[1]);
  put<int>(r, rec::kOption, s.option);
  put<double>(r, rec::kSlot1, s.slot1);
  put<double>(r, rec::kSlot2, s.slot2);
  put<double>(r, rec::kLength1, s.length);
  put<double>(r, rec::kLength2, s.length);
  put<double>(r, rec::kZeroLength, 0.0);
  put<double>(r, rec::kDiameter, s.screw_diameter);
  // The hole is sent as a full diameter: a 20 screw with tolerance 2 gives 22.
  put<double>(r, rec::kHole, s.screw_diameter + s.tolerance);
  put<int>(r, rec::kThreadIn, s.thread_in);
  put<double>(r, rec::kOtherLength, s.other_length);
  put<int>(r, rec::kStructure, s.structure);
  put<int>(r, rec::kAssemblyType, s.assembly_type);
  return 1;
}

// Checks the input, builds the record and part list, and calls the host. Each refusal returns 0
// before the host is called; otherwise the host's own answer is returned. pos comes by value, so
// replacing unset offsets does not touch the caller's settings.
int qz_screws_core(geo_point_s* p1, geo_point_s* p2, const char* standard, qz_bolt_position_s pos, int group,
                   int parts, const int* ids, int count, const double* x, const double* y, int bolt_command) {
  const int listed = parts < 0 ? 0 : parts;
  if (qz_trace_on()) {
    std::printf("qz_screws: on parts:");
    // Tracing runs before the limit on parts is checked, so the loop has its own bound and
    // tolerates null ids.
    for (int i = 0; i < listed && i < JT_PART_LIST_CAPACITY && ids; ++i) std::printf(" %d", ids[i]);
    std::printf("\n");
  }
  if (count > QZ_MAX_SCREWS) {
    std::printf("  *** Too many screws %d\n", count);
    return 0;
  }
  if (parts > 10) {
    std::printf("  *** Too many parts screwed: %d\n", parts);
    return 0;
  }
  // A null ids with parts above 0 counts as id 0 and is refused here, which lets the copy into the
  // list below read ids directly.
  for (int i = 0; i < listed; ++i) {
    const int id = ids ? ids[i] : 0;
    if (id < 1) {
      std::printf("  *** qz_screws: illegal part id %d\n", id);
      return 0;
    }
  }
  pos.dx1 = checked(pos.dx1, "dx1");
  pos.dx2 = checked(pos.dx2, "dx2");
  pos.dy1 = checked(pos.dy1, "dy1");
  pos.dy2 = checked(pos.dy2, "dy2");
  pos.dz1 = checked(pos.dz1, "dz1");
  pos.dz2 = checked(pos.dz2, "dz2");
  pos.dly = checked(pos.dly, "dly");
  pos.dlz = checked(pos.dlz, "dlz");
  pos.drot = checked(pos.drot, "drot");
  char group_text[22];
  std::snprintf(group_text, sizeof group_text, "%d", group);

  // The record is static and shared by all calls, so two threads must not create bolt groups at
  // the same time.
  static jt_beam_struct beam;
  unsigned char* record = beam.bytes;
  jt_construct_screw_struct(record, standard, pos, group_text, count, x, y);
  jt_part_list_struct list{};
  list.zero = 0;
  list.tag = JT_PART_LIST_TAG;
  list.object_type = JT_OBJECT_BOLT_GROUP;
  list.count = listed;
  for (int i = 0; i < listed; ++i) list.ids[i] = ids[i];
  // The host receives copies, so the caller's points stay unchanged; a missing point becomes the
  // origin.
  geo_point_s a = p1 ? *p1 : geo_point_s(0, 0, 0);
  geo_point_s b = p2 ? *p2 : geo_point_s(0, 0, 0);
  const int answer =
      bolt_command ? ucmd_create_bolt(&beam, &list, &a, &b) : ucmd_create_screw(&beam, &list, &a, &b);
  // Read back from the record because the stud and screw branches fill it from different settings.
  // For a stud the builder leaves structure at 0.
  const int structure = get<int>(record, rec::kStructure);
  const double diameter = get<double>(record, rec::kDiameter), length = get<double>(record, rec::kLength2);
  if (answer != 0) {
    if (qz_trace_on())
      std::printf("  created screw: structure = %d, screw_diameter = %f, length = %f \n", structure, diameter,
                  length);
  } else {
    std::printf("  *** error creating screw: structure = %d, screw_diameter = %f, length = %f \n", structure,
                diameter, length);
  }
  return answer;
}

// Shared by qz_screws and qz_bolts, which differ only in the host command chosen: 0 leads to
// ucmd_create_screw, 1 to ucmd_create_bolt.
static int screws_from_settings(geo_point_s* p1, geo_point_s* p2, int parts, const int* ids,
                                const qz_screw_positions_s& positions, int bolt_command) {
  const qz_screw_attributes_s& s = qz_current_screw_attributes();
  return qz_screws_core(p1, p2, s.screwdin, qz_current_bolt_position(), s.group, parts, ids, positions.number,
                        positions.x, positions.y, bolt_command);
}

int qz_screws(geo_point_s* p1, geo_point_s* p2, int parts, const int* ids, qz_screw_positions_s positions) {
  return screws_from_settings(p1, p2, parts, ids, positions, 0);
}

int qz_bolts(geo_point_s* p1, geo_point_s* p2, int parts, const int* ids, qz_screw_positions_s positions) {
  return screws_from_settings(p1, p2, parts, ids, positions, 1);
}

int qz_studs(geo_point_s* line[2], int part, const qz_screw_positions_s* positions) {
  if (!positions) {
    qz_illegal_pointer("qz_studs");
    return 0;
  }
  const qz_stud_settings_s& stud = qz_current_stud_attributes();
  geo_point_s* p1 = line ? line[0] : nullptr;
  geo_point_s* p2 = line ? line[1] : nullptr;
  // The address of the parameter serves as a one-element id list. The stud settings reach the
  // record only if the host recognises stud.screwdin as a stud standard; otherwise the builder
  // takes the screw settings.
  return qz_screws_core(p1, p2, stud.screwdin, qz_current_bolt_position(), stud.group, 1, &part, positions->number,
                        positions->x, positions->y, 0);
}

int qz_select_screw(int id, qz_screw_info_s* info) {
  if (!info) return 0;
  return ucmd_select_screw(id, info) != 0 ? 1 : 0;
}

int qz_modify_screw(int id, int structure, const char* standard, int take_settings, int take_position) {
  return qz_modify_screw_core(id, structure, standard, take_settings, take_position);
}

// Reads the existing group, overwrites only the requested fields and sends the whole record back
// with a mask naming the changed groups. Offsets here come from qz_screw_info, not from rec.
// Returns 0 if the group cannot be selected.
int qz_modify_screw_core(int id, int structure, const char* standard, int take_settings, int take_position) {
  using namespace qz_screw_info;
  qz_screw_info_s info{};
  if (ucmd_select_screw(id, &info) == 0) return 0;
  unsigned char* r = info.bytes;
  int mask = 0;
  if (standard && standard[0]) {
    put_text(r, kStandard, kStandardWidth, standard);
    mask |= QZ_MODIFY_SCREW_STANDARD;
  }
  // Structure 0 is a real value to set; a negative one leaves the group's structure as it is.
  if (structure >= 0) {
    put<int>(r, kStructure, structure);
    mask |= QZ_MODIFY_SCREW_STRUCTURE;
  }
  // Only exactly 1 switches this on, and the same holds for take_position; other nonzero values
  // are ignored.
  if (take_settings == 1) {
    const qz_screw_attributes_s& s = qz_current_screw_attributes();
    put<int>(r, kAssemblyType, s.assembly_type);
    put<int>(r, kThreadIn, s.thread_in);
    put<double>(r, kDiameter, s.screw_diameter);
    put<double>(r, kHole, s.screw_diameter + s.tolerance);
    put<double>(r, kLength, s.length);
    put<double>(r, kSlot1, s.slot1);
    put<double>(r, kSlot2, s.slot2);
    put<double>(r, kOtherLength, s.other_length);
    mask |= QZ_MODIFY_SCREW_SETTINGS;
  }
  if (take_position == 1) {
    const qz_bolt_position_s p = qz_current_bolt_position();
    put<double>(r, kDx1, p.dx1);
    put<double>(r, kDy1, p.dy1);
    put<double>(r, kDz1, p.dz1);
    put<double>(r, kDx2, p.dx2);
    put<double>(r, kDy2, p.dy2);
    put<double>(r, kDz2, p.dz2);
    put<double>(r, kDly, p.dly);
    put<double>(r, kDrot, p.drot);
    put<double>(r, kDlz, p.dlz);
    int in_plane = 0, rotation = 0, depth = 0;
    qz_position_codes(&in_plane, &rotation, &depth, p.in_plane, p.rotation, p.depth);
    put<int>(r, kInPlane, in_plane);
    put<int>(r, kRotation, rotation);
    put<int>(r, kDepth, depth);
    mask |= QZ_MODIFY_SCREW_POSITION;
  }
  return ucmd_modify_screw_object(&info, mask);
}

// Passes the host a zero-filled local copy, with the count held between 0 and
// JT_PART_LIST_CAPACITY. Ids beyond the capacity are left off, and null ids give an empty list.
int qz_modify_bolt_parts(int id, int count, const int* ids) {
  int buffer[JT_PART_LIST_CAPACITY] = {};
  int n = count < 0 ? 0 : count > JT_PART_LIST_CAPACITY ? JT_PART_LIST_CAPACITY : count;
  if (!ids) n = 0;
  for (int i = 0; i < n; ++i) buffer[i] = ids[i];
  return ucmd_modify_bolt_parts(id, n, buffer);
}

int qz_get_screw_item_from_screwdb(void* item, double a, const char* text, double b) {
  if (!item) return 0;
  // Holds up to 25 characters; longer text is cut, and null becomes empty.
  char buffer[26] = {};
  std::snprintf(buffer, sizeof buffer, "%s", text ? text : "");
  return ucmd_get_screw_item_from_screwdb(item, a, buffer, b);
}

int qz_get_screw_type(int value) { return ucmd_get_screw_type(value); }

// Answers by profile type: the first group is symmetric whatever its dimensions, while types 1, 11
// and 15 need three matching pairs. With dims[0] 300 and dims[5] 300.0005 the pair matches; 300
// against 200 returns 0. Unlisted types and null return 0.
int qz_profile_is_symmetric(const qz_profile_data_s* p) {
  if (!p) return 0;
  switch (p->type) {
    case 3: case 5: case 6: case 7: case 8: case 21: case 52:
      return 1;
    case 1: case 11: case 15: {
      // 16/56, 24/64, 40/80: dims 0/5, 1/6, 3/8.
      const int pairs[3][2] = {{0, 5}, {1, 6}, {3, 8}};
      for (const auto& pr : pairs)
        if (std::fabs(p->dims[pr[0]] - p->dims[pr[1]]) > 0.001) return 0;
      return 1;
    }
    default:
      return 0;
  }
}
