// The pause menu's cross of four entries, the closing countdown through the
// release table, the final states, and the item panel's states from set-up to
// the flight of the used item's preview.
#include <bit>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/shared/item_panel_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;
namespace gs = game::gs;
namespace callee = game::shared_callee;

// Steps the pause menu and its item panel frame by frame, with pad words written straight into
// memory. The current state is a routine address stored in the object at +0x1C: each frame runs
// that routine, which may install the next one, so the tests follow the flow by comparing that
// word. The menu goes from set-up to input, then to another panel or to the closing countdown,
// which hands over to a final state. ItemPanelStates continues from the same fixture through item
// use and the preview's flight.
constexpr uint32_t kChainA = 0x801BED18, kChainB = 0x801BED1C, kActivity = 0x801BCC25, kReleaseTable = 0x80181AA0;
constexpr uint32_t kPlayerPad = 0x801BBC8C, kCursor = 0x801BED20, kMarkers = 0x801BED28;

class PauseMenu : public ItemPanelTest {
protected:
    // The base fixture is set up first, and the fakes are then laid over it. The resource file
    // counts as loaded by default; a test that needs the waiting path replaces that answer.
    void SetUp() override {
        ItemPanelTest::SetUp();
        sounds_ = &fake(vram::sound_play_twin);
        display_clear_ = &fake(game::field::vram::field_display_flag_clear);
        display_set_ = &fake(game::field::vram::field_display_flag_set);
        slots_ = &fake(vram::open_slot_object);
        fake(vram::request_resource_file).returns({1});
        prints_ = &fake(vram::text_print);
        fake(vram::item_text_address).returns({0x80170000});
        fake(callee::side_facing_within_half_tolerance).returns({1});
        mem().u16(gs(gs::scene_id), 3);
    }
    // Sound numbers in call order, starting at call `from`, so that a test can look only at what
    // was played after a chosen moment.
    std::vector<uint32_t> sounds(std::size_t from = 0) {
        std::vector<uint32_t> out;
        for (std::size_t i = from; i < sounds_->count(); ++i) out.push_back(sounds_->calls()[i].a[0]);
        return out;
    }
    // One frame of the object's state routine.
    void frame(uint32_t self) { run(mem().u32(self + 0x1C), self, kGathered); }
    uint32_t state(uint32_t self) { return mem().u32(self + 0x1C); }
    // Writes both pad words at once. They stay until the next call, so a press is seen by every
    // later frame unless it is cleared.
    void stick(uint16_t directions, uint16_t pressed, uint32_t pad = kPlayerPad) {
        mem().u16(pad + 0xC, directions).u16(pad + 4, pressed);
    }
    Fake *sounds_ = nullptr, *display_clear_ = nullptr, *display_set_ = nullptr, *slots_ = nullptr, *prints_ = nullptr;
};

TEST_F(PauseMenu, OpensOnItsFileBuildsTheCrossAndSteers) {
    const uint32_t self = panel();
    // The first start call finds the file missing and leaves the activity byte at 0; the second
    // finds it loaded and opens the menu. The start routine can therefore be repeated until it
    // succeeds.
    fake(vram::request_resource_file).returns({0, 1});
    run(vram::pause_menu_start, self);
    EXPECT_EQ(mem().u8(kActivity), 0u) << "waits for file 275";
    run(vram::pause_menu_start, self);
    EXPECT_EQ(mem().u8(kActivity), 3u);
    EXPECT_EQ(display_clear_->count(), 1u);
    EXPECT_EQ(sounds(), std::vector<uint32_t>{3});
    ASSERT_EQ(slots_->count(), 3u);
    EXPECT_EQ(slots_->calls()[0].a[0], 0x200u);
    // The dim layer is the newest part at this point and becomes parts()[0] in the lists below. It
    // lies outside the two chains, which is why it can outlive the menu's own parts.
    const uint32_t dim = parts().back();
    EXPECT_EQ(mem().u16(dim + 0x28), 0x800u);
    EXPECT_EQ(mem().u16(compact(dim) + 0x04), 320u);
    EXPECT_EQ(mem().u8(compact(dim) + 0x0B), 102u);
    EXPECT_EQ(mem().u32(self + 0xA4), kPlayerPad);
    EXPECT_EQ(mem().u8(self + 0xA2), 1u);
    EXPECT_EQ(state(self), vram::pause_menu_setup);

    stick(0, 0);
    frame(self);  // set-up
    const std::vector<uint32_t> ps = parts();
    ASSERT_EQ(ps.size(), 10u);
    // Chain A starts at the first of the four frames and chain B at the first of the four labels,
    // so entry i has its frame at ps[1 + i] and its label at ps[5 + i].
    EXPECT_EQ(mem().u32(kChainA), ps[1]);
    EXPECT_EQ(mem().u32(kChainB), ps[5]);
    EXPECT_EQ(mem().u16(compact(ps[2])), 96u);
    EXPECT_EQ(mem().u16(compact(ps[2]) + 2), 92u);
    // The four frames, then the four labels, at their places in this order.
    const std::pair<uint16_t, uint16_t> places[] = {{26, 112}, {96, 92}, {166, 112}, {96, 132},
                                                    {38, 112}, {108, 92}, {178, 112}, {108, 132}};
    for (std::size_t i = 0; i < std::size(places); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mem().u16(compact(ps[1 + i])), places[i].first);
        EXPECT_EQ(mem().u16(compact(ps[1 + i]) + 2), places[i].second);
    }
    EXPECT_EQ(mem().u32(compact(ps[6]) + 0x1C), entry(526, 0)) << "the top label";
    EXPECT_EQ(mem().bytes(compact(ps[2]) + 0x08, 3), mem().bytes(kColorTable + 24, 3)) << "entry 1 selected";
    EXPECT_EQ(mem().bytes(compact(ps[1]) + 0x08, 3), mem().bytes(kColorTable + 32, 3));
    EXPECT_EQ(prints_->count(), 3u);
    EXPECT_EQ(state(self), vram::pause_menu_input);

    // Up on entry 1: no sound, the colours again; right: entry 2 with a sound.
    std::size_t at = sounds_->count();
    // The top entry is already selected, so pushing up changes nothing and must stay silent.
    stick(0x800, 0);
    frame(self);
    EXPECT_EQ(sounds(at), std::vector<uint32_t>{});
    // With down and right together only down counts, which selects entry 3; right alone then
    // selects entry 2. The sound list therefore holds two moves and nothing for the earlier push
    // up.
    stick(0x100 | 0x400, 0);  // down before right
    frame(self);
    EXPECT_EQ(mem().u8(self + 0xA2), 3u);
    stick(0x100, 0);
    frame(self);
    EXPECT_EQ(mem().u8(self + 0xA2), 2u);
    EXPECT_EQ(sounds(at), (std::vector<uint32_t>{768, 768}));
    EXPECT_EQ(mem().bytes(compact(ps[3]) + 0x08, 3), mem().bytes(kColorTable + 24, 3));
    // A: the chain goes, the right-hand screen of code file 56 is installed.
    stick(0, 0x8000);
    frame(self);
    EXPECT_EQ(state(self), game::scene_module::vram::status_screen_setup);
    // Confirming removes the frames and labels but keeps the dim layer for the screen that
    // follows, unlike closing, which removes that too.
    EXPECT_EQ(parts().size(), 1u) << "only the dim layer is left";
    EXPECT_EQ(sounds().back(), 260u);
}

TEST_F(PauseMenu, AConfirmsTheStartEntryAndStartClosesLikeB) {
    const uint32_t self = panel();
    run(vram::pause_menu_start, self);
    frame(self);
    stick(0, 0x8000);
    frame(self);
    EXPECT_EQ(state(self), vram::item_panel_setup) << "entry 1 without any stick movement";

    for (uint16_t button : {0x4000, 0x1000}) {
        // Each button gets a fresh object, as the one above has already moved on to the item
        // panel. The cleared range covers the selected entry at +0xA2 and the pad address at
        // +0xA4.
        const uint32_t menu = run(vram::object_create, object_template(7, 0x70000007, 0x100));
        mem().fill(menu + 0x90, 0x20, 0);
        run(vram::pause_menu_start, menu);
        // The pad still holds the previous press during this set-up frame, and it has no effect:
        // the menu is still there to take the button on the next frame.
        frame(menu);
        stick(0, button);
        frame(menu);
        EXPECT_TRUE(parts_of(menu).empty());
        EXPECT_EQ(state(menu), vram::panel_close_countdown);
        // This word holds the state due after the countdown; it is not installed yet.
        EXPECT_EQ(mem().u32(0x801BED10), vram::panel_finish);
        EXPECT_EQ(mem().u8(0x801BED14), 1u);
        EXPECT_EQ(mem().u8(0x801BED15), 0u);
    }
}

TEST_F(PauseMenu, CountdownRunsTheReleaseTableThenTheNextState) {
    const uint32_t self = panel();
    Fake& first = fake(kRoutines + 0x100);
    Fake& second = fake(kRoutines + 0x200);
    // The table is indexed by the last two arguments of panel_close. Index 1 selects `first`,
    // while 0x102 counts as its low byte 2, whose zero word is skipped. `second` sits at index 0,
    // which neither argument names.
    mem().words(kReleaseTable, {kRoutines + 0x200, kRoutines + 0x100, 0});
    run(vram::panel_close, self, vram::panel_finish_quiet, 1, 0x102);
    EXPECT_EQ(mem().u16(self + 0x3C), 5u);
    // Four frames take the counter from 5 to 1 without a release call. The fifth reaches 0, runs
    // the release routine and installs the next state within the same frame.
    for (int f = 1; f <= 4; ++f) frame(self);
    EXPECT_EQ(first.count() + second.count(), 0u);
    EXPECT_EQ(state(self), vram::panel_close_countdown);
    frame(self);
    ASSERT_EQ(first.count(), 1u);
    EXPECT_EQ(first.calls()[0].a[0], self);
    EXPECT_EQ(second.count(), 0u) << "index 2's word is 0";
    EXPECT_EQ(state(self), vram::panel_finish_quiet);
    // Installed with 0: it counts down from 0xFFFF.
    mem().u16(self + 0x3C, 0);
    run(vram::panel_close_countdown, self);
    // The decrement comes before the test for zero, so a counter of 0 wraps instead of finishing
    // at once.
    EXPECT_EQ(mem().u16(self + 0x3C), 0xFFFFu);
}

TEST_F(PauseMenu, FinalStatesRestoreTheField) {
    const Parents p = plant_parents();
    // Two children of the same parent let each final state destroy its own object while the other
    // shows that nothing else was removed.
    const uint32_t a = child_in_class(p.area, 3), b = child_in_class(p.area, 3);
    Fake& freeze = fake(vram::freeze_clear);
    Fake& done = fake(callee::encounter_panel_done);
    mem().u16(gs(gs::player_state_bits), 0x31).u8(kActivity, 3).u16(gs(gs::lighting_mode), 2);
    run(vram::panel_finish, a);
    // Only bit 0x10 is cleared: 0x31 becomes 0x21.
    EXPECT_EQ(mem().u16(gs(gs::player_state_bits)), 0x21u);
    EXPECT_EQ(mem().u8(kActivity), 0u);
    EXPECT_EQ(mem().u16(gs(gs::lighting_mode)), 0u);
    EXPECT_EQ(sounds().back(), 4u);
    EXPECT_EQ(display_set_->count(), 1u);
    EXPECT_EQ(freeze.count(), 1u);
    EXPECT_EQ(children(p.area), std::vector<uint32_t>{b});
    // The quiet finish waits for the activity byte, then hands back in an encounter.
    mem().u8(kActivity, 1).u8(gs(gs::encounter_flag), 1).u16(gs(gs::player_state_bits), 0x10);
    run(vram::panel_finish_quiet, b);
    // While the activity byte is not 0 the quiet finish leaves its object in place, so it can be
    // run again on later frames.
    EXPECT_EQ(children(p.area), std::vector<uint32_t>{b});
    mem().u8(kActivity, 0);
    run(vram::panel_finish_quiet, b);
    EXPECT_EQ(done.count(), 1u);
    EXPECT_EQ(mem().u16(gs(gs::player_state_bits)), 0u);
    EXPECT_TRUE(children(p.area).empty());
}

class ItemPanelStates : public PauseMenu {
protected:
    // The panel opened from the pause menu, set up and waiting for input.
    void open() {
        run(vram::pause_menu_start, panel());
        frame(panel());
        stick(0, 0x8000);
        frame(panel());
        stick(0, 0);
        frame(panel());
        ASSERT_EQ(state(panel()), vram::item_panel_input);
    }
};

TEST_F(ItemPanelStates, SetupBuildsThePanelAndTheCursorWraps) {
    count_all(3);
    open();
    const uint32_t self = panel();
    // dim layer, frame, cursor, three markers, two icons, text box, 60 grid parts, 2 preview parts
    EXPECT_EQ(parts().size(), 1u + 1 + 1 + 3 + 2 + 1 + 60 + 2);
    EXPECT_EQ(mem().u32(kChainA), parts()[1]);
    EXPECT_EQ(mem().u32(kCursor), parts()[2]);
    EXPECT_EQ(mem().u32(kMarkers), parts()[3]);
    // Of the three markers only the first is shown at the start.
    EXPECT_EQ(std::vector<uint8_t>({visible(parts()[3]), visible(parts()[4]), visible(parts()[5])}),
              (std::vector<uint8_t>{1, 0, 0}));
    EXPECT_EQ(mem().bytes(compact(parts()[1]) + 0x08, 4), mem().bytes(kColorTable + 8, 4)) << "frame colours 2, 0";
    EXPECT_EQ(mem().u16(gs(gs::lighting_mode)), 2u);
    // Left from column 0: column 3, same row; the preview and texts follow.
    const uint32_t old_preview = mem().u32(0x80181D5C);
    stick(0x200 | 0x0, 0);
    frame(self);
    // Column, row and cell index are kept separately, with cell = 4 * row + column. Moving left
    // from column 0 wraps to column 3 and gives cell 3.
    EXPECT_EQ(mem().u8(self + 0x95), 3u);
    EXPECT_EQ(mem().u8(self + 0x96), 0u);
    EXPECT_EQ(mem().u8(self + 0x90), 3u);
    EXPECT_NE(mem().u32(0x80181D5C), old_preview);
    EXPECT_EQ(mem().u16(compact(mem().u32(kCursor))), 123u);
    EXPECT_EQ(sounds().back(), 768u);
    // Diagonal: vertical only.
    stick(0x800 | 0x100, 0);
    frame(self);
    EXPECT_EQ(mem().u8(self + 0x95), 3u);
    // Up from row 0 wraps to row 4 while the column stays at 3, so the cell is 4 * 4 + 3 = 19.
    EXPECT_EQ(mem().u8(self + 0x96), 4u);
    EXPECT_EQ(mem().u8(self + 0x90), 19u);
    // The total is unchanged from the set-up, as each move replaces the two preview parts instead
    // of adding to them.
    EXPECT_EQ(parts().size(), 71u) << "the old preview parts went";
}

TEST_F(ItemPanelStates, UseOnTheFieldAndTheFlightToTheActor) {
    count_all(2);
    open();
    const uint32_t self = panel();
    Fake& add = fake(vram::side_record_byte_add);
    Fake& result = fake(callee::side_item_result);
    Fake& effect = fake(callee::field_item_effect);
    fake(vram::object_clear_freezable);
    constexpr uint32_t kActor = 0x80490400;
    mem().fill(kActor, 0x100, 0).u32(gs(gs::player_object), kActor);
    // Cell 1 (item 2) has mask 2: the pause menu's mask 1 shares no bit.
    stick(0x100, 0);
    frame(self);
    stick(0, 0x8000);
    frame(self);
    // A refused item keeps the panel in its input state and takes nothing from the stock.
    EXPECT_EQ(state(self), vram::item_panel_input);
    EXPECT_EQ(add.count(), 0u);
    // Cell 3 (item 4, mask 1): used.
    stick(0x100, 0), frame(self), stick(0x100, 0), frame(self);
    ASSERT_EQ(mem().u8(self + 0x90), 3u);
    stick(0, 0x8000);
    frame(self);
    EXPECT_EQ(state(self), vram::item_use_start);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2D9), 4u);
    ASSERT_EQ(add.count(), 1u);
    EXPECT_EQ(add.calls()[0].a[0], 4u);
    // 0xFFFFFFFF is -1, so using the item takes one away from its count.
    EXPECT_EQ(add.calls()[0].a[1], 0xFFFFFFFFu);
    EXPECT_EQ(result.calls()[0].a[0], kPlayerSide);
    EXPECT_EQ(effect.calls()[0].a[0], kActor);
    EXPECT_EQ(effect.calls()[0].a[1], 4u);
    EXPECT_EQ(mem().u8(kActivity), 2u);
    frame(self);  // item_use_start
    const uint32_t p1 = mem().u32(0x80181D5C), p2 = mem().u32(0x80181D60);
    // For the flight only the dim layer and the two preview parts stay visible; the rest of the
    // panel is hidden but not yet destroyed.
    for (uint32_t p : parts()) EXPECT_EQ(visible(p), p == p1 || p == p2 || p == parts()[0] ? 1u : 0u);
    EXPECT_EQ(state(self), vram::item_use_fly);
    // The target above the screen: y 0; the preview moves a tenth of the way a frame.
    fake(vram::actor_point_position);
    // The fifth and sixth arguments of a MIPS call lie on the stack at sp + 0x10 and sp + 0x14.
    // Here they are the addresses that receive the screen x and y.
    fake(vram::project_point_to_screen).does([](uint8_t* r, vuderu_context* c) {
        const uint32_t sp = static_cast<uint32_t>(c->r29);
        vuderu::store_f32(r, vuderu::load_u32(r, sp + 0x10), 300.0f);
        vuderu::store_f32(r, vuderu::load_u32(r, sp + 0x14), -50.0f);
    });
    mem().u32(gs(gs::camera_view_part), parts()[0]);
    // The start position is read before the frame, since the step is a tenth of the distance left
    // at that moment: from x 100 towards 300 it would move by 20 to 120.
    const float x0 = std::bit_cast<float>(mem().u32(compact(p1) + 0x04));
    const float y0 = std::bit_cast<float>(mem().u32(compact(p1) + 0x08));
    frame(self);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(compact(p1) + 0x04)), x0 + (300.0f - x0) / 10.0f);
    // The projected y of -50 is raised to 0, so the preview heads for the top edge of the screen.
    EXPECT_EQ(std::bit_cast<float>(mem().u32(compact(p1) + 0x08)), y0 + (0.0f - y0) / 10.0f);
    // The second preview part follows the first, sharing its x; its word at +0x20 equals the first
    // part's word at +0x18.
    EXPECT_EQ(mem().u32(compact(p2) + 0x04), mem().u32(compact(p1) + 0x04));
    EXPECT_EQ(mem().u32(compact(p2) + 0x20), mem().u32(compact(p1) + 0x18));
    // Within 10 units of the target: the flight ends at once.
    mem().f32(compact(p1) + 0x04, 295.0f).f32(compact(p1) + 0x08, 5.0f);
    frame(self);
    // The activity byte drops from 2 to 1, not to 0, so the quiet finish installed after the
    // countdown still has to wait for it to clear.
    EXPECT_EQ(mem().u8(kActivity), 1u);
    EXPECT_EQ(state(self), vram::panel_close_countdown);
    EXPECT_EQ(mem().u32(0x801BED10), vram::panel_finish_quiet);
    EXPECT_EQ(parts().size(), 1u);
}

}  // namespace
