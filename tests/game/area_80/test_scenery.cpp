// Area 80 with code file 21 in the slot: each scenery set-up, made by the
// object pass from its template in the module's data, builds its one part as
// its row says (tinted with the area's colour or with the module's own display
// list), fills its own fields and installs its first state; the waits for the
// kind files, the flags that skip to the resting state, the glow's animation
// table.
#include "runtime/function_map.h"
#include "tests/game/area_80/area_80_fixture.h"

namespace file21_scenery_test {

using namespace gametest::area_modules;  // NOLINT

constexpr int kKeep = -1;
constexpr uint32_t kTinted = 0x8017AF38;

// One set-up as the listing gives it.
struct Row {
    const char* name;
    uint32_t setup;
    bool own;         // own display list (else tinted)
    uint32_t list;    // the display word
    uint32_t render;  // own: bits or-ed in; tinted: the word assigned
    uint16_t kind;    // of the animation (0: own kind, entry from byte +0x13)
    uint32_t entry;
    uint32_t priority;
    int c1[4], c2[4];
    bool scale, freezable, placed;
    uint16_t frames;
    uint32_t next;
};

const Row kRows[] = {
    {"scroll surface", 0x80244478, true, 0x80250FA0 | 0x40000000, 0x4100, 1282, 2, 0x80000000, {kKeep, kKeep, kKeep, 128},
     {0, 0, 255, 255}, false, true, false, 0, 0x802445E8},
    {"drop floor", 0x8024475C, false, kTinted, 0x400, 1282, 3, 0x80000C00, {kKeep, kKeep, kKeep, kKeep}, {11, 22, 33, 44},
     true, true, true, 0, 0x80244904},
    {"sinker", 0x80244AF0, false, kTinted, 0x400, 1288, 5, 0x80000C00, {kKeep, kKeep, kKeep, kKeep}, {11, 22, 33, 44}, true,
     true, true, 0, 0x80244C14},
    {"burst", 0x80244C80, false, kTinted, 0x400, 0, 7, 0x80000C00, {kKeep, kKeep, kKeep, kKeep}, {11, 22, 33, 44}, true,
     false, true, 0, 0x80244DA0},
    {"dim glow", 0x80244E9C, true, 0x80250F40 | 0x40000000, 0x300, 1287, 2, 0x80000500, {255, 0, 0, 0}, {0, 0, 0, kKeep},
     true, true, false, 0, 0x80244FCC},
    {"pulse glow", 0x80244FD8, true, 0x80250F40 | 0x40000000, 0x300, 1288, 2, 0x80000500, {255, 255, 255, 0},
     {255, 0, 0, kKeep}, true, true, false, 30, 0x8024522C},
    {"slide piece", 0x80245680, false, kTinted, 0x400, 0, 7, 0x80000C00, {kKeep, kKeep, kKeep, kKeep}, {11, 22, 33, 44},
     true, true, true, 0, 0x802457A8},
    {"turn piece", 0x8024580C, false, kTinted, 0x400, 0, 7, 0x80000C00, {kKeep, kKeep, kKeep, kKeep}, {11, 22, 33, 44},
     true, true, true, 5, 0x8024593C},
    {"raised floor", 0x802436C8, false, kTinted, 0x400, 1282, 5, 0x80000C00, {kKeep, kKeep, kKeep, kKeep},
     {11, 22, 33, 44}, true, true, true, 0, 0x80243824},
};

constexpr uint16_t kOwnKind = 1290;
constexpr uint8_t kPlanted = 0x66;
constexpr uint32_t kPlantedRender = 0x11;

class File21Scenery : public File21Test {
protected:
    void SetUp() override {
        File21Test::SetUp();
        // The animation writes the part's render word and colours as the
        // template made them would be (scale 0.5): what a row leaves must keep them.
        animations->does([this](uint8_t*, vuderu_context*) {
            if (!plant) return;
            const uint32_t c = mem().u32(mem().u32(am::kGatheredParts) + 0x30);
            mem().u32(c + 0x24, kPlantedRender).fill(c + 0x48, 8, kPlanted);
            for (uint32_t i = 0; i < 3; ++i) mem().f32(c + 0x18 + 4 * i, 0.5f);
        });
    }
    uint32_t setup_of(const Row& r, uint32_t n = 0, uint8_t byte13 = 7) {
        const uint32_t o = make(n, r.setup, n, 125, -4305, 77, kOwnKind);
        mem().u8(kPlacements + 0x20 * n + 0x13, byte13);
        return o;
    }
    // The states the set-ups install are other tests' business: the object is
    // parked on the module's idle copy once its set-up has been checked.
    bool plant = true;
    void park(uint32_t o) { run(vram::object_set_state, o, 0x80244FCC); }
};

TEST_F(File21Scenery, EachSetUpBuildsItsPartAsItsRowSays) {
    uint32_t n = 0;
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        const size_t anims = animations->count();
        // The own-display builds animate before their render word and colours.
        plant = r.own;
        const uint32_t o = setup_of(r, n++, r.setup == 0x80244FD8 ? 2 : 7);
        frame();
        ASSERT_EQ(state(o), r.next);
        const uint32_t p = part(o, 0), c = compact(o, 0);
        ASSERT_NE(c, 0u);
        EXPECT_EQ(part(o, 1), 0u) << "one part";
        EXPECT_EQ(mem().u32(c + 0x30), r.list);
        EXPECT_EQ(mem().u32(c + 0x24), r.own ? (kPlantedRender | r.render) : r.render);
        EXPECT_EQ(mem().u32(p + 0x24), r.priority);
        ASSERT_EQ(animations->count(), anims + 1);
        EXPECT_EQ(animations->calls().back().a[2], r.kind == 0 ? kOwnKind : r.kind);
        EXPECT_EQ(animations->calls().back().a[3], r.entry);
        for (uint32_t i = 0; i < 4; ++i) {
            const int c1 = r.c1[i] == kKeep ? kPlanted : r.c1[i];
            const int c2 = r.c2[i] == kKeep ? kPlanted : r.c2[i];
            if (r.own) {
                EXPECT_EQ(mem().u8(c + 0x48 + i), c1) << "colour 1 byte " << i;
            }
            EXPECT_EQ(mem().u8(c + 0x4C + i), c2) << "colour 2 byte " << i;
        }
        for (uint32_t i = 0; i < 3 && r.own; ++i) EXPECT_EQ(fx(c + 0x18 + 4 * i), r.scale ? 1.0f : 0.5f) << "scale " << i;
        EXPECT_EQ((mem().u16(o + 0x28) & 1) != 0, r.freezable);
        EXPECT_EQ(mem().u16(o + 0x90), r.frames);
        if (r.placed) {
            EXPECT_FLOAT_EQ(fx(c + 4), 12.5f);
            EXPECT_FLOAT_EQ(fx(c + 8), -430.5f);
        }
        park(o);
    }
}

// The tinted build assigns its render word (the template's bits are gone) and
// writes the scale after the animation.
TEST_F(File21Scenery, TheTintedBuildAssignsItsRenderWordAndScalesAfterTheAnimation) {
    fake(vram::place_part_from_spawn_record).does([this](uint8_t*, vuderu_context*) {
        mem().u32(mem().u32(mem().u32(am::kGatheredParts) + 0x30) + 0x24, 0x8011);
    });
    const uint32_t o = setup_of(kRows[2]);
    frame();
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(mem().u32(c + 0x24), 0x11u) << "the animation's write after the render word";
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(fx(c + 0x18 + 4 * i), 1.0f);
    EXPECT_EQ(mem().u8(c + 0x4C), kPlanted) << "the area's colour before the animation";
    park(o);
    plant = false;
    const uint32_t p = setup_of(kRows[2], 1);
    frame();
    EXPECT_EQ(mem().u32(compact(p, 0) + 0x24), 0x400u) << "assigned, not or-ed";
}

TEST_F(File21Scenery, TheScrollAndDropSetUpsBuildNothingUntilTheKindFilesAreResident) {
    resources->returns({0, 0, 0, 0, 1});
    const uint32_t scroll = setup_of(kRows[0], 0), drop = setup_of(kRows[1], 1);
    for (int i = 0; i < 2; ++i) {
        frame();
        EXPECT_EQ(state(scroll), 0x80244478u);
        EXPECT_EQ(state(drop), 0x8024475Cu);
        EXPECT_EQ(mem().u32(scroll + 0x24), 0u) << "no part";
        EXPECT_EQ(mem().u32(drop + 0x24), 0u);
        EXPECT_EQ(mem().u16(scroll + 0x28) & 1, 0u) << "not freezable before its files";
    }
    EXPECT_EQ(animations->count(), 0u);
    frame();
    EXPECT_EQ(state(scroll), 0x802445E8u);
    EXPECT_EQ(state(drop), 0x80244904u);
    EXPECT_EQ(resources->calls()[0].a[1], vram::kind_release_routine);
}

TEST_F(File21Scenery, TheScrollSurfaceTakesKind1280sEntry4AndItsSpeedTheDropFloorItsCollisionRecord) {
    const uint32_t scroll = setup_of(kRows[0], 0), drop = setup_of(kRows[1], 1);
    mem().u32(drop + 0x2C, 0x8000).f32(drop + 0x78, 9.0f).u16(drop + 0x86, 5);
    frame();
    ASSERT_EQ(entries->count(), 1u);
    EXPECT_EQ(entries->calls()[0].a[0], scroll);
    EXPECT_EQ(entries->calls()[0].a[1], 1280u);
    EXPECT_EQ(entries->calls()[0].a[2], 4u);
    EXPECT_EQ(fx(scroll + 0x9C), 0.75f);
    EXPECT_EQ(mem().u32(drop + 0x2C), 0x8800u);
    ASSERT_EQ(resolves->count(), 1u);
    EXPECT_EQ(resolves->calls()[0].a[0], 700u);
    EXPECT_EQ(resolves->calls()[0].a[1], 0x0D001230u);
    EXPECT_EQ(mem().u32(drop + 0x74), 0x80123450u);
    EXPECT_EQ(fx(drop + 0x78), 0.0f);
    EXPECT_EQ(mem().u16(drop + 0x86), 0u);
}

TEST_F(File21Scenery, SetFlagsPutTheSurfaceTheFloorsAndTheRaisedFloorAtRest) {
    set_flag(421);
    set_flag(422);
    set_flag(423);
    const uint32_t scroll = setup_of(kRows[0], 0), drop = setup_of(kRows[1], 1), raised = setup_of(kRows[8], 2);
    frame();
    EXPECT_EQ(state(scroll), 0x80244720u);
    EXPECT_EQ(state(drop), 0x80244AC4u);
    EXPECT_EQ(state(raised), a80::file21_raise_floor_rest);
}

TEST_F(File21Scenery, ThePulseGlowsAnimationByItsByteAndItsPositionInTenths) {
    struct Case {
        uint8_t byte;
        uint32_t kind, entry;
    };
    const Case cases[] = {{0, 1287, 3}, {1, 1287, 4}, {2, 1288, 2}, {3, 1288, 6}, {4, 0, 0}, {255, 0, 0}};
    uint32_t n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.byte));
        const size_t before = animations->count();
        const uint32_t o = setup_of(kRows[5], n++, k.byte);
        frame();
        EXPECT_EQ(state(o), 0x8024522Cu) << "the rise even without an animation";
        park(o);
        if (k.kind == 0) {
            EXPECT_EQ(animations->count(), before);
            continue;
        }
        ASSERT_EQ(animations->count(), before + 1);
        EXPECT_EQ(animations->calls().back().a[2], k.kind);
        EXPECT_EQ(animations->calls().back().a[3], k.entry);
        const uint32_t c = compact(o, 0);
        EXPECT_EQ(fx(c + 4), 12.5f);
        EXPECT_EQ(fx(c + 8), -430.5f);
        EXPECT_EQ(fx(c + 12), 7.7f);
    }
}

TEST_F(File21Scenery, EverySetUpIsReachedAtItsAddressInTheModulesSection) {
    for (const Row& r : kRows) EXPECT_NE(get_function(static_cast<int32_t>(r.setup)), nullptr) << r.name;
}

}  // namespace file21_scenery_test
