// Demo playback: the reset, the script's lookup, the driver's frame records,
// commands, blinking label and exit by button, and its guards.
#include <bit>

#include "game/kernel/frame_loop.h"
#include "game/vram/collision.h"
#include "tests/game/shared/demo_fixture.h"

namespace {

using namespace game;

// Runs the demo playback routines on planted game memory and checks what they leave behind. A
// script is built record by record with DemoScript, use() writes it to kScript and rewinds the
// index, and step() plays one frame into the 32-byte record at kOut. The checks then read that
// record, the game state and the calls logged by the fakes. Steps within a test share the same
// memory, so their order matters and some values are put back by hand in between.
constexpr uint32_t kScript = 0x80320000;
constexpr uint32_t kOut = 0x80330000;

class DemoPlayback : public gametest::DemoTest {
protected:
    void step() { run(vram::demo_playback_step, kOut); }
    uint16_t index() { return mem().u16(gs(gs::demo_record_index)); }
    // Rewinding belongs to planting: an index left over from earlier steps would start the new
    // script in its middle.
    void use(const gametest::DemoScript& s) {
        mem().bytes(kScript, s.bytes);
        mem().u32(gs(gs::demo_script), kScript);
        mem().u16(gs(gs::demo_record_index), 0);
    }
};

TEST_F(DemoPlayback, ResetClearsTheStateAndGivesBackASavedLevel) {
    mem().u8(gs(gs::demo_request), 2).u8(gs(gs::demo_mode), 2).u8(gs(gs::demo_variant), 1).u8(gs(gs::demo_number), 3);
    mem().u16(gs(gs::demo_record_index), 77).u32(gs(gs::demo_script), 1).u32(gs(gs::demo_second_block), 2);
    // The saved level is held plus one, so 3 gives back level 2 and 0 can mean that nothing is
    // saved. Level starts at 0 here, which makes the restored 2 visible.
    mem().u16(gs(gs::demo_saved_level), 3).u8(gs(gs::level), 0);
    run(vram::demo_state_reset);
    EXPECT_EQ(mem().u8(gs(gs::demo_request)), 1u);
    EXPECT_EQ(mem().u8(gs(gs::demo_mode)), 0u);
    EXPECT_EQ(mem().u8(gs(gs::demo_variant)), 0u);
    EXPECT_EQ(mem().u8(gs(gs::demo_number)), 0u);
    EXPECT_EQ(index(), 0u);
    EXPECT_EQ(mem().u32(gs(gs::demo_script)), 0u);
    EXPECT_EQ(mem().u32(gs(gs::demo_second_block)), 0u);
    EXPECT_EQ(mem().u8(gs(gs::level)), 2u);
    EXPECT_EQ(mem().u16(gs(gs::demo_saved_level)), 0u);
    mem().u8(gs(gs::level), 5);
    run(vram::demo_state_reset);
    EXPECT_EQ(mem().u8(gs(gs::level)), 5u) << "nothing saved: the level stays";
}

TEST_F(DemoPlayback, ScriptLoadByRequestAndNumber) {
    plant_script(gametest::DemoScript{}.frame(1, 0, 0, 0), kScript, 2, 701);
    mem().u16(kSecondIds + 2 * 2, 702);
    mem().u8(gs(gs::demo_number), 2);
    for (uint8_t request : {0, 1, 3}) {
        mem().u8(gs(gs::demo_request), request);
        EXPECT_EQ(run(vram::demo_script_load), 0u) << int(request);
    }
    EXPECT_EQ(polls->count(), 0u);
    mem().u8(gs(gs::demo_request), 2);
    EXPECT_EQ(run(vram::demo_script_load), 1u);
    EXPECT_EQ(mem().u32(gs(gs::demo_script)), kScript | 0x80000000u);
    ASSERT_EQ(polls->count(), 1u);
    EXPECT_EQ(polls->calls()[0].a[0], 701u);
    EXPECT_EQ(run(vram::demo_script_present), 1u);
    // Request 4 wants the second block first; it is not resident.
    mem().u32(gs(gs::demo_script), 0).u8(gs(gs::demo_request), 4);
    // The load fails as a whole while the second block is absent: the script pointer stays 0, and
    // with it the presence check answers 0.
    EXPECT_EQ(run(vram::demo_script_load), 0u);
    EXPECT_EQ(mem().u32(gs(gs::demo_script)), 0u);
    EXPECT_EQ(run(vram::demo_script_present), 0u);
    // Given without bit 31, so the 0x80340000 stored below shows that the loader adds it.
    resident[702] = 0x00340000;
    EXPECT_EQ(run(vram::demo_script_load), 1u);
    EXPECT_EQ(mem().u32(gs(gs::demo_second_block)), 0x80340000u) << "bit 31 set";
    EXPECT_EQ(mem().u32(gs(gs::demo_script)), kScript);
}

TEST_F(DemoPlayback, FrameRecordsReplaceButtonsAndStickOfTheControllersRecord) {
    fill_pad(0, 0x31);
    use(gametest::DemoScript{}.frame(0x8000, 0x8000, 0x7F, -128).frame(0x0020, 0, -1, 1).command(0));
    step();
    EXPECT_EQ(mem().bytes(kOut, 32), replayed(0x8000, 0x8000, 127, -128));
    EXPECT_EQ(index(), 1u);
    step();
    EXPECT_EQ(mem().bytes(kOut, 32), replayed(0x0020, 0, -1, 1));
    // The restart: the next record replayed is record 1, the three flag arrays cleared.
    mem().u8(event_flags::kFirst + 3, 0xFF).u8(event_flags::kSecond + 4, 0xFF).u8(event_flags::kThird + 5, 0xFF);
    // Index 2 holds the restart command, which moves to record 1; that frame is replayed in the
    // same call and the index ends at 2 again. Record 0 is therefore played once and is not part
    // of the loop.
    step();
    EXPECT_EQ(mem().bytes(kOut, 32), replayed(0x0020, 0, -1, 1));
    EXPECT_EQ(index(), 2u);
    EXPECT_EQ(mem().u8(event_flags::kFirst + 3), 0u);
    EXPECT_EQ(mem().u8(event_flags::kSecond + 4), 0u);
    EXPECT_EQ(mem().u8(event_flags::kThird + 5), 0u);
    // Without a script the controller's record passes through, and no label.
    mem().u32(gs(gs::demo_script), 0);
    const std::size_t labels = texts->count();
    step();
    EXPECT_EQ(mem().bytes(kOut, 32), mem().bytes(pad(0), 32));
    EXPECT_EQ(texts->count(), labels);
    // Counting frames instead: the index only.
    mem().u16(gs(gs::demo_record_index), 0xFFFF);
    // The index is 16 bits wide, so 0xFFFF plus one wraps to 0.
    run(vram::demo_frame_counter_step);
    EXPECT_EQ(index(), 0u);
}

TEST_F(DemoPlayback, TheLabelBlinksEveryTwentyOneFrames) {
    use(gametest::DemoScript{}.frame(0, 0, 0, 0).command(0));
    struct Case {
        uint16_t frame, scene;
        uint32_t x, y, text;
    };
    // The frame counter modulo 21 picks the phase: 0 to 17 show the label, 18 to 20 draw another
    // text at 0,0. Frame 38 is 21 + 17, still shown, and 39 is 21 + 18, hidden. Scene 5 has its
    // own label text and position.
    const Case cases[] = {
        {0, 1, 124, 116, 0x801909F0}, {17, 1, 124, 116, 0x801909F0}, {18, 1, 0, 0, 0x80190A08},
        {19, 5, 0, 0, 0x80190A08},    {20, 1, 0, 0, 0x80190A08},     {21, 1, 124, 116, 0x801909F0},
        {38, 5, 24, 208, 0x801909FC}, {39, 1, 0, 0, 0x80190A08},     {41, 1, 0, 0, 0x80190A08},
        {42, 5, 24, 208, 0x801909FC},
    };
    for (const Case& c : cases) {
        mem().u16(frame::kFrameCounter, c.frame).u16(gs(gs::scene_id), c.scene);
        step();
        const auto& call = texts->calls().back();
        EXPECT_EQ(call.a[0], 15u) << c.frame;
        EXPECT_EQ(call.a[1], c.x) << c.frame;
        EXPECT_EQ(call.a[2], c.y) << c.frame;
        EXPECT_EQ(call.a[3], c.text) << c.frame;
    }
}

TEST_F(DemoPlayback, EndCommandAndRealButtonsRequestArea115) {
    use(gametest::DemoScript{}.frame(1, 0, 0, 0).command(1).frame(2, 0, 0, 0).command(0));
    step();
    mem().u16(gs(gs::area_flags), 0);
    step();  // the end command, then the record after it in the same call
    EXPECT_EQ(mem().bytes(kOut, 32), replayed(2, 0, 0, 0));
    EXPECT_EQ(mem().u16(gs(gs::area_number)), 115u);
    EXPECT_EQ(mem().u8(gs(gs::transition_type)), 2u);
    EXPECT_EQ(mem().u8(gs(gs::change_pending)), 1u);
    EXPECT_EQ(mem().u16(gs(gs::area_flags)), 1u);
    EXPECT_EQ(sounds->count(), 0u);

    // Start pressed on the real controller, no transition running.
    struct Case {
        uint16_t pressed;
        uint8_t fade_control;
        bool ends;
    };
    // The first three buttons each end the demo, 0x0800 does not. The last case repeats 0x1000
    // with fade control 0x80, a transition already running, which must block the exit.
    for (const Case& c : {Case{0x1000, 0, true}, Case{0x8000, 0, true}, Case{0x2000, 0, true}, Case{0x0800, 0, false},
                          Case{0x1000, 0x80, false}}) {
        SCOPED_TRACE(c.pressed);
        // Area 12 and a clear pending flag are put back for each case; otherwise the 115 left by
        // an earlier exit would hide a missing request.
        mem().u8(gs(gs::change_pending), 0).u16(gs(gs::area_number), 12).u8(gs(gs::fade_control), c.fade_control);
        // Pressed buttons sit at offset 4 of the controller's record. Index 0 makes each case
        // replay the first frame instead of running into the end command.
        mem().u16(pad(0) + 4, c.pressed).u16(gs(gs::demo_record_index), 0);
        const std::size_t sounds_before = sounds->count();
        step();
        EXPECT_EQ(mem().u8(gs(gs::change_pending)), c.ends ? 1u : 0u);
        EXPECT_EQ(mem().u16(gs(gs::area_number)), c.ends ? 115u : 12u);
        EXPECT_EQ(sounds->count(), sounds_before + (c.ends ? 1u : 0u));
        if (c.ends) {
            EXPECT_EQ(sounds->calls().back().a[0], 10u);
        }
        EXPECT_EQ(mem().bytes(kOut, 32), replayed(1, 0, 0, 0)) << "the frame is still replayed";
    }
}

TEST_F(DemoPlayback, PlaceCommandMovesPlayerAndCameraKeepingTheRoll) {
    const uint32_t root = 0x80340000, view = 0x80340100, ps = 0x80340200, cs = 0x80340300;
    mem().u32(root + 0x2C, ps).u32(view + 0x2C, cs);
    mem().u32(gs(gs::player_root_part), root).u32(gs(gs::camera_view_part), view);
    mem().f32(ps + 8, 7.5f).f32(cs + 0x34, 50.0f).f32(cs + 0x40, 20.0f);
    fake(vram::func_8011A0F0_10128C0).does([](uint8_t* r, vuderu_context* c) {
        vuderu::store_u16(r, static_cast<uint32_t>(c->r4), 0x0123);
    });
    // 0xF000 is negative as a signed 16-bit value, so the call checked below must receive it
    // sign-extended, as 0xFFFFF000.
    fake(vram::get_camera_angles).does([](uint8_t* r, vuderu_context* c) {
        vuderu::store_u16(r, static_cast<uint32_t>(c->r4), 0xF000);
        vuderu::store_u16(r, static_cast<uint32_t>(c->r5), 0x0200);
    });
    auto& up = fake(vram::func_8011A148_1012918);
    // Coordinates are in fortieths: -400 / 40 = -10 and 84 / 40 = 2.1 for the player's x and z.
    // For the camera block, 4000 gives 100 at 0x30, -2 gives -0.05 at 0x38, -41 gives -1.025 at
    // 0x3C and 1 gives 0.025 at 0x44.
    use(gametest::DemoScript{}.place(0x1234, -400, 84, -41, 4000, -2, 1).frame(9, 8, 7, 6).command(0));
    step();
    EXPECT_EQ(mem().bytes(kOut, 32), replayed(9, 8, 7, 6)) << "the frame after the two data records";
    // The command and its two data records are 0 to 2 and the frame is 3, which leaves the index
    // at 4.
    EXPECT_EQ(index(), 4u);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(ps + 4)), -10.0f);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(ps + 8)), 7.5f) << "y stays";
    EXPECT_EQ(std::bit_cast<float>(mem().u32(ps + 0xC)), 2.1f);
    EXPECT_EQ(mem().u16(ps + 0x12), 0x1234u);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(cs + 0x30)), 100.0f);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(cs + 0x38)), -0.05f);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(cs + 0x3C)), -1.025f);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(cs + 0x44)), 0.025f);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(cs + 0x34)), 50.0f);
    ASSERT_EQ(up.count(), 1u);
    EXPECT_EQ(up.calls()[0].a[0], 0xFFFFF000u) << "yaw";
    EXPECT_EQ(up.calls()[0].a[1], 0x200u) << "pitch";
    EXPECT_EQ(up.calls()[0].a[2], 0x123u) << "the roll from before the jump";
    EXPECT_EQ(up.calls()[0].a[3], cs + 0x48);
    EXPECT_EQ(up.calls()[0].stack[0], cs + 0x4C);
    EXPECT_EQ(up.calls()[0].stack[1], cs + 0x50);
    // In scene 5 only the index moves.
    mem().u16(gs(gs::scene_id), 5).u16(gs(gs::demo_record_index), 0).f32(ps + 4, 1.0f);
    // The data records must be stepped over even when the move is skipped, or they would be taken
    // for frames or commands. The 1.0 at ps + 4 shows that no position was written.
    step();
    EXPECT_EQ(index(), 4u);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(ps + 4)), 1.0f);
    EXPECT_EQ(up.count(), 1u);
}

TEST_F(DemoPlayback, ScriptsThatNeverGiveAFrameAreReportedNotSpun) {
    fill_pad(0, 0x40);
    // A restart at record 1 that leads back to itself.
    use(gametest::DemoScript{}.command(0).command(0));
    // Record 0 leads to 1 and record 1 to itself without yielding a frame, so the step has to give
    // up by itself to return at all.
    step();
    EXPECT_EQ(mem().bytes(kOut, 32), mem().bytes(pad(0), 32)) << "the frame plays the controller";
    // Commands without end up to the end of RDRAM.
    gametest::DemoScript tail;
    for (int i = 0; i < 8; ++i) tail.command(7);
    // Puts the end of the eighth record exactly at 0x80800000, the end of 8 MB of RDRAM, so a
    // ninth read would leave memory.
    const uint32_t at_end = 0x80800000 - static_cast<uint32_t>(tail.bytes.size());
    mem().bytes(at_end, tail.bytes);
    mem().u32(gs(gs::demo_script), at_end).u16(gs(gs::demo_record_index), 0);
    step();
    EXPECT_EQ(mem().bytes(kOut, 32), mem().bytes(pad(0), 32));
    EXPECT_EQ(index(), 8u) << "stopped at the end";
}

}  // namespace
