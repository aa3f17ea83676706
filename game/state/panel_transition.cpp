// The panel (slide) transition: one model panel of kind 5 under lighting
// mode 1, placed by its variant, then slid sideways for 36 frames; variant 4
// gives the camera object a part and idles.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/transition_objects.h"
#include "game/support/report_name.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game {

namespace {
using namespace transition;

constexpr uint32_t kScaleAll = 0x8018D754;
constexpr uint32_t kPanelKind = 5;

struct PanelVariant {
    uint32_t scale, entry, display_list, priority, render_bits;
    bool mirrored;
    float z;
};
constexpr PanelVariant kVariants[4] = {
    {0x8018D758, 0, 0xC017B2A0, 0x80000000, 0x1000, false, 60.0f},
    {0x8018D754, 2, 0xC017AE58, 0x80000100, 0, false, 110.0f},
    {0x8018D75C, 1, 0xC017B2A0, 0x80000000, 0x1000, true, 60.0f},
    {0x8018D754, 3, 0xC017AE58, 0x80000100, 0, true, 110.0f},
};

void set_scale(uint8_t* rdram, uint32_t rec, uint32_t from) {
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, rec + kRecScale + 4 * i, load_u32(rdram, from));
}
}  // namespace

// a0 object: lighting mode 1; the panel part of the variant (+0x98), its
// offset (+0x94) and step (+0x96) by +0x92, then the start state.
void panel_transition_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u16(rdram, gs::at(gs::lighting_mode), 1);
    const int16_t variant = load_s16(rdram, object + kVariant);
    if (variant == 4) {
        const uint32_t camera = load_u32(rdram, gs::at(gs::camera_object));
        if (camera != 0)
            call(rdram, ctx, vram::part_create, camera, kPanelHoldPart);
        else  // a part for object 0 would be linked at address 0x24
            game_report("%s: no camera object for the held panel's part", GAME_REPORT_NAME(panel_transition_setup));
        call(rdram, ctx, vram::object_set_state, object, vram::transition_idle_state);
        return;
    }
    if (call(rdram, ctx, vram::part_create, object, kPicturePart) == 0) return;
    call(rdram, ctx, vram::object_gather_parts, object);
    const uint32_t part = load_u32(rdram, kGathered);
    store_u16(rdram, part + kPartLayers, 1);
    store_u8(rdram, kFadeRunning, 1);
    const bool still = load_s16(rdram, object + kNoReport) == 0;
    store_u16(rdram, object + kLevel, still ? 144 : 0);
    store_u16(rdram, object + kStep, static_cast<uint16_t>(still ? -4 : 4));
    store_u32(rdram, object + kFlags, load_u32(rdram, object + kFlags) | 0x20);
    const uint32_t rec = compact(rdram, part);
    set_scale(rdram, rec, kScaleAll);
    if (variant < 0 || variant > 3) return;
    const PanelVariant& v = kVariants[variant];
    set_scale(rdram, rec, v.scale);
    call(rdram, ctx, vram::set_part_animation, object, 0, kPanelKind, v.entry);
    store_u32(rdram, rec + kRecListWord, v.display_list);
    store_u32(rdram, part + kPartPriority, v.priority);
    store_u32(rdram, rec + kRecRenderMode, load_u32(rdram, rec + kRecRenderMode) | v.render_bits);
    const float offset = static_cast<float>(load_s16(rdram, object + kLevel));
    store_f32(rdram, rec + kRecX, v.mirrored ? -offset : offset);
    store_f32(rdram, rec + kRecY, 7.0f);
    store_f32(rdram, rec + kRecZ, v.z);
    store_u16(rdram, rec + kRecHeading, 0x1000);
    call(rdram, ctx, vram::object_set_state, object, vram::slide_object_start);
}

// a0 object: a countdown of 35, then the slide.
void slide_object_start(uint8_t* rdram, vuderu_context* ctx) {
    store_u16(rdram, arg0(ctx) + kCountdown, 35);
    call(rdram, ctx, vram::object_set_state, arg0(ctx), vram::slide_object_step);
}

// a0 object: the panel moved by the step (directions 0 and 1 add it, 2 and 3
// take it away) until the countdown has run out.
void slide_object_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const int16_t direction = load_s16(rdram, object + kVariant);
    const uint32_t part = load_u32(rdram, object + 0x24);
    if (direction >= 0 && direction <= 3 && part != 0) {
        const uint32_t rec = compact(rdram, part);
        const float step = static_cast<float>(load_s16(rdram, object + kStep));
        const float x = load_f32(rdram, rec + kRecX);
        store_f32(rdram, rec + kRecX, direction <= 1 ? x + step : x - step);
    }
    const int16_t count = load_s16(rdram, object + kCountdown);
    if (count != 0) {
        store_u16(rdram, object + kCountdown, static_cast<uint16_t>(count - 1));
        return;
    }
    store_u16(rdram, object + kCountdown, 0xFFFF);
    call(rdram, ctx, vram::object_set_state, object, vram::slide_object_end);
}

// a0 object: the fade byte released, the transition reported done unless
// +0x92 says otherwise, the object gone.
void slide_object_end(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u8(rdram, kFadeRunning, 0);
    if (load_s16(rdram, object + kNoReport) == 0) store_u16(rdram, kDisplayHold, 2);
    call(rdram, ctx, vram::object_destroy, object);
}

// An object routine that does nothing.
void transition_idle_state(uint8_t*, vuderu_context*) {}

}  // namespace game
