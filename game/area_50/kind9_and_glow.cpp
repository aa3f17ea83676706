// Code file 18's glow object, which raises the first environment colour while
// the event's script runs (its kind-9 effect object is rows of
// area_modules/kind9_effect.h).
#include "game/area_modules/area_kit.h"
#include "game/area_modules/common_forms.h"
#include "game/area_modules/kind9_effect.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/area_50.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
using namespace am::common;  // NOLINT
namespace {
// Runs a glow in three steps that hand over through object_set_state. The start makes and sets up
// one part, the brighten step raises its alpha along with the environment red and green, and the
// flicker step alternates its colour until the object's countdown reads zero. The flicker then
// puts the saved red and green back and destroys the object. The steps share the counter byte at
// kGlowCounter, which the first two count down from and the third uses for its parity.
constexpr uint32_t kRender = 0x24, kList = 0x30, kColour = 0x48, kAlpha = 0x4B, kColour2 = 0x4C;
constexpr uint32_t kTagged = 0x40000000;
constexpr uint32_t kGlowScale = 0x8025BE58, kGlowHeight = 0x8025BE5C, kGlowList = 0x802544C0;
constexpr uint32_t kEnvRed = 0x801BCB10, kEnvGreen = 0x801BCB11, kEnvBlue = 0x801BCB12, kSavedRed = 0x801BCB26,
                   kSavedGreen = 0x801BCB27;
constexpr uint32_t kGlowCounter = 0x94;
constexpr uint16_t kKind = 9;

using am::kind9::colour, am::kind9::position, am::kind9::scale, am::kind9::or_word;
// The sum is cut to a byte, so it wraps: 255 + 1 stores 0.
void add_byte(uint8_t* rdram, uint32_t at, int d) { store_u8(rdram, at, static_cast<uint8_t>(load_u8(rdram, at) + d)); }
uint32_t compact(uint8_t* rdram, uint32_t o, uint32_t parts, uint32_t i, const char* name, uint32_t at) {
    return am::module_compact(rdram, o, parts, i, name, at);
}
void animation(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t part, uint32_t entry) {
    call(rdram, ctx, gv::set_part_animation, o, part, kKind, entry);
}
}  // namespace

void file18_glow_start(uint8_t* rdram, vuderu_context* ctx) {
    static constexpr const char* kName = "file18_glow_start";
    const uint32_t o = arg0(ctx), parts = am::kGatheredParts, at = vram::file18_glow_start;
    // With the countdown at zero nothing is created and the state stays as it is, because the
    // state change is the last statement.
    if (load_u16(rdram, o + kCountdown) == 0) return;
    call(rdram, ctx, gv::object_set_freezable, o);
    call(rdram, ctx, gv::part_create_b, o, am::kPartTemplate);
    // The lookups below go through kGatheredParts, where the later steps use their second
    // argument, so the gathering has to come first.
    call(rdram, ctx, gv::object_gather_parts, o);
    animation(rdram, ctx, o, 0, 2);
    if (const uint32_t part = am::module_part(rdram, o, parts, 0, kName, at)) call(rdram, ctx, gv::part_set_priority, part, 0x80000A00);
    if (const uint32_t s = compact(rdram, o, parts, 0, kName, at)) {
        or_word(rdram, s + kRender, 0x60300);
        // The tag is a bit set on top of the address: 0x802544C0 becomes 0xC02544C0.
        store_u32(rdram, s + kList, kGlowList | kTagged);
        position(rdram, s, 199.0f, load_f32(rdram, kGlowHeight), -230.0f);
        const float k = load_f32(rdram, kGlowScale);
        scale(rdram, s, k, k, k);
        colour(rdram, s + kColour, 255, 255, 255);
        // Alpha starts at 0 because the brighten step adds to it: 81 calls of 2 each bring it to
        // 162.
        store_u8(rdram, s + kAlpha, 0);
        colour(rdram, s + kColour2, 255, 220, 0);
    }
    store_u8(rdram, o + kGlowCounter, 80);
    call(rdram, ctx, gv::object_set_state, o, vram::file18_glow_brighten);
}

void file18_glow_brighten(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (const uint32_t s = compact(rdram, o, arg1(ctx), 0, "file18_glow_brighten", vram::file18_glow_brighten))
        add_byte(rdram, s + kAlpha, 2);
    const uint8_t g = load_u8(rdram, kEnvGreen);
    uint32_t next = 256;
    if (g != 255) {
        add_byte(rdram, kEnvRed, 1);
        next = g + 1u;
    }
    if (load_u8(rdram, kEnvBlue) != 255) store_u8(rdram, kEnvGreen, static_cast<uint8_t>(next));
    const uint8_t t = load_u8(rdram, o + kGlowCounter);
    // The test comes before the decrement, so a start of 80 gives 80 counting calls and an 81st
    // that changes state.
    if (t != 0) return store_u8(rdram, o + kGlowCounter, static_cast<uint8_t>(t - 1));
    // The flicker adds 1 before it looks at the byte, so 255 wraps to 0 and its first call is an
    // even one.
    store_u8(rdram, o + kGlowCounter, 255);
    call(rdram, ctx, gv::object_set_state, o, vram::file18_glow_flicker);
}

void file18_glow_flicker(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint8_t t = static_cast<uint8_t>(load_u8(rdram, o + kGlowCounter) + 1);
    store_u8(rdram, o + kGlowCounter, t);
    if (const uint32_t s = compact(rdram, o, arg1(ctx), 0, "file18_glow_flicker", vram::file18_glow_flicker)) {
        // Odd counts give 255 and even counts 251, a small change on alternate calls. The wrap
        // from 255 to 0 keeps the alternation.
        const uint8_t v = (t & 1) != 0 ? 255 : 251;
        colour(rdram, s + kColour, v, v, v);
    }
    if (load_u16(rdram, o + kCountdown) != 0) return;
    // Blue needs no restoring, since these steps only read it.
    store_u8(rdram, kEnvRed, load_u8(rdram, kSavedRed));
    store_u8(rdram, kEnvGreen, load_u8(rdram, kSavedGreen));
    call(rdram, ctx, gv::object_destroy, o);
}

}  // namespace game::area_50
