// Tests of the heap wrappers.
#include "tools/interface/tool_memory.h"

#include <gtest/gtest.h>

#include <cstring>

// Checks that allocation zero-fills, that a resize keeps contents, how null, zero and negative
// sizes are handled, and that an integer survives the trip through a pointer.
TEST(ToolMemory, CallocZeroFillsAndReallocKeepsContents) {
    auto* p = static_cast<unsigned char*>(tool_calloc(64, "test", __LINE__));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(p[i], 0);
    std::memset(p, 7, 64);
    // Growing from 64 to 4096 bytes may move the block, so p must be replaced by the result.
    p = static_cast<unsigned char*>(tool_realloc(p, 4096, "test", __LINE__));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(p[i], 7);
    tool_free(p, "test", __LINE__);
}

TEST(ToolMemory, NullAndZeroSizes) {
    tool_free(nullptr, "test", __LINE__);  // ignored
    void* p = tool_realloc(nullptr, 10, "test", __LINE__);
    ASSERT_NE(p, nullptr);
    // A resize to 0 must not free the block behind the caller's back.
    void* q = tool_realloc(p, 0, "test", __LINE__);
    ASSERT_NE(q, nullptr);
    tool_free(q, "test", __LINE__);
    void* z = tool_calloc(0, "test", __LINE__);
    EXPECT_NE(z, nullptr);
    tool_free(z, "test", __LINE__);
    // A negative count is refused with null, unlike the zero count above, which yields a block to
    // be freed.
    EXPECT_EQ(tool_calloc(-1, "test", __LINE__), nullptr);
}

TEST(ToolMemory, IntToPointerKeepsValue) {
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(tool_int_to_pointer(0xdeadbeef)), 0xdeadbeef);
}
