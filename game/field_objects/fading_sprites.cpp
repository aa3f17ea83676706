// The fading sprites: one-part effects that fade out and end, some growing,
// some following their object.
#include "game/field_objects/moving_object_steps.h"
#include "game/field_objects/moving_object_updates.h"

namespace game::field_objects::update {

inline constexpr uint32_t kCancelByte = 0x801BBD76;

// a0 object, a1 gathered-part table: 1 keeps the sprite, 0 ends it.
void fading_sprite(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t cancel, uint32_t growth, uint32_t follow,
                   uint32_t step, uint32_t end) {
    const uint32_t object = arg0(ctx), table = arg1(ctx);
    if (cancel != 0 && load_u8(rdram, kCancelByte) != 0) return set_v0(ctx, 0);
    if (!parts_present(rdram, table, 1, at.vram)) return set_v0(ctx, 0);
    const uint32_t rec = load_u32(rdram, load_u32(rdram, table) + 0x30);
    if (growth != 0)
        for (uint32_t a : {rec + 0x18, rec + 0x1C})
            store_f32(rdram, a, static_cast<float>(static_cast<double>(load_f32(rdram, a)) + load_f64(rdram, growth)));
    if (follow != 0)
        for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, rec + 4 + k, load_u32(rdram, object + 0x94 + k));
    const uint8_t alpha = static_cast<uint8_t>(load_u8(rdram, rec + 0x4B) - step);
    store_u8(rdram, rec + 0x4B, alpha);
    set_v0(ctx, alpha < end ? 0 : 1);
}

}  // namespace game::field_objects::update
