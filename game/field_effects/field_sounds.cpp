// Sounds at points: volume from the distance to the camera's eye, pan from the
// view angle; the surface under an object and the step sounds it chooses.
#include "game/field_effects/animation_sequence.h"
#include "game/field_effects/field_sounds.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/field_control.h"
#include "game/vram/field_effects.h"
#include "game/vram/sdk_math.h"
#include "game/vram/sound.h"

namespace game::field_effects {
namespace {

namespace fv = field_effects::vram;

// Indexed by the ground group that footstep_sound picks. Any mode other than 0 and 2 adds 4 to the
// entry, so the same groups then give 780, 782 and 781.
constexpr uint32_t kRunSounds[3] = {776, 778, 777};  // ground groups A, B, other
constexpr uint32_t kStepAside = 783;

uint16_t area(uint8_t* rdram) { return load_u16(rdram, gs::at(gs::area_number)); }

// The collision segment from `from` straight down to `to_y`: 1 when it hits.
uint32_t ground_hit(uint8_t* rdram, vuderu_context* ctx, Vec3 from, float to_y) {
    // The query takes its first two floats in f12 and f14, so the first two argument words just
    // keep what the registers hold. Passing x and z again for the end point keeps the segment
    // vertical.
    ctx->f12.fl = from.x;
    ctx->f14.fl = from.y;
    return call_args(rdram, ctx, field_control::vram::field_segment_blocked,
                     {arg0(ctx), arg1(ctx), f32_bits(from.z), f32_bits(from.x), f32_bits(to_y), f32_bits(from.z)});
}

bool one_of(uint32_t id, std::initializer_list<uint32_t> ids) {
    for (uint32_t i : ids)
        if (i == id) return true;
    return false;
}

}  // namespace

uint16_t last_surface_sound(uint8_t* rdram, bool second) {
    // Only meaningful straight after a query that hit, because the surface byte stays in memory
    // between queries. Rows are 16 bytes: group 2 with surface byte 3 reads offset 38, or 46 for
    // the second half.
    const uint8_t group = load_u8(rdram, kAreaSurfaceGroups + area(rdram));
    return load_u16(rdram, kSurfaceSounds + (second ? 8 : 0) + 16 * group + 2 * load_u8(rdram, kQuerySurface));
}

Vec3 object_root_position(uint8_t* rdram, uint32_t object) {
    // Follows object, first part, state record without null checks, so the object must already
    // have a part with its state.
    const uint32_t state = load_u32(rdram, load_u32(rdram, object + kernel::obj::first_part) + kernel::part::state);
    return {load_f32(rdram, state + 4), load_f32(rdram, state + 8), load_f32(rdram, state + 12)};
}

void sound_at(uint8_t* rdram, vuderu_context* ctx, Vec3 p, uint32_t id, float scale) {
    call_args(rdram, ctx, fv::field_sound_at_point, {f32_bits(p.x), f32_bits(p.y), f32_bits(p.z), id, f32_bits(scale)});
}

// a0-a2 point, a3 sound id, fifth argument volume scale: the sound with volume and pan from the camera.
void field_sound_at_point(uint8_t* rdram, vuderu_context* ctx) {
    const float x = std::bit_cast<float>(arg0(ctx)), y = std::bit_cast<float>(arg1(ctx)), z = std::bit_cast<float>(arg2(ctx));
    const uint32_t id = arg3(ctx) & 0xFFFF;
    const float scale = std::bit_cast<float>(stack_arg(rdram, ctx, 4));
    // Id 0 means silence, so step tables can hold 0 for no sound.
    if (id == 0) return;
    // The state record holds the eye at +0x30 and the point looked at from +0x3C. Only x and z of
    // the latter are read, since pan ignores height.
    const uint32_t view = load_u32(rdram, load_u32(rdram, gs::at(gs::camera_view_part)) + kernel::part::state);
    const float ex = load_f32(rdram, view + 0x30), ey = load_f32(rdram, view + 0x34), ez = load_f32(rdram, view + 0x38);
    const float lx = load_f32(rdram, view + 0x3C), lz = load_f32(rdram, view + 0x44);
    const float dx = x - ex, dy = y - ey, dz = z - ez;
    ctx->f12.fl = dx * dx + dy * dy + dz * dz;
    call(rdram, ctx, game::vram::float_sqrt);
    const float d = ctx->f0.fl;
    // Nearer than 21 units the volume is a flat 200; beyond that it falls off as K1 / (d + K2),
    // truncated and cut to a byte.
    const uint32_t base = static_cast<double>(d) < 21.0
                              ? 200
                              : static_cast<uint32_t>(mips::trunc_w(load_f64(rdram, kVolumeK1) / (d + load_f64(rdram, kVolumeK2)))) & 0xFF;
    const float s = scale < 0.0f ? 0.0f : scale;
    float v = s * static_cast<float>(base);
    // The clamp comes before the byte mask below: 200 at scale 1.5 is 300, which the mask alone
    // would turn into 44.
    if (static_cast<double>(v) > load_f64(rdram, kVolumeCeiling)) v = 255.0f;
    ctx->f12.fl = z - ez;
    ctx->f14.fl = x - ex;
    const int16_t ap = static_cast<int16_t>(call(rdram, ctx, game::vram::angle_atan2));
    ctx->f12.fl = lz - ez;
    ctx->f14.fl = lx - ex;
    const int16_t ac = static_cast<int16_t>(call(rdram, ctx, game::vram::angle_atan2));
    // Wraps the difference into -0x1000 to 0xFFF, a full turn being 0x2000. For example 0x1F00
    // becomes -0x100, the short way round.
    const int32_t delta = ((static_cast<uint16_t>(ap - ac) & 0x1FFF) ^ 0x1000) - 0x1000;
    call(rdram, ctx, game::vram::angle_sin, static_cast<uint32_t>(delta));
    // A point straight along the view has delta 0 and gets the middle pan, 64; the sine moves it
    // to either side by up to the amplitude.
    const uint32_t pan = mips::trunc_uw_negative_max(64.0 + load_f64(rdram, kPanAmplitude) * ctx->f0.fl) & 0xFF;
    const uint32_t volume = static_cast<uint32_t>(mips::trunc_w(v)) & 0xFF;
    call(rdram, ctx, game::vram::sound_request, id, pan, volume);
}

// a0 surface sound id: its class 0-5.
void surface_sound_class(uint8_t* rdram, vuderu_context* ctx) {
    (void)rdram;
    static constexpr uint8_t kPairs[] = {1, 4, 5, 0, 1, 2, 3, 2};  // 1648-1663, two ids a class
    const uint32_t id = arg0(ctx) & 0xFFFF;
    // Ids outside the range share class 0 with 1633-1647, so a result of 0 does not prove a known
    // surface.
    if (id < 1633 || id > 1663) return set_v0(ctx, 0);
    // For example 1653 gives index 2 and class 5, and 1660 gives index 6 and class 3.
    set_v0(ctx, id < 1648 ? 0 : kPairs[(id - 1648) / 2]);
}

// a0 object, a1 and a2 byte addresses: the two surface flags of the ground under it.
void surface_flags_under_object(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), a = arg1(ctx), b = arg2(ctx);
    // Both flags are cleared before the query, so a miss leaves them 0 instead of stale.
    store_u8(rdram, a, 0);
    store_u8(rdram, b, 0);
    const Vec3 p = object_root_position(rdram, object);
    // Starts 2 above the root so that ground level with it is still crossed. A miss must return
    // here, as the surface byte would belong to an earlier hit.
    if (ground_hit(rdram, ctx, {p.x, static_cast<float>(p.y + 2.0), p.z}, static_cast<float>(p.y - 5.0)) == 0) return;
    const uint16_t c = last_surface_sound(rdram);
    if (one_of(c, {1633, 1646, 1647, 1650, 1651, 1654, 1655, 1658, 1659, 1663})) store_u8(rdram, a, 1);
    // The flags overlap: 1658, 1659 and 1663 set both, 1650 only the first, 1660 only the second.
    if (c >= 1658 && c <= 1663) store_u8(rdram, b, 1);
}

// The first (0) or second (1) surface flag under the object.
void surface_flag_at_object(uint8_t* rdram, vuderu_context* ctx, uint32_t which) {
    // The callee writes through RDRAM addresses, so the two bytes need a guest stack frame;
    // `which` must be 0 or 1.
    StackFrame frame(ctx, 8);
    call(rdram, ctx, fv::surface_flags_under_object, arg0(ctx), frame.addr(0), frame.addr(1));
    set_v0(ctx, load_u8(rdram, frame.addr(which)));
}

// a0 object, a1 mode: a run sound by the ground under the player, played at the object.
void footstep_sound(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), mode = arg1(ctx) & 0xFF;
    const Vec3 p = object_root_position(rdram, object);
    // Mode 2 ignores the ground and returns 0 even though it plays a sound.
    if (mode == 2) {
        sound_at(rdram, ctx, p, kStepAside, 1.0f);
        return set_v0(ctx, 0);
    }
    const uint32_t player_part = load_u32(rdram, gs::at(gs::player_root_part));
    const uint32_t state = load_u32(rdram, player_part + kernel::part::state);
    const Vec3 g{load_f32(rdram, state + 4), load_f32(rdram, state + 8), load_f32(rdram, state + 12)};
    // With no ground within 5 below the player's root, nothing plays and the result is 0.
    if (ground_hit(rdram, ctx, g, static_cast<float>(g.y - 5.0)) == 0) return set_v0(ctx, 0);
    const uint16_t c = last_surface_sound(rdram);
    // For example ground 1652 is group 1, so mode 0 plays 778 and mode 1 plays 782.
    const uint32_t group = one_of(c, {1633, 1646, 1647, 1648, 1649, 1654, 1655, 1656, 1657}) ? 0
                           : (c >= 1650 && c <= 1653)                                        ? 1
                                                                                              : 2;
    sound_at(rdram, ctx, p, kRunSounds[group] + (mode != 0 ? 4 : 0), 1.0f);
    set_v0(ctx, 1);
}

// a0 object, a1 mode 0-6: the step sound of the actor's kind at its position.
void kind_step_sound(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), mode = arg1(ctx) & 0xFF;
    float scale = load_f32(rdram, kKindStepScale);
    const Vec3 p = object_root_position(rdram, object);
    uint32_t column;
    if (mode == 6) {
        scale = 1.5f;
        // Mode 6 takes its column from the area, not the ground: 1 in area 41, and in area 56 only
        // while sound 568 plays. Other areas never make that call.
        column = area(rdram) == 41 || (area(rdram) == 56 && call(rdram, ctx, game::vram::sound_is_playing, 568) != 0) ? 1 : 0;
    } else {
        column = call(rdram, ctx, fv::surface_type_at_object, object);
    }
    const uint16_t kind = load_u16(rdram, load_u32(rdram, object + kActorSlot) + kSlotKind);
    // The tables lie 28 bytes apart, seven rows of two u16 columns, so a mode above 6 would run
    // into the next table.
    const uint32_t table = (kind == 41 || kind == 44) ? kStepTables[1] : kind == 80 ? kStepTables[2] : kStepTables[0];
    // Mode 3 with column 1 reads offset 14.
    sound_at(rdram, ctx, p, load_u16(rdram, table + 4 * mode + 2 * column), scale);
}

}  // namespace game::field_effects
