// Slot objects: parts that game code anywhere switches on and off by a
// single-bit id. Each open slot's part lives in a table word of the game state
// record and is created from the id's template, owned by the slot owner object.
// The camera copy part (id 64) is made by a routine of its own, not written yet.
#include <bit>

#include "common/log.h"
#include "game/collision/collision_vram.h"
#include "game/kernel/kernel_vram.h"
#include "game/state/game_state.h"
#include "game/support/routine.h"

namespace game {

namespace {
constexpr uint32_t kCameraCopyId = 64;

struct SlotTemplate {
    uint32_t id, part_template;
};
constexpr SlotTemplate kTemplates[] = {
    {4, 0x80163CA4},    {8, 0x80163DA0},    {16, 0x80163CF4},   {32, 0x80163D44},
    {128, 0x80163DB4},  {256, 0x80163DC8},  {512, 0x80163DDC},  {1024, 0x80163E2C},
    {2048, 0x80163E40}, {8192, 0x80163E88}, {16384, 0x80163ED0},
};

// The table word of the id's lowest set bit (bit 16, one past the table, for 0:
// callers pass one of the listed bits).
uint32_t slot_word(uint32_t id) {
    const uint32_t bit = static_cast<uint32_t>(std::countr_zero((id & 0xFFFF) | 0x10000));
    return gs::at(gs::slot_objects) + 4 * bit;
}
}  // namespace

// a0 id: the id's part created in its slot unless the slot holds one already.
// v0: 1 when it did (nothing done), else 0.
void open_slot_object(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx) & 0xFFFF, word = slot_word(id);
    if (load_u32(rdram, word) != 0) {
        set_v0(ctx, 1);
        return;
    }
    if (id == kCameraCopyId) {
        static cvlog::Limiter reports(4, 1000);
        if (reports.allow())
            cvlog::log(cvlog::Game, "open_slot_object (0x80116E80): the camera copy part is not written yet");
    }
    for (const SlotTemplate& t : kTemplates) {
        if (t.id != id) continue;
        const uint32_t part = call(rdram, ctx, vram::part_create, load_u32(rdram, gs::at(gs::slot_owner)),
                                   t.part_template);
        store_u32(rdram, word, part);
    }
    set_v0(ctx, 0);
}

// a0 id: the part in the id's slot destroyed and the slot closed. v0: 0, or -1
// when the slot was empty.
void close_slot_object(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx) & 0xFFFF, word = slot_word(id);
    const uint32_t part = load_u32(rdram, word);
    if (part == 0) {
        set_v0(ctx, 0xFFFFFFFF);
        return;
    }
    call(rdram, ctx, vram::part_destroy, part);
    store_u32(rdram, word, 0);
    if (id == kCameraCopyId) call(rdram, ctx, vram::object_set_state, load_u32(rdram, gs::at(gs::slot_owner)), 0);
    set_v0(ctx, 0);
}

}  // namespace game
