// The effect objects' first states: the part each creates, the calls in order, the
// record's fields from the object's and the camera's, the next state; with no part the
// record is left alone (the snow flake ends); the capture overlay's heap buffer.
#include "tests/game/script_library/effect_fixture.h"

namespace library_effect_setup_test {

using gametest::EffectLibraryTest;
using gametest::Fake;
namespace v = game::script_library::vram;
namespace fx = game::script_library::fx;
namespace gv = game::vram;

// Each test plants fields in the object, runs one setup state with step(), then checks what the
// faked game calls received and what landed in the drawing record at kRec. Target fields are often
// planted with a value other than the expected one, so a store that goes missing shows up as a
// failure.
class EffectSetups : public EffectLibraryTest {
protected:
    // These two readers widen to uint32_t without sign extension, so a negative angle is compared
    // as its 16-bit pattern, such as 0xFD56, and not as a negative number.
    uint32_t byte(uint32_t at) { return mem().u8(at); }
    uint32_t half(uint32_t at) { return mem().u16(at); }
};

// The three offset bytes are signed: 0xFD becomes -3.0, 5 stays 5.0 and 0x80 becomes -128.0.
// Reading them as unsigned would give 253 and 128 instead.
TEST_F(EffectSetups, FollowSpriteTakesItsOffsetsColoursAndList) {
    mem().u8(kObject + 0x90, 0xFD).u8(kObject + 0x91, 5).u8(kObject + 0x92, 0x80);
    mem().u32(kObject + 0x94, 0x11223344).u32(kObject + 0xA4, 0x55667788).u32(kObject + 0x98, 0x801D8E60);
    // The 4 planted at 0x24 must survive: the setup ORs in 0x300 and leaves 0x304, while 0x777 at
    // 0x12 must be cleared to 0.
    mem().u32(kRec + 0x24, 0x4).u16(kRec + 0x12, 0x777);
    step(v::follow_sprite_setup_state);
    // The sequence matters as much as the arguments: the part is created and gathered before it is
    // animated and textured, and the state changes last, once the record has been filled.
    EXPECT_EQ(order(), (std::vector<uint32_t>{gv::part_create, gv::object_gather_parts, gv::set_part_animation,
                                              gv::kind_entry_address, gv::object_set_state}));
    EXPECT_EQ(part_create->calls()[0].a[1], 0x8038D89Cu);
    EXPECT_EQ(anim->calls()[0].a[2], 167u);
    EXPECT_EQ(entry->calls()[0].a[1], kRec + 0x40);
    EXPECT_EQ(entry->calls()[0].a[2], 732u);
    EXPECT_EQ(entry->calls()[0].a[3], 0u);
    EXPECT_EQ(rf(0x04), -3.0f);
    EXPECT_EQ(rf(0x08), 5.0f);
    EXPECT_EQ(rf(0x0C), -128.0f);
    EXPECT_EQ(half(kRec + 0x12), 0u);
    EXPECT_EQ(mem().u32(kRec + 0x48), 0x11223344u);
    EXPECT_EQ(mem().u32(kRec + 0x4C), 0x55667788u);
    EXPECT_EQ(mem().u32(kRec + 0x24), 0x304u);
    EXPECT_EQ(rf(0x18), 0.5f);
    EXPECT_EQ(rf(0x1C), 2.0f);
    EXPECT_EQ(rf(0x20), 1.0f);
    // The list address from the object's 0x98 is stored with 0x40000000 ORed in, so 0x801D8E60
    // becomes 0xC01D8E60.
    EXPECT_EQ(mem().u32(kRec + 0x30), 0xC01D8E60u);
    EXPECT_EQ(next_state(), v::follow_sprite_run_state);
}

// Both the list's first word and the write pointer start out wrong. The setup has to write the
// two-word list, 0xDF000000 then 0, and point the write pointer back at the list's start.
TEST_F(EffectSetups, ScreenFadeDrawsAnEmptyListInItsBuffer) {
    mem().u32(fx::kFadeList, 0x12345678).u32(fx::kFadeWritePointer, 0);
    step(v::screen_fade_setup_state);
    EXPECT_EQ(part_create->calls()[0].a[1], 0x801DA2D0u);
    EXPECT_EQ(mem().u32(fx::kFadeList), 0xDF000000u);
    EXPECT_EQ(mem().u32(fx::kFadeList + 4), 0u);
    EXPECT_EQ(mem().u32(fx::kFadeWritePointer), fx::kFadeList);
    EXPECT_EQ(mem().u32(kRec + 0x30), 0xC01DEF90u);
    EXPECT_EQ(next_state(), v::screen_fade_load_state);
}

// Degrees become record angles by multiplying with 4096 / 180: 90 gives 2048, 45 gives 1024 and
// -30 gives -682.67. The scale comes from the global at kSinkingScale and not from the object.
TEST_F(EffectSetups, SinkingModelTurnsByItsDegrees) {
    mem().f32(kObject + 0x90, 1.0f).f32(kObject + 0x94, 9.0f).f32(kObject + 0x98, -2.0f);
    mem().f32(kObject + 0x9C, 90.0f).f32(kObject + 0xA0, 45.0f).f32(kObject + 0xA4, -30.0f);
    mem().f32(fx::kSinkingScale, 0.75f);
    step(v::sinking_model_setup_state);
    EXPECT_EQ(part_create->calls()[0].a[1], 0x8038D88Cu);
    EXPECT_EQ(anim->calls()[0].a[2], 729u);
    EXPECT_EQ(anim->calls()[0].a[3], 8u);
    EXPECT_EQ(rf(0x08), 9.0f);
    EXPECT_EQ(half(kRec + 0x10), 2048u);
    EXPECT_EQ(half(kRec + 0x12), 1024u);
    // -682 as a 16-bit value is 0xFD56. Rounding to nearest would give -683, which is 0xFD55, so
    // this line fixes the direction of the conversion.
    EXPECT_EQ(half(kRec + 0x14), 0xFD56u) << "-682.67 truncated toward zero";
    EXPECT_EQ(rf(0x18), 0.75f);
    EXPECT_EQ(rf(0x20), 0.75f);
    EXPECT_EQ(next_state(), v::sinking_model_run_state);
}

// A slot holds a head word, two copies of the vertices and two copies of the list. The vertices
// take 24 words (0x60 bytes), at 0x008 and 0x068. The lists take 80 words (0x140 bytes), at 0x0C8
// and 0x208, so the four blocks follow each other without a gap.
TEST_F(EffectSetups, LinkStripBuildsBothHalvesOfItsSlot) {
    constexpr uint32_t B = fx::kStripBuffers + fx::kStripSlotBytes;  // slot 1
    // Numbering the source words lets the checks on the first and last word of a copy catch a
    // wrong length or a shifted start.
    for (uint32_t i = 0; i < 24; ++i) mem().u32(fx::kStripVertices + 4 * i, 0x7000 + i);
    for (uint32_t i = 0; i < 80; ++i) mem().u32(fx::kStripList + 4 * i, 0x9000 + i);
    // The head word starts at 1 so that its clearing can be seen. The object's half at 0xA0
    // selects slot 1, which places the buffer one kStripSlotBytes above the base.
    mem().u32(B, 1).u16(kObject + 0xA0, 1).f32(kObject + 0x9C, 90.0f).f32(fx::kStripScale, 0.1f);
    step(v::link_strip_setup_state);
    EXPECT_EQ(mem().u32(B), 0u);
    for (uint32_t v : {0x008u, 0x068u}) {
        EXPECT_EQ(mem().u32(B + v), 0x7000u);
        // Offset 92 is word 23, the last of the 24 vertex words.
        EXPECT_EQ(mem().u32(B + v + 92), 0x7000u + 23);
    }
    EXPECT_EQ(mem().u32(B + 0x0C8), 0x9000u);
    // Words 2 and 3 of each copied list are patched after the copy. Word 3 receives the address of
    // the vertices in the same half, B + 0x008 for the first list and B + 0x068 for the second, so
    // neither list draws from the other's vertices. Word 4 still holds its source value, 0x9004.
    EXPECT_EQ(mem().u32(B + 0x0C8 + 8), 0x0100600Cu);
    EXPECT_EQ(mem().u32(B + 0x0C8 + 12), B + 0x008);
    EXPECT_EQ(mem().u32(B + 0x0C8 + 16), 0x9004u);
    EXPECT_EQ(mem().u32(B + 0x208 + 12), B + 0x068);
    EXPECT_EQ(mem().u32(B + 0x208 + 316), 0x9000u + 79);
    EXPECT_EQ(part_create->calls()[0].a[1], 0x801DA4D4u);
    EXPECT_EQ(entry->calls()[0].a[2], 1122u);
    EXPECT_EQ(half(kRec + 0x12), 2048u);
    EXPECT_EQ(rf(0x1C), 0.1f);
    // The record starts with the first half's list.
    EXPECT_EQ(mem().u32(kRec + 0x28), B + 0x0C8);
    EXPECT_EQ(next_state(), v::link_strip_run_state);
}

// The slot number is checked before anything is made. With 0xFFFF no part is created and the state
// is not changed, so a bad slot neither writes outside memory nor takes a part from the pool.
TEST_F(EffectSetups, LinkStripWhoseSlotBufferLiesPastRdramBuildsNothing) {
    mem().u16(kObject + 0xA0, 0xFFFF);
    step(v::link_strip_setup_state);
    EXPECT_EQ(part_create->count(), 0u);
    EXPECT_EQ(set_state->count(), 0u);
}

// Sparkle and ember: one form, two rows.
TEST_F(EffectSetups, SparkleAndEmberFaceTheCameraHiddenWithTheirRandomSecondColour) {
    // One row per routine: the template and texture kind it must ask for, the state it goes to,
    // the factor on the object's scales, and the expected second colour.
    struct Case {
        uint32_t routine, tmpl, kind, next;
        float scale;
        uint8_t r, g, b;
    };
    // With the random state at 1 the first three draws are 0x5D, 0xE0 and 0x2F, each divided by
    // 255. The ember takes red as 93 / 255 * 95 + 160 = 194.6, cut to 194, and green as 224 / 255
    // * 160 = 140.5, cut to 140; its blue is fixed at 0. The rows use float arithmetic so that
    // truncation falls the same way as in the routine.
    const float u1 = 0x5D / 255.0f, u2 = 0xE0 / 255.0f, u3 = 0x2F / 255.0f;
    const Case cases[] = {
        {v::sparkle_setup_state, 0x801DA550, 1139, v::sparkle_run_state, 0.5f,
         static_cast<uint8_t>(u1 * 255.0f), static_cast<uint8_t>(u2 * 255.0f), static_cast<uint8_t>(u3 * 255.0f)},
        {v::ember_setup_state, 0x801DA594, 1140, v::ember_run_state, 1.0f,
         static_cast<uint8_t>(u1 * 95.0f + 160.0f), static_cast<uint8_t>(u2 * 160.0f), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        plant_effect();
        // The random state is seeded again for each row, so both routines draw the same three
        // units. The flag word at 0x24 starts as 0xFFFF0000 and must end as exactly 0x300: here it
        // is replaced, where the follow sprite ORs into it.
        mem().u32(fx::kRandomState, 1).u8(kPart + 0x22, 1).u32(kRec + 0x24, 0xFFFF0000).u32(kRec + 0x30, 0x1234);
        mem().u16(kRec, 0x55).u16(kRec + 0x2C, 0x66);
        mem().f32(kObject + 0x90, 1.0f).f32(kObject + 0x94, 2.0f).f32(kObject + 0x98, 3.0f);
        mem().f32(kObject + 0x9C, 2.0f).f32(kObject + 0xA0, 4.0f).f32(kObject + 0xA4, 6.0f);
        // These are the results the faked arctangent hands out, yaw first and pitch second. The
        // yaw is stored with 0x1000 added, 0x234 becoming 0x1234, and the pitch is stored
        // unchanged.
        angles = {0x234, 0x456};
        // The fake keeps its calls across both rows, so the checks below count from this mark.
        const std::size_t atan_calls = atan2->count();
        step(c.routine);
        EXPECT_EQ(part_create->calls().back().a[1], c.tmpl);
        EXPECT_EQ(entry->calls().back().a[2], c.kind);
        EXPECT_EQ(mem().u32(kRec + 0x28), 0x801D9908u);
        EXPECT_EQ(mem().u32(kRec + 0x30), 0u);
        EXPECT_EQ(half(kRec), 0u);
        EXPECT_EQ(half(kRec + 0x2C), 0u);
        EXPECT_EQ(rf(0x04), 1.0f);
        EXPECT_EQ(rf(0x0C), 3.0f);
        // Facing: dx 3, dz 4 for the yaw; dy 4 over sqrt(25) for the pitch.
        ASSERT_EQ(atan2->count(), atan_calls + 2);
        EXPECT_EQ(atan2->calls()[atan_calls].f12, 3.0f);
        EXPECT_EQ(atan2->calls()[atan_calls].f14, 4.0f);
        EXPECT_EQ(atan2->calls()[atan_calls + 1].f12, 4.0f);
        EXPECT_EQ(atan2->calls()[atan_calls + 1].f14, 5.0f);
        EXPECT_EQ(half(kRec + 0x12), 0x1234u);
        EXPECT_EQ(half(kRec + 0x10), 0x0456u);
        EXPECT_EQ(mem().u32(kRec + 0x24), 0x300u);
        EXPECT_EQ(mem().u32(kRec + 0x48), 0xFFFFFFFFu);
        // The part starts hidden: its byte at 0x22 was planted as 1 and must be cleared.
        EXPECT_EQ(byte(kPart + 0x22), 0u);
        // The object's own scale is multiplied by the routine's factor: 2 and 6 give 1 and 3 for
        // the sparkle, and stay 2 and 6 for the ember.
        EXPECT_EQ(rf(0x18), 2.0f * c.scale);
        EXPECT_EQ(rf(0x20), 6.0f * c.scale);
        EXPECT_EQ(byte(kRec + 0x4C), c.r);
        EXPECT_EQ(byte(kRec + 0x4D), c.g);
        EXPECT_EQ(byte(kRec + 0x4E), c.b);
        EXPECT_EQ(byte(kRec + 0x4F), 255u);
        EXPECT_EQ(next_state(), c.next);
    }
}

TEST_F(EffectSetups, FlipbookSpriteAlphaFractionBubbleAndTripleModel) {
    mem().f32(kObject + 0x9C, 1.5f).f32(kObject + 0xA8, 0.5f).u32(kRec + 0x24, 0x4);
    step(v::flipbook_sprite_b_setup_state);
    EXPECT_EQ(part_create->calls().back().a[1], 0x801DA950u);
    EXPECT_EQ(entry->calls().back().a[2], 733u);
    EXPECT_EQ(mem().u32(kRec + 0x28), 0x801D9908u);
    EXPECT_EQ(rf(0x18), 1.5f);
    EXPECT_EQ(mem().u32(kRec + 0x24), 0x304u);
    EXPECT_EQ(mem().u32(kRec + 0x48), 0xFFFFFF7Fu) << "alpha trunc(0.5 * 255) = 127";
    EXPECT_EQ(mem().u32(kRec + 0x4C), 0xFFFFFFFFu);
    EXPECT_EQ(next_state(), v::flipbook_sprite_b_run_state);

    // The effect is planted afresh for the next routine, but the fakes keep their earlier calls,
    // which is why this test reads the last call with back().
    plant_effect();
    mem().f32(kObject + 0x90, 4.0f).f32(kObject + 0x94, 5.0f).f32(kObject + 0x98, 6.0f);
    step(v::bubble_setup_state);
    EXPECT_EQ(part_create->calls().back().a[1], 0x801DA9F0u);
    EXPECT_EQ(rf(0x08), 5.0f);
    EXPECT_EQ(next_state(), v::bubble_run_state);

    // The triple model's first state creates no part and just moves on, so the part count must not
    // change.
    const std::size_t parts = part_create->count();
    step(v::triple_model_setup_state);
    EXPECT_EQ(part_create->count(), parts);
    EXPECT_EQ(next_state(), v::triple_model_run_state);
}

// The position is relative to the snowfall record and scaled by its 2.0 at 0x0C: x is 10 + 1.5 * 2
// = 13 and z is 20 - 1 * 2 = 18. The height, 7, is taken from the object as it is.
TEST_F(EffectSetups, SnowFlakeStandsInTheSnowfallRecordOrEndsWithoutAPart) {
    mem().f32(fx::kSnowRecord, 10.0f).f32(fx::kSnowRecord + 8, 20.0f).f32(fx::kSnowRecord + 0x0C, 2.0f);
    mem().f32(fx::kSnowRecord + 0x14, 0.3f);
    mem().f32(kObject + 0x90, 1.5f).f32(kObject + 0x94, 7.0f).f32(kObject + 0x98, -1.0f).u32(kRec + 0x24, 0xF0F0);
    step(v::snow_flake_setup_state);
    EXPECT_EQ(part_create->calls()[0].a[1], 0x8038D89Cu);
    EXPECT_EQ(anim->calls()[0].a[2], 167u);
    EXPECT_EQ(entry->calls()[0].a[2], 168u);
    EXPECT_EQ(rf(0x04), 13.0f);
    EXPECT_EQ(rf(0x08), 7.0f);
    EXPECT_EQ(rf(0x0C), 18.0f);
    EXPECT_EQ(mem().u32(kRec + 0x48), 0xFFFFFF80u);
    // The planted 0xF0F0 must vanish completely, so the flag word is assigned and not ORed.
    EXPECT_EQ(mem().u32(kRec + 0x24), 0x100u);
    EXPECT_EQ(rf(0x1C), 0.3f);
    EXPECT_EQ(mem().u32(kRec + 0x30), 0xC01D8E60u);
    EXPECT_EQ(next_state(), v::snow_flake_fall_state);

    plant_effect();
    part_pool_empty = true;
    // Without this the order list would still hold the first flake's calls and could not be
    // compared with the short failure path.
    clear_order();
    step(v::snow_flake_setup_state);
    EXPECT_EQ(order(), (std::vector<uint32_t>{gv::part_create, gv::object_destroy}));
    EXPECT_EQ(destroy->calls()[0].a[0], kObject);
}

// The snow flake is left out because it destroys its object when no part is free, and the triple
// model because it asks for no part. The routines listed here must keep both object and state, so
// the same setup can run again.
TEST_F(EffectSetups, WithoutAPartNoSetUpWritesAndTheStateStays) {
    part_pool_empty = true;
    for (uint32_t routine : {v::follow_sprite_setup_state, v::screen_fade_setup_state, v::sinking_model_setup_state,
                             v::link_strip_setup_state, v::sparkle_setup_state, v::ember_setup_state,
                             v::flipbook_sprite_b_setup_state, v::bubble_setup_state}) {
        SCOPED_TRACE(routine);
        // The pattern 0xA5 over the record's 0x50 bytes exposes a stray store of any other value,
        // including zero. The first gathered slot is cleared so that no part from an earlier plant
        // is found.
        mem().fill(kRec, 0x50, 0xA5);
        mem().u32(kGathered, 0);
        step(routine);
        EXPECT_EQ(mem().bytes(kRec, 0x50), std::vector<uint8_t>(0x50, 0xA5));
        EXPECT_EQ(set_state->count(), 0u);
        EXPECT_EQ(destroy->count(), 0u);
    }
}

// Two frames are played: the first gets no buffer at high resolution, the second gets one at low
// resolution. The sizes asked for are 0x3360 and 0xCD8, exactly a quarter of the first.
TEST_F(EffectSetups, CaptureOverlayBuildsInAHeapBufferOrWaitsForOne) {
    bool high = true;
    uint32_t buffer = 0;
    neighbour(gv::is_high_resolution, [&](uint8_t*, vuderu_context* c) { c->r2 = high ? 1 : 0; });
    // The lambda holds buffer by reference, so assigning it later changes what the next allocation
    // returns. The int32_t cast makes a 0x80... address negative, so it is sign-extended if the
    // register is wider than 32 bits.
    Fake& alloc = neighbour(gv::heap_alloc, [&](uint8_t*, vuderu_context* c) { c->r2 = static_cast<int32_t>(buffer); });
    mem().u32(fx::kCaptureList, 0x77).u32(fx::kCaptureWritePointer, 0x88);
    step(v::screen_capture_build_state);
    EXPECT_EQ(alloc.calls()[0].a[0], 0x3360u);
    // After a failed allocation both pointers must keep their old values, so the list pointer is
    // stored only once a buffer exists.
    EXPECT_EQ(mem().u32(fx::kCaptureList), 0x77u);
    EXPECT_EQ(mem().u32(fx::kCaptureWritePointer), 0x88u);
    EXPECT_EQ(set_state->count(), 0u) << "no buffer: the state stays for the next frame";

    high = false;
    buffer = 0x80660000;
    // The planted word proves that the list's first word is written into the new buffer itself.
    mem().u32(buffer, 0x12345678);
    step(v::screen_capture_build_state);
    EXPECT_EQ(alloc.calls()[1].a[0], 0xCD8u);
    EXPECT_EQ(mem().u32(fx::kCaptureList), buffer);
    EXPECT_EQ(mem().u32(fx::kCaptureWritePointer), buffer);
    EXPECT_EQ(mem().u32(buffer), 0xDF000000u);
    EXPECT_EQ(next_state(), v::screen_capture_show_state);
}

}  // namespace library_effect_setup_test
