// The reaction prompt and the side choice: the prompt's 17 frames and its
// three ways on, the two markers at the defender, the two-way cursor wrapping
// both ways, B back and A committing, and the reaction's category after 32
// blinking frames.
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/encounter/encounter_fixture.h"

namespace reaction_prompt_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;
namespace obj = game::kernel::obj;

// kFrames is the offset of the menu's frame counter; kGathered is the address of the list of
// gathered parts that the states take as their second argument.
constexpr uint32_t kFrames = 0xAC, kGathered = 0x8008DA88;
// Bits of the pad halfwords: the directions are planted at +0x0C, the buttons at +0x04.
constexpr uint16_t kRight = 0x100, kLeft = 0x200, kA = 0x8000, kB = 0x4000;

// Runs single states of the menu object by hand. The drawing, sound and pad calls are faked and
// logged, so what a test sees is the menu's own fields, the side records and the calls made.
class ReactionPrompt : public gametest::EncounterTest {
protected:
    ReactionPrompt() {
        menu_ = run(game::vram::object_create, object_template(2, 0x70900000, 0x100));
        // The menu finds its pad and both side records through these three pointers; without them
        // the states would read from address 0.
        mem().u32(menu_ + 0x94, enc::kPlayerPad).u32(menu_ + 0x98, kPlayerSide).u32(menu_ + 0x9C, kOpponentSide);
        for (uint32_t at : {game::vram::pulse_part_colors, game::vram::sound_play_twin, game::vram::part_destroy,
                            game::vram::destroy_object_parts, game::vram::pad_set_repeat, game::vram::set_part_colors,
                            game::vram::set_part_animation, ev::command_entries_highlight,
                            ev::menu_frame_create, ev::command_label_create})
            fakes_[at] = &fake(at);
        // The prompt sprite: a part of the menu's own list.
        fakes_[game::vram::create_kind_part] = &fake(game::vram::create_kind_part).does([this](uint8_t*, vuderu_context* c) {
            // Linking the prompt as the menu's first part lets the state find it again on later
            // frames.
            mem().fill(kPrompt, 0x40, 0).u32(static_cast<uint32_t>(c->r4) + obj::first_part, kPrompt);
            c->r2 = 0;
        });
        mem().u32(kGathered, kPrompt);
    }
    void frame_count(uint16_t n) { mem().u16(menu_ + kFrames, n); }
    // Throws for an address the constructor did not fake, so a mistyped one does not pass as zero
    // calls.
    gametest::Fake& logged(uint32_t at) { return *fakes_.at(at); }
    static constexpr uint32_t kPrompt = 0x80344000;
    uint32_t menu_ = 0;
    std::map<uint32_t, gametest::Fake*> fakes_;
};

TEST_F(ReactionPrompt, ThePromptPulsesFor17FramesThenOpensTheMenuOrTheChoice) {
    // Side 0 is the player, so the opponent is the defender whose facing and record count here.
    mem().u8(enc::kActingSide, 0);
    // The defender (the opponent) faces the axis: the reaction menu, the prompt destroyed.
    mem().u16(enc::kEncounterAxis, 0).u16(kOtherState + 0x12, 0x1000).u16(kOpponentSide + 0x310, 0x200);
    // The test sets the counter itself, so the frames checked are exactly 0 to 16.
    for (uint16_t n = 0; n < 17; ++n) {
        frame_count(n);
        run(ev::reaction_prompt_state, menu_, kGathered);
    }
    EXPECT_EQ(logged(game::vram::create_kind_part).count(), 1u) << "made once";
    EXPECT_EQ(logged(game::vram::pulse_part_colors).count(), 17u);
    // No next state has been set yet.
    EXPECT_EQ(state_of(menu_), 0u);
    // Frame 17 is the first on which the prompt moves on instead of pulsing.
    frame_count(17);
    run(ev::reaction_prompt_state, menu_, kGathered);
    EXPECT_EQ(logged(game::vram::sound_play_twin).calls().at(0).a[0], 0x276u);
    EXPECT_EQ(mem().u8(menu_ + 0xA8), 1u);
    EXPECT_EQ(logged(game::vram::part_destroy).calls().at(0).a[0], kPrompt);
    EXPECT_EQ(state_of(menu_), 0x80238928u);
    // Not facing, no stance, no bit 31 on the other record: the eight-way choice, the prompt kept.
    mem().u16(kOtherState + 0x12, 0);
    // The counter still stands at 17, so this run goes straight to the decision.
    run(ev::reaction_prompt_state, menu_, kGathered);
    EXPECT_EQ(mem().u8(menu_ + 0xA8), 0u);
    EXPECT_EQ(state_of(menu_), 0x80239048u);
    // Still the one call from the first way on, so the prompt was not destroyed this time.
    EXPECT_EQ(logged(game::vram::part_destroy).count(), 1u);
    // The other record's state bit 31, or the deciding side in a stance: the reaction menu.
    for (auto [state31, stance] : {std::pair{true, false}, std::pair{false, true}}) {
        // The defender still faces away, so either condition has to be enough by itself. Both
        // words are written each time, which clears the one set before.
        mem().u32(kOpponentSide + 0x38, state31 ? 1u << 31 : 0).u32(kPlayerSide + 0x30, stance ? 1u << 19 : 0);
        run(ev::reaction_prompt_state, menu_, kGathered);
        EXPECT_EQ(state_of(menu_), 0x80238928u) << state31 << stance;
    }
}

TEST_F(ReactionPrompt, TheSideChoiceSetsUpTwoMarkersAtTheDefender) {
    constexpr uint32_t kMarkers = 0x80345000;
    uint32_t made = 0;
    // Markers are handed out 0x100 bytes apart, each pointing at its own body at +0x40, so the two
    // can be told apart and checked separately.
    auto& create = fake(game::vram::part_create).does([&](uint8_t*, vuderu_context* c) {
        const uint32_t p = kMarkers + 0x100 * made++;
        mem().fill(p, 0x100, 0).u32(p + 0x30, p + 0x40);
        c->r2 = p;
    });
    fake(game::vram::object_gather_parts).returns({2});
    fake(game::vram::high_resolution_option_set).returns({0});
    mem().words(0x80164F40, {1, 2, 3, 4});
    // Three different values, so that the scale check below shows which was taken: with the high
    // resolution option off it is 0.5.
    mem().f32(0x802405B4, 0.5f).f32(0x802405B8, 0.25f).f32(0x802405BC, 2.0f);
    mem().u8(enc::kActingSide, 1);  // the opponent acts: the player defends
    place(kPlayerState, 5.0f, -7.0f);
    mem().f32(kPlayerState + 8, 2.0f).u16(kPlayerState + 0x12, 0x0300);
    // Entries 2 and 3 of the gathered list are the cursor's frame and label.
    mem().u32(kGathered + 8, 0x80346000).u32(kGathered + 12, 0x80346100).u32(0x80346000 + 0x14, 0xABCD);
    run(ev::side_choice_setup_state, menu_, kGathered);
    ASSERT_EQ(create.count(), 2u);
    EXPECT_EQ(logged(game::vram::pad_set_repeat).calls()[0].a[3], 0u) << "the defender's pad";
    for (uint32_t i = 0; i < 2; ++i) {
        const uint32_t m = kMarkers + 0x100 * i + 0x40;
        // The address is stored with bit 30 added to it.
        EXPECT_EQ(mem().u32(m + 0x30), 0x8023E408u | 0x40000000u);
        EXPECT_EQ(mem().u32(m + 0x24) & 0x300, 0x300u);
        EXPECT_EQ(f32(m + 0x04), 5.0f);
        EXPECT_EQ(f32(m + 0x08), 3.0f) << "one above the root";
        EXPECT_EQ(f32(m + 0x0C), -7.0f);
        // The markers share a position and differ in angle: 0x0300 for the first, 0x1300 for the
        // second.
        EXPECT_EQ(mem().u16(m + 0x12), 0x0300u + 0x1000u * i);
        EXPECT_EQ(f32(m + 0x18), 2.0f);
        EXPECT_EQ(f32(m + 0x20), 0.5f);
        EXPECT_EQ(logged(game::vram::set_part_animation).calls()[i].a[1], i);
    }
    // The setup keeps the frame, the label and the word at +0x14 of the frame in globals. The
    // choice state finds the first two there, so the setup has to run before it.
    EXPECT_EQ(mem().u32(0x80240874), 0x80346000u);
    EXPECT_EQ(mem().u32(0x80240878), 0x80346100u);
    EXPECT_EQ(mem().u32(0x8024087C), 0xABCDu);
    EXPECT_EQ(mem().u8(menu_ + 0xA3), 2u);
    EXPECT_EQ(state_of(menu_), ev::side_choice_state);
    // A marker the pools could not make is not written.
    create.does([](uint8_t*, vuderu_context* c) { c->r2 = 0; });
    // With both creations failing, the setup must still reach the choice state without writing
    // through a null marker.
    run(ev::side_choice_setup_state, menu_, kGathered);
    EXPECT_EQ(state_of(menu_), ev::side_choice_state);
}

TEST_F(ReactionPrompt, TheTwoWayCursorWrapsBothWaysAndAOrBLeave) {
    const struct {
        int8_t from;
        uint16_t stick;
        int8_t to;
    } cases[] = {{0, kRight, 1}, {1, kRight, 0}, {1, kLeft, 0}, {0, kLeft, 1}, {1, 0, 1}};
    // The cursor's frame and label at the first entry's place (frame at
    // -70 + 96, label at -70 + 108); the second entry stands 140 to the right.
    constexpr uint32_t kFrame = 0x80346000, kLabel = 0x80346100;
    mem().fill(kFrame, 0x200, 0).u32(kFrame + 0x30, kFrame + 0x40).u16(kFrame + 0x40, 26);
    mem().u32(kLabel + 0x30, kLabel + 0x40).u16(kLabel + 0x40, 38);
    mem().u32(0x80240874, kFrame).u32(0x80240878, kLabel);
    std::vector<uint16_t> xs;
    // The cursor is planted anew for each case, but the label's place carries over from one to the
    // next.
    for (const auto& k : cases) {
        mem().u8(menu_ + 0xA5, static_cast<uint8_t>(k.from)).u16(enc::kPlayerPad + 0x0C, k.stick).u16(enc::kPlayerPad + 0x04, 0);
        run(ev::side_choice_state, menu_, kGathered);
        EXPECT_EQ(static_cast<int8_t>(mem().u8(menu_ + 0xA5)), k.to) << int(k.from) << " " << k.stick;
        xs.push_back(mem().u16(kLabel + 0x40));
    }
    // The label moves towards the choice as it stood at the start of the frame. The first case
    // starts at 0, so it stays at 38 although the choice becomes 1. The next two start at 1 and
    // step to 53 and 68, the fourth starts at 0 and steps back to 53.
    EXPECT_EQ(xs, (std::vector<uint16_t>{38, 53, 68, 53, 68})) << "the cursor follows the choice 15 a frame";
    // The frame keeps its distance of 12 to the left of the label, 96 against 108.
    EXPECT_EQ(mem().u16(kFrame + 0x40), 68u - 12u) << "its frame with it";
    EXPECT_EQ(state_of(menu_), 0u);
    mem().u16(enc::kPlayerPad + 0x0C, 0).u16(enc::kPlayerPad + 0x04, kB);
    run(ev::side_choice_state, menu_, kGathered);
    EXPECT_EQ(state_of(menu_), 0x80238928u);
    // Going back also resets the cursor, which the last case had left at 1.
    EXPECT_EQ(mem().u8(menu_ + 0xA5), 0u);
    mem().u8(menu_ + 0xA5, 1).u16(enc::kPlayerPad + 0x04, kA | kB);
    run(ev::side_choice_state, menu_, kGathered);
    EXPECT_EQ(state_of(menu_), ev::list_choice_commit_state) << "A wins over B in one frame";
    EXPECT_EQ(logged(game::vram::sound_play_twin).calls().back().a[0], 0x104u);
}

TEST_F(ReactionPrompt, TheReactionBlinksFor32FramesThenCommitsItsCategory) {
    constexpr uint32_t kLabels = 0x80318400, kLabel = 0x80347000;
    // The label list is indexed by the cursor, so cursor 1 blinks the label at +4.
    mem().u32(0x80240870, kLabels).u32(kLabels + 4, kLabel).fill(kLabel, 0x40, 0);
    // Category 0xEE is a marker that must survive the blinking.
    mem().u8(menu_ + 0xA5, 1).u32(kPlayerSide + 0x38, 1u << 31).u8(kPlayerSide + 0x2D8, 0xEE);
    std::vector<uint8_t> shown;
    for (uint16_t n = 0; n < 32; ++n) {
        frame_count(n);
        run(ev::reaction_commit_state, menu_, kGathered);
        shown.push_back(mem().u8(kLabel + 0x22));
    }
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2D8), 0xEEu) << "32 frames of blinking first";
    // The label changes every four frames: it shows at 0 and 8 and is hidden at 4 and 31, where
    // bit 2 of the count is set.
    EXPECT_EQ(shown[0], 1u);
    EXPECT_EQ(shown[4], 0u);
    EXPECT_EQ(shown[8], 1u);
    EXPECT_EQ(shown[31], 0u);
    frame_count(32);
    run(ev::reaction_commit_state, menu_, kGathered);
    // Cursor 1 with bit 31 set gives 16; the cases below show it giving 15 without.
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2D8), 16u);
    EXPECT_EQ(state_of(menu_), ev::command_done_state);
    // The other cursors, with and without bit 31 and the stance.
    struct Case {
        uint8_t cursor;
        bool b31, stance;
        uint8_t category;
    };
    // Bit 31 comes first for cursors 0 to 2, and the stance changes cursor 0 from 13 to 14.
    // Cursors 5 and 200 fall back to 13, even with bit 31 set.
    const Case cases[] = {{0, true, false, 18}, {0, false, true, 14}, {0, false, false, 13}, {1, false, false, 15},
                          {2, true, false, 17}, {2, false, false, 14}, {5, false, false, 13}, {200, true, false, 13}};
    for (const Case& k : cases) {
        // The stance is written as 2 at bit 19 here and as 1 in the prompt's test, so either value
        // of the field counts as a stance.
        mem().u8(menu_ + 0xA5, k.cursor).u32(kPlayerSide + 0x38, k.b31 ? 1u << 31 : 0).u32(kPlayerSide + 0x30, k.stance ? 2u << 19 : 0);
        // The counter is still at 32, so each run commits at once.
        run(ev::reaction_commit_state, menu_, kGathered);
        EXPECT_EQ(mem().u8(kPlayerSide + 0x2D8), k.category) << int(k.cursor) << k.b31 << k.stance;
    }
    // Cursors 3 and 4 keep the category and take the move's row.
    mem().u8(menu_ + 0xA5, 3).u8(kPlayerSide + 0x2D9, 9).u8(kPlayerSide + 0x2D8, 7);
    run(ev::reaction_commit_state, menu_, kGathered);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2D8), 7u);
    // The move number 9 at +0x2D9 becomes the address of its 28-byte row, 0x8018439C.
    EXPECT_EQ(mem().u32(kPlayerSide + 0x2D4), 0x801842A0u + 28 * 9);
}

}  // namespace reaction_prompt_test
