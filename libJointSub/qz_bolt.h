// Bolt groups in the host model: creation from the current bolt settings,
// the current position and a position grid; reading, modifying and
// re-linking existing groups; bolt catalogue look-ups.
#pragma once

#include "geometry/geo_point.h"
#include "libJointSub/qz_bolt_layout.h"
#include "libJointSub/qz_part_query.h"

// The position values that a bolt group carries (the current position of
// the part settings when the group is made); the texts point into it.
struct qz_bolt_position_s {
  double dx1, dy1, dz1, dx2, dy2, dz2;
  const char* in_plane;  // "MI", "LI", "RE"
  const char* rotation;  // "FR", "VO", "OB", "TO", "BA", "HI", "UN"
  const char* depth;     // "MI", "FR", "VO", "BE", "HI"
  double dly, drot, dlz;
};

// The current position as the part settings hold it.
qz_bolt_position_s qz_current_bolt_position();

enum : int { QZ_BEAM_RECORD_SIZE = 9360, QZ_SCREW_INFO_SIZE = 2640 };

// Byte offsets of the host's bolt-group record (qz_screw_info_s).
namespace qz_screw_info {
constexpr int kStandard = 8, kStandardWidth = 22;
constexpr int kDx1 = 40, kDy1 = 48, kDz1 = 56, kDx2 = 64, kDy2 = 72, kDz2 = 80;
constexpr int kInPlane = 88, kDly = 96, kRotation = 104, kDrot = 112, kDepth = 120, kDlz = 128;
constexpr int kSlottedParts = 136, kSlot1 = 152, kSlot2 = 160, kLength = 168, kDiameter = 192, kHole = 200;
constexpr int kOtherLength = 208, kThreadIn = 224, kStructure = 228, kAssemblyType = 232, kCount = 236;
constexpr int kPositions = 240;
}  // namespace qz_screw_info

struct qz_screw_info_s {
  alignas(8) unsigned char bytes[QZ_SCREW_INFO_SIZE];
};

// Modification mask bits.
enum : int {
  QZ_MODIFY_SCREW_STANDARD = 1,
  QZ_MODIFY_SCREW_STRUCTURE = 2,
  QZ_MODIFY_SCREW_SETTINGS = 4,
  QZ_MODIFY_SCREW_POSITION = 8,
};

int qz_rotation_code(const char* text);
int qz_depth_code(const char* text);

int jt_construct_screw_struct(unsigned char* record, const char* standard, const qz_bolt_position_s& position,
                              const char* group_text, int count, const double* x, const double* y);
int qz_screws_core(geo_point_s* p1, geo_point_s* p2, const char* standard, qz_bolt_position_s position, int group,
                   int parts, const int* ids, int count, const double* x, const double* y, int bolt_command);
int qz_screws(geo_point_s* p1, geo_point_s* p2, int parts, const int* ids, qz_screw_positions_s positions);
int qz_bolts(geo_point_s* p1, geo_point_s* p2, int parts, const int* ids, qz_screw_positions_s positions);
int qz_studs(geo_point_s* line[2], int part, const qz_screw_positions_s* positions);

int qz_select_screw(int id, qz_screw_info_s* info);
int qz_modify_screw(int id, int structure, const char* standard, int take_settings, int take_position);
int qz_modify_screw_core(int id, int structure, const char* standard, int take_settings, int take_position);
int qz_modify_bolt_parts(int id, int count, const int* ids);
int qz_get_screw_item_from_screwdb(void* item, double a, const char* text, double b);
int qz_get_screw_type(int value);
int qz_profile_is_symmetric(const qz_profile_data_s* profile);
