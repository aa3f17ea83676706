// Small services several code files share: scene tests, text slots blanked,
// a screen object's texts and parts cleared, an actor's attachment point in the
// world, the files-requested flag, the halt, and the bracket object (two parts
// one priority step above and below a given one).
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/shared/panel_records.h"
#include "game/shared/screen_forms.h"
#include "game/support/missing.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "runtime/fatal_exits.h"

namespace game {

namespace {
constexpr uint32_t kBlankBefore = 0x8018F9A0, kBlankFrom = 0x8018F9A4;
constexpr uint32_t kBlankedSlots = 28;
constexpr uint32_t kFilesRequested = 0x80181D58;
constexpr uint32_t kBracketTemplate = 0x80181A70, kBracketPartTemplate = 0x80164F40;
constexpr uint32_t kUpperList = 0x801815F0, kLowerList = 0x8017B768;
constexpr uint32_t kBracketMark = 0x10, kBracketPriority = 0x90;
}  // namespace

void scene_is(uint8_t* rdram, vuderu_context* ctx, uint32_t a, uint32_t b) {
    const uint16_t scene = load_u16(rdram, gs::at(gs::scene_id));
    set_v0(ctx, scene == a || scene == b ? 1 : 0);
}

void clear_text_slots(uint8_t* rdram, vuderu_context* ctx, bool from) {
    const uint32_t n = arg0(ctx) & 0xFF;
    const uint32_t first = from ? n : 0, end = from ? kBlankedSlots : n;
    for (uint32_t i = first; i < end; ++i)
        call(rdram, ctx, vram::text_print, i, 0, 0, from ? kBlankFrom : kBlankBefore);
}

void clear_texts_and_parts(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    call(rdram, ctx, vram::clear_text_slots_before, kBlankedSlots);
    call(rdram, ctx, vram::destroy_object_parts, object);
}

// a0 destination vector, a1 actor, a2 attachment point.
void actor_point_position(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t dest = arg0(ctx), actor = arg1(ctx), point = arg2(ctx) & 0xFFFF;
    StackFrame frame(ctx, 12);
    const uint32_t local = frame.addr();
    call(rdram, ctx, vram::object_gather_parts, actor);
    call(rdram, ctx, vram::model_point_world_position, local, kernel::kGatheredParts, load_u32(rdram, actor + 0x5C),
         point);
    for (uint32_t i = 0; i < 12; i += 4) store_u32(rdram, dest + i, load_u32(rdram, local + i));
}

void files_request_pending(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u8(rdram, kFilesRequested) == 0 ? 1 : 0);
}

// a0 0: the game's endless loop; here the game thread stops with one report.
[[gnu::aligned(16)]] void halt_if_null(uint8_t*, vuderu_context* ctx) {
    if (arg0(ctx) != 0) return;
    game_report("%s: a value the game asserts is 0; the game stopped", GAME_REPORT_NAME(halt_if_null));
    vuderu::exit_process(1);
}

// a0 the priority the two parts bracket: v0 1 when the object was made.
void bracket_object_spawn(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t priority = arg0(ctx);
    const uint32_t t = kBracketTemplate;
    const uint32_t o = call_args(rdram, ctx, vram::spawn_object_in_class,
                                 {load_u32(rdram, gs::at(gs::parent_area)), load_u32(rdram, t), load_u32(rdram, t + 4),
                                  load_u32(rdram, t + 8), load_u32(rdram, t + 12), load_u32(rdram, t + 16), 3});
    if (o == 0) return set_v0(ctx, 0);
    store_u32(rdram, o + kBracketPriority, priority);
    store_u32(rdram, o + kBracketMark, 1);
    set_v0(ctx, 1);
}

void bracket_object_remove(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = call(rdram, ctx, vram::object_find, 1);
    if (o == 0) return set_v0(ctx, 0);
    call(rdram, ctx, vram::object_destroy, o);
    set_v0(ctx, 1);
}

// The two parts (a write only into a part that was made), then the idle state.
void bracket_object_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), table = arg1(ctx);
    StackFrame frame(ctx, 16);
    const uint32_t copy = frame.addr();
    for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, copy + i, load_u32(rdram, kBracketPartTemplate + i));
    const uint32_t around = load_u32(rdram, object + kBracketPriority);
    const struct {
        uint32_t priority, list;
    } parts[] = {{around + 1, kUpperList}, {around - 1, kLowerList}};
    for (uint32_t i = 0; i < 2; ++i) {
        store_u32(rdram, copy + 4, parts[i].priority);
        const uint32_t made = call(rdram, ctx, vram::part_create, object, copy);
        call(rdram, ctx, vram::object_gather_parts, object);
        if (made == 0) {
            game_report("%s: part %u not made (the part pool is full)", GAME_REPORT_NAME(bracket_object_setup), i);
            continue;
        }
        const uint32_t part = load_u32(rdram, table + 4 * i);
        if (present_or_skip(part, "bracket_object_setup", vram::bracket_object_setup, "a gathered part", 0x34))
            store_u32(rdram, load_u32(rdram, part + panel::kPartCompact) + 0x30, parts[i].list);
    }
    call(rdram, ctx, vram::object_set_state, object, vram::bracket_object_idle);
}

}  // namespace game
