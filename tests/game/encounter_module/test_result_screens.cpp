// The closing screens and menus: the move list menu's opening and selection,
// the notice's close, the result screens' waits and hand-overs, the stat and
// learned-move lists, and the shatter effect's routines of the module.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/encounter_actions.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/camera_fixture.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

// Each test builds small objects, runs one state routine of a screen or effect directly, and reads
// back the state word, the object's fields and the calls made to replaced kernel, text and sound
// routines. The objects hang in a tree: `parent_` under the player, and the screens under
// `parent_`, so closing a screen shows as its absence from that child list. State words start at
// 0, which lets a test tell a routine that waits from one that moves on.
class ScreenTest : public ModuleTest {
protected:
    static constexpr uint32_t kPad0 = 0x80089478;
    uint32_t parent_ = 0;
    ScreenTest() { parent_ = run(gv::object_create_child, player(), object_template(11, 0x7000000B, 0x10)); }
    uint32_t screen() { return run(gv::object_create_child, parent_, object_template(12, 0x7000000C, 0x10)); }
};

TEST_F(ScreenTest, MoveListMenuOpensUnderThePlayersCombatant) {
    constexpr uint32_t kMenu = 0x80389780;
    plant_template(kMenu, 0x8037F5F0);
    run(em::vram::move_list_menu_open, parent_);
    const auto kids = children(player());
    ASSERT_EQ(kids.size(), 2u);
    // The child order is not relied on: whichever child is not `parent_` is the menu. It hangs
    // beside its opener under the player and keeps the opener at +0x94.
    const uint32_t menu = kids[0] == parent_ ? kids[1] : kids[0];
    EXPECT_EQ(mem().u32(menu + 0x94), parent_);
    EXPECT_EQ(state_of(menu), 0x8037F5F0u);
    // With creation failing, the routine has to return without writing through the null object;
    // reaching the end of the test is the check.
    fake(gv::object_create_child).returns({0});
    run(em::vram::move_list_menu_open, parent_);  // nothing to fill
}

TEST_F(ScreenTest, MoveListSelectionMovesTheCursorTogglesThePromptAndClosesOnA) {
    constexpr uint32_t kDirs = 0x801BBC98, kPressed = 0x801BBC90;
    const uint32_t m = screen();
    // The value 2 is the highest cursor position, so the cursor runs over 0, 1 and 2.
    mem().u8(kPlayerSide + 0x375, 2);
    Fake& sound = fake(gv::sound_play);
    Fake& print = fake(gv::text_print);
    struct Frame {
        uint16_t dirs, pressed;
        uint8_t cursor, choice;
        uint32_t sounds;
    } frames[] = {
        {0x800, 0, 0, 0, 0},   // up at the top: no move
        {0x400, 0, 1, 0, 1},   // down
        {0x400, 0, 2, 0, 2},
        {0x400, 0, 2, 0, 2},   // the last entry: no move
        {0x200, 0, 2, 1, 3},   // left toggles
        {0x100 | 0x800, 0, 1, 0, 5},  // right and up together
        {0, 0, 1, 0, 5},
    };
    // The object is kept between frames, so cursor, choice and the sound count carry over. A press
    // that changes nothing adds no sound, while right and up in one frame make two changes and two
    // sounds, from 3 to 5.
    for (const Frame& f : frames) {
        mem().u16(kDirs, f.dirs).u16(kPressed, f.pressed);
        run(em::vram::move_list_menu_select_state, m);
        EXPECT_EQ(mem().u8(m + 0x90), f.cursor);
        EXPECT_EQ(mem().u8(m + 0x91), f.choice);
        EXPECT_EQ(sound.count(), f.sounds);
        EXPECT_EQ(state_of(m), 0u);
    }
    for (const auto& s : sound.calls()) EXPECT_EQ(s.a[0], 0x300u);
    const FakeCall& last = print.calls().back();
    EXPECT_EQ(last.a[0], 2u);
    EXPECT_EQ(last.a[3], 0x8038BD28u);
    EXPECT_EQ(std::vector<uint32_t>(last.stack, last.stack + 4), (std::vector<uint32_t>{1, 0, 0, 3}));
    // The choice is 1 in the frame at index 4 and 0 in the last one. The four stack words of these
    // two calls are the same pairs with their halves swapped.
    EXPECT_EQ(std::vector<uint32_t>(print.calls()[4].stack, print.calls()[4].stack + 4), (std::vector<uint32_t>{0, 3, 1, 0}));
    mem().u16(kDirs, 0).u16(kPressed, 0x8000);
    run(em::vram::move_list_menu_select_state, m);
    EXPECT_EQ(state_of(m), 0x8037FEE4u);
}

TEST_F(ScreenTest, NoticeCloseHandsTheHostBackAndEnds) {
    // The byte at +0x94 picks the state in which the host at +0xA4 goes on; clearing text slots 16
    // to 19, lifting the freeze and ending the notice happen either way.
    for (uint8_t resume : {1, 0}) {
        const uint32_t host = screen(), notice = screen();
        mem().u8(notice + 0x94, resume).u32(notice + 0xA4, host);
        Fake& print = fake(gv::text_print);
        Fake& unfreeze = fake(gv::freeze_clear);
        run(em::vram::notice_close, notice);
        ASSERT_EQ(print.count(), 4u);
        for (uint32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(print.calls()[i].a[0], 16 + i);
            EXPECT_EQ(print.calls()[i].a[3], em::kBlankText);
        }
        EXPECT_EQ(unfreeze.count(), 1u);
        EXPECT_EQ(state_of(host), resume != 0 ? 0x8021C198u : 0x8021BF74u);
        const auto kids = children(parent_);
        EXPECT_EQ(std::count(kids.begin(), kids.end(), notice), 0);
    }
}

TEST_F(ScreenTest, ResultScreensCloseAfterTheirDelayOrAOrZ) {
    struct Case {
        uint32_t routine, next;
        uint32_t slots;
    } closes[] = {{em::vram::tally_close, 0x80389B50, 0}, {em::vram::stat_list_close, 0x80389B78, 6}};
    for (const Case& c : closes) {
        // The successor's template gets a recognisable state word, by which the new screen is
        // known after the hand-over.
        plant_template(c.next, 0x80399111);
        for (uint16_t button : {0, 0x8000, 0x2000}) {
            const uint32_t s = screen();
            // A held button that is neither A nor Z must not shorten the wait, so the first run
            // only counts from 2 to 1.
            mem().u16(s + 0xB0, 2).u16(kPad0, 0x0010);
            Fake& print = fake(gv::text_print);
            run(c.routine, s);
            EXPECT_EQ(mem().u16(s + 0xB0), 1u);
            mem().u16(kPad0, button);
            run(c.routine, s);
            const auto kids = children(parent_);
            const bool closed = std::count(kids.begin(), kids.end(), s) == 0;
            EXPECT_EQ(closed, button != 0) << button;
            if (!closed) {
                EXPECT_EQ(mem().u16(s + 0xB0), 0u);  // the stored 0 still waits; -1 ends it
                // Without a button the screen needs this third run: the counter went 2, 1, 0 and
                // closes on the step below zero.
                run(c.routine, s);
            }
            EXPECT_EQ(print.count(), c.slots);
            for (uint32_t i = 0; i < print.count(); ++i) EXPECT_EQ(print.calls()[i].a[0], i);
            const auto after = children(parent_);
            EXPECT_EQ(std::count(after.begin(), after.end(), s), 0);
            // Successors of earlier rounds are still under `parent_`, so the newest child, at the
            // back of the list, is the one to look at.
            EXPECT_EQ(state_of(after.back()), 0x80399111u);
        }
    }
}

TEST_F(ScreenTest, StatListBeginKeepsTheOldValuesAndTheRisenStats) {
    const uint32_t s = screen();
    // Each answer carries its index, 100 for 0 up to 105 for 5, so a value stored in the wrong
    // halfword would show.
    Fake& value = fake(0x80378E3C).does([](uint8_t*, vuderu_context* c) { c->r2 = 100 + c->r4; });
    Fake& growth = fake(0x80376D48).returns({0x25});
    mem().u8(s + 0xA9, 4);
    run(em::vram::stat_list_begin, s);
    ASSERT_EQ(value.count(), 6u);
    ASSERT_EQ(growth.count(), 1u);
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(mem().u16(s + 0x90 + 2 * i), 100 + i);
    EXPECT_EQ(mem().u8(s + 0xA0), 0x25u);
    EXPECT_EQ(mem().u8(s + 0xA9), 0u);
    EXPECT_EQ(state_of(s), 0x80384228u);
}

TEST_F(ScreenTest, LearnedMoveListPagesAndEnds) {
    const uint32_t s = screen();
    // A delay of 1 lasts two runs, as the stored 0 still waits and only the next step moves on.
    mem().u16(s + 0xB0, 1);
    run(em::vram::learned_move_list_delay, s);
    EXPECT_EQ(state_of(s), 0u);
    run(em::vram::learned_move_list_delay, s);
    EXPECT_EQ(state_of(s), 0x8038481Cu);
    // With a count of 7, six entries lead on to another row and the seventh ends the list.
    mem().u8(0x80240750, 7);
    Fake& print = fake(gv::text_print);
    for (uint32_t k = 0; k < 6; ++k) {
        // The state is cleared each time so that the check sees a fresh write, and a timer of 0
        // makes a single run enough to pass the row.
        mem().u32(s + game::kernel::obj::state, 0).u16(s + 0xB0, 0).u16(kPad0, 0);
        run(em::vram::learned_move_row_wait, s);
        EXPECT_EQ(mem().u8(s + 0xA9), k + 1);
        EXPECT_EQ(state_of(s), 0x8038481Cu);
        EXPECT_EQ(print.count(), k + 1 >= 5 ? 5u : 0u) << k;  // the page is cleared after the fifth entry
    }
    // Thirty frames are left on the timer, so it is Z that ends the wait here.
    mem().u16(s + 0xB0, 30).u16(kPad0, 0x2000);
    run(em::vram::learned_move_row_wait, s);
    const auto kids = children(parent_);
    EXPECT_EQ(std::count(kids.begin(), kids.end(), s), 0);
}

TEST_F(ScreenTest, StatsAndChoiceMenuMoveOnToTheirNextStates) {
    const uint32_t a = screen(), b = screen();
    run(em::vram::stats_begin, a);
    run(em::vram::choice_menu_begin, b);
    EXPECT_EQ(state_of(a), 0x803825CCu);
    EXPECT_EQ(state_of(b), 0x80385208u);
}

// Adds fixed addresses for the hand-planted model array and state records, which keeps the
// effect's writes apart from those of real parts; `screen` still supplies the effect object or the
// piece.
class ShatterTest : public ScreenTest {
protected:
    static constexpr uint32_t kArray = 0x80340000, kStates = 0x80341000, kPieceState = 0x80342000;
    static constexpr uint32_t kRootState = 0x80342100, kRootPart = 0x80342200;
};

TEST_F(ShatterTest, TintSetsColour1OfThePartsTheModelKeeps) {
    const uint32_t e = screen();
    mem().u32(0x8038CFB0, other()).u32(kOtherActor + 4, kArray).u8(e + 0x94, 4);
    // With a part count of 4 the loop covers parts 1 to 3: part 0 is passed over as the root, -1
    // marks a part the model leaves out, and entry 5 is as good as 0.
    mem().words(kArray, {0, 0, 0xFFFFFFFF, 5, 0});
    fake(gv::object_gather_parts).does([](uint8_t* rdram, vuderu_context* c) {
        for (uint32_t i = 0; i < 5; ++i) {
            vuderu::store_u32(rdram, em::kGathered + 4 * i, 0x80343000 + 0x40 * i);
            vuderu::store_u32(rdram, 0x80343000 + 0x40 * i + 0x2C, kStates + 0x100 * i);
        }
        c->r2 = 5;
    });
    // The alpha of 0x1FF is stored as a byte, hence the expected 0xFF.
    run_args(em::vram::shatter_tint_host_parts, {e, 10, 20, 30, 0x1FF});
    const std::vector<uint8_t> tint{10, 20, 30, 0xFF}, none{0, 0, 0, 0};
    EXPECT_EQ(mem().bytes(kStates + 0x48, 4), none);
    EXPECT_EQ(mem().bytes(kStates + 0x100 + 0x48, 4), tint);
    EXPECT_EQ(mem().bytes(kStates + 0x200 + 0x48, 4), none);
    EXPECT_EQ(mem().bytes(kStates + 0x300 + 0x48, 4), tint);
    EXPECT_EQ(mem().bytes(kStates + 0x400 + 0x48, 4), none);  // part n is past the count
}

TEST_F(ShatterTest, SparksThenDustForTwentySevenFrames) {
    const uint32_t e = screen();
    run(em::vram::shatter_sparks, e);
    EXPECT_EQ(state_of(e), em::vram::shatter_dust);
    // The word at +0x1C is the state; clearing it shows that the first 26 runs leave it alone. The
    // counter at +0x90 reaches 27 on the run that moves on.
    mem().u32(e + 0x1C, 0);
    for (int frame = 0; frame < 26; ++frame) run(em::vram::shatter_dust, e);
    EXPECT_EQ(state_of(e), 0u);
    run(em::vram::shatter_dust, e);
    EXPECT_EQ(state_of(e), 0x80380AF4u);
    EXPECT_EQ(mem().u16(e + 0x90), 27u);
}

TEST_F(ShatterTest, PieceBeginSetsItsFallSpinLifeAndColours) {
    const uint32_t p = screen();
    mem().u32(p + 0x24, 0x80344000).u32(0x80344000 + 0x2C, kPieceState);
    mem().u32(0x8038CFB4, kRootPart).u32(kRootPart + 0x2C, kRootState);
    // The piece stands 10 in x and -4 in z from the root. Times the factor 0.25 this gives the
    // outward speeds 2.5 and -1.0 checked below.
    place(kPieceState, 12.0f, 0.0f, -3.0f, 0);
    place(kRootState, 2.0f, 0.0f, 1.0f, 0);
    put_f64(mem(), 0x8038BE08, 0.25);
    put_f64(mem(), 0x8038BE10, 0.125);
    put_f64(mem(), 0x8038BE18, 0.5);
    // The answers are consumed in call order, so the test also fixes the order of the five draws.
    // The second becomes the spin, 300 + 256 = 556, and the third the life, 21 + 30 = 51.
    Fake& random = fake(gv::random_number).returns({40, 300, 21, 5, 33});
    run(em::vram::shatter_piece_begin, p);
    ASSERT_EQ(random.count(), 5u);
    const uint32_t limits[] = {80, 768, 60, 8, 60};
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(random.calls()[i].a[0], limits[i]);
    EXPECT_EQ(mem().u8(p + 0x3E), 1u);
    EXPECT_EQ(f32(p + 0x40), 2.5f);
    EXPECT_EQ(f32(p + 0x44), 6.0f);
    // The starting vertical speed is stored twice, since +0x98 keeps the bounce speed separately
    // from the current one at +0x44.
    EXPECT_EQ(f32(p + 0x98), 6.0f);
    EXPECT_EQ(f32(p + 0x48), -1.0f);
    EXPECT_EQ(mem().u16(p + 0x90), 556u);
    EXPECT_EQ(mem().u16(p + 0x3C), 51u);
    // The fade length is the life times the last factor, 51 * 0.5.
    EXPECT_EQ(f32(p + 0x94), 25.5f);
    EXPECT_EQ(mem().u8(p + 0x92), 5u);
    // The first colour is opaque black and the second an opaque grey, whose level is the last draw
    // of 33 plus 140.
    EXPECT_EQ(mem().bytes(kPieceState + 0x48, 8), (std::vector<uint8_t>{0, 0, 0, 255, 173, 173, 173, 255}));
    EXPECT_EQ(state_of(p), 0x80380CD8u);
}

TEST_F(ShatterTest, ParticleAlphaStepsWithinItsRangeAndEndsAtZero) {
    struct Case {
        uint8_t alpha;
        int16_t step;
        uint32_t flags;
        uint8_t after;
        bool gone;
    } cases[] = {{100, -30, 0, 70, false}, {20, -30, 0, 0, true},  {250, 10, 0, 255, false},
                 {100, 5, 0x20, 105, true}, {0, 0, 0, 0, true},     {1, -1, 0x40, 0, true}};
    const uint32_t o = screen();  // its first part planted by hand: destroying it is faked
    mem().u32(o + 0x24, 0x80345000).u32(0x80345000 + 0x30, 0x80345100);
    // The sum is held to 0..255: 20 - 30 ends at 0 and 250 + 10 at 255. An alpha of 0 ends the
    // particle, and so does flag 0x20 even while it is still visible at 105.
    for (const Case& c : cases) {
        Fake& destroy = fake(gv::object_destroy);
        mem().u8(0x80345100 + 0x4B, c.alpha).u16(o + 0x92, static_cast<uint16_t>(c.step)).u32(o + 0x30, c.flags);
        run(em::vram::particle_alpha_run, o);
        EXPECT_EQ(mem().u8(0x80345100 + 0x4B), c.after);
        EXPECT_EQ(destroy.count(), c.gone ? 1u : 0u) << int(c.alpha) << " " << c.step;
        if (c.gone) {
            EXPECT_EQ(destroy.calls()[0].a[0], o);
        }
    }
}

// A missing object word (0) is reported and its write or call skipped; the
// routine goes on with the rest.
TEST_F(ScreenTest, MissingObjectsAreSkipped) {
    const uint32_t notice = screen();
    Fake& unfreeze = fake(gv::freeze_clear);
    Fake& set_state = fake(gv::object_set_state);
    run(em::vram::notice_close, notice);  // no object to resume at +0xA4
    EXPECT_EQ(set_state.count(), 0u);
    EXPECT_EQ(unfreeze.count(), 1u);
    const auto kids = children(parent_);
    EXPECT_EQ(std::count(kids.begin(), kids.end(), notice), 0);

    // The 5 is a marker that must survive, showing that no path is chosen without a camera object.
    mem().u32(em::kCameraObject, 0).u16(0x8038CCB0 + 4, 5);
    run(em::vram::camera_path_select, 0);
    EXPECT_EQ(mem().u16(0x8038CCB0 + 4), 5u);

    const uint32_t p = screen();
    mem().f32(p + 0x80, 2.0f).u32(p + 0x90, 0);
    run(ea::vram::projectile_hit_foe, p);
    // The hit vector is still taken from the projectile; only the state change of the absent
    // object is left out.
    EXPECT_EQ(f32(em::kHitVector), 2.0f);
    EXPECT_EQ(set_state.count(), 0u);

    // The host word is empty, so the tint must stop before it gathers parts.
    mem().u32(0x8038CFB0, 0);
    Fake& gather = fake(gv::object_gather_parts);
    run_args(em::vram::shatter_tint_host_parts, {p, 1, 2, 3, 4});
    EXPECT_EQ(gather.count(), 0u);

    mem().u32(game::gs::at(game::gs::camera_view_part), 0);
    Fake& voice = fake(gv::sound_queue_voice);
    run(em::vram::loop_sound_update, player());
    EXPECT_EQ(voice.count(), 0u);
}

}  // namespace
