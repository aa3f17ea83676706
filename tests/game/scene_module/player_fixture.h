#pragma once
// The player's sequences of code file 56 over the module fixture: the player's
// model header with its animation reference, its pad record, a camera view
// part, and fakes for what the sequences call: state installs (applied), the
// model step and blends with scripted results (a finished blend makes the
// blended animation current, as the model code does), the parts' animation
// copy, scripted sine, cosine and arctangent, a scripted ground and wall probe,
// and recording fakes of the sound, rumble, camera, actor-entry and file 9/10
// services.
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/scene_module/player_sequences.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/field_effects.h"
#include "game/vram/field_player.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/scene_module/module_fixture.h"

namespace gametest {

using Pt = std::array<float, 3>;

// A probe segment the sequences asked for.
struct Probe {
    Pt from, to;
};

class PlayerSequenceTest : public SceneModuleTest {
protected:
    static constexpr uint32_t kParts = sm::kGathered, kHeader = kPlayerModel, kRootState = kPlayerRootState;
    static constexpr uint32_t kPadRec = 0x80312000, kView = 0x80312100, kViewState = 0x80312200;
    static constexpr uint32_t kMain = 0x801E5010;

    PlayerSequenceTest() {
        mem().u32(player() + 0x68, kPadRec).fill(kPadRec, 0x10, 0);
        mem().u32(gs(game::gs::camera_view_part), kView).u32(kView + 0x2C, kViewState).fill(kViewState, 0x50, 0);
        mem().u16(kHeader + 0x0C, 18);
        installs = &fake(game::vram::object_set_state).does([this](uint8_t*, vuderu_context* c) {
            installed.push_back(static_cast<uint32_t>(c->r5));
            mem().u32(static_cast<uint32_t>(c->r4) + 0x1C, static_cast<uint32_t>(c->r5));
        });
        animate = &fake(game::vram::model_animate).does([this](uint8_t*, vuderu_context* c) {
            uint32_t step = 0;
            if (!steps.empty()) { step = steps.front(); steps.pop_front(); }
            c->r2 = step;
        });
        blends = &fake(game::vram::model_animate_blend).does([this](uint8_t* rdram, vuderu_context* c) {
            uint32_t done = 0;
            if (!blend_results.empty()) { done = blend_results.front(); blend_results.pop_front(); }
            if (done != 0) mem().u32(static_cast<uint32_t>(c->r5) + 0x1C, static_cast<uint32_t>(c->r6));
            blend_frames.push_back(game::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x14));
            c->r2 = done;
        });
        copies = &fake(game::vram::set_parts_vector_18);
        fake(game::vram::angle_sin).does([this](uint8_t*, vuderu_context* c) { c->f0.fl = sine(static_cast<uint32_t>(c->r4)); });
        fake(game::vram::angle_cos).does([this](uint8_t*, vuderu_context* c) { c->f0.fl = sine(static_cast<uint32_t>(c->r4) + 0x800); });
        atan2s = &fake(game::vram::angle_atan2).does([this](uint8_t*, vuderu_context* c) { c->r2 = atan2_answer; });
        probes = &fake(game::field_control::vram::field_segment_blocked).does([this](uint8_t* rdram, vuderu_context* c) {
            const auto fl = [](uint64_t r) { return std::bit_cast<float>(static_cast<uint32_t>(r)); };
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            const Probe p{{c->f12.fl, c->f14.fl, fl(c->r6)},
                          {fl(c->r7), std::bit_cast<float>(game::load_u32(rdram, sp + 0x10)),
                           std::bit_cast<float>(game::load_u32(rdram, sp + 0x14))}};
            asked.push_back(p);
            const uint8_t kind = ground ? ground(p) : 0;
            mem().u8(0x801BBF4A, kind);
            c->r2 = kind != 0 ? 1 : 0;
        });
        for (uint32_t a : kRecorded) recorded[a] = &fake(a);
    }

    // Sine of an angle (8192 per turn): a scripted value where one was set.
    float sine(uint32_t a) {
        a &= 0x1FFF;
        const auto it = sines.find(a);
        return it != sines.end() ? it->second : static_cast<float>(std::sin(a * (2.0 * 3.14159265358979323846 / 8192.0)));
    }

    void set_anim(uint32_t id, uint16_t frame = 0, uint16_t flags = 0, float rate = 1.0f) {
        mem().u32(kHeader + 0x1C, id).u16(kHeader + 0x20, frame).u16(kHeader + 0x22, flags).f32(kHeader + 0x24, rate);
    }
    uint32_t anim() { return mem().u32(kHeader + 0x1C); }
    void place(float x, float y, float z, uint16_t heading) {
        mem().f32(kRootState + 4, x).f32(kRootState + 8, y).f32(kRootState + 12, z).u16(kRootState + 0x12, heading);
    }
    Pt position() { return {f32(kRootState + 4), f32(kRootState + 8), f32(kRootState + 12)}; }
    uint16_t heading() { return mem().u16(kRootState + 0x12); }
    Pt velocity() { return {f32(player() + 0x40), f32(player() + 0x44), f32(player() + 0x48)}; }
    void set_velocity(float x, float y, float z) { mem().f32(player() + 0x40, x).f32(player() + 0x44, y).f32(player() + 0x48, z); }
    uint16_t flags() { return mem().u16(sm::kPlayerState); }
    void set_flags(uint16_t f) { mem().u16(sm::kPlayerState, f); }
    uint32_t state() { return state_of(player()); }
    void put_f64(uint32_t a, double d) {
        const uint64_t u = std::bit_cast<uint64_t>(d);
        mem().u32(a, static_cast<uint32_t>(u >> 32)).u32(a + 4, static_cast<uint32_t>(u));
    }
    void set_health(uint16_t now, uint16_t max) { mem().u16(sm::kHealthNow, now).u16(sm::kHealthMax, max); }
    uint16_t health() { return mem().u16(sm::kHealthNow); }
    void set_stick(int16_t x, int16_t y) { mem().u16(kPadRec + 6, static_cast<uint16_t>(x)).u16(kPadRec + 8, static_cast<uint16_t>(y)); }

    // Runs the state routine at `vram` on the player with the part table.
    void step(uint32_t vram) { run(vram, player(), kParts); }
    // Runs the player's installed state `frames` times.
    void frames(int n) {
        for (int i = 0; i < n; ++i) run(state(), player(), kParts);
    }

    Fake& rec(uint32_t vram) { return *recorded.at(vram); }
    // Fake calls' first argument words.
    std::vector<uint32_t> firsts(uint32_t vram) {
        std::vector<uint32_t> out;
        for (const auto& c : rec(vram).calls()) out.push_back(c.a[0]);
        return out;
    }

    // Recording fakes every sequence meets; each suite adds those of its own
    // callees with `record` (a test holds at most 64 fakes).
    static constexpr uint32_t kRecorded[] = {
        game::vram::sound_play, game::vram::sound_play_twin, game::vram::sound_is_playing, game::vram::rumble_start,
        game::vram::model_anim_resume, game::vram::model_anim_reset_time,
        game::field_effects::vram::kind_step_sound, game::field_effects::vram::footstep_sound,
        game::field_effects::vram::dust_emitter_spawn, game::field_control::vram::field_camera_mode_set,
        game::field_control::vram::object_build_collision_probes, game::field_player::vram::player_collision_bits_set};
    void record(std::initializer_list<uint32_t> addresses) {
        for (uint32_t a : addresses) recorded[a] = &fake(a);
    }

    std::map<uint32_t, Fake*> recorded;
    std::map<uint32_t, float> sines;          // scripted sine values by angle
    uint32_t atan2_answer = 0;
    std::function<uint8_t(const Probe&)> ground;  // the kind of what a probe hits (0 nothing)
    std::vector<Probe> asked;
    std::deque<uint32_t> steps, blend_results;  // results of model_animate and model_animate_blend (then 0)
    std::vector<uint32_t> installed, blend_frames;
    Fake *installs, *animate, *blends, *copies, *atan2s, *probes;
};

}  // namespace gametest
