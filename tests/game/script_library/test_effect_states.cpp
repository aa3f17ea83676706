// The effect objects' running states: texture entries by counter, frame by frame, and
// the frame each ends in; the sinking and flying motions; the capture overlay's fade and
// end; the tracked effects ending with their flag.
#include "tests/game/script_library/effect_fixture.h"

namespace library_effect_state_test {

using gametest::EffectLibraryTest;
using gametest::Fake;
namespace v = game::script_library::vram;
namespace fx = game::script_library::fx;

// The entry shown in a frame (-1: no texture) and whether the object was destroyed.
struct Frame {
    // The number is the place in the planted table, after the offset of 100 has been taken off.
    int entry;
    bool ended;
};

// These tests call one running state again and again on the same object, so its counters carry
// over from frame to frame as they would in play.
class EffectStates : public EffectLibraryTest {
protected:
    // Entry numbers 100 + i at the table.
    void plant_table(uint32_t table, uint32_t n) {
        // Starting at 100 keeps a real entry apart from an untouched zero word; frames() subtracts
        // the 100 again.
        for (uint32_t i = 0; i < n; ++i) mem().u32(table + 4 * i, 100 + i);
    }
    // The frames of `count` calls.
    std::vector<Frame> frames(uint32_t routine, int count, uint32_t kind) {
        std::vector<Frame> out;
        for (int i = 0; i < count; ++i) {
            // The fakes count over the whole test, so a texture or a destruction belongs to this
            // frame only if its count grew during the step. The kind is compared just when a
            // texture was looked up, so its value does not matter for states that show none.
            const std::size_t e = entry->count(), d = destroy->count();
            step(routine);
            Frame f{-1, destroy->count() > d};
            if (entry->count() > e) {
                EXPECT_EQ(entry->calls().back().a[1], kRec + 0x40);
                EXPECT_EQ(entry->calls().back().a[2], kind);
                f.entry = static_cast<int>(entry->calls().back().a[3]) - 100;
            }
            out.push_back(f);
        }
        return out;
    }
};

std::vector<int> entries(const std::vector<Frame>& fs) {
    std::vector<int> out;
    for (const auto& f : fs) out.push_back(f.entry);
    return out;
}
// Gives the first frame that destroyed the object, counted from 0, or -1 if none did.
int ended_at(const std::vector<Frame>& fs) {
    for (std::size_t i = 0; i < fs.size(); ++i)
        if (fs[i].ended) return static_cast<int>(i);
    return -1;
}

TEST_F(EffectStates, PointSpritesRunTheirTableOverTheFramesAndEndPastThem) {
    plant_table(fx::kPointSpriteEntries, 16);
    // With 4 frames and a scale of 8, the entry is counter / 4 * 8: 0, 2, 4, 6, 8. The counter has
    // to pass 4, so the sprite is shown five times and ends in the fifth call.
    mem().f32(fx::kPointSpriteScale, 8.0f).u16(kObject + 0xA0, 4);
    const auto point = frames(v::point_sprite_run_state, 5, 168);
    EXPECT_EQ(entries(point), (std::vector<int>{0, 2, 4, 6, 8}));
    EXPECT_EQ(ended_at(point), 4) << "destroyed once the counter passes the frames";
    // Both routines count at 0x9C, so it must go back to 0 before the second one runs.
    mem().u16(kObject + 0x9C, 0);
    const auto shared = frames(v::shared_point_sprite_run_state, 5, 170);
    EXPECT_EQ(entries(shared), (std::vector<int>{-1, -1, -1, -1, -1})) << "its texture table is not known";
    EXPECT_EQ(ended_at(shared), 4);
}

TEST_F(EffectStates, EffectModelRunsTwentyEntriesAndEndsAtItsFrames) {
    plant_table(fx::kEffectModelEntries, 20);
    // Ten frames over twenty entries show every second entry. This state ends as soon as the
    // counter reaches its frames, in the tenth call, and not one call later as the point sprites
    // do.
    mem().u16(kObject + 0xA8, 10);
    const auto fs = frames(v::effect_model_run_state, 10, 733);
    EXPECT_EQ(entries(fs), (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
    EXPECT_EQ(ended_at(fs), 9);
    // No frames: 0 / 0 converts to the invalid result, 0x7FFFFFFF mod 20 = 7; ended at once.
    mem().u16(kObject + 0xA8, 0).u16(kObject + 0xB0, 0);
    const auto none = frames(v::effect_model_run_state, 1, 733);
    EXPECT_EQ(none[0].entry, 7);
    EXPECT_TRUE(none[0].ended);
}

// The height falls from 8 to 0 over 4 frames, 2 a frame, and the frame that shows 0 is also the
// one that ends it.
TEST_F(EffectStates, SinkingModelSinksLinearlyAndEndsPastItsFrames) {
    mem().f32(kObject + 0x94, 8.0f).u16(kObject + 0xAC, 4);
    std::vector<float> ys;
    int ended = -1;
    // The limit of six keeps the loop finite should the object never be destroyed.
    for (int i = 0; i < 6 && ended < 0; ++i) {
        step(v::sinking_model_run_state);
        ys.push_back(rf(0x08));
        if (destroy->count()) ended = i;
    }
    EXPECT_EQ(ys, (std::vector<float>{8.0f, 6.0f, 4.0f, 2.0f, 0.0f}));
    EXPECT_EQ(ended, 4);
}

TEST_F(EffectStates, MappedModelCyclesItsStylesEntriesAndEndsAfterItsLoops) {
    for (uint32_t s = 0; s < 3; ++s) plant_table(fx::kMappedEntries[s], 3);
    // Style 2 with two loops. A loop takes four frames, entries 0, 1, 2 and then 0 again, so two
    // loops end in the eighth call and the loop count at 0xA9 stands at 2.
    mem().u8(kObject + 0xA8, 2).u8(kObject + 0xAA, 2);
    const auto fs = frames(v::effect_model_mapped_run_state, 8, 1085);
    EXPECT_EQ(entries(fs), (std::vector<int>{0, 1, 2, 0, 0, 1, 2, 0}));
    EXPECT_EQ(ended_at(fs), 7);
    EXPECT_EQ(mem().u8(kObject + 0xA9), 2u);
    plant_effect();
    // Style 3 has no table and must show no texture. Nine loops keep the object alive through the
    // two frames tried.
    mem().u8(kObject + 0xA8, 3).u8(kObject + 0xAA, 9);
    EXPECT_EQ(entries(frames(v::effect_model_mapped_run_state, 2, 0)), (std::vector<int>{-1, -1}));
}

// The alpha is twice the level, written before the step is taken off: levels 10, 6 and 2 give 20,
// 12 and 4. The third subtraction leaves -2, and that negative level is what hides the part,
// clears the halves and moves to the release state.
TEST_F(EffectStates, CaptureOverlayFadesThenHidesAndEnds) {
    mem().f32(fx::kCaptureLevel, 10.0f).f32(fx::kCaptureStep, 4.0f).u8(kPart + 0x22, 1);
    mem().u16(fx::kKernelHalfA, 2).u16(fx::kKernelHalfB, 1).u16(kObject + 0x90, 5);
    std::vector<uint32_t> alphas;
    for (int i = 0; i < 3; ++i) {
        step(v::screen_capture_fade_state);
        alphas.push_back(mem().u8(kRec + 0x4B));
        if (i < 2) {
            EXPECT_EQ(set_state->count(), 0u);
        }
    }
    EXPECT_EQ(alphas, (std::vector<uint32_t>{20, 12, 4}));
    EXPECT_EQ(f32(fx::kCaptureLevel), -2.0f);
    EXPECT_EQ(mem().u8(kPart + 0x22), 0u);
    EXPECT_EQ(mem().u16(fx::kKernelHalfA), 0u);
    EXPECT_EQ(mem().u16(fx::kKernelHalfB), 0u);
    EXPECT_EQ(mem().u16(kObject + 0x90), 0u);
    EXPECT_EQ(next_state(), v::screen_capture_release_state);

    mem().u32(fx::kCaptureRunning, 1);
    step(v::screen_capture_end_state);
    EXPECT_EQ(mem().u32(fx::kCaptureRunning), 0u);
    ASSERT_EQ(destroy->count(), 1u);
    EXPECT_EQ(destroy->calls()[0].a[0], kObject);
}

TEST_F(EffectStates, TrackedEffectsRunWhileTheirFlagIsSet) {
    plant_table(fx::kTrackedEntriesB, 40);
    struct Case {
        uint32_t routine, flags;
        bool textured;
    };
    for (const Case& c : {Case{v::tracked_effect_a_run_state, fx::kTrackedFlagsA, false},
                          Case{v::tracked_effect_b_run_state, fx::kTrackedFlagsB, true}}) {
        SCOPED_TRACE(c.routine);
        plant_effect();
        // The byte at 0xB0 is the index that selects the flag word, here number 6. The step
        // counter starts at 38 so that three frames cross the end of the 40 entries: 38, 39, 0.
        mem().u8(kObject + 0xB0, 6).u32(c.flags + 4 * 6, 1).u8(kObject + 0xB3, 38);
        const auto fs = frames(c.routine, 3, 733);
        const std::vector<int> want = c.textured ? std::vector<int>{38, 39, 0} : std::vector<int>{-1, -1, -1};
        EXPECT_EQ(entries(fs), want);
        EXPECT_EQ(ended_at(fs), -1);
        // The flag is tested before the texture, so the frame that finds it cleared ends the
        // effect without showing an entry.
        mem().u32(c.flags + 4 * 6, 0);
        const auto last = frames(c.routine, 1, 733);
        EXPECT_TRUE(last[0].ended);
        EXPECT_EQ(last[0].entry, -1);
    }
    // The step counter is a byte: 255 shows entry 15 and wraps to 0.
    plant_effect();
    mem().u8(kObject + 0xB0, 6).u32(fx::kTrackedFlagsB + 4 * 6, 1).u8(kObject + 0xB3, 255);
    EXPECT_EQ(entries(frames(v::tracked_effect_b_run_state, 2, 733)), (std::vector<int>{15, 0}));
}

TEST_F(EffectStates, OtherFlipbookSpriteFacesTheCameraForItsLife) {
    mem().u16(kObject + 0xB2, 2);
    // Two results for each of the three frames. The first of a pair is the yaw, stored with 0x1000
    // added, so 0x10 ends up as 0x1010.
    angles = {0x10, 0x20, 0x10, 0x20, 0x10, 0x20};
    const auto fs = frames(v::flipbook_sprite_c_run_state, 3, 0);
    EXPECT_EQ(ended_at(fs), 2) << "destroyed when its life is below the new counter";
    EXPECT_EQ(atan2->count(), 6u);
    EXPECT_EQ(mem().u16(kRec + 0x12), 0x1010u);
}

// The flight is entered at counter 4 with a life of 10, so the position has to follow from the
// object's fields and the counter, without the earlier frames having run. One step moves the
// counter to 5, still short of the life, and the piece is kept.
TEST_F(EffectStates, DebrisPieceFliesItsArcFrameByFrame) {
    mem().f32(kObject + 0x90, 0.0f).f32(kObject + 0x94, 0.0f).f32(kObject + 0x98, 10.0f).f32(kObject + 0x9C, 20.0f);
    mem().f32(kObject + 0xA0, 1.0f).f32(kObject + 0xA4, 2.0f).f32(kObject + 0xA8, 0.5f);
    mem().u16(kObject + 0xB0, 4).u16(kObject + 0xB2, 10);
    step(v::debris_piece_run_state);
    EXPECT_EQ(rf(0x04), 4.0f);
    EXPECT_EQ(rf(0x0C), 8.0f);
    EXPECT_EQ(rf(0x08), 5.0f);
    EXPECT_EQ(mem().u16(kObject + 0xB0), 5u);
    EXPECT_EQ(atan2->count(), 2u) << "it faces the camera";
    EXPECT_EQ(destroy->count(), 0u);
}

}  // namespace library_effect_state_test
