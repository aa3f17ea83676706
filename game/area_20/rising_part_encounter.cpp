// Two small objects of areas 20-29: the part that rises 0.5 a frame from the
// floor at the event sequences' spot and drops back by 20.0 on reaching it,
// and the kind-87 encounter: its actor spawned and placed, the player placed,
// the encounter begun with a 15-frame fade in from black, and, once the
// encounter has run and ended, the four grouped sounds.
#include <bit>

#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_20.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace encounter_87 {
constexpr uint32_t kResourceRelease = 0x80126EAC;
constexpr uint32_t kActorWord = 0x8025A290, kPlayerZ = 0x80258778;
constexpr uint32_t kMarkA = 0x801BC792, kMarkB = 0x801BC794;  // game state +0xBA2, +0xBA4
constexpr uint32_t kAfterFlag = 0x801BBF94;                    // game state +0x3A4: the flag set after the encounter
constexpr uint32_t kFadeRunning = 0x801BBD54, kFadeMode = 0x801BBD4D, kFadeHalf = 0x80089354;
constexpr uint32_t kRise = 0x94;
uint32_t b(float f) { return std::bit_cast<uint32_t>(f); }
void marks(uint8_t* rdram, uint8_t v) {
    store_u8(rdram, kMarkA, v);
    store_u8(rdram, kMarkB, v);
}
}  // namespace encounter_87
namespace e87 = encounter_87;

// The rising part: kind 0x294 entry 2 at the spot, the rise 0.5.
void func_80244734_112A574(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::create_template_part(rdram, ctx, o, 0x80000600);
    placed_part(rdram, ctx, o, 0, 2, "func_80244734_112A574", vram::func_80244734_112A574);
    store_f32(rdram, o + e87::kRise, 0.5f);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802448CC_112A70C);
}

// Up by the rise; at 20.0 or more (compared and lowered in double) back by 20.0.
void func_802448CC_112A70C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "func_802448CC_112A70C",
                                          vram::func_802448CC_112A70C);
    if (c == 0) return;
    const float y = load_f32(rdram, c + 8) + load_f32(rdram, o + e87::kRise);
    store_f32(rdram, c + 8, y);
    if (static_cast<double>(y) >= 20.0) store_f32(rdram, c + 8, static_cast<float>(static_cast<double>(y) - 20.0));
}

// Once the kind's files are resident: the kind-87 actor spawned (0 kept as it
// comes), the two encounter marks set.
void func_80244930_112A770(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_kind_resources, o, e87::kResourceRelease) == 0) return;
    store_u32(rdram, e87::kActorWord, call(rdram, ctx, gv::actor_spawn, 87));
    e87::marks(rdram, 1);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80244998_112A7D8);
}

// The actor ready: placed and turned. A null actor is never ready.
void func_80244998_112A7D8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t a = load_u32(rdram, e87::kActorWord);
    if (call(rdram, ctx, gv::actor_is_ready, a) == 0) return;
    call(rdram, ctx, gv::actor_set_position, a, e87::b(-150.0f), e87::b(-470.0f), e87::b(325.0f));
    call(rdram, ctx, gv::actor_set_heading, a, 0x400);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80244A04_112A844);
}

// The encounter begun: no flag after it, back to this entry, the player placed,
// the sound players saved.
void func_80244A04_112A844(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::encounter_start, load_u32(rdram, e87::kActorWord)) == 0) return;
    store_u16(rdram, e87::kAfterFlag, 0);
    call(rdram, ctx, gv::set_pending_area_flags, 0);
    call(rdram, ctx, gv::sound_play_twin, 7);
    if (const uint32_t p = am::player_root_state(rdram, "func_80244A04_112A844", vram::func_80244A04_112A844)) {
        store_f32(rdram, p + 4, -95.0f);
        store_f32(rdram, p + 8, -470.0f);
        store_f32(rdram, p + 12, load_f32(rdram, e87::kPlayerZ));
        store_u16(rdram, p + 0x12, 0x1400);
    }
    store_u16(rdram, o + kSceneCounter, 0);
    call(rdram, ctx, gv::save_sound_players);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80244AC0_112A900);
}

// On the counter's value 4: the fade in from black over 15 frames.
void func_80244AC0_112A900(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count_step(rdram, o) < 4) return;
    store_u16(rdram, e87::kFadeHalf, 2);
    store_u8(rdram, e87::kFadeRunning, 0);
    store_u8(rdram, e87::kFadeMode, 0);
    call_args(rdram, ctx, gv::screen_fade_begin, {o, 0, 0, 0, 15, 0, 2, 0});
    call(rdram, ctx, gv::object_set_state, o, vram::func_80244B4C_112A98C);
}

// The encounter running: the marks cleared.
void func_80244B4C_112A98C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::get_encounter_flag) == 0) return;
    e87::marks(rdram, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80244B94_112A9D4);
}

// The encounter over: sounds 38 to 41.
void func_80244B94_112A9D4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::get_encounter_flag) != 0) return;
    for (uint32_t id = 38; id <= 41; ++id) call(rdram, ctx, gv::sound_play_grouped, id);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80244BF0_112AA30);
}

}  // namespace game::area_20
