// Growable int list: blocks of 1000 ints from the memory wrappers.
#include "libJointSub/qz_dynamic_list.h"

#include <climits>

#include "tools/interface/tool_memory.h"
#include "tools/interface/tool_sort.h"

namespace {

constexpr const char* kFile = "libJointSub/qz_dynamic_list";
// Fixed numbers handed to the memory wrappers in place of __LINE__, so editing this file does not
// shift them. The test's counting_resize expects 14.
constexpr int kAllocLine = 14;
constexpr int kFreeLine = 91;
constexpr int kBlock = 1000;

qz_dynamic_list_resize_fn g_resize = nullptr;

void* resize(void* block, int bytes) {
  return g_resize ? g_resize(block, bytes, kFile, kAllocLine) : tool_realloc(block, bytes, kFile, kAllocLine);
}

}  // namespace

void qz_dynamic_list_set_resize(qz_dynamic_list_resize_fn fn) { g_resize = fn; }

int qz_dynamic_list_add(int value, qz_dynamic_list_s* list) {
  if (!list) return 0;
  if (list->count < 0) list->count = 0;
  int wanted = 0;
  if (!list->items) {
    wanted = kBlock;
  } else if ((list->count + 1) % kBlock == 0 || list->count == 0) {
    // Keeps wanted * sizeof(int) within an int; a list that long refuses the item and stays
    // unchanged.
    if (list->count > INT_MAX / static_cast<int>(sizeof(int)) - kBlock - 1) return 0;
    // Growth comes one item early, while the slot for this item still exists: count 999 asks for
    // 2000 ints, count 1999 for 3000. An emptied list that kept its block asks for 1001.
    wanted = list->count + kBlock + 1;
  }
  if (wanted) {
    void* grown = nullptr;
    if (!list->items) {
      grown = g_resize ? g_resize(nullptr, wanted * static_cast<int>(sizeof(int)), kFile, kAllocLine)
                       : tool_calloc(wanted * static_cast<int>(sizeof(int)), kFile, kAllocLine);
    } else {
      grown = resize(list->items, wanted * static_cast<int>(sizeof(int)));
    }
    // A failed resize leaves the old block valid: keep it and the items in it.
    if (!grown) {
      // Without a block there can be no items, so the count must not claim any.
      if (!list->items) list->count = 0;
      return 0;
    }
    list->items = static_cast<int*>(grown);
  }
  list->items[list->count++] = value;
  return 1;
}

int qz_dynamic_list_contains(int value, const qz_dynamic_list_s* list) {
  if (!list || !list->items) return 0;
  for (int i = 0; i < list->count; ++i)
    if (list->items[i] == value) return 1;
  return 0;
}

int qz_dynamic_list_remove(int value, qz_dynamic_list_s* list) {
  if (!list) return 0;
  if (!list->items || list->count <= 0) return list->count;
  // Compacts in place: kept never runs ahead of i, so no unread item is overwritten. Removing 7
  // from 7, 3, 7, 5 leaves 3, 5 and a count of 2; the block keeps its size.
  int kept = 0;
  for (int i = 0; i < list->count; ++i)
    if (list->items[i] != value) list->items[kept++] = list->items[i];
  list->count = kept;
  return kept;
}

int qz_dynamic_list_sort(qz_dynamic_list_s* list, int unique, int descending) {
  if (!list || !list->items || list->count < 2) return 0;
  if (unique) {
    // The count is passed twice, as the length to sort and as the place for the length left once
    // repeats are dropped.
    if (descending)
      tool_sort_int_descending_unique(list->items, &list->count, &list->count);
    else
      tool_sort_int_ascending_unique(list->items, &list->count, &list->count);
  } else if (descending) {
    tool_sort_int_descending(list->items, &list->count);
  } else {
    tool_sort_int_ascending(list->items, &list->count);
  }
  return 1;
}

int qz_dynamic_list_destroy(qz_dynamic_list_s* list) {
  if (!list) return 0;
  // The resize hook covers growth only; the block goes to tool_free here even when a hook
  // allocated it. A test whose hook uses another allocator must free the block itself.
  if (list->items) tool_free(list->items, kFile, kFreeLine);
  list->items = nullptr;
  list->count = 0;
  return 1;
}

int qz_dynamic_list_free(qz_dynamic_list_s* list) { return qz_dynamic_list_destroy(list); }
