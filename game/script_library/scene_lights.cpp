// The scene lights: the shared lights block (count, ambient, five lights'
// colours and directions), its light part, the environment colours cleared,
// and the light manager's states driving actor 1.
#include "game/records/kernel_records.h"
#include "game/script_library/library_forms.h"
#include "game/script_library/library_records.h"
#include "game/script_library/library_support.h"
#include "game/support/missing.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"

namespace game::script_library {

namespace {

namespace gv = ::game::vram;

// r, g, b (low bytes) and a 0 pad byte at `at` and again at at + 4.
void store_colour_pair(uint8_t* rdram, uint32_t at, uint32_t r, uint32_t g, uint32_t b) {
    for (uint32_t copy : {at, at + 4}) {
        store_u8(rdram, copy, static_cast<uint8_t>(r));
        store_u8(rdram, copy + 1, static_cast<uint8_t>(g));
        store_u8(rdram, copy + 2, static_cast<uint8_t>(b));
        store_u8(rdram, copy + 3, 0);
    }
}

// The light-count command for count `count` copied to the slot the word
// 0x801DAB80 addresses (a slot word of 0 is reported and skipped).
void copy_count_command(uint8_t* rdram, uint32_t count, const char* routine, uint32_t at) {
    const uint32_t slot = load_u32(rdram, lights::kCountSlotWord);
    if (!present_or_skip(slot, routine, at, "the light-count slot", 8)) return;
    const uint32_t from = lights::kCountCommands + 8 * count;
    store_u32(rdram, slot, load_u32(rdram, from));
    store_u32(rdram, slot + 4, load_u32(rdram, from + 4));
}

}  // namespace

// Entry state: ready word 0, the light part and block made, actor 1's record, then the wait state.
void scene_lights_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    store_u32(rdram, lights::kReady, 0);
    call(rdram, ctx, vram::scene_lights_create, object, parts);
    call(rdram, ctx, vram::actor_record_init, 1u);
    call(rdram, ctx, gv::object_set_state, object, vram::scene_lights_wait_state);
}

// Ready word 1 and the light changes cleared every frame; once the director runs, the run state.
void scene_lights_wait_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u32(rdram, lights::kReady, 1);
    call(rdram, ctx, vram::light_changes_reset);
    if (call(rdram, ctx, vram::event_scene_running) == 1)
        call(rdram, ctx, gv::object_set_state, object, vram::scene_lights_run_state);
}

// Actor 1's command, then the light changes' step and the block's update.
void scene_lights_run_state(uint8_t* rdram, vuderu_context* ctx) {
    manager_run(rdram, ctx, kLightManager);
    call(rdram, ctx, vram::light_changes_step);
    call(rdram, ctx, vram::scene_light_block_update);
}

// a0 = count: 0-5 stored, v0 = 1; above 5 the count is 4, below 0 it is 0, v0 = 0.
void scene_light_count_set(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t n = static_cast<int32_t>(arg0(ctx));
    const int32_t stored = n > 5 ? 4 : n < 0 ? 0 : n;
    store_u32(rdram, lights::kCount, static_cast<uint32_t>(stored));
    set_v0(ctx, stored == n ? 1 : 0);
}

// a0, a1, a2 = r, g, b (low bytes): both ambient copies.
void scene_ambient_set(uint8_t* rdram, vuderu_context* ctx) {
    store_colour_pair(rdram, lights::kBlock + lights::ambient, arg0(ctx), arg1(ctx), arg2(ctx));
}

// a0 = light, a1, a2, a3 = r, g, b: both copies of the light's colour.
void scene_light_colour_set(uint8_t* rdram, vuderu_context* ctx) {
    store_colour_pair(rdram, lights::kBlock + lights::light_colour(arg0(ctx)), arg1(ctx), arg2(ctx), arg3(ctx));
}

// a0 = light, a1, a2, a3 = x, y, z as signed bytes: -128 stored as 127, 0 as 1; a 0 pad byte.
void scene_light_direction_set(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t at = lights::kBlock + lights::light_direction(arg0(ctx));
    const uint32_t xyz[3] = {arg1(ctx), arg2(ctx), arg3(ctx)};
    for (uint32_t i = 0; i < 3; ++i) {
        const int8_t v = static_cast<int8_t>(xyz[i]);
        store_u8(rdram, at + i, static_cast<uint8_t>(v == -128 ? 127 : v == 0 ? 1 : v));
    }
    store_u8(rdram, at + 3, 0);
}

// a0 = owner, a1 = gathered-part table: the light part created and gathered;
// count 1 with its command; black ambient, five black lights facing (1, 1, 1);
// the part's record draws the lights list directly.
void scene_lights_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), table = arg1(ctx);
    call(rdram, ctx, gv::part_create, owner, lights::kPartTemplate);
    call(rdram, ctx, gv::object_gather_parts, owner);
    store_u32(rdram, lights::kCount, 1);
    copy_count_command(rdram, 1, "scene_lights_create", vram::scene_lights_create);
    call(rdram, ctx, vram::scene_ambient_set, 0u, 0u, 0u);
    for (uint32_t i = 0; i < lights::kLights; ++i) {
        call(rdram, ctx, vram::scene_light_colour_set, i, 0u, 0u, 0u);
        call(rdram, ctx, vram::scene_light_direction_set, i, 0u, 0u, 0u);
    }
    const uint32_t part = load_u32(rdram, table);
    if (!present_or_skip(part, "scene_lights_create", vram::scene_lights_create, "the light part", 0x34)) return;
    const uint32_t record = load_u32(rdram, part + 0x30);
    if (!present_or_skip(record, "scene_lights_create", vram::scene_lights_create, "the light part's record", 0x34))
        return;
    store_u32(rdram, record + 0x30, 0x40000000 | lights::kDisplayList);
    store_u32(rdram, record + 0x28, 0);
}

// The game state's nine environment colour bytes 0.
void scene_fog_clear(uint8_t* rdram, vuderu_context*) {
    for (uint32_t at : lights::kFogBytes) store_u8(rdram, at, 0);
}

// Each frame: the command for the current light count copied to its slot.
void scene_light_block_update(uint8_t* rdram, vuderu_context*) {
    copy_count_command(rdram, load_u32(rdram, lights::kCount), "scene_light_block_update",
                       vram::scene_light_block_update);
}

}  // namespace game::script_library
