// The start-up splash screen: its two sequences' timing, START after the input
// delay, the display list of the visible pictures in the one buffer, and the
// hand-over to the main segment's next object.
#include <algorithm>
#include <vector>

#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/screen_module/screen_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// Runs the splash routines frame by frame on emulated memory, with the kernel, sound and video
// calls around them faked. splash_start has to come first: it sets up the buffer and resets the
// phases, and splash_run then moves both sequences on and rebuilds the display list. The tests
// read the phases, alphas and visibility straight from the module's variables and decode the list
// from its buffer. The end of the screen shows as a call to the faked object_replace, which
// run_until_replaced waits for.
class SplashScreen : public ScreenTest {
protected:
    static constexpr uint32_t kPart = 0x80310000, kPartState = 0x80310100;

    SplashScreen() {
        // The screen's part as the kernel would make it, gathered for the start.
        fake(game::vram::part_create);
        fake(game::vram::object_gather_parts);
        // The routines that would create and gather the part are faked, so the first gathered
        // entry and the part's state pointer are planted by hand for splash_start to find.
        mem().u32(game::kernel::kGatheredParts, kPart).u32(kPart + game::kernel::part::state, kPartState);
        replace_ = &fake(game::vram::object_replace);
        pacing_ = &fake(game::vram::set_frame_pacing);
        sounds_ = &fake(game::vram::sound_play_twin);
        features_ = &fake(game::sdk::osViSetSpecialFeatures);
        high_ = &fake(game::vram::is_high_resolution);
        object_ = run(game::vram::object_create, object_template(0, 0x70000000, 0x100));
        // Every picture: one 32 x 16 block drawn as one rectangle.
        for (const auto& p : {sm::kLinkPicture, sm::kFirstPicture, sm::kSecondPicture}) {
            mem().u16(p.blocks, 32).u16(p.blocks + 2, 16).u32(p.blocks + 8, p.blocks + 0x100);
            // In a rectangle's first byte 0x10 asks for a block load and 0x80 ends the list, so
            // 0x90 is a list of one rectangle with its own block.
            mem().u8(p.rectangles, 0x90).u8(p.rectangles + 1, 32).u8(p.rectangles + 2, 16);
            mem().u16(p.rectangles + 4, 10).u16(p.rectangles + 6, 20).u16(p.rectangles + 8, 0).u16(p.rectangles + 10, 0);
        }
    }

    void start() { run(sm::vram::splash_start, object_, game::kernel::kGatheredParts); }
    // Frames of `splash_run` until the hand-over (at most `limit`), pressing
    // START in the frames listed; the frame of the hand-over, 0 if none.
    uint32_t run_until_replaced(std::vector<uint32_t> start_frames = {}, uint32_t limit = 600) {
        for (uint32_t frame = 1; frame <= limit; ++frame) {
            // The buttons are set anew in every frame, so a listed press lasts one frame. 0x1000
            // is the START bit.
            press(std::find(start_frames.begin(), start_frames.end(), frame) != start_frames.end() ? 0x1000 : 0);
            run(sm::vram::splash_run, object_);
            if (replace_->count() != 0) return frame;
        }
        return 0;
    }
    void frames(uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) run(sm::vram::splash_run, object_);
    }
    int32_t first_phase() { return static_cast<int32_t>(mem().u32(sm::kFirstPhase)); }
    int32_t second_phase() { return static_cast<int32_t>(mem().u32(sm::kSecondPhase)); }
    uint32_t buffer() { return mem().u32(sm::kBuffer); }
    // The display list's commands from the buffer to its G_ENDDL.
    std::vector<std::pair<uint32_t, uint32_t>> list() {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        // A list that lacks its G_ENDDL stops at the end of the buffer, so a test then fails on
        // the contents instead of reading on.
        for (uint32_t a = buffer(); a < buffer() + sm::kBufferBytes; a += 8) {
            out.emplace_back(mem().u32(a), mem().u32(a + 4));
            if (out.back().first == 0xDF000000) break;
        }
        return out;
    }
    std::vector<uint32_t> prim_alphas() {
        std::vector<uint32_t> alphas;
        // 0xFA000000 sets the primitive colour, with alpha in the lowest byte. A picture sends it
        // once, so this gives one alpha per drawn picture, bottom one first.
        for (const auto& [w0, w1] : list())
            if (w0 == 0xFA000000) alphas.push_back(w1 & 0xFF);
        return alphas;
    }

    uint32_t object_ = 0;
    Fake *replace_ = nullptr, *pacing_ = nullptr, *sounds_ = nullptr, *features_ = nullptr, *high_ = nullptr;
};

TEST_F(SplashScreen, StartSetsUpThePartTheVariablesAndAFirstList) {
    // Leftover values from an earlier showing, so the zeros and the 20 expected below can only
    // come from splash_start.
    mem().u8(sm::kDone, 1).u32(sm::kInputDelay, 3).u32(sm::kFirstPhase, 2).u32(sm::kSecondPhase, 4);
    start();
    EXPECT_EQ(mem().u32(kPartState + 0x28), buffer() | 0x40000000);
    EXPECT_EQ(mem().u16(kPartState), 0);
    EXPECT_EQ(mem().u16(kPart + game::kernel::part::layers), 2);
    ASSERT_EQ(features_->count(), 1u);
    EXPECT_EQ(features_->calls()[0].a[0], 6u);
    EXPECT_EQ(sounds_->count(), 1u);
    EXPECT_EQ(mem().u8(sm::kDone), 0);
    EXPECT_EQ(mem().u32(sm::kInputDelay), 20u);
    EXPECT_EQ(first_phase(), 0);
    EXPECT_EQ(second_phase(), 0);
    EXPECT_EQ(mem().u32(buffer()), 0xDF000000u);  // the first list: nothing visible yet
    EXPECT_EQ(state_of(object_), sm::vram::splash_run);
}

TEST_F(SplashScreen, WithoutInputTheSequencesRunTheirFramesAndTheScreenEndsInFrame417) {
    start();
    struct Step {
        uint32_t frames;  // run this many more frames, then expect
        int32_t first, second;
    };
    // Most pairs of steps run to the last frame before a phase change and then one frame across
    // it. The first picture holds from frame 21, fades from 190 and is done at 218, where the
    // second one starts; that one holds from 298, fades from 395 and is done at 416. Its fade-out
    // takes 12 a frame from 255: 15 is left after 20 frames and 3 after 21, which is below 10.
    const Step steps[] = {{20, 0, 0}, {1, 1, 0},  {168, 1, 0}, {1, 2, 0},  {27, 2, 0}, {1, 3, 1},
                          {79, 3, 1}, {1, 3, 2},  {96, 3, 2},  {1, 3, 3},  {20, 3, 3}, {1, 3, 4}};
    uint32_t at = 0;
    for (const Step& s : steps) {
        frames(s.frames);
        at += s.frames;
        EXPECT_EQ(first_phase(), s.first) << "frame " << at;
        EXPECT_EQ(second_phase(), s.second) << "frame " << at;
        EXPECT_EQ(replace_->count(), 0u) << "frame " << at;
    }
    EXPECT_EQ(at, 416u);
    // Reaching phase 4 does not replace the object yet; the following frame does.
    frames(1);
    ASSERT_EQ(replace_->count(), 1u);
    EXPECT_EQ(replace_->calls()[0].a[0], object_);
    EXPECT_EQ(replace_->calls()[0].a[1], sm::kFollowingTemplate);
    ASSERT_EQ(pacing_->count(), 1u);
    EXPECT_EQ(pacing_->calls()[0].a[0], 2u);
    EXPECT_EQ(sounds_->count(), 2u);
}

// The second picture's fade-out ends only on an alpha below 10: 22 - 12 = 10 fades on, 21 - 12 = 9 ends it.
TEST_F(SplashScreen, TheSecondFadeOutEndsBelowAlpha10) {
    start();
    // Jumps straight into the second fade-out. This must follow start, which would set both phases
    // back to 0.
    mem().u32(sm::kFirstPhase, 3).u32(sm::kSecondPhase, 3).u8(sm::kSecondAlpha, 22);
    frames(1);
    EXPECT_EQ(mem().u8(sm::kSecondAlpha), 10u);
    EXPECT_EQ(second_phase(), 3);
    mem().u8(sm::kSecondAlpha, 21);
    frames(1);
    EXPECT_EQ(mem().u8(sm::kSecondAlpha), 0u);
    EXPECT_EQ(second_phase(), 4);
}

TEST_F(SplashScreen, StartIsReadAfterTheInputDelayAndSkipsByPhase) {
    struct Case {
        const char* what;
        std::vector<uint32_t> presses;
        uint32_t replaced;
    };
    // The frame of an accepted press already counts as the first of the new phase. The hold lasts
    // 97 frames and the fade-out 21, with the hand-over in the next frame: 21 + 97 + 21 = 139 and
    // 250 + 118 = 368. A press during the hold leaves only the fade-out: 300 + 21 = 321, and 30 +
    // 21 = 51.
    const Case cases[] = {
        {"no input", {}, 417},
        {"in the delay", {1, 10, 20}, 417},
        {"first frame after the delay: the second picture's hold", {21}, 139},
        {"during the second fade-in: its hold", {250}, 368},
        {"during the second hold: its fade-out", {300}, 321},
        {"during the second fade-out: ignored", {400}, 417},
        {"twice: the hold, then the fade-out", {21, 30}, 51},
    };
    // run_until_replaced stops on a nonzero call count, so the fake is renewed after each case; a
    // leftover call would end the next one in frame 1.
    for (const Case& c : cases) {
        start();
        EXPECT_EQ(run_until_replaced(c.presses), c.replaced) << c.what;
        // A fresh screen for the next case.
        *replace_ = Fake(game::vram::object_replace);
    }
}

TEST_F(SplashScreen, StartDuringTheFirstPictureRemovesItAndTheLinkingPictureAtOnce) {
    start();
    frames(21 + 30);  // into the first picture's hold: the linking picture is shown
    EXPECT_EQ(mem().u32(sm::kLinkVisible), 1u);
    EXPECT_EQ(prim_alphas(), (std::vector<uint32_t>{255, 255}));
    press(0x1000);
    frames(1);
    EXPECT_EQ(mem().u32(sm::kLinkVisible), 0u);
    EXPECT_EQ(mem().u32(sm::kFirstVisible), 0u);
    EXPECT_EQ(mem().u32(sm::kSecondVisible), 1u);
    // The second picture is at full alpha at once: the skip leads to its hold, not to its fade-in.
    EXPECT_EQ(prim_alphas(), (std::vector<uint32_t>{255}));
}

TEST_F(SplashScreen, PicturesFadeWithTheirAlphasLaterOnesOnTop) {
    start();
    frames(1);
    EXPECT_EQ(prim_alphas(), (std::vector<uint32_t>{12}));
    // This is frame 191. Phase 2 was set in frame 190, so this frame is the first to take 9 off
    // 255.
    frames(20 + 169 + 1);  // the first fade-out's first frame, over the linking picture
    EXPECT_EQ(prim_alphas(), (std::vector<uint32_t>{255, 246}));
    // Frame 218: 28 steps of 9 would leave 3, but the fade ends by dropping the rest to 0. The
    // first picture is still drawn this once, while the second already shows its first step of 3.
    frames(27);  // the first picture's last frame (alpha 0) is the second's first
    EXPECT_EQ(prim_alphas(), (std::vector<uint32_t>{255, 0, 3}));
}

// The commands of one picture of one 32 x 16 block drawn at (10, 20).
std::vector<std::pair<uint32_t, uint32_t>> picture(uint32_t palette, uint32_t texels, uint32_t alpha, bool high) {
    // The palette's 256 colours are loaded first, then the texels as one block of 16-bit words
    // through tile 7, and tile 0 then describes them as 8-bit for drawing. Rectangle corners are
    // in quarter pixels: 0x028, 0x050 is (10, 20) and 0x0A8, 0x090 is (42, 36). High resolution
    // doubles the corners and halves the texture step from 0x400 to 0x200, so the same texels
    // cover twice the width and height.
    return {{0xDE000000, 0x8038DBE0},
            {0xFA000000, 0xFFFFFF00 | alpha},
            {0xFD100000, palette},
            {0xE8000000, 0},
            {0xF5000100, 0x07000000},
            {0xE6000000, 0},
            {0xF0000000, 0x073FC000},
            {0xE7000000, 0},
            {0xFD500000, texels},
            {0xF5500000, 0x07064190},
            {0xE6000000, 0},
            {0xF3000000, 0x070FF200},
            {0xE7000000, 0},
            {0xF5480800, 0x00064190},
            {0xF2000000, 0x0007C03C},
            high ? std::pair<uint32_t, uint32_t>{0xE4150120, 0x000500A0} : std::pair<uint32_t, uint32_t>{0xE40A8090, 0x00028050},
            {0xE1000000, 0},
            {0xF1000000, high ? 0x02000200u : 0x04000400u}};
}

TEST_F(SplashScreen, APictureIsItsPaletteTheBlockLoadAndTheRectangleInBothResolutions) {
    for (bool high : {false, true}) {
        high_->returns({high ? 1u : 0u});
        start();
        frames(1);
        auto expected = picture(sm::kFirstPicture.palette, sm::kFirstPicture.blocks + 0x100, 12, high);
        expected.emplace_back(0xDF000000, 0);
        EXPECT_EQ(list(), expected) << high;
        // The picture's 18 commands and the end command make 19, so the pointer stands 152 bytes
        // into the buffer.
        EXPECT_EQ(mem().u32(sm::kWritePointer), buffer() + 8 * expected.size());
    }
}

TEST_F(SplashScreen, BlockLoadWordsFollowTheTextureSize) {
    struct Case {
        uint16_t w, h;
        uint32_t loadblock, settile, tilesize;
    };
    // For 32 x 16, 512 bytes are 256 words of 16 bits, so the last index is 0xFF. A line is 4
    // words of 64 bits, which gives (4 + 0x7FF) / 4 = 0x200 in the load and 4 << 9 = 0x800 in the
    // tile.
    const Case cases[] = {
        {32, 16, 0x070FF200, 0xF5480800, 0x0007C03C},
        {128, 64, 0x077FF080, 0xF5482000, 0x001FC0FC},  // 4096 words: the load stops at 0x7FF
        {4, 2, 0x07003800, 0xF5480200, 0x0000C004},      // under 8 texels a line: dxt 0x800
        {184, 2, 0x070B705A, 0xF5482E00, 0x002DC004},    // 23 words a line: (23 + 0x7FF) / 23 = 90 exactly
    };
    for (const Case& c : cases) {
        const uint32_t blocks = sm::kFirstPicture.blocks;
        mem().u16(blocks, c.w).u16(blocks + 2, c.h);
        start();
        frames(1);
        const auto l = list();
        ASSERT_GE(l.size(), 15u);
        // Positions 11, 13 and 14 are those in the list that picture() spells out. They hold
        // because the first picture is the only one drawn in frame 1.
        EXPECT_EQ(l[11].second, c.loadblock) << c.w;
        EXPECT_EQ(l[13].first, c.settile) << c.w;
        EXPECT_EQ(l[14].second, c.tilesize) << c.w;
    }
}

TEST_F(SplashScreen, TheListStaysInsideItsBufferWhateverTheRectangleList) {
    // The first picture's list never ends and loads a block for every rectangle.
    for (uint32_t i = 0; i < 40; ++i) {
        const uint32_t r = sm::kFirstPicture.rectangles + 12 * i;
        // 0x10 without 0x80: every entry loads a block and none ends the list.
        mem().u8(r, 0x10).u8(r + 1, 8).u8(r + 2, 8);
        const uint32_t b = sm::kFirstPicture.blocks + 12 * i;
        mem().u16(b, 8).u16(b + 2, 8).u32(b + 8, 0x80330000);
    }
    start();
    const uint32_t end = buffer() + sm::kBufferBytes;
    // Taken after start, which sets the buffer address, and before the frame that builds the long
    // list.
    const std::vector<uint8_t> after = mem().bytes(end, 64);
    frames(1);
    EXPECT_EQ(mem().bytes(end, 64), after);
    const auto l = list();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back().first, 0xDF000000u);
    EXPECT_LE(mem().u32(sm::kWritePointer), end);
}

TEST_F(SplashScreen, WithoutABufferNothingIsBuiltAndTheScreenStillHandsOver) {
    // The allocation yields 0. The part's list word then holds just the 0x40000000 bit, and the
    // timing does not depend on the buffer, so the hand-over still comes in frame 417.
    fake(game::vram::heap_alloc_clear).returns({0});
    start();
    EXPECT_EQ(buffer(), 0u);
    EXPECT_EQ(mem().u32(kPartState + 0x28), 0x40000000u);
    EXPECT_EQ(run_until_replaced(), 417u);
}

TEST_F(SplashScreen, TheSecondObjectMakesItsPartAndIdles) {
    Fake& parts = fake(game::vram::part_create);
    run(sm::vram::splash_backdrop_start, object_);
    ASSERT_EQ(parts.count(), 1u);
    EXPECT_EQ(parts.calls()[0].a[1], sm::kBackdropPartTemplate);
    EXPECT_EQ(state_of(object_), sm::vram::splash_idle);
    run(sm::vram::splash_idle, object_);
}

}  // namespace
