// The module routines of code files 40, 41 and 43 as their files register
// them: scene 114's colour pulse from 128 on prop part 6 and its reset;
// scene 115's column of parts 3-14 with its wrap and 12 left in v0; the three sweeps (114 and 115 on x, 117 white first and on y);
// scene 117's empty routine touching no register and no memory.
#include <bit>
#include <cstring>
#include <vector>

#include "game/scene_114/scene_114.h"
#include "game/scene_115/scene_115.h"
#include "game/scene_117/scene_117.h"
#include "game/vram/scene_114.h"
#include "game/vram/scene_115.h"
#include "game/vram/scene_117.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scenes_114_to_117_routines_test {

namespace sv = ::game::step_services;

// Calls module routines of scenes 114, 115 and 117 directly, not as script steps, and checks what
// they leave in memory, in registers and in the recorded service calls. The first test pins the
// file numbers and two of the addresses. The pulse and the sweeps keep their state in memory
// words, so each run goes on from the one before; the tests plant those words first. The sweep
// tests map the code files themselves, since one of them goes through three files.
TEST(Scenes114To117Routines, EachFileRegistersItsModuleRoutines) {
    // Each file's rows exactly: file 40's in tests/game/scene_114/test_scene_114_props.cpp,
    // file 41's (its sweep and column among them) in tests/game/scene_115/test_scene_115_listing.cpp,
    // file 43's in tests/game/scene_117/test_scene_117_listing.cpp.
    EXPECT_EQ(game::scene_114::kFile, 40u);
    EXPECT_EQ(game::scene_115::kFile, 41u);
    EXPECT_EQ(game::scene_117::kFile, 43u);
    EXPECT_EQ(game::scene_117::vram::scene117_light_sweep, 0x801E3584u);
    EXPECT_EQ(game::scene_115::vram::func_801E3B04_129B004, 0x801E3B04u);
}

class Scene114Pulse : public scenetest::SupportSceneTest {
protected:
    Scene114Pulse() : SupportSceneTest(game::scene_114::kFile, 0, 7) {}
};

TEST_F(Scene114Pulse, TheGreyClimbsFrom128To255ThenFallsTo127OnPartSix) {
    namespace v = game::scene_114::vram;
    const auto& p = game::scene_114::kPulse;
    // Values from the middle of a pulse, so the two zeros below prove the reset; the levels that
    // follow count from that reset.
    mem().u32(p.counter, 17).u32(p.phase, 1);
    run(v::func_801E3F28_12946F8);
    EXPECT_EQ(mem().u32(p.counter), 0u);
    EXPECT_EQ(mem().u32(p.phase), 0u);
    mem().u8(record(6) + 0x4B, 77);
    std::vector<uint32_t> levels;
    // 62 calls make one full pulse: 31 rising from 128 to 255, then 31 falling from 255 to 127.
    for (int k = 0; k < 62; ++k) {
        run(v::func_801E3F3C_129470C);
        const uint8_t r = mem().u8(record(6) + 0x48);
        // The three bytes +0x48 to +0x4A stay equal, which keeps the colour grey.
        EXPECT_EQ(mem().u8(record(6) + 0x49), r);
        EXPECT_EQ(mem().u8(record(6) + 0x4A), r);
        levels.push_back(r);
    }
    EXPECT_EQ(levels[0], 128u) << "the pulse starts at 128";
    EXPECT_EQ(levels[1], 132u);  // 128 + 127 / 30, truncated
    EXPECT_EQ(levels[30], 255u);
    EXPECT_EQ(levels[31], 255u) << "255 twice at the turn";
    EXPECT_EQ(levels[61], 127u);
    EXPECT_EQ(mem().u32(p.phase), 0u) << "back to rising after 62 frames";
    EXPECT_EQ(mem().u8(record(6) + 0x4B), 77u) << "alpha left alone";
    EXPECT_EQ(mem().u8(record(5) + 0x48), 0u) << "only part 6";
}

class Scene115Column : public scenetest::SupportSceneTest {
protected:
    Scene115Column() : SupportSceneTest(game::scene_115::kFile, 0, 16) {}
};

TEST_F(Scene115Column, PartsThreeToFourteenScrollDownAndWrapBelowMinus1169) {
    // The height a part is put back to when it wraps; the routine reads it from the file's data.
    setf(0x801E8870, 1170.0f);
    for (uint32_t n = 0; n < 16; ++n) setf(record(n) + 0x08, 10.0f);
    // The comparison is made on the height cut to a whole number. -1169.5 becomes -1169 and is
    // only lowered by 1.0, while -1170.0 is below the limit, is set to 1170.0 and then lowered to
    // 1169.0.
    setf(record(3) + 0x08, -1169.5f);
    setf(record(14) + 0x08, -1170.0f);
    // A marker in v0, so the 12 must come from the routine.
    ctx().r2 = 99;
    EXPECT_EQ(run(game::scene_115::vram::func_801E3B04_129B004), 12u) << "12 left in v0";
    EXPECT_EQ(f(record(3) + 0x08), -1170.5f) << "-1169 is not below -1169";
    EXPECT_EQ(f(record(14) + 0x08), 1169.0f) << "wrapped, then lowered in the same call";
    for (uint32_t n = 4; n < 14; ++n) EXPECT_EQ(f(record(n) + 0x08), 9.0f) << n;
    // Parts 2 and 15 are the neighbours on either side of the column and must keep their height.
    EXPECT_EQ(f(record(2) + 0x08), 10.0f);
    EXPECT_EQ(f(record(15) + 0x08), 10.0f);
}

class Scenes114To117Sweeps : public scenetest::SceneTest {};

TEST_F(Scenes114To117Sweeps, EachSweepsItsOwnWordOnItsAxis) {
    struct Case {
        uint32_t file, routine, word;
        bool on_y;
    };
    for (const Case& c : {Case{40, 0x801E2DC4, 0x801E821C, false}, Case{41, 0x801E2BE0, 0x801E7FE8, false},
                          Case{43, 0x801E3584, 0x801E9678, true}}) {
        SCOPED_TRACE(c.file);
        // The fixture is given no file here, so each case maps its own rows before the word is
        // planted and the routine run.
        for (const auto part : game::code_file_rows(c.file)) map(part);
        // 108 is the last value before the wrap: it is still passed to the light, and 108 + 4 =
        // 112 never stays in the word.
        mem().u32(c.word, 108);
        clear_calls();
        run(c.routine);
        const auto d = calls_to(sv::scene_light_direction_set);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].a[0], 0u);
        EXPECT_EQ(d[0].a[c.on_y ? 2 : 1], 108u);
        // The sweep moves light 0 on one axis only; the other of x and y stays 0.
        EXPECT_EQ(d[0].a[c.on_y ? 1 : 2], 0u);
        EXPECT_EQ(mem().u32(c.word), 16u) << "112 is replaced by 16";
        const auto white = calls_to(sv::scene_light_colour_set);
        if (c.on_y) {
            ASSERT_EQ(white.size(), 1u);
            EXPECT_EQ(calls().front().vram, sv::scene_light_colour_set) << "white first";
            EXPECT_EQ(white[0].a[1], 255u);
            EXPECT_EQ(white[0].a[3], 255u);
        } else {
            EXPECT_TRUE(white.empty());
        }
        // The low byte taken as a signed byte: 0x80 gives -128.
        mem().u32(c.word, 0x80);
        clear_calls();
        run(c.routine);
        EXPECT_EQ(static_cast<int32_t>(calls_to(sv::scene_light_direction_set)[0].a[c.on_y ? 2 : 1]), -128);
    }
}

TEST_F(Scenes114To117Sweeps, SceneOneSeventeensEmptyRoutineTouchesNothing) {
    for (const auto part : game::code_file_rows(game::scene_117::kFile)) map(part);
    // Each word gets a value made from its own address, so a changed or misplaced word shows.
    for (uint32_t a = 0x80400000; a < 0x80400040; a += 4) mem().u32(a, a * 3);
    ctx().r2 = 0x11111111;
    ctx().r4 = 0x22222222;
    ctx().r31 = 0x80001234;
    ctx().f0.d = 2.5;
    // A copy of the whole context, so the comparison also covers registers that were given no
    // marker.
    const vuderu_context before = ctx();
    run(game::scene_117::vram::func_801E1BE0_12A3330);
    EXPECT_EQ(std::memcmp(&before, &ctx(), sizeof before), 0) << "no register changed";
    for (uint32_t a = 0x80400000; a < 0x80400040; a += 4) EXPECT_EQ(mem().u32(a), a * 3);
    EXPECT_TRUE(calls().empty());
}

}  // namespace scenes_114_to_117_routines_test
