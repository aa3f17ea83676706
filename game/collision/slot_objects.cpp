// Slot objects: parts that game code anywhere switches on and off by a
// single-bit id. Each open slot's part lives in a table word of the game state
// record and is created from the id's template, owned by the slot owner object.
// Id 64 makes the camera copy part, whose state record repeats the camera
// slot's fields every frame through the owner's state routine.
#include <bit>

#include "common/log.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
constexpr uint32_t kCameraCopyId = 64;

struct SlotTemplate {
    uint32_t id, part_template;
};
// The ids with a template; 1, 2, 4096 and 32768 have none. Id 64's part is made
// by `camera_copy_part_create`.
constexpr SlotTemplate kTemplates[] = {
    {4, 0x80163CA4},    {8, 0x80163DA0},    {16, 0x80163CF4},   {32, 0x80163D44},
    {64, 0x80163D8C},   {128, 0x80163DB4},  {256, 0x80163DC8},  {512, 0x80163DDC},
    {1024, 0x80163E2C}, {2048, 0x80163E40}, {8192, 0x80163E88}, {16384, 0x80163ED0},
};

uint32_t slot_word(uint32_t slot) { return gs::at(gs::slot_objects) + 4 * slot; }
uint32_t owner(uint8_t* rdram) { return load_u32(rdram, gs::at(gs::slot_owner)); }

// The camera slot's fields that the copy repeats: halfwords +0..+6, words
// +8..+0x14, the halfword +0x18, then sixteen words +0x1C..+0x58.
void copy_camera_fields(uint8_t* rdram, uint32_t to, uint32_t from) {
    for (uint32_t o = 0x00; o <= 0x06; o += 2) store_u16(rdram, to + o, load_u16(rdram, from + o));
    for (uint32_t o = 0x08; o <= 0x14; o += 4) store_u32(rdram, to + o, load_u32(rdram, from + o));
    store_u16(rdram, to + 0x18, load_u16(rdram, from + 0x18));
    for (uint32_t o = 0x1C; o <= 0x58; o += 4) store_u32(rdram, to + o, load_u32(rdram, from + o));
}

// The camera slot and the copy part's full state record, or false (reported)
// when either is missing: the copy would be written at or read from address 0.
bool copy_ends(uint8_t* rdram, uint32_t part, uint32_t& to, uint32_t& from, const char* routine) {
    static cvlog::Limiter reports(4, 1000);
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    from = view != 0 ? load_u32(rdram, view + 0x2C) : 0;
    to = part != 0 ? load_u32(rdram, part + 0x2C) : 0;
    if (from != 0 && to != 0) return true;
    if (reports.allow())
        game_report("%s: no %s to copy", routine, from == 0 ? "camera slot" : "camera copy part with a state record");
    return false;
}

// A live part: inside RDRAM and found in its owner object's part list.
bool is_live_part(uint8_t* rdram, uint32_t word) {
    const auto in_rdram = [](uint32_t a, uint32_t size) {
        return a >= 0x80000000u && a <= 0x80800000u - size && (a & 3) == 0;
    };
    if (!in_rdram(word, 0x34)) return false;
    const uint32_t object = load_u32(rdram, word + 0x18);
    if (!in_rdram(object, 0xB4)) return false;
    uint32_t p = load_u32(rdram, object + 0x24);
    for (uint32_t n = 0; p != 0 && n < 0x10000 && in_rdram(p, 0x34); ++n, p = load_u32(rdram, p + 0x10))
        if (p == word) return true;
    return false;
}
}  // namespace

// a0 value: v0 the number of its lowest set bit among the low 16, or 16.
void lowest_set_bit_index(uint8_t*, vuderu_context* ctx) {
    set_v0(ctx, static_cast<uint32_t>(std::countr_zero((arg0(ctx) & 0xFFFF) | 0x10000)));
}

// a0 id: the id's part created in its slot unless the slot holds one already.
// v0: 1 when it did (nothing done), else 0 (also for an id without a template).
void open_slot_object(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx) & 0xFFFF;
    const uint32_t word = slot_word(call(rdram, ctx, vram::lowest_set_bit_index, id));
    if (load_u32(rdram, word) != 0) return set_v0(ctx, 1);
    for (const SlotTemplate& t : kTemplates) {
        if (t.id != id) continue;
        if (owner(rdram) == 0) {
            // A part for object 0 would be linked into memory at address 0x24.
            game_report("%s: no slot owner for id 0x%04X; the slot stays closed", GAME_REPORT_NAME(open_slot_object), id);
            break;
        }
        const uint32_t creator = id == kCameraCopyId ? vram::camera_copy_part_create : vram::part_create;
        store_u32(rdram, word, call(rdram, ctx, creator, owner(rdram), t.part_template));
    }
    set_v0(ctx, 0);
}

// a0 id: the part in the id's slot destroyed and the slot closed (for id 64
// the owner's state routine removed). v0: 0, or -1 when the slot was empty.
void close_slot_object(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx) & 0xFFFF;
    const uint32_t slot = call(rdram, ctx, vram::lowest_set_bit_index, id);
    const uint32_t word = slot_word(slot);
    const uint32_t part = load_u32(rdram, word);
    if (part == 0) return set_v0(ctx, 0xFFFFFFFF);
    if (slot == 16 && !is_live_part(rdram, part)) {
        // Id 0 reaches the word after the table, which holds other fields.
        game_report("%s: id 0x%04X reads 0x%08X past the slot table, not a part", GAME_REPORT_NAME(close_slot_object), id, part);
        return set_v0(ctx, 0xFFFFFFFF);
    }
    call(rdram, ctx, vram::part_destroy, part);
    store_u32(rdram, word, 0);
    if (id == kCameraCopyId) call(rdram, ctx, vram::object_set_state, owner(rdram), 0);
    set_v0(ctx, 0);
}

// a0 owner, a1 part template: the camera copy part, with the owner running
// `camera_copy_part_update` and the camera slot's fields copied once. A part
// that cannot be made is not copied into, and the owner's routine stays.
void camera_copy_part_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t part = call(rdram, ctx, vram::part_create, object, arg1(ctx));
    if (part == 0) return set_v0(ctx, 0);
    call(rdram, ctx, vram::object_set_state, object, vram::camera_copy_part_update);
    uint32_t to = 0, from = 0;
    if (copy_ends(rdram, part, to, from, GAME_REPORT_NAME(camera_copy_part_create))) copy_camera_fields(rdram, to, from);
    set_v0(ctx, part);
}

// Object state routine of the slot owner: the camera slot's fields copied into
// the camera copy part's state record.
void camera_copy_part_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t slot = call(rdram, ctx, vram::lowest_set_bit_index, kCameraCopyId);
    uint32_t to = 0, from = 0;
    if (copy_ends(rdram, load_u32(rdram, slot_word(slot)), to, from, GAME_REPORT_NAME(camera_copy_part_update)))
        copy_camera_fields(rdram, to, from);
}

}  // namespace game
