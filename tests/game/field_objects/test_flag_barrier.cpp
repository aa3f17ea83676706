// The flag barrier: destroyed when its flag is already set, set up once its
// kind's files are resident (part, colour, shape, previous position), the
// pulse toward white or the rainbow (MIPS results,
// tests/game/oracle/flag_barrier_oracle.c), the sound at the part and the
// 62-frame fade that drops the shape as it hides the part.
#include "tests/game/field_objects/init_fixture.h"

namespace flag_barrier_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

// The fake object_set_state stores the next routine's address in the object at 0x1C, and step()
// runs whatever address it finds there, so one step is one frame of the current state.
class FlagBarrier : public InitTest {
protected:
    static constexpr uint32_t kPlacement = 0x80393000, kFlag = 0x2A0;

    // The placement holds its position in tenths: -15, 25 and 1234 become -1.5, 2.5 and 123.4.
    // Colour entries are four bytes wide, so the entry number 2 written at 0x12 picks the word at
    // table offset 8.
    FlagBarrier() {
        mem().fill(kPlacement, 0x20, 0);
        mem().u16(kPlacement + 6, static_cast<uint16_t>(-15)).u16(kPlacement + 8, 25).u16(kPlacement + 0x0A, 1234)
            .u16(kPlacement + 0x0C, 0x0ABC).u16(kPlacement + 0x10, kFlag).u16(kPlacement + 0x12, 2);
        mem().u32(object + 0x38, kPlacement);
        mem().u32(mi::kColourTable + 8, 0x0AC84D99).u32(mi::kColourTable, 0x11223344);
        // A double is written as two words, with its high half at the lower address.
        for (const auto& [a, v] : {std::pair{0x8021A5E0u, 0.25}, {0x8021A5E8u, 0.4}, {0x8021A5F0u, 0.5}}) {
            const uint64_t bits = std::bit_cast<uint64_t>(v);
            mem().u32(a, static_cast<uint32_t>(bits >> 32)).u32(a + 4, static_cast<uint32_t>(bits));
        }
        resident = &fake(game::vram::request_kind_resources).returns({1});
        // The fake sine is a straight ramp over the 13-bit angle: 0 gives -1, 4096 gives 0 and
        // 8191 just under 1. The golden colours below hold only with this ramp.
        fake(game::vram::angle_sin).does([](uint8_t*, vuderu_context* c) {
            c->f0.fl = static_cast<float>(static_cast<int32_t>(c->r4 & 0x1FFF) - 4096) / 4096.0f;
        });
        states = &fake(game::vram::object_set_state).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u32(r, static_cast<uint32_t>(c->r4) + 0x1C, static_cast<uint32_t>(c->r5));
        });
        // With the flag clear, init goes on to the set-up instead of destroying the object.
        run(game::vram::event_flag_clear, kFlag);
    }
    void step() { run(mem().u32(object + 0x1C), object, kTable); }
    // Needs the kind's files reported resident, as the constructor does, because a single step
    // must carry the set-up through to the glow. A failed ASSERT here returns from start() only,
    // not from the calling test.
    void start() {
        run(fov::flag_barrier_init, object, kTable);
        step();
        ASSERT_EQ(mem().u32(object + 0x1C), fov::flag_barrier_glow);
    }
    std::array<uint8_t, 3> first() { return {mem().u8(rec(0) + 0x48), mem().u8(rec(0) + 0x49), mem().u8(rec(0) + 0x4A)}; }

    Fake *resident, *states;
};

TEST_F(FlagBarrier, ABarrierWhoseFlagIsSetIsDestroyedAtOnce) {
    run(game::vram::event_flag_set, kFlag);
    // Counted after the fixture has made its object, so one more free object afterwards means this
    // one went back to the pool.
    const uint32_t free_objects = run(game::vram::objects_free_count);
    run(fov::flag_barrier_init, object, kTable);
    EXPECT_EQ(run(game::vram::objects_free_count), free_objects + 1);
    EXPECT_EQ(sounds->count(), 0u);
}

TEST_F(FlagBarrier, TheSetUpWaitsForTheKindThenPlacesItsPartAndShape) {
    // The answers are used up one per step: 0 and 0 keep the first two steps waiting, and 1 lets
    // the third place the part.
    resident->returns({0, 0, 1});
    run(fov::flag_barrier_init, object, kTable);
    ASSERT_EQ(mem().u32(object + 0x1C), fov::flag_barrier_setup);
    step();
    step();
    EXPECT_TRUE(parts().empty()) << "waiting for the kind's files";
    EXPECT_EQ(resident->calls()[0].a[1], 0x80126EACu);
    step();
    ASSERT_EQ(parts().size(), 1u);
    EXPECT_EQ(mem().u32(parts()[0] + 0x24), 0x80000400u);
    EXPECT_EQ(animations->calls().back().a[2], 1242u);
    const uint32_t r = rec(0);
    EXPECT_EQ(mem().u32(r + 0x30), 0xC0217978u);
    // The halfword must be read as signed; taken as unsigned, -15 would be 65521 and give 6552.1.
    EXPECT_EQ(f32(r + 4), -1.5f);
    EXPECT_EQ(f32(r + 8), 2.5f);
    EXPECT_EQ(f32(r + 12), static_cast<float>(1234 / 10.0)) << "divided in double";
    EXPECT_EQ((std::vector<uint16_t>{mem().u16(r + 0x10), mem().u16(r + 0x12), mem().u16(r + 0x14)}),
              (std::vector<uint16_t>{0, 0x0ABC, 0}));
    EXPECT_EQ(mem().u32(r + 0x48), 0x0AC84DFFu) << "entry 2's colour, alpha 255";
    // The mask leaves out the second colour's alpha, so only its red, green and blue are pinned.
    EXPECT_EQ(mem().u32(r + 0x4C) & 0xFFFFFF00u, 0x0AC84D00u);
    EXPECT_EQ(mem().u32(object + 0x2C) & 0x800, 0x800u);
    // 1242 is 0x4DA, which sits above the low byte holding entry 1: 0x4DA01 under the top bits
    // 0xE0000000.
    EXPECT_EQ(mem().u32(object + 0x74), 0xE004DA01u) << "kind 1242, entry 1";
    EXPECT_EQ(f32(object + 0x78), -1.5f);
    EXPECT_EQ(mem().u16(object + 0x86), 0x0ABCu);
    EXPECT_EQ(mem().u32(object + 0x1C), fov::flag_barrier_glow);
}

TEST_F(FlagBarrier, ThePulseBlendsTowardWhiteOrRunsTheRainbow) {
    struct Golden {
        uint16_t n;
        std::array<uint8_t, 3> pulse, rainbow;
    };
    // Entry 2's colour 0x0AC84D is 10, 200, 77, which the pulse shows unchanged at n 0. The
    // rainbow starts from 1, 1, 1 there, not from entry 0's 17, 34, 51. The last row also takes
    // the timer over its 16-bit end, from 65535 to 0.
    const Golden goldens[] = {{0, {10, 200, 77}, {1, 1, 1}},          {1, {10, 200, 77}, {4, 4, 5}},
                              {50, {39, 210, 120}, {156, 187, 218}},  {102, {71, 221, 165}, {63, 126, 189}},
                              {205, {10, 200, 77}, {128, 1, 128}},    {65535, {131, 243, 254}, {251, 251, 250}}};
    for (const uint16_t entry : {2, 0}) {
        // Must be written before start(), which sets the barrier up from the placement.
        mem().u16(kPlacement + 0x12, entry);
        start();
        for (const Golden& g : goldens) {
            mem().u16(object + 0x3C, g.n);
            step();
            EXPECT_EQ(first(), entry != 0 ? g.pulse : g.rainbow) << "entry " << entry << " n " << g.n;
            EXPECT_EQ(mem().u8(rec(0) + 0x4E), first()[2]) << "the second colour follows";
            EXPECT_EQ(mem().u8(rec(0) + 0x4B), 255u) << "alpha untouched";
            EXPECT_EQ(mem().u16(object + 0x3C), static_cast<uint16_t>(g.n + 1)) << "wraps";
        }
        // The second entry needs a barrier set up from the beginning. The fixture's object handle
        // has to be replaced, and the new object given the placement pointer again, because
        // start() and step() work through both.
        run(game::vram::object_destroy, object);
        object = run(game::vram::object_create, object_template(1, 0x4D4F5645, 0x100));
        mem().u32(object + 0x38, kPlacement);
    }
}

TEST_F(FlagBarrier, TheFlagSoundsAtThePartAndTheFadeDropsTheShapeAsItHides) {
    start();
    step();
    EXPECT_EQ(sounds->count(), 0u);
    run(game::vram::event_flag_set, kFlag);
    step();
    ASSERT_EQ(sounds->count(), 1u);
    const FakeCall& s = sounds->calls()[0];
    EXPECT_EQ(s.f12, -1.5f) << "the part's position, not the object's";
    EXPECT_EQ(s.f14, 2.5f);
    EXPECT_EQ(s.a[3], std::bit_cast<uint32_t>(600.0f));
    EXPECT_EQ(s.stack[0], 340u);
    ASSERT_EQ(mem().u32(object + 0x1C), fov::flag_barrier_fade);
    int frames = 0;
    // The checks run before each step, so they cover the frames in which the fade is still going;
    // the cap of 100 stops a fade that never ends.
    while (mem().u32(object + 0x1C) == fov::flag_barrier_fade && frames < 100) {
        EXPECT_EQ(mem().u32(object + 0x2C) & 0x800, 0x800u) << "the shape stays during the fade";
        EXPECT_EQ(mem().u8(parts()[0] + 0x22), 1u);
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 62);
    // Alpha drops by 4 a frame: 255 - 61 x 4 = 11 keeps fading, and 255 - 62 x 4 = 7 is the first
    // value below 8.
    EXPECT_EQ(mem().u8(rec(0) + 0x4B), 7u);
    EXPECT_EQ(mem().u32(object + 0x2C) & 0x800, 0u);
    EXPECT_EQ(mem().u8(parts()[0] + 0x22), 0u);
    EXPECT_EQ(mem().u32(object + 0x1C), fov::flag_barrier_idle);
}

TEST_F(FlagBarrier, TheFadeEndsOnlyBelowEight) {
    start();
    run(game::vram::event_flag_set, kFlag);
    step();
    // Counting down from 255 by 4 gives 11 and then 7, never 8. Starting from 12 is what brings
    // the fade exactly onto its limit.
    mem().u8(rec(0) + 0x4B, 12);
    step();
    EXPECT_EQ(mem().u8(rec(0) + 0x4B), 8u);
    EXPECT_EQ(mem().u32(object + 0x1C), fov::flag_barrier_fade) << "8 is not below 8";
    step();
    EXPECT_EQ(mem().u32(object + 0x1C), fov::flag_barrier_idle);
}

}  // namespace flag_barrier_test
