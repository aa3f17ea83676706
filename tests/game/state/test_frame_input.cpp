// The frame input step: the frame counter, the four pad records by scene and
// input mode, the camera readout; and a reset followed by 60 frames of a demo,
// checked frame by frame.
#include <bit>

#include "game/kernel/frame_loop.h"
#include "game/vram/collision.h"
#include "game/vram/shared.h"
#include "tests/game/shared/demo_fixture.h"
#include "tests/game/state/camera_readout_fixture.h"

namespace {

using namespace game;

constexpr uint32_t kNeutralPad = 0x80176090;
// Counts the steps in which the readout is off and stands still while it is on.
constexpr uint32_t kReadoutOff = 0x801760B0;

class FrameInput : public gametest::DemoTest {
protected:
    // Gives each of the four controllers its own seed (0x10, 0x20, 0x30, 0x40) and the neutral pad
    // the bytes 0xC0 to 0xDF, so that the content of a record tells where it was copied from.
    void SetUp() override {
        DemoTest::SetUp();
        for (uint32_t n = 0; n < 4; ++n) fill_pad(n, static_cast<uint8_t>(0x10 * (n + 1)));
        for (uint32_t i = 0; i < 32; ++i) mem().u8(kNeutralPad + i, static_cast<uint8_t>(0xC0 + i));
        labels = &fake(vram::label_print);
    }
    void step() { run(vram::frame_input_step); }
    std::vector<uint8_t> record(uint32_t offset) { return mem().bytes(gs(offset), 32); }
    std::vector<uint8_t> neutral() { return mem().bytes(kNeutralPad, 32); }
    gametest::Fake* labels = nullptr;
};

// Checks which source fills the player's record for a given scene, mode and variant. The demo
// driver and the demo counter are fakes here, so only the choice between them is tested.
TEST_F(FrameInput, PadRecordsBySceneAndInputMode) {
    auto& playback = fake(vram::demo_playback_step);
    auto& counting = fake(vram::demo_frame_counter_step);
    // A record that still holds 0x5A in all 32 bytes after the step was not written.
    const std::vector<uint8_t> untouched(32, 0x5A);
    // Where the player's record is expected to come from. For kDriver the playback step is called
    // in place of a copy, and since it is a fake the record keeps its marker bytes.
    enum Source { kController0, kNeutral, kUntouched, kDriver };
    struct Case {
        uint16_t scene;
        uint8_t mode, variant;
        Source player;
        bool opponent;
        bool counts;
    };
    // Scene 1 goes by the mode: 0 gives the neutral pad, 1 the controller, and 2 the demo driver,
    // or with variant 1 the controller and the demo counter. Scene 5 reads the controller even in
    // mode 0, and scene 15 leaves the record alone. Scenes 10 and 11 also fill the opponent's
    // record, from controller 1.
    const Case cases[] = {
        {1, 1, 0, kController0, false, false}, {1, 0, 0, kNeutral, false, false},
        {1, 2, 0, kDriver, false, false},      {1, 2, 1, kController0, false, true},
        {1, 4, 0, kController0, false, false}, {5, 0, 0, kController0, false, false},
        {15, 1, 0, kUntouched, false, false},  {10, 1, 0, kController0, true, false},
        {11, 0, 0, kNeutral, true, false},     {16, 3, 0, kController0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " " << int(c.mode) << " " << int(c.variant));
        mem().u16(gs(gs::scene_id), c.scene).u8(gs(gs::demo_mode), c.mode).u8(gs(gs::demo_variant), c.variant);
        for (uint32_t offset : {gs::neutral_pad, gs::pad_copy, gs::player_pad, gs::other_pad})
            mem().bytes(gs(offset), untouched);
        mem().u16(gs(gs::frame_counter), 0xFFFF);
        // The fakes count over the whole table, so each case compares with the counts taken just
        // before its step.
        const std::size_t plays = playback.count(), counts = counting.count();
        step();
        EXPECT_EQ(mem().u16(gs(gs::frame_counter)), 0u) << "wraps at 16 bits";
        const std::vector<uint8_t> want = c.player == kController0 ? mem().bytes(pad(0), 32)
                                          : c.player == kNeutral   ? neutral()
                                                                   : untouched;
        EXPECT_EQ(record(gs::player_pad), want);
        EXPECT_EQ(playback.count(), plays + (c.player == kDriver ? 1u : 0u));
        if (c.player == kDriver) {
            EXPECT_EQ(playback.calls().back().a[0], 0x801BBC8Cu);
        }
        EXPECT_EQ(counting.count(), counts + (c.counts ? 1u : 0u));
        EXPECT_EQ(record(gs::other_pad), c.opponent ? mem().bytes(pad(1), 32) : untouched);
        // The copy of controller 3 and the neutral record are refreshed in every case, also where
        // the player's record is left alone.
        EXPECT_EQ(record(gs::pad_copy), mem().bytes(pad(3), 32));
        EXPECT_EQ(record(gs::neutral_pad), neutral());
    }
}

TEST_F(FrameInput, CameraReadoutWhileTheObjectHasAPart) {
    // Off: no object, then an object without a part.
    mem().u32(kReadoutOff, 41);
    step();
    // The object exists now but its part pointer at +0x24 is null, which still counts as off: the
    // two steps take the counter from 41 to 43.
    mem().u32(gs(gs::parent_class0), 0x80350000).u32(0x80350000 + 0x24, 0);
    step();
    EXPECT_EQ(mem().u32(kReadoutOff), 43u);
    EXPECT_EQ(labels->count(), 0u) << "no label while off";

    // On: a player root part and a camera with known values.
    gametest::plant_camera_readout(mem(), [this](uint32_t v) -> gametest::Fake& { return fake(v); });
    std::vector<std::vector<int32_t>> words;  // a0..a3, then the six stack words of each label call
    // Records the raw arguments of each label call: a0 to a3 from the registers r4 to r7, then six
    // words from the stack. Those start at sp + 0x10, because the o32 convention reserves the
    // first 16 bytes for the four register arguments.
    fake(vram::label_print).does([&words](uint8_t* r, vuderu_context* c) {
        std::vector<int32_t> w;
        for (const uint64_t* a = &c->r4; a != &c->r4 + 4; ++a) w.push_back(static_cast<int32_t>(*a));
        for (uint32_t k = 0; k < 6; ++k) w.push_back(vuderu::load_s32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * k));
        words.push_back(w);
    });
    step();
    ASSERT_EQ(words.size(), 11u);
    EXPECT_EQ(mem().u32(kReadoutOff), 43u) << "not counted while on";
    // One expected call, listed in the order the calls are made, not by slot. Decimals arrive as
    // two integers, the whole part and one digit, so {100, 2} stands for 100.2 and the distance
    // 5.48 is cut to {5, 4}.
    struct Label {
        uint32_t slot, y, format;
        std::vector<int32_t> args;
    };
    // Facing: (2048 - -0x1000) & 0x1FFF = 0x1800; minus the yaw 0x1F00 in 13 bits: -0x700.
    const Label want[] = {
        {8, 50, 0x8018D38C, {}},
        {9, 50, 0x8018D390, {}},
        {10, 50, 0x8018D394, {}},
        {2, 50, 0x8018D398, {0, 0, 100, 2, 0, 0}},
        {3, 60, 0x8018D3B0, {3, 0, 0, 0, 4, 0}},
        {4, 70, 0x8018D3C8, {0x1F00, -256, 0x1800, -0x700}},
        {5, 80, 0x8018D3E0, {5, 0, 5, 4}},  // 5.0 to the look-at; sqrt(3.75^2 + 4^2) = 5.48
        {6, 90, 0x8018D3FC, {1, -1000, 250, -16}},
        {7, 100, 0x8018D410, {0x23, 0x78}},
        {0, 30, 0x8018D424, {-3, 7, 12, 5, 4, 0}},
        {1, 40, 0x8018D43C, {-2, 0x1000, 7}},
    };
    for (uint32_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(want[i].slot);
        EXPECT_EQ(static_cast<uint32_t>(words[i][0]), want[i].slot);
        EXPECT_EQ(words[i][1], 20);
        EXPECT_EQ(static_cast<uint32_t>(words[i][2]), want[i].y);
        EXPECT_EQ(static_cast<uint32_t>(words[i][3]), want[i].format);
        // Only as many words are compared as the label has arguments. The recorder always takes
        // six from the stack, and those beyond the label's own are not its arguments.
        std::vector<int32_t> got;
        for (std::size_t k = 0; k < want[i].args.size(); ++k) got.push_back(words[i][4 + k]);
        EXPECT_EQ(got, want[i].args);
    }
}

// The reset, the demo handed over as an area start does, then 60 frames of a
// fixture demo with the real driver: a frame record, a place command, 40 frame
// records and a restart (which replays from record 1, the place command). The
// real controller presses Start at frame 50: the demo asks for area 115 and the
// frame is still replayed.
TEST_F(FrameInput, ResetThenSixtyFramesOfADemoFillThePadRecordsFrameByFrame) {
    init_objects();
    fake(vram::preload_scene_files);
    fake(vram::resource_loader_begin);
    const uint32_t root = 0x80351000, view = 0x80352000, ps = 0x80351100, cs = 0x80352100;
    // The place command writes through these pointers: the player's position and angle go to ps,
    // the camera's eye and look-at to cs.
    mem().u32(root + 0x2C, ps).u32(view + 0x2C, cs);
    fake(vram::func_8011A0F0_10128C0);
    fake(vram::get_camera_angles);
    fake(vram::func_8011A148_1012918);

    gametest::DemoScript s;
    // Each field is worked out from the record number, so a frame's values show which record was
    // replayed: record 10 gives 0x010A, 30, -58 and 117. From record 37 on the x value passes 127
    // and wraps in 8 bits; record 43 gives 173, stored as -83.
    const auto held = [](uint32_t rec) { return static_cast<uint16_t>(0x0100 + rec); };
    const auto pressed = [](uint32_t rec) { return static_cast<uint16_t>(rec * 3); };
    const auto sx = [](uint32_t rec) { return static_cast<int8_t>(static_cast<int>(rec * 7) - 128); };
    const auto sy = [](uint32_t rec) { return static_cast<int8_t>(127 - static_cast<int>(rec)); };
    s.frame(held(0), pressed(0), sx(0), sy(0));
    // Takes up records 1 to 3, which is why the frame records go on at 4. Positions come back
    // divided by 40: 800 as 20.0, -400 as -10.0, -800 as -20.0 and 40 as 1.0.
    s.place(0x0400, 800, -400, 40, 0, -800, 0);
    for (uint32_t rec = 4; rec < 44; ++rec) s.frame(held(rec), pressed(rec), sx(rec), sy(rec));
    s.command(0);
    plant_script(s, 0x80360000, 1, 705);

    const uint32_t main_object = run(vram::object_create, object_template(2, 0x41524541, 5, 0, vram::game_state_reset));
    mem().u16(gs(gs::area_number), 30).u16(gs(gs::scene_id), 1).u8(gs(gs::load_mode), 0);
    // Leftovers of an earlier demo: the reset must turn the mode off, and frame 1 must replay
    // record 0 in spite of the index 9.
    mem().u8(gs(gs::demo_mode), 1).u16(gs(gs::demo_record_index), 9);
    run(vram::game_state_reset, main_object);
    EXPECT_EQ(mem().u8(gs(gs::demo_mode)), 0u);
    EXPECT_EQ(record(gs::player_pad), mem().bytes(kNeutralPad, 32)) << "the reset's neutral records";
    // The set-up script's demo command, the area start's lookup and hand-over.
    ASSERT_EQ(run(vram::set_demo_request, 2), 1u);
    // The request and the number come before the script is loaded, and the mode is set last, from
    // the stored request. That makes it 2, the mode that hands the player's pad to the driver.
    ASSERT_EQ(run(vram::set_demo_number, 1), 1u);
    ASSERT_EQ(run(vram::demo_script_load), 1u);
    run(vram::set_demo_mode, run(vram::get_demo_request));
    mem().u32(gs(gs::player_root_part), root).u32(gs(gs::camera_view_part), view);

    // Taken after the reset, as the state that all 60 frames must leave unchanged.
    const std::vector<uint8_t> opponent = record(gs::other_pad);
    for (uint32_t n = 1; n <= 60; ++n) {
        SCOPED_TRACE(testing::Message() << "frame " << n);
        for (uint32_t c = 0; c < 4; ++c) fill_pad(c, static_cast<uint8_t>(n + 0x20 * c));
        // Only frame 50 carries the Start bit, 0x1000. It is written to the controller and not to
        // the script, so it must not show up in the replayed record.
        mem().u16(pad(0) + 4, n == 50 ? 0x1000 : 0x0004).u16(frame::kFrameCounter, static_cast<uint16_t>(n));
        step();
        // Record 0 first; then the place command (records 1-3) and 4..43; after
        // the restart at 44 again the place command and 4 on.
        const uint32_t rec = n == 1 ? 0 : n <= 41 ? n + 2 : 4 + (n - 42);
        // The place command uses up no frame of its own: frame 2 places and already shows record
        // 4, frame 41 shows 43, frame 42 restarts and shows 4 again, and frame 60 ends on 22. The
        // expected record starts as controller 0, since the replay replaces just part of it.
        auto want = mem().bytes(pad(0), 32);
        // The stick values are widened to 16 bits with their sign, so -58 becomes 0xFFC6.
        const uint16_t fields[] = {held(rec), pressed(rec), static_cast<uint16_t>(int16_t{sx(rec)}),
                                   static_cast<uint16_t>(int16_t{sy(rec)})};
        // Four big-endian halfwords from byte 2 on: held, pressed, stick x and stick y in bytes 2
        // to 9. The other bytes stay those of the real controller.
        for (uint32_t i = 0; i < 4; ++i)
            want[2 + 2 * i] = static_cast<uint8_t>(fields[i] >> 8), want[3 + 2 * i] = static_cast<uint8_t>(fields[i]);
        EXPECT_EQ(record(gs::player_pad), want);
        EXPECT_EQ(record(gs::pad_copy), mem().bytes(pad(3), 32));
        EXPECT_EQ(record(gs::neutral_pad), mem().bytes(kNeutralPad, 32));
        EXPECT_EQ(record(gs::other_pad), opponent) << "scene 1: the kind modules write it";
        EXPECT_EQ(mem().u16(gs(gs::frame_counter)), n);
        // The press on frame 50 marks the change as pending and the mark stays to the end, while
        // the records are still compared with the replay.
        EXPECT_EQ(mem().u8(gs(gs::change_pending)), n >= 50 ? 1u : 0u);
        if (n == 2 || n == 42) {
            EXPECT_EQ(mem().u32(ps + 4), std::bit_cast<uint32_t>(20.0f));
            EXPECT_EQ(mem().u32(ps + 0xC), std::bit_cast<uint32_t>(-10.0f));
            EXPECT_EQ(mem().u16(ps + 0x12), 0x0400u);
            EXPECT_EQ(mem().u32(cs + 0x38), std::bit_cast<uint32_t>(-20.0f));
            EXPECT_EQ(mem().u32(cs + 0x3C), std::bit_cast<uint32_t>(1.0f));
            // Wiped after each check so that the second placing, on frame 42, has to write the
            // position anew and a placing on any other frame would be noticed.
            mem().u32(ps + 4, 0);  // moved again only by the restart's place
        } else {
            EXPECT_EQ(mem().u32(ps + 4), 0u) << "placed only with the place command";
        }
    }
    EXPECT_EQ(mem().u16(gs(gs::area_number)), 115u);
    EXPECT_EQ(texts->count(), 60u) << "the label each frame";
    // One sound in the whole run, although ten more frames follow the press.
    EXPECT_EQ(sounds->count(), 1u);
}

}  // namespace
