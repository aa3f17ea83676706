// The standing effect at (0, 150, 442): built like an impact (body, spinning
// part, cap, particles, column) with sound 568, it never knocks back and never
// ends; its column rises and then settles toward fixed sizes. Frames with the
// player low ask for the low camera and do nothing else.
#include "game/area_50/thrown.h"
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_50.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace th = thrown;

namespace {
// Addresses in module data. The cap scale, particle scale and column width are read as floats, the
// others as doubles, so a new use must load the matching width.
constexpr uint32_t kStandingCapScale = 0x8025C694, kStandingBodyStep = 0x8025C698, kStandingSpinStep = 0x8025C6A0, kStandingSpeed = 0x8025C6A8,
                   kStandingParticleScale = 0x8025C6B0, kSettleX = 0x8025C6B8, kSettleY = 0x8025C6C0,
                   kSettleHeight = 0x8025C6C8, kStandingColumnStep = 0x8025C6D0, kStandingColumnWidth = 0x8025C6D8;
constexpr uint32_t kPartsReset = 0x801BC792;
constexpr uint8_t kMagenta[3] = {255, 0, 255};
constexpr float kStandingAt[3] = {0.0f, 150.0f, 442.0f};

// The scale is marked present but left at its default of 0, so the part starts with no size and
// grows in file18_standing_effect_run. The angles are zeroed the same way.
th::Dress standing_part(uint32_t entry, int32_t asset, uint32_t priority) {
    return {.kind = static_cast<int32_t>(th::kEffectKind), .entry = entry, .asset = asset, .clear_3a = true,
            .render = 0x300, .list = th::kListA, .priority = priority, .has_scale = true, .has_colour = true,
            .colour = {255, 255, 255, 255}, .has_colour2 = true, .colour2 = {kMagenta[0], kMagenta[1], kMagenta[2]},
            .has_position = true, .position = {kStandingAt[0], kStandingAt[1], kStandingAt[2]}, .has_angles = true};
}
// Closes a thirtieth of the remaining gap per call: from 0 toward 30 it gives 1, then about 1.97.
// The steps shrink as the target nears, so it does not overshoot. The sum is done in double and
// rounded once to float.
float standing_settle(float v, double target) {
    return static_cast<float>(static_cast<double>(v) + (target - static_cast<double>(v)) / 30.0);
}
}  // namespace

// Stays the object's state until all parts exist, so the lines before build_parts run again on
// each retry and take a new serial each time.
void file18_standing_effect_setup(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_standing_effect_setup";
    const uint32_t o = arg0(ctx), parts = am::kGatheredParts, at = vram::file18_standing_effect_setup;
    call(rdram, ctx, gv::object_set_freezable, o);
    th::take_serial(rdram, o);
    store_u8(rdram, kPartsReset, 0);
    // A full pool: the parts made so far kept, the rest made on a later frame.
    if (!th::build_parts(rdram, ctx, o)) return;
    // Has to follow the building and precede the dressing, which finds the parts through the
    // gathered list.
    call(rdram, ctx, gv::object_gather_parts, o);
    th::dress(rdram, ctx, o, parts, 0, standing_part(1, 2, 0x800005EF), kName, at);
    // Part 1 gets a place and angles but no model: it is the reference point for the particles
    // and, later, for the column.
    th::dress(rdram, ctx, o, parts, 1,
              {.has_position = true, .position = {kStandingAt[0], kStandingAt[1], kStandingAt[2]}, .has_angles = true}, kName, at);
    if (const uint32_t part = am::module_part(rdram, o, parts, 2, kName, at)) store_u8(rdram, part + kernel::part::visible, 1);
    th::dress(rdram, ctx, o, parts, 2, standing_part(1, 3, 0x800005F0), kName, at);
    static constexpr th::Model kCapModel{9, 0.5f, 2};
    const float s = load_f32(rdram, kStandingCapScale);
    // Unlike the body and the spinning part, the cap gets its full scale at once; the run state
    // does not grow it.
    th::dress(rdram, ctx, o, parts, 4,
              {.kind = 3, .entry = 2, .model = &kCapModel, .render = 0x80300, .list = th::kListA,
               .priority = 0x80000600, .has_scale = true, .scale = {s, s, s}, .has_colour = true,
               .colour = {255, 255, 255, 255}, .has_colour2 = true, .colour2 = {kMagenta[0], kMagenta[1], kMagenta[2]},
               .has_position = true, .position = {kStandingAt[0], kStandingAt[1], kStandingAt[2]}},
              kName, at);
    // 64 is not the effect's life but the span before settling begins; the column is dressed when
    // the count reaches 56, on the eighth counted frame.
    store_u16(rdram, o + th::kTimer, 64);
    // The first of the particle parts 6 to 10.
    store_u16(rdram, o + th::kParticle, 6);
    call(rdram, ctx, gv::sound_play_twin, 568);
    // Comes last, so the run state finds every part dressed and the setup is not repeated.
    call(rdram, ctx, gv::object_set_state, o, vram::file18_standing_effect_run);
}

void file18_standing_effect_run(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_standing_effect_run";
    const uint32_t o = arg0(ctx), parts = arg1(ctx), at = vram::file18_standing_effect_run;
    // Returns before the timer and the fades, so those frames pause the effect instead of using up
    // its time.
    if (call(rdram, ctx, vram::file18_standing_low_camera, o) == 1) return;
    call(rdram, ctx, vram::file18_standing_sound_follow, o);
    const auto part = [&](uint32_t i) { return am::module_compact(rdram, o, parts, i, kName, at); };
    // The body and the spinning part grow and turn only while they fade.
    if (const uint32_t body = part(0); body != 0 && th::fade_step(rdram, body, 16, 8)) {
        th::grow(rdram, body, load_f64(rdram, kStandingBodyStep), true, true, true);
        th::turn(rdram, body, -768);
    }
    if (const uint32_t spin = part(2); spin != 0 && th::fade_step(rdram, spin, 16, 8)) {
        th::grow(rdram, spin, load_f64(rdram, kStandingSpinStep), true, true, true);
        th::spin_forward(rdram, spin);
    }
    th::particle_step(rdram, ctx, o, parts, load_f64(rdram, kStandingSpeed), load_f32(rdram, kStandingParticleScale), 40.0, kName, at);
    const uint32_t column = part(5);
    const uint16_t t0 = load_u16(rdram, o + th::kTimer);
    if (t0 != 0) {
        const uint16_t t = static_cast<uint16_t>(t0 - 1);
        store_u16(rdram, o + th::kTimer, t);
        // Growth begins at 55, the frame after the column is dressed, and stops once the height
        // scale reaches 2. Width and height share this test, so they stop together; depth is left
        // alone.
        if (column != 0 && static_cast<int16_t>(t) < 56 && load_f32(rdram, column + th::kScale + 4) < 2.0f)
            th::grow(rdram, column, load_f64(rdram, kStandingColumnStep), true, true, false);
        // True once, as the timer passes 56 on its way down and is not reloaded here. The point
        // comes from part 1, or from the fixed place if that part is missing.
        if (t == 56) {
            const uint32_t ref = part(1);
            const th::Point p = ref != 0 ? th::Point{load_f32(rdram, ref + am::compact::x), load_f32(rdram, ref + am::compact::y),
                                                     load_f32(rdram, ref + am::compact::z)}
                                         : th::Point{kStandingAt[0], kStandingAt[1], kStandingAt[2]};
            th::dress_column(rdram, ctx, o, parts, load_f32(rdram, kStandingColumnWidth), kMagenta, p, kName, at);
        }
        // Keeps the settling below from pulling on the column while it is still rising.
        return;
    }
    // From here the timer stays at 0 and no other state is set, so the settling repeats on each
    // later call.
    if (column == 0) return;
    const auto at_f = [&](uint32_t off) { return load_f32(rdram, column + off); };
    store_f32(rdram, column + th::kScale, standing_settle(at_f(th::kScale), load_f64(rdram, kSettleX)));
    store_f32(rdram, column + th::kScale + 4, standing_settle(at_f(th::kScale + 4), load_f64(rdram, kSettleY)));
    store_f32(rdram, column + am::compact::y, standing_settle(at_f(am::compact::y), load_f64(rdram, kSettleHeight)));
    // Written again each frame, which holds the column fully opaque while the body and the
    // spinning part fade out.
    store_u8(rdram, column + th::kAlpha, 255);
}

}  // namespace game::area_50
