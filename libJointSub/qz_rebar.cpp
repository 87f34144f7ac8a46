// The rebar record's places in the three host records, as one table each,
// and the moves between them.
#include "libJointSub/qz_rebar.h"

#include <cstring>
#include <vector>

#include "hostlink/host_commands.h"

namespace {

// Moves a qz_rebar_s into and out of the three host records by byte offset, with one Layout table
// per record kind. Creation and modification go through send_built, which picks the layout by
// kind, fills a zeroed buffer with to_host and passes it to the host command. Selection sends just
// the id and reads the answer back with from_host. A place of kNone makes the put and take helpers
// skip that member, so the same two functions serve all three layouts.
constexpr int kNone = -1;

// A counted array in a host record. The room is what keeps a write inside it: the group's first
// doubles start at 24448, and 99 of 8 bytes end at 25240, where value16 lies.
struct Array {
  int count;  // byte of the host's count
  int items;  // byte of the first item
  int room;   // items the host record holds
};

// Byte places of the members in one host record (kNone: not carried).
struct Layout {
  int size;
  int id, value2, text41, text21a, value6, text21b, text162, value9, doubles8;
  Array points, first;
  int value15, value16, value17, first_point, second_point;
  Array second;
  int value22;
  Array third;
  // Makes from_host zero both points before it reads them.
  bool clears_points_18_19;
  int marker;  // byte set to 1 when built from the rebar record
};

// The count of kNone is what put_array and take_array test; neither looks at the other two values
// then.
constexpr Array kNoArray{kNone, kNone, 0};

// Initialised by position, so the values must keep the order of Layout's members. The arrays
// adjoin what follows: points 440 + 1000 * 24 = 24440, and second 25256 + 605 * 8 = 30096, the
// record's size.
const Layout kGroup{QZ_REBAR_GROUP_RECORD_SIZE, 0, 4, 12, 94, 116, 120, 141, 304, 360,
                    {432, 440, 1000}, {24440, 24448, 99}, 8, 25240, 308, 312, 336, {25248, 25256, 605},
                    kNone, kNoArray, false, 424};
// Has no place for doubles8, value15 or value17, but is the one layout with value22 and the third
// array, whose end 7528 + 500 * 8 = 11528 is where first_point starts.
const Layout kMesh{QZ_REBAR_MESH_RECORD_SIZE, 0, 4, 8, 90, 112, 116, 137, 300, kNone,
                   {304, 312, 100}, {2712, 2720, 99}, kNone, 3512, kNone, 11528, 11552, {3516, 3520, 500},
                   7520, {7524, 7528, 500}, true, kNone};
// Ends with the first doubles: 2784 + 204 * 8 = 4416, the record's size.
const Layout kSingle{QZ_REBAR_SINGLE_RECORD_SIZE, 0, 4, 8, 90, 112, 116, 137, 300, 304,
                     {368, 376, 100}, {2776, 2784, 204}, kNone, kNone, kNone, kNone, kNone, kNoArray,
                     kNone, kNoArray, false, kNone};

int clamp_to_room(int n, int room) { return n < 0 ? 0 : n > room ? room : n; }

// The copy takes the size of T, so the member's type must match the width of the host's place.
// memcpy also spares the offset any alignment demand.
template <class T>
void put_at(unsigned char* r, int at, const T& v) {
  if (at != kNone) std::memcpy(r + at, &v, sizeof v);
}
template <class T>
void take(const unsigned char* r, int at, T* v) {
  if (at != kNone) std::memcpy(v, r + at, sizeof *v);
}

// Text place of `width` bytes: at most width - 1 characters and a zero.
void put_text(unsigned char* r, int at, const char* text, int width) {
  if (at == kNone) return;
  char* place = reinterpret_cast<char*>(r + at);
  // Clearing the full width first supplies the closing zero and leaves no rest of a longer earlier
  // text.
  std::memset(place, 0, width);
  std::memcpy(place, text, strnlen(text, width - 1));
}
void take_text(const unsigned char* r, int at, char* text, int width) {
  if (at == kNone) return;
  std::memset(text, 0, width);
  // The last byte is not taken from the host but set to zero below, so an unterminated host text
  // still ends inside the member.
  std::memcpy(text, r + at, width - 1);
  text[width - 1] = '\0';
}

// Appends behind the host's count, never past the host's room.
template <class T>
void put_array(unsigned char* r, const Array& a, const T* items, int count, int member_room) {
  if (a.count == kNone) return;
  // The count already in the record decides where the items go, hence the need for a zeroed
  // record. With 98 of 99 places taken and 5 items to add, one is written at index 98 and the
  // count becomes 99.
  int host_count = 0;
  std::memcpy(&host_count, r + a.count, sizeof host_count);
  host_count = clamp_to_room(host_count, a.room);
  const int n = clamp_to_room(count, member_room);
  for (int i = 0; i < n && host_count < a.room; ++i, ++host_count)
    std::memcpy(r + a.items + host_count * static_cast<int>(sizeof(T)), &items[i], sizeof(T));
  std::memcpy(r + a.count, &host_count, sizeof host_count);
}
template <class T>
void take_array(const unsigned char* r, const Array& a, T* items, int* count, int member_room) {
  if (a.count == kNone) return;
  *count = 0;
  int host_count = 0;
  std::memcpy(&host_count, r + a.count, sizeof host_count);
  // Bounded by both sides: a group's 150 points pass its room of 1000 but are cut to the member's
  // 100. Items from n on keep their old values.
  const int n = clamp_to_room(clamp_to_room(host_count, a.room), member_room);
  for (int i = 0; i < n; ++i) std::memcpy(&items[i], r + a.items + i * static_cast<int>(sizeof(T)), sizeof(T));
  *count = n;
}

// Goes by the layout given and does not look at the rebar's kind.
int to_host(const Layout& l, void* record, const qz_rebar_s* b) {
  if (!record || !b) return 0;
  auto* r = static_cast<unsigned char*>(record);
  put_at(r, l.id, b->id);
  put_at(r, l.value2, b->value2);
  put_text(r, l.text41, b->text41, sizeof b->text41);
  put_text(r, l.text21a, b->text21a, sizeof b->text21a);
  put_text(r, l.text21b, b->text21b, sizeof b->text21b);
  put_text(r, l.text162, b->text162, sizeof b->text162);
  put_at(r, l.value6, b->value6);
  put_at(r, l.value9, b->value9);
  put_at(r, l.doubles8, b->doubles8);
  put_at(r, l.value15, b->value15);
  put_at(r, l.value16, b->value16);
  put_at(r, l.value17, b->value17);
  put_at(r, l.first_point, b->first_point);
  put_at(r, l.second_point, b->second_point);
  put_at(r, l.value22, b->value22);
  put_array(r, l.points, b->points, b->point_count, QZ_REBAR_POINTS);
  put_array(r, l.first, b->first, b->first_count, QZ_REBAR_FIRST_DOUBLES);
  put_array(r, l.second, b->second, b->second_count, QZ_REBAR_SECOND_DOUBLES);
  put_array(r, l.third, b->third, b->third_count, QZ_REBAR_THIRD_DOUBLES);
  put_at(r, l.marker, 1);
  return 1;
}

// Members without a place in the layout, and kind, keep their values, so a rebar reused for
// another record can carry older data along.
int from_host(const Layout& l, qz_rebar_s* b, const void* record) {
  if (!record || !b) return 0;
  const auto* r = static_cast<const unsigned char*>(record);
  take(r, l.id, &b->id);
  take(r, l.value2, &b->value2);
  take_text(r, l.text41, b->text41, sizeof b->text41);
  take_text(r, l.text21a, b->text21a, sizeof b->text21a);
  take_text(r, l.text21b, b->text21b, sizeof b->text21b);
  take_text(r, l.text162, b->text162, sizeof b->text162);
  take(r, l.value6, &b->value6);
  take(r, l.value9, &b->value9);
  take(r, l.doubles8, &b->doubles8);
  take(r, l.value15, &b->value15);
  take(r, l.value16, &b->value16);
  take(r, l.value17, &b->value17);
  // Must come before the two takes, which would otherwise be wiped.
  if (l.clears_points_18_19) {
    b->first_point = geo_point_s();
    b->second_point = geo_point_s();
  }
  take(r, l.first_point, &b->first_point);
  take(r, l.second_point, &b->second_point);
  take(r, l.value22, &b->value22);
  take_array(r, l.points, b->points, &b->point_count, QZ_REBAR_POINTS);
  take_array(r, l.first, b->first, &b->first_count, QZ_REBAR_FIRST_DOUBLES);
  take_array(r, l.second, b->second, &b->second_count, QZ_REBAR_SECOND_DOUBLES);
  take_array(r, l.third, b->third, &b->third_count, QZ_REBAR_THIRD_DOUBLES);
  return 1;
}

// The null answer for another kind also guards the index into kCommands, so callers test it first.
const Layout* layout_of(int kind) {
  switch (kind) {
    case QZ_REBAR_SINGLE: return &kSingle;
    case QZ_REBAR_GROUP: return &kGroup;
    case QZ_REBAR_MESH: return &kMesh;
    default: return nullptr;
  }
}

using Command = int (*)(void*);
struct Commands {
  Command create, modify, select;
};
// Indexed by kind, so the rows must follow QZ_REBAR_SINGLE 0, QZ_REBAR_GROUP 1 and QZ_REBAR_MESH
// 2.
const Commands kCommands[3] = {
    {ucmdCreateSingleRebar, ucmdModifySingleRebar, ucmdSelectSingleRebar},
    {ucmdCreateRebarGroup, ucmdModifyRebarGroup, ucmdSelectRebarGroup},
    {ucmdCreateRebarMesh, ucmdModifyRebarMesh, ucmdSelectRebarMesh},
};

// The member pointer chooses the column of kCommands. The buffer is dropped after the call, so
// nothing the command writes there, an id included, reaches the rebar.
int send_built(qz_rebar_s* rebar, Command Commands::*which) {
  const Layout* l = rebar ? layout_of(rebar->kind) : nullptr;
  if (!l) return 0;
  std::vector<unsigned char> record(l->size, 0);
  to_host(*l, record.data(), rebar);
  return (kCommands[rebar->kind].*which)(record.data());
}

}  // namespace

// Leaves kind at 0, which is QZ_REBAR_SINGLE, so a group or mesh needs its kind set afterwards.
void qz_rebar_clear(qz_rebar_s* rebar) {
  if (rebar) std::memset(static_cast<void*>(rebar), 0, sizeof *rebar);
}

int qz_create_rebar(qz_rebar_s* rebar) { return send_built(rebar, &Commands::create); }
int qz_modify_rebar(qz_rebar_s* rebar) { return send_built(rebar, &Commands::modify); }

int qz_select_rebar(qz_rebar_s* rebar) {
  const Layout* l = rebar ? layout_of(rebar->kind) : nullptr;
  if (!l) return 0;
  std::vector<unsigned char> record(l->size, 0);
  put_at(record.data(), l->id, rebar->id);
  const int result = kCommands[rebar->kind].select(record.data());
  // Runs on a result of 0 too: places the host left at zero then overwrite the rebar's members, id
  // included.
  from_host(*l, rebar, record.data());
  return result;
}

int qz_rebar_to_group(void* group, const qz_rebar_s* rebar) { return to_host(kGroup, group, rebar); }
int qz_rebar_to_mesh(void* mesh, const qz_rebar_s* rebar) { return to_host(kMesh, mesh, rebar); }
int qz_rebar_to_single(void* single, const qz_rebar_s* rebar) { return to_host(kSingle, single, rebar); }
int qz_rebar_from_group(qz_rebar_s* rebar, const void* group) { return from_host(kGroup, rebar, group); }
int qz_rebar_from_mesh(qz_rebar_s* rebar, const void* mesh) { return from_host(kMesh, rebar, mesh); }
int qz_rebar_from_single(qz_rebar_s* rebar, const void* single) { return from_host(kSingle, rebar, single); }
