#pragma once
// A townsperson of the field scenes: an object under the area parent from a
// template whose first state is `npc_state_wait_files`, its placement record,
// root part and model header, the player's root part nearby, and fakes for the
// neighbours its states call (the kind's files, the actor set-up, the model's
// animation and blends, messages, the item count, the turns and the encounter).
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/scene_module/module_fixture.h"
#include "tests/game/trig_tables.h"

namespace gametest {

class TownTest : public SceneModuleTest {
protected:
    static constexpr uint32_t kPlacement = 0x80448000, kRoot = 0x80448100, kRootState = 0x80448200;
    static constexpr uint32_t kModel = 0x80448400, kPoses = 0x80448800, kMessages = 0x803884B8;
    static constexpr uint32_t kTalkBits = 0x801BCAE4, kEventFlags = 0x8008DC20;

    TownTest() {
        plant_trig_tables(mem());
        mem().fill(kPlacement, 0x20, 0).fill(kRoot, 0x34, 0).fill(kRootState, 0xB8, 0).fill(kModel, 0x80, 0);
        mem().fill(kEventFlags, 100, 0).u8(kTalkBits, 0);
        mem().u16(kPlacement + 0x02, 77).u16(kPlacement + 0x0E, 0x300).u8(kPlacement + 0x12, 0x21);
        mem().u8(kPlacement + 0x13, 0x10).u16(kPlacement + 0x14, 2);
        mem().u32(kMessages + 8, 0x80449000);
        mem().u32(kRoot + 0x2C, kRootState).f32(kRootState + 4, 10.0f).f32(kRootState + 8, 2.0f).f32(kRootState + 12, -5.0f);
        mem().u16(kModel + 0x0E, 0x58);
        // The camera view part: eye (1, 40, 2), look-at (3, 20, 4).
        mem().u32(0x801BBCD8, 0x8044B000).u32(0x8044B000 + 0x2C, 0x8044B100);
        mem().f32(0x8044B130, 1.0f).f32(0x8044B134, 40.0f).f32(0x8044B138, 2.0f);
        mem().f32(0x8044B13C, 3.0f).f32(0x8044B140, 20.0f).f32(0x8044B144, 4.0f);
        // Pose tables: every word a reference whose words name its table, row and index.
        for (uint32_t t = 0; t < 3; ++t) {
            const uint32_t table = t == 0 ? 0x803885D8 : t == 1 ? 0x80388698 : 0x80388728;
            for (uint32_t i = 0; i < 24; ++i) {
                const uint32_t ref = kPoses + 0x200 * t + 12 * i;
                mem().u32(table + 4 * i, ref).words(ref, {0x1680000 + 0x100 * t + i, 0x10000 * i, 0x3F800000});
            }
        }
        // The kind-204 collision record.
        mem().u32(0x8017201C, 0x8044A000).words(0x8044A000, {0x8044A010, 0x8044A020}).u16(0x8044A010, 0x123);
        mem().u32(0x8044A020, 0x05000040);
        mem().words(kTemplates + 0x600, {0x70000500, 0x80, 0, game::scene_module::vram::npc_state_wait_files, 0});
        for (uint32_t t : {0x803884A4u, 0x80388940u}) mem().words(t, {0x70000501, 0x80, 0, 0, 0});
        fake(game::vram::request_kind_resources).returns({1});
        actor_ = &fake(game::vram::create_kind_actor_default);
        fake(game::vram::save_sound_players);
        animate_ = &fake(game::vram::model_animate);
        fake(game::vram::place_part_from_spawn_record);
        blend_ = &fake(game::vram::model_blend_step).returns({0});
        fake(game::vram::resource_resolve).returns({0x80600040});
        submode_ = &fake(game::field_control::vram::field_submode_get).returns({0});
        near_ = &fake(game::vram::player_within_radius_3d).returns({0});
        cameras_ = &fake_camera_move_request({0});
        walls_ = &fake(game::vram::segment_hit_test).returns({0});
        messages_ = &fake(game::vram::message_start);
        idle_ = &fake(game::vram::message_is_idle).returns({1});
        given_ = &fake(game::vram::side_record_byte_add);
        fake(game::vram::object_face_player).returns({0});
        fake(game::vram::object_turn_toward_angle).returns({1});
        encounter_ = &fake(game::vram::encounter_start).returns({1});
        fake(game::vram::set_pending_area_flags);
        fake(game::vram::sound_play_twin);
        ensure_ = &fake(0x801FA2E0);
    }

    // A townsperson of `mode` with talk radius and talk flag as given.
    uint32_t place(uint8_t mode, uint8_t radius = 0, uint16_t flag = 0, uint16_t gone = 0) {
        mem().u8(kPlacement + 0x10, mode).u8(kPlacement + 0x11, radius).u16(kPlacement + 0x16, flag);
        mem().u16(kPlacement + 0x1A, gone);
        const uint32_t o = run(game::vram::object_create_child, parents().area, kTemplates + 0x600);
        mem().u32(o + 0x38, kPlacement).u32(o + 0x24, kRoot).u32(o + 0x5C, kModel);
        return o;
    }
    // One frame of the object's state.
    void step(uint32_t o) { run(state_of(o), o, 0x8008DA88); }
    // The actor set-up done: the state it was asked to install.
    void actor_ready(uint32_t o) {
        ASSERT_FALSE(actor_->calls().empty());
        mem().u32(o + 0x1C, actor_->calls().back().stack[0]);
    }
    // Frames until the object's state is `s` (at most `limit`); their count or -1.
    int until(uint32_t o, uint32_t s, int limit = 200) {
        for (int n = 1; n <= limit; ++n) {
            step(o);
            if (state_of(o) == s) return n;
        }
        return -1;
    }
    bool flag(uint32_t n) { return (mem().u8(kEventFlags + (n >> 3)) >> (n & 7)) & 1; }
    void set_flag(uint32_t n) { mem().u8(kEventFlags + (n >> 3), static_cast<uint8_t>(mem().u8(kEventFlags + (n >> 3)) | (1u << (n & 7)))); }
    std::vector<uint32_t> children_of(uint32_t o) { return children(o); }

    Fake *actor_ = nullptr, *animate_ = nullptr, *blend_ = nullptr, *submode_ = nullptr, *near_ = nullptr;
    Fake *walls_ = nullptr, *messages_ = nullptr, *idle_ = nullptr, *given_ = nullptr, *encounter_ = nullptr;
    Fake* ensure_ = nullptr;
    CameraRequests* cameras_ = nullptr;
};

}  // namespace gametest
