#pragma once
// A listed object on a small field: the object with its spawn record, its root
// part (a compact state record) and three more leaf parts in the gathered-part
// table, its row of the listed-object table, the player's root part and actor,
// the camera view part, the angle tables; a stand-in of code file 9's field
// interface at its addresses (the event word and code, the field modes, the
// player's actions, the radius test, the ready flag) holding its state where
// the game keeps it; and recording fakes for the services the objects call.
#include <vector>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/shared/listed_objects.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/camera_fixture.h"
#include "tests/game/collision_fixture.h"

namespace gametest {

namespace lo = game::listed;

// The field around a listed object: the player, the camera view part, the angle
// tables and code file 9's stand-in; camera move requests recorded by
// `record_request` (answering from `camera_answers`, then 0).
class FieldStandIn : public MainTest {
protected:
    static constexpr uint32_t kPlayerRoot = 0x80313000, kPlayerState = 0x80313100, kPlayerActor = 0x80313200;
    static constexpr uint32_t kView = 0x80314000, kCamera = 0x80314100;
    // Code file 9's fields.
    static constexpr uint32_t kFieldMode = 0x801BBD7E, kFieldSubMode = 0x801BBD80;
    static constexpr uint32_t kEventCode = 0x801BBD94, kEventWord = 0x801BBD98;

    FieldStandIn() {
        plant_camera_angle_data(mem());
        mem().fill(lo::kList, 4 * 30, 0).u16(lo::kListLength, 0);
        mem().u32(gs(game::gs::player_root_part), kPlayerRoot).u32(kPlayerRoot + 0x2C, kPlayerState);
        mem().u32(gs(game::gs::player_object), kPlayerActor).u32(kPlayerActor + 0x2C, 0x41).f32(kPlayerActor + 0x44, 9.0f);
        place_player({10.0f, 2.0f, 10.0f}, 0);
        mem().u32(gs(game::gs::camera_view_part), kView).u32(kView + 0x2C, kCamera);
        for (uint32_t i = 0; i < 3; ++i) mem().f32(kCamera + 0x30 + 4 * i, 1.0f + i).f32(kCamera + 0x3C + 4 * i, 4.0f + i);
        field_stand_in();
    }
    void record_request(uint8_t* r, vuderu_context* c) {
        std::vector<uint32_t> words{static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5),
                                    static_cast<uint32_t>(c->r6), static_cast<uint32_t>(c->r7)};
        for (uint32_t i = 0; i < 13; ++i) words.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * i));
        requests.push_back(words);
        c->r2 = camera_answers.empty() ? 0 : camera_answers.front();
        if (!camera_answers.empty()) camera_answers.erase(camera_answers.begin());
    }
    void place_player(V3 p, int16_t heading) {
        mem().f32(kPlayerState + 4, p.x).f32(kPlayerState + 8, p.y).f32(kPlayerState + 12, p.z);
        mem().u16(kPlayerState + 0x12, static_cast<uint16_t>(heading));
    }
    V3 vec(uint32_t a) { return {bitsf(mem().u32(a)), bitsf(mem().u32(a + 4)), bitsf(mem().u32(a + 8))}; }
    float f32(uint32_t a) { return bitsf(mem().u32(a)); }
    // Code file 9's field interface.
    void field_stand_in() {
        namespace l = game::listed;
        actions = &fake(l::player_request_action).does([this](uint8_t* r, vuderu_context* c) {
            Action a{static_cast<uint32_t>(c->r4), {}};
            const uint32_t rec = static_cast<uint32_t>(c->r5);
            if (rec != 0)
                for (uint32_t i = 0; i < 32; i += 4) a.record.push_back(vuderu::load_u32(r, rec + i));
            requested.push_back(a);
            c->r2 = accept ? 1 : 0;
        });
        fake(l::player_action_get).does([this](uint8_t*, vuderu_context* c) { c->r2 = pending_action; });
        fake(l::field_mode_set).does([](uint8_t* r, vuderu_context* c) { vuderu::store_u16(r, kFieldMode, static_cast<uint16_t>(c->r4)); });
        fake(l::field_submode_set).does([](uint8_t* r, vuderu_context* c) { vuderu::store_u16(r, kFieldSubMode, static_cast<uint16_t>(c->r4)); });
        fake(l::field_event_code_take).does([](uint8_t* r, vuderu_context* c) {
            c->r2 = vuderu::load_u16(r, kEventCode);
            vuderu::store_u16(r, kEventCode, 0);
        });
        fake(l::field_event_code_clear).does([](uint8_t* r, vuderu_context*) { vuderu::store_u16(r, kEventCode, 0); });
        fake(l::field_event_word_set).does([](uint8_t* r, vuderu_context* c) { vuderu::store_u32(r, kEventWord, static_cast<uint32_t>(c->r4)); });
        fake(l::field_event_word_get).does([](uint8_t* r, vuderu_context* c) { c->r2 = vuderu::load_u32(r, kEventWord); });
        mask_saves = &fake(l::player_collision_mask_save);
        mask_sets = &fake(l::player_collision_mask_set);
        fake(l::player_within_radius).does([](uint8_t* r, vuderu_context* c) {
            const uint32_t p = vuderu::load_u32(r, vuderu::load_u32(r, game::gs::at(game::gs::player_root_part)) + 0x2C);
            const float dx = vuderu::load_f32(r, p + 4) - c->f12.fl, dz = vuderu::load_f32(r, p + 12) - c->f14.fl;
            const float radius = std::bit_cast<float>(static_cast<uint32_t>(c->r6));
            c->r2 = dx * dx + dz * dz <= radius * radius ? 1 : 0;
        });
        fake(l::player_ready).does([this](uint8_t*, vuderu_context* c) { c->r2 = ready ? 1 : 0; });
    }
    // The state last installed, on the object `owner` (checked).
    struct Action {
        uint32_t code;
        std::vector<uint32_t> record;
    };
    std::vector<Action> requested;
    std::vector<std::vector<uint32_t>> requests;  // camera move requests: a0..a3 and 13 stack words
    std::vector<uint32_t> camera_answers;
    bool accept = true, ready = true;
    uint32_t pending_action = 0;
    Fake *actions = nullptr, *mask_saves = nullptr, *mask_sets = nullptr;
};

class ListedTest : public FieldStandIn {
protected:
    static constexpr uint32_t kObject = 0x80310000, kSpawnRecord = 0x80310100;
    static constexpr uint32_t kRoot = 0x80310200, kRootState = 0x80310300;
    static constexpr uint32_t kLeaf = 0x80311000;  // parts 1..3 at +0x100 i, records at +0x80
    static constexpr uint32_t kParts = game::kernel::kGatheredParts;
    static constexpr uint32_t kRowIndex = 3, kRow = lo::kTable + lo::kRowSize * kRowIndex;
    static constexpr uint32_t kPartList = 0x80312000;

    ListedTest() {
        mem().fill(kObject, 0xB0, 0);
        mem().u32(kObject + 0x24, kRoot).u32(kObject + lo::kSpawn, kSpawnRecord).u8(kObject + lo::kRow, kRowIndex);
        mem().u16(kObject + lo::kKind, 77);
        mem().u32(kRoot + 0x2C, 0).u32(kRoot + 0x30, kRootState).u32(kParts, kRoot);
        for (uint32_t i = 1; i < 4; ++i) {
            const uint32_t part = kLeaf + 0x100 * i;
            mem().u32(part + 0x2C, 0).u32(part + 0x30, part + 0x80).u32(kParts + 4 * i, part);
        }
        spawn(100, 20, -50, 0);
        place_root({10.0f, 2.0f, -5.0f}, 0);
        row({kPartList, 5, 30, 2.0f, 16, 4, 6, 0});
        states = &fake(game::vram::object_set_state);
        camera = &fake(game::vram::camera_move_request).does([this](uint8_t* r, vuderu_context* c) { record_request(r, c); });
    }

    struct Row {
        uint32_t parts;
        uint16_t type, travel;
        float speed;
        uint16_t width, entry, entry2, sound;
    };
    void row(const Row& r) {
        mem().u32(kRow, r.parts).u16(kRow + 4, r.type).u16(kRow + 6, r.travel).f32(kRow + 8, r.speed);
        mem().u16(kRow + 0xC, r.width).u16(kRow + 0xE, r.entry).u16(kRow + 0x10, r.entry2).u16(kRow + 0x12, r.sound);
    }
    // Spawn position in tenths and heading.
    void spawn(int16_t x, int16_t y, int16_t z, int16_t heading) {
        mem().u16(kSpawnRecord + 6, static_cast<uint16_t>(x)).u16(kSpawnRecord + 8, static_cast<uint16_t>(y));
        mem().u16(kSpawnRecord + 0xA, static_cast<uint16_t>(z)).u16(kSpawnRecord + 0xC, static_cast<uint16_t>(heading));
    }
    void place_root(V3 p, int16_t heading) {
        mem().f32(kRootState + 4, p.x).f32(kRootState + 8, p.y).f32(kRootState + 12, p.z);
        mem().u16(kRootState + 0x12, static_cast<uint16_t>(heading));
    }
    uint32_t leaf_state(uint32_t i) { return i == 0 ? kRootState : kLeaf + 0x100 * i + 0x80; }

    // The state last installed, on the object `owner` (checked).
    uint32_t installed() {
        if (states->calls().empty()) return 0;
        EXPECT_EQ(states->calls().back().a[0], owner) << "installed on another object";
        return states->calls().back().a[1];
    }
    void step(uint32_t routine) { run(routine, kObject, kParts); }

    uint32_t owner = kObject;
    Fake *states = nullptr, *camera = nullptr;
};

}  // namespace gametest
