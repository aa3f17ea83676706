// The area set-up script on fixture scripts: every opcode, suspension on a file
// still streaming, a full resource table, the transition types that skip
// commands, and a script without its end marker.
#include <vector>

#include "game/records/kernel_records.h"
#include "game/state/loader_record.h"
#include "game/state/main_callees.h"
#include "game/vram/core.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;
namespace lr = game::loader_record;

constexpr uint32_t kAreaRecords = 0x80175490;
constexpr uint32_t kScriptKindTable = 0x80171CEC;
constexpr uint32_t kScript = 0x80420000;
constexpr uint32_t kArea = 12;

// Plants one area record whose script pointer each test fills through script(), then runs the
// interpreter with step(). The resource and sound calls are fakes, so a test decides which files
// are still loading and reads back what was requested.
class SetupScript : public gametest::MainTest {
protected:
    void SetUp() override {
        const uint32_t record = 0x80410000;
        mem().u32(kAreaRecords + 4 * kArea, record).u32(record + 0xC, kScript);
        kind(7, 300, 301);
        kind(8, 302, 0);
        count = &fake(vram::resource_count).returns({5});
        // The id found at the count decides whether file commands run: 0 lets them through, while
        // the full-table test returns 12 and gets no poll at all.
        entry_id = &fake(vram::resource_entry_id).returns({0});
        // Register r4 holds the file number and r2 takes the answer: 0 for a file still loading, 2
        // otherwise. The list is looked up at call time, so a test can change it between steps.
        polls = &fake(vram::resource_load_poll).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t f = static_cast<uint32_t>(c->r4);
            c->r2 = std::find(streaming.begin(), streaming.end(), f) != streaming.end() ? 0 : 2;
        });
        sounds = &fake(vram::sound_play);
    }
    // Builds the two-level lookup for a kind: table slot to record, record to a pair of file
    // numbers. Records are 16 bytes apart, so kind 7 sits at 0x80400070 with its pair at
    // 0x80400078.
    void kind(uint32_t k, uint16_t a, uint16_t b) {
        const uint32_t record = 0x80400000 + 16 * k;
        mem().u32(kScriptKindTable + 4 * k, record).u32(record, record + 8).u16(record + 8, a).u16(record + 10, b);
    }
    void script(std::vector<uint16_t> words) {
        uint32_t a = kScript;
        for (uint16_t w : words) mem().u16(a, w), a += 2;
    }
    // Returns 1 once the script has reached its end marker and 0 when it stopped to wait for a
    // file. The flags are what opcode 10 tests its mask against.
    uint32_t step(uint32_t flags = 0) { return run(vram::func_80125968_101E138, kArea, flags); }
    std::vector<uint32_t> polled() {
        std::vector<uint32_t> v;
        for (const auto& c : polls->calls()) v.push_back(c.a[0]);
        return v;
    }
    // Script words are halfwords, so -10 is stored as 0xFFF6; the interpreter has to sign-extend
    // it to get a negative coordinate back.
    static uint16_t h(int v) { return static_cast<uint16_t>(v); }
    float f(uint32_t offset) { return std::bit_cast<float>(mem().u32(gs(offset))); }

    gametest::Fake *count = nullptr, *entry_id = nullptr, *polls = nullptr, *sounds = nullptr;
    std::vector<uint32_t> streaming;  // files that are still loading
};

TEST_F(SetupScript, OnlyTheEndMarkerCompletesAndFinishesTheStreamedLoad) {
    script({0xFFFF});
    mem().u8(lr::kAsync, 1).u32(lr::kLoaded, 0x1234);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(mem().u8(lr::kAsync), 0u);
    EXPECT_EQ(mem().u8(lr::kByte71), 0u);
    EXPECT_EQ(mem().u32(lr::kLoaded), 0u);
}

TEST_F(SetupScript, EveryOpcodeInOneScript) {
    auto& cues = fake(callee::event_scene_set_mode_cues);
    auto& number = fake(callee::event_scene_set_number);
    // Type 1 runs every command; several other types leave some out, as a later test shows.
    mem().u8(gs(gs::transition_type), 1).u16(gs(gs::scene_id), 4);
    mem().f32(gs(gs::near_clip), 1.0f).f32(gs(gs::far_clip), 2.0f);
    // Order matters here: opcode 14 must set the entry number before opcode 16 tests it, and
    // opcodes 17 and 21 overwrite what 3 and 20 wrote, so the checks below see the later values.
    script({1, 7,                                   // kind 7: files 300, 301
            2, 1,                                   // nothing
            3, h(-10), 20, 30,                      // entry position, heading 0
            4, 1, 2, 3, 5, 4, 5, 6, 6, 7, 8, 9, 7, 10, 11, 12, 8, 13, 14, 0x1FF,
            9, 21, 22, 23, 24,
            10, 4, 8,                               // mask 4, flags 1: skipped
            10, 1, 8,                               // mask 1: kind 8
            11, 1, 3, 2, 100, 200, h(-300), 10, 20, 30,
            12, 1, 17,
            13, 40, 41, 0,
            14, 6,
            15, 99,
            16, 50, 900, 2,                         // entry 6 & 2: set
            17, 1, 2, 3, 0x1234,
            19, 0, 3,                               // demo variant 0 number 3
            20, 5, 6, 7,
            0, 9, 22, 9, 0x7FFF, 9,                 // unknown opcodes: one operand each
            21, 1, 2, 3, 4,
            0xFFFF});
    auto& demo = fake(vram::save_setup_demo);
    EXPECT_EQ(step(1), 1u);
    // The 0 is the second file of kind 8, which is polled like any other number. The first opcode
    // 10 adds nothing, as mask 4 has no bit in common with flags 1.
    EXPECT_EQ(polled(), (std::vector<uint32_t>{300, 301, 302, 0, 99}));
    EXPECT_EQ(f(gs::entry_x), 1.0f);
    EXPECT_EQ(f(gs::entry_y), 2.0f);
    EXPECT_EQ(f(gs::entry_z), 3.0f);
    EXPECT_EQ(mem().u16(gs(gs::entry_heading)), 0x1234u);
    // The last operand, 0x1FF, is cut to its low byte.
    const uint8_t colours[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0xFF};
    for (uint32_t i = 0; i < 15; ++i) {
        EXPECT_EQ(mem().u8(gs(0xF20 + i)), colours[i]) << i;
        EXPECT_EQ(mem().u8(gs(0xF36 + i)), colours[i]) << i;
    }
    // The second copy is packed: 0xF36 + 15 = 0xF45. The first one leaves three bytes, 0xF2F to
    // 0xF31, between the colours and these four.
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mem().u8(gs(0xF32 + i)), 21 + i);
        EXPECT_EQ(mem().u8(gs(0xF45 + i)), 21 + i);
    }
    EXPECT_EQ(mem().u8(gs(0x2AD)), 1u);
    EXPECT_EQ(mem().u8(gs(0x2AE)), 3u);
    EXPECT_EQ(mem().u8(gs(0x2B5)), 2u);
    const uint32_t targets[] = {0x2C0, 0x2CC, 0x2D8, 0x2E8, 0x2F4, 0x300};
    const float values[] = {100, 200, -300, 10, 20, 30};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f(targets[i]), values[i]);
    EXPECT_EQ(mem().u8(gs(0x298)), 1u);
    ASSERT_EQ(cues.count(), 1u);
    EXPECT_EQ(cues.calls()[0].a[0], 1u);
    EXPECT_EQ(number.calls()[0].a[0], 17u);
    EXPECT_EQ(mem().u16(gs(gs::entry_number)), 6u);
    EXPECT_EQ(f(0x29C), 50.0f);
    EXPECT_EQ(f(0x2A0), 900.0f);
    EXPECT_EQ(f(0x2A4), 50.0f);
    EXPECT_EQ(f(0x2A8), 900.0f);
    EXPECT_EQ(mem().u8(gs(gs::demo_request)), 2u);
    EXPECT_EQ(mem().u8(gs(gs::demo_number)), 3u);
    EXPECT_EQ(demo.count(), 1u);
    std::vector<uint32_t> played;
    for (const auto& c : sounds->calls()) played.push_back(c.a[0]);
    EXPECT_EQ(played, (std::vector<uint32_t>{40, 41, 109})) << "the list, then scene 4's demo sound";
    EXPECT_EQ(f(0x111C), 1.0f);
    EXPECT_EQ(f(0x1128), 4.0f);
}

TEST_F(SetupScript, ClipDistancesAndDemoNumberTwo) {
    mem().u8(gs(gs::transition_type), 1).u16(gs(gs::scene_id), 30);
    mem().f32(gs(gs::near_clip), 1.0f).f32(gs(gs::far_clip), 2.0f);
    // With entry number 0, even mask 0xFFFF selects nothing, so opcode 16 leaves the first pair at
    // 1 and 2 but still copies it to the second.
    script({16, 50, 900, 0xFFFF, 20, 5, 6, 7, 19, 1, 2, 0xFFFF});
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(f(0x29C), 1.0f) << "entry number 0: kept";
    EXPECT_EQ(f(0x2A4), 1.0f) << "but copied";
    EXPECT_EQ(f(0x2A8), 2.0f);
    EXPECT_EQ(f(0x1128), 0.0f);
    EXPECT_EQ(mem().u16(0x8017DC40), 1365u);
    EXPECT_EQ(mem().u16(0x8017DC42), 1365u);
    EXPECT_EQ(sounds->count(), 0u) << "variant 1 plays nothing";
    // Op 18 sets both pairs.
    script({18, h(-5), 700, 0xFFFF});
    // The entry number is still 0, so opcode 18 takes effect without any mask test.
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(f(0x29C), -5.0f);
    EXPECT_EQ(f(0x2A4), -5.0f);
    EXPECT_EQ(f(0x2A0), 700.0f);
    EXPECT_EQ(f(0x2A8), 700.0f);
}

TEST_F(SetupScript, TransitionTypesThatSkipCommands) {
    for (uint8_t type : {24, 29, 9, 30, 31}) {
        SCOPED_TRACE(static_cast<int>(type));
        mem().u8(gs(gs::transition_type), type);
        mem().f32(gs(gs::entry_x), 8.0f).u16(gs(gs::entry_heading), 77).u16(gs(gs::entry_number), 3);
        mem().f32(gs(0x111C), 8.0f);
        // Skipped commands must still step over their operands, or those words would be run as
        // opcodes and the end marker could be missed.
        script({3, 1, 2, 3, 17, 1, 2, 3, 4, 20, 1, 2, 3, 21, 1, 2, 3, 4, 13, 40, 41, 0, 14, 9, 0xFFFF});
        const size_t sounds_before = sounds->count();
        EXPECT_EQ(step(), 1u);
        // Only type 24 keeps the old position, heading and opcode 20 and 21 values. The other four
        // types take the new ones, yet all five ignore the sound list and the entry number 9.
        const bool still = type == 24;  // positions
        EXPECT_EQ(f(gs::entry_x) == 8.0f, still);
        EXPECT_EQ(mem().u16(gs(gs::entry_heading)) == 77, still);
        EXPECT_EQ(f(0x111C) == 8.0f, still);
        EXPECT_EQ(sounds->count(), sounds_before) << "quiet types";
        EXPECT_EQ(mem().u16(gs(gs::entry_number)), 3u);
    }
}

TEST_F(SetupScript, AFullResourceTableSkipsTheFileCommands) {
    entry_id->returns({12});
    script({1, 7, 10, 1, 8, 15, 99, 4, 1, 2, 3, 0xFFFF});
    // Flags 1 satisfy opcode 10's mask, so the missing poll comes from the full table and not from
    // the mask.
    EXPECT_EQ(step(1), 1u);
    EXPECT_EQ(polls->count(), 0u);
    EXPECT_EQ(mem().u8(gs(0xF22)), 3u) << "the script goes on";
    ASSERT_GE(entry_id->count(), 1u);
    EXPECT_EQ(entry_id->calls()[0].a[0], 5u) << "the entry at the count";
}

TEST_F(SetupScript, AKindSuspendsAtFileBAndResumesThere) {
    mem().u8(lr::kAsync, 1);
    streaming = {301};
    // The commands start at byte offsets 0, 8, 12 and 16, which gives the resume addresses checked
    // below.
    script({4, 1, 2, 3, 1, 7, 15, 99, 0xFFFF});
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(mem().u8(lr::kByte71), 1u);
    EXPECT_EQ(mem().u32(lr::kStream0), kScript + 8) << "the kind command's opcode";
    EXPECT_EQ(mem().u8(lr::kStreamByte0), 1u) << "file B due";
    EXPECT_EQ(polled(), (std::vector<uint32_t>{300, 301}));
    // Clearing the colour that opcode 4 wrote makes a restart from the top visible: it would put
    // the 1 back.
    mem().u8(gs(0xF20), 0);
    EXPECT_EQ(step(), 0u) << "still streaming";
    EXPECT_EQ(polled(), (std::vector<uint32_t>{300, 301, 301}));
    // File 301 is now ready, so one step finishes the kind command, moves on to opcode 15 and
    // stops there. The file B mark has to be cleared by then, as it belongs to the kind command.
    streaming = {99};
    EXPECT_EQ(step(), 0u) << "the file command waits now";
    EXPECT_EQ(mem().u32(lr::kStream0), kScript + 12);
    EXPECT_EQ(mem().u8(lr::kStreamByte0), 0u);
    streaming = {};
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(polled(), (std::vector<uint32_t>{300, 301, 301, 301, 99, 99}));
    EXPECT_EQ(mem().u8(gs(0xF20)), 0u) << "the colour command before was not run again";
    EXPECT_EQ(mem().u8(lr::kByte71), 0u);
    EXPECT_EQ(mem().u8(lr::kAsync), 0u);
}

using SetupScriptDeathTest = SetupScript;
// The script pointer is moved to the last 8 bytes of the 8 MB RDRAM. Two opcode 2 commands of 4
// bytes each fill them, so the next opcode would be read at 0x80800000; the run must end with the
// message instead of reading on.
TEST_F(SetupScriptDeathTest, AScriptWithoutItsEndStopsAtTheEndOfRdram) {
    const uint32_t record = 0x80410000, tail = 0x807FFFF8;
    mem().u32(record + 0xC, tail);
    mem().u16(tail, 2).u16(tail + 2, 1).u16(tail + 4, 2).u16(tail + 6, 1);
    EXPECT_DEATH(step(), "func_80125968_101E138 \\(0x80125968\\): the area set-up script runs past RDRAM");
}

}  // namespace
