// The screen transition objects, frame by frame: the panel (slide) object in
// its five variants, the snapshot in modes 0-3 with its list word for word, the
// strips in modes 0-2 with their lists and their flight, the hold endings, and
// the retry and failure paths.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "game/kernel/part_kinds.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/main_fixture.h"
#include "tests/game/state/object_motion_golden.h"
#include "tests/game/trig_tables.h"

namespace gametest {
namespace {

using namespace game;

// Runs the transition objects' state routines one frame at a time and compares the memory, display
// lists and state sequences they leave with tables and golden values. The fixture plants
// templates, constants and trig tables and creates a parent and a camera; a test makes a child of
// the parent whose starting routine and selector fields pick the case, then steps it with frame or
// run_out. The hold, lock and fade words are global to the objects of one test, so tests that make
// several objects reset those they are about to check.
constexpr uint32_t kDisplayHold = 0x80089354, kSkipLock = 0x80089356, kHoldWait = 0x8005CD48;
constexpr uint32_t kFadeByte = 0x801BBD54, kLighting = 0x801BBD58;
constexpr uint32_t kPicture = 0x80164F40, kPanelHold = 0x80178C94, kStripHold = 0x80178CA4;
constexpr uint32_t kGathered = 0x8008DA88;
// A double kept as two words with the high word at the lower address.
constexpr uint32_t kFadeStep = 0x8018D760;

// One state the object ran and the frames it spent in it.
struct Span {
    // Consecutive frames in one routine are merged into one span. A routine that is left and
    // entered again later would give a second span, so comparing whole vectors checks the order as
    // well as the counts.
    uint32_t state;
    int frames;
    bool operator==(const Span&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Span& s) { return o << std::hex << s.state << std::dec << " x" << s.frames; }

class TransitionObjects : public MainTest {
protected:
    // Objects under test are children of parent, which is how alive finds them. The camera
    // receives the part of panel variant 4 and is also planted as the owner of slot objects.
    uint32_t parent = 0, camera = 0;
    Fake* high_res = nullptr;
    Fake* animation = nullptr;

    void SetUp() override {
        init_objects(40, 200, 8, 20, 180);
        // The compact kind's set-up: a cleared record, as a fresh picture part has.
        fake(kernel::kPartKinds[12].setup).does([](uint8_t* r, vuderu_context* c) {
            // The part arrives in r4, the first argument, and its record pointer is at +0x30.
            // Clearing 80 bytes, 20 words, means a field that the tested code does not write reads
            // as zero rather than as leftovers.
            const uint32_t rec = vuderu::load_u32(r, static_cast<uint32_t>(c->r4) + 0x30);
            for (uint32_t i = 0; i < 80; i += 4) vuderu::store_u32(r, rec + i, 0);
        });
        fake(kernel::kPartKinds[6].setup);
        high_res = &fake(vram::is_high_resolution).returns({0});
        animation = &fake(vram::set_part_animation);
        // The low bits of the third word, 12 here and 6 in the two held templates, match the two
        // part kinds whose set-up is faked above. The low half of the first word turns up at +0x20
        // of a part, which later tells which template it was made from.
        mem().words(kPicture, {0x50494354, 1, 0x8000000C, 0});  // a compact picture part
        mem().words(kPanelHold, {0x484F4C44, 1, 0x80000006, 0});
        mem().words(kStripHold, {0x53485244, 1, 0x80000006, 0});
        parent = run(vram::object_create, object_template(0, 0x50415245, 5));
        camera = run(vram::object_create, object_template(1, 0x43414D45, 5));
        mem().u32(gs(game::gs::camera_object), camera);
        // The slot objects' owner (the snapshot of mode 2 opens id 4).
        mem().u32(gs(game::gs::slot_owner), camera).words(0x80163CA4, {0x534C4F54, 1, 0x80000006, 0});
        // Ten consecutive floats, 1.0 to 10.0, one value to an address: 0x8018D758 holds 2.0 and
        // 0x8018D778 holds 10.0. A scale read from the wrong address therefore fails. The loop
        // also runs over the two words of the fade step, so the double has to be written after it.
        for (uint32_t a = 0x8018D754; a <= 0x8018D778; a += 4) mem().f32(a, 1.0f + (a - 0x8018D754) / 4);
        mem().u32(kFadeStep, 0x3FF80000).u32(kFadeStep + 4, 0);  // 1.5
        plant_trig_tables(mem());
    }
    uint32_t make(uint32_t state, std::initializer_list<std::pair<uint32_t, uint32_t>> halves = {},
                  std::initializer_list<std::pair<uint32_t, uint8_t>> bytes = {}) {
        // The selectors are written after creation and before the first frame, since the set-up
        // routine reads them when it first runs. Offsets are reused between kinds: +0x98 is the
        // panel's variant, but the snapshot and the strips keep their block's address there.
        const uint32_t o = run(vram::object_create_child, parent, object_template(2, 0x5452414E, 5, 0, state));
        for (auto [off, v] : halves) mem().u16(o + off, static_cast<uint16_t>(v));
        for (auto [off, v] : bytes) mem().u8(o + off, v);
        return o;
    }
    bool alive(uint32_t o) {
        // Looks through the parent's list and does not read the object itself, so it can be asked
        // after the object has ended.
        for (uint32_t k : children(parent))
            if (k == o) return true;
        return false;
    }
    uint32_t state(uint32_t o) { return mem().u32(o + 0x1C); }
    // One frame as the object pass runs it: parts gathered, the state routine called.
    void frame(uint32_t o) {
        run(vram::object_gather_parts, o);
        // The routine is read from +0x1C on each call, so one installed during this frame first
        // runs in the next.
        run(state(o), o, kGathered);
    }
    // Frames until the object is gone (or `limit`): the states in order with their frames.
    std::vector<Span> run_out(uint32_t o, int limit, const std::function<void(int, uint32_t)>& each = nullptr) {
        std::vector<Span> spans;
        for (int f = 0; f < limit && alive(o); ++f) {
            // Taken before the frame, because the routine may install its successor or end the
            // object; the frame is then counted for the routine that ran.
            const uint32_t s = state(o);
            if (spans.empty() || spans.back().state != s) spans.push_back({s, 0});
            ++spans.back().frames;
            frame(o);
            // Called after the frame, also when that frame ended the object. A callback that reads
            // parts or records has to check alive first.
            if (each) each(f, s);
        }
        return spans;
    }
    uint32_t first_part(uint32_t o) { return mem().u32(o + 0x24); }
    uint32_t rec(uint32_t part) { return mem().u32(part + 0x30); }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    std::vector<uint32_t> parts_of(uint32_t o) {
        std::vector<uint32_t> v;
        // Follows the links at +0x10 from the object's first part until a zero. The strip tests
        // take the position in this list as the strip number.
        for (uint32_t p = first_part(o); p != 0; p = mem().u32(p + 0x10)) v.push_back(p);
        return v;
    }
};

// ---- Panel --------------------------------------------------------------------

TEST_F(TransitionObjects, PanelVariantsArePlacedAndSlideThirtySixFramesToTheirEnd) {
    // +0x92 reverses the slide as well as silencing the report. Variant 0 normally starts at x 144
    // and moves -4 a frame, reaching 144 - 36 * 4 = 0; with +0x92 nonzero it starts at 0 and moves
    // +4 out to 144. Variants 2 and 3 start from -144 instead.
    struct Case {
        int16_t variant, no_report;
        uint32_t scale, entry, list, priority, render_bits;
        float x, z, dx;
    } cases[] = {
        {0, 0, 0x8018D758, 0, 0xC017B2A0, 0x80000000, 0x1000, 144.0f, 60.0f, -4.0f},
        {1, 0, 0x8018D754, 2, 0xC017AE58, 0x80000100, 0, 144.0f, 110.0f, -4.0f},
        {2, 0, 0x8018D75C, 1, 0xC017B2A0, 0x80000000, 0x1000, -144.0f, 60.0f, 4.0f},
        {3, 0, 0x8018D754, 3, 0xC017AE58, 0x80000100, 0, -144.0f, 110.0f, 4.0f},
        {0, 1, 0x8018D758, 0, 0xC017B2A0, 0x80000000, 0x1000, 0.0f, 60.0f, 4.0f},
        {3, 7, 0x8018D754, 3, 0xC017AE58, 0x80000100, 0, 0.0f, 110.0f, -4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " +0x92 " << c.no_report);
        mem().u16(kDisplayHold, 0).u16(kLighting, 0).u8(kFadeByte, 0);
        const uint32_t o = make(vram::panel_transition_setup, {{0x98, uint32_t(c.variant)}, {0x92, uint32_t(c.no_report)}});
        const std::size_t calls = animation->count();
        frame(o);
        EXPECT_EQ(mem().u16(kLighting), 1u);
        EXPECT_EQ(mem().u8(kFadeByte), 1u);
        ASSERT_EQ(state(o), vram::slide_object_start);
        const uint32_t part = first_part(o), r = rec(part);
        EXPECT_EQ(mem().u16(part + 0x28), 1u);
        EXPECT_EQ(mem().u32(part + 0x24), c.priority);
        EXPECT_EQ(mem().u32(r + 0x30), c.list);
        EXPECT_EQ(mem().u32(r + 0x24) & 0x1000, c.render_bits);
        for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(mem().u32(r + 0x18 + 4 * k), mem().u32(c.scale));
        EXPECT_EQ(f32(r + 4), c.x);
        EXPECT_EQ(f32(r + 8), 7.0f);
        EXPECT_EQ(f32(r + 12), c.z);
        EXPECT_EQ(mem().u16(r + 0x12), 0x1000u);
        EXPECT_EQ(mem().u32(o + 0x2C) & 0x20, 0x20u);
        ASSERT_EQ(animation->count(), calls + 1);
        const FakeCall& a = animation->calls().back();
        EXPECT_EQ(a.a[0], o);
        EXPECT_EQ(a.a[1], 0u);
        EXPECT_EQ(a.a[2], 5u);
        EXPECT_EQ(a.a[3], c.entry);
        float last_x = 0;
        // The position is copied while the object lives, so last_x keeps the value from the last
        // frame that left it alive. The set-up frame was run before, which is why the spans begin
        // with the start routine.
        const auto spans = run_out(o, 100, [&](int, uint32_t) {
            if (alive(o)) last_x = f32(r + 4);
        });
        EXPECT_EQ(spans, (std::vector<Span>{{vram::slide_object_start, 1}, {vram::slide_object_step, 36},
                                            {vram::slide_object_end, 1}}));
        EXPECT_EQ(last_x, c.x + 36 * c.dx);
        EXPECT_EQ(mem().u8(kFadeByte), 0u);
        EXPECT_EQ(mem().u16(kDisplayHold), c.no_report == 0 ? 2u : 0u);
    }
}

TEST_F(TransitionObjects, PanelVariantFourGivesTheCameraAPartAndIdlesForEver) {
    const uint32_t o = make(vram::panel_transition_setup, {{0x98, 4}});
    // The idle routine does not end the object, so the limit stops the run: 1 set-up frame and 199
    // idle ones make 200.
    const auto spans = run_out(o, 200);
    EXPECT_EQ(spans, (std::vector<Span>{{vram::panel_transition_setup, 1}, {vram::transition_idle_state, 199}}));
    EXPECT_TRUE(alive(o));
    EXPECT_EQ(mem().u16(kLighting), 1u);
    EXPECT_EQ(mem().u8(kFadeByte), 0u);
    ASSERT_EQ(parts_of(camera).size(), 1u);
    // 0x4C44 is the low half of 0x484F4C44, the first word planted at kPanelHold.
    EXPECT_EQ(mem().u16(parts_of(camera)[0] + 0x20), 0x4C44u) << "from the held panel's template";
    EXPECT_TRUE(parts_of(o).empty());
}

TEST_F(TransitionObjects, PanelOtherVariantsAndAMissingPart) {
    const uint32_t o = make(vram::panel_transition_setup, {{0x98, 5}, {0x92, 0}});
    frame(o);
    EXPECT_EQ(state(o), vram::panel_transition_setup) << "nothing installed";
    EXPECT_EQ(mem().u8(kFadeByte), 1u);
    EXPECT_EQ(mem().u16(o + 0x94), 144u);
    // 1.0 is the value SetUp plants at 0x8018D754.
    EXPECT_EQ(f32(rec(first_part(o)) + 0x18), 1.0f) << "the common scale only";
    // No part: no routine, no fade byte; the lighting mode is already 1.
    mem().u8(kFadeByte, 0).u16(kLighting, 0);
    const uint32_t p = make(vram::panel_transition_setup, {{0x98, 0}});
    // A zero head makes the pool of parts look empty, so creating a part fails.
    mem().u32(game::kernel::kPartFreeHead, 0);
    frame(p);
    EXPECT_EQ(state(p), vram::panel_transition_setup);
    EXPECT_EQ(mem().u8(kFadeByte), 0u);
    EXPECT_EQ(mem().u16(kLighting), 1u);
}

TEST_F(TransitionObjects, SlideStepLeavesThePartForOtherDirections) {
    const uint32_t o = make(vram::slide_object_start, {{0x98, 5}, {0x96, 4}, {0x92, 1}});
    // The object starts in the slide routine and skips the set-up that would have made its part,
    // so one is created by hand before the first frame.
    run(vram::part_create, o, kPicture);
    mem().f32(rec(first_part(o)) + 4, 10.0f);
    const auto spans = run_out(o, 100);
    EXPECT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[1], (Span{vram::slide_object_step, 36}));
}

// ---- Snapshot -------------------------------------------------------------------

// The snapshot list as the picture needs it: set-up, strips, end.
std::vector<uint32_t> expected_snapshot(bool high) {
    std::vector<uint32_t> w = {0xE7000000, 0, 0xE3000A01, 0, 0xE3000C00, 0x00080000, 0xD9F1FBFF, 0,
                               0xED000000, high ? 0x009FC77Cu : 0x004FC3BCu, 0xE200001C, 0x00504340,
                               0xFCFFFFFF, 0xFFFCF67B, 0xD7000002, 0xFFFFFFFF, 0xE3000F00, 0, 0xE2001E01, 0,
                               0xF9000000, 1, 0xE3001201, 0x00002000, 0xE3001001, 0, 0xE3000C00, 0};
    // A strip is 3,840 bytes of 16-bit pixels in either resolution: 6 lines of 320 or 3 lines of
    // 640. That is why the image address moves on by 0xF00 in both cases. The strips cover 39 * 6
    // = 234 lines or 153 * 3 = 459.
    const uint32_t strips = high ? 153 : 39, lines = high ? 3 : 6, width = high ? 640 : 320;
    for (uint32_t k = 0; k < strips; ++k) {
        // Ten commands of two words. The load's 0x77F is the last texel of 1,920, a whole strip.
        // Rectangle corners are in quarter pixels: in low resolution the first strip ends at 320 *
        // 4 = 0x500 across and 6 * 4 = 0x18 down, giving 0xE4500018, and the second starts at
        // 0x18.
        const uint32_t add[] = {0xFD100000, (high ? 0x80600000u : 0x803DA800u) + k * 0xF00,
                                0xF5100000, high ? 0x070982A0u : 0x07098290u,
                                0xE6000000, 0,
                                0xF3000000, high ? 0x0777F00Du : 0x0777F01Au,
                                0xE7000000, 0,
                                high ? 0xF5114000u : 0xF510A000u, high ? 0x000982A0u : 0x00098290u,
                                0xF2000000, high ? 0x009FC008u : 0x004FC014u,
                                0xE4000000 | (width * 4) << 12 | lines * (k + 1) * 4, lines * k * 4,
                                0xE1000000, 0,
                                0xF1000000, 0x04000400};
        w.insert(w.end(), std::begin(add), std::end(add));
    }
    w.insert(w.end(), {0xD7000000, 0x80008000, 0xDF000000, 0});
    return w;
}

TEST_F(TransitionObjects, SnapshotListWordForWordInBothResolutions) {
    for (bool high : {false, true}) {
        SCOPED_TRACE(high ? "high" : "low");
        high_res->returns({high ? 1u : 0u});
        const uint32_t o = make(vram::screen_snapshot_start, {}, {{0x90, 0}});
        frame(o);
        ASSERT_EQ(state(o), vram::snapshot_fade_start_state);
        EXPECT_EQ(mem().u8(kFadeByte), 1u);
        const uint32_t part = first_part(o), r = rec(part), block = mem().u32(o + 0x98);
        EXPECT_EQ(mem().u32(r + 0x28), block);
        EXPECT_EQ(mem().u16(part + 0x28), 4u);
        EXPECT_EQ(mem().u32(part + 0x24), 0x80000600u);
        EXPECT_EQ(mem().u32(r + 0x24) & 0x100, 0x100u);
        EXPECT_EQ(mem().u16(r + 0x00), 0u);
        EXPECT_EQ(mem().u32(o + 0x2C) & 0x20, 0x20u);
        EXPECT_EQ(f32(o + 0x94), 127.0f);
        const auto want = expected_snapshot(high);
        // 14 set-up commands, ten for a strip and two at the end: 406 commands or 812 words in low
        // resolution, 1,546 commands or 3,092 words in high. The low list takes 3,248 bytes and so
        // fits the 0x1000 block asked for in the retry test.
        EXPECT_EQ(want.size(), 2u * (14 + (high ? 153 : 39) * 10 + 2));
        std::vector<uint32_t> got(want.size());
        for (std::size_t i = 0; i < got.size(); ++i) got[i] = mem().u32(block + 4 * static_cast<uint32_t>(i));
        EXPECT_EQ(got, want);
        // The rectangles the Part gives as examples.
        if (!high) {
            // A command is 8 bytes. After the 14 of the set-up, the rectangle is the eighth of its
            // strip, hence index 7, and the next strip's is ten further on.
            EXPECT_EQ(mem().u32(block + 8 * (14 + 7)), 0xE4500018u);
            EXPECT_EQ(mem().u32(block + 8 * (14 + 17)), 0xE4500030u);
            EXPECT_EQ(mem().u32(block + 8 * (14 + 17) + 4), 0x18u);
        } else {
            EXPECT_EQ(mem().u32(block + 8 * (14 + 7)), 0xE4A0000Cu);
        }
        EXPECT_EQ(mem().u32(block + 8 * static_cast<uint32_t>(want.size() / 2)), 0u) << "nothing after the end";
    }
}

TEST_F(TransitionObjects, SnapshotModeZeroFadesAndEndsFrameByFrame) {
    const uint32_t o = make(vram::screen_snapshot_start, {}, {{0x90, 0}});
    frame(o);
    // The addresses are saved while the object is alive, because the checks after the run read the
    // part and the block when the object is gone.
    const uint32_t part = first_part(o), r = rec(part), block = mem().u32(o + 0x98);
    std::vector<uint8_t> alphas;
    const auto spans = run_out(o, 200, [&](int, uint32_t ran) {
        // Read after the routine has run, so the first entry is the alpha written by the first
        // fade frame.
        if (ran == vram::snapshot_fade_state) alphas.push_back(mem().u8(r + 0x4B));
    });
    const auto& golden = motion_golden::kFade[0];  // step 1.5
    EXPECT_EQ(spans, (std::vector<Span>{{vram::snapshot_fade_start_state, 1},
                                        {vram::snapshot_fade_state, golden.frames},
                                        {vram::screen_snapshot_end, 6}}));
    ASSERT_GE(alphas.size(), 2u);
    EXPECT_EQ(alphas[0], golden.first);
    EXPECT_EQ(alphas[1], golden.second);
    EXPECT_EQ(mem().u16(kSkipLock), 0u);
    EXPECT_EQ(mem().u8(kFadeByte), 0u);
    EXPECT_EQ(mem().u8(part + 0x22), 0u) << "hidden";
    EXPECT_EQ(mem().u32(block), 0u) << "the block is freed (and cleared)";
}

TEST_F(TransitionObjects, SnapshotFadeMatchesTheOracleForEachStep) {
    for (const auto& g : motion_golden::kFade) {
        SCOPED_TRACE(g.step);
        uint64_t bits;
        // The golden step is a double; its bits are split so that the high word goes to the lower
        // address, as in SetUp.
        std::memcpy(&bits, &g.step, 8);
        mem().u32(kFadeStep, static_cast<uint32_t>(bits >> 32)).u32(kFadeStep + 4, static_cast<uint32_t>(bits));
        // Starting in the fade itself skips the set-up and start routines. The part, the level of
        // 127 and the byte at +0x22, which the end of the fade is seen to clear elsewhere, must
        // therefore be put in place by hand.
        const uint32_t o = make(vram::snapshot_fade_state);
        run(vram::part_create, o, kPicture);
        mem().f32(o + 0x94, 127.0f);
        const uint32_t part = first_part(o), r = rec(part);
        mem().u8(part + 0x22, 1);
        int frames = 0, last = -1;
        std::vector<int> alphas;
        while (state(o) == vram::snapshot_fade_state && frames < 1000) {
            frame(o);
            alphas.push_back(mem().u8(r + 0x4B));
            last = alphas.back();
            ++frames;
        }
        EXPECT_EQ(frames, g.frames);
        EXPECT_EQ(alphas[0], g.first);
        EXPECT_EQ(alphas[1], g.second);
        EXPECT_EQ(last, g.last);
        EXPECT_EQ(mem().u32(o + 0x94), g.level);
        // The mode byte was at +0x90 during set-up. The fade leaves a halfword of 5 over it, so
        // the mode cannot be read back from here on.
        EXPECT_EQ(mem().u16(o + 0x90), 5u);
    }
}

TEST_F(TransitionObjects, SnapshotOtherModes) {
    // Mode 1: the hold ending waits for the boot segment's word.
    mem().u32(kHoldWait, 1);
    const uint32_t hold = make(vram::screen_snapshot_start, {}, {{0x90, 1}});
    frame(hold);
    EXPECT_EQ(state(hold), vram::transition_hold_state);
    EXPECT_EQ(mem().u8(kFadeByte), 1u);
    // Ten frames with the word still nonzero show that the ending waits on the word and not on a
    // short count.
    for (int i = 0; i < 10; ++i) frame(hold);
    EXPECT_TRUE(alive(hold)) << "while the word is nonzero";
    EXPECT_EQ(mem().u16(kDisplayHold), 0u);
    mem().u32(kHoldWait, 0);
    frame(hold);
    EXPECT_FALSE(alive(hold));
    EXPECT_EQ(mem().u16(kDisplayHold), 2u);
    EXPECT_EQ(mem().u16(kSkipLock), 1u);
    EXPECT_EQ(mem().u8(kFadeByte), 0u);
    // Mode 2: the slot object of id 4, then idle.
    mem().u8(kFadeByte, 0);
    const uint32_t idle = make(vram::screen_snapshot_start, {}, {{0x90, 2}});
    const auto spans = run_out(idle, 20);
    EXPECT_EQ(spans, (std::vector<Span>{{vram::screen_snapshot_start, 1}, {vram::transition_idle_state, 19}}));
    EXPECT_NE(mem().u32(gs(game::gs::slot_objects) + 8), 0u);
    EXPECT_EQ(mem().u8(kFadeByte), 0u);
    // Mode 3: the fade byte only; the state stays.
    const uint32_t other = make(vram::screen_snapshot_start, {}, {{0x90, 3}});
    frame(other);
    // The second frame shows that the routine stays installed when it is run again, and that no
    // part builds up.
    frame(other);
    EXPECT_EQ(state(other), vram::screen_snapshot_start);
    EXPECT_EQ(mem().u8(kFadeByte), 1u);
    EXPECT_TRUE(parts_of(other).empty());
}

TEST_F(TransitionObjects, SnapshotBuildIsRetriedWhileNoPartOrBlockCanBeHad) {
    const uint32_t o = make(vram::screen_snapshot_start, {}, {{0x90, 0}});
    // Kept so that the pool can be put back whole; the next attempts then get past the part and
    // reach the block allocation.
    const uint32_t free_head = mem().u32(game::kernel::kPartFreeHead);
    mem().u32(game::kernel::kPartFreeHead, 0);
    frame(o);
    frame(o);
    EXPECT_EQ(state(o), vram::screen_snapshot_start);
    mem().u32(game::kernel::kPartFreeHead, free_head);
    auto& alloc = fake(vram::heap_alloc_clear).returns({0});
    frame(o);
    EXPECT_EQ(state(o), vram::screen_snapshot_start) << "no block: tried again";
    // If a failed attempt kept its part, each retry would take another from the pool. The count of
    // exactly one after the successful frame checks the same thing.
    EXPECT_TRUE(parts_of(o).empty()) << "the part is given back";
    EXPECT_EQ(alloc.calls().back().a[0], 0x1000u);
    alloc.returns({0, 0x80280000});
    frame(o);
    EXPECT_EQ(state(o), vram::snapshot_fade_start_state);
    EXPECT_EQ(mem().u32(o + 0x98), 0x80280000u);
    EXPECT_EQ(parts_of(o).size(), 1u);
}

// ---- Strips ---------------------------------------------------------------------

TEST_F(TransitionObjects, StripListsAndPartsInBothResolutions) {
    for (bool high : {false, true}) {
        SCOPED_TRACE(high ? "high" : "low");
        high_res->returns({high ? 1u : 0u});
        const uint32_t o = make(vram::strip_transition_setup, {}, {{0x90, 0}});
        frame(o);
        ASSERT_EQ(state(o), vram::strip_transition_start_state);
        // +0x91 holds the highest strip number, not the count: 38 goes with 39 parts and 77 with
        // 78. The loop below therefore runs up to and including it.
        const uint32_t count = high ? 77 : 38;
        EXPECT_EQ(mem().u8(o + 0x91), count);
        EXPECT_EQ(mem().u16(o + 0x94), 126u);
        EXPECT_EQ(mem().u8(kFadeByte), 1u);
        EXPECT_EQ(mem().u32(o + 0x2C) & 0x20, 0x20u);
        const auto parts = parts_of(o);
        ASSERT_EQ(parts.size(), count + 1);
        const uint32_t block = mem().u32(o + 0x98);
        for (uint32_t s = 0; s <= count; ++s) {
            SCOPED_TRACE(s);
            // A strip's list is 11 commands of 8 bytes, 88 in all, and the lists lie back to back
            // in one block. Strip 2 starts at byte 176.
            const uint32_t p = parts[s], r = rec(p), list = block + 88 * s;
            EXPECT_EQ(mem().u16(p + 0x28), 1u);
            EXPECT_EQ(mem().u32(p + 0x24), 0x80000600u);
            EXPECT_EQ(mem().u32(r + 0x30), 0xC0178CE0u);
            EXPECT_EQ(mem().u32(r + 0x24) & 0x100, 0x100u);
            EXPECT_EQ(mem().u32(r + 0x28), list);
            EXPECT_EQ(mem().u32(r + 0x20), mem().u32(0x8018D768));
            EXPECT_EQ(mem().u32(r + 0x18), mem().u32(high ? 0x8018D770 : 0x8018D76C));
            EXPECT_EQ(mem().u32(r + 0x1C), mem().u32(high ? 0x8018D774 : 0x8018D76C));
            EXPECT_EQ(mem().u32(r + 0x08), high ? mem().u32(0x8018D778) : 0u);
            EXPECT_EQ(mem().u16(r + 0x12), 0x1000u);
            // Here the strip is drawn as two triangles from its own four vertices, 16 bytes each,
            // hence the 64 bytes from one strip to the next. In high resolution the image address
            // moves on by 0x1E00, six lines of 640 pixels, while the load is 1,920 texels, the
            // first three of them.
            const std::vector<uint32_t> want = {
                0xFD100000, (high ? 0x80600000u + 0x1E00 * s : 0x803DA800u + 0xF00 * s),
                0xF5100000, high ? 0x070982A0u : 0x07098290u,
                0xE6000000, 0,
                0xF3000000, high ? 0x0777F00Du : 0x0777F01Au,
                0xE7000000, 0,
                high ? 0xF5114000u : 0xF510A000u, high ? 0x000982A0u : 0x00098290u,
                0xF2000000, high ? 0x009FC008u : 0x004FC014u,
                0x01004008, (high ? 0x80179708u : 0x80178D48u) + 64 * s,
                0x06000204, 0x00020604,
                0xD7000000, 0x80008000,
                0xDF000000, 0};
            std::vector<uint32_t> got(22);
            for (uint32_t i = 0; i < 22; ++i) got[i] = mem().u32(list + 4 * i);
            EXPECT_EQ(got, want);
        }
        EXPECT_EQ(mem().u32(block + 88 * (count + 1)), 0u) << (high ? "6,864 of 8,192 bytes" : "3,432 of 4,096 bytes");
    }
}

TEST_F(TransitionObjects, StripsFlySixtyThreeFramesAsTheOracleSays) {
    const uint32_t o = make(vram::strip_transition_setup, {}, {{0x90, 0}});
    frame(o);
    const auto parts = parts_of(o);
    ASSERT_EQ(parts.size(), 39u);
    const uint32_t block = mem().u32(o + 0x98);
    std::vector<uint8_t> alphas;
    // Starts as a value the check would reject, so the zero expected for entry 0 has to come from
    // its record.
    uint32_t entry0_x = 0xFFFFFFFF;
    int checked_last = 0;
    const auto spans = run_out(o, 200, [&](int f, uint32_t) {
        // On the frame that ends the object the records are no longer its own, so nothing is read
        // then.
        if (!alive(o)) return;
        alphas.push_back(mem().u8(rec(parts[1]) + 0x4B));
        entry0_x = mem().u32(rec(parts[0]) + 4);
        // Frame 0 is the start routine, so frame 1 is the first step and f equals the number of
        // steps taken. Frame 63 is the last step and ends the object, which leaves 62 as the last
        // one whose records can be compared.
        if (f == 1) {
            for (const auto& g : motion_golden::kPiece) {
                // Rows for other step counts are passed over, as are entries above 38, the highest
                // strip in low resolution.
                if (g.frames != 1 || g.index > 38) continue;
                const uint32_t r = rec(parts[g.index]);
                EXPECT_EQ(mem().u32(r + 4), g.x) << g.index;
                EXPECT_EQ(mem().u32(r + 8), g.y) << g.index;
                EXPECT_EQ(mem().u32(r + 12), g.z) << g.index;
                EXPECT_EQ(static_cast<int16_t>(mem().u16(r + 0x10)), g.ax) << g.index;
                EXPECT_EQ(static_cast<int16_t>(mem().u16(r + 0x12)), g.ay) << g.index;
                EXPECT_EQ(static_cast<int16_t>(mem().u16(r + 0x14)), g.az) << g.index;
            }
        }
        if (f == 62) {  // the last frame before the end: 62 steps taken
            ++checked_last;
            for (const auto& g : motion_golden::kPiece) {
                if (g.frames != 62 || g.index > 38) continue;
                const uint32_t r = rec(parts[g.index]);
                EXPECT_EQ(mem().u32(r + 4), g.x) << g.index;
                EXPECT_EQ(mem().u32(r + 8), g.y) << g.index;
                EXPECT_EQ(static_cast<int16_t>(mem().u16(r + 0x10)), g.ax) << g.index;
            }
        }
    });
    EXPECT_EQ(spans, (std::vector<Span>{{vram::strip_transition_start_state, 1}, {vram::screen_pieces_step, 63}}));
    ASSERT_GE(alphas.size(), 3u);
    // Entry 0 of alphas belongs to the start routine, so 252 follows the first step and 248 the
    // second, a drop of 4 a step.
    EXPECT_EQ(alphas[1], 252);
    EXPECT_EQ(alphas[2], 248);
    EXPECT_EQ(entry0_x, 0u) << "entry 0 is not moved";
    // Makes sure the comparison at frame 62 really ran; had the flight ended sooner, its checks
    // would have been skipped in silence.
    EXPECT_EQ(checked_last, 1);
    EXPECT_EQ(mem().u16(kSkipLock), 0u);
    EXPECT_EQ(mem().u8(kFadeByte), 0u);
    EXPECT_EQ(mem().u32(block), 0xFD100000u) << "the block is not freed";
}

TEST_F(TransitionObjects, StripOtherVariantsAndTheFailurePath) {
    // Variant 1: the hold ending.
    mem().u32(kHoldWait, 0);
    const uint32_t hold = make(vram::strip_transition_setup, {}, {{0x90, 1}});
    const auto spans = run_out(hold, 10);
    EXPECT_EQ(spans, (std::vector<Span>{{vram::strip_transition_setup, 1}, {vram::transition_done_state, 1}}));
    EXPECT_EQ(mem().u16(kDisplayHold), 2u);
    EXPECT_EQ(mem().u16(kSkipLock), 1u);
    // Variant 2: one held part, then the empty routine; no fade byte.
    mem().u8(kFadeByte, 0);
    const uint32_t two = make(vram::strip_transition_setup, {}, {{0x90, 2}});
    const auto idle = run_out(two, 5);
    // As with the idle panel the limit ends this run: 1 set-up frame and 4 idle ones make 5.
    EXPECT_EQ(idle, (std::vector<Span>{{vram::strip_transition_setup, 1}, {vram::object_idle_routine_4, 4}}));
    ASSERT_EQ(parts_of(two).size(), 1u);
    EXPECT_EQ(mem().u16(parts_of(two)[0] + 0x20), 0x5244u);
    EXPECT_EQ(mem().u8(kFadeByte), 0u);
    // Variant 3: the fade byte and the count, nothing else.
    const uint32_t three = make(vram::strip_transition_setup, {}, {{0x90, 3}});
    frame(three);
    EXPECT_EQ(state(three), vram::strip_transition_setup);
    EXPECT_EQ(mem().u8(kFadeByte), 1u);
    // The highest strip number is written even though no strips are built, and it is 38 because
    // the resolution fake answers 0 by default.
    EXPECT_EQ(mem().u8(three + 0x91), 38u);
    EXPECT_TRUE(parts_of(three).empty());
    // Variant 0 without enough parts: reported, and it ends as the hold ending.
    mem().u8(kFadeByte, 0).u16(kDisplayHold, 0);
    const uint32_t short_of_parts = make(vram::strip_transition_setup, {}, {{0x90, 0}});
    uint32_t p = mem().u32(game::kernel::kPartFreeHead);
    // Free parts are linked through their first word. Twenty links from the head lead to the 21st
    // part, and zeroing its link leaves 21 where low resolution needs 39, so the build fails
    // partway and not at its first part.
    for (int i = 0; i < 20; ++i) p = mem().u32(p + 0x00);
    mem().u32(p + 0x00, 0);  // the pool ends after 21 parts
    const auto failed = run_out(short_of_parts, 5);
    EXPECT_EQ(failed, (std::vector<Span>{{vram::strip_transition_setup, 1}, {vram::transition_done_state, 1}}));
    EXPECT_EQ(mem().u8(kFadeByte), 0u);
    EXPECT_EQ(mem().u16(kDisplayHold), 2u);
}

TEST_F(TransitionObjects, StripsWithoutABlockEndAsTheHoldEndingDoes) {
    // Parts are still plentiful here, so the failure comes from the block alone.
    fake(vram::heap_alloc_clear).returns({0});
    const uint32_t o = make(vram::strip_transition_setup, {}, {{0x90, 0}});
    frame(o);
    EXPECT_EQ(state(o), vram::transition_done_state) << "no list is written at address 0";
    EXPECT_EQ(mem().u32(o + 0x98), 0u);
    // All 39 parts had been created when the block was refused. They stay attached for this frame,
    // and the object ends in the next.
    EXPECT_EQ(parts_of(o).size(), 39u) << "its parts go with the object";
    frame(o);
    EXPECT_FALSE(alive(o));
    EXPECT_EQ(mem().u8(kFadeByte), 0u);
}

}  // namespace
}  // namespace gametest
