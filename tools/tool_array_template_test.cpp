// Tests of the growable array: growth steps, out-of-range reads, copies.
#include "tools/interface/tool_array_template.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tools/interface/tool_string.h"

namespace {
// A plain aggregate, so Add can take a braced list and the array's default element starts with all
// coordinates at zero.
struct Point {
    double x, y, z;
};
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;
}  // namespace

TEST(ToolArray, CapacitiesFollowTheDoublingStep) {
    tools::Array<int> a;
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
    std::vector<int> capacities;
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(a.Add(i), 1);
        // Notes a capacity only when it changes; the empty check protects back() on the first
        // pass.
        if (capacities.empty() || capacities.back() != a.GetCapacity())
            capacities.push_back(a.GetCapacity());
    }
    // Each entry adds the doubled step: 4, then +8, +16, +32, +64 and +128. The last is needed
    // because 124 is below 200.
    EXPECT_EQ(capacities, (std::vector<int>{4, 12, 28, 60, 124, 252}));
    for (int i = 0; i < 200; ++i) EXPECT_EQ(a[i], i);
}

TEST(ToolArray, StepStopsDoublingAtTheLimit) {
    tools::Array<std::int64_t> a;  // 8-byte plain values move with a memory copy
    for (int i = 0; i < 300000; ++i) a.Add(i);
    // The step reaches the limit by doubling from 32768 and then stays there. Two whole steps
    // after that would give only 262140 slots, too few for 300000 values, so a third is taken.
    EXPECT_EQ(a.GetGrowStep(), 65536);
    // 4 + 8 + ... + 65536 = 131068, then whole steps of 65536.
    EXPECT_EQ(a.GetCapacity(), 131068 + 3 * 65536);
    EXPECT_EQ(a[299999], 299999);
}

TEST(ToolArray, OutOfRangeReadsGiveTheStaticDefault) {
    tools::Array<Point> points;
    points.Add({1, 2, 3});
    CaptureStderr();
    Point& below = points.GetAt(-1);
    // Index 1 lies within the capacity of 4 but equals the count, and the count is what the check
    // uses.
    Point& beyond = points[1];
    std::string report = GetCapturedStderr();
    EXPECT_NE(report.find("nIndex >= 0 && nIndex < m_Count"), std::string::npos);
    EXPECT_NE(report.find("tools/interface/tool_array_template.h"), std::string::npos);
    EXPECT_EQ(&below, &beyond);
    EXPECT_EQ(below.x, 0.0);
    EXPECT_EQ(points.GetSize(), 1);
    // One element for the whole process: a write shows in later reads.
    below.x = 9;
    CaptureStderr();
    EXPECT_EQ(points[5].x, 9);
    GetCapturedStderr();
    // Puts the shared element back to zero, as any later out-of-range read of an Array<Point> in
    // this process would see the 9.
    below.x = 0;

    // Each element type has its own static default, so the writes to the Point one do not matter
    // here.
    tools::Array<tools::DString> texts;
    CaptureStderr();
    EXPECT_EQ(texts.GetAt(0).ptr(), nullptr);
    GetCapturedStderr();
}

TEST(ToolArray, EverySlotIsConstructedAndStringsAreCopied) {
    tools::Array<tools::DString> a;
    a.Add("one");
    a.Add("two");
    EXPECT_EQ(a.GetCapacity(), 4);
    // Reallocates even though the capacity is unchanged, moving the two texts into new slots.
    a.SetCapacity(4);  // spare slots hold the null text
    tools::Array<tools::DString> b(a);
    a[0] = "changed";
    EXPECT_EQ(b[0], "one");
    EXPECT_EQ(b.GetSize(), 2);
    EXPECT_EQ(b.GetCapacity(), 4);
    // The third pass finds 4 of 4 slots used and grows to 12. The argument refers to the storage
    // being deleted, so this relies on Add copying it first.
    for (int i = 0; i < 5; ++i) a.Add(a[0]);  // an element of its own, across a growth
    EXPECT_EQ(a.GetSize(), 7);
    EXPECT_EQ(a[6], "changed");
}

TEST(ToolArray, AssignmentAndRemoveAll) {
    tools::Array<int> full;
    for (int i = 0; i < 20; ++i) full.Add(i);
    const tools::Array<int>& self = full;
    // The address check must return before RemoveAll, which would otherwise delete the very
    // contents to be copied.
    full = self;
    EXPECT_EQ(full.GetSize(), 20);
    tools::Array<int> copy;
    copy = full;
    EXPECT_EQ(copy.GetGrowStep(), full.GetGrowStep());
    EXPECT_EQ(copy[19], 19);
    tools::Array<int> empty;
    // Twenty values left the step at 32. With an empty source only RemoveAll takes effect, which
    // brings the step back to 4.
    full = empty;
    EXPECT_EQ(full.GetSize(), 0);
    EXPECT_EQ(full.GetCapacity(), 0);
    EXPECT_EQ(full.GetGrowStep(), 4);
    empty.RemoveAll();
    EXPECT_EQ(empty.GetSize(), 0);
    EXPECT_EQ(empty.GetGrowStep(), 4);
    EXPECT_EQ(empty.GetGrowLimit(), 65536);
}

TEST(ToolArray, GrowIfFullAndShrinkingCapacity) {
    tools::Array<int> a;
    EXPECT_EQ(a.GrowIfFull(), 1);  // 0 of 0 used: full
    EXPECT_EQ(a.GetCapacity(), 4);
    EXPECT_EQ(a.GrowIfFull(), 0);
    for (int i = 0; i < 4; ++i) a.Add(i);
    a.SetCapacity(2);  // contents beyond the new capacity are dropped
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[1], 1);
    // Shrinking left 2 of 2 slots used but kept the step at 8, so this call grows the capacity to
    // 10.
    EXPECT_EQ(a.Add(7), 1);
    EXPECT_EQ(a[2], 7);
}
