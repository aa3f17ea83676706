#pragma once
// The stand, gait, jump, fall, drop and ledge handlers on PlayerTest: a scene of
// boxes answering the field segment test (a floor at y 0 and ledges with their
// top and face surface types), the data doubles the handlers read, recording
// fakes of the services they call (random numbers, the play-flag services,
// rumble, step sound, the eased approach, the crawl handler, the location
// queries) and a frame loop that advances the animation frame and calls the
// handler the animation id selects, as the main state's dispatch does.
#include <algorithm>
#include <cmath>
#include <optional>

#include "game/field_player/handler_steps.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/field_effects.h"
#include "game/vram/shared.h"
#include "tests/game/field_player/player_fixture.h"

namespace gametest {

namespace fps = game::field_player::steps;

// An axis-aligned solid box of the scene: its top's surface type and its sides'.
struct SceneBox {
    FieldPoint min, max;
    uint8_t top = 1, side = 1;
};

class HandlerTest : public PlayerTest {
protected:
    // The data doubles (distinct values, so a test shows which one is read).
    static constexpr double kStopDivisor = 2.0, kStopDivisorSlow = 4.0, kStopDivisorFast = 8.0;
    static constexpr double kJumpWallHeight = 14.0, kJumpHangDepth = 19.0, kJumpDrag = 0.75;
    static constexpr double kFallControlX = 0.25, kFallControlZ = 0.5, kFallWallHeight = 15.0, kFallHangDepth = 20.0;
    static constexpr double kDropWallHeight = 13.0, kDropHangDepth = 18.0, kDropDamp = 0.5;

    HandlerTest() {
        namespace d = fps::data;
        for (auto [at, v] : {std::pair{d::kStopDivisor, kStopDivisor}, {d::kStopDivisorSlow, kStopDivisorSlow},
                             {d::kStopDivisorFast, kStopDivisorFast}, {d::kJumpWallHeight, kJumpWallHeight},
                             {d::kJumpHangDepth, kJumpHangDepth}, {d::kJumpDrag, kJumpDrag},
                             {d::kFallControlX, kFallControlX}, {d::kFallControlZ, kFallControlZ},
                             {d::kFallWallHeight, kFallWallHeight}, {d::kFallHangDepth, kFallHangDepth},
                             {d::kDropWallHeight, kDropWallHeight}, {d::kDropHangDepth, kDropHangDepth},
                             {d::kDropDamp, kDropDamp}})
            put_f64(mem(), at, v);
        mem().u16(fp::at::default_mask, 0x0F0F);
        random = &fake(game::vram::random_number).returns({0});
        set_loop = &fake(game::vram::model_anim_set_loop);
        clear_repeat = &fake(game::vram::model_anim_clear_repeat);
        reset_time = &fake(game::vram::model_anim_reset_time);
        resume = &fake(game::vram::model_anim_resume);
        rumble = &fake(game::vram::rumble_start);
        step_sound = &fake(game::field_effects::vram::kind_step_sound);
        crawl = &fake(fp::handler::player_crawl_handler);
        location = &fake(game::vram::camera_code_get).returns({1});
        preset = &fake(game::vram::camera_preset_get);
        room = &fake(game::field_control::vram::player_has_room);
        probes = &fake(game::field_control::vram::object_build_collision_probes);
        // The eased approach as the field services do it: a quarter of the way to
        // the point d before (x, z) along the heading, and a quarter of the turn.
        approach = &fake(fp::vram::player_approach_point).does([this](uint8_t* rdram, vuderu_context* c) {
            const float x = c->f12.fl, z = std::bit_cast<float>(static_cast<uint32_t>(c->r6));
            const float d = std::bit_cast<float>(static_cast<uint32_t>(c->r7));
            const int16_t a = static_cast<int16_t>(game::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x10));
            game::call(rdram, c, game::vram::angle_sin, a);
            const float s = c->f0.fl;
            game::call(rdram, c, game::vram::angle_cos, a);
            const float co = c->f0.fl;
            const double tx = x - d * static_cast<double>(s), tz = z - d * static_cast<double>(co);
            const FieldPoint p = position();
            mem().f32(kState + 4, static_cast<float>(p[0] + (tx - p[0]) * 0.25))
                .f32(kState + 12, static_cast<float>(p[2] + (tz - p[2]) * 0.25));
            const int16_t yaw = static_cast<int16_t>(heading());
            int32_t e = (a - yaw) & 0x1FFF;
            if (e & 0x1000) e -= 0x2000;
            mem().u16(kState + fp::root::heading, static_cast<uint16_t>(static_cast<int32_t>(yaw + e * 0.25)));
        });
        script_segments(game::field_control::vram::field_segment_blocked, [this](const FieldSegment& s) { return hit(s); });
        boxes.push_back({{-1000.0f, -50.0f, -1000.0f}, {1000.0f, 0.0f, 1000.0f}, 1, 1});  // the floor, top at y 0
    }

    // A ledge in front of a player facing +z: a box from z 20 to 40 and x -10 to
    // 10, its top at `top`.
    void add_ledge(uint8_t top_type, float top = 30.0f, uint8_t side_type = 1) {
        boxes.push_back({{-10.0f, 0.0f, 20.0f}, {10.0f, top, 40.0f}, top_type, side_type});
    }

    // The nearest box face the segment enters: type, normal and hit point.
    FieldHit hit(const FieldSegment& s) const {
        FieldHit best;
        float best_t = 2.0f;
        for (const SceneBox& b : boxes) {
            float t0 = 0.0f, t1 = 1.0f;
            int axis = -1;
            float sign = 0.0f;
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) {
                const float d = s.to[i] - s.from[i];
                if (d == 0.0f) {
                    inside = s.from[i] >= b.min[i] && s.from[i] <= b.max[i];
                    continue;
                }
                float a = (b.min[i] - s.from[i]) / d, c = (b.max[i] - s.from[i]) / d;
                float n = -1.0f;
                if (a > c) std::swap(a, c), n = 1.0f;
                if (a > t0) t0 = a, axis = i, sign = n;
                t1 = std::min(t1, c);
                inside = t0 <= t1;
            }
            if (!inside || axis < 0 || t0 >= best_t) continue;  // no entry (a start inside does not count)
            best_t = t0;
            best.hit = true;
            best.type = axis == 1 && sign > 0.0f ? b.top : b.side;
            best.normal = {0.0f, 0.0f, 0.0f};
            best.normal[axis] = sign;
            // The hit point, where the segment queries leave it (game state +0x380).
            for (int i = 0; i < 3; ++i) best.resolved[i] = s.from[i] + (s.to[i] - s.from[i]) * t0;
        }
        return best;
    }

    // Calls the handler at `vram` by the handler convention with a fifth word.
    void handle(uint32_t vram, uint16_t step = 0, uint32_t fifth = 0) {
        run_args(vram, {kPlayer, kPartTable, kHeader, step, fifth});
    }
    // The handler the animation id selects (the ids of these handlers only) and
    // its fifth word: the turn class for the ledge hang, the pad record for the fall.
    void dispatch(uint16_t step, uint8_t turn = 0) {
        const uint32_t id = anim();
        if (id >= 0x168000D && id <= 0x1680011) return handle(fp::handler::player_ledge_hang_handler, step, turn);
        if (id == 0x168002A || (id >= 0x1680051 && id <= 0x1680053)) return handle(fp::handler::player_drop_land_handler, step);
        if (id >= 0x168004C && id <= 0x168004E) return handle(fp::handler::player_jump_handler, step);
        if (id == 0x168004F || id == 0x1680050) return handle(fp::handler::player_fall_handler, step, kPad);
        handle(fp::handler::player_stand_handler, step);
    }
    // One frame: the model advances the animation frame, then the dispatch.
    void frame(uint16_t step = 0, uint8_t turn = 0) {
        mem().u16(kHeader + fp::model::anim_frame, static_cast<uint16_t>(mem().u16(kHeader + fp::model::anim_frame) + 1));
        dispatch(step, turn);
    }
    void set_contact(bool ground, bool bit8 = false) {
        mem().u32(kPlayer + fp::obj::contact, (ground ? fp::obj::kGroundContact : 0u) | (bit8 ? 0x8u : 0u));
    }
    void set_motion(float x, float y, float z) { mem().f32(kPlayer + 0x40, x).f32(kPlayer + 0x44, y).f32(kPlayer + 0x48, z); }
    uint32_t object_flags() { return mem().u32(kPlayer + fp::obj::flags); }
    uint16_t play_flags() { return mem().u16(kHeader + fp::model::anim_flags); }
    uint16_t frame_field() { return mem().u16(kHeader + fp::model::anim_frame); }
    float rate() { return f32(kHeader + fp::model::anim_rate); }
    uint32_t mask() { return mem().u32(kPlayer + fp::obj::mask); }
    // The animation ids started, in order.
    std::vector<uint32_t> started() const {
        std::vector<uint32_t> ids;
        for (const auto& call : starts->calls()) ids.push_back(call.a[1]);
        return ids;
    }
    // The stored reference each blend went to (its first word's address is not
    // passed: the tests plant a distinct id in each reference).
    std::vector<uint32_t> blended() const {
        std::vector<uint32_t> ids;
        for (const auto& call : blends->calls()) ids.push_back(call.a[2]);
        return ids;
    }
    void plant_reference(uint32_t at, uint32_t id) { mem().u32(at, id).u32(at + 4, 0).f32(at + 8, 1.0f); }

    std::vector<SceneBox> boxes;
    Fake *random, *set_loop, *clear_repeat, *reset_time, *resume, *rumble, *step_sound, *crawl, *location, *preset,
        *room, *probes, *approach;
};

}  // namespace gametest
