// Accessors of single fields of the game state record, and the area-change request.
#include <cmath>

#include "game/kernel/frame_loop.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/sound.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

class StateFields : public gametest::MainTest {
protected:
    static constexpr uint32_t kOut = 0x80180000;  // x, y, z, heading
    void plant_entry(float x, float y, float z, uint16_t heading) {
        mem().f32(gs(gs::entry_x), x).f32(gs(gs::entry_y), y).f32(gs(gs::entry_z), z);
        mem().u16(gs(gs::entry_heading), heading);
        mem().fill(kOut, 16, 0xEE);
    }
    float out_f(uint32_t i) { return std::bit_cast<float>(mem().u32(kOut + 4 * i)); }
    // The quarter-wave table the core's sine and cosine read: sin of i/2048 of a quarter turn.
    void plant_sine_table() {
        for (uint32_t i = 0; i <= 2048; ++i)
            mem().f32(0x80044930 + 4 * i, static_cast<float>(std::sin(i * (M_PI / 2) / 2048.0)));
    }
};

TEST_F(StateFields, EntryPosition) {
    plant_entry(1.5f, -2.0f, 300.25f, 0x1234);
    run(vram::get_entry_position, kOut, kOut + 4, kOut + 8, kOut + 12);
    EXPECT_EQ(out_f(0), 1.5f);
    EXPECT_EQ(out_f(1), -2.0f);
    EXPECT_EQ(out_f(2), 300.25f);
    EXPECT_EQ(mem().u16(kOut + 12), 0x1234);
    EXPECT_EQ(mem().u16(kOut + 14), 0xEEEE) << "only the halfword is written";
}

// 40 units from the entry along the angle 0x1800 - heading, turned a half turn:
// heading 0 takes the angle 0x1800 (cos 0, sin -1), so z grows by 40; heading
// 0x1000 takes 0x0800 (cos 0, sin 1), so z falls by 40.
TEST_F(StateFields, EntryPositionBehind) {
    plant_sine_table();
    struct Case {
        uint16_t heading;
        float x, z;
        uint16_t back;
    };
    const Case cases[] = {{0x0000, 10.0f, 60.0f, 0x1000}, {0x1000, 10.0f, -20.0f, 0x0000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        plant_entry(10.0f, 7.0f, 20.0f, c.heading);
        auto& cos = fake(vram::angle_cos).does([](uint8_t*, vuderu_context* x) {
            x->f0.fl = static_cast<float>(std::cos(static_cast<uint32_t>(x->r4) * (2 * M_PI / 8192)));
        });
        auto& sin = fake(vram::angle_sin).does([](uint8_t*, vuderu_context* x) {
            x->f0.fl = static_cast<float>(std::sin(static_cast<uint32_t>(x->r4) * (2 * M_PI / 8192)));
        });
        run(vram::get_entry_position_behind, kOut, kOut + 4, kOut + 8, kOut + 12);
        const uint32_t angle = c.heading == 0 ? 0x1800 : 0x0800;
        ASSERT_EQ(cos.count(), 1u);
        ASSERT_EQ(sin.count(), 1u);
        EXPECT_EQ(cos.calls()[0].a[0], angle);
        EXPECT_EQ(sin.calls()[0].a[0], angle);
        EXPECT_NEAR(out_f(0), c.x, 1e-5);
        EXPECT_EQ(out_f(1), 7.0f) << "y is the entry's own";
        EXPECT_NEAR(out_f(2), c.z, 1e-5);
        EXPECT_EQ(mem().u16(kOut + 12), c.back);
    }
}

// The same through the core's table-based sine and cosine.
TEST_F(StateFields, EntryPositionBehindWithTheCoreTables) {
    plant_sine_table();
    plant_entry(0.0f, 0.0f, 0.0f, 0x0800);  // the angle 0x1000: cos -1, sin 0
    run(vram::get_entry_position_behind, kOut, kOut + 4, kOut + 8, kOut + 12);
    EXPECT_NEAR(out_f(0), 40.0f, 1e-4);
    EXPECT_NEAR(out_f(2), 0.0f, 1e-4);
    EXPECT_EQ(mem().u16(kOut + 12), 0x1800);
}

TEST_F(StateFields, PendingAreaFlags) {
    mem().u16(gs(gs::area_flags), 0x0024);
    EXPECT_EQ(run(vram::set_pending_area_flags, 0), 1u);
    EXPECT_EQ(mem().u16(gs(gs::pending_area_flags)), 0x0024);
    EXPECT_EQ(run(vram::set_pending_area_flags, 0x8001), 1u);
    EXPECT_EQ(mem().u16(gs(gs::pending_area_flags)), 0x8001);
    EXPECT_EQ(run(vram::set_pending_area_flags, 0x10000), 1u) << "only the halfword counts";
    EXPECT_EQ(mem().u16(gs(gs::pending_area_flags)), 0x0024);
}

TEST_F(StateFields, FieldModeClaim) {
    mem().u16(gs(gs::walk_done), 1);
    EXPECT_EQ(run(vram::field_mode_claim, 0xDEAD), 1u);
    EXPECT_EQ(mem().u16(gs(gs::field_mode)), 1);
    EXPECT_EQ(mem().u16(gs(gs::field_sub_mode)), 1);
    EXPECT_EQ(mem().u16(gs(gs::handoff_request)), 1);
    EXPECT_EQ(mem().u16(gs(gs::walk_done)), 0);
    // Taken already: nothing changes.
    mem().u16(gs(gs::field_sub_mode), 7).u16(gs(gs::handoff_request), 7).u16(gs(gs::walk_done), 7);
    EXPECT_EQ(run(vram::field_mode_claim, 0), 0u);
    EXPECT_EQ(mem().u16(gs(gs::field_sub_mode)), 7);
    EXPECT_EQ(mem().u16(gs(gs::handoff_request)), 7);
    EXPECT_EQ(mem().u16(gs(gs::walk_done)), 7);
}

TEST_F(StateFields, EncounterFlagAndSmallBytes) {
    EXPECT_EQ(run(vram::set_encounter_flag, 0x101), 1u);
    EXPECT_EQ(mem().u8(gs(gs::encounter_flag)), 0x01);
    EXPECT_EQ(run(vram::get_encounter_flag), 1u);
    run(vram::set_access_level, 0x1FE);
    EXPECT_EQ(run(vram::get_game_byte_16), 0xFEu);
    mem().u8(gs(gs::transition_type), 22);
    EXPECT_EQ(run(vram::get_transition_type), 22u);
    run(vram::set_frame_pacing, static_cast<uint32_t>(-1));
    EXPECT_EQ(mem().u32(0x8017AA90), 0xFFFFFFFFu);
    EXPECT_EQ(run(vram::frame_time_minimum_get), 0xFFFFFFFFu);
    EXPECT_EQ(run(vram::high_resolution_active), 0u);
    mem().u16(0x80037758, 2);
    EXPECT_EQ(run(vram::high_resolution_active), 1u) << "exactly 1 for any mode word but 0";
}

// The ids the sound driver reports for players 0..3, in this order.
TEST_F(StateFields, SaveSoundPlayers) {
    auto& player = fake(vram::sound_group_current).does([](uint8_t*, vuderu_context* x) {
        x->r2 = 0x100 + static_cast<uint32_t>(x->r4);
    });
    EXPECT_EQ(run(vram::save_sound_players), 1u);
    ASSERT_EQ(player.count(), 4u);
    for (uint32_t p = 0; p < 4; ++p) {
        EXPECT_EQ(player.calls()[p].a[0], p);
        EXPECT_EQ(mem().u16(gs(gs::sound_players + 2 * p)), 0x100 + p);
    }
}

// The area-change request: refused while a change is pending or the streamed
// loader runs; the transition class follows the type.
TEST_F(StateFields, AreaChangeRequest) {
    struct Case {
        uint32_t type;
        uint32_t result;
        uint8_t cls;  // 0xAA: unchanged
    };
    const Case cases[] = {{1, 1, 0},  {7, 1, 2},  {9, 1, 1},     {10, 1, 4},    {30, 1, 4},  {17, 1, 3},
                          {22, 1, 5}, {36, 1, 0}, {35, 1, 0},    {13, 0, 0xAA}, {37, 0, 0xAA}, {0, 0, 0xAA},
                          {0x107, 1, 2}, {0x100, 0, 0xAA}};  // the type is a byte
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        mem().u8(gs(gs::change_pending), 0).u8(gs(gs::transition_class), 0xAA);
        EXPECT_EQ(run_args(vram::area_change_request, {c.type, 0x1234, 3, 4, 2}), c.result);
        EXPECT_EQ(mem().u16(gs(gs::area_number)), 0x1234);
        EXPECT_EQ(mem().u8(gs(gs::entry_effect)), 3);
        EXPECT_EQ(mem().u8(gs(gs::leaving_effect)), 4);
        EXPECT_EQ(mem().u8(gs(gs::transition_type)), c.type & 0xFF);
        EXPECT_EQ(mem().u8(gs(gs::change_pending)), 1);
        EXPECT_EQ(mem().u8(gs(gs::load_mode)), 2);
        EXPECT_EQ(mem().u8(gs(gs::transition_class)), c.cls);
    }
    // Pending, or the streamed loader busy: refused, nothing written.
    mem().u16(gs(gs::area_number), 5);
    EXPECT_EQ(run_args(vram::area_change_request, {1, 99, 1, 1, 0}), 0u);
    mem().u8(gs(gs::change_pending), 0).u8(0x8008D550, 1);
    EXPECT_EQ(run_args(vram::area_change_request, {1, 99, 1, 1, 0}), 0u);
    EXPECT_EQ(mem().u16(gs(gs::area_number)), 5);
    EXPECT_EQ(mem().u8(gs(gs::change_pending)), 0);
}

}  // namespace
