// Tests of the quicksorts, duplicate removal and the linked-list merge sort.
#include "tools/interface/tool_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

TEST(ToolSort, IntSorts) {
    std::vector<int> v = {3, 1, 2};
    int n = 3;
    tool_sort_int_descending(v.data(), &n);
    EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
    tool_sort_int_ascending(v.data(), &n);
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
    tool_sort_int_ascending(nullptr, &n);  // nothing happens
    tool_sort_int_ascending(v.data(), nullptr);
    int one = 1;
    tool_sort_int_ascending(v.data(), &one);

    std::mt19937 rng(7);
    for (int size : {2, 3, 17, 1000}) {
        std::vector<int> r(size);
        for (auto& x : r) x = static_cast<int>(rng() % 50) - 25;
        std::vector<int> expected = r;
        std::sort(expected.begin(), expected.end());
        tool_sort_int_ascending(r.data(), &size);
        EXPECT_EQ(r, expected);
    }
    // Sorted and equal inputs do not recurse deeply.
    std::vector<int> big(20000);
    for (int i = 0; i < 20000; ++i) big[i] = i % 2 ? i : 20000 - i;
    int bn = 20000;
    tool_sort_int_ascending(big.data(), &bn);
    EXPECT_TRUE(std::is_sorted(big.begin(), big.end()));
}

TEST(ToolSort, UniqueInt) {
    std::vector<int> v = {5, 5, 5};
    int n = 3;
    EXPECT_EQ(tool_unique_int(v.data(), &n, &n), 1);  // out_count aliases count
    EXPECT_EQ(n, 1);
    EXPECT_EQ(v[0], 5);
    int zero = 0, out = -1;
    EXPECT_EQ(tool_unique_int(v.data(), &zero, &out), 0);
    std::vector<int> w = {4, 1, 4, 2, 1};
    int wn = 5, wout = 0;
    EXPECT_EQ(tool_sort_int_descending_unique(w.data(), &wn, &wout), 3);
    EXPECT_EQ(std::vector<int>(w.begin(), w.begin() + 3), (std::vector<int>{4, 2, 1}));
    std::vector<int> a = {1, 1, 2, 1};
    int an = 4, aout = 0;
    EXPECT_EQ(tool_unique_int(a.data(), &an, &aout), 3);  // adjacent only
    EXPECT_EQ(std::vector<int>(a.begin(), a.begin() + 3), (std::vector<int>{1, 2, 1}));
    out = 7;
    EXPECT_EQ(tool_unique_int(nullptr, &an, &out), 7);
    EXPECT_EQ(tool_unique_int(a.data(), nullptr, &out), 7);
    EXPECT_EQ(tool_unique_int(a.data(), &an, nullptr), 0);
}

TEST(ToolSort, FloatingSortsAndTolerance) {
    std::vector<double> d = {1.16, 1.0, 1.08, 3.0};
    int n = 4, out = 0;
    double tol = 0.1;
    tool_sort_double_ascending_unique(d.data(), &n, &tol, &out);
    EXPECT_EQ(out, 2);  // each value is compared with its sorted predecessor
    EXPECT_EQ(d[0], 1.0);
    EXPECT_EQ(d[1], 3.0);
    std::vector<float> f = {2.f, 1.f, 2.f, 1.5f};
    int fn = 4, fout = 0;
    float zero = 0.f;
    tool_sort_float_ascending_unique(f.data(), &fn, &zero, &fout);
    EXPECT_EQ(fout, 3);
    EXPECT_EQ(std::vector<float>(f.begin(), f.begin() + 3), (std::vector<float>{1.f, 1.5f, 2.f}));
    std::vector<float> g = {1.f, 3.f, 2.f};
    int gn = 3;
    tool_sort_float_descending(g.data(), &gn);
    EXPECT_EQ(g, (std::vector<float>{3.f, 2.f, 1.f}));
    std::vector<double> h = {1.0, -3.0, 2.0};
    tool_sort_double_descending(h.data(), &gn);
    EXPECT_EQ(h, (std::vector<double>{2.0, 1.0, -3.0}));
    tool_sort_double_ascending(h.data(), &gn);
    EXPECT_EQ(h, (std::vector<double>{-3.0, 1.0, 2.0}));
    int swapped[2] = {1, 2};
    tool_swap_int(swapped, 0, 1);
    EXPECT_EQ(swapped[0], 2);
}

namespace {
struct Record {
    Record* next;
    Record* prev;
    int key;
};
int by_key(const void* a, const void* b, int user) {
    int ka = static_cast<const Record*>(a)->key, kb = static_cast<const Record*>(b)->key;
    return user * (ka < kb ? -1 : (ka > kb ? 1 : 0));
}
}  // namespace

TEST(ToolSort, LinkedListMergeSort) {
    unsigned count = 99;
    EXPECT_EQ(tool_list_sort(nullptr, 0, by_key, 1, &count), nullptr);
    EXPECT_EQ(count, 0u);
    Record single = {nullptr, nullptr, 5};
    EXPECT_EQ(tool_list_sort(&single, 0, by_key, 1, &count), &single);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(single.next, nullptr);

    std::mt19937 rng(3);
    for (int size : {2, 3, 5, 8, 13, 100}) {
        std::vector<Record> records(size);
        for (int i = 0; i < size; ++i)
            records[i] = {i + 1 < size ? &records[i + 1] : nullptr, nullptr,
                          static_cast<int>(rng() % 10)};
        Record* head = static_cast<Record*>(tool_dlist_sort(&records[0], 0, 1, by_key, 1, &count));
        ASSERT_EQ(count, static_cast<unsigned>(size));
        int seen = 0;
        Record* previous = nullptr;
        for (Record* r = head; r; r = r->next, ++seen) {
            EXPECT_EQ(r->prev, previous);
            if (previous) {
                EXPECT_LE(previous->key, r->key);
            }
            previous = r;
        }
        EXPECT_EQ(seen, size);
    }
}
