// The gizmo context as made (one layer, the stacks' first values), its ids, the
// growable array and the layers made on their first push.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "renderer/presets/gizmo/gizmo_context.h"
#include "tests/renderer/support/fresh_gizmo_context.h"

namespace {

using VE64::GizmoArray;
using VE64::GizmoContext;

// Each layer owns three vertex lists, one per primitive kind, in each of the two sets, and one
// text list. The single layer with id 0 therefore accounts for the counts 3, 3 and 1.
TEST(GizmoContext, ANewContextHasOneLayerAndTheStacksFirstValues) {
    GizmoContext c;
    ASSERT_EQ(c.layerIds.size, 1u);
    EXPECT_EQ(c.layerIds[0], 0u);
    EXPECT_EQ(c.vertexLists[0].size, 3u);
    EXPECT_EQ(c.vertexLists[1].size, 3u);
    EXPECT_EQ(c.textLists.size, 1u);
    EXPECT_EQ(c.getId(), 0x811C9DC5u);
    EXPECT_EQ(c.getColor(), 0xFFFFFFFFu);
    EXPECT_EQ(c.getAlpha(), 1.0f);
    EXPECT_EQ(c.getSize(), 1.0f);
    EXPECT_EQ(c.sortingEnabled, 0u);
    EXPECT_EQ(c.matrixStack.size, 1u);
    EXPECT_EQ(c.primitiveType, VE64::GizmoNoPrimitive);
    // The largest finite float, so the depth starts out farther than other finite depths.
    EXPECT_EQ(c.hoverDepth, 3.4028235e38f);
    EXPECT_EQ(c.handleLengthPixels, 64.0f);
    EXPECT_EQ(c.handleWidthPixels, 5.0f);
    EXPECT_TRUE(std::isinf(c.appData.frustumPlanes[3].w));
    EXPECT_EQ(c.appData.upVector.y, 1.0f);
    EXPECT_TRUE(c.appData.faceAxesToCamera);
    EXPECT_EQ(c.appData.verticalProjectionScale, 1.0f);
}

TEST(GizmoContext, TheDefaultContextIsCurrent) {
    ASSERT_NE(VE64::currentGizmoContext, nullptr);
    // Constructing the helper makes its own context the current one, which the free id functions
    // of the next test depend on.
    cvtest::FreshGizmoContext fresh;
    EXPECT_EQ(VE64::currentGizmoContext, &fresh.context);
}

// Each byte is folded in as h = (h ^ byte) * 0x01000193, starting from the top of the id stack.
// The byte is widened as a signed value, so 0x80 enters as 0xFFFFFF80; an unsigned widening would
// change the ids of texts outside ASCII.
TEST(GizmoIds, TheHashSignExtendsEveryByte) {
    cvtest::FreshGizmoContext fresh;
    const uint32_t seed = 0x811C9DC5u;
    struct Case {
        const char* text;
        uint32_t expected;
    };
    const uint32_t a = (seed ^ 0x61u) * 0x01000193u;
    const uint32_t high = (seed ^ 0xFFFFFF80u) * 0x01000193u;
    const Case cases[] = {
        {"", seed},
        {"a", a},
        {"\x80", high},
        {"ab", (a ^ 0x62u) * 0x01000193u},
    };
    for (const Case& k : cases) EXPECT_EQ(VE64::makeGizmoId(k.text), k.expected) << k.text;
    // Another seed on top of the id stack gives other ids.
    fresh.context.pushId(7);
    EXPECT_EQ(VE64::makeGizmoId("a"), (7u ^ 0x61u) * 0x01000193u);
    // Popping brings the first seed back, on which the expected values below are based.
    fresh.context.popId();

    const int32_t value = -2;  // bytes FE FF FF FF
    uint32_t h = seed;
    h = (h ^ 0xFFFFFFFEu) * 0x01000193u;
    for (int i = 0; i < 3; ++i) h = (h ^ 0xFFFFFFFFu) * 0x01000193u;
    EXPECT_EQ(VE64::makeGizmoIdFromInt(value), h);
    const void* p = &value;
    // What is hashed is the eight bytes of the pointer itself, not the value it points to.
    EXPECT_EQ(VE64::makeGizmoIdFromPointer(p), VE64::hashGizmoBytes(&p, 8, seed));
}

// Capacity starts at 8 and grows by half: the ninth element makes it 12, the thirteenth 18.
// Clearing and smaller reservations leave it alone.
TEST(GizmoArrayTest, GrowsFromEightByHalfAndKeepsItsStorageWhenCleared) {
    GizmoArray<uint32_t> a;
    for (uint32_t i = 0; i < 8; ++i) a.push(i);
    EXPECT_EQ(a.capacity, 8u);
    a.push(8);
    EXPECT_EQ(a.capacity, 12u);
    for (uint32_t i = 9; i < 13; ++i) a.push(i);
    EXPECT_EQ(a.capacity, 18u);
    for (uint32_t i = 0; i < a.size; ++i) EXPECT_EQ(a[i], i);
    a.clear();
    EXPECT_EQ(a.size, 0u);
    EXPECT_EQ(a.capacity, 18u);
    a.reserve(3);
    EXPECT_EQ(a.capacity, 18u);

    GizmoArray<uint32_t> b;
    b.reserve(2);
    EXPECT_EQ(b.capacity, 8u);
    b.resize(10, 5);
    EXPECT_EQ(b.size, 10u);
    EXPECT_EQ(b[9], 5u);
    b.resize(4);
    EXPECT_EQ(b.size, 4u);
    // A range of the array itself, appended while the storage moves.
    b.append(b.data, 4);
    // The size goes from 4 to 8 to 16. The source lies in the array's own old storage, so that
    // must stay readable until its elements are copied.
    b.append(b.data, 8);
    EXPECT_EQ(b.size, 16u);
    for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(b[i], 5u);
    a.swap(b);
    EXPECT_EQ(a.size, 16u);
    EXPECT_EQ(b.size, 0u);
}

// One element plus UINT32_MAX makes 2^32, which would wrap to 0 in 32 bits and look like a size
// that already fits.
TEST(GizmoArrayDeathTest, ASizePastThe32BitRangeEndsTheProcessWithOneLine) {
    GizmoArray<uint32_t> a;
    a.push(1);
    // Checked in 64 bits before anything is read or allocated.
    EXPECT_DEATH(a.append(a.data, UINT32_MAX), "Gizmo module: unable to allocate");
}

TEST(GizmoArrayTest, StorageIsAlignedForItsElement) {
    struct alignas(32) Wide {
        float v[8];
    };
    GizmoArray<Wide> a;
    // Twenty pushes outgrow the storage several times, so the alignment is checked after each move
    // and not just for the first block.
    for (int i = 0; i < 20; ++i) {
        a.push(Wide{});
        EXPECT_EQ(reinterpret_cast<uintptr_t>(a.data) % 32, 0u);
    }
}

TEST(GizmoLayers, AnExistingIdAddsNoListsAndANewOneAddsThemToBothSets) {
    GizmoContext c;
    // Id 0 exists from the start, so this push only selects layer 0.
    c.pushLayerId(0);
    EXPECT_EQ(c.layerIds.size, 1u);
    EXPECT_EQ(c.vertexLists[0].size, 3u);
    EXPECT_EQ(c.layerIndex, 0u);
    c.popLayerId();

    c.pushLayerId(77);
    EXPECT_EQ(c.layerIds.size, 2u);
    EXPECT_EQ(c.vertexLists[0].size, 6u);
    EXPECT_EQ(c.vertexLists[1].size, 6u);
    EXPECT_EQ(c.textLists.size, 2u);
    EXPECT_EQ(c.layerIndex, 1u);
    EXPECT_EQ(c.findLayer(77), 1);
    EXPECT_EQ(c.findLayer(78), -1);
    // Vertices of the layer go to its lists in the set chosen by the sorting flag.
    c.pushSorting(true);
    c.beginPrimitive(VE64::GizmoPrimitiveMode::Points);
    c.addVertex({}, 1, 1);
    c.endPrimitive();
    // A layer's lists start at its index times 3, so layer 1 uses entries 3 to 5. The first index
    // is the sorting flag: the point lands in set 1 and set 0 stays empty.
    EXPECT_EQ(c.vertexLists[1][1 * 3 + VE64::GizmoPoints]->size, 1u);
    EXPECT_EQ(c.vertexLists[0][1 * 3 + VE64::GizmoPoints]->size, 0u);
    // The pop returns the flag from before the push, false.
    EXPECT_TRUE(c.popSorting() == false);
    c.popLayerId();
    EXPECT_EQ(c.layerIndex, 0u);
}

}  // namespace
