// The two spark handlers that also animate their object's parts: the twin flash
// that throws 16 sparks at its first call and widens and fades two parts, and
// the charge core that feeds a type-24 moving object each frame while its part
// brightens.
#include "game/scene_module/module_calls.h"
#include "game/scene_module/part_handlers.h"
#include "game/state/effect_objects.h"
#include "game/vram/kernel.h"

namespace game::scene_module {

namespace {
namespace gv = ::game::vram;

// Scale x plus D(d), then y and z equal to it.
void widen(uint8_t* rdram, uint32_t rec, uint32_t d) {
    // Stepping x first and reading it back gives y and z the stored single itself, so the three
    // axes stay bit for bit equal whatever rounding the step made.
    scale_step(rdram, rec, compact::scale_x, d);
    const uint32_t sx = load_u32(rdram, rec + compact::scale_x);
    store_u32(rdram, rec + compact::scale_z, sx);
    store_u32(rdram, rec + compact::scale_y, sx);
}
}  // namespace

void twin_flash_jet_frame(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), gathered = arg1(ctx);
    const uint32_t p0 = part_record(rdram, o, gathered, 0, "twin_flash_jet_frame", vram::twin_flash_jet_frame);
    // Part 1 is looked up only when part 0 was found, so the single test of p1 below covers both.
    // A missing part ends the call before the counter, the sparks or the fade are touched.
    const uint32_t p1 = p0 == 0 ? 0 : part_record(rdram, o, gathered, 1, "twin_flash_jet_frame", vram::twin_flash_jet_frame);
    if (p1 == 0) return;
    const uint32_t c = load_u16(rdram, o + moving::counter);
    if (c == 0) {
        store_u16(rdram, o + moving::counter, 1);
        effect::ParamParticle jet{};
        jet.gravity = load_f32(rdram, 0x80389D6C);
        jet.colour1[0] = jet.colour1[1] = jet.colour1[2] = 255;
        jet.colour2[0] = 100, jet.colour2[1] = 0, jet.colour2[2] = 255;
        jet.alpha = 240;
        jet.alpha_step = -12;
        jet.scale = load_f32(rdram, 0x80389D68);
        jet.type = 21;
        for (int i = 0; i < 16; ++i) {
            const int32_t a = rn(rdram, ctx, 200), b = rn(rdram, ctx, 600), d = rn(rdram, ctx, 600);
            jet.x = pos(rdram, o, 0), jet.y = pos(rdram, o, 1), jet.z = pos(rdram, o, 2);
            // The rolls are whole numbers divided by 100.0 as doubles. A roll of 100 gives vx =
            // -6.0, and vx is never above -5.0 for a roll of 0 or more. vy is zero at b = 250 and
            // vz at d = 300.
            jet.vx = static_cast<float>(-(a / 100.0) - 5.0);
            jet.vy = static_cast<float>((b - 250) / 100.0);
            jet.vz = static_cast<float>((d - 300) / 100.0);
            effect::spawn_param_particle(rdram, ctx, jet);
        }
    } else {
        store_u16(rdram, o + moving::counter, static_cast<uint16_t>(c + 1));
    }
    widen(rdram, p0, 0x80389D70);
    widen(rdram, p1, 0x80389D78);
    // Part 0 carries the fade and part 1 gets a copy, so the two cannot drift apart. A result of
    // 16 or less ends the object: from 32, the step gives 16 and the object is destroyed in this
    // call.
    const uint8_t a = alpha_add(rdram, p0, -16);
    store_u8(rdram, p1 + compact::alpha, a);
    if (a < 17) call(rdram, ctx, gv::object_destroy, o);
}

void charge_core_frame(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t rec = part_record(rdram, o, arg1(ctx), 0, "charge_core_frame", vram::charge_core_frame);
    if (rec == 0) return;
    const uint32_t c = load_u16(rdram, o + moving::counter);
    store_u16(rdram, o + moving::counter, static_cast<uint16_t>(c + 1));
    const int32_t s = rn(rdram, ctx, 8192);
    spawn_moving(rdram, ctx, pos(rdram, o, 0), pos(rdram, o, 1), pos(rdram, o, 2), static_cast<float>(s), 0.0f, 0.0f, 24);
    // The test comes before the step, so 239 becomes 243 and then stays there; the byte cannot
    // wrap past 255.
    if (load_u8(rdram, rec + compact::alpha) <= 239) alpha_add(rdram, rec, 4);
    // c is the count before this call's increment. Counting from 0, calls with c = 0 to 59 pass
    // and the one with c = 60 still spawns its object before the destroy.
    if (c >= 60) call(rdram, ctx, gv::object_destroy, o);
}

}  // namespace game::scene_module
