// Small routines around the game state record: the entry table reset, the tag
// selection, the map area number, the transition status, the high-resolution
// option tests and the title prompt.
#include "common/log.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/spawned_object.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game {

namespace {
using gs::at;
constexpr uint32_t kEntryTable = 0x80175D78, kEntryCount = 0x80175D94, kEntries = 7;
constexpr uint32_t kTransitionScreen = 0x80089354;  // u16 of the kernel state
constexpr uint32_t kHighResolutionOption = 0x801760B4;
constexpr uint32_t kPad0Pressed = 0x80089478;       // pad record 0 +4
constexpr uint32_t kPromptOn = 0x8018D6E0, kPromptOff = 0x8018D6E8;
constexpr uint32_t kFollowingTemplate = 0x80162FC0;
constexpr uint32_t kTag = spawned::tag, kFrameCount = spawned::counter;
constexpr uint32_t kAreaChangeRequest = 0x8012FE50;  // func_8012FE50_1028620

bool tagged(uint8_t* rdram, uint32_t object, uint8_t selected) {
    const uint8_t tag = load_u8(rdram, object + kTag);
    return tag != 0 && tag == selected;
}
}  // namespace

void entry_table_reset(uint8_t* rdram, vuderu_context*) {
    for (uint32_t i = 0; i < kEntries; ++i) store_u8(rdram, kEntryTable + 4 * i, 0xFF);
    store_u8(rdram, kEntryCount, 0);
}

// a0 object: 1 when it or one of its direct children carries the selected tag.
void tag_in_object_or_children(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint8_t selected = load_u8(rdram, at(gs::selected_tag));
    if (tagged(rdram, o, selected)) return set_v0(ctx, 1);
    for (uint32_t c = load_u32(rdram, o + kernel::obj::child); c != 0; c = load_u32(rdram, c + kernel::obj::next))
        if (tagged(rdram, c, selected)) return set_v0(ctx, 1);
    set_v0(ctx, 0);
}

// a0 step: the selected tag moves on by the step until a class parent (0, 3/4/6,
// 1, 2/7) or one of its children carries it, or a full cycle found none.
void select_next_tag(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t kParents[] = {gs::parent_class0, gs::parent_class346, gs::parent_class1, gs::parent_class27};
    const uint8_t step = static_cast<uint8_t>(arg0(ctx));
    const uint8_t start = load_u8(rdram, at(gs::selected_tag));
    uint8_t v = start;
    for (;;) {
        v = static_cast<uint8_t>(v + step);
        store_u8(rdram, at(gs::selected_tag), v);
        for (uint32_t offset : kParents) {
            const uint32_t parent = load_u32(rdram, at(offset));
            if (parent == 0) {
                // An area without this parent: the object at address 0 would be
                // read. It carries no tag.
                static cvlog::Limiter limiter(4);
                if (limiter.allow())
                    cvlog::log(cvlog::Game, "%s: class parent +0x%X is 0; taken as untagged", GAME_REPORT_NAME(select_next_tag),
                               offset);
                continue;
            }
            if (call(rdram, ctx, vram::tag_in_object_or_children, parent) == 1) return;
        }
        if (v == start) return;
    }
}

// The area number the map shows: the demo's own while a demo plays.
void get_map_area_number(uint8_t* rdram, vuderu_context* ctx) {
    if (call(rdram, ctx, vram::get_demo_mode) == 2) {
        const uint32_t demo = call(rdram, ctx, vram::get_demo_number);
        if (demo == 2) return set_v0(ctx, 50);
        if (demo == 1 || demo == 103) return set_v0(ctx, 3);
    }
    set_v0(ctx, load_u16(rdram, at(gs::map_area_number)));
}

// 1 while the screen fade holds bit 7 of its control byte or a transition screen
// has not been answered.
void transition_status(uint8_t* rdram, vuderu_context* ctx) {
    const bool fading = (load_u8(rdram, at(gs::fade_control)) & 0x80) != 0;
    set_v0(ctx, fading || load_u16(rdram, kTransitionScreen) != 0 ? 1 : 0);
}

void high_resolution_option_clear(uint8_t* rdram, vuderu_context* ctx) {
    if (call(rdram, ctx, vram::high_resolution_active) == 0) return set_v0(ctx, 0);
    set_v0(ctx, load_u8(rdram, kHighResolutionOption) == 0 ? 1 : 0);
}

void high_resolution_option_set(uint8_t* rdram, vuderu_context* ctx) {
    if (call(rdram, ctx, vram::high_resolution_active) == 0) return set_v0(ctx, 0);
    set_v0(ctx, load_u8(rdram, kHighResolutionOption) == 1 ? 1 : 0);
}

// The title prompt object: blinks its prompt, asks for area 115 on A, B, Z or
// Start, and after 6001 frames gives way to the object that follows the boot.
void title_prompt_routine(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const bool on = (load_u16(rdram, at(gs::frame_counter)) & 0x10) != 0;
    call(rdram, ctx, vram::text_print, 0, 140, 80, on ? kPromptOn : kPromptOff);
    if (load_u16(rdram, kPad0Pressed) & 0xF000) {
        store_u16(rdram, at(gs::area_number), 115);
        call_args(rdram, ctx, kAreaChangeRequest, {2, 115, 2, 2, 0});
    }
    const uint16_t count = load_u16(rdram, o + kFrameCount);
    if (count >= 6001) {
        call(rdram, ctx, vram::object_replace, o, kFollowingTemplate);
        return;
    }
    store_u16(rdram, o + kFrameCount, static_cast<uint16_t>(count + 1));
}

}  // namespace game
