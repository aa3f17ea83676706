// The field's timed screen panels and the deferred release of a game file: a
// panel loads file 274, builds its parts of kind 525, changes their colours on
// its 2nd and 4th frames, holds, fades out by 17 a frame, and hands the file's
// release to an object that drops the reference five frames later.
#include "game/field/screen_panels.h"

#include <span>

#include "game/field/class_spawn.h"
#include "game/field/screen_parts.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::field {

namespace {
constexpr uint32_t kSlot = 0x802170B4;  // the panel on screen, or 0
constexpr uint32_t kServiceTemplate = 0x80217028, kLayoutTemplate = 0x8021703C, kReleaseTemplate = 0x8021708C;
constexpr uint32_t kPanelFile = 274, kPanelKind = 525;
constexpr uint32_t kCounter = 0x90, kLayout = 0xAF;
constexpr uint32_t kReleaseCountdown = 0x3C, kReleaseFile = 0x94;

// One part: its x, its width and its entry of kind 525 (flags 102, y 150, height 32).
struct PanelPart {
    uint32_t x, width, entry;
};
constexpr PanelPart kServiceParts[] = {{120, 64, 0}, {184, 16, 1}};
constexpr PanelPart kLayout1Parts[] = {{32, 64, 6}, {96, 64, 7}, {160, 64, 8}, {224, 64, 9}};
constexpr PanelPart kLayout2Parts[] = {{60, 64, 2}, {124, 64, 3}, {188, 64, 4}, {252, 8, 5}};

// What differs between the panels (and the layout panel's two layouts).
struct Look {
    std::span<const PanelPart> parts;
    uint32_t show_frames;     // the fade starts once the counter reaches this
    uint32_t fourth_colour;   // the colour ids of the 4th frame
    uint32_t fade_copy;       // the colour byte the fade copies +0x0A into
    uint32_t show, fade;      // the panel's states
};

// The panel's look, or none for a layout panel whose layout is neither 1 nor 2.
const Look* look_of(uint8_t* rdram, uint32_t object, uint32_t panel) {
    static constexpr Look kService{kServiceParts, 61, 3, 0x09, vram::field_service_panel_show, vram::field_service_panel_fade};
    static constexpr Look kLayout1{kLayout1Parts, 81, 3, 0x09, vram::field_layout_panel_show, vram::field_layout_panel_fade};
    static constexpr Look kLayout2{kLayout2Parts, 81, 27, 0x08, vram::field_layout_panel_show, vram::field_layout_panel_fade};
    if (panel == kServicePanel) return &kService;
    const uint8_t layout = load_u8(rdram, object + kLayout);
    return layout == 1 ? &kLayout1 : layout == 2 ? &kLayout2 : nullptr;
}

const char* routine_name(uint32_t panel) { return panel == kServicePanel ? "field_service_panel" : "field_layout_panel"; }

// set_part_colors(part, id, id) on every part the panel made.
void colour_parts(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t parts, uint32_t panel, const Look& look,
                  uint32_t id) {
    for (uint32_t i = 0; i < look.parts.size(); ++i) {
        const uint32_t p = owned_part(rdram, object, parts, i, routine_name(panel), look.show);
        if (p != 0) call(rdram, ctx, ::game::vram::set_part_colors, p, id, id);
    }
}

// The panel made from `tmpl` under `parent` in the slot, unless a panel is on screen.
uint32_t ensure(uint8_t* rdram, vuderu_context* ctx, uint32_t parent, uint32_t tmpl) {
    if (load_u32(rdram, kSlot) != 0) return 0;
    const uint32_t o = spawn_in_class(rdram, ctx, parent, tmpl, 8);
    store_u32(rdram, kSlot, o);
    return o;
}

void end_panel(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    store_u32(rdram, kSlot, 0);
    call(rdram, ctx, ::game::vram::object_destroy, object);
}
}  // namespace

// v0 1 when the service panel was made now; 0 while a panel is on screen or
// the class is full.
void field_service_object_ensure(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, ensure(rdram, ctx, load_u32(rdram, gs::at(gs::parent_area)), kServiceTemplate) != 0 ? 1 : 0);
}

// a0 layout (1 or 2): v0 1 when the layout panel was made now, else 0.
void field_layout_panel_ensure(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t layout = static_cast<uint8_t>(arg0(ctx));
    const uint32_t o = ensure(rdram, ctx, 0, kLayoutTemplate);
    if (o != 0) store_u8(rdram, o + kLayout, layout);
    set_v0(ctx, o != 0 ? 1 : 0);
}

void panel_setup(uint8_t* rdram, vuderu_context* ctx, uint32_t panel) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const Look* look = look_of(rdram, o, panel);
    if (look == nullptr) return end_panel(rdram, ctx, o);  // a layout it cannot draw: the slot is freed at once
    if (call(rdram, ctx, ::game::vram::request_resource_file, o, kPanelFile, 0) == 0) return;
    call(rdram, ctx, ::game::vram::open_slot_object, 0x200);
    StackFrame frame(ctx, 8);
    const uint32_t counter = frame.addr();
    store_u8(rdram, counter, 0);
    for (const PanelPart& p : look->parts)
        call_args(rdram, ctx, ::game::vram::create_kind_part, {o, counter, 102, p.x, 150, p.width, 32, 0, 0, 255, kPanelKind, p.entry});
    colour_parts(rdram, ctx, o, parts, panel, *look, 0);
    store_u8(rdram, o + kCounter, 0);
    call(rdram, ctx, ::game::vram::object_set_state, o, look->show);
}

void panel_show(uint8_t* rdram, vuderu_context* ctx, uint32_t panel) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const Look* look = look_of(rdram, o, panel);
    if (look == nullptr) return end_panel(rdram, ctx, o);
    const uint8_t c = static_cast<uint8_t>(load_u8(rdram, o + kCounter) + 1);
    store_u8(rdram, o + kCounter, c);
    if (c == 2) colour_parts(rdram, ctx, o, parts, panel, *look, 1);
    if (c == 4) colour_parts(rdram, ctx, o, parts, panel, *look, look->fourth_colour);
    if (c >= look->show_frames) call(rdram, ctx, ::game::vram::object_set_state, o, look->fade);
}

void panel_fade(uint8_t* rdram, vuderu_context* ctx, uint32_t panel) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const Look* look = look_of(rdram, o, panel);
    if (look == nullptr) return end_panel(rdram, ctx, o);
    call(rdram, ctx, vram::parts_fade_step17, load_u32(rdram, o + kernel::obj::first_part));
    for (uint32_t i = 0; i < look->parts.size(); ++i) {
        const uint32_t rec = owned_compact(rdram, o, parts, i, routine_name(panel), look->fade);
        if (rec == 0) continue;
        const uint8_t b = static_cast<uint8_t>(load_u8(rdram, rec + 0x0A) + 15);
        store_u8(rdram, rec + 0x0A, b);
        store_u8(rdram, rec + look->fade_copy, b);
    }
    const uint32_t first = owned_part(rdram, o, parts, 0, routine_name(panel), look->fade);
    if (first != 0 && load_u8(rdram, first + kernel::part::visible) != 0) return;
    end_panel(rdram, ctx, o);
    call(rdram, ctx, vram::file_release_deferred, kPanelFile);
}

// a0 first part of a list: every part's fade byte 17 lower; a part passing
// below 0 is hidden (its byte wraps).
void parts_fade_step17(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t p = arg0(ctx); p != 0; p = load_u32(rdram, p + kernel::part::owner_next)) {
        const uint32_t rec = load_u32(rdram, p + kernel::part::compact);
        if (!present_or_skip(rec, "parts_fade_step17", vram::parts_fade_step17, "a part's compact record",
                             kernel::part::compact_size))
            continue;
        const int32_t v = load_u8(rdram, rec + screen_record::alpha) - 17;
        if (v < 0) store_u8(rdram, p + kernel::part::visible, 0);
        store_u8(rdram, rec + screen_record::alpha, static_cast<uint8_t>(v));
    }
}

// a0 game file: v0 1 when a release object was made that drops the file's
// reference 5 frames later; 0 when its class is full (the file stays).
void file_release_deferred(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t file = static_cast<uint16_t>(arg0(ctx));
    const uint32_t o = spawn_in_class(rdram, ctx, load_u32(rdram, gs::at(gs::parent_area)), kReleaseTemplate, 3);
    if (o == 0) return set_v0(ctx, 0);
    store_u16(rdram, o + kReleaseCountdown, 5);
    store_u16(rdram, o + kReleaseFile, file);
    set_v0(ctx, 1);
}

// a0 release object: counts down; at 1 it releases its file and goes.
void file_release_countdown(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + kReleaseCountdown);
    if (c != 1) return store_u16(rdram, o + kReleaseCountdown, static_cast<uint16_t>(c - 1));
    store_u16(rdram, o + kReleaseCountdown, 0);
    call(rdram, ctx, ::game::vram::release_file_reference, load_u16(rdram, o + kReleaseFile));
    call(rdram, ctx, ::game::vram::object_destroy, o);
}

}  // namespace game::field
