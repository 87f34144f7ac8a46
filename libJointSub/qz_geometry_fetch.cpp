// Geometry fetches into growing heap arrays, and their release functions.
#include "libJointSub/qz_geometry_fetch.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>

#include "hostlink/host_commands.h"
#include "libJointSub/qz_hostvar.h"
#include "tools/interface/tool_memory.h"

namespace {

const char* const kSource = "libJointSub/usercomm";

// A null block means a first allocation, which goes to tool_calloc; a test allocator has to accept
// null in the same way.
void* default_resize(void* block, int bytes, const char* file, int line) {
  return block ? tool_realloc(block, bytes, file, line) : tool_calloc(bytes, file, line);
}
void default_release(void* block, const char* file, int line) { tool_free(block, file, line); }
qz_fetch_resize_fn g_fetch_resize = default_resize;
qz_fetch_release_fn g_release = default_release;

// Filters out null here, so a replaced release function is not called without a block.
void release(void* block, int line) {
  if (block) g_release(block, kSource, line);
}

// Makes room for item k: the batch rule (first 256, then k + 257 at every
// 256th item, and on reuse of a caller's array) or the step rule (first 10,
// then k + 11 at every 10th item). False when the allocation fails; the
// array is then unchanged.
template <class T>
bool grow(T** array, int k, int first, bool reused, int line) {
  // Called before item k is written, so that slot k exists. With first = 256, k = 0 gives 256
  // items, k = 255 gives 512 and k = 511 gives 768; with first = 10, k = 0, 9 and 19 give 10, 20
  // and 30.
  int items = 0;
  if (k == 0 && !*array) {
    items = first;
  } else if ((k + 1) % first == 0 || (k == 0 && reused)) {
    // A caller's array has an unknown size, so at k = 0 it is resized to first + 1 items, 257 for
    // a batch, before anything is written to it.
    items = k + first + 1;
  } else {
    return true;
  }
  void* block = g_fetch_resize(*array, items * static_cast<int>(sizeof(T)), kSource, line);
  // The old pointer stays in *array, so the caller of grow can still release the block.
  if (!block) return false;
  *array = static_cast<T*>(block);
  return true;
}

// The batched protocol: the host answers -1 while more items remain.
template <class T, class Send>
int fetch_batched(int part_id, T** items, int* count, const char* what, const char* unit, Send send) {
  // Refused before anything is changed or sent to the host.
  if (!items || !count) return 0;
  // Read before the loop, because *items becomes non-null with the first stored item and could no
  // longer tell a reused array from a new one.
  const bool reused = *items != nullptr;
  int k = 0;
  *count = 0;
  // Held on the heap because a batch can be large: 256 solid edges of 104 bytes take 26,624 bytes.
  std::vector<T> batch(QZ_FETCH_BATCH);
  for (;;) {
    // Cleared for each call, so items of the previous batch cannot show up again if the host
    // counts more than it wrote.
    std::fill(batch.begin(), batch.end(), T{});
    int n = 0;
    // k is the number of items stored so far and tells the host where to go on: 0, 256, 512 when
    // batches come full.
    const int answer = send(batch.data(), &n, k);
    // Batches stored earlier stay in *items with their *count although 0 is returned, so the
    // caller still has an array to release.
    if (answer == 0) {
      std::printf("Error fetching %s for part %d. Could not fetch %s.", what, part_id, unit);
      return 0;
    }
    // Never trust the host's count beyond the batch buffer.
    if (n < 0) n = 0;
    if (n > QZ_FETCH_BATCH) n = QZ_FETCH_BATCH;
    for (int i = 0; i < n; ++i, ++k) {
      if (!grow(items, k, QZ_FETCH_BATCH, reused, __LINE__)) {
        std::printf("Error fetching %s for part %d. Error allocating memory.", what, part_id);
        // Unlike a failed host call, a failed allocation gives up everything, including an array
        // the caller passed in for reuse.
        release(*items, __LINE__);
        *items = nullptr;
        *count = 0;
        return 0;
      }
      (*items)[k] = batch[i];
    }
    *count = k;
    // An answer other than 0 and -1 means the last batch has arrived.
    if (answer != -1) return 1;
    if (n == 0) {
      // "More remain" with nothing sent would never end.
      std::printf("Error fetching %s for part %d. Could not fetch %s.", what, part_id, unit);
      return 0;
    }
  }
}

// Copies n received items by the step rule; false (array freed, count 0)
// when an allocation fails.
template <class T>
bool store_steps(const T* received, int n, int* count, T** items, int line) {
  *count = 0;
  for (int k = 0; k < n; ++k) {
    // Passing false for reused requires *items to be null on entry, otherwise item 0 would go into
    // an array of unknown size. The fetches release the caller's pair first for this reason.
    if (!grow(items, k, 10, false, line)) {
      release(*items, line);
      *items = nullptr;
      *count = 0;
      return false;
    }
    (*items)[k] = received[k];
    *count = k + 1;
  }
  return true;
}

// Releases the array and resets the pair, so a second call finds null and answers 0. The count is
// zeroed even when there was no array.
template <class T>
int free_pair(int* count, T** items, int line) {
  int freed = 0;
  if (items && *items) {
    release(*items, line);
    *items = nullptr;
    freed = 1;
  }
  if (count) *count = 0;
  return freed;
}

// Longest rebar catalogue kept: a host that never says "no more" must not
// hold the process forever.
constexpr int kRebarCatalogueMax = 100000;

}  // namespace

// The release function is looked up when an array is freed, not when it was made. Switch
// allocators only while no fetched array is alive, or a block goes to the wrong one.
void qz_fetch_set_allocator(qz_fetch_resize_fn resize, qz_fetch_release_fn release) {
  g_fetch_resize = resize ? resize : default_resize;
  g_release = release ? release : default_release;
}

int qz_get_part_polygon(int part_id, int value1, int value2, int value3, int value4, geo_point_s** points,
                        int* count) {
  return fetch_batched(part_id, points, count, "polygon", "points", [&](geo_point_s* buffer, int* n, int first) {
    return ucmdGetPartPolygon(part_id, value1, value2, value3, value4, buffer, n, first);
  });
}

int qz_get_solid_edges(int part_id, int value, qz_solid_edge_s** edges, int* count) {
  return fetch_batched(part_id, edges, count, "solid edges", "edges", [&](qz_solid_edge_s* buffer, int* n, int first) {
    return ucmdGetSolidEdges(part_id, value, buffer, n, first);
  });
}

// Answers 1 only when an array was released, 0 when there was none; the cross-section releases
// below answer 1 either way.
int qz_free_part_line_points(int* count, geo_point_s** points) { return free_pair(count, points, __LINE__); }
int qz_free_solid_edges(int* count, qz_solid_edge_s** edges) { return free_pair(count, edges, __LINE__); }

int qz_get_part_line_points(int part_id, int value, int* count, geo_point_s** points, int center_line) {
  // A part id of 0 is refused before the release, so the caller's pair is left as it was.
  if (!part_id || !count || !points) return 0;
  // From here on a failure leaves the pair null and 0, not holding the previous part's points.
  qz_free_part_line_points(count, points);
  geo_point_s buffer[QZ_LINE_POINTS_MAX];
  int n = 0;
  const int answer = center_line ? ucmdGetPartCenterLine(part_id, value, &n, buffer)
                                 : ucmdGetPartReferenceLine(part_id, value, &n, buffer);
  if (answer == 0) return 0;
  // Bounds the host's count to the buffer, 0 to 100; with 0 the array stays null although the
  // host's answer is still returned.
  if (n < 0) n = 0;
  if (n > QZ_LINE_POINTS_MAX) n = QZ_LINE_POINTS_MAX;
  store_steps(buffer, n, count, points, __LINE__);
  // This is the host's answer; how many points were stored is told by *count.
  return answer;
}

int qz_get_part_center_line(int part_id, int value, int* count, geo_point_s** points) {
  return qz_get_part_line_points(part_id, value, count, points, 1);
}

int qz_get_part_reference_line(int part_id, int value, int* count, geo_point_s** points) {
  return qz_get_part_line_points(part_id, value, count, points, 0);
}

int qz_free_cross_section_locations(int* count, double** locations) {
  free_pair(count, locations, __LINE__);
  return 1;
}

int qz_free_cross_section_points(int* count, qz_cross_section_point_s** records) {
  free_pair(count, records, __LINE__);
  return 1;
}

int qz_get_profile_cross_section_locations(const char* profile, int* count, double** locations) {
  if (!count || !locations) return 0;
  qz_free_cross_section_locations(count, locations);
  char name[128] = {};
  qz_copy_text_truncated(name, sizeof name, profile);
  // One call fetches the whole list, with room for 256 values and no follow-up batches.
  std::vector<double> buffer(QZ_FETCH_BATCH, 0.0);
  int n = 0;
  const int answer = ucmdGetProfileCrossSectionLocations(name, &n, buffer.data());
  // Only counts from 1 to 255 are stored. A count of 256 or more leaves the pair empty, and the
  // host's answer goes back unchanged.
  if (answer == 0 || n <= 0 || n >= QZ_FETCH_BATCH) return answer;
  store_steps(buffer.data(), n, count, locations, __LINE__);
  return answer;
}

int qz_get_profile_cross_section_points(const char* profile, double value1, int value2, double value3, int value4,
                                        int* in_out, int* count, qz_cross_section_point_s** records) {
  if (!in_out || !count || !records) return 0;
  qz_free_cross_section_points(count, records);
  char name[128] = {};
  qz_copy_text_truncated(name, sizeof name, profile);
  std::vector<qz_cross_section_point_s> buffer(QZ_FETCH_BATCH, qz_cross_section_point_s{});
  int n = 0;
  const int answer =
      ucmdGetProfileCrossSectionPoints(name, value1, value2, value3, value4, in_out, &n, buffer.data());
  // Same limits as for the locations: outside 1 to 255 records the pair stays null and 0. By then
  // the host has already been given in_out and may have changed it.
  if (answer == 0 || n <= 0 || n >= QZ_FETCH_BATCH) return answer;
  store_steps(buffer.data(), n, count, records, __LINE__);
  return answer;
}

int qz_free_seam_results(int* point_count, int* value, qz_dynamic_list_s* ids, geo_point_s** first,
                         geo_point_s** second) {
  if (point_count) *point_count = 0;
  if (value) *value = 0;
  if (ids) qz_dynamic_list_destroy(ids);
  // Both point arrays share one count, already zeroed above; this local only takes the reset that
  // free_pair makes.
  int unused = 0;
  free_pair(&unused, first, __LINE__);
  free_pair(&unused, second, __LINE__);
  return 1;
}

int qz_seam_recognition(const qz_dynamic_list_s* part_ids, const char* name, int value, int* point_count,
                        int* out_value, qz_dynamic_list_s* ids, geo_point_s** first, geo_point_s** second) {
  if (!part_ids || !name || !point_count || !out_value || !ids || !first || !second) return 0;
  // Empties ids before part_ids is read, so the two must be different lists; with the same list no
  // part would be sent.
  qz_free_seam_results(point_count, out_value, ids, first, second);
  char seam_name[256] = {};
  qz_copy_text_truncated(seam_name, sizeof seam_name, name);
  std::vector<int> in_ids(QZ_SEAM_MAX, 0);
  int sent = part_ids->count < 0 ? 0 : part_ids->count;
  // Only the first 1024 ids are sent; the rest are ignored without a message.
  if (sent > QZ_SEAM_MAX) sent = QZ_SEAM_MAX;
  for (int i = 0; i < sent; ++i) in_ids[i] = part_ids->items[i];
  std::vector<int> out_ids(QZ_SEAM_MAX, 0);
  std::vector<geo_point_s> p1(QZ_SEAM_MAX), p2(QZ_SEAM_MAX);
  int n_points = 0, n_ids = 0;
  int answer = ucmdSeamRecognition(sent, in_ids.data(), seam_name, value, &n_points, out_value, &n_ids,
                                   out_ids.data(), p1.data(), p2.data());
  // A point count of 1024 or more stores no points at all, whereas the ids further down are cut to
  // 1024.
  if (n_points > 0 && n_points < QZ_SEAM_MAX) {
    for (int k = 0; k < n_points; ++k) {
      // Both arrays grow at the same k, 10 points at k = 0 and 20 at k = 9, so one count serves
      // the pair. If either fails, the blocks obtained so far stay in first and second for
      // qz_free_seam_results.
      if (!grow(first, k, 10, false, __LINE__) || !grow(second, k, 10, false, __LINE__)) {
        *point_count = 0;
        answer = 0;
        break;
      }
      (*first)[k] = p1[k];
      (*second)[k] = p2[k];
      *point_count = k + 1;
    }
  }
  // Runs whatever the answer is, even after a failed growth above, so ids can hold a block when 0
  // is returned.
  if (n_ids > 0) {
    const int n = n_ids > QZ_SEAM_MAX ? QZ_SEAM_MAX : n_ids;
    for (int i = 0; i < n; ++i) qz_dynamic_list_add(out_ids[i], ids);
  }
  return answer;
}

int qz_free_rebar_db_data(int* count, qz_rebar_db_record_s** records) {
  if (!count || !records) return 0;
  free_pair(count, records, __LINE__);
  return 1;
}

// Asks for one record at a time until the host answers 0. The old *records pointer is overwritten,
// not freed, so release an earlier catalogue with qz_free_rebar_db_data first.
int qz_get_all_rebar_db_data(int* count, qz_rebar_db_record_s** records) {
  if (!count) return 0;
  if (!records) return *count;
  *count = 0;
  *records = nullptr;
  int k = 0;
  for (;;) {
    qz_rebar_db_record_s record{};
    // The call takes a pointer, so it gets a copy; k stays the count of stored records whatever is
    // written to index.
    int index = k;
    if (ucmdGetAllRebarDbData(&index, &record) == 0) break;
    // Tested after the host has answered, so a catalogue of exactly 100000 records ends normally.
    // With more, the message is printed and the first 100000 are kept.
    if (k >= kRebarCatalogueMax) {
      std::printf("Error fetching the rebar catalogue: more than %d records.\n", kRebarCatalogueMax);
      break;
    }
    if (!grow(records, k, 10, false, __LINE__)) {
      release(*records, __LINE__);
      *records = nullptr;
      // Makes the count and the return value agree with the array just released.
      k = 0;
      break;
    }
    (*records)[k] = record;
    ++k;
  }
  *count = k;
  return k;
}
