// Read-change-write of the part record, moving and deletion.
#include "libJointSub/qz_modify.h"

#include <cstring>

#include "hostlink/host_commands.h"
#include "libJointSub/qz_beam.h"
#include "libJointSub/qz_hostvar.h"
#include "libJointSub/qz_imperial.h"
#include "libJointSub/qz_part_record.h"

namespace {

// The bytes are copied, so the offset needs no alignment. It is used as given: callers pass the
// QZ_PART_INFO constants.
void put_int(qz_part_info_s* r, int offset, int v) { std::memcpy(r->bytes + offset, &v, sizeof v); }
void put_double(qz_part_info_s* r, int offset, double v) { std::memcpy(r->bytes + offset, &v, sizeof v); }
// At most width - 1 characters and zeros to the end of the field.
void put_text(qz_part_info_s* r, int offset, int width, const char* text) {
  // The whole field is cleared first, so a shorter text leaves no tail of the old one; a null text
  // leaves the field empty.
  std::memset(r->bytes + offset, 0, static_cast<size_t>(width));
  if (text) std::memcpy(r->bytes + offset, text, strnlen(text, static_cast<size_t>(width - 1)));
}

// The part and assembly numbering as prefix and start number.
void put_numbering(qz_part_info_s* r, int prefix_offset, int start_offset, const char* text, int size) {
  // The source may fill its array without a closing zero, so at most 80 characters go into a
  // zeroed 81-byte buffer before the split. "PP\6" then gives the prefix PP and the start number
  // 6.
  char bounded[81] = {};
  std::memcpy(bounded, text, strnlen(text, static_cast<size_t>(size < 80 ? size : 80)));
  char prefix[22] = {};
  int start = 0;
  qz_split_numbering(bounded, prefix, sizeof prefix, &start);
  put_text(r, prefix_offset, 22, prefix);
  put_int(r, start_offset, start);
}

// prefix + thickness text [+ separator + second dimension text].
void plate_profile(bool folded, double d1, const double* d2, char out[80]) {
  char prefix[60] = {};
  if (folded)
    qz_get_folded_plate_name(prefix);
  else
    qz_get_plate_name(prefix);
  char text[80] = {};
  qz_join_profile_text(text, prefix, qz_plate_thickness_text(d1));
  // With the prefix PL, the separator * and the values 200 and 12, the text grows from PL200 to
  // PL200* to PL200*12. The second buffer keeps a join from reading the text it is writing.
  if (d2) {
    char separator[2] = {};
    qz_parametric_profile_separator(separator);
    char joined[80];
    qz_join_profile_text(joined, text, separator);
    qz_join_profile_text(text, joined, qz_plate_thickness_text(*d2));
  }
  qz_copy_text(out, text, 80);
}

}  // namespace

int qz_part_info_int(const qz_part_info_s* info, int offset) {
  int v = 0;
  // The value must fit whole: 444 is the last offset that is read, while 445 or a null record
  // gives 0.
  if (info && offset >= 0 && offset + 4 <= QZ_PART_INFO_SIZE) std::memcpy(&v, info->bytes + offset, 4);
  return v;
}

double qz_part_info_double(const qz_part_info_s* info, int offset) {
  double v = 0;
  if (info && offset >= 0 && offset + 8 <= QZ_PART_INFO_SIZE) std::memcpy(&v, info->bytes + offset, 8);
  return v;
}

void qz_part_info_text(const qz_part_info_s* info, int offset, int width, char* out, int outSize) {
  if (!out || outSize <= 0) return;
  // Emptied before the field is checked, so a rejected field still leaves a valid, empty string.
  out[0] = '\0';
  if (!info || offset < 0 || width <= 0 || offset + width > QZ_PART_INFO_SIZE) return;
  const char* field = reinterpret_cast<const char*>(info->bytes + offset);
  size_t n = strnlen(field, static_cast<size_t>(width - 1));
  // The shorter limit wins: a full 22-byte field offers 21 characters, but an out of 5 bytes takes
  // 4.
  if (n > static_cast<size_t>(outSize - 1)) n = static_cast<size_t>(outSize - 1);
  std::memcpy(out, field, n);
  out[n] = '\0';
}

int qz_modify_part_core(int part_id, const char* profile, int attributes, int position) {
  qz_part_info_s info;
  std::memset(&info, 0, sizeof info);
  // The record must come from the host first, because fields outside the chosen groups go back as
  // they were read. Without it nothing is sent.
  if (!ucmd_select_part(part_id, &info)) return 0;
  int mask = 0;
  if (profile) {
    put_text(&info, QZ_PART_INFO_PROFILE, 62, profile);
    mask = QZ_MODIFY_PART_PROFILE;
  }
  // Only the value 1 selects the group; 2, for example, leaves it out.
  if (attributes == 1) {
    const qz_current_part_attributes_s& a = qz_current_part_attributes();
    // Each buffer is one zeroed byte longer than its source, so the text stays terminated even
    // when the source is full.
    char name[sizeof a.name + 1] = {}, material[sizeof a.material + 1] = {}, finish[sizeof a.finish + 1] = {};
    std::memcpy(name, a.name, sizeof a.name);
    std::memcpy(material, a.material, sizeof a.material);
    std::memcpy(finish, a.finish, sizeof a.finish);
    put_text(&info, QZ_PART_INFO_NAME, 22, name);
    put_text(&info, QZ_PART_INFO_MATERIAL, 22, material);
    put_text(&info, QZ_PART_INFO_FINISH, 62, finish);
    put_int(&info, QZ_PART_INFO_CLASS, a.part_class);
    put_numbering(&info, QZ_PART_INFO_PART_PREFIX, QZ_PART_INFO_PART_START, a.part_position,
                  sizeof a.part_position);
    put_numbering(&info, QZ_PART_INFO_ASSEMBLY_PREFIX, QZ_PART_INFO_ASSEMBLY_START, a.assembly_position,
                  sizeof a.assembly_position);
    // Adding equals setting the bit here, since the mask can hold only the profile bit so far.
    mask += QZ_MODIFY_PART_ATTRIBUTES;
  }
  if (position == 1) {
    const qz_current_position_s& p = qz_current_position();
    const double offsets[6] = {p.dx1, p.dy1, p.dz1, p.dx2, p.dy2, p.dz2};
    // Six doubles in steps of 8 from offset 248; the last starts at 288 and ends where the
    // in-plane code begins, at 296.
    for (int i = 0; i < 6; ++i) put_double(&info, QZ_PART_INFO_OFFSETS + 8 * i, offsets[i]);
    put_double(&info, QZ_PART_INFO_DLY, p.dly);
    put_double(&info, QZ_PART_INFO_DROT, p.drot);
    put_double(&info, QZ_PART_INFO_DLZ, p.dlz);
    char in_plane_text[21] = {}, rotation_text[21] = {}, depth_text[21] = {};
    std::memcpy(in_plane_text, p.in_plane, sizeof p.in_plane);
    std::memcpy(rotation_text, p.rotation, sizeof p.rotation);
    std::memcpy(depth_text, p.depth, sizeof p.depth);
    // The current position holds texts, the record holds codes. A code that the conversion leaves
    // untouched goes out as -1.
    int in_plane = -1, rotation = -1, depth = -1;
    qz_position_codes(&in_plane, &rotation, &depth, in_plane_text, rotation_text, depth_text);
    put_int(&info, QZ_PART_INFO_IN_PLANE, in_plane);
    put_int(&info, QZ_PART_INFO_ROTATION, rotation);
    put_int(&info, QZ_PART_INFO_DEPTH, depth);
    mask |= QZ_MODIFY_PART_POSITION;
  }
  // With no group chosen the record is still sent, with mask 0.
  return ucmd_modify_part_object(&info, mask);
}

int qz_modify_part(int part_id, const char* profile, int attributes, int position) {
  return qz_modify_part_core(part_id, profile, attributes, position);
}

int qz_modify_plate(int part_id, double dimension1, double dimension2, int attributes, int position) {
  char profile[80];
  plate_profile(false, dimension1, &dimension2, profile);
  return qz_modify_part(part_id, profile, attributes, position);
}

int qz_modify_polygon_plate(int part_id, double thickness, int attributes, int position) {
  char profile[80];
  // Without a second dimension the profile ends after the thickness, with no separator.
  plate_profile(false, thickness, nullptr, profile);
  return qz_modify_part(part_id, profile, attributes, position);
}

int qz_modify_folded_plate(int part_id, double thickness, double dimension2, int attributes, int position) {
  char profile[80];
  plate_profile(true, thickness, &dimension2, profile);
  return qz_modify_part(part_id, profile, attributes, position);
}

int qz_modify_polyplate(int part_id, double thickness, double dimension2, int attributes, int position) {
  return qz_modify_folded_plate(part_id, thickness, dimension2, attributes, position);
}

int qz_move_object(int object_id, double dx, double dy, double dz) {
  return ucmd_move_object(object_id, dx, dy, dz);
}

int qz_delete_object(int object_id) {
  // Not 0 until the host says so: a call that never reached the host is no deletion.
  int status = 1;
  ucmd_delobj(object_id, &status);
  // The host's 0 means deleted, so the status is turned round into 1 for success.
  return status == 0 ? 1 : 0;
}
