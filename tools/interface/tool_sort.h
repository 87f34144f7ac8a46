// In-place quicksorts of int, float and double arrays with their comparators,
// duplicate removal after sorting, and a merge sort of linked records. Counts are
// passed by pointer: callers hand over the count field of their own list record.
#pragma once

typedef int (*tool_compare_fn)(const void* a, const void* b);
typedef int (*tool_record_compare_fn)(const void* a, const void* b, int user);

int tool_compare_int_ascending(const void* a, const void* b);
int tool_compare_int_descending(const void* a, const void* b);
int tool_compare_float_ascending(const void* a, const void* b);
int tool_compare_float_descending(const void* a, const void* b);
int tool_compare_double_ascending(const void* a, const void* b);
int tool_compare_double_descending(const void* a, const void* b);

// Sorts elements first..last inclusive of an array of 4-byte (int, float) or
// 8-byte (double) elements.
void tool_quicksort_4(void* array, int first, int last, tool_compare_fn compare);
void tool_quicksort_8(void* array, int first, int last, tool_compare_fn compare);

// Nothing happens for a null array or count, or fewer than 2 elements.
void tool_sort_int_ascending(int* values, const int* count);
void tool_sort_int_descending(int* values, const int* count);
int tool_sort_int_ascending_unique(int* values, const int* count, int* out_count);
int tool_sort_int_descending_unique(int* values, const int* count, int* out_count);
void tool_sort_float_ascending(float* values, const int* count);
void tool_sort_float_descending(float* values, const int* count);
void tool_sort_double_ascending(double* values, const int* count);
void tool_sort_double_descending(double* values, const int* count);
// Sorts ascending and keeps only values above their sorted predecessor plus the
// tolerance.
void tool_sort_float_ascending_unique(float* values, const int* count, const float* tolerance,
                                      int* out_count);
void tool_sort_double_ascending_unique(double* values, const int* count, const double* tolerance,
                                       int* out_count);
// Removes adjacent duplicates; out_count may point to the same int as count.
int tool_unique_int(int* values, const int* count, int* out_count);

// Merge sort of a singly linked list; a record's link is the pointer-sized field
// at word next_index. Returns the new head; *out_count receives the count.
void* tool_list_sort(void* head, int next_index, tool_record_compare_fn compare, int user,
                     unsigned* out_count);
// The same, then the back links (word prev_index) are rebuilt.
void* tool_dlist_sort(void* head, int next_index, int prev_index, tool_record_compare_fn compare,
                      int user, unsigned* out_count);

void tool_swap_int(int* array, int i, int j);
void tool_swap_float(float* array, int i, int j);
void tool_swap_double(double* array, int i, int j);
