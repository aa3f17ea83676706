/*
 * Replaces the services an update routine calls with fakes that answer from members of the fixture
 * and log what they were given. A test sets those members, runs one frame of the real update, and
 * reads the logs and the object's memory. The fakes look at the members at call time, so answers
 * can change between frames without new fakes. Arguments are taken from the registers and from the
 * stack at sp + 0x10 upwards, so the offsets must match each routine's parameter order. The logs
 * keep growing until a test clears them.
 */
#pragma once
// The moving objects' update routines over the init fixture: the object made
// by its real init routine, stand-ins for the angle services (sin and cos the
// test's values, atan2 the test's bearings), the tracked shots (the test plants
// the next shot), the scene and level values, the launch, the children and the
// effects, each recorded.
#include <cmath>
#include <deque>
#include <utility>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/sdk_math.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/field_objects/init_fixture.h"

namespace gametest {

namespace fv = game::field::vram;

// One recorded child spawn. The constructor fills it by position, so the order of the fields must
// stay in step with the push_back there.
struct Child {
    uint32_t subtype, param, a, b, c;
    float x, y, z;
    uint32_t flags;
    float vx, vy, vz;
};

class UpdateTest : public InitTest {
protected:
    UpdateTest() {
        namespace v = game::vram;
        fake(v::angle_sin).does([this](uint8_t*, vuderu_context* c) { c->f0.fl = sine; });
        fake(v::angle_cos).does([this](uint8_t*, vuderu_context* c) { c->f0.fl = cosine; });
        atan = &fake(v::angle_atan2).does([this](uint8_t*, vuderu_context* c) {
            // Bearings are used up one by one, but the last stays and answers all later calls. An
            // empty queue gives 0.
            c->r2 = bearings.empty() ? 0 : bearings.front();
            if (bearings.size() > 1) bearings.pop_front();
        });
        roots = &fake(v::float_sqrt).does([](uint8_t*, vuderu_context* c) { c->f0.fl = std::sqrt(c->f12.fl); });
        walls = &fake(v::segment_hit_test).returns({0});
        ground->returns({0});
        within = &fake(game::field_control::vram::player_within_radius).returns({0});
        blocked = &fake(v::listed_engaged_active).returns({0});
        scenes = &fake(v::get_map_area_number).does([this](uint8_t*, vuderu_context* c) { c->r2 = scene; });
        levels = &fake(fv::level_table_value).does([this](uint8_t*, vuderu_context* c) { c->f0.fl = level; });
        launches = &fake(fv::player_launch_on_contact).does([this](uint8_t*, vuderu_context* c) { c->r2 = launched; });
        // A planted shot is returned once and replaced by 0, so one shot can't hit again on the
        // next call.
        shots = &fake(fv::object_offset_point).does([this](uint8_t*, vuderu_context* c) { c->r2 = std::exchange(shot, 0u); });
        releases = &fake(fv::field_tracked_object_release).does([this](uint8_t*, vuderu_context*) { events.push_back(2); });
        drops = &fake(fv::object_spawn_drop);
        out_of_bounds = &fake(fv::point_out_of_bounds).returns({0});
        kids = &fake(fv::spawn_moving_object_class1).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            // x and y come in f12 and f14, z and vx as float bits in r6 and r7, and the rest from
            // the stack. vy and vz are at +0x10 and +0x14, ahead of the integer words.
            children.push_back({vuderu::load_u32(r, sp + 0x24), vuderu::load_u32(r, sp + 0x2C), vuderu::load_u32(r, sp + 0x18),
                                vuderu::load_u32(r, sp + 0x1C), vuderu::load_u32(r, sp + 0x20), c->f12.fl, c->f14.fl,
                                std::bit_cast<float>(static_cast<uint32_t>(c->r6)), vuderu::load_u32(r, sp + 0x28),
                                std::bit_cast<float>(static_cast<uint32_t>(c->r7)), std::bit_cast<float>(vuderu::load_u32(r, sp + 0x10)),
                                std::bit_cast<float>(vuderu::load_u32(r, sp + 0x14))});
            c->r2 = child_made;
        });
        attaches = &fake(fv::object_attach_release);
        effects = &fake(game::scene_module::vram::spawn_moving_object_class4).does([this](uint8_t* r, vuderu_context* c) {
            // The effect's kind is a stack word at +0x18, and its height comes in f14.
            effect_kinds.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x18));
            effect_y.push_back(c->f14.fl);
            events.push_back(1);
            c->r2 = 1;
        });
        params = &fake(v::spawn_param_object).does([this](uint8_t* r, vuderu_context* c) {
            std::vector<uint32_t> w{std::bit_cast<uint32_t>(c->f12.fl), std::bit_cast<uint32_t>(c->f14.fl),
                                    static_cast<uint32_t>(c->r6), static_cast<uint32_t>(c->r7)};
            // Four register words and fourteen stack words make eighteen for each call. The last
            // is read at sp + 0x44.
            for (uint32_t k = 0; k < 14; ++k) w.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * k));
            param_words.push_back(w);
        });
        plays = &fake(v::sound_play);
        // This gives the init fixture's sound fake a new action: it logs the sound number from sp
        // + 0x10.
        sounds->does([this](uint8_t* r, vuderu_context* c) {
            heard.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10));
            events.push_back(0);
        });
    }
    // Stores a double as the game reads it, high word first: 0.25 becomes 0x3FD00000 followed by
    // 0.
    void put_f64(uint32_t a, double value) {
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        mem().u32(a, static_cast<uint32_t>(bits >> 32)).u32(a + 4, static_cast<uint32_t>(bits));
    }
    // Field IV's player as the update routines read it: the root part's state
    // record with its position and heading.
    static constexpr uint32_t kPlayerPart = 0x80305000, kPlayerRecord = 0x80305100;
    // The routines reach the player through two pointers, from 0x801BBCD0 to the part and from its
    // +0x2C to the record, so both are written along with the values.
    void put_player(float x, float y, float z, uint16_t heading = 0) {
        mem().u32(0x801BBCD0, kPlayerPart).u32(kPlayerPart + 0x2C, kPlayerRecord);
        mem().f32(kPlayerRecord + 4, x).f32(kPlayerRecord + 8, y).f32(kPlayerRecord + 12, z).u16(kPlayerRecord + 0x12, heading);
    }
    // Eight flags share a byte, lowest bit first, and the others in it are kept. Flag 647 is bit 7
    // of byte 80.
    void set_event_flag(uint32_t n) { mem().u8(0x8008DC20 + (n >> 3), static_cast<uint8_t>(mem().u8(0x8008DC20 + (n >> 3)) | 1u << (n & 7))); }
    // The stack word at sp + off of a recorded call.
    uint32_t stack_word(const FakeCall& call, uint32_t off) { return mem().u32(call.sp + off); }

    float sine = 0.5f, cosine = 0.25f, level = 1.0f;
    std::deque<uint32_t> bearings;
    // launched, shot and the rest start at 0, so nothing touches or hits the object unless a test
    // asks for it. child_made is non-zero, so spawning a child succeeds by default.
    uint32_t scene = 0, launched = 0, shot = 0, child_made = 0x80350000;
    std::vector<Child> children;
    // events puts sounds, effects and releases in one list, which shows their order across the
    // three kinds.
    std::vector<uint32_t> effect_kinds, heard, events;  // events: 0 sound, 1 effect, 2 release
    std::vector<float> effect_y;
    std::vector<std::vector<uint32_t>> param_words;  // x, y, z, a3, then the fourteen stack words
    Fake *within, *atan, *roots, *walls, *blocked, *scenes, *levels, *launches, *shots, *releases, *drops, *out_of_bounds, *kids,
        *attaches, *effects, *params, *plays;
};

}  // namespace gametest
