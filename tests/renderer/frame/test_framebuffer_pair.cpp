// The workload's draw list: pairs reused when empty, the per-pair statistics,
// the blend-colour overlay that is not displayable, projection scissors, storage
// kept from frame to frame, and the string formatter of the warnings.
#include <gtest/gtest.h>

#include "renderer/frame/workload.h"

namespace {

using VE64::DrawCall;
using VE64::FixedRect;
using VE64::FramebufferPair;
using VE64::Projection;
using VE64::Workload;

// Cycle type in other-mode H bits 20-21, dither in 6-7; L as given.
DrawCall callWith(uint32_t cycleType, uint32_t otherModeL, uint32_t dither = 3) {
    DrawCall call;
    // H fills the upper 32 bits and L the lower. The cast must come before the shift, as shifting
    // a 32-bit value by 32 is undefined. Cycle type 3 with dither 3 gives H = 0x003000C0.
    call.otherMode = (uint64_t((cycleType << 20) | (dither << 6)) << 32) | otherModeL;
    call.triangleCount = 1;
    return call;
}

// Blender selectors of the first cycle (alpha 1, colour 2, alpha 2) and the second.
uint32_t blender(uint32_t a1, uint32_t c2, uint32_t a2, uint32_t b1 = 0, uint32_t d2 = 0, uint32_t b2 = 0) {
    // Each selector is two bits wide, and the second cycle's sit two bits below the first's.
    // blender(3, 2, 1) gives 0x0C840000, and the same selectors in the second cycle give
    // 0x03210000.
    return (a1 << 26) | (c2 << 22) | (a2 << 18) | (b1 << 24) | (d2 << 20) | (b2 << 16);
}
constexpr uint32_t kForceBlend = 1u << 14;

TEST(FramebufferPairs, AnEmptyLastPairIsReusedWithItsImagesOverwritten) {
    Workload w;
    EXPECT_TRUE(w.addFramebufferPair(0x100000, 0, 2, 320, 0x200000));
    // The return value tells whether a pair was added. The first pair has no draw call yet, so it
    // takes the new images and the list stays at one.
    EXPECT_FALSE(w.addFramebufferPair(0x300000, 0, 3, 640, 0x400000));
    ASSERT_EQ(w.pairs.size(), 1u);
    EXPECT_EQ(w.pairs[0].colorAddress, 0x300000u);
    EXPECT_EQ(w.pairs[0].colorSiz, 3u);
    EXPECT_EQ(w.pairs[0].colorWidth, 640u);
    EXPECT_EQ(w.pairs[0].depthAddress, 0x400000u);
    // A projection alone does not make a pair used; a draw call does.
    w.pairs[0].addProjection(1, Projection::kPerspective);
    EXPECT_TRUE(w.pairs[0].isEmpty());
    w.pairs[0].addDrawCall(callWith(0, 0));
    EXPECT_FALSE(w.pairs[0].isEmpty());
    EXPECT_TRUE(w.addFramebufferPair(0x500000, 0, 2, 320, 0));
    EXPECT_EQ(w.pairs.size(), 2u);
}

TEST(FramebufferPairs, StatisticsFollowTheDrawCalls) {
    FramebufferPair pair;
    pair.addProjection(0, Projection::kRectangle);
    // Both the index and the type have to match for a projection to be continued.
    EXPECT_FALSE(pair.lastProjectionMatches(0, Projection::kPerspective));
    EXPECT_TRUE(pair.lastProjectionMatches(0, Projection::kRectangle));
    pair.addDrawCall(callWith(3, 0, 0));  // a fill rectangle
    EXPECT_TRUE(pair.fillRectOnly);
    // Bit 0x10 of L sets depthRead and bit 0x20 sets depthWrite. Both collect over the pair's
    // calls, so one call is enough to set them.
    pair.addDrawCall(callWith(0, 0x10, 1));  // one cycle, compares depth
    EXPECT_FALSE(pair.fillRectOnly);
    EXPECT_TRUE(pair.depthRead);
    EXPECT_FALSE(pair.depthWrite);
    pair.addDrawCall(callWith(3, 0x20, 1));  // fill again: stays false; updates depth
    EXPECT_FALSE(pair.fillRectOnly);
    EXPECT_TRUE(pair.depthWrite);
    EXPECT_EQ(pair.drawCallCount, 3u);
    // Each call adds one to the counter of its own dither value and one to that of its cycle type:
    // dither 0 came once, dither 1 twice.
    EXPECT_EQ(pair.ditherPatternCounts[0], 1u);
    EXPECT_EQ(pair.ditherPatternCounts[1], 2u);
    EXPECT_EQ(pair.cycleTypeCounters[3], 2u);

    // A fill-mode draw under a perspective projection is no fill rectangle.
    FramebufferPair triangles;
    triangles.addProjection(1, Projection::kPerspective);
    triangles.addDrawCall(callWith(3, 0));
    EXPECT_FALSE(triangles.fillRectOnly);
    // A pair without projections has no last one to compare, so the answer must be false even for
    // index 0 and type 0.
    EXPECT_FALSE(FramebufferPair().lastProjectionMatches(0, 0));
}

TEST(FramebufferPairs, OnlyASingleBlendColourOverlayIsNotDisplayable) {
    struct Case {
        uint32_t projectionType;
        uint32_t cycleType;
        uint32_t otherModeL;
        uint32_t drawCalls;
        bool displayable;
        const char* name;
    };
    // Each row changes one condition of the overlay: a single call, a rectangle projection, and
    // selectors 3 2 1 in a cycle that counts. The first cycle needs force blend in one-cycle mode
    // but not in two-cycle mode; the second cycle needs it there.
    const Case cases[] = {
        {Projection::kRectangle, 0, kForceBlend | blender(3, 2, 1), 1, false, "force blend, one cycle, 3 2 1"},
        {Projection::kRectangle, 0, kForceBlend | blender(3, 2, 1), 2, true, "two draw calls"},
        {Projection::kRectangle, 0, blender(3, 2, 1), 1, true, "no force blend in one-cycle mode"},
        {Projection::kRectangle, 1, blender(3, 2, 1), 1, false, "two-cycle mode counts one cycle"},
        {Projection::kRectangle, 1, kForceBlend | blender(0, 0, 0, 3, 2, 1), 1, false, "second cycle 3 2 1"},
        {Projection::kRectangle, 1, blender(0, 0, 0, 3, 2, 1), 1, true, "second cycle counts only with force blend"},
        {Projection::kRectangle, 2, kForceBlend | blender(3, 2, 1), 1, true, "copy mode blends nothing"},
        {Projection::kRectangle, 0, kForceBlend | blender(3, 2, 0), 1, true, "other selectors"},
        {Projection::kPerspective, 0, kForceBlend | blender(3, 2, 1), 1, true, "triangles"},
    };
    for (const Case& c : cases) {
        FramebufferPair pair;
        pair.addProjection(0, c.projectionType);
        for (uint32_t i = 0; i < c.drawCalls; ++i) pair.addDrawCall(callWith(c.cycleType, c.otherModeL));
        EXPECT_EQ(pair.isDisplayable(), c.displayable) << c.name;
    }
}

TEST(FramebufferPairs, AProjectionsScissorIsTheUnionOfItsDrawCalls) {
    Projection projection;
    DrawCall call;
    call.scissor = FixedRect(0, 0, 40, 40);
    projection.addDrawCall(call);
    call.scissor = FixedRect();  // empty: leaves the union alone
    projection.addDrawCall(call);
    EXPECT_EQ(projection.scissor, FixedRect(0, 0, 40, 40));
    // The union takes the smaller upper-left and the larger lower-right edges: (0, 0) from the
    // first call, (100, 60) from this one.
    call.scissor = FixedRect(20, 10, 100, 60);
    projection.addDrawCall(call);
    EXPECT_EQ(projection.scissor, FixedRect(0, 0, 100, 60));
    // The call with the empty scissor is still stored, though it added nothing to the union.
    EXPECT_EQ(projection.drawCalls.size(), 3u);
    EXPECT_FALSE(projection.usesTransforms());
    projection.type = Projection::kOrthographic;
    EXPECT_TRUE(projection.usesTransforms());
}

TEST(FramebufferPairs, ASteadyFrameReusesThePairsProjectionsAndDrawCalls) {
    Workload w;
    // Each pair gets 2 projections of 20 calls. Those calls are what make the next
    // addFramebufferPair append a pair instead of overwriting the last.
    const auto frame = [&] {
        for (uint32_t p = 0; p < 3; ++p) {
            w.addFramebufferPair(0x100000 + p, 0, 2, 320, 0);
            for (uint32_t j = 0; j < 2; ++j) {
                w.currentPair().addProjection(j, Projection::kPerspective);
                for (uint32_t k = 0; k < 20; ++k) w.currentPair().addDrawCall(callWith(0, 0));
            }
        }
    };
    frame();
    // Both addresses are taken after the whole frame is built, as a list that is still growing
    // could move its elements.
    const DrawCall* firstCall = &w.pairs[2].projections[1].drawCalls[0];
    const FramebufferPair* firstPair = &w.pairs[0];
    // begin empties the list of pairs but keeps the elements behind it, along with the storage of
    // their own lists.
    w.begin(2);
    EXPECT_TRUE(w.pairs.empty());
    frame();
    EXPECT_EQ(&w.pairs[0], firstPair);
    EXPECT_EQ(&w.pairs[2].projections[1].drawCalls[0], firstCall) << "the draw calls' storage was kept";
    EXPECT_EQ(w.pairs.size(), 3u);
    EXPECT_EQ(w.pairs.storageSize(), 3u);
    EXPECT_EQ(w.pairs[2].projections.size(), 2u);
    EXPECT_EQ(w.pairs[2].projections[1].drawCalls.size(), 20u);
    // 2 x 20 calls. A reused pair that kept its old statistics would show 80 here, so reuse has to
    // reset the counts while keeping the storage.
    EXPECT_EQ(w.pairs[2].drawCallCount, 40u);
}

TEST(FormatString, FormatsIntoANewString) {
    EXPECT_EQ(VE64::formatString("tile %u at 0x%08X: %s", 3u, 0x1234u, "skipped"), "tile 3 at 0x00001234: skipped");
    EXPECT_EQ(VE64::formatString("%s", ""), "");
    // The text is long enough to show that the result is sized from the formatted length and not
    // cut at a short fixed buffer.
    const std::string longText(5000, 'x');
    EXPECT_EQ(VE64::formatString("%s!", longText.c_str()), longText + "!");
}

}  // namespace
