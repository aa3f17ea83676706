// The sequence input routines: slot and flag tests, the move mapping's second
// choice column, availability (only 1 counts), the commit, the frame sprites
// and the failure message's fade-out.
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "tests/game/encounter/encounter_fixture.h"

namespace sequence_input_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;

// Base of the record the sequence routines read. The four choice bytes sit at +0x1B to +0x1E, and
// the absolute addresses in the tests below fall in it too: 0x80240884 is +0x04, 0x802408A4 is
// +0x24 and 0x802408B8 is +0x38.
constexpr uint32_t kRecord = 0x80240880;

class SequenceInput : public gametest::EncounterTest {
protected:
    SequenceInput() {
        menu_ = run(game::vram::object_create, object_template(2, 0x70800000, 0x100));
        // The commit gets the menu and no side, so it finds the side record to write through this
        // pointer.
        mem().u32(menu_ + 0x98, kPlayerSide);
        // The lookup: a move id from the four bytes, as the field extras' table would give it.
        lookup_ = &fake(enc::callee::menu_position_to_move).does([](uint8_t*, vuderu_context* c) {
            // The weights 16, 4, 1 and 8 keep ids easy to work out by hand, but they are not
            // unique: column 2 and a fourth choice of 1 both add 8. That is why the column is also
            // checked from the recorded argument.
            c->r2 = (c->r4 & 0xFF) * 16 + (c->r5 & 0xFF) * 4 + (c->r6 & 0xFF) + (c->r7 & 0xFF) * 8;
        });
    }
    void choices(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
        mem().u8(kRecord + 0x1B, a).u8(kRecord + 0x1C, b).u8(kRecord + 0x1D, c).u8(kRecord + 0x1E, d);
    }
    uint32_t menu_ = 0;
    gametest::Fake* lookup_ = nullptr;
};

TEST_F(SequenceInput, TheSecondChoiceColumnAndTheMove) {
    // The pairs fit (second - 1) / 2 with truncation toward zero: 3 and 4 give 1, 5 gives 2, and
    // an unset 0 gives -1 / 2 = 0, the first column.
    const std::pair<uint8_t, uint32_t> seconds[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {0, 0}};
    auto& category = fake(enc::callee::move_category_set);
    for (auto [second, column] : seconds) {
        choices(1, second, 2, 1);
        run(ev::sequence_commit_state, menu_, 0);
        EXPECT_EQ(lookup_->calls().back().a[1], column) << int(second);
        // The id for choices (1, second, 2, 1). A second choice of 3 maps to column 1, so m = 16 +
        // 4 + 2 + 8 = 30, and the commit must store both that byte and the address of row 30.
        const uint32_t m = 16 + 4 * column + 2 + 8;
        EXPECT_EQ(mem().u8(kPlayerSide + 0x2D9), m);
        EXPECT_EQ(mem().u32(kPlayerSide + 0x2D4), enc::kMoveRows + enc::kMoveRowSize * m);
        EXPECT_EQ(category.calls().back().a[0], kPlayerSide);
        EXPECT_EQ(state_of(menu_), ev::command_done_state);
    }
}

TEST_F(SequenceInput, OnlyAnEntryOf1MakesTheMoveAvailable) {
    choices(0, 1, 1, 0);
    const uint32_t m = 1;  // the lookup of (0, 0, 1, fourth 0)
    for (auto [entry, available] : {std::pair{1, 1u}, std::pair{0, 0u}, std::pair{2, 0u}, std::pair{255, 0u}}) {
        // Move entries are 6 bytes apart from +0xA8, so move 1 has its availability byte at +0xAE.
        // The values 2 and 255 show that being nonzero is not enough.
        mem().u8(kPlayerSide + 0xA8 + 6 * m, static_cast<uint8_t>(entry));
        // The fourth choice comes from the argument here, not from the record. 0x100 has a low
        // byte of 0, so passing it on unmasked would fail the a[3] check.
        EXPECT_EQ(run(ev::sequence_move_available, menu_, 0x100), available) << entry;
        EXPECT_EQ(lookup_->calls().back().a[3], 0u) << "the fourth choice's low byte";
    }
}

TEST_F(SequenceInput, SlotAndFlagTests) {
    // One byte per slot from 0x802408B8. Index 0x102 is cut to its low byte 2, whose value 7 must
    // come back as plain 1.
    mem().u8(0x802408B8, 0).u8(0x802408B9, 1).u8(0x802408BA, 7);
    EXPECT_EQ(run(ev::sequence_slot_enabled, 0), 0u);
    EXPECT_EQ(run(ev::sequence_slot_enabled, 1), 1u);
    EXPECT_EQ(run(ev::sequence_slot_enabled, 0x102), 1u);
    // Flags are reached through a pointer table and numbered from 1: number 1 uses the pointer at
    // 0x802408A4, number 2 the next one. The byte pointed at decides, and 3 is returned as 1.
    mem().u32(0x802408A4, 0x80330010).u32(0x802408A8, 0x80330011).u8(0x80330010, 0).u8(0x80330011, 3);
    EXPECT_EQ(run(ev::sequence_flag_test, 1), 0u);
    EXPECT_EQ(run(ev::sequence_flag_test, 2), 1u);
}

TEST_F(SequenceInput, TheTwoFrameSpritesOfKind521) {
    std::vector<uint32_t> made, kinds;
    auto& create = fake(game::vram::create_kind_part).does([&](uint8_t* r, vuderu_context* c) {
        // Arguments past the fourth lie on the caller's stack from sp + 0x10, so words 6 and 7
        // there are the kind and the entry, packed here into one value for comparing.
        const uint32_t sp = static_cast<uint32_t>(c->r29);
        kinds.push_back(vuderu::load_u32(r, sp + 0x10 + 4 * 6) << 16 | vuderu::load_u32(r, sp + 0x10 + 4 * 7));
        const uint32_t p = 0x80342000 + 0x40 * static_cast<uint32_t>(made.size());
        made.push_back(p);
        // The size already includes this part, so the first sprite goes to index 1 of the gathered
        // list and the second to index 2, just where the faked gather result of 1 points.
        vuderu::store_u32(r, 0x8008DA88 + 4 * (1 + static_cast<uint32_t>(made.size()) - 1), p);
        c->r2 = 0;
    });
    auto& colours = fake(game::vram::set_last_part_colors);
    fake(game::vram::object_gather_parts).returns({1});
    run(ev::sequence_frames_create, menu_);
    ASSERT_EQ(create.count(), 2u);
    EXPECT_EQ(create.calls()[0].a[2], 0xE6u);
    EXPECT_EQ(create.calls()[0].a[3], 46u);
    EXPECT_EQ(create.calls()[0].stack[0], 112u);
    EXPECT_EQ(create.calls()[0].stack[3], 8u);
    EXPECT_EQ(kinds, (std::vector<uint32_t>{521u << 16 | 6, 521u << 16 | 6})) << "kind 521, entry 6";
    EXPECT_EQ(create.calls()[1].a[3], 266u);
    EXPECT_EQ(create.calls()[1].stack[3], 0u);
    EXPECT_EQ(colours.count(), 2u);
    EXPECT_EQ(colours.calls()[0].a[1], 26u);
    EXPECT_EQ(mem().u32(0x80240884), made[0]) << "gathered part n, the first new sprite";
}

TEST_F(SequenceInput, TheMessageFadesOutIn10FramesAndClosesItsSlot) {
    const uint32_t o = menu_, part = 0x80343000;
    // The part's +0x30 points to its data, placed at +0x40 of the same block. Byte +0x0B of that
    // data is the level that fades from 255.
    mem().fill(part, 0x80, 0).u32(part + 0x30, part + 0x40).u8(part + 0x40 + 0x0B, 255).u32(o + game::kernel::obj::first_part, part);
    mem().u32(0x8023E544, o);
    auto& pulse = fake(game::vram::pulse_part_colors);
    auto& close = fake(game::vram::close_slot_object);
    auto& destroy = fake(game::vram::object_destroy);
    int updates = 0;
    // The faked destroy only records its call, so the object can be used again below. The limit of
    // 30 keeps a fade that never ends from hanging the test.
    while (destroy.count() == 0 && updates < 30) {
        run(ev::pulse_fade_out_state, o);
        ++updates;
    }
    EXPECT_EQ(updates, 11) << "255 lasts 10 frames, the eleventh update ends it";
    EXPECT_EQ(pulse.calls()[0].a[1], 0x300u);
    EXPECT_EQ(pulse.calls()[0].stack[2], 0x21u);
    EXPECT_EQ(close.calls().at(0).a[0], 4u);
    EXPECT_EQ(mem().u32(0x8023E544), 0u);
    // Without a part the message goes at once.
    mem().u32(o + game::kernel::obj::first_part, 0).u32(0x8023E544, o);
    run(ev::pulse_fade_out_state, o);
    EXPECT_EQ(destroy.count(), 2u);
    // Still 11: the pulse ran on each of the eleven fading updates, the last included, but not on
    // the update without a part.
    EXPECT_EQ(pulse.count(), 11u);
}

}  // namespace sequence_input_test
