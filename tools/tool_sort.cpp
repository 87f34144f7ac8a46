// Quicksorts, duplicate removal and the linked-list merge sort.
#include "tools/interface/tool_sort.h"

#include <cstring>

namespace {

template <class T>
int compare_ascending(const void* a, const void* b) {
    T x = *static_cast<const T*>(a);
    T y = *static_cast<const T*>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

template <class T>
int compare_descending(const void* a, const void* b) {
    T x = *static_cast<const T*>(a);
    T y = *static_cast<const T*>(b);
    return x > y ? -1 : (x < y ? 1 : 0);
}

// Element of Size bytes, moved as raw bytes.
template <int Size>
struct Cell {
    unsigned char bytes[Size];
};

template <int Size>
void exchange(Cell<Size>* a, int i, int j) {
    Cell<Size> t = a[i];
    a[i] = a[j];
    a[j] = t;
}

// Middle element as pivot; the smaller part is sorted by recursion and the larger
// one by the loop, so the depth stays logarithmic (the result does not depend on
// the order in which the two parts are sorted).
template <int Size>
void quicksort(Cell<Size>* a, int first, int last, tool_compare_fn compare) {
    while (first < last) {
        exchange(a, (first + last) / 2, first);
        int i = first;
        for (int j = first + 1; j <= last; ++j)
            if (compare(&a[j], &a[first]) < 0) exchange(a, ++i, j);
        exchange(a, first, i);
        if (i - first < last - i) {
            quicksort(a, first, i - 1, compare);
            first = i + 1;
        } else {
            quicksort(a, i + 1, last, compare);
            last = i - 1;
        }
    }
}

template <class T>
void sort_values(T* values, const int* count, tool_compare_fn compare) {
    if (!values || !count || *count < 2) return;
    if (sizeof(T) == 4)
        tool_quicksort_4(values, 0, *count - 1, compare);
    else
        tool_quicksort_8(values, 0, *count - 1, compare);
}

template <class T>
void sort_unique_with_tolerance(T* values, const int* count, const T* tolerance,
                                int* out_count) {
    if (!count || !out_count) return;
    int n = *count;
    *out_count = n;
    if (n <= 0 || !values) return;
    sort_values(values, &n, compare_ascending<T>);
    T tol = tolerance ? *tolerance : T(0);
    T previous = values[0];
    int kept = 1;
    for (int i = 1; i < n; ++i) {
        T v = values[i];
        // Compared with the sorted predecessor, kept or not.
        if (v > previous + tol) values[kept++] = v;
        previous = v;
    }
    *out_count = kept;
}

void*& link(void* record, int index) { return static_cast<void**>(record)[index]; }

}  // namespace

int tool_compare_int_ascending(const void* a, const void* b) { return compare_ascending<int>(a, b); }
int tool_compare_int_descending(const void* a, const void* b) { return compare_descending<int>(a, b); }
int tool_compare_float_ascending(const void* a, const void* b) { return compare_ascending<float>(a, b); }
int tool_compare_float_descending(const void* a, const void* b) {
    return compare_descending<float>(a, b);
}
int tool_compare_double_ascending(const void* a, const void* b) {
    return compare_ascending<double>(a, b);
}
int tool_compare_double_descending(const void* a, const void* b) {
    return compare_descending<double>(a, b);
}

void tool_quicksort_4(void* array, int first, int last, tool_compare_fn compare) {
    if (!array || !compare) return;
    quicksort(static_cast<Cell<4>*>(array), first, last, compare);
}

void tool_quicksort_8(void* array, int first, int last, tool_compare_fn compare) {
    if (!array || !compare) return;
    quicksort(static_cast<Cell<8>*>(array), first, last, compare);
}

void tool_sort_int_ascending(int* values, const int* count) {
    sort_values(values, count, tool_compare_int_ascending);
}
void tool_sort_int_descending(int* values, const int* count) {
    sort_values(values, count, tool_compare_int_descending);
}

int tool_sort_int_ascending_unique(int* values, const int* count, int* out_count) {
    tool_sort_int_ascending(values, count);
    return tool_unique_int(values, count, out_count);
}

int tool_sort_int_descending_unique(int* values, const int* count, int* out_count) {
    tool_sort_int_descending(values, count);
    return tool_unique_int(values, count, out_count);
}

void tool_sort_float_ascending(float* values, const int* count) {
    sort_values(values, count, tool_compare_float_ascending);
}
void tool_sort_float_descending(float* values, const int* count) {
    sort_values(values, count, tool_compare_float_descending);
}
void tool_sort_double_ascending(double* values, const int* count) {
    sort_values(values, count, tool_compare_double_ascending);
}
void tool_sort_double_descending(double* values, const int* count) {
    sort_values(values, count, tool_compare_double_descending);
}

void tool_sort_float_ascending_unique(float* values, const int* count, const float* tolerance,
                                      int* out_count) {
    sort_unique_with_tolerance(values, count, tolerance, out_count);
}

void tool_sort_double_ascending_unique(double* values, const int* count, const double* tolerance,
                                       int* out_count) {
    sort_unique_with_tolerance(values, count, tolerance, out_count);
}

int tool_unique_int(int* values, const int* count, int* out_count) {
    if (!count || !out_count) return out_count ? *out_count : 0;
    if (!values) return *out_count;
    int n = *count;  // out_count may alias count
    *out_count = n;
    if (n <= 0) return n;
    int kept = 1;
    for (int i = 1; i < n; ++i)
        if (values[i] != values[i - 1]) values[kept++] = values[i];
    *out_count = kept;
    return kept;
}

void* tool_list_sort(void* head, int next_index, tool_record_compare_fn compare, int user,
                     unsigned* out_count) {
    // Distribute alternately onto the fronts of two lists.
    void* src[2] = {nullptr, nullptr};
    unsigned count[2] = {0, 0};
    int side = 0;
    for (void* r = head; r;) {
        void* following = link(r, next_index);
        link(r, next_index) = src[side];
        src[side] = r;
        ++count[side];
        side ^= 1;
        r = following;
    }
    void* tail = src[0];
    if (count[1] > 0 && compare) {
        for (unsigned n = 1;; n *= 2) {
            void* dst_head[2] = {nullptr, nullptr};
            void* dst_tail[2] = {nullptr, nullptr};
            unsigned dst_count[2] = {0, 0};
            int d = 0;
            // Lists are walked by their counts: a tail's stale link is never followed.
            while (count[0] > 0 || count[1] > 0) {
                unsigned run[2] = {count[0] < n ? count[0] : n, count[1] < n ? count[1] : n};
                while (run[0] > 0 || run[1] > 0) {
                    int from;
                    if (run[0] > 0 && run[1] > 0)
                        from = compare(src[0], src[1], user) > 0 ? 1 : 0;
                    else
                        from = run[0] > 0 ? 0 : 1;
                    void* r = src[from];
                    if (--count[from] > 0) src[from] = link(r, next_index);
                    else src[from] = nullptr;
                    --run[from];
                    if (dst_tail[d])
                        link(dst_tail[d], next_index) = r;
                    else
                        dst_head[d] = r;
                    dst_tail[d] = r;
                    ++dst_count[d];
                }
                d ^= 1;
            }
            for (int k = 0; k < 2; ++k) {
                src[k] = dst_head[k];
                count[k] = dst_count[k];
            }
            tail = dst_tail[0];
            if (count[1] == 0) break;
            if (n > (~0u) / 2) break;
        }
    }
    if (count[0] > 1 && tail) link(tail, next_index) = nullptr;
    if (out_count) *out_count = count[0];
    return src[0];
}

void* tool_dlist_sort(void* head, int next_index, int prev_index, tool_record_compare_fn compare,
                      int user, unsigned* out_count) {
    void* sorted = tool_list_sort(head, next_index, compare, user, out_count);
    void* previous = nullptr;
    for (void* r = sorted; r; r = link(r, next_index)) {
        link(r, prev_index) = previous;
        previous = r;
    }
    return sorted;
}

void tool_swap_int(int* array, int i, int j) {
    int t = array[i];
    array[i] = array[j];
    array[j] = t;
}

void tool_swap_float(float* array, int i, int j) {
    float t = array[i];
    array[i] = array[j];
    array[j] = t;
}

void tool_swap_double(double* array, int i, int j) {
    double t = array[i];
    array[i] = array[j];
    array[j] = t;
}
