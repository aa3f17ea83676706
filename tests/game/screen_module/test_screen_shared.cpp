// Code file 24's shared routines: sprite parts' alpha steps, the fade object
// from its creation to its removal, the title's teardown and the readers.
#include "game/records/game_state.h"
#include "game/screen_module/screen_module.h"
#include "game/screen_module/screen_vars.h"
#include "game/vram/collision.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/screen_module/screen_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace scr = game::screen_module;
namespace kp = game::kernel::part;

// Four sprite parts are laid out by hand and chained through owner_next, the last one ending the
// chain with 0, so routines that walk an owner's parts have a real list to follow. Each part's
// compact record lies inside its own 0x100-byte block, which keeps the alpha bytes of different
// parts apart. The tests set an alpha, run a routine and read back the alpha, the fade status byte
// or the recorded calls.
class ScreenShared : public ScreenTest {
protected:
    static constexpr uint32_t kParts = 0x80310000;  // part i at + 0x100 i, its compact record at + 0x80

    ScreenShared() : ScreenTest(scr::kFile) {
        for (uint32_t i = 0; i < 4; ++i) {
            const uint32_t p = part(i);
            mem().u32(p + kp::compact, p + 0x80).u32(p + kp::owner_next, i < 3 ? part(i + 1) : 0);
        }
    }
    static uint32_t part(uint32_t i) { return kParts + 0x100 * i; }
    uint8_t alpha(uint32_t i) { return mem().u8(part(i) + 0x80 + scr::compact::alpha); }
    void set_alpha(uint32_t i, uint8_t a) { mem().u8(part(i) + 0x80 + scr::compact::alpha, a); }
    // The fade tests below see three values here: 1 while a fade is under way, 2 once fade_run has
    // reached its limit, and 0 after fade_run_remove has finished.
    uint8_t status() { return mem().u8(scr::fade_status); }
};

TEST_F(ScreenShared, PartAlphaStepClampsAndReportsOnlyAClamp) {
    struct Case {
        uint8_t alpha;
        int8_t step;
        uint8_t stored;
        uint32_t result;
    };
    // The result is 1 when the sum leaves 0 to 255, not when it lands on an end: 252 + 3 = 255
    // answers 0, while 253 + 3 = 256 is stored as 255 and answers 1. Likewise 3 - 3 answers 0 and
    // 0 - 3 answers 1.
    const Case cases[] = {{250, 3, 253, 0}, {253, 3, 255, 1}, {3, -3, 0, 0}, {0, -3, 0, 1},
                          {252, 3, 255, 0}, {255, 0, 255, 0}, {100, -128, 0, 1}, {200, 127, 255, 1}};
    for (const Case& c : cases) {
        set_alpha(0, c.alpha);
        // The step is passed as a bare byte, -3 as 0xFD, so the routine has to extend the sign
        // itself; taken as 253 it would raise the alpha.
        EXPECT_EQ(run(scr::vram::part_alpha_step, part(0), static_cast<uint32_t>(static_cast<uint8_t>(c.step))),
                  c.result)
            << int{c.alpha} << " " << int{c.step};
        EXPECT_EQ(alpha(0), c.stored) << int{c.alpha} << " " << int{c.step};
    }
}

TEST_F(ScreenShared, RunsOfPartsFollowTheOwnersList) {
    for (uint32_t i = 0; i < 4; ++i) set_alpha(i, 9);
    run(scr::vram::parts_set_alpha, part(0), 0x1234, 0);
    EXPECT_EQ(alpha(0), 9);  // a count of 0 changes nothing
    run(scr::vram::parts_set_alpha, part(1), 0x1234, 0x102);  // low bytes: alpha 0x34, two parts
    EXPECT_EQ(alpha(0), 9);
    EXPECT_EQ(alpha(1), 0x34);
    EXPECT_EQ(alpha(2), 0x34);
    EXPECT_EQ(alpha(3), 9);
    // Part 0 clamps, 250 + 10 = 260, but part 1 only goes from 10 to 20. The answer 0 belongs to
    // part 1, so a caller cannot learn from it that an earlier part clamped.
    set_alpha(0, 250);
    set_alpha(1, 10);
    EXPECT_EQ(run(scr::vram::parts_alpha_step, part(0), 10, 2), 0u);  // the last part's result
    EXPECT_EQ(alpha(0), 255);
    EXPECT_EQ(alpha(1), 20);
    // A count past the list's end stops at the missing part.
    run(scr::vram::parts_set_alpha, part(2), 7, 5);
    EXPECT_EQ(alpha(2), 7);
    EXPECT_EQ(alpha(3), 7);
}

TEST_F(ScreenShared, FadeBeginAndFinishRefuseWhatTheyCannotDo) {
    Fake& spawn = fake(game::vram::spawn_object_in_class);
    // The object is created for real and then handed out by the faked spawner, so the state change
    // made by fade_finish can be read from it.
    const uint32_t fade = run(game::vram::object_create, object_template(0, 0x70000000, 0x100));
    spawn.returns({fade});
    // Distinct template words show which argument each one ends up in; the word at 0x801BBC2C must
    // arrive as the first argument.
    mem().u32(0x801BBC2C, 0xAAAA0000).words(scr::kFadeTemplate, {1, 2, 3, 4, 5});
    EXPECT_EQ(run(scr::vram::fade_finish, static_cast<uint32_t>(-3)), 0u);  // no fade object: nothing
    EXPECT_EQ(run(scr::vram::fade_begin, 10), 1u);
    ASSERT_EQ(spawn.count(), 1u);
    EXPECT_EQ(spawn.calls()[0].a[0], 0xAAAA0000u);
    EXPECT_EQ(spawn.calls()[0].a[1], 1u);
    EXPECT_EQ(spawn.calls()[0].a[3], 3u);
    EXPECT_EQ(spawn.calls()[0].stack[0], 4u);
    EXPECT_EQ(spawn.calls()[0].stack[1], 5u);
    EXPECT_EQ(spawn.calls()[0].stack[2], 3u);  // class 3
    EXPECT_EQ(mem().u32(scr::fade_object), fade);
    EXPECT_EQ(mem().u8(fade + 0x90), 10);
    // A second begin is refused while the fade object's word is set: it answers 0, spawns nothing
    // and leaves the step at 10.
    EXPECT_EQ(run(scr::vram::fade_begin, 100), 0u);  // a running fade keeps its step
    EXPECT_EQ(spawn.count(), 1u);
    EXPECT_EQ(mem().u8(fade + 0x90), 10);
    EXPECT_EQ(run(scr::vram::fade_finish, static_cast<uint32_t>(-20)), 1u);
    // The step is kept as a byte, so -20 reads back as 256 - 20 = 0xEC. Finishing reuses the
    // existing object and switches its state, so the screen fades back from its present alpha.
    EXPECT_EQ(mem().u8(fade + 0x90), 0xEC);
    EXPECT_EQ(state_of(fade), scr::vram::fade_run_remove);
    // A spawner without room: no fade object.
    mem().u32(scr::fade_object, 0);
    spawn.returns({0});
    EXPECT_EQ(run(scr::vram::fade_begin, 10), 0u);
    EXPECT_EQ(mem().u32(scr::fade_object), 0u);
}

TEST_F(ScreenShared, FadeStartMakesATransparentFullScreenRectangle) {
    Fake& slot = fake(game::vram::open_slot_object);
    Fake& rect = fake(game::vram::create_part_from_args2);
    fake(game::vram::object_gather_parts);
    const uint32_t fade = run(game::vram::object_create, object_template(0, 0x70000000, 0x100));
    // Gathering is faked, so the part that fade_start is to put on its layer must already be in
    // the list.
    mem().u32(game::kernel::kGatheredParts, part(0));
    run(scr::vram::fade_start, fade, game::kernel::kGatheredParts);
    ASSERT_EQ(slot.count(), 1u);
    EXPECT_EQ(slot.calls()[0].a[0], 0x800u);
    ASSERT_EQ(rect.count(), 1u);
    const FakeCall& c = rect.calls()[0];
    EXPECT_EQ(c.a[0], fade);
    // The pointer must lie above the callee's stack pointer and below 0x80800000, the end of 8 MB
    // of RAM.
    EXPECT_GT(c.a[1], c.sp);  // the scratch byte in the caller's frame on the emulated stack
    EXPECT_LT(c.a[1], 0x80800000u);
    EXPECT_EQ(c.a[2], 0u);
    EXPECT_EQ(c.a[3], 0u);
    EXPECT_EQ(c.stack[0], 320u);
    EXPECT_EQ(c.stack[1], 240u);
    EXPECT_EQ(c.stack[2], 2u);
    EXPECT_EQ(c.stack[3], 0u);
    // Stack arguments start at sp + 0x10, after the four words reserved for the register
    // arguments. Argument 8 is thus at sp + 0x20, and an alpha of 0 makes the rectangle start out
    // invisible.
    for (uint32_t n = 8; n < 11; ++n) EXPECT_EQ(mem().u32(c.sp + 0x10 + 4 * (n - 4)), 0u);  // G, B, A (R above)
    EXPECT_EQ(mem().u16(part(0) + kp::layers), 0x800);
    EXPECT_EQ(mem().u32(scr::fade_object), fade);
    EXPECT_EQ(state_of(fade), scr::vram::fade_run);
}

TEST_F(ScreenShared, FadesReachTheirLimitOnTheFrameTheSumLeavesTheRange) {
    struct Case {
        int8_t step;
        uint8_t from;
        bool remove;
        uint32_t frame;  // of the limit; 0: never within 300 frames
    };
    // A limit needs a sum outside the range. From 0 by 10, frame 25 gives 250 and frame 26 clamps.
    // From 255 by -3, frame 85 lands exactly on 0 and does not count, so the limit is frame 86. A
    // step of 0 never gets there.
    const Case cases[] = {{10, 0, false, 26}, {100, 0, false, 3}, {-20, 0, false, 1},
                          {-20, 255, true, 13}, {-3, 255, true, 86}, {0, 0, false, 0}, {0, 128, true, 0}};
    Fake& destroy = fake(game::vram::object_destroy);
    for (const Case& c : cases) {
        const uint32_t fade = 0x80320000;
        mem().u8(fade + 0x90, static_cast<uint8_t>(c.step)).u32(scr::fade_object, fade);
        mem().u32(game::kernel::kGatheredParts, part(0));
        set_alpha(0, c.from);
        // The fake keeps counting across the cases, so each case compares with the count at its
        // own start.
        const std::size_t destroyed = destroy.count();
        uint32_t limit = 0;
        for (uint32_t frame = 1; frame <= 300 && limit == 0; ++frame) {
            run(c.remove ? scr::vram::fade_run_remove : scr::vram::fade_run, fade, game::kernel::kGatheredParts);
            if (status() != 1) limit = frame;
        }
        EXPECT_EQ(limit, c.frame) << int{c.step} << " " << c.remove;
        if (c.frame == 0) continue;
        EXPECT_EQ(status(), c.remove ? 0 : 2);
        EXPECT_EQ(mem().u32(scr::fade_object), c.remove ? 0u : fade);
        EXPECT_EQ(destroy.count() - destroyed, c.remove ? 1u : 0u);
        if (!c.remove) {
            // fade_run neither removes the object nor changes status after its limit, so the
            // screen stays covered until something else ends the fade.
            run(scr::vram::fade_run, fade, game::kernel::kGatheredParts);
            EXPECT_EQ(status(), 2);  // it keeps clamping at its limit
        }
    }
}

TEST_F(ScreenShared, TitleTeardownStateBytesAndReaders) {
    Fake& destroy = fake(game::vram::object_destroy);
    // Without a title controller the teardown answers 0 and leaves even the existing fade object
    // alone.
    mem().u32(scr::fade_object, 0x80320000).u32(scr::title_controller, 0);
    EXPECT_EQ(run(scr::vram::title_objects_destroy), 0u);
    EXPECT_EQ(destroy.count(), 0u);
    mem().u32(scr::title_controller, 0x80321000);
    EXPECT_EQ(run(scr::vram::title_objects_destroy), 1u);
    ASSERT_EQ(destroy.count(), 2u);
    EXPECT_EQ(destroy.calls()[0].a[0], 0x80320000u);
    EXPECT_EQ(destroy.calls()[1].a[0], 0x80321000u);
    EXPECT_EQ(mem().u32(scr::fade_object), 0x80320000u);  // neither word is cleared
    EXPECT_EQ(mem().u32(scr::title_controller), 0x80321000u);

    // The 0xEE marks at both ends show that the reset writes just the six bytes from 0x801BBC07 to
    // 0x801BBC0C.
    mem().fill(0x801BBC06, 8, 0xEE);
    run(scr::vram::state_bytes_reset);
    EXPECT_EQ(mem().bytes(0x801BBC06, 8), (std::vector<uint8_t>{0xEE, 0, 1, 1, 0, 1, 1, 0xEE}));

    // Values with the top bit set, such as 0xFFFE and 0x81, would come back with high bits filled
    // if a reader extended the sign.
    mem().u16(0x80089478, 0xB000).u16(0x80089480, 0x0400).u16(0x8017DCA6, 0x1234).u16(0x8017DCC2, 0xFFFE);
    mem().u8(0x8017DCC6, 0x81);
    EXPECT_EQ(run(scr::vram::pad0_pressed), 0xB000u);
    EXPECT_EQ(run(scr::vram::pad0_stick_pressed), 0x0400u);
    EXPECT_EQ(run(scr::vram::play_stat_dca6), 0x1234u);
    EXPECT_EQ(run(scr::vram::play_stat_dcc2), 0xFFFEu);
    EXPECT_EQ(run(scr::vram::play_stat_dcc6), 0x81u);
}

}  // namespace
