// Growable list of ints (object ids of unbounded number): grown in blocks of
// 1000, owned by its caller, released with qz_dynamic_list_destroy.
#pragma once

// A record whose two members are zero is an empty list.
struct qz_dynamic_list_s {
  int count;
  int* items;
};

// Appends value; 1, or 0 for a null list or a failed allocation (the list
// then keeps its items and count).
int qz_dynamic_list_add(int value, qz_dynamic_list_s* list);
// 1 when an item equals value; 0 otherwise and for a null or empty list.
int qz_dynamic_list_contains(int value, const qz_dynamic_list_s* list);
// Removes every item equal to value, keeping the order of the others; the new
// count (0 for a null list).
int qz_dynamic_list_remove(int value, qz_dynamic_list_s* list);
// Sorts in place (descending when the flag is set), dropping repeats with the
// unique flag; 0 for a null list, no block or fewer than 2 items.
int qz_dynamic_list_sort(qz_dynamic_list_s* list, int unique, int descending);
// Frees the block; the list is empty again. 0 for a null list.
int qz_dynamic_list_destroy(qz_dynamic_list_s* list);
int qz_dynamic_list_free(qz_dynamic_list_s* list);

// Tests only: the allocation the list grows with, called as tool_realloc is
// (null block for the first); null restores the memory wrappers.
using qz_dynamic_list_resize_fn = void* (*)(void* block, int bytes, const char* file, int line);
void qz_dynamic_list_set_resize(qz_dynamic_list_resize_fn resize);
