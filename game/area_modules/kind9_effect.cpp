// The kind-9 effect object's set-up and rising layers (kind9_effect.h).
#include "game/area_modules/kind9_effect.h"

#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/area_modules/common_forms.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_modules {
// The pieces live in a namespace of their own: the unity build puts this file
// beside others of area_modules with helpers of the same names.
namespace kind9 {
using namespace common;  // NOLINT
namespace {
namespace c = compact;
constexpr uint32_t kScaleX = 0x18, kScaleY = 0x1C, kScaleZ = 0x20, kRender = 0x24, kList = 0x30, kColour = 0x48,
                   kAlpha = 0x4B, kColour2 = 0x4C;
constexpr uint32_t kTagged = 0x40000000;
constexpr uint16_t kKind = 9, kBuiltSound = 563, kSignalSound = 1615, kFadeFrames = 20;
// Layers are parts 0 to 4; indices 5 and 6 are the two single parts, so raising kLayers alone
// would run into them.
constexpr uint32_t kLayers = 5, kParts = 7;

float read(uint8_t* rdram, ModuleFloat f) { return module_float(rdram, f); }
double read(uint8_t* rdram, ModuleDouble d) { return module_double(rdram, d); }

void animation(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t part, uint32_t entry) {
    call(rdram, ctx, vram::set_part_animation, o, part, kKind, entry);
}
}  // namespace

// Leaves the fourth byte alone: with `at` at +0x48 the alpha sits at +0x4B, and callers store it
// separately.
void colour(uint8_t* rdram, uint32_t at, uint8_t r, uint8_t g, uint8_t b) {
    store_u8(rdram, at, r);
    store_u8(rdram, at + 1, g);
    store_u8(rdram, at + 2, b);
}
void position(uint8_t* rdram, uint32_t s, float x, float y, float z) {
    store_f32(rdram, s + c::x, x);
    store_f32(rdram, s + c::y, y);
    store_f32(rdram, s + c::z, z);
}
void scale(uint8_t* rdram, uint32_t s, float x, float y, float z) {
    store_f32(rdram, s + kScaleX, x);
    store_f32(rdram, s + kScaleY, y);
    store_f32(rdram, s + kScaleZ, z);
}
void or_word(uint8_t* rdram, uint32_t at, uint32_t bits) { store_u32(rdram, at, load_u32(rdram, at) | bits); }

// Builds the whole effect in one run: create and gather the parts, dress the layers, then part 5,
// then part 6, and leave for row.next. A part or compact record that comes back as 0 is passed
// over, so an incomplete object still reaches the next state.
void setup(uint8_t* rdram, vuderu_context* ctx, Site at, Kind9Effect row) {
    static constexpr const char* kName = "kind9_effect_setup";
    const uint32_t o = arg0(ctx), parts = kGatheredParts;
    call(rdram, ctx, vram::object_set_freezable, o);
    // All seven parts must exist before the gather call, because the lookups below find them by
    // index in the gathered table.
    for (uint32_t i = 0; i < kParts; ++i) call(rdram, ctx, vram::part_create_b, o, kPartTemplate);
    call(rdram, ctx, vram::object_gather_parts, o);
    const float x = load_f32(rdram, row.x_at), z = read(rdram, row.z);
    for (uint32_t i = 0; i < kLayers; ++i) {
        animation(rdram, ctx, o, i, 1);
        // Priority is set on the part itself, while the display fields are in its compact record.
        // The two are looked up and checked separately, so one can be missing without stopping the
        // other.
        if (const uint32_t part = module_part(rdram, o, parts, i, kName, at.vram))
            call(rdram, ctx, vram::part_set_priority, part, 0x80000500);
        const uint32_t s = module_compact(rdram, o, parts, i, kName, at.vram);
        if (s == 0) continue;
        // ORed in, so render bits already set on the new part survive.
        or_word(rdram, s + kRender, 0x100);
        store_u32(rdram, s + kList, row.layer_list | kTagged);
        colour(rdram, s + kColour, 0, 255, 0);
        store_u8(rdram, s + kAlpha, 64);
        // Layers are spaced 3 units apart. If the base reads 10.0, layers 0 to 4 stand at 10, 13,
        // 16, 19 and 22.
        position(rdram, s, x, static_cast<float>(3.0 * i + read(rdram, row.layer_base)), z);
        const float xz = load_f32(rdram, row.layer_scale_xz_at);
        scale(rdram, s, xz, load_f32(rdram, row.layer_scale_y_at), xz);
    }
    animation(rdram, ctx, o, 5, 3);
    call_args(rdram, ctx, vram::set_model_animation_ex, {o, kKind, 0, std::bit_cast<uint32_t>(1.0f), 1, 5});
    if (const uint32_t s = module_compact(rdram, o, parts, 5, kName, at.vram)) {
        or_word(rdram, s + kRender, 0x300);
        store_u32(rdram, s + kList, row.part5_list | kTagged);
        colour(rdram, s + kColour, 0, 255, 0);
        store_u8(rdram, s + kAlpha, 128);
        // Part 5 is the only one given a second colour, along with render bits 0x300 where the
        // others get 0x100.
        colour(rdram, s + kColour2, 0, 255, 0);
        position(rdram, s, x, read(rdram, row.part56_height), z);
        const float k = load_f32(rdram, row.part5_scale_at);
        // Height starts at 0 with the full width already set, so the part is flat until a later
        // state raises its y scale.
        scale(rdram, s, k, 0.0f, k);
    }
    animation(rdram, ctx, o, 6, 4);
    const uint32_t part6 = module_part(rdram, o, parts, 6, kName, at.vram);
    // Both lookups are made first because the priority call falls between two groups of compact
    // writes; each use checks its own result.
    const uint32_t s6 = module_compact(rdram, o, parts, 6, kName, at.vram);
    if (s6 != 0) or_word(rdram, s6 + kRender, 0x100);
    if (part6 != 0) call(rdram, ctx, vram::part_set_priority, part6, 0x80000A0A);
    if (s6 != 0) {
        store_u32(rdram, s6 + kList, row.part6_list | kTagged);
        colour(rdram, s6 + kColour, 255, 255, 255);
        // Part 6 starts fully transparent. If row.next is state_part6_fade_in, the 20 frames
        // stored below, at 12 a frame, bring its alpha to 240.
        store_u8(rdram, s6 + kAlpha, 0);
        position(rdram, s6, x, read(rdram, row.part56_height), z);
        const float k = load_f32(rdram, row.layer_scale_y_at);
        scale(rdram, s6, k, k, k);
    }
    call(rdram, ctx, vram::sound_play_twin, kBuiltSound);
    store_u16(rdram, o + kCountdown, kFadeFrames);
    call(rdram, ctx, vram::object_set_state, o, row.next);
}

// Lifts the layers a little each frame and wraps them at the top, until a nonzero countdown ends
// the state. The part table comes from the second argument here, not from the fixed address that
// setup uses.
void rise(uint8_t* rdram, vuderu_context* ctx, Site at, Kind9Rise row) {
    static constexpr const char* kName = "kind9_effect_rise";
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    for (uint32_t i = 0; i < kLayers; ++i) {
        const uint32_t s = module_compact(rdram, o, parts, i, kName, at.vram);
        if (s == 0) continue;
        // At 0.125 a frame a layer covers the 3-unit spacing in 24 frames.
        const float y = static_cast<float>(static_cast<double>(load_f32(rdram, s + c::y)) + 0.125);
        store_f32(rdram, s + c::y, y);
        // The height just stored is tested, so a layer that reaches the limit exactly wraps in
        // this frame and is not left there until the next.
        if (static_cast<double>(y) < read(rdram, row.wrap_at)) continue;
        // A module address has its word copied bit for bit; otherwise the row's constant is
        // stored. Either way the overshoot is dropped, not carried over.
        if (row.wrap_to.at != 0)
            store_u32(rdram, s + c::y, load_u32(rdram, row.wrap_to.at));
        else
            store_f32(rdram, s + c::y, row.wrap_to.value);
    }
    // Any nonzero count passes, so the halfword must be 0 on entering this state. The 20 that
    // setup leaves would end the rise on its first frame.
    if (load_u16(rdram, o + kCountdown) == 0) return;
    // The layers are hidden through their alpha; the parts stay in the object.
    for (uint32_t i = 0; i < kLayers; ++i)
        if (const uint32_t s = module_compact(rdram, o, parts, i, kName, at.vram)) store_u8(rdram, s + kAlpha, 0);
    // Slot 3's object word is at 0x801BCC78 + 72 = 0x801BCCC0. If it is empty only this signal is
    // lost, and the effect still moves on.
    const uint32_t layered = load_u32(rdram, cast_slot(3));
    if (present_or_skip(layered, kName, at.vram, "cast slot 3's object", 0xB4)) store_u16(rdram, layered + kCountdown, 1);
    // Replaces the signal value in the same halfword, giving the next state 20 frames.
    store_u16(rdram, o + kCountdown, kFadeFrames);
    call(rdram, ctx, vram::sound_play_twin, kSignalSound);
    call(rdram, ctx, vram::object_set_state, o, row.next);
}

}  // namespace kind9

void kind9_effect_setup(uint8_t* rdram, vuderu_context* ctx, Site at, Kind9Effect row) { kind9::setup(rdram, ctx, at, row); }
void kind9_effect_rise(uint8_t* rdram, vuderu_context* ctx, Site at, Kind9Rise row) { kind9::rise(rdram, ctx, at, row); }

}  // namespace game::area_modules
