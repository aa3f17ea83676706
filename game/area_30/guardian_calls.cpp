// The calls the guardian and its shots share, and the module's positional
// sound: 255 at the camera's eye, falling off by k per unit of distance.
#include "game/records/kernel_records.h"
#include "game/vram/area_30.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "game/area_30/guardian.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"

namespace game::area_30 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace guardian {

// Returns false and leaves p untouched when there is no root state, so a caller that ignores the
// result must preset p, as the shots' player() does with the origin. The place is read from three
// floats at +0x04, +0x08 and +0x0C of that state.
bool player_at(uint8_t* rdram, Point& p, const char* routine, uint32_t vram) {
    const uint32_t s = am::player_root_state(rdram, routine, vram);
    if (s == 0) return false;
    p = {load_f32(rdram, s + 0x04), load_f32(rdram, s + 0x08), load_f32(rdram, s + 0x0C)};
    return true;
}

// x and y travel in f12 and f14 while z goes as raw float bits in the third integer argument,
// which is how play_sound_at_point reads them back. The two zeros fill the argument slots that the
// float registers stand for.
void sound_at(uint8_t* rdram, vuderu_context* ctx, Point p, uint32_t id) {
    ctx->f12.fl = p.x;
    ctx->f14.fl = p.y;
    call(rdram, ctx, vram::play_sound_at_point, 0, 0, f32_bits(p.z), id);
}

uint32_t moving_object(uint8_t* rdram, vuderu_context* ctx, Point p, Point v, uint32_t heading, uint32_t kind) {
    ctx->f12.fl = p.x;
    ctx->f14.fl = p.y;
    return call_args(rdram, ctx, field::vram::spawn_moving_object_class1,
                     {0, 0, f32_bits(p.z), f32_bits(v.x), f32_bits(v.y), f32_bits(v.z), 0, heading, 0, kind, 0, 0});
}

// The value handed on is the table float for the object's kind byte times factor, truncated: a
// table value of 1.5 with factor 80.0 gives 120. Callers in the shots take a nonzero result as
// contact and end the shot.
uint32_t launch(uint8_t* rdram, vuderu_context* ctx, uint32_t object, Point p, float radius, float vertical,
                float horizontal, double factor) {
    call(rdram, ctx, field::vram::level_table_value, load_u8(rdram, object + mo::kind));
    // f0 holds the table call's result and must be read before another call can overwrite it.
    const uint32_t value = mips::trunc_uw_negative_max(static_cast<double>(ctx->f0.fl) * factor);
    return field_objects::update::launch_on_contact(rdram, ctx, p, radius, 0x800, vertical, horizontal,
                                                    static_cast<int32_t>(value));
}

uint32_t first_compact(uint8_t* rdram, uint32_t object, const char* routine, uint32_t vram) {
    return am::module_compact(rdram, object, am::kGatheredParts, 0, routine, vram);
}

// Parts are set up and gathered before part 0 gets its animation and is looked up. The result can
// be 0, so the set-ups test it before writing to the part.
uint32_t shot_part(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t priority, uint16_t kind,
                   uint16_t entry, const char* routine, uint32_t vram) {
    am::template_parts(rdram, ctx, object, priority);
    call(rdram, ctx, gv::object_gather_parts, object);
    call(rdram, ctx, gv::set_part_animation, object, 0, kind, entry);
    return first_compact(rdram, object, routine, vram);
}

void place_compact(uint8_t* rdram, uint32_t c, Point p) {
    store_f32(rdram, c + am::compact::x, p.x);
    store_f32(rdram, c + am::compact::y, p.y);
    store_f32(rdram, c + am::compact::z, p.z);
}

}  // namespace guardian

// f12, f14, a2 the point, a3 the sound: played with the second parameter
// trunc(255.0 - k d) when that is above 0 (d the point's distance from the eye).
void play_sound_at_point(uint8_t* rdram, vuderu_context* ctx) {
    // The arguments are copied out first because later calls reuse the same registers.
    const float x = ctx->f12.fl, y = ctx->f14.fl;
    const uint32_t z = arg2(ctx), id = arg3(ctx) & 0xFFFF;
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t eye = view != 0 ? load_u32(rdram, view + kernel::part::state) : 0;
    // 0x3C is the end of the eye's three floats, which start at 0x30. A null view part gives a
    // null eye and ends here without a sound.
    if (!present_or_skip(eye, "play_sound_at_point", vram::play_sound_at_point, "the camera view's state record", 0x3C))
        return;
    ctx->f12.fl = x;
    ctx->f14.fl = y;
    call_args(rdram, ctx, gv::point_distance,
              {0, 0, z, load_u32(rdram, eye + 0x30), load_u32(rdram, eye + 0x34), load_u32(rdram, eye + 0x38)});
    const float d = ctx->f0.fl;
    // A product k d of 55.5 gives 199; 254.5 leaves 0.5, which truncates to 0 and plays nothing.
    const int32_t t = mips::trunc_w(255.0 - static_cast<double>(load_f32(rdram, guardian::kFalloff) * d));
    if (t > 0) call(rdram, ctx, gv::sound_play_param2, id, static_cast<uint32_t>(t) & 0xFF);
}

}  // namespace game::area_30
