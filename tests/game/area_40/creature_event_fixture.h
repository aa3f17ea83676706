#pragma once
// One copy of the creature event in area 41: its object made from a template
// in file 17's data naming the copy's set-up, the copy's module constants
// planted with values of the test's, and a scripted creature standing in for
// the actor (ready or busy, its part count, every accessor call recorded).
// Camera requests, orbits, approaches, sparks, sounds and player actions are
// recorded; the encounter is the test's (its flag byte and the end flag).
#include <bit>
#include <vector>

#include "game/area_40/creature_event_copies.h"
#include "game/records/game_state.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/area_40/area_40_fixture.h"

namespace gametest::area_modules {

namespace ce = game::area_40::creature;
namespace fcv = game::field_control::vram;
using game::area_40::CreatureEvent;
using game::area_40::Num;

inline const CreatureEvent* const kCopies[4] = {&ce::copy_a, &ce::copy_b, &ce::copy_c, &ce::copy_d};

class CreatureEventFixture : public Area40Test {
protected:
    static constexpr uint32_t kTemplate = 0x80241000;  // the test's template in the module's data
    static constexpr uint32_t kCreature = 0x80371400;  // the scripted creature
    static constexpr uint32_t kEffects = 0x80372000;   // the objects the effect spawners get, 0xC0 apart
    static constexpr uint32_t kEmpty = 0x802411EC;     // an empty routine of the module
    static constexpr float kFraction = 0.5f, kY4 = 5.0f, kVy10 = 0.75f, kK15 = 2.5f, kL13Y = 33.0f;
    static constexpr double kDx = 0.1, kDy = -0.3, kDz = 0.7;

    explicit CreatureEventFixture(const CreatureEvent& copy) : e(copy) {
        image_template(kTemplate, 0x43524541, e.at.init);
        image_template(0x80258DA4, 0x464C4943, kEmpty);
        image_template(0x80258DB8, 0x454D4954, kEmpty);
        for (uint32_t f : {e.f3, e.f13, e.f16}) image_f32(f, kFraction);
        image_f32(e.y4, kY4);
        image_f32(e.vy10, kVy10);
        image_f32(e.k15, kK15);
        if (e.l13_y != 0) image_f32(e.l13_y, kL13Y);
        image_f64(e.dx, kDx), image_f64(e.dy, kDy), image_f64(e.dz, kDz);
        // The circle centres and aims: the event point moved by 1.0 and 2.0.
        for (const auto* xz : {&e.aim3, &e.eye3, &e.aim4, &e.from4, &e.spark5, &e.eye9, &e.spark10}) {
            plant(xz->x, e.px + 1.0);
            plant(xz->z, e.pz + 2.0);
        }
        plant(e.m1, 30.0), plant(e.n1, 200.0), plant(e.m2, 20.0), plant(e.n2, 100.0), plant(e.k_b, 0.25);
        if (e.c_table != 0)  // the entries 50..54
            for (uint32_t i = 0; i < 5; ++i) image[e.c_table + 2 * i - kSlot + 1] = static_cast<uint8_t>(50 + i);
        for (uint32_t v : {e.first_target, e.second_target})
            for (uint32_t i = 0; i < 3; ++i) image_f32(v + 4 * i, 10.0f * static_cast<float>(i + 1));
    }
    void plant(const Num& n, double v) {
        if (n.at == 0) return;
        if (n.single)
            image_f32(n.at, static_cast<float>(v));
        else
            image_f64(n.at, v);
    }
    double value(const Num& n) {
        if (n.at == 0) return n.v;
        return n.single ? std::bit_cast<float>(mem().u32(n.at)) : f64_of(n.at);
    }
    double f64_of(uint32_t at) { return std::bit_cast<double>((static_cast<uint64_t>(mem().u32(at)) << 32) | mem().u32(at + 4)); }

    void SetUp() override {
        Area40Test::SetUp();
        fake(vram::kind_entry_pointer).does([](uint8_t*, vuderu_context* c) { c->r2 = 0x80390000 + 0x10 * c->r5; });
        assets = &fake(vram::kind_entry_address);
        approaches = &fake(fcv::camera_approach_step).does([this](uint8_t* r, vuderu_context* c) {
            approach_fovs.push_back(std::bit_cast<float>(game::load_u32(r, static_cast<uint32_t>(c->r29) + 0x20)));
            c->r2 = approach_answers.empty() ? 0 : approach_answers.front();
            if (approach_answers.size() > 1) approach_answers.erase(approach_answers.begin());
        });
        orbits = &fake(fcv::camera_orbit);
        within = &fake(fcv::player_within_radius).does([this](uint8_t*, vuderu_context* c) { c->r2 = near_eye; });
        particles = &fake(game::scene_module::vram::spawn_moving_object_class4).returns({1});
        ensures = &fake(game::field::vram::field_service_object_ensure).returns({1});
        encounters = &fake(vram::encounter_start).does([this](uint8_t*, vuderu_context* c) {
            encounter = 1;  // the encounter runs until the test ends it
            c->r2 = 1;
        });
        saves = &fake(vram::save_sound_players).returns({1});
        pending = &fake(vram::set_pending_area_flags).returns({1});
        twins = &fake(vram::sound_play_twin);
        actions = &fake(fcv::player_request_action).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t rec = static_cast<uint32_t>(c->r5);
            Action a{static_cast<uint32_t>(c->r4), 0, 0, 0.0f, 0, frame};
            if (rec != 0)
                a = {a.code, game::load_u16(r, rec), game::load_u32(r, rec + 4), std::bit_cast<float>(game::load_u32(r, rec + 8)),
                     game::load_u16(r, rec + 0x0C), frame};
            action_log.push_back(a);
            c->r2 = 1;
        });
        fake(fcv::player_action_get).does([this](uint8_t*, vuderu_context* c) { c->r2 = action_pending; });
        spawns = &fake(vram::spawn_object_in_class).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t o = spawn_full ? 0 : kEffects + 0xC0 * static_cast<uint32_t>(effects.size());
            if (o != 0) {
                for (uint32_t i = 0; i < 0xC0; i += 4) game::store_u32(r, o + i, 0);
                effects.push_back(o);
            }
            c->r2 = o;
        });
        script_creature();
        run(vram::main_frame);  // the player made
        mem().u8(0x801BCB22, 11).u8(0x801BCB23, 22).u8(0x801BCB24, 33).u8(0x801BCB25, 44);
        event = place(kTemplate, 3, 0, 0, 0, 0);
        step();  // the set-up
    }
    // The actor accessors as the main segment's: each refuses while the creature
    // is not ready; the part count 0xFFFF then.
    void script_creature() {
        fake(vram::actor_spawn).does([this](uint8_t*, vuderu_context* c) {
            spawned.push_back(static_cast<uint32_t>(c->r4));
            c->r2 = spawn_creature ? kCreature : 0;
        });
        const auto ready = [this](vuderu_context* c) { return static_cast<uint32_t>(c->r4) == kCreature && creature_ready; };
        fake(vram::actor_is_ready).does([ready](uint8_t*, vuderu_context* c) { c->r2 = ready(c) ? 1 : 0; });
        fake(vram::actor_get_part_count).does([this, ready](uint8_t*, vuderu_context* c) {
            ++count_reads;
            c->r2 = ready(c) ? creature_parts : 0xFFFF;
        });
        const auto part_call = [this, ready](std::vector<PartCall>* log) {
            return [this, ready, log](uint8_t*, vuderu_context* c) {
                const bool ok = ready(c) && (c->r5 & 0xFF) < creature_parts;
                log->push_back({static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6), frame});
                c->r2 = ok ? 1 : 0;
            };
        };
        alphas = &fake(vram::actor_set_part_alpha).does(part_call(&alpha_log));
        state_words = &fake(vram::actor_set_part_state_word).does(part_call(&state_word_log));
        moves = &fake(vram::actor_command_play).does([ready](uint8_t*, vuderu_context* c) { c->r2 = ready(c) ? 1 : 0; });
        positions = &fake(vram::actor_set_position).does([ready](uint8_t*, vuderu_context* c) { c->r2 = ready(c) ? 1 : 0; });
        headings = &fake(vram::actor_set_heading).does([ready](uint8_t*, vuderu_context* c) { c->r2 = ready(c) ? 1 : 0; });
        fake(vram::actor_get_heading).does([this, ready](uint8_t*, vuderu_context* c) { c->r2 = ready(c) ? creature_heading : 0xFFFF; });
    }
    void step() {
        run(vram::main_frame);
        ++frame;
    }
    // The copy's state `s` installed with its counter at 0, as its predecessor leaves it.
    void enter(uint32_t s) {
        run(vram::object_set_state, event, s);
        mem().u16(event + 0x3C, 0);
    }
    // Frames the event spends in its current state (at most `limit`).
    uint32_t frames_here(uint32_t limit = 2000) {
        const uint32_t s = state(event);
        uint32_t n = 0;
        while (state(event) == s && n < limit) step(), ++n;
        return n;
    }
    // A routine of the event called as the object pass calls it: its parts gathered first.
    void call_on_event(uint32_t routine) {
        run(vram::object_gather_parts, event);
        run(routine, event, am::kGatheredParts);
    }
    float cos_of(uint32_t a) {
        run(vram::angle_cos, a);
        return ctx().f0.fl;
    }
    uint32_t part_of(uint32_t i) { return part(event, i); }
    uint32_t compact_of(uint32_t i) { return compact(event, i); }
    uint8_t alpha_of(uint32_t i) { return mem().u8(compact_of(i) + 0x4B); }
    bool shown(uint32_t i) { return mem().u8(part_of(i) + 0x22) != 0; }
    std::vector<uint32_t> particle_types() const {
        std::vector<uint32_t> out;
        for (const auto& c : particles->calls()) out.push_back(c.stack[2]);
        return out;
    }
    uint32_t sound_count(uint32_t id) const {
        uint32_t n = 0;
        for (const auto& c : sounds->calls()) n += c.a[0] == id ? 1 : 0;
        return n;
    }

    struct PartCall {
        uint32_t part, value, frame;
    };
    struct Action {
        uint32_t code;
        uint16_t h00;
        uint32_t animation;
        float speed;
        uint16_t h0c;
        uint32_t frame;
    };
    const CreatureEvent& e;
    uint32_t event = 0, frame = 0;
    std::vector<uint32_t> approach_answers{0};
    std::vector<float> approach_fovs;  // each approach's field of view (its ninth argument)
    uint32_t near_eye = 0, action_pending = 0, count_reads = 0;
    bool spawn_creature = true, creature_ready = true, spawn_full = false;
    uint16_t creature_parts = 24, creature_heading = 0x0400;
    std::vector<uint32_t> spawned, effects;
    std::vector<PartCall> alpha_log, state_word_log;
    std::vector<Action> action_log;
    Fake *assets{}, *approaches{}, *orbits{}, *within{}, *particles{}, *ensures{}, *encounters{}, *saves{}, *pending{},
        *twins{}, *actions{}, *spawns{}, *alphas{}, *state_words{}, *moves{}, *positions{}, *headings{};
};

// The four copies, one test each.
class CreatureEventCopy : public CreatureEventFixture, public ::testing::WithParamInterface<int> {
protected:
    CreatureEventCopy() : CreatureEventFixture(*kCopies[GetParam()]) {}
};

}  // namespace gametest::area_modules
