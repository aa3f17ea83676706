// What some cast controllers do beyond the common machine, written once: the
// kind-41 fade lists, kind 45's attachment and its alpha, the kind-87 parts
// hidden, kind 328's bobbing, kind 322's pose and kind 286's translucent list.
#include "game/records/kernel_records.h"
#include "game/script_library/cast_forms.h"
#include "game/script_library/effect_forms.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"
#include "game/vram/state.h"

namespace game::script_library {

namespace cast_extra {
namespace gv = ::game::vram;

// The controller's actor with its parts gathered, or 0 (reported) without one.
uint32_t gathered_actor(uint8_t* rdram, vuderu_context* ctx, Cast c, uint32_t at) {
    const uint32_t actor = load_u32(rdram, controller(c).actor);
    if (!present_or_skip(actor, kCastName, at, "the controller's actor", 0xB4)) return 0;
    call(rdram, ctx, gv::object_gather_parts, actor);
    return actor;
}

// Gathered part `index`'s visible byte, when the part is there.
void set_visible(uint8_t* rdram, uint32_t index, uint8_t visible, uint32_t at) {
    const uint32_t part = load_u32(rdram, kernel::kGatheredParts + 4 * index);
    if (present_or_skip(part, kCastName, at, "a gathered part", kernel::part::size))
        store_u8(rdram, part + kernel::part::visible, visible);
}
}  // namespace cast_extra

using namespace cast_extra;

void k45_attachment_setup(uint8_t* rdram, uint32_t state) {
    store_u16(rdram, state + 0x14, 0x800);
    store_u32(rdram, state + 0x24, 0x40300);
    store_u32(rdram, state + 0x30, cast_k45::kListA);
    store_u8(rdram, state + 0x48, 0);
    for (uint32_t b = 0x49; b <= 0x4F; ++b) store_u8(rdram, state + b, 0xFF);
    store_u8(rdram, cast_k45::kAttachmentAlpha, 0xFF);
    store_u32(rdram, cast_k45::kAttachmentList, 0);
}

void k45_attachment_frame(uint8_t* rdram, uint32_t state) {
    store_u8(rdram, state + 0x4B, load_u8(rdram, cast_k45::kAttachmentAlpha));
    store_u32(rdram, state + 0x30, load_u32(rdram, cast_k45::kAttachmentList) != 0 ? cast_k45::kListB : cast_k45::kListA);
}

// a0 = list choice: the actor's listed parts at full alpha on the first two of
// model_fade_start's list sets, without the render flag and without a timer.
void cast_k41_set_fade_lists(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t choice = arg0(ctx);
    const uint32_t actor = gathered_actor(rdram, ctx, Cast::k41, vram::cast_k41_set_fade_lists);
    if (actor == 0) return;
    fx::for_listed_parts(rdram, actor, fx::file_site(vram::cast_k41_set_fade_lists), kCastName, [&](uint32_t state) {
        const bool mode21 = load_u8(rdram, state + fx::rec::render + 3) == 0x15;
        const uint32_t list = mode21 ? (choice != 0 ? 0x801D91B8 : 0x801D9160) : (choice != 0 ? 0x801D92C0 : 0x801D9268);
        store_u32(rdram, state + fx::rec::list, fx::kDirectList | list);
        store_u8(rdram, state + fx::rec::alpha1, 0xFF);
    });
}

// a0: its low byte is the attachment's alpha.
void cast_k45_set_attachment_alpha(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, cast_k45::kAttachmentAlpha, static_cast<uint8_t>(arg0(ctx)));
}

// The kind-87 actor's part 19 hidden.
void cast_k87_hide_part19(uint8_t* rdram, vuderu_context* ctx) {
    if (gathered_actor(rdram, ctx, Cast::k87, vram::cast_k87_hide_part19) != 0)
        set_visible(rdram, 19, 0, vram::cast_k87_hide_part19);
}

// a0 = hide flag: while the item models are on, parts 12 and 9 hidden (a0 set) or shown.
void cast_k87b_hide_items(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t at = vram::cast_k87b_hide_items;
    const uint8_t visible = arg0(ctx) != 0 ? 0 : 1;
    if (load_u32(rdram, controller(Cast::k87b).wait_items) == 0) return;
    if (gathered_actor(rdram, ctx, Cast::k87b, at) == 0) return;
    set_visible(rdram, 12, visible, at);
    set_visible(rdram, 9, visible, at);
}

// a0 = run flag: a nonzero one starts the bobbing motion from its initial state.
void cast_k328_set_bobbing(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t run = arg0(ctx);
    const Controller& k = controller(Cast::k328);
    if (run != 0) {
        const uint32_t actor = load_u32(rdram, k.actor);
        if (present_or_skip(actor, kCastName, vram::cast_k328_set_bobbing, "the controller's actor", 0xB4))
            call(rdram, ctx, cast_uses::kBobMotionInit, actor);
    }
    store_u32(rdram, k.bobbing, run);
}

// a0 = variant: kind 320's entries 2 (+0x40) and 6 (+0x44) on the actor, and the animator's variant.
void cast_k322_set_pose(uint8_t* rdram, vuderu_context* ctx) {
    const Controller& k = controller(Cast::k322);
    const uint32_t variant = arg0(ctx);
    const uint32_t actor = load_u32(rdram, k.actor);
    if (present_or_skip(actor, kCastName, vram::cast_k322_set_pose, "the controller's actor", 0xB4)) {
        call(rdram, ctx, gv::set_root_part_entry_pointer, actor, 320u, 2u);
        call(rdram, ctx, gv::set_root_part_entry_pointer2, actor, 320u, 6u);
    }
    call(rdram, ctx, vram::part_animator_set_variant, load_u32(rdram, k.animator.index_word), variant);
}

// a0 = alpha (low byte): the actor's listed parts drawn with the translucent list.
void cast_k286_special(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t alpha = static_cast<uint8_t>(arg0(ctx));
    const uint32_t actor = gathered_actor(rdram, ctx, Cast::k286, vram::cast_k286_special);
    if (actor == 0) return;
    fx::for_listed_parts(rdram, actor, fx::file_site(vram::cast_k286_special), kCastName, [&](uint32_t state) {
        fx::or_word(rdram, state + fx::rec::render, 0x100);
        store_u32(rdram, state + fx::rec::list, 0xC01DA138);
        store_u8(rdram, state + fx::rec::alpha1, alpha);
    });
}

}  // namespace game::script_library
