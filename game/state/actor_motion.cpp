// Steps of an actor object's frame: gravity on its vertical speed, the carry
// of a moving floor, the fade of its model out and in, and the world
// positions of its model's attachment points.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/actor_parts.h"
#include "game/state/collision_probes.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/field_effects.h"
#include "game/vram/state.h"

namespace game {

namespace {
constexpr uint32_t kFadeWord = 0xC017BAD8;          // the faded parts' draw word
constexpr uint32_t kPointsFinish = field_effects::vram::model_extents_update;  // code file 9: a0 parts, a1 slot record
constexpr uint32_t kPointParts[][2] = {{9, 28}, {12, 29}, {15, 30}, {18, 31}, {6, 32}, {1, 25}};
constexpr uint16_t kPointScenes[] = {4, 5, 10, 11, 15};
}  // namespace

// a0 object: with bit 0x40 gravity lowers its vertical speed, to -10 at most;
// with bit 2 of +0x30 a slow fall is raised to -0.5.
void object_gravity_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if ((load_u32(rdram, object + 0x2C) & 0x40) == 0) return;
    const uint32_t at = object + 0x44;
    const double g = static_cast<double>(static_cast<float>(load_u8(rdram, object + 0x3E))) / 25.0;
    store_f32(rdram, at, static_cast<float>(static_cast<double>(load_f32(rdram, at)) - g));
    const float v = load_f32(rdram, at);
    if (v < -10.0f) return store_f32(rdram, at, -10.0f);
    if ((load_u32(rdram, object + 0x30) & 4) != 0 && -0.5f < v && v < 0.0f) store_f32(rdram, at, -0.5f);
}

// a0 object: with bit 0x80 its first part moves by the floor's motion.
void object_carry_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if ((load_u32(rdram, object + 0x2C) & 0x80) == 0) return;
    const uint32_t state = load_u32(rdram, load_u32(rdram, object + 0x24) + 0x2C);
    for (uint32_t i = 0; i < 3; ++i) {
        const double p = load_f32(rdram, state + 4 + 4 * i), c = load_f32(rdram, probes::kCarry + 4 * i);
        store_f32(rdram, state + 4 + 4 * i, static_cast<float>(p + c));
    }
}

// a0 actor object, a1 parts: one step of the model's fade out (mode 1) or in
// (mode 3) by 25 a frame; the parts that the part list marks negative and part
// 0 keep their alpha.
void actor_fade_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t slot = load_u32(rdram, object + 0x5C);
    if (call(rdram, ctx, vram::get_encounter_flag) == 1) {
        const uint32_t phase = load_u8(rdram, gs::at(gs::encounter_phase));
        if (phase < 1 || phase > 9) return;
    }
    const uint32_t mode = load_u8(rdram, slot + 0x9C);
    if (mode != 1 && mode != 3) return;
    const int32_t now = load_u8(rdram, load_u32(rdram, load_u32(rdram, parts + 4) + 0x2C) + 0x4B);
    int32_t alpha;
    if (mode == 1) {
        alpha = now - 25;
        if (alpha <= 0) alpha = 0, store_u8(rdram, slot + 0x9C, 2);
    } else if (now >= 230) {
        alpha = 255;
        store_u8(rdram, slot + 0x9C, 0);
    } else {
        alpha = now + 25;
    }
    const uint32_t list = load_u32(rdram, slot + 4);
    const uint32_t count = actor_parts::bounded_count(load_u16(rdram, slot + 0x0C), parts, GAME_REPORT_NAME(actor_fade_step));
    for (uint32_t n = 1; n < count; ++n) {
        if (static_cast<int32_t>(load_u32(rdram, list + 4 * n)) < 0) continue;
        const uint32_t state = load_u32(rdram, load_u32(rdram, parts + 4 * n) + 0x2C);
        store_u32(rdram, state + 0x30, kFadeWord);
        store_u8(rdram, state + 0x4B, static_cast<uint8_t>(alpha));
        store_u32(rdram, state + 0x24, load_u32(rdram, state + 0x24) | 0x100);
    }
}

// a0 parts, a1 actor slot record: in the scenes with attachment points, the
// root position and the points' world positions, or the parts hidden from the
// attachment pass while the model is not visible.
void actor_point_positions(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parts = arg0(ctx), slot = arg1(ctx);
    if (parts == 0 || slot == 0) return;
    const uint32_t root = load_u32(rdram, parts);
    if (root == 0 || load_u32(rdram, root + 0x1C) == 0) return;
    if (load_u8(rdram, load_u32(rdram, root + 0x18) + 0x63) == 0) return;
    const uint16_t scene = load_u16(rdram, gs::at(gs::scene_id));
    bool listed = false;
    for (uint16_t s : kPointScenes) listed = listed || s == scene;
    if (!listed) return;
    const uint32_t root_state = load_u32(rdram, root + 0x2C);
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, slot + 0xA4 + 4 * i, load_u32(rdram, root_state + 4 + 4 * i));
    const uint32_t count = load_u16(rdram, slot + 0x0C);
    if (load_u8(rdram, root + 0x22) != 0) {
        const auto point = [&](uint32_t n, uint32_t p) {
            const uint32_t out = load_u32(rdram, load_u32(rdram, parts + 4 * n) + 0x2C) + 0xA4;
            call(rdram, ctx, vram::model_point_world_position, out, parts, slot, p);
        };
        for (const auto& np : kPointParts) point(np[0], np[1]);
        if (count > 22) point(24, 33);
        call(rdram, ctx, kPointsFinish, parts, slot);
        return;
    }
    const uint32_t n = actor_parts::bounded_count(count, parts, GAME_REPORT_NAME(actor_point_positions));
    for (uint32_t i = 0; i < n; ++i) store_u32(rdram, load_u32(rdram, parts + 4 * i) + 0x1C, 0);
}

}  // namespace game
