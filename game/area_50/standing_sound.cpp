// The standing effect's sound 568: its level offset and pan set every frame
// from the camera relative to the effect.
#include "game/area_50/low_camera.h"
#include "game/area_modules/actor_steps.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/vram/area_50.h"
#include "game/vram/core.h"
#include "game/vram/sdk_math.h"
#include "game/vram/sound.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

// Each half depends on its own inputs, so the caller passes zeros for the half it does not need. A
// sine of 0.5 at distance 100 gives 1 * -64 = -64 for the level; a cosine of 0.5 gives 63.5, cut
// to 63, for the pan.
StandingSound standing_sound(float sin_e, float d, float cos_g) {
    return {static_cast<int16_t>(mips::trunc_w(sin_e * d / 50.0f * -64.0f)),
            static_cast<int16_t>(mips::trunc_w(cos_g * 127.0f))};
}

void file18_standing_sound_follow(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_standing_sound_follow";
    const uint32_t o = arg0(ctx);
    const uint32_t b = am::module_compact(rdram, o, am::kGatheredParts, 0, kName, vram::file18_standing_sound_follow);
    const uint32_t camera = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t c = camera != 0 ? load_u32(rdram, camera + kernel::part::state) : 0;
    // Without the body or the camera's state record nothing is queued, so this call makes no
    // change to the voice.
    if (b == 0 || !present_or_skip(c, kName, vram::file18_standing_sound_follow, "the camera view part's state record", 0x48))
        return;
    const float bx = load_f32(rdram, b + am::compact::x), bz = load_f32(rdram, b + am::compact::z);
    // Sign-extended first, then unsigned, so the subtraction below wraps cleanly for negative
    // headings too.
    const uint32_t heading = static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, b + am::compact::heading)));
    const float ex = load_f32(rdram, c + 0x30), ez = load_f32(rdram, c + 0x38);
    const float lx = load_f32(rdram, c + 0x3C), lz = load_f32(rdram, c + 0x44);
    const auto angle = [&](float dx, float dz) {
        // The arguments travel in the float registers, so both must be set right before the call.
        // The mask keeps the difference in 0..8191: 100 - 300 = -200 becomes 7992.
        ctx->f12.fl = dx;
        ctx->f14.fl = dz;
        return (call(rdram, ctx, gv::angle_atan2) - heading) & 0x1FFF;
    };
    const uint32_t e = angle(ex - bx, ez - bz);
    const float dx = bx - ex, dz = bz - ez;
    const float d = am::float_call(rdram, ctx, gv::float_sqrt, dx * dx + dz * dz);
    const float sin_e = am::float_result(rdram, ctx, gv::angle_sin, e);
    // The cast keeps the low 16 bits, so a level of -64 is passed as 0xFFC0 and not as a
    // sign-extended word.
    call(rdram, ctx, gv::sound_queue_voice, 568, 1, static_cast<uint16_t>(standing_sound(sin_e, d, 0.0f).level));
    // A second direction, from the eye to the point looked at, also relative to the effect's
    // heading; the first ran from the effect to the eye.
    const uint32_t g = angle(lx - ex, lz - ez);
    const float cos_g = am::float_result(rdram, ctx, gv::angle_cos, g);
    call(rdram, ctx, gv::sound_queue_voice, 568, 2, static_cast<uint16_t>(standing_sound(0.0f, 0.0f, cos_g).pan));
}

}  // namespace game::area_50
