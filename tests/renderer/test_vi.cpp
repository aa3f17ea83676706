// The VI register snapshot: framebuffer address, view rectangle, layout and the
// frame-rate history.
#include <gtest/gtest.h>

#include "renderer/frame/render_hooks.h"
#include "renderer/frame/vi.h"

namespace {

using VE64::VI;

// Sets four registers only; tests that depend on the start or scale registers write those
// afterwards.
VI makeVI(uint32_t status, uint32_t origin, uint32_t width, uint32_t vCurrent = 0) {
    VI vi;
    vi.registers[n64os::VI_STATUS] = status;
    vi.registers[n64os::VI_ORIGIN] = origin;
    vi.registers[n64os::VI_WIDTH] = width;
    vi.registers[n64os::VI_V_CURRENT] = vCurrent;
    return vi;
}

// The expected address steps back from the origin by whole rows, a row being the width times the
// bytes per pixel: 320 x 2 = 0x280 for type 2, 320 x 4 = 0x500 for type 3. With status bit 6 set,
// an odd vCurrent steps back two rows, so 0x10500 - 2 x 0x280 = 0x10000. An origin below one row
// is kept as it is, which avoids an unsigned wrap.
TEST(VI, FramebufferAddress) {
    struct Case {
        const char* name;
        uint32_t status, origin, width, vCurrent, address;
    };
    const Case cases[] = {
        {"16-bit: one row before the origin", 0x2, 0x280, 320, 0, 0},
        {"origin smaller than a row", 0x2, 0x100, 320, 0, 0x100},
        {"32-bit", 0x3, 0x10500, 320, 0, 0x10000},
        {"interlaced, odd field: two rows", 0x42, 0x10500, 320, 1, 0x10000},
        {"interlaced, even field: one row", 0x42, 0x10500, 320, 2, 0x10280},
        {"blank: the origin", 0x0, 0x10500, 320, 0, 0x10500},
        {"type 1: the origin", 0x1, 0x10500, 320, 1, 0x10500},
    };
    for (const Case& c : cases) EXPECT_EQ(makeVI(c.status, c.origin, c.width, c.vCurrent).fbAddress(), c.address) << c.name;
}

// Types 0 and 1 both report size 0, while 2 and 3 report their own number.
TEST(VI, PixelSizeAndVisibility) {
    EXPECT_EQ(makeVI(0x0, 0, 0).fbSiz(), 0u);
    EXPECT_EQ(makeVI(0x1, 0, 0).fbSiz(), 0u);
    EXPECT_EQ(makeVI(0x2, 0, 0).fbSiz(), 2u);
    EXPECT_EQ(makeVI(0x3, 0, 0).fbSiz(), 3u);
    VI vi = makeVI(0x2, 0, 320);
    EXPECT_FALSE(vi.visible());
    // A horizontal span from 0x6C (108) to 0x2EC (748), 640 wide; without it even a 16-bit picture
    // counts as invisible.
    vi.registers[n64os::VI_H_START] = 0x006C02EC;
    EXPECT_TRUE(vi.visible());
    // The span stays set here, which shows that a blank type alone hides the picture.
    vi.registers[n64os::VI_STATUS] = 0;
    EXPECT_FALSE(vi.visible());
}

// The rows below fill these members by position, so their order must match the tables.
struct ViewCase {
    const char* name;
    uint32_t status, width, hStart, vStart, xScale, yScale;
    int32_t viewWidth, viewHeight;
};

// The vertical span counts half-lines: 0x1FF - 0x25 = 474 gives 237 rows, which round up to a
// multiple of four, 240. Scales are fixed point with 0x400 as 1.0, so the 640 wide span at 0x200
// gives 320 pixels. The interlaced picture of width 640 keeps both fields' lines, 474 rounded up
// to 476.
TEST(VI, ViewRectangle) {
    const ViewCase cases[] = {
        {"usual 237 rows snap to 240", 0x2, 320, 0x006C02EC, 0x002501FF, 0x200, 0x400, 320, 240},
        {"238 rows snap to 240", 0x2, 320, 0x006C02EC, 0x002501FF + 2, 0x200, 0x400, 320, 240},
        {"240 rows stay 240", 0x2, 320, 0x006C02EC, 0x00230203, 0x200, 0x400, 320, 240},
        {"241 rows snap to 244", 0x2, 320, 0x006C02EC, 0x00230205, 0x200, 0x400, 320, 244},
        {"vertical scale 2.0 doubles the rows", 0x2, 640, 0x006C02EC, 0x00230203, 0x400, 0x800, 640, 480},
        {"interlaced picture twice as wide as shown", 0x42, 640, 0x006C02EC, 0x002501FF, 0x200, 0x400, 320, 476},
        {"interlaced picture as wide as shown", 0x42, 320, 0x006C02EC, 0x002501FF, 0x200, 0x400, 320, 240},
        {"vertical scale 0: nothing", 0x2, 320, 0x006C02EC, 0x002501FF, 0x200, 0x000, 0, 0},
        {"width 0: nothing", 0x2, 0, 0x006C02EC, 0x002501FF, 0x200, 0x400, 0, 0},
        {"no vertical span: nothing", 0x2, 320, 0x006C02EC, 0x01000100, 0x200, 0x400, 0, 0},
        {"one pixel wide: a picture all the same", 0x2, 1, 0x006C02EC, 0x002501FF, 0x200, 0x400, 1, 240},
        {"a span of one line: one row, four once snapped", 0x2, 320, 0x006C02EC, 0x00250026, 0x200, 0x400, 320,
         4},
        {"a span one row upward: no rows once snapped", 0x2, 320, 0x006C02EC, 0x00250024, 0x200, 0x400, 320, 0},
    };
    for (const ViewCase& c : cases) {
        VI vi = makeVI(c.status, 0, c.width);
        vi.registers[n64os::VI_H_START] = c.hStart;
        vi.registers[n64os::VI_V_START] = c.vStart;
        vi.registers[n64os::VI_X_SCALE] = c.xScale;
        vi.registers[n64os::VI_Y_SCALE] = c.yScale;
        // The extra parentheses keep the commas of the braced initializer from splitting the
        // macro's arguments.
        EXPECT_EQ(vi.viewRectangle(), (VI::Rectangle{c.viewWidth, c.viewHeight, 0, 0})) << c.name;
    }
}

// Each scale register holds a step in its low half and an offset in its high half, both in units
// of 1/1024. The scale factor is the inverse of the step, 1024 / 0x200 = 2.0, while the offset is
// taken directly, 0x100 / 1024 = 0.25.
TEST(VI, ScaleOffsetGammaAndRegions) {
    VI vi = makeVI(0x8, 0, 320);
    vi.registers[n64os::VI_X_SCALE] = 0x01000200;
    vi.registers[n64os::VI_Y_SCALE] = 0x02000400;
    EXPECT_FLOAT_EQ(vi.xScaleFactor(), 2.0f);
    EXPECT_FLOAT_EQ(vi.yScaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(vi.xOffset(), 0.25f);
    EXPECT_FLOAT_EQ(vi.yOffset(), 0.5f);
    // Status bit 3 selects a gamma of 1 / 2.2; without it the result is 1.0.
    EXPECT_FLOAT_EQ(vi.gamma(), 0.45454544f);
    EXPECT_FLOAT_EQ(makeVI(0x2, 0, 0).gamma(), 1.0f);
    EXPECT_FLOAT_EQ(vi.viewportRegion().width, 1.0f);
    EXPECT_FLOAT_EQ(vi.scissorRegion().x, 0.0f);
}

TEST(VI, SameLayoutLooksAtTheMaskedFieldsAndDiffersAtAll) {
    VI a = makeVI(0x2, 0x1000, 320);
    a.registers[n64os::VI_H_START] = 0x006C02EC;
    a.registers[n64os::VI_X_SCALE] = 0x00000200;
    VI b = a;
    b.registers[n64os::VI_ORIGIN] = 0x2000;
    // These bits lie outside the two 10-bit fields, and those set in the scale register lie
    // outside its two 12-bit fields, so the layout stays equal although the raw registers differ.
    b.registers[n64os::VI_H_START] |= 0xFC00FC00;
    b.registers[n64os::VI_X_SCALE] |= 0xF000F000;
    EXPECT_TRUE(a.sameLayout(b));
    EXPECT_TRUE(a.differs(b));
    EXPECT_FALSE(a.differs(a));
    b.registers[n64os::VI_WIDTH] = 640;
    EXPECT_FALSE(a.sameLayout(b));
    // Starting again from a drops the width change, so the vertical scale alone decides the next
    // result.
    b = a;
    b.registers[n64os::VI_Y_SCALE] = 0x10;
    EXPECT_FALSE(a.sameLayout(b));
}

// The rate is 60 divided by the interval, 60 / 3 = 20, and 0 unless the last three intervals
// agree. A single 2 breaks the run, and two more are needed to push out the remaining 3s and reach
// 60 / 2 = 30.
TEST(VIHistory, RateOnceThreeEqualIntervalsWereSeen) {
    VE64::VIHistory history;
    EXPECT_EQ(history.rate(), 0u);
    for (uint32_t n : {3u, 3u}) history.pushInterval(n);
    EXPECT_EQ(history.rate(), 0u);
    history.pushInterval(3);
    EXPECT_EQ(history.rate(), 20u);
    history.pushInterval(2);
    EXPECT_EQ(history.rate(), 0u) << "3, 2, 3";
    history.pushInterval(2);
    history.pushInterval(2);
    EXPECT_EQ(history.rate(), 30u);

    const VI vi = makeVI(0x2, 0x1000, 320);
    // The index is 1 after this push and back at 0 after the third, so the entries form a ring of
    // three and current() follows the newest.
    history.push(vi, 7);
    EXPECT_EQ(history.index, 1);
    EXPECT_EQ(history.current().value, 7u);
    EXPECT_FALSE(history.current().vi.differs(vi));
    history.push(vi, 8);
    history.push(vi, 9);
    EXPECT_EQ(history.index, 0);
    EXPECT_EQ(history.current().value, 9u);
}

// A layout is the width and the fields of the start and scale registers under
// their masks: one bit of each field (its lowest and its highest) makes another
// layout; a bit outside the masks does not.
TEST(VI, SameLayoutSeesEachBitOfEachMaskedField) {
    VI base = makeVI(0x2, 0x1000, 320);
    base.registers[n64os::VI_H_START] = 0x006C02EC;
    base.registers[n64os::VI_V_START] = 0x002501FF;
    base.registers[n64os::VI_X_SCALE] = 0x00000200;
    base.registers[n64os::VI_Y_SCALE] = 0x00000400;
    // Start fields are 10 bits wide, so 0x200 is the top bit of the low one and 0x400 the first
    // outside; scale fields are 12 bits wide, with 0x800 and 0x1000 in those places. The high
    // halves repeat this 16 bits up.
    const struct {
        uint32_t reg, bit;
        bool same;
    } cases[] = {
        {n64os::VI_WIDTH, 0x1, false},          {n64os::VI_H_START, 0x1, false},
        {n64os::VI_H_START, 0x200, false},      {n64os::VI_H_START, 0x10000, false},
        {n64os::VI_H_START, 0x2000000, false},  {n64os::VI_H_START, 0x400, true},
        {n64os::VI_H_START, 0x4000000, true},   {n64os::VI_V_START, 0x1, false},
        {n64os::VI_V_START, 0x200, false},      {n64os::VI_V_START, 0x10000, false},
        {n64os::VI_V_START, 0x2000000, false},  {n64os::VI_V_START, 0x400, true},
        {n64os::VI_V_START, 0x4000000, true},   {n64os::VI_X_SCALE, 0x1, false},
        {n64os::VI_X_SCALE, 0x800, false},      {n64os::VI_X_SCALE, 0x10000, false},
        {n64os::VI_X_SCALE, 0x8000000, false},  {n64os::VI_X_SCALE, 0x1000, true},
        {n64os::VI_X_SCALE, 0x10000000, true},  {n64os::VI_Y_SCALE, 0x1, false},
        {n64os::VI_Y_SCALE, 0x800, false},      {n64os::VI_Y_SCALE, 0x10000, false},
        {n64os::VI_Y_SCALE, 0x8000000, false},  {n64os::VI_Y_SCALE, 0x1000, true},
        {n64os::VI_Y_SCALE, 0x10000000, true},  {n64os::VI_ORIGIN, 0x8, true},
    };
    for (const auto& c : cases) {
        VI other = base;
        // Exclusive-or changes the bit whatever the base holds: 0x200 is already set in the
        // horizontal start and gets cleared, where an or would leave the registers equal.
        other.registers[c.reg] ^= c.bit;
        EXPECT_EQ(base.sameLayout(other), c.same) << "register " << c.reg << ", bit 0x" << std::hex << c.bit;
        // The comparison must give the same answer from either side.
        EXPECT_EQ(other.sameLayout(base), c.same) << "register " << c.reg << ", bit 0x" << std::hex << c.bit;
        // Unlike the layout check, differs() must also notice the origin and the bits outside the
        // masks.
        EXPECT_TRUE(base.differs(other));
    }
}

// Empty bodies suffice because the test compares addresses and never calls the hooks.
void initHook(rhi::RenderInterface*, rhi::RenderDevice*) {}
void deinitHook() {}

TEST(RenderHooks, ReturnTheStoredCallbacks) {
    EXPECT_EQ(VE64::RenderHooks().draw(), nullptr);
    // Two distinct functions around a null show that each getter returns its own slot and that a
    // missing callback stays null.
    const VE64::RenderHooks hooks(&initHook, nullptr, &deinitHook);
    EXPECT_EQ(hooks.init(), &initHook);
    EXPECT_EQ(hooks.draw(), nullptr);
    EXPECT_EQ(hooks.deinit(), &deinitHook);
}

}  // namespace
