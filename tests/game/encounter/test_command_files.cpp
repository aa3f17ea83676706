// A confirmed command's hand-over: the file lists by scene and special mode,
// requests granted in one frame or refused, the child's fields, the load
// state's running byte and its close; the one-time child, the dismissal, the
// dimming layer's fade-in and the menu's closing screen.
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/encounter/encounter_fixture.h"

namespace command_files_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;
namespace obj = game::kernel::obj;

// Runs the hand-over routines against emulated memory: each test plants fields, calls a routine by
// its address, then reads back memory, the menu's state and the calls that faked routines
// recorded. The fixture makes one menu object and fakes the resource request, so its scripted
// answers decide whether a file is granted or refused. The byte at kFileStep carries the position
// in the file list from frame to frame, and 0xFF marks the list as done. A test that expects
// requests therefore has to put it back to 0 first.
constexpr uint32_t kFileStep = 0x8023E3B0;

class CommandFiles : public gametest::EncounterTest {
protected:
    CommandFiles() {
        // File numbers are 16-bit and stand in three separate tables. Each range starts at a
        // different hundred, so a requested number tells which table it was read from.
        mem().u16(0x8023E500, 501).u16(0x8023E502, 502).u16(0x8023E504, 503);
        for (uint32_t i = 0; i < 4; ++i) mem().u16(0x8023E508 + 2 * i, 600 + i).u16(0x8023E510 + 2 * i, 700 + i);
        mem().u16(enc::kSceneId, 5);
        requests_ = &fake(game::vram::request_resource_file).returns({1});
        menu_ = run(game::vram::object_create, object_template(2, 0x70300000, 0x100));
        // The two side pointers and the byte 3 at +0xAA are what the confirm state is later
        // expected to copy into its child.
        mem().u32(menu_ + 0x98, kPlayerSide).u32(menu_ + 0x9C, kOpponentSide).u8(menu_ + 0xAA, 3);
        mem().words(0x80181D78, {0x70300001, 0x100, 0, 0, 0}).words(0x8023E3D8, {0x70300002, 0x100, 0, 0, 0});
    }
    std::vector<uint32_t> requested() {
        std::vector<uint32_t> files;
        // Argument 1 of a request is the file number; argument 0 is the owning menu.
        for (const auto& c : requests_->calls()) files.push_back(c.a[1]);
        return files;
    }
    gametest::Fake* requests_ = nullptr;
    uint32_t menu_ = 0;
};

TEST_F(CommandFiles, TheFileListBySceneAndSpecialMode) {
    struct Case {
        uint16_t scene;
        uint8_t special;
        std::vector<uint32_t> files;
    };
    // Scene 5 picks its list by the special byte. Scenes 10 and 11 get the 700 list with the byte
    // at 0 and at 1, so there the scene outranks it.
    const Case cases[] = {{5, 0, {501, 502, 503}},
                          {5, 1, {600, 601, 602, 603}},
                          {10, 0, {700, 701, 702, 703}},
                          {11, 1, {700, 701, 702, 703}}};
    for (const Case& k : cases) {
        // A new fake starts with an empty call list, and the step byte goes back to 0. Left at
        // 0xFF by the case before, it would make the routine return 1 without asking for anything.
        requests_ = &fake(game::vram::request_resource_file).returns({1});
        mem().u16(enc::kSceneId, k.scene).u8(0x801BBC0A, k.special).u8(kFileStep, 0);
        EXPECT_EQ(run(ev::encounter_request_files_step, menu_), 1u) << k.scene;
        EXPECT_EQ(requested(), k.files) << "all granted: all asked in one call";
        EXPECT_EQ(requests_->calls()[0].a[0], menu_);
        EXPECT_EQ(requests_->calls()[0].a[2], 0u);
        EXPECT_EQ(mem().u8(kFileStep), 0xFFu);
    }
    // All in: 1 at once, nothing asked.
    requests_ = &fake(game::vram::request_resource_file).returns({1});
    EXPECT_EQ(run(ev::encounter_request_files_step, menu_), 1u);
    EXPECT_EQ(requests_->count(), 0u);
}

TEST_F(CommandFiles, ARefusedRequestWaitsForTheNextFrame) {
    mem().u8(kFileStep, 0);
    // The last scripted answer repeats: 501 is granted, and 502 is refused now and again on the
    // next run.
    requests_->returns({1, 0});
    EXPECT_EQ(run(ev::encounter_request_files_step, menu_), 0u);
    EXPECT_EQ(requested(), (std::vector<uint32_t>{501, 502}));
    // The byte holds the index of the refused file: 501 moved it from 0 to 1, and the refusal of
    // 502 left it there.
    EXPECT_EQ(mem().u8(kFileStep), 1u);
    EXPECT_EQ(run(ev::encounter_request_files_step, menu_), 0u) << "502 refused once more";
    EXPECT_EQ(mem().u8(kFileStep), 1u);
    requests_ = &fake(game::vram::request_resource_file).returns({1});
    EXPECT_EQ(run(ev::encounter_request_files_step, menu_), 1u);
    // The retry resumes at index 1, so 501 is not asked for twice.
    EXPECT_EQ(requested(), (std::vector<uint32_t>{502, 503}));
}

TEST_F(CommandFiles, TheConfirmedCommandGoesToAChildAndItsFilesLoad) {
    run(ev::command_confirm_state, menu_, 0);
    const uint32_t child = mem().u32(menu_ + obj::child);
    // The reads below go through this address, so the test has to stop here if no child was made.
    ASSERT_NE(child, 0u);
    EXPECT_EQ(mem().u8(child + 0x91), 3u);
    EXPECT_EQ(mem().u32(child + 0x98), kPlayerSide);
    EXPECT_EQ(mem().u32(child + 0x9C), kOpponentSide);
    EXPECT_EQ(state_of(menu_), ev::command_confirm_wait_state);
    // The child confirms: the deciding side is marked, the command's files load.
    auto& prepare = fake(enc::callee::move_category_set_b);
    // +0xAB set to 1 stands for the child's confirmation. The start value 0x47 has its low bits
    // set and bit 7 clear, so the 0xC0 expected below shows that the low bits are not kept.
    mem().u8(menu_ + 0xAB, 1).u8(kPlayerSide + 0x31, 0x47);
    run(ev::command_confirm_wait_state, menu_, 0);
    EXPECT_EQ(prepare.calls().at(0).a[0], kPlayerSide);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x31), 0xC0u);
    EXPECT_EQ(mem().u32(menu_ + 0xB0), 0x8038CD70u);
    EXPECT_EQ(state_of(menu_), ev::command_load_state);
    // The gate held: nothing. Clear, all files in: the running byte every frame while the child lives.
    mem().u8(kFileStep, 0).u8(0x80181D58, 1);
    run(ev::command_load_state, menu_, 0);
    EXPECT_EQ(requests_->count(), 0u);
    EXPECT_EQ(mem().u8(enc::kCommandRunning), 0u);
    mem().u8(0x80181D58, 0);
    for (int n = 0; n < 3; ++n) {
        // Cleared before each run, so the 1 read afterwards must have been written in this same
        // frame.
        mem().u8(enc::kCommandRunning, 0);
        run(ev::command_load_state, menu_, 0);
        EXPECT_EQ(mem().u8(enc::kCommandRunning), 1u);
        EXPECT_EQ(run(ev::encounter_loading_busy), 1u);
        EXPECT_EQ(state_of(menu_), ev::command_load_state);
    }
    // The destroy routine runs for real here; the load state moves on to the close once the child
    // is gone.
    run(game::vram::object_destroy, child);
    run(ev::command_load_state, menu_, 0);
    EXPECT_EQ(state_of(menu_), ev::command_menu_close_state);
}

TEST_F(CommandFiles, WithoutAConfirmationTheMenuReturnsOnceItsFilesAreIn) {
    // +0xA2 starts at 5, so that its clearing on the way back can be seen.
    mem().u8(menu_ + 0xA2, 5).u8(kFileStep, 0).u8(0x801BBC0A, 0);
    requests_->returns({0});
    run(ev::command_confirm_wait_state, menu_, 0);
    // The wait state was called directly on a new menu whose state word was never set, so 0 means
    // that no change of state was made.
    EXPECT_EQ(state_of(menu_), 0u);
    EXPECT_EQ(mem().u8(enc::kCommandRunning), 0u);
    requests_->returns({1});
    run(ev::command_confirm_wait_state, menu_, 0);
    EXPECT_EQ(mem().u8(enc::kCommandRunning), 1u);
    EXPECT_EQ(mem().u8(menu_ + 0xA2), 0u);
    EXPECT_EQ(state_of(menu_), 0x8023748Cu) << "the category screen";
}

TEST_F(CommandFiles, AChildThePoolCouldNotMakeIsNotWrittenThrough) {
    // An answer of 0 stands for a pool with no room left. The confirm state must then leave the
    // menu's state alone, which is what brings it back for another try.
    fake(game::vram::object_create_child).returns({0});
    run(ev::command_confirm_state, menu_, 0);
    EXPECT_EQ(state_of(menu_), 0u) << "tried again next frame";
    // The one-time child records 0 and says it tried.
    EXPECT_EQ(run(ev::command_child_create_once, menu_), 1u);
    EXPECT_EQ(mem().u32(enc::kMenuObject), 0u);
}

TEST_F(CommandFiles, TheOneTimeChildAndTheDismissal) {
    EXPECT_EQ(run(ev::command_child_create_once, menu_), 1u);
    const uint32_t once = mem().u32(enc::kMenuObject);
    EXPECT_EQ(once, mem().u32(menu_ + obj::child));
    // The second call reports 0 and must leave the recorded child as it was.
    EXPECT_EQ(run(ev::command_child_create_once, menu_), 0u);
    EXPECT_EQ(mem().u32(enc::kMenuObject), once);
    EXPECT_EQ(run(ev::overlay_object_dismiss), 0u);
    // The menu's child serves as the overlay here. Dismissing it switches its state to the
    // fade-out rather than destroying it at once.
    mem().u32(enc::kOverlayObject, once);
    EXPECT_EQ(run(ev::overlay_object_dismiss), 1u);
    EXPECT_EQ(state_of(once), ev::overlay_fade_out_state);
}

TEST_F(CommandFiles, TheDimmingLayerRisesBy20To102) {
    const uint32_t layer = menu_, part = 0x80330000, compact = 0x80330100;
    // The routine reaches the opacity byte in two hops: the layer's first part, then the compact
    // record that the part points to at +0x30.
    mem().fill(part, 0x40, 0).u32(part + 0x30, compact).u32(layer + obj::first_part, part);
    plant_f64(0x802405A0, 100.0);
    // The sum is held to 102 once it passes 100: 80 gives 100 and stays, 81 gives 101 and becomes
    // 102. For 250 the sum is 270, which would wrap to 14 in a byte, so the limit must be applied
    // before narrowing.
    const std::pair<uint8_t, uint8_t> cases[] = {{0, 20}, {60, 80}, {80, 100}, {81, 102}, {102, 102}, {250, 102}, {255, 102}};
    for (auto [before, after] : cases) {
        mem().u8(compact + 0x0B, before);
        run(ev::screen_dim_fade_in_state, layer);
        EXPECT_EQ(mem().u8(compact + 0x0B), after) << int(before);
    }
    mem().u32(layer + obj::first_part, 0);
    run(ev::screen_dim_fade_in_state, layer);  // no part: nothing
}

TEST_F(CommandFiles, TheClosingScreenClearsThePlayersMenuWords) {
    auto& reset = fake(game::vram::pads_reset_repeat);
    auto& destroy = fake(game::vram::object_destroy);
    // Code 0 is tried with the player's side and code 3 with the other. A code up to 2 is expected
    // to reset the pads and clear the active byte; the menu object word is cleared and the menu
    // destroyed in both cases.
    for (auto [code, player_side] : {std::pair{0, true}, std::pair{3, false}}) {
        const uint32_t m = run(game::vram::object_create, object_template(2, 0x70300000, 0x100));
        mem().u32(m + 0x90, player_side ? player() : other());
        // Both slots get the same code, so the result does not depend on which one the routine
        // reads.
        mem().u8(kPlayerSlot + 0x74, static_cast<uint8_t>(code)).u8(kOtherSlot + 0x74, static_cast<uint8_t>(code));
        mem().u8(enc::kMenuActive, 1).u32(enc::kMenuWordB8, m).u32(enc::kMenuObject, 0x1234);
        // The fake lives through both passes, so the check compares against the count taken just
        // before the run.
        const size_t resets = reset.count();
        run(ev::command_menu_close_state, m);
        EXPECT_EQ(reset.count(), resets + (code <= 2 ? 1 : 0)) << code;
        EXPECT_EQ(mem().u8(enc::kMenuActive), code <= 2 ? 0u : 1u);
        EXPECT_EQ(mem().u32(enc::kMenuObject), 0u);
        EXPECT_EQ(destroy.calls().back().a[0], m) << "destroyed";
    }
}

}  // namespace command_files_test
